#pragma once

/// The canvases that lie below and above the stack of open panels, which starts at 200.
namespace bf::SortingOrder {

/// The screens of the lobby's tabs.
inline constexpr int kTabScreen = 20;
inline constexpr int kBottomBar = 150;

inline constexpr int kTopBar = 600;
/// The lobby's announcements of a feature that opens, which the guide leads through one at a time: over the top bar,
/// whose shortcuts would close one without its guide going on from it.
inline constexpr int kAnnouncement = 620;
inline constexpr int kItemBubble = 650;
inline constexpr int kTouchBlock = 680;
inline constexpr int kMessage = 700;
inline constexpr int kRewardEffects = 800;
inline constexpr int kGuide = 850;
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
