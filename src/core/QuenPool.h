#pragma once

#include <vector>

#include "engine/scene/Scene.h"
#include "support/collections/Lists.h"
#include "support/log/Log.h"

namespace bf {

/// Recycles the objects of one template under one parent. What `Get` hands out is active and belongs to the caller
/// until it is released; idle objects wait, hidden, where they are.
template <class T>
class QuenPool {
public:
    static constexpr size_t kMaxIdle = 10000;

    /// A pool that is assigned later.
    QuenPool() = default;
    QuenPool(scene::Template<T> baseObj, Ref<Node> parent, int capacity = 0)
        : baseObj(std::move(baseObj)), parent(parent) {
        idle.reserve(capacity);
    }

    /// The most recently released object, or else a new one.
    Ref<T> Get() {
        Ref<T> object;
        while (!object && !idle.empty()) {
            object = idle.back();
            idle.pop_back();
        }
        if (!object) scene::BuildApart([&] { object = baseObj(*parent); });
        object->SetActive(true);
        return object;
    }

    /// Gets objects onto the list until it holds `count`, those to be made all built together: a list of thousands of
    /// lines then starts its components once, where each line built apart walks its parent's children again.
    void GetUntil(std::vector<Ref<T>>& objects, size_t count) {
        while (objects.size() < count && !idle.empty()) {
            if (Ref<T> object = idle.back()) {
                object->SetActive(true);
                objects.push_back(object);
            }
            idle.pop_back();
        }
        if (objects.size() >= count) return;
        const size_t made = objects.size();
        scene::BuildApart([&] {
            while (objects.size() < count) objects.push_back(baseObj(*parent));
        });
        for (size_t index = made; index < objects.size(); ++index) objects[index]->SetActive(true);
    }

    /// Releasing an object twice is an error and changes nothing.
    void Release(Ref<T> object) {
        if (!object) return;
        if (IsIdle(object)) {
            log::Error("{} was released to its pool twice", object->Describe());
            return;
        }
        object->SetActive(false);
        if (idle.size() < kMaxIdle) {
            idle.push_back(object);
        } else {
            object->GetNode().Destroy();
        }
    }

    /// Releases every object of the list and empties it.
    void ReleaseAll(std::vector<Ref<T>>& objects) {
        for (const auto& object : std::exchange(objects, {})) Release(object);
    }

    bool IsIdle(const Ref<T>& object) const { return Contains(idle, object); }
    int IdleCount() const { return Count(idle); }

private:
    scene::Template<T> baseObj;
    Ref<Node> parent;
    std::vector<Ref<T>> idle;
};

}  // namespace bf
