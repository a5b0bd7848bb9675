#include "data/FeatureTest.h"
#include "data/time/ServerTimeManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/Platform.h"
#include "platform/http/Http.h"
#include "platform/http/LoopbackServer.h"

namespace bf {
namespace {

/// Seconds, within the day: a new day is committed at once, and that commit would ask this machine's own clock, which
/// the session does not set.
constexpr double kSleep = 12 * 3600;

/// The game put away and brought back so many seconds later, which only the wall clock tells where the phone slept, as
/// the browser tells it: a first frame back as long as the absence.
void AwayFor(double seconds, bool asleep) {
    scene::SetFocus(false);
    scene::SetFocus(true);
    if (asleep) Time::CountWallClockLead(seconds);
    scene::RunFrame(static_cast<float>(seconds));
}

struct Wake {
    const char* name;
    /// The header lines of the time page's answer, or null for a game without a time page.
    const char* timePage;
    /// The clock once the page has been put away and brought back.
    const char* clock;
};

/// A game opened at 09:00 on the world's clock, whose page is put away while the phone sleeps and its wall clock is set
/// twelve hours on, as the browser tells it: a first frame back as long as the wall clock's lead, all of it that lead.
class PhoneAsleep : public FeatureTest, public testing::WithParamInterface<Wake> {
protected:
    void SetUp() override {
        Launch("2026-06-10T09:00:00Z");
        if (!GetParam().timePage) return;
        page.Reply(200, "", GetParam().timePage);
        platform::Platform::Current().settings.timePage = page.Url();
    }

    static std::string Clock() { return ServerTimeManager::Instance()->UniversalNow().Format("yyyy-MM-dd HH:mm"); }

    test::LoopbackServer page;
};

TEST_P(PhoneAsleep, WakesToTheTimePagesTimeOrTheDevicesWhereThereIsNone) {
    AwayFor(kSleep, true);
    Settle();
    EXPECT_EQ(Clock(), GetParam().clock);
    if (!GetParam().timePage) return;
    EXPECT_EQ(page.Requests().size(), 1u) << "the wake asks the time page at once";

    // The game's own next request asks again where the wake's failed, and only then.
    page.Reply(200, "", "Date: Wed, 10 Jun 2026 09:30:00 GMT\r\n");
    bool isDone = false;
    ServerTimeManager::Instance()->RequestServerTimeToWWW([&] { isDone = true; }, {}, {});
    Settle();
    EXPECT_TRUE(isDone);
    const bool wakeFailed = std::string_view(GetParam().timePage).empty();
    EXPECT_EQ(page.Requests().size(), wakeFailed ? 2u : 1u);
    EXPECT_EQ(Clock(), wakeFailed ? "2026-06-10 09:30" : "2026-06-10 09:05");
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, PhoneAsleep,
    testing::Values(Wake{"TimePageAnswers", "Date: Wed, 10 Jun 2026 09:05:00 GMT\r\n", "2026-06-10 09:05"},
                    Wake{"TimePageFails", "", "2026-06-10 09:00"}, Wake{"NoTimePage", nullptr, "2026-06-10 21:00"}),
    [](const auto& info) { return info.param.name; });

/// A time page whose answers the test gives, each when it likes, dated as the test says.
class HeldTimePage : public platform::Http {
public:
    void Send(platform::HttpRequest, Callback done) override { waiting.push_back(std::move(done)); }

    size_t Waiting() const { return waiting.size(); }
    /// Answers the oldest request waiting with the time, or fails it where there is none.
    void Answer(const char* date = nullptr) {
        Callback done = std::move(waiting.front());
        waiting.erase(waiting.begin());
        platform::HttpResponse response;
        if (date)
            response = {.status = 200, .headers = {{"date", date}}};
        else
            response = {.result = platform::HttpResponse::Result::ConnectionError, .error = "unreachable"};
        done(std::move(response));
    }

private:
    std::vector<Callback> waiting;
};

struct Absence {
    const char* name;
    /// Whether the phone slept through the twenty minutes, or the player only put the game aside.
    bool asleep;
};

/// A game opened at 09:00 on the world's clock, which asks the time page as the player comes back to it and leaves it
/// again at once, for twenty minutes: the answer, dated 09:00, is read as they come back, and whatever the game asks of
/// the page on its coming back meets a network that is not back yet.
class TimeAnswerOnItsWay : public FeatureTest, public testing::WithParamInterface<Absence> {
protected:
    void SetUp() override {
        Launch("2026-06-10T09:00:00Z");
        platform::Platform& services = platform::Platform::Current();
        services.settings.timePage = "http://127.0.0.1:9/";
        realHttp = std::exchange(services.http, std::make_unique<HeldTimePage>());
    }
    void TearDown() override { platform::Platform::Current().http = std::move(realHttp); }

    static HeldTimePage& Page() { return static_cast<HeldTimePage&>(*platform::Platform::Current().http); }
    static std::string Clock() { return ServerTimeManager::Instance()->UniversalNow().Format("yyyy-MM-dd HH:mm"); }

    std::unique_ptr<platform::Http> realHttp;
};

TEST_P(TimeAnswerOnItsWay, IsAskedForAgainOnceTheGameIsBackRatherThanTakenAsTheTimeThen) {
    scene::SetFocus(false);
    scene::SetFocus(true);
    int failures = 0;
    ServerTimeManager::Instance()->RequestServerTimeToWWW([] {}, [] {}, [&] { ++failures; });
    ASSERT_EQ(Page().Waiting(), 1u);
    AwayFor(1200, GetParam().asleep);
    Page().Answer("Wed, 10 Jun 2026 09:00:00 GMT");
    Settle();
    while (Page().Waiting() > 0) {
        Page().Answer();
        Settle();
    }
    EXPECT_EQ(failures, 1) << "the request from before is asked again, and fails into its caller's retry";

    // The game's next request for the time, at its next save, asks the page, which is reached now.
    bool isDone = false;
    ServerTimeManager::Instance()->RequestServerTimeToWWW([&] { isDone = true; }, {}, {});
    ASSERT_EQ(Page().Waiting(), 1u) << "the clock stands on an answer of 09:00, read at 09:20";
    Page().Answer("Wed, 10 Jun 2026 09:20:00 GMT");
    Settle();
    EXPECT_TRUE(isDone);
    EXPECT_EQ(Clock(), "2026-06-10 09:20");
}

INSTANTIATE_TEST_SUITE_P(Absences, TimeAnswerOnItsWay,
                         testing::Values(Absence{"PutAside", false}, Absence{"Asleep", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace bf
