#include "core/localization/LocalizationManager.h"
#include "drive/Commands.h"
#include "drive/openers/Openers.h"
#include "engine/render/Screen.h"

namespace bf {
namespace {

Json Describe(const UiItem& item) {
    const Rect at{Screen::ToPixel({item.rect.min.x, item.rect.max.y}),
                  Screen::ToPixel({item.rect.max.x, item.rect.min.y})};
    return {{"path", item.path},
            {"text", item.text},
            {"rect", {std::lround(at.min.x), std::lround(at.min.y), std::lround(at.Width()), std::lround(at.Height())}},
            {"tappable", item.tappable},
            {"overflow", item.overflow}};
}

void Ui(Driver&, Arguments&, Json& answer) {
    answer["panels"] = ScreenReader::Panels();
    answer["items"] = Json::array();
    for (const UiItem& item : ScreenReader::Items()) answer["items"].push_back(Describe(item));
}

void Shot(Driver& driver, Arguments& arguments, Json& answer) {
    driver.Shot(arguments.Rest());
    answer["draw_calls"] = driver.DrawCalls();
}

void Panels(Driver&, Arguments&, Json& answer) { answer["panels"] = ScreenReader::Panels(); }

void Screens(Driver&, Arguments&, Json& answer) { answer["screens"] = ScreenNames(); }

void Open(Driver& driver, Arguments& arguments, Json&) {
    OpenScreen(arguments.Word());
    driver.Frames(1);
}

void Language(Driver& driver, Arguments& arguments, Json&) {
    LocalizationManager::Instance()->ChangeLanguage(LocalizationManager::LanguageType{arguments.Integer()});
    driver.Frames(1);
}

}  // namespace

std::vector<Command> ScreenCommands() {
    return {
        {"ui", "ui", Ui},
        {"panels", "panels", Panels},
        {"screens", "screens", Screens},
        {"open", "open CLASS", Open},
        {"language", "language N", Language},
        {"shot", "shot FILE", Shot},
    };
}

}  // namespace bf
