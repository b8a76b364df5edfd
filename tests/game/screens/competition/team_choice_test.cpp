/*
 * Drives the team choice screens as a player would, by clicks and scroll messages, and then checks
 * the choice state, the widgets, the recorded sounds and the competition that forward builds. The
 * state behind COMPSET_state() is shared by the screen and the tests: clicks change its marks,
 * counters and scroll position, and the tests read it back live. Forward, the IC03 icon, turns
 * that state into the tournament found at TOURN_current(). Tests of an own cup start from
 * openOwnCup(); those of the ready-made screens set the game mode first and then enter the screen,
 * because the mode decides what it offers.
 */
#include "game/screens/competition/team_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/button.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/competition/chosen_competition.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/competition/season_setup.h"
#include "game/shell/files/language.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

// Shared steps for the tests below. They act on whatever category and scroll position the screen
// has at that moment, so the order of calls within a test matters.
struct TeamChoiceTest : CompetitionScreensTest {
    // The team choice of an own cup of 32 club teams.
    void openOwnCup() {
        go("seasmenu");
        clickOn("CUP2");
        pick("LST3", "AR05", "AR06", 4);
        clickOn("IC03");
        ASSERT_EQ(FE_currentscreenname(), "steam");
        // An ASSERT in a helper ends only the helper, not the test that called it. The 32 here is
        // the size that later tests count on when they fill the cup.
        ASSERT_EQ(COMPSET_state().required, 32);
        EXPECT_EQ(FeWidget(top(), "NB01").text(), "0");
        EXPECT_EQ(FeWidget(top(), "NB02").text(), "32") << "an own competition counts its teams from the start";
    }

    // Rows count from 0 while the buttons count from 1, so row 1 is BTN2. The scroll position is
    // added to reach the entry: with position 2, row 1 reads marks[3] of the category shown. There
    // is no bounds check, so the row must exist in that category.
    TeamMark markOfRow(int row) {
        const TeamChoiceState& state = COMPSET_state();
        return state.categories[state.current].marks[state.position + row];
    }

    // Moves one category on, which the tests confirm through the state's current index; BTL1 is
    // the way back.
    void nextCategory() { clickOn("BTR1"); }

    // Scrolls the entry into view and clicks its mark.
    void markEntry(int entry) {
        // The sender of a Scroll message gives its direction: the last row scrolls down, the first
        // row up. This helper only scrolls down, so the entry must not lie above the current
        // position.
        FEObject* last = FEOBJ_find(top(), "BTN9");
        // A scroll that does not move ends the wait: the entry is then not in view, and the click below misses it.
        for (int before = -1; entry - COMPSET_state().position >= kChoiceRows && COMPSET_state().position != before;) {
            before = COMPSET_state().position;
            FE_sendscreen(&top(), FeMsg::Scroll, last, 0);
        }
        frames();
        ASSERT_LT(entry - COMPSET_state().position, kChoiceRows) << "the last row scrolls the entry into view";
        // Entry 10 with the list at position 2 is 10 - 2 + 1, so BTN9 is clicked.
        clickOn("BTN" + std::to_string(entry - COMPSET_state().position + 1));
    }
};

TEST_F(TeamChoiceTest, AnOwnCompetitionsTeamGoesFromOutToChosenToControlledAndOut) {
    openOwnCup();
    // One click a pass on the same row, so the three passes walk through the whole cycle and end
    // where it began.
    for (const TeamMark expected : {TeamMark::Chosen, TeamMark::Controlled, TeamMark::None}) {
        clickOn("BTN2");
        EXPECT_EQ(markOfRow(1), expected);
        EXPECT_FALSE(objectAs<ButtonObject>(FeButton(top(), "BTN2").object())->frozen) << "nothing is full";
    }
    // Leaving the competition from the controlled mark has to take the team out of both counters,
    // not just the controlled one.
    EXPECT_EQ(COMPSET_state().chosen, 0);
    EXPECT_EQ(COMPSET_state().controlled, 0);
}

