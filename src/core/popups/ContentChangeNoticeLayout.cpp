/*
 * Builds the notice popup for one kind of change: the old item, an arrow, the new item, a message
 * and an OK button. Build picks the wording and icons from a table and records the change on the
 * panel, which is how Of finds it later.
 */
#include "core/assets/ItemSpriteContainer.h"
#include "core/popups/ContentChangeNoticeUIController.h"
#include "ui/kit/Kit.h"

namespace bf {
namespace {

using Enums::ItemIndex;

struct Notice {
    const char* textKey;
    ItemIndex before;
    ItemIndex after;
};

/// In the order of `Change`.
constexpr Notice kNotices[] = {
    {"notice_pu_new_trait", ItemIndex::High_TraitPoint, ItemIndex::TraitPoint},
    {"notice_pu_master_card", ItemIndex::Epic_Master_Card, ItemIndex::Diamond},
    {"notice_pu_hero_shard", ItemIndex::Gem_Red, ItemIndex::Diamond},
};

}  // namespace

ContentChangeNoticeUIController& ContentChangeNoticeUIController::Build(Node& parent, Change change) {
    // The value of the change is the row number, so a new Change needs its row at the same
    // position: MasterCardDeleted is 1 and reads the second row, Epic_Master_Card to Diamond.
    const Notice& notice = kNotices[ToInt(change)];
    auto& self = kit::Panel<ContentChangeNoticeUIController>(parent);
    self.change = change;

    auto popup = kit::Popup(self, "notice_pu_title");
    auto message = popup.Column().OnInset().Pad(36);
    auto exchange = message.Row(36);
    exchange.Icon(ItemSpriteContainer::Instance()->GetRewardFrame(notice.before), kit::kCellSize);
    exchange.Icon("kit/arrow_right", 84);
    exchange.Icon(ItemSpriteContainer::Instance()->GetRewardFrame(notice.after), kit::kCellSize);
    message.Text(notice.textKey, kit::kBody);
    self.closeButton = popup.Button("close", "text_ok");
    return self;
}

}  // namespace bf
