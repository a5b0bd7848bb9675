#include "engine/render/Painter.h"

#include <array>
#include <cstring>
#include <span>

#include "engine/render/Atlas.h"
#include "engine/render/Gpu.h"
#include "engine/render/MirrorImages.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SpritePack.h"

namespace bf {
namespace {

constexpr Rect kUnitRect{{0, 0}, {1, 1}};

/// The point that lies `fraction` of the way across a rectangle.
Vec2 PointIn(const Rect& rect, Vec2 fraction) { return rect.min + rect.Size() * fraction; }

Vec2 FractionOf(const Rect& rect, Vec2 point) {
    return {(point.x - rect.min.x) / rect.Width(), (point.y - rect.min.y) / rect.Height()};
}

bool Encloses(const Rect& outer, const Rect& inner) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

/// The transform that takes a rectangle to the unit square.
Affine ToUnitRect(const Rect& rect) { return Affine::From(rect.min, 0, rect.Size()).Inverse(); }

/// The points on the side of `through` that `normal` points to.
struct HalfPlane {
    Vec2 through;
    Vec2 normal;
};

/// A convex polygon: a rectangle, less what up to six half-planes have cut off.
struct Polygon {
    explicit Polygon(const Rect& rect)
        : points{rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}} {}

    /// `toPlane` takes the polygon's points to the space of the plane.
    void Cut(const HalfPlane& plane, const Affine& toPlane = {}) {
        const Polygon whole = *this;
        count = 0;
        for (int i = 0; i < whole.count && count + 2 <= kCapacity; ++i) {
            const Vec2 from = whole.points[i], to = whole.points[(i + 1) % whole.count];
            const float a = Dot(toPlane * from - plane.through, plane.normal);
            const float b = Dot(toPlane * to - plane.through, plane.normal);
            if (a >= 0) points[count++] = from;
            if ((a >= 0) != (b >= 0)) points[count++] = Lerp(from, to, a / (a - b));
        }
    }

    static constexpr int kCapacity = 12;
    Vec2 points[kCapacity];
    int count = 4;
};

/// What all pieces of one drawing share.
struct Stroke {
    const Rect& rect;
    const Affine& transform;
    const Paint& paint;
    std::span<const HalfPlane> cuts = {};
};

/// A picture in a texture, of which only the part `stored` has pixels.
struct Source {
    unsigned texture;
    Rect uv;
    Rect stored = kUnitRect;
    bool standIn = false;
};

/// A sprite drawn whole, over its own bounds, from one of the atlas's regions: what its pixels and its place in the
/// atlas alone decide of every such drawing, worked out once for the region.
struct WholeSprite {
    int generation = 0;  // of the atlas, when worked out; 0 when it has not been or the pixels are on their way
    bool drawn = false;  // false when the stored pixels leave nothing to draw
    Source source{};
    Rect part;               // of the source, narrowed to the stored pixels
    Rect piece;              // of the sprite's bounds, the same
    std::array<Vec2, 4> uv;  // of the piece's corners, in Polygon's order
};

/// A sprite sliced over one rectangle from one of the atlas's regions: its cells narrowed to the stored pixels and
/// their corners' texture coordinates, as AddSliced works them out, kept for the next drawing of the same.
struct SlicedSprite {
    struct Cell {
        Rect part, piece;
        std::array<Vec2, 4> uv;
    };

    const PackedSprite* packed = nullptr;
    std::array<uint32_t, 5> rectAndScale{};  // the bits of the rectangle and of the borders' scale
    Vec2 drawnSize;
    size_t key = 0;      // of the region
    int generation = 0;  // as WholeSprite's
    Source source{};
    int count = 0;
    std::array<Cell, 9> cells;
};

/// The bits of a value, as a key (the browser build's standard library has no std::bit_cast).
template <class Bits, class Value>
Bits BitsOf(const Value& value) {
    static_assert(sizeof(Bits) == sizeof(Value));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint8_t ToByte(float channel) { return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f); }

Vertex Shaded(const Paint& paint, Color color) {
    const float alpha = Clamp01(color.a);
    return {
        {},
        {},
        {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha), ToByte(paint.additive ? 0 : alpha)},
        {ToByte(paint.black.r * alpha), ToByte(paint.black.g * alpha), ToByte(paint.black.b * alpha),
         ToByte(paint.grey)}};
}

