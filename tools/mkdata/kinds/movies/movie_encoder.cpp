#include "tools/mkdata/kinds/movies/movie_encoder.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <stdexcept>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "lib/cmn/snd/sound_format.h"

namespace mkdata {
namespace {

// The game has one decoder, and movies are encoded side by side.
std::mutex decoderInUse;

// Codes from their top bit, in 16-bit little-endian words.
class BitWriter {
public:
    void put(uint32_t value, int bits) {
        for (int i = bits - 1; i >= 0; --i) {
            pending_ = static_cast<uint16_t>(pending_ << 1 | ((value >> i) & 1));
            if (++count_ == 16) flush();
        }
    }
    // Whole words, and two more for the reader's look-ahead.
    Bytes finished() {
        if (count_ > 0) put(0, 16 - count_);
        bytes_.insert(bytes_.end(), 4, 0);
        return std::move(bytes_);
    }

private:
    void flush() {
        bytes_.push_back(static_cast<uint8_t>(pending_));
        bytes_.push_back(static_cast<uint8_t>(pending_ >> 8));
        pending_ = 0;
        count_ = 0;
    }

    Bytes bytes_;
    uint16_t pending_ = 0;
    int count_ = 0;
};

// Full-range 8-bit samples of a picture, chroma at half size each way.
struct Planes {
    int width = 0;
    int height = 0;
    std::vector<double> luma;
    std::vector<double> u;
    std::vector<double> v;

    double lumaAt(int x, int y) const { return luma[size_t(y * width + x)]; }
    double chromaAt(const std::vector<double>& plane, int x, int y) const { return plane[size_t(y * (width / 2) + x)]; }
};

Planes planesOf(const Image& picture) {
    Planes planes{picture.width, picture.height};
    const size_t count = size_t(picture.width) * size_t(picture.height);
    planes.luma.resize(count);
    std::vector<double> fullU(count), fullV(count);
    for (size_t i = 0; i < count; ++i) {
        const Colour c = picture.pixels[i];
        const double y = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
        planes.luma[i] = y;
        fullU[i] = 128 + (c.blue - y) / 1.772;
        fullV[i] = 128 + (c.red - y) / 1.402;
    }
    const int halfWidth = picture.width / 2, halfHeight = picture.height / 2;
    planes.u.resize(size_t(halfWidth * halfHeight));
    planes.v.resize(planes.u.size());
    for (int y = 0; y < halfHeight; ++y) {
        for (int x = 0; x < halfWidth; ++x) {
            const auto at = [&](const std::vector<double>& plane, int dx, int dy) {
                return plane[size_t((2 * y + dy) * picture.width + 2 * x + dx)];
            };
            planes.u[size_t(y * halfWidth + x)] =
                (at(fullU, 0, 0) + at(fullU, 1, 0) + at(fullU, 0, 1) + at(fullU, 1, 1)) / 4;
            planes.v[size_t(y * halfWidth + x)] =
                (at(fullV, 0, 0) + at(fullV, 1, 0) + at(fullV, 0, 1) + at(fullV, 1, 1)) / 4;
        }
    }
    return planes;
}

int seven(double sample) {
    return std::clamp(int(sample / 2), 0, kMovieSampleMost);
}

// An 8 x 8 block of 8-bit samples, row by row.
using SampleBlock = std::array<double, 64>;

SampleBlock lumaBlock(const Planes& planes, int x, int y) {
    SampleBlock block{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) block[size_t(r * 8 + c)] = planes.lumaAt(x + c, y + r);
    return block;
}

SampleBlock chromaBlock(const Planes& planes, const std::vector<double>& plane, int x, int y) {
    SampleBlock block{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) block[size_t(r * 8 + c)] = planes.chromaAt(plane, x / 2 + c, y / 2 + r);
    return block;
}

const std::array<double, 64> kCosines = [] {
    std::array<double, 64> table{};
    for (int k = 0; k < 8; ++k)
        for (int n = 0; n < 8; ++n)
            table[size_t(k * 8 + n)] =
                (k == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * n + 1) * k * std::numbers::pi / 16);
    return table;
}();

// The orthonormal transform, by array position: horizontal frequency * 8 + vertical frequency.
std::array<double, 64> forwardTransform(const SampleBlock& block) {
    std::array<double, 64> rows{};  // rows[r * 8 + u]: row r at horizontal frequency u
    for (int r = 0; r < 8; ++r)
        for (int u = 0; u < 8; ++u) {
            double sum = 0;
            for (int c = 0; c < 8; ++c) sum += kCosines[size_t(u * 8 + c)] * block[size_t(r * 8 + c)];
            rows[size_t(r * 8 + u)] = sum;
        }
    std::array<double, 64> result{};
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            double sum = 0;
            for (int r = 0; r < 8; ++r) sum += kCosines[size_t(v * 8 + r)] * rows[size_t(r * 8 + u)];
            result[size_t(u * 8 + v)] = sum;
        }
    return result;
}

