#pragma once

#include "ui/events/passes/OneTimeSale.h"

namespace bf {

class RewardRow;
class ValueMark;

/// The card of the package that a finished chapter puts on sale. It shows only until the package is bought.
class ChapterPackageItem : public OneTimeSale<> {
public:
    /// The chapters that have a package, from the first.
    static constexpr int kChapters = 8;
    static constexpr float kHeight = 560;

    static ChapterPackageItem& Build(Node& parent, float width);

    /// Does nothing for a chapter without a package.
    void Initialized(int chapter);
    void Initialized(Enums::ProductType product) override;
    void RefreshUI() override;

private:
    void ProcessPurchaseSuccess(const std::string& product_id, Action onSuccess) override;
    void OnCreate() override;

    Ref<LocalizedTMP> titleTMP;
    Ref<Image> artwork;
    Ref<ValueMark> valueMark;
    Ref<RewardRow> rewards;
    Ref<Button> infoButton;
    int chapter = 0;
};

}  // namespace bf
