/*
 * Runs the client's calls against a local test server and checks what goes over the wire and what
 * comes back. A call is wrapped in an Act, which does not start it until a helper runs it: Check
 * compares the one request and its result with a table row, and ExpectRefused demands an exception
 * and no request. Answers are queued on the fixture's server before the call that reads them, and
 * TakeRequests then hands over what arrived. The later tests take up single rules: wrong shapes,
 * refusals and their order, fingerprints, nulls in maps, and values that are fixed once they have
 * been read.
 */
#include <span>

#include "ServicesTest.h"
#include "pollenbrook_services/gameserver/GameServerMethodExecutor.h"
#include "pollenbrook_services/requests/Authentication.h"
#include "pollenbrook_services/requests/Channels.h"
#include "pollenbrook_services/requests/Configuration.h"
#include "pollenbrook_services/requests/LiveContent.h"
#include "pollenbrook_services/requests/Resources.h"
#include "pollenbrook_services/requests/Users.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace {

/// Starts a call, waits for it and gives its result as JSON.
using Act = std::function<std::string()>;

// The call is not evaluated until the Act runs, so a refusal thrown while the request is being
// built surfaces in the same place as one thrown by Get. The empty text tells Check that there is
// no result to compare. Captures are by reference, so an Act must run while the locals that it
// names are alive.
#define SENDS(call) Act([&] { return (call).Get(), ""; })
// `part` is an expression over `r`, the call's result, such as *r for all of it or r->Users for
// one member. Absent members are left out of the JSON, so a full record can be compared with the
// very text that the server sent.
#define GIVES(call, part)                                 \
    Act([&] {                                             \
        const auto r = (call).Get();                      \
        return Serialize(part, {.LeaveOutAbsent = true}); \
    })

// Rows are written as plain lists in this order, so trailing members may be dropped: a row with
// just an act and a request expects no body, gets an empty reply and compares no result.
struct Row {
    Act act;
    /// Method and target; "~" stands for the publisher's own path family.
    std::string request;
    // The request's content as readable text. Empty also means that no Content-Encoding header is
    // expected; with a body, that header must be gzip.
    std::string body;
    // What the server answers, sent as it stands, so it may be text that is not JSON.
    std::string reply;
    /// Empty: the reply itself.
    std::string result;
};

// The replies below are compared as text with what the client writes back, so the order of members
// and the spacing matter. The text members hold different values, which makes two swapped members
// visible. The rating of 5000000000 does not fit in 32 bits and so shows that it is read as a
// 64-bit number.
const std::string kUser =
    R"({"apple_id":"a","avatar_url":"b","create_time":"c","display_name":"d","edge_count":1,"facebook_id":"e","facebook_instant_game_id":"f","gamecenter_id":"g","google_id":"h","id":"u2","lang_tag":"i","location":"j","metadata":"{}","online":true,"steam_id":"k","timezone":"l","update_time":"m","username":"n","rating":5000000000,"level":2,"resource_request_help":{"x":3},"c":true})";
const std::string kAccount =
    R"({"custom_id":"a","devices":[{"id":"d","vars":{"k":"v"}}],"disable_time":"b","email":"c","user":)" + kUser +
    R"(,"verify_time":"d","wallet":"{}"})";
// The filters are a map with numbers for keys, which JSON has to write as text: "1" stands for the
// key 1. The member exp is the one that the group listing's row reads back through Experience, as
// 5.
const std::string kGroup =
    R"({"avatar_url":"a","create_time":"b","creator_id":"c","description":"d","edge_count":1,"id":"g","lang_tag":"e","max_count":2,"metadata":"{}","name":"f","open":true,"update_time":"h","filters":{"1":3},"rating":4,"exp":5,"level":6,"resource_request_help_times":7})";
// A join_time in the year 1 without a zone comes back just as it was sent. The purchase data in
// the large table differs: its last_purchase_time, the same moment with a Z, is gone from the
// expected result.
const std::string kMember =
    R"({"state":2,"user":)" + kUser +
    R"(,"resource_request_help_times":1,"online":true,"last_online":"2026-01-02T03:04:05Z","join_time":"0001-01-01T00:00:00"})";
const std::string kMembers = R"({"cursor":"n","group_users":[)" + kMember + "]}";
const std::string kGroups = R"({"groups":[)" + kGroup + R"(],"cursor":"n"})";
const std::string kUserGroups = R"({"user_groups":[{"group":)" + kGroup + R"(,"state":1}]})";
// The settings hold a number and an object in one array, so they must be kept as raw JSON and not
// be read into a list of one type.
const std::string kQuest =
    R"({"quest_id":"q","name":"n","claimed":1,"max_claims":2,"settings":[1,{"a":2}],"last_claimed_at":"2026-01-02T03:04:05Z"})";
const std::string kQuests = R"({"quests":[)" + kQuest + "]}";
// Two calls read this same reply. The client's own listing gives back all of it, while the free
// ListChannelMessagesAsync gives no PrevCursor, although the reply has the prev_cursor "p".
const std::string kMessages =
    R"({"cacheable_cursor":"a","messages":[{"channel_id":"c","code":1,"content":"{}","create_time":"a","group_id":"b","message_id":"m","persistent":true,"room_name":"r","sender_id":"s","update_time":"u","user_id_one":"1","user_id_two":"2","username":"n"}],"next_cursor":"n","prev_cursor":"p"})";
// The metadata is an object with spaces inside, yet it reaches the caller as one compact text: {
// "a" : 1 } becomes the string {"a":1}. A reply without metadata gives null. The score is text on
// the wire in both directions, so writing -980 sends "-980".
const std::string kRecord =
    R"({"create_time":"a","leaderboard_id":"b","metadata": { "a" : 1 },"owner_id":"o","rank":3,"score":"980","subscore":4,"league":5})";
const std::string kRecords = R"({"prev_cursor":"p","next_cursor":"n","owner_records":[)" + kRecord +
                             R"(],"records":[)" + kRecord + R"(],"league":2})";
const std::string kObjects =
    R"({"cursor":"n","objects":[{"collection":"c","key":"k","user_id":"u","version":"v","create_time":"a","permission_read":1,"permission_write":2,"update_time":"b","value":"{}"}]})";
// The row that lists boards cuts off the opening brace with substr(1) and puts a start_time of
// "soon" in front. The expected result is this text without it, so a start time that cannot be
// read is dropped and does not fail the listing.
const std::string kBoard =
    R"({"reset":{"Schedule":"s","ResetScore":true,"Promotions":true,"Shuffle":true,"PauseBeforeNewRun":1},"settings":[{"Divisions":{"Number":2,"PlayersNumber":3},"PromoteNumber":4,"DemoteNumber":5,"RewardTopN":6,"PlaceRewards":[{"Place":7,"Rewards":[1]}],"ScoreRewards":[{"Score":8,"Rewards":[2]}]}],"id":"b","name":"n","type":3,"end_time":"2026-01-02T03:04:05Z"})";
// The rows send this inside a "metadata" member and expect it back bare, so the client unwraps it.
// A reply without that member is read as no request, with IsEmpty true.
const std::string kWish =
    R"({"requestHelpChannelId":"c","requestHelpUserIds":["u"],"requestItemId":"i","requestItemCount":1,"requestItemMaxCount":5,"requestHelpNextTimestamp":3600})";
// Also sent inside "metadata". In a group's listing, an entry that is null or lacks the member is
// skipped, so of the entries 1, null and 3 the first one left is 3.
const std::string kGift =
    R"({"channelId":"c","messageId":"m","winners":[{"id":"u","displayName":"n"}],"itemCount":1,"reward":"{}","itemMaxCount":2})";
// Left without its closing brace, so that a row can either close it or add server_events first.
const std::string kTrade =
    R"({"from_entity":1,"from_quantity":2,"to_entity":3,"to_quantity":4,"type":5,"client_reward":{"a":1})";
