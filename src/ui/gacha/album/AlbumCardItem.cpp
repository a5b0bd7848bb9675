/*
 * Draws an album card from the player's flags and shows it large on a tap. Initialized binds a
 * card id, RefreshUI turns flags and round into a state, and SetState redraws every part from that
 * state. The large view reuses the same card item but then forces a state without badge or claim
 * mark.
 */
#include "ui/gacha/album/AlbumCardItem.h"
#include "core/Constants.h"
#include "core/assets/ItemSpriteContainer.h"
#include "core/panel/Controls.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/gacha/album/AlbumRules.h"
#include "ui/progression/widgets/Progression.h"

namespace bf {

namespace {

using State = AlbumCardItem::State;

enum class Picture { Unknown, Grey, Owned };

struct CardLook {
    Picture picture;
    bool hasBadge = false;
};

// The badge belongs to cards whose reward is still to be had: both album locks and GetReward.
// NewCard and Complete take the default, a plain owned picture.
CardLook LookOf(State state) {
    switch (state) {
        case State::Lock: return {Picture::Unknown, true};
        case State::GetReward: return {Picture::Owned, true};
        case State::SecondRound_Lock: return {Picture::Grey, true};
        case State::CardInfo_Lock: return {Picture::Unknown};
        case State::SecondRound_CardInfo_Lock: return {Picture::Grey};
        default: return {Picture::Owned};
    }
}

// A card without a record is read as a default one, so the flag queries need no null check.
album::Card Flags(int cardId) {
    const album::Card* card = album::FindCard(cardId);
    return card ? *card : album::Card{};
}

}  // namespace

void AlbumCardReward::SetReward(const ItemCount& reward) {
    rewardIcon->sprite = ItemSpriteContainer::Instance()->GetReward2xIcon(reward.idx);
    rewardCountText->SetText(ToText(reward.cnt));
}

void AlbumCardItem::OnCreate() {
    OnTap(cardButton, this, [this] {
        CardInfoUIController::Instance()->SetOnUI(BookId, CollectionId);
        // Runs a copy, because the handler may lead to Initialized on this very card, which clears
        // OnClick while it would still be running.
        Owner(this).Run(Action(OnClick));
    });
}

void AlbumCardItem::Initialized(int collection_id) {
    CollectionId = collection_id;
    BookId = CollectionConfig::ItemDict.at(collection_id).book_id;
    // Cards are pooled, and a handler left from an earlier use would act on the wrong card.
    // Callers must therefore set OnClick after this call.
    OnClick = {};
    RefreshUI();
}

// The order of the tests decides: an unlocked card with an unclaimed reward becomes GetReward even
// if it is new, and only a received one can become NewCard.
void AlbumCardItem::RefreshUI() {
    if (!IsUnlock()) return SetState(album::IsFirstRound() ? State::Lock : State::SecondRound_Lock, false, false);
    if (!IsReceived()) return SetState(State::GetReward, IsNew(), false);
    SetState(IsNew() ? State::NewCard : State::Complete, IsNew(), false);
}

void AlbumCardItem::SetState(State state, bool isFx, bool isIgnoreNewTag) {
    const auto& row = CollectionConfig::ItemDict.at(CollectionId);
    const CardLook look = LookOf(state);
    // Must be stored before the new tag is set at the end, which judges by CurrentState.
    CurrentState = state;

    lockObj->SetActive(state == State::Lock);
    frameSpriteCont->SetActive(state != State::Lock);
    // Tiers count from 1 and the frame sprites from 0, so tier 3 uses sprite 2.
    frameSpriteCont->SetSprite(row.collection_tier - 1);
    progression::ShowStars(stars, row.collection_tier);
    cardNameText->LocalizeByKey(BFR::Constants::GetCollectionName(BookId, CollectionId));

    unknownObj->SetActive(look.picture == Picture::Unknown);
    artwork->SetActive(look.picture != Picture::Unknown);
    artwork->sprite = ItemSpriteContainer::Instance()->GetCollectionIcon(CollectionId);
    artwork->grey = look.picture == Picture::Grey ? 1 : 0;

    const RewardList& pay = album::RewardOfRound(row);
    reward->SetActive(look.hasBadge && !pay.empty());
    // Only the first reward fits the badge. With an empty list the call is skipped, as front()
    // would have nothing to return.
    if (!pay.empty()) reward->SetReward(pay.front());
    claimObj->SetActive(state == State::GetReward);
    newCardFx->SetActive(isFx);
    SetOnOffNewTag(IsNew() && !isIgnoreNewTag);
}

// The tag needs an owned picture, so a request to switch it on has no effect on locked cards.
void AlbumCardItem::SetOnOffNewTag(bool isOn) {
    newTag->SetActive(isOn && LookOf(CurrentState).picture == Picture::Owned);
}

bool AlbumCardItem::IsUnlock() const { return Flags(CollectionId).is_unlock; }
bool AlbumCardItem::IsReceived() const { return Flags(CollectionId).is_received; }
bool AlbumCardItem::IsNew() const { return Flags(CollectionId).is_new; }

void CardInfoUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(closeButton, this, &CardInfoUIController::CloseUI);
}

void CardInfoUIController::SetOnUI(int book_id, int collection_id) {
    PanelController::SetOnUI();
    cardNameText->LocalizeByKey(BFR::Constants::GetCollectionName(book_id, collection_id));
    bookNameText->LocalizeByKey(BFR::Constants::GetAlbumBookName(book_id));
    albumCardItem->Initialized(collection_id);
    // Overrides the state Initialized has just chosen. An unlocked card shows as Complete even
    // while its reward waits, so the large view has no claim mark.
    if (albumCardItem->IsUnlock()) return albumCardItem->SetState(State::Complete, albumCardItem->IsNew(), false);
    albumCardItem->SetState(album::IsFirstRound() ? State::CardInfo_Lock : State::SecondRound_CardInfo_Lock, false,
                            false);
}

}  // namespace bf
