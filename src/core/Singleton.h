#pragma once

#include "engine/scene/Scene.h"

namespace bf {

/// Gives a component class `T::Instance()`: the one built last, from the moment its layout has added it (even hidden)
/// until it is destroyed, and empty otherwise. `class Shop : public WithInstance<Shop, SomeBase>`.
template <class T, class Base = Component>
class WithInstance : public Base {
public:
    static Ref<T> Instance() { return static_cast<T*>(slot.Get()); }

protected:
    WithInstance() { slot = this; }

private:
    static inline Ref<WithInstance> slot;
};

/// As `WithInstance`, but the first one built stays registered for as long as it lives.
template <class T, class Base = Component>
class WithFirstInstance : public Base {
public:
    static Ref<T> Instance() { return static_cast<T*>(slot.Get()); }

protected:
    WithFirstInstance() {
        if (!slot) slot = this;
    }

    /// False for a duplicate.
    bool IsRegistered() const { return slot.Get() == this; }
    static void Register(T& component) { slot = component; }

    /// Makes a fresh `T` that is ready for use at once.
    static void CreateBelow(Node& parent) {
        scene::BuildApart([&] {
            Node& node = parent.AddChild();
            node.name = ClassName(node.Add<T>()) + "(Singleton";
        });
    }

private:
    static inline Ref<WithFirstInstance> slot;
};

/// A singleton of the current scene. `Instance` is never empty: it finds the scene's own, or else makes one.
template <class T>
class MySingleton : public WithFirstInstance<T> {
    using Slot = WithFirstInstance<T>;

public:
    static Ref<T> Instance() {
        if (Slot::Instance()) return Slot::Instance();
        if (auto survivor = scene::Find<T>()) {
            Slot::Register(*survivor);
        } else {
            Slot::CreateBelow(scene::Root());
        }
        return Slot::Instance();
    }

    /// Empty where `Instance` would make one.
    static Ref<T> Existing() { return Slot::Instance(); }
};

/// A singleton that is made on first use and kept across scenes. An override of `OnCreate` calls this one.
template <class T>
class MySingletonDontDestroy : public WithFirstInstance<T> {
    using Slot = WithFirstInstance<T>;

public:
    static Ref<T> Instance() {
        if (!Slot::Instance()) Slot::CreateBelow(scene::Kept());
        return Slot::Instance();
    }

    /// Empty where `Instance` would make one.
    static Ref<T> Existing() { return Slot::Instance(); }

protected:
    void OnCreate() override {
        if (this->IsRegistered()) scene::Keep(this->GetNode());
    }
};

/// A singleton that a scene places. `Instance` is the one built last, and empty while there is none.
template <class T>
class MySingletonOnScene : public WithInstance<T> {};

/// A singleton that the first scene places and that is kept across scenes; a second copy destroys its own node.
/// `Instance` is empty until then. An override of `OnCreate` calls this one.
template <class T>
class MySingletonOnSceneDontDestroy : public WithFirstInstance<T> {
protected:
    void OnCreate() override {
        if (this->IsRegistered()) {
            scene::Keep(this->GetNode());
        } else {
            this->GetNode().Destroy();
        }
    }
};

}  // namespace bf
