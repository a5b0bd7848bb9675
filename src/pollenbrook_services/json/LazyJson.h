#pragma once

#include <any>
#include <mutex>

#include "pollenbrook_services/json/Wire.h"

namespace pollenbrook {

/// Reads a JSON value or text into a type of the caller's choice on first use, and keeps the result. Asking for another
/// type afterwards throws `std::bad_any_cast`. An absent value gives null and is read again next time.
class LazyJson {
public:
    template <class T>
    std::shared_ptr<const T> Get(const JsonValue& json, const JsonSerializerSettings& settings) const {
        return Cached<T>([&] { return Deserialize<T>(json, settings); });
    }

    template <class T>
    std::shared_ptr<const T> Get(const Text& text, const JsonSerializerSettings& settings) const {
        return Cached<T>([&] { return Deserialize<T>(text.value_or(""), settings); });
    }

private:
    template <class T, class Read>
    std::shared_ptr<const T> Cached(Read read) const {
        std::lock_guard lock(slot->mutex);
        if (!slot->value.has_value()) {
            auto value = read();
            if (!value) return nullptr;
            slot->value = std::make_shared<const T>(std::move(*value));
        }
        return std::any_cast<std::shared_ptr<const T>>(slot->value);
    }

    struct Slot {
        std::mutex mutex;
        std::any value;
    };
    std::shared_ptr<Slot> slot = std::make_shared<Slot>();
};

}  // namespace pollenbrook
