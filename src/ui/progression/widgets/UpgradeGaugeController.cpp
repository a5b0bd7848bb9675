/*
 * Shows on one gauge how far a hero, unit card or skill is from its next step. Each setter reads
 * the item's current state and tells three cases apart: still locked, able to grow, or at its last
 * level. The first two go through ShowCount and the last fills the bar, but all end in Show, which
 * sets every part that varies except the text. A gauge can therefore be given another item at any
 * time without a reset, and must be set again when the data changes.
 */
#include "ui/progression/widgets/UpgradeGaugeController.h"

#include "config/heroes/HeroConfig.h"
#include "config/heroes/HeroUpgradeConfig.h"
#include "config/skills/SkillConfig.h"
#include "core/UnlimitInt.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/widgets/ArrowMovement.h"
#include "core/widgets/SpriteChangeController.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "ui/kit/Kit.h"
#include "ui/progression/units/UnitCard.h"

namespace bf {
namespace {

/// The figures of a count held that fit beside the need: a card's gauge is small, a hero's or a skill's wide. More
/// read short, cut and never rounded up.
constexpr int kCardFigures = 3;
constexpr int kWideFigures = 6;

}  // namespace

UpgradeGaugeController& UpgradeGaugeController::Build(Node& parent, float height) {
    using namespace kit;
    auto root = Box(parent).Group("gauge").Height(height);
    auto& self = root.Add<UpgradeGaugeController>();

    // The measures are shares of the height, so the gauge scales as a whole: at a height of 50 the
    // bar starts 25 in, and the icon is 70 across and overlaps its start.
    auto gauge = root.Gauge(Hue::Blue, 0, height).Fill({height * 0.5f, 0, 0, 0});
    self.masterCardFillImage = gauge.Image(FillSprite(Hue::Purple)).Fill(6).Hidden();
    // As first sibling it lies behind the normal fill and the count.
    self.masterCardFillImage->SetAsFirstSibling();
    // Show uses the number of the Look as an index into this list, so the enum and these sprites
    // must keep the same order.
    gauge.fill.Sprites({FillSprite(Hue::Blue), FillSprite(Hue::Green), FillSprite(Hue::Orange)});
    self.collectGauge = gauge.fill;
    self.collectGaugeSpriteController = gauge.fill;
    gauge.value.Name("count").Fill({height * 0.6f, 0, height * 0.15f, 2});
    self.collectGaugeTMP = gauge.value.Add<LocalizedTMP>("");

    self.collectImage = root.Icon({}, height * 1.4f).At(kLeft, {-height * 0.15f, 2});
    auto arrow = root.Icon("kit/arrow_up", height * 1.1f).Over(kRight, {-height * 0.2f, 4}).Hidden();
    // Keeps the arrow moving while game time is stopped.
    arrow.Add<ArrowMovement>().useUnscaledTime = true;
    self.upgradeArrow = arrow;
    return self;
}

void UpgradeGaugeController::SetHeroGauge(Enums::HeroType heroType) {
    const auto& hero = HeroDataArchive::Instance()->HeroDict.at(heroType);
    const Sprite piece = ItemSpriteContainer::Instance()->heroPieceDict[heroType];
    if (!hero.is_unlocked) {
        const int price = HeroConfig::HeroDict.at(heroType).unlock_price;
        ShowCount(hero.piece >= price ? Look::Enough : Look::Collecting, piece, {hero.piece, kWideFigures}, price);
    } else if (hero.level < HeroUpgradeConfig::GetHeroMaxLevel()) {
        ShowCount(Look::Collecting, piece, {hero.piece, kWideFigures},
                  HeroUpgradeConfig::UpgradeDict.at(hero.level + 1).need_count);
    } else {
        // This label has no count in it, so the text is set here and not through ShowMax.
        Show(Look::Max, piece, 1);
        collectGaugeTMP->LocalizeByKey("hero_upgrade_max");
    }
}

void UpgradeGaugeController::SetCardGauge(int cardId) {
    const UnitCard card(cardId);
    const auto art = ItemSpriteContainer::Instance();
    const int unitId = card.unit.unit_id;
    if (!card.ownership.is_unlocked) {
        // Before the unlock the gauge counts pieces against the unlock price; afterwards it counts
        // the card's own gauge against the next level's need, with a different icon.
        ShowCount(Look::Collecting, art->unitPieceDict[unitId], {card.ownership.piece, kCardFigures},
                  card.unit.unlock_price);
    } else if (card.IsAtMaxLevel()) {
        // The cards held beyond the last level grow with every draw.
        ShowMax(art->GetUnitShard(unitId), UnlimitInt::CountToString(card.Gauge(), kCardFigures));
    } else {
        const Look look = card.Gauge() >= card.NeededExp() ? Look::Enough : Look::Collecting;
        ShowCount(look, art->GetUnitShard(unitId), {card.Gauge(), kCardFigures}, card.NeededExp());
    }
}

// The separator goes between the count and the need, so the last level, which shows no need,
// ignores it.
void UpgradeGaugeController::SetSkillGauge(Enums::Skill skill, const std::string& separator) {
    const auto& state = SkillDataArchive::Instance()->SkillDict.at(skill);
    const auto& row = SkillConfig::SkillDict.at(skill);
    const auto art = ItemSpriteContainer::Instance();
    if (!state.is_unlocked) {
        ShowCount(Look::Collecting, art->skillPieceDict[skill], {state.piece, kWideFigures}, row.unlock_price,
                  separator);
    } else if (state.level >= row.skill_max_level) {
        ShowMax(art->skillExpDict[skill], UnlimitInt::CountToString(state.exp, kWideFigures));
    } else {
        // Unlike the hero table, this is asked with the level the skill has now.
        const int needed = row.GetExp(state.level);
        ShowCount(state.exp >= needed ? Look::Enough : Look::Collecting, art->skillExpDict[skill],
                  {state.exp, kWideFigures}, needed, separator);
    }
}

void UpgradeGaugeController::Show(Look look, Sprite icon, float fill) {
    collectImage->sprite = icon;
    // Counts may run past the need: 30 held of 20 gives 1.5, which is cut to a full bar.
    collectGauge->fillAmount = std::clamp(fill, 0.f, 1.f);
    collectGaugeSpriteController->SetSprite(static_cast<int>(look));
    upgradeArrow->SetActive(look == Look::Enough);
    masterCardFillImage->SetActive(false);
}

void UpgradeGaugeController::ShowCount(Look look, Sprite icon, Held held, int needed, const std::string& separator) {
    // The cast keeps the fraction, so 3 of 4 fills 0.75. A need of 0 leaves the bar empty and
    // avoids the division.
    Show(look, icon, needed > 0 ? static_cast<float>(held.count) / static_cast<float>(needed) : 0);
    // Tokens and values pair up by position: "*" takes the shortened count, "@" the need in full,
    // and "/" the separator. Only the text is shortened; the bar uses the exact count.
    collectGaugeTMP->LocalizeByKey("card_get_number", {"*", "@", "/"},
                                   {UnlimitInt::CountToString(held.count, held.figures), ToText(needed), separator});
}

void UpgradeGaugeController::ShowMax(Sprite icon, const std::string& held) {
    Show(Look::Max, icon, 1);
    collectGaugeTMP->Localize("card_max_level", held);
}

}  // namespace bf
