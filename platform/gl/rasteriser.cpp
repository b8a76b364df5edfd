/*
 * Draws points, lines and triangles with OpenGL into an off-screen colour and depth texture, and
 * copies 16-bit pictures in and out of them. One heap object holds the context, its GL names and
 * the waiting vertices; passes need a successful `start`, since `gl()` reads through that object.
 * `draw` only collects vertices while state and primitive stay the same, and loads, clears and
 * reads first send them off through `drawWaiting`. The framebuffer, program, vertex array and
 * vertex buffer are bound once during `start` and stay bound, which later calls rely on.
 */
#include "platform/gl/rasteriser.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>

#include "platform/gl/opengl.h"
#include "platform/gl/shaders.h"

namespace platform::rasteriser {
namespace {

// Holds for 565 colour and for 16-bit depth alike. It turns a pitch in bytes into a row length in
// pixels.
constexpr int kBytesPerPixel = 2;

// These three tables are indexed by the numeric value of an enumerator through `lookUp`, so their
// order must follow the enumerations.
constexpr std::array<GLenum, 3> kPrimitives = {GL_POINTS, GL_LINES, GL_TRIANGLES};
constexpr std::array<GLenum, 3> kDepthTests = {GL_ALWAYS, GL_LEQUAL, GL_GEQUAL};
constexpr std::array<GLenum, 10> kBlendFactors = {
    GL_ONE,  GL_ZERO,      GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
    GL_ZERO, GL_SRC_COLOR, GL_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_DST_COLOR};

struct Uniforms {
    GLint pixelsToClip = 0;
    GLint textureBlend = 0;
    GLint dropTransparent = 0;
    GLint fog = 0;
};

struct BackEnd {
    std::unique_ptr<OpenGl> gl;
    Uniforms uniforms;
    std::array<std::array<GLuint, 2>, 2> samplers{};  // [bilinear][wrap]
    GLuint colourBuffer = 0;
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
    // Keyed by the shared pointer itself: an entry keeps its texels alive and stands for one
    // object, whatever that contains.
    std::map<RasterTexture, GLuint> textures;

    // Consecutive draws with one state go to OpenGL together, since the layers above send single triangles.
    RasterState waitingState;
    RasterPrimitive waitingPrimitive = RasterPrimitive::Triangles;
    std::vector<RasterVertex> waiting;
};

// On the heap and never destroyed at exit: the program's own exit handlers still call in, in no order that we control.
BackEnd* backEnd = nullptr;

OpenGl& gl() {
    return *backEnd->gl;
}

template <typename Table, typename Enum>
GLenum lookUp(const Table& table, Enum value) {
    return table[static_cast<size_t>(value)];
}

std::array<float, 4> toFloats(uint32_t rgb, float alpha) {
    // 0xFF8000 gives 1, about 0.502 and 0; bits above the low 24 are ignored.
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
}

bool buildProgram() {
    const GLuint program = gl().CreateProgram();
    for (const auto& [kind, source] :
         {std::pair{GL_VERTEX_SHADER, kVertexShader}, std::pair{GL_FRAGMENT_SHADER, kFragmentShader}}) {
        const GLuint shader = gl().CreateShader(kind);
        gl().ShaderSource(shader, 1, &source, nullptr);
        gl().CompileShader(shader);
        gl().AttachShader(program, shader);
    }
    gl().LinkProgram(program);
    GLint linked = GL_FALSE;
    gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
    // A shader that failed to compile makes the link fail too, so this check covers both stages.
    if (!linked) return false;
    // Uniform calls act on the program in use, so this must precede `resizeFramebuffer`, which
    // sets `pixelsToClip`.
    gl().UseProgram(program);
    backEnd->uniforms = {.pixelsToClip = gl().GetUniformLocation(program, "pixelsToClip"),
                         .textureBlend = gl().GetUniformLocation(program, "textureBlend"),
                         .dropTransparent = gl().GetUniformLocation(program, "dropTransparent"),
                         .fog = gl().GetUniformLocation(program, "fog")};
    return true;
}

// The vertex array remembers which buffer was bound at each attribute call. `drawWaiting` refills
// that same buffer, so the layout is described once and neither name needs keeping.
void describeVertices() {
    GLuint name = 0;
    gl().GenVertexArrays(1, &name);
    gl().BindVertexArray(name);
    gl().GenBuffers(1, &name);
    gl().BindBuffer(GL_ARRAY_BUFFER, name);
    const auto attribute = [](GLuint location, GLint size, GLenum type, size_t offset) {
        gl().EnableVertexAttribArray(location);
        // Bytes are normalised to the range 0 to 1, which GL_BGRA requires. On a little-endian
        // machine 0xAARRGGBB lies in memory as blue, green, red, alpha, hence that order.
        gl().VertexAttribPointer(location, size, type, type != GL_FLOAT, sizeof(RasterVertex),
                                 reinterpret_cast<const void*>(offset));
    };
    attribute(0, 4, GL_FLOAT, offsetof(RasterVertex, x));
    attribute(1, GL_BGRA, GL_UNSIGNED_BYTE, offsetof(RasterVertex, colour));
    attribute(2, GL_BGRA, GL_UNSIGNED_BYTE, offsetof(RasterVertex, specular));
    attribute(3, 2, GL_FLOAT, offsetof(RasterVertex, u));
}

// Sampler objects override a texture's own filter and wrap settings, so one texture serves all
// four combinations. Their minifying filters use no mip levels, without which a texture that has
// only level 0 would count as incomplete.
void makeSamplers() {
    for (const bool bilinear : {false, true}) {
        for (const bool wrap : {false, true}) {
            GLuint& sampler = backEnd->samplers[bilinear][wrap];
            gl().GenSamplers(1, &sampler);
            for (const GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
                gl().SamplerParameteri(sampler, filter, bilinear ? GL_LINEAR : GL_NEAREST);
            }
            for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
                gl().SamplerParameteri(sampler, axis, wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE);
            }
        }
    }
}

void resizeFramebuffer(int width, int height) {
    backEnd->width = width;
    backEnd->height = height;
    gl().BindTexture(GL_TEXTURE_2D, backEnd->colourBuffer);
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, backEnd->colourBuffer, 0);
    gl().BindTexture(GL_TEXTURE_2D, backEnd->depthBuffer);
    gl().TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, backEnd->depthBuffer, 0);
    gl().Viewport(0, 0, width, height);
    // The vertex shader multiplies by this and subtracts 1: in a picture 640 wide, x = 320 becomes
    // 320 * 2 / 640 - 1 = 0, the centre.
    gl().Uniform2f(backEnd->uniforms.pixelsToClip, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
}

