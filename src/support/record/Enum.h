#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#define BF_DETAIL_ENUM(prefix, Name, ...)  \
    enum class Name : int { __VA_ARGS__ }; \
    [[maybe_unused]] prefix const char* EnumDeclaration(Name) { return #__VA_ARGS__; }

/// Declares an `enum class` whose names are known at run time: `BF_ENUM(Tier, Normal = 1, Rare, Epic);`.
/// An initialiser is a decimal or hexadecimal number, or an earlier member.
#define BF_ENUM(Name, ...) BF_DETAIL_ENUM(constexpr, Name, __VA_ARGS__) static_assert(true)

/// `BF_ENUM` for use inside a class.
#define BF_NESTED_ENUM(Name, ...) BF_DETAIL_ENUM(friend constexpr, Name, __VA_ARGS__) static_assert(true)

namespace bf {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumDeclaration(value);
};

/// The names and numbers of one enumeration, read from the text of its declaration.
class EnumTable {
public:
    struct Member {
        std::string_view name;
        int value;
    };

    explicit EnumTable(const char* declaration);

    template <NamedEnum E>
    static const EnumTable& Of() {
        static const EnumTable table(EnumDeclaration(E{}));
        return table;
    }

    std::string NameOf(int value) const;
    std::optional<int> Parse(std::string_view text) const;
    const std::vector<Member>& Members() const { return members; }

private:
    std::vector<Member> members;
};

/// The member's name, or the number as text when no member has it.
template <NamedEnum E>
std::string EnumName(E value) {
    return EnumTable::Of<E>().NameOf(static_cast<int>(value));
}

/// Reads a member's name or a number.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
    auto value = EnumTable::Of<E>().Parse(text);
    return value ? std::optional<E>(static_cast<E>(*value)) : std::nullopt;
}

/// Every member, in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : EnumTable::Of<E>().Members()) values.push_back(static_cast<E>(member.value));
    return values;
}

template <NamedEnum E>
bool IsDefined(E value) {
    for (const auto& member : EnumTable::Of<E>().Members()) {
        if (member.value == static_cast<int>(value)) return true;
    }
    return false;
}

template <class E>
requires std::is_enum_v<E>
constexpr int ToInt(E value) { return static_cast<int>(value); }

}  // namespace bf
