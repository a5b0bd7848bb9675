/*
 * Runs tweens from one process-wide list of states, which the handles share. `Advance` adds the
 * frame's time to each unpaused state and calls `PlayTo`, which picks the cycle and lets `Show`
 * apply the eased progress. A sequence is a state with steps, which it drives through the same
 * `PlayTo` while `Advance` skips them. `Advance` must follow `Time::BeginFrame`, whose deltas it
 * reads. Callbacks may add, kill or restart tweens midway, so the loops that can run callbacks go
 * by index, and states leave the list only at the end of `Advance`.
 */
#include "engine/tween/Tween.h"

#include <limits>
#include <optional>

#include "engine/time/Time.h"

namespace bf {

struct Tween::State {
    struct Step {
        float at;
        std::shared_ptr<State> tween;
    };

    // Frame times are floats, so that sixty of them may fall just short of a second.
    static constexpr double kTolerance = 1e-5;

    State(Owner owner, float duration) : owner(owner), duration(std::max(duration, 0.f)) {}

    bool IsOver() const { return killed || !owner.IsAlive() || !secondOwner.IsAlive(); }
    bool BelongsTo(Owner other) const { return owner == other || (secondOwner.Id().IsSet() && secondOwner == other); }
    // An endless tween counts as one play. Delay 0.5, duration 1 and 3 loops give 3.5.
    float Length() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

    /// Plays up to `time`, counted from before the delay.
    void PlayTo(double time) {
        if (completed || IsOver() || time + kTolerance < delay) return;
        if (!std::exchange(started, true)) Start();
        const double played = std::max(time - delay, 0.0);
        const bool ends = loops != kForever && time + kTolerance >= Length();
        // The end belongs to the last cycle, not to one more: duration 2 with 3 loops ends at 6 in
        // cycle 2, though 6 / 2 is 3.
        const int cycleNow = ends ? std::max(loops, 1) - 1 : duration > 0 ? static_cast<int>(played / duration) : 0;
        if (cycleNow != cycle && !steps.empty()) {
            // Plays out the old cycle before the steps are rewound, or a long frame would skip
            // their last part and its callbacks. This happens once, however many cycles the frame
            // crosses.
            Show(duration);
            for (auto& step : steps) step.tween->Rewind();
        }
        cycle = cycleNow;
        Show(ends ? duration : static_cast<float>(played - cycle * double{duration}));
        Call(onUpdate);
        if (ends) Complete();
    }

    void Start() {
        Call(onStart);
        // `begin` is spent on the first start, so a restart keeps the old `apply` and with it the
        // first start value.
        if (begin && !IsOver()) Guarded([&] { apply = std::exchange(begin, nullptr)(); });
    }

    void Show(float time) {
        // A step not reached yet gets a time below its delay, which its `PlayTo` ignores.
        for (size_t i = 0; i < steps.size() && !IsOver(); ++i) steps[i].tween->PlayTo(time - steps[i].at);
        if (!apply || IsOver()) return;
        float t = duration > 0 ? time / duration : 1;
        // With 2 loops the last cycle is 1, so a yoyo ends back at its start.
        if (loopType == LoopType::Yoyo && cycle % 2 == 1) t = 1 - t;
        Guarded([&] { apply(curve ? curve->Evaluate(t) : Evaluate(ease, t)); });
    }

    void Complete() {
        if (IsOver()) return;
        // The flags go first, so that the callback can restart a reusable tween without being
        // undone. `Call` would not do below, as it skips a killed one.
        completed = true;
        if (!reusable) killed = true;
        owner.Run(Action(onComplete));
    }

    void Rewind() {
        elapsed = cycle = 0;
        started = completed = false;
        for (auto& step : steps) step.tween->Rewind();
    }

    void Kill(bool complete) {
        // `completing` stops a callback that kills the tween again from playing it to the end
        // twice. An endless one has no end to jump to and just stops.
        if (complete && loops != kForever && !std::exchange(completing, true)) PlayTo(Length());
        killed = true;
    }

    void KillOwnedBy(Owner other, bool complete) {
        if (BelongsTo(other)) return Kill(complete);
        for (size_t i = 0; i < steps.size(); ++i) steps[i].tween->KillOwnedBy(other, complete);
    }

    void Call(const Action& callback) {
        // Runs a copy, since the callback may replace itself on this very tween.
        if (callback && !IsOver()) Guarded(Action(callback));
    }

    /// A tween that throws is killed, since it would otherwise log the same error every frame.
    template <class Function>
    void Guarded(const Function& function) {
        try {
            function();
        } catch (...) {
            owner.ReportCurrentException();
            killed = true;
        }
    }

    Owner owner;
    Owner secondOwner = Owner::Process();
    float duration;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    bool realTime = false;
    bool reusable = false;
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> apply;
    Action onStart, onUpdate, onComplete;

    std::vector<Step> steps;
    float lastAppendedAt = 0;
    bool inSequence = false;

