/*
 * Compares the painter's cost of drawing many turned sprites with that of bare OpenGL, and times
 * the reading of the sprite pack. Both drawing benchmarks take their placements from the same
 * seeded generator and use the same window size, shape and sprite, so their times can be set
 * against each other. Each draws one frame before its loop, to keep first-use work out of the
 * timing.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/app/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/SpritePack.h"
#include "engine/time/Random.h"

namespace bf {
namespace {

constexpr int kWidth = 540, kHeight = 1170;
constexpr int kSprites = 2400;
constexpr Rect kShape = Rect::Around({}, {64, 64});
constexpr const char* kSprite = "app/icon";

/// Turned every way, as the parts of figures are.
std::vector<Affine> Placements() {
    // The fixed seed gives every call the same sequence, on which the comparison of the two
    // drawing benchmarks rests.
    RandomGenerator random(1);
    std::vector<Affine> placements(kSprites);
    for (Affine& placement : placements) {
        placement = Affine::From(Screen::Size() * Vec2{random.Value(), random.Value()}, random.Range(0.f, 360.f));
    }
    return placements;
}

/// With the argument 1, one of the sprites flashes, which puts the whole batch through the longer shader.
void Sprites(benchmark::State& state) {
    Window window(kWidth, kHeight);
    Painter& painter = window.GetPainter();
    const Sprite sprite = kSprite;
    const std::vector<Affine> placements = Placements();
    const auto drawFrame = [&] {
        painter.BeginScreen(Color::Clear());
        // Only the first sprite can get white here, since the loop sets black again after each
        // draw.
        Paint paint{.black = state.range(0) ? Color::White() : Color::Black()};
        for (const Affine& placement : placements) {
            painter.DrawStretched(sprite, kShape, placement, paint);
            paint.black = Color::Black();
        }
        painter.End();
        glFinish();
    };
    drawFrame();
    // The painter's count keeps running from frame to frame, so it is read after exactly one.
    state.counters["draw_calls"] = painter.DrawCalls();
    for (auto _ : state) drawFrame();
}
// Real time is reported because waiting in glFinish uses little of this thread's processor time.
BENCHMARK(Sprites)->ArgName("flash")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Leaves the program current for the draws that follow. Its single attribute carries the position
// in xy and the texture coordinate in zw, and the sampler, never set, keeps its default of texture
// unit 0.
void UseBareProgram() {
    const std::pair<GLenum, const char*> sources[] = {
        {GL_VERTEX_SHADER,
         "#version 300 es\nlayout(location = 0) in vec4 vertex; out vec2 uv;"
         "void main() { gl_Position = vec4(vertex.xy, 0.0, 1.0); uv = vertex.zw; }"},
        {GL_FRAGMENT_SHADER,
         "#version 300 es\nprecision highp float; uniform sampler2D picture; in vec2 uv; out vec4 result;"
         "void main() { result = texture(picture, uv); }"}};
    const GLuint program = glCreateProgram();
    for (const auto& [kind, source] : sources) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glUseProgram(program);
}

/// Position and texture coordinate of each triangle corner.
std::vector<Vec2> BareVertices(const Rect& uv) {
    // Scales screen positions to the range 0 to 2; subtracting 1 below moves them to clip space.
    // Half the screen's width becomes 1 and then 0, the centre.
    const Vec2 toTarget{2 / Screen::Width(), 2 / Screen::Height()};
    std::vector<Vec2> vertices;
    for (const Affine& placement : Placements()) {
        // Two triangles that share the diagonal from (0, 0) to (1, 1), so six corners for each
        // sprite.
        for (const Vec2 corner : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}) {
            vertices.push_back(placement * (kShape.min + kShape.Size() * corner) * toTarget - Vec2{1, 1});
            vertices.push_back(uv.min + uv.Size() * corner);
        }
    }
    return vertices;
}

/// The yardstick: the same picture from a ready-made buffer and the shortest possible shader.
void SpritesWithBareGl(benchmark::State& state) {
    Window window(kWidth, kHeight);
    Atlas& atlas = window.GetPainter().SharedAtlas();
    const Sprite sprite = kSprite;
    // Sprite texels per screen unit, times screen units per window pixel. A sprite 128 wide on a
    // screen 1080 units wide would give 128 / 64 * 1080 / 540 = 4.
    const float texelsPerPixel = sprite.Size().x / kShape.Width() * Screen::kWidth / kWidth;
    const std::vector<Vec2> vertices = BareVertices(atlas.RegionOf(*sprite.Packed(), texelsPerPixel).uv);
    UseBareProgram();
    glBindVertexArray(0);
    glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vec2), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // Four floats are one pair of Vec2 from BareVertices, and the stride of 0 means that the pairs
    // lie end to end.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    const auto drawFrame = [] {
        glClear(GL_COLOR_BUFFER_BIT);
        // All 2400 sprites go out in one call of 14,400 vertices, so there is no batching work
        // left to measure.
        glDrawArrays(GL_TRIANGLES, 0, kSprites * 6);
        glFinish();
    };
    drawFrame();
    for (auto _ : state) drawFrame();
}
BENCHMARK(SpritesWithBareGl)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Reading and decompressing every baked sprite's pixels, as the atlas does when it first draws each one.
void ReadEverySprite(benchmark::State& state) {
    SpritePack& pack = SpritePack::Shared();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping reads whose pixels nobody uses.
        for (const auto& [name, sprite] : pack.Sprites()) benchmark::DoNotOptimize(pack.ReadPixels(sprite));
    }
}
BENCHMARK(ReadEverySprite)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bf
