// The pop-ups that the events of a match queue, and the data that each carries, worked out by hand from the rules.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "game/fe/popups/popup_queue.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/foul.h"
#include "lib/cmn/core/random.h"
#include "tests/game/fe/popups/commentary_stand_in.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using enum PopupSlot;

constexpr int kHome = 0;
constexpr int kAway = 1;
constexpr int kStriker = 9;  // line-up position and squad entry alike in the plain teams

// One goal for goal() to play out. The team is the scorer's own side even for an own goal, so
// {kHome, 3, true} raises the away score. The seconds go into the period clock, the tick clock and
// the log alike.
struct Scored {
    int team;
    int number = kStriker;
    bool ownGoal = false;
    int seconds = 60;
    bool scorcher = false;  // as the match marks the goal
};

class PopupRules : public RulesTest {
protected:
    // Tests that need another kind of match call begin() again, which replaces this friendly and
    // its queue.
    void SetUp() override { begin(GameType::Friendly); }
    void TearDown() override {
        IGPOP_free();
        chosenBestPlayer.reset();
    }

    // A fresh match of that kind whose players have names, with no pop-up left to chance. A played one runs through
    // its real kick-off before the queue starts.
    void begin(GameType type, bool played = false) {
        // Runs before a queue was opened (from SetUp) as well as over an open one, when a test
        // goes through its cases; the queue must be closed before the next IGPOP_init.
        IGPOP_free();
        matchsettings = plainMatchSettings();
        matchsettings.gametype = type;
        for (int team = 0; team < 2; ++team) {
            for (int entry = 0; entry < 16; ++entry) {
                KddbPlayerInfo& info = matchsettings.sides[team].players[entry];
                // The initial follows the squad entry and the name holds side and entry, so the
                // text of a pop-up tells exactly which player was read: entry 9 of the away side
                // gives "J Away9", entry 4 of the home side "E Home4".
                info.initial = static_cast<char>('A' + entry);
                info.name.assign(std::string(team == kHome ? "Home" : "Away") + std::to_string(entry));
            }
        }
        startMatch();
        // The times in the cases below rest on halves of 240 seconds: 120 is half of one, 216 is
        // nine tenths, and the second half ends at 480. If the plain settings change the length,
        // this stops the set-up before those cases give puzzling results.
        ASSERT_EQ(ENG_period(0).length, 240);
        ASSERT_EQ(ENG_period(1).length, 240);
        if (played) {
            ASSERT_TRUE(playResumes());
        }
        // Opened only after the kick-off, so that what the kick-off raises leaves nothing in the
        // queue and a test starts counting from 0.
        IGPOP_init(kMemLow, nullptr);
        IGPOP_setchances(0, 0);
        // Without a real kick-off the ball must be put out of play by hand: the first of the two
        // chances applies to a stopped ball, the second to one in play, and the tests that set 100
        // and 0 depend on which is used.
        if (!played) enginestate.playstate = PlayState::FreeKick;
    }

    // Gives the slots in the order in which they would be shown and leaves the queue empty, so a
    // test can raise the next event and drain again without clearing in between.
    static std::vector<PopupSlot> drain() {
        std::vector<PopupSlot> slots;
        for (; IGPOP_front(); IGPOP_pop()) slots.push_back(IGPOP_front()->slot);
        return slots;
    }

    // Scorer, own-goal player, scorcher mark and clocks are set first, then the goal is logged,
    // and the event comes last, because the queue builds its request while the event is raised and
    // needs the new score and count by then.
    static void goal(const Scored& g) {
        MatchPlayer& scorer = player(g.team, g.number);
        enginestate.scorer = &scorer;
        enginestate.ownGoalPlayer = g.ownGoal ? &scorer : nullptr;
        enginestate.scorcher = g.scorcher;
        matchclock.periodseconds = static_cast<uint32_t>(g.seconds);
        matchclock.ticks = static_cast<uint32_t>(g.seconds * kTicksPerSecond);
        const int32_t before = scorer.attributes->goalstat;
        EVLOG_goal(g.team, g.number, g.ownGoal, false, g.seconds);
        // The scorer's count has to include this goal before the event, as hat-tricks and
        // milestones depend on it: a third goal must read 3. If the log did not raise the count,
        // it is raised here; an own goal is never added by hand.
        if (!g.ownGoal && scorer.attributes->goalstat == before) ++scorer.attributes->goalstat;
        EVT_raise(MatchEvent::Goal);
    }
};

// Checks the helper itself: a home goal and an own goal by a home player must log 1-1. The
// equaliser cases would test nothing if goal() left the score alone.
TEST_F(PopupRules, TheFixtureLogsTheScoreOfAGoal) {
    goal({kHome});
    goal({kHome, 3, true});
    EXPECT_EQ(matchlog.score[kHome], 1u);
    EXPECT_EQ(matchlog.score[kAway], 1u);
}

// Earlier goals are cleared from the queue; the last one's pop-up is checked.
struct GoalCase {
    const char* name;
    GameType type;
    int competitionGoals;  // of the last scorer before the match
    std::vector<Scored> goals;
    PopupSlot shown;
};

