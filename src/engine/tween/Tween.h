#pragma once

#include <memory>

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace bf {

enum class LoopType { Restart, Yoyo };

/// Refers to a running tween, delayed call or sequence; its setters chain, and do nothing on an empty or ended one.
/// A tween runs on game time with an out-quad ease unless told otherwise, takes its start value when it begins, goes on
/// while its owner is hidden and ends with its owner. `co_await tween` waits until it has completed or been killed.
class Tween {
public:
    struct State;
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<State> state) : state(std::move(state)) {}

    Tween SetEase(Ease ease) const;
    Tween SetEase(Curve curve) const;
    Tween SetDelay(float seconds) const;
    /// How many times it plays in all. A sequence always restarts.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    Tween RealTime(bool real = true) const;
    /// Lets `tween::Kill` of this owner reach it as well, and ends it with this owner too.
    Tween AlsoOwnedBy(Owner owner) const;
    /// Keeps it after it has completed, for `Restart`.
    Tween Reusable() const;
    /// After the delay.
    Tween OnStart(Action callback) const;
    Tween OnUpdate(Action callback) const;
    Tween OnComplete(Action callback) const;

    Tween Pause() const;
    Tween Play() const;
    /// From the beginning, delay included, with the start value it took the first time.
    Tween Restart() const;
    /// With `complete`, first jumps to the end and runs the completion callback.
    void Kill(bool complete = false) const;

    /// Neither killed nor, unless reusable, completed.
    bool IsActive() const;
    bool IsPlaying() const;

    Wait operator co_await() const;

protected:
    friend class Sequence;
    std::shared_ptr<State> state;
};

/// Tweens and callbacks on one time line. Add the steps first, then set loops, time mode and completion on the whole.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(Owner owner);

    /// After everything so far.
    Sequence Append(const Tween& step) const;
    /// Together with the last appended step.
    Sequence Join(const Tween& step) const;
    Sequence Insert(float at, const Tween& step) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action callback) const;
    Sequence InsertCallback(float at, Action callback) const;
};

namespace tween {

/// The general tween: `begin` is called once, as it starts, and returns what applies the eased progress.
Tween Custom(Owner owner, float seconds, std::function<std::function<void(float)>()> begin);

/// Moves whatever `get` and `set` stand for (a float, `Vec2` or `Color`) to `end`.
template <class T, class Get, class Set>
Tween To(Owner owner, Get get, Set set, T end, float seconds) {
    return Custom(owner, seconds, [=]() -> std::function<void(float)> {
        return [=, start = static_cast<T>(get())](float t) mutable { set(t == 1 ? end : Lerp(start, end, t)); };
    });
}

Tween Value(Owner owner, float from, float to, float seconds, std::function<void(float)> set);

/// Calls back after so many game seconds; add `.RealTime()` for real ones.
Tween Delay(Owner owner, float seconds, Action callback);

// The node is the owner of each of these.
Tween Move(Ref<Node> node, Vec2 world, float seconds);
Tween MoveX(Ref<Node> node, float x, float seconds);
Tween MoveY(Ref<Node> node, float y, float seconds);
Tween LocalMove(Ref<Node> node, Vec2 local, float seconds);
Tween LocalMoveX(Ref<Node> node, float x, float seconds);
Tween LocalMoveY(Ref<Node> node, float y, float seconds);
Tween AnchorMove(Ref<Node> node, Vec2 anchored, float seconds);
Tween AnchorMoveX(Ref<Node> node, float x, float seconds);
Tween AnchorMoveY(Ref<Node> node, float y, float seconds);
Tween Scale(Ref<Node> node, Vec2 scale, float seconds);
Tween Scale(Ref<Node> node, float scale, float seconds);
Tween ScaleX(Ref<Node> node, float x, float seconds);
Tween ScaleY(Ref<Node> node, float y, float seconds);
Tween SizeDelta(Ref<Node> node, Vec2 size, float seconds);
/// To exactly this angle, however many turns away it is.
Tween Rotate(Ref<Node> node, float degrees, float seconds);
Tween RotateY(Ref<Node> node, float degrees, float seconds);

struct Shake {
    float strength = 1;
    /// Swings per second.
    int vibrato = 10;
    /// Degrees by which a swing may miss the opposite direction.
    float randomness = 90;
    bool fadeOut = true;
};
Tween ShakeAnchor(Ref<Node> node, float seconds, Shake shake);
Tween ShakeScale(Ref<Node> node, float seconds, Shake shake);

/// Kills all tweens, delayed calls and sequences of this owner, and its steps inside other sequences.
/// A node and each of its components are different owners.
void Kill(Owner owner, bool complete = false);
void KillAll();
bool IsTweening(Owner owner);

/// For the frame loop.
void Advance();

}  // namespace tween
}  // namespace bf
