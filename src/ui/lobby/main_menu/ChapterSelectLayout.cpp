/*
 * Builds the chapter picker's popup: the two difficulty tabs, a window onto the chapter's scenery
 * with an arrow on either side, the progress line and the OK button. The nodes that change are
 * stored in the controller, which fills and toggles them for the chapter shown.
 */
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Kit.h"
#include "ui/lobby/main_menu/ChapterScenery.h"
#include "ui/lobby/main_menu/ChapterSelectUIController.h"

namespace bf {

using namespace kit;

ChapterSelectUIController& ChapterSelectUIController::Build(Node& parent) {
    auto& self = Panel<ChapterSelectUIController>(parent);
    auto popup = Popup(self, "main_chapter_select_title");

    auto tabs = popup.TabBar();
    auto normal = tabs.Tab("normal", "main_upper_level_text_normal");
    auto hard = tabs.Tab("hard", "main_upper_level_text_hard");
    self.difficultyNormalButton = normal;
    self.normalLineObj = normal.on;
    self.difficultyHardButton = hard;
    self.hardLineObj = hard.on;
    self.hardFireFx = hard.Icon("lobby/flame", 72).At(kLeft, {26, 8});
    self.hardLockObj = hard.Icon("kit/lock", 60).At(kLeft, {32, 6});

    // The lobby's own scenery, through a window
    auto window = popup.Group().Height(800);
    auto view = window.Group().Fill(6);
    // Clips the scenery to the window: at a scale of 0.78 the 1080 by 2400 background is still
    // about 842 by 1872, far taller than the window's 800.
    view.Add<Mask>("kit/rounded");
    // The group's origin is the ground on which the landmark stands, and the offsets inside match
    // the main menu's. There the ground lies 240 below the middle of the background, so here the
    // background goes 240 up; the landscape is 466 above the ground in both. Scaling the group as
    // a whole keeps these places in proportion.
    auto scenery = view.Group().Over(kBottom, {0, 130}).Scale(0.78f);
    self.mainBgSpriteCont =
        scenery.Image().Size(1080, 2400).Over(kCenter, {0, 240}).Sprites(ChapterScenery::Backgrounds());
    self.landscapeImage = scenery.Image().Size(1080, 672).Over(kCenter, {0, 466});
    self.chapterArtwork = scenery.Image().Over(kCenter, {0, 310}).Sprites(ChapterScenery::Landmarks());
    auto lock = window.Cover("kit/lock");
    lock.icon.Size(160, 160);
    lock.Text("main_chapter_locked").Wrap().Width(520).Over(kCenter, {0, -150});
    self.chapterLockObj = lock;
    window.Image("lobby/window_rim");
    self.chapterText = window.Text({}, kTitle).At(kTop, {0, -24});

    // Added after the lock's cover, so that the arrows leading away from a locked chapter lie
    // above it.
    auto left = window.IconButton("previous", "kit/chevron_left", Hue::Blue).Over(kLeft, {30, 0});
    auto right = window.IconButton("next", "kit/chevron_right", Hue::Blue).Over(kRight, {-30, 0});
    self.leftButton = left;
    self.leftButtonImage = left.Add<CanvasGroup>();
    self.rightButton = right;
    self.rightButtonImage = right.Add<CanvasGroup>();
    self.rightButtonLockObject = window.Icon("kit/lock", 60).Over(kRight, {10, 44});

    self.progressText = popup.Text().Tint(kGold);
    self.okButton = popup.Button("ok", "text_ok");
    return self;
}

}  // namespace bf
