#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace bf {

/// What the game plays, mixed as its frames go by on the virtual clock and written to a WAV file of one channel of
/// 32-bit floats. The mix has no limiter, so that a sample beyond ±1 tells where the sounds add up past full scale.
class Recording {
public:
    static constexpr int kRate = 32000;

    /// Takes the place of any sound card. Throws when the file cannot be written or the sound library cannot mix on
    /// request.
    explicit Recording(const std::filesystem::path& file);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    /// Mixes what sounds over the next `seconds` and writes it.
    void Advance(double seconds);

private:
    void WriteHeader();

    std::ofstream out;
    uint64_t samples = 0;
    /// The part of a sample that the frames so far have owed, carried to the next.
    double owed = 0;
};

}  // namespace bf
