#include "server/Exchange.h"

#include <fmt/format.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>

#include "platform/database/ServerProtocol.h"
#include "platform/database/TreeShape.h"
#include "server/Pool.h"
#include "server/Turns.h"

namespace bf::server {
namespace {

namespace asio = boost::asio;
namespace protocol = platform::server_protocol;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr size_t kMaxOpBytes = 32;
constexpr size_t kMaxUserBytes = 64;
constexpr size_t kMaxSecretBytes = 128;
/// How long a connection may hold the turn to change a node, from when it was given: a round trip and the change.
constexpr auto kTurnTime = std::chrono::seconds(1);
/// Beyond this wait for its turn, a game has given up on its call.
constexpr auto kLongestTurnWait = std::chrono::seconds(8);
/// Lists and maps within one another in a request: as many as in an answer, since a transaction sends back the node
/// that it read, whose rows' paths may nest it deeper than an update's three levels around a value's deepest.
constexpr int kMaxRequestLevels = protocol::kMaxAnswerDepth;
/// What a request in hand holds of the memory for requests for each byte of its text: the text, and its parsed form
/// at most, whose every value takes one or two bytes of the text. A megabyte of nested lists of empty maps, the
/// largest shape, parsed into 30 MB; one of empty maps into 21 MB, of empty texts into 24 MB.
constexpr size_t kHeldPerByte = 40;

Hub::Device DeviceOf(const Caller& caller) { return {caller.user, caller.secret}; }

bool Contains(const std::string& ancestor, const std::string& path) {
    return ancestor.empty() || path == ancestor || path.starts_with(ancestor + "/");
}

}  // namespace

Exchange::Exchange(const Shared& shared, asio::any_io_executor strand)
    : shared(shared), strand(strand), turnTimer(strand), paceTimer(strand) {
    Heard();
}

void Exchange::Heard() { heardAt = Clock::now().time_since_epoch().count(); }

Clock::duration Exchange::Quiet() const { return Clock::now() - Clock::time_point(Clock::duration(heardAt.load())); }

void Exchange::Overtake() {
    asio::post(strand, [self = shared_from_this()] {
        if (!self->ended) self->Close();
    });
}

void Exchange::Revoked(const Hub::Device& device) {
    asio::post(strand, [self = shared_from_this(), device] {
        if (self->ended) return;
        if (self->answering && self->settling == device)
            self->endedWhileSettling = true;
        else if (DeviceOf(self->caller) == device)
            self->Close();
    });
}

Exchange::~Exchange() {
    for (const std::string& path : subscriptions) shared.hub.Unwatch(this, path);
    // Each connection leaves by itself, rather than the next one to join looking through all the others for those
    // that have ended: with 8,000 connections open, each new one held every request's lock that long.
    shared.hub.Leave(this);
    if (!turn.empty()) shared.turns.Release(turn, this);
    LeaveAddress();
    LeavePlayer();
}

bool Exchange::Enter(const std::string& from) {
    const std::string client = Hub::ClientOf(from);
    if (!shared.hub.EnterAddress(client)) return false;
    address = client;
    Refill(shared.settings.limits.requestBurst);
    bytes = Allowance(static_cast<double>(shared.settings.limits.bytesPerSecond));
    answerBytes = Allowance(static_cast<double>(shared.settings.limits.answerBytesPerSecond));
    return true;
}

void Exchange::Refill(double burst) {
    tokens = burst;
    refilledAt = Clock::now();
}

size_t Exchange::MessageLimit() const {
    return caller.user.empty() ? shared.settings.limits.bytesBeforeSignIn : protocol::kMaxUpdateBytes;
}

bool Exchange::TakeToken(double burst) {
    const auto now = Clock::now();
    tokens = std::min(burst, tokens + std::chrono::duration<double>(now - refilledAt).count() *
                                          shared.settings.limits.requestsPerSecond);
    refilledAt = now;
    if (tokens < 1) return false;
    tokens -= 1;
    return true;
}

Clock::duration Exchange::Pace(size_t size) {
    return std::max({bytes.Spend(static_cast<double>(size)), shared.hub.SpendBytes(address, size),
                     answersPaidAt - Clock::now(), shared.hub.AnswersOwed(address)});
}

void Exchange::Changed(const std::vector<std::string>& paths) {
    std::set<std::string> touched;
    {
        std::lock_guard lock(watching);
        for (const std::string& path : paths)
            for (const std::string& watched : subscriptions)
                if (Contains(watched, path))
                    touched.insert(path);
                else if (Contains(path, watched))
                    touched.insert(watched);
    }
    if (touched.empty()) return;
    asio::post(strand, [self = shared_from_this(), touched = std::move(touched)] {
        self->Send(json{{"changed", touched}}.dump(-1, ' ', false, json::error_handler_t::replace));
    });
}

void Exchange::Handle(std::string text) {
    // A message read once the connection has ended, as one read while the answer before it was being cut off, is
    // dropped: a request in hand would keep the connection watching for its game's close, and so open, for good.
    if (ended) return;
    Heard();
    const uint64_t step = ++serial;
    answering = true;
    id = nullptr;
    const auto wait = Pace(text.size());
    if (wait <= Clock::duration::zero()) return Hold(step, std::move(text));
    // The message waits, unread, and the connection reads no other meanwhile: its sender waits with it.
    paceTimer.expires_after(wait);
    paceTimer.async_wait([self = shared_from_this(), step, text = std::move(text)](boost::system::error_code error) {
        if (!error) self->Hold(step, std::move(text));
    });
}

void Exchange::Hold(uint64_t step, std::string text) {
    const size_t bytes = text.size() * kHeldPerByte;
    // Shared, so that the text goes along with its call however often the call is moved or copied.
    auto held = std::make_shared<const std::string>(std::move(text));
    shared.hub.HoldMemory(bytes, [self = shared_from_this(), step, held](std::shared_ptr<Hub::Memory> memory) {
        asio::dispatch(self->strand, [self, step, held, memory = std::move(memory)]() mutable {
            // The connection has ended meanwhile: the memory goes on to the next request at once.
            if (!self->ended) self->Guarded(step, [&] { self->Take(*held, std::move(memory)); });
        });
    });
}

template <class Step>
void Exchange::Guarded(uint64_t step, Step&& run) noexcept {
    try {
        try {
            run();
        } catch (const Refusal& refusal) {
            Finish(step, {{"error", refusal.what()}, {"kind", refusal.kind}});
        } catch (const std::exception& error) {
            Finish(step,
                   {{"error", fmt::format("the request cannot be taken: {}", error.what())}, {"kind", KindOf(error)}});
        }
    } catch (...) {
        // Not even the refusal could be made, for want of memory: the connection is cut off.
        Ended();
    }
}

void Exchange::Finish(uint64_t step, json fields) {
    if (step != serial || !answering) return;
    const Settled settled = Settle();
    if (settled == Settled::CloseInstead) return;
    answering = false;
    fields["id"] = id;
    if (!fields.contains("error")) fields["ok"] = true;
    std::string text = fields.dump(-1, ' ', false, json::error_handler_t::replace);
    const size_t size = text.size();
    Send(std::move(text));
    answersPaidAt = Clock::now() +
                    std::max(answerBytes.Spend(static_cast<double>(size)), shared.hub.SpendAnswerBytes(address, size));
    if (settled == Settled::AnswerThenClose) return CloseOnceSent();
    Next();
}

void Exchange::Take(const std::string& text, std::shared_ptr<Hub::Memory> memory) {
    const uint64_t step = serial;
    // A deep text is refused for the cost of one look at it, before the parser and whatever walks the parsed value.
    if (!platform::tree_shape::NestsWithin(text, kMaxRequestLevels))
        throw Refusal(protocol::kInvalid, "a request nested too deeply");
    json request = json::parse(text, nullptr, false);
    if (!request.is_object() || !request.contains("id") || !request["id"].is_number_unsigned())
        throw Refusal(protocol::kInvalid, "a request is a JSON object with a numeric \"id\"");
    id = request["id"];
    if (!TakeToken(shared.settings.limits.requestBurst))
        throw Refusal(protocol::kSlowDown, "too many requests on this connection: slow down");
    if (!shared.hub.TakeRequest(address))
        throw Refusal(protocol::kSlowDown, "too many requests from this address: slow down");
    const std::string op = TextField(request, "op", kMaxOpBytes);
    // Only a save may carry a whole record; its share of bytes was spent before the parse, as every request's is.
    if (text.size() > protocol::kMaxRequestBytes && op != "update")
        throw Refusal(protocol::kInvalid, "a request larger than 1 MiB that is no update");
    if (op == "subscribe" || op == "unsubscribe") {
        const std::string path = shared.requests.SubscriptionPath(request, caller);
        std::lock_guard lock(watching);
        if (op == "unsubscribe") {
            if (subscriptions.erase(path)) shared.hub.Unwatch(this, path);
        } else if (static_cast<int>(subscriptions.size()) >= shared.settings.limits.subscriptionsPerConnection) {
            throw Refusal(protocol::kLimit, "too many subscriptions on one connection");
        } else if (subscriptions.insert(path).second) {
            shared.hub.Watch(this, path);
        }
        return Finish(step, json::object());
    }
    Caller acting = caller;
    if (op == "hello") {
        // Compared as JSON, so that a version of another type or beyond any integer is only another version.
        const auto version = request.find("version");
        // The answer names the server's version, so that a game older than its server can tell its player to update.
        if (version == request.end() || *version != protocol::kVersion)
            return Finish(step, {{"error", "this server speaks another version of the protocol"},
                                 {"kind", protocol::kInvalid},
                                 {"version", protocol::kVersion}});
        acting = request.contains("user")
                     ? Caller{TextField(request, "user", kMaxUserBytes), TextField(request, "secret", kMaxSecretBytes)}
                     : Caller{};
    }
    // Checking an account's secret costs the database a slow hash: the address and the account each have a share.
    if (const auto account = shared.requests.HashedAccount(op, request, acting);
        account && !shared.hub.TakeSignIn(address, *account))
        throw Refusal(protocol::kSlowDown, "too many sign-ins with an account: slow down");
    if (op == "begin_transact") return AwaitTurn(step, request);
    settlingDeletion = op == "delete_user";
    if (op == "hello" && !acting.user.empty()) {
        settling = DeviceOf(acting);
        shared.hub.AwaitDevice(acting.user, acting.secret, this);
    } else if (settlingDeletion) {
        settling = DeviceOf(caller);
    }
    // Every game of a week joins through the one node of its counts, which its join holds only while the database
    // runs it; the joins go before the saves, so that none waits behind them with the node free. So does the
    // transaction that ends the connection's turn, which the player's other games wait for; whatever else comes in a
    // turn waits its place among the others' requests. A read waits for no flush of the log, so it does not wait
    // behind the saves that do.
    const bool endsTurn = op == "transact" && !turn.empty() && request.value("path", json()) == turn;
    Dispatch(step, op, {std::move(memory), std::move(request)}, acting,
             endsTurn       ? Precedence::Turn
             : op == "join" ? Precedence::Join
             : op == "read" ? Precedence::Read
                            : Precedence::Normal);
}

/// Reads the node once it is this connection's turn to change it.
void Exchange::AwaitTurn(uint64_t step, const json& request) {
    const Limits& limits = shared.settings.limits;
    const std::string path = TextField(request, "path", limits.nameBytes * limits.depth);
    if (!MayTransact(CheckedNames(path, limits), caller.user))
        throw Refusal(protocol::kRefused, fmt::format("permission denied for \"{}\"", path));
    EndTurn();
    // The wait keeps the connection; one that has gone meanwhile holds its turn until the turn's time is up.
    const auto granted = [self = shared_from_this(), step, path, since = Clock::now()] {
        asio::post(self->strand, [self, step, path, since] {
            self->Guarded(step, [&] {
                // The game has given up by now: its turn passes on at once.
                if (Clock::now() - since > kLongestTurnWait) {
                    self->shared.turns.Release(path, self.get());
                    throw Refusal(protocol::kUnavailable, "the node is busy: try again");
                }
                self->turn = path;
                // The turn's time runs from now, whatever the game sends in it.
                self->turnTimer.expires_after(kTurnTime);
                self->turnTimer.async_wait([self, path](boost::system::error_code error) {
                    if (!error && self->turn == path) self->EndTurn();
                });
                self->Dispatch(step, "read", {nullptr, {{"op", "read"}, {"path", path}}}, self->caller,
                               Precedence::Turn);
            });
        });
    };
    if (!shared.turns.Wait(path, this, address, granted))
        throw Refusal(protocol::kSlowDown, "this address already waits to change the node");
}

/// A hello checked before its device's secret ended is answered after its end; a deletion that waited meanwhile may
/// be refused for it. Either leaves the connection acting for the device, unless it is ended now, as it would have
/// been had the end come a moment later: a hello unanswered, and a deletion once its refusal has gone, since a game
/// that hears no answer to its deletion must take it to have been done.
Exchange::Settled Exchange::Settle() {
    if (settling.first.empty()) return Settled::Answer;
    shared.hub.Settled(this);
    const Hub::Device device = std::exchange(settling, {});
    if (!std::exchange(endedWhileSettling, false) || DeviceOf(caller) != device) return Settled::Answer;
    if (settlingDeletion) return Settled::AnswerThenClose;
    answering = false;
    Close();
    return Settled::CloseInstead;
}

void Exchange::EndTurn() {
    if (turn.empty()) return;
    shared.turns.Release(std::exchange(turn, {}), this);
    turnTimer.cancel();
}

void Exchange::Ended() {
    ended = true;
    EndTurn();
    // Its place is given back at once rather than when its last handler is done or the database reaches its request,
    // since its game is connecting again meanwhile; an answer that comes after reaches nobody.
    if (std::exchange(answering, false)) shared.pool.Withdraw(this);
    LeaveAddress();
    LeavePlayer();
}

void Exchange::LeaveAddress() {
    if (!address.empty() && !std::exchange(leftAddress, true)) shared.hub.LeaveAddress(address);
}

void Exchange::LeavePlayer() {
    if (!counted.empty()) shared.hub.LeaveDevice(std::exchange(counted, {}), this);
}

/// The player is the one the connection has signed in as: a hello that only names one holds nothing of theirs.
Holder Exchange::HeldFor() const { return {address, caller.user}; }

void Exchange::Dispatch(uint64_t step, const std::string& op, InHand request, const Caller& acting,
                        Precedence precedence) {
    // Shared, not copied: a copy of a parsed value is as deep a recursion as the value.
    const auto inHand = std::make_shared<const InHand>(std::move(request));
    const auto held = std::shared_ptr<const json>(inHand, &inHand->request);
    auto self = shared_from_this();
    auto answered = [self, step, op, held, acting](json answer) {
        asio::post(self->strand, [self, step, op, held, acting, answer = std::move(answer)]() mutable {
            self->Guarded(step, [&] { self->Answered(step, op, *held, acting, std::move(answer)); });
        });
    };
    // A save may share a transaction with others.
    const bool posted =
        op == "update"
            ? shared.pool.PostSave(
                  this, HeldFor(), [self, held, acting] { return self->shared.requests.CheckedSave(*held, acting); },
                  std::move(answered))
            : shared.pool.Post(
                  this, precedence == Precedence::Turn ? std::nullopt : std::optional(HeldFor()),
                  [self, held, acting](platform::PgConnection& database) {
                      return self->shared.requests.Run(database, *held, acting, self->address);
                  },
                  std::move(answered),
                  precedence == Precedence::Read     ? Pool::Lane::Read
                  : precedence != Precedence::Normal ? Pool::Lane::Urgent
                                                     : Pool::Lane::Normal);
    if (!posted) throw Refusal(protocol::kUnavailable, "the server is busy: try again");
}

void Exchange::Answered(uint64_t step, const std::string& op, const json& request, const Caller& acting, json answer) {
    // A save of this connection came after one of a later connection of the same device, as a save that hung in a
    // game server once the game had given up on it does. Its game, if it is still on this connection (another game on
    // the same device), connects again and saves anew; the hung one's game hears nothing either way.
    if (answer.contains("superseded")) {
        answering = false;
        return Close();
    }
    if (op == "hello" && !answer.contains("error")) SignIn(acting, answer);
    // A player deleted is nobody: the connection hears of nothing of theirs again, and asks as nobody.
    if (op == "delete_user" && !answer.contains("error")) SignIn(Caller{}, answer);
    // A transaction ends the turn, written or not: a game that tries again waits its turn again.
    if (op == "transact") EndTurn();
    if (answer.value("joined", false)) {
        answer.erase("joined");
        return AnswerOnceJoined(step, request.at("path").get<std::string>(), std::move(answer));
    }
    Finish(step, std::move(answer));
}

/// Answers a join once it is told of and on disk. The node is free already, so that the next game's join need not
/// wait for the disk; this waits among the other requests.
void Exchange::AnswerOnceJoined(uint64_t step, const std::string& path, json joined) {
    auto self = shared_from_this();
    // Owned by no connection, so that it is never withdrawn: the join is made, and the games that watch its board are
    // told of it, whether or not its own game is still there to be answered.
    const bool posted = shared.pool.Post(
        nullptr, HeldFor(),
        [self, path](platform::PgConnection& database) {
            self->shared.requests.Joined(database, path);
            return json::object();
        },
        [self, step, joined = std::move(joined)](json answer) {
            asio::post(self->strand, [self, step, joined, answer = std::move(answer)]() mutable {
                self->Guarded(step, [&] { self->Finish(step, answer.contains("error") ? std::move(answer) : joined); });
            });
        });
    // Made but perhaps not yet on disk: the game asks again and is answered the same channel once it is.
    if (!posted) throw Refusal(protocol::kUnavailable, "the server is busy: try again");
}

/// A connection acts for one user at a time; what it watched belonged to the one before.
void Exchange::SignIn(const Caller& next, json& answer) {
    if (next.user != caller.user) {
        // A connection that has ended takes no place.
        if (!next.user.empty() && (ended || !shared.hub.EnterDevice(next.user, next.secret, weak_from_this()))) {
            answer = {{"error", "too many connections of this player"}, {"kind", protocol::kLimit}};
            return;
        }
        LeavePlayer();
        counted = next.user;
        std::lock_guard lock(watching);
        for (const std::string& path : subscriptions) shared.hub.Unwatch(this, path);
        subscriptions.clear();
    }
    caller = next;
    caller.signIn = answer.value("sign_in", "");
    answer.erase("sign_in");
}

}  // namespace bf::server
