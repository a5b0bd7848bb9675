#pragma once

#include "engine/scene/Node.h"
#include "support/time/TimeSpan.h"

// The lobby's icons that lead to a feature. At each refresh one reads from the player's data whether it shows and
// whether its mark is lit.
namespace bf {

class Button;
class NotiObject;

/// Leads to the quests window.
class ChallengeIcon : public Component {
public:
    static ChallengeIcon& Build(Node& parent);

    Ref<Button> challengeButton;

    void Initialize();
    void RefreshUI();

private:
    void OnCreate() override;

    Ref<Node> challengeNotiObject;
};

/// Leads to the card album.
class CollectionIcon : public Component {
public:
    static CollectionIcon& Build(Node& parent);

    Ref<Button> collectionButton;

    void RefreshUI();

private:
    void OnCreate() override;

    Ref<Node> collectionNotiObject;
    Ref<Node> completeObj;
};

/// Leads to the patrol, and says when its pile of rewards has stopped growing.
class PatrolIcon : public Component {
public:
    static PatrolIcon& Build(Node& parent);

    Ref<Button> patrolButton;

    void RefreshUI();

private:
    void OnCreate() override;

    void RefreshBadge();
    void ShowStackedTime(TimeSpan stacked);

    Ref<NotiObject> patrolNotiObject;
    Ref<Node> fullBubble;
};

/// Leads to the raid.
class PVEDungeonIcon : public Component {
public:
    static PVEDungeonIcon& Build(Node& parent);

    Ref<Button> pveButton_active;

    void RefreshUI();

private:
    void OnCreate() override;

    void RefreshDot();

    Ref<Button> pveButton_dim;
    Ref<Node> pveNotiObj;
};

/// The icon of the seven-day event, which is not running: it stays hidden.
class SevenDaysQuestIcon : public Component {
public:
    static SevenDaysQuestIcon& Build(Node& parent);

    void RefreshUI();

private:
    Ref<Button> sevenDaysQuestButton;
};

}  // namespace bf
