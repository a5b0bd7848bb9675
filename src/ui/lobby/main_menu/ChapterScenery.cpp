/*
 * Lists the chapters' sprites in chapter order, so that a sprite's index follows from the
 * chapter's number.
 */
#include "ui/lobby/main_menu/ChapterScenery.h"

#include <fmt/format.h>

#include "config/battle/BattleConfig.h"

namespace bf::ChapterScenery {
namespace {

// Puts a chapter's names side by side: with two names, chapter 3 has indices 4 and 5. Later
// chapters repeat shared pictures, so chapter 9 with "landmark" gives "chapters/landmark_7".
std::vector<Sprite> ForEachChapter(std::initializer_list<const char*> names) {
    std::vector<Sprite> sprites;
    for (int chapter = 1; chapter <= BattleConfig::HighestChapter; ++chapter) {
        for (const char* name : names) sprites.emplace_back(fmt::format("chapters/{}_{}", name, Of(chapter)));
    }
    return sprites;
}

}  // namespace

std::vector<Sprite> Backgrounds() { return ForEachChapter({"background"}); }

std::vector<Sprite> Landmarks() { return ForEachChapter({"landmark", "besieged"}); }

}  // namespace bf::ChapterScenery
