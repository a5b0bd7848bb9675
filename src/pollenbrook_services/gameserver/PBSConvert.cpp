#include "pollenbrook_services/gameserver/PBSConvert.h"

namespace pollenbrook::gameserver::PBSConvert {

SessionPtr ToPBSSession(const ISession& session) { return session ? std::make_shared<Session>(*session) : nullptr; }

ISession ToGameServerSession(const Session& session) {
    return std::make_shared<Session>(session.AuthToken, session.RefreshToken, session.Created);
}

StorageObjectIdentifier ToPBSStorageObjectIdentifier(const DeleteStorageObjectId& id) {
    return {.Collection = id.Collection, .Key = id.Key, .Version = id.Version};
}

StorageObjectIdentifier ToPBSStorageObjectIdentifier(const ReadStorageObjectId& id) {
    return {.Collection = id.Collection, .Key = id.Key, .UserId = id.UserId};
}

StorageObjectUpdate ToPBSStorageObjectUpdate(const WriteStorageObject& object) {
    return {object.Collection, object.Key, object.Value, object.Version, object.PermissionRead, object.PermissionWrite};
}

ApiGroup ToGameServerGroup(const Group& group) { return group; }

ApiGroupList ToGameServerGroupList(const GetGroupsResult& page) {
    return {page.Cursor, Mapped(page.Groups, ToGameServerGroup)};
}

ApiUserGroupList ToGameServerUserGroupList(const GetUserGroupsResult& page) {
    return {page.Cursor, Mapped(page.Groups, [](const GroupUser& entry) {
                return ApiUserGroup{entry.Group, entry.State};
            })};
}

ApiLeaderboardRecord ToGameServerLeaderboardRecord(const LeaderboardRecord& record) {
    return {record, record.Metadata.ToText()};
}

ApiLeaderboardRecordList ToGameServerLeaderboardRecordList(const GetLeaderboardRecordsResult& page) {
    return {page.NextCursor, page.PrevCursor, Mapped(page.OwnerRecords, ToGameServerLeaderboardRecord),
            Mapped(page.Records, ToGameServerLeaderboardRecord)};
}

ApiStorageObjects ToGameServerStorageObjects(const StorageObjectCollection& page) { return {page.Objects}; }

GetChannelMessagesResult ToGameServerChannelMessageList(const GetChannelMessagesResult& page) {
    return {page.CacheableCursor, page.Messages, page.NextCursor};
}

}  // namespace pollenbrook::gameserver::PBSConvert
