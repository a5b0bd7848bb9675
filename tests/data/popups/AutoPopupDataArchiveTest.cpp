/*
 * Checks which automatic popups may open at a place in the game, and when a popup that was shown
 * may open again. A test swaps in a small table of rows, which also empties the popup record, then
 * asks the archive for a place and moves the game clock or the player's progress on. Asking is not
 * a plain query: a popup that is returned counts as shown and starts its cooldown, so the order of
 * the asks matters.
 */
#include "data/popups/AutoPopupDataArchive.h"

#include "config/shop/AutoPopupConfig.h"
#include "data/FeatureTest.h"
#include "data/shop/PurchaseDataArchive.h"
#include "services/publisher/Tessaline.h"

namespace bf {
namespace {

using Kind = Enums::AutoPopup;
using Place = Enums::AutoPopupPlace;
using testing::ElementsAre;
using testing::IsEmpty;

class AutomaticPopups : public FeatureTest {
protected:
    // An hour before midnight, so that a reset at the change of day comes sooner than the end of a
    // two-hour timer.
    void SetUp() override { Launch("2026-06-10T23:00:00Z"); }

    // The record is emptied along with the table change, so cooldowns started under an earlier
    // table do not hide the rows of the next one.
    static void UseTable(const std::vector<AutoPopupConfig::AutoPopup>& rows) {
        AutoPopupConfig::SetConfig(rows);
        AutoPopupDataArchive::Instance()->SetData(std::nullopt);
    }

    // The kind's number also serves as the row's first field. With the default reset type 1 and
    // zero seconds, a row can open again at the very next ask.
    static AutoPopupConfig::AutoPopup Row(Kind kind, Place place, int group, int priority = 1, int resetType = 1,
                                          int seconds = 0) {
        return {ToInt(kind), kind, place, group, priority, 0, resetType, seconds, {}};
    }

