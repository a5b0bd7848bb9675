/*
 * Runs the mailbox, its lines and the opened mail over one shared store, the MailDataArchive. The
 * mailbox redraws from it on opening and, while open, at each reported change and once a second. A
 * tap on a line has the archive store the reading and then opens the letter, which keeps its own
 * copy of the mail. Claims and deletions are requests to the archive, whose callbacks show the
 * result or close the letter. The small predicates at the top settle what is listed, waiting or
 * deletable.
 */
#include "ui/events/mail/MailPopupUIController.h"

#include "config/units/NewCardConfig.h"
#include "core/panel/Controls.h"
#include "core/popups/InstantMsgUIController.h"
#include "core/rewards/InstantRewardUIController.h"
#include "core/rewards/RewardItem.h"
#include "data/time/Calendar.h"
#include "engine/ui/ScrollView.h"
#include "services/analytics/PollenEventController.h"
#include "ui/lobby/bars/TopUIController.h"
#include "ui/shop/purchase/RewardRow.h"

namespace bf {

namespace {

using Enums::ItemIndex;
using Mail = MailDataArchive::ResponseData;

/// As the analytics service knows the event.
constexpr char kClaimClick[] = "mail_claim_reawrd";

/// The text of a key, or else the operator's own words, in which nothing counts as markup.
void ShowKeyOrText(Label& label, const std::string& text) {
    // Lines and letters are reused, so markup is switched with every text: a label that showed a
    // key before may now carry an operator's words.
    const auto texts = LocalizationManager::Instance();
    label.SetRich(texts->ContainsKey(text));
    label.SetText(texts->ContainsKey(text) ? texts->GetText(text) : text);
}

bool IsListed(const Mail& mail) { return mail.send_at <= calendar::Now() && calendar::Now() <= mail.expired_at; }
bool HasRewardWaiting(const Mail& mail) {
    return !mail.reward.empty() && !MailDataArchive::Instance()->IsReceived(mail.id);
}
// An operation mail is never deletable, even with its reward taken. Any other mail is, once no
// reward waits in it.
bool IsDeletable(const Mail& mail) { return !mail.operation_mail && !HasRewardWaiting(mail); }
// Stricter than IsDeletable: an unread mail without a reward can be deleted from its letter, but
// does not light the button that deletes read mails.
bool IsDoneWith(const Mail& mail) { return IsDeletable(mail) && MailDataArchive::Instance()->IsRead(mail.id); }

// A card that the dictionary does not hold counts as released, since only a found entry can say
// otherwise.
bool IsUnreleasedCard(const ItemCount& item) {
    const auto* card = item.Kind() == ItemIndex::Card ? NewCardConfig::CardDict.Find(item.factor) : nullptr;
    return card && !card->release;
}

// Relies on the cosmetic kinds forming one unbroken run of ItemIndex; a cosmetic kind placed
// outside these two ends would be missed.
bool IsCosmetic(const ItemCount& item) {
    return item.Kind() >= ItemIndex::Cosmetic_Profile_Image && item.Kind() <= ItemIndex::Cosmetic_Trophy;
}

// The redraw also recomputes the mailbox's buttons, which gives receiveAllButton back after a
// refused claim if a reward still waits.
void TellAndRedraw(const std::string& key) {
    InstantMsgUIController::Instance()->PlayLocalKeyMsg(key);
    MailPopupUIController::Instance()->RefreshUI();
}

}  // namespace

void MailItem::OnCreate() { OnTap(readButton, this, &MailItem::Read); }

void MailItem::SetOnUI(const Mail& mail) {
    const bool isRead = MailDataArchive::Instance()->IsRead(mail.id);
    // A waiting reward outranks the read state, so a mail that was read but not claimed still
    // shows the gift. One is added to the days, so a mail with a count of 0 left shows 1. The
    // language is part of the look because a change of it must redraw texts whose keys stay the
    // same.
    Look look{.title = mail.title,
              .subTitle = mail.sub_title,
              .daysLeft = (mail.expired_at - calendar::Now()).Days() + 1,
              .envelope = HasRewardWaiting(mail) ? "shop/gift"
                          : isRead               ? "passes/mail_open"
                                                 : "lobby/mail",
              .isRead = isRead,
              .language = LocalizationManager::Instance()->CurrentLanguage()};
    // The box redraws every line each second and at each change: a line that would look the same is left alone.
    if (mailData.Fields() != mail.Fields()) mailData = mail;
    // The copy is brought up to date before this exit because Read hands it to the letter, and a
    // changed body would not show in the look. On the first call `shown` is empty and equals
    // nothing, so the line is drawn.
    if (shown == look) return;
    ShowKeyOrText(*mainTitleText, mail.title);
    ShowKeyOrText(*subTitleText, mail.sub_title);
    subTitleText->SetActive(!mail.sub_title.empty());
    expireTimeText->Localize("post_mail_expire_date", look.daysLeft);
    envelopeImage->sprite = look.envelope;
    notiObject->SetActive(!isRead);
    shown = std::move(look);
}

void MailItem::Read() {
    // The mail may have expired since the line was last drawn.
    if (mailData.expired_at <= calendar::Now()) return TellAndRedraw("post_mail_delete_pu_text");
    // By the time the reading is stored, this line may show another mail.
    const auto contents = MailContentsPopupUIController::Instance();
    const Mail mail = mailData;
    MailDataArchive::Instance()->ReadMail(contents, mail.id, [contents, mail] {
        // If the player closed the mailbox while the reading was being stored, no letter opens.
        if (MailPopupUIController::Instance()->IsOpen()) contents->SetOnUI(mail);
    });
}

void MailPopupUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveAllButton, this, &MailPopupUIController::ReceiveAll);
    // The callback has nothing to do, as the change event subscribed to below redraws the list.
    OnTap(deleteReadMailsButton, this, [this] { MailDataArchive::Instance()->DeleteAll(this, [] {}); });
    OnTap(closeButton, this, &MailPopupUIController::CloseUI);
    MailDataArchive::Instance()->OnMailDataChanged.Add(this, [this](const std::vector<Mail>&) {
        if (IsOpen()) RefreshUI();
    });
}

