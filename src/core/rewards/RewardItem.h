#pragma once

#include "config/rewards/ItemConfig.h"
#include "core/QuenPool.h"
#include "core/assets/AssetTable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace bf {

class Button;
class Image;
class Label;

/// The cell that shows one reward: its framed picture, its count and, once taken, a check mark. A tap tells what the
/// item is. An item kind may be given as an `Enums::ItemIndex` or as its number.
class RewardItem : public Component {
public:
    /// A cell of the usual size; also the template of a pool.
    static RewardItem& Build(Node& parent);
    static RewardItem& BuildSized(Node& parent, float size);
    /// Replaces the cells with one from the pool for each reward, but for cards that are not released.
    static void FillFrom(QuenPool<RewardItem>& pool, std::vector<Ref<RewardItem>>& cells, const RewardList& rewards);
    /// Adds twinkles, which every `SetReward` switches on.
    RewardItem& WithSparkles();

    /// What the cell shows.
    ItemCount itemData;
    Ref<Label> rewardCountText;
    Ref<Button> button;

    /// A unit or a hero, whose count is its id, shows its portrait and no count.
    void SetReward(const ItemCount& item);
    void SetReward(AssetKey idx, int count) { SetReward(idx, 0, count); }
    void SetReward(AssetKey idx, int factor, int count) { SetReward({idx.id, count, factor}); }
    /// The stored count is the number that the text begins with.
    void SetReward(AssetKey idx, const std::string& countText) { SetReward(idx, 0, countText); }
    void SetReward(AssetKey idx, int factor, const std::string& countText);
    /// A heap whose size is counted from 1.
    void SetReward_Gold(int gold_idx, int count);
    void SetReward_Dia(int dia_idx, int count);

    Ref<Image> SetRewardFrame() const { return rewardFrameImage; }
    void SetOnOffUIParticle(bool isOn);
    void SetReceive() { receiveObject->SetActive(true); }
    bool IsReceived() const { return receiveObject->IsActiveSelf(); }

private:
    void OnCreate() override;

    void Show(const ItemCount& item, Sprite frame, std::string countText);

    Ref<Image> rewardFrameImage;
    Ref<Node> receiveObject;
    std::vector<Ref<Node>> uiParticle;
};

}  // namespace bf