bool makeFramebuffer() {
    GLuint framebuffer = 0;
    gl().GenFramebuffers(1, &framebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl().GenTextures(1, &backEnd->colourBuffer);
    gl().GenTextures(1, &backEnd->depthBuffer);
    // Attachments need a size before the framebuffer can be complete; `begin` brings the real one.
    resizeFramebuffer(1, 1);
    return gl().CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool prepareContext() {
    if (!backEnd->gl || !buildProgram() || !makeFramebuffer()) return false;
    describeVertices();
    makeSamplers();
    gl().Disable(GL_DITHER);
    // Stays on, because OpenGL writes no depth while the test is disabled. Draws without a test
    // use GL_ALWAYS.
    gl().Enable(GL_DEPTH_TEST);
    gl().Enable(GL_SCISSOR_TEST);
    // With OpenGL's default alignment of 4, a row of three 16-bit pixels would be stepped over as
    // 8 bytes instead of 6.
    gl().PixelStorei(GL_PACK_ALIGNMENT, kBytesPerPixel);
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, kBytesPerPixel);
    return true;
}

void forgetAbandonedTextures() {
    std::erase_if(backEnd->textures, [](const auto& entry) {
        // The map itself holds one reference, so a count of 1 means that no state or texture table
        // uses the texels any more.
        if (entry.first.use_count() > 1) return false;
        gl().DeleteTextures(1, &entry.second);
        return true;
    });
}

void bindTexture(const RasterTexture& texture) {
    if (!texture) {
        gl().BindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    const auto [entry, isNew] = backEnd->textures.try_emplace(texture);
    if (isNew) gl().GenTextures(1, &entry->second);
    gl().BindTexture(GL_TEXTURE_2D, entry->second);
    // Texels are uploaded once per object. Changed texels must therefore arrive in a new object,
    // as `fill` in the PowerVR textures provides.
    if (isNew) {
        gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                        texture->argb.data());
    }
}

// Cuts the area to the picture. As right is clamped to no less than left, the size cannot go
// negative, which OpenGL would reject: 600 to 700 in a width of 640 gives 40 columns, and 700 to
// 800 gives none.
void setScissor(const RasterRect& area) {
    const int left = std::clamp(area.left, 0, backEnd->width);
    const int top = std::clamp(area.top, 0, backEnd->height);
    gl().Scissor(left, top, std::clamp(area.right, left, backEnd->width) - left,
                 std::clamp(area.bottom, top, backEnd->height) - top);
}

void apply(const RasterState& state) {
    bindTexture(state.texture);
    // The shader's `texels` uniform is never set and keeps its initial value 0, the unit named
    // here.
    gl().BindSampler(0, backEnd->samplers[state.bilinear][state.wrap]);
    const Uniforms& uniforms = backEnd->uniforms;
    gl().Uniform1i(uniforms.textureBlend, state.texture ? static_cast<int>(state.textureBlend) : kShaderNoTexture);
    gl().Uniform1i(uniforms.dropTransparent, state.dropTransparent);
    gl().Uniform4fv(uniforms.fog, 1, toFloats(state.fogColour, state.fog ? 1.0f : 0.0f).data());
    gl().DepthFunc(lookUp(kDepthTests, state.depthTest));
    gl().DepthMask(state.depthWrite);
    // One and Zero simply replace the destination, so blending can be off with the same result.
    const bool opaque = state.sourceFactor == BlendFactor::One && state.destinationFactor == BlendFactor::Zero;
    (opaque ? gl().Disable : gl().Enable)(GL_BLEND);
    gl().BlendFunc(lookUp(kBlendFactors, state.sourceFactor), lookUp(kBlendFactors, state.destinationFactor));
    setScissor(state.scissor);
}

void drawWaiting() {
    std::vector<RasterVertex>& waiting = backEnd->waiting;
    if (waiting.empty()) return;
    // Applied for each batch, because uploads and clears in between change the texture binding,
    // the scissor and the depth mask.
    apply(backEnd->waitingState);
    gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(waiting.size() * sizeof(RasterVertex)), waiting.data(),
                    GL_STREAM_DRAW);
    gl().DrawArrays(lookUp(kPrimitives, backEnd->waitingPrimitive), 0, static_cast<GLsizei>(waiting.size()));
    waiting.clear();
}

