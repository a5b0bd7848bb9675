/*
 * Shows short messages in a ring of slots. Play drops a message during the cooldown; otherwise it
 * enables the canvas, fills the next slot and restarts the timer that ends the display. The
 * cooldown runs on game time, the animations on real time.
 */
#include "core/popups/InstantMsgUIController.h"

#include "core/panel/Controls.h"
#include "engine/time/Time.h"

namespace bf {
namespace {

constexpr float kPopInSeconds = 0.2f;
constexpr float kDriftSeconds = 1.5f;
constexpr float kPopOutSeconds = 0.12f;

}  // namespace

void InstantMsgUIController::OnCreate() {
    localCanvas = GetNode().GetOrAdd<Canvas>();
    localCanvas->SetEnabled(false);
    for (const auto& slot : msgUI) slot->SetActive(false);
}

void InstantMsgUIController::OnFrame() {
    if (currentInvokeCool > 0) currentInvokeCool -= Time::Delta();
}

void InstantMsgUIController::PlayLocalized(const std::function<void(LocalizedTMP&)>& show) { Play(show); }

void InstantMsgUIController::PlayMsg(const std::string& msg) {
    // Play calls this before it returns, so holding the message by reference is enough.
    Play([&msg](LocalizedTMP& text) { text.ShowAsIs(msg); });
}

void InstantMsgUIController::Play(const std::function<void(LocalizedTMP&)>& show) {
    // Without slots the modulo below would divide by zero.
    if (currentInvokeCool > 0 || msgUI.empty()) return;
    currentInvokeCool = InvokeCool;
    localCanvas->SetEnabled(true);
    ShowInSlot(*msgUI[currIndex], show);
    currIndex = (currIndex + 1) % msgUI.size();

    // Each message postpones the end: with toasts at 0 and 1.2 seconds, the canvas goes off at 2.9
    // instead of 1.7.
    tween::Kill(localCanvas);
    tween::Delay(localCanvas, kPopInSeconds + kDriftSeconds, [this] { EndToasts(); }).RealTime();
}

void InstantMsgUIController::ShowInSlot(Node& slot, const std::function<void(LocalizedTMP&)>& show) const {
    // The slot's earlier sequence would otherwise hide the new message when it completed.
    tween::Kill(slot);
    slot.SetActive(true);
    show(*slot.GetInChildren<LocalizedTMP>());
    slot.SetScale(0);
    slot.SetLocalPosition(startAnchor->LocalPosition());
    slot.SetAsLastSibling();

    tween::LocalMove(slot, targetAnchor->LocalPosition(), kDriftSeconds).RealTime();
    Sequence(slot)
        .Append(tween::Scale(slot, 1.f, kPopInSeconds).SetEase(Ease::OutBack))
        .AppendInterval(kDriftSeconds)
        .Append(tween::Scale(slot, 0.f, kPopOutSeconds))
        .RealTime()
        .OnComplete([&slot] { slot.SetActive(false); });
}

// The cooldown counts game time, so in a pause only this ends it.
void InstantMsgUIController::EndToasts() {
    localCanvas->SetEnabled(false);
    currentInvokeCool = 0;
}

}  // namespace bf
