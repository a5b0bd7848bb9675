#pragma once

#include "pollenbrook_services/http/HttpRequest.h"
#include "pollenbrook_services/models/Configuration.h"

namespace pollenbrook {

using GetGroupLevelConfigResponse = HttpResponseBase<GroupLevelConfig>;
using GetResourceTradesConfigResponse = HttpResponseBase<ResourceTradesConfig>;
using GetServerInfoResponse = HttpResponseBase<ServerInfo>;
using GetServiceHostResponse = HttpResponseBase<ServiceHost>;

/// The document read as a `T`; by default, its text.
template <class T = std::string>
struct GetCustomGameConfigResponse : HttpResponseBase<T> {
    const std::optional<T>& Config() const { return this->Result; }
    const std::string& Json() const { return this->Content; }
};

struct GetGroupLevelConfigRequest : HttpSessionRequest<GetGroupLevelConfigResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/static/group/levels"); }
};

struct GetResourceTradesConfigRequest : HttpSessionRequest<GetResourceTradesConfigResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/static/trades"); }
};

struct GetServerInfoRequest : HttpRequestBase<GetServerInfoResponse> {
    Route Declare() const { return HttpGet("api/{appKey}/v1/version"); }
};

struct GetServiceHostRequest : HttpSessionRequest<GetServiceHostResponse> {
    std::string ServiceName;
    std::optional<int> BattlerNum;
    Route Declare() const {
        return HttpGet("api/{appKey}/v1/{ServiceName?}/host", {ServiceName})
            .Query("battler_num", BattlerNum)
            .Check(!ServiceName.empty(),
                   ArgumentMissingException("ServiceName", "ServiceName cannot be null or empty."));
    }
};

template <class T = std::string>
struct GetCustomGameConfigRequest : HttpRequestBase<GetCustomGameConfigResponse<T>> {
    std::string ID;
    Route Declare() const { return HttpGet("api/{appKey}/v1/game_custom_configs/{ID}", {ID}); }
};

}  // namespace pollenbrook
