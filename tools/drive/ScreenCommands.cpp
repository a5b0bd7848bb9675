/*
 * Holds the driver's commands about what is on screen. The table at the end ties each command word
 * and its usage text to a handler, which reads its arguments, acts through the driver or the game,
 * and puts any result into the JSON answer.
 */
#include "core/localization/LocalizationManager.h"
#include "drive/Commands.h"
#include "drive/openers/Openers.h"
#include "drive/view/ScreenView.h"

namespace bf {
namespace {

// Merges the description's keys into the answer itself, not under a key of its own.
void Ui(Driver&, Arguments&, Json& answer) { answer.update(DescribeScreen()); }

void Shot(Driver& driver, Arguments& arguments, Json& answer) {
    driver.Shot(arguments.Rest());
    answer["draw_calls"] = driver.DrawCalls();
}

void Panels(Driver&, Arguments&, Json& answer) { answer["panels"] = ScreenReader::Panels(); }

void Screens(Driver&, Arguments&, Json& answer) { answer["screens"] = ScreenNames(); }

void Open(Driver& driver, Arguments& arguments, Json&) {
    OpenScreen(arguments.Word());
    // One frame runs before the command ends, so the next one meets the game after it.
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
