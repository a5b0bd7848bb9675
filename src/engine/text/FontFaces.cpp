#include "engine/text/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H
#include <hb.h>

#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/time/Time.h"
#include "support/content/ContentFile.h"

namespace bf::font_faces {
namespace {

struct FaceSource {
    const char* file;
    int indexInFile;
    float scale;        // evens out how large the faces look side by side
    float spacing = 0;  // in ems, between two letters that the face does not join
};

/// The Latin face, then one CJK face for each FontRegion: first as baked, cut down to the characters that the game's
/// texts hold, then whole, which is opened only when a character outside the subset first appears (a typed name).
/// Then the faces of the scripts that no text of the game is written in, whole, each with the rules that join its
/// letters and set its marks on them: only other players' names and typed ones show them. Last, a face of every letter
/// of the Latin, Greek and Cyrillic alphabets, for those of a name that the others lack (Romanian's ț, the Greek vowels
/// with their accent, Ukrainian's ї, Kazakh's ң).
constexpr FaceSource kFaces[] = {{"fonts/Dosis-ExtraBold.subset.otf", 0, 1},
                                 {"fonts/NotoSansCJK-Bold.subset.ttc", 0, 0.88f},
                                 {"fonts/NotoSansCJK-Bold.subset.ttc", 1, 0.88f},
                                 {"fonts/NotoSansCJK-Bold.subset.ttc", 2, 0.88f},
                                 {"fonts/NotoSansCJK-Bold.subset.ttc", 3, 0.88f},
                                 {"fonts/Dosis-ExtraBold.otf", 0, 1},
                                 {"fonts/NotoSansCJK-Bold.ttc", 0, 0.88f},
                                 {"fonts/NotoSansCJK-Bold.ttc", 1, 0.88f},
                                 {"fonts/NotoSansCJK-Bold.ttc", 2, 0.88f},
                                 {"fonts/NotoSansCJK-Bold.ttc", 3, 0.88f},
                                 {"fonts/NotoSansThai-Bold.ttf", 0, 0.88f, 0.012f},
                                 {"fonts/NotoSansArabic-Bold.ttf", 0, 0.88f},
                                 {"fonts/NotoSansHebrew-Bold.ttf", 0, 0.88f, 0.012f},
                                 // Its letters hang from one line drawn through the whole word, which a gap would cut.
                                 {"fonts/NotoSansDevanagari-Bold.ttf", 0, 0.88f},
                                 {"fonts/NotoSansGeorgian-Bold.ttf", 0, 0.88f, 0.012f},
                                 {"fonts/NotoSansArmenian-Bold.ttf", 0, 0.88f, 0.012f},
                                 {"fonts/NotoSansEthiopic-Bold.ttf", 0, 0.88f, 0.012f},
                                 {"fonts/NotoSans-Bold.ttf", 0, 0.88f, 0.012f}};
constexpr int kLatinFace = 0, kWholeFaces = 5, kThaiFace = 10, kArabicFace = 11, kHebrewFace = 12, kDevanagariFace = 13,
              kGeorgianFace = 14, kArmenianFace = 15, kEthiopicFace = 16, kAlphabetsFace = 17;

/// The face that a script's letters, digits and marks are looked for in first, or -1.
int ScriptFace(char32_t c) {
    if (c >= 0x0e00 && c <= 0x0e7f) return kThaiFace;
    if ((c >= 0x0600 && c <= 0x06ff) || (c >= 0x0750 && c <= 0x077f) || (c >= 0x08a0 && c <= 0x08ff) ||
        (c >= 0xfb50 && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfefe))
        return kArabicFace;
    if ((c >= 0x0590 && c <= 0x05ff) || (c >= 0xfb1d && c <= 0xfb4f)) return kHebrewFace;
    if ((c >= 0x0900 && c <= 0x097f) || (c >= 0xa8e0 && c <= 0xa8ff)) return kDevanagariFace;
    if ((c >= 0x10a0 && c <= 0x10ff) || (c >= 0x1c90 && c <= 0x1cbf) || (c >= 0x2d00 && c <= 0x2d2f))
        return kGeorgianFace;
    if ((c >= 0x0530 && c <= 0x058f) || (c >= 0xfb13 && c <= 0xfb17)) return kArmenianFace;
    if ((c >= 0x1200 && c <= 0x139f) || (c >= 0x2d80 && c <= 0x2ddf) || (c >= 0xab00 && c <= 0xab2f))
        return kEthiopicFace;
    return -1;
}
/// In ems. Outlines swallow the Latin face's own narrow gaps.
constexpr float kLetterSpacing = 0.012f, kWordSpacing = 0.05f;

struct Library {
    Library() {
        FT_Init_FreeType(&handle);
        FT_Stroker_New(handle, &stroker);
    }
    ~Library() {
        for (hb_font_t* shaper : shapers) hb_font_destroy(shaper);
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(handle);
    }

