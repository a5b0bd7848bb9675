/*
 * Draws one ability of a level-up list and scrolls the list that holds such rows. BuildFace must
 * have run before anything else, since the look, text and effect methods all write to the nodes it
 * creates. SetLook picks background, text colour and lock or check mark together, and also ends a
 * running flash, so PlayUpgradeFx has to come after it. The scroll half works on the content node
 * it takes from its ScrollView on attach.
 */
#include "ui/progression/widgets/AbilityRow.h"

#include "core/QuenUtility.h"
#include "core/widgets/SpriteChangeController.h"
#include "engine/ui/UiTweens.h"
#include "ui/progression/widgets/Progression.h"
#include "ui/progression/widgets/ProgressionKit.h"

namespace bf {
namespace {

using namespace kit;

constexpr float kRowGap = 12;

}  // namespace

Node& AbilityRow::AddCard(Node& parent) { return Box(parent).Row(22).Name("ability"); }

void AbilityRow::BuildFace() {
    Box row(*this);
    row.On(CardSprite(Hue::Blue), {22, 26, 26, 34});
    // The order is a contract with SetLook, which computes the index: 0 locked, 1 active, 2 epic
    // locked, 3 epic active.
    backgroundSpriteController = row.Sprites({"progression/ability_locked", CardSprite(Hue::Blue),
                                              "progression/ability_epic_locked", CardSprite(Hue::Purple)});
    levelTMP = row.Group().Size(170, 72).On("kit/pill").Text().Name("level").Tint(kGold).Fill({14, 0, 14, 2});
    descriptionTMP = row.Text().Name("text").FontSize(40).Wrap().Left().Grow();
    lockObject = row.Icon("kit/lock", 60).Name("lock");
    activeMark = row.Icon("kit/check", 60).Name("check");
    glowFx = row.Image("kit/rounded").Name("glow").Fill().Hidden();
    unlockFx = progression::SparkleBurst(row, {900, 80}, 22);
}

void AbilityRow::PlayUpgradeFx(int currentLevel) {
    // Runs before the level test, so a row that does not match also drops a flash left from an
    // earlier upgrade.
    HideEffects();
    if (currentLevel != requireLevel) return;
    glowFx->SetActive(true);
    // The previous fade may have left the glow transparent, so its colour is restored before it
    // fades again.
    glowFx->color = kWhite;
    tween::Fade(glowFx, 0, 1);
    unlockFx->SetActive(true);
}

void AbilityRow::HideEffects() {
    tween::Kill(glowFx);
    glowFx->SetActive(false);
    unlockFx->SetActive(false);
}

void AbilityRow::SetLook(bool isActive, bool isEpic) {
    HideEffects();
    backgroundSpriteController->SetSprite((isEpic ? 2 : 0) + (isActive ? 1 : 0));
    descriptionTMP->Text()->color = isActive ? kWhite : kMuted;
    lockObject->SetActive(!isActive);
    activeMark->SetActive(isActive);
}

void AbilityRow::ShowText(const std::string& key, std::span<const float> factors) {
    const std::string newestKey = progression::NewestKey(key);
    const std::string text = LocalizationManager::Instance()->GetText(newestKey);
    const auto contains = [&](const std::string& token) { return text.find(token) != std::string::npos; };

    Texts tokens = LocalizationManager::Placeholders(factors.size());
    Texts values;
    for (size_t i = 0; i < factors.size(); ++i) {
        // A factor of 0.15 shows as 15 where the text holds "*%", and is simply rounded where it
        // holds "*" alone.
        const int value = QuenUtility::RoundToInt(contains(tokens[i] + "%") ? factors[i] * 100 : factors[i]);
        const bool isSigned = contains("<s>" + tokens[i]);
        // The marker becomes part of the token, so it is replaced along with the placeholder and
        // does not stay in the text.
        if (isSigned) tokens[i] = "<s>" + tokens[i];
        values.push_back(isSigned ? QuenUtility::GetValueSign(value) : ToText(value));
    }
    descriptionTMP->LocalizeByKey(newestKey, tokens, values);
}

Node& AbilityScroll::AddWell(Node& parent) {
    auto tab = Box(parent).Column().Name("abilities").Grow();
    tab.List(kRowGap).OnInset();
    return tab;
}

void AbilityScroll::OnAttach() {
    scrollRect = Box(*this);
    content = scrollRect->content;
}

void AbilityScroll::ResetScroll() {
    tween::Kill(content);
    scrollRect->StopMovement();
    content->SetAnchoredPosition({});
}

void AbilityScroll::ScrollDownTo(Node& row) {
    tween::Kill(content);
    // Row heights follow their texts, so the layout is brought up to date before any position is
    // read.
    RebuildLayout(GetNode());
    const float rowBottom = row.LocalPosition().y + row.LocalRect().min.y;
    // How far the content must rise for the row's lower edge, plus one gap, to reach the bottom of
    // the view. With the content's top at 0, a row bottom at -900 and a view 600 high, that is 900
    // + 12 - 600 = 312; a row bottom at -500 gives -88, so the list goes to its start.
    const float hidden = content->LocalRect().max.y - rowBottom + kRowGap - content->Parent()->Size().y;
    if (hidden > 0) {
        tween::AnchorMoveY(content, hidden, 0.3f).SetEase(Ease::OutCubic);
    } else {
        ResetScroll();
    }
}

}  // namespace bf