// Expects a cull mode other than None. The corners (0, 0), (10, 0), (0, 10) give 10 * 10 - 0 * 0 =
// 100, which is clockwise. Triangles without area are kept in either mode.
bool isCulled(RasterCull cull, const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    // With y growing downwards, a positive area is clockwise.
    const double area = double{b.x - a.x} * (c.y - a.y) - double{c.x - a.x} * (b.y - a.y);
    return cull == RasterCull::Clockwise ? area > 0 : area < 0;
}

void upload(GLuint buffer, const RasterImage& image, GLenum format, GLenum type) {
    // Earlier draws must land before the new picture covers them.
    drawWaiting();
    gl().BindTexture(GL_TEXTURE_2D, buffer);
    gl().PixelStorei(GL_UNPACK_ROW_LENGTH, image.pitch / kBytesPerPixel);
    gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, format, type, image.pixels);
    // 0 means the width of the image itself, which `bindTexture` counts on for its tightly packed
    // texels.
    gl().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void download(const RasterImage& image, GLenum format, GLenum type) {
    drawWaiting();
    // This may stay set, since pixels are read back only here.
    gl().PixelStorei(GL_PACK_ROW_LENGTH, image.pitch / kBytesPerPixel);
    gl().ReadPixels(0, 0, image.width, image.height, format, type, image.pixels);
}

}  // namespace

bool start() {
    if (backEnd) return true;
    backEnd = new BackEnd;
    backEnd->gl = OpenGl::create();
    // `stop` removes the half-built object, so `started` then answers false and a later `start`
    // tries afresh.
    if (!prepareContext()) stop();
    return started();
}

void stop() {
    delete backEnd;
    backEnd = nullptr;
}

bool started() {
    return backEnd != nullptr;
}

void begin(int width, int height) {
    gl().makeCurrent();
    // Vertices left over from a pass that never reached `finish` are dropped.
    backEnd->waiting.clear();
    // Also lets go of the last state's texture. This has to come before the count of references is
    // checked.
    backEnd->waitingState = {};
    forgetAbandonedTextures();
    if (width != backEnd->width || height != backEnd->height) resizeFramebuffer(width, height);
}

void loadColour(const RasterImage& picture) {
    upload(backEnd->colourBuffer, picture, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
}

void loadDepth(const RasterImage& depths) {
    upload(backEnd->depthBuffer, depths, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
}

void clearColour(const RasterRect& area, uint32_t rgb) {
    drawWaiting();
    setScissor(area);
    gl().ClearBufferfv(GL_COLOR, 0, toFloats(rgb, 1).data());
}

void clearDepth(const RasterRect& area, float depth) {
    drawWaiting();
    setScissor(area);
    // Depth clears obey the depth mask, which the last batch may have turned off.
    gl().DepthMask(GL_TRUE);
    gl().ClearBufferfv(GL_DEPTH, 0, &depth);
}

void draw(const RasterState& state, RasterPrimitive primitive, std::span<const RasterVertex> vertices) {
    // The waiting vertices belong to the old state, so they go out before it is replaced.
    if (primitive != backEnd->waitingPrimitive || state != backEnd->waitingState) {
        drawWaiting();
        backEnd->waitingPrimitive = primitive;
        backEnd->waitingState = state;
    }
    std::vector<RasterVertex>& waiting = backEnd->waiting;
    if (primitive != RasterPrimitive::Triangles || state.cull == RasterCull::None) {
        waiting.insert(waiting.end(), vertices.begin(), vertices.end());
        return;
    }
    // Culling happens here and not in OpenGL. One or two vertices after the last whole triangle
    // are ignored.
    for (; vertices.size() >= 3; vertices = vertices.subspan(3)) {
        if (isCulled(state.cull, vertices[0], vertices[1], vertices[2])) continue;
        waiting.insert(waiting.end(), vertices.begin(), vertices.begin() + 3);
    }
}

void readDepth(const RasterImage& depths) {
    download(depths, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT);
}

void finish(const RasterImage& picture) {
    download(picture, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
}

}  // namespace platform::rasteriser