TEST_F(TeamChoiceTest, ATwentyFifthControlledTeamIsRefusedAndLosesItsMark) {
    openOwnCup();
    // Fills the controlled places from the visible rows of one category after another, without
    // scrolling. The inner loop stops in the middle of a category once the maximum is reached.
    for (int category = 0; COMPSET_state().controlled < kMaxControlledTeams; ++category) {
        // Bounds the search, so that too few teams fail the test instead of leaving the loop
        // hunting for more.
        ASSERT_LT(category, 4) << "too few teams";
        for (int row = 0; row < kChoiceRows && COMPSET_state().controlled < kMaxControlledTeams; ++row) {
            const std::string button = "BTN" + std::to_string(row + 1);
            // Two clicks take an unmarked team through chosen to controlled.
            clickOn(button);
            clickOn(button);
        }
        // The category changes only while places are left, so the loop ends on the category that
        // took the last controlled team. The step to the next category and back with BTL1 below
        // relies on this.
        if (COMPSET_state().controlled < kMaxControlledTeams) nextCategory();
    }
    EXPECT_EQ(COMPSET_state().limit, ChoiceLimit::ControlledFull);
    // A controlled team is not greyed in the full list: it can still leave it, and come back.
    const auto greyed = [&](int row) {
        return objectAs<ButtonObject>(FeButton(top(), "BTN" + std::to_string(row + 1)).object())->frozen;
    };
    // The next category has had no clicks yet, so its first row is an unmarked team.
    nextCategory();
    EXPECT_TRUE(greyed(0)) << "an unmarked team";
    clickOn("BTL1");
    ASSERT_EQ(markOfRow(0), TeamMark::Controlled);
    EXPECT_FALSE(greyed(0));
    clickOn("BTN1");
    EXPECT_EQ(markOfRow(0), TeamMark::None);
    EXPECT_EQ(COMPSET_state().controlled, kMaxControlledTeams - 1);
    // The first click chooses the team again and the second controls it, which brings the count
    // back to the maximum.
    clickOn("BTN1");
    clickOn("BTN1");
    ASSERT_EQ(COMPSET_state().limit, ChoiceLimit::ControlledFull);
    // The last visible row, or the last team when the category has fewer teams than rows.
    const int row = std::min<int>(kChoiceRows - 1, COMPSET_state().names.size() - 1);
    const std::string button = "BTN" + std::to_string(row + 1);
    // The steps below need a row that starts without a mark; if the loop above has already used
    // this one, the next category supplies it.
    if (markOfRow(row) != TeamMark::None) nextCategory();
    clickOn(button);
    ASSERT_EQ(markOfRow(row), TeamMark::Chosen);
    EXPECT_EQ(COMPSET_state().limit, ChoiceLimit::None) << "a team chosen anew lifts the greying";
    // This second click would make the team controlled, but the places are full, so the mark drops
    // from chosen to none and the controlled count stays at its maximum.
    clickOn(button);
    EXPECT_EQ(markOfRow(row), TeamMark::None) << "the row loses its mark instead";
    EXPECT_EQ(COMPSET_state().controlled, kMaxControlledTeams);
    EXPECT_EQ(COMPSET_state().limit, ChoiceLimit::None);
}

// On an own competition a change of the first row's mark also sounds the refusal; the other rows' marks do not.
TEST_F(TeamChoiceTest, OnlyTheFirstRowsMarkSoundsTheRefusal) {
    openOwnCup();
    const auto refusals = [] { return std::ranges::count(frontEndRecord.sounds, FeSound::Refused); };
    // Opening the cup may already have recorded sounds; the counts below must start from zero.
    frontEndRecord.sounds.clear();
    clickOn("BTN2");
    EXPECT_EQ(refusals(), 0) << "the second row";
    ASSERT_EQ(markOfRow(1), TeamMark::Chosen);
    clickOn("BTN1");
    // The count runs on from the check above, so 1 means that this click alone added a refusal.
    // The mark is still set: the sound does not mean that the click was turned down.
    EXPECT_EQ(refusals(), 1) << "the first row";
    EXPECT_EQ(markOfRow(0), TeamMark::Chosen);
}

