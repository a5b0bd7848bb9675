#pragma once

#include "core/Singleton.h"
#include "services/web_api/WebProtocol.h"

namespace bf::QUENTARO::RADARE {

/// The client of the developer's own web API. It sends request records to one of four environments with the game's key,
/// and decodes the reply envelope {code, data}. Nothing is retried.
class RadareManager : public MySingletonDontDestroy<RadareManager> {
public:
    enum class ENVIROMENT { DEV = 0, QA = 1, POLLEN_QA = 2, LIVE = 3 };

    std::string GameKey;
    std::string ConnectUrl;

    /// The hosts come from the settings. An unknown environment leaves the address as it is.
    void Init(const std::string& gameKey, ENVIROMENT environment);
    /// With the game key of the settings.
    void Init(ENVIROMENT environment);

    void Send(Owner owner, const WebProtocol::Request& request, WebProtocol::WebProtocolManager::ReplyHandler callback);
    void Health(Owner owner, const WebProtocol::ToServer::Health& request,
                std::function<void(const WebProtocol::ToClient::Health&)> callback);

    /// The envelope's data as a reply record. A failure gives a default record with the envelope's code and message.
    template <class Reply>
    static Reply GenerateResponse(const std::string& text) {
        Reply reply;
        if (const auto failure = OpenEnvelope(text, [&](const Json& data) { ReadJson(data, reply); })) {
            reply = Reply();
            static_cast<WebProtocol::Response&>(reply) = *failure;
        }
        return reply;
    }

private:
    static std::optional<WebProtocol::Response> OpenEnvelope(const std::string& text,
                                                             const std::function<void(const Json&)>& readData);
};

}  // namespace bf::QUENTARO::RADARE
