#pragma once

#include <vector>
#include "core/panel/PanelController.h"
#include "engine/time/Routine.h"
#include "ui/gacha/boost_packs/BoostPacks.h"
#include "ui/gacha/result/GachaRewardItem.h"

namespace bf {

/// The opening of a boost pack: it rises, shakes, pops and tears, and its rewards appear one by one. A card that was
/// owned already turns into what replaced it.
class BoostPackEffect : public Component {
public:
    static BoostPackEffect& Build(Node& parent);

    /// Cuts short an opening that is still running.
    void PlayEffect(const boostpack::Pack& pack, const boostpack::Opening& opening, Action onComplete);
    /// Ends an opening where it stands, so that it completes no more; what it has shown stays until the next one.
    void StopEffect() { presentation.Stop(); }

private:
    void ResetEffect();
    Routine Present(boostpack::Opening opening, Action onComplete);
    Routine RiseAndPop();
    void Tear();
    void Reveal(const ItemCount& reward, const ItemCount* replacement);

    Ref<Node> boostPackParent, tearEffectObject;
    /// The three pictures have the same size, and rest on each other.
    Ref<Image> boostPackImageBefore, boostPackImageAfter, flyingTornImage;
    QuenPool<GachaRewardItem> cellPool;
    std::vector<Ref<GachaRewardItem>> cells;
    RoutineHandle presentation;
};

}  // namespace bf