// The random fill asks the shared question first, and a no fills nothing.
TEST_F(TeamChoiceTest, TheRandomFillAsksAreYouSureFirst) {
    openOwnCup();
    clickOn("CPUS");
    ASSERT_TRUE(FE_hasoverlay());
    std::string shown;
    // Joins the texts of the objects on the top screen, so the check does not depend on which of
    // them carries the question.
    for (FEObject* object : top().objects) shown += FeWidget(object).text();
    const std::string asked(KDLG_text(static_cast<LangString>(289)));
    // An empty text would be found in any string, and the search below would then pass without a
    // question.
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(shown.find(asked), std::string::npos) << shown;
    FEMSG_defaultanswer();
    frames();
    EXPECT_EQ(COMPSET_state().chosen, 0);
}

TEST_F(TeamChoiceTest, AFullCompetitionTakesNoMoreTeamsUntilOneLeaves) {
    openOwnCup();
    // Two clicks make the first team controlled before the random fill, so it takes one of the 32
    // places and can be removed later by a single click.
    clickOn("BTN1");
    clickOn("BTN1");
    clickOn("CPUS");
    answerYes();
    ASSERT_EQ(COMPSET_state().chosen, 32);
    // A reference to the live state: the limit read through it below reflects the clicks made
    // after this line.
    const TeamChoiceState& state = COMPSET_state();
    // The fill is random, so the first row left without a mark has to be looked for.
    int unmarked = 0;
    while (markOfRow(unmarked) != TeamMark::None) ++unmarked;
    const std::string button = "BTN" + std::to_string(unmarked + 1);
    clickOn(button);
    EXPECT_EQ(markOfRow(unmarked), TeamMark::None);
    EXPECT_EQ(state.limit, ChoiceLimit::ListFull);
    EXPECT_EQ(FeButton(top(), button).frame(), 0) << "a greyed row does not change";
    // With the competition full, chosen equals required, and the condition comes down to the
    // random fill being disabled.
    EXPECT_FALSE(FeWidget(top(), "CPUS").enabled() && state.chosen == state.required);

    clickOn("BTN1");  // the controlled team leaves
    // After controlled comes no mark, so one click frees a place, and the row refused above can
    // now be chosen.
    EXPECT_EQ(state.limit, ChoiceLimit::None);
    clickOn(button);
    EXPECT_EQ(markOfRow(unmarked), TeamMark::Chosen);
}

TEST_F(TeamChoiceTest, ForwardWithNothingMarkedGivesTheShownTeamToThePlayer) {
    for (const char* screen : {"eteam", "spfteam"}) {
        SCOPED_TRACE(screen);
        OPTIONS_setgamemode(GameMode::League);
        go(screen);
        const TeamChoiceState& state = COMPSET_state();
        // Read before forward is clicked, since that leaves the screen. No row has been clicked,
        // so the focused team is the only one forward can go by.
        const TeamId shown = state.categories[state.current].teams[state.focused];
        EXPECT_EQ(state.focused, 0) << "the first row's team is shown on entry";
        if (std::string_view(screen) == "eteam") {
            EXPECT_EQ(FeWidget(top(), "TXT2").text(), longName(shown));
        }
        clickOn("IC03");
        ASSERT_NE(TOURN_current(), nullptr);
        EXPECT_EQ(TOURN_current()->description.userTeamCount, 1);
        EXPECT_EQ(TOURN_current()->description.userTeams[0], shown);
        // Being listed as the user's is not enough; the team must also take part in the
        // competition.
        EXPECT_TRUE(TOURN_hasteam(*TOURN_current(), shown));
    }
}

// Every answer on the super league's choice quits, so its main-menu icon asks nothing there.
TEST_F(TeamChoiceTest, OnlyTheOtherChoicesAskBeforeTheMainMenu) {
    for (const auto& [screen, asks] : {std::pair{"eteam", false}, {"spfteam", true}}) {
        OPTIONS_setgamemode(GameMode::League);
        go(screen);
        clickOn("IC04");
        EXPECT_EQ(FE_hasoverlay(), asks) << screen;
        // Closes the question so that it does not stay open over whatever is entered next.
        if (FE_hasoverlay()) FE_closeoverlay();
        frames();
    }
}

