/*
 * Builds four sample screens from the kit's widgets, with fixed amounts, times and icons where a
 * game would supply data. Each screen function fills the panel it is given by chaining calls on
 * boxes, and small helpers add the groups of widgets or the rows and cards that repeat. Optional
 * parts such as selections and covers are switched on through Show, and changing values are
 * written through Write. KitTest builds these screens to measure their texts and to scroll the
 * quest list, so their content is test data too.
 */
#include "ui/kit/Gallery.h"

#include "ui/kit/Kit.h"

namespace bf::gallery {
namespace {

using namespace kit;

// Acts on the box a chain ends with, so the part to be shown has to be the chain's last call. The
// const reference also accepts the temporary that such a chain returns.
void Show(const Box& box) { box->SetActive(true); }
void Write(Ref<Label> label, std::string text) { label->SetText(std::move(text)); }

// The cast comes before the division because whole numbers would give 0 for anything short of the
// goal: 3 of 10 fills 0.3 and reads "3/10". The goal must not be zero.
void Progress(const GaugeBox& gauge, int done, int goal) {
    gauge.fill.As<Image>().fillAmount = static_cast<float>(done) / static_cast<float>(goal);
    Write(gauge.value, std::to_string(done) + "/" + std::to_string(goal));
}

void Buttons(const Box& page) {
    auto large = page.Row();
    Show(large.Button("play", "text_continue").Grow().RedDot());
    large.AdButton("ad", "text_watch_ad").Grow();
    // Grow keeps the price button's own type, which is why `value` can still be reached after it.
    Write(large.PriceButton("upgrade", "items/gold", "text_upgrade").Grow().value, "12,400");
    auto small = page.Row();
    small.Button("cancel", "text_claim_all", Hue::Red).Size(kSmallButton);
    small.Button("claimed", "text_claimed").Size(kSmallButton).As<Button>().interactable = false;
    small.IconButton("settings", "kit/gear");
    small.IconButton("rewards", "kit/star", Hue::Violet, 150).Caption("text_rewards");
    small.InfoButton();
    small.Toggle("music");
}

void Cells(const Box& page) {
    auto cells = page.Flow().OnInset();
    Write(cells.Cell(Hue::Grey, "items/gold").value, "12.4K");
    Show(cells.Cell(Hue::Blue, "items/energy").Selection());
    cells.Cell(Hue::Purple, "items/diamond").Badge("text_new").Width(180).Over(kTop);
    Show(cells.Cell(Hue::Yellow, "items/gold").Cover("kit/lock"));
    Show(cells.Cell(Hue::Green, "items/gold").Cover("kit/check"));
}

// The 10 is both the gauge's goal and the test for completion, so the two must change together. A
// `done` of 10 gives a green claim button; 7 fills 0.7 of the gauge and gives a blue go button.
void QuestRow(const Box& list, int done) {
    auto row = list.Row().OnCard();
    Write(row.Cell(Hue::Blue, "items/diamond", 140).value, "20");
    auto middle = row.Column(10).Grow();
    middle.Text("text_tap_to_continue").Left();
    Progress(middle.Gauge(), done, 10);
    const bool complete = done == 10;
    row.Button("claim", complete ? "text_claim" : "text_go", complete ? Hue::Green : Hue::Blue).Size(kSmallButton);
}

// Returns the card so that the caller can add its own way of paying beneath the amount.
Box Offer(const Box& row, Hue hue, std::string amount) {
    auto card = row.Column(12).OnCard(hue).Grow();
    auto picture = card.Group().Height(220);
    picture.Rays(340, kWhite.WithAlpha(0.6f));
    picture.Icon("items/energy", 180);
    card.Value(std::move(amount), kTitle);
    return card;
}

}  // namespace

void Widgets(Box panel) {
    auto page = Page(panel, {.titleKey = "text_rewards", .top = kMargin});
    Buttons(page);
    page.Header("text_upgrade");
    Cells(page);
    auto pills = page.Row();
    pills.Pill("items/gold", "12.4K");
    Write(pills.Countdown().label, "03:14:09");
    pills.Badge("text_sold_out", Hue::Orange);
    Progress(page.Gauge(Hue::Yellow, 700), 3, 10);
    auto stats = page.Column(6).OnPanel();
    Write(stats.Stat("text_stage", "kit/star").value, "1-4");
    stats.Divider();
    Write(stats.Stat("text_level_only").value, "12");
    page.TextField("name", "text_tap_to_continue");
    auto last = page.Row();
    last.Bubble("pu_text_ads_empty", 520);
    last.Stars(3);
    last.Icon("kit/hand", 160);
    page.BackButton();
}

void Quests(Box panel) {
    auto popup = Popup(panel, "text_claim_all", {1000, 1500});
    Write(popup.Countdown().label, "03:14:09");
    auto list = popup.List().OnInset();
    // Covers full, partial and empty gauges. KitTest scrolls to the child at index 6 and expects
    // the list's very end, so seven rows are needed.
    for (int done : {10, 10, 7, 4, 1, 0, 0}) QuestRow(list, done);
    auto tabs = popup.TabBar();
    Show(tabs.Tab("first", "text_stage").on);
    Show(tabs.Tab("second", "text_rewards").RedDot());
    tabs.Tab("third", "text_unlock");
    popup.CloseButton();
}

void Offers(Box panel) {
    // No size is given, unlike in Quests, so the popup's height follows its content.
    auto popup = Popup(panel, "text_buy");
    popup.Text("pu_text_ads_empty", kBody);
    auto offers = popup.Row();
    Offer(offers, Hue::Teal, "x10").AdButton("free").Width(0);
    // Kept in a variable because this card gets both a price button and a badge, where the first
    // needs a single call.
    auto paid = Offer(offers, Hue::Purple, "x30");
    Write(paid.PriceButton("buy", "items/diamond").Width(0).value, "80");
    paid.Badge("text_new").At(kTopLeft, {-10, -14});
    auto more = popup.SideList(210).OnInset();
    for (int i = 0; i < 8; ++i) Write(more.Cell(Hue::Blue, "items/gold").value, "500");
    popup.Column().OnPaper().Text("pu_text_ads_empty", kPrint);
    popup.Text("text_tap_to_close", kNote);
    popup.CloseButton();
}

void Rewards(Box panel) {
    auto overlay = Overlay(panel);
    overlay.Rays(1100, kGold.WithAlpha(0.5f));
    overlay.Ribbon("text_rewards");
    auto items = overlay.Flow();
    for (int i = 0; i < 7; ++i) Write(items.Cell(Hue::Purple, "items/diamond", 200).value, "120");
    // Takes the place of the close button that the two popups have.
    overlay.OutsideButton("text_tap_to_close");
}

}  // namespace bf::gallery
