/*
 * Builds kit screens on the fixture's canvas and checks what a player would notice: texts that
 * overflow, a popup's height and its hold on taps, and a list's scrolling. Build replaces the
 * previous screen and runs frames before a case reads any sizes.
 */
#include "ui/kit/Kit.h"

#include "engine/ui/UiFixture.h"
#include "ui/kit/Gallery.h"

namespace bf {
namespace {

class Kit : public UiFixture {
protected:
    // A plain function pointer, so a lambda passed here cannot capture anything.
    void Build(void (*screen)(kit::Box)) {
        canvas.DestroyChildren();
        scene::Build([&] { screen(kit::Layer(canvas, "Screen")); });
        Frames();
    }
};

TEST_F(Kit, NoTextOverflowsInAnyLanguage) {
    using Language = LocalizationManager::LanguageType;
    for (auto screen : {gallery::Widgets, gallery::Quests, gallery::Offers, gallery::Rewards}) {
        Build(screen);
        for (int language = 0; language < ToInt(Language::Count); ++language) {
            LocalizationManager::Instance()->ChangeLanguage(Language{language});
            // No frame runs after the change of language, so the overflow must already be right
            // when the list is read.
            for (const UiItem& item : UiSystem::List()) EXPECT_FALSE(item.overflow) << item.path << ": " << item.text;
        }
    }
}

TEST_F(Kit, APopupFitsItsContentAndKeepsTapsFromTheOutsideButton) {
    Build([](kit::Box panel) {
        auto popup = kit::Popup(panel, "text_buy");
        popup.Group("picture").Height(300);
        popup.OutsideButton();
    });
    Node& window = *canvas.Find("Screen/bgImage/Popup");
    const float height = window.Size().y;
    window.Child(0).Find("picture")->SetHeight(500);
    Frames();
    // The picture grew from 300 to 500, and the window must grow by exactly that 200.
    EXPECT_EQ(window.Size().y, height + 200);
    EXPECT_EQ(HitAt({}), "Popup");
    EXPECT_EQ(UiSystem::HitTest(UiSystem::Find("outside")->tapPoint)->name, "outside");
}

TEST_F(Kit, AListScrollsToARowWhileItsPopupIsStillShrunk) {
    Build(gallery::Quests);
    const auto list = canvas.GetInChildren<ScrollView>();
    Node& window = *canvas.Find("Screen/bgImage/Popup");
    EXPECT_FALSE(UiSystem::Find("claim#7"));
    // At scale zero the world rectangles collapse, so the scroll has to be worked out from local
    // sizes.
    window.SetScale(0);
    list->ScrollTo(list->content->Child(6));
    window.SetScale(1);
    Frames();
    EXPECT_NEAR(list->VerticalPosition(), 0, 1e-4f);
    EXPECT_TRUE(list->GetNode().WorldRect().Contains(list->content->Child(6).Position()));
}

}  // namespace
}  // namespace bf
