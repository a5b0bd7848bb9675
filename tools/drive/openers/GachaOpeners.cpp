/*
 * Pairs the names of the draw, album, roulette and box screens with actions that open them. Most
 * entries hand made-up results straight to a controller, so nothing is really drawn. The two box
 * presentations have no controller to ask, so Present builds a temporary panel around them and
 * removes it after closing.
 */
#include "config/rewards/RouletteConfig.h"
#include "config/units/NewCardConfig.h"
#include "drive/openers/Openers.h"
#include "ui/gacha/album/AlbumInfoUIController.h"
#include "ui/gacha/album/CollectionPopups.h"
#include "ui/gacha/boost_packs/BoostPackResultUIController.h"
#include "ui/gacha/boxes/DropBoxItem.h"
#include "ui/gacha/odds/GachaInfoUIController.h"
#include "ui/gacha/odds/ProbabilityPopups.h"
#include "ui/gacha/presentations/BoxOpeningController.h"
#include "ui/gacha/presentations/GachaBoxOpeningController.h"
#include "ui/gacha/summon/SummonResultUIController.h"
#include "ui/gacha/unit_roulette/RouletteUIController.h"
#include "ui/kit/Kit.h"
#include "ui/shop/window/ShopUIController.h"

namespace bf {
namespace {

void ShowSampleResult() {
    using Enums::ItemIndex;
    // The result is shown through the shop's normal tab, with its epic box item as the box that
    // was opened, so the shop window has to exist in the scene.
    const auto tab = ShopUIController::Instance()->NormalTabUI;
    const RewardList rewards{
        {ItemIndex::Card, 12, 2}, {ItemIndex::Gold, 500}, {ItemIndex::Unit_Piece, 6, 9}, {ItemIndex::Skill_Exp, 4, 1}};
    tab->SetGachaResultUI(tab->epicDropBoxItem, rewards, {}, {}, {});
}

// Shared by the duplicate popup and the boost pack result: four album cards, plus one coin reward
// for a duplicate. The popup takes the two parts separately, while the result screen takes the
// whole opening.
const boostpack::Opening kSamplePack{{{Enums::ItemIndex::Collection_Card, 1, 105},
                                      {Enums::ItemIndex::Collection_Card, 1, 305},
                                      {Enums::ItemIndex::Collection_Card, 1, 406},
                                      {Enums::ItemIndex::Collection_Card, 1, 606}},
                                     {{1, {Enums::ItemIndex::Collection_Coin_Normal, 12}}}};

/// A hundred draws of the game's cards in turn, which the result shows grouped by card.
void ShowHundredDraws() {
    const auto cards = NewCardConfig::CardDict.Keys();
    std::vector<int> drawn;
    // Wraps around the card list, which must not be empty because its size is the divisor. With 30
    // cards, draws 0 to 29 take each card once and draw 30 starts again at the first, so the first
    // ten cards come up four times and the others three.
    for (size_t draw = 0; draw < 100; ++draw) drawn.push_back(cards[draw % cards.size()]);
    SummonResultUIController::Instance()->SetOnUI(drawn);
}

void ShowRouletteOdds() {
    // The search starts one level above the roulette's own node, so it also finds an odds popup
    // that sits beside the roulette and not inside it.
    Node& canvas = *RouletteUIController::Instance()->GetNode().Parent();
    canvas.GetInChildren<RouletteInformationUIController>()->SetOnUI(RouletteConfig::CurrentRouletteDropType);
}

/// Builds a presentation, which no screen of the game holds, on a page that is gone once it has been closed.
template <class Presentation>
void Present() {
    // Declared outside the lambda because the panel is built inside it and still needed
    // afterwards. The capture by reference relies on BuildApart running the lambda before it
    // returns.
    Ref<PanelController> panel;
    scene::BuildApart([&] {
        panel = kit::Panel<PanelController>(*ShopUIController::Instance()->GetNode().Parent());
        auto page = kit::Page(panel, {}).Justify(Align::Center);
        Presentation::Build(page);
        // The page comes with a back button but the presentation knows nothing of this panel, so
        // the button is wired here to close it.
        page.BackButton().template As<Button>().OnClick.Add(panel, &PanelController::CloseUI);
    });
    panel->SetOnUI();
    // Destroys the whole panel on closing, so opening a presentation again builds a fresh one and
    // leaves no old copy in the scene. The callback holds its own copy of the reference, as the
    // local one is gone by then.
    panel->SetCloseCallback([panel] { panel->GetNode().Destroy(); });
}

}  // namespace

Openers GachaOpeners() {
    return {
        {"GachaResultUIController", ShowSampleResult},
        {"GachaInfoUIController", [] { GachaInfoUIController::Instance()->SetOnUI(Enums::DropType::EpicBox); }},
        {"SummonResultUIController",
         [] {
             // Ten draws of eight different cards: 1 and 2 come up twice, so repeats can be seen
             // in the ungrouped list.
             SummonResultUIController::Instance()->SetOnUI({1, 2, 3, 4, 5, 9, 2, 12, 1, 19});
         }},
        {"SummonResultUIController:grouped", ShowHundredDraws},
        {"RouletteInformationUIController", ShowRouletteOdds},
        {"AlbumInfoUIController", [] { AlbumInfoUIController::Instance()->SetOnUI(1); }},
        {"CardInfoUIController", [] { CardInfoUIController::Instance()->SetOnUI(6, 606); }},
        {"CollectionDuplicatedUIController",
         [] {
             CollectionDuplicatedUIController::Instance()->SetOnUI(kSamplePack.rewards, kSamplePack.duplicated_reward);
         }},
        {"BoostPackResultUIController",
         [] { BoostPackResultUIController::Instance()->SetOnUI(boostpack::kAll.front(), kSamplePack, {}, {}); }},
        {"BoxOpeningController", Present<BoxOpeningController>},
        {"GachaBoxOpeningController", Present<GachaBoxOpeningController>},
    };
}

}  // namespace bf
