#pragma once

#include "core/QuenPool.h"
#include "support/record/Enum.h"

namespace bf {

class SpriteChangeController;

/// One choice star: filled, empty, twinkling, or being filled.
class StarObject : public Component {
public:
    BF_NESTED_ENUM(StarType, Normal = 0, Epic = 1);

    static Ref<StarObject> Build(Node& parent, float size);

    StarType starType() const { return type; }
    bool IsFilled() const;
    void SetStarType(StarType value) { type = value; }

    void SetStar() { Show(true, {}); }
    void SetEmpty() { Show(false, {}); }
    void SetTwinkleFx() { Show(false, twinklingEffect); }
    void SetFillFx();

private:
    void Show(bool filled, Ref<Node> effect);

    StarType type = StarType::Normal;
    Ref<SpriteChangeController> emptyStarSpriteController;
    Ref<SpriteChangeController> fillStarSpriteController;
    Ref<Node> twinklingEffect;
    Ref<Node> fillEffect;
};

/// The row of stars that tells how far choices have strengthened a unit or a skill: up to three normal stars, which an
/// Epic choice turns into one epic star. A composition is 1 for a unit id and 2 for a skill.
class StarController : public Component {
public:
    static Ref<StarController> Build(Node& parent, float starSize);

    void RefreshStar(int composition, int id);
    void SetCustom(int normalStarCount, int epicStarCount);
    /// The current stars, and the one that the next choice would add, where it adds one.
    void AddTwinkleStar(int composition, int id);
    void AddEmptyStar(int composition, int id);
    /// Fills that next star.
    void PlayFillFx();

private:
    void Clear();
    Ref<StarObject> AddStar(StarObject::StarType type);
    void AddStars(StarObject::StarType type, int count);

    QuenPool<StarObject> starObjectPool;
    std::vector<Ref<StarObject>> starObjectList;
    Ref<StarObject> twinkleStarObject;
};

}  // namespace bf