// Both tokens are the same text from Token(). The force_link reply is such a bare token and not an
// object, and its row expects that one text in both places, with Created false.
const std::string kTokens = R"({"created":true,"refresh_token":")" + Token() + R"(","token":")" + Token() + R"("})";
const std::string kToken = R"({"token":"SECRET"})";
const std::string kId = R"({"id":"SECRET"})";
const std::string kEmail = R"({"email":"e","password":"SECRET"})";
const std::string kCenter =
    R"({"bundle_id":"b","player_id":"p","public_key_url":"u","salt":"s","signature":"SECRET","timestamp_seconds":"1"})";

// Adds the two table helpers to the shared fixture. The server, the client and the session come
// from ServicesTest.
class Catalogue : public ServicesTest {
protected:
    /// Each call is refused with its message, naming its value, and nothing is sent.
    void ExpectRefused(std::span<const std::tuple<Act, const char*, const char*>> cases) {
        // The act must throw an ArgumentException. If it returns normally, the expected message is
        // reported as the failure and the loop goes on; an exception of another type is not caught
        // here and ends the test.
        for (const auto& [act, message, property] : cases) {
            try {
                act();
                ADD_FAILURE() << message;
            } catch (const ArgumentException& refusal) {
                // The whole message is compared, not a part of it, so a row has to spell it out to
                // the full stop.
                EXPECT_STREQ(refusal.what(), message);
                // Parameter is the name of the value that was refused. It is empty for the few
                // refusals that name none.
                EXPECT_EQ(refusal.Parameter, property) << message;
            }
        }
        // Looked at once after all the cases, so a request sent by any of them fails the test.
        EXPECT_THAT(server.TakeRequests(), IsEmpty());
    }

    // Runs the rows one at a time, with one queued answer for one request. `authorization` is the
    // header that every row of the call must carry; empty means that none is sent.
    void Check(const std::vector<Row>& rows, const std::string& authorization) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.request);
            server.Answer({Ok(row.reply)});
            std::string result;
            // If the act throws, result stays empty: the failure is reported, the comparison below
            // is skipped and the request is still checked.
            EXPECT_NO_THROW(result = row.act());
            if (!result.empty()) {
                // A row that names no result expects its reply back unchanged, which is how the
                // full records test reading and writing in one step.
                EXPECT_EQ(result, row.result.empty() ? row.reply : row.result);
            }
            const auto seen = server.TakeRequests();
            // The lines below use seen[0], so a wrong count has to stop here. That leaves Check
            // and skips its remaining rows, but the test goes on with its next call of Check.
            ASSERT_EQ(seen.size(), 1u);
            // For example "GET ~/version" is expected as "GET /api/SECRETa/v1/version". Rows for
            // the /v2 paths have no "~" and are compared as written.
            EXPECT_EQ(seen[0].Method + " " + seen[0].Target, bf::ReplaceAll(row.request, "~", "/api/SECRETa/v1"));
            EXPECT_EQ(seen[0].Content, row.body);
            // A header that is missing reads as "", so an empty value in this list asserts that
            // the header is absent or empty. Content-Type is expected that way on every request,
            // with a body or without. Request-Type3 is expected for one row alone, and that
            // comparison uses the row's text before "~" is replaced.
            const HeaderList expected{{"X-Serverkey", "SECRET-key"},
                                      {"X-Appkey", "SECRETa"},
                                      {"X-SDK-Version", "1.1.58"},
                                      {"Authorization", authorization},
                                      {"Accept", "application/json"},
                                      {"Accept-Encoding", "gzip, deflate"},
                                      {"Content-Type", ""},
                                      {"Content-Encoding", row.body.empty() ? "" : "gzip"},
                                      {"Request-Type3", row.request == "GET ~/account" ? "customDev" : ""}};
            for (const auto& [name, value] : expected)
                EXPECT_EQ(seen[0].GetCustomHeader(name).value_or(""), value) << name;
        }
    }
};

