#include <span>

#include "battle/combat/effects/FxManager.h"
#include "battle/flow/BattleTest.h"
#include "battle/units/field/Battlefield.h"
#include "core/gauges/VitalGaugeController.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace bf {
namespace {

Rect Enclosing(const Rect& a, const Rect& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

/// Where the pictures of a fortress lie in the world, as far as they are shown.
Rect PictureOf(const Fortress& fortress) {
    std::optional<Rect> picture;
    for (const auto& art : fortress.GetNode().GetAllInChildren<SkeletonRenderer>()) {
        if (!art->Data()) continue;
        const Rect bounds = art->GetNode().WorldTransform().Bounds(art->Data()->Bounds());
        picture = picture ? Enclosing(*picture, bounds) : bounds;
    }
    return picture.value_or(Rect{});
}

/// In screen points.
Rect WorldOnScreen(const Rect& world) {
    return {Camera::Main()->WorldToScreen(world.min), Camera::Main()->WorldToScreen(world.max)};
}

/// What the pictures and texts shown under this node take on the screen, in screen points.
std::optional<Rect> MarksOf(const Node& node) {
    std::optional<Rect> marks;
    const auto add = [&](const Node& at, const Rect& bounds) {
        const Rect shown = WorldOnScreen(at.WorldTransform().Bounds(bounds));
        marks = marks ? Enclosing(*marks, shown) : shown;
    };
    for (const auto& sprite : node.GetAllInChildren<SpriteRenderer>()) add(sprite->GetNode(), sprite->Bounds());
    for (const auto& text : node.GetAllInChildren<WorldText>()) {
        if (!text->text.empty()) add(text->GetNode(), text->Bounds());
    }
    return marks;
}

bool Holds(const Rect& outer, const Rect& inner) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

/// The HUD's bands along the top and the bottom of the screen, whose widgets stay clear of the field.
constexpr const char* kTopBand[] = {"pause", "title", "speed", "experience", "experience/icon", "experience/gains"};
constexpr const char* kBottomBand[] = {"army", "hero", "skills"};

class BattlefieldView : public BattleTest {
protected:
    using Widgets = std::vector<std::pair<std::string, Ref<Node>>>;

    /// By their paths under the HUD's screen.
    static Widgets HudWidgets(std::span<const char* const> names) {
        Widgets widgets;
        for (const char* name : names) {
            widgets.emplace_back(name, Hud().GetNode().Find(fmt::format("bgImage/{}", name)));
            EXPECT_TRUE(widgets.back().second) << name;
        }
        return widgets;
    }

    /// In screen points, while it is shown.
    static std::optional<Rect> Shown(const Ref<Node>& widget) {
        return widget && widget->IsActiveInHierarchy()
                   ? std::optional<Rect>{{Canvas::WorldToScreen(widget->WorldRect().min),
                                          Canvas::WorldToScreen(widget->WorldRect().max)}}
                   : std::nullopt;
    }

    /// The bars over the fortresses that show one, with their numbers and marks, and the numbers that hits raise
    /// over them.
    std::vector<std::pair<std::string, Rect>> FortressMarks() {
        std::vector<std::pair<std::string, Rect>> marks;
        for (const Ref<Fortress> fortress : {Mode().myFortress, Mode().enemyFortress}) {
            if (!fortress->HpCont || !fortress->HpCont->GetNode().IsActiveInHierarchy()) continue;
            const std::string& name = fortress->GetNode().name;
            marks.emplace_back(name + "'s bar", *MarksOf(fortress->HpCont->GetNode()));
            // A hit's number, at every height that it rises through.
            fortress->PlayDamageFx(123456, Enums::DamageColor::Red);
            std::optional<Rect> number;
            for (int frame = 0; frame < 30; ++frame) {
                Frames(1);
                if (const auto now = MarksOf(FxManager::Instance()->GetNode()))
                    number = number ? Enclosing(*number, *now) : *now;
            }
            marks.emplace_back(name + "'s hit", *number);
        }
        EXPECT_FALSE(marks.empty()) << "no fortress shows a bar";
        return marks;
    }

    /// In a window of any shape, the marks over the fortresses stay below the widgets along the top of the screen, and
    /// the lane above those along its bottom; a portrait window shows the field as it always has.
    void ExpectClearAtEveryShape(const Widgets& topBand) {
        const Rect lane = Rect::Around(field::kLaneCenter, {2 * field::kBarricadeX, 2 * field::kLaneHalfHeight});
        std::vector<std::pair<int, int>> shapes(std::begin(kWindowShapes), std::end(kWindowShapes));
        shapes.insert(shapes.end(), {{400, 1400}, {1024, 768}, {1280, 720}, {1600, 600}, {2560, 1080}});
        for (const auto& [width, height] : shapes) {
            Screen::FitToWindow(width, height);
            Frames(2);
            const std::string where = fmt::format("at {}x{}", width, height);
            for (const auto& [mark, rect] : FortressMarks()) {
                for (const auto& [name, node] : topBand) {
                    if (const auto widget = Shown(node)) {
                        EXPECT_FALSE(rect.Overlaps(*widget)) << where << ": " << mark << " reaches " << rect.max.y
                                                             << ", " << name << " " << widget->min.y;
                    }
                }
            }
            if (width * 16 <= height * 9) {
                EXPECT_NEAR(Camera::Main()->DrawnView().max.x, field::kFieldHalfWidth, 0.01f)
                    << where << ": a phone's window shows the field from wall to wall";
            }
            const Rect laneShown = WorldOnScreen(lane);
            for (const auto& [name, node] : HudWidgets(kBottomBand)) {
                if (const auto widget = Shown(node)) {
                    EXPECT_FALSE(laneShown.Overlaps(*widget)) << where << ": the lane and " << name;
                }
            }
        }
        Screen::FitToWindow(DriverOptions{}.width, DriverOptions{}.height);
    }
};

TEST_F(BattlefieldView, BothFortressesAndTheLaneStayWholeAtEveryShapeOfWindow) {
    StartAt({.chapter = 1, .stage = 8});
    StartBare(Normal(1, 5));
    Wait(6);  // past the opening zoom
    const Rect lane = Rect::Around(field::kLaneCenter, {2 * field::kBarricadeX, 2 * field::kLaneHalfHeight});
    for (const auto& [width, height] : kWindowShapes) {
        Screen::FitToWindow(width, height);
        Frames(2);
        const Rect seen = Camera::Main()->DrawnView();
        const std::string where = fmt::format("at {}x{}, seeing {:.2f}..{:.2f}", width, height, seen.min.x, seen.max.x);
        for (const Ref<Fortress> fortress : {Mode().myFortress, Mode().enemyFortress}) {
            const Rect picture = PictureOf(*fortress);
            EXPECT_TRUE(Holds(seen, picture))
                << where << ": " << fortress->GetNode().name << " spans " << picture.min.x << ".." << picture.max.x;
        }
        EXPECT_TRUE(Holds(seen, lane)) << where;
    }
}

TEST_F(BattlefieldView, TheFortressesBarsAndTheLaneStandClearOfTheHudAtEveryShapeOfWindow) {
    StartAt({.chapter = 2, .stage = 10, .ownsEverything = true});
    StartBare(Normal(2, 10));
    Wait(6);  // past the opening zoom
    ExpectClearAtEveryShape(HudWidgets(kTopBand));
}

// The raid's top bar reaches further down, with the boss's gauge, the time and score, and the waves' markers.
TEST_F(BattlefieldView, TheFortressBarStandsClearOfTheRaidsDeeperTopBarAtEveryShapeOfWindow) {
    StartAt({.chapter = 2, .stage = 10, .ownsEverything = true});
    TapWhenReady("MainMenuUIController/raid");
    TapWhenReady("PVE_DungeonEnterPopupUIController/ticket");
    TapWhenReady("DeployUIController/battle");
    ASSERT_TRUE(WaitUntil(GameManager::IsPlaying));
    WaitForChoice();
    ChoiceUIController_AB::Instance()->CloseUI();
    Wait(6);  // past the opening zoom
    Widgets band = HudWidgets(kTopBand);
    for (const Ref<Graphic>& part : Hud().PveTopUI->GetAllInChildren<Graphic>())
        band.emplace_back("the raid's " + part->GetNode().name, &part->GetNode());
    ExpectClearAtEveryShape(band);
}

}  // namespace
}  // namespace bf
