// The dynamic texture manager's own table: switching it off, marking a texture for upload again, what it tells of a
// texture, the format preferences, and its status report.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/present/textures/dynamic_textures.h"
#include "lib/glavn/driver.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

// Counts the uploads that reach the driver, through a stand-in wrapped around the module's entry.
int driverUploads = 0;
// Holds the entry that countUpload stands in for. Null means that nothing is wrapped, which the
// fixture's destructor checks before it restores.
decltype(glaven.tupdate) moduleUpdate = nullptr;

// Counts first and then hands the same arguments to the saved entry, so the upload still takes
// place and the caller gets that entry's own result.
DriverTexture* countUpload(DriverTexture* texture, const void* texels, const void* clut) {
    ++driverUploads;
    return moduleUpdate(texture, texels, clut);
}

// The lists as the manager starts with them, put back after each case.
constexpr std::array kList565 = {PixelFormatCode::Rgb565,   PixelFormatCode::Rgb555,   PixelFormatCode::Rgb888,
                                 PixelFormatCode::Argb1555, PixelFormatCode::Argb4444, PixelFormatCode::Argb8888};
// A request for 888 has the same candidates in the same order, with 565 at the front.
constexpr std::array kList888 = kList565;
// Every candidate here has an alpha channel.
constexpr std::array kList4444 = {PixelFormatCode::Argb4444, PixelFormatCode::Argb8888, PixelFormatCode::Argb1555};

// The wrapped driver entry and the preference lists are globals that outlast a case, so SetUp puts
// them in a known state and the destructor undoes it.
class DynamicTableRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Direct3D);
        DTEX_enable();
        // The cases count from an empty table: the first texture made is expected to be number 0,
        // and its type to be type 0.
        DTEX_reset();
        driverUploads = 0;
        // The entry must be saved before it is replaced. The other way round, countUpload would
        // call itself without end.
        moduleUpdate = glaven.tupdate;
        glaven.tupdate = countUpload;
        // Pinned to formats that the card takes, so that each case knows its type's format.
        DTEX_setpreference(PixelFormatCode::Rgb565, std::array{PixelFormatCode::Rgb565});
        DTEX_setpreference(PixelFormatCode::Argb4444, std::array{PixelFormatCode::Argb4444});
    }
    ~DynamicTableRules() override {
        // Still null if SetUp stopped before the swap, and then the entry is left alone. The
        // exchange also clears the saved pointer, so no stale one stays behind for the next case.
        if (moduleUpdate) glaven.tupdate = std::exchange(moduleUpdate, nullptr);
        DTEX_setpreference(PixelFormatCode::Rgb565, kList565);
        DTEX_setpreference(PixelFormatCode::Rgb888, kList888);
        DTEX_setpreference(PixelFormatCode::Argb4444, kList4444);
        DTEX_reset();
    }

    // The check is an EXPECT because a fatal ASSERT needs a function that returns void. A failed
    // allocation is therefore reported and the null still goes back to the caller.
    static DriverTexture* texture(int32_t side, PixelFormatCode format, std::string_view name) {
        DriverTexture* made = DTEX_alloc(side, side, format, ClutFormat::None, 0, name);
        EXPECT_NE(made, nullptr) << name;
        return made;
    }
};

TEST_F(DynamicTableRules, InfoTellsNumberPixelsAndBothFormats) {
    EXPECT_FALSE(DTEX_info(nullptr).has_value());
    // Makes a request for 888 come out as 565, so both textures fall in one type and the second is
    // number 1 there, while the format it asked for stays on record.
    DTEX_setpreference(PixelFormatCode::Rgb888, std::array{PixelFormatCode::Rgb565});
    DriverTexture* first = texture(64, PixelFormatCode::Rgb565, "FIRST");
    DriverTexture* second = texture(64, PixelFormatCode::Rgb888, "SECOND");
    const std::optional<DynTextureInfo> one = DTEX_info(first);
    const std::optional<DynTextureInfo> two = DTEX_info(second);
    ASSERT_TRUE(one.has_value());
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(one->number, 0);
    EXPECT_EQ(two->number, 1) << "the same type: 64 wide, 565, no mips";
    EXPECT_EQ(two->format, PixelFormatCode::Rgb565);
    EXPECT_EQ(two->requestedFormat, PixelFormatCode::Rgb888);
    ASSERT_NE(two->shape, nullptr);
    EXPECT_EQ(two->shape->width(), 64);
    EXPECT_EQ(two->shape->height(), 64);
    EXPECT_EQ(two->shape->type(), ShapeType::Rgb565);
    EXPECT_EQ(two->pixels, two->shape->pixels()) << "the pixels follow their header";
    EXPECT_EQ(two->palette, nullptr) << "only index formats have a palette";
}

TEST_F(DynamicTableRules, SetPreferenceReplacesTheCandidates) {
    DTEX_setpreference(PixelFormatCode::Rgb565, std::array{PixelFormatCode::Argb4444});
    const std::optional<DynTextureInfo> taken = DTEX_info(texture(32, PixelFormatCode::Rgb565, "PREF"));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->format, PixelFormatCode::Argb4444);
    EXPECT_EQ(taken->requestedFormat, PixelFormatCode::Rgb565);

    // An empty list does not make the allocation fail: the texture is still made, and only its
    // format comes out as None.
    DTEX_setpreference(PixelFormatCode::Rgb565, std::span<const PixelFormatCode>{});
    const std::optional<DynTextureInfo> none = DTEX_info(texture(32, PixelFormatCode::Rgb565, "NONE"));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->format, PixelFormatCode::None) << "no candidate: format 0";
}

