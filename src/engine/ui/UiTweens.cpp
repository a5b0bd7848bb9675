/*
 * Builds tweens that drive one field inside a UI component. The public functions differ in the
 * field they pick; `Field` wraps its address in a getter and a setter for `To`.
 */
#include "engine/ui/UiTweens.h"

namespace bf::tween {
namespace {

/// `field` lies inside the owner, which a tween never outlives.
template <class T>
Tween Field(Owner owner, T* field, T end, float seconds) {
    // Both lambdas keep a bare address, so the owner must be the object that contains the field.
    auto get = [field] { return *field; };
    auto set = [field](T value) { *field = value; };
    return To(owner, get, set, end, seconds);
}

}  // namespace

// Shares the alpha channel with `Tint`, which writes the whole colour.
Tween Fade(Ref<Graphic> graphic, float alpha, float seconds) {
    return Field(graphic, &graphic->color.a, alpha, seconds);
}
Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds) { return Field(group, &group->alpha, alpha, seconds); }
Tween Tint(Ref<Graphic> graphic, Color color, float seconds) { return Field(graphic, &graphic->color, color, seconds); }
Tween Fill(Ref<Image> image, float amount, float seconds) { return Field(image, &image->fillAmount, amount, seconds); }

}  // namespace bf::tween
