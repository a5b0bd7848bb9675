#pragma once

#include <vector>

#include "engine/render/Sprite.h"

/// The pictures of the chapters. There are eight sceneries, which the later chapters share.
namespace bf::ChapterScenery {

/// From 1 to 8.
constexpr int Of(int chapter) { return chapter <= 8 ? chapter : chapter == 9 ? 7 : 8; }

/// Sky and ground, one for each chapter.
std::vector<Sprite> Backgrounds();
/// Two for each chapter: its landmark on Normal, then on Hard.
std::vector<Sprite> Landmarks();

}  // namespace bf::ChapterScenery
