#pragma once

#include "ui/kit/Box.h"

namespace bf::kit {

inline constexpr float kLobbyIconSize = 136;
/// Of a column of lobby icons, whose captions may be a little wider than the icons.
inline constexpr float kLobbyColumnWidth = 150;
/// Between the icons of a column, with room for a caption.
inline constexpr float kLobbyIconGap = 34;

/// One of the lobby's square buttons. Its `dot`, `lock` and `timer` start hidden.
struct LobbyIconBox : Compound<LobbyIconBox> {
    using Compound::Compound;
    Box icon;
    /// Translated, across the bottom edge.
    Box caption;
    Box dot;
    Box lock;
    /// A small capsule on the top edge; converts to its `Label`.
    Box timer;
};

LobbyIconBox LobbyIcon(Box parent, std::string name, Sprite icon, const std::string& captionKey, Hue hue = Hue::Violet);

}  // namespace bf::kit
