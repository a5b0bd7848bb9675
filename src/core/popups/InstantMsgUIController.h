#pragma once

#include "core/Singleton.h"

namespace bf {

class Canvas;
class Label;

/// The toast: one line that pops up, drifts upwards and is gone after 1.7 seconds. A message that follows another
/// within a second of game time is dropped.
class InstantMsgUIController : public MySingleton<InstantMsgUIController> {
public:
    static InstantMsgUIController& Build(Node& parent);

    void PlayLocalKeyMsg(const std::string& msgKey);
    void PlayMsg(const std::string& msg);

protected:
    void OnCreate() override;

private:
    static constexpr float InvokeCool = 1;

    void OnFrame() override;
    void ShowInSlot(Node& slot, const std::string& msg) const;
    void EndToasts();

    Ref<Canvas> localCanvas;
    /// The slots, used in turn; each holds one label.
    std::vector<Ref<Node>> msgUI;
    Ref<Node> startAnchor;
    Ref<Node> targetAnchor;

    size_t currIndex = 0;
    /// Seconds of game time left. Double, as sixty frames of a sixtieth taken from a float leave a hair of the second.
    double currentInvokeCool = 0;
};

}  // namespace bf