// The rows are split into three calls of Check by the Authorization header they must carry: Basic
// for signing in, none for the server's own settings, and Bearer with the session's token for the
// rest.
TEST_F(Catalogue, EveryRequestGoesOutAsDeclaredAndItsReplyIsRead) {
    const Client& c = client;
    const ISession s = session;
    // The repeated "a" shows which calls drop duplicates. Promoting and demoting send a and b once
    // each, in the /v2 form as in the "~" form, whereas the /v2 kick sends a, b and a again.
    const Strings aba{"a", "b", "a"}, ab{"a", "b"};
    const GameCenterIdentity center{"b", "p", "u", "s", "SECRET", "1"};
    // A filter goes out as one query value that holds percent-encoded JSON. This one stands for
    // {"field":1,"comparison":6,"value":10}, so Less is sent as the number 6.
    const std::vector<FilterQuery> filters{{1, ComparisonOperation::Less, 10}};
    const std::string filterText = "filter_fields=%7B%22field%22%3A1%2C%22comparison%22%3A6%2C%22value%22%3A10%7D";
    // Sets filter 1 to 2 and removes filter 3. Creating a group sends only the first part, as
    // "filters":{"1":2}, since a new group has nothing to remove; updating one also sends
    // "remove_filters":[3].
    const GroupFilterModifier modifier{std::map<int, JsonValue>{{1, JsonValue::From(2)}}, std::vector{3}};

    // The secret of each provider goes in the body, while create, sync and username go in the
    // query. A username left out leaves no trace there, but create=false is written. Refreshing a
    // session belongs here too, although it takes one: it puts the old token in the body and goes
    // out under the Basic header.
    Check(
        {
            {GIVES(c.AuthenticateAppleAsync("SECRET", "ann", true, {}), r->UserId),
             "POST /v2/account/authenticate/apple?create=true&username=ann", kToken, kTokens, R"("u1")"},
            {GIVES(c.AuthenticateCustomAsync("SECRET", {}, false, {}), r->Created),
             "POST /v2/account/authenticate/custom?create=false", kId, kTokens, "true"},
            {SENDS(c.AuthenticateDeviceAsync("SECRET", {}, false, TextMap{{"k", "v"}})),
             "POST /v2/account/authenticate/device?create=false", R"({"id":"SECRET","vars":{"k":"v"}})", kTokens},
            {SENDS(c.AuthenticateEmailAsync("e", "SECRET", {}, true, {})),
             "POST /v2/account/authenticate/email?create=true", kEmail, kTokens},
            {SENDS(c.AuthenticateFacebookAsync("SECRET", {}, true, false, {})),
             "POST /v2/account/authenticate/facebook?create=true&sync=false", kToken, kTokens},
            {SENDS(c.AuthenticateGameCenterAsync(center, {}, true, {})),
             "POST /v2/account/authenticate/gamecenter?create=true", kCenter, kTokens},
            {SENDS(c.AuthenticateGoogleAsync("SECRET", {}, true, {})),
             "POST /v2/account/authenticate/google?create=true", kToken, kTokens},
            {SENDS(c.AuthenticateSteamAsync("SECRET", {}, false, true, {})),
             "POST /v2/account/authenticate/steam?create=false&sync=true", kToken, kTokens},
            {SENDS(c.SessionRefreshAsync(s, {})), "POST /v2/account/session/refresh",
             R"({"token":")" + Token() + R"(","AuthenticationType":0})", kTokens},
        },
        "Basic U0VDUkVULWtleTo=");

    // These calls need no session. The custom config is given back as text and not parsed, so the
    // broken reply "{ 1" arrives intact, while its name is encoded as a path segment, from "a b"
    // to a%20b.
    Check(
        {
            {GIVES(GetServerInfoAsync(c), *r), "GET ~/version", "", R"({"go":"1.2"})"},
            {GIVES(GetCustomGameConfigJsonAsync(c, "a b"), *r), "GET ~/game_custom_configs/a%20b", "", "{ 1",
             R"("{ 1")"},
            {GIVES(GetResourceRequestConfigAsync(c), *r), "GET ~/game_custom_configs/lives_config", "", R"({"a":1})"},
        },
        "");

    // An optional value left as {} is omitted, but a given zero, false or empty list is sent:
    // limit 0 becomes limit=0, and an empty name list in BlockUsersAsync becomes "usernames":[].
    // Ids are encoded as one path segment, so "a/1" becomes a%2F1. Among the results, giving 5
    // items with 2 returned counts as 3, an offer's duration of 90 is 1.5 minutes, and a
    // started_at of "3600" is one o'clock on 1 January 1970. A user query that finds nobody gives
    // null.
    Check(
        {
            {SENDS(c.SessionLogoutAsync(Token(), "SECRET")), "POST /v2/session/logout",
             R"({"refresh_token":"SECRET","token":")" + Token() + R"("})"},
            {SENDS(c.LinkAppleAsync(s, "SECRET")), "POST /v2/account/link/apple", kToken},
            {SENDS(c.LinkCustomAsync(s, "SECRET")), "POST /v2/account/link/custom", kId},
            {SENDS(c.LinkDeviceAsync(s, "SECRET")), "POST /v2/account/link/device", kId},
            {SENDS(c.LinkEmailAsync(s, "e", "SECRET")), "POST /v2/account/link/email", kEmail},
            {SENDS(c.LinkFacebookAsync(s, "SECRET", {})), "POST /v2/account/link/facebook", kToken},
            {SENDS(c.LinkGameCenterAsync(s, center)), "POST /v2/account/link/gamecenter", kCenter},
            {SENDS(c.LinkGoogleAsync(s, "SECRET")), "POST /v2/account/link/google", kToken},
            {SENDS(c.LinkSteamAsync(s, "SECRET", false)), "POST /v2/account/link/steam?sync=false", kToken},
            {SENDS(c.UnlinkEmailAsync(s, "e", "SECRET")), "POST /v2/account/unlink/email", kEmail},
            {GIVES(ForceLinkAsync(c, s, "n", "i"),
                   r->RefreshToken == Token() && r->AuthToken == Token() && !r->Created),
             "POST ~/login/force_link?serviceName=n&serviceId=i", "", Token(), "true"},

            {SENDS(c.DeleteAccountAsync(s)), "DELETE /v2/account"},
            {GIVES(c.GetAccountAsync(s), *r), "GET /v2/account", "", kAccount},
            {GIVES(GetAccountExAsync(c, s), *r), "GET ~/account", "", kAccount},
            {GIVES(GetAccountExAsync(c, s), r->Devices), "GET ~/account", "", R"({"custom_id":"a"})", "null"},
            {SENDS(c.UpdateAccountAsync(s, "u", "d", "a", "l", "o", "t")), "PUT /v2/account",
             R"({"avatar_url":"a","display_name":"d","lang_tag":"l","location":"o","timezone":"t","username":"u"})"},
            {GIVES(UpdateAccountExAsync(c, s, {}, "d", {}, {}, {}, {}, 1, 2), *r), "PUT ~/user/profile",
             R"({"display_name":"d","rating":1,"level":2,"with_display_name_profanity_error":true})", kUser},
            {SENDS(Send(c, {}, UpdateCurrentUserRatingRequest{session, -5}).response), "PUT ~/user/profile/rating",
             R"({"delta":-5})"},
            {GIVES(c.GetUsersAsync(s, ab, {}, Strings{"f"}), r->Users), "GET /v2/user?ids=a&ids=b&facebook_ids=f", "",
             R"({"users":[)" + kUser + "]}", "[" + kUser + "]"},
            {GIVES(GetUserAsync(c, s, "a b&c"), r == nullptr), "GET /v2/user?ids=a%20b%26c", "", "{}", "true"},
            {SENDS(WriteUserMetadataAsync(c, s, JsonValue::From(TextMap{{"a", "b"}}))), "PUT ~/user", R"({"a":"b"})"},
            {GIVES(MergeUserMetadataAsync(c, s, JsonValue::From("{ }")), *r->GetDeserializedMetadata<TextMap>()),
             "PATCH ~/user", "{ }", R"({"a":"b"})"},
            {GIVES(GetUserPurchaseDataAsync(c, s), *r), "GET ~/user/money", "",
             R"({"purchases_count":1,"last_purchase_time":"0001-01-01T00:00:00Z","money_spent":2.5,"avg_purchase_time":3.5,"max_purchase_value":4.5,"avg_purchase_value":5.5})",
             R"({"purchases_count":1,"money_spent":2.5,"avg_purchase_time":3.5,"max_purchase_value":4.5,"avg_purchase_value":5.5})"},
            {GIVES(GetUserResourceTradeInfoAsync(c, s), *r), "GET ~/trade/resources/info", "",
             R"({"trades_left":1,"max_trades":2,"last_trades_reset":"2026-01-02T03:04:05Z"})"},
            {SENDS(BlockUsersAsync(c, s, ab, Strings{})), "POST ~/users/block", R"({"ids":["a","b"],"usernames":[]})"},
            {SENDS(UnblockUsersAsync(c, s, {}, ab)), "POST ~/users/unblock", R"({"usernames":["a","b"]})"},
            {GIVES(GetBlockedUserIdsAsync(c, s), *r), "GET ~/users/block/list", "", R"(["a"])"},
            {SENDS(c.AddFriendsAsync(s, {}, ab)), "POST /v2/friend?usernames=a&usernames=b"},
            {SENDS(c.AddFriendsAsync(s, ab, {})), "POST /v2/friend?ids=a&ids=b"},
            {SENDS(c.BlockFriendsAsync(s, ab, {})), "POST /v2/friend/block?ids=a&ids=b"},
            {SENDS(c.DeleteFriendsAsync(s, ab, Strings{"n"})), "DELETE /v2/friend?ids=a&ids=b&usernames=n"},
            {GIVES(c.ListFriendsAsync(s, 1, 0, "c"), *r), "GET /v2/friend?state=1&limit=0&cursor=c", "",
             R"({"cursor":"n","friends":[{"state":1,"update_time":"t","user":)" + kUser + "}]}"},
            {SENDS(c.ListFriendsAsync(s, {}, 0, {})), "GET /v2/friend?limit=0", "", "{}"},
            {SENDS(c.DeleteNotificationsAsync(s, ab)), "DELETE /v2/notification?ids=a&ids=b"},
            {SENDS(Send(c, {}, GetNotificationsRequest{session, {}, {}}).response), "GET /v2/notification", "", "{}"},
            {GIVES(c.ListNotificationsAsync(s, 5, "c"), *r), "GET /v2/notification?limit=5&cacheable_cursor=c", "",
             R"({"cacheable_cursor":"c","notifications":[{"code":1,"content":"a","create_time":"b","id":"i","persistent":true,"sender_id":"s","subject":"t"}]})"},

            {GIVES(ClaimActivityQuestAsync(c, s, "a/1", "q"), *r), "POST ~/activities/a%2F1/quests/q/claim", "",
             kQuest},
            {GIVES(GetActivityGroupStateAsync(c, s, "a", "g"), *r), "GET ~/activities/a/groups/g", "",
             R"({"state":{"status":2,"last_reset_time":"2026-01-02T03:04:05Z","next_reset_time":"2026-01-03T03:04:05Z"},"config":{"activity_id":"a","name":"n","start_time":"2026-01-01T00:00:00Z","end_time":"2026-02-01T00:00:00Z","reset_interval":90,"settings":1},"progress":{"activity_id":"a","group_id":"g","progress":{"x":1}}})"},
            {GIVES(GetActivityQuestsAsync(c, s, "a"), r->Quests.at(0)), "GET ~/activities/a/quests", "", kQuests,
             kQuest},
            {SENDS(ResetActivityGroupStateAsync(c, s, "a", "g")), "POST ~/activities/a/groups/g/reset"},
            {SENDS(ResetActivityQuestsAsync(c, s, "a")), "POST ~/activities/a/quests/reset"},
            {GIVES(GetUserQuestsAsync(c, s), r->Quests.at(0)), "GET ~/user_quests", "", kQuests, kQuest},
            {GIVES(GetUserQuestsAsync(c, s, ab), r->Quests), "POST ~/user_quests/by_ids", R"({"quest_ids":["a","b"]})",
             "{}", "[]"},
            {GIVES(ClaimUserQuestAsync(c, s, "q1"), *r), "POST ~/user_quests/q1/claim", "", kQuest},
            {SENDS(ResetUserQuestsAsync(c, s)), "POST ~/user_quests/reset"},

            {GIVES(BuildChannelAsync(c, s, "t", ChannelType::Group), *r), "POST ~/channel/build",
             R"({"target":"t","channel_type":3})", R"({"target":"t","channel_type":3,"channel_id":"c"})"},
            {SENDS(RemoveChannelMessageAsync(c, s, "c:1", "m", {})), "DELETE ~/channel/c%3A1/message",
             R"({"message_id":"m"})"},
            {GIVES(c.ListChannelMessagesAsync(s, "c", 1, false, "x"), *r),
             "GET /v2/channel/c?limit=1&forward=false&cursor=x", "", kMessages},
            {GIVES(ListChannelMessagesAsync(c, s, "c", {}, {}, {}), r->PrevCursor), "GET /v2/channel/c", "", kMessages,
             "null"},
            {GIVES(GetGroupLevelConfigAsync(c, s), r->LevelRequirements.at(0).MaxGroupSize),
             "GET ~/static/group/levels", "", R"({"levels":[{"level":1,"exp":2,"max_size":3}]})", "3"},
            {GIVES(GetResourceTradesConfigAsync(c, s), r->Trades.at(0)), "GET ~/static/trades", "",
             R"({"trades":[)" + kTrade + R"(,"server_events":[1]}]})", kTrade + R"(,"server_events":[1]})"},
            {GIVES(GetServiceHostAsync(c, s, "x", 2), *r), "GET ~/x/host?battler_num=2", "",
             R"({"scheme":"https","host":"h","port":1,"region":"r"})"},
            {SENDS(GetServiceHostAsync(c, s, "x", {})), "GET ~/x/host", "", "{}"},

            {GIVES(ListGroupsExAsync(c, s, "n", "s", "l", 1, true, false, true, filters, 2, "c", false, true, ab),
                   r->Groups.at(0)),
             "GET "
             "~/"
             "groups?name=n&subname=s&lang_tag=l&size=1&open=true&is_full=false&check_users_groups=false&shuffle_"
             "groups=true&has_filters=true&limit=2&cursor=c&" +
                 filterText + "&group_ids=a&group_ids=b",
             "", kGroups, kGroup},
            {GIVES(ListAcceptableGroupsAsync(c, s, "n", ab, 1, "c", filters), r->Groups),
             "GET ~/groups/acceptable?name=n&lang_tags=a&lang_tags=b&limit=1&cursor=c&" + filterText, "", "{}", "[]"},
            {GIVES(GetTopGroupsAsync(c, s, "g", true, 3), *r), "GET ~/groups/g/top?by_region=true&limit=3", "",
             R"({"group":{"rank":1,"id":"g","name":"n","avatar_url":"a","level":2,"rating":3,"size":4,"max_size":5},"top":[]})"},
            {GIVES(CreateGroupExclusivelyAsync(c, s, "n", "d", "a", "l", 0, false, R"({"a": 1})", modifier), *r),
             "POST ~/groups",
             R"({"name":"n","description":"d","avatar_url":"a","lang_tag":"l","max_count":0,"open":false,"exclusive":true,"metadata":{"a":1},"filters":{"1":2}})",
             kGroup},
            {GIVES(UpdateGroupExAsync(c, s, "g", "n", {}, {}, {}, 9, {}, " ", modifier), *r), "PUT ~/groups/g",
             R"({"name":"n","max_size":9,"filters":{"1":2},"remove_filters":[3]})", kGroup},
            {SENDS(WriteGroupMetadataAsync(c, s, "g", {})), "PUT ~/groups/g", "{}"},
            {SENDS(UpdateGroupExperienceAsync(c, s, "g", 0)), "PUT ~/groups/g/exp", R"({"delta":0})"},
            {SENDS(JoinGroupExclusivelyAsync(c, s, "g")), "POST ~/groups/g/join"},
            {SENDS(LeaveGroupExclusiveAsync(c, s, "g")), "POST ~/groups/leave", R"({"id":"g"})"},
            {SENDS(ChangeUserGroupAsync(c, s, "g")), "POST ~/groups/change", R"({"id":"g"})"},
            {GIVES(ListGroupUsersExAsync(c, s, "g", false, 2, 0, "c"), r->GroupUsers.at(0)),
             "GET ~/groups/g/list?only_members=false&state=2&limit=0&cursor=c", "", kMembers, kMember},
            {GIVES(ListUserGroupsExAsync(c, s, "u", 1, 2, "c"), *r->UserGroups.at(0).Group),
             "GET ~/groups/list?id=u&state=1&limit=2&cursor=c", "", kUserGroups, kGroup},
            {GIVES(AddGroupUsersExclusivelyAsync(c, s, "g", ab), r->IsUserAdded("a") && !r->IsUserAdded("b")),
             "POST ~/groups/g/add", R"({"user_ids":["a","b"]})", R"({"b":"full"})", "true"},
            {SENDS(PromoteGroupUsersAsync(c, s, "g", GroupUserState::Admin, aba)), "POST ~/groups/g/promote",
             R"({"state":1,"user_ids":["a","b"]})"},
            {SENDS(DemoteGroupUsersAsync(c, s, "g", GroupUserState::Member, aba)), "POST ~/groups/g/demote",
             R"({"state":2,"user_ids":["a","b"]})"},
            {SENDS(TransferSuperadminRightsAsync(c, s, "g", "u")), "POST ~/groups/g/transfer", R"({"target":"u"})"},
            {SENDS(KickGroupUsersExAsync(c, s, "g", ab, true)),
             "POST /v2/group/g/kick?user_ids=a&user_ids=b&with_more_info=true"},
            {SENDS(c.AddGroupUsersAsync(s, "g", {})), "POST /v2/group/g/add"},
            {SENDS(c.BanGroupUsersAsync(s, "g", ab)), "POST /v2/group/g/ban?user_ids=a&user_ids=b"},
            {SENDS(c.DeleteGroupAsync(s, "g")), "DELETE /v2/group/g"},
            {SENDS(c.JoinGroupAsync(s, "g")), "POST /v2/group/g/join"},
            {SENDS(c.LeaveGroupAsync(s, "g")), "POST /v2/group/g/leave"},
            {GIVES(c.CreateGroupAsync(s, "n", "d", "a", "l", true, 5), *r), "POST /v2/group",
             R"({"name":"n","description":"d","avatar_url":"a","lang_tag":"l","max_count":5,"open":true})", kGroup},
            {SENDS(c.UpdateGroupAsync(s, "g", "n", false, "d", "a", "l")), "PUT /v2/group/g",
             R"({"name":"n","description":"d","avatar_url":"a","lang_tag":"l","open":false})"},
            {SENDS(c.PromoteGroupUsersAsync(s, "g", aba)), "POST /v2/group/g/promote?user_ids=a&user_ids=b"},
            {SENDS(c.DemoteGroupUsersAsync(s, "g", aba)), "POST /v2/group/g/demote?user_ids=a&user_ids=b"},
            {SENDS(c.KickGroupUsersAsync(s, "g", aba)), "POST /v2/group/g/kick?user_ids=a&user_ids=b&user_ids=a"},
            {GIVES(c.ListGroupsAsync(s, "n", 1, "c", "l", 2, true), r->Groups.at(0).Experience),
             "GET /v2/group?name=n&lang_tag=l&open=true&members=2&limit=1&cursor=c", "", kGroups, "5"},
            {GIVES(c.ListGroupUsersAsync(s, "g", {}, 0, {}), *r->GroupUsers.at(0).User), "GET /v2/group/g/user?limit=0",
             "", kMembers, kUser},
            {GIVES(c.ListUserGroupsAsync(s, "u", 1, 2, "c"), r->UserGroups->at(0).Group->Name),
             "GET /v2/user/u/group?state=1&limit=2&cursor=c", "", kUserGroups, R"("f")"},

            {GIVES(c.ListLeaderboardRecordsAroundOwnerAsync(s, "b", "o", 0, 1, "c"), r->OwnerRecords->at(0).Score),
             "GET /v2/leaderboard/b/owner/o?expiry=0&limit=1&cursor=c", "", kRecords, "980"},
            {GIVES(GameServerMethodExecutor::Instance().ListLeaderboardRecordsAsync(c, s, "b", ab, {}, 0, {}, {}),
                   r->NextCursor),
             "GET /v2/leaderboard/b?owner_ids=a&owner_ids=b&limit=0", "", kRecords, R"("n")"},
            {GIVES(c.WriteLeaderboardRecordAsync(s, "b", -980, 0, {}, LeaderboardRecordUpdateType::BEST), r->Metadata),
             "POST /v2/leaderboard/b", R"({"operator":"BEST","score":"-980","subscore":"0"})", kRecord,
             R"("{\"a\":1}")"},
            {GIVES(c.WriteLeaderboardRecordAsync(s, "b", 1, 0, {}, LeaderboardRecordUpdateType::BEST), r->Metadata),
             "POST /v2/leaderboard/b", R"({"operator":"BEST","score":"1","subscore":"0"})", R"({"score":"1"})", "null"},
            {GIVES(ListLeaderboardLastRotationRecordsAsync(c, s, "b", 1, "c"), r->League),
             "GET ~/leaderboards/b/last_rotation_for_owner?limit=1&cursor=c", "", kRecords, "2"},
            {GIVES(ListLeaderboardsAsync(c, s), r.at(0)), "GET ~/static/leaderboards", "",
             R"({"leaderboards":[{"start_time":"soon",)" + kBoard.substr(1) + "]}", kBoard},
            {GIVES(GetLeaderboardStateAsync(c, s, "b"), *r), "GET ~/leaderboards/b/owner_state", "",
             R"({"running_state":2,"owner_league":1,"owner_bucket":3,"next_tick":"2026-01-02T03:04:05Z","prev_tick":"2026-01-01T03:04:05Z","generation":4})"},
            {GIVES(ListLeaderboardStatesAsync(c, s), r->States), "GET ~/leaderboards/boards_owner_status", "",
             R"({"b":{"state":"Pause","participate":true,"name":"b"}})",
             R"({"b":{"state":5,"participate":true,"name":"b"}})"},
            {SENDS(JoinLeaderboardAsync(c, s, "b", R"({"x": 1})")), "POST ~/leaderboards/b/join", R"({"x": 1})"},
            {SENDS(JoinLeaderboardAsync(c, s, "a/b", {})), "POST ~/leaderboards/a%2Fb/join"},
            {SENDS(
                 GameServerMethodExecutor::Instance().ListLeaderboardRecordsAsync(c, s, "b", Strings{}, 5, 0, {}, {})),
             "GET /v2/leaderboard/b?expiry=5&limit=0"},
            {SENDS(GameServerMethodExecutor::Instance().ListLeaderboardRecordsAsync(c, s, "b", Strings{"c", "a", "b"},
                                                                                    {}, 1, {}, {})),
             "GET /v2/leaderboard/b?owner_ids=c&owner_ids=a&owner_ids=b&limit=1"},
            {SENDS(c.WriteLeaderboardRecordAsync(s, "b", 980, 0, R"({"m":1})", LeaderboardRecordUpdateType::SET)),
             "POST /v2/leaderboard/b", R"({"operator":"SET","metadata":"{\"m\":1}","score":"980","subscore":"0"})",
             kRecord},

            {GIVES(FetchLettersAsync(c, s, std::vector{1, 2}, true), r->Letters.at(0).TrackingPayload()),
             "GET ~/mails/list?versions=1&versions=2&force_locale=true", "", R"([{"extra":{"id":"i","uid":"u"}}])",
             R"("{\"mail_id\":null,\"uid\":\"u\",\"name\":null,\"id\":\"i\"}")"},
            {SENDS(ReadLetterAsync(c, s, "a")), "PUT ~/mails/read", R"({"ids":["a"]})"},
            {SENDS(ClaimLetterAsync(c, s, "a")), "PUT ~/mails/claimed", R"({"ids":["a"]})"},
            {SENDS(DeleteLettersAsync(c, s, {})), "DELETE ~/mails", R"({"ids":[]})"},
            {SENDS(ResetDevLettersAsync(c, s)), "GET ~/mails/reset"},
            {GIVES(FetchEventsAsync(c, s, {3, 4}, "A"), r->Events.at(0).StartAt),
             "GET ~/events/generate?version=3&version=4&abGroup=A", "", R"([{"started_at":"3600","expire_at":null}])",
             R"("1970-01-01T01:00:00Z")"},
            {GIVES(FetchOffersAsync(c, s, 3, "A"), r->Offers.at(0).Duration().TotalMinutes()),
             "GET ~/offers/generate?version=3&deviceId=dev&abGroup=A", "", R"([{"duration":90}])", "1.5"},
            {GIVES(FetchEventsAsync(c, s, {}, {}), r->Hash), "GET ~/events/generate", "", "[]",
             R"("d751713988987e9331980363e24189ce")"},
            {SENDS(FetchOffersAsync(c, s, std::vector{3, 4}, "A")),
             "GET ~/offers/generate?version=3&version=4&deviceId=dev&abGroup=A", "", "[]"},
            {SENDS(ResetUserEventsAsync(c, s)), "DELETE ~/user_events"},
            {SENDS(ResetDevOffersAsync(c, s)), "GET ~/offers/reset"},

            {GIVES(CreateGiveawayAsync(c, s, "g", "r", 1, "t", "p", "SECRET"), r->Metadata),
             "POST ~/groups/g/giveaways_resources/give",
             R"({"reward":"r","item_count":1,"transaction_id":"t","product_id":"p","token":"SECRET"})",
             R"({"metadata":)" + kGift + "}", kGift},
            {GIVES(GetGroupGiveawaysAsync(c, s, "g"), r->Giveaways.at(0).MessageId),
             "GET ~/groups/g/giveaways_resources/active", "",
             R"([{"message_id":"1"},null,{"message_id":"3","metadata":{}}])", R"("3")"},
            {SENDS(ClaimGiveawayAsync(c, s, "g", "m", "u")), "POST ~/groups/g/giveaways_resources/claim",
             R"({"message_id":"m","user_id":"u"})"},
            {GIVES(CreateResourceRequestAsync(c, s, "c", "i"), *r), "POST ~/lives/request",
             R"({"channelId":"c","itemKey":"i"})", R"({"metadata":)" + kWish + "}", kWish},
            {GIVES(GetResourceRequestAsync(c, s), r->IsEmpty), "GET ~/lives", "", R"({"messageId":"m"})", "true"},
            {GIVES(SendRequestedResourceAsync(c, s, "c", "i", 5, "u"), r->Amount), "POST ~/lives/response",
             R"({"channelId":"c","itemKey":"i","itemCount":5,"userId":"u"})", R"({"itemsReturned":2})", "3"},
            {GIVES(GetGroupResourceRequestsAsync(c, s, "g"), r->RequestList.at(0).UserId),
             "GET ~/groups/g/request_resources/active", "", R"([{"userId":"1"},{"userId":"2","metadata":{}}])",
             R"("2")"},
            {GIVES(TradeResourceAsync(c, s, 7, 5, 1), *r), "POST ~/trade/resources",
             R"({"entity":7,"quantity":5,"type":1})", kTrade + "}"},
            {SENDS(TradeResourceResetLimitAsync(c, s)), "POST ~/trade/resources/reset_limit"},

            {SENDS(DeleteAllStorageExceptAsync(c, s, {{"c", "k", "v"}})), "DELETE ~/storage/except",
             R"({"storages":[{"collection":"c","key":"k","version":"v"}]})"},
            {SENDS(DeleteAllStorageExceptAsync(c, s, {})), "DELETE ~/storage/except", R"({"storages":[]})"},
            {SENDS(c.DeleteStorageObjectsAsync(s, {{"c", "k", {}}})), "PUT /v2/storage/delete",
             R"({"object_ids":[{"collection":"c","key":"k"}]})"},
            {GIVES(c.ListStorageObjectsAsync(s, "c", 0, "x"), *r), "GET /v2/storage/c?limit=0&cursor=x", "", kObjects},
            {GIVES(c.ListUsersStorageObjectsAsync(s, "c", "u", 1, {}), *r), "GET /v2/storage/c/u?limit=1", "",
             kObjects},
            {GIVES(c.ReadStorageObjectsAsync(s, {{"c", "k", "u"}}), r->Objects->at(0).Value), "POST /v2/storage",
             R"({"object_ids":[{"collection":"c","key":"k","user_id":"u"}]})", kObjects, R"("{}")"},
            {GIVES(c.WriteStorageObjectsAsync(s, {{"c", "k", 0, 1, "{}", "v"}}), *r),
             "PUT /v2/storage?device_id=dev&app_key=SECRETa&build_version=1.2&level=7&ptime=0",
             R"({"objects":[{"collection":"c","key":"k","value":"{}","version":"v","permission_read":0,"permission_write":1}]})",
             R"({"acks":[{"collection":"c","key":"k","user_id":"u","version":"w"}]})"},
            {GIVES(GetStorageKeysAmountAsync(c, s), *r), "GET ~/storage/keys/amount", "", R"({"amount":3})"},
            {GIVES(ListUsersStorageDeclarationsAsync(c, s, 5, {}), *r), "POST ~/storage/keys", R"({"limit":5})",
             R"({"cursor":"n","objects":[{"collection":"c","key":"k","create_time":"2026-01-02T03:04:05Z","update_time":"2026-01-03T03:04:05Z"}]})"},
        },
        "Bearer " + Token());
}

// An answer that names the user among its errors fails the adding of that one user with the server's words; one that
// names someone else lets it succeed.
TEST_F(Catalogue, AddingOneUserToAGroupFailsWithTheServersWordsForThatUser) {
    // The same answer is queued twice, once for each call, and names only b. So what differs
    // between the two calls is the user that was asked for.
    server.Answer({Ok(R"({"b":"full"})"), Ok(R"({"b":"full"})")});
    EXPECT_NO_THROW(AddGroupUserExclusivelyAsync(client, session, "g", "a").Get());
    // The server's text becomes the whole message of the exception, with nothing added around it.
    EXPECT_THAT([&] { AddGroupUserExclusivelyAsync(client, session, "g", "b").Get(); },
                ThrowsMessage<PBSException>(testing::StrEq("full")));
    // Each call sends a list of one user, even though the endpoint takes several.
    EXPECT_THAT(Mapped(server.TakeRequests(), [](auto& request) { return request.Target + " " + request.Content; }),
                ElementsAre(R"(/api/SECRETa/v1/groups/g/add {"user_ids":["a"]})",
                            R"(/api/SECRETa/v1/groups/g/add {"user_ids":["b"]})"));
}

// A user whom the answer names with null in place of the server's words was not added either.
TEST_F(Catalogue, AUserWhomTheAnswerNamesWithoutWordsWasNotAdded) {
    // Here b has a key but no text. Being named at all is what counts, so a test on the value
    // being non-empty would wrongly take b as added.
    server.Answer({Ok(R"({"b":null})")});
    const auto added = AddGroupUsersExclusivelyAsync(client, session, "g", {"a", "b"}).Get();
    EXPECT_TRUE(added->IsUserAdded("a"));
    EXPECT_FALSE(added->IsUserAdded("b"));
    // There is no message to pass on in this case, so just the type of the exception is checked.
    EXPECT_THROW(AddGroupUserExclusivelyAsync(client, session, "g", "b").Get(), PBSException);
}

// A list that arrives as an object, or a map as an array, is an answer of the wrong shape: the call fails with the
// reader's error, and no object's members are taken for a list's elements.
TEST_F(Catalogue, AListOrAMapOfTheWrongShapeFailsTheCall) {
    // Each answer is valid JSON of the wrong kind. The object {"0":"a"} is the tempting case: its
    // members could be walked like the elements of a list, and the caller would get a result where
    // an error is due.
    const std::pair<Act, const char*> cases[] = {
        {SENDS(GetBlockedUserIdsAsync(client, session)), R"({"0":"a"})"},
        {SENDS(ListGroupsExAsync(client, session, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {})),
         R"({"groups":{"0":{"id":"g"}}})"},
        {SENDS(ListGroupUsersExAsync(client, session, "g", false, {}, 1, {})), R"({"group_users":{}})"},
        {SENDS(ListLeaderboardStatesAsync(client, session)), R"([{"state":2}])"},
        {SENDS(AddGroupUsersExclusivelyAsync(client, session, "g", {"a"})), R"(["full"])"},
    };
    for (const auto& [act, answer] : cases) {
        server.Answer({Ok(answer)});
        // Only the words that the messages share are matched, as some cases expect a list and
        // others a map.
        EXPECT_THAT(act, ThrowsMessage<JsonException>(HasSubstr("expected a"))) << answer;
    }
}

TEST_F(Catalogue, ClosingAResourceRequestRemovesItAndReadsWhatIsLeft) {
    // One call makes two requests here, first the removal and then a fresh read of the player's
    // request, and the result comes from the read.
    EXPECT_TRUE(CloseResourceRequestAsync(client, session).Get()->IsEmpty);
    const auto seen = server.TakeRequests();
    // The order matters: a read sent before the removal would still report the request that is
    // being closed.
    EXPECT_THAT(Mapped(seen, [](auto& request) { return request.Method + " " + request.Target; }),
                ElementsAre("POST /api/SECRETa/v1/lives/remove", "GET /api/SECRETa/v1/lives"));
}

TEST_F(Catalogue, ACustomRequestEncodesItsQueryNamesAndMarksItself) {
    server.Answer({Ok("[1]")});
    // Covers several rules in one request. The slash at the end of the path is dropped, a query
    // name is encoded like a value, and a list is written as the same name repeated:
    // a%26b=1&a%26b=2. A body that is a text goes out as the bare text, without JSON quotes.
    const CustomHttpRequestModel model{
        "PATCH", "/x/y/", {{"A", "1"}}, {{"a&b", JsonValue::From(std::vector{1, 2})}}, JsonValue::From("SECRET")};
    EXPECT_THAT(*CustomRequestAsync<std::vector<int>>(client, model).Get(), ElementsAre(1));
    const auto seen = server.TakeRequests().at(0);
    EXPECT_EQ(seen.Method + " " + seen.Target + " " + seen.Content, "PATCH /x/y?a%26b=1&a%26b=2 SECRET");
    EXPECT_EQ(seen.GetCustomHeader("A"), "1");
    // The call is made without a session, so the header holds the scheme alone with no token after
    // it.
    EXPECT_EQ(seen.GetCustomHeader("Authorization"), "Bearer");
    EXPECT_EQ(seen.GetCustomHeader("Request-Type"), "customDev");
}

// A method that the caller names wins over the one that its record declares, and a developer's call is marked after
// every header of its own.
TEST_F(Catalogue, ACallersOwnMethodWinsAndADevelopersCallIsMarkedLast) {
    server.Answer({Ok("{}")});
    GetServerInfoRequest declared;
    // This record is sent through services and not through the client, so it has to be told its
    // server first. Without that it is refused with "ServerInfo is not set in request!", as the
    // test of refused requests shows.
    declared.SetServerInfo("https", "127.0.0.1", server.Port(), "SECRET-key");
    // The record declares GET for this path, as the table's row for GetServerInfoAsync shows, so
    // PATCH can only come from this member.
    declared.CustomMethod = "PATCH";
    services.ExecuteRequestAsync(declared).Get();
    CustomRequestAsync(client, {"GET", "x", {{"A", "1"}, {"B", "2"}}}).Get();

    const auto seen = server.TakeRequests();
    // Both entries are used by index below, so the test stops here if one is missing.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Method + " " + seen[0].Target, "PATCH /api/SECRETa/v1/version");
    Strings marked;
    // Keeps the caller's one-letter headers and the marks, in the order in which they were sent,
    // and leaves out the headers that the client adds to its other requests.
    for (const auto& [name, value] : seen[1].Headers) {
        if (name.size() == 1 || name.starts_with("Request-Type")) marked.push_back(name + "=" + value);
    }
    // All three marks come after A and B, so a header of the caller's is not placed behind them.
    EXPECT_THAT(marked, ElementsAre("A=1", "B=2", "Request-Type=customDev", "Request-Type2=customDev",
                                    "Request-Type3=customDev"));
}

TEST_F(Catalogue, ARequestThatMustNotBeSentIsRefused) {
    // Besides missing values, this covers text that would change the request's structure. An id of
    // "." or ".." would be taken as a step within the path, so the request could reach another
    // address. A line break in a method or a header value would add lines to the head. An id that
    // was not set is refused like an empty one, as the two rows for Target show.
    const std::pair<Act, const char*> cases[] = {
        {SENDS(client.JoinGroupAsync(session, "")), "Id is missing."},
        {SENDS(client.DeleteGroupAsync(session, "..")), "dot segment"},
        {SENDS(GetGroupGiveawaysAsync(client, session, ".")), "dot segment"},
        {SENDS(ClaimActivityQuestAsync(client, session, "", "")), "ActivityId cannot be null or empty."},
        {SENDS(ClaimUserQuestAsync(client, session, "")), "QuestId cannot be null or empty."},
        {SENDS(client.ListUsersStorageObjectsAsync(session, "c", "", 1, {})), "UserId is missing."},
        {SENDS(client.ListUsersStorageObjectsAsync(session, "", "", 1, {})), "Collection is missing."},
        {SENDS(client.ListStorageObjectsAsync(session, "", 1, {})), "Collection is missing."},
        {SENDS(ForceLinkAsync(client, session, "", "")), "ServiceName"},
        {SENDS(Send(client, {}, GetMailRequest{session}).response), "Versions is missing."},
        {SENDS(Send(client, {}, ReadLettersRequest{session}).response), "IDs is missing."},
        {SENDS(Send(client, {}, ClaimLettersRequest{session}).response), "IDs is missing."},
        {SENDS(Send(client, {}, DeleteLettersRequest{session}).response), "IDs is missing."},
        {SENDS(Send(client, {}, BuildChannelRequest{session, {{}, 3}}).response), "Target is missing."},
        {SENDS(Send(client, {}, BuildChannelRequest{session, {"", 3}}).response), "Target is missing."},
        {SENDS(Send(client, {}, GetChannelMessagesRequest{session}).response), "ChannelId is missing."},
        {SENDS(RemoveChannelMessageAsync(client, session, "", "m", {})), "ChannelId is missing."},
        {SENDS(SendRequestedResourceAsync(client, session, "c", "i", 1, "")), "RecipientUserId"},
        {SENDS(services.ExecuteRequestAsync(GetServerInfoRequest{})), "ServerInfo is not set in request!"},
        {SENDS(CustomRequestAsync(client, {"GET / HTTP/1.1\r\nX:", "x"})), "method"},
        {SENDS(CustomRequestAsync(client, {"GET", "x", {{"A", "1\r\nB: 2"}}})), "line break"},
    };
    // The message is matched in part here, since some rows give just the word that matters, such
    // as "dot segment".
    for (const auto& [act, message] : cases) EXPECT_THAT(act, ThrowsMessage<ArgumentException>(HasSubstr(message)));
    // A JsonObject built from an array is refused as well, with an exception type of its own.
    EXPECT_THROW(JsonObject("[1]"), FormatException);
    // Giving zero items is not an error for this call: it gives null and sends nothing. The
    // request record behind it is stricter and refuses an amount of 0, as the test of missing
    // values further down shows.
    EXPECT_EQ(SendRequestedResourceAsync(client, session, "c", "i", 0, "u").Get(), nullptr);
    // Covers the refusals above and the zero amount together.
    EXPECT_THAT(server.TakeRequests(), IsEmpty());
}

// The refusal names the first empty id alone, so that a game that sent a good activity learns which id was wrong.
TEST_F(Catalogue, AnActivityRequestWithAnEmptyIdIsRefusedForItsFirstEmptyIdAlone) {
    // The activity is checked before the quest or the group. With ids "" and "" the refusal
    // therefore names ActivityId, with "a" and "" it names QuestId, and with "" and "q" it is
    // ActivityId again.
    const std::tuple<Act, const char*, const char*> cases[] = {
        {SENDS(ClaimActivityQuestAsync(client, session, "a", "")), "QuestId cannot be null or empty.", "QuestId"},
        {SENDS(ClaimActivityQuestAsync(client, session, "", "")), "ActivityId cannot be null or empty.", "ActivityId"},
        {SENDS(ClaimActivityQuestAsync(client, session, "", "q")), "ActivityId cannot be null or empty.", "ActivityId"},
        {SENDS(GetActivityGroupStateAsync(client, session, "a", "")), "GroupId cannot be null or empty.", "GroupId"},
        {SENDS(ResetActivityGroupStateAsync(client, session, "", "")), "ActivityId cannot be null or empty.",
         "ActivityId"},
        {SENDS(GetActivityQuestsAsync(client, session, "")), "ActivityId cannot be null or empty.", "ActivityId"},
        {SENDS(ResetActivityQuestsAsync(client, session, "")), "ActivityId cannot be null or empty.", "ActivityId"},
    };
    ExpectRefused(cases);
}

// The owner's states arrive keyed by board name: a board that the server lists without a state stays among them, in no
// known phase, and an answer without boards, or with none, gives none.
TEST_F(Catalogue, EveryBoardThatTheOwnersStatesNameStaysAmongThem) {
    // In the first case b is null, so it has neither a name nor a participation to show and is
    // written with state 0 alone. The other three, an empty object, null and an empty answer, all
    // give an empty map and not an error.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a":{"state":2,"participate":true,"name":"a"},"b":null})",
         R"({"a":{"state":2,"participate":true,"name":"a"},"b":{"state":0}})"},
        {"{}", "{}"},
        {"null", "{}"},
        {"", "{}"},
    };
    for (const auto& [answer, states] : cases) {
        server.Answer({Ok(answer)});
        // Leaving out absent members is what makes b come out as {"state":0}: the state is a
        // number with a value, while the other members of b have none.
        EXPECT_EQ(Serialize(ListLeaderboardStatesAsync(client, session).Get()->States, {.LeaveOutAbsent = true}),
                  states)
            << answer;
    }
}

