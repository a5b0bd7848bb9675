/*
 * Carries badge states up a tree. A child's SetNoti calls the handler that Adopt bound, the parent
 * works out its own state from its children, and its SetNoti passes the change further up. An
 * unchanged state ends the climb.
 */
#include "core/widgets/NotiController.h"

#include "support/collections/Lists.h"

namespace bf {

void NotiController::OnCreate() {
    for (const auto& child : subNotiList) {
        if (!child->isInitialized) child->SetActive(true);
        Adopt(*child);
    }
}

void NotiController::Initialize() {
    isInitialized = true;
    for (const auto& child : subNotiList) Adopt(*child);
}

void NotiController::Adopt(NotiController& child) {
    // This replaces any earlier handler, so a child reports to the last parent that adopted it.
    child.OnStateChange = Owner(this).Bind([this] { ApplySubNotiState(); });
    if (!child.isInitialized) child.Initialize();
}

void NotiController::AddSubNoti(Ref<NotiController> subNoti) {
    Adopt(*subNoti);
    if (!Contains(subNotiList, subNoti)) subNotiList.push_back(subNoti);
}

void NotiController::RemoveSubNoti(Ref<NotiController> subNoti) { RemoveFirst(subNotiList, subNoti); }

void NotiController::SetNoti(NotiState newState) {
    if (newState == state) return;
    state = newState;
    // Hiding the root hides the marks below it, which keep their last look; NotSet changes no look at all.
    switch (state) {
        case NotiState::RedCircle:
        case NotiState::AdsNoti:
            anchor->SetActive(true);
            notiUI->SetActive(state == NotiState::RedCircle);
            adsNotiUI->SetActive(state == NotiState::AdsNoti);
            break;
        case NotiState::None: anchor->SetActive(false); break;
        case NotiState::NotSet: break;
    }
    // The parent's handler reads the child's state, so this must follow the assignment above.
    if (OnStateChange) OnStateChange();
}

void NotiController::ApplySubNotiState() {
    // States form the outer loop, so a RedCircle on the last child beats an AdsNoti on the first.
    // With neither, or no children, the result is None.
    for (const NotiState wanted : {NotiState::RedCircle, NotiState::AdsNoti}) {
        if (FindIf(subNotiList, [&](const auto& child) { return child && child->state == wanted; }))
            return SetNoti(wanted);
    }
    SetNoti(NotiState::None);
}

}  // namespace bf