// Back leads to the screen before the choice: the main menu, the season menu, or the creation of one's own.
TEST_F(TeamChoiceTest, BackLeadsToTheScreenBeforeIt) {
    for (const auto& [screen, mode, before] : {std::tuple{"eteam", GameMode::SuperLeague, "matchsel"},
                                               {"spfteam", GameMode::Cup, "seasmenu"},
                                               {"steam", GameMode::CustomLeague, "slecreat"},
                                               {"steam", GameMode::CustomCup, "scpcreat"}}) {
        SCOPED_TRACE(before);
        // The screen steam appears twice in the table with different ways back, so the game mode
        // alone tells the two apart. It is set before the screen is entered.
        OPTIONS_setgamemode(mode);
        go(screen);
        clickOn("IC02");
        EXPECT_EQ(FE_currentscreenname(), before);
    }
}

// A ready-made competition is that of the category shown: a league by its row of the group table, a cup by its place.
TEST_F(TeamChoiceTest, AReadyMadeCompetitionIsThatOfTheCategoryShown) {
    OPTIONS_current().language = static_cast<uint8_t>(Language::English);  // whose group table is in its own order
    struct Case {
        const char* name;
        GameMode mode;
        int category;
        TournKind kind;
        std::string_view next;
    };
    // Leagues lead straight to their table, these two cups to the bracket. The cup in category 0
    // has its own test below, because its next screen depends on the teams marked.
    for (const Case& c : {Case{"the first league", GameMode::League, 0, TournKind::BrevantLeague, "sleastnd"},
                          Case{"the second league", GameMode::League, 1, TournKind::CostaverdeLeague, "sleastnd"},
                          Case{"the third league", GameMode::League, 2, TournKind::AlbriaLeague, "sleastnd"},
                          Case{"the last league", GameMode::League, 11, TournKind::WestmereLeague, "sleastnd"},
                          Case{"the paired cup", GameMode::Cup, 1, TournKind::PairedCup, "scpbrack"},
                          Case{"the open cup", GameMode::Cup, 2, TournKind::OpenCup, "scpbrack"}}) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        go("spfteam");
        // Counts from the first category, so entering the screen must start there again on each
        // pass; the assertion after the loop would catch a category kept from the pass before.
        for (int step = 0; step < c.category; ++step) nextCategory();
        ASSERT_EQ(COMPSET_state().current, c.category);
        clickOn("IC03");
        ASSERT_NE(TOURN_current(), nullptr);
        EXPECT_EQ(TOURN_current()->kind, c.kind);
        EXPECT_EQ(FE_currentscreenname(), c.next);
    }
}

// The first cup plays on to the user's first match only when every team of his is seeded past its qualifying ties.
TEST_F(TeamChoiceTest, TheFirstCupSkipsItsTiesOnlyForSeededTeams) {
    // kNoTeamId is a marker here, not a team to look for: it selects the case of a team that is
    // not seeded.
    for (const auto& [team, next] : {std::pair{kChampionsCupSeededTeams.back(), "scupstnd"}, {kNoTeamId, "scpbrack"}}) {
        SCOPED_TRACE(next);
        OPTIONS_setgamemode(GameMode::Cup);
        go("spfteam");
        const std::vector<TeamId>& teams = COMPSET_state().categories.at(0).teams;
        const auto seeded = [](TeamId id) {
            return std::ranges::find(kChampionsCupSeededTeams, id) != kChampionsCupSeededTeams.end();
        };
        // Finds the named seeded team, or for the marker the first team in the category outside
        // the seeded list.
        const auto found = team != kNoTeamId ? std::ranges::find(teams, team) : std::ranges::find_if_not(teams, seeded);
        ASSERT_NE(found, teams.end());
        markEntry(static_cast<int>(found - teams.begin()));
        // The seeded case marks a second seeded team, so skipping the ties is checked for more
        // than one team.
        if (team != kNoTeamId)
            markEntry(static_cast<int>(std::ranges::find(teams, kChampionsCupSeededTeams[0]) - teams.begin()));
        clickOn("IC03");
        ASSERT_NE(TOURN_current(), nullptr);
        EXPECT_EQ(TOURN_current()->kind, TournKind::ChampionsCup);
        EXPECT_EQ(FE_currentscreenname(), next);
    }
}

