#pragma once

#include <string>

namespace bf {

/// Watches a run of random input for what a player would call broken: a balance below zero, or a screen that no
/// longer answers, either because nothing on it can be tapped or because nothing tapped or pressed changes what is
/// open. Each finding throws, naming what was open.
class MonkeyWatch {
public:
    /// About a minute of the monkey's input.
    static constexpr int kMostInputsWithoutControl = 100;
    /// Long enough for a battle between two popups; a control that opens or closes anything is found much sooner.
    static constexpr int kMostInputsWithoutChange = 400;

    /// Call after each input, once its frames have run.
    void Check();

private:
    void CheckBalances() const;
    void CheckScreenAnswers();

    std::string lastScreen;
    int inputsWithoutControl = 0, inputsWithoutChange = 0;
};

}  // namespace bf
