// The transfers screen's refusals and its other ways out: each verdict of the football data told in its own box, the
// two sides never showing the same team, the quit question, and where the screen goes when it is left in a paused
// match.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/database/transfers.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kHome = 215;  // the default pair: left
constexpr TeamId kAway = 140;  // right

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

std::string said(int number) {
    return withoutSpaces(std::string(KDLG_text(static_cast<LangString>(number))));
}

class TransferRefusals : public FrontEndTest {
protected:
    void SetUp() override {
        FESETUP_reset();
        TMSCR_clearchanged();
        writeText("tmtranfr/tmtranfr.lay", "[Screen]\n" + transfersLayout());
        for (const char* other : {"tmmenu", "pmteam1", "matchsel"}) addScreen(other, layoutBackdrop());
        TRANSFERS_register();
        OPTIONS_setgamemode(GameMode::None);
        FESETUP_defaultteams();
        ASSERT_EQ(FESETUP_team(0), kHome);
        ASSERT_EQ(FESETUP_team(1), kAway);
        open("");
    }
    void TearDown() override { TMSCR_state().pausemode = false; }

    void enter() {
        FE_gotoscreen("tmtranfr");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmtranfr");
    }
    FEScreen& screen() { return *FE_currentscreen(); }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void send(FeMsg kind, FeName id, int32_t param = 0) {
        FE_sendscreen(&screen(), kind, FEOBJ_find(screen(), id), param);
        frames(1);
    }
    void dragFirstPlayer() {
        FeList(screen(), "LST1").setCursor(0);
        send(FeMsg::Focus, "LST1");
        send(FeMsg::Focus, "LST2");
        send(FeMsg::Changed, "LST2", 0);
        frames(1);
    }
    static std::string boxText() {
        std::string text;
        for (FeName line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) text += FeWidget(top(), line).text();
        return withoutSpaces(text);
    }
    void closeBox() {
        if (FE_hasoverlay()) {
            FEMSG_defaultanswer();
            frames(2);
        }
    }
    // The player of the first row on the left, found by the name his row shows.
    PlayerId firstLeftPlayer(TeamId team) {
        const std::string shown = FeList(screen(), "LST1").cellText(0, 0);
        const auto info = KDDB_getteaminfo(team);
        for (PlayerId id : info->players()) {
            const auto player = KDDB_getsquadplayer(id, team);
            std::string name(player->name.view());
            if (player->initial != 0 && player->initial != ' ') name = std::string{player->initial, '.'} + name;
            if (name == shown) return id;
        }
        return kNoPlayerId;
    }
    static std::string squadShown(FEScreen& on, FeName list) {
        const FeList squad(on, list);
        std::string rows;
        for (int32_t row = 0; row < squad.count(); ++row) rows += squad.cellText(row, 0) + "|";
        return rows;
    }
};

// Moves the players of `from`, other than the one kept, to `to` while the football data allows it, until `from` has
// `fromLeft` players or `to` has `toHas`. The football data's own moves, to bring a squad to a size.
void moveUntil(TeamId from, TeamId to, PlayerId kept, int fromLeft, int toHas) {
    for (bool moved = true; moved;) {
        moved = false;
        if (KDDB_getteaminfo(from)->squadCount <= fromLeft || KDDB_getteaminfo(to)->squadCount >= toHas) return;
        // The team's record is held while its players are walked: the list lives in it.
        const auto squad = KDDB_getteaminfo(from);
        for (const PlayerId player : squad->players()) {
            if (player == kept || KDDB_checktransfer(player, from, to) != TransferVerdict::Allowed) continue;
            moved = KDDB_transferplayer(player, from, to);
            break;
        }
    }
}

// Buys the cheapest players that other clubs let go into `to` until its squad has `size`.
void fillSquad(TeamId to, int size) {
    while (KDDB_getteaminfo(to)->squadCount < size) {
        PlayerId cheapest = kNoPlayerId;
        TeamId seller = kNoTeamId;
        int32_t lowest = 0;
        for (int id = 1; id < 1024; ++id) {
            const TeamId team = static_cast<TeamId>(id);
            const auto info = team == to ? std::nullopt : KDDB_getteaminfo(team);
            if (!info || !info->isClub) continue;
            for (const PlayerId player : info->players()) {
                const auto record = KDDB_getsquadplayer(player, team);
                if (!record || (cheapest != kNoPlayerId && record->value >= lowest)) continue;
                if (KDDB_checktransfer(player, team, to) != TransferVerdict::Allowed) continue;
                cheapest = player;
                seller = team;
                lowest = record->value;
            }
        }
        if (cheapest == kNoPlayerId || !KDDB_transferplayer(cheapest, seller, to)) return;
    }
}

// Another club that the football data lets take a player of `from`.
TeamId clubTaking(TeamId from, PlayerId player, TeamId besides) {
    for (int id = 1; id < 1024; ++id) {
        const TeamId team = static_cast<TeamId>(id);
        if (team == from || team == besides) continue;
        const auto info = KDDB_getteaminfo(team);
        if (info && info->isClub && KDDB_checktransfer(player, from, team) == TransferVerdict::Allowed) return team;
    }
    return kNoTeamId;
}

// Sells players of `from` other than the one kept to whichever clubs but `besides` take them, until `size` are left.
void sellDownTo(TeamId from, int size, PlayerId kept, TeamId besides) {
    for (bool sold = true; sold && KDDB_getteaminfo(from)->squadCount > size;) {
        sold = false;
        const auto squad = KDDB_getteaminfo(from);
        for (const PlayerId player : squad->players()) {
            if (player == kept) continue;
            const TeamId buyer = clubTaking(from, player, besides);
            if (buyer == kNoTeamId) continue;
            sold = KDDB_transferplayer(player, from, buyer);
            break;
        }
    }
}

