/*
 * Builds a schedule for each pass from its table row and starts its chain of refreshes.
 * MakeSchedule takes the dates from the row, or from the built-in table when the start can't be
 * parsed. RefreshCycle comes last because it needs the start, the expiry and season_day.
 */
#include "config/passes/SeasonPassTypeConfig.h"

#include "support/log/Log.h"

namespace bf {

namespace {

using Schedule = SeasonPassTypeConfig::SeasonPassType;

struct BuiltInDates {
    Enums::SeasonPassType pass;
    const char* start;
    int seasonDays;
    const char* expiry;
};

constexpr BuiltInDates kBuiltInDates[] = {
    {Enums::SeasonPassType::Daily_Season, "2025-11-07", 28, "2026-03-20"},
    {Enums::SeasonPassType::Diamond_Pass, "2026-03-20", 30, "9999-12-31"},
    {Enums::SeasonPassType::Gold_Pass, "2026-03-20", 3650, "9999-12-31"},
};

void SetDates(Schedule& schedule, DateTime start, std::string_view expiry) {
    // Only the start is cut to its date, so cycles are counted from the beginning of that day.
    schedule.SeasonPassStartDateTime = start.Date().WithZone(DateTime::Zone::Utc);
    schedule.SeasonPassExpireDateTime = DateTime::Parse(expiry).WithZone(DateTime::Zone::Utc);
}

Schedule MakeSchedule(const SeasonPassTypeConfig::ResponseSeasonPassType& row) {
    Schedule schedule;
    // Assigns just the base part; the date members keep their defaults until SetDates runs.
    static_cast<SeasonPassTypeConfig::ResponseSeasonPassType&>(schedule) = row;
    // The start alone decides on the fallback. When it fails, the expiry and season length of the
    // row are replaced too, so the three values stay consistent.
    if (const auto start = DateTime::TryParse(row.pass_start)) {
        SetDates(schedule, *start, row.pass_end);
        return schedule;
    }
    log::Warn("SeasonPassTypeConfig - DateTime Parse Error");
    for (const auto& dates : kBuiltInDates) {
        if (dates.pass != row.pass_type) continue;
        SetDates(schedule, DateTime::Parse(dates.start), dates.expiry);
        schedule.season_day = dates.seasonDays;
    }
    return schedule;
}

}  // namespace

void SeasonPassTypeConfig::SetConfig(const std::vector<ResponseSeasonPassType>& rows) {
    SeasonPassTypeDict.clear();
    for (const auto& row : rows) {
        // The first row of a pass wins, and later ones are ignored without an error.
        if (!SeasonPassTypeDict.contains(row.pass_type)) SeasonPassTypeDict.Set(row.pass_type, MakeSchedule(row));
    }
    // Runs on the stored entries, because RefreshCycle writes its results into the object it is
    // called on.
    for (auto& [pass, schedule] : SeasonPassTypeDict) schedule.RefreshCycle();
}

}  // namespace bf
