#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "support/record/Enum.h"
#include "support/record/Fields.h"
#include "support/record/JsonFwd.h"
#include "support/time/DateTime.h"

/// The one reader and writer between JSON and records, lists, maps, optionals, enumerations, dates, texts and numbers.
///
/// Enumerations are written by name and dates in their ISO form; an empty optional is null. On reading, a missing or
/// null member keeps its initial value, a member that no field names is kept (`UnknownMembers`) and written back after
/// the fields, numbers and numeric texts convert to the field's type, and a list and a map with small integer keys
/// stand for each other, as they do in the cloud database. A type with a form of its own gives itself
/// `void ReadFrom(const Json&)` and `void WriteTo(Json&) const`.
namespace bf {

/// Says what was wrong and where: "unit[3].hp: expected a number".
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const std::string& problem, const std::string& path = {});
    RecordError Inside(std::string_view member) const;

private:
    std::string problem;
    std::string path;
};

namespace record_detail {

using Visitor = std::function<void(const std::string& key, const Json&)>;

bool IsNull(const Json& json);
void Read(const Json& json, bool& value);
void Read(const Json& json, int& value);
void Read(const Json& json, int64_t& value);
void Read(const Json& json, float& value);
void Read(const Json& json, double& value);
void Read(const Json& json, std::string& value);
void Read(const Json& json, DateTime& value);
void Read(const Json& json, Json& value);
int ReadEnum(const Json& json, const EnumTable& table);
int64_t IntegerKey(const std::string& key, const EnumTable* names);
void ForEachElement(const Json& json, const std::function<void(const Json&)>& visit);
void ForEachEntry(const Json& json, const Visitor& visit);

void Write(Json& json, bool value);
void Write(Json& json, int value);
void Write(Json& json, int64_t value);
void Write(Json& json, float value);
void Write(Json& json, double value);
void Write(Json& json, const std::string& value);
void Write(Json& json, const char* value);
void Write(Json& json, const DateTime& value);
void Write(Json& json, const Json& value);
void BeginList(Json& json);
void BeginMap(Json& json);
Json& AddElement(Json& list);
Json& AddEntry(Json& map, const std::string& key);

std::vector<std::string> SplitNames(const char* names);
using FieldReader = void (*)(const Json&, void* field);
void ReadFields(const Json& json, const std::vector<std::string>& names, const FieldReader* readers,
                void* const* fields, UnknownMembers& unknown);
void WriteUnknown(Json& json, const UnknownMembers& unknown);

/// While one lives on this thread, records are written as their fields alone.
struct FieldsOnly {
    FieldsOnly();
    ~FieldsOnly();
    FieldsOnly(const FieldsOnly&) = delete;
    FieldsOnly& operator=(const FieldsOnly&) = delete;
};

void WithParsed(std::string_view text, const std::function<void(const Json&)>& read);
std::string Dump(const std::function<void(Json&)>& write);

template <class T>
const std::vector<std::string>& NamesOf() {
    static const auto names = SplitNames(T::FieldNames());
    return names;
}

template <class T>
concept Optional = requires(T value) {
    value.has_value();
};
template <class T>
concept Shared = requires(T value) {
    value.use_count();
};
template <class T>
concept List = requires(T value) {
    value.emplace_back();
}
&&!std::same_as<T, Json>;
template <class T>
concept Map = requires(T value) {
    value.begin()->second;
}
&&!std::same_as<T, Json>;

template <class Key>
Key ReadKey(const std::string& key) {
    if constexpr (std::same_as<Key, std::string>) {
        return key;
    } else if constexpr (NamedEnum<Key>) {
        return static_cast<Key>(IntegerKey(key, &EnumTable::Of<Key>()));
    } else {
        return static_cast<Key>(IntegerKey(key, nullptr));
    }
}

template <class Key>
std::string WriteKey(const Key& key) {
    if constexpr (std::same_as<Key, std::string>) {
        return key;
    } else if constexpr (NamedEnum<Key>) {
        return EnumName(key);
    } else {
        return std::to_string(key);
    }
}

}  // namespace record_detail

/// Throws `RecordError` on a value of the wrong kind.
template <class T>
void ReadJson(const Json& json, T& value) {
    using namespace record_detail;
    if (IsNull(json)) return;
    if constexpr (requires { value.ReadFrom(json); }) {
        value.ReadFrom(json);
    } else if constexpr (Record<T>) {
        std::apply(
            [&]<class... Field>(Field&... field) {
                static constexpr FieldReader readers[] = {
                    [](const Json& member, void* target) { ReadJson(member, *static_cast<Field*>(target)); }...};
                void* const fields[] = {&field...};
                ReadFields(json, NamesOf<T>(), readers, fields, value.unknownMembers);
            },
            value.Fields());
    } else if constexpr (NamedEnum<T>) {
        value = static_cast<T>(ReadEnum(json, EnumTable::Of<T>()));
    } else if constexpr (Optional<T>) {
        ReadJson(json, value.emplace());
    } else if constexpr (Shared<T>) {
        ReadJson(json, *(value = std::make_shared<typename T::element_type>()));
    } else if constexpr (List<T>) {
        value.clear();
        ForEachElement(json, [&](const Json& element) {
            typename T::value_type item{};
            ReadJson(element, item);
            value.push_back(std::move(item));
        });
    } else if constexpr (Map<T>) {
        using Key = std::remove_cv_t<decltype(value.begin()->first)>;
        value.clear();
        ForEachEntry(json,
                     [&](const std::string& key, const Json& entry) { ReadJson(entry, value[ReadKey<Key>(key)]); });
    } else {
        Read(json, value);
    }
}

template <class T>
void WriteJson(Json& json, const T& value) {
    using namespace record_detail;
    if constexpr (requires { value.WriteTo(json); }) {
        value.WriteTo(json);
    } else if constexpr (Record<T>) {
        BeginMap(json);
        auto name = NamesOf<T>().begin();
        std::apply([&](const auto&... field) { (WriteJson(AddEntry(json, *name++), field), ...); }, value.Fields());
        WriteUnknown(json, value.unknownMembers);
    } else if constexpr (NamedEnum<T>) {
        Write(json, EnumName(value));
    } else if constexpr (Optional<T> || Shared<T>) {
        if (value) WriteJson(json, *value);
    } else if constexpr (List<T>) {
        BeginList(json);
        for (const typename T::value_type& element : value) WriteJson(AddElement(json), element);
    } else if constexpr (Map<T>) {
        BeginMap(json);
        for (const auto& [key, entry] : value) WriteJson(AddEntry(json, WriteKey(key)), entry);
    } else {
        Write(json, value);
    }
}

template <class T>
T FromJson(const Json& json) {
    T value{};
    ReadJson(json, value);
    return value;
}

/// Throws `RecordError` on malformed text too.
template <class T>
T FromJsonText(std::string_view text) {
    T value{};
    record_detail::WithParsed(text, [&](const Json& json) { ReadJson(json, value); });
    return value;
}

/// Compact, on one line.
template <class T>
std::string ToJsonText(const T& value) {
    return record_detail::Dump([&](Json& json) { WriteJson(json, value); });
}

}  // namespace bf
