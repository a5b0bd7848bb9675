#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <functional>

#include "config/rewards/ItemConfig.h"
#include "data/cloud/FirebaseDBMgr.h"
#include "data/mail/MailDataArchive.h"
#include "drive/Backstage.h"
#include "drive/Driver.h"
#include "drive/view/ScreenReader.h"
#include "server/GameFolder.h"
#include "support/record/Json.h"

namespace bf {
namespace {

/// How many of the mailbox's mails the record names as claimed, within what the shared world takes of one save.
constexpr int kMailsTheRecordNames = 29'744;

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Runs frames until the condition holds, a minute of frames at most.
void FramesUntil(Driver& driver, const std::function<bool()>& condition) {
    for (int frame = 0; frame < 3600 && !condition(); ++frame) driver.Frames(1);
}

/// A mailbox of as many mails to everyone as the operators sent for compensations and events, each with gold, every
/// other one read and none claimed; then, undrawn: a second of the lobby with the mailbox closed, its opening, a second
/// with it open, one mail claimed from its letter and all the others at once, each until its reward popup shows. The
/// record names 29,744 of these mails as claimed: of a larger mailbox, the claim of all takes as many.
void AMailboxOfManyMails(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bench::GameFolder folder(bench::Backend::File);
    Driver driver(folder.Options());
    double closedSecond = 0, opening = 0, openSecond = 0, claimingOne = 0, claimingAll = 0;
    for (auto _ : state) {
        state.PauseTiming();
        driver.StartAt({.chapter = 1, .stage = 8});
        const DateTime now = driver.Now();
        Json mails = Json::object(), read = Json::array();
        for (int index = 0; index < count; ++index) {
            const std::string id = fmt::format("m{:06}", index);
            mails[id] = {{"id", id},
                         {"title", fmt::format("Compensation {}", index)},
                         {"body", "Thank you for waiting"},
                         {"created_at", (now - TimeSpan::FromSeconds(count - index)).ToIso()},
                         {"send_at", (now - TimeSpan::FromSeconds(count - index)).ToIso()},
                         {"expired_at", (now + TimeSpan::FromDays(30)).ToIso()},
                         {"reward", ToJson(RewardList{{Enums::ItemIndex::Gold, 10}})}};
            if (index % 2 == 1) read.push_back(id);
        }
        Backstage::DbSet(FirebaseDBMgr::rootPath + "/mail_data", mails);
        Backstage::DbSet(FirebaseDBMgr::rootPath + "/" + Backstage::User() + "/mail_data/read_mail", read);
        FramesUntil(driver, [&] {
            return std::ssize(MailDataArchive::Instance()->MailDataList) == count &&
                   std::ssize(MailDataArchive::Instance()->ReadMailList()) == count / 2;
        });
        driver.Wait(1);
        driver.Tap("menu/open");
        driver.Frames(30);
        state.ResumeTiming();

        closedSecond += MillisecondsOf([&] { driver.Wait(1); });
        opening += MillisecondsOf([&] {
            driver.Tap("menu/mail");
            FramesUntil(driver, [] { return ScreenReader::IsOpen("MailPopupUIController"); });
            driver.Frames(1);
        });
        openSecond += MillisecondsOf([&] { driver.Wait(1); });
        driver.Tap("MailPopupUIController/mail");
        FramesUntil(driver, [] { return ScreenReader::IsOpen("MailContentsPopupUIController"); });
        claimingOne += MillisecondsOf([&] {
            driver.Tap("MailContentsPopupUIController/receive");
            FramesUntil(driver, [] { return ScreenReader::IsOpen("InstantRewardUIController"); });
        });
        state.PauseTiming();
        for (int back = 0; back < 10 && ScreenReader::IsOpen("MailContentsPopupUIController"); ++back) {
            driver.Back();
            driver.Frames(30);
        }
        state.ResumeTiming();
        claimingAll += MillisecondsOf([&] {
            driver.Tap("MailPopupUIController/receiveAll");
            FramesUntil(driver, [] { return ScreenReader::IsOpen("InstantRewardUIController"); });
        });
        if (std::ssize(MailDataArchive::Instance()->ReceivedMailList()) != std::min(count, kMailsTheRecordNames))
            state.SkipWithError("the mails were not all claimed");
    }
    const auto perIteration = [&](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["closed_second_ms"] = perIteration(closedSecond);
    state.counters["open_ms"] = perIteration(opening);
    state.counters["open_second_ms"] = perIteration(openSecond);
    state.counters["claim_one_ms"] = perIteration(claimingOne);
    state.counters["claim_all_ms"] = perIteration(claimingAll);
}
BENCHMARK(AMailboxOfManyMails)
    ->Arg(100)
    ->Arg(1'000)
    ->Arg(16'000)
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace bf
