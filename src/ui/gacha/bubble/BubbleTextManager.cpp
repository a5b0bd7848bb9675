/*
 * Fills, places and closes the item bubble. Play chooses to which side the body leans and hands
 * over to SetOnUI, which stops a running bubble, sets the texts, moves the node to the target and
 * starts the animation. From then on OnFrame follows the target until a new press, or the loss of
 * the target, stops it. Texts and held amounts are chosen by the item's kind.
 */
#include "ui/gacha/bubble/BubbleTextManager.h"

#include "config/heroes/HeroConfig.h"
#include "config/skills/SkillConfig.h"
#include "config/units/UnitConfig.h"
#include "core/localization/LocalizedTMP.h"
#include "data/collection/CollectionDataArchive.h"
#include "data/dungeon/DungeonDataArchive.h"
#include "data/quests/DailyChallengeDataArchive.h"
#include "data/quests/WeeklyChallengeDataArchive.h"
#include "data/roster/CardDataArchive.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/wallet/WalletDataArchive.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "ui/gacha/bubble/BubbleAnimationController.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Quantity = std::optional<std::string>;

/// In world units.
constexpr Vec2 kAboveTarget{0, 0.75f};
constexpr float kShiftToMiddle = 100;
constexpr float kScreenMargin = 12;

Quantity Tickets(Enums::Dungeon dungeon) {
    return ToText(DungeonDataArchive::Instance()->DungeonDict.at(dungeon).free_ticket);
}

/// Nothing for a piece of no one in particular.
template <class Owned, class Row>
Quantity Pieces(const Owned* owned, const Row* row) {
    // Twelve pieces towards a price of 50 read 12/50. Either pointer may be null, when the player
    // has no such entry or the config has no such row.
    return owned && row ? Quantity(fmt::format("{}/{}", owned->piece, row->unlock_price)) : std::nullopt;
}

/// How much of the item the player holds, where that can be said.
Quantity Held(const ItemCount& item) {
    // The factor is read both ways up front; only the cases whose kind matches use the result.
    const auto skill = static_cast<Enums::Skill>(item.factor);
    const auto hero = static_cast<Enums::HeroType>(item.factor);
    switch (item.Kind()) {
        case ItemIndex::DungeonTicket_Gold: return Tickets(Enums::Dungeon::GoldRush);
        case ItemIndex::DungeonTicket_Conqueror: return Tickets(Enums::Dungeon::Conqueror);
        case ItemIndex::DungeonTicket_Boss: return Tickets(Enums::Dungeon::Boss);
        case ItemIndex::DungeonTicket_Raid: return Tickets(Enums::Dungeon::Raid);
        case ItemIndex::Card:
        case ItemIndex::Random_EXP: {
            const auto* card = CardDataArchive::Instance()->CardDict.Find(item.factor);
            return card ? Quantity(ToText(card->gauge.Value())) : std::nullopt;
        }
        case ItemIndex::Daily_Challenge_Point: return ToText(DailyChallengeDataArchive::Instance()->GetDailyPoint());
        case ItemIndex::Weekly_Challenge_Point: return ToText(WeeklyChallengeDataArchive::Instance()->GetWeeklyPoint());
        case ItemIndex::Collection_Coin_Normal:
            return ToText(CollectionDataArchive::Instance()->Collection.normal_coin);
        case ItemIndex::Collection_Coin_Epic: return ToText(CollectionDataArchive::Instance()->Collection.epic_coin);
        case ItemIndex::Unit_Piece:
            // The owned units are keyed by unit type, the config by the factor itself, hence the
            // conversion for the first lookup alone.
            return Pieces(UnitDataArchive::Instance()->UnitDict.Find(UnitConfig::GetUnitType(item.factor)),
                          UnitConfig::UnitDict.Find(item.factor));
        case ItemIndex::Skill_Piece:
            return Pieces(SkillDataArchive::Instance()->SkillDict.Find(skill), SkillConfig::SkillDict.Find(skill));
        case ItemIndex::Hero_Piece:
            return Pieces(HeroDataArchive::Instance()->HeroDict.Find(hero), HeroConfig::HeroDict.Find(hero));
        case ItemIndex::Skill_Exp: {
            const auto* owned = SkillDataArchive::Instance()->SkillDict.Find(skill);
            return owned ? Quantity(ToText(owned->exp)) : std::nullopt;
        }
        default:
            // A kind that is no currency has no amount to show, and SetInfoText hides the line.
            if (!WalletDataArchive::IsCurrency(item.Kind())) return std::nullopt;
            return ToText(WalletDataArchive::Of(item.Kind()).Value());
    }
}