Color GradientAt(const PaintGradient& gradient, Vec2 fraction) {
    return Lerp(gradient.from, gradient.to, gradient.horizontal ? fraction.x : 1 - fraction.y);
}

/// Along one axis, narrows a piece and its source to the stored pixels. False when nothing is left.
template <float Vec2::*axis>
bool TrimAxis(const Rect& stored, Rect& piece, Rect& source) {
    const float from = source.min.*axis, length = source.max.*axis - from;
    source.min.*axis = std::max(from, stored.min.*axis);
    source.max.*axis = std::min(source.max.*axis, stored.max.*axis);
    if (source.max.*axis < source.min.*axis - 1e-5f) return false;
    if (length < 1e-5f) return true;  // borders that meet leave a middle of no width, which is still stretched
    const float start = piece.min.*axis, scale = (piece.max.*axis - start) / length;
    piece.min.*axis = start + (source.min.*axis - from) * scale;
    piece.max.*axis = start + (source.max.*axis - from) * scale;
    return true;
}

/// Where the stretched middle of a nine-slice lies, in the drawn rectangle and in the sprite.
struct Slicing {
    Slicing(Sprite sprite, const Rect& rect, float borderScale) : middle(rect) {
        if (!sprite.IsSliced()) return;
        const auto [left, top, right, bottom] = sprite.Borders();
        scale = std::min(
            {borderScale, rect.Width() / std::max(left + right, 1e-3f), rect.Height() / std::max(top + bottom, 1e-3f)});
        middle = {rect.min + Vec2{left, bottom} * scale, rect.max - Vec2{right, top} * scale};
        const Rect art{{}, sprite.Size()};
        sourceMiddle = {FractionOf(art, {left, bottom}), FractionOf(art, art.max - Vec2{right, top})};
    }

    Rect middle;
    Rect sourceMiddle = kUnitRect;
    float scale = 0;  // of the borders; 0 when there are none
};

/// One of the nine cells between a rectangle and its middle.
Rect Cell(const Rect& outer, const Rect& middle, int column, int row) {
    const Vec2 lines[] = {outer.min, middle.min, middle.max, outer.max};
    return {{lines[column].x, lines[row].y}, {lines[column + 1].x, lines[row + 1].y}};
}

HalfPlane LinearFill(const Rect& rect, FillFrom from, float amount) {
    switch (from) {
        case FillFrom::Left: return {PointIn(rect, {amount, 0}), {-1, 0}};
        case FillFrom::Right: return {PointIn(rect, {1 - amount, 0}), {1, 0}};
        case FillFrom::Bottom: return {PointIn(rect, {0, amount}), {0, -1}};
        default: return {PointIn(rect, {0, 1 - amount}), {0, 1}};
    }
}

/// The wedge between two fractions of a turn from twelve o'clock, at most half a turn apart.
std::array<HalfPlane, 2> Wedge(const Rect& rect, FillFrom from, float start, float end) {
    const Vec2 mirror{from == FillFrom::Clockwise ? 1.f : -1.f, 1};
    return {{{rect.Center(), Vec2::FromAngle(-360 * start) * mirror},
             {rect.Center(), -Vec2::FromAngle(-360 * end) * mirror}}};
}

struct Mask {
    Sprite sprite;
    Rect rect;
    Affine transform;
    bool cutOut;
};

}  // namespace

struct Painter::State {
    Gpu gpu;
    Atlas atlas{[this] { Flush(); }};
    Batch batch;
    Vec2 targetPixels;
    Rect view;
    Affine viewToTarget;
    std::vector<Rect> clips;
    std::vector<Mask> masks;
    /// By the atlas's keys of the sprites' halvings.
    std::vector<WholeSprite> wholeSprites;
    /// By a hash of the sprite, the rectangle and the borders' scale; a slot holds the last of those drawn.
    std::vector<SlicedSprite> slicedSprites;
    static constexpr size_t kSlicedSlots = 512;
    int maskGeneration = 0;  // of the atlas when the batch's mask was looked up; 0 when it has not been
    int drawCalls = 0;
    /// The colours of the paint last drawn with, as its vertices carry them: a figure's parts mostly share them.
    Paint shadedPaint;
    Vertex shaded = Shaded(shadedPaint, shadedPaint.color);
    bool shadedHasEffects = false;

    void Flush() {
        if (!batch.indices.empty()) {
            gpu.Draw(batch, atlas.Texture());
            ++drawCalls;
        }
        batch.vertices.clear();
        batch.indices.clear();
        batch.hasEffects = false;
    }