void MailPopupUIController::SetOnUI() {
    // Tested before the base call, so that calling this again on an open box does not track a
    // second visit.
    if (!IsOpen()) PollenEventController::TrackScreen("mail");
    PanelController::SetOnUI();
    RefreshUI();
    // Without the stop, a repeated call would leave two clocks redrawing the list.
    clockRoutine.Stop();
    clockRoutine = StartRoutine(FollowTheClock());
    TopUIController::Instance()->SetOnOffMenu(false);
}

Routine MailPopupUIController::FollowTheClock() {
    while (true) {
        co_await WaitRealSeconds(1);
        RefreshUI();
    }
}

void MailPopupUIController::CloseUI() {
    PanelController::CloseUI();
    TopUIController::Instance()->SetOnOffMenu(true);
}

void MailPopupUIController::RefreshUI() {
    // Read in place: the list may hold thousands of mails, redrawn every second.
    const auto& mails = MailDataArchive::Instance()->MailDataList;
    const auto listed = std::ranges::count_if(mails, IsListed);
    itemPool.GetUntil(mailItemList, static_cast<size_t>(listed));
    size_t line = 0;
    for (const Mail& mail : mails) {
        if (!IsListed(mail)) continue;
        mailItemList[line]->SetActive(true);
        mailItemList[line++]->SetOnUI(mail);
    }
    for (; line < mailItemList.size(); ++line) mailItemList[line]->SetActive(false);
    mailEmptyObject->SetActive(listed == 0);
    // Only listed mails count for the buttons: an expired mail with an unclaimed reward leaves
    // receiveAllButton off.
    const auto isListedAnd = [](bool (*test)(const Mail&)) {
        return [test](const Mail& mail) { return IsListed(mail) && test(mail); };
    };
    receiveAllButton->interactable = std::ranges::any_of(mails, isListedAnd(HasRewardWaiting));
    deleteReadMailsButton->interactable = std::ranges::any_of(mails, isListedAnd(IsDoneWith));
}

