#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

/// A user as other players see it.
struct User {
    Text AppleId, AvatarUrl, CreateTime, DisplayName;
    int EdgeCount = 0;
    Text FacebookId, FacebookInstantGameId, GameCenterId, GoogleId, Id, LangTag, Location, Metadata;
    bool Online = false;
    Text SteamId, Timezone, UpdateTime, Username;
    int64_t Rating = 0, Level = 0;
    std::optional<std::map<std::string, int>> ResorceRequestHelpCount;
    bool IsCheater = false;
    PBS_FIELDS(AppleId, AvatarUrl, CreateTime, DisplayName, EdgeCount, FacebookId, FacebookInstantGameId,
               {"gamecenter_id", GameCenterId}, GoogleId, Id, LangTag, Location, Metadata, Online, SteamId, Timezone,
               UpdateTime, Username, Rating, Level, {"resource_request_help", ResorceRequestHelpCount},
               {"c", IsCheater})
};

struct UserCollection {
    List<User> Users;
    PBS_FIELDS({"Users", Users})
};

struct AccountDevice {
    Text Id;
    std::optional<TextMap> Vars;
    PBS_FIELDS(Id, Vars)
};

/// The signed-in player's own account.
struct Account {
    Text CustomId;
    List<AccountDevice> Devices;
    Text DisableTime, Email;
    std::optional<pollenbrook::User> User;
    Text VerifyTime, Wallet;
    PBS_FIELDS(CustomId, Devices, DisableTime, Email, User, VerifyTime, Wallet)
};

struct UpdateCurrentAccountResult {
    Text Username, DisplayName, AvatarUrl, LangTag, Location, Timezone, MetadataJson;
    std::optional<int64_t> Rating, Level;
    PBS_FIELDS(Username, DisplayName, AvatarUrl, LangTag, Location, Timezone, {"metadata", MetadataJson}, Rating, Level)
};

struct UserPurchaseData {
    int Count = 0;
    std::optional<DateTime> LastTime;
    float MoneySpent = 0, AvgPeriod = 0, MaxValue = 0, AvgValue = 0;
    PBS_FIELDS({"purchases_count", Count}, {"last_purchase_time", LastTime, WireForm::OnlyIfPresent}, MoneySpent,
               {"avg_purchase_time", AvgPeriod}, {"max_purchase_value", MaxValue}, {"avg_purchase_value", AvgValue})

    /// The server may write "never" as the first instant of year 1.
    void AfterReading() {
        if (LastTime == DateTime::Min()) LastTime.reset();
    }
};

struct UserTradeStats {
    int64_t TradesLeft = 0, MaxTrades = 0;
    DateTime LastTradesReset;
    PBS_FIELDS(TradesLeft, MaxTrades, LastTradesReset)
};

struct Friend {
    int State = 0;
    Text UpdateTime;
    std::optional<pollenbrook::User> User;
    PBS_FIELDS(State, UpdateTime, User)
};

struct FriendList {
    Text Cursor;
    List<Friend> Friends;
    PBS_FIELDS(Cursor, Friends)
};

struct Notification {
    int Code = 0;
    Text Content, CreateTime, Id;
    bool Persistent = false;
    Text SenderId, Subject;
    PBS_FIELDS(Code, Content, CreateTime, Id, Persistent, SenderId, Subject)
};

struct GetNotificationsResult {
    Text CacheableCursor;
    List<Notification> Notifications;
    PBS_FIELDS(CacheableCursor, Notifications)
};

struct WebApiSession {
    bool Created = false;
    Text RefreshToken, Token;
    PBS_FIELDS(Created, RefreshToken, Token)
};

}  // namespace pollenbrook
