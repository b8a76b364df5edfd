// The colours that the in-match management screens paint into their backdrop's palette for a national side, its own
// flag's colours in the side's eight entries; and the plain drawing of their pictures.
#include <gtest/gtest.h>

#include <string>

#include "game/data/match_setup.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/pause_team_screens.h"
#include "lib/cmn/gfx/clut.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kGrey = 0xFF101010;
// A national flag's own table: its first eight entries are its colours.
constexpr uint32_t kNationalColours[8] = {0xFF010203, 0xFF040506, 0xFF070809, 0xFF0A0B0C,
                                          0xFF0D0E0F, 0xFF101112, 0xFF131415, 0xFF161718};

class PauseSideColours : public FrontEndTest {
protected:
    void SetUp() override {
        writeArt("global/back.fsh",
                 shapeFileOf({{"BACK", TestShape(ShapeType::Indexed8, 16, 16, {1})
                                           .withTable(ShapeType::ClutArgb, PixelValues(256, kGrey))}}));
        PixelValues national(kNationalColours, kNationalColours + 8);
        national.resize(16, 0xFF777777);
        writeArt("global/flags.fsh",
                 shapeFileOf(
                     {{"0000", TestShape(ShapeType::Indexed8, 16, 8, {1})
                                   .withTable(ShapeType::ClutArgb, PixelValues(16, 0xFF555555))},
                      {"0042", TestShape(ShapeType::Indexed8, 16, 8, {1}).withTable(ShapeType::ClutArgb, national)}}));
        openColours();
    }
    void openColours() {
        const std::string flag = "FNAME=flags.fsh|SNAME=0000|LOADALL=1";
        addScreen("colours", layoutObject(FeType::Picture, "BACK", {0, 0, 16, 16}, "FNAME=back.fsh|SNAME=BACK") +
                                 layoutObject(FeType::Picture, "FLG1", {100, 100, 116, 108}, flag) +
                                 layoutObject(FeType::Picture, "FLG2", {200, 100, 216, 108}, flag) +
                                 layoutObject(FeType::Text, "TEXT", {20, 200, 200, 216}, "FONTID=1|DRAWMODE=0x89") +
                                 layoutObject(FeType::Button, "BUTN", {20, 300, 60, 320},
                                              "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|DRAWMODE=0x89"));
        FE_gotoscreen("colours");
        frames();
        screen_ = &FE_screenat(FE_screencount() - 1);
    }
    void TearDown() override { matchsettings = {}; }

    uint32_t entry(int index) {
        ArgbPalette buffer{};
        return getclutptr(FePicture(*screen_, "BACK").shape(), buffer)[static_cast<size_t>(index)];
    }
    FEScreen* screen_ = nullptr;
};

// A national side shows its own flag, numbered by its team, and copies that flag's first eight colours. A copy one
// short leaves the side's last entry in the backdrop's grey and one too many paints the entry past them, so each of
// the eight and the entry after them are looked at.
TEST_F(PauseSideColours, CopiesANationalSidesFlagColours) {
    FEMatchSetup& record = FESETUP_record();
    record.teams = {215, 42};
    record.groups = {37, kNationalTeamsGroup};
    matchsettings.gametype = GameType::Friendly;
    PAUSE_teamcolours(*screen_, "FLG1", "FLG2");
    for (int i = 0; i < kSideColourCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry(kFirstSideColour + kSideColourCount + i), kNationalColours[i]);
    }
    EXPECT_EQ(entry(kFirstSideColour + 2 * kSideColourCount), kGrey) << "past the away side's eight";
    EXPECT_EQ(FePicture(*screen_, "FLG2").shapeId(), FEOBJ_makeid("0042"));
    EXPECT_NE(FeWidget(*screen_, "FLG1").drawMode() & kFeDrawAlpha, 0u);
    EXPECT_NE(FeWidget(*screen_, "FLG2").drawMode() & kFeDrawAlpha, 0u);
}

// Pictures and buttons are drawn without blending on these screens; other objects keep their mode.
TEST_F(PauseSideColours, DrawsPicturesAndButtonsWithoutBlending) {
    FeWidget(*screen_, "FLG1").setDrawMode(kFeDrawBlended);
    FeWidget(*screen_, "BUTN").setDrawMode(kFeDrawBlended);
    FeWidget(*screen_, "TEXT").setDrawMode(kFeDrawBlended);
    PAUSE_plainobjects(*screen_);
    EXPECT_EQ(FeWidget(*screen_, "FLG1").drawMode(), kFeDrawKeyed);
    EXPECT_EQ(FeWidget(*screen_, "BUTN").drawMode(), kFeDrawKeyed);
    EXPECT_EQ(FeWidget(*screen_, "TEXT").drawMode(), kFeDrawBlended);
}

}  // namespace