    void Begin(Vec2 pixels) {
        targetPixels = pixels;
        clips.clear();
        masks.clear();
        MaskChanged();
    }

    void MaskChanged() {
        Flush();
        batch.mask.reset();
        maskGeneration = 0;
    }

    const Rect& VisibleArea() const { return clips.empty() ? view : clips.back(); }

    float PixelsPerUnit(const Affine& transform) const {
        return std::sqrt(std::max(transform.xAxis.SqrLength(), transform.yAxis.SqrLength())) * targetPixels.y /
               std::abs(view.Height());
    }

    bool Shows(const Stroke& stroke) const {
        return stroke.paint.color.a > 0 && !stroke.rect.IsEmpty() &&
               stroke.transform.Bounds(stroke.rect).Overlaps(VisibleArea());
    }

    /// `size` is how large the whole sprite comes out, in local units.
    Source LookUp(Sprite sprite, Vec2 size, const Affine& transform) {
        const PackedSprite* packed = sprite.Packed();
        if (!packed) return {atlas.Texture(), atlas.White().uv};
        const float texelsPerUnit = std::min(packed->fullWidth / size.x, packed->fullHeight / size.y);
        const AtlasRegion& region = atlas.RegionOf(*packed, texelsPerUnit / PixelsPerUnit(transform));
        return {atlas.Texture(), region.uv, packed->stored, region.standIn};
    }

    static Vec2 DrawnSize(Sprite sprite, const Rect& rect, const Slicing& slicing) {
        return slicing.scale > 0 ? sprite.Size() * slicing.scale : rect.Size();
    }

    /// The mask's sprite lives in the atlas too, so it is looked up again after every fresh start of the atlas.
    void RefreshMask() {
        if (masks.empty() || maskGeneration == atlas.Generation()) return;
        const auto& [sprite, rect, transform, cutOut] = masks.back();
        const Slicing slicing(sprite, rect, 1);
        const Source source = LookUp(sprite, DrawnSize(sprite, rect, slicing), transform);
        batch.mask = {ToUnitRect(rect) * (viewToTarget * transform).Inverse(),
                      {FractionOf(rect, slicing.middle.min), FractionOf(rect, slicing.middle.max)},
                      slicing.sourceMiddle,
                      source.stored,
                      source.uv,
                      cutOut};
        if (rect.IsEmpty() || transform.Determinant() == 0) batch.mask->fromTarget = {{}, {}, {-1, -1}};
        // A mask whose pixels are on their way is looked up again until they have come.
        maskGeneration = source.standIn ? 0 : atlas.Generation();
    }

    /// Has both the sprite and the current mask in the atlas.
    Source SourceOf(Sprite sprite, Vec2 size, const Affine& transform) {
        if (masks.empty()) return LookUp(sprite, size, transform);
        RefreshMask();
        const Source source = LookUp(sprite, size, transform);
        RefreshMask();
        return source;
    }

    /// Whether the piece must be cut to a polygon: by the stroke's own cuts, or by a clip that does not enclose it.
    bool IsCut(const Rect& piece, const Stroke& stroke) const {
        return !stroke.cuts.empty() || (!clips.empty() && !Encloses(clips.back(), stroke.transform.Bounds(piece)));
    }

    void Clip(Polygon& polygon, const Rect& piece, const Stroke& stroke) const {
        for (const HalfPlane& cut : stroke.cuts) polygon.Cut(cut);
        if (clips.empty() || Encloses(clips.back(), stroke.transform.Bounds(piece))) return;
        const auto [min, max] = clips.back();
        for (const HalfPlane& side : {HalfPlane{min, {1, 0}}, {min, {0, 1}}, {max, {-1, 0}}, {max, {0, -1}}}) {
            polygon.Cut(side, stroke.transform);
        }
    }

    /// Draws the fraction `part` of the source over `piece`. Most pieces are whole rectangles, drawn as the polygon
    /// of their four corners would be, without one.
    void AddPiece(const Source& source, Rect part, Rect piece, const Stroke& stroke) {
        if (!TrimAxis<&Vec2::x>(source.stored, piece, part) || !TrimAxis<&Vec2::y>(source.stored, piece, part)) return;
        if (piece.IsEmpty()) return;
        if (!IsCut(piece, stroke) && !stroke.paint.gradient) {
            return AddRectangle(source.texture, piece, CornersUv(source, part, piece), stroke);
        }
        AddTrimmed(source, part, piece, stroke);
    }

