#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "ui/gacha/boost_packs/BoostPacks.h"

namespace bf {

class ColorChangeController;

/// A button with a boost pack's price, which is off while the coins do not suffice.
class BoostPackButton : public Component {
public:
    static BoostPackButton& Build(Node& parent, std::string name, const std::string& key);

    Ref<Button> button;

    void Show(const boostpack::Pack& pack);

private:
    Ref<Image> costImage;
    Ref<Label> costText;
    Ref<ColorChangeController> costTextColorCont;
};

/// One boost pack on offer.
class BoostPackItem : public Component {
public:
    explicit BoostPackItem(const boostpack::Pack& pack) : pack(pack) {}
    static BoostPackItem& Build(Node& parent, Enums::BoostPackType type);

    /// `onRefresh` runs after each opening has been saved.
    void Initialized(Action onRefresh);
    void RefreshUI();
    /// Opens one pack, unless it is locked, too dear or still being saved.
    void PlayGacha();

private:
    void ShowOpening(const boostpack::Opening& opening);

    const boostpack::Pack& pack;
    Ref<BoostPackButton> buyButton;
    /// Only on the resource pack.
    Ref<Button> infoButton;
    Ref<Node> lockObj;
    Ref<LocalizedTMP> lockText;
    Action OnRefresh;
    bool isSaving = false;
};

/// The tab with the three boost packs.
class BoostPackTabUI : public Component {
public:
    static BoostPackTabUI& Build(Node& parent, Node& tabButton);

    /// Raised whenever the tab's dot has been worked out afresh.
    Event<> OnNotiRefresh;

    void Initialized();
    void RefreshUI();
    /// Whether some pack can be opened.
    static bool IsNoti();

private:
    void SetNoti();

    std::vector<Ref<BoostPackItem>> packs;
    Ref<Node> notiObj;
};

}  // namespace bf
