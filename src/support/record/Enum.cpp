/*
 * Reads the text of an enumeration's declaration into a list of names and numbers, which is then
 * searched in declaration order, by number or by name.
 */
#include "support/record/Enum.h"

#include "support/text/Strings.h"

namespace bf {

EnumTable::EnumTable(const char* declaration) {
    int next = 0;
    for (std::string_view entry : Split(declaration, ',')) {
        const auto sides = Split(entry, '=');
        if (Trim(sides[0]).empty()) continue;
        if (sides.size() > 1) {
            const auto initialiser = Trim(sides[1]);
            // Only the members read so far are searched, so an initialiser can name an earlier
            // one; base 0 lets `stoi` take hexadecimal.
            const auto known = Parse(initialiser);
            next = known ? *known : std::stoi(std::string(initialiser), nullptr, 0);
        }
        // "Normal = 1, Rare, Epic" gives 1, 2 and 3.
        members.push_back({Trim(sides[0]), next++});
    }
}

std::string EnumTable::NameOf(int value) const {
    for (const auto& member : members) {
        if (member.value == value) return std::string(member.name);
    }
    return std::to_string(value);
}

std::optional<int> EnumTable::Parse(std::string_view text) const {
    text = Trim(text);
    for (const auto& member : members) {
        if (member.name == text) return member.value;
    }
    return ParseNumber<int>(text);
}

}  // namespace bf
