#pragma once

#include "core/popups/LoadingPopup.h"
#include "drive/openers/Openers.h"
#include "engine/ui/Button.h"
#include "harness/GameTest.h"
#include "support/record/Json.h"
#include "ui/shop/purchase/Purchase.h"

namespace bf {

/// A player in the lobby who goes shopping.
class ShopTest : public GameTest {
protected:
    using Item = Enums::ItemIndex;

    static int Balance(Item currency) { return purchase::Balance(currency); }

    void Open(const std::string& screen) {
        OpenScreen(screen);
        Wait(0.5);
    }

    /// Two presses in one frame, which no blocker can come between.
    void DoubleTap(std::string_view path) {
        const auto button = ScreenReader::Item(path).node->Get<Button>();
        button->OnClick();
        button->OnClick();
    }

    /// Until the save is done and the reward popup has come and gone.
    void Settle() {
        WaitForSaves();
        Wait(3);
        EXPECT_EQ(LoadingPopup::Instance()->OpenCount(), 0);
        EXPECT_FALSE(IsOpen("LoadingPopup"));
    }

    void Relaunch() {
        Restart();
        Launch();
        Wait(1);
    }
};

}  // namespace bf
