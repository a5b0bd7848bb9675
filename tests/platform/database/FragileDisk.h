#pragma once

namespace bf::test {

/// A disk under SQLite that fails at a chosen step of what is written to it, as when the game is killed or the phone
/// dies in the middle of a save. Each write, truncation and sync of a file is a step; the write at the chosen step is
/// cut short at half its length, and no later step reaches the disk. A killed game leaves on the disk all that it wrote
/// before; a power cut loses besides what each file was given since its last sync. While it stands it is SQLite's
/// default way to files, for every connection that the process opens. One at a time.
class FragileDisk {
public:
    enum class Failure { Killed, PowerCut };

    FragileDisk(int failingStep, Failure failure);
    ~FragileDisk();
    FragileDisk(const FragileDisk&) = delete;
    FragileDisk& operator=(const FragileDisk&) = delete;

    /// Whether the chosen step came: fewer steps than that leave the disk whole.
    bool Failed() const;
};

}  // namespace bf::test