void MailPopupUIController::ReceiveAll() {
    receiveAllButton->interactable = false;
    MailDataArchive::Instance()->ReceiveAllMail(this, [](const std::optional<RewardList>& received) {
        // No value and an empty list differ: the first brings a message and a redraw, the second
        // passes in silence, with no popup and no tracked click.
        if (!received) return TellAndRedraw("post_mail_delete_pu_text");
        if (received->empty()) return;
        InstantRewardUIController::Instance()->SetOnUI(Enums::InstantRewardType::Reward, {}, *received);
        PollenEventController::TrackClick(kClaimClick, "mail_receive_all_btn");
    });
}

void MailContentsPopupUIController::OnCreate() {
    PanelController::OnCreate();
    OnTap(receiveButton, this, &MailContentsPopupUIController::Receive);
    OnTap(deleteButton, this,
          [this] { MailDataArchive::Instance()->DeleteMail(this, mailData.id, [this] { CloseUI(); }); });
    OnTap(closeButton, this, &MailContentsPopupUIController::CloseUI);
}

void MailContentsPopupUIController::SetOnUI(const Mail& mail) {
    PanelController::SetOnUI();
    // Stored first, because both refreshes below read the mail from here.
    mailData = mail;
    ShowKeyOrText(*titleText, mail.title);
    ShowKeyOrText(*scriptText, mail.body);
    RefreshReward();
    RefreshButton();
    // The panel is reused, so the scroll position of the last letter has to be cleared.
    mailScroll->content->SetAnchoredPosition({});
}

void MailContentsPopupUIController::RefreshReward() {
    // Unreleased cards are dropped from a copy for display only. The mail keeps them, so they
    // still count as a waiting reward.
    RewardList shown = mailData.reward;
    std::erase_if(shown, IsUnreleasedCard);
    rewards->Show(shown);
    if (HasRewardWaiting(mailData)) return;
    for (const auto& cell : rewards->Cells()) cell->SetReceive();
}

// The two buttons are not opposites: an operation mail whose reward was taken has both off, and a
// plain mail without a reward has only the delete button on.
void MailContentsPopupUIController::RefreshButton() {
    receiveButton->interactable = HasRewardWaiting(mailData);
    deleteButton->interactable = IsDeletable(mailData);
}

void MailContentsPopupUIController::Receive() {
    if (!HasRewardWaiting(mailData)) return;
    // Switched off before the request so that a second tap cannot send another; ShowReceived sets
    // it anew or closes the letter.
    receiveButton->interactable = false;
    PollenEventController::TrackClick(kClaimClick, "mail_content_receive_btn");
    MailDataArchive::Instance()->ReceiveMail(this, mailData.id,
                                             [this](const auto& received) { ShowReceived(received); });
}

void MailContentsPopupUIController::ShowReceived(const std::optional<RewardList>& received) {
    if (!received) {
        TellAndRedraw("post_mail_delete_reward_pu_text");
        return CloseUI();
    }
    const auto popup = InstantRewardUIController::Instance();
    // One cosmetic is enough to send the whole list to the collection popup.
    if (std::ranges::any_of(*received, IsCosmetic)) {
        popup->SetOnUI_CollectionReward(Enums::InstantRewardType::Reward, {}, *received);
    } else {
        popup->SetOnUI(Enums::InstantRewardType::Reward, {}, *received);
    }
    // Both refreshes ask the archive again whether the mail was received, which marks the cells
    // and may free the delete button.
    RefreshReward();
    RefreshButton();
}

}  // namespace bf
