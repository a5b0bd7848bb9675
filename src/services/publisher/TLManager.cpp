/*
 * Turns each tracking operation into one analytics call: a name, then the arguments as key and
 * value pairs. The public methods build the call themselves or go through a shared helper where
 * several operations carry the same arguments, and all of them end in Record. No value is checked
 * or changed, so a negative score or an empty text goes out as it came. The names and keys are
 * string literals, so renaming a method or parameter does not change what is sent.
 */
#include "services/publisher/TLManager.h"

#include "platform/Platform.h"
#include "platform/publisher/Analytics.h"

namespace bf {
namespace {

using Text = TLManager::Text;

// Looks the platform up on each call, so a current platform with analytics must exist before
// anything is tracked.
void Record(const platform::AnalyticsCall& call) { platform::Platform::Current().analytics->Record(call); }

// The three level operations differ only in the call's name. Level and score are both ints side by
// side: swapped arguments would still compile and go out under the wrong keys.
void RecordLevel(const char* call, Text tag, int level, int score, Text extra1, int number, Text extra2) {
    Record({call,
            {{"tag", tag},
             {"level", level},
             {"score", score},
             {"extra1", extra1},
             {"number", number},
             {"extra2", extra2}}});
}

void RecordExtraLevelEnd(const char* call, Text tag, int score, int number, Text extra1, Text extra2) {
    Record({call, {{"tag", tag}, {"score", score}, {"number", number}, {"extra1", extra1}, {"extra2", extra2}}});
}

// The amount keeps the sign it came with, and only the call's name tells income from outcome:
// amount 5 and total 20 give the same pairs for both.
void RecordCurrency(const char* call, int amount, int total, Text place, Text extra) {
    Record({call, {{"amount", amount}, {"total", total}, {"place", place}, {"extra", extra}}});
}

}  // namespace

void TLManager::TrackEvent(Text name, Text tag, int64_t param1, int64_t param2, int64_t param3, Text extra1,
                           Text extra2) {
    // The event's own name travels as the "name" argument; the call is "TrackEvent" whatever the
    // event.
    Record({"TrackEvent",
            {{"name", name},
             {"tag", tag},
             {"param1", param1},
             {"param2", param2},
             {"param3", param3},
             {"extra1", extra1},
             {"extra2", extra2}}});
}

void TLManager::TrackLevelStarted(Text tag, int level, int score, Text extra1, int number, Text extra2) {
    RecordLevel("TrackLevelStarted", tag, level, score, extra1, number, extra2);
}

void TLManager::TrackLevelCompleted(Text tag, int level, int score, Text extra1, int number, Text extra2) {
    RecordLevel("TrackLevelCompleted", tag, level, score, extra1, number, extra2);
}

void TLManager::TrackLevelFailed(Text tag, int level, int score, Text extra1, int number, Text extra2) {
    RecordLevel("TrackLevelFailed", tag, level, score, extra1, number, extra2);
}

// Has no score to send, so it cannot share RecordExtraLevelEnd.
void TLManager::TrackLevelExtraStarted(Text tag, int number, Text extra1, Text extra2) {
    Record({"TrackLevelExtraStarted", {{"tag", tag}, {"number", number}, {"extra1", extra1}, {"extra2", extra2}}});
}

void TLManager::TrackLevelExtraCompleted(Text tag, int score, int number, Text extra1, Text extra2) {
    RecordExtraLevelEnd("TrackLevelExtraCompleted", tag, score, number, extra1, extra2);
}

void TLManager::TrackLevelExtraFailed(Text tag, int score, int number, Text extra1, Text extra2) {
    RecordExtraLevelEnd("TrackLevelExtraFailed", tag, score, number, extra1, extra2);
}

void TLManager::TrackSoftIncome(int amount, int total, Text place, Text extra) {
    RecordCurrency("TrackSoftIncome", amount, total, place, extra);
}

void TLManager::TrackSoftOutcome(int amount, int total, Text place, Text extra) {
    RecordCurrency("TrackSoftOutcome", amount, total, place, extra);
}

void TLManager::TrackHardIncome(int amount, int total, Text place, Text extra) {
    RecordCurrency("TrackHardIncome", amount, total, place, extra);
}

void TLManager::TrackHardOutcome(int amount, int total, Text place, Text extra) {
    RecordCurrency("TrackHardOutcome", amount, total, place, extra);
}

void TLManager::TrackTutorialStep(Text tutorial, Text step) {
    Record({"TrackTutorialStep", {{"tutorial", tutorial}, {"step", step}}});
}

void TLManager::TrackScreen(Text screen) { Record({"TrackScreen", {{"screen", screen}}}); }

void TLManager::TrackClick(Text screen, Text element) {
    Record({"TrackClick", {{"screen", screen}, {"element", element}}});
}

// The empty list makes a call without arguments.
void TLManager::TrackApplicationLoaded() { Record({"TrackApplicationLoaded", {}}); }

void TLManager::TrackInterstitialOffer(Text placement, Text extra) {
    Record({"TrackInterstitialOffer", {{"placement", placement}, {"extra", extra}}});
}

}  // namespace bf
