/*
 * Reads a player's claims out of the payloads of two tokens and keeps them beside the tokens. The
 * constructor and later renewals share one path, `Refresh`, which decodes and checks everything
 * before it assigns.
 */
#include "pollenbrook_services/Session.h"

#include <chrono>

#include "pollenbrook_services/errors/Errors.h"
#include "pollenbrook_services/util/PBSUtil.h"
#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace {

// Claims are optional because the two tokens are held to different rules: both need `Exp`, but
// only the auth token needs `Usn` and `Uid`.
struct Claims {
    std::optional<int64_t> Exp;
    Text Usn, Uid;
    JsonValue Vrs;
    PBS_FIELDS(Exp, Usn, Uid, Vrs)

    DateTime Expiry() const { return PBSConstants::Epoch.AddSeconds(static_cast<double>(*Exp)); }
};

Claims UnpackToken(std::string_view token) {
    const auto claims = Deserialize<Claims>(Session::DecodeJwt(token));
    // `Expiry` dereferences `Exp` unchecked and relies on this test.
    if (!claims || !claims->Exp) throw FormatException("The token has no \"exp\" claim.");
    return *claims;
}

}  // namespace

DateTime UtcNow() {
    return DateTime::FromUnixSeconds(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
}

Session::Session(std::string authToken, std::string refreshToken, bool created, std::optional<DateTime> createTime)
    : Created(created), CreateTime(createTime.value_or(UtcNow())) {
    Refresh(std::move(authToken), std::move(refreshToken));
}

void Session::Refresh(std::string authToken, std::string refreshToken) {
    const Claims claims = UnpackToken(authToken);
    if (!claims.Usn || !claims.Uid) throw FormatException("The token has no \"usn\" or \"uid\" claim.");
    // The last step that rejects a bad token, so it stays above the assignments. Without a refresh
    // token the expiry is the epoch, and `HasRefreshExpired` is true at once.
    RefreshExpireTime = refreshToken.empty() ? PBSConstants::Epoch : UnpackToken(refreshToken).Expiry();

    AuthToken = std::move(authToken);
    RefreshToken = std::move(refreshToken);
    ExpireTime = claims.Expiry();
    Username = *claims.Usn;
    UserId = *claims.Uid;
    // Without an object in `Vrs`, `Vars` stays as it is. Otherwise strings are stored bare and
    // other values as JSON text: the number 5 becomes "5".
    if (!claims.Vrs || !(*claims.Vrs).is_object()) return;
    // A null variable holds no text, as a null text does in any map that the server sends.
    for (const auto& [name, value] : (*claims.Vrs).items())
        Vars[name] = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
}

std::string Session::DecodeJwt(std::string_view token) {
    const auto parts = bf::Split(token, '.');
    if (parts.size() < 2) throw FormatException("The token has no payload.");
    // Tokens use the URL form of Base64, with "-" and "_" and no padding, so the standard
    // characters are put back before decoding.
    std::string payload = bf::ReplaceAll(bf::ReplaceAll(std::string(parts[1]), "-", "+"), "_", "/");
    // Pads to a multiple of four: 10 characters get 2 signs. The outer remainder makes it 0, not
    // 4, for a length such as 12.
    payload.append((4 - payload.size() % 4) % 4, '=');
    return PBSUtil::DecodeBase64(payload);
}

}  // namespace pollenbrook
