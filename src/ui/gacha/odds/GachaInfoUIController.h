#pragma once

#include "core/QuenPool.h"
#include "core/panel/PanelController.h"

namespace bf {

class GachaInfo_DropRateItem;
class ScrollView;

/// Tells how many picks one opening of each box makes.
class GachaExcludedUIController : public PanelController {
public:
    static GachaExcludedUIController& Build(Node& parent);

    void SetOnUI() override;

protected:
    void OnCreate() override;

private:
    Ref<Button> closeButton;
    std::vector<std::pair<Enums::DropType, Ref<Label>>> dropVariationTexts;
};

/// Lists the groups of a drop box with the chance of each in one pick.
class GachaInfoUIController : public SinglePanel<GachaInfoUIController> {
public:
    static GachaInfoUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(Enums::DropType box);

protected:
    void OnCreate() override;

private:
    Ref<Image> chestImage;
    Ref<LocalizedTMP> chestNameTMP;
    Ref<ScrollView> list;
    QuenPool<GachaInfo_DropRateItem> dropRateItemPool;
    Ref<Node> rateInfoTransform;
    Ref<Button> closeButton;
    Ref<Button> infoButton;
    Ref<GachaExcludedUIController> GachaExcludedUI;

    std::vector<Ref<GachaInfo_DropRateItem>> rows;
};

}  // namespace bf
