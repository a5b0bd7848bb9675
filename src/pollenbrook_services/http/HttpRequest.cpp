#include "pollenbrook_services/http/HttpRequest.h"

namespace pollenbrook {

void RequestParameters::SetServerInfo(std::string scheme, std::string host, int port, std::string serverKey) {
    ServerInfo = {std::move(scheme), std::move(host), port, std::move(serverKey)};
}

Task<> RequestParameters::RefreshSession() const {
    if (SessionRefreshProvider) return SessionRefreshProvider->Refresh(Session);
    return Task<>::Failed(std::make_exception_ptr(ArgumentMissingException("SessionRefreshProvider")));
}

std::string RequestParameters::NewRequestId() {
    std::string id = PBSUtil::GetHexString(PBSUtil::RandomBytes(16));
    for (size_t dash : {8, 13, 18, 23}) id.insert(dash, "-");
    return id;
}

}  // namespace pollenbrook
