/*
 * Chooses palette colours for true-colour pictures and turns the pictures into indices.
 * computePalette counts the distinct visible colours, cuts them into clusters and gives every
 * cluster an entry; reduce then maps the visible pixels to the closest entries of the range. Both
 * measure on weighted premultiplied channels, while the palettes they exchange hold colours that
 * are not premultiplied. Give both the same Reduction, since its range and alpha mode decide which
 * entries and pixels count.
 */
#include "tools/mkdata/picture/palette.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace mkdata {
namespace {

// Red, green and blue premultiplied, then alpha: so measured, faint colours are all close to each other.
using Channels = std::array<int, 4>;
constexpr int kAlphaChannel = 3;
constexpr Channels kChannelWeights = {3, 4, 2, 4};

// A fainter pixel becomes the transparent index, even if it is not quite clear.
constexpr uint8_t kLeastBlendedAlpha = 4;
constexpr int kLargestDiffusedError = 24;  // a colour that the palette lacks must not smear over its neighbours

struct Sample {
    Colour colour;
    Channels channels;
    // How many pixels have this colour, which is its weight in the cluster's mean and spread.
    int64_t pixels;
};

// A group of similar colours, which gets one palette entry.
struct Cluster {
    std::span<Sample> samples;
    double spread = 0;
    int widestChannel = 0;
    std::array<double, 4> mean = {};
};

Channels channelsOf(Colour colour) {
    const Colour weighted = premultiplied(colour);
    return {weighted.red, weighted.green, weighted.blue, weighted.alpha};
}

// Keyed pixels drop out below alpha 128 and are made opaque otherwise: 200 becomes 255, and 100
// gives nothing. Blended pixels keep their alpha from 4 up.
std::optional<Colour> visibleColour(Colour colour, Alpha alpha) {
    if (colour.alpha < (alpha == Alpha::Keyed ? kLeastVisibleAlpha : kLeastBlendedAlpha)) return std::nullopt;
    return alpha == Alpha::Keyed ? colour.withAlpha(255) : colour;
}

void checkRange(IndexRange indices) {
    // The transparent index lies outside every accepted range, so no visible pixel can be mapped
    // to it. An empty range, such as 5 to 4, would leave nothing to choose from.
    if (indices.first < 0 || indices.last >= kTransparentIndex || indices.size() < 1) {
        fail({}, indices.first, " to ", indices.last, " is not a range of colour indices");
    }
}

std::vector<Sample> sampleColours(std::span<const Image> images, Alpha alpha) {
    std::vector<uint32_t> colours;
    for (const Image& image : images) {
        for (const Colour pixel : image.pixels) {
            if (const auto visible = visibleColour(pixel, alpha)) colours.push_back(visible->argb());
        }
    }
    // Sorting brings equal colours together, so a comparison with the last sample is enough to
    // count them.
    std::ranges::sort(colours);
    std::vector<Sample> samples;
    for (const uint32_t argb : colours) {
        const Colour colour = Colour::fromArgb(argb);
        if (samples.empty() || samples.back().colour != colour) samples.push_back({colour, channelsOf(colour), 0});
        ++samples.back().pixels;
    }
    return samples;
}

// Needs at least one sample, or the mean would divide by zero.
Cluster clusterOf(std::span<Sample> samples) {
    Cluster cluster{.samples = samples};
    double widestSpread = 0;
    for (int channel = 0; channel < std::ssize(kChannelWeights); ++channel) {
        int64_t pixels = 0, sum = 0;
        for (const Sample& sample : samples) {
            pixels += sample.pixels;
            sum += sample.pixels * sample.channels[channel];
        }
        const double mean = cluster.mean[channel] = static_cast<double>(sum) / static_cast<double>(pixels);
        double spread = 0;
        for (const Sample& sample : samples) {
            const double offset = sample.channels[channel] - mean;
            // With red 10 on three pixels and 50 on one, the mean is 20 and red's spread is (3 *
            // 100 + 900) * 3 = 3600.
            spread += offset * offset * static_cast<double>(sample.pixels * kChannelWeights[channel]);
        }
        cluster.spread += spread;
        if (spread > widestSpread) {
            widestSpread = spread;
            cluster.widestChannel = channel;
        }
    }
    return cluster;
}

// Again and again, the cluster that misses its pixels most is cut at the mean of its widest channel.
std::vector<Cluster> splitIntoClusters(std::span<Sample> samples, int count) {
    std::vector<Cluster> clusters{clusterOf(samples)};
    while (std::ssize(clusters) < count) {
        Cluster& worst = *std::ranges::max_element(clusters, {}, &Cluster::spread);
        // No cluster has differing channels any more, so a cut would leave one side empty. The
        // result may thus have fewer than `count` clusters.
        if (worst.spread == 0) break;
        // Kept apart from `worst`, which is overwritten below and may dangle after push_back. Both
        // halves are views of the caller's samples, reordered in place, so those must outlive the
        // clusters.
        const std::span<Sample> whole = worst.samples;
        const auto upper = std::stable_partition(whole.begin(), whole.end(), [&worst](const Sample& sample) {
            return sample.channels[worst.widestChannel] < worst.mean[worst.widestChannel];
        });
        worst = clusterOf({whole.begin(), upper});
        clusters.push_back(clusterOf({upper, whole.end()}));
    }
    return clusters;
}

Colour colourOf(const Cluster& cluster) {
    // A colour that is alone keeps its exact value, which the way through premultiplied bytes and
    // back could change.
    if (cluster.samples.size() == 1) return cluster.samples.front().colour;
    const auto rounded = [&cluster](int channel) { return static_cast<uint8_t>(cluster.mean[channel] + 0.5); };
    // The mean is premultiplied and palette entries are not: (64, 0, 0, 128) becomes red 128 at
    // alpha 128.
    return unpremultiplied({rounded(0), rounded(1), rounded(2), rounded(kAlphaChannel)});
}

// Searches a range of the palette and remembers the answer for each colour, so a repeated one
// costs a single lookup. The entries are converted on construction; later changes to the palette
// go unnoticed.
class NearestEntry {
public:
    NearestEntry(const Palette& palette, IndexRange indices) : first_(indices.first) {
        for (int index = indices.first; index <= indices.last; ++index) entries_.push_back(channelsOf(palette[index]));
    }

