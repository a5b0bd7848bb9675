#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/AuthInfo.h"
#include "pollenbrook_services/models/Users.h"
#include "support/text/Strings.h"

namespace pollenbrook {

struct WebApiSessionResponse : HttpResponseBase<WebApiSession> {
    bool HoldsCredentials() const override { return true; }
    const auto& Session() const { return Result; }
};

struct ForceLinkResponse : HttpResponseBase<std::string> {
    bool HoldsCredentials() const override { return true; }
    const std::string& AuthorizationToken() const { return Content; }
};

/// A call that carries a sign-in identity, whose kind is the last segment of the path.
inline Route IdentityRoute(std::string_view path, const IAuthInfo& identity) {
    return HttpPost(path, {bf::ToLower(bf::EnumName(identity.AuthenticationType))}).Body(identity.Body).Secret();
}

/// Without a session, the game proves itself by its server key.
inline std::string ServerKeyAuthorization(const RequestParameters& request) {
    return PBSUtil::BuildBasicAuthHeader(request.ServerInfo ? request.ServerInfo->ServerKey : "", "");
}

struct AuthenticateRequest : HttpRequestBase<WebApiSessionResponse> {
    IAuthInfo AuthInfo;
    Text Username;
    bool Create = false;
    std::optional<bool> Sync;
    Route Declare() const {
        return IdentityRoute("v2/account/authenticate/{authKind}", AuthInfo)
            .Query("create", Create)
            .Query("username", Username)
            .Query("sync", Sync)
            .Header("Authorization", ServerKeyAuthorization(*this));
    }
};

struct LinkRequest : HttpSessionRequest<> {
    IAuthInfo AuthInfo;
    std::optional<bool> Sync;
    Route Declare() const { return IdentityRoute("v2/account/link/{authKind}", AuthInfo).Query("sync", Sync); }
};

struct UnlinkRequest : HttpSessionRequest<> {
    IAuthInfo AuthInfo;
    Route Declare() const { return IdentityRoute("v2/account/unlink/{authKind}", AuthInfo); }
};

struct ForceLinkRequest : HttpSessionRequest<ForceLinkResponse> {
    Text ServiceName, ServiceID;
    Route Declare() const {
        return HttpPost("api/{appKey}/v1/login/force_link")
            .Query("serviceName", ServiceName)
            .Query("serviceId", ServiceID)
            .Require("ServiceName", ServiceName)
            .Require("ServiceID", ServiceID);
    }
};

struct LogoutRequest : HttpRequestBase<> {
    struct Body {
        Text Token, RefreshToken;
        PBS_FIELDS(RefreshToken, Token)
    } RequestBody;
    Route Declare() const {
        return HttpPost("v2/session/logout")
            .Header("Authorization", "Bearer " + RequestBody.Token.value_or(""))
            .Body(RequestBody)
            .Secret();
    }
};

struct RefreshSessionRequest : HttpRequestBase<WebApiSessionResponse> {
    struct Body {
        Text Token;
        SessionVars Vars;
        const pollenbrook::AuthenticationType AuthenticationType = AuthenticationType::Device;
        PBS_FIELDS(Token, Vars, {"AuthenticationType", AuthenticationType})
    } RequestBody;
    Route Declare() const {
        return HttpPost("v2/account/session/refresh")
            .Header("Authorization", ServerKeyAuthorization(*this))
            .Body(RequestBody)
            .Secret();
    }
};

}  // namespace pollenbrook
