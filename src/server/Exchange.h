#pragma once

#include <atomic>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "server/Hub.h"
#include "server/Requests.h"
#include "server/Session.h"

namespace bf::server {

struct Holder;

/// The requests of one connection, from a message's text to its answer: what each costs is limited before it is paid,
/// then the request is checked, waits for its node's turn or goes to the database's pool. Whatever goes wrong on the
/// way, in any step, becomes that request's answer in one place, and the connection goes on. All its handlers run on
/// one strand; it takes a message only once the one before is answered. The connection that carries the messages
/// derives from it; so does the random-message tool, without a socket.
class Exchange : public Hub::Member, public std::enable_shared_from_this<Exchange> {
public:
    Exchange(const Shared& shared, boost::asio::any_io_executor strand);
    ~Exchange() override;

    /// Takes one message. Its answer goes out through `Send`, and then `Next` asks the connection for another.
    void Handle(std::string text);
    /// Called on the listening thread with the changed paths of a notice that touch what the connection watches: it
    /// hears of each, cut down to the watched path when it lies above.
    void Changed(const std::vector<std::string>& paths) override;
    std::chrono::steady_clock::duration Quiet() const override;
    void Overtake() override;
    /// While a request in hand settles whether the connection acts for the device (a hello with it, its player's own
    /// deletion), the connection is ended once that is answered, if it then does.
    void Revoked(const Hub::Device& device) override;
    /// The largest message that the connection may send next: a small one until it has signed in.
    size_t MessageLimit() const;
    /// The connection has ended: its turn passes on at once, and its player's place is given back.
    void Ended();

protected:
    /// Counts the connection in under its address, or answers false when that address has too many.
    bool Enter(const std::string& from);
    const std::string& Address() const { return address; }
    /// Takes one of the connection's requests, of which `burst` may come at once after a quiet spell.
    bool TakeToken(double burst);
    /// Makes `burst` requests the connection's to take at once.
    void Refill(double burst);
    /// Whether a request is in hand, unanswered: the connection reads no other meanwhile.
    bool Answering() const { return answering; }
    /// The game was heard from: a message, or a ping or pong of its own.
    void Heard();

    virtual void Send(std::string text) = 0;
    virtual void Next() = 0;
    /// Ends the connection at once, unanswered.
    virtual void Close() {}
    /// Ends the connection once what has been sent on it has gone, reading nothing more meanwhile.
    virtual void CloseOnceSent() { Close(); }

    const Shared shared;

private:
    using Json = nlohmann::json;

    /// Runs a step of request `step`; whatever it throws answers that request.
    template <class Step>
    void Guarded(uint64_t step, Step&& run) noexcept;
    /// Holds the memory for request `step` and takes it once it is held.
    void Hold(uint64_t step, std::string text);
    void Take(const std::string& text, std::shared_ptr<Hub::Memory> memory);
    void AwaitTurn(uint64_t step, const Json& request);
    /// What other games wait for goes before the saves in the database's pool: a week's join, and the requests of a
    /// node's turn, which the address's share of the pool does not hold back. A read goes before them too, since it
    /// waits for no flush of the log.
    enum class Precedence { Normal, Read, Join, Turn };
    /// A parsed request and the memory it holds, which it gives back once the request has gone.
    struct InHand {
        std::shared_ptr<Hub::Memory> memory;
        Json request;
    };
    /// Passes the request to the database's pool.
    void Dispatch(uint64_t step, const std::string& op, InHand request, const Caller& acting,
                  Precedence precedence = Precedence::Normal);
    void Answered(uint64_t step, const std::string& op, const Json& request, const Caller& acting, Json answer);
    void AnswerOnceJoined(uint64_t step, const std::string& path, Json joined);
    void SignIn(const Caller& next, Json& answer);
    /// For whom the connection's requests hold the database's connections.
    Holder HeldFor() const;
    /// Gives back the place that the connection holds among its player's, if it holds one.
    void LeavePlayer();
    /// Gives back the connection's place among its address's, once.
    void LeaveAddress();
    void EndTurn();
    /// Answers request `step` unless it is answered already.
    void Finish(uint64_t step, Json fields);
    /// How the request in hand is answered once who the connection acts for has settled.
    enum class Settled { Answer, CloseInstead, AnswerThenClose };
    /// Ends the settling of who the connection acts for, with the request in hand answered.
    Settled Settle();
    /// How long a message of this many bytes waits before it is read, for the connection's and its address's share,
    /// and for theirs of the answers sent before it.
    std::chrono::steady_clock::duration Pace(size_t bytes);

    boost::asio::any_io_executor strand;
    boost::asio::steady_timer turnTimer;
    boost::asio::steady_timer paceTimer;
    std::string address;
    bool leftAddress = false;
    Caller caller;
    /// The player among whose connections this one is counted; none once it has ended, and it is counted no more.
    std::string counted;
    bool ended = false;
    /// The path whose turn this connection holds.
    std::string turn;
    /// The request in hand, counted from the first, and its id once it is known.
    uint64_t serial = 0;
    bool answering = false;
    /// The device that the request in hand signs the connection in with, or whose player it deletes, and whether its
    /// secret ended meanwhile.
    Hub::Device settling;
    bool endedWhileSettling = false;
    bool settlingDeletion = false;
    Json id;
    /// When the game was last heard from, also read by the other connections' threads.
    std::atomic<std::chrono::steady_clock::rep> heardAt;
    /// Also read by the listening thread.
    std::mutex watching;
    std::set<std::string> subscriptions;
    double tokens = 0;
    std::chrono::steady_clock::time_point refilledAt;
    Allowance bytes{0};
    Allowance answerBytes{0};
    /// When the answers sent so far are paid for, which the next message waits for.
    std::chrono::steady_clock::time_point answersPaidAt;
};

}  // namespace bf::server
