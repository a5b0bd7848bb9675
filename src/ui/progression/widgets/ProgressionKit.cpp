/*
 * Puts together the shared parts of the progression screens: page, action strip, figure, showcase,
 * icons and particle effects. The functions append nodes to the box they are given and mostly
 * return the new one, so the order of calls decides the order of siblings. A showcase comes first
 * and PlaceFigure then fills its stage. Plaques, stars, effects and developer buttons are created
 * hidden, and whoever shows them controls when they appear or play.
 */
#include "ui/progression/widgets/ProgressionKit.h"

#include "battle/flow/debug/CheatManager.h"
#include "core/panel/PanelController.h"
#include "engine/particles/ParticleSystem.h"
#include "ui/progression/widgets/CostButton.h"

namespace bf::progression {

using namespace kit;

Frame InfoPage(Box panel, Hue hue) {
    // The panel must already carry its PanelController, as this only looks the component up.
    panel.As<PanelController>().PopupType = Enums::PopupType::PopupUI;
    return Page(panel, {.hue = hue, .top = kTopBarHeight - 10, .bottom = 4});
}

// The height comes from the cost button, so the strip keeps its size when the button is hidden or
// a plaque takes its place.
Box ActionStrip(Box column) { return column.Group("actions").Height(CostButton::kSize.y); }

Box Plaque(Box strip, std::string name, Sprite icon, const std::string& key) {
    // As wide as the cost button and centred like it, so the two can be swapped in place.
    auto plaque = strip.Row(14).Name(std::move(name)).Size(CostButton::kSize.x, 124).At(kCenter).OnPanel();
    plaque.Icon(icon, 68);
    plaque.Text(key, kHeading).Tint(kGold);
    return plaque.Hidden();
}

Box Figure(Box parent, Vec2 size) {
    auto figure = parent.Group("figure").Size(size);
    figure.Add<SkeletonGraphic>().fitToRect = true;
    return figure;
}

Showcase BuildShowcase(Box parent, Color light) {
    Showcase showcase;
    showcase.root = parent.Column(6).Name("showcase").Width(500);
    showcase.stage = showcase.root.Group("stage").Size(500, 560);
    // The stage is filled from back to front: rays, glow, pedestal, level. What a caller adds to
    // it later stands in front of these.
    showcase.rays = showcase.stage.Rays(720, light.WithAlpha(0.55f));
    showcase.stage.Glow(560, kWhite.WithAlpha(0.3f));
    showcase.stage.Image("progression/pedestal").Size(440, 170).At(kBottom);
    showcase.level = showcase.stage.Text({}, kHeading).Name("level").At(kBottom, {0, 6});
    showcase.gaugeSlot = showcase.root.Column().Size(420, 64);
    return showcase;
}

// Raised by 96 to stand on the pedestal, which is 170 high. The top of the figure's box is then at
// 96 + 405 = 501, within the stage's 560.
Box PlaceFigure(const Showcase& showcase) { return Figure(showcase.stage, {470, 405}).At(kBottom, {0, 96}); }

std::vector<Ref<Node>> AddStars(Box row, float size) {
    std::vector<Ref<Node>> stars;
    for (int i = 0; i < kMaxStars; ++i) stars.push_back(row.Icon("kit/star", size).Name("star").Hidden());
    return stars;
}

Box SkillIcon(Box parent, const std::string& variant, float size) {
    std::vector<Sprite> icons;
    // The position in this list is the sprite index by which the icon is switched, so a new skill
    // has to go where its number puts it.
    for (const std::string skill : {"meteor", "freeze", "fortheking", "attack"}) {
        const Sprite icon = Sprite::Find("skills/" + skill + variant);
        // A missing picture still takes up its place. Were it left out, each later skill would
        // show its neighbour's icon.
        icons.push_back(icon ? icon : Sprite("items/unknown"));
    }
    return parent.Icon(icons.front(), size).Name("icon").Sprites(icons);
}

Box LevelUpEffect(Box parent) {
    // One hidden root holds all three particle systems, so showing it starts them together and
    // hiding it ends them together.
    auto effect = parent.Group("levelUpFx").Size(10, 10).At(kCenter).Hidden();
    // The flash is a single particle that grows from 760 * 0.3 = 228 to 760 * 1.1 = 836 while it
    // fades out.
    ParticleSystem::AddToUI(effect.Group(), {.sprites = {"kit/glow"},
                                             .burst = 1,
                                             .life = 0.55f,
                                             .size = 760,
                                             .sizeOverLife = {0.3f, 1, 1.1f},
                                             .colors = {kGold},
                                             .alphaOverLife = {1, 0.7f, 0},
                                             .additive = true});
    // The stars leave the centre fast, are slowed by drag and shrink to nothing, so they need no
    // fade.
    ParticleSystem::AddToUI(effect.Group(), {.sprites = {"kit/star", "kit/sparkle"},
                                             .burst = 22,
                                             .life = {0.5f, 0.9f},
                                             .radius = 50,
                                             .speed = {500, 950},
                                             .drag = 3,
                                             .size = {34, 64},
                                             .sizeOverLife = {1, 1, 0},
                                             .spin = {-240, 240}});
    // The arrows are emitted over time and not in a burst: 18 a second for 0.5 seconds makes about
    // 9, and the last are gone after some 1.1 seconds.
    ParticleSystem::AddToUI(effect.Group(), {.sprites = {"kit/arrow_up"},
                                             .rate = 18,
                                             .duration = 0.5f,
                                             .life = 0.6f,
                                             .area = {380, 260},
                                             .direction = 90,
                                             .speed = {280, 420},
                                             .size = {50, 76},
                                             .alphaOverLife = {0, 1, 1, 0}});
    return effect;
}

Box SparkleBurst(Box parent, Vec2 area, int count) {
    auto effect = parent.Group("sparkles").Size(10, 10).At(kCenter).Hidden();
    // Particles start across the given area, which may be far larger than the 10 by 10 node; an
    // ability row asks for 900 by 80.
    ParticleSystem::AddToUI(effect, {.sprites = {"kit/sparkle"},
                                     .burst = count,
                                     .life = {0.6f, 1.3f},
                                     .area = area,
                                     .speed = {40, 260},
                                     .drag = 1.5f,
                                     .size = {36, 84},
                                     .sizeOverLife = {0, 1, 0.8f, 0},
                                     .spin = {-120, 120},
                                     .colors = {kWhite, kGold}});
    return effect;
}

void AddDeveloperButtons(Box parent, const std::vector<DeveloperAction>& actions) {
    auto buttons = parent.Column(8).Name("developer").Size(210, 0).At(kBottomRight, {-12, 24}).Hidden();
    for (const auto& action : actions) {
        auto button = buttons.Row().Height(68).On(ButtonSprite(Hue::Red), {14, 0, 14, 10}).Tappable(action.name);
        button.Value(action.caption, kSmall);
        auto& tap = button.As<bf::Button>();
        // The button is the owner of its own listener, so the action is tied to the button and not
        // to the screen.
        tap.OnClick.Add(&tap, action.run);
    }
    // Without a CheatManager nothing ever reveals the column, and it stays hidden.
    if (const auto switches = CheatManager::Instance()) switches->ShowToDevelopers(buttons);
}

}  // namespace bf::progression