// The rows also fix which kind wins when several fit: own goal, milestone, hat-trick, scorcher,
// equaliser, plain goal. The competition total is the stored count plus the goals of this match,
// so 4 + 1 = 5 and 8 + 2 = 10 are milestones, 3 + 1 = 4 and 5 + 1 = 6 are not. In the own-goal row
// the player already stands at 5 and makes it 2-2 after 2-0, so a milestone and an equaliser would
// both be tempting; 2 + 3 = 5 sets the milestone against the hat-trick.
const std::vector<GoalCase> kGoalCases = {
    {"a first goal is a plain goal", GameType::Friendly, 0, {{kHome}}, Goal},
    {"an own goal is named so before a milestone or an equaliser",
     GameType::SuperLeague,
     5,
     {{kHome, 9, false, 10}, {kHome, 9, false, 20}, {kAway, 9, false, 30}, {kHome, 3, true, 40}},
     OwnGoal},
    {"the fifth competition goal in the super league", GameType::SuperLeague, 4, {{kHome}}, MilestoneGoal},
    {"the fifth competition goal in a season", GameType::Season, 4, {{kHome}}, MilestoneGoal},
    {"a friendly has no milestones", GameType::Friendly, 4, {{kHome}}, Goal},
    {"the fourth competition goal is no milestone", GameType::SuperLeague, 3, {{kHome}}, Goal},
    {"match goals count towards the milestone", GameType::SuperLeague, 8, {{kHome}, {kHome}}, MilestoneGoal},
    {"a third goal of the match is a hat-trick", GameType::Friendly, 0, {{kHome}, {kHome}, {kHome}}, HatTrick},
    {"a second goal is no hat-trick", GameType::Friendly, 0, {{kHome}, {kHome}}, Goal},
    {"a fourth goal of the match is no hat-trick", GameType::Friendly, 0, {{kHome}, {kHome}, {kHome}, {kHome}}, Goal},
    {"the sixth competition goal is no milestone", GameType::SuperLeague, 5, {{kHome}}, Goal},
    {"a milestone comes before a hat-trick", GameType::SuperLeague, 2, {{kHome}, {kHome}, {kHome}}, MilestoneGoal},
    {"levelling at 2-2 after a 2-0 lead is an equaliser even early",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10}, {kHome, 5, false, 20}, {kAway, 9, false, 30}, {kAway, 8, false, 40}},
     Equaliser},
    // The lead that counts is the home side's: home score less away score.
    {"pulling back the away side's two-goal lead early is a plain goal",
     GameType::Friendly,
     0,
     {{kAway, 5, false, 10}, {kAway, 5, false, 20}, {kHome, 8, false, 30}, {kHome, 9, false, 40}},
     Goal},
    {"levelling after a one-goal lead early is a plain goal",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10}, {kAway, 9, false, 60}},
     Goal},
    // Nine tenths of a four-minute half are 216 seconds.
    {"levelling after a one-goal lead past nine tenths of the half is an equaliser",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10}, {kAway, 9, false, 217}},
     Equaliser},
    {"levelling at exactly nine tenths of the half is not late",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10}, {kAway, 9, false, 216}},
     Goal},
    {"a level score forgets the lead that came before it",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10},
      {kHome, 5, false, 20},
      {kAway, 8, false, 30},
      {kAway, 7, false, 40},
      {kHome, 4, false, 50},
      {kAway, 9, false, 60}},
     Goal},
    {"a goal that the match marks as a scorcher", GameType::Friendly, 0, {{kHome, 9, false, 60, true}}, Scorcher},
    {"an own goal comes before a scorcher", GameType::Friendly, 0, {{kHome, 3, true, 60, true}}, OwnGoal},
    {"a hat-trick comes before a scorcher",
     GameType::Friendly,
     0,
     {{kHome}, {kHome}, {kHome, 9, false, 60, true}},
     HatTrick},
    {"a scorcher comes before an equaliser",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10}, {kHome, 5, false, 20}, {kAway, 9, false, 30}, {kAway, 8, false, 40, true}},
     Scorcher},
    {"a hat-trick comes before an equaliser",
     GameType::Friendly,
     0,
     {{kHome, 5, false, 10}, {kHome, 5, false, 20}, {kHome, 5, false, 30}, {kAway}, {kAway}, {kAway}},
     HatTrick},
};

TEST_F(PopupRules, GoalsShowTheRightKindOfGoalPopup) {
    for (const GoalCase& c : kGoalCases) {
        SCOPED_TRACE(c.name);
        begin(c.type);
        const Scored& last = c.goals.back();
        // Must follow begin(), which replaces the match settings. Only the last scorer gets a
        // stored count, since only his pop-up is checked.
        matchsettings.sides[last.team].stats[last.number].goals = static_cast<uint16_t>(c.competitionGoals);
        for (const Scored& g : c.goals) {
            // Clears the requests alone. IGPOP_reset() would also forget the largest lead, and the
            // rows that level after 2-0 would then give a plain goal.
            IGPOP_clear();
            goal(g);
        }
        ASSERT_EQ(IGPOP_count(), 1);
        EXPECT_EQ(IGPOP_front()->slot, c.shown);
    }
}

// Each goal is appended behind those before it: a run kept in one queue gives every goal's pop-up, in order.
TEST_F(PopupRules, EveryGoalOfARunWaitsInTheQueueInItsOrder) {
    // The score runs 1-0, 2-0, 2-1, 2-2, 3-2. The hat-trick is the home striker's third goal
    // although it is the fifth of the run, and the away striker's two goals do not count towards
    // it.
    const struct {
        Scored goal;
        PopupSlot shown;
    } run[] = {
        {{kHome, 9, false, 10}, Goal},     {{kHome, 9, false, 20}, Goal},
        {{kAway, 9, false, 30}, Goal},     {{kAway, 9, false, 40}, Equaliser},  // 2-2 after a 2-0 lead
        {{kHome, 9, false, 50}, HatTrick},
    };
    // Nothing is popped until the whole run is in, so the loop below also shows that a waiting
    // request keeps its own slot and side when later goals are added.
    for (const auto& r : run) goal(r.goal);
    ASSERT_EQ(IGPOP_count(), static_cast<int>(std::size(run)));
    for (const auto& r : run) {
        SCOPED_TRACE(r.goal.seconds);
        ASSERT_NE(IGPOP_front(), nullptr);
        EXPECT_EQ(IGPOP_front()->slot, r.shown);
        EXPECT_EQ(IGPOP_front()->side, r.goal.team);
        IGPOP_pop();
    }
}

