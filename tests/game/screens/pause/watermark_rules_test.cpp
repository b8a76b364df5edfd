// The edition watermark of the pause control: which picture file the match loads for it in each drawing mode, and the
// texture entry that it keeps, made from that file's first picture. The period-end flags that the pause control also
// keeps are read by nobody, so what it does at a period end has nothing to be seen by and no case here.

#include <gtest/gtest.h>

#include "game/fe/core/front_end.h"
#include "game/present/overlay/host.h"
#include "game/present/textures/texture_manager.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/gfx/shape.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct Watermark : FrontEndTest {
    Watermark() {
        restart(FeMode::Pause);
        addScreen("pmpausg", layoutBackdrop());
        registerPauseScreens();
        startPausedMatch();
        MDATA_setfolder(MatchFolder::PauseArt, "pauseart");
    }
    ~Watermark() override {
        MDATA_free(MatchFile::Watermark);
        endPausedMatch();
    }
    static int firstShapeWidth() {
        ShapeRecord* shape = nullptr;
        MDATA_getparts(MatchRow::Watermark, {&shape, 1});
        return shape == nullptr ? 0 : shape->width();
    }
};

// The 8-bit pictures in software, from the folder that the file was already given. (A 3D card's "demo_16.fsh" needs a
// stand-in for the card that the real drawing-path library, linked here, does not allow beside it.)
TEST_F(Watermark, SoftwareLoadsTheEightBitDemoPictures) {
    ASSERT_FALSE(R3D_ishardware()) << "set-up: no 3D card in the tests";
    writeFileBytes("pauseart/demo_8.fsh", shapeFileOf({{"DM08", TestShape(ShapeType::Indexed8, 2, 1, {1, 2})}}));
    writeFileBytes("pauseart/demo_16.fsh", shapeFileOf({{"DM16", TestShape(ShapeType::Indexed8, 3, 1, {1, 2, 3})}}));
    MDATA_setname(MatchFile::Watermark, "other.fsh", MatchFolder::PauseArt);
    PAUSE_loaddemoshapes();
    ASSERT_TRUE(MDATA_load(MatchFile::Watermark)) << "found in the folder given before";
    EXPECT_EQ(firstShapeWidth(), 2) << "demo_8.fsh";
}

// The watermark is the entry "Demo" of the texture "DEMO", made from the first picture of the watermark's file.
TEST_F(Watermark, IsMadeFromTheFilesFirstPicture) {
    writeFileBytes("pauseart/wm.fsh", shapeFileOf({{"FRST", TestShape(ShapeType::Indexed8, 4, 2, {1})},
                                                   {"SCND", TestShape(ShapeType::Indexed8, 2, 2, {2})}}));
    MDATA_setname(MatchFile::Watermark, "wm.fsh", MatchFolder::PauseArt);
    ASSERT_TRUE(MDATA_load(MatchFile::Watermark));
    ShapeRecord* first = nullptr;
    MDATA_getparts(MatchRow::Watermark, {&first, 1});
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->width(), 4) << "set-up: the first picture";
    R3DTEX_reset();
    PAUSE_createdemowatermark();
    const int32_t slot = R3DTEX_findslot("DEMO");
    ASSERT_GE(slot, 0) << "a texture DEMO";
    const TextureEntry* entry = R3DTEX_find("Demo", slot);
    ASSERT_NE(entry, nullptr) << "with an entry Demo";
    EXPECT_EQ(PAUSE_watermark(), entry) << "kept as the watermark";
    ASSERT_NE(entry->shape, nullptr);
    EXPECT_EQ(entry->shape->width(), 4);
    EXPECT_EQ(entry->shape->height(), 2);
    R3DTEX_free();
    MDATA_free(MatchFile::Watermark);
}

}  // namespace