// Each refusal names the first value missing, in the order that the request checks them; a fulfilment's amount is
// checked only once its ids are there, and the state of a board without a name names no value at all.
TEST_F(Catalogue, ABoardGiveawayOrFulfilmentRequestIsRefusedForItsFirstMissingValue) {
    auto& executor = GameServerMethodExecutor::Instance();
    // The rows for one request fill in its values one by one, so each shows the next check in
    // turn. For a fulfilment, "" and "" name ChannelId, "c" alone leads to ItemKey, "c" and "i"
    // lead to RecipientUserId, and with "u" added the 0 is refused as Amount. That last refusal
    // and the one for a board's state have an empty Parameter, and their message is the bare name.
    const std::tuple<Act, const char*, const char*> cases[] = {
        {SENDS(GetLeaderboardStateAsync(client, session, "")), "LeaderboardName", ""},
        {SENDS(JoinLeaderboardAsync(client, session, "", "{}")), "LeaderboardName is missing.", "LeaderboardName"},
        {SENDS(client.ListLeaderboardRecordsAroundOwnerAsync(session, "", "", 0, 1, {})), "LeaderboardId is missing.",
         "LeaderboardId"},
        {SENDS(client.ListLeaderboardRecordsAroundOwnerAsync(session, "b", "", 0, 1, {})), "UserId is missing.",
         "UserId"},
        {SENDS(executor.ListLeaderboardRecordsAsync(client, session, "", {}, {}, 1, {}, {})),
         "LeaderboardId is missing.", "LeaderboardId"},
        {SENDS(ListLeaderboardLastRotationRecordsAsync(client, session, "", 1, {})), "LeaderboardId is missing.",
         "LeaderboardId"},
        {SENDS(client.WriteLeaderboardRecordAsync(session, "", 1, 0, {}, LeaderboardRecordUpdateType::BEST)),
         "LeaderboardId is missing.", "LeaderboardId"},
        {SENDS(ClaimGiveawayAsync(client, session, "g", "", "")), "MessageId is missing.", "MessageId"},
        {SENDS(ClaimGiveawayAsync(client, session, "g", "m", {})), "UserId is missing.", "UserId"},
        {SENDS(CreateResourceRequestAsync(client, session, Text{}, "")), "ChannelId is missing.", "ChannelId"},
        {SENDS(CreateResourceRequestAsync(client, session, "c", "")), "ItemKey is missing.", "ItemKey"},
        {SENDS(Send(client, {}, FulfillResourceReqRequest{session, {"", "", 0, ""}}).response), "ChannelId is missing.",
         "ChannelId"},
        {SENDS(Send(client, {}, FulfillResourceReqRequest{session, {"c", {}, 0, ""}}).response), "ItemKey is missing.",
         "ItemKey"},
        {SENDS(Send(client, {}, FulfillResourceReqRequest{session, {"c", "i", 0, ""}}).response),
         "RecipientUserId is missing.", "RecipientUserId"},
        {SENDS(Send(client, {}, FulfillResourceReqRequest{session, {"c", "i", 0, "u"}}).response), "Amount", ""},
        {SENDS(Send(client, {}, GenerateEventsRequest{session}).response), "Versions is missing.", "Versions"},
        {SENDS(Send(client, {}, GenerateOffersRequest{session}).response), "Versions is missing.", "Versions"},
        {SENDS(ForceLinkAsync(client, session, "n", "")), "ServiceID is missing.", "ServiceID"},
    };
    // Compares message and parameter exactly, and makes sure that none of these requests reached
    // the server.
    ExpectRefused(cases);
}

