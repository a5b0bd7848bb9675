#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Groups.h"

namespace pollenbrook {

using GetGroupsResponse = HttpResponseBase<GetGroupsResult>;
using GetGroupUsersResponse = HttpResponseBase<GetGroupUsersResult>;
using GetTopGroupsResponse = HttpResponseBase<GroupLeaderboard>;
using GetUserGroupsResponse = HttpResponseBase<GetUserGroupsResult>;
using UpdateGroupExResponse = HttpResponseBase<Group>;

struct CreateGroupResponse : HttpResponseBase<Group> {
    const auto& Group() const { return Result; }
};

struct AddGroupUsersExclusiveResponse : HttpResponseBase<TextMap> {
    /// The server's reason for each user that was not added.
    const auto& Errors() const { return Result; }
};

/// Compares one numbered filter of a group with a value. It travels in the query as its JSON text.
struct FilterQuery {
    template <class T>
    FilterQuery(int id, ComparisonOperation operation, const T& value)
        : Id(id), Operation(operation), Value(JsonValue::From(value)) {}

    int Id;
    ComparisonOperation Operation;
    JsonValue Value;
    PBS_FIELDS({"field", Id}, {"comparison", Operation}, Value)
};

// Finding groups and their members

struct GetGroupsRequest : HttpSessionRequest<GetGroupsResponse> {
    Text Name, Subname, LanguageTag;
    std::optional<int> Size;
    std::optional<bool> Open, IsFull, HasFilters;
    List<FilterQuery> Filters;
    std::optional<int> Limit;
    Text Cursor;
    std::optional<bool> CheckUsersGroups, Shuffle;
    List<std::string> GroupIds;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/groups")
            .Query("name", Name)
            .Query("subname", Subname)
            .Query("lang_tag", LanguageTag)
            .Query("size", Size)
            .Query("open", Open)
            .Query("is_full", IsFull)
            .Query("check_users_groups", CheckUsersGroups)
            .Query("shuffle_groups", Shuffle)
            .Query("has_filters", HasFilters)
            .Query("limit", Limit)
            .Query("cursor", Cursor)
            .Query("filter_fields", Filters)
            .Query("group_ids", GroupIds);
    }
};

struct GetSuitableGroupsRequest : HttpSessionRequest<GetGroupsResponse> {
    Text Name;
    List<std::string> LanguageTag;
    std::optional<int> Limit;
    Text Cursor;
    List<FilterQuery> Filters;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/groups/acceptable")
            .Query("name", Name)
            .Query("lang_tags", LanguageTag)
            .Query("limit", Limit)
            .Query("cursor", Cursor)
            .Query("filter_fields", Filters);
    }
};

struct GetGroupUsersRequest : HttpSessionRequest<GetGroupUsersResponse> {
    std::string Id;
    bool OnlyMembers = false;
    std::optional<int> State;
    int Limit = 0;
    Text Cursor;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/groups/{Id}/list", {Id})
            .Query("only_members", OnlyMembers)
            .Query("state", State)
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GetTopGroupsRequest : HttpSessionRequest<GetTopGroupsResponse> {
    std::string GroupId;
    std::optional<bool> ByRegion;
    std::optional<int> Limit;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/groups/{GroupId?}/top", {GroupId})
            .Query("by_region", ByRegion)
            .Query("limit", Limit);
    }
};

struct GetUserGroupsRequest : HttpSessionRequest<GetUserGroupsResponse> {
    Text Id;
    std::optional<int> State, Limit;
    Text Cursor;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/groups/list")
            .Query("id", Id)
            .Query("state", State)
            .Query("limit", Limit)
            .Query("cursor", Cursor)
            .Require("Id", Id);
    }
};

// Making and changing a group

struct CreateGroupRequest : HttpSessionRequest<CreateGroupResponse> {
    struct Body {
        Text Name, Description, AvatarUrl, LangTag;
        int Size = 0;
        std::optional<bool> Open, Exclusive;
        JsonObject Metadata, Filters;
        PBS_FIELDS(Name, Description, AvatarUrl, LangTag, {"max_count", Size}, Open, Exclusive, Metadata, Filters)
    } RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/groups").Body(RequestBody).Require("Name", RequestBody.Name);
    }
};

struct UpdateGroupExRequest : HttpSessionRequest<UpdateGroupExResponse> {
    std::string Id;
    struct Body {
        Text Name, Description, AvatarUrl, LangTag;
        std::optional<int> Size;
        std::optional<bool> Open;
        JsonObject Metadata, Filters;
        List<int> RemoveFilters;
        PBS_FIELDS(Name, Description, AvatarUrl, LangTag, {"max_size", Size}, Open, Metadata, Filters, RemoveFilters)
    } RequestBody;
    Route Declare() const { return HttpPut("api/{appKey}/v1/groups/{Id}", {Id}).Body(RequestBody); }
};

struct WriteGroupMetadataRequest : HttpSessionRequest<> {
    std::string Id;
    struct Body {
        JsonObject Metadata;
        PBS_FIELDS(Metadata)
    } RequestBody;
    Route Declare() const { return HttpPut("api/{appKey}/v1/groups/{Id}", {Id}).Body(RequestBody); }
};

struct UpdateGroupExperienceRequest : HttpSessionRequest<> {
    std::string Id;
    struct Body {
        int Delta = 0;
        PBS_FIELDS(Delta)
    } RequestBody;
    Route Declare() const { return HttpPut("api/{appKey}/v1/groups/{Id}/exp", {Id}).Body(RequestBody); }
};

struct DeleteGroupRequest : HttpSessionRequest<> {
    std::string GroupId;
    Route Declare() const { return HttpDelete("v2/group/{GroupId}", {GroupId}); }
};

