#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiFixture.h"

#include <variant>

#include "support/text/Strings.h"

namespace bf {
namespace {

class Pointer : public UiFixture {
protected:
    Button& AddButton(Node& parent, const std::string& name, Vec2 position = {}) {
        auto& button = AddRect(parent, name, {200, 100}, position).Add<Button>();
        button.OnClick.Add(button, [this, name] { clicks += name + " "; });
        return button;
    }

    /// A 600 x 600 window on content that starts at its top left.
    ScrollView& AddList(Node& parent, Vec2 contentSize) {
        Node& view = AddRect(parent, "list", {600, 600});
        view.Add<Mask>();
        auto& list = view.Add<ScrollView>();
        list.content = AddRect(view, "content", contentSize);
        list.content->SetAnchor({0, 1});
        list.content->SetPivot({0, 1});
        return list;
    }

    std::string clicks;
};

TEST_F(Pointer, HitsGoBySortingOrderAcrossCanvasesThenByTheTree) {
    auto& early = AddRect(canvas, "early").Add<Canvas>(210);
    auto& late = AddRect(canvas, "late").Add<Canvas>(200);
    auto& otherRoot = scene::Kept().AddChild("Overlay").Add<Canvas>(205);
    AddButton(early.GetNode(), "a");
    AddButton(late.GetNode(), "b");
    AddButton(late.GetNode(), "c");
    AddButton(otherRoot.GetNode(), "d");
    AddRect(early.GetNode(), "decoration", {500, 500}).Add<Image>();

    EXPECT_EQ(HitAt({}), "a");
    early.receivesInput = false;
    EXPECT_EQ(HitAt({}), "d");
    otherRoot.SetEnabled(false);
    EXPECT_EQ(HitAt({}), "c");
    late.GetNode().Add<CanvasGroup>().blocksInput = false;
    EXPECT_EQ(HitAt({}), "");
}

TEST_F(Pointer, BlockersAndDisabledControlsSwallowTaps) {
    Node& backdrop = AddButton(canvas, "backdrop").GetNode();
    backdrop.SetSize({1000, 1000});
    AddRect(backdrop, "window", {200, 200}, {0, 300}).Add<Image>().blocksInput = true;
    AddButton(backdrop, "disabled").interactable = false;
    AddButton(backdrop, "frozen", {0, -300}).GetNode().Add<CanvasGroup>().interactable = false;

    for (float y : {300.f, 0.f, -300.f}) Tap({0, y});
    EXPECT_EQ(clicks, "");
    Tap({400, 0});
    EXPECT_EQ(clicks, "backdrop ");
}

// In a window wider than the screen, a tap in the margin beside it reaches the backdrop drawn on to that margin, as
// the tutorial's "tap to continue" asks, and never what stays on the screen, however near its edge.
TEST_F(Pointer, AMarginBesideTheScreenTakesTapsOnlyForTheBackdropDrawnOnToIt) {
    const Rect pixels = Screen::WindowPixels();
    Screen::FitToWindow(1280, 720);
    const float edge = Screen::Width() / 2, margin = (Screen::Window().Width() - Screen::Width()) / 2;
    ASSERT_GT(margin, 100);
    Button& backdrop = AddButton(canvas, "backdrop");
    backdrop.GetNode().SetSize(Screen::Size());
    Image& picture = backdrop.GetNode().Add<Image>();
    picture.bleed = true;
    AddButton(canvas, "edge", {edge - 100, 0});

    for (const float x : {edge + margin / 2, -edge - margin / 2, edge - 50, edge + margin + 10}) Tap({x, 0});
    EXPECT_EQ(clicks, "backdrop backdrop edge ");
    picture.bleed = false;
    EXPECT_EQ(HitAt({edge + margin / 2, 0}), "");
    Screen::FitToWindow(static_cast<int>(pixels.Width()), static_cast<int>(pixels.Height()));
}

TEST_F(Pointer, MasksClipHitsAndCutOutsLetThemThrough) {
    Node& window = AddRect(canvas, "window", {100, 100});
    auto& mask = window.Add<Mask>();
    AddButton(window, "wide");
    EXPECT_EQ(HitAt({40, 0}) + "," + HitAt({80, 0}), "wide,");
    mask.cutOut = true;
    EXPECT_EQ(HitAt({40, 0}) + "," + HitAt({80, 0}), ",wide");
}

TEST_F(Pointer, AClickNeedsItsReleaseOnTheSameUncoveredButton) {
    Node& button = AddButton(canvas, "a").GetNode();
    Drag({}, {0, 300});
    EXPECT_EQ(clicks, "");

    auto& area = button.Add<PointerArea>();
    area.OnPressed.Set(area, [&] { button.SetScale(0.5f); });
    Tap({95, 0});
    EXPECT_EQ(clicks, "a ") << "shrinking under the finger must not lose the tap";

    area.OnPressed.Set(area, [&] { AddButton(canvas, "popup"); });
    Tap({});
    EXPECT_EQ(clicks, "a ");
}

// An offer whose tap opens its confirmation over it, in a window of its own, the buy button just under the finger.
TEST_F(Pointer, TheSecondTapOfADoubleTapReachesNoWindowThatItsFirstPutUnderTheFinger) {
    auto& offer = AddButton(canvas, "offer");
    AddButton(canvas, "far", {0, 400});
    Node& confirmation = AddRect(canvas, "confirmation", {600, 600}).Add<Canvas>(10).GetNode();
    AddButton(confirmation, "buy");
    confirmation.SetActive(false);
    offer.OnClick.Add(offer, [&] { confirmation.SetActive(true); });
    const auto pressTwice = [&](int framesBetween) {
        confirmation.SetActive(false);
        clicks.clear();
        Frames(30);
        Tap({});
        Frames(framesBetween);
        Tap({10, -10});
        return clicks;
    };
    const auto pressTwiceInOneFrame = [&] {
        confirmation.SetActive(false);
        clicks.clear();
        Frames(30);
        for (const Vec2 point : {Vec2{}, Vec2{10, -10}}) {
            Input::PostPointerDown(OnScreen(point));
            Input::PostPointerUp(OnScreen(point));
        }
        Frames(2);
        return clicks;
    };

    EXPECT_EQ(pressTwiceInOneFrame(), "offer ");
    EXPECT_EQ(pressTwice(2), "offer ");
    EXPECT_EQ(pressTwice(16), "offer ") << "some 0.3 s apart";
    EXPECT_EQ(pressTwice(30), "offer buy ") << "half a second apart, the player has seen what came";

    // The confirmation closes from under the finger: the second tap does not reach what lies beneath.
    AddButton(canvas, "beneath", {0, 200});
    Button& cancel = AddButton(confirmation, "cancel", {0, 200});
    cancel.OnClick.Add(cancel, [&] { confirmation.SetActive(false); });
    confirmation.SetActive(true);
    Frames(30);
    clicks.clear();
    Tap({0, 200});
    Frames(2);
    Tap({0, 200});
    Frames(30);
    Tap({0, 200});
    EXPECT_EQ(clicks, "cancel beneath ");

    // A control of the same window that comes under the finger, and other windows out of its reach, take taps at once.
    confirmation.SetActive(true);
    Frames(30);
    clicks.clear();
    Button& more = AddButton(confirmation, "more", {0, -150});
    more.GetNode().SetActive(false);
    Button& stay = AddButton(confirmation, "stay", {0, -150});
    stay.OnClick.Add(stay, [&] {
        stay.GetNode().SetActive(false);
        more.GetNode().SetActive(true);
    });
    Tap({0, -150});
    Tap({0, -150});
    Tap({0, 400});
    Tap({0, 400});
    EXPECT_EQ(clicks, "stay more far far ");
}

TEST_F(Pointer, AWobbleClicksButADragScrollsAndReleasesOnce) {
    auto& list = AddList(canvas, {600, 2000});
    auto& area = AddButton(*list.content, "row", {0, 700}).GetNode().Add<PointerArea>();
    int releases = 0;
    area.OnReleased.Add(area, [&] { ++releases; });

    Drag({}, {0, 15});
    EXPECT_EQ(clicks, "row ");
    EXPECT_EQ(list.content->AnchoredPosition().y, 0);

    Drag({}, {0, 240}, 6, 40);
    EXPECT_EQ(clicks, "row ");
    EXPECT_EQ(releases, 2);
    EXPECT_NEAR(list.content->AnchoredPosition().y, 240, 1);
}

TEST_F(Pointer, NestedListsEachTakeTheirOwnDirection) {
    auto& outer = AddList(canvas, {600, 2000});
    auto& inner = AddList(*outer.content, {2000, 600});
    inner.GetNode().SetAnchoredPosition({0, 700});
    inner.horizontal = true;
    inner.vertical = false;

    Drag({}, {-240, 30}, 6, 40);
    Drag({}, {-30, 180}, 6, 40);
    EXPECT_NEAR(inner.content->AnchoredPosition().x, -240, 1);
    EXPECT_NEAR(outer.content->AnchoredPosition().y, 180, 1);
}

TEST_F(Pointer, AFlickGlidesToExactRestAndNeverStaysBeyondAnEnd) {
    auto& list = AddList(canvas, {600, 3000});
    Drag({0, -100}, {0, 100});
    EXPECT_GT(list.velocity.y, 0);
    Frames(240);
    EXPECT_EQ(list.velocity, Vec2{});
    EXPECT_GT(list.content->AnchoredPosition().y, 400);

    list.SetVerticalPosition(0.05f);
    Drag({0, -250}, {0, 250}, 3);
    Frames(120);
    EXPECT_EQ(list.velocity, Vec2{});
    EXPECT_NEAR(list.content->AnchoredPosition().y, 2400, 0.02f);

    list.content->SetHeight(200);
    Frames(120);
    EXPECT_NEAR(list.content->AnchoredPosition().y, 0, 0.02f);
    EXPECT_EQ(list.VerticalPosition(), 1);
}

TEST_F(Pointer, AListRevealsARowByTheLeastMoveThatShowsItWholeWithinItsEnds) {
    auto& list = AddList(canvas, {600, 3000});
    const auto row = [&](float top) -> Node& {
        Node& node = AddRect(*list.content, "row", {600, 100}, {0, -top});
        node.SetAnchor({0, 1});
        node.SetPivot({0, 1});
        return node;
    };
    Node &middle = row(1000), &last = row(2900);
    struct Case {
        float from;
        Node& target;
        float margin, to;
    };
    for (const auto& [from, target, margin, to] :
         {Case{0, middle, 0, 500}, Case{0, middle, 50, 550}, Case{600, middle, 50, 600}, Case{1500, middle, 0, 1000},
          Case{1500, middle, 50, 950}, Case{0, last, 200, 2400}}) {
        SCOPED_TRACE(
            fmt::format("from {} to the row at {} with a margin of {}", from, -target.AnchoredPosition().y, margin));
        list.content->SetAnchoredPosition({0, from});
        EXPECT_NEAR(list.PositionToReveal(target, margin).y, to, 0.01f);
    }
}

TEST_F(Pointer, AFlickWithinOneSlowFrameGlidesAsFarAsOneOverSeveral) {
    // The same flick, 200 units up in a fifth of a second, over frames of that time each: when the frames come slowly,
    // its press, its moves and its release all reach the game within one.
    const auto travel = [&](int frames) {
        auto& list = AddList(canvas, {600, 30000});
        Input::PostPointerDown(OnScreen({0, -100}));
        for (int frame = 1; frame <= frames; ++frame) {
            const Vec2 at{0, -100 + 200.f * static_cast<float>(frame) / static_cast<float>(frames)};
            Input::PostPointerMove(OnScreen(at));
            if (frame == frames) Input::PostPointerUp(OnScreen(at));
            UiSystem::ProcessInput();
            scene::RunFrame(0.2f / static_cast<float>(frames));
        }
        Frames(300);
        const float travelled = list.content->AnchoredPosition().y;
        list.GetNode().Destroy();
        Frames();
        return travelled;
    };
    const float overSeveral = travel(12);
    EXPECT_GT(overSeveral, 400);
    EXPECT_NEAR(travel(1), overSeveral, overSeveral * 0.3f);
}

TEST_F(Pointer, AFieldEditsByCharactersAndKeepsTheBackKey) {
    auto& field = AddRect(canvas, "name", {400, 100}).Add<TextInput>();
    field.characterLimit = 4;
    field.OnChanged.Add(field, [&](const std::string& text) { field.SetText(text == "!" ? "" : text); });
    std::string ended;
    field.OnEndEdit.Add(field, [&](const std::string& text) { ended = text; });

    Input::PostText("lost");
    Tap({});
    Input::PostText("!");
    Input::PostText("aé용사들");
    Input::PostKey(Key::Backspace);
    Input::PostKey(Key::Back);
    Frames();
    EXPECT_EQ(ended, "aé용");
    EXPECT_FALSE(Input::WasKeyPressed(Key::Back));
    EXPECT_FALSE(Input::WantsText);
}

TEST_F(Pointer, APastedTextIsCutAtTheLastWholeCharacterWithinTheLimit) {
    auto& field = AddRect(canvas, "name", {400, 100}).Add<TextInput>();
    field.characterLimit = 5;
    Tap({});
    // A megabyte, as a player might paste a whole page; the letter beyond a pair's lone unit of room stays out.
    const std::pair<std::string, std::string> cases[] = {
        {"ab" + std::string(1 << 20, 'c'), "abccc"},
        {"abcd\U00020000" + std::string(1 << 20, 'e'), "abcd"},
        {"ab\U00020000" + std::string(1 << 20, 'e'), "ab\U00020000e"},
    };
    for (const auto& [pasted, kept] : cases) {
        field.SetText("");
        Input::PostText(pasted);
        Frames();
        EXPECT_EQ(field.Text(), kept);
    }
    Input::PostText("fg");
    Frames();
    EXPECT_EQ(field.Text(), "ab\U00020000e");
}

// A player writes his name with an input method: what it composes shows at the caret as it grows, and only what it
// types becomes the name; a composition that the player leaves by ending the editing is let go.
TEST_F(Pointer, WhatAnInputMethodComposesShowsAtTheCaretUntilItIsTyped) {
    auto& field = AddRect(canvas, "name", {600, 100}).Add<TextInput>();
    field.label = AddRect(field.GetNode(), "typed", {600, 100}).Add<Label>();
    int changes = 0;
    field.OnChanged.Add(field, [&](const std::string&) { ++changes; });
    const auto step = [&](const char* composing, const char* typed = nullptr) {
        Input::PostComposition(composing);
        if (typed) Input::PostText(typed);
        Frames();
        return std::pair(field.label->Text(), field.Text());
    };
    Tap({});
    Input::PostText("ab");
    Input::PostKey(Key::Left);
    Frames();
    ASSERT_EQ(changes, 1);

    using Seen = std::pair<std::string, std::string>;
    EXPECT_EQ(step("n"), (Seen{"anb", "ab"}));
    EXPECT_EQ(step("に"), (Seen{"aにb", "ab"}));
    EXPECT_EQ(step("にほん"), (Seen{"aにほんb", "ab"}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(step("", "日本"), (Seen{"a日本b", "a日本b"}));
    EXPECT_EQ(step("ご"), (Seen{"a日本ごb", "a日本b"}));
    Input::PostKey(Key::Home);
    Frames();
    EXPECT_EQ(field.label->Text(), "ごa日本b");
    Input::PostKey(Key::Enter);
    Frames();
    EXPECT_EQ(field.label->Text(), "a日本b");
    EXPECT_EQ(field.Text(), "a日本b");
    EXPECT_EQ(changes, 2);
}

// A phone's keyboard hands the game each word whole as it composes it: each change replaces what the field kept of the
// change before, cut at the limit as a word typed at once is cut, with what a handler dropped of it, and never a
// letter typed before the word; a new word, or one composed on after the caret moved, goes in at the caret.
TEST_F(Pointer, AWordTypedAsItIsComposedReplacesWhatTheFieldKeptOfItAndNothingBefore) {
    auto& field = AddRect(canvas, "name", {600, 100}).Add<TextInput>();
    field.OnChanged.Add(field, [&](const std::string& text) {
        if (text.find('!') != std::string::npos) field.SetText(ReplaceAll(text, "!", ""));
    });
    const std::string thumb = "\U0001F44D\U0001F3FD", flag = "\U0001F1E9\U0001F1EA";
    struct Case {
        std::string before;
        int limit;
        std::vector<std::variant<std::pair<std::string, bool>, Key>> changes;
        std::string kept;
    };
    const auto fresh = [](std::string composed) { return std::pair(std::move(composed), true); };
    const auto on = [](std::string composed) { return std::pair(std::move(composed), false); };
    const Case cases[] = {
        {"Commander", 10, {fresh("ゆ"), on("ゆう"), on("ゆうき"), on("勇気")}, "Commander勇"},
        {"x", 3, {fresh("abc"), on("a"), on("ab")}, "xab"},
        {"Com", 0, {fresh(thumb), on("\U0001F44D")}, "Com\U0001F44D"},
        {"Com", 0, {fresh(flag), on("\U0001F1E9\U0001F1F0"), on("\U0001F1E9\U0001F1F0a")}, "Com\U0001F1E9\U0001F1F0a"},
        {"x", 0, {fresh("a!"), on("a!b"), on("ab")}, "xab"},
        {"x", 0, {fresh("ab"), fresh("cd"), on("ce")}, "xabce"},
        {"x", 0, {fresh("ab"), Key::Left, on("abc")}, "xaabcb"},
    };
    for (const auto& [before, limit, changes, kept] : cases) {
        field.characterLimit = limit;
        field.SetText(before);
        Tap({});
        Input::PostKey(Key::End);
        for (const auto& change : changes) {
            if (const auto* composed = std::get_if<std::pair<std::string, bool>>(&change))
                Input::PostRetype(composed->first, composed->second);
            if (const auto* key = std::get_if<Key>(&change)) Input::PostKey(*key);
        }
        Frames();
        EXPECT_EQ(field.Text(), kept) << before;
    }
}

// An input method opens its list of words where the player types: the game tells it where the caret stands as it
// moves, and nothing once the editing ends.
TEST_F(Pointer, AnInputMethodIsToldWhereTheCaretStands) {
    auto& field = AddRect(canvas, "name", {600, 100}, {0, 300}).Add<TextInput>();
    field.label = AddRect(field.GetNode(), "typed", {600, 100}).Add<Label>();
    field.caret = &AddRect(field.label->GetNode(), "caret", {4, 60});
    Frames();
    EXPECT_FALSE(Input::TextArea);
    Tap({0, 300});
    Frames();
    ASSERT_TRUE(Input::TextArea);
    const Rect empty = *Input::TextArea;
    const Rect fieldOnScreen{Canvas::WorldToScreen(field.GetNode().WorldRect().min),
                             Canvas::WorldToScreen(field.GetNode().WorldRect().max)};
    EXPECT_TRUE(fieldOnScreen.Contains(empty.Center()));
    Input::PostText("Brackenfell");
    Frames();
    ASSERT_TRUE(Input::TextArea);
    EXPECT_GT(Input::TextArea->Center().x, empty.Center().x + 50);
    EXPECT_NEAR(Input::TextArea->Center().y, empty.Center().y, 1);
    Input::PostKey(Key::Enter);
    Frames();
    EXPECT_FALSE(Input::TextArea);
}

// A field holds one line: a paste of several lines, or of words apart by tabs, reads as words apart by one blank, and
// the other control characters are left out.
TEST_F(Pointer, APasteOfSeveralLinesIsTypedAsOneLine) {
    auto& field = AddRect(canvas, "name", {400, 100}).Add<TextInput>();
    Tap({});
    const std::pair<const char*, const char*> cases[] = {
        {"John\nSmith", "John Smith"},
        {"\r\n\tmy secret1\r\n", "my secret1"},
        {"a\t\tb\r\n\r\nc", "a b c"},
        {"a\x01\x1b[0mb\x7f", "a[0mb\x7f"},
    };
    for (const auto& [pasted, kept] : cases) {
        field.SetText("");
        Input::PostText(pasted);
        Frames();
        EXPECT_EQ(field.Text(), kept) << pasted;
    }
}

TEST_F(Pointer, AFieldEditsWhereItsCaretStands) {
    auto& field = AddRect(canvas, "name", {600, 100}).Add<TextInput>();
    field.label = AddRect(field.GetNode(), "typed", {600, 100}).Add<Label>();
    const auto typing = [&](std::initializer_list<std::variant<const char*, Key>> steps) {
        for (const auto& step : steps) {
            if (const auto* text = std::get_if<const char*>(&step)) Input::PostText(*text);
            if (const auto* key = std::get_if<Key>(&step)) Input::PostKey(*key);
        }
        Frames();
        return field.Text();
    };

    Tap({});
    EXPECT_EQ(typing({"aéd", Key::Left, "bc", Key::Left, Key::Left, Key::Left, "x"}), "axébcd");
    EXPECT_EQ(typing({Key::Delete, Key::Home, Key::Delete, Key::End, Key::Backspace, Key::Right, "!"}), "xbc!");
    // Outside the text the caret goes to the nearer end.
    Tap({-290, 0});
    EXPECT_EQ(typing({"<"}), "<xbc!");
    Tap({290, 0});
    EXPECT_EQ(typing({">"}), "<xbc!>");

    // A handler that rewrites what stands before the caret leaves it before the same characters.
    field.OnChanged.Add(field, [&](const std::string& text) { field.SetText(ReplaceAll(text, "!", "")); });
    EXPECT_EQ(typing({Key::Left, "!?"}), "<xbc?>");
    EXPECT_EQ(typing({"."}), "<xbc?.>");
}

// A player whose name is written in Hebrew or Arabic, which read from right to left, presses the arrow keys: the caret
// goes the way of the arrow over the letter drawn on that side of it, also over a Latin word within such a name and
// over a Hebrew word within a Latin name, and stays where it is at the name's drawn end.
TEST_F(Pointer, TheArrowKeysMoveTheCaretTheWayTheyPointInAWordReadFromRightToLeft) {
    auto& field = AddRect(canvas, "name", {600, 100}).Add<TextInput>();
    field.label = AddRect(field.GetNode(), "typed", {600, 100}).Add<Label>();
    field.label->SetWrap(false);
    const std::string shalom = "\u05E9\u05DC\u05D5\u05DD", kitab = "\u0643\u062A\u0627\u0628";
    struct Case {
        std::string typed;
        std::vector<Key> keys;
        std::string kept;
    };
    const Case cases[] = {
        // The caret starts after the last letter typed, at the left of a right-to-left word.
        {shalom, {Key::Right}, "\u05E9\u05DC\u05D5|\u05DD"},
        {shalom, {Key::Right, Key::Right, Key::Right}, "\u05E9|\u05DC\u05D5\u05DD"},
        {shalom, {Key::Right, Key::Right, Key::Left}, "\u05E9\u05DC\u05D5|\u05DD"},
        {shalom, {Key::Left}, shalom + "|"},
        {shalom, {Key::Home, Key::Left}, "\u05E9|\u05DC\u05D5\u05DD"},
        {shalom, {Key::Home, Key::Right}, "|" + shalom},
        {kitab, {Key::Right, Key::Right}, "\u0643\u062A|\u0627\u0628"},
        // A Latin word after a Hebrew one is drawn at its left, letters from left to right.
        {shalom + " ab", {Key::Right}, shalom + " a|b"},
        {shalom + " ab", {Key::Home, Key::Left, Key::Left}, "\u05E9\u05DC|\u05D5\u05DD ab"},
        // A Hebrew word after a Latin one is drawn at the right, its letters from right to left.
        {"ab " + shalom, {Key::Home, Key::Right, Key::Right}, "ab| " + shalom},
        {"ab " + shalom, {Key::Left}, "ab \u05E9|\u05DC\u05D5\u05DD"},
        {"ab " + shalom, {Key::Right}, "ab " + shalom + "|"},
    };
    Tap({});
    for (const auto& [typed, keys, kept] : cases) {
        field.SetText("");
        Input::PostText(typed);
        for (const Key key : keys) Input::PostKey(key);
        Input::PostText("|");
        Frames();
        EXPECT_EQ(field.Text(), kept) << typed << " after " << keys.size() << " keys";
    }

    // A name longer than the field shows the part that the caret goes into, as far as the name's drawn end.
    std::string longName;
    for (int word = 0; word < 6; ++word) longName += shalom + " ";
    longName += shalom;
    const int letters = 6 * 5 + 4;
    field.SetText("");
    Input::PostText(longName);
    Input::PostKey(Key::Home);
    Frames();
    ASSERT_TRUE(longName.starts_with(field.label->Text()) && field.label->Text() != longName) << field.label->Text();
    for (int key = 0; key < letters + 2; ++key) Input::PostKey(Key::Left);
    Input::PostText("|");
    Frames();
    EXPECT_EQ(field.Text(), longName + "|");
    for (int key = 0; key < letters + 2; ++key) Input::PostKey(Key::Right);
    Input::PostText("|");
    Frames();
    EXPECT_EQ(field.Text(), "|" + longName + "|");
}

// A player edits a name that holds a flag, a family, a thumb of a skin tone, a keycap and a letter with its accent:
// the caret steps over each as over one character, Delete and a paste cut at the limit take or leave each whole, and
// Backspace erases an emoji whole but an accent alone, as it was typed.
TEST_F(Pointer, AnEmojiIsErasedAndSteppedOverWholeAndALetterLosesItsAccentFirst) {
    auto& field = AddRect(canvas, "name", {600, 100}).Add<TextInput>();
    Tap({});
    const std::string flag = "\U0001F1E9\U0001F1EA", family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    const std::string thumb = "\U0001F44D\U0001F3FD", keycap = "1\uFE0F\u20E3", accented = "e\u0301";
    struct Case {
        std::string typed;
        std::vector<std::variant<std::string, Key>> keys;
        std::string kept;
    };
    const Case cases[] = {
        {"a" + flag, {Key::Backspace}, "a"},
        {"a" + family, {Key::Backspace}, "a"},
        {"a" + thumb, {Key::Backspace}, "a"},
        {"a" + keycap, {Key::Backspace}, "a"},
        {"a" + accented, {Key::Backspace}, "ae"},
        {flag + flag, {Key::Left, std::string("x")}, flag + "x" + flag},
        {"a" + accented + "b", {Key::Left, Key::Left, std::string("x")}, "ax" + accented + "b"},
        {"a" + family + "b", {Key::Home, Key::Right, Key::Delete}, "ab"},
        {"a" + thumb, {Key::Home, Key::Right, Key::Right, std::string("!")}, "a" + thumb + "!"},
    };
    for (const auto& [typed, keys, kept] : cases) {
        field.SetText("");
        Input::PostText(typed);
        for (const auto& key : keys) {
            if (const auto* text = std::get_if<std::string>(&key)) Input::PostText(*text);
            if (const auto* pressed = std::get_if<Key>(&key)) Input::PostKey(*pressed);
        }
        Frames();
        EXPECT_EQ(field.Text(), kept) << typed;
    }

    // Room for "a" and half a flag, or two letters and a family's father: the flag and the family stay out whole.
    field.characterLimit = 4;
    field.SetText("");
    Input::PostText("a" + flag);
    Frames();
    EXPECT_EQ(field.Text(), "a");
    field.SetText("");
    Input::PostText("ab" + family);
    Frames();
    EXPECT_EQ(field.Text(), "ab");
}

// A player types a name far longer than the field: the field shows as much as fits and the caret within it, its end
// as it is typed, its start once the caret is taken there, and its start again once the editing ends; a tap on what
// is shown puts the caret there.
TEST_F(Pointer, ALongTextShowsWhatFitsAroundTheCaretAndNeverRunsPastTheField) {
    auto& field = AddRect(canvas, "name", {400, 100}).Add<TextInput>();
    field.label = AddRect(field.GetNode(), "typed", {400, 100}).Add<Label>();
    field.label->SetWrap(false);
    field.caret = &AddRect(field.label->GetNode(), "caret", {4, 60});
    const Rect box = field.label->GetNode().LocalRect();
    const auto seen = [&] {
        Frames();
        EXPECT_FALSE(field.label->Lines().Overflows()) << field.label->Text();
        EXPECT_TRUE(box.Contains(field.caret->LocalPosition())) << field.label->Text();
        return field.label->Text();
    };
    const std::string typed = "Brackenfell of the Seven Lanes and Two Fortresses";
    Tap({});
    Input::PostText(typed);
    const std::string end = seen();
    ASSERT_LT(end.size(), typed.size());
    EXPECT_TRUE(typed.ends_with(end)) << end;
    Input::PostKey(Key::Home);
    EXPECT_TRUE(typed.starts_with(seen()));
    Input::PostKey(Key::End);
    EXPECT_EQ(seen(), end);

    // The shown part's first letter, tapped, takes the caret there.
    const Vec2 first = field.label->GetNode().ToWorld(field.label->Lines().CaretBefore(1));
    Tap(Canvas::WorldToScreen(first) - Screen::Size() / 2);
    Input::PostText("|");
    Frames();
    EXPECT_EQ(field.Text().find('|'), typed.size() - end.size() + 1) << field.Text();

    Input::PostKey(Key::Enter);
    Frames();
    EXPECT_FALSE(field.label->Lines().Overflows());
    EXPECT_TRUE(typed.starts_with(field.label->Text())) << field.label->Text();
}

TEST_F(Pointer, TheListingTellsWhatATapWouldReach) {
    Node& shop = AddRect(AddRect(canvas, "Shop"), "");
    AddButton(shop, "buy");
    AddRect(AddButton(shop, "buy", {0, 200}).GetNode(), "label", {60, 50}).Add<Label>("<b>Unaffordable</b>");
    AddButton(shop, "hidden").SetActive(false);
    AddRect(canvas, "cover", {300, 150}).Add<Image>().blocksInput = true;

    const auto items = UiSystem::List();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].tappable);
    EXPECT_EQ(items[1].path, "Canvas/Shop/buy#2");
    EXPECT_EQ(items[1].text, "Unaffordable");
    EXPECT_TRUE(items[2].overflow);
    EXPECT_EQ(UiSystem::Find("Canvas/buy")->tapPoint, items[1].tapPoint);
    EXPECT_EQ(UiSystem::Find("buy#1")->node, items[0].node);
    EXPECT_FALSE(UiSystem::Find("Bank/buy"));
}

}  // namespace
}  // namespace bf
