/*
 * Maps the text commands for what a player can do to calls of Driver, each handler reading its
 * arguments in the order of its usage text.
 */
#include "drive/Commands.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

void Tap(Driver& driver, Arguments& arguments, Json&) {
    // A leading number means a pixel; anything else is taken whole as a path.
    if (arguments.NextIsNumber()) return driver.Tap(arguments.Pixel());
    driver.Tap(arguments.Rest());
}

void Drag(Driver& driver, Arguments& arguments, Json&) {
    // Read in a statement of its own, because two Pixel calls within one argument list could run
    // in either order and swap the ends.
    const Vec2 from = arguments.Pixel();
    driver.Drag(from, arguments.Pixel());
}

void Type(Driver& driver, Arguments& arguments, Json&) {
    // A command spells the keys as a backslash and a letter: cat\br\n types "cat", erases the "t",
    // adds "r" and ends the entry with "car".
    driver.Type(ReplaceAll(ReplaceAll(arguments.Rest(), "\\b", "\b"), "\\n", "\n"));
}

void Net(Driver& driver, Arguments& arguments, Json&) {
    const std::string state = arguments.Word();
    // Without this check a misspelt state would count as "off".
    if (state != "on" && state != "off") throw std::runtime_error("net takes 'on' or 'off'");
    driver.SetReachable(state == "on");
}

}  // namespace

std::vector<Command> PlayerCommands() {
    return {
        {"wait", "wait S", [](Driver& driver, Arguments& arguments, Json&) { driver.Wait(arguments.Number()); }},
        {"frame", "frame S",
         [](Driver& driver, Arguments& arguments, Json&) {
             driver.SetFrameSeconds(static_cast<float>(arguments.Number()));
         }},
        {"skip", "skip S", [](Driver& driver, Arguments& arguments, Json&) { driver.Skip(arguments.Number()); }},
        {"tap", "tap X Y, tap PATH", Tap},
        {"drag", "drag X1 Y1 X2 Y2", Drag},
        {"back", "back", [](Driver& driver, Arguments&, Json&) { driver.Back(); }},
        {"type", "type TEXT", Type},
        {"net", "net on|off", Net},
        {"monkey", "monkey N", [](Driver& driver, Arguments& arguments, Json&) { driver.Monkey(arguments.Integer()); }},
    };
}

}  // namespace bf
