/*
 * Drives a Socket and its channels against a real server on loopback, then feeds a
 * WebSocketChannelAdapter by hand. In the socket tests a script plays the server on a thread of
 * its own while the test calls the client, so the two keep step through the messages they
 * exchange. Requests that wait for a reply carry a cid, counted from 1 on each socket, and the
 * scripts quote these numbers literally. Events are gathered in local lists or completers, and a
 * test waits for the closure before it reads such a list. Adding or reordering a request therefore
 * means renumbering the script.
 */
#include <future>

#include "ServicesTest.h"
#include "pollenbrook_services/gameserver/WebSocketChannelAdapter.h"

namespace pollenbrook {
namespace {

// Server and session come from the base. The closure of a socket is turned into one text, so that
// a test can wait for it and check code and reason together.
class Sockets : public ServicesTest {
protected:
    // The host is what the client checks against the server's certificate, and trusted is the file
    // of certificates it accepts. Nothing is connected yet, so a test can still add subscribers or
    // change the time limit.
    std::shared_ptr<Socket> NewSocket(const std::string& host, const std::string& trusted) {
        auto made = std::make_shared<Socket>(ServerCredentials{"http", host, server.Port(), "SECRET-key"},
                                             SocketAdapterOptions{.TrustedCertificates = trusted});
        // The completer is captured as a copy that shares its result with the member. A close with
        // code 1000 and reason "bye" gives "1000bye"; a connection that ends without any code
        // gives "0".
        made->Closed.Add([closed = closed](std::optional<int> code, const Text& why) {
            closed.SetResult(std::to_string(code.value_or(0)) + why.value_or(""));
        });
        return made;
    }

    /// Connects, and joins the channel "c1" before the server's script goes on.
    std::shared_ptr<Channel> Join(std::function<void(Peer&)> script) {
        // The script must be in place before the connect, because the server picks it up when the
        // upgrade request arrives. It is copied into the handler, as it runs on the server's
        // thread.
        server.OnSocket([script](Peer& peer) {
            EXPECT_EQ(peer.Receive(),
                      R"({"cid":"1","channel_join":{"hidden":false,"persistence":true,"target":"global","type":1}})");
            // The reply repeats cid 1, so the join has to be the first request on this socket.
            // Whatever the script reads next starts at cid 2.
            peer.Send({R"({"cid":"1","channel":{"id":"c1"}})"});
            script(peer);
        });
        socket->ConnectAsync(*session).Get();
        // The two flags are persistence and then hidden: true, false here becomes
        // "persistence":true,"hidden":false in the text expected above.
        return socket->JoinChatAsync("global", ChannelType::Room, true, false).Get();
    }