    static std::vector<Kind> Ask(Place place) { return AutoPopupDataArchive::Instance()->GetOpenablePopupList(place); }
};

TEST_F(AutomaticPopups, AGroupGivesOneByPriorityAndEachCoolsDownInItsOwnWay) {
    ClearStagesUpTo(1, 8);
    // Three ways to cool down within one group: type 1 waits for its seconds, type 2 opens again
    // on the next day, and type 3 does not come back in this test. The lowest priority number goes
    // first, so the rows open in the reverse of the order listed here.
    UseTable({Row(Kind::EpicRoulette, Place::Launch, 1, 3, 1, 7200),
              Row(Kind::Attendance, Place::Launch, 1, 2, 2, 86400),
              Row(Kind::ThreeDaysPackage, Place::Launch, 1, 1, 3)});
    EXPECT_THAT(Ask(Place::Main_Victory), IsEmpty());
    for (Kind kind : {Kind::ThreeDaysPackage, Kind::Attendance, Kind::EpicRoulette})
        EXPECT_THAT(Ask(Place::Launch), ElementsAre(kind));
    EXPECT_THAT(Ask(Place::Launch), IsEmpty());

    PlayUntil("2026-06-11T00:00:00Z");
    // Shown at about 23:00 with 86400 seconds, yet back after an hour: for reset type 2 the new
    // day decides, not the seconds.
    EXPECT_THAT(Ask(Place::Launch), ElementsAre(Kind::Attendance));
    EXPECT_THAT(Ask(Place::Launch), IsEmpty());
    PlayUntil("2026-06-11T01:01:00Z");
    // Shown at about 23:00, so its 7200 seconds have run out by about 01:00.
    EXPECT_THAT(Ask(Place::Launch), ElementsAre(Kind::EpicRoulette));
}

TEST_F(AutomaticPopups, DefeatsTakeTurnsAmongTheGroupsOnlyWhenSomethingIsShown) {
    UseTable({Row(Kind::Attendance, Place::Main_Defeat, 2), Row(Kind::EpicRoulette, Place::Main_Defeat, 5)});
    // Without cleared stages neither group has anything to show, and this empty answer must not
    // use up the turn of group 2.
    EXPECT_THAT(Ask(Place::Main_Defeat), IsEmpty());
    ClearStagesUpTo(1, 8);
    EXPECT_EQ(Ask(Place::Main_Defeat).at(0), Kind::Attendance);
    // The turn is part of the record: after a round trip through it, group 5 is next and not group
    // 2 again.
    AutoPopupDataArchive::Instance()->SetData(AutoPopupDataArchive::Instance()->GetResponseData());
    EXPECT_EQ(Ask(Place::Main_Defeat).at(0), Kind::EpicRoulette);
    EXPECT_EQ(Ask(Place::Main_Defeat).at(0), Kind::Attendance);
}

TEST_F(AutomaticPopups, EachOfferWaitsForItsStageAndEndsWithWhatItSells) {
    const auto isOffered = [](Kind kind) {
        UseTable({Row(kind, Place::Launch, 1)});
        return !Ask(Place::Launch).empty();
    };
    // Each kind is tried one stage early and then at its stage: the starter package is closed with
    // 1-2 cleared and open with 1-3. The stages rise down the list, so progress made for one kind
    // does not already open a later one.
    for (auto [kind, chapter, stage] : {std::tuple(Kind::StarterPackage, 1, 3),
                                        {Kind::InterstitialNoAds, 1, 4},
                                        {Kind::HeroPackage, 1, 6},
                                        {Kind::ThreeDaysPackage, 1, 8},
                                        {Kind::DestroyerPackage, 1, 15},
                                        {Kind::ChapterPackage_Single, 1, 20},
                                        {Kind::DragonPackage, 2, 3}}) {
        ClearStagesUpTo(chapter, stage - 1);
        EXPECT_FALSE(isOffered(kind)) << EnumName(kind);
        ClearStagesUpTo(chapter, stage);
        EXPECT_TRUE(isOffered(kind)) << EnumName(kind);
    }
    // The stages stay cleared, so what closes the offers now is that their products are bought.
    for (auto& [product, entry] : PurchaseDataArchive::Instance()->PurchaseDict) entry.BuyPackage();
    for (Kind kind : {Kind::StarterPackage, Kind::InterstitialNoAds, Kind::HeroPackage, Kind::ThreeDaysPackage,
                      Kind::DestroyerPackage, Kind::ChapterPackage_Single, Kind::DragonPackage}) {
        EXPECT_FALSE(isOffered(kind)) << EnumName(kind);
    }
}

TEST_F(AutomaticPopups, ALaunchShowsNoMoreThanTheRemoteCapAndNothingThatIsSwitchedOff) {
    // The remote config is handed out as const, so the test writes through a cast and puts the old
    // cap back at the end. The checks are EXPECT, which carry on after a failure, so a failed one
    // does not skip that.
    auto& remote = const_cast<TessalineGameConfig&>(Tessaline::gameConfig());
    const int cap = remote.pu_count_max;
    ClearStagesUpTo(1, 8);
    // With reset type 3 a shown row stays away, so a second ask can return only what the cap held
    // back.
    const std::vector rows{Row(Kind::Attendance, Place::Launch, 1, 1, 3),
                           Row(Kind::EpicRoulette, Place::Launch, 2, 1, 3),
                           Row(Kind::ThreeDaysPackage, Place::Launch, 3, 1, 3)};

    remote.pu_count_max = 2;
    UseTable(rows);
    EXPECT_THAT(Ask(Place::Launch), ElementsAre(Kind::Attendance, Kind::EpicRoulette));
    EXPECT_THAT(Ask(Place::Launch), ElementsAre(Kind::ThreeDaysPackage)) << "the third waited for its turn";

    // A cap of 0 still lets one popup through, but the search ends at the first group even when
    // that group is cooling down. With the cap of 2, the second ask went past two cooling groups
    // to reach the third.
    remote.pu_count_max = 0;
    UseTable(rows);
    EXPECT_THAT(Ask(Place::Launch), ElementsAre(Kind::Attendance));
    EXPECT_THAT(Ask(Place::Launch), IsEmpty()) << "only the first group is tried";

    // Room for three popups, so the empty answer below does not come from the cap.
    remote.pu_count_max = 3;
    auto switchedOff = Row(Kind::Attendance, Place::Launch, 1);
    switchedOff.offStage = Stage{Enums::StageDifficulty::Normal, 1, 8};
    UseTable({switchedOff, Row(Kind::UnitUpgradePackage, Place::Launch, 2),
              Row(Kind::DailyUnitPackage, Place::Launch, 3), Row(Kind::HeroUpgradePackage, Place::Launch, 4)});
    EXPECT_THAT(Ask(Place::Launch), IsEmpty())
        << "a cleared stage ends a row, and upgrade and daily unit offers never open by themselves";

    UseTable(rows);
    // Asked only to start the timers of all three rows before the record is taken.
    Ask(Place::Launch);
    auto stored = AutoPopupDataArchive::Instance()->GetResponseData();
    AutoPopupDataArchive::Instance()->SetData(stored);
    EXPECT_THAT(Ask(Place::Launch), IsEmpty()) << "a sound record keeps its timers";
    // A zero here discards the whole record, timers included, and not just the turn, so all three
    // rows open again.
    stored.current_popup_group_defeat = 0;
    AutoPopupDataArchive::Instance()->SetData(stored);
    EXPECT_THAT(Ask(Place::Launch), ElementsAre(Kind::Attendance, Kind::EpicRoulette, Kind::ThreeDaysPackage))
        << "a record without a defeat group starts over";
    remote.pu_count_max = cap;
}

}  // namespace
}  // namespace bf
