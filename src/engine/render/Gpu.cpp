/*
 * Carries out the painter's drawing in OpenGL ES. The Target functions choose and clear where
 * drawing goes, and Draw sends a batch to whichever target was bound last, so pending batches must
 * be drawn before the target changes. Colours are premultiplied from the vertices through the
 * shader to the blending. Everything here needs a current GL context.
 */
#include "engine/render/Gpu.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <stdexcept>

#include "engine/render/RenderTexture.h"

namespace bf {
namespace {

constexpr Color kLetterbox = Color::Hex(0x140e28);

// Has no #version line, because that must open the source and LinkProgram puts it in front
// together with the switches. Positions arrive in the target's -1 to 1 space and need no
// projection.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexColor;
layout(location = 3) in vec4 vertexEffect;
uniform mat3x2 toMask;
out vec2 uv;
out vec4 color;
out vec4 effect;
out vec2 maskPoint;
void main() {
    gl_Position = vec4(position, 0.0, 1.0);
    uv = vertexUv;
    color = vertexColor;
    effect = vertexEffect;
    maskPoint = toMask * vec3(position, 1.0);
})";

// maskAlpha undoes the nine-slicing with three ramps along each axis. If the mask's middle starts
// at 0.25 and the sprite's at 0.1, the point 0.125 is halfway up the first ramp and reads the
// sprite at 0.05. Points outside the mask count as alpha 0, and cutOut, 0 or 1, turns the alpha
// round. The effect colour is added in proportion to a texel's darkness, so opaque white keeps its
// colour and black takes all of it.
constexpr const char* kFragmentShader = R"(
precision highp float;
uniform sampler2D picture;
uniform sampler2D maskPicture;
uniform vec4 maskMiddle, maskSourceMiddle, maskStored, maskUv;
uniform float cutOut;
in vec2 uv;
in vec4 color;
in vec4 effect;
in vec2 maskPoint;
out vec4 result;

vec2 progress(vec2 at, vec2 from, vec2 to) { return clamp((at - from) / max(to - from, 1e-6), 0.0, 1.0); }

float maskAlpha() {
    vec2 source = progress(maskPoint, vec2(0.0), maskMiddle.xy) * maskSourceMiddle.xy +
                  progress(maskPoint, maskMiddle.xy, maskMiddle.zw) * (maskSourceMiddle.zw - maskSourceMiddle.xy) +
                  progress(maskPoint, maskMiddle.zw, vec2(1.0)) * (1.0 - maskSourceMiddle.zw);
    vec2 inside = step(0.0, maskPoint) * step(maskPoint, vec2(1.0));
    vec2 at = mix(maskUv.xy, maskUv.zw, progress(source, maskStored.xy, maskStored.zw));
    return texture(maskPicture, at).a * inside.x * inside.y;
}

void main() {
    vec4 texel = texture(picture, uv);
    result = texel * color;
#if EFFECTS
    result.rgb += (texel.a - texel.rgb) * effect.rgb;
    result.rgb = mix(result.rgb, vec3(dot(result.rgb, vec3(0.299, 0.587, 0.114))), effect.a);
#endif
#if MASK
    result *= abs(cutOut - maskAlpha());
#endif
})";

void AttachShader(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    // The result is not read here: a source that does not compile makes the link fail, and
    // LinkProgram throws.
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on until the program it is attached to is deleted.
    glDeleteShader(shader);
}

GLuint LinkProgram(bool effects, bool mask) {
    // The d format writes a bool as 0 or 1, which #if can test.
    const std::string header = fmt::format("#version 300 es\n#define EFFECTS {:d}\n#define MASK {:d}\n", effects, mask);
    const GLuint program = glCreateProgram();
    AttachShader(program, GL_VERTEX_SHADER, header + kVertexShader);
    AttachShader(program, GL_FRAGMENT_SHADER, header + kFragmentShader);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    char message[512] = {};
    glGetProgramInfoLog(program, sizeof message, nullptr, message);
    throw std::runtime_error(fmt::format("the graphics driver refused the shader: {}", message));
}

