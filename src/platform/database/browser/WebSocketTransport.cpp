#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <deque>
#include <map>
#include <regex>

#include "platform/database/ServerProtocol.h"
#include "platform/database/ServerTransport.h"

namespace bf::platform {
namespace {

// The page's WebSockets, by a number of the transport's: the page keeps each one's messages until the transport
// takes them, and tells it of every event.
// clang-format off
EM_JS(int, OpenSocket, (int handle, const char* address), {
    Module.serverSockets = Module.serverSockets || {};
    try {
        const socket = new WebSocket(UTF8ToString(address));
        const kept = { socket: socket, inbox: [] };
        Module.serverSockets[handle] = kept;
        socket.onopen = () => Module._bf_SocketEvent(handle, 0);
        socket.onmessage = (event) => {
            if (typeof event.data !== "string") return;
            kept.inbox.push(event.data);
            Module._bf_SocketEvent(handle, 0);
        };
        socket.onclose = () => Module._bf_SocketEvent(handle, 1);
        socket.onerror = () => Module._bf_SocketEvent(handle, 1);
        return 1;
    } catch (error) {
        return 0;
    }
});

EM_JS(int, SocketIsOpen, (int handle), {
    const kept = Module.serverSockets[handle];
    return kept && kept.socket.readyState === 1 ? 1 : 0;
});

EM_JS(int, NextMessageBytes, (int handle), {
    const kept = Module.serverSockets[handle];
    return kept && kept.inbox.length ? lengthBytesUTF8(kept.inbox[0]) : -1;
});

EM_JS(void, TakeMessage, (int handle, char* into, int bytes), {
    stringToUTF8(Module.serverSockets[handle].inbox.shift(), into, bytes + 1);
});

EM_JS(int, SendOnSocket, (int handle, const char* text), {
    const kept = Module.serverSockets[handle];
    if (!kept || kept.socket.readyState !== 1) return 0;
    kept.socket.send(UTF8ToString(text));
    return 1;
});

EM_JS(void, CloseSocket, (int handle), {
    const kept = Module.serverSockets[handle];
    if (!kept) return;
    delete Module.serverSockets[handle];
    kept.socket.onopen = kept.socket.onmessage = kept.socket.onclose = kept.socket.onerror = null;
    kept.socket.close();
});
// clang-format on

class BrowserTransport;
std::map<int, BrowserTransport*>& Transports() {
    static std::map<int, BrowserTransport*> transports;
    return transports;
}

/// The page's WebSocket. Nothing here waits: each wait keeps its condition, which the socket's events, the deadline's
/// timer and `Wake` test again, and ends from there once it holds. The page can send no ping (the browser answers the
/// server's itself), so a server quiet for `kQuietTime` is asked the protocol's keep-alive instead, and a line that
/// died silently is lost as on the desktop, also while the game makes no call and only watches what changes.
class BrowserTransport : public ServerTransport {
public:
    BrowserTransport() : handle(++lastHandle) { Transports()[handle] = this; }
    ~BrowserTransport() override {
        Close();
        StopTimer(wakeTimer);
        Transports().erase(handle);
    }

    void Open(const std::string& address, Clock::time_point deadline, bool wakeable, Done done) override {
        Close();
        static const std::regex form(R"(wss?://[^ /?#]+(/[^ ]*)?)");
        if (!std::regex_match(address, form))
            return done(std::make_exception_ptr(TransportError("the server's address is not ws://HOST:PORT")));
        if (!OpenSocket(handle, address.c_str()))
            return done(std::make_exception_ptr(TransportError("the page cannot open a WebSocket to the server")));
        open = true;
        Begin(deadline, [this, wakeable, done](bool late) -> Ending {
            if (SocketIsOpen(handle)) {
                Heard();
                return [done] { done(nullptr); };
            }
            const bool givenUp = wakeable && std::exchange(woken, false);
            if (!lost && !late && !givenUp) return nullptr;
            // Before closing, which forgets that the socket was lost.
            const char* why = lost      ? "the server cannot be reached"
                              : givenUp ? "the connection was given up for a call"
                                        : "the server did not answer in time";
            Close();
            return [done, why] { done(std::make_exception_ptr(TransportError(why))); };
        });
    }

    bool IsOpen() const override { return open; }

    void Close() override {
        if (open) CloseSocket(handle);
        open = lost = false;
        inbox.clear();
        condition = nullptr;
        StopTimer(deadlineTimer);
        StopTimer(quietTimer);
    }

    void Send(const std::string& text, Clock::time_point, Done done) override {
        if (open && !lost && SendOnSocket(handle, text.c_str())) return done(nullptr);
        Close();
        done(std::make_exception_ptr(TransportError("the connection to the server was lost")));
    }

