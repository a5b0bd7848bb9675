#pragma once

#include "ui/kit/Box.h"

namespace bf::kit {

/// A node that fills its parent, with a canvas and a canvas group of its own.
Box Layer(Box parent, std::string name, int sortingOrder = 0);

/// Starts a screen: a layer named after the controller, with the controller on it.
template <class Controller>
Controller& Panel(Box parent, int sortingOrder = 0) {
    Box layer = Layer(parent, {}, sortingOrder);
    auto& controller = layer.Add<Controller>();
    layer.Name(ClassName(controller));
    return controller;
}

/// What a screen stands in. Children go into its `body`, a column.
struct Frame : Compound<Frame> {
    using Compound::Compound;

    /// "bgImage": the whole screen, which stops taps.
    Box backdrop;
    /// What pops ("bgImage/Popup"), or a page's whole screen: the parent for things placed on its corners.
    Box window;
    Box body;
    /// Where there is one.
    Box title;

    /// A red cross on the top right corner, named "close".
    Widget CloseButton() const;
    /// A back arrow in the bottom left corner of the screen, named "close".
    Widget BackButton() const;
    /// Makes all of the screen behind the window a button, named "outside", with a hint near the bottom if given one.
    Box OutsideButton(const std::string& hintKey = {}) const;
};

/// A framed window over the dimmed game, as high as its content unless given a height; keep it under 1600. It has a
/// title ribbon unless the key is empty.
Frame Popup(Box panel, const std::string& titleKey, Vec2 size = {kPopupWidth, 0}, Hue ribbon = Hue::Yellow);

/// A column straight on the dimmed game, for rewards and announcements. Taps pass through it to the outside button.
Frame Overlay(Box panel);

struct PageOptions {
    /// Shown on a ribbon at the head of the body.
    std::string titleKey = {};
    /// Colours the patterned background.
    Hue hue = Hue::Violet;
    /// Room left for the lobby's bars, or below for a back button.
    float top = kTopBarHeight;
    float bottom = kBottomBarHeight;
    float sides = kMargin;
};

/// An opaque, full screen.
Frame Page(Box panel, const PageOptions& options = {});

/// Only "bgImage", clear and letting taps through: for bars, toasts and screens over scenery.
Box Bare(Box panel);

}  // namespace bf::kit
