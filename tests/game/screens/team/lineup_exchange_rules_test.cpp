// The starting line-up screen as the user exchanges players: a row chosen twice is let go, a third choice is ignored,
// a starter may change places with anybody, a substitute with a reserve, but two substitutes or two reserves may not.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/database/statistics.h"
#include "game/data/language_strings.h"
#include "game/data/player_stats.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Drives the line-up screen through the front end's own messages and checks what its list and its
// controller then hold. The fixture writes two layout files, registers the screens, opens the team
// menu and goes on to the line-up from there. A test marks rows with choose(), tries the swap with
// exchange(), and reads the outcome either from the controller's rows or from the cells and marks
// of LST1. The member `screen` points at the topmost open screen, so a test that leaves the
// line-up and opens it again has to fetch it anew.
struct LineUp : FrontEndTest {
    FEScreen* screen = nullptr;

    LineUp() {
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        // The player list shows every field of its rows.
        std::string layout = lineUpLayout();
        const std::string twoFields = "FORMAT=\"{%s}{%s}\"";
        // The tests read cells up to index 5, which two fields could not supply. Should
        // lineUpLayout() no longer contain the two-field text, find() gives npos and replace()
        // throws, so the fixture fails at once instead of running on a narrower list.
        layout.replace(layout.find(twoFields), twoFields.size(), "FORMAT=\"{%s}{%s}{%s}{%s}{%s}{%s}{%s}\"");
        writeText("tmstart/tmstart.lay", "[Screen]\n" + layout);
        TMSCR_registermenu();
        TMSCR_registerlineup();
        FE_gotoscreen("tmmenu");
        frames();
        TMSCR_goto(TeamScreen::LineUp);  // as the menu's line-up button does
        frames();
        EXPECT_EQ(FE_currentscreenname(), "tmstart");
        EXPECT_NE(TMSCR_state().controller, nullptr);
        screen = &FE_screenat(FE_screencount() - 1);
    }
    ~LineUp() override { FE_closeall(); }

    static TeamListController& controller() { return *TMSCR_state().controller; }
    static int rows() { return TMLIST_showncount(controller()); }
    // Callers pass 0 to rows() - 1, since the pointer is dereferenced as it comes; a -1 from
    // firstOf() must not get here.
    static const PlayListRow& row(int shown) { return *TMLIST_shownrow(controller(), shown); }
    // The first shown row of that role at or after `from`.
    static int firstOf(SquadRole role, int from = 0) {
        for (int shown = from; shown < rows(); ++shown) {
            if (row(shown).role == role) return shown;
        }
        return -1;
    }
    // Looks the player up by id because an exchange can put him in another row. A player who is
    // not shown gives nullopt, which equals no role, so a comparison with an expected role fails.
    static std::optional<SquadRole> roleOf(PlayerId player) {
        for (int shown = 0; shown < rows(); ++shown) {
            if (row(shown).player.id == player) return row(shown).role;
        }
        return std::nullopt;
    }
    // A click on row n of the player list: the press chooses it, the release tries the exchange.
    void choose(int shown) const {
        const FeList list(*screen, "LST1");
        // The Focus message carries the list but no row number, so the cursor has to stand on the
        // row before the message is sent.
        list.setCursor(shown);
        FE_sendscreen(screen, FeMsg::Focus, list.object());
    }
    void exchange() const { FE_sendscreen(screen, FeMsg::Changed, FeList(*screen, "LST1").object(), 0); }
    bool marked(int shown) const { return FeList(*screen, "LST1").hasStatus(shown, FeItemStatus::Depressed); }
};

// `first` and `second` are in the order of choosing; `allowed` tells whether the two players end
// with each other's role.
struct ExchangeCase {
    const char* name;
    SquadRole first, second;
    bool allowed;
};

