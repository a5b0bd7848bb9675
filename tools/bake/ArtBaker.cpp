/*
 * Turns cut-out SVG sprites into a sprite pack, and can also draw them as a contact sheet or an
 * application icon. BakeArt first gets each sprite's trim and compressed pixels from
 * BakeInParallel, which takes them from the cache folder or has DrawSprite draw them and then
 * caches them. It then asks PartsOf which part each sprite belongs to and joins the pixels part by
 * part. The sources, baked sprites and parts share one index, so their order must stay the same.
 * The pack's index file is written last, after the parts that it lists.
 */
#include "ArtBaker.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <zstd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <regex>
#include <set>
#include <thread>
#include <unordered_map>

namespace bf::bake {
namespace {

/// Raise it when the same source would bake to other pixels, so that cached sprites are drawn again.
constexpr int kCacheVersion = 2;
/// zstd's strongest ordinary level: a fifth smaller than zlib's streams, drawn once per sprite into the cache, and read
/// as fast at any level.
constexpr int kCompressionLevel = 19;

/// The game halves sprites that it draws small; this much empty margin keeps their edges soft.
constexpr int kTrimMargin = 4;

/// A cairo surface with its drawing context.
struct Picture {
    Picture(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), context(cairo_create(surface)) {}
    Picture(const Picture&) = delete;
    ~Picture() {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }

    uint32_t Argb(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const uint32_t*>(row)[x];
    }

    cairo_surface_t* surface;
    cairo_t* context;
};

// In pixels of the full drawing. The cache files and BakeArt's memcpy both rely on these 16 bytes,
// so a change of fields also needs a new kCacheVersion.
struct Trim {
    int32_t x, y, width, height;
};

template <class T>
void Append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Finds the box around the pixels that are not empty, then widens it by kTrimMargin but not past
// the picture's edge. In a picture 100 wide with ink in columns 10 to 49, left is 10 and right is
// 50, so the trim begins at 6 and is 54 - 6 = 48 wide.
Trim FindTrim(const Picture& picture, const sprite_pack::Entry& entry) {
    const Trim whole{0, 0, entry.fullWidth, entry.fullHeight};
    // A sprite that tiles keeps its empty border, which is part of the pattern when it repeats.
    if (entry.tiles) return whole;
    int left = whole.width, top = whole.height, right = 0, bottom = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            // Cairo's ARGB32 has its colours multiplied by alpha, so a fully transparent pixel is
            // zero as a whole.
            if (picture.Argb(x, y) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    // Nothing was drawn, so left and top still hold the far edges and make no box.
    if (right == 0) return whole;
    left = std::max(0, left - kTrimMargin);
    top = std::max(0, top - kTrimMargin);
    return {left, top, std::min(whole.width, right + kTrimMargin) - left,
            std::min(whole.height, bottom + kTrimMargin) - top};
}

std::string CompressedPixels(const Picture& picture, const Trim& trim) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t{4} * trim.width * trim.height);
    for (int y = trim.y; y < trim.y + trim.height; ++y) {
        for (int x = trim.x; x < trim.x + trim.width; ++x) {
            const uint32_t argb = picture.Argb(x, y);
            // The shifts pick red, green, blue and alpha in turn: 0x80402010 becomes the bytes 40
            // 20 10 80. The colours stay multiplied by alpha.
            for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<uint8_t>(argb >> shift));
        }
    }
    std::string compressed(ZSTD_compressBound(rgba.size()), '\0');
    const size_t length =
        ZSTD_compress(compressed.data(), compressed.size(), rgba.data(), rgba.size(), kCompressionLevel);
    if (ZSTD_isError(length))
        throw std::runtime_error(std::string("error: cannot compress: ") + ZSTD_getErrorName(length));
    compressed.resize(length);
    return compressed;
}

/// A baked sprite is its Trim followed by its compressed pixels.
std::string Rasterise(const SpriteSource& source) {
    const Picture picture(source.entry.fullWidth, source.entry.fullHeight);
    DrawSprite(picture.context, source, source.entry.fullWidth, source.entry.fullHeight);
    // Cairo may hold back drawing until a flush, and FindTrim reads the surface's memory directly.
    cairo_surface_flush(picture.surface);
    const Trim trim = FindTrim(picture, source.entry);
    std::string baked;
    Append(baked, trim);
    return baked + CompressedPixels(picture, trim);
}

std::string BakeSprite(const SpriteSource& source, const fs::path& cacheFolder) {
    const size_t hash = std::hash<std::string>{}(source.document);
    // The document holds the baked width and height, so its hash changes with them. `tiles` is not
    // in the document yet decides the trim, so the file name carries it.
    const fs::path cached = cacheFolder / fmt::format("{:016x}-{}-{}.sprite", hash, source.entry.tiles, kCacheVersion);
    // A file no longer than a Trim holds no pixels, so the sprite is drawn again.
    if (const auto baked = ReadFile(cached); baked && baked->size() > sizeof(Trim)) return *baked;
    const std::string baked = Rasterise(source);
    WriteFile(cached, baked);
    return baked;
}