TEST_F(PopupRules, AGoalCarriesTheScorerAndHisCounts) {
    begin(GameType::SuperLeague);
    matchsettings.sides[kAway].stats[kStriker].goals = 6;
    goal({kAway});
    // Drops the first goal's request so that the front one belongs to the second. By then he has 2
    // goals in the match, and 6 + 2 = 8 in the competition.
    IGPOP_clear();
    goal({kAway});
    ASSERT_NE(IGPOP_front(), nullptr);
    EXPECT_EQ(IGPOP_front()->text.view(), "J Away9");
    EXPECT_EQ(IGPOP_front()->side, kAway);
    EXPECT_EQ(IGPOP_front()->matchCount, 2);
    EXPECT_EQ(IGPOP_front()->competitionCount, 8);
}

// The event's real seconds, held at the running period's end, times 45 over the half length in real minutes: seconds
// of the football clock, which the banner shows as the minute. The end is that of the running period (for both halves
// the same as the first half's length plus those before it), as the score box holds its clock there.
struct MinuteCase {
    const char* name;
    GameType type;
    // Zero-based index of the running period: 0 and 1 are the halves, 2 the first half of extra
    // time.
    uint32_t period;
    int seconds;  // of real time, as logged
    int32_t time;
};

// A half of four real minutes turns a real second into 45 / 4 = 11.25 football seconds: 120 gives
// 1350, which is 22:30, and 300 gives 3375, which is 56:15. Times past the end are cut first: 250
// is held at 240 and gives 2700, 500 is held at 480 and gives 5400. For 105:00 the hold must be at
// 560, so the first extra half is 80 real seconds long.
constexpr MinuteCase kMinuteCases[] = {
    {"two minutes into a four-minute half are 22:30", GameType::Friendly, 0, 120, 22 * 60 + 30},
    {"added time of the first half is held at the 45th minute", GameType::Friendly, 0, 250, 45 * 60},
    {"five minutes in are 56:15 of the second half", GameType::Friendly, 1, 300, 56 * 60 + 15},
    {"the last second of the first half", GameType::Friendly, 0, 240, 45 * 60},
    {"added time of the second half is held at the 90th minute", GameType::Friendly, 1, 500, 90 * 60},
    {"added time of the first extra half is held at 105:00", GameType::Friendly, 2, 600, 105 * 60},
    {"a count-down match keeps the logged time", GameType::TargetScore, 0, 120, 120},
};

TEST_F(PopupRules, AGoalShowsTheMinuteOfTheFootballClock) {
    for (const MinuteCase& c : kMinuteCases) {
        SCOPED_TRACE(c.name);
        begin(c.type);
        matchclock.periodindex = c.period;
        // The extra-time row is given the kind of a second half too, so the expected 105:00 has to
        // come from the period index. The count-down row likewise has the kind of a first half,
        // and only its game type tells it apart.
        matchclock.periodkind = c.period == 0 ? PeriodKind::FirstHalf : PeriodKind::SecondHalf;
        goal({kHome, kStriker, false, c.seconds});
        ASSERT_NE(IGPOP_front(), nullptr);
        EXPECT_EQ(IGPOP_front()->time, c.time);
    }
}

TEST_F(PopupRules, AGoalInTheShootOutShowsOnlyThePenalties) {
    // The period kind alone makes this a shoot-out; the game is still a friendly. Comparing the
    // whole list shows that no goal pop-up comes beside the penalties.
    matchclock.periodkind = PeriodKind::ShootOut;
    goal({kHome});
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Penalties});
    EVT_raise(MatchEvent::ShootOutMiss);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Penalties});
}

TEST_F(PopupRules, TrainingQueuesNothing) {
    begin(GameType::Training);
    // With the chances at 100 an empty queue cannot be put down to luck: it has to come from the
    // game type.
    IGPOP_setchances(100, 100);
    goal({kHome});
    EVT_raise(MatchEvent::PlayStops);
    EVT_raise(MatchEvent::PresentationReset);
    EXPECT_EQ(IGPOP_count(), 0);
}