// The player's own membership

struct GroupIdBody {
    Text GroupId;
    PBS_FIELDS({"id", GroupId})
};

struct JoinGroupRequest : HttpSessionRequest<> {
    std::string Id;
    Route Declare() const { return HttpPost("v2/group/{Id}/join", {Id}); }
};

struct JoinGroupExclusiveRequest : HttpSessionRequest<> {
    std::string Id;
    Route Declare() const { return HttpPost("api/{appKey}/v1/groups/{Id}/join", {Id}); }
};

struct LeaveGroupRequest : HttpSessionRequest<> {
    std::string GroupId;
    Route Declare() const { return HttpPost("v2/group/{GroupId}/leave", {GroupId}); }
};

struct LeaveGroupExclusiveRequest : HttpSessionRequest<> {
    GroupIdBody RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/groups/leave").Body(RequestBody).Require("GroupId", RequestBody.GroupId);
    }
};

struct ChangeUserGroupRequest : HttpSessionRequest<> {
    GroupIdBody RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/groups/change").Body(RequestBody).Require("GroupId", RequestBody.GroupId);
    }
};

// Other members

struct GroupRoleBody {
    int State = 0;
    StringSet UserIds;
    PBS_FIELDS(State, UserIds)
};

struct AddGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    List<std::string> Users;
    Route Declare() const {
        return HttpPost("v2/group/{Id}/add", {Id}).Query("user_ids", Users).Require("Users", Users);
    }
};

struct AddGroupUsersExclusiveRequest : HttpSessionRequest<AddGroupUsersExclusiveResponse> {
    std::string Id;
    struct Body {
        Strings Users;
        PBS_FIELDS({"user_ids", Users})
    } RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/groups/{Id}/add", {Id}).Body(RequestBody); }
};

struct BanGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    List<std::string> Users;
    Route Declare() const {
        return HttpPost("v2/group/{Id}/ban", {Id}).Query("user_ids", Users).Require("Users", Users);
    }
};

struct KickGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    List<std::string> UserIds;
    std::optional<bool> PostNotification;
    Route Declare() const {
        return HttpPost("v2/group/{Id}/kick", {Id})
            .Query("user_ids", UserIds)
            .Query("with_more_info", PostNotification)
            .Require("UserIds", UserIds);
    }
};

struct PromoteGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    GroupRoleBody RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/groups/{Id}/promote", {Id}).Body(RequestBody); }
};

struct DemoteGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    GroupRoleBody RequestBody;
    Route Declare() const { return HttpPost("api/{appKey}/v1/groups/{Id}/demote", {Id}).Body(RequestBody); }
};

struct TransferSuperadminRightsRequest : HttpSessionRequest<> {
    std::string Id;
    struct Body {
        Text UserId;
        PBS_FIELDS({"target", UserId})
    } RequestBody;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/groups/{Id}/transfer", {Id})
            .Body(RequestBody)
            .Require("UserId", RequestBody.UserId);
    }
};

// The game server's own forms of these calls

struct GameServerCreateGroupRequest : HttpSessionRequest<CreateGroupResponse> {
    struct Body {
        Text Name, Description, AvatarUrl, LangTag;
        int Size = 0;
        std::optional<bool> Open;
        PBS_FIELDS(Name, Description, AvatarUrl, LangTag, {"max_count", Size}, Open)
    } RequestBody;
    Route Declare() const { return HttpPost("v2/group").Body(RequestBody).Require("Name", RequestBody.Name); }
};

struct GameServerUpdateGroupRequest : HttpSessionRequest<> {
    std::string Id;
    struct Body {
        Text Name, Description, AvatarUrl, LangTag;
        std::optional<bool> Open;
        PBS_FIELDS(Name, Description, AvatarUrl, LangTag, Open)
    } RequestBody;
    Route Declare() const { return HttpPut("v2/group/{Id}", {Id}).Body(RequestBody); }
};

struct GameServerGetGroupsRequest : HttpSessionRequest<GetGroupsResponse> {
    Text Name, LanguageTag;
    std::optional<int> Members;
    std::optional<bool> Open;
    std::optional<int> Limit;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/group")
            .Query("name", Name)
            .Query("lang_tag", LanguageTag)
            .Query("open", Open)
            .Query("members", Members)
            .Query("limit", Limit)
            .Query("cursor", Cursor);
    }
};

struct GameServerGetGroupUsersRequest : HttpSessionRequest<GetGroupUsersResponse> {
    std::string Id;
    std::optional<int> State;
    int Limit = 0;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/group/{Id}/user", {Id}).Query("state", State).Query("limit", Limit).Query("cursor", Cursor);
    }
};

struct GameServerGetUserGroupsRequest : HttpSessionRequest<GetUserGroupsResponse> {
    std::string Id;
    std::optional<int> State, Limit;
    Text Cursor;
    Route Declare() const {
        return HttpGet("v2/user/{Id}/group", {Id}).Query("state", State).Query("limit", Limit).Query("cursor", Cursor);
    }
};

struct GameServerKickGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    List<std::string> UserIds;
    Route Declare() const {
        return HttpPost("v2/group/{Id}/kick", {Id}).Query("user_ids", UserIds).Require("UserIds", UserIds);
    }
};

struct GameServerPromoteGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    StringSet UserIds;
    Route Declare() const { return HttpPost("v2/group/{Id}/promote", {Id}).Query("user_ids", UserIds); }
};

struct GameServerDemoteGroupUsersRequest : HttpSessionRequest<> {
    std::string Id;
    StringSet UserIds;
    Route Declare() const { return HttpPost("v2/group/{Id}/demote", {Id}).Query("user_ids", UserIds); }
};

}  // namespace pollenbrook
