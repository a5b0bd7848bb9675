#pragma once

#include "config/battle/NewChoiceConfig_AB.h"
#include "core/panel/PanelController.h"
#include "support/math/Color.h"

namespace bf {

class SkeletonGraphic;
class SpriteChangeController;
class StarController;

/// The card of one option: its unit or skill, tier, effect and stars. A tap takes the choice.
class ChoiceItem : public Component {
public:
    BF_NESTED_ENUM(ChoiceComposition, Unit = 0, Skill = 1);

    static constexpr Vec2 kSize{332, 690};

    /// A card of `kSize`, named "card"; scale its node for a smaller one.
    static Ref<ChoiceItem> Build(Node& parent);

    /// Fills "*", "@" and "#" with the factors: as percentages before a "%", and with their sign after a "<s>".
    static void LocalizeWithFactors(LocalizedTMP& label, const std::string& key, const std::vector<float>& factors);

    /// Runs on a tap, before the choice is taken.
    Action OnClick;

    int choice_id() const { return choiceId; }
    int index() const { return slot; }
    ChoiceComposition choiceComp() const;
    Ref<Node> StarObject() const { return starObject; }
    Ref<Button> ChoiceButton() const { return choiceButton; }
    Ref<Image> RareFxImage() const { return rareFxImage; }
    Color RareFxDefaultColor() const { return rareFxDefaultColor; }
    Ref<Node> EpicFx() const { return epicFx; }

    virtual void SetChoice(int id);
    /// Takes the card's choice.
    void GetChoice() const;
    void SetIndex(int value) { slot = value; }
    void SetOnClick(Action action) { OnClick = std::move(action); }
    void OnOffCooltimeObject(bool isOn) { cooltimeObj->SetActive(isOn); }
    /// Shows the text of one of a unit's level buffs in place of the effect.
    void SetBuffText(int buffIndex, int id);
    void PlayEpicFx();

    // The star track, which a choice that unlocks something does not have
    void SetStarObject(int id);
    void SetEmptyStar(int id);
    void SetTwinkleStar(int id);
    void SetFillStar(int id);

protected:
    void OnCreate() override;
    virtual void OnTapped();
    /// Builds the card's node around this component.
    void BuildFace();

    Ref<Node> cardObj;
    Ref<Button> choiceButton;

private:
    using Row = NewChoiceConfig_AB::ChoiceAll;

    void ShowUnit(int unitId);
    void ShowSkill(Enums::Skill skill);
    void ShowEffect(const Row& row);
    void ShowTextWithNumbers(const std::string& key, const std::vector<float>& factors);
    bool ShowStarTrack(const Row& row);

    int choiceId = 0;
    int slot = 0;
    Color rareFxDefaultColor;

    Ref<SpriteChangeController> cardFrame;
    Ref<LocalizedTMP> nameText;
    Ref<LocalizedTMP> choice_scriptOnlyText;
    Ref<LocalizedTMP> choice_scriptText;
    Ref<Label> choice_valueText;
    Ref<SkeletonGraphic> choice_unitObj_unitSpine;
    Ref<SpriteChangeController> choice_skillObj_spriteChangeCont;
    Ref<Node> starObject;
    Ref<StarController> starController;
    Ref<Node> cooltimeObj;
    Ref<Label> coolTimeText;
    Ref<Image> rareFxImage;
    Ref<Node> epicFx;
};

}  // namespace bf
