/*
 * Sends requests through Emscripten's fetch and keeps each callback in `running`, under its fetch,
 * until the answer comes. Success and error both arrive in `Finished`, which builds the response
 * and hands it to `Answer`. `CancelAll` ends in `Answer` too, so a callback is taken out of the
 * map in one place and runs once. After cancelling, `Send` answers at once with a failure.
 */
#include "platform/http/browser/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "support/text/Strings.h"

namespace bf::platform {
namespace {

/// The response's headers come as one text of "Name: value" lines.
std::map<std::string, std::string> HeadersOf(emscripten_fetch_t* fetch) {
    // One more byte for the null that ends the text; the loop below stops at it.
    std::string text(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    std::map<std::string, std::string> headers;
    for (size_t at = 0; at < text.size();) {
        // For "A: 1\r\nB: 2\r\n" the lines end at 4 and 10. The next search starts at 12, finds
        // the closing null there and ends the loop after an empty line. `npos` is the largest
        // value, so `min` picks whichever mark is found.
        const size_t end = std::min(text.find("\r\n", at), text.find('\0', at));
        const std::string_view line = std::string_view(text).substr(at, end - at);
        // Split at the first colon, so a value such as an address keeps its own.
        if (const size_t colon = line.find(':'); colon != line.npos) {
            std::string_view value = line.substr(colon + 1);
            while (value.starts_with(' ')) value.remove_prefix(1);
            headers[ToLower(std::string(line.substr(0, colon)))] = std::string(value);
        }
        if (end == text.npos || text[end] == '\0') break;
        at = end + 2;
    }
    return headers;
}

HttpResponse Failure(HttpResponse::Result result, std::string error) {
    HttpResponse response;
    response.result = result;
    response.error = std::move(error);
    return response;
}

}  // namespace

FetchHttp::~FetchHttp() { CancelAll(); }

void FetchHttp::Send(HttpRequest request, Callback done) {
    if (cancelled) return done(Failure(HttpResponse::Result::ConnectionError, "cancelled"));
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, request.formBody ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned>(request.timeout.count());
    // Added before the pointers are gathered, since a growing vector may move its strings and
    // leave earlier pointers dangling.
    if (request.formBody) request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    // The fetch reads the headers and the body before it returns.
    std::vector<const char*> headers;
    // Names and values take turns and a null ends them: one header gives name, value, null.
    for (const auto& [name, value] : request.headers) headers.insert(headers.end(), {name.c_str(), value.c_str()});
    headers.push_back(nullptr);
    attributes.requestHeaders = headers.data();
    if (request.formBody) {
        attributes.requestData = request.formBody->data();
        attributes.requestDataSize = request.formBody->size();
    }
    // `Finished` is a plain callback without an object, and finds its way back through this
    // pointer.
    attributes.userData = this;
    attributes.onsuccess = Finished;
    attributes.onerror = Finished;
    if (emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str())) {
        running.emplace(fetch, std::move(done));
    } else {
        done(Failure(HttpResponse::Result::ConnectionError, "the browser refused the request"));
    }
}

void FetchHttp::Finished(emscripten_fetch_t* fetch) {
    auto& self = *static_cast<FetchHttp*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    // Status 0 means that no HTTP answer came, so there are no headers or body to read.
    if (fetch->status == 0) {
        response = Failure(HttpResponse::Result::ConnectionError, "no answer from " + std::string(fetch->url));
    } else {
        response.headers = HeadersOf(fetch);
        response.body.assign(fetch->data, fetch->numBytes);
        if (fetch->status >= 400) {
            response.result = HttpResponse::Result::ProtocolError;
            response.error = "status " + std::to_string(fetch->status);
        }
    }
    self.Answer(fetch, std::move(response));
}

void FetchHttp::Answer(emscripten_fetch_t* fetch, HttpResponse response) {
    const auto found = running.find(fetch);
    // Closing a fetch still under way reports an error for it, which can lead back here through
    // `Finished`. The entry is erased before the close, so that second call ends at this line.
    if (found == running.end()) return;
    Callback done = std::move(found->second);
    running.erase(found);
    // The close frees the fetch and its data, which `Finished` has copied by now. The callback
    // comes last, so it may send again or cancel without disturbing this one.
    emscripten_fetch_close(fetch);
    done(std::move(response));
}

void FetchHttp::CancelAll() {
    // Set before the loop, so that a callback that sends again gets a failure and adds nothing to
    // the map; otherwise the loop might not end.
    cancelled = true;
    while (!running.empty()) {
        // Starts from the first entry each time, as `Answer` erases it and a callback may change
        // the map further.
        Answer(running.begin()->first, Failure(HttpResponse::Result::ConnectionError, "cancelled"));
    }
}

}  // namespace bf::platform