void putIntraBlock(BitWriter& bits, const SampleBlock& block, int quantiser, CodedFrame& counts) {
    double mean = 0;
    for (const double sample : block) mean += sample;
    mean /= 64;
    const int dc = std::clamp(int(std::lround(mean)) - 128, -128, 127);
    bits.put(uint32_t(dc) & 0xFF, 8);
    const auto frequencies = forwardTransform(block);
    int run = 0;
    for (int n = 1; n < 64; ++n) {
        const int p = kMovieScan[size_t(n)];
        const int level =
            std::clamp(int(std::lround(8 * frequencies[size_t(p)] / (kMovieWeights[size_t(p)] * quantiser))),
                       -kEscapeLargestLevel, kEscapeLargestLevel);
        if (level == 0) {
            ++run;
            continue;
        }
        if (const MovieCode* code = findMovieCode(run, std::abs(level))) {
            bits.put(code->bits, code->length);
            bits.put(level < 0 ? 1 : 0, 1);
            ++counts.tableCodes;
        } else {
            bits.put(kEscapeCode.bits, kEscapeCode.length);
            bits.put(uint32_t(level) & 0x3FF, kEscapeLevelBits);
            bits.put(uint32_t(run), kEscapeRunBits);
            ++counts.escapes;
        }
        run = 0;
    }
    bits.put(kEndOfBlockCode.bits, kEndOfBlockCode.length);
}