// A booking given by hand, and one that the referee gives for a real foul in a played match, whose restart is then
// taken as the match takes it.
TEST_F(PopupRules, ABookingWaitsForTheNextRestart) {
    struct {
        const char* name;
        int team;
        Card card;
        PopupSlot shown;
        bool played;
    } const cases[] = {{"a yellow card", kHome, Card::Yellow, YellowCard, false},
                       {"a red card", kAway, Card::Red, RedCard, false},
                       {"a sending-off in a played match", kAway, Card::Red, RedCard, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(GameType::Friendly, c.played);
        // The played case goes the whole way through the referee and the event log; the other two
        // fill the foul record themselves and raise the event that he would.
        if (c.played) {
            foul(player(c.team, 4), FoulKind::SendingOff, {});
            // Stops as soon as the card is logged, which is before the restart, so the check below
            // still finds the booking held back.
            ASSERT_TRUE(playUntil([] { return matchlog.cardCount == 1; }));
        } else {
            foulrecord.offender = &player(c.team, 4);
            foulrecord.card = c.card;
            EVT_raise(MatchEvent::CardShown);
        }
        EXPECT_EQ(IGPOP_count(), 0);
        if (c.played) {
            ASSERT_TRUE(playResumes());
        } else {
            EVT_raise(MatchEvent::RestartPresented);
        }
        // The chances are 0, so the restart adds no score or statistics of its own, and the one
        // request must be the booking.
        ASSERT_EQ(IGPOP_count(), 1);
        EXPECT_EQ(IGPOP_front()->slot, c.shown);
        EXPECT_EQ(IGPOP_front()->text.view(), c.team == kHome ? "E Home4" : "E Away4");
        EXPECT_EQ(IGPOP_front()->side, c.team);
        IGPOP_pop();
        EVT_raise(MatchEvent::RestartPresented);
        EXPECT_EQ(IGPOP_count(), 0) << "the booking is shown once";
    }
}

// The player named by these events is the offender of the foul record; the current player is set alike.
TEST_F(PopupRules, OffsideAndTimeWastingNameThePlayerAndHisOffsides) {
    struct {
        const char* name;
        MatchEvent event;
        PopupSlot shown;
    } const cases[] = {
        {"offside", MatchEvent::Offside, Offside},
        // The list of events heard leaves this one out, but the request builder and the match's events have it,
        // and the game ships its layout: the time-wasting pop-up is queued.
        {"the referee walks to a time-waster", MatchEvent::RefereeWalks, TimeWasting},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(GameType::Friendly);
        MatchPlayer& p = player(kAway, 10);
        // The request has to carry the count as it stands when the event comes: the 2 stored here
        // is shown as 2, so the pop-up must not add the present offside itself.
        p.attributes->offsidestat = 2;
        foulrecord.offender = enginestate.currentPlayer = &p;
        EVT_raise(c.event);
        ASSERT_EQ(IGPOP_count(), 1);
        EXPECT_EQ(IGPOP_front()->slot, c.shown);
        EXPECT_EQ(IGPOP_front()->text.view(), "K Away10");
        EXPECT_EQ(IGPOP_front()->side, kAway);
        EXPECT_EQ(IGPOP_front()->offsides, 2);
    }
}

TEST_F(PopupRules, InjuriesAndSubstitutionsNameThePlayer) {
    enginestate.currentPlayer = &player(kHome, 6);
    EVT_raise(MatchEvent::Injury);
    ASSERT_EQ(IGPOP_count(), 1);
    EXPECT_EQ(IGPOP_front()->slot, Injury);
    EXPECT_EQ(IGPOP_front()->text.view(), "G Home6");
    // Without this the injury would still be at the front and the two checks of the substitution
    // would look at the wrong requests.
    IGPOP_clear();

    // A substitution shows the surname alone.
    enginestate.substitutedPlayer = &player(kAway, 7);
    // One change raises two events: the first queues the player going off, the second the one
    // coming on. Neither waits for a restart, unlike a booking.
    EVT_raise(MatchEvent::PlayerLeaving);
    EVT_raise(MatchEvent::PlayerLeft);
    ASSERT_EQ(IGPOP_count(), 2);
    EXPECT_EQ(IGPOP_front()->slot, SubstituteOff);
    EXPECT_EQ(IGPOP_front()->text.view(), "Away7");
    EXPECT_EQ(IGPOP_front()->side, kAway);
    EXPECT_EQ(IGPOP_second()->slot, SubstituteOn);
}

TEST_F(PopupRules, APeriodStartShowsTheTableTeamsOrScore) {
    struct {
        const char* name;
        GameType type;
        StageType stage;
        uint32_t period;
        // In the order of showing; an empty list means that the event must queue nothing.
        std::vector<PopupSlot> shown;
    } const cases[] = {
        {"a league match of the super league opens with the table",
         GameType::SuperLeague,
         StageType::League,
         0,
         {Standings, Teams}},
        {"a league match of a season opens with the table", GameType::Season, StageType::League, 0, {Standings, Teams}},
        {"a final opens with the teams", GameType::SuperLeague, StageType::Final, 0, {Teams}},
        {"a friendly opens with the teams", GameType::Friendly, StageType::League, 0, {Teams}},
        {"a later period flashes the score", GameType::SuperLeague, StageType::League, 1, {Score}},
        {"a shoot-out match shows nothing", GameType::ShootOut, StageType::League, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.type);
        // The table needs three things together: the first period, a league stage, and a season or
        // super league match. The friendly row has the league stage too and still opens with the
        // teams alone.
        matchsettings.stage = c.stage;
        matchclock.periodindex = c.period;
        EVT_raise(MatchEvent::PlayStops);
        EXPECT_EQ(drain(), c.shown);
    }
}

TEST_F(PopupRules, APeriodEndEmptiesTheQueueAndShowsTheRightEnd) {
    struct {
        const char* name;
        GameType type;
        bool abandoned;
        bool fullTime;
        uint32_t home, away;
        std::vector<PopupSlot> shown;
        // Compared only in the abandoned rows: 1 for the away side at 1-1, 0 for the home side
        // when it leads 2-1. The values in the other rows are not looked at.
        int32_t side;  // of the abandoned match's pop-up
    } const cases[] = {
        {"half time flashes the score", GameType::Friendly, false, false, 1, 0, {Score}, 0},
        {"an abandoned match with the away side level", GameType::Friendly, true, true, 1, 1, {Abandoned}, 1},
        {"an abandoned match with the home side ahead", GameType::Friendly, true, false, 2, 1, {Abandoned}, 0},
        {"a home clean sheet, then the best player",
         GameType::Friendly,
         false,
         true,
         1,
         0,
         {Score, CleanSheet, BestPlayer},
         1},
        {"an away clean sheet", GameType::Friendly, false, true, 0, 2, {Score, CleanSheet, BestPlayer}, 1},
        {"no clean sheet when neither side conceded", GameType::Friendly, false, true, 0, 0, {Score, BestPlayer}, 1},
        {"no clean sheet when both sides conceded", GameType::Friendly, false, true, 2, 1, {Score, BestPlayer}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.type);
        // The leading colons pick the type; the plain name means the pop-up slot here, because of
        // the using enum above.
        chosenBestPlayer = ::BestPlayer{kAway, 7};
        enginestate.currentPlayer = &player(kHome, 2);
        // No expected list has this injury in it, so a row fails if the period's end only adds to
        // the queue and does not empty it first.
        EVT_raise(MatchEvent::Injury);  // something still waiting to be shown
        if (c.abandoned) EVT_raise(MatchEvent::Abandoned);
        // The score is written straight into the log and no goals are raised, so no goal pop-up
        // and no remembered lead plays a part.
        matchlog.score = {c.home, c.away};
        if (c.fullTime) matchclock.matchflags.set(MatchFlag::MatchOver);
        EVT_raise(MatchEvent::PeriodEnds);
        std::vector<PopupRequest> requests;
        // Copies the requests before popping them, as the checks below need their side and text
        // after the queue has let them go.
        for (; IGPOP_front(); IGPOP_pop()) requests.push_back(*IGPOP_front());
        std::vector<PopupSlot> shown;
        for (const PopupRequest& r : requests) shown.push_back(r.slot);
        EXPECT_EQ(shown, c.shown);
        for (const PopupRequest& r : requests) {
            if (r.slot == Abandoned) {
                EXPECT_EQ(r.side, c.side);
            }
            if (r.slot == CleanSheet) {
                const int side = c.away == 0 ? kHome : kAway;  // the side that conceded nothing
                EXPECT_EQ(r.side, side);
                // A clean sheet names squad entry 0 of that side, whose initial is A.
                EXPECT_EQ(r.text.view(), side == kHome ? "A Home0" : "A Away0");
            }
            if (r.slot == BestPlayer) {
                EXPECT_EQ(r.text.view(), "H Away7");
                EXPECT_EQ(r.side, kAway);
            }
        }
    }
}

TEST_F(PopupRules, AGoldenGoalIsNamedAtFullTime) {
    // The best player is entry 9 and the goal is scored by entry 8, so the initial tells the two
    // apart: "I Home8" is the scorer, "J Home9" would be the best player.
    chosenBestPlayer = ::BestPlayer{kHome, 9};
    matchclock.periodindex = 2;
    matchclock.periodkind = PeriodKind::GoldenGoal;
    goal({kHome, 8, false, 30});
    IGPOP_clear();
    matchclock.matchflags.set(MatchFlag::MatchOver);
    EVT_raise(MatchEvent::PeriodEnds);
    std::vector<PopupRequest> requests;
    for (; IGPOP_front(); IGPOP_pop()) requests.push_back(*IGPOP_front());
    // A 1-0 win brings further honours behind these, so the test asks for at least two requests
    // and fixes only the score and, right after it, the winning goal.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].slot, Score);
    EXPECT_EQ(requests[1].slot, WinningGoal);
    EXPECT_EQ(requests[1].text.view(), "I Home8");
}

// Receives the numbers of the control slots that the queue gives back through the callback passed
// to IGPOP_init. It outlives a single case, so it has to be cleared before the next.
std::vector<int32_t> unboundSlots;
void keepUnboundSlot(int32_t slot) {
    unboundSlots.push_back(slot);
}

// A foul's offender who is sent off hands his control slot back when his side has fewer than two players left whom
// nobody controls; a computer player, or no offender at all, hands back nothing.
TEST_F(PopupRules, ASentOffPlayerWithNobodyToTakeOverGivesUpHisControls) {
    // All four conditions must hold together: an offender, controlled by a human, sent off, and
    // fewer than 2 uncontrolled players. Each row after the first breaks exactly one of them.
    constexpr struct {
        const char* name;
        bool offender, human, sentOff;
        int uncontrolled;
        bool unbound;
    } kCases[] = {
        {"the last one nobody controls", true, true, true, 1, true},
        {"two left whom nobody controls", true, true, true, 2, false},
        {"not sent off", true, true, false, 1, false},
        {"a computer player", true, false, true, 1, false},
        {"no offender", false, true, true, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        IGPOP_free();
        // The fixture opened the queue without a callback, so it is opened again with the one that
        // records the slots.
        IGPOP_init(kMemLow, keepUnboundSlot);
        unboundSlots.clear();
        ControlSlot slot{.number = 6};
        MatchPlayer& offender = player(kAway, 4);
        ControlSlot* const before = offender.controlSlot;
        MatchTeam& side = *offender.team;
        const int32_t humans = side.humancount;
        // Players without a human are the players less the humans, so the wanted number is set
        // backwards: in a side of 11, one uncontrolled player means a human count of 10. Only the
        // count changes; the other players are not given control slots.
        side.humancount = side.playerCount - c.uncontrolled;
        offender.controlSlot = c.human ? &slot : nullptr;
        offender.attributes->attrflags.assign(AttrFlag::SentOff, c.sentOff);
        foulrecord.offender = c.offender ? &offender : nullptr;
        EVT_raise(MatchEvent::FoulSequence);
        EXPECT_EQ(unboundSlots, c.unbound ? std::vector<int32_t>{6} : std::vector<int32_t>{});
        // The slot is local to this pass of the loop, so the player must stop pointing to it
        // before it goes. The human count, the flag and the offender are put back as well, because
        // the next case uses the same match.
        offender.controlSlot = before;
        side.humancount = humans;
        offender.attributes->attrflags.clear(AttrFlag::SentOff);
        foulrecord.offender = nullptr;
    }
    IGPOP_free();
    IGPOP_init(kMemLow, nullptr);
}

// In a count-down match the last scorer is named at full time once his side's score has reached the target, and not
// before.
TEST_F(PopupRules, TheGoalThatReachesTheTargetIsNamedAtFullTime) {
    // Two goals are scored each time. Target 2 is just reached, 3 is missed by one, and 1 is
    // passed by the second goal: then too it is the last scorer, entry 8, who is named, and not
    // entry 7, whose goal reached it.
    for (const auto& [target, named] : {std::pair{2u, true}, std::pair{3u, false}, std::pair{1u, true}}) {
        SCOPED_TRACE(target);
        // The loop keeps one match and does not call begin(), so the log has to be emptied here;
        // otherwise the second pass would start at 2-0 and reach its target of 3.
        matchlog = {};
        matchsettings.targetscore = target;
        chosenBestPlayer = ::BestPlayer{kHome, 9};
        matchclock.periodindex = 0;
        // The game type stays a friendly: for naming the winning goal it is the period kind that
        // makes this a count-down match.
        matchclock.periodkind = PeriodKind::TargetScore;
        goal({kHome, 7, false, 20});
        goal({kHome, 8, false, 30});
        ASSERT_EQ(matchlog.score[kHome], 2u);
        IGPOP_clear();
        matchclock.matchflags.set(MatchFlag::MatchOver);
        EVT_raise(MatchEvent::PeriodEnds);
        bool winning = false;
        // Goes through the whole queue, as other full-time pop-ups stand around the winning goal
        // and its place is not the point here.
        for (; IGPOP_front(); IGPOP_pop()) {
            if (IGPOP_front()->slot == WinningGoal) {
                winning = true;
                EXPECT_EQ(IGPOP_front()->text.view(), "I Home8");
            }
        }
        EXPECT_EQ(winning, named);
        // Left set, the flag would make the match count as over while the next pass scores its
        // goals.
        matchclock.matchflags.clear(MatchFlag::MatchOver);
    }
}

// The season flag is read as a side playing its last league match; the scorers' count as the best's goals.
TEST_F(PopupRules, TheTopScorerIsNamedAtTheEndOfACompetition) {
    // The competition must be at its end: the final for the super league and for a season's cups,
    // the last league match for a season's leagues. There must also be a scorer, so a best of 0
    // names nobody. Then the player in this match wins if he at least equals the stored best: 4
    // against 3 and 4 against 4 name "J Home9", while 4 against 9 names the stored "Best".
    struct {
        const char* name;
        GameType type;
        CompetitionType kind;
        StageType stage;
        bool lastLeagueMatch;
        int32_t bestSoFar;
        uint16_t playersGoals;  // of the home striker, before the match
        const char* named;      // nothing: no top-scorer pop-up
    } const cases[] = {
        {"the super league's final names the leading player", GameType::SuperLeague, CompetitionType::Cup,
         StageType::Final, false, 3, 4, "J Home9"},
        {"a player level with the best so far is named", GameType::SuperLeague, CompetitionType::Cup, StageType::Final,
         false, 4, 4, "J Home9"},
        {"the stored best is named when nobody here reaches him", GameType::SuperLeague, CompetitionType::Cup,
         StageType::Final, false, 9, 4, "Best"},
        {"not before the final", GameType::SuperLeague, CompetitionType::Cup, StageType::SemiFinal, false, 3, 4,
         nullptr},
        {"not when the competition has no scorers", GameType::SuperLeague, CompetitionType::Cup, StageType::Final,
         false, 0, 0, nullptr},
        {"a competition's single goal so far is a scorer", GameType::SuperLeague, CompetitionType::Cup,
         StageType::Final, false, 1, 4, "J Home9"},
        {"a cup's final in a season", GameType::Season, CompetitionType::CustomCup, StageType::Final, false, 3, 4,
         "J Home9"},
        {"a league's last match in a season", GameType::Season, CompetitionType::League, StageType::League, true, 3, 4,
         "J Home9"},
        {"a league's other matches in a season", GameType::Season, CompetitionType::League, StageType::League, false, 3,
         4, nullptr},
        {"an own league's last match in a season", GameType::Season, CompetitionType::CustomLeague, StageType::League,
         true, 3, 4, "J Home9"},
        {"a cup match before the final names nobody, whatever the league flag", GameType::Season, CompetitionType::Cup,
         StageType::League, true, 3, 4, nullptr},
        {"a league's stage alone is no final", GameType::Season, CompetitionType::CustomLeague, StageType::Final, false,
         3, 4, nullptr},
        {"a friendly names nobody", GameType::Friendly, CompetitionType::Cup, StageType::Final, true, 3, 4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin(c.type);
        chosenBestPlayer = ::BestPlayer{kAway, 7};
        matchsettings.competitionType = c.kind;
        matchsettings.stage = c.stage;
        // Only the away side has the flag, while the expected scorer plays for the home side: one
        // side at its last league match is enough.
        matchsettings.sides[kAway].lastLeagueMatch = c.lastLeagueMatch;
        matchsettings.leadingScorer.goals = c.bestSoFar;
        matchsettings.leadingScorer.name.assign("Best");
        matchsettings.leadingScorer.teamName.assign("Elsewhere");
        // No goal is scored in this match, so the stored count is already his total and is what
        // the pop-up must show.
        matchsettings.sides[kHome].stats[kStriker].goals = c.playersGoals;
        matchclock.matchflags.set(MatchFlag::MatchOver);
        EVT_raise(MatchEvent::PeriodEnds);
        std::optional<PopupRequest> top;
        for (; IGPOP_front(); IGPOP_pop()) {
            // The score and the best player are queued at full time too, so the top scorer is
            // picked out by slot wherever he stands.
            if (IGPOP_front()->slot == TopScorer) top = *IGPOP_front();
        }
        ASSERT_EQ(top.has_value(), c.named != nullptr);
        // The check above ties a queued pop-up to a name that is not null, so leaving here also
        // keeps a null pointer out of the string_view below, which may not be built from one.
        if (!top) continue;
        EXPECT_EQ(top->text.view(), c.named);
        const bool stored = std::string_view(c.named) == "Best";
        // Name, team and goals must come from the same source: all from the stored leader, or all
        // from the home striker and his side.
        EXPECT_EQ(top->teamName.view(), stored ? "Elsewhere" : matchsettings.sides[kHome].team.fullName.view());
        EXPECT_EQ(top->matchCount, stored ? c.bestSoFar : c.playersGoals);
        // Here both counts hold the competition total, unlike a goal's pop-up, where they differ
        // (2 and 8 in the test of the scorer's counts).
        EXPECT_EQ(top->competitionCount, top->matchCount);
    }
}

// A kick-off shows the score only once the match clock has started: not at the opening kick-off.
TEST_F(PopupRules, AKickOffFlashesTheScoreOnceTheClockHasStarted) {
    // At 100 the score must come whenever it is allowed, so the empty first pass is due to the
    // clock standing at 0.
    IGPOP_setchances(100, 100);
    enginestate.restartstate = PlayState::KickOff;
    for (const uint32_t seconds : {0u, 1u}) {
        SCOPED_TRACE(seconds);
        matchclock.matchseconds = seconds;
        EVT_raise(MatchEvent::RestartPresented);
        EXPECT_EQ(drain(), seconds == 0 ? std::vector<PopupSlot>{} : std::vector<PopupSlot>{Score});
    }
}

// In other matches the end of a period empties the queue and adds the score. Here the injury must
// survive and nothing may join it.
TEST_F(PopupRules, AShootOutMatchKeepsItsQueueAtAPeriodEnd) {
    begin(GameType::ShootOut);
    enginestate.currentPlayer = &player(kHome, 2);
    EVT_raise(MatchEvent::Injury);
    EVT_raise(MatchEvent::PeriodEnds);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Injury});
}

TEST_F(PopupRules, ShotsStatisticsComeByChanceAndNotTooOften) {
    constexpr uint32_t kInterval = 20 * kTicksPerSecond;  // the default, in match time
    // The first chance is for a stopped ball, which is how begin() leaves the play; the second, 0,
    // is for the ball in play and is used at the end of the test.
    IGPOP_setchances(100, 0);
    matchclock.ticks = 1000;
    EVT_raise(MatchEvent::KeeperSave);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Shots});
    matchclock.ticks = 1000 + kInterval - 1;
    EVT_raise(MatchEvent::Woodwork);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{}) << "too soon after the last";
    // The wait runs from the last showing at 1000 and its end is included. The refused try a tick
    // earlier must not start it again, or nothing would come here.
    matchclock.ticks = 1000 + kInterval;
    EVT_raise(MatchEvent::Woodwork);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Shots});

    // The ball in play uses the in-play chance, here 0.
    matchclock.ticks += 10 * kInterval;
    enginestate.playstate = PlayState::InPlay;
    EVT_raise(MatchEvent::KeeperSave);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{});
}

