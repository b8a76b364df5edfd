/*
 * Steps texture references through the frames of their animations as the timer runs.
 * R3DTEX_buildanim takes the animation's number from a bound reference's shape, gathers the
 * matching frames from the shape files and stores them in one fixed table. R3DTEX_animate later
 * walks that table and writes the due frame back into the object. The table holds bare pointers to
 * references, shapes, entries and polygons, so an object must be bound first and must keep its
 * polygons in place until R3DTEX_animreset.
 */
#include "game/present/textures/texture_animation.h"

#include <algorithm>

#include "game/present/pipeline/pipeline.h"
#include "lib/win/core/timer.h"

namespace {

constexpr size_t kMostAnimations = 10;
constexpr int32_t kMostFrames = 10;
constexpr size_t kMostAnimatedPolygons = 20;
// Nine digits reach at most 999,999,999, which an int32_t still holds; a tenth could overflow it.
constexpr int kMostDigits = 9;
constexpr int64_t kTicksPerDurationUnit = 12;

struct AnimationFrame {
    ShapeRecord* shape = nullptr;
    const TextureEntry* entry = nullptr;
    // A nine-digit count times 12 goes past 32 bits, hence the wide type.
    int64_t duration = 0;  // timer ticks
};

struct AnimatedPolygon {
    PCOBPolygon* polygon = nullptr;
    TextureCorners offset;  // of its coordinates from the corners of whichever frame is shown
};

struct TextureAnimation {
    TextureRef* reference = nullptr;
    std::array<AnimationFrame, kMostFrames> frames{};
    int32_t frameCount = 0;
    int32_t current = 0;
    uint32_t lastChange = 0;
    std::array<AnimatedPolygon, kMostAnimatedPolygons> polygons{};
    size_t polygonCount = 0;
};

struct Animations {
    std::array<TextureAnimation, kMostAnimations> table{};
    size_t count = 0;
};

Animations animations;

TextureCorners moved(const TextureCorners& corners, const TextureCorners& by, float factor) {
    TextureCorners result;
    for (size_t corner = 0; corner < result.u.size(); ++corner) {
        result.u[corner] = corners.u[corner] + by.u[corner] * factor;
        result.v[corner] = corners.v[corner] + by.v[corner] * factor;
    }
    return result;
}

// Numbers that the comment leaves out read as 0, so "TANIM 3" alone is frame 0 of animation 3.
// When two shapes claim the same frame, the later one replaces the earlier. The entry may be null
// here, which addReturnFrames then rejects.
void collectFrames(TextureAnimation& animation, int32_t id, ShapeFile* file, TextureSlotList slots) {
    for (int index = 0; index < shapecount(file); ++index) {
        ShapeRecord* shape = getshape(file, index);
        const std::optional<ShapeNumbers> numbers = R3DTEX_shapenumbers(*shape, kAnimatedShapeKeyword);
        if (!numbers || numbers->count == 0 || numbers->values[0] != id) continue;
        const int32_t frame = numbers->values[1];
        if (frame >= kMostFrames) continue;
        animation.frames[frame] = {shape, R3DTEX_find(getshapename(file, index), slots),
                                   numbers->values[2] * kTicksPerDurationUnit};
        animation.frameCount = std::max(animation.frameCount, frame + 1);
    }
}

// False when a frame is missing.
bool addReturnFrames(TextureAnimation& animation) {
    const int32_t outward = animation.frameCount;
    for (AnimationFrame& frame : std::span(animation.frames).first(outward)) {
        if (!frame.entry) return false;
        // Durations must end up above 0, or the loop in R3DTEX_animate would never finish. The
        // frame count itself serves as ticks: with 4 frames, an unset duration becomes 4.
        if (frame.duration == 0) frame.duration = outward;
    }
    // Both end frames are left out, as they would show twice in a row: 4 frames run 0 1 2 3 2 1
    // and start over. The table's size can cut the way back short: 7 frames return through 5, 4
    // and 3 only.
    for (int32_t frame = outward - 2; frame > 0 && animation.frameCount < kMostFrames; --frame) {
        animation.frames[animation.frameCount++] = animation.frames[frame];
    }
    return outward > 0;
}

void collectPolygons(TextureAnimation& animation, const PCOBPart& part) {
    for (PCOBPolygon& polygon : part.polygons) {
        if (polygon.texture != animation.reference || animation.polygonCount == kMostAnimatedPolygons) continue;
        // Subtracts frame 0's corners, so that showFrame can add those of another frame. A corner
        // at 0.30 on a frame that starts at 0.25 keeps 0.05, and lands at 0.55 on one that starts
        // at 0.50.
        animation.polygons[animation.polygonCount++] = {
            &polygon, moved(polygon.driverUv, animation.frames.front().entry->corners, -1)};
    }
}

void showFrame(const TextureAnimation& animation) {
    const AnimationFrame& frame = animation.frames[animation.current];
    animation.reference->shape = frame.shape;
    animation.reference->texture = frame.entry->texture;
    for (const auto& [polygon, offset] : std::span(animation.polygons).first(animation.polygonCount)) {
        polygon->driverUv = moved(frame.entry->corners, offset, 1);
    }
}

}  // namespace

