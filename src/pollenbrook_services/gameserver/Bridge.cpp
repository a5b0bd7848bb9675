#include "pollenbrook_services/gameserver/Bridge.h"

namespace pollenbrook::gameserver {

int GameServerRetrySettings::GetNextRetryInterval() {
    const Retry retry = CreateNewRetry();
    _history.push_back(retry);
    if (configuration.RetryListener) configuration.RetryListener(static_cast<int>(_history.size()), retry);
    return retry.JitterBackoff;
}

Retry GameServerRetrySettings::CreateNewRetry() {
    const double doubled = std::ldexp(configuration.BaseDelayMs, static_cast<int>(_history.size()));
    const int backoff = static_cast<int>(std::clamp<double>(doubled, 0, std::numeric_limits<int>::max()));
    return {backoff, configuration.Jitter(_history, backoff, random)};
}

Task<> GameServerSessionRefreshProvider::Refresh(SessionPtr session) {
    return _client.SessionRefreshAsync(PBSConvert::ToGameServerSession(*session), {})
        .Then([session](const ISession& fresh) {
            if (!fresh) throw PBSException("The server gave no session.");
            session->Refresh(fresh->AuthToken, fresh->RefreshToken);
            return Done{};
        });
}

void Util::SetGameServerCommonParameters(RequestParameters& request, const Client& client, const CallOptions& options) {
    request.SetServerInfo(client.Scheme, client.Host, client.Port, client.ServerKey);
    if (options.Retries) request.RetrySettings = std::make_shared<GameServerRetrySettings>(*options.Retries);
    request.SessionRefreshProvider = std::make_shared<GameServerSessionRefreshProvider>(client);
    request.CancellationToken = options.Cancellation;
    request.Timeout = client.Timeout;
}

}  // namespace pollenbrook::gameserver
