/*
 * Connects each key of the player's node with the archive member that holds its value, and
 * produces the JSON that a commit stores there. `CopySaveKey` works in two steps: it copies the
 * archive's state when called, and the function it returns encodes that copy later. The members
 * kept by `KeepUnreadMembers` are shared by all keys and merged into the encoded value, so they
 * have to be set before the first copy is taken. `KeysChangedSince` runs the same path for every
 * key and compares the outcome with the loaded record.
 */
#include "data/record/SaveKeys.h"

#include <algorithm>

#include "core/Constants.h"
#include "data/record/ResponseUserData.h"
#include "platform/database/TreeShape.h"
#include "support/log/Log.h"
#include "support/record/Json.h"

namespace bf {
namespace {

// `Member Archive::*` matches a pointer to a field as well as one to a getter method, and
// `std::invoke` reads either from the instance.
template <class Archive, class Member>
RecordCopy ReadFromArchive(Member Archive::*member) {
    // The capture is evaluated now and holds a value, not a reference, while `ToJson` waits until
    // the function is called. Capturing the archive instead would let the encoding see later
    // changes, possibly from another thread.
    return [record = std::invoke(member, *Archive::Instance())] { return ToJson(record); };
}

/// The current value of a field or getter of an archive, as it is stored.
template <auto member>
RecordCopy Current() {
    // With the member as a template argument, each instance is a plain function without state,
    // which is what the table's function pointers need.
    return ReadFromArchive(member);
}

// A slash makes a key a path, so `mail_data/read_mail` is a member inside `mail_data`. No key may
// be the parent of another: `KeysChangedSince` puts all values into one tree, where the two would
// overwrite each other.
const OrderedMap<std::string, RecordCopy (*)()> kSaveKeys = {
    {"player", Current<&PlayerDataArchive::GetResponsePlayerData>},
    {"account", Current<&AccountDataArchive::Account>},
    {"unit", Current<&UnitDataArchive::GetResponseData>},
    {"hero", Current<&HeroDataArchive::GetResponseData>},
    {"skill", Current<&SkillDataArchive::GetResponseSkillData>},
    {"new_card", Current<&CardDataArchive::GetResponseData>},
    {"trait", Current<&TraitDataArchive::GetResponseData>},
    {"trait_version", Current<&TraitDataArchive::TraitVersion>},
    {"new_trait", Current<&NewTraitDataArchive::GetResponseData>},
    {"stage", Current<&StageDataArchive::GetResponseStageData>},
    {"hard_stage", Current<&StageDataArchive::GetResponseHardStageData>},
    {"castle", Current<&CastleDataArchive::GetResponseData>},
    {"dungeon", Current<&DungeonDataArchive::GetResponseData>},
    {"dungeon_last_ticket_refill_at", Current<&DungeonDataArchive::LastTicketRefillAt>},
    {"purchase", Current<&PurchaseDataArchive::GetResponsePurchaseData>},
    {"packages", Current<&PurchaseDataArchive::GetResponsePackageData>},
    {"upgrade_packages", Current<&PurchaseDataArchive::GetResponseUpgradePackageData>},
    {"daily_shop", Current<&DailyShopDataArchive::GetResponsedata>},
    {"drop_guaranteed", Current<&GuaranteedDataArchive::GetResponseData>},
    {"roulette", Current<&RouletteDataArchive::GetResponseData>},
    {"collection", Current<&CollectionDataArchive::GetResponseData>},
    {"auto_popup", Current<&AutoPopupDataArchive::GetResponseData>},
    {"challenge", Current<&ChallengeDataArchive::GetResponseData>},
    {"challenge_clear_count", Current<&ChallengeDataArchive::GetResponseData_ClearCount>},
    {"challenge_daily", Current<&DailyChallengeDataArchive::GetResponseData>},
    {"challenge_weekly", Current<&WeeklyChallengeDataArchive::GetResponseData>},
    {"challenge_attendance", Current<&AttendanceChallengeDataArchive::GetResponseData>},
    {"achievement", Current<&AchievementDataArchive::GetResponseData>},
    {"achievement_hard", Current<&AchievementDataArchive::GetResponseData_Hard>},
    {"attendant_sevendays", Current<&SevenDaysQuestDataArchive::GetResponseData>},
    {"season_pass", Current<&SeasonPassDataArchive::GetResponseData>},
    {"chapter_pass", Current<&ChapterPassDataArchive::GetResponseData>},
    {"profile", Current<&ProfileDataArchive::GetResponseData>},
    {"ranking_server", Current<&RankingDataArchive::rankingServerData>},
    {"mail_data/read_mail", Current<&MailDataArchive::ReadMailList>},
    {"mail_data/delete_mail", Current<&MailDataArchive::DeleteMailList>},
    {"mail_data/received_mail", Current<&MailDataArchive::ReceivedMailList>},
};

/// The seven-day event does not run: its record is never loaded, and only a claim of its own writes over it.
const std::string kNeverLoaded[] = {SevenDaysQuestDataArchive::dbkey};

// A missing path gives null instead of an exception, so a key that is absent on both sides
// compares as equal.
Json At(const Json& record, const std::string& key) {
    const Json::json_pointer at("/" + key);
    return record.contains(at) ? record.at(at) : Json();
}

/// The members of the loaded record that no archive reads, by the record's own paths.
Json unreadMembers;

// True for "12", false for "", "-1" and "a1".
bool IsNumber(const std::string& name) {
    return !name.empty() && std::ranges::all_of(name, [](char letter) { return letter >= '0' && letter <= '9'; });
}

/// Adds each member of `unread` that `record` lacks, within the objects that both have.
void AddUnread(Json& record, const Json& unread) {
    // Plain values and lists end the descent, so what the archive holds wins: {"a":1} with unread
    // {"a":2,"b":3} becomes {"a":1,"b":3}.
    if (!record.is_object() || !unread.is_object()) return;
    for (const auto& [name, value] : unread.items()) {
        if (const auto member = record.find(name); member == record.end()) {
            record[name] = value;
        } else {
            AddUnread(*member, value);
        }
    }
}

/// What a start would read after a commit of every key: the database keeps no nulls nor empty lists, and a field that
/// is absent reads as its default.
Json AsReadBack(const Json& record) {
    // Going through text converts between `Json` and the `nlohmann::json` that the tree functions
    // work on.
    nlohmann::json stored = platform::tree_shape::ToStored(nlohmann::json::parse(record.dump()));
    platform::tree_shape::RestoreLists(stored);
    // If nothing is left to store, the result is null, and an empty object stands in for it so
    // that every field takes its default. Decoding and encoding again gives the same form as
    // `FieldsToJson` of the loaded record.
    return FieldsToJson(
        FromJson<GameData::ResponseUserData>(stored.is_null() ? Json::object() : Json::parse(stored.dump())));
}

}  // namespace

std::vector<std::string> AllSaveKeys() { return kSaveKeys.Keys(); }

Json UnreadMembers(const Json& stored, const Json& read) {
    // Stays null until a first member is added, and the recursion relies on that: null means that
    // nothing was left unread at this level or below.
    Json unread;
    if (!stored.is_object() || !read.is_object()) return unread;
    for (const auto& [name, value] : stored.items()) {
        // The test comes before the lookup, so nothing inside a numbered entry is examined either.
        if (IsNumber(name)) continue;
        if (const auto member = read.find(name); member == read.end()) {
            // The whole value is taken, with all it contains: stored {"a":1,"b":{"c":2}} against
            // read {"a":1} gives {"b":{"c":2}}.
            unread[name] = value;
        } else if (Json inner = UnreadMembers(value, *member); !inner.is_null()) {
            // Both sides have the name, so just the difference inside it is kept, under the same
            // path.
            unread[name] = std::move(inner);
        }
    }
    return unread;
}

// Replaces the earlier set as a whole and does not merge, so members of a record loaded before do
// not reach the next one. Copies already taken keep what they captured.
void KeepUnreadMembers(const Json& unread) { unreadMembers = unread; }

std::vector<std::string> KeysChangedSince(const GameData::ResponseUserData& loaded) {
    Json current;
    // Copies and encodes at once on the calling thread. Assigning through a JSON pointer creates
    // the objects on the way, such as `mail_data`.
    for (const std::string& key : AllSaveKeys()) current[Json::json_pointer("/" + key)] = CopySaveKey(key)();
    // This side has just the listed fields, and `AsReadBack` brings the other to the same form, so
    // members that are merely carried along are not taken for changes.
    const Json before = FieldsToJson(loaded);
    Json after;
    try {
        after = AsReadBack(current);
    } catch (const std::exception& error) {
        // The commit of such a record fails and says so; there is nothing to compare.
        log::Warn("The loaded record cannot be compared with its stored form: {}", error.what());
        // The caller sees the same result as when no key has changed.
        return {};
    }
    std::vector<std::string> changed;
    for (const std::string& key : AllSaveKeys()) {
        if (std::ranges::count(kNeverLoaded, key) == 0 && At(before, key) != At(after, key)) changed.push_back(key);
    }
    return changed;
}

RecordCopy CopySaveKey(const std::string& key) {
    const auto* current = kSaveKeys.Find(key);
    if (!current) return [] { return Json(); };
    // Just the part below this key is copied into the returned function, so a later
    // `KeepUnreadMembers` does not alter a copy that is still waiting to be encoded.
    Json unread = At(unreadMembers, key);
    if (unread.is_null()) return (*current)();
    // Both captures are made now; encoding and merging happen where the function is called.
    return [record = (*current)(), unread = std::move(unread)] {
        Json value = record();
        AddUnread(value, unread);
        return value;
    };
}

std::optional<Json> BFR::Constants::GetDBResponseData(const std::string& key) {
    // Tells an unknown key, which has no value, from a known one whose value is encoded as null.
    if (!kSaveKeys.contains(key)) return std::nullopt;
    // `std::in_place` builds the value directly inside the optional, so the implicit conversions
    // of `Json` have no say in which constructor is chosen.
    return std::optional<Json>(std::in_place, CopySaveKey(key)());
}

}  // namespace bf
