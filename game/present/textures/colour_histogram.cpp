/*
 * Collects distinct colours with priorities in a temporary block, then thins them to a palette by
 * repeatedly dropping the colour that lies closest to another. R3DPAL_histinit must come before
 * the adding calls, which have no effect without the block. R3DPAL_build uses the block up and
 * frees it, so the next palette needs a new init. Candidates name their nearest neighbour by
 * index, so a removal has to repair those links.
 */
#include <algorithm>
#include <utility>

#include "game/present/textures/game_palette.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

constexpr int kMostColours = 2000;
// Above any real distance: the largest is 3 * 255 * 255 = 195075, between black and white.
constexpr int32_t kNeverRemoved = 999999;
constexpr uint32_t kShadeColour = 0x19140F;
constexpr uint32_t kTransparentColour = 0x0F1419;

struct Candidate {
    uint32_t colour = 0;
    ColourPriority priority = ColourPriority::Removable;
    int32_t distance = 0;  // squared, to its nearest neighbour
    // Index into the candidates, or -1 when there is none.
    int32_t nearest = 0;
};

struct MEGAHIST {
    int count = 0;
    std::array<Candidate, kMostColours> candidates{};

    std::span<Candidate> used() { return std::span(candidates).first(count); }
};

MEGAHIST* histogram = nullptr;

// The first colour makes way for black, so it is nobody's neighbour.
void findNeighbour(int index) {
    Candidate& candidate = histogram->candidates[index];
    candidate.distance = kNeverRemoved;
    candidate.nearest = -1;
    if (candidate.priority == ColourPriority::Protected) return;
    for (int other = 1; other < histogram->count; ++other) {
        const int32_t distance = colourDistance(candidate.colour, histogram->candidates[other].colour);
        if (other == index || distance >= candidate.distance) continue;
        candidate.distance = distance;
        candidate.nearest = other;
    }
}

// False when every colour that is left is protected.
bool removeLeastMissed() {
    const std::span<Candidate> used = histogram->used();
    // reduceTo calls this only while more than its count of at least one remain, so the range is
    // never empty.
    const auto victim = std::ranges::min_element(used, {}, &Candidate::distance);
    if (victim->distance >= kNeverRemoved) return false;
    const auto removed = static_cast<int32_t>(victim - used.begin());
    std::copy(victim + 1, used.end(), victim);
    --histogram->count;
    // Closing the gap moved later candidates down by one. With 5 removed, a link to 8 becomes 7,
    // and a link to 5 itself needs a new search.
    for (int index = 0; index < histogram->count; ++index) {
        if (used[index].nearest == removed) {
            findNeighbour(index);
        } else if (used[index].nearest > removed) {
            --used[index].nearest;
        }
    }
    return true;
}

void reduceTo(int count) {
    for (int index = 0; index < histogram->count; ++index) findNeighbour(index);
    while (histogram->count > count && removeLeastMissed()) {
    }
    // When only protected colours are left and they are still too many, those added last are cut
    // off.
    histogram->count = std::min(histogram->count, count);
}

}  // namespace

void R3DPAL_init() {}

void R3DPAL_histinit() {
    purgememadr(histogram);
    histogram = reservearray<MEGAHIST>("MEGAHIST", 1, kMemHigh).data();
}

void R3DPAL_histadd(uint32_t colour, ColourPriority priority) {
    if (!histogram) return;
    // Alpha is cleared so that one colour with different alphas counts once.
    colour &= ~kOpaqueAlpha;
    const std::span<Candidate> used = histogram->used();
    if (const auto known = std::ranges::find(used, colour, &Candidate::colour); known != used.end()) {
        // A repeated colour keeps the greater of its priorities.
        known->priority = std::max(known->priority, priority);
    } else if (histogram->count < kMostColours) {
        // Once the block is full, new colours are dropped without notice.
        histogram->candidates[histogram->count++] = {colour, priority};
    }
}

void R3DPAL_histaddshape(const ShapeRecord& shape, int first, int count, ColourPriority priority) {
    const PaletteView palette = SHP_palette(shape);
    for (int index = first; index < std::min(first + count, palette.size()); ++index) {
        R3DPAL_histadd(palette.colour(index), priority);
    }
}

void R3DPAL_histaddfirst(ShapeFile* file, int first, int count, ColourPriority priority) {
    if (const ShapeRecord* shape = getshape(file, 0)) R3DPAL_histaddshape(*shape, first, count, priority);
}

void R3DPAL_histaddbank(ShapeFile* file, int first, int count, ColourPriority priority) {
    for (int index = 0; index < shapecount(file); ++index) {
        R3DPAL_histaddshape(*getshape(file, index), first, count, priority);
    }
}

RgbPalette R3DPAL_build(int count) {
    count = std::clamp(count, 1, kPaletteSize);
    ArgbPalette colours{};
    if (histogram) {
        reduceTo(count);
        std::ranges::transform(histogram->used(), colours.begin(), &Candidate::colour);
        purgememadr(std::exchange(histogram, nullptr));
    }
    // Entry 0 must be black, so its colour moves over the darkest one, which is the one lost. With
    // fewer colours than `count` an unused black entry is overwritten instead.
    const auto brightness = [](uint32_t colour) { return argbRed(colour) + argbGreen(colour) + argbBlue(colour); };
    *std::ranges::min_element(std::span(colours).first(count), {}, brightness) = colours.front();
    colours.front() = 0;
    // Written last, these two replace whatever stood at their indices.
    colours[kShadeIndex] = kShadeColour;
    colours[kTransparentIndex] = kTransparentColour;

    RgbPalette palette;
    argbtorgb(kPaletteSize, colours, palette);
    return palette;
}