void putDelta(BitWriter& bits, int delta) {
    if (delta == 0) return bits.put(0, 1);
    if (delta > 0) return bits.put(0b10'0000u | uint32_t(delta - 1), 6);
    bits.put(0b11'0000u | uint32_t(delta + 16), 6);
}

// A frame store's 7-bit samples of one block, as the decoder would read them for prediction.
struct StoreView {
    const MovieWords& words;
    int width;

    int luma(int x, int y) const {
        const uint32_t word = words[size_t(y * (width / 2) + x / 2)];
        return int((x & 1) ? (word >> 16) & 0xFF : word >> 24);
    }
    int chroma(int wordX, int y, int shift) const {
        return int((words[size_t(y * (width / 2) + wordX)] >> shift) & 0xFF);
    }
};

// The seven-bit source of one of the six blocks of the macroblock at (x, y), and the reference read for it.
struct BlockMatch {
    int delta = 0;
    int largestError = 0;
};

template <typename Source, typename Reference>
BlockMatch matchBlock(Source source, Reference reference) {
    int sum = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) sum += source(c, r) - reference(c, r);
    const int delta = std::clamp(int(std::lround(sum / 64.0)), -kMovieDeltaMost, kMovieDeltaMost);
    int largest = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            largest =
                std::max(largest, std::abs(source(c, r) - std::clamp(reference(c, r) + delta, 0, kMovieSampleMost)));
    return {delta, largest};
}

struct MacroblockPlan {
    int dx = 0;
    int dy = 0;
    std::array<BlockMatch, 6> blocks{};
    uint32_t predicted = 0;  // a bit for each block
};

class FramePlanner {
public:
    FramePlanner(const Planes& planes, const MovieWords& reference)
        : planes_(planes), reference_{reference, planes.width}, luma_(planes.luma.size()) {
        std::ranges::transform(planes.luma, luma_.begin(), seven);
    }

    MacroblockPlan plan(int x, int y) const {
        int bestX = 0, bestY = 0;
        long bestCost = cost(x, y, 0, 0);
        // A search that halves its step, from each best point so far.
        for (int step = 8; step >= 1; step /= 2) {
            const int centreX = bestX, centreY = bestY;
            for (int sy = -1; sy <= 1; ++sy)
                for (int sx = -1; sx <= 1; ++sx) {
                    const int dx = centreX + sx * step, dy = centreY + sy * step;
                    if ((sx == 0 && sy == 0) || !fits(x, y, dx, dy)) continue;
                    const long c = cost(x, y, dx, dy);
                    if (c < bestCost) bestCost = c, bestX = dx, bestY = dy;
                }
        }
        MacroblockPlan plan{bestX, bestY};
        for (int block = 0; block < 6; ++block) {
            plan.blocks[size_t(block)] = matchOf(x, y, bestX, bestY, block);
            if (plan.blocks[size_t(block)].largestError <= kPredictedLargestError) plan.predicted |= 1u << block;
        }
        return plan;
    }

private:
    bool fits(int x, int y, int dx, int dy) const {
        return std::abs(dx) <= kMovieDeltaMost && std::abs(dy) <= kMovieDeltaMost && x + dx >= 0 && y + dy >= 0 &&
               x + dx + kMovieMacroblock <= planes_.width && y + dy + kMovieMacroblock <= planes_.height;
    }

    long cost(int x, int y, int dx, int dy) const {
        long sum = 0;
        for (int r = 0; r < 16; ++r)
            for (int c = 0; c < 16; ++c)
                sum +=
                    std::abs(luma_[size_t((y + r) * planes_.width + x + c)] - reference_.luma(x + dx + c, y + dy + r));
        return sum;
    }

    BlockMatch matchOf(int x, int y, int dx, int dy, int block) const {
        if (block < 4) {
            const int bx = x + (block & 1) * 8, by = y + (block >> 1) * 8;
            return matchBlock([&](int c, int r) { return seven(planes_.lumaAt(bx + c, by + r)); },
                              [&](int c, int r) { return reference_.luma(bx + dx + c, by + dy + r); });
        }
        const std::vector<double>& plane = block == 4 ? planes_.u : planes_.v;
        const int shift = block == 4 ? 8 : 0;
        const int wordX = (x + dx) / 2;
        return matchBlock([&](int c, int r) { return seven(planes_.chromaAt(plane, x / 2 + c, y / 2 + r)); },
                          [&](int c, int r) { return reference_.chroma(wordX + c, y + dy + 2 * r, shift); });
    }

    const Planes& planes_;
    StoreView reference_;
    std::vector<int> luma_;  // 7-bit
};

Bytes chunkOf(uint32_t tag, const MovieSettings& settings, const Bytes& bits) {
    ByteWriter out;
    out.u32(tag);
    out.u32(uint32_t(kMovieChunkHeaderBytes + bits.size()));
    out.u32(0);
    out.u32(settings.frameDuration);
    out.u16(uint16_t(settings.width));
    out.u16(uint16_t(settings.height));
    out.u8(0);
    out.u8(uint8_t(settings.quantiser));
    out.u16(0);
    out.bytes(bits);
    return out.take();
}

}  // namespace

MovieEncoder::MovieEncoder(const MovieSettings& settings) : settings_(settings) {
    if (settings.width <= 0 || settings.height <= 0 || settings.width % kMovieMacroblock != 0 ||
        settings.height % kMovieMacroblock != 0 || settings.width * settings.height > kMovieLargestArea)
        throw std::invalid_argument("a movie's size is a multiple of 16 pixels and at most 128,000 of them");
}

MovieWords movieSamples(const Image& picture) {
    const Planes planes = planesOf(picture);
    MovieWords words(size_t(picture.width / 2 * picture.height));
    for (int y = 0; y < picture.height; ++y)
        for (int k = 0; k < picture.width / 2; ++k)
            words[size_t(y * (picture.width / 2) + k)] =
                movieWord(seven(planes.lumaAt(2 * k, y)), seven(planes.lumaAt(2 * k + 1, y)),
                          seven(planes.chromaAt(planes.u, k, y / 2)), seven(planes.chromaAt(planes.v, k, y / 2)));
    return words;
}

