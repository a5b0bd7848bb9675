#pragma once

/// The funnels under which a new player's steps are reported with `PollenEventController::TutorialStep`.
namespace bf::OnboardingSteps {

inline constexpr char kShopAndDeck[] = "020_shop_used_key_and_deck_menu";
inline constexpr char kSkillBox[] = "030_shop_use_key_get_skill";
inline constexpr char kSkillUse[] = "040_use_skill";
inline constexpr char kTrait[] = "060_upgrade";

}  // namespace bf::OnboardingSteps
