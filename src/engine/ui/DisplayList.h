#pragma once

#include <array>
#include <optional>
#include <variant>

#include "engine/ui/Canvas.h"

namespace bf {

class Button;
class Graphic;
class Image;
class Painter;

/// The shown UI at one moment, flattened and sorted back to front: the one walk that drawing, hit testing and listing
/// share. Hidden nodes and disabled canvases are not entered. One that is made must not be kept past the end of the
/// frame; `Drawn` keeps its own for as long as it holds.
class DisplayList {
public:
    /// What a node has from those above it.
    struct Context {
        Affine transform;  // to screen points
        int sortingOrder = 0;
        int mask = -1;
        float alpha = 1;
        float grey = 0;
        bool receivesInput = true;
        bool interactable = true;
    };

    /// A graphic or, without one, a target for the pointer.
    struct Entry {
        Node* node;
        Graphic* graphic;
        float hitMargin;
        Context context;
        /// A backdrop that bleeds into the window's margins, which takes the taps there too.
        const Image* backdrop = nullptr;

        int SortingOrder() const { return context.sortingOrder; }
    };

    /// Only what is drawn shows the squeeze of a held button.
    enum class Purpose { Drawing, Input };

    explicit DisplayList(Purpose purpose);

    /// What the UI draws this frame: the list of the frame before while nothing that it was made from has changed (no
    /// root canvas nor the screen, no node that it met, by its `Node::Revision`, and no canvas, group, held button or
    /// mask on them), or else one made afresh. A graphic's own fields, its colour or its text, are read as it is drawn.
    static const DisplayList& Drawn();

    const std::vector<Entry>& Entries() const { return entries; }
    void Draw(Painter& painter) const;
    /// Null when the point hits nothing.
    const Entry* HitTest(Vec2 point) const;
    /// The entry's bounds, cut to the screen and its masks.
    Rect VisibleRect(const Entry& entry) const;
    /// Lets a target be hit where it was when pressed, however it has shrunk since.
    void Pin(const Node& node, const Affine& transform);

private:
    /// A node that the walk met, as it was, what it had from above, and where what the walk found on it and below it
    /// lies in the lists: from the first index of each to the end.
    struct Met {
        Ref<Node> node;
        uint32_t revision;
        Context context;
        uint32_t end;  // of the nodes met below it
        uint32_t entries, entriesEnd;
        uint32_t masks, masksEnd;
        uint32_t looks, ownLooksEnd, looksEnd;
    };
    /// The fields of a canvas, group, button or mask that went into the list, which change without the node's
    /// revision.
    struct Look {
        std::variant<const Canvas*, const CanvasGroup*, const Mask*, const Button*> component;
        std::array<float, 4> values;
        Sprite sprite = {};
        bool operator==(const Look&) const;
        static Look Of(const Canvas& canvas);
        static Look Of(const CanvasGroup& group);
        static Look Of(const Mask& mask);
        static Look Of(const Button& button);
    };
    struct Root {
        Ref<Canvas> canvas;
        std::optional<Affine> placement;
        bool operator==(const Root&) const;
    };

    void Make();
    void Refresh();
    bool IsAsMet(const Met& record) const;
    bool WalkAgain(size_t at);
    static std::vector<Root> ShownRoots();

    struct MaskUse {
        const Mask* mask;
        Rect rect;
        Affine transform;
        int outer;
    };

    void Visit(Node& node, Context context);
    bool Enter(const Node& node, Context& context);
    void AddEntries(Node& node, Context& context);
    bool MasksAdmit(int mask, Vec2 point) const;
    void SwitchMasks(Painter& painter, int from, int to) const;

    Purpose purpose;
    std::vector<Entry> entries;
    std::vector<MaskUse> masks;
    // What the list was made from, kept only for drawing.
    std::vector<Root> roots;
    std::vector<Met> met;
    std::vector<Look> looks;
    /// Nothing needed sorting: the entries lie in the order of the walk, as do the spans of `met`.
    bool inWalkOrder = true;
};

}  // namespace bf
