// The cups' knock-out screen as the user meets it: the trophy of each cup, and where forward leads from a cup still
// being played.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

// The pictures' file, with the shapes of every number up to 5 told apart by their widths.
constexpr int kFirstWidth = 10;

// Tells which trophy is on the screen by the width of its shape. The constructor writes the art
// and both layouts, so they are in place before gtest calls SetUp and before a test enters a
// screen.
struct KnockOut : CompetitionScreensTest {
    KnockOut() {
        // The order matters: a shape's place in the file, counted from 0, is also what its width
        // adds to kFirstWidth. RED is 0 and 10 wide, GRN 1 and 11 wide, WHT 2 and 12 wide.
        std::vector<PlainShape> shapes = {{"RED", kFirstWidth, 20, kArtRed},
                                          {"GRN", kFirstWidth + 1, 20, kArtGreen},
                                          {"WHT", kFirstWidth + 2, 20, kArtWhite}};
        for (int number = 3; number <= 5; ++number) {
            // Continues the count, so "SH03" is 13 wide and "SH05" 15. These three share one
            // colour, and only the width tells them apart.
            shapes.push_back({"SH0" + std::to_string(number), kFirstWidth + number, 20, kArtBlue});
        }
        writeArt("global/art.fsh", plainShapeFile(shapes));
        // The trophy picture takes every shape of its file, as the game's own layout has it.
        for (const char* name : {"scpknoc", "scpfknoc"}) {
            std::string layout =
                layoutBackdrop() +
                layoutObject(FeType::Picture, "TRP1", FeRect::sized({20, 20}, {40, 20}), "FNAME=art.fsh|LOADALL=1");
            for (const char* icon : {"IC01", "IC03", "IC04", "IC05", "IC08", "IC10", "IC12", "IC13"}) {
                // The eight icons share one rectangle, which does no harm as the tests of this
                // fixture click none of them.
                layout += layoutObject(FeType::Button, icon, FeRect::sized({600, 20}, {20, 20}),
                                       "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN");
            }
            writeText(std::string(name) + "/" + name + ".lay", "[Screen]\n" + layout);
        }
    }
    // Gives the lowest team id that has a record and is a club, or kNoTeamId when there is none
    // below 2048.
    static TeamId aClub() {
        for (TeamId team = 1; team < 2048; ++team) {
            const auto info = FESETUP_teaminfo(team);
            if (info && info->isClub) return team;
        }
        return kNoTeamId;
    }
    // A knock-out of four clubs as a user designs one.
    static TournDescription customCup() {
        TournDescription cup = nightLeague(aClub(), 4, 1);
        cup.kind = TournKind::CustomCup;
        cup.shape = CustomShape::KnockOut;
        cup.groups = 0;
        cup.tieLegs = 1;
        cup.finalLegs = 1;
        // The seed comes from the ready description of the same kind and replaces the one
        // nightLeague gave.
        cup.seed = describeTournament(TournKind::CustomCup, {}).seed;
        return cup;
    }
    void start(TournKind kind) {
        TMCUP& state = TOURN_alloc();
        const TournDescription description =
            kind == TournKind::CustomCup ? customCup() : describeTournament(kind, {aClub()});
        ASSERT_TRUE(TOURN_create(state, description));
        // The mode is Cup for every kind, so the different trophies expected below cannot come
        // from the game mode.
        OPTIONS_setgamemode(GameMode::Cup);
    }
    // Turns the width back into the shape's number: 15 wide gives 5. A picture without a shape
    // gives -1, which no shape of the file can give.
    static int trophyShown() {
        const ShapeRecord* shape = FePicture(top(), "TRP1").shape();
        return shape ? shape->width() - kFirstWidth : -1;
    }
};

struct TrophyCase {
    const char* name;
    TournKind kind;
    // The number trophyShown should return, so it has to follow the order in which the constructor
    // lists the shapes.
    int shape;
};

constexpr TrophyCase kTrophyCases[] = {
    {"the champions' cup", TournKind::ChampionsCup, 2},
    {"the paired cup", TournKind::PairedCup, 0},
    {"the open cup", TournKind::OpenCup, 1},
    {"any other competition: the kind below the cups", TournKind::SuperLeague, 5},
    {"any other competition: the kind above them", TournKind::CustomCup, 5},
};

TEST_F(KnockOut, EachCupShowsItsOwnTrophy) {
    for (const TrophyCase& c : kTrophyCases) {
        SCOPED_TRACE(c.name);
        start(c.kind);
        go("scpknoc");
        EXPECT_EQ(trophyShown(), c.shape);
        // Leaves the screen before freeing the cup, so the next row enters it from another screen
        // with a new cup.
        FE_gotoscreen("matchsel");
        frames();
        TOURN_free();
    }
}

TEST_F(KnockOut, TheFinishedScreenShowsTheTrophyToo) {
    start(TournKind::OpenCup);
    // No tie of this cup has been played: the finished screen is entered directly, and the trophy
    // expected is the one the open cup has in the table.
    go("scpfknoc");
    EXPECT_EQ(trophyShown(), 1);
}

}  // namespace
