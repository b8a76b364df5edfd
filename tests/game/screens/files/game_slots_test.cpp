/*
 * Plays a league for three rounds, saves it through the save screen, loads it through the load
 * screen and compares the league tables before and after. The tests drive both screens by clicks
 * at fixed places and read the result from the list rows, the message box and the files under
 * "user". Between them they cover a restart, empty and used slots, a foreign file, a damaged save
 * and saves that fail. The running league, the game mode and the save files are shared state, so
 * the order of steps within a test matters.
 */
#include <filesystem>

#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/event_log.h"
#include "game/screens/files/files.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kKingsmere = 215;  // in the Albrian league
const std::string kSendsChanged = "MESSAGE=RELEASE,0,POINTER1,0,CHANGED,0,0";
// Ten rows of 20 fill the list's height from 40 to 240, and two cells of 250 fill its width from
// 20 to 520. pickRow depends on the row height.
const std::string kSlotRows =
    "NUMITEMSH=1|NUMITEMSV=100|NUMCOLUMNS=2|NUMLINES=10|ITEMHEIGHT=20|ITEMWIDTH=250|ITEMTEXTLENGTH=160|"
    "FORMAT=\"{%s}{%s}\"|";
const std::string kIcon = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|";

// The load and save buttons stand in the same place on their own screens, so pressIcon can serve
// both.
std::string slotScreen(std::string_view list, std::string_view icon) {
    return layoutBackdrop() + layoutObject(FeType::List, list, {20, 40, 520, 240}, kSlotRows + kSendsChanged) +
           layoutObject(FeType::Button, icon, {560, 400, 600, 420}, kIcon + kSendsChanged) +
           layoutObject(FeType::Button, "IC02", {20, 400, 60, 420}, kIcon + "MESSAGE=RELEASE,0,POINTER1,0,16,0,0");
}

// Shared by the tests below. The layouts are written and the handlers registered in the
// constructor, before a test first calls show().
struct GameSlots : FrontEndTest {
    GameSlots() {
        writeText("loadgame/loadgame.lay", "[Screen]\n" + slotScreen("TEAM", "IC06"));
        writeText("savegame/savegame.lay", "[Screen]\n" + slotScreen("TEAM", "IC05"));
        for (const char* next : {"sleastnd", "matchsel"}) addScreen(next, layoutBackdrop());
        LOADGAME_register();
        SAVEGAME_register();
    }

    void show(std::string_view screen) {
        FE_gotoscreen(screen);
        frames();
    }
    // Looks the list up afresh on the current screen. While a message box is up that screen is the
    // box, so it has to be answered before the rows are read.
    static FeList slots() { return FeList(*FE_currentscreen(), "TEAM"); }
    // Aims at the middle of a row: row 1 gives y = 70, within 60 to 80. Rows 0 to 9 are in view.
    void pickRow(int row) { click(100, 50 + 20 * row); }
    void pressIcon() { click(580, 410); }
    // Joins the box's lines with single spaces and skips the empty ones. With no box up it finds
    // no such lines and gives an empty text.
    static std::string boxText() {
        std::string text;
        for (const char* line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
            const std::string_view part = FeWidget(*FE_currentscreen(), line).text();
            if (!part.empty()) text += (text.empty() ? "" : " ") + std::string(part);
        }
        return text;
    }
    // The left button is the yes and the right one the no. A report is closed with the left one
    // too, so answer(true) also stands for its OK.
    void answer(bool yes) {
        click(yes ? 210 : 410, 290);
        frames();
    }

    // A league a few rounds in, with its table.
    static std::vector<TournTableRow> beginLeague() {
        OPTIONS_setgamemode(GameMode::League);
        // The league is built into the tournament that already exists, so TOURN_current() must not
        // be null here.
        TOURN_create(*TOURN_current(), describeTournament(TournKind::AlbriaLeague, {kKingsmere}));
        for (uint32_t round = 0; round < 3; ++round) {  // as the game plays them: the tournament is gone meanwhile
            TOURN_startmatch();
            TOURN_free();
            // The rounds end 0-1, 1-1 and 2-1: a defeat, a draw and a win for the first side. The
            // score is set before TOURN_nextscreen, which closes the round and needs the
            // tournament back in place.
            matchlog.score = {round, 1};
            TOURN_alloc();
            TOURN_initstats();
            TOURN_nextscreen(MatchEnding::Played);
        }
        return table();
    }
    // Copies the rows of group 0 in table order, so two tables are equal only if the order of the
    // teams matches as well as their figures.
    static std::vector<TournTableRow> table() {
        std::vector<TournTableRow> rows;
        for (int row = 0; row < TOURN_groupsize(*TOURN_current(), 0); ++row) {
            rows.push_back(TOURN_tablerow(*TOURN_current(), 0, row));
        }
        return rows;
    }
};

TEST_F(GameSlots, AGameSavedInMidSeasonLoadsIntoTheSameTableAfterARestart) {
    const std::vector<TournTableRow> before = beginLeague();
    // Guards the final comparison: two tables in which nobody has played could be equal without
    // anything having been loaded.
    ASSERT_GT(before.front().played, 0);
    show("savegame");
    EXPECT_EQ(slots().cellText(0), "empty");
    pressIcon();  // nothing picked: the first free slot
    frames();
    EXPECT_EQ(boxText(), "Game saved.");
    answer(true);
    EXPECT_THAT(slots().cellText(0), testing::HasSubstr(KDDB_getteaminfo(kKingsmere)->fullName.view()));

    restartData();
    // Shows that the restart dropped the running game, so the mode and the table below must come
    // from the file.
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::None);
    show("loadgame");
    pickRow(0);
    pressIcon();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "sleastnd");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::League);
    EXPECT_EQ(table(), before);
}

