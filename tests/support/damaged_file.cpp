#include "tests/support/damaged_file.h"

#include <array>
#include <random>

namespace {

constexpr int kCuts = 100;
constexpr int kCorruptions = 300;
constexpr size_t kHeaderSize = 96;

// Half of the damage lands in the header, where the counts and offsets are.
size_t pickPlace(std::mt19937& random, size_t size) {
    const bool inHeader = random() % 2 == 0;
    return random() % (inHeader ? std::min(size, kHeaderSize) : size);
}

void corrupt(Bytes& bytes, std::mt19937& random) {
    constexpr std::array<uint8_t, 4> kExtremes = {0x00, 0x7F, 0x80, 0xFF};
    const size_t place = pickPlace(random, bytes.size());
    switch (random() % 3) {
        case 0: bytes[place] ^= static_cast<uint8_t>(1 << random() % 8); break;
        case 1: bytes[place] = static_cast<uint8_t>(random()); break;
        default: {
            const uint8_t extreme = kExtremes[random() % kExtremes.size()];
            const size_t end = std::min(bytes.size(), place + 1 + random() % 4);
            for (size_t i = place; i < end; ++i) bytes[i] = extreme;
        }
    }
}

}  // namespace

// The suite lives in the support library, which the linker may bring into any test program, while only those that
// test a stored format instantiate it; the others are not missing a row.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DamagedFile);

std::string storedFormatName(const testing::TestParamInfo<StoredFormat>& row) {
    return row.param.name;
}

TEST_P(DamagedFile, IsLoadedOrRefusedWithoutHarm) {
    const StoredFormat& format = GetParam();
    const std::shared_ptr<void> started = format.start ? format.start() : nullptr;
    const Bytes sample = format.sample();
    ASSERT_FALSE(sample.empty());
    ASSERT_TRUE(format.load(sample)) << "the undamaged sample was refused";

    std::mt19937 random(31);
    format.load({});
    for (int i = 0; i < kCuts; ++i) {
        // A copy of exactly that length, so that a sanitizer sees a read past the cut.
        const auto length = static_cast<ptrdiff_t>(pickPlace(random, sample.size()));
        format.load(Bytes(sample.begin(), sample.begin() + length));
    }
    for (int i = 0; i < kCorruptions; ++i) {
        Bytes damaged = sample;
        for (int faults = 1 + i % 4; faults > 0; --faults) corrupt(damaged, random);
        format.load(damaged);
    }
    EXPECT_TRUE(format.load(sample)) << "a damaged file left the loader unable to read a good one";
}
