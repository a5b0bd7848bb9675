/*
 * Converts between JSON text, trees and records. A record describes itself as a list of
 * WireFields, each with a pointer to its member and functions to read and write it; NamesOf and
 * Named supply names from the text of the declaration. ReadRecord follows the members of the JSON
 * and WriteRecord the fields, and both leave the special forms to ReadField and WriteField. Nested
 * records come back here through the templates in the header.
 */
#include "pollenbrook_services/json/Wire.h"

#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace pollenbrook {
namespace {

// Copying and writing a tree recurse, so a reply may not nest without bound.
constexpr int kDeepestNesting = 64;

// An underscore goes only between a lower-case letter and a capital: "AppID" gives "app_id", but
// "Level2Name" gives "level2name".
std::string SnakeCase(std::string_view name) {
    std::string snake;
    for (size_t i = 0; i < name.size(); ++i) {
        if (i > 0 && std::isupper(name[i]) && std::islower(name[i - 1])) snake += '_';
        snake += name[i];
    }
    return bf::ToLower(snake);
}

// The pointer has lost its type, so this is valid only for a member that is an optional DateTime;
// callers test the form first.
std::optional<DateTime>& DateOf(const WireField& field) { return *static_cast<std::optional<DateTime>*>(field.member); }

void ReadField(const Json& json, const WireField& field, const JsonSerializerSettings& settings) {
    if (field.form == WireForm::IgnoreErrorIsoDateTime) {
        // Anything unreadable clears the date instead of throwing, so one bad date does not cost
        // the whole record.
        DateOf(field) = json.is_string() ? DateTime::TryParse(json.get<std::string>()) : std::nullopt;
    } else if (field.form == WireForm::UnixSeconds && !json.is_null()) {
        // The number 90 and the text "90" both reach the parser as the same characters.
        const auto seconds = bf::ParseNumber<int64_t>(json.is_string() ? json.get<std::string>() : json.dump());
        if (!seconds || *seconds < 0) throw JsonException("expected whole seconds since 1970");
        DateOf(field) = DateTime::FromUnixSeconds(static_cast<double>(*seconds));
    } else {
        field.read(json, field.member, settings);
    }
}

Json WriteField(const WireField& field, const JsonSerializerSettings& settings) {
    // An absent date falls through to the ordinary writer and comes out as null.
    if (field.form == WireForm::UnixSeconds && DateOf(field)) return static_cast<int64_t>(DateOf(field)->UnixSeconds());
    Json json;
    field.write(json, field, settings);
    return field.form == WireForm::DecimalText ? Json(json.dump()) : json;
}

}  // namespace

// JSON null is stored as no tree at all, so null and absent are the same to callers.
JsonValue::JsonValue(const Json& json) : tree(json.is_null() ? nullptr : std::make_shared<const Json>(json)) {}

JsonValue JsonValue::Parse(std::string_view text) {
    if (bf::Trim(text).empty()) return {};
    try {
        // The callback runs during parsing, so text that nests too deeply is refused before its
        // whole tree is built.
        return JsonValue(Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kDeepestNesting) throw JsonException("nested too deeply");
            return true;
        }));
    } catch (const Json::parse_error& error) {
        // The parser's own message quotes the text, which may hold a token.
        throw JsonException("malformed JSON at byte " + std::to_string(error.byte));
    } catch (const Json::out_of_range&) {
        throw JsonException("number out of range");
    }
}

Text JsonValue::ToText() const {
    // Writes without indentation, and replaces invalid UTF-8 instead of throwing.
    return tree ? Text(tree->dump(-1, ' ', false, Json::error_handler_t::replace)) : std::nullopt;
}

namespace wire {

Strings NamesOf(std::string_view declaration) {
    Strings names;
    bool inBraces = false;
    for (auto item : bf::Split(declaration, ',')) {
        item = bf::Trim(item);
        // `Id, {"exp", Experience}` splits into three items. `Id` gives "id", `{"exp"` gives a
        // filler and `Experience}` is skipped, so the names stay in step with the fields. Named
        // ignores the filler, as that field has a name already.
        if (!inBraces) names.push_back(SnakeCase(item));
        inBraces = (inBraces || item.starts_with('{')) && !item.ends_with('}');
    }
    return names;
}

std::vector<WireField> Named(std::vector<WireField> fields, const Strings& names) {
    for (size_t i = 0; i < fields.size(); ++i) {
        // The field's name is a view into `names`, which must therefore outlive the fields;
        // PBS_FIELDS keeps it static.
        if (fields[i].name.empty()) fields[i].name = names[i];
    }
    return fields;
}

void ReadRecord(const Json& json, const std::vector<WireField>& fields, const JsonSerializerSettings& settings) {
    if (!json.is_object()) throw JsonException("expected an object");
    // Goes by the members present, so a field that the JSON lacks keeps the value it had.
    for (const auto& [key, member] : json.get_ref<const Json::object_t&>()) {
        const auto field = std::ranges::find(fields, bf::ToLower(key), [](const WireField& candidate) {
            return bf::ToLower(std::string(candidate.name));
        });
        try {
            if (field != fields.end()) {
                ReadField(member, *field, settings);
            } else if (settings.RejectUnknownMembers) {
                throw JsonException("unknown member");
            }
        } catch (const JsonException& error) {
            // Adds the key at each level as the error passes outwards through nested records.
            throw error.Inside(key);
        }
    }
}

void WriteRecord(Json& json, const std::vector<WireField>& fields, const JsonSerializerSettings& settings) {
    json = Json::object();
    for (const auto& field : fields) {
        Json value = WriteField(field, settings);
        if (value.is_null() && (settings.LeaveOutAbsent || field.form == WireForm::OnlyIfPresent)) continue;
        json[std::string(field.name)] = std::move(value);
    }
}

JsonValue Build(const std::function<void(Json&)>& write) {
    Json json;
    // A writer that writes nothing leaves null, and so the result is absent.
    write(json);
    return JsonValue(json);
}

Strings NullMembers(const Json& json) {
    Strings names;
    if (!json.is_object()) return names;
    for (const auto& [name, member] : json.get_ref<const Json::object_t&>()) {
        if (member.is_null()) names.push_back(name);
    }
    return names;
}

void ExpectShape(const Json& json, bool list) {
    if (list ? json.is_array() : json.is_object()) return;
    // Names just the kinds, as in "expected a list, found object", and does not quote the value.
    throw JsonException(std::string("expected ") + (list ? "a list" : "a map") + ", found " + json.type_name());
}

}  // namespace wire
}  // namespace pollenbrook
