#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/rewards/ItemConfig.h"
#include "data/DataArchive.h"
#include "support/event/Event.h"
#include "support/record/Fields.h"
#include "support/record/JsonFwd.h"
#include "support/time/DateTime.h"

namespace bf {

/// The mailbox: the operators' mail to everybody and to this player, both watched in the database, and which of it the
/// player has read, claimed and deleted. Unlike other archives it commits its own changes; a failed commit is retried
/// from the network-error popup, so every operation ends in its `onSuccess`.
class MailDataArchive : public DataArchive<MailDataArchive> {
public:
    static constexpr const char* dbkey_read = "mail_data/read_mail";
    static constexpr const char* dbkey_delete = "mail_data/delete_mail";
    static constexpr const char* dbkey_received = "mail_data/received_mail";

    /// One mail. It can be claimed from `send_at` to `expired_at`, both included.
    struct ResponseData {
        std::string id;
        DateTime created_at;
        DateTime expired_at;
        std::string title;  ///< The three texts are text keys or plain text; empty when absent.
        std::string sub_title;
        std::string body;
        std::string mail_type;
        bool operation_mail = false;  ///< A notice that cannot be deleted.
        RewardList reward;
        DateTime send_at;
        BF_FIELDS(id, created_at, expired_at, title, sub_title, body, mail_type, operation_mail, reward, send_at)
    };

    /// A node of mails by id. Operators write it by hand, so a mail that cannot be read is skipped and costs neither
    /// the other mails nor the record around it.
    struct MailList {
        std::vector<ResponseData> mails;
        /// The names and ids of the children that cannot be read as mail: one that the operators mend comes back
        /// under one of them. Never written.
        std::vector<std::string> unreadableIds;

        void ReadFrom(const Json& node);
        void WriteTo(Json& node) const;
    };

    /// The player's own mail node.
    struct ResponseDataSet {
        MailList mail_list;
        std::vector<std::string> read_mail;
        std::vector<std::string> delete_mail;
        std::vector<std::string> received_mail;
        BF_FIELDS(mail_list, read_mail, delete_mail, received_mail)
    };

    /// Gets the merged rewards of a claim, or nothing when no mail could be claimed.
    using OnReceived = std::function<void(const std::optional<RewardList>&)>;

    /// Every mail not deleted, oldest first, also those not yet due or expired. Malformed mail is left out.
    std::vector<ResponseData> MailDataList;
    /// Raised after every refresh and when a future mail becomes due.
    Event<const std::vector<ResponseData>&> OnMailDataChanged;

    /// Starts listening to the global and the personal mail; linking again replaces both subscriptions.
    void LinkMailData();
    void SetLocalMailData(const std::optional<ResponseDataSet>& mailSet);
    void RefreshMailList();

    const ResponseData* GetMail(const std::string& id) const;
    bool IsRead(const std::string& id) const;
    bool IsReceived(const std::string& id) const;

    // These change the archive only and answer whether they did.
    bool ReadMail(const std::string& id);
    bool ReceiveMail(const std::string& id);
    bool DeleteMail(const std::string& id);

    // These also commit. When there is nothing to do, `onSuccess` runs at once. It never outlives its owner.
    void ReadMail(Owner owner, const std::string& id, Action onSuccess);
    void ReceiveMail(Owner owner, const std::string& id, OnReceived onSuccess);
    void ReceiveAllMail(Owner owner, OnReceived onSuccess);
    void DeleteMail(Owner owner, const std::string& id, Action onSuccess);
    /// Deletes every read mail that may be deleted.
    void DeleteAll(Owner owner, Action onSuccess);

    const std::vector<std::string>& ReadMailList() const { return readMailList.ids; }
    const std::vector<std::string>& DeleteMailList() const { return deleteMailList.ids; }
    const std::vector<std::string>& ReceivedMailList() const { return receivedMailList.ids; }

private:
    void AnnounceWhenDue(const ResponseData& mail);
    /// Drops from the three lists the ids of mail that can never be shown or claimed again: that neither mailbox
    /// holds any more, or that expired a day ago by the world's clock, once both have been heard. Years of mail thus
    /// do not stay in the record for good, past what a game server takes of a record, also where the operators leave
    /// expired mail.
    void ForgetPastMail();
    void ReceiveMails(Owner owner, const std::vector<std::string>& ids, OnReceived onSuccess);

    /// A list of ids as stored, in the order the actions happened, with a set of the same ids that answers whether
    /// one is there without walking a mailbox of thousands.
    struct IdList {
        std::vector<std::string> ids;
        std::unordered_set<std::string> lookup;
        /// The bytes of the list as the shared world stores it, a map by index: what a save of it weighs there.
        size_t storedBytes = 0;

        bool Contains(const std::string& id) const { return lookup.contains(id); }
        /// False when the id was there already.
        bool Add(const std::string& id);
        /// Answers whether any went.
        bool EraseIf(const std::function<bool(const std::string&)>& gone);
        /// What the id would add to `storedBytes`, as the list's next entry.
        size_t BytesOf(const std::string& id) const;
        /// What the id weighs in the stored list as its entry at `index`.
        static size_t BytesOf(const std::string& id, size_t index);
    };

    /// Adds the id of an action of the player to the list, unless it is there already or the list would then weigh
    /// more than the shared world takes of one save: the action is then not taken, where its save would be refused at
    /// every try, and every save after it. Answers whether it added the id.
    bool Note(IdList& list, const std::string& id);

    std::vector<ResponseData> localMailDataDict;
    std::vector<ResponseData> globalmailDataDict;
    /// What `MailList::unreadableIds` gave of each mailbox; none until that mailbox has been heard.
    std::optional<std::vector<std::string>> localUnreadableIds;
    std::optional<std::vector<std::string>> globalUnreadableIds;
    IdList readMailList;
    IdList deleteMailList;
    IdList receivedMailList;
    IdList reservationMailList;  ///< Future mails whose announcement is scheduled.
    bool toldTheListsFull = false;
    /// Where the first mail of each id stands in `MailDataList` as the last refresh left it.
    std::unordered_map<std::string, size_t> listedAt;
};

}  // namespace bf