constexpr ExchangeCase kExchangeCases[] = {
    {"two starters", SquadRole::Starter, SquadRole::Starter, true},
    {"a starter and a substitute", SquadRole::Starter, SquadRole::Substitute, true},
    {"a substitute and a starter", SquadRole::Substitute, SquadRole::Starter, true},
    {"a starter and a reserve", SquadRole::Starter, SquadRole::Reserve, true},
    {"a reserve and a starter", SquadRole::Reserve, SquadRole::Starter, true},
    {"a substitute and a reserve", SquadRole::Substitute, SquadRole::Reserve, true},
    {"a reserve and a substitute", SquadRole::Reserve, SquadRole::Substitute, true},
    {"two substitutes", SquadRole::Substitute, SquadRole::Substitute, false},
    {"two reserves", SquadRole::Reserve, SquadRole::Reserve, false},
};

TEST_F(LineUp, AStarterChangesPlacesWithAnybodyButLikeBenchRolesDoNot) {
    for (const ExchangeCase& c : kExchangeCases) {
        SCOPED_TRACE(c.name);
        // The cases share one open screen, and earlier swaps stay in force, so the rows are
        // searched afresh for each case.
        const int a = firstOf(c.first);
        // For two of the same role the search starts below the first: with a = 0 it begins at row
        // 1, so a row is never paired with itself. For different roles it starts at 0, as the
        // second may stand above the first.
        const int b = firstOf(c.second, c.first == c.second ? a + 1 : 0);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0) << "the squad lacks a second row of that role";
        // The ids are taken before the exchange, because afterwards the same row may show another
        // man.
        const PlayerId playerA = row(a).player.id;
        const PlayerId playerB = row(b).player.id;
        choose(a);
        choose(b);
        exchange();
        if (c.allowed) {
            EXPECT_EQ(roleOf(playerA), c.second) << "the first took the second's role";
            EXPECT_EQ(roleOf(playerB), c.first);
        } else {
            EXPECT_EQ(roleOf(playerA), c.first) << "refused";
            EXPECT_EQ(roleOf(playerB), c.second);
        }
        EXPECT_FALSE(marked(a)) << "the choice is let go after every exchange";
        EXPECT_FALSE(marked(b));
    }
}

TEST_F(LineUp, ARowChosenTwiceIsLetGo) {
    const int a = firstOf(SquadRole::Starter);
    const int b = firstOf(SquadRole::Substitute);
    const PlayerId playerA = row(a).player.id;
    choose(a);
    EXPECT_TRUE(marked(a));
    choose(a);
    EXPECT_FALSE(marked(a)) << "let go";
    // Only b is chosen now. Had the first choice survived, a starter and a substitute would be an
    // allowed pair and playerA would end as a substitute.
    choose(b);
    exchange();
    EXPECT_EQ(roleOf(playerA), SquadRole::Starter) << "one row alone exchanges nothing";
}

TEST_F(LineUp, AThirdChoiceIsIgnored) {
    const int a = firstOf(SquadRole::Starter);
    const int b = firstOf(SquadRole::Starter, a + 1);
    // The third row is a substitute so that a wrong swap shows in the roles: if c took the place
    // of either earlier choice, playerC would become a starter. A swap of a and b leaves both as
    // starters.
    const int c = firstOf(SquadRole::Substitute);
    const PlayerId playerA = row(a).player.id;
    const PlayerId playerC = row(c).player.id;
    choose(a);
    choose(b);
    choose(c);
    EXPECT_FALSE(marked(c)) << "ignored";
    exchange();
    EXPECT_EQ(roleOf(playerA), SquadRole::Starter) << "the two first chosen exchanged";
    EXPECT_EQ(roleOf(playerC), SquadRole::Substitute);
}

// ---------------------------------------------------------------------------------------------------------------------
// Each row's text: number; initial and name; position; status; the two card icons.

std::string lang(int number) {
    return std::string(KDLG_text(static_cast<LangString>(number)));
}

