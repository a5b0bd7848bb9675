/*
 * Describes the leaderboard calls as plain records: the caller fills the fields, and `Declare`
 * turns them into a `Route` with verb, path, query and body. `Declare` is const and works from the
 * record's own fields, so these must be set before it runs. The responses add nothing to
 * `HttpResponseBase` but the type of the result. The three calls that fetch records share one
 * response type, so code that handles one of their answers fits the others too.
 */
#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Leaderboards.h"

namespace pollenbrook {

using GetLeaderboardRecordsResponse = HttpResponseBase<GetLeaderboardRecordsResult>;
using GetLeaderboardStateResponse = HttpResponseBase<LeaderboardState>;
using GetLeaderboardStatesListResponse = HttpResponseBase<std::map<std::string, LeaderboardReducedState>>;
using WriteLeaderboardRecordResponse = HttpResponseBase<LeaderboardRecord>;
struct GetLeaderboardsResponse : HttpResponseBase<GetLeaderboardsResult> {};

struct GetLeaderboardRecordsAroundOwnerRequest : HttpSessionRequest<GetLeaderboardRecordsResponse> {
    std::string LeaderboardId, UserId;
    std::optional<int> Limit;
    std::optional<int64_t> Expiry;
    Text Cursor;
    Route Declare() const {
        // Values fill the placeholders by position: a LeaderboardId of "weekly" and a UserId of
        // "u7" give `v2/leaderboard/weekly/owner/u7`, so the list must keep the order of the path.
        return HttpGet("v2/leaderboard/{LeaderboardId}/owner/{UserId}", {LeaderboardId, UserId})
            .Query("expiry", Expiry)
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GetLeaderboardRecordsLastHistoryRequest : HttpSessionRequest<GetLeaderboardRecordsResponse> {
    std::string LeaderboardId;
    std::optional<int> Limit;
    Text Cursor;
    Route Declare() const {
        // `{appKey}` gets no value here, so the listed values start with the placeholder after it.
        // The same holds for the other `api/` paths.
        return HttpGet("api/{appKey}/v1/leaderboards/{LeaderboardId}/last_rotation_for_owner", {LeaderboardId})
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GetLeaderboardRecordsRequest : HttpSessionRequest<GetLeaderboardRecordsResponse> {
    std::string LeaderboardId;
    List<std::string> OwnerIDs;
    std::optional<int> Limit;
    std::optional<int64_t> Expiry;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/leaderboard/{LeaderboardId}", {LeaderboardId})
            .Query("owner_ids", OwnerIDs)
            .Query("expiry", Expiry)
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GetLeaderboardsRequest : HttpSessionRequest<GetLeaderboardsResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/static/leaderboards").StaticCache(true); }
};

struct GetLeaderboardStateRequest : HttpSessionRequest<GetLeaderboardStateResponse> {
    std::string LeaderboardName;
    // An empty name fails the check, whose exception carries the name of the offending argument.
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/leaderboards/{LeaderboardName?}/owner_state", {LeaderboardName})
            .Check(!LeaderboardName.empty(), ArgumentException("LeaderboardName"));
    }
};

struct GetLeaderboardStatesListRequest : HttpSessionRequest<GetLeaderboardStatesListResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/leaderboards/boards_owner_status"); }
};

struct JoinLeaderboardRequest : HttpSessionRequest<> {
    std::string LeaderboardName;
    Text CustomBodyJson;
    Route Declare() const {
        // The body is a ready text from the caller, not a struct with listed fields, so its form
        // is up to the caller.
        return HttpPost("api/{appKey}/v1/leaderboards/{LeaderboardName}/join", {LeaderboardName}).Body(CustomBodyJson);
    }
};

// Shares its path with `GetLeaderboardRecordsRequest`; the verb alone makes it a write.
struct WriteLeaderboardRecordRequest : HttpSessionRequest<WriteLeaderboardRecordResponse> {
    std::string LeaderboardId;
    LeaderboardRecordUpdate Update;
    Route Declare() const { return HttpPost("v2/leaderboard/{LeaderboardId}", {LeaderboardId}).Body(Update); }
};

}  // namespace pollenbrook
