#pragma once

#include "pollenbrook_services/async/Task.h"
#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

namespace PBSConstants {
inline const DateTime Epoch = DateTime::FromUnixSeconds(0);
}

DateTime UtcNow();

/// A signed-in player's two tokens and the claims read from them. The signatures are the server's to check.
class Session {
public:
    /// Throws when a token's claims cannot be read.
    Session(std::string authToken, std::string refreshToken, bool created, std::optional<DateTime> createTime = {});

    /// Replaces both tokens; a bad one throws and changes nothing.
    void Refresh(std::string authToken, std::string refreshToken);

    bool HasExpired() const { return WillExpire(UtcNow()); }
    bool WillExpire(DateTime at) const { return at > ExpireTime; }
    bool HasRefreshExpired() const { return WillRefreshExpire(UtcNow()); }
    bool WillRefreshExpire(DateTime at) const { return at > RefreshExpireTime; }

    /// The JSON text of a token's claims.
    static std::string DecodeJwt(std::string_view token);

    std::string AuthToken;
    std::string RefreshToken;
    bool Created;
    DateTime CreateTime;
    DateTime ExpireTime;
    std::string Username;
    std::string UserId;
    TextMap Vars;
    DateTime RefreshExpireTime;
};

using SessionPtr = std::shared_ptr<Session>;

class ISessionRefreshProvider {
public:
    virtual ~ISessionRefreshProvider() = default;
    /// Completes when the session holds fresh tokens.
    virtual Task<> Refresh(SessionPtr session) = 0;
};

}  // namespace pollenbrook