    /// A piece already narrowed to the stored pixels, as a polygon.
    void AddTrimmed(const Source& source, const Rect& part, const Rect& piece, const Stroke& stroke) {
        if (!IsCut(piece, stroke)) {
            const Vec2 corners[] = {piece.min, {piece.max.x, piece.min.y}, piece.max, {piece.min.x, piece.max.y}};
            return AddPolygon(corners, source, part, piece, stroke);
        }
        Polygon polygon(piece);
        Clip(polygon, piece, stroke);
        if (polygon.count >= 3) AddPolygon({polygon.points, size_t(polygon.count)}, source, part, piece, stroke);
    }

    /// As AddStretched over the sprite's own bounds (`stroke.rect`), with what the sprite's region decides of it
    /// worked out once for the region rather than for every drawing.
    void AddWhole(Sprite sprite, const Stroke& stroke) {
        if (!Shows(stroke)) return;
        const PackedSprite* packed = sprite.Packed();
        if (!packed || !masks.empty())
            return AddPiece(SourceOf(sprite, stroke.rect.Size(), stroke.transform), kUnitRect, stroke.rect, stroke);
        const Vec2 size = stroke.rect.Size();
        const float texelsPerUnit = std::min(packed->fullWidth / size.x, packed->fullHeight / size.y);
        const size_t key = Atlas::KeyOf(*packed, texelsPerUnit / PixelsPerUnit(stroke.transform));
        if (key >= wholeSprites.size()) wholeSprites.resize(key + 1);
        WholeSprite& whole = wholeSprites[key];
        if (whole.generation != atlas.Generation()) {
            const AtlasRegion& region = atlas.RegionAt(*packed, key);
            whole.source = {atlas.Texture(), region.uv, packed->stored, region.standIn};
            whole.part = kUnitRect;
            whole.piece = stroke.rect;
            whole.drawn = TrimAxis<&Vec2::x>(packed->stored, whole.piece, whole.part) &&
                          TrimAxis<&Vec2::y>(packed->stored, whole.piece, whole.part) && !whole.piece.IsEmpty();
            if (whole.drawn) whole.uv = CornersUv(whole.source, whole.part, whole.piece);
            // Pixels on their way are looked up again until they have come.
            whole.generation = region.standIn ? 0 : atlas.Generation();
        }
        if (!whole.drawn) return;
        if (IsCut(whole.piece, stroke) || stroke.paint.gradient) {
            return AddTrimmed(whole.source, whole.part, whole.piece, stroke);
        }
        AddRectangle(whole.source.texture, whole.piece, whole.uv, stroke);
    }

    /// The paint's colours as a vertex carries them, worked out again only when they change.
    const Vertex& ShadedAsBefore(const Paint& paint) {
        if (paint.color != shadedPaint.color || paint.black != shadedPaint.black || paint.grey != shadedPaint.grey ||
            paint.additive != shadedPaint.additive) {
            shaded = Shaded(paint, paint.color);
            shadedPaint = {paint.color, paint.black, paint.grey, paint.additive};
            shadedHasEffects = shaded.effect != Bitmap::Pixel{};
        }
        return shaded;
    }

    /// The fraction `part` of the source as the texture coordinates of the rectangle's corners.
    static Rect UvOf(const Source& source, const Rect& part) {
        return {PointIn(source.uv, FractionOf(source.stored, part.min)),
                PointIn(source.uv, FractionOf(source.stored, part.max))};
    }

    /// The texture coordinates of the piece's corners, in Polygon's order, as AddPolygon works them out.
    static std::array<Vec2, 4> CornersUv(const Source& source, const Rect& part, const Rect& piece) {
        const Rect uv = UvOf(source, part);
        const Vec2 uvPerUnit{uv.Width() / piece.Width(), uv.Height() / piece.Height()};
        const Vec2 corners[] = {piece.min, {piece.max.x, piece.min.y}, piece.max, {piece.min.x, piece.max.y}};
        std::array<Vec2, 4> cornersUv;
        for (int i = 0; i < 4; ++i) cornersUv[i] = uv.min + (corners[i] - piece.min) * uvPerUnit;
        return cornersUv;
    }

