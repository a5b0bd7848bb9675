#include "server/Requests.h"

#include <fmt/format.h>

#include <algorithm>
#include <new>
#include <regex>

#include "platform/database/Database.h"
#include "platform/database/PgConnection.h"
#include "platform/database/ServerProtocol.h"
#include "platform/database/TreeShape.h"
#include "server/Telling.h"
#include "support/log/Log.h"

namespace bf::server {
namespace {

using nlohmann::json;
namespace protocol = platform::server_protocol;
using Names = std::vector<std::string>;
using Parameters = std::vector<std::optional<std::string>>;

/// The most changes of one update: a whole record has a few dozen keys.
constexpr size_t kMaxChanges = 256;
/// A save beyond this many bytes is committed by itself: a whole record of 170 kB took 0.3 s to write on a busy
/// machine, which 15 saves beside it in its transaction would have waited for.
constexpr size_t kMostBytesTogether = 16 * 1024;
/// Secrets are typed by a player; provider ids and account names are node names of `kMaxAccountBytes` at most.
constexpr size_t kMaxSecretBytes = 256;
/// A sign-up's key: random enough that nobody else names the same, short enough to cost nothing.
constexpr size_t kLeastSignUpKeyBytes = 32;
constexpr size_t kMaxSignUpKeyBytes = 128;
constexpr const char* kTooManyPlayers = "too many new players from this address: try again later";

// Each pattern is made once, for every request on every thread to match against.
bool IsWeek(const std::string& name) {
    static const std::regex week("w_[0-9]{1,9}");
    return std::regex_match(name, week);
}
/// A week that a player joins and keeps a board entry in: one of the year's, from 1 to 53, as the game names them, so
/// that a player's entries are as few as the year's weeks rather than as many as the names a player makes up.
bool IsYearsWeek(const std::string& name) {
    static const std::regex yearsWeek("w_([1-9]|[1-4][0-9]|5[0-3])");
    return std::regex_match(name, yearsWeek);
}
bool IsChannel(const std::string& name) {
    static const std::regex channel("c_[1-9][0-9]{0,5}");
    return std::regex_match(name, channel);
}

bool IsRecordOf(const Names& names, const std::string& user) {
    return !user.empty() && names.size() >= 2 && names[0] == "user_data_live" && names[1] == user;
}
bool IsBoardEntry(const Names& names) {
    return names.size() == 5 && names[0] == "ranking" && names[1] == "ranking_live" && IsYearsWeek(names[2]) &&
           IsChannel(names[3]);
}

/// Whether a write at the path, of the stored value, would put anything into the mail that the operator sends one
/// player (their record's `mail_data/mail_list`): their game writes only which of it was read, claimed and deleted.
bool WritesOperatorsMail(const Names& names, const json& stored) {
    if (names.size() < 2 || names[0] != "user_data_live") return false;
    if (names.size() >= 4) return names[2] == "mail_data" && names[3] == "mail_list";
    const json* mail = &stored;
    if (names.size() == 2) {
        const auto found = stored.is_object() ? stored.find("mail_data") : stored.end();
        mail = found == stored.end() ? nullptr : &*found;
    } else if (names[2] != "mail_data") {
        mail = nullptr;
    }
    return mail && mail->is_object() && mail->contains("mail_list");
}
constexpr const char* kOperatorsMail = "the mail in a player's record is the operator's to send";

/// Whether a write at the path, of the stored value, is of mail that the operator sends: to everyone, or to one player.
/// A player's lists of what they read, claimed and deleted count as any other part of their record, since they name
/// every mail of the mailbox, which may hold hundreds.
bool IsMail(const Names& names, const json& stored) {
    if (names.size() < 2 || names[0] != "user_data_live") return false;
    return names[1] == "mail_data" ||
           (names.size() >= 3 && names[2] == "mail_data" && WritesOperatorsMail(names, stored));
}

/// Whether every name within the stored value, where lists are maps too, is at most so many bytes, as a step of a path
/// must be: a value's names become steps of the paths that read into it.
bool NamesWithin(const json& stored, size_t bytes) {
    if (!stored.is_object()) return true;
    for (const auto& [name, child] : stored.items())
        if (name.size() > bytes || !NamesWithin(child, bytes)) return false;
    return true;
}

Parameters WithCaller(const Caller& caller, Parameters rest) {
    Parameters all{caller.user.empty() ? std::nullopt : std::optional(caller.user),
                   caller.user.empty() ? std::nullopt : std::optional(caller.secret)};
    all.insert(all.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
    return all;
}

const Caller& SignedIn(const Caller& caller) {
    if (caller.user.empty()) throw Refusal(protocol::kRefused, "nobody is signed in");
    return caller;
}

/// A provider's id or an account's name.
std::string AccountField(const json& request, const char* field) {
    std::string name = TextField(request, field, protocol::kMaxAccountBytes);
    if (!platform::Database::IsNodeName(name))
        throw Refusal(protocol::kInvalid, fmt::format("\"{}\" is not a valid name", field));
    return name;
}

/// The key that a device names its sign-up by, the same in every try of it, where the request has one: 32 to 128
/// hexadecimal digits, of which the game sends 64 random ones.
std::optional<std::string> SignUpKey(const json& request) {
    if (!request.contains("key")) return std::nullopt;
    std::string key = TextField(request, "key", kMaxSignUpKeyBytes);
    if (key.size() < kLeastSignUpKeyBytes || !std::ranges::all_of(key, [](char digit) {
            return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f');
        }))
        throw Refusal(protocol::kInvalid, "\"key\" is 32 to 128 lower-case hexadecimal digits");
    return key;
}

}  // namespace

std::string_view KindOf(const std::exception& failure) noexcept {
    if (!dynamic_cast<const std::bad_alloc*>(&failure)) return protocol::kInvalid;
    static Telling telling;
    try {
        if (telling.Due()) log::Warn("the game server is short of memory: {}{}", failure.what(), telling.Since());
    } catch (...) {
        // Not even the warning could be written; the game is told all the same.
    }
    return protocol::kUnavailable;
}

bool IsJoinPath(const Names& names) {
    return names.size() == 4 && names[0] == "ranking" && names[1] == "ranking_live" && IsYearsWeek(names[2]) &&
           names[3] == "channel_state";
}

std::string TextField(const json& request, const char* name, size_t maxBytes) {
    const auto found = request.find(name);
    if (found == request.end() || !found->is_string())
        throw Refusal(protocol::kInvalid, fmt::format("\"{}\" must be a text", name));
    std::string text = found->get<std::string>();
    if (text.size() > maxBytes) throw Refusal(protocol::kInvalid, fmt::format("\"{}\" is too long", name));
    return text;
}

Names CheckedNames(const std::string& path, const Limits& limits) {
    Names names;
    try {
        names = platform::tree_shape::Names(path);
    } catch (const std::invalid_argument&) {
        throw Refusal(protocol::kInvalid, "a path holds a name that is empty or has \"/\" or a control character");
    }
    if (static_cast<int>(names.size()) > limits.depth) throw Refusal(protocol::kInvalid, "a path is too deep");
    for (const std::string& name : names)
        if (name.size() > limits.nameBytes) throw Refusal(protocol::kInvalid, "a name of a path is too long");
    return names;
}

bool MayRead(const Names& names, const std::string& user) {
    if (names.empty()) return false;
    if (names[0] == "maintenance_live") return true;
    if (names[0] == "user_data_live") return names.size() >= 2 && (names[1] == "mail_data" || IsRecordOf(names, user));
    if (names[0] != "ranking" || names.size() < 3 || names[1] != "ranking_live") return false;
    return (names.size() == 3 && names[2] == "channel_limit") || (names.size() >= 4 && IsWeek(names[2]));
}

bool MayWrite(const Names& names, const std::string& user) {
    return IsRecordOf(names, user) || (IsBoardEntry(names) && !user.empty() && names[4] == user);
}

bool MayTransact(const Names& names, const std::string& user) {
    return !user.empty() && IsRecordOf(names, user) && names.size() >= 3;
}

json Requests::Run(platform::PgConnection& database, const json& request, const Caller& caller,
                   const std::string& address) const {
    const std::string op = request.value("op", "");
    if (op == "read") return Read(database, request, caller);
    if (op == "update") return Update(database, request, caller);
    if (op == "transact") return Transact(database, request, caller);
    if (op == "join") return Join(database, request, caller);
    if (op == "hello") {
        if (caller.user.empty()) return {{"user", caller.user}};
        const auto rows = database.RunPrepared(
            "SELECT api.sign_in_device($1, $2), array_to_json(api.linked_providers($1, $2))", WithCaller(caller, {}));
        return {{"user", caller.user},
                {"sign_in", rows.at(0).at(0).value_or("")},
                {"providers", json::parse(rows.at(0).at(1).value_or("[]"))}};
    }
    return Accounts(database, op, request, caller, address);
}

std::optional<std::string> Requests::HashedAccount(const std::string& op, const json& request,
                                                   const Caller& caller) const {
    if (op != "sign_in_with" && op != "link" && op != "reauthenticate") return std::nullopt;
    if (op != "sign_in_with") SignedIn(caller);
    std::string account = AccountField(request, "provider") + "/" + AccountField(request, "account");
    TextField(request, "secret", kMaxSecretBytes);
    return account;
}

std::string Requests::SubscriptionPath(const json& request, const Caller& caller) const {
    const std::string path = TextField(request, "path", limits.nameBytes * limits.depth);
    if (!MayRead(CheckedNames(path, limits), caller.user))
        throw Refusal(protocol::kRefused, fmt::format("permission denied for \"{}\"", path));
    return path;
}

json Requests::Read(platform::PgConnection& database, const json& request, const Caller& caller) const {
    const std::string path = SubscriptionPath(request, caller);
    std::vector<std::pair<std::string, json>> rows;
    for (const auto& row :
         database.RunPrepared("SELECT path, value FROM api.read($1, $2, $3)", WithCaller(caller, {path})))
        if (auto value = platform::tree_shape::ReadRow(path, row.at(0).value_or(""), row.at(1).value_or("null")))
            rows.emplace_back(row.at(0).value_or(""), std::move(*value));
    return {{"value", platform::tree_shape::Assemble(std::move(rows))}};
}

json Requests::CheckedValue(const Names& names, const json& value, bool asRead) const {
    json stored;
    try {
        stored =
            asRead ? platform::tree_shape::NodeToStored(value, names.size()) : platform::tree_shape::ToStored(value);
    } catch (const std::invalid_argument& error) {
        throw Refusal(protocol::kInvalid, error.what());
    }
    // The stored form nests no deeper than the tree's rows may, so walking it is safe.
    if (!NamesWithin(stored, limits.nameBytes))
        throw Refusal(protocol::kInvalid,
                      fmt::format("a name within the value is longer than {} bytes", limits.nameBytes));
    const size_t bytes = stored.dump().size();
    const size_t limit = IsBoardEntry(names)     ? limits.boardEntryBytes
                         : IsJoinPath(names)     ? limits.channelStateBytes
                         : IsMail(names, stored) ? limits.mailBytes
                                                 : limits.changeBytes;
    if (bytes > limit)
        throw Refusal(protocol::kLimit,
                      fmt::format("a value of {} bytes is beyond the {} bytes allowed there", bytes, limit));
    return stored;
}

std::optional<Save> Requests::CheckedSave(const json& request, const Caller& caller) const {
    const std::string base = TextField(request, "path", limits.nameBytes * limits.depth);
    const Names baseNames = CheckedNames(base, limits);
    const auto changes = request.find("changes");
    if (changes == request.end() || !changes->is_array())
        throw Refusal(protocol::kInvalid, "\"changes\" must be a list");
    if (changes->size() > kMaxChanges) throw Refusal(protocol::kLimit, "too many changes at once");
    json stored = json::array();
    std::string first;
    bool alone = false;
    for (const json& change : *changes) {
        if (!change.is_array() || change.size() != 2 || !change[0].is_string())
            throw Refusal(protocol::kInvalid, "a change must be [path, value]");
        const std::string relative = change[0].get<std::string>();
        const std::string full = base.empty() || relative.empty() ? base + relative : base + "/" + relative;
        const Names names = CheckedNames(full, limits);
        if (!MayWrite(names, caller.user))
            throw Refusal(protocol::kRefused, fmt::format("permission denied for \"{}\"", full));
        // A write inside a board entry could grow it past its limit unseen, so an entry is written whole.
        if (names.size() > 5 && names[0] == "ranking")
            throw Refusal(protocol::kRefused, "a board entry is written whole");
        json value = CheckedValue(names, change[1]);
        if (WritesOperatorsMail(names, value)) throw Refusal(protocol::kRefused, kOperatorsMail);
        stored.push_back({relative, std::move(value)});
        if (first.empty() || full < first) first = full;
        alone = alone || !IsRecordOf(names, caller.user);
    }
    if (stored.empty()) return std::nullopt;
    const Caller& signedIn = SignedIn(caller);
    std::string text = stored.dump();
    alone = alone || text.size() > kMostBytesTogether;
    return Save{signedIn.user, signedIn.secret, signedIn.signIn, base, std::move(text), first, alone};
}

void Requests::Store(platform::PgConnection& database, const Save& save) const {
    database.RunPrepared("SELECT api.update($1, $2, $3, $4, $5)",
                         {save.user, save.secret, save.base, save.changes,
                          save.signIn.empty() ? std::nullopt : std::optional(save.signIn)});
}

std::vector<std::optional<platform::PgError>> Requests::StoreTogether(platform::PgConnection& database,
                                                                      const std::vector<const Save*>& saves) const {
    // [[user, secret, base, changes, signIn], ...]: each save's changes are already JSON text, spliced in after the
    // base rather than parsed again.
    std::string list = "[";
    for (const Save* save : saves) {
        if (list.size() > 1) list += ',';
        list += json::array({save->user, save->secret, save->base}).dump();
        list.back() = ',';
        list += save->changes + ',';
        list += save->signIn.empty() ? "null" : save->signIn;
        list += ']';
    }
    list += ']';
    std::vector<std::optional<platform::PgError>> outcomes;
    for (const auto& row : database.RunPrepared("SELECT code, message FROM api.update_together($1)", {list})) {
        if (!row.at(0)) {
            outcomes.emplace_back();
            continue;
        }
        platform::PgError refused(row.at(1).value_or(""), false);
        refused.code = *row.at(0);
        outcomes.emplace_back(std::move(refused));
    }
    if (outcomes.size() != saves.size())
        throw platform::PgError(fmt::format("{} saves were answered for {}", outcomes.size(), saves.size()), false);
    return outcomes;
}

json Requests::Update(platform::PgConnection& database, const json& request, const Caller& caller) const {
    if (const auto save = CheckedSave(request, caller)) Store(database, *save);
    return json::object();
}

json Requests::Transact(platform::PgConnection& database, const json& request, const Caller& caller) const {
    const std::string path = TextField(request, "path", limits.nameBytes * limits.depth);
    const Names names = CheckedNames(path, limits);
    if (!MayTransact(names, caller.user))
        throw Refusal(protocol::kRefused, fmt::format("permission denied for \"{}\"", path));
    if (!request.contains("expected") || !request.contains("value"))
        throw Refusal(protocol::kInvalid, "a transaction names the value expected and the new one");
    // The value expected is only compared with the node: writes below the node may have nested it deeper than the
    // new value may be.
    const json expected = CheckedValue(names, request["expected"], true);
    const json next = CheckedValue(names, request["value"]);
    if (WritesOperatorsMail(names, next)) throw Refusal(protocol::kRefused, kOperatorsMail);
    const auto rows = database.RunPrepared("SELECT api.transact($1, $2, $3, $4, $5)",
                                           WithCaller(caller, {path, expected.dump(), next.dump()}));
    if (rows.at(0).at(0) == "t") return {{"written", true}};
    // Another game server's game wrote in between: what the node holds now, for another try in the same turn.
    return {{"written", false}, {"current", Read(database, {{"path", path}}, caller).at("value")}};
}

json Requests::Join(platform::PgConnection& database, const json& request, const Caller& caller) const {
    const std::string path = TextField(request, "path", limits.nameBytes * limits.depth);
    if (!IsJoinPath(CheckedNames(path, limits)))
        throw Refusal(protocol::kRefused, fmt::format("\"{}\" is no week's channel counts", path));
    int asked = 0;
    if (const auto channel = request.find("channel"); channel != request.end()) {
        if (!channel->is_number_unsigned() || channel->get<uint64_t>() > protocol::kMostChannels)
            throw Refusal(protocol::kInvalid,
                          fmt::format("\"channel\" is a number of at most {}", protocol::kMostChannels));
        asked = channel->get<int>();
    }
    const auto rows = database.RunPrepared("SELECT api.join($1, $2, $3, $4)",
                                           WithCaller(SignedIn(caller), {path, std::to_string(asked)}));
    // The join's commit does not wait for the disk; its answer must (see `Requests::Joined`).
    return {{"channel", std::stoi(rows.at(0).at(0).value_or(""))}, {"joined", true}};
}

void Requests::Joined(platform::PgConnection& database, const std::string& path) const {
    database.RunPrepared("SELECT api.joined($1)", {path});
}

json Requests::Accounts(platform::PgConnection& database, const std::string& op, const json& request,
                        const Caller& caller, const std::string& address) const {
    if (op == "create_user") {
        const std::optional<std::string> key = SignUpKey(request);
        // A sign-up asked again makes no player, and is answered even once the address has made its players.
        const bool mayCreate = newPlayers.Take(address);
        if (!mayCreate && !key) throw Refusal(protocol::kLimit, kTooManyPlayers);
        platform::PgConnection::Row row;
        try {
            row = database
                      .RunPrepared("SELECT user_id, secret, made FROM api.create_user($1, $2)",
                                   {key, mayCreate ? "t" : "f"})
                      .at(0);
        } catch (...) {
            if (mayCreate) newPlayers.GiveBack(address);
            throw;
        }
        if (mayCreate && row.at(2) != "t") newPlayers.GiveBack(address);
        if (!row.at(0)) throw Refusal(protocol::kLimit, kTooManyPlayers);
        return {{"user", *row.at(0)}, {"secret", row.at(1).value_or("")}};
    }
    if (op == "sign_in_with") {
        const Parameters parameters{AccountField(request, "provider"), AccountField(request, "account"),
                                    TextField(request, "secret", kMaxSecretBytes)};
        // A provider account never seen makes a player, counted before it is known whether it will.
        const bool mayCreate = newPlayers.Take(address);
        const auto row = database
                             .RunPrepared(
                                 "SELECT status, user_id, device_secret, array_to_json(providers), created "
                                 "FROM api.sign_in_with($1, $2, $3, $4)",
                                 {parameters[0], parameters[1], parameters[2], mayCreate ? "t" : "f"})
                             .at(0);
        const std::string status = row.at(0).value_or("");
        if (mayCreate && (status != "ok" || row.at(4) != "t")) newPlayers.GiveBack(address);
        if (status == "limit") throw Refusal(protocol::kLimit, kTooManyPlayers);
        json answer = {{"status", status}};
        if (row.at(1)) {
            answer["user"] = *row.at(1);
            answer["device_secret"] = row.at(2).value_or("");
            answer["providers"] = json::parse(row.at(3).value_or("[]"));
        }
        return answer;
    }
    if (op == "link") {
        const auto rows = database.RunPrepared(
            "SELECT api.link($1, $2, $3, $4, $5)",
            WithCaller(SignedIn(caller), {AccountField(request, "provider"), AccountField(request, "account"),
                                          TextField(request, "secret", kMaxSecretBytes)}));
        return {{"status", rows.at(0).at(0).value_or("")}};
    }
    if (op == "reauthenticate") {
        const auto rows = database.RunPrepared(
            "SELECT api.reauthenticate($1, $2, $3, $4, $5)",
            WithCaller(SignedIn(caller), {AccountField(request, "provider"), AccountField(request, "account"),
                                          TextField(request, "secret", kMaxSecretBytes)}));
        return {{"status", rows.at(0).at(0).value_or("")}};
    }
    if (op == "delete_user") {
        database.RunPrepared("SELECT api.delete_user($1, $2)", WithCaller(SignedIn(caller), {}));
        return json::object();
    }
    throw Refusal(protocol::kInvalid, "unknown request");
}

}  // namespace bf::server