// Each worker takes the next free index until none is left, so a few slow sprites do not hold up
// the rest. Results land at their source's index, whatever order they finish in.
std::vector<std::string> BakeInParallel(const std::vector<SpriteSource>& sources, const fs::path& cacheFolder) {
    std::vector<std::string> baked(sources.size());
    std::atomic<size_t> next = 0;
    // Declared after `baked` and `next`: if get() throws, the futures are destroyed first, and a
    // future from std::async waits for its thread, so no worker outlives what it refers to.
    // hardware_concurrency may return 0, hence the minimum of one.
    std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
    for (auto& worker : workers) {
        worker = std::async(std::launch::async, [&] {
            for (size_t i = next++; i < sources.size(); i = next++) baked[i] = BakeSprite(sources[i], cacheFolder);
        });
    }
    for (auto& worker : workers) worker.get();
    return baked;
}

void WritePng(const Picture& picture, const fs::path& pngFile) {
    if (cairo_surface_write_to_png(picture.surface, pngFile.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("error: cannot write " + pngFile.string());
    }
}

// Leaves the origin moved and a clip set, so the caller has to save and restore the context around
// it.
void DrawContactCell(cairo_t* context, const SpriteSource& source, int cellSize) {
    constexpr double kMargin = 4, kMaxZoom = 2;
    cairo_set_source_rgb(context, 0.47, 0.53, 0.62);
    cairo_rectangle(context, 1, 1, cellSize - 2, cellSize - 2);
    cairo_fill(context);

    cairo_text_extents_t label;
    cairo_set_font_size(context, 12);
    cairo_text_extents(context, source.name.c_str(), &label);
    // Shrinks a label that is too long: a cell of 128 has room for 120, so a label 160 wide is set
    // at 12 * 0.75 = 9.
    cairo_set_font_size(context, 12 * std::min(1.0, (cellSize - 2 * kMargin) / label.x_advance));
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_move_to(context, kMargin, cellSize + 12);
    cairo_show_text(context, source.name.c_str());

    const double zoom =
        std::min(kMaxZoom, (cellSize - 2 * kMargin) / std::max(source.entry.width, source.entry.height));
    const double width = source.entry.width * zoom, height = source.entry.height * zoom;
    cairo_translate(context, (cellSize - width) / 2, (cellSize - height) / 2);
    cairo_new_path(context);
    cairo_rectangle(context, 0, 0, width, height);
    cairo_clip(context);
    cairo_set_source_rgb(context, 0.53, 0.59, 0.68);
    cairo_paint(context);
    DrawSprite(context, source, width, height);
}

/// The sheet whose sprites the rig baker draws: one portrait or one figure's part each.
constexpr std::string_view kRigSheet = "portrait";

/// Which part each sprite's pixels go to: what a figure is drawn from goes with the first figure (by file name) that
/// uses it, a portrait with the others of its subject ("unit_4_A" and "unit_4_A_framed" as "portrait-unit_4"), and
/// everything else with its sheet.
std::vector<std::string> PartsOf(const std::vector<SpriteSource>& sources, const fs::path& skeletonFolder) {
    // The keys are views into the names in `sources`, which outlive this map. An empty value means
    // that no figure has claimed the sprite.
    std::unordered_map<std::string_view, std::string> figures;
    for (const SpriteSource& source : sources) figures.emplace(source.name, std::string());
    const auto skeletons = skeletonFolder.empty() ? std::vector<fs::path>() : FindFiles(skeletonFolder, ".json");
    for (const fs::path& skeleton : skeletons) {
        const std::string text = ReadFile(skeleton).value_or("");
        // Takes the quotes in pairs without parsing the JSON, and looks up each string between
        // them, key or value, as a sprite name.
        for (size_t start = text.find('"'); start != std::string::npos;) {
            const size_t end = text.find('"', start + 1);
            if (end == std::string::npos) break;
            const auto sprite = figures.find(std::string_view(text).substr(start + 1, end - start - 1));
            // The first figure keeps the sprite. FindFiles sorts, so the choice does not depend on
            // the order in which the folder is listed.
            if (sprite != figures.end() && sprite->second.empty())
                sprite->second = "figure-" + skeleton.stem().string();
            start = text.find('"', end + 1);
        }
    }
    static const std::regex subject(R"(^([a-z]+_[0-9]+))");
    std::vector<std::string> parts;
    for (const SpriteSource& source : sources) {
        // Relies on the slash that Sheet::Cut puts in each name: "portrait/unit_4_A" gives the
        // sheet "portrait" and the id "unit_4_A", and, if no figure uses it, the part
        // "portrait-unit_4".
        const std::string sheet = source.name.substr(0, source.name.find('/'));
        const std::string id = source.name.substr(sheet.size() + 1);
        std::smatch match;
        if (const std::string& figure = figures.at(source.name); !figure.empty()) {
            parts.push_back(figure);
        } else if (sheet == kRigSheet && std::regex_search(id, match, subject)) {
            parts.push_back(sheet + "-" + match[1].str());
        } else {
            parts.push_back(sheet);
        }
    }
    return parts;
}

}  // namespace