    void Receive(Clock::time_point deadline, Received done) override {
        if (!open) return done(std::make_exception_ptr(TransportError("not connected")), std::nullopt);
        Begin(deadline, [this, done](bool late) -> Ending {
            if (!inbox.empty()) {
                std::string message = std::move(inbox.front());
                inbox.pop_front();
                return [done, message = std::move(message)] { done(nullptr, message); };
            }
            if (lost) {
                Close();
                return [done] {
                    done(std::make_exception_ptr(TransportError("the connection to the server was lost")),
                         std::nullopt);
                };
            }
            if (!std::exchange(woken, false) && !late) return nullptr;
            return [done] { done(nullptr, std::nullopt); };
        });
    }

    void Pause(Clock::time_point deadline, bool wakeable, std::function<void()> done) override {
        Begin(deadline, [this, wakeable, done](bool late) -> Ending {
            if (!late && !(wakeable && std::exchange(woken, false))) return nullptr;
            return done;
        });
    }

    /// Never ends a wait before it returns, as it is called by whoever asks for a call, perhaps from the end of one.
    void Wake() override {
        woken = true;
        if (!wakeTimer) wakeTimer = emscripten_set_timeout(&WakeNow, 0, this);
    }

    /// What the page tells of the socket: opened, a message, or its end.
    void Event(bool ended) {
        if (!open) return;
        for (int bytes; (bytes = NextMessageBytes(handle)) >= 0;) {
            if (static_cast<size_t>(bytes) > server_protocol::kMaxAnswerBytes) {
                ended = true;
                break;
            }
            std::string message(bytes, '\0');
            TakeMessage(handle, message.data(), bytes);
            inbox.push_back(std::move(message));
            Heard();
        }
        if (ended) lost = true;
        Check(false);
    }

private:
    /// What ends a wait; none while it goes on.
    using Ending = std::function<void()>;
    using Condition = std::function<Ending(bool late)>;

    /// Ends at once when the condition already holds, and otherwise when an event, the deadline or a wake makes it.
    void Begin(Clock::time_point deadline, Condition next) {
        condition = std::move(next);
        const auto left = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        deadlineTimer = emscripten_set_timeout(&DeadlineNow, std::max(0.0, left), this);
        Check(false);
    }

    void Check(bool late) {
        if (!condition) return;
        // The condition may close the socket, which drops it: it runs from a copy.
        const Condition current = condition;
        Ending ending = current(late);
        if (!ending) return;
        condition = nullptr;
        StopTimer(deadlineTimer);
        ending();
    }

    static void DeadlineNow(void* self) {
        auto& transport = *static_cast<BrowserTransport*>(self);
        transport.deadlineTimer = 0;
        transport.Check(true);
    }

    /// The server was heard from: its silence is counted from now.
    void Heard() {
        heardAt = Clock::now();
        askedAt.reset();
        if (!quietTimer) FollowQuiet(heardAt + kQuietTime);
    }

    /// Looks at the server's silence again at that time, or at once should the page's timers have slept past it.
    void FollowQuiet(Clock::time_point when) {
        const auto left = std::chrono::duration<double, std::milli>(when - Clock::now()).count();
        quietTimer = emscripten_set_timeout(&QuietNow, std::max(0.0, left), this);
    }

    /// Asks a server quiet for `kQuietTime`; one still quiet twice as long, its answer having had `kQuietTime` at
    /// least (a page whose timers were held back, as in a background tab or a phone asleep, asks late), is lost.
    void Quiet() {
        if (!open || lost) return;
        const auto now = Clock::now();
        if (!askedAt) {
            if (now < heardAt + kQuietTime) return FollowQuiet(heardAt + kQuietTime);
            askedAt = now;
            if (SendOnSocket(handle, std::string(server_protocol::kKeepAlive).c_str()))
                return FollowQuiet(std::max(heardAt + 2 * kQuietTime, now + kQuietTime));
        } else if (const auto due = std::max(heardAt + 2 * kQuietTime, *askedAt + kQuietTime); now < due) {
            return FollowQuiet(due);
        }
        lost = true;
        Check(false);
    }

    static void QuietNow(void* self) {
        auto& transport = *static_cast<BrowserTransport*>(self);
        transport.quietTimer = 0;
        transport.Quiet();
    }

    static void WakeNow(void* self) {
        auto& transport = *static_cast<BrowserTransport*>(self);
        transport.wakeTimer = 0;
        transport.Check(false);
    }

    static void StopTimer(long& timer) {
        if (timer) emscripten_clear_timeout(timer);
        timer = 0;
    }

    static inline int lastHandle = 0;
    const int handle;
    bool open = false;
    bool lost = false;
    bool woken = false;
    std::deque<std::string> inbox;
    Condition condition;
    /// When the server was last heard from, and when it was asked for a byte since.
    Clock::time_point heardAt;
    std::optional<Clock::time_point> askedAt;
    long deadlineTimer = 0;
    long wakeTimer = 0;
    long quietTimer = 0;
};

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bf_SocketEvent(int handle, int ended) {
    if (const auto found = Transports().find(handle); found != Transports().end()) found->second->Event(ended != 0);
}

std::unique_ptr<ServerTransport> MakeWebSocketTransport(std::string) { return std::make_unique<BrowserTransport>(); }

}  // namespace bf::platform
