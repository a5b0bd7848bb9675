#pragma once

#include <string>

namespace bf {

/// What the game asks of the program around it. It works the same with no window.
class Application {
public:
    /// The main loop ends after this frame.
    static void Quit() { quitting = true; }
    static bool IsQuitting() { return quitting; }
    static void CancelQuit() { quitting = false; }

    static void SetClipboard(const std::string& text);
    static std::string Clipboard();

private:
    static inline bool quitting = false;
};

}  // namespace bf
