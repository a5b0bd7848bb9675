/*
 * Drives the UI of a test with posted pointer events and frames of a sixtieth of a second, on a
 * canvas that hangs under the scene's root. AddRect builds nodes below it, Drag and Tap play the
 * finger through Frames, and HitAt names the node that a point reaches.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace bf {

/// A root canvas and a finger. Points count from the middle of the screen.
class UiFixture : public testing::Test {
protected:
    UiFixture() { canvas.Add<Canvas>(); }

    static Node& AddRect(Node& parent, std::string name, Vec2 size = {}, Vec2 position = {}) {
        Node& node = parent.AddChild(std::move(name));
        node.SetSize(size);
        node.SetAnchoredPosition(position);
        return node;
    }

    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Input goes first, so an event posted before the call reaches the UI ahead of that
            // frame's update.
            UiSystem::ProcessInput();
            scene::RunFrame(1.f / 60);
        }
    }

    static Vec2 OnScreen(Vec2 point) { return point + Screen::Size() / 2; }

    static std::string HitAt(Vec2 point) {
        const auto hit = UiSystem::HitTest(OnScreen(point));
        return hit ? hit->name : "";
    }

    static void Drag(Vec2 from, Vec2 to, int frames = 6, int heldFrames = 0) {
        Input::PostPointerDown(OnScreen(from));
        Frames();
        // With 4 frames the moves land at 1/4, 2/4, 3/4 and the end itself; with 0, as in Tap, the
        // loop and its division are skipped.
        for (int i = 1; i <= frames; ++i) {
            Input::PostPointerMove(OnScreen(Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
            Frames();
        }
        Frames(heldFrames);
        Input::PostPointerUp(OnScreen(to));
        Frames();
    }

    static void Tap(Vec2 point) { Drag(point, point, 0); }

    Node& canvas = scene::Root().AddChild("Canvas");
};

}  // namespace bf