std::optional<ShapeNumbers> R3DTEX_shapenumbers(const ShapeRecord& shape, std::string_view keyword) {
    const char* comment = getshapecomment(shape);
    std::string_view text = comment ? comment : "";
    const size_t found = text.find(keyword);
    if (found == text.npos) return std::nullopt;
    text.remove_prefix(found + keyword.size());

    ShapeNumbers numbers;
    int digits = 0;
    // Reads up to the end of the comment's line. Characters other than digits and commas are
    // skipped without ending a number, so "1 2" reads as 12.
    for (const char character : text.substr(0, text.find_first_of("\r\n"))) {
        if (character == ',') {
            digits = 0;
            // An empty place between commas still counts, as 0. The digits are cleared before this
            // test, so that leaving at the fifth number does not count a sixth below.
            if (++numbers.count == std::ssize(numbers.values)) break;
        } else if (character >= '0' && character <= '9' && digits++ < kMostDigits) {
            numbers.values[numbers.count] = numbers.values[numbers.count] * 10 + (character - '0');
        }
    }
    if (digits > 0) ++numbers.count;
    return numbers;
}

void R3DTEX_animreset() {
    animations = {};
}

void R3DTEX_animfree() {}

void R3DTEX_buildanim(PCOB& object, std::span<ShapeFile* const> files, TextureSlotList slots) {
    for (TextureRef& reference : object.textures) {
        if (!reference.shape || animations.count == kMostAnimations) continue;
        const std::optional<ShapeNumbers> numbers = R3DTEX_shapenumbers(*reference.shape, kAnimatedShapeKeyword);
        if (!numbers || numbers->count == 0) continue;

        TextureAnimation animation = {.reference = &reference, .lastChange = static_cast<uint32_t>(timerticks)};
        for (ShapeFile* file : files) collectFrames(animation, numbers->values[0], file, slots);
        // An incomplete animation is dropped whole, and the texture stays as it was bound.
        if (!addReturnFrames(animation)) continue;
        if (R3DPIPE_is3d() && object.firstPart) collectPolygons(animation, *object.firstPart);
        animations.table[animations.count++] = animation;
    }
}

void R3DTEX_animate() {
    const auto now = static_cast<uint32_t>(timerticks);
    for (TextureAnimation& animation : std::span(animations.table).first(animations.count)) {
        // Unsigned subtraction stays right when the tick counter wraps between two calls.
        int64_t elapsed = now - animation.lastChange;
        if (elapsed < animation.frames[animation.current].duration) continue;
        // After a long pause several frames are passed at once: with durations of 12, 30 ticks
        // advance two frames. The remaining 6 are dropped, since the new frame's time starts now.
        while (elapsed >= animation.frames[animation.current].duration) {
            elapsed -= animation.frames[animation.current].duration;
            animation.current = (animation.current + 1) % animation.frameCount;
        }
        animation.lastChange = now;
        showFrame(animation);
    }
}
