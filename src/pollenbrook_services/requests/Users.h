/*
 * Describes the calls about the player's own account and metadata, other users, friends and
 * notifications. Paths beginning with `v2/` and those beginning with `api/{appKey}/` stand side by
 * side, and several tasks exist in both forms with different fields or answers, so the choice of
 * request type decides which one is reached. Lists of users travel in the body for blocking and
 * unblocking users, but in the query for looking users up and for the friend calls.
 */
#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Users.h"

namespace pollenbrook {

using GetBlockedUserIdsResponse = HttpResponseBase<Strings>;
using UpdateCurrentAccountExResponse = HttpResponseBase<User>;
using MergeUserMetadataResponse = HttpResponseBase<std::string>;
using GetCurrentUserTradeStatsResponse = HttpResponseBase<UserTradeStats>;
using GetFriendsResponse = HttpResponseBase<FriendList>;
using GetNotificationsResponse = HttpResponseBase<GetNotificationsResult>;

// Serves both account requests below, so a change here affects the two paths alike. The accessor
// returns a reference into the response, which must therefore outlive it.
struct GetCurrentAccountResponse : HttpResponseBase<Account> {
    const auto& Account() const { return Result; }
};

struct GetUsersResponse : HttpResponseBase<UserCollection> {
    const auto& Users() const { return Result; }
};

struct GetUserPurchaseDataResponse : HttpResponseBase<UserPurchaseData> {
    const auto& UserPurchaseData() const { return Result; }
};

// The player's own account

struct GameServerGetAccountRequest : HttpSessionRequest<GetCurrentAccountResponse> {
    Route Declare() const { return HttpGet("v2/account"); }
};

struct GetCurrentAccountRequest : HttpSessionRequest<GetCurrentAccountResponse> {
    // Gives the same response type as `GameServerGetAccountRequest` but from another path, and the
    // route is marked `DevOnly`, so the two are not interchangeable.
    Route Declare() const { return HttpGet("api/{appKey}/v1/account").DevOnly(); }
};

struct DeleteCurrentAccountRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpDelete("v2/account"); }
};

struct UpdateCurrentAccountRequest : HttpSessionRequest<> {
    struct Body {
        // Optional texts let the caller leave a field unset, which is distinct from setting it to
        // an empty string.
        Text AvatarUrl, DisplayName, LangTag, Location, Timezone, Username;
        PBS_FIELDS(AvatarUrl, DisplayName, LangTag, Location, Timezone, Username)
    } RequestBody;
    Route Declare() const { return HttpPut("v2/account").Body(RequestBody); }
};

// Takes the same six texts as `UpdateCurrentAccountRequest` and adds rating, level and the
// profanity flag. It also answers with a `User`, where the plain update has no typed result.
struct UpdateCurrentAccountExRequest : HttpSessionRequest<UpdateCurrentAccountExResponse> {
    struct Body {
        Text AvatarUrl, DisplayName, LangTag, Location, Timezone, Username;
        std::optional<int64_t> Rating, Level;
        // On unless the caller turns it off, and sent under a key quite unlike the member's name.
        bool ProfanityFilter = true;
        PBS_FIELDS(AvatarUrl, DisplayName, LangTag, Location, Timezone, Username, Rating, Level,
                   {"with_display_name_profanity_error", ProfanityFilter})
    } RequestBody;
    Route Declare() const { return HttpPut("api/{appKey}/v1/user/profile").Body(RequestBody); }
};

struct UpdateCurrentUserRatingRequest : HttpSessionRequest<> {
    struct Body {
        // Holds a change, not a total: to go from 1200 to 1185 the caller sets -15. The type is
        // signed for that reason.
        int64_t Delta = 0;
        PBS_FIELDS(Delta)
    } RequestBody;
    Route Declare() const { return HttpPut("api/{appKey}/v1/user/profile/rating").Body(RequestBody); }
};

// Same path and body as `WriteUserMetadataRequest`; the verb, PATCH against PUT, tells merging
// from writing. Only the merge hands a text back.
struct MergeUserMetadataRequest : HttpSessionRequest<MergeUserMetadataResponse> {
    JsonValue Metadata;
    Route Declare() const { return HttpPatch("api/{appKey}/v1/user").Body(Metadata); }
};

struct WriteUserMetadataRequest : HttpSessionRequest<> {
    JsonValue Metadata;
    Route Declare() const { return HttpPut("api/{appKey}/v1/user").Body(Metadata); }
};

struct GetUserPurchaseDataRequest : HttpSessionRequest<GetUserPurchaseDataResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/user/money"); }
};

struct GetCurrentUserTradeStatsRequest : HttpSessionRequest<GetCurrentUserTradeStatsResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/trade/resources/info"); }
};

// Other users

struct UserSelectionBody {
    List<std::string> IDs, Usernames;
    PBS_FIELDS(IDs, Usernames)
};

struct GetUsersRequest : HttpSessionRequest<GetUsersResponse> {
    List<std::string> IDs, Usernames, FacebookIDs;
    Route Declare() const {
        // Looking users up also accepts Facebook ids, which the blocking and friend calls have no
        // field for.
        return HttpGet("v2/user").Query("ids", IDs).Query("usernames", Usernames).Query("facebook_ids", FacebookIDs);
    }
};

struct BlockUsersRequest : HttpSessionRequest<> {
    UserSelectionBody RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/users/block").Body(RequestBody); }
};

struct UnblockUsersRequest : HttpSessionRequest<> {
    UserSelectionBody RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/users/unblock").Body(RequestBody); }
};

struct GetBlockedUserIdsRequest : HttpSessionRequest<GetBlockedUserIdsResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/users/block/list"); }
};

// Friends and notifications

struct AddFriendsRequest : HttpSessionRequest<> {
    List<std::string> IDs, Usernames;
    Route Declare() const { return HttpPost("v2/friend").Query("ids", IDs).Query("usernames", Usernames); }
};

// Separate from `BlockUsersRequest`: this one uses the friend path and the query, that one the
// users path and a body.
struct BlockFriendsRequest : HttpSessionRequest<> {
    List<std::string> IDs, Usernames;
    Route Declare() const { return HttpPost("v2/friend/block").Query("ids", IDs).Query("usernames", Usernames); }
};

struct DeleteFriendsRequest : HttpSessionRequest<> {
    List<std::string> IDs, Usernames;
    Route Declare() const { return HttpDelete("v2/friend").Query("ids", IDs).Query("usernames", Usernames); }
};

struct GetFriendsRequest : HttpSessionRequest<GetFriendsResponse> {
    // An unset state differs from state 0, hence the optional. `Limit` has no such distinction and
    // is 0 unless set.
    std::optional<int> State;
    int Limit = 0;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/friend").Query("state", State).Query("limit", Limit).Query("cursor", Cursor);
    }
};

struct DeleteNotificationsRequest : HttpSessionRequest<> {
    List<std::string> IDs;
    Route Declare() const { return HttpDelete("v2/notification").Query("ids", IDs); }
};

struct GetNotificationsRequest : HttpSessionRequest<GetNotificationsResponse> {
    std::optional<int> Limit;
    // Its query key is "cacheable_cursor", not the "cursor" of the friend list, so cursors of the
    // two calls should be kept apart.
    Text CacheableCursor;
    Route Declare() const {
        return HttpGet("v2/notification").Query("limit", Limit).Query("cacheable_cursor", CacheableCursor);
    }
};

}  // namespace pollenbrook
