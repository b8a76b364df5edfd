// The colours that the in-match management screens paint into their backdrop's palette: each side's club colours,
// or a national side's own flag colours, in the side's eight entries; and the plain drawing of their pictures.
#include <gtest/gtest.h>

#include <string>

#include "game/data/match_setup.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/pause_team_screens.h"
#include "lib/cmn/gfx/clut.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The flag colours by kit colour number, as the game draws flags.
constexpr uint32_t kFlagColours[24] = {
    0xffe65986, 0xffb8212e, 0xff83062e, 0xffe4b059, 0xffe66728, 0xffd95e05, 0xffecec40, 0xffedd425,
    0xffdf9f0c, 0xff6cc473, 0xff2fa418, 0xff156f31, 0xff79aed5, 0xff3d71c2, 0xff293c9a, 0xff25246e,
    0xff9a49c6, 0xff7d248a, 0xff4f1d7b, 0xffffffff, 0xffc6c6c6, 0xff3f5050, 0xff000000, 0xffc2c3b3,
};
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
    // What a club's three colours become, worked from its kit numbers and the table above.
    static std::array<uint32_t, 3> clubColours(TeamId team) {
        const auto numbers = FESETUP_teamcolours(*FESETUP_teaminfo(team));
        return {kFlagColours[numbers[0]] & 0xFFFFFF, kFlagColours[numbers[1]] & 0xFFFFFF,
                kFlagColours[numbers[2]] & 0xFFFFFF};
    }

    FEScreen* screen_ = nullptr;
};

// Side 0's colours from entry 239, side 1's from 247. In a match the clubs' records are the match's own, loaded for
// its two sides.
TEST_F(PauseSideColours, PaintsEachClubsColoursIntoItsSidesEntries) {
    const auto home = clubColours(215);
    const auto away = clubColours(140);
    ASSERT_NE(home, away);
    matchsettings.sides[0].team = *FESETUP_teaminfo(215);
    matchsettings.sides[1].team = *FESETUP_teaminfo(140);
    restart(FeMode::Pause);
    openColours();
    FEMatchSetup& record = FESETUP_record();
    record.teams = {215, 140};
    record.groups = {37, 38};
    record.fixtureTeams = {215, 140};
    record.fixtureGroups = {37, 38};
    matchsettings.gametype = GameType::Friendly;
    PAUSE_teamcolours(*screen_, "FLG1", "FLG2");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entry(kFirstSideColour + i) & 0xFFFFFF, home[i]);
        EXPECT_EQ(entry(kFirstSideColour + kSideColourCount + i) & 0xFFFFFF, away[i]);
    }
    EXPECT_EQ(entry(kFirstSideColour - 1), kGrey) << "the entry before the sides' was painted";
    EXPECT_EQ(entry(kFirstSideColour + 3), kGrey) << "a club paints three entries only";
}

// Super League and season matches take their sides from the set-up's second pair, every other kind from the first:
// here only the first pair has a national side, whose flag is numbered by its team.
TEST_F(PauseSideColours, TakesTheSidesFromThePairOfItsKindOfMatch) {
    FEMatchSetup& record = FESETUP_record();
    record.teams = {215, 42};
    record.groups = {37, kNationalTeamsGroup};
    record.fixtureTeams = {215, 140};
    record.fixtureGroups = {37, 38};
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        matchsettings.gametype = static_cast<GameType>(type);
        PAUSE_teamcolours(*screen_, "FLG1", "FLG2");
        const bool second = type == 4 || type == 5;
        // A club's flag is the plain one, painted in its colours.
        EXPECT_EQ(FePicture(*screen_, "FLG2").shapeId(), FEOBJ_makeid(second ? "0000" : "0042"));
    }
}

// A national side shows its own flag, numbered by its team, and copies that flag's first eight colours.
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
