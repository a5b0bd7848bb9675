/*
 * Draws a UI into a real window and reads pixels back, to check that a change to a node, graphic,
 * group or canvas reaches the very next picture. One long table of changes is applied to a single
 * scene, each followed by a probe at one point of the middle line. A label is then checked by
 * counting coloured pixels, since the strokes of its letters need not cross a given point.
 */
#include "engine/app/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"

namespace bf {
namespace {

constexpr Color kBlue{0, 0, 1}, kRed{1, 0, 0}, kGreen{0, 1, 0}, kWhite = Color::White();

/// The UI drawn into a window, frame after frame, as the game draws it.
class Drawn : public UiFixture {
protected:
    // The scene goes first, while the window member is still alive.
    ~Drawn() override { scene::Shutdown(); }

    static Image& AddSquare(Node& parent, std::string name, Color color, Vec2 size = {200, 200}) {
        auto& image = AddRect(parent, std::move(name), size).Add<Image>();
        image.color = color;
        return image;
    }

    /// The colour at a point that counts from the middle of the screen, x to the right.
    Color At(float x) {
        Frames();
        // Each picture starts from black, so a colour left from the one before cannot pass for a
        // new one.
        window.GetPainter().BeginScreen(Color::Black());
        window.Draw();
        const Vec2 pixel = Screen::ToPixel(OnScreen({x, 0}));
        const auto [r, g, b, a] = window.Capture().At(pixel.x, pixel.y);
        return {r / 255.f, g / 255.f, b / 255.f};
    }

    /// How many of the pixels across the middle of the screen, within `half` of it either way, are mostly `color`.
    int Across(float half, Color color) {
        // Called only to run the frames and draw; the colour it returns is not needed.
        At(0);
        const Bitmap shot = window.Capture();
        int count = 0;
        const Vec2 from = Screen::ToPixel(OnScreen({-half, 0})), to = Screen::ToPixel(OnScreen({half, 0}));
        for (int x = static_cast<int>(from.x); x < static_cast<int>(to.x); ++x) {
            // Seventeen rows are read, so a letter's strokes are met even where the middle row
            // runs between them. The result counts pixels, not columns.
            for (int dy = -8; dy <= 8; ++dy) {
                const auto [r, g, b, a] = shot.At(x, static_cast<int>(from.y) + dy);
                // The colour's channels act as weights: for red, a pixel of 200, 40, 20 gives 200
                // of 260, about 0.77, and counts. This lets softened glyph edges in, while black,
                // with a sum of 0, is left out. For white, every pixel that is not black would
                // count.
                const float mine = r * color.r + g * color.g + b * color.b, all = r + g + b;
                count += all > 0 && mine > 0.7f * all;
            }
        }
        return count;
    }

    static bool Near(Color a, Color b) {
        // The three differences are added up, so together they may reach about 25 steps of 255.
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 0.1f;
    }

