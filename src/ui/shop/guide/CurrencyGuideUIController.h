#pragma once

#include "core/panel/PanelController.h"

namespace bf {

class CurrencyGuideOffer;

/// Tells a player who is short of something how much they have and where more is to be had, and takes them there.
/// For gold and diamonds it also offers the day's free amount, and after that the amounts for an ad.
class CurrencyGuideUIController : public SinglePanel<CurrencyGuideUIController> {
public:
    BF_NESTED_ENUM(GuideType, Gold = 0, Diamond = 1, Piece_Common = 2, Exp_Common = 3, Hero_Piece_Common = 4,
                   Skill_Piece_Common = 5, Skill_Exp_Common = 6, Piece_Freischutz_DragonFighter = 7,
                   Exp_Freischutz_DragonFighter = 8, Unit_Promotion_Exp = 9);

    static CurrencyGuideUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    /// The factor is the card, hero, skill or promotion tier (from 0) in question. `onClose` runs only when the player
    /// leaves for one of the places.
    void SetOnUI(GuideType type, int factor, Action onClose);
    /// Redraws the gold or diamond offer of an open guide.
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    /// A place where the thing is earned.
    struct Entry {
        Ref<Node> object;
        Ref<Button> button;
    };

    void SetOffGuide();
    void ShowHeader();
    void ShowEntries();
    void ShowRouletteEntry();
    void RefreshAfterGift();
    void BindEntry(const Entry& entry, Action navigate);
    void GoToShop() const;
    void GoToDungeon() const;

    Ref<LocalizedTMP> titleTMP;
    Ref<Image> currencyImage;
    Ref<Label> ownedText;
    Ref<CurrencyGuideOffer> goldGuideObject, diamondGuideObject;
    Entry shopGuide, dungeonGuide, stageGuide, challengeGuide, dropBoxGuide, rouletteGuide;
    Ref<LocalizedTMP> dungeonGuideText;
    Ref<Image> rouletteUnitSprite;
    Ref<Button> closeButton;

    GuideType guideType = GuideType::Gold;
    int guideFactor = 0;
    Action OnClose;
};

}  // namespace bf