TEST_F(TeamChoiceTest, AnOwnCompetitionWithoutControlledTeamsGetsOneAtRandom) {
    openOwnCup();
    clickOn("IC03");
    ASSERT_NE(TOURN_current(), nullptr);
    const TMCUP& cup = *TOURN_current();
    EXPECT_EQ(cup.description.teamCount, 32) << "the competition is filled at random";
    // Asserted first, because the entry read below means something only when there is a user team.
    ASSERT_EQ(cup.description.userTeamCount, 1);
    const auto& teams = cup.description.teams;
    EXPECT_NE(std::ranges::find(teams, cup.description.userTeams[0]), teams.end());
}

TEST_F(TeamChoiceTest, ScrollingStopsAtEitherEndWithTheRefusal) {
    openOwnCup();
    FEScreen& screen = top();
    FEObject* first = FEOBJ_find(screen, "BTN1");
    FEObject* last = FEOBJ_find(screen, "BTN9");
    frontEndRecord.sounds.clear();
    FE_sendscreen(&screen, FeMsg::Scroll, first, 0);
    frames();
    EXPECT_EQ(COMPSET_state().position, 0);
    EXPECT_EQ(frontEndRecord.sounds, std::vector{FeSound::Refused});
    const int teams = static_cast<int>(COMPSET_state().names.size());
    // Sends more scrolls than there are steps. With 20 teams in 9 rows, 11 would move the list to
    // position 11 and the other 9 would be refused at the end.
    for (int step = 0; step < teams; ++step) FE_sendscreen(&screen, FeMsg::Scroll, last, 0);
    frames();
    EXPECT_EQ(COMPSET_state().position, teams - kChoiceRows);
    // Drops the moving sounds and the surplus refusals of the loop, so that exactly one refusal
    // can be expected.
    frontEndRecord.sounds.clear();
    FE_sendscreen(&screen, FeMsg::Scroll, last, 0);
    frames();
    EXPECT_EQ(frontEndRecord.sounds, std::vector{FeSound::Refused}) << "the last team is in the last row";
    EXPECT_EQ(FeSlider(screen, "SBAR").value(), teams - kChoiceRows);
    // The last visible row is position + kChoiceRows - 1, which at the end of the list is teams -
    // 1.
    EXPECT_EQ(COMPSET_state().focused, teams - 1) << "the focus follows the last row";
    // One row short of either end a scroll still moves, with the moving sound.
    const struct {
        const char* name;
        FEObject* row;
        int to;
    } kSteps[] = {
        {"up from the end", first, teams - kChoiceRows - 1},
        {"down to the end again", last, teams - kChoiceRows},
    };
    // The steps share the list: the second starts where the first left it, so their order cannot
    // be changed.
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        frontEndRecord.sounds.clear();
        FE_sendscreen(&screen, FeMsg::Scroll, step.row, 0);
        frames();
        EXPECT_EQ(COMPSET_state().position, step.to);
        EXPECT_EQ(frontEndRecord.sounds, std::vector{FeSound::Focus});
    }
    while (COMPSET_state().position > 1) FE_sendscreen(&screen, FeMsg::Scroll, first, 0);
    frames();
    // From position 1 exactly one move is left, which tests the upper edge: it must still scroll
    // and not be refused.
    ASSERT_EQ(COMPSET_state().position, 1);
    frontEndRecord.sounds.clear();
    FE_sendscreen(&screen, FeMsg::Scroll, first, 0);
    frames();
    EXPECT_EQ(COMPSET_state().position, 0) << "the second team's row scrolls up to the first";
    EXPECT_EQ(frontEndRecord.sounds, std::vector{FeSound::Focus});
}