    /// Null while the face's file is on its way.
    FT_Face Face(int face) {
        if (faces[face]) return faces[face];
        const std::string* bytes = Bytes(kFaces[face].file);
        if (!bytes) return nullptr;
        if (FT_New_Memory_Face(handle, reinterpret_cast<const FT_Byte*>(bytes->data()),
                               static_cast<FT_Long>(bytes->size()), kFaces[face].indexInFile, &faces[face]) != 0) {
            throw DamagedContent(kFaces[face].file, "it cannot be read as a font");
        }
        return faces[face];
    }

    /// A font file's bytes, read once through the content seam and kept for as long as FreeType reads from them; null
    /// while the file is on its way.
    const std::string* Bytes(const std::string& file) {
        if (const auto known = files.find(file); known != files.end()) return &known->second;
        if (ContentComing(file)) {
            awaited.insert(file);
            return nullptr;
        }
        const auto stream = OpenContent(file);
        if (!stream) throw DamagedContent::Missing(file);
        return &(files[file] = std::string(std::istreambuf_iterator<char>(*stream), {}));
    }

    /// The face's rules of shaping, over the bytes that FreeType reads; null while its file is on its way.
    hb_font_t* Shaper(int face) {
        if (shapers[face]) return shapers[face];
        if (!Face(face)) return nullptr;
        const std::string& bytes = files.at(kFaces[face].file);
        hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_READONLY,
                                         nullptr, nullptr);
        hb_face_t* rules = hb_face_create(blob, static_cast<unsigned>(kFaces[face].indexInFile));
        shapers[face] = hb_font_create(rules);
        hb_face_destroy(rules);
        hb_blob_destroy(blob);
        return shapers[face];
    }

    FT_Library handle = nullptr;
    FT_Stroker stroker = nullptr;
    FT_Face faces[std::size(kFaces)] = {};
    hb_font_t* shapers[std::size(kFaces)] = {};
    std::unordered_map<std::string, std::string> files;
    std::unordered_map<uint32_t, Glyph> glyphs;
    /// Font files on their way, looked at once a frame: when one has come, the generation grows, so that the texts
    /// that missed it are laid out again and look for their characters anew.
    std::set<std::string> awaited;
    int64_t awaitedAtFrame = -1;
    int generation = 0;
};

Library& Shared() {
    static Library library;
    return library;
}

/// Nothing while the face's file is on its way.
std::optional<Glyph> FindIn(int face, char32_t character) {
    const FT_Face handle = Shared().Face(face);
    if (!handle) return std::nullopt;
    const FT_UInt index = FT_Get_Char_Index(handle, character);
    FT_Fixed advance = 0;
    FT_Get_Advance(handle, index, FT_LOAD_NO_SCALE, &advance);
    const float spacing = character == ' ' ? kWordSpacing : kLetterSpacing;
    return Glyph{face, index, kFaces[face].scale * advance / handle->units_per_EM + spacing};
}

using GlyphPointer = std::unique_ptr<FT_GlyphRec, void (*)(FT_Glyph)>;

/// The loaded glyph's fill or, with a radius, the band along its edge.
GlyphPointer Rasterise(FT_Face face, float strokeRadius) {
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) throw std::runtime_error("cannot copy a glyph");
    if (strokeRadius > 0) {
        FT_Stroker_Set(Shared().stroker, std::lround(strokeRadius * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&glyph, Shared().stroker, true);
    }
    const FT_Error error = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true);
    GlyphPointer owned(glyph, FT_Done_Glyph);
    if (error != 0) throw std::runtime_error("cannot draw a glyph");
    return owned;
}

const FT_BitmapGlyphRec& Coverage(const GlyphPointer& glyph) { return *reinterpret_cast<FT_BitmapGlyph>(glyph.get()); }