    // Must stay declared before socket: members are initialised in this order, and NewSocket
    // copies this completer while it builds the socket.
    TaskCompleter<std::string> closed;
    std::shared_ptr<Socket> socket = NewSocket("127.0.0.1", server.Certificate());
};

// Three requests go out as cid 2, 3 and 4 and are answered as 4, 3 and 2, so a client that matched
// replies by order of arrival would hand "first" to the wrong caller.
TEST_F(Sockets, RepliesFindTheirRequestsInAnyOrderAndInPieces) {
    const auto channel = Join([](Peer& peer) {
        EXPECT_EQ(peer.Receive(), R"({"cid":"2","channel_message_send":{"channel_id":"c1","content":"hello"}})");
        EXPECT_EQ(peer.Receive(),
                  R"({"cid":"3","channel_message_update":{"channel_id":"c1","message_id":"m","content":"hi"}})");
        EXPECT_EQ(peer.Receive(), R"({"cid":"4","channel_message_remove":{"channel_id":"c1","message_id":"m"}})");
        // An error that carries a cid belongs to that request. For a removal it ends as a false
        // result, not as an exception.
        peer.Send({R"({"cid":"4","error":{"code":3}})"});
        // One message in four fragments: the first cut falls inside a key, and the third piece is
        // 300,000 spaces, which JSON allows between tokens. It parses only if the client joins all
        // the pieces before reading.
        peer.Send(
            {R"({"cid":"3","channel_mes)", R"(sage_ack":{"message_id":"second"})", std::string(300'000, ' '), "}"});
        peer.Send({R"({"cid":"2","channel_message_ack":{"message_id":"first"}})"});
        // Leaving carries no cid, so the client expects no reply and the script sends none.
        EXPECT_EQ(peer.Receive(), R"({"channel_leave":{"channel_id":"c1"}})");
        // Waits for the client's close and answers it from within the read. If the script ended
        // here instead, the connection could be cut before the closing handshake was done.
        peer.Receive();
    });
    // All three are started before any is awaited, since the script replies to none until it has
    // read the third. Waiting for the first one here would block both sides.
    const auto write = channel->WriteMessageAsync("hello"), update = channel->UpdateMessageAsync("m", "hi"),
               remove = channel->RemoveMessageAsync("m");
    EXPECT_EQ(write.Get()->MessageId, "first");
    EXPECT_EQ(update.Get()->MessageId, "second");
    EXPECT_FALSE(remove.Get());

    channel->LeaveAsync().Get();
    EXPECT_THAT(socket->OpenChannels(), IsEmpty());
    socket->DisconnectAsync().Get();
    EXPECT_EQ(closed.Task().Get(), "1000");

    const auto upgrade = server.TakeRequests().at(0);
    EXPECT_EQ(upgrade.Target, "/ws?lang=en&status=False&token=" + Token());
    EXPECT_EQ(upgrade.GetCustomHeader("X-Serverkey"), "SECRET-key");
}

TEST_F(Sockets, ARequestEndsWithItsTimeOutOrWithTheConnection) {
    // Reads "a" and "b" without replying and then returns. The end of the script cuts the
    // connection with no close frame, which is why the closure further down has no code.
    const auto channel = Join([](Peer& peer) { peer.Receive(), peer.Receive(); });
    // The limit can change between requests: this one applies to "a", which has code 2 because the
    // join took 1.
    socket->RequestTimeout = 50ms;
    EXPECT_THAT([&] { channel->WriteMessageAsync("a").Get(); },
                ThrowsMessage<TimeoutException>("The request with code 2 has timed out."));
    // Long enough that the next failure can come from nothing but the lost connection.
    socket->RequestTimeout = 1h;
    EXPECT_THAT([&] { channel->WriteMessageAsync("b").Get(); },
                ThrowsMessage<WebSocketException>("Connection closed while waiting for response"));
    // Waiting for the closure first makes sure the next write meets a socket that already knows it
    // is down, and so is refused at once instead of failing as a waiting request.
    EXPECT_EQ(closed.Task().Get(), "0");
    EXPECT_THAT([&] { channel->WriteMessageAsync("c").Get(); },
                ThrowsMessage<InvalidOperationException>("Socket is not connected."));
}

TEST_F(Sockets, UnaskedMessagesAreRoutedAndABadOneStopsNothing) {
    const auto channel = Join([](Peer& peer) {
        // Holds the messages back until the test has written "go", by which time its subscribers
        // are all in place.
        peer.Receive();
        // Ten messages, nine of which are heard. The reply to cid 99, which nobody asked for, is
        // dropped silently; an error without a cid goes to ReceivedError; the unfamiliar
        // notification is passed on as raw text. Channel messages without a channel_id reach the
        // adapter but not the joined channel. The content "[]" is valid JSON but no object, so it
        // is reported as an error, and the message after it still arrives.
        for (const char* message :
             {"not json", R"({"error":{"message":"bad"}})", R"({"notification":{}})", R"({"cid":"99"})",
              R"({"channel_presence_event":{"channel_id":"c1","joins":[{"username":"bob"}]}})",
              R"({"channel_message":{"channel_id":"c1","code":0,"content":"unread, so never parsed"}})",
              R"({"channel_message":{"code":4,"content":"{\"displayName\":\"Ann\",\"state\":\"2\"}"}})",
              R"({"channel_message":{"code":11,"content":"{\"delta\":-5}"}})",
              R"({"channel_message":{"code":11,"content":"[]"}})", R"({"channel_message":{"code":12}})"}) {
            peer.Send({message});
        }
        peer.Close("bye");
    });
    // The subscribers write here through references from the socket's side, so the list is read
    // only after the closure, when the server has nothing more to send.
    Strings heard;
    const auto updates = GetChannelAdapter(*socket);
    socket->ReceivedError.Add([&](auto error) { heard.push_back(MessageOf(error)); });
    socket->ReceivedUnknownMessage.Add([&](auto& text) { heard.push_back(text); });
    channel->ReceivedChannelPresence.Add([&](auto& event) { heard.push_back(*event.Joins->at(0).Username); });
    channel->ReceivedChannelMessage.Add([&](auto& message) { heard.push_back(*message.Content); });
    updates->ReceivedGroupUserAdded.Add(
        [&](auto& added) { heard.push_back(*added.DisplayName + std::to_string(*added.State)); });
    updates->ReceivedGroupRatingUpdate.Add(
        [&](auto& rated) { heard.push_back(std::to_string(rated.GroupRatingUpdate.Delta)); });
    updates->ReceivedUnknownChannelUpdate.Add([&](auto& message) { heard.push_back(std::to_string(message.Code)); });