// A sign-in through Facebook Instant Games has no call of the client's own, so its records are sent as they stand; a
// logout without its token still says that it bears one.
TEST_F(Catalogue, SignInRecordsWithoutAClientCallGoOutAsDeclared) {
    // The vars are optional. The first two requests send them, and the unlink below is built
    // without them and so leaves the member out of its body.
    const FacebookInstantGameAuthInfo instant{"SECRET", TextMap{{"k", "v"}}};
    // The last value is the create flag, which goes into the query even when it is false. There is
    // no session yet, so the request is sent with the Basic header.
    Send(client, {}, AuthenticateRequest{{}, instant, {}, false}).response.Get();
    Send(client, {}, LinkRequest{session, instant}).response.Get();
    Send(client, {}, UnlinkRequest{session, FacebookInstantGameAuthInfo{"SECRET"}}).response.Get();
    // The token is empty but the refresh token is not. The body still carries "token":"" and the
    // header is the word Bearer with nothing after it.
    Send(client, {}, LogoutRequest{{}, {"", "SECRET"}}).response.Get();
    // Each request is folded into one line of method, target, content and authorization, so the
    // order of the four requests is checked along with what they hold.
    EXPECT_THAT(Mapped(server.TakeRequests(),
                       [](const TestServer::Request& seen) {
                           return seen.Method + " " + seen.Target + " " + seen.Content + " " +
                                  seen.GetCustomHeader("Authorization").value_or("");
                       }),
                ElementsAre("POST /v2/account/authenticate/facebookinstantgame?create=false "
                            R"({"signed_player_info":"SECRET","vars":{"k":"v"}} Basic U0VDUkVULWtleTo=)",
                            "POST /v2/account/link/facebookinstantgame "
                            R"({"signed_player_info":"SECRET","vars":{"k":"v"}} Bearer )" +
                                Token(),
                            "POST /v2/account/unlink/facebookinstantgame "
                            R"({"signed_player_info":"SECRET"} Bearer )" +
                                Token(),
                            R"(POST /v2/session/logout {"refresh_token":"SECRET","token":""} Bearer)"));
}

