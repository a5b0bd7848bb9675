#pragma once

#include "pollenbrook_services/models/Users.h"

namespace pollenbrook {

enum class GroupUserState { Superadmin, Admin, Member, JoinRequest, Banned };
BF_ENUM(ComparisonOperation, Equal = 1, NotEqual, GreaterOrEqual, LessOrEqual, Greater, Less);

struct GroupFilterList {
    std::optional<int> Filter;
    PBS_FIELDS({"1", Filter})
};

/// The part of a group that the game-server client knows.
struct GroupBasics {
    Text AvatarUrl, CreateTime, CreatorId, Description;
    int EdgeCount = 0;
    Text Id, LangTag;
    int MaxCount = 0;
    Text Metadata, Name;
    bool Open = false;
    Text UpdateTime;
    int64_t Rating = 0, Experience = 0, Level = 0;
};

struct Group : GroupBasics {
    std::optional<GroupFilterList> Filters;
    int64_t ResourceRequestHelpTimes = 0;
    PBS_FIELDS(AvatarUrl, CreateTime, CreatorId, Description, EdgeCount, Id, LangTag, MaxCount, Metadata, Name, Open,
               UpdateTime, Filters, Rating, {"exp", Experience}, Level, ResourceRequestHelpTimes)
};

/// One membership: with its user in a group's list, with its group in a user's.
struct GroupUser {
    std::optional<pollenbrook::Group> Group;
    int State = 0;
    std::optional<pollenbrook::User> User;
    int64_t ResourceRequestHelpTimes = 0;
    bool IsOnline = false;
    std::optional<DateTime> LastOnline;
    DateTime JoinedAt;
    PBS_FIELDS(Group, State, User, ResourceRequestHelpTimes, {"online", IsOnline}, LastOnline, {"join_time", JoinedAt})
};

struct GetGroupsResult {
    std::vector<Group> Groups;
    Text Cursor;
    PBS_FIELDS(Groups, Cursor)
};

struct GetGroupUsersResult {
    Text Cursor;
    List<GroupUser> GroupUsers;
    PBS_FIELDS(Cursor, GroupUsers)
};

struct GetUserGroupsResult {
    List<GroupUser> Groups;
    Text Cursor;
    PBS_FIELDS({"user_groups", Groups}, Cursor)
};

struct GroupLeaderboardEntry {
    int Rank = 0;
    Text Id, Name, AvatarUrl;
    int64_t Level = 0, Rating = 0;
    int Size = 0, MaxSize = 0;
    PBS_FIELDS(Rank, Id, Name, AvatarUrl, Level, Rating, Size, MaxSize)
};

struct GroupLeaderboard {
    std::optional<GroupLeaderboardEntry> TargetGroup;
    List<GroupLeaderboardEntry> TopGroups;
    PBS_FIELDS({"group", TargetGroup}, {"top", TopGroups})
};

/// The values that an update of a group changed.
struct UpdateGroupResult {
    Text AvatarUrl, Description, LangTag;
    std::optional<int> MaxCount;
    Text Metadata, Name;
    std::optional<bool> Open;
    std::optional<GroupFilterList> Filters;
    List<int> RemovedFilters;
    PBS_FIELDS(AvatarUrl, Description, LangTag, MaxCount, Metadata, Name, Open, Filters,
               {"remove_filters", RemovedFilters})
};

}  // namespace pollenbrook
