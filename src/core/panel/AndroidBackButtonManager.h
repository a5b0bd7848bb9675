#pragma once

#include "core/Singleton.h"

namespace bf {

/// The stack of those who want the back key; a press goes to the newest. The bottom callback stays when it is called,
/// and callbacks of destroyed owners are dropped.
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
    static bool IsBackKeyAllowed();
    void InvokeTop();

    std::vector<Entry> _backButtonEventList;
    bool isEnabled = true;
};

}  // namespace bf