    // Its reply never comes and its task is not awaited: it merely sets the script going.
    channel->WriteMessageAsync("go");
    EXPECT_EQ(closed.Task().Get(), "1000bye");
    EXPECT_THAT(heard, ElementsAre(HasSubstr("malformed"), "bad", R"({"notification":{}})", "bob",
                                   "unread, so never parsed", "Ann2", "-5", "expected an object", "12"));
}

TEST_F(Sockets, AnOversizedMessageIsReportedAndEndsTheConnection) {
    TaskCompleter<> reported;
    // Subscribed before the join, because the script sends the large message straight after the
    // join's reply and the error could otherwise pass unheard.
    socket->ReceivedError.Add([reported](auto error) { reported.SetException(error); });
    // Five fragments of a quarter of the limit each make one message of 1.25 times the limit. No
    // single fragment is too large, so the client has to add up the sizes as they come.
    Join([](Peer& peer) { peer.Send(Strings(5, std::string(PBSSocketBase::_largestMessage / 4, ' '))); });
    EXPECT_THAT([&] { reported.Task().Get(); },
                Throws<WebSocketException>(
                    testing::Field(&WebSocketException::ErrorKind, WebSocketException::Kind::MessageTooLarge)));
    closed.Task().Get();
}

TEST_F(Sockets, AFailedConnectLeavesTheClientAbleToTryAgain) {
    server.OnSocket([](Peer& peer) { peer.Receive(); });
    EXPECT_THROW(NewSocket("127.0.0.1", "")->ConnectAsync(*session).Get(), WebSocketException);
    EXPECT_THROW(NewSocket("localhost", server.Certificate())->ConnectAsync(*session).Get(), WebSocketException);
    // Both attempts end in the TLS handshake, before the upgrade request with its token is sent.
    EXPECT_THAT(server.TakeRequests(), IsEmpty());

    // A subscriber that throws makes the connect itself fail: its exception comes out of
    // ConnectAsync unchanged, and the socket is left Aborted, a state from which it can connect
    // again.
    const int faulty = socket->Connected.Add([] { throw std::range_error("a faulty subscriber"); });
    EXPECT_THROW(socket->ConnectAsync(*session).Get(), std::range_error);
    EXPECT_EQ(socket->SocketState(), WebSocketState::Aborted);

    socket->Connected.Remove(faulty);
    // The token goes on counting after the connect has finished. Stopping it later ends the open
    // connection, reports a CancelledException and closes without a code.
    std::stop_source source;
    socket->ConnectAsync(*session, source.get_token()).Get();
    EXPECT_EQ(socket->SocketState(), WebSocketState::Open);
    TaskCompleter<> reported;
    socket->ReceivedError.Add([reported](auto error) { reported.SetException(error); });
    source.request_stop();
    EXPECT_THROW(reported.Task().Get(), CancelledException);
    EXPECT_EQ(closed.Task().Get(), "0");
}

// Before its first connection a socket sends nothing and has nothing to close; a second connect while the first
// connection is open opens no other.
TEST_F(Sockets, ASocketDoesNothingBeforeItsFirstConnectAndConnectsOnce) {
    EXPECT_EQ(socket->SocketState(), WebSocketState::None);
    // Completes without a connection and without raising Closed, which is checked below.
    socket->DisconnectAsync().Get();
    EXPECT_THAT([&] { socket->SendRequestAsync(LeaveChatRequest{"c1"}).Get(); },
                ThrowsMessage<InvalidOperationException>("Socket is not connected."));
    EXPECT_FALSE(closed.Task().IsDone());

    // The read keeps the connection open until the client closes; a script that returned at once
    // would cut it between the two connects.
    server.OnSocket([](Peer& peer) { peer.Receive(); });
    socket->ConnectAsync(*session).Get();
    socket->ConnectAsync(*session).Get();
    // The second connect has been awaited by now, so an upgrade of its own would already be
    // counted here.
    EXPECT_EQ(server.TakeRequests().size(), 1u);
    socket->DisconnectAsync().Get();
    EXPECT_EQ(closed.Task().Get(), "1000");
}

// A server that never answers the upgrade, or never answers the close, leaves neither wait hanging.
TEST_F(Sockets, ASilentServerEndsEachWaitWithItsOwnWords) {
    // With no script set, the upgrade is treated as a plain request, and status 0 leaves it
    // unanswered while the connection stays open.
    server.Answer({{0}});
    socket->RequestTimeout = 50ms;
    EXPECT_THAT([&] { socket->ConnectAsync(*session).Get(); },
                ThrowsMessage<TimeoutException>("Connection failed due to timeout."));
    EXPECT_EQ(socket->SocketState(), WebSocketState::Connecting) << "the connect goes on behind the time-out";
    // Finishes at once because a connect is under way. If it waited for that one, it would run
    // into the 50 ms limit again and throw.
    socket->ConnectAsync(*session).Get();

    std::promise<void> release;
    // Waits on the promise instead of reading, so the client's close frame is not even looked at.
    // The future is shared because the script is stored in a std::function, whose content must be
    // copyable.
    server.OnSocket([released = release.get_future().share()](Peer&) { released.wait(); });
    const auto other = NewSocket("127.0.0.1", server.Certificate());
    other->ConnectAsync(*session).Get();
    // Set after the connect, so that the short limit bounds the disconnect and not the handshake.
    other->RequestTimeout = 50ms;
    EXPECT_THAT([&] { other->DisconnectAsync().Get(); },
                ThrowsMessage<TimeoutException>("Disconnect failed due to timeout."));
    // Lets the script return, which cuts the connection with the close still unanswered, hence "0"
    // below. The server also joins its threads when it is destroyed, so the script must not stay
    // blocked.
    release.set_value();
    EXPECT_EQ(closed.Task().Get(), "0");
}

// Two letters are on their way when the server goes: both fail, and only then does the socket tell of its end. A reply
// that comes after its request gave up is dropped without a word.
TEST_F(Sockets, TheEndOfAConnectionFailsEveryWaitingRequestFirst) {
    const auto channel = Join([](Peer& peer) {
        // The first pair is "given up" (cid 2) and "first" (cid 3). As "first" is written after
        // cid 2 has timed out, the reply sent next is certain to be late. The second pair is
        // "second" (cid 4) and the leave, so the close comes when cid 3 and 4 are both waiting.
        for (int message = 0; message < 2; ++message) peer.Receive();
        peer.Send({R"({"cid":"2","channel_message_ack":{"message_id":"late"}})"});
        for (int message = 0; message < 2; ++message) peer.Receive();
        peer.Close("bye");
    });
    Strings heard;
    socket->ReceivedError.Add([&](auto error) { heard.push_back(MessageOf(error)); });
    socket->ReceivedUnknownMessage.Add([&](auto& text) { heard.push_back(text); });
    socket->RequestTimeout = 50ms;
    EXPECT_THROW(channel->WriteMessageAsync("given up").Get(), TimeoutException);
    // From here on just the closure can end a request, which keeps a time-out from being mistaken
    // for it.
    socket->RequestTimeout = 1h;

    // Guards waiting, which the test fills on its own thread and the Closed subscriber reads on
    // another.
    std::mutex mutex;
    std::vector<Task<Channel::Acknowledgement>> waiting;
    TaskCompleter<bool> failedFirst;
    // The completer is captured by copy, unlike the rest, so that it survives should the test end
    // while SetResult is still running.
    socket->Closed.Add([&, failedFirst](auto, auto&) {
        std::unique_lock lock(mutex);
        const bool allDone = std::ranges::all_of(waiting, [](auto& task) { return task.IsDone(); });
        // The test may end, and its mutex with it, as soon as it has the answer.
        lock.unlock();
        failedFirst.SetResult(allDone);
    });
    {
        std::lock_guard lock(mutex);
        waiting = {channel->WriteMessageAsync("first"), channel->WriteMessageAsync("second")};
    }
    // The fourth message the script is waiting for; without it the server would not close.
    channel->LeaveAsync().Get();
    EXPECT_EQ(closed.Task().Get(), "1000bye");
    // Waited for separately, since closed is completed by another subscriber and does not tell
    // that this one has run.
    EXPECT_TRUE(failedFirst.Task().Get());
    for (const auto& task : waiting) {
        EXPECT_THAT([&] { task.Get(); },
                    ThrowsMessage<WebSocketException>("Connection closed while waiting for response"));
    }
    EXPECT_THAT(heard, IsEmpty());
}

// However the server closes, the socket answers with a normal closure and no words of its own, and tells its
// subscribers the server's code and words.
TEST_F(Sockets, TheServersCloseIsAnsweredWithANormalClosure) {
    // Each case is the server's code, its reason and the text the client's subscriber makes of
    // them. Code 0 sends a close frame with no status in it, so the subscriber is given no code
    // and writes "0".
    const std::tuple<int, const char*, const char*> cases[] = {
        {1000, "bye", "1000bye"}, {1001, "going away", "1001going away"}, {4000, "", "4000"}, {0, "", "0"}};
    for (const auto& [code, reason, told] : cases) {
        std::promise<std::string> answered;
        // Close returns the client's answer as one text: "1000" is code 1000 followed by no words.
        // Should the socket echo the server's reason, the first case would give "1000bye".
        server.OnSocket(
            [&, code = code, reason = reason](Peer& peer) { answered.set_value(peer.Close(reason, code)); });
        // A completer takes one closure, so each round needs a new one, and needs it before
        // NewSocket copies it into the subscriber.
        closed = {};
        const auto closing = NewSocket("127.0.0.1", server.Certificate());
        Strings heard;
        closing->ReceivedError.Add([&](auto error) { heard.push_back(MessageOf(error)); });
        closing->ConnectAsync(*session).Get();
        EXPECT_EQ(closed.Task().Get(), told);
        EXPECT_EQ(answered.get_future().get(), "1000") << told;
        EXPECT_THAT(heard, IsEmpty()) << told;
    }
}

// A channel joined again replaces the first one, which hears no more; a channel left hears nothing at all.
TEST_F(Sockets, OnlyTheLatestJoinOfAChannelHearsItsMessages) {
    const auto first = Join([](Peer& peer) {
        EXPECT_EQ(peer.Receive(),
                  R"({"cid":"2","channel_join":{"hidden":true,"persistence":false,"target":"global","type":1}})");
        // The same id as in the first join, which is what makes the second channel take the first
        // one's place.
        peer.Send({R"({"cid":"2","channel":{"id":"c1"}})"});
        // Tells the script that the second channel has its subscriber, so the next message cannot
        // come too early.
        EXPECT_EQ(peer.Receive(), R"({"cid":"3","channel_message_send":{"channel_id":"c1","content":"ready"}})");
        // Sent ahead of the acknowledgement on purpose: the test leaves the channel once it has
        // the reply, so this message arrives while the channel is still joined.
        peer.Send({R"({"channel_message":{"channel_id":"c1","content":"while joined"}})"});
        peer.Send({R"({"cid":"3","channel_message_ack":{"message_id":"m"}})"});
        EXPECT_EQ(peer.Receive(), R"({"channel_leave":{"channel_id":"c1"}})");
        peer.Send({R"({"channel_message":{"channel_id":"c1","content":"after leaving"}})"});
        peer.Close("bye");
    });
    Strings heard;
    first->ReceivedChannelMessage.Add([&](auto& message) { heard.push_back("first: " + *message.Content); });
    // Flags swapped against Join: persistence false and hidden true, so the script can tell this
    // request from the first.
    const auto second = socket->JoinChatAsync("global", ChannelType::Room, false, true).Get();
    second->ReceivedChannelMessage.Add([&](auto& message) { heard.push_back("second: " + *message.Content); });
    EXPECT_THAT(socket->OpenChannels(), ElementsAre(second));

    second->WriteMessageAsync("ready").Get();
    second->LeaveAsync().Get();
    EXPECT_THAT(socket->OpenChannels(), IsEmpty());
    // The close follows "after leaving" on the same connection, so once it is here the unwanted
    // message has been dealt with too.
    EXPECT_EQ(closed.Task().Get(), "1000bye");
    EXPECT_THAT(heard, ElementsAre("second: while joined"));
}

// A host that sets no keep-alive interval (zero, or the platform's infinite -1 ms) switches the pings off: the
// connection stays open however quiet it is, and ends only when the server closes it.
TEST_F(Sockets, WithoutAKeepAliveIntervalTheConnectionSendsNoPingsAndStaysOpen) {
    for (const Duration interval : {0ms, -1ms}) {
        server.OnSocket([](Peer& peer) {
            EXPECT_EQ(peer.Receive(), R"({"channel_leave":{"channel_id":"c1"}})");
            peer.Close("bye");
        });
        closed = {};
        // Built by hand because NewSocket has no parameter for the interval; the subscriber below
        // writes closures in the same form.
        const auto quiet = std::make_shared<Socket>(
            ServerCredentials{"http", "127.0.0.1", server.Port(), "SECRET-key"},
            SocketAdapterOptions{.KeepAliveInterval = interval, .TrustedCertificates = server.Certificate()});
        quiet->Closed.Add([closed = closed](std::optional<int> code, const Text& why) {
            closed.SetResult(std::to_string(code.value_or(0)) + why.value_or(""));
        });
        Strings heard;
        quiet->ReceivedError.Add([&](auto error) { heard.push_back(MessageOf(error)); });
        quiet->ConnectAsync(*session).Get();
        // A leave needs no join before it and waits for no reply, so it shows that the connection
        // works and sets off the server's close.
        EXPECT_NO_THROW(quiet->SendRequestAsync(LeaveChatRequest{"c1"}).Get()) << interval.count();
        EXPECT_EQ(closed.Task().Get(), "1000bye") << interval.count();
        EXPECT_THAT(heard, IsEmpty()) << interval.count();
    }
}

// A host that sets no time limit (the platform's infinite -1 ms) waits as long as the server takes to open, to answer
// and to close, where each of them failed at once for a timeout.
TEST_F(Sockets, WithoutATimeLimitTheClientWaitsForASlowServer) {
    // Set before the join, so that it covers the connect as well as the requests and the
    // disconnect.
    socket->RequestTimeout = -1ms;
    const auto channel = Join([](Peer& peer) {
        for (const char* id : {"2", "3"}) {
            peer.Receive();
            std::this_thread::sleep_for(100ms);
            // Doubled braces stand for single ones in the format: for id 2 this sends
            // {"cid":"2","channel_message_ack":{"message_id":"m2"}}.
            peer.Send({fmt::format(R"({{"cid":"{}","channel_message_ack":{{"message_id":"m{}"}}}})", id, id)});
        }
        EXPECT_EQ(peer.Receive(), R"({"channel_leave":{"channel_id":"c1"}})");
        peer.Receive();
    });
    EXPECT_EQ(channel->WriteMessageAsync("a").Get()->MessageId, "m2");
    EXPECT_EQ(channel->WriteMessageAsync("b").Get()->MessageId, "m3");
    channel->LeaveAsync().Get();
    socket->DisconnectAsync().Get();
    EXPECT_EQ(closed.Task().Get(), "1000");
}

// Calls the adapter directly, without a socket or server. Subscribers run inside
// ChannelMessageHandler, so the list is complete when the loop ends and nothing has to be waited
// for.
TEST(ChannelUpdates, EachCodeReachesItsEventWithItsContentRead) {
    gameserver::WebSocketChannelAdapter updates;
    Strings heard;
    // Writes a missing text as "-", which keeps absent fields visible in the expected lines.
    const auto said = [](const Text& text) { return text.value_or("-"); };
    updates.ReceivedGroupUserAdded.Add([&](const gameserver::GroupMembershipUpdateMessage& added) {
        heard.push_back(said(added.DisplayName) + " " + said(added.InitiatorId) + " " +
                        (added.State ? std::to_string(*added.State) : "-"));
    });
    updates.ReceivedGroupRatingUpdate.Add([&](const gameserver::GroupRatingUpdateMessage& rated) {
        heard.push_back(fmt::format("{} {}", rated.GroupRatingUpdate.Delta, rated.GroupRatingUpdate.Rating));
    });
    updates.ReceivedUserOnlineStatusUpdate.Add([&](const gameserver::UserOnlineStatusUpdateMessage& status) {
        const auto& update = status.UserOnlineStatusUpdate;
        heard.push_back(fmt::format("{} {}", update.IsOnline, update.LastOnline.has_value()));
    });
    updates.ReceivedUnknownChannelUpdate.Add([&](const ChannelMessage& message) {
        heard.push_back(fmt::format("{} {}", message.Code, said(message.Content)));
    });

    // Ten messages give nine lines, as code 0 has no subscriber and its plain text is left
    // unparsed. State arrives as text: "2" is read as the number 2, while "x" counts as absent and
    // does not fail the message. Codes 10, 12, 21 and -1 reach the unknown event with their
    // content untouched, so it need not be JSON.
    const std::pair<int, const char*> messages[] = {{4, R"({"displayName":"Ann","initiatorId":"u7","state":"2"})"},
                                                    {4, R"({"displayName":"Ann","initiatorId":"u7"})"},
                                                    {4, R"({"displayName":"Ann","state":"x"})"},
                                                    {11, R"({"delta":-5,"rating":1200})"},
                                                    {18, R"({"online":false,"last_online":null})"},
                                                    {0, "nobody listens, so never parsed"},
                                                    {10, "ten"},
                                                    {12, "twelve"},
                                                    {21, "twenty-one"},
                                                    {-1, "minus one"}};
    for (const auto& [code, content] : messages) updates.ChannelMessageHandler({.Code = code, .Content = content});
    EXPECT_THAT(heard, ElementsAre("Ann u7 2", "Ann u7 -", "Ann - -", "-5 1200", "false false", "10 ten", "12 twelve",
                                   "21 twenty-one", "-1 minus one"));
}
// A chat message reads its content when first asked, and keeps what it read: asked again it gives the same object,
// asked for another type nothing. Content that does not read fails each time, as nothing was kept.
TEST(ChannelUpdates, AChatMessageReadsItsContentOnceAndForOneTypeAlone) {
    gameserver::WebSocketChannelAdapter updates;
    std::vector<gameserver::ChatMessage> chats;
    // Copies each message out of the handler, so that its content can be read after the call has
    // returned.
    const auto keep = [&](const gameserver::ChatMessage& chat) { chats.push_back(chat); };
    updates.ReceivedMessage.Add(keep);
    updates.ReceivedMessageUpdate.Add(keep);
    updates.ChannelMessageHandler({.Code = 0, .Content = R"({"a":"b"})"});
    // The content is cut short, yet the event is raised all the same; the failure shows when the
    // content is asked for.
    updates.ChannelMessageHandler({.Code = 1, .Content = "[1"});
    ASSERT_EQ(chats.size(), 2u);

    const auto read = chats[0].GetDeserializedMessage<TextMap>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("a"), "b");
    // Compares the pointers, not the maps: an equal map read a second time would not pass.
    EXPECT_EQ(chats[0].GetDeserializedMessage<TextMap>(), read);
    EXPECT_EQ(chats[0].GetDeserializedMessage<std::vector<int>>(), nullptr);
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(chats[1].GetDeserializedMessage<TextMap>(), JsonException) << attempt;
}
}  // namespace
}  // namespace pollenbrook
