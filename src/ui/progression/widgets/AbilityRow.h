#pragma once

#include <span>

#include "core/QuenPool.h"

namespace bf {

class Image;
class LocalizedTMP;
class ScrollView;
class SpriteChangeController;

/// One thing that a unit, hero or skill gains at a certain level: that level, a text, and a lock until it is reached.
/// The row takes its height from its text.
class AbilityRow : public Component {
public:
    template <class Row>
    static Ref<Row> Build(Node& parent) {
        auto& row = AddCard(parent).Add<Row>();
        row.BuildFace();
        return row;
    }

    int requireLevel = 0;

    /// Flashes if this is the very level that unlocks the row.
    void PlayUpgradeFx(int currentLevel);

protected:
    void SetLook(bool isActive, bool isEpic = false);
    /// Shows the key's newest text with the factors, made whole, in place of "*", "@" and "#". A placeholder that is
    /// followed by "%" shows its factor as a percentage, and one that follows "<s>" shows it with its sign.
    void ShowText(const std::string& key, std::span<const float> factors);

    Ref<LocalizedTMP> levelTMP;
    Ref<LocalizedTMP> descriptionTMP;

private:
    static Node& AddCard(Node& parent);
    void BuildFace();
    void HideEffects();

    Ref<SpriteChangeController> backgroundSpriteController;
    Ref<Node> lockObject;
    Ref<Node> activeMark;
    Ref<Image> glowFx;
    Ref<Node> unlockFx;
};

/// The part of an ability list that does not depend on its rows: a scrolling well that fills its parent.
class AbilityScroll : public Component {
public:
    /// Puts the list back at its start.
    void ResetScroll();

protected:
    static Node& AddWell(Node& parent);
    void OnAttach() override;

    /// Glides down until the row is the last one in view, or jumps to the start if it is in view from there.
    void ScrollDownTo(Node& row);

    Ref<ScrollView> scrollRect;
    Ref<Node> content;
};

/// A tab that lists abilities, in rows that it reuses.
template <class Row>
class AbilityList : public AbilityScroll {
public:
    template <class Tab>
    static Tab& Build(Node& parent) {
        return AddWell(parent).Add<Tab>();
    }

    void PlayUpgradeFx(int currentLevel) {
        for (const auto& row : rows) row->PlayUpgradeFx(currentLevel);
    }

protected:
    void OnAttach() override {
        AbilityScroll::OnAttach();
        pool = {AbilityRow::Build<Row>, content, 1};
    }

    void ClearRows() { pool.ReleaseAll(rows); }
    Row& AddRow() {
        Row& row = *rows.emplace_back(pool.Get());
        row.GetNode().SetAsLastSibling();
        return row;
    }

    std::vector<Ref<Row>> rows;

private:
    QuenPool<Row> pool;
};

}  // namespace bf