// Row n names the category's entry at the scroll position + n - 1, and its mark button marks that same team.
TEST_F(TeamChoiceTest, EachRowNamesTheTeamItsButtonMarks) {
    openOwnCup();
    FEScreen& screen = top();
    const std::vector<std::string>& names = COMPSET_state().names;
    // Guarantees that position 2 can be reached. In a shorter list the scrolling would stop before
    // it and the loop below would not end.
    ASSERT_GT(std::ssize(names), kChoiceRows + 2);
    FEObject* last = FEOBJ_find(screen, "BTN9");
    // The positions must rise, because the loop only scrolls down and nothing resets the list
    // between passes.
    for (const int position : {0, 2}) {
        SCOPED_TRACE(position);
        while (COMPSET_state().position < position) FE_sendscreen(&screen, FeMsg::Scroll, last, 0);
        frames();
        ASSERT_EQ(COMPSET_state().position, position);
        for (int row = 1; row <= kChoiceRows; ++row) {
            EXPECT_EQ(FeWidget(screen, formattext("TX%02d", row)).text(),
                      names[static_cast<size_t>(position + row - 1)])
                << "row " << row;
        }
    }
    // The list is still at position 2 from the last pass, so the third row is entry 2 + 3 - 1 = 4,
    // the index checked below.
    clickOn("BTN3");
    const TeamChoiceState& state = COMPSET_state();
    EXPECT_EQ(state.categories[state.current].marks[4], TeamMark::Chosen) << "the team named in the third row";
}

// The list of chosen teams holds the marked teams and only those, in the order of their category.
TEST_F(TeamChoiceTest, TheChosenListHoldsOnlyTheMarkedTeams) {
    openOwnCup();
    clickOn("BTN2");
    // One click leaves the second row chosen, and two make the third controlled, so the list is
    // checked with both kinds of mark.
    clickOn("BTN3");
    clickOn("BTN3");
    ASSERT_EQ(markOfRow(1), TeamMark::Chosen);
    ASSERT_EQ(markOfRow(2), TeamMark::Controlled);
    const TeamChoiceState& state = COMPSET_state();
    const FeList chosen(top(), "LST1");
    ASSERT_EQ(chosen.count(), 2);
    // Here row is the zero-based row on the screen, 1 for BTN2 and 2 for BTN3, and their lines in
    // the chosen list are 0 and 1.
    for (int row = 1; row <= 2; ++row) {
        SCOPED_TRACE(row);
        const std::optional<KddbTeamInfo> team =
            KDDB_getteaminfo(state.categories[state.current].teams[state.position + row]);
        ASSERT_TRUE(team);
        const std::string shown = chosen.cellText(row - 1);
        // Either the full or the middle name will do, anywhere in the cell, so the check allows
        // for other text around it.
        EXPECT_TRUE(shown.find(team->fullName.view()) != std::string::npos ||
                    shown.find(team->middleName.view()) != std::string::npos)
            << shown;
    }
}

// The teams with the controlled mark are the user's, whichever category is shown when the competition is built.
TEST_F(TeamChoiceTest, AControlledTeamOfTheFirstCategoryStaysTheUsersFromAnother) {
    openOwnCup();
    clickOn("BTN2");
    clickOn("BTN2");
    ASSERT_EQ(markOfRow(1), TeamMark::Controlled);
    // Copied before the category changes; the 1 is the zero-based row of BTN2.
    const TeamId mine = COMPSET_state().categories.at(0).teams.at(COMPSET_state().position + 1);
    nextCategory();
    ASSERT_EQ(COMPSET_state().current, 1);
    clickOn("IC03");
    ASSERT_NE(TOURN_current(), nullptr);
    const TournDescription& built = TOURN_current()->description;
    // Exactly one user team also shows that forward did not add the team in focus in the second
    // category.
    ASSERT_EQ(built.userTeamCount, 1);
    EXPECT_EQ(built.userTeams[0], mine);
    EXPECT_NE(std::ranges::find(built.teams, mine), built.teams.end());
}

// A ready-made competition is that of the category shown; with no category there is none, and building says so.
TEST_F(TeamChoiceTest, AReadyMadeCompetitionWithoutACategoryIsNotBuilt) {
    TeamChoiceState none;
    // Calls the builder directly, with no screen open. It has to report failure for an empty
    // choice rather than look up the current category.
    EXPECT_FALSE(COMPSET_build(ChoiceScreen::ReadyMade, none));
}

}  // namespace
