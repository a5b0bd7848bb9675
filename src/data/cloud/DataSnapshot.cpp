/*
 * Wraps one parsed JSON tree behind a shared pointer, so that copies and children refer to the
 * same tree.
 */
#include "data/cloud/DataSnapshot.h"

#include "support/record/Json.h"
#include "support/text/Strings.h"

namespace bf {

DataSnapshot::DataSnapshot() : value(std::make_shared<const Json>()) {}

DataSnapshot::DataSnapshot(const std::string& jsonText) : value(std::make_shared<const Json>(ParseJson(jsonText))) {}

bool DataSnapshot::Exists() const { return !value->is_null(); }

std::string DataSnapshot::GetRawJsonValue() const { return value->dump(); }

std::string DataSnapshot::Text() const {
    if (value->is_string()) return value->get<std::string>();
    return value->is_number() ? value->dump() : "";
}

DataSnapshot DataSnapshot::Child(const std::string& name) const {
    DataSnapshot child;
    const std::optional<size_t> index = ParseNumber<size_t>(name);
    if (value->contains(name)) {
        // Points at the child but shares ownership of the whole tree, so the child outlives its
        // parent snapshot.
        child.value = {value, &value->at(name)};
    } else if (value->is_array() && index && *index < value->size()) {
        // In a list, "2" names the third element.
        child.value = {value, &value->at(*index)};
    }
    return child;
}

}  // namespace bf
