#pragma once

#include <optional>
#include <string>

#include "core/QuenPool.h"
#include "core/localization/LocalizationManager.h"
#include "core/panel/PanelController.h"
#include "data/mail/MailDataArchive.h"

namespace bf {

class RewardRow;
class ScrollView;

/// One line of the mailbox. A tap marks the mail as read and opens it.
class MailItem : public Component {
public:
    static MailItem& Build(Node& parent);

    void SetOnUI(const MailDataArchive::ResponseData& mail);

private:
    void OnCreate() override;
    void Read();

    /// What a line shows of its mail.
    struct Look {
        std::string title, subTitle;
        int daysLeft = 0;
        std::string envelope;
        bool isRead = false;
        LocalizationManager::LanguageType language{};
        bool operator==(const Look&) const = default;
    };

    MailDataArchive::ResponseData mailData;
    std::optional<Look> shown;
    Ref<Image> envelopeImage;
    Ref<Label> mainTitleText, subTitleText;
    Ref<LocalizedTMP> expireTimeText;
    Ref<Node> notiObject;
    Ref<Button> readButton;
};

/// The mailbox: the mails that are due and not expired. What may be claimed or deleted is the archive's decision, and
/// every change that it reports redraws the list.
class MailPopupUIController : public SinglePanel<MailPopupUIController> {
public:
    static MailPopupUIController& Build(Node& parent);

    void SetOnUI() override;
    void CloseUI() override;
    void RefreshUI();

protected:
    void OnCreate() override;

private:
    void ReceiveAll();
    /// While the box is open, a mail leaves the list as it expires and the days left count down on the game's clock.
    Routine FollowTheClock();

    RoutineHandle clockRoutine;
    QuenPool<MailItem> itemPool;
    std::vector<Ref<MailItem>> mailItemList;
    Ref<Node> mailEmptyObject;
    Ref<Button> receiveAllButton, deleteReadMailsButton, closeButton;
};

/// One opened mail, with its rewards and the buttons that claim and delete it.
class MailContentsPopupUIController : public SinglePanel<MailContentsPopupUIController> {
public:
    static MailContentsPopupUIController& Build(Node& parent);

    using PanelController::SetOnUI;
    void SetOnUI(const MailDataArchive::ResponseData& mail);

protected:
    void OnCreate() override;

private:
    void RefreshReward();
    void RefreshButton();
    void Receive();
    void ShowReceived(const std::optional<RewardList>& received);

    MailDataArchive::ResponseData mailData;
    Ref<ScrollView> mailScroll;
    Ref<Label> titleText, scriptText;
    Ref<RewardRow> rewards;
    Ref<Button> receiveButton, deleteButton, closeButton;
};

}  // namespace bf
