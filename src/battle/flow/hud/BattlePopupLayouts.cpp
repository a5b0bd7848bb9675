/*
 * Builds the two popups that open over a battle, the hero choice and the offer of a faster
 * cooldown, and stores in the controllers the parts they will switch or listen to. The hero cards
 * are built blank: the hero, its picture and its state come later, from HeroChoiceUIController.
 */
#include "battle/flow/hud/HeroChoiceUIController.h"
#include "battle/flow/hud/ReduceCooltimeAdsUIController.h"
#include "config/heroes/HeroConfig.h"
#include "core/widgets/NoAdsTicketIcon.h"
#include "core/widgets/SpriteChangeController.h"
#include "ui/kit/Kit.h"

namespace bf {

using namespace kit;

Ref<HeroChoiceItem> HeroChoiceItem::Build(Node& parent) {
    // The frame's sprites stand as grey, then blue, to suit the false or true that RefreshUI
    // passes: blue marks a hero that can be picked or is picked.
    Box card = Box(parent)
                   .Image(CardSprite(Hue::Grey))
                   .Sprites({CardSprite(Hue::Grey), CardSprite(Hue::Blue)})
                   .Tappable("hero");
    auto& self = card.Add<HeroChoiceItem>();
    self.heroButton = card;
    self.frameSpriteController = card;
    card.Icon("kit/circle", 200).Tint(kWhite.WithAlpha(0.3f)).Over(kCenter, {0, 4});
    self.heroImage = card.Icon({}, 224).Over(kCenter, {0, 4});
    self.levelTMP = card.Text({}, kSmall).At(kBottom, {0, 26});
    self.lockObject = card.Cover("kit/lock");
    self.alreadyUsedObject = card.Cover("kit/check");
    self.nameTMP = card.Text().Dock(kTop, 56, {12, 14, 12, 0});
    self.selectedObject = card.Selection();
    return self;
}

HeroChoiceUIController& HeroChoiceUIController::Build(Node& parent) {
    auto& self = Panel<HeroChoiceUIController>(parent);
    Frame popup = Popup(self, "battle_hero_pu_title");
    Box heroes = popup.Grid(3, {252, 344}).OnInset();
    // Each hero of the config gets a card under its own key, so the grid follows the order of the
    // config. The rest of the row is not used.
    for (const auto& [hero, row] : HeroConfig::HeroDict)
        self.heroChoiceItemDict.Set(hero, HeroChoiceItem::Build(heroes));
    popup.Text("battle_hero_pu_info", kNote);
    self.heroSummonButton = popup.Button("summon", "battle_hero_summon_bt");
    // Has the same caption as the summon button, in grey. SetSummonButton shows at most one of the
    // two.
    self.dimButton = popup.Button("dim", "battle_hero_summon_bt", Hue::Grey);
    self.closeButton = popup.CloseButton();
    return self;
}

ReduceCooltimeAdsUIController& ReduceCooltimeAdsUIController::Build(Node& parent) {
    auto& self = Panel<ReduceCooltimeAdsUIController>(parent);
    Frame popup = Popup(self, "battle_fast_pu_title", {kPopupWidth, 0}, Hue::Blue);
    Box offer = popup.Column().OnInset().Pad(36);
    Box picture = offer.Group().Size(320, 320);
    picture.Rays(520, kSky);
    picture.Icon("hud/boost", 280);
    self.infoTMP = offer.Text({}, kBody);

    self.freeButton = popup.Button("free", "text_free", Hue::Green);
    Widget ad = popup.AdButton("ad");
    NoAdsTicketIcon::Build(ad.icon);
    self.adsButton = ad;
    self.closeButton = popup.CloseButton();
    return self;
}

}  // namespace bf