/// Lays coverage over a bitmap whose top left corner is at (left, top) from the glyph's origin.
void Stamp(const FT_BitmapGlyphRec& coverage, int left, int top, Bitmap& bitmap) {
    for (int row = 0; row < static_cast<int>(coverage.bitmap.rows); ++row) {
        for (int column = 0; column < static_cast<int>(coverage.bitmap.width); ++column) {
            const int x = coverage.left - left + column, y = top - coverage.top + row;
            if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) continue;
            Bitmap::Pixel& pixel = bitmap.At(x, y);
            pixel.fill(std::max(pixel[3], coverage.bitmap.buffer[row * coverage.bitmap.pitch + column]));
        }
    }
}

}  // namespace

Glyph Find(char32_t character, FontRegion region) {
    const uint32_t key = character << 2 | static_cast<uint32_t>(region);
    auto& glyphs = Shared().glyphs;
    if (const auto known = glyphs.find(key); known != glyphs.end()) return known->second;
    Glyph found;
    if (const int face = ScriptFace(character); face >= 0) {
        const std::optional<Glyph> inFace = FindIn(face, character);
        if (!inFace) return found;
        if (inFace->index != 0) return glyphs[key] = *inFace;
    }
    for (const int first : {0, kWholeFaces}) {
        for (const int face : {first + kLatinFace, first + kLatinFace + 1 + static_cast<int>(region)}) {
            const std::optional<Glyph> inFace = FindIn(face, character);
            // The face that may have it is on its way: the character is looked for again once a face has come.
            if (!inFace) return found;
            found = *inFace;
            if (found.index != 0) return glyphs[key] = found;
        }
    }
    const std::optional<Glyph> inAlphabets = FindIn(kAlphabetsFace, character);
    if (!inAlphabets) return found;
    return glyphs[key] = inAlphabets->index != 0 ? *inAlphabets : found;
}

char32_t Composed(char32_t letter, char32_t mark) {
    hb_codepoint_t composed = 0;
    return hb_unicode_compose(hb_unicode_funcs_get_default(), letter, mark, &composed) ? composed : 0;
}

bool Shapes(int face) { return face >= kThaiFace; }

std::vector<ShapedGlyph> Shape(int face, std::span<const char32_t> codes) {
    hb_font_t* shaper = Shared().Shaper(face);
    if (!shaper) return {};
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codes.data()), static_cast<int>(codes.size()), 0,
                        static_cast<int>(codes.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const float em = kFaces[face].scale / static_cast<float>(hb_face_get_upem(hb_font_get_face(shaper)));
    std::vector<ShapedGlyph> shaped;
    float clusterAdvance = 0;
    for (unsigned i = 0; i < count; ++i) {
        shaped.push_back({infos[i].codepoint,
                          infos[i].cluster,
                          positions[i].x_advance * em,
                          {positions[i].x_offset * em, positions[i].y_offset * em}});
        clusterAdvance += shaped.back().advance;
        // The gap between letters that do not join follows a cluster's last glyph, so its marks keep their places.
        if (i + 1 == count || infos[i + 1].cluster != infos[i].cluster) {
            if (clusterAdvance > 0) shaped.back().advance += kFaces[face].spacing;
            clusterAdvance = 0;
        }
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

int Generation() {
    Library& library = Shared();
    if (!library.awaited.empty() && library.awaitedAtFrame != Time::Frame()) {
        library.awaitedAtFrame = Time::Frame();
        if (std::erase_if(library.awaited, [](const std::string& file) { return !ContentComing(file); }) > 0)
            ++library.generation;
    }
    return library.generation;
}

GlyphImage Render(int face, unsigned index, int pixelSize, float spread) {
    const FT_Face handle = Shared().Face(face);
    if (!handle) return {};
    FT_Set_Char_Size(handle, 0, std::lround(pixelSize * kFaces[face].scale * 64), 72, 72);
    if (FT_Load_Glyph(handle, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};

    const GlyphPointer outer = Rasterise(handle, spread);
    const FT_BitmapGlyphRec& extent = Coverage(outer);
    // A clear pixel all round keeps the edges smooth.
    const int left = extent.left - 1, top = extent.top + 1;
    Bitmap bitmap(extent.bitmap.width + 2, extent.bitmap.rows + 2);
    Stamp(extent, left, top, bitmap);
    if (spread > 0) Stamp(Coverage(Rasterise(handle, 0)), left, top, bitmap);

    const float em = static_cast<float>(pixelSize);
    const Rect place{{left / em, (top - bitmap.height) / em}, {(left + bitmap.width) / em, top / em}};
    return {std::move(bitmap), place};
}

}  // namespace bf::font_faces