    Window window{270, 480};
};

// Each step changes one thing that the drawn list is made from, and the next frame must show it.
TEST_F(Drawn, EachChangeToTheUiShowsInTheNextFrame) {
    // Siblings added later are drawn over earlier ones: the backdrop lies under all, and the
    // cover, once shown, hides the square. The two squares in "layered" overlap at -300, where the
    // canvas with the higher order wins.
    Image& backdrop = AddSquare(canvas, "backdrop", kBlue, Screen::Size());
    Node& holder = AddRect(canvas, "holder", {200, 200});
    Image& square = AddSquare(holder, "square", kRed);
    Node& node = square.GetNode();
    Image& cover = AddSquare(canvas, "cover", kWhite);
    cover.GetNode().SetActive(false);
    auto& group = holder.Add<CanvasGroup>();
    Node& layered = AddRect(canvas, "layered", {200, 200}, {-300, 0});
    auto& under = AddSquare(layered, "under", kRed).GetNode().Add<Canvas>(5);
    auto& over = AddSquare(layered, "over", kGreen).GetNode().Add<Canvas>(6);

    // The steps build on each other, so moving or removing one changes what later ones find. Those
    // that do nothing probe a second point after the change before them.
    const struct {
        const char* change;
        std::function<void()> make;
        float x;
        Color shown;
    } steps[] = {
        {"none", [] {}, 0, kRed},
        {"the colour", [&] { square.color = kGreen; }, 0, kGreen},
        {"the position",
         [&] {
             // The square is 200 wide and now covers 200 to 400, which bares the backdrop at 0.
             node.SetAnchoredPosition({300, 0});
         },
         0, kBlue},
        {"the position, where it went", [] {}, 300, kGreen},
        {"the parent's position",
         [&] {
             // The child keeps its own 300, so the parent's -300 brings it back to 0 and away from
             // the probed point.
             holder.SetAnchoredPosition({-300, 0});
         },
         300, kBlue},
        {"the parent's position, back", [&] { holder.SetAnchoredPosition({}); }, 300, kGreen},
        {"the position again", [&] { node.SetLocalPosition({}); }, 0, kGreen},
        {"the scale", [&] { node.SetScale(0); }, 0, kBlue},
        {"the scale back", [&] { node.SetScale(1); }, 0, kGreen},
        {"the rotation, a quarter turn of a long bar",
         [&] {
             // Lying flat the bar would span -300 to 300; upright it covers only -10 to 10. That
             // is why 0 is green and 200 blue until it is turned back.
             node.SetSize({600, 20});
             node.SetRotation(90);
         },
         0, kGreen},
        {"the bar upright, away from where it lay", [] {}, 200, kBlue},
        {"the rotation back", [&] { node.SetRotation(0); }, 200, kGreen},
        {"the size",
         [&] {
             node.SetRotation(0);
             node.SetSize({200, 200});
         },
         200, kBlue},
        {"stretched over a parent that grows",
         [&] {
             node.SetAnchors({0, 0}, {1, 1});
             // With the anchors at the parent's corners and no size of its own, the node is as
             // wide as the holder: at 500 it spans -250 to 250 and covers 200.
             node.SetSizeDelta({});
             holder.SetSize({500, 200});
         },
         200, kGreen},
        {"anchored at the middle again",
         [&] {
             node.SetAnchor({0.5f, 0.5f});
             node.SetSize({200, 200});
         },
         150, kBlue},
        {"the pivot at the left",
         [&] {
             // With its left edge on the anchor the square spans 0 to 200 instead of -100 to 100,
             // so it reaches 150.
             node.SetPivot({0, 0.5f});
         },
         150, kGreen},
        {"the pivot back",
         [&] {
             node.SetPivot({0.5f, 0.5f});
         },
         150, kBlue},
        {"hidden", [&] { node.SetActive(false); }, 0, kBlue},
        {"shown", [&] { node.SetActive(true); }, 0, kGreen},
        {"the graphic disabled", [&] { square.SetEnabled(false); }, 0, kBlue},
        {"the graphic enabled", [&] { square.SetEnabled(true); }, 0, kGreen},
        {"faded out", [&] { group.alpha = 0; }, 0, kBlue},
        {"faded in", [&] { group.alpha = 1; }, 0, kGreen},
        {"a later sibling shown", [&] { cover.GetNode().SetActive(true); }, 0, kWhite},
        {"the sibling put first", [&] { cover.GetNode().SetSiblingIndex(1); }, 0, kGreen},
        {"a child added",
         [&] {
             AddSquare(node, "spot", kRed, {50, 50});
         },
         0, kRed},
        {"the child gone", [&] { node.Child(0).Destroy(); }, 0, kGreen},
        {"a graphic added", [&] { AddSquare(canvas, "late", kWhite); }, 0, kWhite},
        {"the graphic destroyed", [&] { canvas.Find("late")->Get<Image>()->DestroyComponent(); }, 0, kGreen},
        {"a canvas's order", [] {}, -300, kGreen},
        {"the lower canvas raised", [&] { under.sortingOrder = 7; }, -300, kRed},
        {"the raised canvas disabled", [&] { under.SetEnabled(false); }, -300, kGreen},
        {"moved to another parent", [&] { node.SetParent(layered); }, 0, kWhite},
    };
    for (const auto& [change, make, x, shown] : steps) {
        make();
        // The last step expects white: the cover is still active behind the square's old place and
        // shows at 0 once the square has left for the other parent.
        const Color at = At(x);
        EXPECT_TRUE(Near(at, shown)) << "after " << change << ": " << at.r << ' ' << at.g << ' ' << at.b;
    }
    (void)over;

    // A label's text and colour, which are read as it is drawn, alone on a black backdrop.
    for (Node* other : {&holder, &layered, &cover.GetNode()}) other->SetActive(false);
    backdrop.color = Color::Black();
    auto& label = AddRect(canvas, "label", {800, 200}).Add<Label>("", TextFormat{.size = 120});
    label.color = kRed;
    // The empty label gives the baseline: with no red elsewhere, what is counted next comes from
    // the text.
    EXPECT_EQ(Across(400, kRed), 0);
    label.SetText("MMMM");
    EXPECT_GT(Across(400, kRed), 20) << "the text";
    label.color = kGreen;
    EXPECT_EQ(Across(400, kRed), 0) << "the colour";
    EXPECT_GT(Across(400, kGreen), 20) << "the colour";
}

}  // namespace
}  // namespace bf
