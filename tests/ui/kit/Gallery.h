#pragma once

#include "ui/kit/Box.h"

/// Sample screens that together use every widget of the kit.
namespace bf::gallery {

void Widgets(kit::Box panel);
void Quests(kit::Box panel);
void Offers(kit::Box panel);
void Rewards(kit::Box panel);

}  // namespace bf::gallery
