#pragma once

#include "engine/ui/Canvas.h"

namespace bf {

class Graphic;
class Painter;

/// The shown UI at one moment, flattened and sorted back to front: the one walk that drawing, hit testing and listing
/// share. Hidden nodes and disabled canvases are not entered. It must not be kept past the end of the frame.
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
    };

    /// Only what is drawn shows the squeeze of a held button.
    enum class Purpose { Drawing, Input };

    explicit DisplayList(Purpose purpose);

    const std::vector<Entry>& Entries() const { return entries; }
    void Draw(Painter& painter) const;
    /// Null when the point hits nothing.
    const Entry* HitTest(Vec2 point) const;
    /// The entry's bounds, cut to the screen and its masks.
    Rect VisibleRect(const Entry& entry) const;
    /// Lets a target be hit where it was when pressed, however it has shrunk since.
    void Pin(const Node& node, const Affine& transform);

private:
    struct MaskUse {
        const Mask* mask;
        Rect rect;
        Affine transform;
        int outer;
    };

    void Visit(Node& node, Context context);
    bool Enter(const Node& node, Context& context) const;
    void AddEntries(Node& node, Context& context);
    bool MasksAdmit(int mask, Vec2 point) const;
    void SwitchMasks(Painter& painter, int from, int to) const;

    Purpose purpose;
    std::vector<Entry> entries;
    std::vector<MaskUse> masks;
};

}  // namespace bf
