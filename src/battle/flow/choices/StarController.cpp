/*
 * Shows how far a unit or skill has been upgraded as a row of pooled stars. The counts come from
 * the choices taken so far, and three normal stars give way to one Epic star. RefreshStar draws
 * what is owned; AddEmptyStar and AddTwinkleStar also mark the place of the next star, which
 * PlayFillFx can then fill.
 */
#include "battle/flow/choices/StarController.h"

#include "battle/flow/choices/ChoiceManager_AB.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/ui/UiTweens.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using StarType = StarObject::StarType;

constexpr int kNormalPerEpic = 3;

struct StarCount {
    int normal = 0;
    int epic = 0;
};

// Unlocks add no star, and any tier other than Epic counts as normal. The composition is matched
// along with the id, so equal ids of different kinds stay apart.
StarCount CountStars(int composition, int id) {
    const auto count = [&](bool isEpic) {
        return ChoiceManager_AB::Instance()->CountTaken([&](const NewChoiceConfig_AB::ChoiceAll& choice) {
            return !choice.IsUnlock() && choice.composition == composition && choice.require_unit_id == id &&
                   (choice.choice_tier == Enums::ChoiceTier::Epic) == isEpic;
        });
    };
    return {count(false), count(true)};
}

}  // namespace

Ref<StarObject> StarObject::Build(Node& parent, float size) {
    auto star = kit::Box(parent).Group("star").Size(size, size);
    auto& self = star.Add<StarObject>();
    self.fillEffect = star.Glow(size * 2.4f, kit::kGold);
    // The sprites are picked by the number of the StarType, so both lists must keep its order.
    self.emptyStarSpriteController =
        star.Icon("kit/star_empty", size).Sprites({"kit/star_empty", "hud/star_epic_empty"});
    self.fillStarSpriteController = star.Icon("kit/star", size).Sprites({"kit/star", "hud/star_epic"});
    auto twinkle = star.Icon("kit/sparkle", size * 0.36f);
    twinkle.Add<kit::Pulse>(1.7f, 0.8f);
    self.twinklingEffect = twinkle;
    return self;
}

bool StarObject::IsFilled() const { return fillStarSpriteController->IsActiveSelf(); }

void StarObject::Show(bool filled, Ref<Node> effect) {
    emptyStarSpriteController->SetSprite(static_cast<int>(type));
    fillStarSpriteController->SetSprite(static_cast<int>(type));
    fillStarSpriteController->SetActive(filled);
    // At most one effect stays on, the one passed in; an empty reference turns both off.
    for (const auto& each : {twinklingEffect, fillEffect}) each->SetActive(each == effect);
}

void StarObject::SetFillFx() {
    Show(true, fillEffect);
    Node& star = fillStarSpriteController->GetNode();
    star.SetScale(2.2f);
    tween::Scale(star, 1.f, 0.3f).SetEase(Ease::OutBack).RealTime();
}

Ref<StarController> StarController::Build(Node& parent, float starSize) {
    auto row = kit::Box(parent).Row(0).Name("stars").Height(starSize);
    auto& self = row.Add<StarController>();
    // The size is captured by value because the pool builds stars long after this call has ended.
    self.starObjectPool = {[starSize](Node& into) { return StarObject::Build(into, starSize); }, row};
    return self;
}

void StarController::Clear() {
    starObjectPool.ReleaseAll(starObjectList);
    // The star has gone back to the pool and may be handed out for another place, so PlayFillFx
    // must not reach it.
    twinkleStarObject = {};
}

Ref<StarObject> StarController::AddStar(StarType type) {
    const auto star = starObjectList.emplace_back(starObjectPool.Get());
    star->GetNode().SetAsLastSibling();
    // The type has to be set before the star is shown, since Show chooses the sprites from it.
    star->SetStarType(type);
    return star;
}

void StarController::AddStars(StarType type, int count) {
    for (int i = 0; i < count; ++i) AddStar(type)->SetStar();
}

void StarController::RefreshStar(int composition, int id) {
    const StarCount count = CountStars(composition, id);
    SetCustom(count.normal, count.epic);
}

void StarController::SetCustom(int normalStarCount, int epicStarCount) {
    Clear();
    AddStars(StarType::Epic, epicStarCount);
    if (epicStarCount > 1) return;
    // Each Epic star stands for three normal ones: 4 normal and 1 Epic leave one normal star, 7
    // and 1 are capped at three. With 1 and 1 the result is -2, and AddStars adds none.
    AddStars(StarType::Normal, std::min(normalStarCount - kNormalPerEpic * epicStarCount, kNormalPerEpic));
}

// Two normal stars give two filled and one empty normal star. Three give a single empty Epic star
// in their place. With 1 normal and 1 Epic, left is -2, so only the Epic star appears and
// twinkleStarObject stays empty.
void StarController::AddEmptyStar(int composition, int id) {
    const StarCount count = CountStars(composition, id);
    const int left = count.normal - kNormalPerEpic * count.epic;
    const bool isEpicNext = left >= kNormalPerEpic;
    Clear();
    AddStars(StarType::Epic, count.epic);
    if (isEpicNext) {
        twinkleStarObject = AddStar(StarType::Epic);
    } else if (left >= 0) {
        AddStars(StarType::Normal, left);
        twinkleStarObject = AddStar(StarType::Normal);
    }
    // An Epic choice taken before three ordinary ones holds the places of those still to come: they add no star.
    if (twinkleStarObject) twinkleStarObject->SetEmpty();
}

void StarController::AddTwinkleStar(int composition, int id) {
    AddEmptyStar(composition, id);
    if (twinkleStarObject) twinkleStarObject->SetTwinkleFx();
}

// Works on the star that the last AddEmptyStar or AddTwinkleStar left open; a RefreshStar or
// SetCustom in between clears it, and nothing plays.
void StarController::PlayFillFx() {
    if (twinkleStarObject) twinkleStarObject->SetFillFx();
}

}  // namespace bf
