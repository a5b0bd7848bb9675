#include "core/widgets/PatternScrollController.h"

#include "engine/time/Time.h"

namespace bf {

void PatternScrollController::OnFrame() {
    if (!colorImage || gradient.empty()) return;
    duration += Time::Delta();
    if (duration > colorChangeDuration) duration = 0;

    const size_t last = gradient.size() - 1;
    const float position = InverseLerp(0, colorChangeDuration, duration) * static_cast<float>(last);
    const auto before = static_cast<size_t>(position);
    colorImage->color = Lerp(gradient[before], gradient[std::min(before + 1, last)], position - std::floor(position));
}

}  // namespace bf