// Uniforms go to the program in use, so Draw must select this one before the call.
void SetMask(GLuint program, const GpuMask& mask, GLuint texture) {
    const auto setRect = [program](const char* name, const Rect& rect) {
        glUniform4f(glGetUniformLocation(program, name), rect.min.x, rect.min.y, rect.max.x, rect.max.y);
    };
    setRect("maskMiddle", mask.middle);
    setRect("maskSourceMiddle", mask.sourceMiddle);
    setRect("maskStored", mask.stored);
    setRect("maskUv", mask.uv);
    const auto& [x, y, origin] = mask.fromTarget;
    // Column by column, as GL expects: the two axes, then the origin.
    const float matrix[] = {x.x, x.y, y.x, y.y, origin.x, origin.y};
    glUniformMatrix3x2fv(glGetUniformLocation(program, "toMask"), 1, GL_FALSE, matrix);
    glUniform1f(glGetUniformLocation(program, "cutOut"), mask.cutOut);
    glUniform1i(glGetUniformLocation(program, "maskPicture"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Later binds must reach unit 0 again, which the picture's sampler reads by default.
    glActiveTexture(GL_TEXTURE0);
}

// The attribute remembers the array buffer bound at this moment. Byte channels are normalised, so
// 255 reaches the shader as 1.
void DescribeAttribute(GLuint location, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

// Clearing bypasses blending, so the colour is premultiplied here: red 1 at alpha 0.5 is stored as
// 0.5.
void Clear(Color color) {
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

RenderTexture::~RenderTexture() {
    if (!texture) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

Gpu::Gpu() {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    // The vertex array records this binding, so Draw gets the index buffer back by binding the
    // vertex array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    DescribeAttribute(0, 2, GL_FLOAT, offsetof(Vertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, effect));
    glEnable(GL_BLEND);
    // Suits premultiplied colours; a source alpha of 0 leaves the target in place and adds to it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

Gpu::~Gpu() {
    for (const auto& pair : programs) {
        // Variants that were never needed are still 0, which GL ignores.
        for (const GLuint program : pair) glDeleteProgram(program);
    }
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

unsigned Gpu::CreateTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    ResizeTexture(texture, width, height);
    // The default filter expects mipmaps; without them the texture would be incomplete and could
    // not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void Gpu::ResizeTexture(unsigned texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void Gpu::TargetWindow(const Rect& viewport, Color background) {
    const int x = static_cast<int>(viewport.min.x), y = static_cast<int>(viewport.min.y);
    const int width = static_cast<int>(viewport.Width()), height = static_cast<int>(viewport.Height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, width, height);
    // Clearing ignores the viewport, so this fills the whole window; the background below needs
    // the scissor to stay inside.
    Clear(kLetterbox);
    if (background.a == 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    Clear(background);
    // Left on, the scissor would also confine later clears and drawing, those into textures
    // included.
    glDisable(GL_SCISSOR_TEST);
}

void Gpu::TargetTexture(RenderTexture& target, int width, int height, Color background) {
    if (!target.framebuffer) glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    if (width != target.pixelWidth || height != target.pixelHeight) {
        // On first use the name is 0, which GL ignores. A new texture must be attached again,
        // while the framebuffer is kept.
        glDeleteTextures(1, &target.texture);
        target.texture = CreateTexture(width, height);
        target.pixelWidth = width;
        target.pixelHeight = height;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    }
    glViewport(0, 0, width, height);
    Clear(background);
}

Bitmap Gpu::ReadWindow(int width, int height) {
    Bitmap bitmap(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    // GL returns the bottom row first and a Bitmap starts at the top. Of 5 rows, 0 and 4 and then
    // 1 and 3 change places, and the middle one stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + width, &bitmap.At(0, height - 1 - y));
    }
    // Blending can leave any alpha in the window, so the picture is made opaque.
    for (Bitmap::Pixel& pixel : bitmap.pixels) pixel[3] = 255;
    return bitmap;
}

// Each variant is linked when first drawn with, so a refused shader throws from Draw.
unsigned Gpu::Program(bool effects, bool mask) {
    unsigned& program = programs[effects][mask];
    if (!program) program = LinkProgram(effects, mask);
    return program;
}

void Gpu::Draw(const Batch& batch, unsigned maskTexture) {
    const GLuint program = Program(batch.hasEffects, batch.mask.has_value());
    glUseProgram(program);
    if (batch.mask) SetMask(program, *batch.mask, maskTexture);
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glBindVertexArray(vertexArray);
    // Unlike the index buffer, this binding is not part of the vertex array and has to be made
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, batch.vertices.size() * sizeof(Vertex), batch.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.indices.size() * sizeof(uint16_t), batch.indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace bf
