// The transfers screen driven as a user does: a player picked on one side and dropped on the other, the question
// answered, and the move kept or undone when the screen is left.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Runs the transfers screen for the default pair of teams and compares what it shows with the
// football data behind it. SetUp opens the screen and notes the length of the transfers list;
// dragFirstPlayer then picks and drops a player, which brings up a box, and answer closes the box
// and hands the reply to the screen beneath. The outcome is read from the squads, the lists on the
// screen and the flags in TMSCR_state. A box has to be up when answer is called, because the
// screen to tell is looked up one below the top.
constexpr TeamId kHome = 215;  // the default pair: left
constexpr TeamId kAway = 140;  // right

// The box spreads its text over several lines, and joining them loses the spaces at the breaks.
// Without any spaces, "Sell the" and "player" joined compare equal to "Sell the player". The text
// is taken by value, so the caller's string keeps its spaces.
std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

class TransferRules : public FrontEndTest {
protected:
    void SetUp() override {
        FESETUP_reset();
        TMSCR_clearchanged();  // as the game starts: no edit of the teams is waiting to be saved
        writeText("tmtranfr/tmtranfr.lay", "[Screen]\n" + transfersLayout());
        // The tests expect to arrive here on leaving. A bare backdrop is enough, as only the
        // screen's name is checked.
        addScreen("tmmenu", layoutBackdrop());
        addScreen("matchsel", layoutBackdrop());
        TRANSFERS_register();
        OPTIONS_setgamemode(GameMode::None);
        FESETUP_defaultteams();
        // The helpers and checks name kHome and kAway directly, so another default pair has to
        // stop the test here and not show up as puzzling squad differences.
        ASSERT_EQ(FESETUP_team(0), kHome);
        ASSERT_EQ(FESETUP_team(1), kAway);
        open("");
        FE_gotoscreen("tmtranfr");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmtranfr");
        // Taken after entry and before any move, so that undoing can be checked against the very
        // length the list had.
        transfersAtEntry_ = KDDB_list(KddbListId::Transfers).count;
    }

    FEScreen& screen() { return *FE_currentscreen(); }
    FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void send(FeMsg kind, FeName id, int32_t param = 0) {
        FE_sendscreen(&screen(), kind, FEOBJ_find(screen(), id), param);
    }
    // Picks the first row on the left and drops it on the right.
    void dragFirstPlayer() {
        FeList(screen(), "LST1").setCursor(0);
        send(FeMsg::Focus, "LST1");
        send(FeMsg::Focus, "LST2");
        send(FeMsg::Changed, "LST2", 0);
        frames(1);
    }
    std::string boxText() {
        std::string text;
        for (FeName line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) text += FeWidget(top(), line).text();
        return withoutSpaces(text);
    }
    void answer(int32_t reply, FeAnswer answer) {
        // Looked up before the box is closed: count minus two is the screen beneath only while the
        // box is on top. With two screens open it is index 0; after closing, the same sum would
        // give -1.
        FEScreen& under = FE_screenat(FE_screencount() - 2);
        FEMSG_defaultanswer();
        frames(1);
        FE_sendscreen(&under, FeMsg::Answer, reply, answer);
        frames(2);
    }
    static bool inSquad(TeamId team, PlayerId player) {
        // The record is kept in a variable because the player list lives in it and is searched
        // through iterators.
        const auto info = KDDB_getteaminfo(team);
        return std::ranges::find(info->players(), player) != info->players().end();
    }
    // The player of the first row on the left, found by the name his row shows.
    PlayerId firstLeftPlayer() {
        const std::string shown = FeList(screen(), "LST1").cellText(0, 0);
        const auto home = KDDB_getteaminfo(kHome);
        for (PlayerId id : home->players()) {
            const auto player = KDDB_getsquadplayer(id, kHome);
            std::string name(player->name.view());
            // Rebuilds the name as the row shows it: initial 'J' and name "Smith" give "J.Smith",
            // while an initial of 0 or a space leaves "Smith". The braces matter, as they make a
            // string of two characters; parentheses would take the initial as a count of dots.
            if (player->initial != 0 && player->initial != ' ') name = std::string{player->initial, '.'} + name;
            // Should two players show the same name, the first in squad order is returned.
            if (name == shown) return id;
        }
        return kNoPlayerId;
    }

    int transfersAtEntry_ = 0;
};

TEST_F(TransferRules, SquadRowsAndFundsShowInTheLanguagesMoney) {
    const auto language = static_cast<Language>(OPTIONS_current().language);
    const FeList left(screen(), "LST1");
    ASSERT_EQ(left.count(), KDDB_getteaminfo(kHome)->squadCount);
    const PlayerId first = firstLeftPlayer();
    ASSERT_NE(first, kNoPlayerId);
    const auto player = KDDB_getsquadplayer(first, kHome);
    EXPECT_EQ(left.cellText(0, 2), std::to_string(KDDB_convertmoney(player->value, language)));
    // The skills are one flat list, so a squad of 20 has 220 cells.
    EXPECT_EQ(FeList(screen(), "LAT1").count(), 11 * left.count());  // eleven skills a row
    for (auto [id, team] : {std::pair{"BNK3", kHome}, std::pair{"BNK4", kAway}}) {
        SCOPED_TRACE(id);
        const std::string funds = std::to_string(KDDB_convertmoney(KDDB_getteaminfo(team)->balance, language));
        EXPECT_EQ(FeWidget(screen(), id).text(), KDLG_format(LangString::FundsFormat, funds));
    }
}

