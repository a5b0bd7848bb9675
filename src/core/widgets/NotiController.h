#pragma once

#include "engine/scene/Node.h"
#include "support/record/Enum.h"

namespace bf {

/// One badge in a tree of badges. A parent shows the strongest state among its children: the red dot before the
/// advertisement mark.
class NotiController : public Component {
public:
    BF_NESTED_ENUM(NotiState, None = 0, RedCircle = 1, AdsNoti = 2, NotSet = 3);

    Ref<Node> anchor;
    Ref<Node> notiUI;
    Ref<Node> adsNotiUI;
    std::vector<Ref<NotiController>> subNotiList;

    NotiState State() const { return state; }
    void SetNoti(NotiState newState);
    void AddSubNoti(Ref<NotiController> subNoti);
    void RemoveSubNoti(Ref<NotiController> subNoti);

    /// Wires the whole tree below this badge.
    virtual void Initialize();
    virtual void ApplySubNotiState();
    virtual void RefreshNoti() {}

protected:
    void OnCreate() override;

private:
    void Adopt(NotiController& child);

    NotiState state = NotiState::NotSet;
    Action OnStateChange;
    bool isInitialized = false;
};

}  // namespace bf
