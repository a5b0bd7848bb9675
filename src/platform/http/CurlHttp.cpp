/*
 * Runs each web request as one blocking libcurl transfer on the worker, where the callback is
 * called too. `Send` only queues the job, and `Perform` sets up a fresh handle, runs it and turns
 * the outcome into an `HttpResponse`. The queued job keeps a plain pointer to this object, which
 * must therefore outlive it. Transfers share one `cancelled` flag, which is never cleared, so
 * requests after `CancelAll` fail as well.
 */
#include "platform/http/CurlHttp.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "platform/Worker.h"
#include "support/text/Strings.h"

namespace bf::platform {
namespace {

// 16 << 20 is 16,777,216 bytes; a body of exactly that size still passes.
constexpr size_t kMaxBodyBytes = 16 << 20;
constexpr int kFirstErrorStatus = 400;

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

size_t AppendBody(char* bytes, size_t, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    // Taking fewer bytes than were offered makes curl end the transfer with a write error, so a
    // body over the limit becomes a connection error and not a shortened answer.
    if (body.size() + count > kMaxBodyBytes) return 0;
    body.append(bytes, count);
    return count;
}

// Curl calls this again and again during a transfer, and an answer other than zero aborts it.
int AbortWhenSet(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

/// A line break would let a header's text add headers of its own.
bool HasLineBreak(const std::pair<std::string, std::string>& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
}

HeaderList ToHeaderList(const HttpRequest& request) {
    curl_slist* list = nullptr;
    // Curl copies the text, so the temporary string may go at once. Without headers the list stays
    // null.
    for (const auto& [name, value] : request.headers) list = curl_slist_append(list, (name + ": " + value).c_str());
    return {list, curl_slist_free_all};
}

void ReadStatusAndHeaders(CURL* curl, HttpResponse& response) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    for (curl_header* header = nullptr; (header = curl_easy_nextheader(curl, CURLH_HEADER, -1, header));) {
        // Where a name comes more than once, the last value stays.
        response.headers[ToLower(header->name)] = header->value;
    }
    // A 302 stays a success, while a 404 becomes a protocol error that keeps its headers and body.
    if (response.status < kFirstErrorStatus) return;
    response.result = HttpResponse::Result::ProtocolError;
    response.error = fmt::format("HTTP status {}", response.status);
}

HttpResponse ConnectionError(std::string error) {
    HttpResponse response;
    response.result = HttpResponse::Result::ConnectionError;
    response.error = std::move(error);
    return response;
}

}  // namespace

CurlHttp::CurlHttp(Worker& networkWorker, std::string certificates)
    : worker(networkWorker), certificateFile(std::move(certificates)) {}

void CurlHttp::Send(HttpRequest request, Callback done) {
    // A static is initialized once, even with several threads here, and before the first job is
    // queued.
    [[maybe_unused]] static const CURLcode initialized = curl_global_init(CURL_GLOBAL_DEFAULT);
    worker.Post([this, request = std::move(request), done = std::move(done)] { done(Perform(request)); });
}

HttpResponse CurlHttp::Perform(const HttpRequest& request) {
    if (std::ranges::any_of(request.headers, HasLineBreak)) return ConnectionError("A header holds a line break");
    HttpResponse response;
    const Handle handle(curl_easy_init(), curl_easy_cleanup);
    const HeaderList headers = ToHeaderList(request);
    CURL* curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which are not fit for a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // Progress is off by default, and without this line curl would never call `AbortWhenSet`.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenSet);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled);
    if (!certificateFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, certificateFile.c_str());
    // This also makes the request a POST. Curl keeps the pointer without copying the text, so
    // `request` must live until the transfer ends.
    if (request.formBody) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.formBody->c_str());

    // A failure gives a new response, so part of a body received before it is dropped.
    if (const CURLcode code = curl_easy_perform(curl); code != CURLE_OK)
        return ConnectionError(curl_easy_strerror(code));
    ReadStatusAndHeaders(curl, response);
    return response;
}

}  // namespace bf::platform
