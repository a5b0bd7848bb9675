#pragma once

#include "app/screens/Screens.h"
#include "core/Constants.h"
#include "core/panel/AndroidBackButtonManager.h"
#include "core/panel/PanelController.h"
#include "data/stage/StageDataArchive.h"
#include "engine/time/Time.h"
#include "harness/GameTest.h"
#include "ui/kit/Kit.h"

namespace bf {

/// The game scene of a player for whom the back key works, emptied of all but the shared screens.
class SharedScreensTest : public GameTest {
protected:
    void SetUp() override {
        Launch();
        // The start's first second counts the day and commits it; that commit's end would close a popup of the tests.
        Wait(1.1);
        WaitForSaves();
        LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType::English);
        SetFirstStageCleared(true);
        scene::Root().DestroyChildren();
        Frames(1);
        Time::SetScale(1);
        PanelController::OpenedPanelCount = 0;
        scene::Build([this] {
            canvas = kit::Layer(scene::Root(), "Canvas");
            BuildSystemPopups(*canvas);
            BuildSharedScreens(*canvas);
        });
        AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(canvas, [this] { ++unclaimedBackPresses; });
    }

    static void SetFirstStageCleared(bool cleared) {
        StageDataArchive::Instance()->GetStageData(BFR::Constants::FirstStage)->isClear.SetValue(cleared);
    }

    Ref<Node> canvas;
    int unclaimedBackPresses = 0;
};

}  // namespace bf
