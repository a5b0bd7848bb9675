#pragma once

#include "pollenbrook_services/gameserver/ClientRecords.h"

namespace pollenbrook::gameserver {

/// Each element through `convert`, in order.
template <class Source, class Convert>
auto Mapped(const std::vector<Source>& source, Convert convert) {
    std::vector<std::invoke_result_t<Convert&, const Source&>> converted;
    for (const Source& element : source) converted.push_back(convert(element));
    return converted;
}

/// An absent list stays absent.
template <class Source, class Convert>
auto Mapped(const List<Source>& source, Convert convert) {
    return source ? std::optional(Mapped(*source, convert)) : std::nullopt;
}

/// Between the library's records and the client's, where the two differ.
namespace PBSConvert {

/// A session of the library's own for one call, so that nothing it does changes the client's.
SessionPtr ToPBSSession(const ISession& session);
ISession ToGameServerSession(const Session& session);
StorageObjectIdentifier ToPBSStorageObjectIdentifier(const DeleteStorageObjectId& id);
StorageObjectIdentifier ToPBSStorageObjectIdentifier(const ReadStorageObjectId& id);
StorageObjectUpdate ToPBSStorageObjectUpdate(const WriteStorageObject& object);

template <class Id>
std::vector<StorageObjectIdentifier> Identifiers(const std::vector<Id>& ids) {
    return Mapped(ids, [](const Id& id) { return ToPBSStorageObjectIdentifier(id); });
}

ApiGroup ToGameServerGroup(const Group& group);
ApiGroupList ToGameServerGroupList(const GetGroupsResult& page);
ApiUserGroupList ToGameServerUserGroupList(const GetUserGroupsResult& page);
ApiLeaderboardRecord ToGameServerLeaderboardRecord(const LeaderboardRecord& record);
ApiLeaderboardRecordList ToGameServerLeaderboardRecordList(const GetLeaderboardRecordsResult& page);
/// Without the cursor.
ApiStorageObjects ToGameServerStorageObjects(const StorageObjectCollection& page);
/// Without the previous cursor.
GetChannelMessagesResult ToGameServerChannelMessageList(const GetChannelMessagesResult& page);

}  // namespace PBSConvert

}  // namespace pollenbrook::gameserver
