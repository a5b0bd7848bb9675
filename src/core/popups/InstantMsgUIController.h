#pragma once

#include <functional>

#include "core/Singleton.h"
#include "core/localization/LocalizedTMP.h"

namespace bf {

class Canvas;

/// The toast: one line that pops up, drifts upwards and is gone after 1.7 seconds. A message that follows another
/// within a second of game time is dropped. A message of the texts is written again when the language changes.
class InstantMsgUIController : public MySingleton<InstantMsgUIController> {
public:
    static InstantMsgUIController& Build(Node& parent);

    /// The text of a key, its placeholders filled as `LocalizedTMP::Localize` fills them.
    template <class... Values>
    void PlayLocalKeyMsg(const std::string& msgKey, const Values&... values) {
        PlayLocalized([=](LocalizedTMP& text) { text.Localize(msgKey, values...); });
    }
    /// What `show` writes into the toast's text, for a message that other keys' texts make up.
    void PlayLocalized(const std::function<void(LocalizedTMP&)>& show);
    /// A text that is no key's, shown as it is in every language.
    void PlayMsg(const std::string& msg);

protected:
    void OnCreate() override;

private:
    static constexpr float InvokeCool = 1;

    void OnFrame() override;
    void Play(const std::function<void(LocalizedTMP&)>& show);
    void ShowInSlot(Node& slot, const std::function<void(LocalizedTMP&)>& show) const;
    void EndToasts();

    Ref<Canvas> localCanvas;
    /// The slots, used in turn; each holds one text.
    std::vector<Ref<Node>> msgUI;
    Ref<Node> startAnchor;
    Ref<Node> targetAnchor;

    size_t currIndex = 0;
    /// Seconds of game time left. Double, as sixty frames of a sixtieth taken from a float leave a hair of the second.
    double currentInvokeCool = 0;
};

}  // namespace bf
