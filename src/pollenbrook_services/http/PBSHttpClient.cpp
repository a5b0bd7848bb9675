/*
 * Runs HTTP transfers through libcurl's multi interface. SendAsync builds a Transfer on the
 * caller's thread and queues it with the Worker, whose one thread starts it, drives it and settles
 * its task. The mutex guards the waiting list, while the running list belongs to that thread;
 * others reach it through curl_multi_wakeup. During a transfer libcurl calls the static callbacks,
 * which gather the reply and set flags, and Finish reads those flags to tell a deliberate stop
 * from a failure.
 */
#include "pollenbrook_services/http/PBSHttpClient.h"

#include <curl/curl.h>

#include <list>
#include <thread>

#include "pollenbrook_services/logging/Logger.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace {

constexpr int kSwitchingProtocols = 101;

/// One attempt, from its set-up to its reply.
class Transfer {
public:
    Transfer(const PBSHttpRequestMessage& message, Duration timeout, const std::string& trustedCertificates) {
        Set(CURLOPT_URL, message.RequestUri.c_str());
        Set(CURLOPT_CUSTOMREQUEST, message.Method.c_str());
        // CURLOPT_CUSTOMREQUEST changes just the word sent. Without this, libcurl would wait for
        // the content that a HEAD reply announces but does not carry.
        Set(CURLOPT_NOBODY, long{message.Method == "HEAD"});
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        Set(CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        // The transfer's 0 is none, so a zero limit takes the least it has.
        Set(CURLOPT_TIMEOUT_MS, IsInfinite(timeout) ? 0L : std::max<long>(timeout.count(), 1));
        // Keeps libcurl from using signals for time-outs, which does not work reliably with
        // several threads.
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeaderLine);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Transfer::OnContent);
        Set(CURLOPT_WRITEDATA, this);
        if (!trustedCertificates.empty()) Set(CURLOPT_CAINFO, trustedCertificates.c_str());
        SetBody(message);
        SetHeaders(message);
    }
    // libcurl holds pointers to this object and its members, so it must stay at one address;
    // ownership moves by unique_ptr instead.
    Transfer(const Transfer&) = delete;

    ~Transfer() {
        curl_easy_cleanup(handle);
        curl_slist_free_all(headers);
    }

    // The order matters. An oversized reply and an upgrade both stop the transfer from a callback,
    // which libcurl reports as a write error, so the flags must explain the code before its
    // general message is used.
    void Finish(CURLcode code) {
        completer.SetFrom([&] {
            if (code == CURLE_OPERATION_TIMEDOUT) throw CancelledException("The request has timed out.");
            if (oversized) throw TransportException("The reply is too large.");
            if (code != CURLE_OK && !upgraded) throw TransportException(curl_easy_strerror(code));
            return std::move(reply);
        });
    }

    CURL* const handle = curl_easy_init();
    TaskCompleter<HttpReply> completer;
    CancellationToken cancellation;
    // Its destructor waits for a callback running on another thread, so a wake-up cannot outlast
    // the transfer.
    std::optional<std::stop_callback<std::function<void()>>> onCancel;

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        // The function is variadic and converts nothing, so a numeric option must arrive as a
        // long, hence 1L and the casts.
        curl_easy_setopt(handle, option, value);
    }

    void SetBody(const PBSHttpRequestMessage& message) {
        // These methods state a length even when they have no body.
        if (!message.Body && message.Method != "POST" && message.Method != "PUT" && message.Method != "PATCH") return;
        if (message.Body) body = PBSUtil::GZipCompress(*message.Body);
        // The size must be explicit, as compressed data may contain zero bytes. libcurl does not
        // copy the data, which is why `body` is a member.
        Set(CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        Set(CURLOPT_POSTFIELDS, body.data());
    }

    void SetHeaders(const PBSHttpRequestMessage& message) {
        // To libcurl, "Name:" removes a header of its own making and "Name;" sends an empty one.
        Strings lines{"Accept: application/json", "Content-Type:", "Expect:"};
        if (message.Body) lines.push_back("Content-Encoding: gzip");
        for (const auto& [name, value] : message.Headers)
            lines.push_back(value.empty() ? name + ";" : name + ": " + value);
        // Each line is copied into the list, but the list itself is not copied by libcurl and is
        // freed after the handle.
        for (const auto& line : lines) headers = curl_slist_append(headers, line.c_str());
        Set(CURLOPT_HTTPHEADER, headers);
    }

    static size_t OnHeaderLine(char* data, size_t, size_t size, Transfer* self) {
        const std::string_view line = bf::Trim({data, size});
        HttpReply& reply = self->reply;
        if (line.starts_with("HTTP/") && line.size() >= 12) {
            // In "HTTP/1.1 200 OK" the code is at 9 to 11 and the reason follows from 12.
            // Replacing the whole reply drops the headers of an interim response, such as a 100.
            reply = {bf::ParseNumber<int>(line.substr(9, 3)).value_or(0), std::string(bf::Trim(line.substr(12)))};
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            reply.Headers.emplace_back(line.substr(0, colon), bf::Trim(line.substr(colon + 1)));
        }
        // What follows an upgrade is no longer HTTP, so the transfer stops there.
        self->upgraded = line.empty() && reply.StatusCode == kSwitchingProtocols;
        // A count other than `size` makes libcurl abort the transfer.
        return self->upgraded || !self->Admit(size) ? 0 : size;
    }

    static size_t OnContent(char* data, size_t, size_t size, Transfer* self) {
        if (!self->Admit(size)) return 0;
        self->reply.Content.append(data, size);
        return size;
    }

    bool Admit(size_t bytes) {
        // Headers and content count towards one total. Exactly 16 << 20 = 16777216 bytes still
        // pass; the piece that exceeds this is not appended.
        oversized = (received += bytes) > PBSHttpClient::kLargestReply;
        return !oversized;
    }

    curl_slist* headers = nullptr;
    std::string body;
    HttpReply reply;
    size_t received = 0;
    bool oversized = false;
    bool upgraded = false;
};

}  // namespace

