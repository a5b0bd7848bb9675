#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "support/object/Owner.h"

namespace bf {

/// Identifies one added handler, so that a lambda can be removed again.
enum class Subscription : uint64_t { None = 0 };

/// The part of `Event` that does not depend on the arguments.
class EventBase {
public:
    void Remove(Subscription subscription);
    /// Removes every handler of one owner.
    void RemoveAll(Owner owner);
    void Clear() {
        handlers.reset();
        sweptSize = 0;
    }
    bool IsEmpty() const;

protected:
    using Identity = std::array<char, 16>;
    using Call = std::function<void(void* arguments)>;

    template <class Function>
    static Identity IdentityOf(Function function) {
        static_assert(sizeof function <= sizeof(Identity));
        Identity identity{};
        std::memcpy(identity.data(), &function, sizeof function);
        return identity;
    }

    Subscription Insert(Owner owner, Identity identity, Call call);
    void RemoveLast(Owner owner, Identity identity);
    void Raise(void* arguments) const;

private:
    struct Handler;
    using Handlers = std::vector<std::shared_ptr<const Handler>>;
    Handlers& Edit();

    // Copied on write, so that a raise holds its snapshot for the price of one reference.
    std::shared_ptr<Handlers> handlers;
    /// How many handlers the last sweep of the dead ones left.
    size_t sweptSize = 0;
};

/// A multicast event. Handlers run in the order they were added, may be added twice, and never run after their owner is
/// destroyed. A raise goes over a snapshot, so handlers may add, remove, clear and raise freely.
/// A handler takes either all the arguments or none.
template <class... Args>
class Event : public EventBase {
public:
    template <class Handler>
    requires(!std::is_member_function_pointer_v<Handler>) Subscription Add(Owner owner, Handler handler) {
        Identity identity{};
        if constexpr (std::is_pointer_v<Handler>) identity = IdentityOf(handler);
        return Insert(owner, identity, [handler = std::move(handler)](void* arguments) mutable {
            if constexpr (requires { handler.target_type(); }) {
                if (!handler) return;
            }
            Deliver(handler, arguments);
        });
    }

    template <class Target, class Method>
    requires std::is_member_function_pointer_v<Method> Subscription Add(const Target& target, Method method) {
        return Insert(target, IdentityOf(method),
                      [object = &*target, method](void* arguments) { Deliver(method, arguments, object); });
    }

    /// Adds the method unless it is there already, in which case it moves to the end.
    template <class Target, class Method>
    Subscription AddOnce(const Target& target, Method method) {
        Remove(target, method);
        return Add(target, method);
    }

    /// Makes this the only handler.
    template <class Target, class Handler>
    Subscription Set(const Target& target, Handler handler) {
        Clear();
        return Add(target, std::move(handler));
    }

    /// Removes the most recent addition of a method or a plain function.
    template <class Method>
    void Remove(Owner owner, Method method) {
        static_assert(std::is_member_function_pointer_v<Method> || std::is_pointer_v<Method>);
        RemoveLast(owner, IdentityOf(method));
    }
    using EventBase::Remove;

    void operator()(Args... args) const {
        auto arguments = std::tie(args...);
        Raise(&arguments);
    }

private:
    template <class Function, class... Target>
    static void Deliver(Function& function, void* arguments, Target... target) {
        if constexpr (std::is_invocable_v<Function&, Target..., Args&...>) {
            std::apply([&](auto&... args) { std::invoke(function, target..., args...); },
                       *static_cast<std::tuple<Args&...>*>(arguments));
        } else {
            std::invoke(function, target...);
        }
    }
};

}  // namespace bf
