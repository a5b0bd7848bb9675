#pragma once

/// The canvases that lie above the stack of open panels, which starts at 200.
namespace bf::SortingOrder {

inline constexpr int kMessage = 700;
inline constexpr int kRewardEffects = 800;
inline constexpr int kTutorial = 900;
inline constexpr int kScreenCover = 950;
inline constexpr int kIntro = 960;
/// The maintenance, ban and update messages.
inline constexpr int kBlockingMessage = 1001;
inline constexpr int kLoading = 1100;
inline constexpr int kSplash = 1150;
inline constexpr int kNetworkError = 1200;
inline constexpr int kToast = 1300;

}  // namespace bf::SortingOrder
