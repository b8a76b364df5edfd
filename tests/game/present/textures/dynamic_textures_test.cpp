#include "game/present/textures/dynamic_textures.h"

#include <gmock/gmock.h>

#include <deque>
#include <vector>

#include "game/present/textures/texture_pool.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/glavn/driver.h"

using testing::ElementsAre;

namespace {

struct FakeTexture : DriverTexture {
    int32_t side = 0;
    uint16_t firstTexel = 0;
    std::vector<uint32_t> palette;  // as last uploaded
};

// Accepts 555 and 4444 only.
struct FakeDriver {
    size_t room = 100;
    std::deque<FakeTexture> textures;
    FakeTexture* selected = nullptr;
    std::array<int32_t, 12> formats = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1};
    DriverAbout about = {.highestTextureFormat = 11, .textureFormats = formats.data()};
} driver;

class DynamicTextures : public testing::Test {
protected:
    DynamicTextures() {
        // Each case starts with an empty card of the usual size, whatever an earlier one in this process left.
        driver.room = 100;
        driver.formats = FakeDriver{}.formats;
        driver.textures.clear();
        driver.selected = nullptr;
        glaven.about = []() -> const DriverAbout* { return &driver.about; };
        glaven.talloc = [](int32_t side, int32_t, PixelFormatCode, ClutFormat, int32_t) -> DriverTexture* {
            return driver.textures.size() < driver.room ? &driver.textures.emplace_back(FakeTexture{{}, side})
                                                        : nullptr;
        };
        glaven.tupdate = [](DriverTexture* texture, const void* texels, const void* palette) {
            auto& fake = *static_cast<FakeTexture*>(texture);
            fake.firstTexel = loadPixel<uint16_t>(static_cast<const uint8_t*>(texels));
            const auto* entries = static_cast<const uint32_t*>(palette);
            fake.palette = entries ? std::vector<uint32_t>(entries, entries + kPaletteSize) : std::vector<uint32_t>{};
            return texture;
        };
        glaven.settexture = [](DriverTexture* texture) {
            driver.selected = static_cast<FakeTexture*>(texture);
            return true;
        };
        glaven.treset = [] {
            driver.textures.clear();
            return true;
        };
        DTEX_enable();
    }
    ~DynamicTextures() override { DTEX_poolfree(); }

    static DriverTexture* filled(int32_t side, uint16_t texel, PixelFormatCode format = PixelFormatCode::Argb4444) {
        DriverTexture* texture = DTEX_alloc(side, side, format, ClutFormat::None, 0, std::to_string(texel));
        DTEX_load(texture, std::vector<uint16_t>(side * side, texel).data(), nullptr);
        return texture;
    }

    static int shown(DriverTexture* texture) {
        DTEX_select(texture);
        return driver.selected ? driver.selected->firstTexel : -1;
    }
};

std::vector<std::string> evicted;

}  // namespace

// The first block taken reserves a pool of 12 MiB: a block of pixels is then given while it ends below the records
// at the pool's high end, after those already given at its low end.
TEST(TexturePoolRules, TheFirstBlockReservesTwelveMebibytes) {
    constexpr size_t kPool = 12 << 20;
    for (const auto& [rest, given] : {std::pair{kPool - 16, true}, {kPool - 8, false}}) {
        SCOPED_TRACE(rest);
        TexturePool pool;
        ASSERT_NE(pool.takeHigh(8), nullptr);
        EXPECT_EQ(pool.takeLow(rest) != nullptr, given);
        pool.release();
    }
    // Counted from what the low end has already given: after 1000 bytes there, the rest of the room below the records.
    for (const auto& [rest, given] : {std::pair{kPool - 1016, true}, {kPool - 1008, false}}) {
        SCOPED_TRACE(rest);
        TexturePool pool;
        ASSERT_NE(pool.takeLow(1000), nullptr);
        ASSERT_NE(pool.takeHigh(8), nullptr);
        EXPECT_EQ(pool.takeLow(rest) != nullptr, given);
        pool.release();
    }
}

TEST_F(DynamicTextures, TheTextureBoundLongestAgoGivesWay) {
    driver.room = 3;
    evicted.clear();
    const std::array textures = {filled(8, 0), filled(8, 1), filled(8, 2), filled(8, 3)};
    DTEX_sethook([](const DynTextureNotice*, const DynTextureNotice* outgoing) {
        if (outgoing) evicted.emplace_back(outgoing->name);
    });
    for (const int index : {2, 1, 3, 0, 1, 2}) EXPECT_EQ(shown(textures[index]), index);
    DTEX_demote(textures[2]);
    EXPECT_EQ(shown(textures[3]), 3);
    EXPECT_THAT(evicted, ElementsAre("2", "3", "2"));

    DTEX_evictall();
    for (const int index : {0, 1, 2, 3}) EXPECT_EQ(shown(textures[index]), index);
}

// An 8-bit texture keeps its colour table beside its texels: two of them loaded one after the other each reach the
// card with their own texels and their own table.
TEST_F(DynamicTextures, AnIndexedTextureKeepsItsTableApartFromItsTexels) {
    driver.formats[static_cast<size_t>(PixelFormatCode::Indexed8)] = 1;
    std::array<std::vector<uint32_t>, 2> tables;
    std::array<DriverTexture*, 2> textures{};
    for (uint32_t which = 0; which < 2; ++which) {
        for (uint32_t entry = 0; entry < kPaletteSize; ++entry)
            tables[which].push_back(0xFF000000 | which << 16 | entry);
        textures[which] = DTEX_alloc(8, 8, PixelFormatCode::Indexed8, ClutFormat::None, 0, std::to_string(which));
        ASSERT_NE(textures[which], nullptr);
        DTEX_load(textures[which], std::vector<uint8_t>(64, static_cast<uint8_t>(0x11 * (which + 1))).data(),
                  tables[which].data());
    }
    for (uint32_t which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        DTEX_select(textures[which]);
        ASSERT_NE(driver.selected, nullptr);
        EXPECT_EQ(driver.selected->firstTexel, 0x1111 * (which + 1));
        EXPECT_EQ(driver.selected->palette, tables[which]);
    }
}

