#pragma once

#include <string>

/// Numbers as the player reads them, in the marks of the language shown. Halves round away from zero, as they look in
/// decimal: 0.15f gives "0.2". The examples are in English.
namespace bf {

/// How a language writes a number: the mark before its decimals and the one between groups of three digits.
struct NumberMarks {
    std::string decimal = ".";
    std::string group = ",";
};

/// The marks that every format below writes from now on.
void UseNumberMarks(NumberMarks marks);
const NumberMarks& CurrentNumberMarks();

/// Exactly so many decimals ("F1"): 2 gives "2.0".
std::string FormatFixed(double value, int decimals);

/// At most so many decimals ("0.##"): 2.5 gives "2.5", 2 gives "2".
std::string FormatUpTo(double value, int decimals);
/// The same in the given marks, whatever the language: `NumberMarks{}` writes the text that reads back anywhere.
std::string FormatUpTo(double value, int decimals, const NumberMarks& marks);

/// With thousands separators ("N0", "N1"): "1,234,567".
std::string FormatGrouped(double value, int decimals = 0);

/// At least two digits ("00", "D2").
std::string FormatTwoDigits(int value);

/// The shortest text that reads back as the same float: "2.2", "3".
std::string FormatShortest(float value);

/// Rounds a half to the even neighbour.
int RoundHalfEven(double value);

}  // namespace bf
