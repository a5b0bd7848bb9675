#include <unistd.h>

#include <fstream>
#include <thread>

#include "ServicesTest.h"
#include "engine/scene/Scene.h"
#include "pollenbrook_services/EngineEventsHandler.h"
#include "pollenbrook_services/PollenbrookAppInfo.h"
#include "pollenbrook_services/errors/Errors.h"
#include "pollenbrook_services/middleware/Stages.h"
#include "pollenbrook_services/models/Groups.h"
#include "pollenbrook_services/requests/Leaderboards.h"
#include "pollenbrook_services/requests/WebSocketsHandshakeRequest.h"

namespace pollenbrook {
namespace {

using Pipeline = ServicesTest;

TEST_F(Pipeline, ARefusedStatusIsTheClientsErrorWhateverItsBody) {
    server.Answer({{500, {}, {}, "not json"}});
    int reported = 0;
    services.OnRequestException.Add([&](auto) { ++reported; });
    services.Diagnostics().Enabled = true;
    services.Diagnostics().HttpErrorReceived.Add(
        [](auto, auto) { throw std::runtime_error("a faulty debugging screen"); });

    EXPECT_THAT([&] { GetServerInfoAsync(client).Get(); },
                Throws<ApiError>(testing::AllOf(testing::Field(&ApiError::StatusCode, 500),
                                                testing::Field(&ApiError::Content, "not json"))));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(services.Diagnostics().HttpErrorsCount, 1);
    EXPECT_THAT(log->All(), HasSubstr("RECEIVED MESSAGE: (InternalServerError) not json"));
}

// An accepted reply whose body is no JSON is logged and counted as received before its reader's error reaches the
// caller, and no refusal is counted; a "not modified" to a call that keeps no cache is no error and holds no result.
TEST_F(Pipeline, AnAcceptedReplyIsLoggedBeforeItsBodyFailsAndANotModifiedWithoutACacheHoldsNothing) {
    services.Diagnostics().Enabled = true;
    server.Answer({Ok("{not json"), {304}});
    EXPECT_THROW(GetServerInfoAsync(client).Get(), JsonException);
    EXPECT_THAT(log->All(), HasSubstr("RECEIVED MESSAGE: (OK) {not json"));
    EXPECT_EQ(
        std::pair(services.Diagnostics().HttpResponsesCount.load(), services.Diagnostics().HttpErrorsCount.load()),
        std::pair(1, 0));
    EXPECT_EQ(GetServerInfoAsync(client).Get(), nullptr);
}

// A host's debugging screen sees traffic only once it switches the counting on: then a call answered 200 counts a
// request and a response, and one answered 404 an error besides, which reaches the screen as the refusal that the
// caller gets.
TEST_F(Pipeline, TrafficIsCountedAndToldOnlyWhileDiagnosticsAreOn) {
    auto& diagnostics = services.Diagnostics();
    const auto counts = [&] {
        return std::tuple(diagnostics.HttpRequestsCount.load(), diagnostics.HttpResponsesCount.load(),
                          diagnostics.HttpErrorsCount.load());
    };
    int told = 0;
    std::vector<int> refusals;
    const int sent = diagnostics.HttpRequestSent.Add([&](auto, auto) { ++told; });
    const int refused = diagnostics.HttpErrorReceived.Add([&](auto, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const ApiResponseException& refusal) {
            refusals.push_back(refusal.StatusCode);
        } catch (...) {
            refusals.push_back(-1);
        }
    });
    const struct {
        bool enabled;
        int status;
        std::tuple<int, int, int> added;
    } cases[] = {{false, 200, {0, 0, 0}}, {false, 404, {0, 0, 0}}, {true, 200, {1, 1, 0}}, {true, 404, {1, 1, 1}}};
    for (const auto& [enabled, status, added] : cases) {
        SCOPED_TRACE(fmt::format("{} while {}", status, enabled ? "on" : "off"));
        diagnostics.Enabled = enabled;
        const auto [requests, responses, errors] = counts();
        const int toldBefore = told;
        server.Answer({{status, {}, {}, R"({"go":"1"})"}});
        const auto call = [&] { GetServerInfoAsync(client).Get(); };
        if (status == 200)
            EXPECT_NO_THROW(call());
        else
            EXPECT_ANY_THROW(call());
        const auto [addedRequests, addedResponses, addedErrors] = added;
        EXPECT_EQ(counts(), std::tuple(requests + addedRequests, responses + addedResponses, errors + addedErrors));
        EXPECT_EQ(told - toldBefore, addedRequests);
    }
    EXPECT_THAT(refusals, ElementsAre(404));
    diagnostics.HttpRequestSent.Remove(sent);
    diagnostics.HttpErrorReceived.Remove(refused);
    diagnostics.Enabled = false;
}

// Before the library is set up there is no app key to send, and without a level callback the records send level 0; a
// second set-up keeps the one handler of the application's pauses.
TEST_F(Pipeline, TheIdentityWantsItsKeyAndASecondSetUpKeepsOneEventsHandler) {
    PollenbrookAppInfo unset;
    EXPECT_THAT([&] { unset.GetRequiredAppKey(); }, ThrowsMessage<PBSException>("AppKey is null or empty."));
    EXPECT_EQ(unset.GetLevel(), 0);

    EngineEventsHandler::CreateIfRequired();
    PollenbrookServices again;
    again.Initialize(Config());
    EXPECT_EQ(bf::scene::Kept().GetAllInChildren<EngineEventsHandler>(true).size(), 1u);
}

TEST_F(Pipeline, RetriesBackOffUntilSuccessOrTheLastAttempt) {
    std::vector<int> backoffs;
    const CallOptions options{
        RetryConfiguration{.BaseDelayMs = 5, .MaxAttempts = 3, .RetryListener = [&](int, const Retry& retry) {
                               backoffs.push_back(retry.ExponentialBackoff);
                           }}};
    server.Answer({{404}, Ok(R"({"go":"1"})"), {500}});
    EXPECT_EQ(GetServerInfoAsync(client, options).Get()->GoVersion, "1");
    EXPECT_THAT([&] { GetServerInfoAsync(client, options).Get(); },
                Throws<RetryExceededException>(testing::Field(&RetryExceededException::Errors, testing::SizeIs(3))));
    EXPECT_THAT(backoffs, ElementsAre(5, 5, 10));
    EXPECT_EQ(server.TakeRequests().size(), 5u);
    EXPECT_THAT(log->All(), HasSubstr("\npollenbrook::RetryMiddleware: Exceeded max retry attempts. Errors: "));
}

// However few attempts the settings allow, the call is sent at least once; when they run out, the caller gets every
// attempt's refusal in order and the log tells them on one line.
TEST_F(Pipeline, WhenTheAttemptsRunOutEveryRefusalIsKeptAndToldOnce) {
    for (const int attempts : {0, 1, 3}) {
        SCOPED_TRACE(fmt::format("{} attempts", attempts));
        const size_t sends = std::max(attempts, 1);
        std::vector<HttpReply> refusals;
        std::vector<int> statuses;
        for (size_t send = 0; send < sends; ++send) {
            statuses.push_back(500 + static_cast<int>(send));
            refusals.push_back({statuses.back()});
        }
        server.Answer(refusals);
        const size_t logged = log->All().size();
        std::vector<int> refused;
        try {
            GetServerInfoAsync(client, {RetryConfiguration{.BaseDelayMs = 1, .MaxAttempts = attempts}}).Get();
            ADD_FAILURE() << "no attempt failed";
        } catch (const RetryExceededException& exceeded) {
            for (const auto& error : exceeded.Errors) {
                try {
                    std::rethrow_exception(error);
                } catch (const ApiResponseException& refusal) {
                    refused.push_back(refusal.StatusCode);
                }
            }
        }
        EXPECT_EQ(refused, statuses);
        EXPECT_EQ(server.TakeRequests().size(), sends);
        const std::string told = log->All().substr(logged);
        size_t lines = 0;
        for (size_t at = told.find("Exceeded max retry attempts. Errors: "); at != std::string::npos;
             at = told.find("Exceeded max retry attempts. Errors: ", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u);
    }
}

TEST_F(Pipeline, AnAttemptThatTimesOutIsRetried) {
    client.Timeout = 1s;
    server.Answer({{0}, {0}, Ok("{}")});
    EXPECT_THROW(GetServerInfoAsync(client).Get(), CancelledException);
    EXPECT_TRUE(GetServerInfoAsync(client, {RetryConfiguration{.BaseDelayMs = 1}}).Get());
}

// A client that sets no time limit (the platform's infinite span, -1) waits for a slow reply, where each attempt timed
// out at once; a limit of zero still times out.
TEST_F(Pipeline, WithoutATimeLimitACallWaitsForASlowReply) {
    server.Answer({Ok(R"({"version":"v"})")});
    server.AnswerAfter(100ms);
    client.Timeout = -1s;
    EXPECT_NO_THROW(GetServerInfoAsync(client).Get());
    server.AnswerAfter(100ms);
    client.Timeout = 0s;
    EXPECT_THROW(GetServerInfoAsync(client).Get(), CancelledException);
}

// A call cancelled during its transfer or after a failed attempt sends nothing more: it waits out each backoff whole,
// each attempt left fails at once with the cancellation, and the call ends once its attempts are used up.
TEST_F(Pipeline, ACancelledCallSendsNothingMoreAndEndsOnceItsAttemptsAreUsedUp) {
    client.Timeout = 1h;
    const RetryConfiguration brief{.MaxAttempts = 3, .Jitter = [](auto&, int, auto&) { return 200; }};
    for (int status : {0, 500}) {
        server.Answer({{status}});
        std::stop_source source;
        const auto began = std::chrono::steady_clock::now();
        const auto call = GetServerInfoAsync(client, {brief, source.get_token()});
        while (server.TakeRequests().empty()) std::this_thread::sleep_for(5ms);
        source.request_stop();
        EXPECT_THAT([&] { call.Get(); },
                    Throws<RetryExceededException>(testing::Field(&RetryExceededException::Errors, testing::SizeIs(3))))
            << "status " << status;
        EXPECT_GE(std::chrono::steady_clock::now() - began, 400ms) << "a backoff was cut short";
        EXPECT_THAT(server.TakeRequests(), IsEmpty());
    }
}

TEST_F(Pipeline, ABadReplyIsATypedError) {
    for (const std::string& content :
         {"{\"token\":\"" + Token(), std::string(R"({"created":[]})"), std::string(100'000, '[')}) {
        server.Answer({Ok(content)});
        EXPECT_THROW(client.SessionRefreshAsync(session, {}).Get(), JsonException);
    }
    server.Answer({Ok(PBSUtil::GZipCompress(std::string(PBSHttpClient::kLargestReply + 1, ' ')),
                      {{"Content-Encoding", "gzip"}})});
    EXPECT_THAT([&] { GetServerInfoAsync(client).Get(); }, ThrowsMessage<TransportException>(HasSubstr("too large")));
}

TEST_F(Pipeline, NothingIsSentToAServerWithAnUntrustedCertificate) {
    TestServer stranger(folder);
    client.Port = stranger.Port();
    EXPECT_THROW(GetServerInfoAsync(client).Get(), TransportException);
    EXPECT_THAT(stranger.TakeRequests(), IsEmpty());
}

TEST_F(Pipeline, TheCacheAnswersA304AfterARestartAndDropsDamagedFiles) {
    server.Answer({Ok(R"({"leaderboards":[{"id":"b"}]})", {{"ETag", "\"v1\""}}), {304}});
    EXPECT_EQ(ListLeaderboardsWithEtagAsync(client, session).Get()->Etag, "\"v1\"");
    EXPECT_EQ(ListLeaderboardsAsync(client, session).Get().at(0).Id, "b");
    bf::scene::SetFocus(false);

    const auto cache = folder / "PollenbrookServices/Cache";
    std::ofstream(cache / "broken") << "{\"ETag\":";
    std::ofstream(cache / "nothing") << "null";
    std::ofstream(cache / "smuggler") << R"({"ETag":"x\r\nA: b","Object":""})";
    PollenbrookServices restarted;
    restarted.Initialize(Config());
    GetLeaderboardsRequest request{session};
    Util::SetGameServerCommonParameters(request, client, {});
    EXPECT_EQ(restarted.ExecuteRequestAsync(request).Get()->Result->Leaderboards->at(0).Id, "b");

    EXPECT_THAT(Mapped(server.TakeRequests(), [](auto& seen) { return seen.GetCustomHeader("If-None-Match"); }),
                ElementsAre(std::nullopt, "\"v1\"", "\"v1\""));
    EXPECT_THAT(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(cache), {}),
                ElementsAre(cache / "127.0.0.1+%2Fapi%2FSECRETa%2Fv1%2Fstatic%2Fleaderboards"));
}

// A newer answer replaces the kept one, tag and body; an answer without a tag is used as it came, logged, and leaves
// the kept one for the next "not modified".
TEST_F(Pipeline, TheCacheKeepsTheLastTaggedAnswerAndPassesOverAnUntaggedOne) {
    server.Answer({Ok(R"({"leaderboards":[{"id":"b"}]})", {{"ETag", "\"v1\""}}),
                   Ok(R"({"leaderboards":[{"id":"c"}]})", {{"etag", "\"v2\""}}),
                   Ok(R"({"leaderboards":[{"id":"d"}]})"),
                   {304}});
    std::vector<Text> ids;
    for (int call = 0; call < 4; ++call) ids.push_back(ListLeaderboardsAsync(client, session).Get().at(0).Id);
    EXPECT_THAT(ids, ElementsAre("b", "c", "d", "c"));
    EXPECT_THAT(Mapped(server.TakeRequests(), [](auto& seen) { return seen.GetCustomHeader("If-None-Match"); }),
                ElementsAre(std::nullopt, "\"v1\"", "\"v2\"", "\"v2\""));
    EXPECT_THAT(log->All(), HasSubstr("pollenbrook::StaticCachingMiddleware: GetLeaderboardsResponse: No ETag\n"));
}

TEST_F(Pipeline, TheHandshakeRecordWantsAnUpgradeWithTheRightAcceptValue) {
    WebSocketsHandshakeRequest request(*session, "de", true);
    const std::string drawn = request.SecWebSocketKey;
    EXPECT_EQ(drawn.size(), 24u);
    EXPECT_EQ(PBSUtil::DecodeBase64(drawn).size(), 16u);
    EXPECT_NE(WebSocketsHandshakeRequest(*session, "de", true).SecWebSocketKey, drawn) << "each record draws its own";
    request.SecWebSocketKey = "dGhlIHNhbXBsZSBub25jZQ==";
    const HeaderList right{{"Sec-WebSocket-Accept", "s3pPLMBiTxaQ9kYGzzhZRbK+xOo="}};
    server.Answer({{101, {}, right}, {101, {}, {{"Sec-WebSocket-Accept", "x"}}}, {101}, {200, {}, right}});
    auto shake = [&] { Send(client, {}, request).response.Get(); };
    EXPECT_NO_THROW(shake());
    const std::string refused = "Invalid Sec-WebSocket-Accept header. Expected: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=, Actual: ";
    EXPECT_THAT(shake, ThrowsMessage<PBSException>(refused + "x"));
    EXPECT_THAT(shake, ThrowsMessage<PBSException>(refused));
    EXPECT_THROW(shake(), ApiError);
    const auto sent = server.TakeRequests().at(0);
    EXPECT_EQ(sent.Target, "/ws?lang=de&status=true&token=" + Token());
    EXPECT_EQ(sent.GetCustomHeader("Upgrade"), "websocket");
    EXPECT_EQ(sent.GetCustomHeader("Connection"), "Upgrade");
    EXPECT_EQ(sent.GetCustomHeader("Sec-WebSocket-Key"), "dGhlIHNhbXBsZSBub25jZQ==");
    EXPECT_EQ(sent.GetCustomHeader("Sec-WebSocket-Version"), "13");
    EXPECT_EQ(sent.GetCustomHeader("Sec-WebSocket-Protocol"), std::nullopt);
}

TEST_F(Pipeline, TheRefreshStageRenewsAnExpiringSessionBeforeTheCall) {
    const std::string fresh = Token(R"({"exp":"99999999999","usn":"ann","uid":1})");
    server.Answer({Ok(R"({"token":")" + fresh + R"("})"), Ok("")});
    MiddlewarePipeline pipeline;
    pipeline.AddMiddleWare(std::make_unique<SessionRefreshMiddleware>());
    pipeline.AddMiddleWare(
        std::make_unique<WebApiSendMiddleware>(std::make_shared<PBSHttpClient>(server.Certificate())));
    JoinGroupRequest request{session, "g"};
    Util::SetGameServerCommonParameters(request, client, {});
    pipeline.Run(std::make_shared<HttpCall>(request)).Get();
    EXPECT_EQ(server.TakeRequests().at(1).GetCustomHeader("Authorization"), "Bearer " + fresh);
}

TEST(Errors, NameTheRefusalAndEveryFailedAttempt) {
    const ApiResponseException refused(404, "Not Found", "no such board");
    EXPECT_STREQ(refused.what(), "Code 404: Not Found\nContent: no such board");
    EXPECT_EQ(refused.StatusCode, 404);
    EXPECT_EQ(refused.Reason, "Not Found");
    EXPECT_EQ(refused.Contents, "no such board");

    const RetryExceededException exhausted(
        {std::make_exception_ptr(std::runtime_error("a")), std::make_exception_ptr(std::runtime_error("b"))});
    EXPECT_STREQ(exhausted.what(), "Exceeded max retry attempts.");
    EXPECT_EQ(exhausted.ToString(), "Exceeded max retry attempts. Errors: a, b");
}

/// An unchanged answer has no body until the cache fills it; a text result is the body as it came.
TEST(Responses, AnEmptyBodyLeavesNoResultAndAResultOfTextIsTheBodyItself) {
    HttpResponseBase<Group> unchanged;
    unchanged.Message = {304, "Not Modified", {}, ""};
    unchanged.DeconstructMessage({});
    EXPECT_EQ(unchanged.Content, "");
    EXPECT_FALSE(unchanged.Result);
    unchanged.FillFromJSON(R"({"id":"g"})", {});
    ASSERT_TRUE(unchanged.Result);
    EXPECT_EQ(unchanged.Result->Id, "g");

    HttpResponseBase<std::string> plain;
    plain.Message = {200, "OK", {}, R"({"id": "g"})"};
    plain.DeconstructMessage({});
    EXPECT_EQ(plain.Result, R"({"id": "g"})");
    EXPECT_EQ(plain.Message.Content, "") << "the reply keeps its content after it was read";
}

TEST(Services, NothingRunsBeforeInitialisation) {
    int reported = 0;
    PollenbrookServices::Instance().OnRequestException.Add([&](auto) { ++reported; });
    EXPECT_THROW(PollenbrookServices::Instance().Initialize({}), ArgumentMissingException);
    EXPECT_THAT([] { GetServerInfoAsync({}).Get(); },
                ThrowsMessage<InvalidOperationException>("PollenbrookServices are not initialized!"));
    EXPECT_THROW(Client{}.DeleteAccountAsync(nullptr).Get(), InvalidOperationException);
    EXPECT_EQ(reported, 0) << "a call that never ran is no failed request";
}

// A host without an advertising id says so with zeros, which is no cause for a warning; a second initialisation, as
// from a scene loaded again, keeps the first one's identity.
TEST_F(Pipeline, TheFirstInitialisationSetsTheIdentityForGood) {
    EXPECT_THAT(log->All(), HasSubstr("Idfa not specified."));
    EXPECT_EQ(services.GetPlayingTime(), 0) << "no playing-time callback was given";

    const auto other = std::make_shared<Log>();
    services.Initialize({.AppKey = "other", .Idfa = "00000000-0000-0000-0000-000000000000", .Logger = other});
    EXPECT_EQ(services.AppKey(), "SECRETa");
    EXPECT_EQ(services.GetLevel(), 7);
    EXPECT_EQ(PollenbrookAppInfo::Instance().AppKey, "SECRETa");
    EXPECT_EQ(other->All(), "");
}

TEST(Services, AnAllZeroAdvertisingIdIsNoneAndNeedsNoWarning) {
    struct Warnings : NullLogger {
        void LogWarning(const std::string& text) override { lines += text; }
        std::string lines;
    };
    const auto warnings = std::make_shared<Warnings>();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / fmt::format("pollenbrook-zero-idfa-{}", getpid());
    auto& services = PollenbrookServices::Instance();
    services.Initialize({.AppKey = "key",
                         .DeviceId = "dev",
                         .Idfa = "00000000-0000-0000-0000-000000000000",
                         .Logger = warnings,
                         .DataFolder = folder});
    EXPECT_EQ(services.Idfa(), "");
    EXPECT_EQ(warnings->lines, "");
    EXPECT_EQ(services.GetLevel(), 0) << "no level callback was given";
    std::filesystem::remove_all(folder);
}

// A variable that the token leaves null holds no text, as a null text in any map of the server's; a refresh whose
// token lacks a variable keeps the one from before.
TEST(Session, ARefreshReplacesAllOrNothing) {
    Session session(Token(R"({"exp":3600,"usn":"ann","uid":"u1","vrs":{"a":1,"b":"x","n":null}})"), Token(), false);
    const TextMap vars{{"a", "1"}, {"b", "x"}, {"n", ""}};
    EXPECT_EQ(session.Vars, vars);
    const std::string other = Token(R"({"exp":7200,"usn":"bob","uid":"u2"})");
    for (const auto& [auth, refresh] :
         HeaderList{{"nodots", ""}, {"a.!!!!.c", ""}, {Token(R"({"exp":1})"), ""}, {other, Token("{}")}}) {
        EXPECT_ANY_THROW(session.Refresh(auth, refresh));
        EXPECT_EQ(session.Username, "ann");
        EXPECT_EQ(session.RefreshToken, Token());
    }
    session.Refresh(other, "");
    EXPECT_EQ(session.ExpireTime, DateTime(1970, 1, 1, 2));
    EXPECT_EQ(session.RefreshExpireTime, PBSConstants::Epoch);
    EXPECT_EQ(session.Vars, vars);
}

// A token that runs out an hour after 1970 began is still good at the hour itself and expired a second later; with no
// refresh token, the refresh ran out when 1970 began.
TEST(Session, ExpiresOnlyAfterTheMomentThatItsTokenNames) {
    const Session session(Token(), "", false);
    EXPECT_EQ(session.ExpireTime, DateTime(1970, 1, 1, 1));
    for (const auto& [at, isExpired] : {std::pair{DateTime(1970, 1, 1, 0, 59, 59), false},
                                        {DateTime(1970, 1, 1, 1), false},
                                        {DateTime(1970, 1, 1, 1, 0, 1), true}}) {
        EXPECT_EQ(session.WillExpire(at), isExpired) << at.ToIso();
    }
    EXPECT_EQ(session.RefreshExpireTime, PBSConstants::Epoch);
    EXPECT_TRUE(session.HasRefreshExpired());
    EXPECT_TRUE(session.HasExpired());
}

/// The claims are written in the web's own base 64, whose padding the token leaves out.
TEST(Session, ReadsAPayloadOfAnyLengthInTheWebsAlphabet) {
    for (const auto& [token, claims] : std::vector<std::pair<std::string, std::string>>{
             {"a.YWJjZA.b", "abcd"}, {"a.YWJjZGVm.b", "abcdef"}, {"a.YWJjZGU.b", "abcde"}, {"a.-_8.b", "\xfb\xff"}}) {
        EXPECT_EQ(Session::DecodeJwt(token), claims) << token;
    }
}

// A payload that no base 64 text can be (a character too many for any byte, padding amid the text, a sign outside the
// alphabet) is refused as such, rather than read as bytes that were never sent.
TEST(Session, RefusesAPayloadThatIsNoBase64) {
    for (const std::string payload : {"YWJjZ", "Y", "YW=j", "YW==YQ", "YWJj*A", "YW$J"}) {
        const std::string token = "a." + payload + ".b";
        EXPECT_THROW(Session::DecodeJwt(token), FormatException) << token;
        EXPECT_THROW(Session(token, "", false), FormatException) << token;
    }
}

}  // namespace
}  // namespace pollenbrook
