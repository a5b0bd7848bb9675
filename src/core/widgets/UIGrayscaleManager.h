#pragma once

#include "engine/ui/Graphic.h"

namespace bf {

class Label;

/// Greys out the pictures and texts below its node, for a locked feature, and hides the nodes named "Fx_...".
/// What is hidden at the moment of a change is left as it is until the next.
class UIGrayscaleManager : public Component {
public:
    explicit UIGrayscaleManager(bool isGrayscale = false) : isGrayscale(isGrayscale) {}

    Color grayTextColor{0.5f, 0.5f, 0.5f, 1};

    void SetGrayscale(bool on);
    void EnableGrayscale() { SetGrayscale(true); }
    void DisableGrayscale() { SetGrayscale(false); }
    bool IsGrayscaleEnabled() const { return isGrayscale; }
    void ApplyGrayscale();

    /// For what is added to the tree later.
    void AddManagedImage(Ref<Graphic> image);
    void AddManagedText(Ref<Label> text);

protected:
    void OnCreate() override { Initialize(); }
    void OnEnable() override { ApplyGrayscale(); }
    void OnStart() override { ApplyGrayscale(); }
    void OnDisable() override { CleanUp(); }

private:
    /// A graphic with its own look.
    struct Managed {
        Ref<Graphic> graphic;
        bool isText;
        float grey;
        Color color;
    };

    void Initialize();
    void Collect(Node& node);
    void Manage(Ref<Graphic> graphic);
    void Paint(const Managed& entry, bool grey) const;
    void ShowEffects(bool shown) const;
    void CleanUp();

    bool isGrayscale;
    bool isInitialized = false;
    std::vector<Managed> managed;
    std::vector<Ref<Node>> fxObjects;
};

}  // namespace bf