class PBSHttpClient::Worker {
public:
    // The thread may be asleep in its poll, so it is woken after the stop request. It uses `multi`
    // until it ends, so the join must come before the cleanup.
    ~Worker() {
        thread.request_stop();
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Add(std::unique_ptr<Transfer> transfer) {
        // Set up before the transfer is queued, since the worker may finish and destroy it right
        // after. The callback merely wakes the worker, as other threads may not touch the
        // transfer's handle.
        transfer->onCancel.emplace(transfer->cancellation, [this] { curl_multi_wakeup(multi); });
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(transfer));
        curl_multi_wakeup(multi);
    }

private:
    using Transfers = std::list<std::unique_ptr<Transfer>>;

    // An exception that left this function would end the process, so a failed turn is logged and
    // the loop goes on. After a stop, the remaining handles are detached before the destructor
    // cleans up `multi`.
    void Run(std::stop_token stop) {
        while (!stop.stop_requested()) {
            try {
                Turn();
            } catch (...) {
                LoggerFactory::GetServiceLogger<PBSHttpClient>().LogException(std::current_exception());
            }
        }
        while (!running.empty()) Take(running.begin());
    }

    void Turn() {
        StartWaiting();
        for (auto next = running.begin(); next != running.end();) {
            // Take erases this node, so `next` has to move on first.
            const auto transfer = next++;
            if ((*transfer)->cancellation.stop_requested()) Take(transfer)->completer.SetCancel();
        }
        int count = 0;
        curl_multi_perform(multi, &count);
        while (const CURLMsg* done = curl_multi_info_read(multi, &count)) {
            // Copied now, because detaching the handle in Take invalidates the message.
            const CURLcode code = done->data.result;
            Take(std::ranges::find(running, done->easy_handle, [](auto& transfer) {
                return transfer->handle;
            }))->Finish(code);
        }
        // Returns early on socket activity, a libcurl timer or a wake-up, even one sent before the
        // poll began; the minute is just an upper bound.
        curl_multi_poll(multi, nullptr, 0, 60'000, nullptr);
    }

    void StartWaiting() {
        std::lock_guard lock(mutex);
        for (const auto& transfer : waiting) curl_multi_add_handle(multi, transfer->handle);
        running.splice(running.end(), waiting);
    }

    std::unique_ptr<Transfer> Take(Transfers::iterator place) {
        auto transfer = std::move(*place);
        running.erase(place);
        curl_multi_remove_handle(multi, transfer->handle);
        return transfer;
    }

    // The global set-up must come before other libcurl calls. Transfers are built in SendAsync,
    // when the client already has its worker.
    CURLM* const multi = (curl_global_init(CURL_GLOBAL_DEFAULT), curl_multi_init());
    std::mutex mutex;
    Transfers waiting;
    Transfers running;
    // Declared last because it starts at once and uses the members above.
    std::jthread thread{[this](std::stop_token stop) { Run(stop); }};
};

PBSHttpClient::PBSHttpClient(std::string trustedCertificates)
    : trustedCertificates(std::move(trustedCertificates)), worker(std::make_unique<Worker>()) {}

// Defined here, where Worker is complete, as unique_ptr needs that to delete it.
PBSHttpClient::~PBSHttpClient() = default;

Task<HttpReply> PBSHttpClient::SendAsync(const PBSHttpRequestMessage& message, Duration timeout,
                                         CancellationToken cancellation) {
    auto transfer = std::make_unique<Transfer>(message, timeout, trustedCertificates);
    transfer->cancellation = std::move(cancellation);
    // Taken before the transfer is handed over, since the worker may complete and destroy it at
    // any time after that.
    auto reply = transfer->completer.Task();
    // A call cancelled before it is sent fails at once, as each attempt that its retries make after the cancellation.
    if (transfer->cancellation.stop_requested()) {
        transfer->completer.SetCancel();
        return reply;
    }
    worker->Add(std::move(transfer));
    return reply;
}

}  // namespace pollenbrook
