#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

BF_ENUM(ChannelType, Room = 1, DirectMessage, Group);

struct UserPresence {
    bool Persistence = false;
    Text SessionId, Status, Username, UserId;
    PBS_FIELDS(Persistence, SessionId, Status, Username, UserId)

    static const std::vector<UserPresence> NoPresences;
};
inline const std::vector<UserPresence> UserPresence::NoPresences;

struct ChannelInfo {
    Text Id;
    List<UserPresence> Presences;
    std::optional<UserPresence> Self;
    Text RoomName, GroupId, UserIdOne, UserIdTwo;
    PBS_FIELDS(Id, Presences, Self, RoomName, GroupId, UserIdOne, UserIdTwo)
};

struct ChannelMessage {
    Text ChannelId;
    int Code = 0;
    Text Content, CreateTime, GroupId, MessageId;
    bool Persistent = false;
    Text RoomName, SenderId, UpdateTime, UserIdOne, UserIdTwo, Username;
    PBS_FIELDS(ChannelId, Code, Content, CreateTime, GroupId, MessageId, Persistent, RoomName, SenderId, UpdateTime,
               UserIdOne, UserIdTwo, Username)
};

struct ChannelMessageAcknowledgement {
    Text ChannelId;
    int Code = 0;
    Text CreateTime, MessageId;
    bool Persistent = false;
    Text UpdateTime, Username, RoomName, GroupId, UserIdOne, UserIdTwo;
    PBS_FIELDS(ChannelId, Code, CreateTime, MessageId, Persistent, UpdateTime, Username, RoomName, GroupId, UserIdOne,
               UserIdTwo)
};

struct ChannelPresenceEvent {
    Text ChannelId;
    List<UserPresence> Joins, Leaves;
    Text RoomName, GroupId, UserIdOne, UserIdTwo;
    PBS_FIELDS(ChannelId, Joins, Leaves, RoomName, GroupId, UserIdOne, UserIdTwo)
};

struct BuildChannelResult {
    Text Target;
    int ChannelType = 0;
    Text ChannelId;
    PBS_FIELDS(Target, ChannelType, ChannelId)
};

struct GetChannelMessagesResult {
    Text CacheableCursor;
    List<ChannelMessage> Messages;
    Text NextCursor, PrevCursor;
    PBS_FIELDS(CacheableCursor, Messages, NextCursor, PrevCursor)
};

}  // namespace pollenbrook
