#pragma once

#include "engine/skeleton/SkeletonGraphic.h"
#include "ui/kit/Kit.h"

/// The pieces from which the layouts of the unit, hero and skill screens are put together.
namespace bf::progression {

/// A unit can be promoted this often at most.
inline constexpr int kMaxStars = 2;

/// An opaque screen below the top bar, whose body reaches down beside its back button.
kit::Frame InfoPage(kit::Box panel, kit::Hue hue);
/// The strip at the foot of an info page, for its one action button.
kit::Box ActionStrip(kit::Box column);
/// What stands in place of an action button when there is no action: hidden.
kit::Box Plaque(kit::Box strip, std::string name, Sprite icon, const std::string& key);

/// A skeleton view that stands on the lower edge of its box.
kit::Box Figure(kit::Box parent, Vec2 size);

/// Something large on a pedestal, with its level and room for its gauge below.
struct Showcase {
    kit::Box root;
    /// Where the figure or picture goes.
    kit::Box stage;
    kit::Box rays;
    kit::Box level;
    kit::Box gaugeSlot;
};
Showcase BuildShowcase(kit::Box parent, Color light);
/// A figure that stands on the showcase's pedestal.
kit::Box PlaceFigure(const Showcase& showcase);

/// Fills a row with hidden stars.
std::vector<Ref<Node>> AddStars(kit::Box row, float size);
/// An icon for each skill, in the order of their numbers: `variant` is "_large", "_framed" or nothing.
kit::Box SkillIcon(kit::Box parent, const std::string& variant, float size);

// Effects in the middle of their parent. They start hidden and play whenever they are shown.

/// A flash, a burst of stars and rising arrows.
kit::Box LevelUpEffect(kit::Box parent);
/// One burst of sparkles from all over an area.
kit::Box SparkleBurst(kit::Box parent, Vec2 area, int count);

struct DeveloperAction {
    const char* name;
    const char* caption;
    Action run;
};
/// Small buttons in the lower right corner, which show only while the developer switches are on.
void AddDeveloperButtons(kit::Box parent, const std::vector<DeveloperAction>& actions);

}  // namespace bf::progression
