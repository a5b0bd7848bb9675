#pragma once

#include <optional>

#include "core/Singleton.h"

namespace bf {

/// The stack of those who want the back key; a press goes to the newest. The bottom callback stays when it is called,
/// and callbacks of destroyed owners are dropped. A frame's taps reach the screens before its key, which may have come
/// first: when a tap has already closed what the player saw on top, the press is spent on that rather than handed to
/// what lay beneath.
class AndroidBackButtonManager : public MySingletonDontDestroy<AndroidBackButtonManager> {
public:
    using VoidCallback = Action;

    static Ref<AndroidBackButtonManager> GetSharedInstance() { return Instance(); }

    /// Pushes a callback, also when its owner has one on the stack already.
    void SetBackButtonEvent(Owner owner, VoidCallback callback);
    /// Removes the owner's callbacks.
    void RemoveBackButtonEvent(Owner owner);
    void ClearBackButtonEvent() { _backButtonEventList.clear(); }
    void SetIsEnabled(bool value) { isEnabled = value; }

private:
    struct Entry {
        Owner owner;
        VoidCallback callback;
    };

    void OnFrame() override;
    void OnLateFrame() override;
    static bool IsBackKeyAllowed();
    /// The newest owner of a live callback, if any.
    std::optional<Owner> Top() const;
    /// By a tap that came with the press.
    bool WasShownTopClosedByATap() const;
    void InvokeTop();

    std::vector<Entry> _backButtonEventList;
    /// On top as the last frame ended.
    std::optional<Owner> shownTop;
    bool isEnabled = true;
};

}  // namespace bf
