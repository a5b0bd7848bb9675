#pragma once

#include <random>
#include <string>
#include <string_view>

namespace bf::fuzz {

/// Damages a message as its text, as a careless or hostile sender would: cut short, a byte changed to one of `marks` or
/// put in, up to `deepest` brackets opened at once, or the whole doubled into a list.
inline void MutateText(std::string& text, std::mt19937_64& random, std::string_view marks, int deepest) {
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto mark = [&] { return marks[pick(0, static_cast<int>(marks.size()) - 1)]; };
    switch (pick(0, 4)) {
        case 0:
            if (!text.empty()) text.resize(pick(0, static_cast<int>(text.size()) - 1));
            return;
        case 1:
            if (!text.empty()) text[pick(0, static_cast<int>(text.size()) - 1)] = mark();
            return;
        case 2: text.insert(pick(0, static_cast<int>(text.size())), std::string(pick(1, deepest), '[')); return;
        case 3: text = "[" + text + "," + text + "]"; return;
        default: text.insert(pick(0, static_cast<int>(text.size())), 1, mark()); return;
    }
}

}  // namespace bf::fuzz
