/*
 * Builds the sheets through which the embedded services question the player, and hands each reply
 * to the caller's callback. Present makes the panel, a layout lambda fills it, AnswerOn ties
 * buttons to answers, and backAnswer, where set, serves the back key; closing and destroying the
 * sheet is left to StandInSheet. Layouts capture by reference and must run before the method
 * returns, whereas answers run at a later tap and so hold copies. The banner is no sheet: it stays
 * in a field until it is switched off.
 */
#include "ui/stand_ins/StandInPrompts.h"

#include "platform/Platform.h"
#include "platform/database/ServerProtocol.h"
#include "platform/sign_in/AccountPicker.h"
#include "services/store/Storefront.h"
#include "support/text/Strings.h"
#include "ui/kit/Kit.h"
#include "ui/shop/purchase/RewardRow.h"
#include "ui/stand_ins/HouseAdSheet.h"

namespace bf {
namespace {

using namespace kit;

// One name yields the picture and both text keys: inn gives stand_ins/inn, house_ad_inn_title and
// house_ad_inn_body. A new advertiser needs all three under its name.
struct Advertiser {
    const char* name;
    Hue hue;

    Sprite Picture() const { return fmt::format("stand_ins/{}", name); }
    std::string TitleKey() const { return fmt::format("house_ad_{}_title", name); }
    std::string SloganKey() const { return fmt::format("house_ad_{}_body", name); }
};

constexpr std::array<Advertiser, 3> kAdvertisers = {
    {{"smithy", Hue::Orange}, {"inn", Hue::Teal}, {"potions", Hue::Purple}}};

// The name is more than a label: tapping its row answers with it, so changing an entry changes the
// account that is chosen.
constexpr std::pair<const char*, Hue> kAccounts[] = {
    {"Alder", Hue::Blue}, {"Briar", Hue::Green}, {"Clover", Hue::Orange}};

/// A store's sheet shows up to so many items large, on one line.
constexpr size_t kLargeCells = 3;

/// Under every popup of the game.
constexpr int kBannerOrder = 190;

// The caller names the sheet's class, and the layout's type is deduced from the lambda.
template <class Sheet, class Layout>
void Present(Layout layout) {
    scene::BuildApart([&] { layout(Panel<Sheet>(scene::Kept(), StandInSheet::kSortingOrder)); });
}

}  // namespace

// Sets no backAnswer, so the question is settled only by one of its two buttons.
void StandInPrompts::AskConsent(YesNo answer) {
    Present<ConsentSheet>([&](ConsentSheet& self) {
        auto popup = Popup(self, "consent_title", {kPopupWidth, 0}, Hue::Blue);
        popup.Icon("stand_ins/privacy", 240);
        popup.Text("consent_body", kBody);
        auto buttons = popup.Row();
        self.AnswerOn(buttons.Button("decline", "consent_decline", Hue::Blue), [answer] { answer(false); });
        self.AnswerOn(buttons.Button("accept", "consent_accept", Hue::Green), [answer] { answer(true); });
    });
}

void StandInPrompts::ShowAd(platform::AdKind kind, YesNo answer) {
    // The counter runs on across calls and is shared with the banner: 0, 1, 2, 3 give smithy, inn,
    // potions and smithy again.
    const Advertiser& advertiser = kAdvertisers[adsShown++ % kAdvertisers.size()];
    const bool rewarded = kind == platform::AdKind::Rewarded;
    Present<HouseAdSheet>([&](HouseAdSheet& self) {
        auto page = Page(self, {.hue = advertiser.hue});
        page.backdrop.Badge("house_ad_label", Hue::Grey).At(kTopLeft, {kMargin, -56});
        page.Space();
        page.Text(advertiser.TitleKey(), kHuge);
        auto picture = page.Group().Size(760, 760);
        picture.Rays(1000, kWhite);
        picture.Icon(advertiser.Picture(), 560).Add<Pulse>(1.04f, 1.6f);
        page.Text(advertiser.SloganKey(), kTitle).Tint(kGold);
        page.Space();

        auto footer = page.Group().Size(700, 180);
        auto waiting = footer.Column();
        // The sheet's OnCreate already refreshes these views, so the layout has to set all of
        // them, and the duration, before that runs.
        self.waitingView = waiting;
        self.countdownText = waiting.Text();
        self.progressFill = waiting.Gauge().fill;
        auto finish = footer.Button("finish", rewarded ? "text_claim" : "text_continue", Hue::Green).Size(kBigButton);
        self.finishButton = finish;
        // A rewarded ad has to be shown for 3 seconds. Any other gets 0, which counts as watched
        // at once because 0 >= 0, so its finish button is there from the start and Refresh never
        // divides by zero.
        self.duration = rewarded ? HouseAdSheet::kRewardSeconds : 0;

        // The result is worked out at the tap, not here: a rewarded ad closed after 2 seconds
        // answers false, after 3 seconds true. Holding the sheet by reference works because it is
        // destroyed only some time after it has answered.
        self.backAnswer = [answer, &self] { answer(self.IsWatched()); };
        self.AnswerOn(finish, self.backAnswer);
        self.AnswerOn(page.CloseButton(), self.backAnswer);
    });
}

// Repeated calls change nothing: hiding without a banner and showing with one both end early, so
// the advertiser moves on only when a banner is really built.
void StandInPrompts::SetBannerVisible(bool visible) {
    // The field is emptied before the node is destroyed, so the next call to show finds no banner
    // and builds a new one.
    if (!visible && banner) std::exchange(banner, {})->Destroy();
    if (!visible || banner) return;
    const Advertiser& advertiser = kAdvertisers[adsShown++ % kAdvertisers.size()];
    scene::BuildApart([&] {
        // At order 190 the banner lies far below the sheets, which stand at 10000.
        Box layer = Layer(scene::Kept(), "HouseBanner", kBannerOrder);
        auto strip = layer.Row().Dock(kBottom, kBannerHeight).On({}, {kMargin, 0}).Tint(kInk);
        strip.Icon(advertiser.Picture(), 64);
        strip.Text(advertiser.TitleKey(), kSmall).Tint(kGold);
        strip.Text(advertiser.SloganKey(), kSmall);
        banner = layer;
    });
}

/// On a shared server a few names would serve every player there, so each player names their own.
void StandInPrompts::PickAccount(const std::string& providerId, Choice answer) {
    const platform::Settings& settings = platform::Platform::Current().settings;
    // An id other than the one set for Apple is shown as Google.
    const std::string provider = providerId == settings.appleProviderId ? "Apple" : "Google";
    if (!settings.serverUrl.empty()) return NameAccount(provider, std::move(answer));
    Present<AccountPickerSheet>([&](AccountPickerSheet& self) {
        auto popup = Popup(self, "account_picker_title", {kPopupWidth, 0}, Hue::Blue);
        // The text starts empty and is localized afterwards, because its string takes the provider
        // as an argument.
        Ref<LocalizedTMP>(popup.Text({}, kBody))->Localize("account_picker_body", provider);
        auto list = popup.Column().OnInset();
        for (const auto& [name, hue] : kAccounts) {
            auto row = list.Row().OnCard(hue).Tappable(name);
            row.Icon("stand_ins/person", 96);
            row.Value(name, kHeading).Left().Grow();
            row.Icon("kit/chevron_right", 56);
            // Copies a pointer to a string literal, which is still valid at the tap.
            self.AnswerOn(row, [answer, account = name] { answer(account); });
        }
        // Leaving without a choice answers with no value, which no account name can be mistaken
        // for.
        self.backAnswer = [answer] { answer(std::nullopt); };
        self.AnswerOn(popup.CloseButton(), self.backAnswer);
    });
}

void StandInPrompts::NameAccount(const std::string& provider, Choice answer) {
    Present<AccountPickerSheet>([&](AccountPickerSheet& self) {
        auto popup = Popup(self, "account_picker_title", {kPopupWidth, 0}, Hue::Blue);
        Ref<LocalizedTMP>(popup.Text({}, kBody))->Localize("account_name_body", provider);
        Ref<TextInput> field = popup.TextField("name", "account_name_placeholder");
        // Characters and bytes are limited separately: one character can take several bytes, so
        // counting characters alone does not bound the bytes.
        field->characterLimit = 32;
        // The world refuses a longer name, and one with a slash, which it reads as a step of a path; its refusal ends
        // the link with nothing to show, so the field keeps to what it takes.
        field->byteLimit = platform::server_protocol::kMaxAccountBytes;
        // A typed a/b turns into "a b". The new text holds no slash, so if setting it raises
        // OnChanged again, that second round does nothing.
        field->OnChanged.Add(field, [field](const std::string& typed) {
            if (typed.find('/') != std::string::npos) field->SetText(ReplaceAll(typed, "/", " "));
        });
        auto buttons = popup.Row();
        self.backAnswer = [answer] { answer(std::nullopt); };
        self.AnswerOn(buttons.Button("cancel", "text_cancel", Hue::Blue), self.backAnswer);
        // Spaces are trimmed only on confirming, so they do not disappear while the player types:
        // " Fern " answers Fern.
        self.AnswerOn(buttons.Button("ok", "text_ok", Hue::Green), [answer, field] {
            std::string name = field->Text();
            while (!name.empty() && name.back() == ' ') name.pop_back();
            while (!name.empty() && name.front() == ' ') name.erase(0, 1);
            // A name of nothing but spaces, or of slashes turned into spaces, ends up empty and
            // answers like cancel.
            answer(name.empty() ? std::nullopt : std::optional(name));
        });
    });
}

void StandInPrompts::AskAccountSecret(const std::string&, const std::string& account, Choice answer) {
    Present<AccountSecretSheet>([&](AccountSecretSheet& self) {
        auto popup = Popup(self, "account_secret_title", {kPopupWidth, 0}, Hue::Blue);
        Ref<LocalizedTMP>(popup.Text({}, kBody))->Localize("account_secret_body", account);
        Ref<TextInput> field = popup.TextField("secret", "account_secret_placeholder");
        field->masked = true;
        field->characterLimit = 64;
        // A secret set before the floor still proves its account, so a weak one is told of, not refused here.
        const Ref<Label> floor = popup.Text("account_secret_floor", kNote).Name("floor");
        // The note keeps its muted colour while the field is empty and turns to the warning colour
        // only for typed text that is not strong enough.
        field->OnChanged.Add(field, [floor](const std::string& typed) {
            floor->color = typed.empty() || platform::AccountPicker::IsStrongSecret(typed) ? kMuted : kBad;
        });
        auto buttons = popup.Row();
        self.backAnswer = [answer] { answer(std::nullopt); };
        self.AnswerOn(buttons.Button("cancel", "text_cancel", Hue::Blue), self.backAnswer);
        // The secret is passed on exactly as typed, without trimming, since spaces may belong to
        // it. An empty field answers with an empty string, unlike cancel, which answers with no
        // value.
        self.AnswerOn(buttons.Button("ok", "text_ok", Hue::Green), [answer, field] { answer(field->Text()); });
    });
}

/// The sheet names what is bought by the name that its screen shows, where it has one, over its items; a product that
/// grants none, such as a pass or a privilege, shows a parcel in their place.
void StandInPrompts::ConfirmPurchase(const std::string& productId, const std::string& price, YesNo answer) {
    const Storefront::Bought bought = Storefront::Shown(productId);
    Present<StoreSheet>([&](StoreSheet& self) {
        auto popup = Popup(self, "store_sheet_title", {kPopupWidth, 0}, Hue::Green);
        // A product without a name gets no heading, and the sheet begins with its picture or
        // items.
        if (!bought.name.empty()) popup.Value(bought.name, kHeading).Wrap().Name("name");
        if (bought.items.empty()) {
            auto picture = popup.Group().Size(420, 300);
            picture.Rays(460);
            picture.Icon("stand_ins/parcel", 260);
        } else {
            // Up to three items are built at 200, four or more at 150.
            RewardRow& items =
                RewardRow::Build(popup.Column().OnInset(), bought.items.size() <= kLargeCells ? 200 : 150);
            items.Show(bought.items);
            // A cell's bubble would open under the sheet.
            for (const Ref<RewardItem>& cell : items.Cells()) cell->button->interactable = false;
        }
        popup.Value(price, kHuge).Tint(kGold).Name("price");
        popup.Text("store_sheet_body", kBody);
        auto buttons = popup.Row();
        self.backAnswer = [answer] { answer(false); };
        self.AnswerOn(buttons.Button("cancel", "text_cancel", Hue::Blue), self.backAnswer);
        self.AnswerOn(buttons.Button("buy", "text_buy", Hue::Green), [answer] { answer(true); });
    });
}

void StandInPrompts::ShowStoreError(platform::StoreError error) {
    Present<StoreErrorSheet>([error](StoreErrorSheet& self) {
        auto popup = Popup(self, "store_error_title", {kPopupWidth, 0}, Hue::Blue);
        // Only Unreachable has a text of its own; another error falls to the one for products not
        // on sale.
        popup.Text(error == platform::StoreError::Unreachable ? "store_error_unreachable" : "store_error_not_on_sale",
                   kBody);
        // An action that does nothing is still an action: BackButtonEvent finds it set and closes
        // the sheet, which it would not do for an empty backAnswer.
        self.backAnswer = [] {};
        self.AnswerOn(popup.Button("ok", "text_ok"), self.backAnswer);
    });
}

void StandInPrompts::ShowMissingPage() {
    Present<MissingPageSheet>([](MissingPageSheet& self) {
        auto popup = Popup(self, "missing_page_title", {kPopupWidth, 0}, Hue::Blue);
        popup.Text("missing_page_body", kBody);
        // As in ShowStoreError, this lets the back key close the sheet.
        self.backAnswer = [] {};
        self.AnswerOn(popup.Button("ok", "text_ok"), self.backAnswer);
    });
}

}  // namespace bf
