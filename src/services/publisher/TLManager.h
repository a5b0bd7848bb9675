/*
 * Declares static operations that need no instance, take their texts by const reference and return
 * nothing, so a caller does not learn whether a call was recorded.
 */
#pragma once

#include <cstdint>
#include <string>

namespace bf {

/// The tracking operations of the publisher's SDK. Each becomes one analytics call of the same name
/// with its arguments by name. The game reaches them through `PollenEventController`.
class TLManager {
public:
    using Text = const std::string&;

    // The numbers are 64-bit here, so larger values fit than in the int parameters of the other
    // operations.
    static void TrackEvent(Text name, Text tag, int64_t param1, int64_t param2, int64_t param3, Text extra1,
                           Text extra2);

    static void TrackLevelStarted(Text tag, int level, int score, Text extra1, int number, Text extra2);
    static void TrackLevelCompleted(Text tag, int level, int score, Text extra1, int number, Text extra2);
    static void TrackLevelFailed(Text tag, int level, int score, Text extra1, int number, Text extra2);
    // Unlike the two endings below, a start takes no score, so the number comes straight after the
    // tag.
    static void TrackLevelExtraStarted(Text tag, int number, Text extra1, Text extra2);
    static void TrackLevelExtraCompleted(Text tag, int score, int number, Text extra1, Text extra2);
    static void TrackLevelExtraFailed(Text tag, int score, int number, Text extra1, Text extra2);

    // All four take the amount before the total; both are ints, so the compiler does not catch a
    // swap.
    static void TrackSoftIncome(int amount, int total, Text place, Text extra);
    static void TrackSoftOutcome(int amount, int total, Text place, Text extra);
    static void TrackHardIncome(int amount, int total, Text place, Text extra);
    static void TrackHardOutcome(int amount, int total, Text place, Text extra);

    static void TrackTutorialStep(Text tutorial, Text step);
    static void TrackScreen(Text screen);
    static void TrackClick(Text screen, Text element);
    static void TrackApplicationLoaded();
    static void TrackInterstitialOffer(Text placement, Text extra);
};

}  // namespace bf
