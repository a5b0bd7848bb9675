#pragma once

#include <string_view>

#include "data/GameData.h"

namespace bf {

class Node;

inline constexpr std::string_view kStartupScene = "00_StartupScene";
/// The lobby, the battle and the result are all states of this one scene.
inline constexpr std::string_view kGameScene = GameData::GameSceneName;

// Each takes the place of the current scene at the end of the frame.

/// The title screen and the start-up chain. Loading it again starts over with whoever is signed in.
void LoadStartupScene();
/// Needs the configuration and the player's record.
void LoadGameScene();

void BuildStartupScene(Node& root);
void BuildGameScene(Node& root);

}  // namespace bf