TEST_F(DynamicTextures, ReservationsComeBeforeSecondHelpings) {
    DTEX_reserve(0, 2, 8, 8, PixelFormatCode::Argb4444, 0);
    for (const int32_t side : {8, 8, 8, 8, 16, 16}) filled(side, 1);
    DTEX_layout();
    std::vector<int32_t> sides;
    for (const FakeTexture& texture : driver.textures) sides.push_back(texture.side);
    EXPECT_THAT(sides, ElementsAre(8, 16, 8, 8, 8, 16));
}

// With nothing reserved, lists 0 to 2 give nobody a texture; from list 3 on each type gets one more a list, and the
// layout answers the list where the last texture went in.
TEST_F(DynamicTextures, PastTheReservationsEachTypeGetsOneTextureAList) {
    for (const int32_t side : {8, 8, 8, 8, 8, 16, 16}) filled(side, 1);
    EXPECT_EQ(DTEX_layout(), 6);
    std::vector<int32_t> sides;
    for (const FakeTexture& texture : driver.textures) sides.push_back(texture.side);
    EXPECT_THAT(sides, ElementsAre(8, 16, 8, 16, 8, 8, 8));
}

TEST_F(DynamicTextures, ALateKindAsksTheDriverOrDrawsUntextured) {
    driver.room = 2;
    EXPECT_EQ(shown(filled(8, 1)), 1);
    EXPECT_EQ(shown(filled(16, 2)), 2);
    EXPECT_EQ(shown(filled(32, 3)), -1);
}

TEST_F(DynamicTextures, ConvertsWhatTheDriverLacksAndRefusesWhatItCannotHold) {
    EXPECT_EQ(shown(filled(8, 0xF81F, PixelFormatCode::Rgb565)), 0xFC1F);
    EXPECT_EQ(shown(filled(8, 0xFC00, PixelFormatCode::Argb1555)), 0xFF00);
    EXPECT_EQ(shown(filled(8, 0x3C3C, PixelFormatCode::AlphaIntensity44)), 0x3CCC);
    // A 1555 texture that the card would keep without its alpha bit becomes 4444 instead.
    driver.formats[3] = kTextureFormatAccepted | kTextureFormatLosesAlpha;
    EXPECT_EQ(shown(filled(8, 0x7C00, PixelFormatCode::Argb1555)), 0x0F00);
    driver.formats[3] = 0;
    EXPECT_EQ(DTEX_create(64, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr);
    ASSERT_TRUE(DTEX_poolinit(64 << 10));
    EXPECT_EQ(DTEX_create(256, 256, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr);
}

// A pool is reserved for any size above zero, the smallest too, and none for zero.
TEST_F(DynamicTextures, APoolIsReservedForAnySizeAboveZero) {
    EXPECT_FALSE(DTEX_poolinit(0));
    EXPECT_TRUE(DTEX_poolinit(1));
    DTEX_poolfree();
}

// Any square side that is a nonzero power of two is taken, however large; other sides are refused.
TEST_F(DynamicTextures, TakesASquareOfAnyPowerOfTwoSide) {
    ASSERT_TRUE(DTEX_poolinit(9 << 20));
    EXPECT_NE(DTEX_alloc(2048, 2048, PixelFormatCode::Argb4444, ClutFormat::None, 0, "big"), nullptr);
    EXPECT_EQ(DTEX_alloc(0, 0, PixelFormatCode::Argb4444, ClutFormat::None, 0, "none"), nullptr);
    EXPECT_EQ(DTEX_alloc(24, 24, PixelFormatCode::Argb4444, ClutFormat::None, 0, "odd"), nullptr);
}

// A new texture's picture header holds its size and mip count (the top four bits of the y-position word); every other
// position bit is 0.
TEST_F(DynamicTextures, ANewTexturesHeaderHoldsOnlyItsSizeAndMipCount) {
    DriverTexture* texture = DTEX_alloc(16, 16, PixelFormatCode::Argb4444, ClutFormat::None, 3, "mips");
    ASSERT_NE(texture, nullptr);
    const std::optional<DynTextureInfo> info = DTEX_info(texture);
    ASSERT_TRUE(info && info->shape);
    const ShapeRecord& shape = *info->shape;
    EXPECT_EQ((std::array{shape.width(), shape.height(), shape.x(), shape.y(), shape.xFlags(), shape.yFlags()}),
              (std::array{16, 16, 0, 0, 0, 3}));
}

// Kinds beyond what the table holds end the program, as a failure.
TEST_F(DynamicTextures, TooManyKindsEndTheProgramAsAFailure) {
    testing::GTEST_FLAG(death_test_style) = "threadsafe";
    EXPECT_EXIT(
        {
            for (int32_t mips = 0; mips <= 16; ++mips)
                DTEX_alloc(8, 8, PixelFormatCode::Argb4444, ClutFormat::None, mips, "x");
        },
        testing::ExitedWithCode(255), "");
}

// New pixels for a texture that is already on the card are sent again at its next bind.
TEST_F(DynamicTextures, NewPixelsReachTheCardAtTheNextBind) {
    DriverTexture* texture = filled(8, 1);
    EXPECT_EQ(shown(texture), 1);
    DTEX_upload(texture, std::vector<uint16_t>(8 * 8, 2).data(), nullptr);
    EXPECT_EQ(shown(texture), 2);
}