TEST_F(TransferRules, AMoveIsAskedMadeAndKeptGoingForward) {
    const PlayerId player = firstLeftPlayer();
    const auto info = KDDB_getsquadplayer(player, kHome);
    // Read before the drag, because the question quotes the room left in the list of transfers
    // along with the player and the buying club.
    const int space = KDDB_listspace(KDDB_list(KddbListId::Transfers));
    dragFirstPlayer();
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), withoutSpaces(KDLG_format(LangString::AskTransfer, space, std::string(info->name.view()),
                                                   std::string(KDDB_getteaminfo(kAway)->fullName.view()))));
    // Nothing moves before the answer.
    EXPECT_TRUE(inSquad(kHome, player));
    answer(7, FeAnswer::Yes);
    EXPECT_FALSE(inSquad(kHome, player));
    EXPECT_TRUE(inSquad(kAway, player));
    EXPECT_EQ(FeList(screen(), "LST2").count(), KDDB_getteaminfo(kAway)->squadCount);
    EXPECT_EQ(FeList(screen(), "LAT2").count(), 11 * KDDB_getteaminfo(kAway)->squadCount);
    // Forward keeps the move without a question.
    FE_sendscreen(&screen(), FeMsg::Accept);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(TMSCR_state().changed);
    EXPECT_TRUE(TMSCR_state().moving);
    EXPECT_TRUE(inSquad(kAway, player));
    // Going forward also commits the list: the saved count has caught up with the count, the new
    // move included.
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).savedCount, KDDB_list(KddbListId::Transfers).count);
}

// A picked player is dropped by a plain change on either side's squad or skills table; a change with another value, or
// from any other object, leaves him picked.
TEST_F(TransferRules, OnlyAPlainChangeOnASquadOrItsTableDropsThePlayer) {
    const struct {
        const char* name;
        const char* sender;
        int32_t param;
        bool drops;
    } kCases[] = {
        {"on the other squad", "LST2", 0, true},
        {"on the other skills table", "LAT2", 0, true},
        {"on his own squad", "LST1", 0, true},
        {"on his own skills table", "LAT1", 0, true},
        {"on the other squad with another value", "LST2", 1, false},
        {"on the skills headings", "ATTR", 0, false},
        {"on the other side's team list", "TEA2", 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case has to begin with nobody picked and both squads unchanged. The second change
        // below sees to the first, and answering No to each question sees to the second.
        FeList(screen(), "LST1").setCursor(0);
        send(FeMsg::Focus, "LST1");
        send(FeMsg::Changed, c.sender, c.param);
        frames(1);
        EXPECT_EQ(FE_hasoverlay(), c.drops) << "the move is asked about";
        if (FE_hasoverlay()) answer(7, FeAnswer::No);
        // A player still picked is let go by a drop on the other squad, which asks about his move.
        send(FeMsg::Changed, "LST2", 0);
        frames(1);
        EXPECT_EQ(FE_hasoverlay(), !c.drops) << "he was still picked";
        if (FE_hasoverlay()) answer(7, FeAnswer::No);
    }
}

TEST_F(TransferRules, BackingOutAfterAMoveAsksAndYesUndoesIt) {
    const PlayerId player = firstLeftPlayer();
    dragFirstPlayer();
    answer(7, FeAnswer::Yes);
    ASSERT_TRUE(inSquad(kAway, player));
    FE_sendscreen(&screen(), FeMsg::Back);
    frames(2);
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), withoutSpaces(std::string(KDLG_text(LangString::AskUndoChanges))));
    // No keeps the screen and the move.
    answer(1, FeAnswer::No);
    EXPECT_EQ(FE_currentscreenname(), "tmtranfr");
    EXPECT_TRUE(inSquad(kAway, player));
    // The No before this did not use up the question: leaving again asks again, and this time the
    // Yes undoes the move.
    FE_sendscreen(&screen(), FeMsg::Back);
    frames(2);
    answer(1, FeAnswer::Yes);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(inSquad(kHome, player));
    EXPECT_FALSE(inSquad(kAway, player));
    // Undoing takes the move out of the list of transfers as well as putting the player back in
    // his squad.
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, transfersAtEntry_);
    EXPECT_FALSE(TMSCR_state().changed);
}

TEST_F(TransferRules, BackingOutWithoutAMoveLeavesAtOnce) {
    FE_sendscreen(&screen(), FeMsg::Back);
    frames(2);
    EXPECT_FALSE(FE_hasoverlay());
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_FALSE(TMSCR_state().changed);
}

TEST_F(TransferRules, AFullListOfTransfersRefusesWithItsCapacity) {
    const PlayerId player = firstLeftPlayer();
    // Has to be a reference, since the screen must meet the lowered capacity in the list itself.
    auto& transfers = KDDB_list(KddbListId::Transfers);
    const int capacity = transfers.capacity;
    // Makes the list full without adding entries: with 40 held out of 100, the capacity becomes 40
    // and no room is left.
    transfers.capacity = transfers.count;
    dragFirstPlayer();
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), withoutSpaces(KDLG_format(LangString::TransfersFull, transfers.capacity)));
    // The notice is closed with reply 9, and even a Yes to it moves nobody.
    answer(9, FeAnswer::Yes);
    EXPECT_TRUE(inSquad(kHome, player));
    // The change was made in the shared list, so the old capacity is put back for whatever uses it
    // next.
    transfers.capacity = capacity;
}

}  // namespace
