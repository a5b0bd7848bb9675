#pragma once

#include "support/object/Ref.h"

namespace bf {

/// Whom a callback belongs to: pass `this`, an object or a `Ref`. The callback never runs after its owner is destroyed,
/// and an exception in it is logged under the owner's name and goes no further (but for damaged content).
class Owner {
public:
    Owner(const Object* object) : id(object ? object->Id() : ObjectId{}) {}
    Owner(const Object& object) : id(object.Id()) {}
    template <class T>
    Owner(const Ref<T>& ref) : id(ref.Id()) {}

    /// For callbacks of static classes, which capture nothing that can die.
    static Owner Process() { return Owner(); }

    bool IsAlive() const { return process || id.IsAlive(); }
    ObjectId Id() const { return id; }
    bool operator==(const Owner&) const = default;

    /// Runs the callback if the owner still lives. An empty `std::function` is skipped.
    template <class Callback, class... Args>
    void Run(Callback&& callback, Args&&... args) const {
        if (!IsAlive()) return;
        if constexpr (requires { callback.target_type(); }) {
            if (!callback) return;
        }
        try {
            callback(std::forward<Args>(args)...);
        } catch (...) {
            ReportCurrentException();
        }
    }

    /// The callback tied to this owner, for handing to code that will call it later.
    template <class Callback>
    auto Bind(Callback callback) const {
        return [owner = *this, callback = std::move(callback)](auto&&... args) mutable {
            owner.Run(callback, std::forward<decltype(args)>(args)...);
        };
    }

    /// Logs the exception being handled, but for DamagedContent, which goes on to end the game.
    void ReportCurrentException() const;

private:
    Owner() : process(true) {}

    ObjectId id;
    bool process = false;
};

}  // namespace bf