TEST_F(PopupRules, ShotsWaitForASubstitutionAndSkipTheShootOut) {
    IGPOP_setchances(100, 100);
    matchclock.ticks = 1000;
    enginestate.substitutedPlayer = &player(kHome, 7);
    EVT_raise(MatchEvent::PlayerLeft);
    // The SubstituteOn request is still in the queue, which is what holds the shots back although
    // their chance is 100.
    EVT_raise(MatchEvent::KeeperSave);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{SubstituteOn});
    // The queue is empty again and no shots have been shown, so neither a waiting substitution nor
    // the interval can explain the empty result: it must be the shoot-out.
    matchclock.periodkind = PeriodKind::ShootOut;
    EVT_raise(MatchEvent::KeeperSave);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{});
}

TEST_F(PopupRules, ANegativeIntervalLetsTheShotsComeAgainAtOnce) {
    IGPOP_setchances(100, 100);
    // A negative interval has to act as no wait at all. The clock stands still between the two
    // saves, so even a wait of one tick would lose the second.
    IGPOP_setstatisticsinterval(-5);
    matchclock.ticks = 1000;
    EVT_raise(MatchEvent::KeeperSave);
    IGPOP_pop();
    EVT_raise(MatchEvent::KeeperSave);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Shots});
}

// A shot whose statistics lost the chance wants them for the short interval (8 s of match time): a corner within it
// may show the shots instead, and only one after it shows the corners.
TEST_F(PopupRules, AMissedShotsChanceIsWantedForTheShortIntervalOnly) {
    constexpr uint32_t kShortInterval = 8 * kTicksPerSecond;
    for (const uint32_t after : {kShortInterval - 1, kShortInterval + 1}) {
        SCOPED_TRACE(after);
        begin(GameType::Friendly);
        matchclock.periodseconds = 30;
        matchclock.ticks = 1000;
        EVT_raise(MatchEvent::KeeperSave);
        ASSERT_EQ(drain(), std::vector<PopupSlot>{});
        // The save had to lose its chance, which begin() set to 0; from here the restart must win
        // its own, so that the time gone by is the only difference between the two passes.
        IGPOP_setchances(100, 100);
        enginestate.restartstate = PlayState::Corner;
        matchclock.ticks = 1000 + after;
        EVT_raise(MatchEvent::RestartPresented);
        const std::vector<PopupSlot> shown = drain();
        // Compares truth values, because the early pass only settles what must not come: a tick
        // before the end a list of just the corners fails, a tick after the end nothing else
        // passes.
        EXPECT_EQ(shown == std::vector<PopupSlot>{Corners}, after > kShortInterval);
    }
}