    uint8_t find(Colour colour) {
        const auto [known, isNew] = found_.try_emplace(colour.argb());
        if (isNew) known->second = search(channelsOf(colour));
        return known->second;
    }

private:
    uint8_t search(const Channels& wanted) const {
        int nearest = 0;
        int leastDistance = std::numeric_limits<int>::max();
        for (int entry = 0; entry < std::ssize(entries_); ++entry) {
            int distance = 0;
            for (size_t channel = 0; channel < wanted.size(); ++channel) {
                const int offset = wanted[channel] - entries_[entry][channel];
                distance += offset * offset * kChannelWeights[channel];
            }
            // Of equally distant entries the lowest index wins, so spare entries that repeat the
            // first are not chosen over it.
            if (distance < leastDistance) {
                leastDistance = distance;
                nearest = entry;
            }
        }
        return static_cast<uint8_t>(first_ + nearest);
    }

    int first_;
    std::vector<Channels> entries_;
    std::unordered_map<uint32_t, uint8_t> found_;
};

// Floyd and Steinberg's weights, in sixteenths.
void diffuseError(Image& image, int x, int y, Colour chosen) {
    struct Share {
        int right, down, sixteenths;
    };
    constexpr std::array<Share, 4> kShares = {{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
    // Alpha is not diffused, so whether a pixel is drawn does not depend on its neighbours.
    for (const auto channel : {&Colour::red, &Colour::green, &Colour::blue}) {
        const int error =
            std::clamp(image.at(x, y).*channel - chosen.*channel, -kLargestDiffusedError, kLargestDiffusedError);
        // Running totals, so that rounding loses none of a small error.
        int sixteenths = 0, given = 0;
        for (const Share& share : kShares) {
            sixteenths += share.sixteenths;
            // An error of 10 is handed out as 4, 2, 3 and 1.
            const int part = error * sixteenths / 16 - given;
            given += part;
            // A share that falls outside the picture is lost, but it is already counted in
            // `given`, so the remaining shares keep their size.
            if (!image.contains(x + share.right, y + share.down)) continue;
            uint8_t& value = image.at(x + share.right, y + share.down).*channel;
            value = static_cast<uint8_t>(std::clamp(value + part, 0, 255));
        }
    }
}

}  // namespace

Palette blankPalette() {
    Palette palette;
    palette.fill(kBlack);
    palette[kTransparentIndex] = kClear;
    return palette;
}

Palette computePalette(std::span<const Image> images, const Reduction& reduction, Palette base) {
    checkRange(reduction.indices);
    std::vector<Sample> samples = sampleColours(images, reduction.alpha);
    // Pictures without a visible pixel leave the base as it is; there would be no sample to build
    // a cluster from.
    if (samples.empty()) return base;
    const std::vector<Cluster> clusters = splitIntoClusters(samples, reduction.indices.size());
    for (int entry = 0; entry < reduction.indices.size(); ++entry) {
        base[reduction.indices.first + entry] = colourOf(clusters[entry < std::ssize(clusters) ? entry : 0]);
    }
    return base;
}

IndexedImage reduce(const Image& image, const Palette& palette, const Reduction& reduction) {
    checkRange(reduction.indices);
    NearestEntry nearest(palette, reduction.indices);
    // A copy, because diffusion changes pixels ahead of the scan. painted goes row by row from the
    // left, and the shares go to the right or to the next row, so they reach only pixels that are
    // still to be read.
    Image wanted = image;
    return IndexedImage::painted(image.width, image.height, [&](int x, int y) {
        const std::optional<Colour> visible = visibleColour(wanted.at(x, y), reduction.alpha);
        if (!visible) return kTransparentIndex;
        const uint8_t index = nearest.find(*visible);
        if (reduction.dither == Dither::Diffused) diffuseError(wanted, x, y, palette[index]);
        return index;
    });
}

Image expand(const IndexedImage& image, const Palette& palette) {
    return Image::painted(image.width, image.height, [&](int x, int y) { return palette[image.at(x, y)]; });
}

void fillRamp(Palette& palette, IndexRange indices, Colour from, Colour to) {
    checkRange(indices);
    // Five indices make four steps, with shares 0, 0.25, 0.5, 0.75 and 1. For a single index the
    // maximum avoids dividing zero by zero, and it gets `from`.
    const double steps = std::max(1, indices.size() - 1);
    for (int step = 0; step < indices.size(); ++step) palette[indices.first + step] = mix(from, to, step / steps);
}

void checkIndices(const IndexedImage& image, IndexRange allowed, const Location& where) {
    for (const uint8_t index : image.pixels) {
        if (index != kTransparentIndex && (index < allowed.first || index > allowed.last)) {
            fail(where, "the picture uses colour ", index, " but may use only ", allowed.first, " to ", allowed.last);
        }
    }
}

}  // namespace mkdata