// The fingerprint of a listing is that of its entries written with every member, in their order, absent ones as null
// and times as seconds since 1970, each entry still holding the fingerprint that the answer gave it; the entries then
// get fingerprints of their own.
TEST_F(Catalogue, AnEventOrOfferListingIsFingerprintedWhole) {
    // This is the text that the fingerprint is taken from, not what the server sent. The answer
    // below has three members; the rest appear as null, and the version as 0. The started_at of
    // "0" is a text in the answer and a number here. A member added to the record or moved within
    // it changes this text, and with it the fingerprint of every event.
    const std::string event =
        R"({"Hash":null,"id":"e","event_id":null,"started_at":0,"expire_at":null,"event_type":null,"version":0,"custom_data":{"a":1},"ab_group":null})";
    // The answer calls the member "hash" and the record writes it as "Hash". Its value "old" is
    // part of the text that is fingerprinted, where the event above has null because its answer
    // gave none.
    const std::string offer =
        R"({"Hash":"old","id":"o","uniqueId":null,"start":null,"expireAt":null,"duration":90,"priority":null,"offerType":null,"version":0,"productId":null,"discountProductId":null,"discountValue":null,"extra":null,"loot":null,"customData":null,"abGroup":null,"tags":["t"]})";
    // The first answer is for the events and the second for the offers, in the order of the calls
    // below.
    server.Answer({Ok(R"([{"id":"e","started_at":"0","custom_data":{"a":1}}])"),
                   Ok(R"([{"id":"o","hash":"old","duration":90,"tags":["t"]}])")});

    const auto events = FetchEventsAsync(client, session, {1}, {}).Get();
    // The whole list has to be fingerprinted before its entries get theirs. Done the other way
    // round, the text would hold the new fingerprints in place of null or "old", and this value
    // would differ.
    EXPECT_EQ(events->Hash, PBSUtil::CalculateHash("[" + event + "]"));
    EXPECT_EQ(events->Events.at(0).Hash, PBSUtil::CalculateHash(event));
    // Zero seconds is a real time, the start of 1970 in UTC, and must not be mistaken for a
    // missing one.
    EXPECT_EQ(events->Events.at(0).StartAt, DateTime(1970, 1, 1, 0, 0, 0, DateTime::Zone::Utc));
    const auto offers = FetchOffersAsync(client, session, 1, {}).Get();
    EXPECT_EQ(offers->Hash, PBSUtil::CalculateHash("[" + offer + "]"));
    EXPECT_EQ(offers->Offers.at(0).Hash, PBSUtil::CalculateHash(offer));
    // The pattern has to match the whole text, so a fingerprint is exactly 32 characters, digits
    // or lower-case a to f.
    EXPECT_THAT(*offers->Offers.at(0).Hash, testing::MatchesRegex("[0-9a-f]{32}"));
}

