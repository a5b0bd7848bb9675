/*
 * Shows one book of the album, turns to its neighbours and claims rewards. RefreshUI redraws
 * everything for BookId, so opening, page turns and finished claims all pass through it. Claims go
 * through SaveClaim, which gets a further refresh as its callback.
 */
#include "ui/gacha/album/AlbumInfoUIController.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "ui/gacha/album/AlbumRules.h"
#include "ui/gacha/album/AlbumUIController.h"

namespace bf {

void AlbumInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &AlbumInfoUIController::CloseUI);
    OnTap(leftButton, this, [this] { TurnPage(-1); });
    OnTap(rightButton, this, [this] { TurnPage(1); });
}

void AlbumInfoUIController::SetOnUI(int book_id) {
    PanelController::SetOnUI();
    BookId = book_id;
    RefreshUI();
}

void AlbumInfoUIController::CloseUI() {
    PanelController::CloseUI();
    AlbumUIController::Instance()->CompleteIfDue();
}

void AlbumInfoUIController::RefreshUI() {
    album::Book* book = album::State().book.Find(BookId);
    if (!book) return;
    // Showing a full book claims it. ReceiveReward has to end the receivable state, or the refresh
    // passed along would claim again.
    if (book->IsReceivable()) album::SaveClaim(this, book->ReceiveReward(), [this] { RefreshUI(); });

    completeObj->SetActive(book->is_received);
    albumNameText->LocalizeByKey(BFR::Constants::GetAlbumBookName(BookId));
    albumIcon->sprite = ItemSpriteContainer::Instance()->GetBookIcon(BookId);
    ShowCards();
    ShowPaging();
    RewardItem::FillFrom(rewardPool, rewardList, album::RewardOfRound(CollectionConfig::BookDict.at(BookId)));
}

void AlbumInfoUIController::ShowCards() {
    cardPool.ReleaseAll(cardList);
    for (const int cardId : CollectionConfig::GetCollectionIds(BookId)) {
        const auto card = cardList.emplace_back(cardPool.Get());
        // The pool may hand cards back in another order; moving each to the end restores the order
        // of the ids.
        card->GetNode().SetAsLastSibling();
        card->Initialized(cardId);
        // Set after Initialized, which clears OnClick.
        card->OnClick = [this, cardId] { ClaimCard(cardId); };
    }
}

void AlbumInfoUIController::ShowPaging() {
    const auto showArrow = [](Button& arrow, Node& dot, int bookId) {
        // Id 0 stands for no neighbour, so the arrow disappears at either end.
        arrow.SetActive(bookId != 0);
        dot.SetActive(AlbumItem::IsNoti(bookId));
    };
    showArrow(*leftButton, *leftButtonNoti, Neighbour(-1));
    showArrow(*rightButton, *rightButtonNoti, Neighbour(1));
    const std::vector<int> books = album::State().book.Keys();
    // The index counts from 0: the first of five books reads 1/5.
    pageText->SetText(fmt::format("{}/{}", IndexOf(books, BookId) + 1, books.size()));
}

void AlbumInfoUIController::ClaimCard(int cardId) {
    album::Card* card = album::FindCard(cardId);
    // A received card passes while it is still new, so that the tap can clear the mark and save
    // it. Once received and no longer new, it stops here.
    if (!card || !card->is_unlock || (card->is_received && !card->is_new)) return;
    card->SetOffNew();
    album::SaveClaim(this, card->ReceiveReward(), [this] { RefreshUI(); });
}

void AlbumInfoUIController::TurnPage(int step) {
    if (Neighbour(step) == 0) return;
    BookId = Neighbour(step);
    RefreshUI();
}

// With three books, the first has page 0: a step of -1 gives -1 and so 0, a step of 1 gives the
// second id. From the last, page 3 is out of range and gives 0.
int AlbumInfoUIController::Neighbour(int step) const {
    const std::vector<int> books = album::State().book.Keys();
    const int page = IndexOf(books, BookId) + step;
    return page >= 0 && page < Count(books) ? books[page] : 0;
}

}  // namespace bf
