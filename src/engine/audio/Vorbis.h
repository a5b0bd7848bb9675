#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// Ogg Vorbis clips, read from memory.
namespace bf::audio::vorbis {

struct Info {
    int channels = 0;
    int rate = 0;  // frames a second
    uint64_t frames = 0;
};

/// Reads only the headers and the length; nothing when the bytes are not Ogg Vorbis.
std::optional<Info> Open(std::string_view bytes);
/// 16-bit samples, the channels interleaved; empty when the bytes cannot be decoded.
std::vector<int16_t> Decode(std::string_view bytes);

}  // namespace bf::audio::vorbis
