#include "data/mail/MailDataArchive.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "config/account/ProfileCosmeticConfig.h"
#include "config/rewards/CollectionConfig.h"
#include "config/units/NewCardConfig.h"
#include "config/units/UnitConfig.h"
#include "data/GameData.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/cloud/SharedNode.h"
#include "data/roster/HeroDataArchive.h"
#include "data/roster/SkillDataArchive.h"
#include "data/roster/UnitDataArchive.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "data/time/TimeEventManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "services/account/FirebaseAuthMgr.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"
#include "support/record/Json.h"
#include "support/record/Record.h"

namespace bf {
namespace {

using Enums::ItemIndex;
using Mail = MailDataArchive::ResponseData;

/// The most that the shared world takes of one change of a record, by default: each list of the mailbox stays within
/// it, so that its saves are taken.
constexpr size_t kMostStoredBytes = 512 * 1024;

/// Whether the reward is a positive amount of something that exists and can be granted.
bool IsGrantable(const ItemCount& item) {
    const auto isOwnableUnit = [](int id) {
        const auto* unit = UnitConfig::UnitDict.Find(id);
        return unit && id < UnitConfig::kFirstEnemyId &&
               UnitDataArchive::Instance()->UnitDict.contains(unit->unit_type);
    };
    const auto isHero = [](int type) { return HeroDataArchive::Instance()->HeroDict.contains(Enums::HeroType(type)); };
    if (item.cnt <= 0) return false;
    switch (item.Kind()) {
        case ItemIndex::Unit: return isOwnableUnit(item.cnt);
        case ItemIndex::Unit_Piece: return isOwnableUnit(item.factor);
        case ItemIndex::Hero: return isHero(item.cnt);
        case ItemIndex::Hero_Piece: return isHero(item.factor);
        case ItemIndex::Skill_Piece:
        case ItemIndex::Skill_Exp: return SkillDataArchive::Instance()->SkillDict.contains(Enums::Skill(item.factor));
        case ItemIndex::Card: return NewCardConfig::CardDict.contains(item.factor);
        case ItemIndex::Collection_Card: return CollectionConfig::ItemDict.contains(item.factor);
        case ItemIndex::Cosmetic_Profile_Image:
        case ItemIndex::Cosmetic_Frame:
        case ItemIndex::Cosmetic_Name_Effect:
        case ItemIndex::Cosmetic_Trophy: {
            const auto* cosmetic = ProfileCosmeticConfig::profileDict.Find(item.factor);
            return cosmetic && cosmetic->item_idx == item.Kind();
        }
        case ItemIndex::DungeonTicket_Gold:
        case ItemIndex::DungeonTicket_Conqueror:
        case ItemIndex::DungeonTicket_Boss:
        case ItemIndex::DungeonTicket_Raid:
        case ItemIndex::Collection_Coin_Normal:
        case ItemIndex::Collection_Coin_Epic:
        case ItemIndex::Temporary_NoAds: return true;
        default: return WalletDataArchive::IsCurrency(item.Kind());
    }
}

/// A faulty mail is held back whole, so that it pays in full once the operators have mended it.
bool IsSound(const Mail& mail) {
    if (!mail.id.empty() && std::ranges::all_of(mail.reward, IsGrantable)) return true;
    log::Warn("Held back the mail \"{}\": it has no id, or a reward that cannot be granted", mail.id);
    return false;
}

/// Commits the key if an action changed it, and then goes on.
void CommitIf(bool hasChanged, const char* key, Owner owner, Action onSuccess) {
    if (!hasChanged) return owner.Run(onSuccess);
    BFNetworkManager::PrepareForSave(key);
    BFNetworkManager::Instance()->PostDataArchive(owner, std::move(onSuccess));
}

/// Replaces the owner's subscription to the path. A database error leaves things as they are.
void Listen(Owner owner, const std::string& path, FirebaseDBMgr::SnapshotHandler onChange) {
    FirebaseDBMgr::Instance()->RemoveValueChanged(owner, path);
    FirebaseDBMgr::Instance()->AddValueChanged(owner, path, [path, onChange](const ValueChangedEventArgs& change) {
        if (change.DatabaseError) return log::Warn("Cannot watch {}: {}", path, *change.DatabaseError);
        onChange(change.Snapshot);
    });
}

}  // namespace

bool MailDataArchive::IdList::Add(const std::string& id) {
    if (!lookup.insert(id).second) return false;
    storedBytes += BytesOf(id);
    ids.push_back(id);
    return true;
}

bool MailDataArchive::IdList::EraseIf(const std::function<bool(const std::string&)>& gone) {
    if (std::erase_if(ids, gone) == 0) return false;
    std::erase_if(lookup, gone);
    // The ids after the first that went stand at lower indices now.
    storedBytes = 0;
    for (size_t index = 0; index < ids.size(); ++index) storedBytes += BytesOf(ids[index], index);
    return true;
}

size_t MailDataArchive::IdList::BytesOf(const std::string& id) const { return BytesOf(id, ids.size()); }

size_t MailDataArchive::IdList::BytesOf(const std::string& id, size_t index) {
    // `"index":"id"`, and the comma or the braces around it: {"0":"a","1":"b"}. An id of plain letters stands as it
    // is between its quotes; any other as the record's writer escapes it.
    const bool plain = std::ranges::all_of(
        id, [](char letter) { return letter >= ' ' && letter <= '~' && letter != '"' && letter != '\\'; });
    const size_t text = plain ? id.size() + 2 : Json(id).dump(-1, ' ', false, Json::error_handler_t::replace).size();
    return fmt::formatted_size("\"{}\":", index) + text + (index == 0 ? 2 : 1);
}

bool MailDataArchive::Note(IdList& list, const std::string& id) {
    if (list.Contains(id)) return false;
    if (list.storedBytes + list.BytesOf(id) > kMostStoredBytes) {
        if (!std::exchange(toldTheListsFull, true))
            log::Warn(
                "The mailbox's record is full: what the player reads, claims and deletes waits until mail of "
                "it expires or is withdrawn");
        return false;
    }
    return list.Add(id);
}

void MailDataArchive::MailList::ReadFrom(const Json& node) {
    mails.clear();
    unreadableIds.clear();
    // A node whose names are all numbers comes as a list, with nothing at the numbers it lacks.
    if (!node.is_structured()) return;
    for (const auto& child : node.items()) {
        if (child.value().is_null()) continue;
        if (auto mail = shared_node::TryRead<Mail>(child.value(), child.key())) {
            mails.push_back(std::move(*mail));
            continue;
        }
        unreadableIds.push_back(child.key());
        const auto id = child.value().is_object() ? child.value().find("id") : child.value().end();
        if (id != child.value().end() && id->is_string()) unreadableIds.push_back(id->get<std::string>());
    }
}

void MailDataArchive::MailList::WriteTo(Json& node) const {
    for (const Mail& mail : mails) WriteJson(node[mail.id], mail);
}

void MailDataArchive::LinkMailData() {
    Listen(this, FirebaseDBMgr::rootPath + "/mail_data", [this](const DataSnapshot& node) {
        auto mails = FromJson<MailList>(node.Value());
        globalmailDataDict = std::move(mails.mails);
        globalUnreadableIds = std::move(mails.unreadableIds);
        RefreshMailList();
    });
    Listen(this, FirebaseDBMgr::rootPath + "/" + FirebaseAuthMgr::UserId() + "/mail_data",
           [this](const DataSnapshot& node) {
               // A node without value means that the last personal mail was withdrawn.
               const auto mailSet =
                   node.Exists() ? shared_node::TryRead<ResponseDataSet>(node.Value(), "mail_data") : ResponseDataSet{};
               SetLocalMailData(mailSet);
               RefreshMailList();
           });
}

void MailDataArchive::SetLocalMailData(const std::optional<ResponseDataSet>& mailSet) {
    if (!mailSet) return;
    localMailDataDict = mailSet->mail_list.mails;
    localUnreadableIds = mailSet->mail_list.unreadableIds;
    // Merged, because the database may not yet have heard of an action whose commit is under way.
    for (const std::string& id : mailSet->read_mail) readMailList.Add(id);
    for (const std::string& id : mailSet->delete_mail) deleteMailList.Add(id);
    for (const std::string& id : mailSet->received_mail) receivedMailList.Add(id);
}

void MailDataArchive::RefreshMailList() {
    // Rewards are checked against the other archives; the distribution of the record refreshes when it is done.
    if (!GameData::IsDataFilled()) return;
    MailDataList.clear();
    for (const auto* source : {&localMailDataDict, &globalmailDataDict}) {
        for (const Mail& mail : *source) {
            if (deleteMailList.Contains(mail.id) || !IsSound(mail)) continue;
            AnnounceWhenDue(mail);
            MailDataList.push_back(mail);
        }
    }
    std::ranges::stable_sort(MailDataList, {}, &Mail::created_at);
    listedAt.clear();
    for (size_t index = 0; index < MailDataList.size(); ++index) listedAt.try_emplace(MailDataList[index].id, index);
    ForgetPastMail();
    OnMailDataChanged(MailDataList);
}

void MailDataArchive::ForgetPastMail() {
    if (!localUnreadableIds || !globalUnreadableIds) return;
    std::unordered_set<std::string> kept(localUnreadableIds->begin(), localUnreadableIds->end());
    kept.insert(globalUnreadableIds->begin(), globalUnreadableIds->end());
    // Only by the world's clock, and a day past the expiry, so that a clock set right again by a few seconds cannot
    // make a claimed mail pay twice; by the device's, set forward and back again, it would pay each time.
    const bool mayExpire = ServerTimeManager::IsWorldsClock();
    const DateTime expiredLongAgo = calendar::Now() - TimeSpan::FromDays(1);
    for (const auto* source : {&localMailDataDict, &globalmailDataDict}) {
        for (const Mail& mail : *source) {
            if (!mayExpire || mail.expired_at >= expiredLongAgo) kept.insert(mail.id);
        }
    }
    // Saved with the next commit; until then a change of the mailbox merges the stored ids in, and they go again.
    const auto forget = [&](IdList& ids, const char* key) {
        if (!ids.EraseIf([&](const std::string& id) { return !kept.contains(id); })) return;
        BFNetworkManager::PrepareForSave(key);
        toldTheListsFull = false;
    };
    forget(readMailList, dbkey_read);
    forget(deleteMailList, dbkey_delete);
    forget(receivedMailList, dbkey_received);
}

void MailDataArchive::AnnounceWhenDue(const Mail& mail) {
    if (mail.send_at <= calendar::Now() || !reservationMailList.Add(mail.id)) return;
    TimeEventManager::Instance()->AddEvent(this, mail.send_at, [this] { OnMailDataChanged(MailDataList); });
}

const Mail* MailDataArchive::GetMail(const std::string& id) const {
    // The list is open to its readers: one changed since the refresh is walked.
    const auto at = listedAt.find(id);
    if (at != listedAt.end() && at->second < MailDataList.size() && MailDataList[at->second].id == id)
        return &MailDataList[at->second];
    return FindIf(MailDataList, [&](const Mail& mail) { return mail.id == id; });
}

bool MailDataArchive::IsRead(const std::string& id) const { return readMailList.Contains(id); }

bool MailDataArchive::IsReceived(const std::string& id) const { return receivedMailList.Contains(id); }

bool MailDataArchive::ReadMail(const std::string& id) { return Note(readMailList, id); }

bool MailDataArchive::ReceiveMail(const std::string& id) {
    const Mail* mail = GetMail(id);
    const DateTime now = calendar::Now();
    if (!mail || now < mail->send_at || now > mail->expired_at || !Note(receivedMailList, id)) return false;
    BFNetworkManager::PrepareForSave(dbkey_received);
    for (const ItemCount& item : mail->reward) ItemConfig::ReceiveReward(item, "mail_reward");
    return true;
}

bool MailDataArchive::DeleteMail(const std::string& id) {
    const Mail* mail = GetMail(id);
    return mail && !mail->operation_mail && (mail->reward.empty() || IsReceived(id)) && Note(deleteMailList, id);
}

void MailDataArchive::ReadMail(Owner owner, const std::string& id, Action onSuccess) {
    CommitIf(ReadMail(id), dbkey_read, owner, std::move(onSuccess));
}

void MailDataArchive::ReceiveMail(Owner owner, const std::string& id, OnReceived onSuccess) {
    ReceiveMails(owner, {id}, std::move(onSuccess));
}

void MailDataArchive::ReceiveAllMail(Owner owner, OnReceived onSuccess) {
    std::vector<std::string> ids;
    for (const Mail& mail : MailDataList) ids.push_back(mail.id);
    ReceiveMails(owner, ids, std::move(onSuccess));
}

void MailDataArchive::ReceiveMails(Owner owner, const std::vector<std::string>& ids, OnReceived onSuccess) {
    std::optional<RewardList> rewards;
    for (const std::string& id : ids) {
        if (!ReceiveMail(id)) continue;
        if (!rewards) rewards.emplace();
        std::ranges::copy(GetMail(id)->reward, std::back_inserter(*rewards));
    }
    // Merged in the order the mails and their rewards come, as the reward popup shows them.
    if (rewards) rewards = ItemConfig::MergeRewards(*rewards);
    CommitIf(rewards.has_value(), dbkey_received, owner, [=] { owner.Run(onSuccess, rewards); });
}

void MailDataArchive::DeleteMail(Owner owner, const std::string& id, Action onSuccess) {
    CommitIf(DeleteMail(id), dbkey_delete, owner, std::move(onSuccess));
}

void MailDataArchive::DeleteAll(Owner owner, Action onSuccess) {
    bool hasDeleted = false;
    for (const std::string& id : readMailList.ids) hasDeleted |= DeleteMail(id);
    CommitIf(hasDeleted, dbkey_delete, owner, std::move(onSuccess));
}

}  // namespace bf