    double elapsed = 0;
    int cycle = 0;
    bool started = false, paused = false, completing = false, completed = false, killed = false;
};

namespace {

std::vector<std::shared_ptr<Tween::State>>& Live() {
    // Never destroyed, so nothing that live tweens captured is torn down by static destruction at
    // exit.
    static auto& live = *new std::vector<std::shared_ptr<Tween::State>>;
    return live;
}

std::shared_ptr<Tween::State> NewTween(Owner owner, float seconds) {
    return Live().emplace_back(std::make_shared<Tween::State>(owner, seconds));
}

template <class Change>
Tween Changed(const std::shared_ptr<Tween::State>& state, Change change) {
    if (state) change(*state);
    return Tween(state);
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
    return Changed(state, [&](State& s) { s.ease = ease; });
}
Tween Tween::SetEase(Curve curve) const {
    return Changed(state, [&](State& s) { s.curve = std::move(curve); });
}
Tween Tween::SetDelay(float seconds) const {
    return Changed(state, [&](State& s) { s.delay = seconds; });
}
Tween Tween::RealTime(bool real) const {
    return Changed(state, [&](State& s) { s.realTime = real; });
}
Tween Tween::AlsoOwnedBy(Owner owner) const {
    return Changed(state, [&](State& s) { s.secondOwner = owner; });
}
Tween Tween::Reusable() const {
    return Changed(state, [](State& s) { s.reusable = true; });
}
Tween Tween::OnStart(Action callback) const {
    return Changed(state, [&](State& s) { s.onStart = std::move(callback); });
}
Tween Tween::OnUpdate(Action callback) const {
    return Changed(state, [&](State& s) { s.onUpdate = std::move(callback); });
}
Tween Tween::OnComplete(Action callback) const {
    return Changed(state, [&](State& s) { s.onComplete = std::move(callback); });
}
Tween Tween::Pause() const {
    return Changed(state, [](State& s) { s.paused = true; });
}
Tween Tween::Play() const {
    return Changed(state, [](State& s) { s.paused = false; });
}
Tween Tween::Restart() const {
    return Changed(state, [](State& s) { s.Rewind(); }).Play();
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Changed(state, [&](State& s) {
        s.loops = count;
        s.loopType = type;
    });
}

void Tween::Kill(bool complete) const {
    // The callback may drop or reassign this very handle; the copy keeps the state alive until
    // `Kill` returns.
    if (const auto held = state) held->Kill(complete);
}

bool Tween::IsActive() const { return state && !state->IsOver(); }
bool Tween::IsPlaying() const { return IsActive() && !state->paused && !state->completed; }

Wait Tween::operator co_await() const {
    return WaitUntil([tween = *this] { return !tween.IsActive() || tween.state->completed; });
}

Sequence::Sequence(Owner owner) : Tween(NewTween(owner, 0)) {}

Sequence Sequence::Insert(float at, const Tween& step) const {
    if (!state || !step.state) return *this;
    // `reusable` keeps the step from being killed on completion, so that a looping sequence can
    // rewind and replay it.
    step.state->inSequence = step.state->reusable = true;
    // In order of time, so that a long frame still plays the steps one after the other.
    auto& steps = state->steps;
    steps.insert(std::ranges::upper_bound(steps, at, {}, &State::Step::at), {at, step.state});
    // Measured now: a delay or loops set on the step later do not lengthen the sequence.
    state->duration = std::max(state->duration, at + step.state->Length());
    return *this;
}

Sequence Sequence::Append(const Tween& step) const {
    // The end so far. After a 1-second append and a 2-second join, both at 0, the next append
    // starts at 2.
    if (state) state->lastAppendedAt = state->duration;
    return Join(step);
}

Sequence Sequence::Join(const Tween& step) const { return state ? Insert(state->lastAppendedAt, step) : *this; }

Sequence Sequence::AppendInterval(float seconds) const {
    return state ? Append(tween::Delay(state->owner, seconds, nullptr)) : *this;
}

Sequence Sequence::AppendCallback(Action callback) const {
    return state ? Append(tween::Delay(state->owner, 0, std::move(callback))) : *this;
}

Sequence Sequence::InsertCallback(float at, Action callback) const {
    return state ? Insert(at, tween::Delay(state->owner, 0, std::move(callback))) : *this;
}

namespace tween {

Tween Custom(Owner owner, float seconds, std::function<std::function<void(float)>()> begin) {
    auto state = NewTween(owner, seconds);
    state->begin = std::move(begin);
    return Tween(state);
}

Tween Delay(Owner owner, float seconds, Action callback) {
    return Tween(NewTween(owner, seconds)).OnComplete(std::move(callback));
}

void Kill(Owner owner, bool complete) {
    auto& live = Live();
    // The count is taken first, so tweens made by completion callbacks are spared.
    for (size_t i = 0, count = live.size(); i < count; ++i) live[i]->KillOwnedBy(owner, complete);
}

void KillAll() {
    // No callbacks run; the states leave the list in the next `Advance`.
    for (const auto& tween : Live()) tween->killed = true;
}

bool IsTweening(Owner owner) {
    return std::ranges::any_of(Live(),
                               [&](const auto& tween) { return tween->BelongsTo(owner) && Tween(tween).IsPlaying(); });
}

void Advance() {
    auto& live = Live();
    // Tweens made by callbacks during the loop get their first time next frame.
    for (size_t i = 0, count = live.size(); i < count; ++i) {
        Tween::State& tween = *live[i];
        if (tween.inSequence || tween.paused) continue;
        tween.PlayTo(tween.elapsed += tween.realTime ? Time::RealDelta() : Time::Delta());
    }
    // Steps are held by their sequence from here on. A completed reusable tween stays until it is
    // killed or its owner is gone.
    std::erase_if(live, [](const auto& tween) { return tween->inSequence || tween->IsOver(); });
}

}  // namespace tween
}  // namespace bf
