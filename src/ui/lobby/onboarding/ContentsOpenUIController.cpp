/*
 * Fills the dungeon popup with picture and texts and sends the player's choice to one of two
 * stored actions. SetOnUI replaces both actions on every opening; the goto button leads through
 * GoThere and the close button straight to CloseUI.
 */
#include "ui/lobby/onboarding/ContentsOpenUIController.h"

#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"

namespace bf {
namespace {

struct Wording {
    const char* title;
    const char* body;
};

const std::map<Enums::Dungeon, Wording> kWordings{
    {Enums::Dungeon::GoldRush, {"text_dungeon_gold_name", "contents_open_pu_info_gold"}},
    {Enums::Dungeon::Conqueror, {"text_dungeon_trait_name", "contents_open_pu_info_trait"}},
    {Enums::Dungeon::Boss, {"text_dungeon_hero_name_ver2", "contents_open_pu_info_hero_ver2"}},
    {Enums::Dungeon::Raid, {"raid_main_title", "contents_open_pu_info_raid"}},
};

}  // namespace

void ContentsOpenUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(gotoButton, this, &ContentsOpenUIController::GoThere);
    OnTap(closeButton, this, &ContentsOpenUIController::CloseUI);
}

void ContentsOpenUIController::SetOnUI(Enums::Dungeon dungeon, Action whenGoing, Action whenClosed) {
    PlaySfx(&SfxController::Sfx_Content_Open);
    PanelController::SetOnUI_CustomSortingOrder();
    onGoto = std::move(whenGoing);
    onClose = std::move(whenClosed);
    artwork->SetSprite(static_cast<int>(dungeon));
    // A dungeon without wording still gets its picture and its actions, but the texts stay as they
    // were.
    if (!kWordings.contains(dungeon)) return;
    titleText->LocalizeByKey(kWordings.at(dungeon).title);
    scriptText->LocalizeByKey(kWordings.at(dungeon).body);
}

void ContentsOpenUIController::CloseUI() {
    PanelController::CloseUI();
    // Runs after the panel has closed and with the field already emptied, so the action may open
    // this same popup again and its new close action survives. The guide chain does so when two
    // dungeons follow each other.
    if (const Action whenClosed = std::exchange(onClose, {})) whenClosed();
}

void ContentsOpenUIController::GoThere() {
    // Dropped first, because changing the tab may close this popup along with every other.
    onClose = {};
    // Emptied before the call, so the action cannot run twice. The CloseUI that follows then finds
    // no close action and merely closes.
    if (const Action whenGoing = std::exchange(onGoto, {})) whenGoing();
    CloseUI();
}

}  // namespace bf
