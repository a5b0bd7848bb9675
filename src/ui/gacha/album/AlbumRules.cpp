/*
 * Finds the season, books and cards in the player's collection and carries out the steps that
 * several album screens share. Everything goes through State(), so callers see the archive's live
 * data, not a snapshot.
 */
#include "ui/gacha/album/AlbumRules.h"
#include "core/rewards/InstantRewardUIController.h"
#include "data/cloud/BFNetworkManager.h"
#include "engine/scene/Node.h"
#include "ui/gacha/album/AlbumUIController.h"
#include "ui/lobby/main_menu/MainMenuUIController.h"

namespace bf {

namespace album {

CollectionDataArchive::CollectionData& State() { return CollectionDataArchive::Instance()->Collection; }

const CollectionConfig::ResponseCollectionSeason* Season() {
    return CollectionConfig::SeasonDict.Find(State().current_season);
}

Card* FindCard(int cardId) {
    // The config row names the book, so one lookup replaces a search through all books.
    const auto* row = CollectionConfig::ItemDict.Find(cardId);
    Book* book = row ? State().book.Find(row->book_id) : nullptr;
    return book ? book->card.Find(cardId) : nullptr;
}

bool HasCardReward(const Book& book) {
    return std::ranges::any_of(book.card.Values(),
                               [](const Card& card) { return card.is_unlock && !card.is_received; });
}

void FillGauge(Node& fill, int count, int total, float emptyWidth, float fullWidth) {
    // A total of 0 counts as empty instead of dividing by zero. For 3 of 12 between 19 and 300 the
    // width is 19 + 281 * 0.25 = 89.25.
    const float share = total > 0 ? static_cast<float>(count) / static_cast<float>(total) : 0;
    fill.SetWidth(emptyWidth + (fullWidth - emptyWidth) * std::clamp(share, 0.f, 1.f));
}

void SaveClaim(Owner owner, const CollectionDataArchive::Reward& reward, Action onSaved) {
    // Captures by value because the callback runs after the save, when the caller's arguments may
    // be gone.
    const auto show = [=] {
        if (reward) InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, *reward);
        AlbumUIController::Instance()->RefreshUI();
        MainMenuUIController::Instance()->RefreshCollectionIcon();
        onSaved();
    };
    BFNetworkManager::Instance()->SaveData(owner, show, false);
}

}  // namespace album

}  // namespace bf
