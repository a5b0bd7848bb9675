#pragma once

#include "core/popups/LevelBonusInfoUIController.h"

namespace bf {

class Layout;
class ScrollView;

/// What the lists of units, heroes and skills have in common: a line with the bonus for their total level, and a
/// scrolling page with the owned ones above those that the player still lacks.
class RosterList : public Component {
public:
    /// Sorts the entries into the sections and redraws them.
    virtual void RefreshUI() = 0;

protected:
    struct Section {
        Ref<Node> object;
        /// The row with the section's title, to which a list may add controls.
        Ref<Node> header;
        Ref<Node> parent;
    };

    static Node& AddPage(Node& parent, std::string name);
    // The layout's steps, top to bottom.
    void BuildBonusLine(LevelBonusInfoUIController::InfoType topic);
    void BuildSections(int columns);

    /// Shows and refreshes the list, then scrolls it to its top.
    void Show();
    /// Makes the entry the last of its section.
    void Place(Node& entry, bool isOwned, float scale);
    /// Hides the second section while it is empty, and leaves this much room below the last row.
    void FinishSections(bool hasUnowned, float bottomInset);
    void ShowBonus(const std::string& key, float bonus);

    Ref<ScrollView> scrollRect;
    Ref<Node> scrollContent;
    Section owned;
    Section unowned;

private:
    Routine ResetScroll();

    Ref<Layout> scrollVerticalLayoutGroup;
    Ref<LocalizedTMP> levelBonusText;
    Ref<Button> levelBonusButton;
};

}  // namespace bf
