/*
 * Chooses the server address and game key, sends requests with that key as a header, and unpacks
 * the replies. Init has to run first, since Send uses the key and address it stores. Health
 * decodes its reply text with GenerateResponse, which relies on OpenEnvelope to tell success from
 * failure.
 */
#include "services/web_api/RadareManager.h"

#include "platform/Platform.h"
#include "support/log/Log.h"
#include "support/record/Json.h"

namespace bf::QUENTARO::RADARE {
namespace {

using namespace WebProtocol;
using Environment = RadareManager::ENVIROMENT;

const std::map<Environment, int> kDevelopmentPorts = {
    {Environment::DEV, 8080}, {Environment::QA, 9999}, {Environment::POLLEN_QA, 5436}};

}  // namespace

void RadareManager::Init(const std::string& gameKey, ENVIROMENT environment) {
    const platform::Settings& settings = platform::Platform::Current().settings;
    GameKey = gameKey;
    if (environment == Environment::LIVE) {
        ConnectUrl = "https://" + settings.apiLiveHost;
    } else if (kDevelopmentPorts.contains(environment)) {
        // DEV gives port 8080 on the development host over http; LIVE above uses https and names
        // no port.
        ConnectUrl = fmt::format("http://{}:{}", settings.apiDevelopmentHost, kDevelopmentPorts.at(environment));
    }
}

void RadareManager::Init(ENVIROMENT environment) {
    Init(platform::Platform::Current().settings.apiGameKey, environment);
}

void RadareManager::Send(Owner owner, const Request& request, WebProtocolManager::ReplyHandler callback) {
    // Without a key nothing is sent and the callback does not run.
    if (GameKey.empty()) return log::Error("game key is not init");
    WebProtocolManager::SendRequest(ConnectUrl, request, owner.Bind(std::move(callback)),
                                    {{"X-RADARE-GAME-KEY", GameKey}});
}

void RadareManager::Health(Owner owner, const ToServer::Health& request,
                           std::function<void(const ToClient::Health&)> callback) {
    Send(owner, request, [callback](const std::string& text) {
        if (callback) callback(GenerateResponse<ToClient::Health>(text));
    });
}

std::optional<Response> RadareManager::OpenEnvelope(const std::string& text,
                                                    const std::function<void(const Json&)>& readData) {
    // Null means no failure: an empty text leaves the reply record at its defaults, whose code is
    // 0.
    if (text.empty()) return std::nullopt;
    try {
        const Json envelope = ParseJson(text);
        // A Response starts with code 0, which means success, so a reply without an integer code
        // is refused before it is read into one.
        if (!envelope.contains("code") || !envelope["code"].is_number_integer())
            throw RecordError("the reply has no code");
        if (const auto status = FromJson<Response>(envelope); status.code != 0) return status;
        // Runs inside the try, so a RecordError from unreadable data also becomes kNoReply;
        // GenerateResponse then drops the half-filled record.
        if (envelope.contains("data")) readData(envelope["data"]);
        return std::nullopt;
    } catch (const RecordError& error) {
        return Response{Response::kNoReply, error.what()};
    }
}

}  // namespace bf::QUENTARO::RADARE