TEST_F(PopupRules, OnlyEveryOtherCornerShowsTheCorners) {
    // The chances are 100 and the clock does not move, so the gap at the second corner comes from
    // the alternation alone.
    IGPOP_setchances(100, 100);
    enginestate.restartstate = PlayState::Corner;
    matchclock.periodseconds = 30;
    matchclock.ticks = 30 * kTicksPerSecond;
    EVT_raise(MatchEvent::RestartPresented);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Corners});
    EVT_raise(MatchEvent::RestartPresented);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{});
    EVT_raise(MatchEvent::RestartPresented);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Corners});
}

TEST_F(PopupRules, ARestartEarlyInTheHalfShowsTheBookingThenTheScore) {
    IGPOP_setchances(100, 100);
    foulrecord.offender = &player(kHome, 3);
    foulrecord.card = Card::Yellow;
    // Kept aside until the restart below, where it must come ahead of the score that the restart
    // adds by chance.
    EVT_raise(MatchEvent::CardShown);
    enginestate.restartstate = PlayState::FreeKick;
    matchclock.periodseconds = 30;  // before half of the four-minute half
    matchclock.ticks = 30 * kTicksPerSecond;
    EVT_raise(MatchEvent::RestartPresented);
    EXPECT_EQ(drain(), (std::vector<PopupSlot>{YellowCard, Score}));

    // Nothing more while a substitution waits to be shown.
    enginestate.substitutedPlayer = &player(kHome, 7);
    EVT_raise(MatchEvent::PlayerLeaving);
    // The restart would win its chance again, but the substitution is still queued, so only that
    // is found.
    EVT_raise(MatchEvent::RestartPresented);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{SubstituteOff});
}