// A time that is not whole seconds since 1970 fails the whole listing, rather than leaving one entry without it.
TEST_F(Catalogue, AnEventOrOfferTimeBeforeTheEpochOrOfPartSecondsFailsItsListing) {
    // These are raw pieces of JSON that are pasted in as the member's value. A negative number is
    // refused as a text too, and 1e3 is refused for the way it is written, though it equals 1000.
    // The accepted forms elsewhere are texts of plain digits such as "3600".
    for (const char* time : {"-1", R"("-5")", "1.5", "1e3", R"("soon")", "true", "[]"}) {
        // One bad time is put into each kind of listing, in the member that the kind uses:
        // started_at for events and expireAt for offers.
        server.Answer(
            {Ok(std::string(R"([{"started_at":)") + time + "}]"), Ok(std::string(R"([{"expireAt":)") + time + "}]")});
        EXPECT_THROW(FetchEventsAsync(client, session, {1}, {}).Get(), JsonException) << time;
        EXPECT_THROW(FetchOffersAsync(client, session, 1, {}).Get(), JsonException) << time;
    }
}

// The parts of a group's listing that lack their details are dropped, and the rest keep their order; the player's
// own request without details, or none at all, is no request.
TEST_F(Catalogue, ListingsKeepOnlyWhatHasItsDetails) {
    // Empty details count as details: entries 1 and 3 have {} and stay, while entry 2 lacks the
    // member and is dropped. The two answers differ in the name of the id, message_id for gifts
    // and userId for requests.
    server.Answer({Ok(R"([{"message_id":"1","metadata":{}},{"message_id":"2"},{"message_id":"3","metadata":{}}])"),
                   Ok(R"([{"userId":"1","metadata":{}},{"userId":"2"},{"userId":"3","metadata":{}}])")});
    EXPECT_THAT(Mapped(GetGroupGiveawaysAsync(client, session, "g").Get()->Giveaways,
                       [](const GiveawayData& giveaway) { return *giveaway.MessageId; }),
                ElementsAre("1", "3"));
    EXPECT_THAT(Mapped(GetGroupResourceRequestsAsync(client, session, "g").Get()->RequestList,
                       [](const ResourceRequestData& request) { return *request.UserId; }),
                ElementsAre("1", "3"));
    // For a single request, a reply without details, a null and an empty body all mean that there
    // is none, so a caller can test IsEmpty and need not expect an exception.
    for (const char* answer : {R"({"messageId":"m","userId":"u"})", "null", ""}) {
        server.Answer({Ok(answer)});
        EXPECT_TRUE(CreateResourceRequestAsync(client, session, "c", "i").Get()->IsEmpty) << answer;
    }
    // A listing is treated differently from a single request: null in place of the list is an
    // answer of the wrong shape and fails the call.
    server.Answer({Ok("null")});
    EXPECT_THROW(GetGroupGiveawaysAsync(client, session, "g").Get(), JsonException);
}