CodedFrame MovieEncoder::encode(const Image& picture) {
    if (picture.width != settings_.width || picture.height != settings_.height)
        throw std::invalid_argument("a picture is not of its movie's size");
    const Planes planes = planesOf(picture);
    const bool key = frameNumber_++ % settings_.keyFrameEvery == 0;
    CodedFrame frame{.tag = key ? kKeyFrameTag : kPredictedFrameTag};
    BitWriter bits;
    const FramePlanner planner(planes, reference_);
    for (int y = 0; y < settings_.height; y += kMovieMacroblock) {
        for (int x = 0; x < settings_.width; x += kMovieMacroblock) {
            MacroblockPlan plan;
            if (!key) {
                plan = planner.plan(x, y);
                if (plan.predicted == 0) {
                    bits.put(0b00, 2);
                } else {
                    if (plan.predicted == 0x3F) {
                        bits.put(1, 1);
                    } else {
                        bits.put(0b0100'0000u | plan.predicted, 8);
                        ++frame.mixedMacroblocks;
                    }
                    putDelta(bits, plan.dx);
                    putDelta(bits, plan.dy);
                }
            }
            for (int block = 0; block < 6; ++block) {
                if (plan.predicted & (1u << block)) {
                    putDelta(bits, plan.blocks[size_t(block)].delta);
                    ++frame.predictedBlocks;
                    continue;
                }
                const SampleBlock samples = block < 4    ? lumaBlock(planes, x + (block & 1) * 8, y + (block >> 1) * 8)
                                            : block == 4 ? chromaBlock(planes, planes.u, x, y)
                                                         : chromaBlock(planes, planes.v, x, y);
                putIntraBlock(bits, samples, settings_.quantiser, frame);
                ++frame.intraBlocks;
            }
        }
    }
    const Bytes stream = bits.finished();
    frame.chunk = chunkOf(frame.tag, settings_, stream);

    // What the player will show, and the reference of the next frame.
    frame.decoded.assign(size_t(settings_.width / 2 * settings_.height), 0);
    MovieFrame output{frame.decoded, settings_.width, settings_.height};
    const MovieFrame reference{reference_, settings_.width, settings_.height};
    const std::scoped_lock decoding(decoderInUse);
    MADDEC_decodeframe(ByteSpan(frame.chunk).subspan(kMovieChunkHeaderBytes), !key, settings_.quantiser);
    for (int y = 0; y < settings_.height; y += kMovieMacroblock)
        for (int x = 0; x < settings_.width; x += kMovieMacroblock) MADDEC_decodemacroblock(reference, output, x, y);
    reference_ = frame.decoded;
    return frame;
}

namespace {

struct SoundChunk {
    uint32_t tag = 0;
    ByteSpan bytes;
    int64_t frames = 0;
};

std::vector<SoundChunk> splitSound(const Bytes& stream) {
    std::vector<SoundChunk> chunks;
    ByteReader in(stream);
    while (in.remaining() >= kChunkHeaderBytes) {
        const ByteSpan rest = in.rest();
        ByteReader header(rest);
        const uint32_t tag = header.u32();
        const uint32_t size = header.u32();
        if (size < kChunkHeaderBytes || size > rest.size()) throw std::runtime_error("a sound stream is damaged");
        SoundChunk chunk{tag, rest.first(size)};
        if (tag == kSndDataChunk) chunk.frames = header.u32();
        chunks.push_back(chunk);
        in = ByteReader(rest.subspan(size));
    }
    return chunks;
}

}  // namespace

Bytes writeMovie(const MovieSettings& settings, const std::vector<CodedFrame>& frames, std::optional<Timbre> sound) {
    constexpr double kSoundLeadSeconds = 0.5;
    const double frameSeconds = settings.frameDuration / 65536.0 / 1000.0;
    ByteWriter out;
    if (!sound) {
        for (const CodedFrame& frame : frames) out.bytes(frame.chunk);
        return out.take();
    }
    sound->samples.resize(size_t(std::lround(frames.size() * frameSeconds * sound->format.rate)) *
                          size_t(sound->format.channels));
    const Bytes stream = writeSoundStream(*sound);
    const std::vector<SoundChunk> chunks = splitSound(stream);
    size_t nextSound = 0;
    double soundSeconds = 0;
    const auto soundUntil = [&](double seconds) {
        while (nextSound < chunks.size() && chunks[nextSound].tag != kSndEndChunk && soundSeconds < seconds) {
            out.bytes(chunks[nextSound].bytes);
            soundSeconds += double(chunks[nextSound].frames) / sound->format.rate;
            ++nextSound;
        }
    };
    soundUntil(kSoundLeadSeconds);
    for (size_t i = 0; i < frames.size(); ++i) {
        out.bytes(frames[i].chunk);
        soundUntil((double(i) + 1) * frameSeconds + kSoundLeadSeconds);
    }
    while (nextSound < chunks.size()) out.bytes(chunks[nextSound++].bytes);
    return out.take();
}

}  // namespace mkdata
