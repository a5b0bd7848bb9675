/*
 * Turns numbers, dates and points into the forms that features show or compare, mostly by handing
 * the work to the text, calendar and engine helpers. The functions keep no state of their own, so
 * they need no order of calls; the clipboard, quit and log functions act on the application
 * instead of returning a value.
 */
#include "core/QuenUtility.h"

#include "data/time/Calendar.h"
#include "engine/app/Application.h"
#include "engine/render/Screen.h"
#include "support/text/NumberFormat.h"
#include "support/text/Strings.h"

namespace bf {

int QuenUtility::RoundToInt(float x) { return static_cast<int>(x) + (std::fmod(x, 1.f) >= 0.5f ? 1 : 0); }

// One decimal whenever a fraction remains, "3.0" for 0.0303; what a float cannot hold exactly, such as 0.3's
// 30.000001, is no fraction.
std::string QuenUtility::GetPercentString(float number) {
    const double percent = static_cast<double>(number) * 100;
    const double whole = std::round(percent);
    // The tolerance grows with the value but never falls below 1e-5, so tiny percentages are not
    // compared against almost nothing.
    const bool isWhole = std::abs(percent - whole) <= 1e-5 * std::max(1.0, std::abs(percent));
    return isWhole ? FormatFixed(whole, 0) : FormatFixed(percent, 1);
}

std::string QuenUtility::GetLeadingZerosNumber(int number) { return FormatTwoDigits(number); }

std::string QuenUtility::GetValueSign(int value) { return (value >= 1 ? "+" : "") + std::to_string(value); }

std::string QuenUtility::GetFloat1String(float number) { return FormatUpTo(number, 1); }

std::string QuenUtility::GetDecimalMarkNumber(int number) { return FormatGrouped(number); }

std::string QuenUtility::DateTimeToString(DateTime date) { return date.Format("yyyy/MM/dd HH:mm:ss"); }

std::string QuenUtility::DateTimeToMonthString(DateTime date) { return date.Format("yyyy.MM.dd"); }

DateTime QuenUtility::StringToDateTime(std::string_view text) {
    if (text.empty()) return DateTime::Min();
    const DateTime date = DateTime::Parse(text);
    // An unmarked time keeps its clock reading and is only labelled local; a marked one is
    // converted.
    return date.GetZone() == DateTime::Zone::Unmarked ? date.WithZone(DateTime::Zone::Local) : date.ToLocalTime();
}

DateTime QuenUtility::GetNextMonday(DateTime today) {
    // On a Monday the week starts that same day, so the result is seven days later, not today.
    return calendar::StartOfWeek(today, DayOfWeek::Monday).AddDays(7);
}

int QuenUtility::GetVersionNumber(std::string_view text) {
    int number = 0;
    int weight = 100000;
    for (const auto part : Split(text, '.')) {
        // A part that is no number adds 0 but still uses up its place: "1.x.3" gives 103000. From
        // the seventh part on the weight is 0.
        number += ParseNumber<int>(part).value_or(0) * weight;
        weight /= 10;
    }
    return number;
}

float QuenUtility::GetAngle2D(Vec2 start, Vec2 end) { return (end - start).Angle(); }

// Swapping the axes measures from z towards x: straight along +z is 0 degrees, along +x 90.
float QuenUtility::GetAngle(Vec2 start, Vec2 end) { return Vec2{end.y - start.y, end.x - start.x}.Angle(); }

Color QuenUtility::GetColor255(int r, int g, int b, int a) { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }

Vec2 QuenUtility::ConvertMousePointToUIPoint(Vec2 position) { return position * (750 / Screen::Height()); }

std::string QuenUtility::EscapeURL(std::string_view url) { return PercentEncode(url); }

void QuenUtility::CopyText(const std::string& text) { Application::SetClipboard(text); }

void QuenUtility::QuitGame() { Application::Quit(); }

void QuenUtility::Log(std::string_view text, Enums::EndPoint endPoint) {
    log::Info("[{}] {}", EnumName(endPoint), text);
}

void QuenUtility::LogWarning(std::string_view message, Enums::EndPoint endPoint) {
    // Written at the same level as Log, so only the word in the text marks it as a warning.
    log::Info("[{}] warning: {}", EnumName(endPoint), message);
}

}  // namespace bf