    /// A whole rectangle of one colour, as nearly every piece is: its four corners and two triangles written in one
    /// go, with the same numbers as the fan of the polygon of its corners.
    void AddRectangle(unsigned texture, const Rect& piece, const std::array<Vec2, 4>& uv, const Stroke& stroke) {
        if (batch.texture != texture) Flush();
        batch.texture = texture;
        if (batch.vertices.size() + 4 > Batch::kMostVertices) Flush();
        const Affine toTarget = viewToTarget * stroke.transform;
        const Vertex plain = ShadedAsBefore(stroke.paint);
        batch.hasEffects |= shadedHasEffects;
        const Vec2 corners[] = {piece.min, {piece.max.x, piece.min.y}, piece.max, {piece.min.x, piece.max.y}};
        const auto first = static_cast<uint16_t>(batch.vertices.size());
        Vertex* vertex = batch.vertices.Append(4);
        for (int i = 0; i < 4; ++i) vertex[i] = {toTarget * corners[i], uv[i], plain.color, plain.effect};
        uint16_t* index = batch.indices.Append(6);
        index[0] = index[3] = first;
        index[1] = static_cast<uint16_t>(first + 1);
        index[2] = index[4] = static_cast<uint16_t>(first + 2);
        index[5] = static_cast<uint16_t>(first + 3);
    }

    /// Writes the vertices and the fan of triangles straight into the batch, which grows once for them.
    void AddPolygon(std::span<const Vec2> points, const Source& source, const Rect& part, const Rect& piece,
                    const Stroke& stroke) {
        if (batch.texture != source.texture) Flush();
        batch.texture = source.texture;
        const Rect uv = UvOf(source, part);
        if (batch.vertices.size() + points.size() > Batch::kMostVertices) Flush();
        const Paint& paint = stroke.paint;
        const Affine toTarget = viewToTarget * stroke.transform;
        const Vec2 uvPerUnit{uv.Width() / piece.Width(), uv.Height() / piece.Height()};
        const auto first = static_cast<uint16_t>(batch.vertices.size());
        const auto count = static_cast<uint16_t>(points.size());
        Vertex* vertex = batch.vertices.Append(count);
        const Vertex& plain = ShadedAsBefore(paint);
        batch.hasEffects |= shadedHasEffects;
        const auto corner = [&](Vec2 point, const Vertex& shade) {
            return Vertex{toTarget * point, uv.min + (point - piece.min) * uvPerUnit, shade.color, shade.effect};
        };
        if (!paint.gradient) {
            for (const Vec2 point : points) *vertex++ = corner(point, plain);
        } else {
            const PaintGradient& gradient = *paint.gradient;
            for (const Vec2 point : points) {
                *vertex++ =
                    corner(point, Shaded(paint, paint.color * GradientAt(gradient, FractionOf(stroke.rect, point))));
            }
        }
        uint16_t* index = batch.indices.Append(3 * (count - 2));
        for (int corner = first + 2; corner < first + count; ++corner) {
            *index++ = first;
            *index++ = static_cast<uint16_t>(corner - 1);
            *index++ = static_cast<uint16_t>(corner);
        }
    }

    void AddStretched(Sprite sprite, const Stroke& stroke) {
        if (Shows(stroke))
            AddPiece(SourceOf(sprite, stroke.rect.Size(), stroke.transform), kUnitRect, stroke.rect, stroke);
    }

