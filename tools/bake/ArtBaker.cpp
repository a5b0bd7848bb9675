#include "ArtBaker.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <thread>

namespace bf::bake {
namespace {

/// Raise it when the same source would bake to other pixels, so that cached sprites are drawn again.
constexpr int kCacheVersion = 1;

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

struct Trim {
    int32_t x, y, width, height;
};

template <class T>
void Append(std::string& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

Trim FindTrim(const Picture& picture, const sprite_pack::Entry& entry) {
    const Trim whole{0, 0, entry.fullWidth, entry.fullHeight};
    if (entry.tiles) return whole;
    int left = whole.width, top = whole.height, right = 0, bottom = 0;
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            if (picture.Argb(x, y) == 0) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = y + 1;
        }
    }
    if (right == 0) return whole;
    left = std::max(0, left - kTrimMargin);
    top = std::max(0, top - kTrimMargin);
    return {left, top, std::min(whole.width, right + kTrimMargin) - left,
            std::min(whole.height, bottom + kTrimMargin) - top};
}

std::string CompressedPixels(const Picture& picture, const Trim& trim) {
    std::vector<Bytef> rgba;
    rgba.reserve(size_t{4} * trim.width * trim.height);
    for (int y = trim.y; y < trim.y + trim.height; ++y) {
        for (int x = trim.x; x < trim.x + trim.width; ++x) {
            const uint32_t argb = picture.Argb(x, y);
            for (const int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<Bytef>(argb >> shift));
        }
    }
    uLongf length = compressBound(rgba.size());
    std::string compressed(length, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &length, rgba.data(), rgba.size());
    compressed.resize(length);
    return compressed;
}

/// A baked sprite is its Trim followed by its compressed pixels.
std::string Rasterise(const SpriteSource& source) {
    const Picture picture(source.entry.fullWidth, source.entry.fullHeight);
    DrawSprite(picture.context, source, source.entry.fullWidth, source.entry.fullHeight);
    cairo_surface_flush(picture.surface);
    const Trim trim = FindTrim(picture, source.entry);
    std::string baked;
    Append(baked, trim);
    return baked + CompressedPixels(picture, trim);
}

std::string BakeSprite(const SpriteSource& source, const fs::path& cacheFolder) {
    const size_t hash = std::hash<std::string>{}(source.document);
    const fs::path cached = cacheFolder / fmt::format("{:016x}-{}-{}.sprite", hash, source.entry.tiles, kCacheVersion);
    if (const auto baked = ReadFile(cached); baked && baked->size() > sizeof(Trim)) return *baked;
    const std::string baked = Rasterise(source);
    WriteFile(cached, baked);
    return baked;
}

std::vector<std::string> BakeInParallel(const std::vector<SpriteSource>& sources, const fs::path& cacheFolder) {
    std::vector<std::string> baked(sources.size());
    std::atomic<size_t> next = 0;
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

void DrawContactCell(cairo_t* context, const SpriteSource& source, int cellSize) {
    constexpr double kMargin = 4, kMaxZoom = 2;
    cairo_set_source_rgb(context, 0.47, 0.53, 0.62);
    cairo_rectangle(context, 1, 1, cellSize - 2, cellSize - 2);
    cairo_fill(context);

    cairo_text_extents_t label;
    cairo_set_font_size(context, 12);
    cairo_text_extents(context, source.name.c_str(), &label);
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

}  // namespace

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

void BakeArt(const std::vector<SpriteSource>& sources, const fs::path& cacheFolder, const fs::path& packFile) {
    const std::vector<std::string> baked = BakeInParallel(sources, cacheFolder);
    std::string entries, names, pixels;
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
        entry.dataOffset = pixels.size();
        entry.dataLength = baked[i].size() - sizeof trim;
        Append(entries, entry);
        names += sources[i].name;
        pixels.append(baked[i], sizeof trim);
    }
    std::string header;
    Append(header, sprite_pack::Header{.spriteCount = static_cast<uint32_t>(sources.size()),
                                       .nameBytes = static_cast<uint32_t>(names.size())});
    WriteFile(packFile, header + entries + names + pixels);
}

void WriteContactSheet(const std::vector<SpriteSource>& sources, int cellSize, const fs::path& pngFile) {
    if (sources.empty()) throw std::runtime_error("error: no sprite matches");
    const int count = static_cast<int>(sources.size());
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
        const Picture icon(size, size);
        DrawSprite(icon.context, source, size, size);
        WritePng(icon, folder / (name + ".png"));
    }
}

}  // namespace bf::bake
