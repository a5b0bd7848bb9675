#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace bf {

using Action = std::function<void()>;

/// Names one object for all time. It can be copied anywhere, and asked on the main thread whether the object still
/// lives.
class ObjectId {
public:
    constexpr ObjectId() = default;

    bool IsAlive() const { return generation != 0 && generations[slot] == generation; }
    /// False only for the id of nothing; the id of a dead object is still set.
    bool IsSet() const { return generation != 0; }
    uint64_t Number() const { return uint64_t{slot} << 32 | generation; }
    bool operator==(const ObjectId&) const = default;

private:
    friend class Object;
    static inline uint32_t* generations = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

/// The base of everything that a `Ref` can point at and that can own a callback. Objects belong to the main thread.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }
    /// How the object is named in an error message.
    virtual std::string Describe() const;

    /// Null once the object is dead.
    static Object* Find(ObjectId id);

protected:
    /// Empties every handle now, ahead of the destructor.
    void Expire();

private:
    ObjectId id;
};

/// The class name of an object, without namespaces.
std::string ClassName(const Object& object);

}  // namespace bf