    void AddSliced(Sprite sprite, const Stroke& stroke, float borderScale) {
        if (!Shows(stroke)) return;
        if (sprite.Packed() && masks.empty()) return AddSlicedAsBefore(sprite, stroke, borderScale);
        const Slicing slicing(sprite, stroke.rect, borderScale);
        const Source source = SourceOf(sprite, DrawnSize(sprite, stroke.rect, slicing), stroke.transform);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Rect piece = Cell(stroke.rect, slicing.middle, column, row);
                if (!piece.IsEmpty())
                    AddPiece(source, Cell(kUnitRect, slicing.sourceMiddle, column, row), piece, stroke);
            }
        }
    }

    /// As AddSliced, with the cells of the last drawing of the same sprite over the same rectangle, from the same
    /// region, as they were worked out for it.
    void AddSlicedAsBefore(Sprite sprite, const Stroke& stroke, float borderScale) {
        const PackedSprite* packed = sprite.Packed();
        const auto rectBits = BitsOf<std::array<uint32_t, 4>>(stroke.rect);
        const std::array<uint32_t, 5> rectAndScale{rectBits[0], rectBits[1], rectBits[2], rectBits[3],
                                                   BitsOf<uint32_t>(borderScale)};
        uint32_t hash = 2166136261u ^ packed->index;
        for (const uint32_t bits : rectAndScale) hash = (hash ^ bits) * 16777619u;
        if (slicedSprites.empty()) slicedSprites.resize(kSlicedSlots);
        SlicedSprite& sliced = slicedSprites[hash % kSlicedSlots];
        if (sliced.packed != packed || sliced.rectAndScale != rectAndScale) {
            sliced.packed = packed;
            sliced.rectAndScale = rectAndScale;
            sliced.drawnSize = DrawnSize(sprite, stroke.rect, Slicing(sprite, stroke.rect, borderScale));
            sliced.generation = 0;
        }
        const Vec2 size = sliced.drawnSize;
        const float texelsPerUnit = std::min(packed->fullWidth / size.x, packed->fullHeight / size.y);
        const size_t key = Atlas::KeyOf(*packed, texelsPerUnit / PixelsPerUnit(stroke.transform));
        if (sliced.generation != atlas.Generation() || sliced.key != key) {
            const AtlasRegion& region = atlas.RegionAt(*packed, key);
            sliced.source = {atlas.Texture(), region.uv, packed->stored, region.standIn};
            sliced.key = key;
            sliced.count = 0;
            const Slicing slicing(sprite, stroke.rect, borderScale);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column) {
                    SlicedSprite::Cell& cell = sliced.cells[sliced.count];
                    cell.piece = Cell(stroke.rect, slicing.middle, column, row);
                    if (cell.piece.IsEmpty()) continue;
                    cell.part = Cell(kUnitRect, slicing.sourceMiddle, column, row);
                    if (!TrimAxis<&Vec2::x>(packed->stored, cell.piece, cell.part) ||
                        !TrimAxis<&Vec2::y>(packed->stored, cell.piece, cell.part) || cell.piece.IsEmpty()) {
                        continue;
                    }
                    cell.uv = CornersUv(sliced.source, cell.part, cell.piece);
                    ++sliced.count;
                }
            }
            // Pixels on their way are looked up again until they have come.
            sliced.generation = region.standIn ? 0 : atlas.Generation();
        }
        for (int i = 0; i < sliced.count; ++i) {
            const SlicedSprite::Cell& cell = sliced.cells[i];
            if (IsCut(cell.piece, stroke) || stroke.paint.gradient) {
                AddTrimmed(sliced.source, cell.part, cell.piece, stroke);
            } else {
                AddRectangle(sliced.source.texture, cell.piece, cell.uv, stroke);
            }
        }
    }
};

Painter::Painter() : state(std::make_unique<State>()) {}

Painter::~Painter() = default;

void Painter::BeginScreen(Color background) {
    state->Begin(Screen::WindowPixels().Size());
    Gpu::TargetWindow(Screen::WindowPixels(), background);
    SetView(Screen::Window());
}

void Painter::BeginTexture(RenderTexture& texture, Color background) {
    const Vec2 exact = texture.Size() * (Screen::Viewport().Width() / Screen::kWidth);
    const Vec2 pixels{std::max(1.f, std::round(exact.x)), std::max(1.f, std::round(exact.y))};
    state->Begin(pixels);
    Gpu::TargetTexture(texture, static_cast<int>(pixels.x), static_cast<int>(pixels.y), background);
    SetView({{}, texture.Size()});
}

void Painter::SetView(const Rect& view) {
    state->view = view;
    state->viewToTarget = Affine::From({-1, -1}, 0, {2, 2}) * ToUnitRect(view);
}

const Rect& Painter::View() const { return state->view; }

void Painter::End() { state->Flush(); }

void Painter::Draw(Sprite sprite, const Affine& transform, const Paint& paint) {
    DrawStretched(sprite, sprite.Bounds(), transform, paint);
}

void Painter::DrawParts(std::span<const PaintedPart> parts, const Paint& paint) {
    Paint own = paint;
    for (const PaintedPart& part : parts) {
        own.color = paint.color * part.color;
        own.additive = paint.additive || part.additive;
        const Rect rect = part.sprite.Bounds();
        state->AddWhole(part.sprite, {rect, part.transform, own});
    }
}

void Painter::DrawStretched(Sprite sprite, const Rect& rect, const Affine& transform, const Paint& paint) {
    state->AddStretched(sprite, {rect, transform, paint});
}

