/*
 * Writes the game's sound to a WAV file as virtual time passes. The constructor opens the file
 * before the recorder, then writes a header for zero samples; each Advance mixes a stretch,
 * appends it and renews the header from the running sample count.
 */
#include "drive/Recording.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace bf {
namespace {

template <typename T>
void Put(std::ofstream& out, T value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

Recording::Recording(const std::filesystem::path& file) : out(file, std::ios::binary | std::ios::trunc) {
    if (!out) throw std::runtime_error("cannot write the recording " + file.string());
    if (!audio::OpenRecorder(kRate)) throw std::runtime_error("the sound library cannot record what the game plays");
    WriteHeader();
}

Recording::~Recording() {
    audio::Close();
    WriteHeader();
}

// Only whole samples can be mixed, so the fraction stays in `owed` and long recordings don't
// drift: a frame of 1/60 s owes 533.33 samples, writes 533 and carries 0.33.
void Recording::Advance(double seconds) {
    owed += seconds * kRate;
    const double whole = std::floor(owed);
    owed -= whole;
    std::vector<float> mix(static_cast<size_t>(whole));
    audio::Record(mix);
    out.write(reinterpret_cast<const char*>(mix.data()), static_cast<std::streamsize>(mix.size() * sizeof(float)));
    samples += mix.size();
    WriteHeader();
}

/// The header of an IEEE float WAV, written again after each stretch so that the file reads whole at any moment.
void Recording::WriteHeader() {
    const auto end = out.tellp();
    const auto bytes = static_cast<uint32_t>(samples * sizeof(float));
    out.seekp(0);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 of header less 8 is 36.
    Put<uint32_t>(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put<uint32_t>(out, 16);
    Put<uint16_t>(out, 3);
    Put<uint16_t>(out, 1);
    Put<uint32_t>(out, kRate);
    Put<uint32_t>(out, kRate * sizeof(float));
    Put<uint16_t>(out, sizeof(float));
    Put<uint16_t>(out, 32);
    out.write("data", 4);
    Put<uint32_t>(out, bytes);
    // On the first call the stream already stands at 44, where samples begin; later it must return
    // to the end, or the next stretch would overwrite earlier sound.
    if (end > 44) out.seekp(end);
    out.flush();
}

}  // namespace bf
