/*
 * Runs one line of text as a command and answers in JSON. `RunCommand` takes the first word, looks
 * it up in the tables of all command groups and passes the remaining words on, which the command
 * then consumes from the front.
 */
#include "drive/Commands.h"

#include <fmt/format.h>

#include "support/content/ContentFile.h"
#include "support/text/Strings.h"

namespace bf {
namespace {

// Holds the functions that build the tables. A new group of commands is found only once it is
// listed here.
constexpr std::vector<Command> (*kTables[])() = {
    BattleCommands, BotCommands, HandCommands, PlayerCommands, ScreenCommands, ServiceCommands,
};

Command FindCommand(std::string_view name) {
    std::vector<std::string_view> usages;
    for (const auto table : kTables) {
        for (const Command& command : table()) {
            // Returned as a copy, because the table is a temporary that ends with this loop. The
            // usages collected below are views that outlast it, so they must point to literals.
            if (command.name == name) return command;
            usages.push_back(command.usage);
        }
    }
    throw std::runtime_error(fmt::format("unknown command '{}'; there are: {}", name, fmt::join(usages, ", ")));
}

}  // namespace

ChoicePolicyScope::ChoicePolicyScope(Driver& driver, std::string_view word)
    : driver(driver), before(driver.ChoicePolicy()) {
    // Throws before the policy is touched; no destructor runs then, and none is needed.
    if (!Names(word)) throw std::runtime_error(fmt::format("'{}' is not choices=NAME", word));
    driver.SetChoicePolicy(word.substr(kPrefix.size()));
}

ChoicePolicyScope::~ChoicePolicyScope() { driver.SetChoicePolicy(before); }

// Keeps only a view, so the text must outlive this object.
Arguments::Arguments(std::string_view text) : rest(Trim(text)) {}

bool Arguments::NextIsNumber() const { return ParseNumber<double>(Split(rest, ' ').front()).has_value(); }

std::string Arguments::Word() {
    if (rest.empty()) throw std::runtime_error("an argument is missing");
    const std::string word(Split(rest, ' ').front());
    rest = Trim(rest.substr(word.size()));
    return word;
}

double Arguments::Number() {
    constexpr double kLargest = 1e9;
    const std::string word = Word();
    const auto number = ParseNumber<double>(word);
    // NaN fails both comparisons. The upper limit fits an `int`, which `Integer` relies on when it
    // cuts 2.9 to 2.
    if (number && *number >= 0 && *number <= kLargest) return *number;
    throw std::runtime_error(fmt::format("'{}' is not a number from 0 to {}", word, kLargest));
}

int Arguments::Integer() { return static_cast<int>(Number()); }

// Braces evaluate from left to right, so x is read before y; parentheses would not guarantee that.
Vec2 Arguments::Pixel() { return {static_cast<float>(Number()), static_cast<float>(Number())}; }

Stage Arguments::StageName() {
    const std::string word = Word();
    const auto numbers = Split(word, '-');
    const auto chapter = ParseNumber<int>(numbers.front());
    const auto stage = ParseNumber<int>(numbers.back());
    // The count matters: "4" would otherwise pass as 4-4, and "1-2-3" as 1-3.
    if (numbers.size() != 2 || !chapter || !stage)
        throw std::runtime_error(fmt::format("'{}' is not a stage such as 1-4", word));
    return {Enums::StageDifficulty::Normal, *chapter, *stage};
}

std::string Arguments::Rest() {
    if (rest.empty()) throw std::runtime_error("an argument is missing");
    return std::string(std::exchange(rest, {}));
}

Json RunCommand(Driver& driver, std::string_view line) {
    try {
        Arguments arguments(line);
        Json answer{{"ok", true}};
        FindCommand(arguments.Word()).run(driver, arguments, answer);
        return answer;
    } catch (const DamagedContent&) {
        // Caught first, so that the general handler below cannot turn it into an answer.
        throw;
    } catch (const std::exception& error) {
        // A new object, so results that the command added before it failed are dropped.
        return {{"ok", false}, {"error", error.what()}};
    }
}

}  // namespace bf
