#pragma once

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

BF_ENUM(AuthenticationType, Device, Custom, Email, Apple, Google, GameCenter, Steam, Facebook, FacebookInstantGame);

using SessionVars = std::optional<TextMap>;

template <AuthenticationType kind>
struct IdAuthInfo {
    static constexpr auto Kind = kind;
    Text Id;
    SessionVars Vars;
    PBS_FIELDS(Id, Vars)
};

template <AuthenticationType kind>
struct TokenAuthInfo {
    static constexpr auto Kind = kind;
    Text Token;
    SessionVars Vars;
    PBS_FIELDS(Token, Vars)
};

using DeviceAuthInfo = IdAuthInfo<AuthenticationType::Device>;
using CustomAuthInfo = IdAuthInfo<AuthenticationType::Custom>;
using AppleAuthInfo = TokenAuthInfo<AuthenticationType::Apple>;
using GoogleAuthInfo = TokenAuthInfo<AuthenticationType::Google>;
using SteamAuthInfo = TokenAuthInfo<AuthenticationType::Steam>;
using FacebookAuthInfo = TokenAuthInfo<AuthenticationType::Facebook>;

struct EmailAuthInfo {
    static constexpr auto Kind = AuthenticationType::Email;
    Text Email, Password;
    SessionVars Vars;
    PBS_FIELDS(Email, Password, Vars)
};

/// What the provider hands out to prove a player's identity.
struct GameCenterIdentity {
    Text BundleId, PlayerId, PublicKeyUrl, Salt, Signature, TimestampSeconds;
};

struct GameCenterAuthInfo : GameCenterIdentity {
    static constexpr auto Kind = AuthenticationType::GameCenter;
    SessionVars Vars;
    PBS_FIELDS(BundleId, PlayerId, PublicKeyUrl, Salt, Signature, TimestampSeconds, Vars)
};

struct FacebookInstantGameAuthInfo {
    static constexpr auto Kind = AuthenticationType::FacebookInstantGame;
    Text SignedPlayerInfo;
    SessionVars Vars;
    PBS_FIELDS(SignedPlayerInfo, Vars)
};

/// Any one of the sign-in identities above.
struct IAuthInfo {
    template <class Info>
    requires requires { Info::Kind; }
    IAuthInfo(const Info& info)
        : AuthenticationType(Info::Kind), Body(JsonValue::From(info, {.LeaveOutAbsent = true})) {}

    pollenbrook::AuthenticationType AuthenticationType;
    JsonValue Body;
};

}  // namespace pollenbrook