void Painter::DrawSliced(Sprite sprite, const Rect& rect, const Affine& transform, const Paint& paint,
                         float borderScale) {
    state->AddSliced(sprite, {rect, transform, paint}, borderScale);
}

void Painter::DrawTiled(Sprite sprite, const Rect& rect, Vec2 tileSize, Vec2 offset, const Affine& transform,
                        const Paint& paint) {
    const Stroke stroke{rect, transform, paint};
    if (!state->Shows(stroke) || tileSize.x <= 0 || tileSize.y <= 0) return;
    const Source source = state->SourceOf(sprite, tileSize, transform);
    const Rect shown = rect.Intersection(transform.Inverse().Bounds(state->VisibleArea()));
    const Vec2 origin = rect.min + offset * tileSize;
    const Vec2 skipped = FractionOf({origin, origin + tileSize}, shown.min);
    const auto corner = [&](float column, float row) { return origin + Vec2{column, row} * tileSize; };
    for (float row = std::floor(skipped.y); corner(0, row).y < shown.max.y; ++row) {
        for (float column = std::floor(skipped.x); corner(column, 0).x < shown.max.x; ++column) {
            const Rect tile{corner(column, row), corner(column + 1, row + 1)}, piece = tile.Intersection(rect);
            state->AddPiece(source, {FractionOf(tile, piece.min), FractionOf(tile, piece.max)}, piece, stroke);
        }
    }
}

void Painter::DrawFilled(Sprite sprite, const Rect& rect, FillFrom from, float amount, const Affine& transform,
                         const Paint& paint) {
    const auto drawWithin = [&](std::span<const HalfPlane> cuts) {
        state->AddSliced(sprite, {rect, transform, paint, cuts}, 1);
    };
    if (!(amount > 0)) return;
    if (amount >= 1) {
        drawWithin({});
    } else if (from == FillFrom::Clockwise || from == FillFrom::CounterClockwise) {
        drawWithin(Wedge(rect, from, 0, std::min(amount, 0.5f)));
        if (amount > 0.5f) drawWithin(Wedge(rect, from, 0.5f, amount));
    } else {
        drawWithin(std::array{LinearFill(rect, from, amount)});
    }
}

void Painter::DrawTexture(const RenderTexture& texture, const Rect& rect, const Affine& transform, const Paint& paint) {
    const Stroke stroke{rect, transform, paint};
    if (!texture.texture || !state->Shows(stroke)) return;
    state->RefreshMask();
    state->AddPiece({texture.texture, kUnitRect}, kUnitRect, rect, stroke);
}

void Painter::DrawRegion(const AtlasRegion& region, const Rect& rect, const Affine& transform, const Paint& paint) {
    const Stroke stroke{rect, transform, paint};
    if (!state->Shows(stroke)) return;
    state->RefreshMask();
    state->AddPiece({state->atlas.Texture(), region.uv}, kUnitRect, rect, stroke);
}

void Painter::PushClip(const Rect& rect, const Affine& transform) {
    state->clips.push_back(transform.Bounds(rect).Intersection(state->VisibleArea()));
}

void Painter::PushOuterClip(const Rect& rect, const Affine& transform, const Rect& edges) {
    constexpr Vec2 kReach{0.5f, 0.5f};  // points short of an edge that still count as lying on it
    const Rect bound = CarryToEdges(state->VisibleArea(), edges, state->view, kReach).Intersection(state->view);
    state->clips.push_back(transform.Bounds(rect).Intersection(bound));
}

void Painter::PopClip() {
    if (!state->clips.empty()) state->clips.pop_back();
}

void Painter::PushMask(Sprite sprite, const Rect& rect, const Affine& transform, bool cutOut) {
    state->MaskChanged();
    state->masks.push_back({sprite, rect, transform, cutOut});
}

void Painter::PopMask() {
    state->MaskChanged();
    if (!state->masks.empty()) state->masks.pop_back();
}

bool Painter::IsVisible(const Rect& rect, const Affine& transform) const {
    return transform.Bounds(rect).Overlaps(state->VisibleArea());
}

float Painter::PixelsPerUnit(const Affine& transform) const { return state->PixelsPerUnit(transform); }

int Painter::DrawCalls() const { return state->drawCalls; }

Atlas& Painter::SharedAtlas() { return state->atlas; }

}  // namespace bf