// Stretches the document over the viewport, so callers may ask for other sizes than the baked one.
// A document that cannot be read and one that cannot be drawn both leave `error` set and end as a
// SourceError at the sprite's own line.
void DrawSprite(cairo_t* context, const SpriteSource& source, double width, double height) {
    GError* error = nullptr;
    const auto* bytes = reinterpret_cast<const guint8*>(source.document.data());
    if (RsvgHandle* handle = rsvg_handle_new_from_data(bytes, source.document.size(), &error)) {
        const RsvgRectangle viewport{0, 0, width, height};
        rsvg_handle_render_document(handle, context, &viewport, &error);
        g_object_unref(handle);
    }
    if (!error) return;
    const std::string message = error->message;
    g_error_free(error);
    throw SourceError(source.file, source.line, message);
}

void BakeArt(const std::vector<SpriteSource>& sources, const fs::path& cacheFolder, const fs::path& packFile,
             const fs::path& skeletonFolder) {
    const std::vector<std::string> baked = BakeInParallel(sources, cacheFolder);
    const std::vector<std::string> parts = PartsOf(sources, skeletonFolder);
    // Sorted and without repeats, so a name's position here is its part number, both in the
    // entries and in `pixels`.
    const std::set<std::string> partNames(parts.begin(), parts.end());
    std::vector<std::string> pixels(partNames.size());  // by part, in the order of their names
    std::string entries, names;
    for (size_t i = 0; i < sources.size(); ++i) {
        Trim trim;
        std::memcpy(&trim, baked[i].data(), sizeof trim);
        sprite_pack::Entry entry = sources[i].entry;
        entry.trimX = trim.x;
        entry.trimY = trim.y;
        entry.trimWidth = trim.width;
        entry.trimHeight = trim.height;
        entry.nameOffset = names.size();
        entry.nameLength = sources[i].name.size();
        entry.part = static_cast<uint32_t>(std::distance(partNames.begin(), partNames.find(parts[i])));
        std::string& part = pixels[entry.part];
        // Taken before the pixels are appended: two sprites of 300 and 200 compressed bytes in one
        // part get the offsets 0 and 300. The Trim is not counted, since its numbers are already
        // in the entry.
        entry.dataOffset = part.size();
        entry.dataLength = baked[i].size() - sizeof trim;
        Append(entries, entry);
        names += sources[i].name;
        part.append(baked[i], sizeof trim);
    }
    std::string partList;
    const fs::path folder = packFile.parent_path();
    // Has to come before the loop below; it clears out what an earlier bake left in that folder.
    fs::remove_all(folder / "sprites");
    for (size_t part = 0; const std::string& name : partNames) {
        partList += name + '\0';
        WriteFile(folder / sprite_pack::PartFile(name), pixels[part++]);
    }
    std::string header;
    Append(header, sprite_pack::Header{.spriteCount = static_cast<uint32_t>(sources.size()),
                                       .nameBytes = static_cast<uint32_t>(names.size()),
                                       .partCount = static_cast<uint32_t>(pixels.size()),
                                       .partNameBytes = static_cast<uint32_t>(partList.size())});
    WriteFile(packFile, header + entries + names + partList);
}

void WriteContactSheet(const std::vector<SpriteSource>& sources, int cellSize, const fs::path& pngFile) {
    if (sources.empty()) throw std::runtime_error("error: no sprite matches");
    const int count = static_cast<int>(sources.size());
    // Aims at one and a half times as many columns as rows: 10 sprites give the root of 15,
    // rounded up to 4 columns, and then 3 rows. The limit by count keeps a single sprite from
    // getting 2 columns.
    const int columns = std::min(count, static_cast<int>(std::ceil(std::sqrt(count * 1.5))));
    const int rowHeight = cellSize + 18;
    const Picture sheet(columns * cellSize, (count + columns - 1) / columns * rowHeight);
    cairo_set_source_rgb(sheet.context, 0.13, 0.11, 0.2);
    cairo_paint(sheet.context);
    for (int i = 0; i < count; ++i) {
        cairo_save(sheet.context);
        cairo_translate(sheet.context, i % columns * cellSize, i / columns * rowHeight);
        DrawContactCell(sheet.context, sources[i], cellSize);
        cairo_restore(sheet.context);
    }
    WritePng(sheet, pngFile);
}

void WriteIcon(const SpriteSource& source, const std::string& name, const std::vector<int>& sizes,
               const fs::path& themeFolder) {
    const fs::path scalable = themeFolder / "scalable/apps";
    fs::create_directories(scalable);
    WriteFile(scalable / (name + ".svg"), source.document);
    for (const int size : sizes) {
        const fs::path folder = themeFolder / fmt::format("{0}x{0}/apps", size);
        fs::create_directories(folder);
        // Each size is drawn afresh from the document, and a sprite that is not square is
        // stretched to fill the icon.
        const Picture icon(size, size);
        DrawSprite(icon.context, source, size, size);
        WritePng(icon, folder / (name + ".png"));
    }
}

}  // namespace bf::bake
