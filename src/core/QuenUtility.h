#pragma once

#include <string>
#include <string_view>

#include "core/Enums.h"
#include "support/log/Log.h"
#include "support/math/Color.h"
#include "support/math/Geometry.h"
#include "support/time/DateTime.h"

namespace bf {

/// Small operations that every feature shares: the game's rounding rule, number and date texts, angles, the clipboard
/// and the developers' tagged log.
class QuenUtility {
public:
    /// Rounds a half up, but truncates every negative value: -2.7 gives -2.
    static int RoundToInt(float x);

    /// A ratio as a percentage without the sign: 0.125 gives "12.5", 0.3 gives "30".
    static std::string GetPercentString(float number);
    static std::string GetLeadingZerosNumber(int number);
    /// "+3", "0", "-3".
    static std::string GetValueSign(int value);
    /// At most one decimal.
    static std::string GetFloat1String(float number);
    /// "1,234,567".
    static std::string GetDecimalMarkNumber(int number);

    static std::string DateTimeToString(DateTime date);
    static std::string DateTimeToMonthString(DateTime date);
    /// The smallest date for the empty text; a time without a zone is local.
    static DateTime StringToDateTime(std::string_view text);
    /// Midnight of the first Monday strictly after the day.
    static DateTime GetNextMonday(DateTime today);
    /// "1.12.3" gives 223000.
    static int GetVersionNumber(std::string_view text);

    /// Degrees, anticlockwise from the x axis.
    static float GetAngle2D(Vec2 start, Vec2 end);
    /// The heading in degrees between two points of the ground plane, each given as (x, z).
    static float GetAngle(Vec2 start, Vec2 end);
    static Color GetColor255(int r, int g, int b, int a);
    /// A screen point scaled to a screen 750 high.
    static Vec2 ConvertMousePointToUIPoint(Vec2 position);

    static std::string EscapeURL(std::string_view url);
    static void CopyText(const std::string& text);
    static void QuitGame();

    // Traces for developers. They are written at the log's lowest level, which the released game leaves off.
    static void Log(std::string_view text, Enums::EndPoint endPoint);
    static void LogWarning(std::string_view message, Enums::EndPoint endPoint);
    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> format, Enums::EndPoint endPoint, Args&&... args) {
        Log(fmt::vformat(format, fmt::make_format_args(args...)), endPoint);
    }
    template <class... Args>
    static void LogWarningFormat(fmt::format_string<Args...> format, Enums::EndPoint endPoint, Args&&... args) {
        LogWarning(fmt::vformat(format, fmt::make_format_args(args...)), endPoint);
    }
};

struct intPair {
    int _x = 0;
    int _y = 0;
};

}  // namespace bf
