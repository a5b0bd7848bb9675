#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "drive/Driver.h"
#include "support/record/Json.h"

namespace bf {

/// The words after a command's name. Reading one that is missing or malformed throws.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    bool IsEmpty() const { return rest.empty(); }
    bool NextIsNumber() const;
    std::string Word();
    /// Finite and not negative.
    double Number();
    int Integer();
    Vec2 Pixel();
    /// A Normal stage, written as 1-4.
    Stage StageName();
    /// All that is left, spaces included.
    std::string Rest();

private:
    std::string_view rest;
};

/// One row of the command table. `run` adds its results to the answer, or throws.
struct Command {
    std::string_view name;
    std::string_view usage;
    void (*run)(Driver& driver, Arguments& arguments, Json& answer);
};

std::vector<Command> BattleCommands();
std::vector<Command> BotCommands();
std::vector<Command> HandCommands();
std::vector<Command> PlayerCommands();
std::vector<Command> ScreenCommands();
std::vector<Command> ServiceCommands();

/// Adds the state, mode, stage, armies and fortresses to an answer, once the game scene has loaded.
void DescribeBattle(Json& answer);
/// The share of HP that each fortress has left and when the player's was first hit, as `Driver::Fortresses` holds them.
Json DescribeFortresses(const FortressWatch& fortresses);

/// Puts the driver on the choice policy that a command's "choices=NAME" names, and back on the one before at the end of
/// the command.
class ChoicePolicyScope {
public:
    ChoicePolicyScope(Driver& driver, std::string_view word);
    ~ChoicePolicyScope();
    ChoicePolicyScope(const ChoicePolicyScope&) = delete;
    ChoicePolicyScope& operator=(const ChoicePolicyScope&) = delete;

    /// Whether the word is such an option.
    static bool Names(std::string_view word) { return word.starts_with(kPrefix); }

private:
    static constexpr std::string_view kPrefix = "choices=";
    Driver& driver;
    std::string before;
};

/// Runs one line and gives its answer, which holds "ok" and, when that is false, "error". Damaged content is no answer:
/// it ends the game.
Json RunCommand(Driver& driver, std::string_view line);

}  // namespace bf
