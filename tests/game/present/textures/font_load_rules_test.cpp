// 3D fonts loaded by name, and the in-game 3D fonts given up around a release of all textures and built again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/present/overlay/game_text.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "lib/win/file/file_ops.h"
#include "platform/settings.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

constexpr const char* kFontName = "data\\beart\\global\\trip10b";
constexpr const char* kDamagedName = "data\\beart\\global\\damagedfont";

class FontLoadRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Direct3D);
        // Files are looked for below the start folder, here the test's own: it gets a copy of the game's fonts.
        std::filesystem::remove(std::string(platform::kSettingsFileName));
        std::filesystem::create_directories("data/beart");
        std::filesystem::copy(gameFolder() / "data/beart", "data/beart", std::filesystem::copy_options::recursive);
        std::filesystem::create_directories("data/fe/pack");
        std::filesystem::copy(gameFolder() / "data/fe/pack", "data/fe/pack", std::filesystem::copy_options::recursive);
        ASSERT_TRUE(FILE_init());
        PATH_init();
    }
    void TearDown() override { PATH_exit(); }

    // Whether any pixel of the band is white.
    static bool inkIn(int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (colourAt(x, y) == White) return true;
            }
        }
        return false;
    }
};

TEST_F(FontLoadRules, LoadFontAddsTheExtension) {
    ASSERT_EQ(loadfault(std::string(kFontName) + ".ffn"), FileFault::None) << "the font is in the game's data";
    VRFFont* font = VRF_loadfont(kFontName);
    ASSERT_NE(font, nullptr);
    VRF_freefont(font);
}

// A font that is not there gives no font and the program goes on; one whose bytes are damaged ends it with the
// loader's message naming the file, as the game's other fonts do, and never with the font library's nameless report.
TEST_F(FontLoadRules, MissingFontGivesNoneAndADamagedOneIsNamed) {
    // In a fresh copy of the program, so that a crash fails the case and not the whole program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool none = VRF_loadfont("data\\beart\\global\\nosuchfont") == nullptr;
            std::exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    const std::span<uint8_t> good = loadwholefile(std::string(kFontName) + ".ffn", kMemLow);
    ASSERT_FALSE(good.empty());
    std::vector<uint8_t> notAFont(good.begin(), good.end());
    notAFont[0] = 'X';
    const struct {
        const char* name;
        std::span<const uint8_t> bytes;
    } cases[] = {{"cut short", good.first(good.size() / 3)}, {"no font's signature", notAFont}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(savewholefile(std::string(kDamagedName) + ".ffn", c.bytes));
        RecordedReports reports;
        EXPECT_EQ(VRF_loadfont(kDamagedName), nullptr);
        EXPECT_TRUE(reports.contains(std::string(kDamagedName) + ".ffn"));
        EXPECT_EQ(reports.count(), 1U) << "the loader's message alone";
    }
    purgememadr(good.data());
}

TEST_F(FontLoadRules, SuspendedFontsAreBuiltAgainOnResume) {
    CTRL_setmode(ControlsMode::Match);  // the match's fonts
    IGTEXT_loadfonts();
    ASSERT_FALSE(IGTEXT_fontdata(0).empty()) << "the in-game fonts are loaded";
    R3DTEXT_init();
    R3DTEXT_makefont(0);
    const auto drawText = [] {
        drawFrame([] {
            R3DTEXT_setfont(0);
            VRF_setcolour(0xFFFFFFFF);
            IGTEXT_drawfit("WWWW", 100, 100, 200);
        });
    };
    drawText();
    ASSERT_TRUE(inkIn(100, 95, 300, 130)) << "the 3D font draws";

    R3DTEXT_suspend();
    R3DTEX_forget();
    R3DTEX_rebuild();
    R3DTEXT_resume();
    drawText();
    EXPECT_TRUE(inkIn(100, 95, 300, 130)) << "built again, on the textures made afresh";

    R3DTEXT_free();
    IGTEXT_freefonts();
    CTRL_setmode(ControlsMode::Menu);
}

}  // namespace
