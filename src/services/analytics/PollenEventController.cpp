/*
 * Turns game happenings into calls to the publisher's SDK, mostly through TLManager. Upgrade and
 * currency senders attach a JSON snapshot of the player, built from the archives during the call,
 * so it shows whatever the caller has or has not yet stored. The only state kept here is the flag
 * that limits the application-loaded event to one sending.
 */
#include "services/analytics/PollenEventController.h"

#include <map>

#include "core/Constants.h"
#include "services/analytics/Payloads.h"
#include "services/publisher/TLManager.h"
#include "services/publisher/Tessaline.h"

namespace bf {
namespace {

using namespace analytics;

// Wraps the list so that the JSON is an object with a cards field rather than a bare array.
struct Json_CardArray {
    std::vector<Json_Card> cards;
    BF_FIELDS(cards)
};

// WarriorUpgrade fills this by position, so the order of the fields must match its initializer.
struct Json_Warrior_Upgrade {
    std::string type;
    int use_unit_card = 0;
    int use_master_card = 0;
    int gets = 0;
    int level = 0;
    int ascension_level = 0;
    BF_FIELDS(type, use_unit_card, use_master_card, gets, level, ascension_level)
};

struct Json_Hero_Upgrade {
    std::string type = "stats";
    BF_FIELDS(type)
};

const std::map<int, std::string> kNetworkErrorTags = {
    {101, "Failed to retrieve server time - 101"},
    {102, "Firebase authentication failure - 102"},
    {104, "No internet connection when retrieving server time - 104"},
    {201, "No internet connection when fetching data - 201"},
    {202, "General failure when fetching data - 202"},
    {301, "No internet connection when saving data - 301"},
    {302, "General failure when saving data - 302"},
};

// The soft and hard currency events carry only the cards; the other currencies carry the whole
// UserDataJson.
std::string CardsJson() { return BFR::Constants::ToJson(Json_CardArray{OwnedCards()}); }

// Called without arguments, UserData leaves mode and level_id empty, as these events belong to no
// battle.
std::string UserDataJson() { return BFR::Constants::ToJson(UserData()); }

}  // namespace

void PollenEventController::SendEvent(const std::string& eventKey) {
    TLManager::TrackEvent(eventKey, "", 0, 0, 0, "", "");
}

void PollenEventController::SendOldUserEvent() { SendEvent("OldUserEvent"); }

void PollenEventController::TrackApplicationLoaded() {
    // std::exchange sets the flag and returns its former value, so the first call sends the event
    // and later calls do nothing.
    if (!std::exchange(IsGameInitialized, true)) TLManager::TrackApplicationLoaded();
}

void PollenEventController::SendEventNetworkError(int error_code, const std::string& extra) {
    // An unlisted code still sends the event, but with an empty tag, so extra is then all that
    // tells such errors apart. Code 201 sends the text listed for it.
    const std::string tag = kNetworkErrorTags.contains(error_code) ? kNetworkErrorTags.at(error_code) : "";
    TLManager::TrackEvent("network_error_code", tag, 0, 0, 0, extra, "");
}

void PollenEventController::TrackScreen(const std::string& screen) { TLManager::TrackScreen(screen); }

void PollenEventController::TrackClick(const std::string& click, const std::string& element) {
    TLManager::TrackClick(click, element);
}

void PollenEventController::RewardedOffer(AdPlacement ads) {
    Tessaline::trackRewardedOffer(EnumName(ads), "", TLEventLimit::Enabled);
}

void PollenEventController::InterstitialOffer() {
    TLManager::TrackInterstitialOffer(EnumName(AdPlacement::ad_interstitial_interstitial), "");
}

void PollenEventController::TutorialStep(const std::string& tutorial_name, const std::string& tutorial_step) {
    TLManager::TrackTutorialStep(tutorial_name, tutorial_step);
}

void PollenEventController::WarriorUpgrade(Enums::UnitType unit, bool is_promotion, int unit_card, int master_card,
                                           int upgrade_level, int prev_level, int prev_ascension_level) {
    // The upgrade_level value goes both into gets and into the event's first number, whereas level
    // and ascension_level hold the values from before the upgrade.
    const Json_Warrior_Upgrade upgrade{
        is_promotion ? "ascension" : "stats", unit_card, master_card, upgrade_level, prev_level, prev_ascension_level};
    TLManager::TrackEvent("warrior_upgrade", EnumName(unit), upgrade_level, 0, 0, BFR::Constants::ToJson(upgrade),
                          UserDataJson());
}

void PollenEventController::HeroUpgrade(Enums::HeroType hero, int upgrade_level, int prev_level) {
    // Unlike WarriorUpgrade, the previous level travels as the event's second number, and the JSON
    // holds just the fixed type.
    TLManager::TrackEvent("hero_upgrade", EnumName(hero), upgrade_level, prev_level, 0,
                          BFR::Constants::ToJson(Json_Hero_Upgrade()), UserDataJson());
}

void PollenEventController::SoftIncome(int amount, int total, const std::string& param) {
    TLManager::TrackSoftIncome(amount, total, param, CardsJson());
}

void PollenEventController::SoftOutcome(int amount, int total, const std::string& param) {
    TLManager::TrackSoftOutcome(amount, total, param, CardsJson());
}

void PollenEventController::HardIncome(int amount, int total, const std::string& param) {
    TLManager::TrackHardIncome(amount, total, param, CardsJson());
}

void PollenEventController::HardOutcome(int amount, int total, const std::string& param) {
    TLManager::TrackHardOutcome(amount, total, param, CardsJson());
}

void PollenEventController::EnergyReserveIncome(int amount, int total) {
    // Uses a temporary CurrencyEvent, so the reserve events take the same path as the named
    // currency senders, with an empty reason.
    CurrencyEvent{"energy_reserve_income"}(amount, total, "");
}

void PollenEventController::EnergyReserveOutcome(int amount, int total) {
    CurrencyEvent{"energy_reserve_outcome"}(amount, total, "");
}

void PollenEventController::CurrencyEvent::operator()(int amount, int total, const std::string& param) const {
    // The amount and total go out as the caller gave them; only the user data is read from the
    // archives here.
    TLManager::TrackEvent(eventName, "", amount, total, 0, param, UserDataJson());
}

}  // namespace bf
