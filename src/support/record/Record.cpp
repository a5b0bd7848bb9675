/*
 * Does the work behind the templates of Record.h, which see the JSON type only as a forward
 * declaration. Those templates pick a function here by the type of the value, and the functions
 * for lists, maps and records call back into them for each part, so reading recurses through both
 * files. Every failure to read travels as a `RecordError`, to which each level adds its own step
 * of the path on the way out. Counters kept per thread limit the filling of sparse lists and
 * switch off the writing of unknown members.
 */
#include "support/record/Record.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {

RecordError::RecordError(const std::string& problem, const std::string& path)
    : std::runtime_error(path.empty() ? problem : path + ": " + problem), problem(problem), path(path) {}

// The path grows from the inside out: "hp" becomes "[3].hp" and then "unit[3].hp", since no dot
// goes before an index.
RecordError RecordError::Inside(std::string_view member) const {
    return RecordError(problem, fmt::format("{}{}{}", member, path.empty() || path[0] == '[' ? "" : ".", path));
}

Json ParseJson(std::string_view text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // Translated so that callers have one exception type to catch for bad text and bad values
        // alike.
        throw RecordError(error.what());
    }
}

namespace record_detail {
namespace {

// Bounds the list that a sparse map of indices is expanded into.
constexpr size_t kLongestSparseList = 100'000;
// Bounds what one reading fills in of such lists together: far beyond what a real record lacks, and few enough that a
// record of a few bytes cannot have the game make and walk hundreds of thousands of empty rows.
constexpr size_t kMostMissingPerReading = 10'000;

// How deep the current reading is nested; the count returns to zero even when a reading throws, as
// `Within` lowers it in its destructor.
thread_local int structuresOpen = 0;
thread_local int fieldsOnly = 0;
thread_local size_t missingLeft = 0;

/// Marks a list, map or record being read on this thread; the outermost of them is a reading, which starts afresh.
struct Within {
    Within() {
        // Only the outermost structure refills the allowance, so nested lists all draw on the same
        // one.
        if (structuresOpen++ == 0) missingLeft = kMostMissingPerReading;
    }
    ~Within() { --structuresOpen; }
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;
};

[[noreturn]] void Expected(const char* kind, const Json& json) {
    throw RecordError(fmt::format("expected {}, found {}", kind, json.type_name()));
}

void VisitElement(size_t index, const Json& element, const std::function<void(const Json&)>& visit) {
    try {
        visit(element);
    } catch (const RecordError& error) {
        throw error.Inside(fmt::format("[{}]", index));
    }
}

/// The members of the record that no field names, or null when each is null, as the stored form has none.
std::shared_ptr<const Json> UnknownOf(const Json& record, const std::vector<std::string>& names) {
    // Null members are dropped, as a missing and a null member read alike.
    auto unknown = std::make_shared<Json>(Json::object());
    for (const auto& [name, member] : record.items())
        if (!member.is_null() && std::ranges::find(names, name) == names.end()) (*unknown)[name] = member;
    return unknown->empty() ? nullptr : unknown;
}

}  // namespace

bool IsNull(const Json& json) { return json.is_null(); }

void Read(const Json& json, bool& value) {
    if (json.is_boolean()) {
        value = json.get<bool>();
    } else if (json.is_number()) {
        value = json.get<double>() != 0;
    } else {
        // Texts match in any letter case, but a numeric text such as "1" is refused, unlike the
        // number 1.
        const auto text = json.is_string() ? ToLower(json.get<std::string>()) : "";
        if (text != "true" && text != "false") Expected("true or false", json);
        value = text == "true";
    }
}

void Read(const Json& json, double& value) {
    std::optional<double> number;
    if (json.is_number()) number = json.get<double>();
    if (json.is_string()) number = ParseNumber<double>(json.get_ref<const std::string&>());
    if (!number || !std::isfinite(*number)) Expected("a number", json);
    value = *number;
}

// A number beyond a float's range has no float to stand for it.
void Read(const Json& json, float& value) {
    const double wide = FromJson<double>(json);
    // Checked before the cast, whose result is undefined for a value out of range.
    if (std::abs(wide) > std::numeric_limits<float>::max()) throw RecordError("number out of range");
    value = static_cast<float>(wide);
}

void Read(const Json& json, int64_t& value) {
    // Whole numbers that fit are taken directly, as a double would lose digits beyond 2^53. An
    // unsigned 9223372036854775808 falls through and is refused below as 2^63.
    if (json.is_number_integer() && !(json.is_number_unsigned() && json.get<uint64_t>() > INT64_MAX)) {
        value = json.get<int64_t>();
        return;
    }
    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const double number = std::nearbyint(FromJson<double>(json));
    if (std::abs(number) >= 0x1p63) throw RecordError("number out of range");
    value = static_cast<int64_t>(number);
}

void Read(const Json& json, int& value) {
    const auto wide = FromJson<int64_t>(json);
    if (!std::in_range<int>(wide)) throw RecordError("number out of range");
    value = static_cast<int>(wide);
}

void Read(const Json& json, std::string& value) {
    if (json.is_structured()) Expected("a text", json);
    // A number or a boolean becomes its JSON text, so 5 reads as "5".
    value = json.is_string() ? json.get<std::string>() : json.dump();
}

void Read(const Json& json, DateTime& value) {
    const auto date = json.is_string() ? DateTime::TryParse(json.get_ref<const std::string&>()) : std::nullopt;
    if (!date) Expected("a date", json);
    value = *date;
}

void Read(const Json& json, Json& value) { value = json; }

int ReadEnum(const Json& json, const EnumTable& table) {
    if (!json.is_string()) return FromJson<int>(json);
    // The table holds plain ints, so the cast loses nothing.
    return static_cast<int>(IntegerKey(json.get_ref<const std::string&>(), &table));
}

int64_t IntegerKey(const std::string& key, const EnumTable* names) {
    // With a table, a number in text form is accepted too, even when no member has it.
    const auto value = names ? std::optional<int64_t>(names->Parse(key)) : ParseNumber<int64_t>(key);
    if (!value) throw RecordError(fmt::format("\"{}\" is not {}", key, names ? "a known name" : "a whole number"));
    return *value;
}

void ForEachElement(const Json& json, const std::function<void(const Json&)>& visit) {
    const Within within;
    if (json.is_array()) {
        for (size_t index = 0; index < json.size(); ++index) VisitElement(index, json[index], visit);
        return;
    }
    if (!json.is_object()) Expected("a list", json);
    // Sorted by number, since the keys may come in any order and "10" would sort before "9" as
    // text.
    std::map<size_t, const Json*> elements;
    for (const auto& [key, element] : json.get_ref<const Json::object_t&>()) {
        const auto index = ParseNumber<size_t>(key);
        if (!index || *index > kLongestSparseList) Expected("a list", json);
        elements[*index] = &element;
    }
    size_t next = 0;
    for (auto [index, element] : elements) {
        // For keys 0 and 3 the gap is 3 - 1 = 2, so two nulls are visited between them and the
        // allowance falls by 2. Testing before visiting means that an excessive gap costs nothing.
        if (index - next > missingLeft) throw RecordError("a list that lacks too many of its elements");
        missingLeft -= index - next;
        while (next < index) VisitElement(next++, Json(), visit);
        VisitElement(next++, *element, visit);
    }
}

void ForEachEntry(const Json& json, const Visitor& visit) {
    const Within within;
    if (!json.is_structured()) Expected("a map", json);
    // A list works here as well, because `items` gives its indices as the keys "0", "1" and so on.
    // Null entries are skipped, so the holes of such a list make no entries in the map.
    for (const auto& entry : json.items()) {
        if (entry.value().is_null()) continue;
        try {
            visit(entry.key(), entry.value());
        } catch (const RecordError& error) {
            throw error.Inside(entry.key());
        }
    }
}

void Write(Json& json, bool value) { json = value; }
void Write(Json& json, int value) { json = value; }
void Write(Json& json, int64_t value) { json = value; }
void Write(Json& json, double value) { json = value; }
void Write(Json& json, const std::string& value) { json = value; }
void Write(Json& json, const char* value) { json = value; }
void Write(Json& json, const DateTime& value) { json = value.ToIso(); }
void Write(Json& json, const Json& value) { json = value; }

// By way of its shortest text, so that 0.1f is stored as 0.1.
void Write(Json& json, float value) { json = ParseNumber<double>(fmt::format("{}", value)).value_or(0); }

// Makes an empty list be stored as [] rather than null.
void BeginList(Json& json) { json = Json::array(); }
void BeginMap(Json& json) { json = Json::object(); }
// The new element starts as null, which is how an empty optional stays null. The reference holds
// only until the next addition, which may move the elements, so each one is finished first.
Json& AddElement(Json& list) { return list.emplace_back(); }
Json& AddEntry(Json& map, const std::string& key) { return map[key]; }

std::vector<std::string> SplitNames(const char* names) {
    std::vector<std::string> split;
    for (auto name : Split(names, ',')) {
        name = Trim(name);
        // Lets a field whose plain name is a C++ keyword be stored under that keyword.
        if (name.ends_with('_')) name.remove_suffix(1);
        split.emplace_back(name);
    }
    return split;
}

// The names, readers and fields run in parallel, so index i means the same field in all three.
void ReadFields(const Json& json, const std::vector<std::string>& names, const FieldReader* readers,
                void* const* fields, UnknownMembers& unknown) {
    const Within within;
    if (!json.is_object()) Expected("a record", json);
    size_t named = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const auto member = json.find(names[i]);
        if (member == json.end()) continue;
        // A null member counts as named too, though its reader leaves the field as it was.
        ++named;
        try {
            readers[i](*member, fields[i]);
        } catch (const RecordError& error) {
            throw error.Inside(names[i]);
        }
    }
    // When every member was named there is nothing to collect, and the second search is spared.
    // Setting null also clears what an earlier reading into the same record kept.
    unknown.Set(named == json.size() ? nullptr : UnknownOf(json, names));
}

// A count rather than a flag, so that scopes can nest and the inner one's end does not switch
// unknown members back on.
FieldsOnly::FieldsOnly() { ++fieldsOnly; }
FieldsOnly::~FieldsOnly() { --fieldsOnly; }

void WriteUnknown(Json& json, const UnknownMembers& unknown) {
    // A member already written wins over a kept one of the same name.
    if (const Json* members = unknown.Get(); members && fieldsOnly == 0)
        for (const auto& [name, member] : members->items())
            if (!json.contains(name)) json[name] = member;
}

// The tree lives only during the call, so `read` must copy whatever it wants to keep.
void WithParsed(std::string_view text, const std::function<void(const Json&)>& read) { read(ParseJson(text)); }

std::string Dump(const std::function<void(Json&)>& write) {
    Json json;
    write(json);
    // Invalid UTF-8 is written as the replacement character, where the default handler would
    // throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace record_detail
}  // namespace bf
