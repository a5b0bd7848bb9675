#pragma once

#include <map>
#include <optional>

#include "support/record/Record.h"

/// Lists the members of a record that travels as JSON, in their order. A bare field travels under its name in snake
/// case
/// (`AvatarUrl` as "avatar_url"); `{"exp", Experience}` gives it another, and a third item a `WireForm`.
#define PBS_FIELDS(...)                                                       \
    std::vector<::pollenbrook::WireField> WireFields() const {                \
        static const auto names = ::pollenbrook::wire::NamesOf(#__VA_ARGS__); \
        return ::pollenbrook::wire::Named({__VA_ARGS__}, names);              \
    }

/// How the services' records meet JSON. Unlike the game's stored records they have wire names of their own, are matched
/// without regard to case, send enumerations as numbers, and tell an absent value from an empty one.
namespace pollenbrook {

using bf::DateTime;
using bf::Json;
using bf::TimeSpan;

/// Malformed JSON, or a value that does not fit its field.
using JsonException = bf::RecordError;

using Text = std::optional<std::string>;
template <class T>
using List = std::optional<std::vector<T>>;
using Strings = std::vector<std::string>;
using TextMap = std::map<std::string, std::string>;

struct JsonSerializerSettings {
    /// Writing: an absent member is left out instead of being null.
    bool LeaveOutAbsent = false;
    /// Reading: a member that the record lacks is an error.
    bool RejectUnknownMembers = false;
};

/// Any JSON value, passed through unread. It may be absent.
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(const Json& json);
    static JsonValue Parse(std::string_view text);
    /// The JSON form of a record, map, list, text or number.
    template <class T>
    static JsonValue From(const T& value, const JsonSerializerSettings& settings = {});

    explicit operator bool() const { return tree != nullptr; }
    const Json& operator*() const { return *tree; }
    /// Compact.
    Text ToText() const;

private:
    std::shared_ptr<const Json> tree;
};

enum class WireForm {
    Plain,
    /// Left out when absent, whatever the settings.
    OnlyIfPresent,
    /// An optional date-time that is absent when it cannot be read.
    IgnoreErrorIsoDateTime,
    /// An optional date-time as whole seconds since 1970.
    UnixSeconds,
    /// An enumeration, written as its member's name.
    EnumName,
    /// A number, written as its decimal text.
    DecimalText,
};

struct WireField;

namespace wire {

template <class T>
concept Record = requires(const T& value) {
    value.WireFields();
};

Strings NamesOf(std::string_view declaration);
std::vector<WireField> Named(std::vector<WireField> fields, const Strings& names);
void ReadRecord(const Json& json, const std::vector<WireField>& fields, const JsonSerializerSettings& settings);
void WriteRecord(Json& json, const std::vector<WireField>& fields, const JsonSerializerSettings& settings);
JsonValue Build(const std::function<void(Json&)>& write);
/// The names of an object's members that are null.
Strings NullMembers(const Json& json);
/// Throws `JsonException` unless the value is a JSON array (`list`) or object.
void ExpectShape(const Json& json, bool list);

template <class T>
void Read(const Json& json, T& value, const JsonSerializerSettings& settings) {
    using namespace bf::record_detail;
    if (IsNull(json)) return;
    if constexpr (std::same_as<T, JsonValue>) {
        value = JsonValue(json);
    } else if constexpr (Record<T>) {
        ReadRecord(json, value.WireFields(), settings);
        if constexpr (requires { value.AfterReading(); }) value.AfterReading();
    } else if constexpr (Optional<T>) {
        Read(json, value.emplace(typename T::value_type{}), settings);
    } else if constexpr (bf::record_detail::List<T>) {
        // A server's list is an array: an object in its place is a wrong answer, not the game's map of indices.
        ExpectShape(json, true);
        ForEachElement(json, [&](const Json& element) { Read(element, value.emplace_back(), settings); });
    } else if constexpr (Map<T>) {
        ExpectShape(json, false);
        ForEachEntry(json, [&](const std::string& key, const Json& entry) { Read(entry, value[key], settings); });
        // A value that the server left null keeps its key, holding what an absent member holds: nothing, or 0 or
        // false.
        for (const std::string& key : NullMembers(json)) value[key];
    } else {
        bf::ReadJson(json, value);
    }
}

template <class T>
void Write(Json& json, const T& value, const JsonSerializerSettings& settings) {
    using namespace bf::record_detail;
    if constexpr (std::derived_from<T, JsonValue>) {
        if (value) bf::WriteJson(json, *value);
    } else if constexpr (Record<T>) {
        WriteRecord(json, value.WireFields(), settings);
    } else if constexpr (Optional<T>) {
        if (value) Write(json, *value, settings);
    } else if constexpr (bf::record_detail::List<T>) {
        BeginList(json);
        for (const auto& element : value) Write(AddElement(json), element, settings);
    } else if constexpr (Map<T>) {
        BeginMap(json);
        for (const auto& [key, entry] : value) Write(AddEntry(json, WriteKey(key)), entry, settings);
    } else if constexpr (std::is_enum_v<T>) {
        bf::WriteJson(json, static_cast<int>(value));
    } else {
        bf::WriteJson(json, value);
    }
}

}  // namespace wire

/// One member of a record, with what reads and writes it.
struct WireField {
    template <class T>
    WireField(std::string_view name, const T& member, WireForm form = WireForm::Plain)
        : name(name), member(const_cast<T*>(&member)), form(form) {
        read = [](const Json& json, void* target, const JsonSerializerSettings& settings) {
            if constexpr (!std::derived_from<T, JsonValue> || std::same_as<T, JsonValue>) {
                wire::Read(json, *static_cast<T*>(target), settings);
            }
        };
        write = [](Json& json, const WireField& field, const JsonSerializerSettings& settings) {
            const T& value = *static_cast<const T*>(field.member);
            if constexpr (bf::NamedEnum<T>) {
                if (field.form == WireForm::EnumName) return bf::WriteJson(json, value);
            }
            wire::Write(json, value, settings);
        };
    }
    template <class T>
    WireField(const T& member) : WireField({}, member) {}

    std::string_view name;
    void* member;
    WireForm form;
    void (*read)(const Json&, void*, const JsonSerializerSettings&);
    void (*write)(Json&, const WireField&, const JsonSerializerSettings&);
};

template <class T>
JsonValue JsonValue::From(const T& value, const JsonSerializerSettings& settings) {
    return wire::Build([&](Json& json) { wire::Write(json, value, settings); });
}

/// Compact; "null" for an absent value.
template <class T>
std::string Serialize(const T& value, const JsonSerializerSettings& settings = {}) {
    return JsonValue::From(value, settings).ToText().value_or("null");
}

template <class T>
std::optional<T> Deserialize(const JsonValue& json, const JsonSerializerSettings& settings = {}) {
    std::optional<T> value;
    if (json) wire::Read(*json, value, settings);
    return value;
}

/// Absent for a blank text and for "null". Throws `JsonException`.
template <class T>
std::optional<T> Deserialize(std::string_view text, const JsonSerializerSettings& settings = {}) {
    return Deserialize<T>(JsonValue::Parse(text), settings);
}

}  // namespace pollenbrook
