// What both 3D modules do with the display's modes: the pixel classifier, the mode table's entries, how many buffers
// of a mode fit in video memory, and the flipping chain made when there is too little room for them.
#include "drivers/common/display_modes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// The format flags are not consulted, only the bit count and the four masks. Without its alpha bit a 555 format is
// the PowerVR module's code 11 (the Direct3D module reports 3 for both, through a wrapper of its own).
TEST(PixelClassifier, NamesEachKnownLayoutAndNothingElse) {
    constexpr struct {
        const char* name;
        platform::PixelMasks masks;
        PixelFormatCode code;
    } kCases[] = {
        {"1555", {16, 0x7C00, 0x03E0, 0x001F, 0x8000}, PixelFormatCode::Argb1555},
        {"555 without alpha", {16, 0x7C00, 0x03E0, 0x001F, 0}, PixelFormatCode::Rgb555},
        {"555 with another alpha mask", {16, 0x7C00, 0x03E0, 0x001F, 0x0001}, PixelFormatCode::Rgb555},
        {"565", {16, 0xF800, 0x07E0, 0x001F, 0}, PixelFormatCode::Rgb565},
        {"565 whatever its alpha mask", {16, 0xF800, 0x07E0, 0x001F, 0x1234}, PixelFormatCode::Rgb565},
        {"4444", {16, 0x0F00, 0x00F0, 0x000F, 0xF000}, PixelFormatCode::Argb4444},
        {"444 without its alpha nibble", {16, 0x0F00, 0x00F0, 0x000F, 0}, PixelFormatCode::None},
        {"888 in 24 bits", {24, 0xFF0000, 0xFF00, 0xFF, 0}, PixelFormatCode::Rgb888},
        {"888 in 32 bits", {32, 0xFF0000, 0xFF00, 0xFF, 0}, PixelFormatCode::Argb8888},
        {"8888", {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, PixelFormatCode::Argb8888},
        {"565 masks in a 32-bit pixel", {32, 0xF800, 0x07E0, 0x001F, 0}, PixelFormatCode::None},
        {"blue and red swapped", {16, 0x001F, 0x07E0, 0xF800, 0}, PixelFormatCode::None},
        {"8-bit palette", {8, 0, 0, 0, 0}, PixelFormatCode::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(classifyPixels(c.masks), c.code);
    }
}

// A lock names only 565, any other 16-bit layout and 32-bit pixels; another depth keeps what the last lock gave.
TEST(LockFormat, NamesTheThreeLockableLayoutsAndKeepsTheLastForOthers) {
    constexpr PixelFormatCode kEarlier = PixelFormatCode::Argb4444;  // whatever the previous lock gave
    constexpr struct {
        const char* name;
        platform::PixelMasks masks;
        PixelFormatCode code;
    } kCases[] = {
        {"565", {16, 0xF800, 0x07E0, 0x001F, 0}, PixelFormatCode::Rgb565},
        {"green of 565 with other masks", {16, 0, 0x07E0, 0, 0}, PixelFormatCode::Rgb565},
        {"1555 is another 16-bit layout", {16, 0x7C00, 0x03E0, 0x001F, 0x8000}, PixelFormatCode::Rgb555},
        {"4444 too", {16, 0x0F00, 0x00F0, 0x000F, 0xF000}, PixelFormatCode::Rgb555},
        {"32-bit pixels are x888", {32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, PixelFormatCode::Rgb888},
        {"24 bits keep the last", {24, 0xFF0000, 0xFF00, 0xFF, 0}, kEarlier},
        {"8 bits keep the last", {8, 0, 0, 0, 0}, kEarlier},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lockFormatOf(c.masks, kEarlier), c.code);
    }
}

// 640x480 and 800x600 at 16 bits overwrite their presets; any other mode goes at the count, which grows. The table's
// last entry stays zero for the host's scan up to the count inclusive.
TEST(ModeTable, PutsPresetModesInTheirPlaceAndOthersAtTheCount) {
    std::array<DisplayMode, 6> table{};
    table[kDriverMode640x480] = presetMode(kDriverMode640x480, true, {3, 2});
    table[kDriverMode800x600] = presetMode(kDriverMode800x600, true, {2, 1});
    int32_t count = kFirstEnumeratedMode;

    recordMode(table, count, {640, 480, 16}, PixelFormatCode::Rgb555, {5, 4});
    EXPECT_EQ(count, 3);
    const DisplayMode& small = table[kDriverMode640x480];
    EXPECT_EQ(small.width, 640);
    EXPECT_EQ(small.bitsPerPixel, 15) << "a 555 mode is listed as 15 bits";
    EXPECT_EQ(small.format, PixelFormatCode::Rgb555);
    EXPECT_TRUE(small.valid);
    EXPECT_EQ(small.buffers, 5);
    EXPECT_EQ(small.buffersWithDepth, 4);
    EXPECT_EQ(toPlatformMode(small), (platform::DisplayMode{640, 480, 16})) << "and is set as 16 bits";

    recordMode(table, count, {800, 600, 16}, PixelFormatCode::Rgb565, {3, 3});
    EXPECT_EQ(count, 3);
    EXPECT_EQ(table[kDriverMode800x600].bitsPerPixel, 16);
    EXPECT_EQ(table[kDriverMode800x600].buffers, 3);

    recordMode(table, count, {1024, 768, 16}, PixelFormatCode::Rgb565, {2, 1});
    EXPECT_EQ(count, 4);
    EXPECT_EQ(table[3].width, 1024);
    EXPECT_EQ(table[3].height, 768);
    EXPECT_TRUE(table[3].valid);

    recordMode(table, count, {640, 480, 32}, PixelFormatCode::Argb8888, {2, 2});
    EXPECT_EQ(count, 5) << "640x480 at 32 bits is not the preset";
    EXPECT_EQ(table[4].bitsPerPixel, 32);
    EXPECT_EQ(toPlatformMode(table[4]), (platform::DisplayMode{640, 480, 32}));

    // The next would leave no zeroed entry after it: the table is full.
    recordMode(table, count, {1280, 1024, 16}, PixelFormatCode::Rgb565, {2, 1});
    EXPECT_EQ(count, 5);
    EXPECT_EQ(table[5].width, 0);
}

// The memory divided by the mode's bytes: width x height x bits / 8.
TEST(ModeTable, CountsTheBuffersThatFitInVideoMemory) {
    constexpr int32_t k640x480x16 = 640 * 480 * 2;
    constexpr struct {
        const char* name;
        int32_t memory;
        platform::DisplayMode mode;
        int32_t buffers;
    } kCases[] = {
        {"three and a half", k640x480x16 * 7 / 2, {640, 480, 16}, 3},
        {"four and a half", k640x480x16 * 9 / 2, {640, 480, 16}, 4},
        {"a byte short of two", 2 * k640x480x16 - 1, {640, 480, 16}, 1},
        {"exactly two", 2 * k640x480x16, {640, 480, 16}, 2},
        {"32 bits take twice the room", 4 * k640x480x16, {640, 480, 32}, 2},
        {"none", 0, {800, 600, 16}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buffersThatFit(c.memory, c.mode), c.buffers);
    }
}

// A window that shows nothing and never waits.
class QuietWindow final : public platform::ModuleWindow {
public:
    bool post(const platform::WindowMessage&) override { return true; }
    void bringToFront() override {}
    void show(const platform::Picture&) override {}
    bool keyHeld(platform::ScanCode) override { return false; }
    void signalRequestDone() override {}
    void waitUntilRequestDone() override {}
    void waitForRefresh() override {}
    void waitBeforeFlip() override {}
};

// The buffers in the display's flipping chain: the flips it takes for the front's memory to come round to the back,
// plus one. Zero without a chain.
int32_t chainLength(platform::FlipDisplay& display) {
    if (!display.front() || !display.back()) return display.front() ? 1 : 0;
    display.front()->pixels()[0] = 1;
    display.back()->pixels()[0] = 2;
    for (int32_t flips = 1; flips <= 8; ++flips) {
        display.flip();
        if (display.back()->pixels()[0] == 1) return flips + 1;
    }
    return -1;
}

// A chain that does not fit in video memory is asked again with one buffer fewer, as long as more than one back buffer
// was asked for; a chain that fits is kept whole. This display has room for three buffers.
TEST(FlippingChain, AsksForOneBufferFewerOnlyWhileThereIsNoRoom) {
    static_assert(platform::FlipDisplay::kLongestChain == 3);
    constexpr DisplayMode k640x480 = presetMode(kDriverMode640x480, true, {3, 2});
    constexpr DisplayMode k1024x768 = {1024, 768, 16, PixelFormatCode::Rgb565, true, 1, 1};
    constexpr struct {
        const char* name;
        DisplayMode mode;
        int32_t asked;
        bool made;
        int32_t buffers;
    } kCases[] = {
        {"two, which fit", k640x480, 2, true, 2},
        {"three, which fit: none fewer", k640x480, 3, true, 3},
        {"four: one fewer", k640x480, 4, true, 3},
        {"six: three fewer", k640x480, 6, true, 3},
        {"a mode that the display does not have", k1024x768, 3, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QuietWindow window;
        platform::FlipDisplay display(window);
        EXPECT_EQ(makeFlippingChain(display, c.mode, c.asked), c.made);
        EXPECT_EQ(chainLength(display), c.buffers);
    }
}

}  // namespace
