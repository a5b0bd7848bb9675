/*
 * Decides whether the player may go on, by reading one server record for a ban, a required version
 * and a maintenance window, in that order. The first that applies opens a popup without a close
 * button, and the caller's success callback is then not run; a maintenance window can still be
 * passed from a whitelisted address. A check that finds nothing stores its time, which lets later
 * checks skip the read for a while. Loading the packaged configuration is a separate step that the
 * caller starts itself.
 */
#include "data/startup/ConfigAndDataManager.h"

#include <arpa/inet.h>

#include <algorithm>

#include "config/GameConfig.h"
#include "core/QuenUtility.h"
#include "core/panel/SortingOrder.h"
#include "core/popups/DefaultPopup.h"
#include "core/popups/LoadingPopup.h"
#include "data/cloud/BFNetworkManager.h"
#include "data/cloud/MainThreadDispatcher.h"
#include "data/time/Calendar.h"
#include "data/time/ServerTimeManager.h"
#include "engine/tween/Tween.h"
#include "platform/Platform.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "services/account/FirebaseAuthMgr.h"
#include "services/publisher/Tessaline.h"
#include "support/content/ContentFile.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

using platform::HttpResponse;

constexpr std::chrono::seconds kIpEchoTimeout{5};

DateTime UniversalNow() { return ServerTimeManager::Instance()->UniversalNow(); }

/// A period in UTC.
struct Window {
    DateTime begin;
    DateTime end;

    // Both ends are exclusive: at the very moment of `end` the window is over, which agrees with
    // CountDown treating zero time left as finished.
    bool ContainsNow() const { return begin < UniversalNow() && UniversalNow() < end; }
};

/// Nothing unless both dates are readable. A date without a zone is local.
std::optional<Window> ReadWindow(const DataSnapshot& node, const char* beginName, const char* endName) {
    const auto begin = DateTime::TryParse(node.Child(beginName).Text());
    const auto end = DateTime::TryParse(node.Child(endName).Text());
    // A window with one missing or unreadable date counts as no window, so it blocks nobody.
    if (!begin || !end) return std::nullopt;
    return Window{begin->ToUniversalTime(), end->ToUniversalTime()};
}

bool IsBanned(const DataSnapshot& record) {
    // The entry is looked up by user id, so the player must be signed in before the check.
    const auto ban =
        ReadWindow(record.Child("black_list").Child(FirebaseAuthMgr::UserId()), "created_at", "ban_end_at");
    if (!ban) return false;
    log::Info("Banished User : {} -- {}", ban->begin.ToIso(), ban->end.ToIso());
    // A ban that has run out is still logged above, but no longer blocks.
    if (!ban->ContainsNow()) return false;
    log::Info("Ban Remain Time : {:.1f} hours", (ban->end - UniversalNow()).TotalHours());
    return true;
}

bool IsOutdated(const DataSnapshot& record) {
    const std::string required = record.Child("force_update").Child("required_version_aos").Text();
    const auto isNumber = [](std::string_view part) { return ParseNumber<int>(part).has_value(); };
    // Each part between the dots must be a number before the versions are compared, so a text such
    // as "1.x" forces no update.
    return std::ranges::all_of(Split(required, '.'), isNumber) &&
           GameConfig::VersionCheck(required, platform::Device::AppVersion());
}

bool IsIpAddress(const std::string& text) {
    // inet_pton returns 1 only for a well-formed address. The buffer is sized for IPv6, so the
    // shorter IPv4 form fits too; its content is not used.
    in6_addr parsed{};
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1 || inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

/// Starts a popup that the player cannot dismiss.
DefaultPopup& BlockingPopup(const std::string& titleKey) {
    // The commit that ran into the block never ends, and its loading popup would swallow every tap.
    const auto loading = LoadingPopup::Instance();
    while (loading && loading->OpenCount() > 0) loading->CloseUI();
    // Returned unfinished: the caller adds the body and buttons and then shows it with SetOnUI.
    return DefaultPopup::Instance()->SetTitle(titleKey).SetOffCloseButton().SetBackButtonType(
        PanelController::BackButtonType::Ignore);
}

void ShowBanPopup() {
    BlockingPopup("blacklist_pu_title")
        .SetBody("blacklist_pu_body")
        .SetOkButton("blacklist_pu_ask_bt", false, [] { Tessaline::OpenSupportPage(""); })
        .SetSecondButton("blacklist_pu_end_bt", false, QuenUtility::QuitGame)
        .SetOnUI(SortingOrder::kBlockingMessage);
}

}  // namespace

void ConfigAndDataManager::ShowUpdatePopup() {
    const auto update = [] {
        log::Info("Move to Store");
        platform::Device::LoadNewestBuild();
    };
    BlockingPopup("update_pu_title")
        .SetBody("update_pu_body")
        .SetOkButton("update_pu_bt", false, update)
        .SetOnUI(SortingOrder::kBlockingMessage);
}