// From half of the half (150 s of a five-minute half) on, a restart that wins its chance shows the possession when the
// two low bits of a second draw of the library's generator are both set, else the score; before it, the score on the
// chance's draw alone. The draws are read from the generator itself, seeded as the restart will find it. The half is
// set here, longer than the match's own four minutes, so that the edge follows the half's length.
TEST_F(PopupRules, LateInTheHalfOneRestartInFourShowsThePossession) {
    IGPOP_setchances(100, 100);
    enginestate.restartstate = PlayState::FreeKick;
    // Moves half of the half from 120 to 150 seconds. A limit fixed at 120 would fail the row at
    // 149.
    matchclock.periodlength = 300;
    const struct {
        const char* name;
        uint32_t seconds;
        bool choiceDrawn;
    } cases[] = {
        {"a second before half of the half", 149, false},
        {"at half of the half", 150, true},
        {"late in the half", 299, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchclock.periodseconds = c.seconds;
        matchclock.ticks = c.seconds * kTicksPerSecond;
        std::array<int, 2> shown{};  // score, possession
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            SCOPED_TRACE(seed);
            // Reads three draws ahead: the one for the chance, the one that would choose the
            // pop-up, and the one after. The generator is then seeded alike again, so the restart
            // meets the same numbers.
            srnd(seed);
            rnd();  // the chance
            const uint32_t choice = rnd();
            const uint32_t after = rnd();
            // Both low bits set is one value in four: a draw ending in binary 11 gives the
            // possession, while 00, 01 and 10 give the score. Before half of the half the draw is
            // not made and the score is certain.
            const bool possession = c.choiceDrawn && (choice & 3) == 3;
            ++shown[possession ? 1 : 0];
            srnd(seed);
            EVT_raise(MatchEvent::RestartPresented);
            EXPECT_EQ(drain(), std::vector<PopupSlot>{possession ? Possession : Score});
            // The next number shows how many the restart used up. After two draws it is the third
            // one read above; after the chance alone it is the second. The chance is drawn even at
            // 100, where it cannot be lost.
            EXPECT_EQ(rnd(), c.choiceDrawn ? after : choice) << "the draws that the restart made";
        }
        // Guards the test itself: if the 16 seeds gave no possession late in the half, or no
        // score, the loop would pass without having tried both ways.
        EXPECT_GT(shown[0], 0);
        EXPECT_EQ(shown[1] > 0, c.choiceDrawn) << "the seeds give both outcomes";
    }
}

