#pragma once

#include <utility>

#include "support/event/Event.h"

namespace bf {

/// Something that holds scene-bound handlers. Every property is listed with `DataControlCenter` for as long as it
/// lives; the list runs through the properties themselves, so joining and leaving it cost nothing.
class IProperty {
public:
    IProperty();
    IProperty(const IProperty&) : IProperty() {}
    IProperty& operator=(const IProperty&) { return *this; }
    virtual ~IProperty();

    /// Drops the scene-bound handlers.
    virtual void ClearOnChange() = 0;

private:
    friend class DataControlCenter;
    static inline IProperty* newest = nullptr;
    IProperty* older = nullptr;
    IProperty* newer = nullptr;
};

/// A value that tells its observers of every write, also of one that changes nothing. Scene-bound handlers are dropped
/// when a scene unloads; persistent ones last as long as the value. A handler takes the new value or no argument.
template <class T>
class DataWithObserver final : public IProperty {
public:
    DataWithObserver() = default;
    DataWithObserver(T initial) : value(std::move(initial)) {}

    const T& Value() const { return value; }
    void SetValue(T newValue) {
        value = newValue;
        OnChange();
        OnChangeValue(newValue);
        OnChangeDontDestroy();
        OnChangeValueDontDestroy(newValue);
    }

    /// `hp.AddOnChange(true, this, &Gauge::Refresh)`, or with a lambda in place of the method.
    template <class Target, class Handler>
    void AddOnChange(bool immediateInvoke, const Target& target, Handler handler) {
        Subscribe(ListFor<Target, Handler>(OnChange, OnChangeValue), immediateInvoke, target, handler);
    }
    template <class Target, class Handler>
    void AddOnDontDestroyChange(bool immediateInvoke, const Target& target, Handler handler) {
        Subscribe(ListFor<Target, Handler>(OnChangeDontDestroy, OnChangeValueDontDestroy), immediateInvoke, target,
                  handler);
    }

    template <class Target, class Method>
    void RemoveOnChange(const Target& target, Method method) {
        ListFor<Target, Method>(OnChange, OnChangeValue).Remove(target, method);
    }
    template <class Target, class Method>
    void RemoveDontDestroyChange(const Target& target, Method method) {
        ListFor<Target, Method>(OnChangeDontDestroy, OnChangeValueDontDestroy).Remove(target, method);
    }

    void ClearOnChange() override {
        OnChange.Clear();
        OnChangeValue.Clear();
    }

    Event<> OnChange;
    Event<T> OnChangeValue;
    Event<> OnChangeDontDestroy;
    Event<T> OnChangeValueDontDestroy;

private:
    template <class Target, class Handler>
    static auto& ListFor(Event<>& plain, Event<T>& withValue) {
        constexpr bool takesValue = std::is_member_function_pointer_v<Handler>
                                        ? std::is_invocable_v<Handler, const Target&, T&>
                                        : std::is_invocable_v<Handler, T&>;
        if constexpr (takesValue) {
            return withValue;
        } else {
            return plain;
        }
    }

    template <class List, class Target, class Handler>
    void Subscribe(List& list, bool immediateInvoke, const Target& target, const Handler& handler) {
        list.Add(target, handler);
        if (!immediateInvoke) return;
        Event<T> firstCall;
        firstCall.Add(target, handler);
        firstCall(value);
    }

    T value{};
};

}  // namespace bf