void ConfigAndDataManager::RetrieveGameConfig(const Action& onComplete, const Action& onFailed) {
    if (!platform::Device::IsReachable()) return Owner(this).Run(onFailed);
    log::Info("Init Config from builtin file");
    // A packaged file that cannot be loaded ends in an exception, so neither callback runs in that
    // case.
    try {
        GameConfig::InitConfig(GameConfig::PackagedDocument());
    } catch (const ConfigError& error) {
        // An unusable override gives way to the packaged table, so what cannot be loaded is the game's own file.
        throw DamagedContent("design.json", error.what());
    }
    Owner(this).Run(onComplete);
}

void ConfigAndDataManager::CheckMaintenance(Action onSuccess) {
    // After a clean check at 12:00, a call at 12:10 succeeds without reading the record, and one
    // at 12:20 reads it again.
    if (calendar::IsWithin(checkDate, TimeSpan::FromMinutes(MaintenanceCoolTime))) {
        log::Info("Check Maintenance cooltime");
        return onSuccess();
    }
    // The callback is captured by value, because the answer may arrive after this call has
    // returned.
    BFNetworkManager::Instance()->RetrieveData(this, "maintenance_live", [this, onSuccess](const DataSnapshot& record) {
        ProcessMaintenance(record, onSuccess);
    });
}

void ConfigAndDataManager::ProcessMaintenance(const DataSnapshot& record, const Action& onSuccess) {
    // The ban comes first, so a banned player is not sent to the store for an update. Each
    // blocking branch returns before checkDate is set, so the next call reads the record again.
    if (IsBanned(record)) return ShowBanPopup();
    if (IsOutdated(record)) return ShowUpdatePopup();
    const DataSnapshot maintenance = record.Child("maintenance");
    if (const auto window = ReadWindow(maintenance, "begin_at", "end_at"); window && window->ContainsNow()) {
        return AdmitIfWhitelisted(maintenance.Child("whitelist_ip").Text(), window->end, onSuccess);
    }
    // Reached when nothing blocks. A whitelisted player does not pass here and is therefore
    // checked anew each time.
    checkDate = UniversalNow();
    onSuccess();
}

/// Only an answer over verified HTTPS can lift the block.
void ConfigAndDataManager::AdmitIfWhitelisted(const std::string& whitelistIp, DateTime end, const Action& onSuccess) {
    platform::Platform& services = platform::Platform::Current();
    const std::string& echoPage = services.settings.ipEchoPage;
    // The entry must be a real address, since it is compared below as plain text and any other
    // text could match a page that is not an address.
    if (!IsIpAddress(whitelistIp) || !echoPage.starts_with("https://")) return ShowMaintenancePopup(end);

    // Copies the address and the end time, since the references passed in may be gone when the
    // answer arrives.
    const auto decide = [=, this](const HttpResponse& response) {
        // Fails closed: an error, a timeout or a different address all lead to the maintenance
        // popup.
        if (!response.Succeeded() || Trim(response.body) != whitelistIp) return ShowMaintenancePopup(end);
        log::Info("Whitelist IP");
        onSuccess();
    };
    // The relay brings the answer to the main thread, where `decide` may open popups.
    services.http->Send({.url = echoPage, .timeout = kIpEchoTimeout},
                        MainThreadDispatcher::Relay<HttpResponse>(this, decide));
}

void ConfigAndDataManager::ShowMaintenancePopup(DateTime end) {
    DefaultPopup& popup =
        BlockingPopup("maintenance_pu_title").SetBody("maintenance_pu_body", {"*", "@", "#"}, {"00", "00", "00"});
    // Ends a countdown still running from an earlier popup, which would otherwise keep rewriting
    // the same body.
    tween::Kill(this);
    // Runs before the popup is shown, so the player sees the real time at once. If the window has
    // just ended, the zeros set above remain.
    CountDown(end);
    popup.SetOnUI(SortingOrder::kBlockingMessage);
}

void ConfigAndDataManager::CountDown(DateTime end) {
    // Computed from the end time on each tick rather than counted down, so late ticks do not add
    // up to an error.
    const TimeSpan left = end - UniversalNow();
    const bool isOver = left <= TimeSpan::Zero();
    DefaultPopup& popup = DefaultPopup::Instance()->SetOkButton("maintenance_pu_bt", isOver, QuenUtility::QuitGame);
    // The ticking stops here, but the popup stays and the success callback is not run.
    if (isOver) return;
    const auto digits = QuenUtility::GetLeadingZerosNumber;
    // Total hours are used so that a window longer than a day is not cut: 26 hours show as 26, not
    // 2. With 3725 seconds left, the three values are 1, 2 and 5.
    popup.SetBody("maintenance_pu_body", {"*", "@", "#"},
                  {digits(static_cast<int>(left.TotalHours())), digits(left.Minutes()), digits(left.Seconds())});
    tween::Delay(this, 1, [this, end] { CountDown(end); });
}

}  // namespace bf
