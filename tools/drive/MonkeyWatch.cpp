/*
 * Judges the game after each input of a random run. Check looks at the wallet first and then at
 * the screen, where two counters grow while nothing can be tapped or nothing changes, and start
 * again at 0 as soon as that ends. The counters live in the object, so they carry on from one run
 * to the next.
 */
#include "drive/MonkeyWatch.h"

#include <fmt/format.h>

#include "battle/flow/GameManager.h"
#include "data/wallet/WalletDataArchive.h"
#include "drive/view/ScreenReader.h"
#include "engine/ui/PointerHandler.h"

namespace bf {
namespace {

/// The open panels and the game's state: what changes whenever a player gets somewhere.
std::string DescribeScreen() {
    const auto game = GameManager::Instance();
    return fmt::format("{} in {}", fmt::join(ScreenReader::Panels(), ", "),
                       game ? EnumName(game->CurrentGameState()) : "the start-up");
}

/// An area that only stops taps from reaching what is below it is no way forward.
bool IsBlocker(const Node& node) {
    const auto area = node.Get<PointerArea>();
    return area && area->OnPressed.IsEmpty() && area->OnReleased.IsEmpty() && area->OnClicked.IsEmpty() &&
           !area->WantsDrag({});
}

bool HasTappableControl() {
    return std::ranges::any_of(ScreenReader::Items(), [](const UiItem& item) {
        return item.isControl && item.tappable && !IsBlocker(*item.node);
    });
}

}  // namespace

void MonkeyWatch::Check() {
    CheckBalances();
    CheckScreenAnswers();
}

void MonkeyWatch::CheckBalances() const {
    const auto wallet = WalletDataArchive::Instance();
    if (!wallet) return;  // between two accounts
    for (const auto& [currency, balance] : wallet->WalletDict) {
        if (balance->Value() < 0) {
            // The balances are checked before the screen is read, so lastScreen is still the one
            // seen after the previous input.
            throw std::runtime_error(
                fmt::format("{} fell to {} on {}", EnumName(currency), balance->Value(), lastScreen));
        }
    }
}

void MonkeyWatch::CheckScreenAnswers() {
    std::string screen = DescribeScreen();
    inputsWithoutControl = HasTappableControl() ? 0 : inputsWithoutControl + 1;
    // Compared before lastScreen is replaced below, or every screen would equal itself.
    inputsWithoutChange = screen == lastScreen ? inputsWithoutChange + 1 : 0;
    lastScreen = std::move(screen);
    // The limit itself is still allowed: the 101st input in a row without a control throws.
    if (inputsWithoutControl > kMostInputsWithoutControl) {
        throw std::runtime_error(
            fmt::format("nothing could be tapped for {} inputs on {}", inputsWithoutControl, lastScreen));
    }
    // The first sight of a screen counts 0, so it takes 401 further inputs on it to throw.
    if (inputsWithoutChange > kMostInputsWithoutChange) {
        throw std::runtime_error(fmt::format("{} inputs changed nothing on {}", inputsWithoutChange, lastScreen));
    }
}

}  // namespace bf