TEST_F(DynamicTableRules, MarkDirtyUploadsAgainAtTheNextBind) {
    DriverTexture* made = texture(64, PixelFormatCode::Rgb565, "DIRTY");
    // The load gets a bare pointer with no length, so the buffer must hold the full 64 x 64 = 4096
    // texels, 16 bits each as in the pinned 565 format.
    const std::vector<uint16_t> pixels(64 * 64, kRed565);
    DTEX_load(made, pixels.data(), nullptr);
    EXPECT_EQ(driverUploads, 0) << "the manager keeps the pixels until the texture is drawn";
    DTEX_select(made);
    // The first bind may send more than one upload, so the later checks are relative to this
    // count.
    const int afterFirst = driverUploads;
    EXPECT_GE(afterFirst, 1);
    DTEX_select(made);
    EXPECT_EQ(driverUploads, afterFirst) << "an uploaded texture is not sent again";
    // One mark is worth one upload: the next bind spends it, and the bind after that adds nothing.
    DTEX_markdirty(made);
    DTEX_select(made);
    EXPECT_EQ(driverUploads, afterFirst + 1);
    DTEX_select(made);
    EXPECT_EQ(driverUploads, afterFirst + 1);
}

TEST_F(DynamicTableRules, DisabledEverythingGoesToTheDriver) {
    // The 64 x 32 shape tells the two paths apart: the enabled manager refuses it, and the same
    // call succeeds once the manager is off.
    EXPECT_EQ(DTEX_create(64, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0), nullptr)
        << "the manager takes square textures only";
    DTEX_disable();
    DriverTexture* direct = DTEX_create(64, 32, PixelFormatCode::Rgb565, ClutFormat::None, 0);
    EXPECT_NE(direct, nullptr) << "the driver's own allocation";
    const std::vector<uint16_t> pixels(64 * 32, kGreen565);
    DTEX_load(direct, pixels.data(), nullptr);
    // No bind has happened yet, whereas with the manager on a load alone leaves the count at 0.
    EXPECT_EQ(driverUploads, 1) << "loaded straight into the driver";
    DTEX_release();
    DTEX_enable();
}

TEST_F(DynamicTableRules, DumpReportsEveryTypeAndTexture) {
    // Types are reported in the order they were first needed, but the textures within a type
    // newest first, so BETA comes before ALPHA.
    texture(64, PixelFormatCode::Rgb565, "ALPHA");
    texture(64, PixelFormatCode::Rgb565, "BETA");
    DriverTexture* gamma = texture(32, PixelFormatCode::Argb4444, "GAMMA");
    const std::string header =
        "Dynamic Texture manager current info\n"
        "------------------------------------\n\n";
    const std::string rule = "-------------------------------------------------------\n";
    // Builds the whole expected text for one state. At 2 bytes a texel, 64 x 64 gives 8192 and two
    // of them 16384; 32 x 32 gives 2048; together 18432. One flag sets every loaded figure, which
    // works only while all three textures are in or all are out.
    const auto report = [&](const char* where) {
        const std::string vram = std::string(" currently ") + where + "\n";
        // Compared as a string_view, since comparing two char pointers would compare addresses and
        // not text.
        const bool in = std::string_view(where) == "In VRAM";
        return header + "Texture Slot Type 0 Info \n" + "Number textures in this list 2 \n" +
               "Width 64 Format TEXTURE_RGB_565 ClutType 0 Size in Bytes 8192 Mips 0\n" + rule +
               "Texture number 1 name BETA" + vram + "Texture number 0 name ALPHA" + vram +
               "Total VRAM Slots of this type " + (in ? "2" : "0") + "\n" +
               "Total RAM for this type 16384 currently loaded in video mem " + (in ? "16384" : "0") + "\n" + rule +
               "\n" + "Texture Slot Type 1 Info \n" + "Number textures in this list 1 \n" +
               "Width 32 Format TEXTURE_ARGB_4444 ClutType 0 Size in Bytes 2048 Mips 0\n" + rule +
               "Texture number 0 name GAMMA" + vram + "Total VRAM Slots of this type " + (in ? "1" : "0") + "\n" +
               "Total RAM for this type 2048 currently loaded in video mem " + (in ? "2048" : "0") + "\n" + rule +
               "\n" + "Total RAM overall 18432 currently loaded in video mem " + (in ? "18432" : "0") + "\n";
    };

    testing::internal::CaptureStdout();
    DTEX_dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), report("Not In VRAM")) << "nothing is laid out yet";

    DTEX_select(gamma);  // lays out: with room for all, every texture is in the driver
    // Reading the captured text ended the first capture, so a new one is started, after the bind
    // so that only the dump's output is compared.
    testing::internal::CaptureStdout();
    DTEX_dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), report("In VRAM"));
}

}  // namespace