// A value that the server leaves null in a map keeps its key whatever the map holds: a count reads as 0, a flag as
// false, a text or record as none, as absent members do.
TEST_F(Catalogue, ANullInAnyMapOfAnAnswerKeepsItsKey) {
    // The map sits inside a user here, so the rule is tested on a real answer before the single
    // kinds of map are read directly.
    server.Answer({Ok(R"({"users":[{"id":"u2","resource_request_help":{"x":null,"y":3}}]})")});
    const auto users = client.GetUsersAsync(session, Strings{"u2"}, {}, {}).Get();
    // The key x survives with 0. Dropping it would give {"y":3}, and the caller could not tell
    // that the server had named x.
    EXPECT_EQ(Serialize(users->Users->at(0).ResorceRequestHelpCount), R"({"x":0,"y":3})");

    // `kind` is passed for its type alone: an empty map tells the lambda what to read the reply
    // as, and its value is not used.
    const auto read = [](const std::string& reply, auto kind) {
        return Serialize(Deserialize<decltype(kind)>(reply), {.LeaveOutAbsent = true});
    };
    // Every case pairs a null with an ordinary value, so the entry after the null is shown to be
    // read correctly too. The long number, 5000000000, is too large for 32 bits. A null text comes
    // back as "", and a null record as one with no members set.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {read(R"({"a":null,"b":-2})", std::map<std::string, int>()), R"({"a":0,"b":-2})", "counts"},
        {read(R"({"a":null,"b":5000000000})", std::map<std::string, int64_t>()), R"({"a":0,"b":5000000000})", "longs"},
        {read(R"({"a":null,"b":true})", std::map<std::string, bool>()), R"({"a":false,"b":true})", "flags"},
        {read(R"({"a":null,"b":"x"})", TextMap()), R"({"a":"","b":"x"})", "texts"},
        {read(R"({"a":null,"b":{"id":"c"}})", std::map<std::string, ChannelInfo>()), R"({"a":{},"b":{"id":"c"}})",
         "records"},
    };
    for (const auto& [got, expected, kind] : cases) EXPECT_EQ(got, expected) << kind;
}

TEST_F(Catalogue, AChangedLetterChangesOnlyItsOwnHashAndTheLists) {
    // The second answer differs from the first in one member of letter 2. The third is an empty
    // list.
    server.Answer({Ok(R"([{"id":"1"},{"id":"2"}])"), Ok(R"([{"id":"1"},{"id":"2","read":true}])"), Ok("[]")});
    // The two calls share a statement but run in the order written, so before gets the first
    // answer and after gets the second.
    const auto before = FetchLettersAsync(client, session, 1, {}).Get(),
               after = FetchLettersAsync(client, session, 1, {}).Get();
    // The list's fingerprint covers all of its letters, so a change in one of them changes it,
    // while letter 1 keeps its own.
    EXPECT_NE(before->Hash, after->Hash);
    EXPECT_EQ(before->Letters[0].Hash, after->Letters[0].Hash);
    EXPECT_NE(before->Letters[1].Hash, after->Letters[1].Hash);
    // An empty list has a fixed fingerprint, the same one that the large table expects for an
    // empty list of events.
    EXPECT_EQ(FetchLettersAsync(client, session, 1, {}).Get()->Hash, "d751713988987e9331980363e24189ce");
}

TEST_F(Catalogue, ALettersTrackingPayloadIsItsExtraAsFirstRead) {
    server.Answer({Ok(R"([{"id":"1"}])")});
    // Taken as a copy, since the result of the call is gone after this line and the letter is
    // changed below.
    LetterModel letter = FetchLettersAsync(client, session, 1, {}).Get()->Letters.at(0);
    // Replaced before the payload is first read, so this value is the one that counts. The spaces
    // are there to show that the payload is written out anew and not copied.
    letter.Extra = JsonValue::Parse(R"({"mail_id" : "t", "uid" : "u"})");
    EXPECT_EQ(letter.TrackingPayload(), R"({"mail_id":"t","uid":"u"})");
    // The first read has already fixed the payload, so clearing Extra now has no effect on it.
    // Code that changes Extra has to do so before anything asks for the payload.
    letter.Extra = {};
    EXPECT_EQ(letter.TrackingPayload(), R"({"mail_id":"t","uid":"u"})");
}

TEST_F(Catalogue, AnOfferKeepsTheDurationItFirstShowed) {
    server.Answer({Ok(R"([{"duration":90}])")});
    OfferModel offer = FetchOffersAsync(client, session, 3, "A").Get()->Offers.at(0);
    EXPECT_EQ(offer.Duration().TotalSeconds(), 90);
    // Duration() was read as 90 above and keeps that value, so the 30 written here shows in the
    // member but no longer in the method's result.
    offer.DurationSeconds = 30;
    EXPECT_EQ(offer.Duration().TotalSeconds(), 90);
}

TEST_F(Catalogue, AnActivityKeepsTheResetIntervalItFirstShowedOnceItIsOne) {
    server.Answer({Ok(R"({"config":{"reset_interval":0}})")});
    // A copy again, so that its seconds can be changed between reads.
    ActivityConfig config = *GetActivityGroupStateAsync(client, session, "a", "g").Get()->ActivityConfig;
    // An interval of 0 is not yet an interval, so reading it fixes nothing. This is where it
    // differs from an offer's duration, for which the test above shows the first read being kept.
    EXPECT_EQ(config.ResetInterval().TotalSeconds(), 0);
    // The next read finds 90, the first value that is an interval, and keeps it. The 30 set
    // afterwards is therefore ignored, and the last check still sees 90.
    config.ResetIntervalSeconds = 90;
    EXPECT_EQ(config.ResetInterval().TotalSeconds(), 90);
    config.ResetIntervalSeconds = 30;
    EXPECT_EQ(config.ResetInterval().TotalSeconds(), 90);
}

}  // namespace
}  // namespace pollenbrook
