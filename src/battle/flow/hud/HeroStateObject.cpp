/*
 * Fills the summoned hero's widget; SetHeroState resets it for a new hero, after which the other
 * calls only update the gauge, the cooldown text and the ready effect.
 */
#include "battle/flow/hud/HeroStateObject.h"

#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "support/text/NumberFormat.h"

namespace bf {

float HeroStateObject::BarWidthAt(float ratio) {
    constexpr float kNarrowest = 13;
    // A ratio of 0.5 gives 55, while 0.05 would give 5.5 and is held at 13.
    return std::max(kNarrowest, kBarWidth * Clamp01(ratio));
}

void HeroStateObject::SetHeroState(Enums::HeroType heroType, bool usableSkill, float skillCooltime) {
    // A delay left by PlayFx would otherwise hide the effect of the next hero too early.
    tween::Kill(this);
    heroImage->sprite = ItemSpriteContainer::Instance()->heroImageIconDict[heroType];
    fxObject->SetActive(false);
    skillObject->SetActive(usableSkill);
    RefreshSkillCooltime(skillCooltime);
    RefreshSkillGauge(0);
}

void HeroStateObject::RefreshSkillCooltime(float cooltime) {
    heroSkillCooltimeText->SetText(FormatFixed(cooltime, 1) + "s");
}

void HeroStateObject::PlayFx() {
    fxObject->SetActive(true);
    tween::Delay(this, 1, [this] { fxObject->SetActive(false); });
}

}  // namespace bf