TEST_F(PopupRules, NoChanceMeansNoOptionalPopups) {
    matchclock.ticks = 1000;
    matchclock.periodseconds = 30;
    // A corner, a free kick and a kick-off each have their own rule for what to show, and all of
    // them must give way to a chance of 0.
    for (PlayState restart : {PlayState::Corner, PlayState::FreeKick, PlayState::KickOff}) {
        enginestate.restartstate = restart;
        EVT_raise(MatchEvent::RestartPresented);
    }
    EVT_raise(MatchEvent::KeeperSave);
    EVT_raise(MatchEvent::PresentationReset);
    EXPECT_EQ(IGPOP_count(), 0);

    // The same event now brings the score, which shows that the empty queue above was due to the
    // chance and not to an event that nobody hears. The stopped ball uses the first chance, so the
    // 0 for play does not matter.
    IGPOP_setchances(100, 0);
    EVT_raise(MatchEvent::PresentationReset);
    EXPECT_EQ(drain(), std::vector<PopupSlot>{Score});
}

// Needs no match, only the global team attributes, which it fills before each call and empties at
// the end for whatever test runs next.
TEST(PopupPossession, SharesAddUpToAHundredAndTheRemainderGoesToTheRightSide) {
    struct {
        const char* name;
        PossessionTimes home, away;
        // Home, then away, in whole per cent rounded down, with the remainder going to the home
        // side if it is smaller than the home share and to the away side otherwise. For 2 of 3 the
        // shares are 66 and 33 and the remainder of 1 is below 66, so 67 and 33. With no time at
        // all both stay 0, as there is nothing to divide by.
        std::array<int32_t, 2> shares;
    } const cases[] = {
        {"no possession at all", {}, {}, {0, 0}},
        {"the three thirds are summed", {1, 1, 0}, {0, 1, 0}, {67, 33}},
        {"one of three: the remainder goes to the home side", {0, 0, 1}, {1, 1, 0}, {34, 66}},
        {"a home side with none leaves all to the away side", {}, {0, 3, 0}, {0, 100}},
        // 1 of 200 is 0%, 199 of 200 is 99%: the remainder of 1 is not below 0%, so the away side takes it.
        {"a remainder as large as the home share goes to the away side", {1, 0, 0}, {199, 0, 0}, {0, 100}},
        {"an exact split is kept", {1, 0, 0}, {99, 0, 0}, {1, 99}},
        {"an away side with none leaves all to the home side", {7, 0, 0}, {}, {100, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        teamattributes = {};
        teamattributes[kHome].possession = c.home;
        teamattributes[kAway].possession = c.away;
        EXPECT_EQ(IGPOP_possession(), c.shares);
    }
    teamattributes = {};
}

}  // namespace