/// The keys of the title and of the description.
std::pair<std::string, std::string> TextKeys(const ItemCount& item) {
    switch (item.Kind()) {
        case ItemIndex::Card:
        case ItemIndex::Random_EXP: return {"item_detail_text_title_card", "item_detail_text_body_card"};
        case ItemIndex::Daily_Challenge_Point: return {"point_daily_title", "point_daily_info"};
        case ItemIndex::Weekly_Challenge_Point: return {"point_weekly_title", "point_weekly_info"};
        default:
            // Item 7 gets item_detail_text_title_7 and item_detail_text_body_7.
            return {fmt::format("item_detail_text_title_{}", item.idx),
                    fmt::format("item_detail_text_body_{}", item.idx)};
    }
}

std::string Newest(const std::string& key) {
    // point_daily_title gives way to point_daily_title_ver2 where that key exists.
    return LocalizationManager::Instance()->ContainsKey(key + "_ver2") ? key + "_ver2" : key;
}

}  // namespace

void BubbleTextManager::Play(const ItemCount& itemData, Ref<Node> target, Action onStop) {
    const float fromMiddle = Canvas::WorldToScreen(target->WorldRect().Center()).x - Screen::kWidth / 2;
    // The body leans towards the middle: a target 200 right of it gives -100. Within half a unit
    // the shift is 0, or a rounding error would decide the side.
    const float offset = std::abs(fromMiddle) < 0.5f ? 0 : std::copysign(kShiftToMiddle, -fromMiddle);
    rewardInfoBubble->SetOnUI(itemData, target, offset, std::move(onStop));
}

void BubblePreset_RewardInfoText::SetOnUI(const ItemCount& item, Ref<Node> newTarget, float newOffset, Action onStop) {
    if (item.idx == 0) return;
    // Stop comes first because it runs the previous bubble's callback, which the animation's Play
    // would otherwise drop.
    if (bubbleAnimationController->IsPlaying()) Stop();
    itemData = item;
    target = newTarget;
    offset = newOffset;
    pressesWhenOpened = Input::Presses();
    // For a unit or hero no bubble opens and onStop is never run, though the previous bubble is
    // already closed.
    if (!SetInfoText()) return;
    // Placed before the animation starts, so it does not appear at the last target.
    Follow();
    bubbleAnimationController->Play(std::move(onStop));
}

bool BubblePreset_RewardInfoText::SetInfoText() {
    if (itemData.Kind() == ItemIndex::Unit || itemData.Kind() == ItemIndex::Hero) return false;
    const auto [title, description] = TextKeys(itemData);
    titleTMP->LocalizeByKey(Newest(title));
    infoTMP->LocalizeByKey(Newest(description));
    const Quantity held = Held(itemData);
    possessTMP->SetActive(held.has_value());
    if (held) possessTMP->Localize("item_detail_quantity", *held);
    return true;
}

void BubblePreset_RewardInfoText::Stop() { bubbleAnimationController->Stop(); }

void BubblePreset_RewardInfoText::OnFrame() {
    // A bubble that ended by itself needs no Stop, so a later touch does not run its callback.
    if (!bubbleAnimationController->IsPlaying()) return;
    // The tap that opened it may have been pressed within this frame too, as a quick tap is on a phone or while the
    // frames come slowly: only a press after that one is a new touch.
    const bool isNewTouch = Input::Presses() != pressesWhenOpened;
    if (isNewTouch || !target || !target->IsActiveInHierarchy()) return Stop();
    Follow();
}

void BubblePreset_RewardInfoText::Follow() {
    GetNode().SetPosition(target->WorldRect().Center() + kAboveTarget);
    // Read after the move above, since the clamp works from where the tail now is.
    const float tail = GetNode().LocalPosition().x;
    const float reach = (Screen::kWidth - bodyRect->Size().x) / 2 - kScreenMargin;
    // Keeps the body on the screen. Were that 1080 wide with a body of 520, reach would be 268: a
    // tail at 400 with offset -100 wants 300, gets 268, and the body lies 132 left of the tail.
    bodyRect->SetAnchoredPosition({std::clamp(tail + offset, -reach, reach) - tail, bodyRect->AnchoredPosition().y});
}

}  // namespace bf
