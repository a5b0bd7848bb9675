#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CastleUIController;
class TraitTabUIController;

/// The older Enhance screen, with the trait tree and the castle as its two tabs. The lobby's Enhance tab opens
/// `UpgradeUIController` instead, and nothing leads here.
class EnhanceUIController : public SinglePanel<EnhanceUIController> {
public:
    BF_NESTED_ENUM(EnhanceTab, Trait = 0, Castle = 1, NewTrait = 2);

    static EnhanceUIController& Build(Node& parent);

    /// Kept from one opening to the next.
    EnhanceTab CurrentTab = EnhanceTab::Trait;
    Ref<Button> traitTabButton, castleTabButton;
    Ref<TraitTabUIController> TraitUI;
    Ref<CastleUIController> CastleUI;

    void SetOnUI() override { SetOnUI_CustomSortingOrder(); }
    void SetOnUI_CustomSortingOrder() override;
    void SetTab(EnhanceTab tab);

    // Each works out a tab's dot afresh.
    void TraitTabNotiShowable();
    void CastleTabNotiShowable();
    void SetIsTraitTabNoti(bool isOn) { traitTab_noti->SetActive(isOn); }
    void SetIsCastleTabNoti(bool isOn) { castleTab_noti->SetActive(isOn); }
    bool GetIsTraitTabNoti() const { return traitTab_noti->IsActiveSelf(); }
    bool GetIsCastleTabNoti() const { return castleTab_noti->IsActiveSelf(); }

private:
    /// At the first opening, so that a screen which is never shown costs nothing.
    void Initialize();
    void TapTab(EnhanceTab tab);

    Ref<Node> traitTab_active, traitTab_noti, castleTab_active, castleTab_noti;
    bool isInitialized = false;
};

}  // namespace bf