TEST_F(LineUp, EachRowShowsNumberNamePositionStatusAndCards) {
    const FeList list(*screen, "LST1");
    ASSERT_GT(rows(), 0);
    int checked = 0;
    for (int shown = 0; shown < rows(); ++shown) {
        SCOPED_TRACE(shown);
        const PlayListRow& r = row(shown);
        EXPECT_EQ(list.cellText(shown, 0), std::to_string(r.player.shirtNumber));
        // An initial of 0 or a space counts as none and the name stands alone; otherwise the
        // letter and a full stop precede the name with no space between.
        const std::string initial =
            r.player.initial != 0 && r.player.initial != ' ' ? std::string(1, r.player.initial) + "." : "";
        EXPECT_EQ(list.cellText(shown, 1), initial + std::string(r.player.name.view()));
        if (!r.unavailable.has(Unavailable::Suspended, Unavailable::Injured, Unavailable::Blocked)) {
            const int role = r.role == SquadRole::Starter ? 1785 : r.role == SquadRole::Substitute ? 2304 : 1935;
            EXPECT_EQ(list.cellText(shown, 3), lang(role));
        }
        if (r.cards == 0) {
            EXPECT_EQ(list.cellText(shown, 4), "NULL") << "no yellow card";
            EXPECT_EQ(list.cellText(shown, 5), "NULL") << "no red card";
            // Counts the rows without cards, so that the test cannot pass without having compared
            // the two empty card cells at least once.
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// Flag 2 (injured) shows 1206, flags 1 (suspended) and 4 (blocked) show 2318, in place of the role; an injured player
// who is also suspended shows 1206.
TEST_F(LineUp, AnUnavailableRowShowsWhyInPlaceOfItsRole) {
    const struct {
        const char* name;
        uint8_t suspension, injury;
        int status;
    } cases[] = {
        {"injured", 0, 1, 1206},
        {"suspended", 2, 0, 2318},
        {"blocked", kBlockedSuspension, 0, 2318},
        {"injured and suspended", 1, 2, 1206},
    };
    // Each case needs a player of its own, taken from the first rows shown.
    ASSERT_GE(rows(), std::ssize(cases));
    std::vector<std::pair<PlayerId, KddbPlayerStats>> kept;
    for (int shown = 0; shown < std::ssize(cases); ++shown) {
        const PlayerId player = row(shown).player.id;
        kept.emplace_back(player, KDDB_getplayerstats(player));
    }
    // The squad is read as the line-up opens, and the other cases here want a fit squad.
    struct PutBack {
        // Refers to `kept`, which is declared earlier and so is destroyed later. The destructor
        // also runs when an ASSERT returns early, and the object exists before the first record is
        // changed.
        std::vector<std::pair<PlayerId, KddbPlayerStats>>& stats;
        ~PutBack() {
            for (auto& [player, s] : stats) KDDB_putplayerstats(s, player);
        }
    } putBack{kept};
    // The line-up has to be closed before the records are written and opened again afterwards, or
    // its rows would still show the squad as read the first time.
    FE_sendscreen(screen, FeMsg::Back);
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    for (size_t c = 0; c < std::size(cases); ++c) {
        // Starting from the player's own record leaves his other statistics as they were.
        KddbPlayerStats out = kept[c].second;
        out.suspension = cases[c].suspension;
        out.injury = cases[c].injury;
        // Blocking is written both as a suspension value and as a flag, and the two are kept in
        // step; the other cases clear the flag even if the kept record had it set.
        out.blocked = cases[c].suspension == kBlockedSuspension;
        ASSERT_TRUE(KDDB_putplayerstats(out, kept[c].first));
    }
    TMSCR_goto(TeamScreen::LineUp);
    frames();
    ASSERT_EQ(FE_currentscreenname(), "tmstart");
    // The line-up was opened a second time, so the pointer from the constructor is replaced before
    // a list is built on it.
    screen = &FE_screenat(FE_screencount() - 1);
    const FeList list(*screen, "LST1");
    for (size_t c = 0; c < std::size(cases); ++c) {
        SCOPED_TRACE(cases[c].name);
        // Searches by id, so the test does not depend on the reopened list keeping its order.
        int found = -1;
        for (int shown = 0; shown < rows(); ++shown) {
            if (row(shown).player.id == kept[c].first) found = shown;
        }
        ASSERT_GE(found, 0);
        EXPECT_EQ(list.cellText(found, 3), lang(cases[c].status));
    }
}

}  // namespace
