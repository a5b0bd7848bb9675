/*
 * Reads Ogg Vorbis held whole in memory through stb_vorbis: `Open` yields the format and length
 * without decoding the sound, `Decode` yields the samples. Neither keeps anything between calls,
 * and bytes that cannot be opened give an empty result.
 */
#include "engine/audio/Vorbis.h"

#include <cstdlib>
#include <memory>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace bf::audio::vorbis {
namespace {

const unsigned char* Data(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }

}  // namespace

std::optional<Info> Open(std::string_view bytes) {
    int error = 0;
    // The decoder reads from `bytes` without copying them, and is closed on either return.
    const std::unique_ptr<stb_vorbis, void (*)(stb_vorbis*)> decoder(
        stb_vorbis_open_memory(Data(bytes), static_cast<int>(bytes.size()), &error, nullptr), stb_vorbis_close);
    if (!decoder) return std::nullopt;
    const stb_vorbis_info info = stb_vorbis_get_info(decoder.get());
    return Info{info.channels, static_cast<int>(info.sample_rate), stb_vorbis_stream_length_in_samples(decoder.get())};
}

std::vector<int16_t> Decode(std::string_view bytes) {
    int channels = 0, rate = 0;
    short* output = nullptr;
    const int frames = stb_vorbis_decode_memory(Data(bytes), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // A negative count means failure, with no output allocated.
    if (frames <= 0) return {};
    // The count is per channel, so 1000 stereo frames make 2000 interleaved values.
    std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * channels);
    // The library allocated the output with malloc and leaves it to the caller.
    std::free(output);
    return samples;
}

}  // namespace bf::audio::vorbis
