#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Activities.h"

namespace pollenbrook {

using ClaimActivityQuestResponse = HttpResponseBase<ActivityQuest>;
using GetActivityGroupStateResponse = HttpResponseBase<ActivityGroupState>;
using GetActivityQuestsResponse = HttpResponseBase<ActivityQuestsList>;
using GetUserQuestsResponse = HttpResponseBase<UserQuestsList>;
using ClaimUserQuestResponse = HttpResponseBase<UserQuest>;

/// The quest calls word the refusal of an empty id in their own way.
inline Route RequireIds(Route route, const HeaderList& ids) {
    for (const auto& [name, id] : ids)
        route.Check(!id.empty(), ArgumentException(name + " cannot be null or empty.", name));
    return route;
}

struct ClaimActivityQuestRequest : HttpSessionRequest<ClaimActivityQuestResponse> {
    std::string ActivityId, QuestId;
    Route Declare() const {
        return RequireIds(
            HttpPost("api/{appKey}/v1/activities/{ActivityId?}/quests/{QuestId?}/claim", {ActivityId, QuestId}),
            {{"ActivityId", ActivityId}, {"QuestId", QuestId}});
    }
};

struct GetActivityGroupStateRequest : HttpSessionRequest<GetActivityGroupStateResponse> {
    std::string ActivityId, GroupId;
    Route Declare() const {
        return RequireIds(HttpGet("api/{appKey}/v1/activities/{ActivityId?}/groups/{GroupId?}", {ActivityId, GroupId}),
                          {{"ActivityId", ActivityId}, {"GroupId", GroupId}});
    }
};

struct GetActivityQuestsRequest : HttpSessionRequest<GetActivityQuestsResponse> {
    std::string ActivityId;
    Route Declare() const {
        return RequireIds(HttpGet("api/{appKey}/v1/activities/{ActivityId?}/quests", {ActivityId}),
                          {{"ActivityId", ActivityId}});
    }
};

struct ResetActivityGroupStateRequest : HttpSessionRequest<> {
    std::string ActivityId, GroupId;
    Route Declare() const {
        return RequireIds(
            HttpPost("api/{appKey}/v1/activities/{ActivityId?}/groups/{GroupId?}/reset", {ActivityId, GroupId}),
            {{"ActivityId", ActivityId}, {"GroupId", GroupId}});
    }
};

struct ResetActivityQuestsRequest : HttpSessionRequest<> {
    std::string ActivityId;
    Route Declare() const {
        return RequireIds(HttpPost("api/{appKey}/v1/activities/{ActivityId?}/quests/reset", {ActivityId}),
                          {{"ActivityId", ActivityId}});
    }
};

struct GetUserQuestsRequest : HttpSessionRequest<GetUserQuestsResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/user_quests"); }
};

struct GetUserQuestsByIdRequest : HttpSessionRequest<GetUserQuestsResponse> {
    struct Body {
        Strings QuestIds;
        PBS_FIELDS(QuestIds)
    } RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/user_quests/by_ids").Body(RequestBody); }
};

struct ClaimUserQuestRequest : HttpSessionRequest<ClaimUserQuestResponse> {
    std::string QuestId;
    Route Declare() const {
        return RequireIds(HttpPost("api/{appKey}/v1/user_quests/{QuestId?}/claim", {QuestId}), {{"QuestId", QuestId}});
    }
};

struct ResetUserQuestsRequest : HttpSessionRequest<> {
    Route Declare() const { return HttpPost("api/{appKey}/v1/user_quests/reset"); }
};

}  // namespace pollenbrook
