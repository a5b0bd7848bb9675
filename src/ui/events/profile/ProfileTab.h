#pragma once

#include "core/Enums.h"
#include "engine/scene/Node.h"
#include "engine/time/Routine.h"
#include "support/time/TimeSpan.h"

namespace bf {

class Button;
class Image;
class LocalizedTMP;
class ScrollView;

/// One cosmetic on the profile screen: what it looks like, and whether it is equipped, new, expired or locked. A tap
/// equips it or says why it cannot; a trophy opens its own popup instead.
class ProfileSlot : public Component {
public:
    /// In the order in which a tab lists them.
    BF_NESTED_ENUM(ProfileSlotState, Owned = 0, Expired = 1, Locked = 2);

    static ProfileSlot& Build(Node& parent, Enums::ItemIndex itemIndex, int index);

    ProfileSlotState State() const { return slotState; }
    void RefreshUI();
    void DestroyCoroutine() { UpdateExpireTimeCoroutine.Stop(); }

private:
    void OnCreate() override;
    bool IsDisplayable() const;
    TimeSpan AvailableTime() const;
    bool HasExpiry() const;
    Routine UpdateExpirationTime();
    void Equip();
    void OpenTrophy();
    void Say(const std::string& text) const;

    Enums::ItemIndex itemIndex{};
    int index = 0;
    ProfileSlotState slotState = ProfileSlotState::Locked;
    Ref<Button> button;
    /// Only on a trophy's slot.
    Ref<Image> trophyImage;
    Ref<Node> checkMarkObject, lockObject, notiObject, expiredObject;
    Ref<LocalizedTMP> expireTimeTMP;
    RoutineHandle UpdateExpireTimeCoroutine;
};

/// The cosmetics of one kind: those that can be worn first, then the expired, then the locked ones.
class ProfileTab : public Component {
public:
    static ProfileTab& Build(Node& parent, Enums::ItemIndex itemIndex);

    void RefreshUI();
    void ResetScroll();
    void DestroyCoroutine();

private:
    void SlotSort();

    Ref<ScrollView> scrollRect;
    /// In the order of the table.
    std::vector<Ref<ProfileSlot>> slotList;
};

}  // namespace bf
