// The count marks of a match to a target score on a 3D card: a translucent rectangle a column wide behind each side's
// count, red on the home row and blue on the away row.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#include "game/data/match_setup.h"
#include "game/fe/popups/popup.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/event_log.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "lib/win/file/file_ops.h"
#include "platform/settings.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

GlavenInterface realDriver;
std::vector<std::array<DriverVertex, 4>> quads;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    quads.push_back({a, b, c, d});
    realDriver.drawquad(a, b, c, d);
}

class CountMarks3d : public SceneTest {
protected:
    void SetUp() override {
        folder.linkGameData();
        startScene(CardType::Direct3D);
        // Choosing the card wrote settings of its own; the game's files need a language.
        std::ofstream(std::string(platform::kSettingsFileName)) << "Language = English\nCD Drive = .\n";
        platform::loadSettings();
        FILE_init();
        PATH_init();
        ASSERT_TRUE(MDATA_load(MatchFile::PopupShapes));
        matchsettings = {};
        matchlog = {};
        inittextstate();
        setfont(builtinTextFont());
        labels = std::make_unique<TestWindow>(320, 100, 16);  // where the labels are written
        realDriver = glaven;
        glaven.drawquad = recordQuad;
        quads.clear();
    }
    void TearDown() override {
        glaven = realDriver;
        POPUP_showscore(false);
        POPUP_free();
        MDATA_free(MatchFile::PopupShapes);
        PATH_exit();
        matchsettings = {};
        matchlog = {};
        exittextstate();
        labels.reset();
        freeScene();
    }
    // The quad whose first corner is there, if one was drawn.
    static const std::array<DriverVertex, 4>* quadFrom(float x, float y) {
        for (const auto& quad : quads) {
            if (quad[0].x == x && quad[0].y == y) return &quad;
        }
        return nullptr;
    }

    ScratchFolder folder;
    std::unique_ptr<TestWindow> labels;
};

// Home 2 and away 3: the home mark from x 2 x 17 + 95 = 129 at row 8, the away mark from 3 x 17 + 95 = 146 at row 39,
// each 17 wide and 20 high, at depth 4.
TEST_F(CountMarks3d, MarksEachSidesCountInItsOwnColour) {
    matchsettings.gametype = GameType::TargetScore;
    matchsettings.targetscore = 5;
    POPUP_init();
    POPUP_loadscorelayouts();
    POPUP_showscore(true);
    matchlog.score = {2, 3};
    beginFrame();
    POPUP_drawscore();
    const struct {
        const char* name;
        float x, y;
        uint32_t colour;
    } kMarks[] = {{"home", 129, 8, 0x99FF1111}, {"away", 146, 39, 0x991111FF}};
    for (const auto& mark : kMarks) {
        SCOPED_TRACE(mark.name);
        const auto* quad = quadFrom(mark.x, mark.y);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ((*quad)[2].x, mark.x + 17);
        EXPECT_EQ((*quad)[2].y, mark.y + 20);
        for (const DriverVertex& corner : *quad) {
            EXPECT_EQ(corner.colour, mark.colour);
            EXPECT_EQ(corner.rhw, 0.25f) << "at depth 4";
        }
    }
}

}  // namespace
