#pragma once

#include <concepts>
#include <cstddef>

#include "support/object/Object.h"

namespace bf {

[[noreturn]] void ThrowEmptyRef(const char* signature, bool wasSet);

/// A checked, non-owning handle. It tests empty once its object is destroyed, and using an empty one throws.
/// It is trivially copyable, and `T` may be incomplete wherever the handle is only stored.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* object) : pointer(object), id(object ? object->Id() : ObjectId{}) {}
    template <class U>
    requires(!requires { typename U::IsRef; }) && std::convertible_to<U*, T*> Ref(U& object) : Ref(&object) {}
    template <class U>
    requires(!std::same_as<U, T>) && std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : pointer(other.Get()),
    id(other.Id()) {}

    using IsRef = void;

    /// Null when empty.
    T* Get() const { return id.IsAlive() ? pointer : nullptr; }
    explicit operator bool() const { return id.IsAlive(); }
    T* operator->() const {
        if (!id.IsAlive()) ThrowEmptyRef(__PRETTY_FUNCTION__, id.IsSet());
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// Empty unless the object is a `U`.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    ObjectId Id() const { return id; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return id == other.Id();
    }
    bool operator==(const Object* object) const { return object ? id == object->Id() : !id.IsAlive(); }

private:
    T* pointer = nullptr;
    ObjectId id;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace bf

template <class T>
struct std::hash<bf::Ref<T>> {
    size_t operator()(const bf::Ref<T>& ref) const { return std::hash<uint64_t>{}(ref.Id().Number()); }
};
