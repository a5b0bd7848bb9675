#include "data/FeatureTest.h"
#include "data/time/ServerTimeManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "platform/Platform.h"
#include "platform/http/LoopbackServer.h"

namespace bf {
namespace {

/// Seconds, within the day: a new day is committed at once, and that commit would ask this machine's own clock, which
/// the session does not set.
constexpr double kSleep = 12 * 3600;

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

    static void SleepByTheWallClock() {
        scene::SetFocus(false);
        scene::SetFocus(true);
        Time::CountWallClockLead(kSleep);
        scene::RunFrame(static_cast<float>(kSleep));
    }

    static std::string Clock() { return ServerTimeManager::Instance()->UniversalNow().Format("yyyy-MM-dd HH:mm"); }

    test::LoopbackServer page;
};

TEST_P(PhoneAsleep, WakesToTheTimePagesTimeOrTheDevicesWhereThereIsNone) {
    SleepByTheWallClock();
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

}  // namespace
}  // namespace bf