// Refused moves are told in a one-button box: a source squad too small 2593, a destination squad full 2563, a club
// that cannot afford the player 2570; nothing is moved.
TEST_F(TransferRefusals, EachRefusalIsToldInItsOwnWords) {
    enum class Make { DestinationFull, SourceSmall, NoFunds };
    const struct {
        const char* name;
        Make make;
        TransferVerdict verdict;
        int text;
    } kCases[] = {
        {"the destination cannot afford him", Make::NoFunds, TransferVerdict::TooExpensive, 2570},
        {"the destination squad is full", Make::DestinationFull, TransferVerdict::SquadFull, 2563},
        {"the source squad is too small", Make::SourceSmall, TransferVerdict::SquadTooSmall, 2593},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        KDDB_listcommit(KDDB_list(KddbListId::Transfers));
        const KddbTeamInfo awayBefore = KDDB_getteaminfo(kAway).value();
        enter();
        const PlayerId first = firstLeftPlayer(kHome);
        ASSERT_NE(first, kNoPlayerId);
        switch (c.make) {
            case Make::DestinationFull: fillSquad(kAway, 25); break;
            case Make::SourceSmall: sellDownTo(kHome, kSmallestSquadSize, first, kAway); break;
            case Make::NoFunds:
                // Each purchase spends the right club's funds, until it can afford nobody more.
                moveUntil(kHome, kAway, first, kSmallestSquadSize + 1, 25);
                break;
        }
        ASSERT_EQ(KDDB_checktransfer(first, kHome, kAway), c.verdict) << "set-up: the football data refuses so";
        FE_gotoscreen("tmmenu");
        frames(2);
        enter();
        ASSERT_EQ(firstLeftPlayer(kHome), first);
        const int transfers = KDDB_list(KddbListId::Transfers).count;
        dragFirstPlayer();
        ASSERT_TRUE(FE_hasoverlay()) << "a box tells the refusal";
        EXPECT_EQ(boxText(), said(c.text));
        closeBox();
        EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, transfers) << "nothing is moved";
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        KDDB_listcommit(KDDB_list(KddbListId::Transfers));
        KddbTeamInfo restore = awayBefore;
        KDDB_putteaminfo(restore, kAway);
        FE_gotoscreen("tmmenu");
        frames(2);
    }
}

// A move between a club and a national team is to do nothing; both sides' lists offer clubs alone, so no drag here
// can try one.

// The two sides never show the same team: the right side skips it on entry, and a step onto it goes one further.
TEST_F(TransferRefusals, TheSameTeamIsNeverOnBothSides) {
    FESETUP_setkit(1, FESETUP_kit(0));
    FESETUP_setteam(1, kHome);
    enter();
    const FeList left(screen(), "TEAM");
    const FeList right(screen(), "TEA2");
    const int32_t teams = right.count();
    ASSERT_GT(teams, 3) << "set-up: a group of several clubs";
    ASSERT_EQ(left.count(), teams) << "set-up: both sides in the one group";
    const int32_t leftRow = left.cursor();
    EXPECT_EQ(right.cursor(), (leftRow + 1) % teams) << "on entry the right side skips to the next team";
    EXPECT_NE(squadShown(screen(), "LST2"), squadShown(screen(), "LST1"));
    // The arrows step the list themselves; the screen then sees where they landed.
    right.setCursor(leftRow);
    send(FeMsg::Changed, "BTL4");
    frames(1);
    EXPECT_EQ(right.cursor(), (leftRow - 1 + teams) % teams) << "a step back onto the left's team goes one further";
    EXPECT_NE(squadShown(screen(), "LST2"), squadShown(screen(), "LST1"));
    right.setCursor(leftRow);
    send(FeMsg::Changed, "BTR4");
    frames(1);
    EXPECT_EQ(right.cursor(), (leftRow + 1) % teams) << "and a step forward onto it likewise";
    EXPECT_NE(squadShown(screen(), "LST2"), squadShown(screen(), "LST1"));
}

// "IC01" asks whether to quit the game; yes quits.
TEST_F(TransferRefusals, TheQuitIconAsksAndYesQuits) {
    enter();
    send(FeMsg::Activated, "IC01");
    frames(1);
    ASSERT_TRUE(FE_hasoverlay());
    EXPECT_EQ(boxText(), said(284));
    EXPECT_EQ(FE_result(), FeResult::Running);
    FEScreen& under = FE_screenat(FE_screencount() - 2);
    FEMSG_defaultanswer();
    frames(1);
    FE_sendscreen(&under, FeMsg::Answer, 0, FeAnswer::Yes);
    frames(2);
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

// Leaving without moves goes to the team menu of the mode: the front end's, or the paused match's.
TEST_F(TransferRefusals, LeavingGoesToTheTeamMenuOfTheMode) {
    const struct {
        const char* name;
        bool paused;
        const char* icon;
        const char* next;
    } kCases[] = {
        {"done, in the front end", false, "IC03", "tmmenu"},
        {"done, in a paused match", true, "IC03", "pmteam1"},
        {"back, in a paused match", true, "IC02", "pmteam1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TMSCR_state().pausemode = c.paused;
        enter();
        send(FeMsg::Activated, c.icon);
        frames(2);
        EXPECT_FALSE(FE_hasoverlay());
        EXPECT_EQ(FE_currentscreenname(), c.next);
    }
}

}  // namespace