TEST_F(GameSlots, EmptySlotsCannotBeLoadedAndUsedOnesAreOnlySavedOverOnAYes) {
    beginLeague();
    show("savegame");
    pressIcon();
    frames();
    answer(true);

    show("loadgame");
    pickRow(1);
    pressIcon();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "loadgame");
    EXPECT_FALSE(FE_hasoverlay());

    show("savegame");
    pickRow(0);
    pressIcon();
    frames();
    EXPECT_THAT(boxText(), testing::HasSubstr("Save over it?"));
    answer(false);
    // A no must not send the save to the next free slot instead.
    EXPECT_EQ(slots().cellText(1), "empty");
    // A click on a row that is still picked would let it go, so this click counts as a pick only
    // because the earlier pick ended with the question.
    pickRow(0);
    pressIcon();
    frames();
    answer(true);
    frames();
    EXPECT_EQ(boxText(), "Game saved.");
}

TEST_F(GameSlots, AFileThatIsNoSavedGameKeepsItsSlotUntilTheUserSavesOverIt) {
    beginLeague();
    const ByteSpan foreign = asBytes("not a saved game");
    // The file has the name of slot 0 but not the contents of a saved game. Its slot must count as
    // neither empty nor free, so that a save without a pick passes over it.
    writeFileBytes("user/game0000.sav", foreign);
    show("savegame");
    EXPECT_EQ(slots().cellText(0), "damaged");
    pressIcon();  // nothing picked: the first free slot is the next one
    frames();
    answer(true);
    EXPECT_EQ(slots().cellText(0), "damaged");
    EXPECT_THAT(slots().cellText(1), testing::HasSubstr(KDDB_getteaminfo(kKingsmere)->fullName.view()));
    pickRow(0);
    pressIcon();
    frames();
    EXPECT_THAT(boxText(), testing::HasSubstr("Save over it?"));
    answer(false);
    // The no must leave the foreign file as it was, byte for byte.
    EXPECT_EQ(readFileBytes("user/game0000.sav"), Bytes(foreign.begin(), foreign.end()));

    show("loadgame");
    pickRow(0);
    pressIcon();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "loadgame");
    EXPECT_THAT(boxText(), testing::AllOf(testing::StartsWith("The game could not be loaded."),
                                          testing::EndsWith("user\\game0000.sav: damaged")));
    answer(true);

    show("savegame");
    pickRow(0);
    pressIcon();
    frames();
    answer(true);
    frames();
    EXPECT_EQ(boxText(), "Game saved.");
    // The same league at the same point was saved into both slots, so their rows must read alike.
    EXPECT_EQ(slots().cellText(0), slots().cellText(1));
}

TEST_F(GameSlots, ADamagedGameIsReportedAndTheRunningOneGoesOn) {
    const std::vector<TournTableRow> before = beginLeague();
    show("savegame");
    pressIcon();
    frames();
    answer(true);
    // The body no longer matches its check; the summary at the front still lists the slot.
    Bytes file = readFileBytes("user/game0000.sav");
    // Taking the last byte of an empty file would be undefined, so a failed read ends the test
    // here.
    ASSERT_FALSE(file.empty());
    // Flipping all the bits changes the byte whatever its value was, for example 0x3C to 0xC3.
    file.back() ^= 0xFF;
    writeFileBytes("user/game0000.sav", file);

    show("loadgame");
    const std::string row = slots().cellText(0);
    pickRow(0);
    pressIcon();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "loadgame");
    EXPECT_THAT(boxText(), testing::AllOf(testing::StartsWith("The game could not be loaded."),
                                          testing::EndsWith("user\\game0000.sav: damaged")));
    answer(true);
    EXPECT_EQ(slots().cellText(0), row);
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::League);
    // A refused load must leave the league in progress untouched, down to the order and figures of
    // its table.
    EXPECT_EQ(table(), before);
}

// A failed save names the file and its fault when they are known, after the shorter text; only a failure of unknown
// cause keeps the text that guesses at a full list.
TEST_F(GameSlots, AFailedSaveNamesItsCauseWhenKnownAndElseGuessesAFullList) {
    const struct {
        const char* name;
        bool folderInPlace;  // else there is no competition to save
        std::string_view said;
    } cases[] = {
        {"a folder where the file goes", true,
         "The game could not be saved. user\\game0000.sav: a folder is in its place"},
        {"nothing to save, and no file fault", false, "The game could not be saved. There may be no free slot."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the slot holds, be it a file, the folder of the case before or nothing,
        // so each case starts from the same place.
        std::filesystem::remove_all("user/game0000.sav");
        if (c.folderInPlace) {
            beginLeague();
            std::filesystem::create_directories("user/game0000.sav");
        } else {
            TOURN_free();
        }
        show("savegame");
        pickRow(0);
        pressIcon();
        frames();
        // The question comes up if the screen takes the slot for used. Either way is accepted,
        // since the case is about the message after the failed save.
        if (boxText().find("Save over it?") != std::string::npos) answer(true);
        frames();
        // The box breaks its lines at spaces, and a line may keep the space it was broken at.
        std::string said = boxText();
        // Removes one space at a time until no pair is left, so "saved.  user" becomes "saved.
        // user" and a longer run shrinks to one space as well.
        for (size_t at; (at = said.find("  ")) != std::string::npos;) said.erase(at, 1);
        EXPECT_EQ(said, c.said);
        answer(true);
    }
}

}  // namespace
