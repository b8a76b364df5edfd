// How the crowd takes a goal or a save, and how far the commentary turns it down to be heard over it.

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>

#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/tuning.h"
#include "game/match/engine/events.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

struct Ducked {
    std::vector<SpeechDuck> ducks;
    std::vector<int32_t> levels;  // sent to the crowd
    std::vector<int32_t> reactionLevels;
};

Ducked ducked;

AudioHooks crowdHooks() {
    AudioHooks hooks = listeningHooks(true);
    hooks.speech.duck = [](const SpeechDuck& duck) { ducked.ducks.push_back(duck); };
    hooks.crowd.setLevel = [](int32_t level) { ducked.levels.push_back(level); };
    hooks.crowd.react = [](CrowdReaction reaction, int32_t level) {
        heard.reactions.push_back(reaction);
        ducked.reactionLevels.push_back(level);
    };
    return hooks;
}

// Puts the tuning back however a case ends.
struct TuningKept {
    AudioTuning usual = audiotuning;
    ~TuningKept() { audiotuning = usual; }
};

class Crowd : public CommentaryMatch {
protected:
    void listen() {
        listenToOpenPlay();
        installAudioHooks(crowdHooks());
        ducked = {};
        ball.position = {};
    }
};

// A goal raises the crowd at once: fully for the home side, less for the visitors, least for an own goal, with a
// cheer and, after the visitors' goal or an own goal, jeers or boos at three quarters of their level. The commentary
// then turns the crowd down by 40 at the least, and by 20 more the louder it is.
TEST_F(Crowd, TakesAGoalAndIsTurnedDownByHowLoudItIs) {
    struct Row {
        const char* name;
        int32_t scorers;
        bool ownGoal;
        int32_t level;
        std::vector<CrowdReaction> reactions;
        std::vector<int32_t> reactionLevels;
        int32_t duck;
    };
    const Row rows[] = {
        {"a home goal", 0, false, 100, {CrowdReaction::Goal}, {80}, 60},
        {"an away goal", 1, false, 90, {CrowdReaction::Goal, CrowdReaction::Jeers}, {80, 52}, 57},
        {"an own goal", 0, true, 80, {CrowdReaction::Goal, CrowdReaction::Boos}, {80, 39}, 54},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        CROWD_reactgoal(row.scorers, row.ownGoal);
        EXPECT_EQ(ducked.levels, std::vector<int32_t>{row.level});
        EXPECT_EQ(heard.reactions, row.reactions);
        EXPECT_EQ(ducked.reactionLevels, row.reactionLevels);
        CROWD_speechduck();
        ASSERT_EQ(ducked.ducks.size(), 1u);
        const SpeechDuck& duck = ducked.ducks[0];
        EXPECT_EQ(duck.crowdDuck, row.duck);
        EXPECT_EQ(duck.fadeIn, 36);
        EXPECT_EQ(duck.speechBoost, 0);
        EXPECT_EQ(duck.fadeOut, 90);
    }
}

// Under a line the crowd is turned down by (level - 25) x 20 / 75 + 40, truncated: a crowd settled at the level of the
// centre spot, here 43, by 44 (18 x 20 / 75 = 4.8), and at 25 or below by 40.
TEST_F(Crowd, IsTurnedDownByTheLevelItHasSettledAt) {
    const uint8_t usual = audiotuning.levelAtCentre;
    for (const auto& [level, duck] : {std::pair{43, 44}, {28, 40}, {25, 40}, {24, 40}}) {
        SCOPED_TRACE(level);
        listen();
        audiotuning.levelAtCentre = static_cast<uint8_t>(level);
        matchclock.periodindex = 1;
        matchclock.stepticks = 2;
        enginestate.playstate = PlayState::InPlay;
        for (int32_t tick = 2; tick <= 1200; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
        ASSERT_FALSE(ducked.levels.empty());
        ASSERT_EQ(ducked.levels.back(), level);
        CROWD_speechduck();
        ASSERT_EQ(ducked.ducks.size(), 1u);
        EXPECT_EQ(ducked.ducks[0].crowdDuck, duck);
    }
    audiotuning.levelAtCentre = usual;
}

// The turning down for a quiet crowd, a ball in a penalty area, a commented shot, the score or the closing lines, and
// held phrases.
TEST_F(Crowd, IsTurnedDownByWhatIsBeingSaid) {
    struct Row {
        const char* name;
        void (*setUp)();
        SpeechDuck duck;
    };
    const Row rows[] = {
        {"a quiet crowd", [] {}, {36, 40, 0, 90}},
        {"after a save", [] { CROWD_saveexcite(); }, {36, 54, 0, 90}},
        {"the ball in a penalty area",
         [] {
             CROWD_saveexcite();
             ball.position = {0, 0, pitch.halflength - 100};
         },
         {36, 40, 0, 90}},
        {"a shot commented",
         [] {
             CROWD_saveexcite();
             commentary.shotCommented = true;
         },
         {36, 30, 0, 90}},
        {"the score due", [] { commentary.scoreRemarkDue = 0; }, {36, 10, 30, 90}},
        {"the closing lines", [] { commentary.finalLines = true; }, {36, 10, 30, 90}},
        {"held phrases", [] { holdPhrases(true); }, {36, 15, 15, 90}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        row.setUp();
        CROWD_speechduck();
        holdPhrases(false);
        ASSERT_EQ(ducked.ducks.size(), 1u);
        const SpeechDuck& duck = ducked.ducks[0];
        EXPECT_EQ((std::array{duck.fadeIn, duck.crowdDuck, duck.speechBoost, duck.fadeOut}),
                  (std::array{row.duck.fadeIn, row.duck.crowdDuck, row.duck.speechBoost, row.duck.fadeOut}));
    }
}

// The more there is at stake, the more often the crowd chants: a league match with a title or relegation riding on it,
// a cup's later rounds and most of all its final.
TEST_F(Crowd, ChantsMoreOftenTheMoreIsAtStake) {
    struct Row {
        const char* name;
        GameType game;
        CompetitionType competition;
        StageType stage;
        uint16_t stakes;
        TickRange seconds;
    };
    const Row rows[] = {
        {"a friendly", GameType::Friendly, CompetitionType::League, StageType::Final, 0, {12, 25}},
        {"a league match", GameType::Season, CompetitionType::League, StageType::League, 0, {12, 20}},
        {"a custom league's decider",
         GameType::Season,
         CompetitionType::CustomLeague,
         StageType::League,
         kStakeFirstOnWin,
         {10, 18}},
        {"a league match with more at stake",
         GameType::Season,
         CompetitionType::League,
         StageType::League,
         kStakeSecondOnWin,
         {10, 18}},
        {"a cup's early round",
         GameType::Season,
         CompetitionType::Cup,
         StageType::RoundOf16,
         kStakeFirstOnWin,
         {12, 20}},
        {"a quarter-final", GameType::SuperLeague, CompetitionType::League, StageType::QuarterFinal, 0, {12, 18}},
        {"a semi-final", GameType::Season, CompetitionType::CustomCup, StageType::SemiFinal, 0, {12, 18}},
        {"a final", GameType::Season, CompetitionType::Cup, StageType::Final, 0, {10, 15}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchsettings.gametype = row.game;
        matchsettings.competitionType = row.competition;
        matchsettings.stage = row.stage;
        matchsettings.sides[0].stakes = 0;
        matchsettings.sides[1].stakes = row.stakes;
        CROWD_startphase();
        EXPECT_EQ(audiotuning.chantGap.least, row.seconds.least * kTicksPerSecond + 900);
        EXPECT_EQ(audiotuning.chantGap.most, row.seconds.most * kTicksPerSecond + 900);
    }
}

// The crowd roars the end only once the match has been won; until then it follows play.
TEST_F(Crowd, RoarsOnlyOnceTheMatchIsWon) {
    listen();
    matchclock.periodindex = 1;
    CROWD_startphase();
    const auto followFor = [](int32_t ticks) {
        ducked.levels.clear();
        for (int32_t tick = 0; tick < ticks; ++tick) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
        return ducked.levels.empty() ? 0 : ducked.levels.back();
    };
    EXPECT_LT(followFor(20), 100);
    enginestate.playstate = PlayState::Won;
    EXPECT_EQ(followFor(20), 100);
}

// From a level of 80, the level that the crowd settles at for each kind of restart and how long it takes: in play by
// where the ball is (25 at the centre spot), three fifths of that at most restarts, hushed for a penalty, roaring at a
// goal and at the end. In a shoot-out it hushes for each kick and roars at a goal, less for the visitors'.
TEST_F(Crowd, SettlesAtTheLevelOfEachRestartInItsTime) {
    using enum PlayState;
    struct Row {
        const char* name;
        PlayState state;
        int32_t level;
        int32_t ticks;  // 0: it stays
        bool shootOut = false;
        int32_t scorers = 0;
        bool beforeKickOff = false;
        bool keeperHolds = false;  // after the save
    };
    const Row rows[] = {
        {"the kick-off", KickOff, 20, 960},
        {"a throw-in", ThrowIn, 15, 180},
        {"a corner", Corner, 15, 180},
        {"a goal kick", GoalKick, 15, 180},
        {"a free kick", FreeKick, 15, 180},
        {"a foul", Foul, 15, 180},
        {"an offence", Offence, 15, 180},
        {"a penalty", Penalty, 5, 240},
        {"open play", InPlay, 25, 30},
        {"a goal", Goal, 100, 15},
        {"a period over", PeriodOver, 100, 6},
        {"a draw", Drawn, 100, 6},
        {"the players assembling", Assembly, 100, 6},
        {"the match won", Won, 100, 6},
        {"a whistle", Whistle, 80, 0},
        {"the kick-off ceremony", KickOffCeremony, 80, 0},
        {"a shoot-out kick", ShootOutKick, 5, 240, true},
        {"a shoot-out goal", Goal, 100, 15, true, 0},
        {"the visitors' shoot-out goal", Goal, 90, 15, true, 1},
        {"a shoot-out in play", InPlay, 80, 0, true},
        {"waiting for the kick-off", KickOff, 20, 180, false, 0, true},
        {"the kick-off ceremony, before the kick-off", KickOffCeremony, 60, 180, false, 0, true},
        {"a keeper holding the ball after a save", InPlay, 15, 12 + 120, false, 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchclock.periodindex = row.beforeKickOff ? 0 : 1;
        matchclock.periodkind = row.shootOut ? PeriodKind::ShootOut : PeriodKind::SecondHalf;
        matchclock.stepticks = 2;
        CROWD_startphase();
        CROWD_saveexcite();
        enginestate.playstate = row.state;
        enginestate.scorer = &player(row.scorers, 9);
        ball.holder = row.keeperHolds ? &player(1, 0) : nullptr;
        if (row.keeperHolds) ball.flags.set(BallFlag::Held);
        int32_t reachedAt = 0;
        for (int32_t tick = 2; tick <= 1200; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
            if (reachedAt == 0 && ducked.levels.back() == row.level) reachedAt = tick;
        }
        EXPECT_EQ(ducked.levels.back(), row.level);
        if (row.ticks == 0) continue;
        const int32_t early = row.ticks / std::abs(80 - row.level) + 2;
        EXPECT_GE(reachedAt, row.ticks - early);
        EXPECT_LE(reachedAt, row.ticks + 2);
    }
}

// A keeper who holds the ball after a save keeps the crowd where it is for 12 ticks; only then does it start down
// towards 60 percent of its base. Counted in single ticks, so that the first tick it moves is the twelfth after he
// is first seen holding the ball.
TEST_F(Crowd, WaitsTwelveTicksAfterAKeeperHoldsASave) {
    listen();
    matchclock.periodindex = 1;
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.stepticks = 1;
    CROWD_startphase();
    CROWD_saveexcite();
    enginestate.playstate = PlayState::InPlay;
    ball.holder = &player(1, 0);
    ball.flags.set(BallFlag::Held);
    const uint32_t heldFrom = matchclock.ticks + 1;
    std::optional<uint32_t> firstMoved;
    for (int32_t step = 0; step < 40 && !firstMoved; ++step) {
        matchclock.ticks += 1;
        CROWD_tick();
        if (!ducked.levels.empty() && ducked.levels.back() < 80) firstMoved = matchclock.ticks;
    }
    ASSERT_TRUE(firstMoved);
    EXPECT_EQ(*firstMoved - heldFrom, 12u);
}

// At a restart the crowd goes from 80 to 60 percent of its base level, 15, over 180 ticks: in 2-tick steps of
// (15 - 80) x 65536 x 2 / 180 = -47331 in 16.16, so that it first sends 16 after 88 steps and 15 after 89.
TEST_F(Crowd, ComesDownToARestartsLevelInEvenSteps) {
    listen();
    matchclock.periodindex = 1;
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.stepticks = 2;
    CROWD_startphase();
    CROWD_saveexcite();
    enginestate.playstate = PlayState::Offence;
    std::map<int32_t, int32_t> sentAt;
    for (int32_t tick = 2; tick <= 400; tick += 2) {
        matchclock.ticks += 2;
        CROWD_tick();
        if (!ducked.levels.empty()) sentAt.try_emplace(ducked.levels.back(), tick);
    }
    EXPECT_EQ(sentAt[16], 176);
    EXPECT_EQ(sentAt[15], 178);
}

// In open play a shot on goal hushes the crowd to three tenths of its level, and one from a penalty raises it to the
// full: over a quarter of a second once the level has settled, else at once; once for each shot, and not for a crowd
// that is no louder than before the kick-off.
TEST_F(Crowd, HoldsItsBreathAtAShot) {
    struct Row {
        const char* name;
        void (*setUp)();
        bool moving;  // towards the level of a kick-off
        int32_t start;
        int32_t level;  // sent last, or 0 for no hush
    };
    const auto shot = [] { ball.flags.set(BallFlag::KickerGoal); };
    const Row rows[] = {
        {"a shot on goal", shot, false, 80, 72},
        {"a penalty",
         [] {
             ball.flags.set(BallFlag::KickerGoal);
             TOUCHLOG_record(player(0, 9), TouchKind::Penalty);
         },
         false, 80, 82},
        {"a shot on goal while the level moves", shot, true, 80, 23},
        {"a corner while the level moves", [] { TOUCHLOG_record(player(0, 9), TouchKind::Corner); }, true, 80, 23},
        {"a penalty while the level moves",
         [] {
             ball.flags.set(BallFlag::KickerGoal);
             TOUCHLOG_record(player(0, 9), TouchKind::Penalty);
         },
         true, 80, 100},
        {"a second shot before anyone touches the ball",
         [] {
             ball.flags.set(BallFlag::KickerGoal);
             commentary.crowdExcited = true;
         },
         true, 80, 0},
        {"a quiet crowd", shot, true, 20, 0},
        {"no shot", [] {}, true, 80, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchclock.periodindex = 1;
        matchclock.stepticks = 2;
        CROWD_startphase();
        ball.lastholder = &player(0, 9);
        if (row.start == 80) CROWD_saveexcite();
        enginestate.playstate = row.moving ? PlayState::Penalty : PlayState::InPlay;
        if (row.moving) {
            matchclock.ticks += 2;
            CROWD_tick();
            enginestate.playstate = PlayState::InPlay;
        }
        ducked.levels.clear();
        row.setUp();
        matchclock.ticks += 2;
        CROWD_tick();
        if (row.level == 0) {
            EXPECT_TRUE(ducked.levels.empty() || ducked.levels.back() >= row.start - 2) << "no hush";
            continue;
        }
        ASSERT_FALSE(ducked.levels.empty());
        EXPECT_EQ(ducked.levels.back(), row.level);
        EXPECT_TRUE(commentary.crowdExcited);
    }
}

// A shot on goal in open play, with the level settled at 80, takes it over 15 ticks to 80 x 30 / 100 = 24, and one from
// a penalty to 100: in 2-tick steps of (24 - 80) x 65536 x 2 / 15 = -489335 and (100 - 80) x 65536 x 2 / 15 = 174762
// in 16.16, each whole level sent as it is reached, the last step stopping at the target.
TEST_F(Crowd, HoldsItsBreathAtAShotInStepsOverAQuarterSecond) {
    const struct {
        const char* name;
        bool penalty;
        std::vector<int32_t> levels;
    } rows[] = {
        {"a shot on goal", false, {72, 65, 57, 50, 42, 35, 27, 24}},
        {"a penalty", true, {82, 85, 87, 90, 93, 95, 98, 100}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchclock.periodindex = 1;
        matchclock.stepticks = 2;
        CROWD_startphase();
        ball.holder = nullptr;
        ball.lastholder = &player(0, 9);
        CROWD_saveexcite();
        enginestate.playstate = PlayState::InPlay;
        ball.flags.set(BallFlag::KickerGoal);
        if (row.penalty) TOUCHLOG_record(player(0, 9), TouchKind::Penalty);
        ducked.levels.clear();
        for (int32_t tick = 2; tick <= 60; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
        EXPECT_EQ(ducked.levels, row.levels);
        EXPECT_TRUE(commentary.crowdExcited);
    }
    ball.flags.clear(BallFlag::KickerGoal);
}

// In open play, with nobody on the ball, the crowd settles at the level of the ball's place: 25 on the centre spot, 100
// at the middle of either goal line, 40 at the touchline by the half-way line, 80 at a corner, in straight lines
// between them along and across the pitch, and as at the pitch's edge beyond it.
TEST_F(Crowd, FollowsWhereTheBallIsAlongAndAcrossThePitch) {
    listen();  // lays out the pitch
    const int32_t length = pitch.halflength;
    const int32_t width = pitch.halfwidth;
    const struct {
        const char* name;
        Vec3 ball;
        int32_t level;
    } rows[] = {
        {"the centre spot", {0, 0, 0}, 25},
        {"the middle of a goal line", {0, 0, length}, 100},
        {"the middle of the other goal line", {0, 0, -length}, 100},
        {"the touchline by the half-way line", {width, 0, 0}, 40},
        {"the other touchline by the half-way line", {-width, 0, 0}, 40},
        {"a corner", {width, 0, length}, 80},
        {"the opposite corner", {-width, 0, -length}, 80},
        {"half way from the centre to a goal: 25 + 75 / 2", {0, 0, length / 2}, 62},
        {"half way along a touchline: 40 + 40 / 2", {-width, 0, length / 2}, 60},
        {"half way across a goal line: 100 - 20 / 2", {width / 2, 0, -length}, 90},
        {"half way along and across: (62.5 + 60) / 2", {width / 2, 0, length / 2}, 61},
        {"beyond a goal line", {0, 0, length + 500}, 100},
        {"beyond a touchline", {width + 500, 0, 0}, 40},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchclock.periodindex = 1;
        matchclock.periodkind = PeriodKind::SecondHalf;
        matchclock.stepticks = 2;
        CROWD_startphase();
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        ball.lastholder = nullptr;
        ball.position = row.ball;
        for (int32_t tick = 2; tick <= 1200; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
        ASSERT_FALSE(ducked.levels.empty());
        EXPECT_EQ(ducked.levels.back(), row.level);
    }
}

// The set pieces' crowd cues: a reaction at a share of its level, with no wait between repeats; a song; and a chant of
// the leading side, or a generic one when the scores are level.
TEST_F(Crowd, ScriptCuesReactAtTheirShare) {
    const struct {
        void (*cue)();
        CrowdReaction reaction;
        int32_t level;  // the reaction's 0..15 level of 45, 65, 100, ... by the master's 80, then by the share
    } cues[] = {
        {AUDCUE_crowd1, CrowdReaction::Applause, 36 * 85 / 100},
        {AUDCUE_crowd17, CrowdReaction::Applause, 36 * 85 / 100},
        {AUDCUE_crowd2, CrowdReaction::AwaySave, 79 * 65 / 100},
        {AUDCUE_crowd3, CrowdReaction::AwaySave, 79 * 85 / 100},
        {AUDCUE_crowd4, CrowdReaction::Boos, 52 * 90 / 100},
        {AUDCUE_crowd5, CrowdReaction::Jeers, 52},
        {AUDCUE_crowd18, CrowdReaction::Goal, 80 * 85 / 100},
        {AUDCUE_crowd19, CrowdReaction::Gasp, 79 * 85 / 100},
        {AUDCUE_crowd20, CrowdReaction::Tackle, 52 * 85 / 100},
    };
    listen();
    for (const auto& c : cues) {
        SCOPED_TRACE(static_cast<int>(c.reaction));
        for (int32_t twice = 0; twice < 2; ++twice) {
            heard.reactions.clear();
            ducked.reactionLevels.clear();
            c.cue();
            EXPECT_EQ(heard.reactions, std::vector<CrowdReaction>{c.reaction});
            EXPECT_EQ(ducked.reactionLevels, std::vector<int32_t>{c.level});
        }
    }

    static std::vector<int32_t> songs;
    static std::vector<ChantOrder> chants;
    AudioHooks hooks = crowdHooks();
    hooks.crowd.song = [](int32_t level) { songs.push_back(level); };
    hooks.chants.start = [](const ChantOrder& order) { chants.push_back(order); };
    installAudioHooks(hooks);
    songs.clear();
    chants.clear();
    AUDCUE_crowdmidi21();
    EXPECT_EQ(songs, std::vector<int32_t>{48 * 85 / 100});
    for (const auto& [score, category] :
         {std::pair{std::array{0u, 0u}, ChantCategory::Generic}, std::pair{std::array{2u, 1u}, ChantCategory::Home},
          std::pair{std::array{0u, 1u}, ChantCategory::Away}}) {
        matchlog.score = score;
        chants.clear();
        AUDCUE_chant22();
        ASSERT_EQ(chants.size(), 1u);
        const ChantOrder& order = chants[0];
        EXPECT_EQ(order.category, category);
        EXPECT_EQ((std::array{order.fadeIn, order.fadeOut, order.hold, order.level}), (std::array{240, 540, 900, 34}));
    }
}

// Every cue's share of a reaction at its full level, with the master at 100: the share itself.
TEST_F(Crowd, ScriptCuesTakeTheirShareOfAFullReaction) {
    struct Cue {
        const char* name;
        void (*cue)();
        int32_t share;
    };
    const Cue cues[] = {
        {"applause", AUDCUE_crowd1, 85},     {"applause again", AUDCUE_crowd17, 85},
        {"an away save", AUDCUE_crowd2, 65}, {"a save", AUDCUE_crowd3, 85},
        {"boos", AUDCUE_crowd4, 90},         {"jeers", AUDCUE_crowd5, 100},
        {"a goal", AUDCUE_crowd18, 85},      {"a gasp", AUDCUE_crowd19, 85},
        {"a tackle", AUDCUE_crowd20, 85},
    };
    const TuningKept kept;
    audiotuning.reactionLevels.fill(100);
    audiotuning.reactionMaster = 100;
    listen();
    for (const Cue& c : cues) {
        SCOPED_TRACE(c.name);
        ducked.reactionLevels.clear();
        c.cue();
        EXPECT_EQ(ducked.reactionLevels, std::vector<int32_t>{c.share});
    }
}

// In open play the crowd follows where the ball is, and holds back to 85 percent of that while an outfield player
// has it in his own half. A keeper holding a save brings it to three fifths of the whole level, not of the lower one.
TEST_F(Crowd, HoldsBackWhileAnOutfieldPlayerHasTheBallInHisOwnHalf) {
    enum class On { Nobody, OwnHalf, OtherHalf, KeeperAfterASave };
    struct Row {
        const char* name;
        On on;
        int32_t level;
    };
    const Row rows[] = {
        {"nobody on the ball", On::Nobody, 100},
        {"an outfield player in his own half", On::OwnHalf, 85},
        {"an outfield player in the other half", On::OtherHalf, 100},
        {"the keeper holding a save", On::KeeperAfterASave, 60},
    };
    const TuningKept kept;
    audiotuning.levelAtCentre = 100;  // the ball stays on the centre spot
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        matchclock.periodindex = 1;
        matchclock.periodkind = PeriodKind::SecondHalf;
        matchclock.stepticks = 2;
        CROWD_startphase();
        CROWD_saveexcite();
        enginestate.playstate = PlayState::InPlay;
        MatchPlayer& outfield = player(0, 6);
        const int32_t ownHalf = outfield.team->side == 0 ? -400 : 400;
        outfield.mover.pos = {0, 0, row.on == On::OwnHalf ? ownHalf : -ownHalf};
        ball.holder = row.on == On::Nobody ? nullptr : row.on == On::KeeperAfterASave ? &player(1, 0) : &outfield;
        if (row.on == On::KeeperAfterASave) ball.flags.set(BallFlag::Held);
        for (int32_t tick = 2; tick <= 1200; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
        ASSERT_FALSE(ducked.levels.empty());
        EXPECT_EQ(ducked.levels.back(), row.level);
    }
}

// In play a crowd song waits the gap last drawn for it, counted again from each chant (after a goal the chant that
// soon follows); neither a chant nor a goal draws a gap of its own.
TEST_F(Crowd, SingsAfterTheGapLastDrawnCountedFromTheLastChant) {
    static std::vector<uint32_t> songs;
    static std::vector<uint32_t> chants;
    AudioHooks hooks = crowdHooks();
    hooks.crowd.song = [](int32_t) { songs.push_back(matchclock.ticks); };
    hooks.chants.start = [](const ChantOrder&) { chants.push_back(matchclock.ticks); };
    // The ticks from the start, or from the last chant before it, to the first song.
    const auto firstSongAfter = [&](uint32_t seed, void (*event)()) {
        songs.clear();
        chants.clear();
        listen();
        installAudioHooks(hooks);
        enginestate.playstate = PlayState::InPlay;
        matchclock.periodindex = 1;
        srnd(seed);
        CROWD_startphase();
        uint32_t from = matchclock.ticks;
        event();
        for (uint32_t tick = 0; songs.empty() && tick < 6000; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
            if (!chants.empty()) from = chants.back();
        }
        return songs.empty() ? 0 : songs.front() - from;
    };
    for (const uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        const uint32_t gap = firstSongAfter(seed, [] {});
        EXPECT_TRUE(chants.empty());
        EXPECT_GE(gap, 600u);
        EXPECT_LE(gap, 902u);
        EXPECT_EQ(firstSongAfter(seed, [] { CROWD_celebrate(0); }), gap);
        EXPECT_EQ(chants.size(), 1u) << "the chant after the goal";
        EXPECT_EQ(firstSongAfter(seed,
                                 [] {
                                     matchclock.ticks += 100;
                                     startHalfTimeChant();
                                 }),
                  gap);
    }
}

// A reaction draws when the next song is to come also outside play, where the phase times the songs, so that every
// later draw of the generator stays where it would be.
TEST_F(Crowd, DrawsTheSongsDelayAtEveryReaction) {
    listen();
    ASSERT_NE(matchclock.periodindex, 1u);
    CROWD_startphase();
    srnd(5);
    rnd();
    const uint32_t second = rnd();
    srnd(5);
    CROWD_react(CrowdReaction::Tackle);
    EXPECT_EQ(rnd(), second);
}

// Before the kick-off the crowd sings once, soon after the presentation starts, and chants after a while; neither when
// the user skips the introduction.
TEST_F(Crowd, SingsAndChantsBeforeTheKickOffUnlessTheIntroductionIsSkipped) {
    static std::vector<uint32_t> songs;
    static std::vector<ChantOrder> chants;
    static std::vector<uint32_t> chantTicks;
    AudioHooks hooks = crowdHooks();
    hooks.crowd.song = [](int32_t) { songs.push_back(matchclock.ticks); };
    hooks.chants.start = [](const ChantOrder& order) {
        chants.push_back(order);
        chantTicks.push_back(matchclock.ticks);
    };
    for (const bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "watched");
        songs.clear();
        chants.clear();
        chantTicks.clear();
        listen();
        installAudioHooks(hooks);
        matchclock.periodindex = 0;
        enginestate.playstate = PlayState::KickOffCeremony;
        CROWD_startphase();
        const uint32_t start = matchclock.ticks;
        EVT_raise(MatchEvent::PresentationReset);
        if (skipped) EVT_raise(MatchEvent::UserSkipBegins);
        for (uint32_t tick = 0; tick < 1400; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
        if (skipped) {
            EXPECT_TRUE(songs.empty());
            EXPECT_TRUE(chants.empty());
            continue;
        }
        ASSERT_EQ(songs.size(), 1u);
        EXPECT_GE(songs[0] - start, 300u - 258);
        EXPECT_LE(songs[0] - start, 300u - 174 + 2);
        ASSERT_EQ(chants.size(), 1u);
        EXPECT_GE(chantTicks[0] - start, 480u);
        EXPECT_LE(chantTicks[0] - start, 1202u);
        EXPECT_GE(chants[0].hold, 540);
        EXPECT_LE(chants[0].hold, 900);
        EXPECT_EQ(chants[0].category, ChantCategory::Generic);
    }
}

// A reaction in play puts off a song that was due sooner by three, four or five seconds, and leaves a later one be.
TEST_F(Crowd, AReactionPutsOffASongDueSooner) {
    static std::vector<uint32_t> songs;
    AudioHooks hooks = crowdHooks();
    hooks.crowd.song = [](int32_t) { songs.push_back(matchclock.ticks); };
    const auto firstSong = [&](uint32_t seed, std::optional<uint32_t> reactAt) {
        songs.clear();
        listen();
        installAudioHooks(hooks);
        enginestate.playstate = PlayState::InPlay;
        matchclock.periodindex = 1;
        srnd(seed * 2654435761u);
        CROWD_startphase();
        const uint32_t start = matchclock.ticks;
        for (uint32_t tick = 2; songs.empty() && tick < 3000; tick += 2) {
            matchclock.ticks += 2;
            if (reactAt && tick == *reactAt) CROWD_react(CrowdReaction::Tackle);
            CROWD_tick();
        }
        return songs.empty() ? 0 : songs.front() - start;
    };
    std::set<uint32_t> delays;
    for (uint32_t seed = 20; seed < 32; ++seed) {
        SCOPED_TRACE(seed);
        const uint32_t due = firstSong(seed, std::nullopt);
        ASSERT_GT(due, 100u);
        const uint32_t reaction = due - 100;
        const uint32_t delay = firstSong(seed, reaction) - reaction;
        EXPECT_THAT(delay, testing::AnyOf(180u, 240u, 300u));
        delays.insert(delay);
        EXPECT_EQ(firstSong(seed, due - 400), due) << "a song due later than the reaction's delay";
    }
    EXPECT_EQ(delays.size(), 3u);
}

// Players shout now and then while the ball stays in one zone, each gap drawn afresh and at least a second long, each
// shout panned within the spread and as loud as drawn between the levels for the centre, scaled by the shouts' share.
TEST_F(Crowd, ShoutsNowAndThenWhileTheBallStaysPut) {
    static std::vector<uint32_t> shouts;
    static std::set<int32_t> pans;
    static std::set<int32_t> volumes;
    shouts.clear();
    pans.clear();
    volumes.clear();
    listen();
    AudioHooks hooks = crowdHooks();
    hooks.effect = [](EffectSource source, int32_t, int32_t pan, int32_t volume) {
        if (source != EffectSource::RandomShout) return;
        shouts.push_back(matchclock.ticks);
        pans.insert(pan);
        volumes.insert(volume);
    };
    installAudioHooks(hooks);
    matchclock.periodindex = 1;
    srnd(1);  // the same gaps whichever test ran before
    CROWD_startphase();
    constexpr uint32_t kTicks = 2400;
    for (uint32_t tick = 0; tick < kTicks; tick += 2) {
        matchclock.ticks += 2;
        CROWD_tick();
    }
    ASSERT_GE(shouts.size(), kTicks / 240 - 1);
    std::set<uint32_t> gaps;
    for (size_t i = 1; i < shouts.size(); ++i) gaps.insert(shouts[i] - shouts[i - 1]);
    EXPECT_GE(*gaps.begin(), 60u);
    EXPECT_GT(gaps.size(), 2u);

    const AudioTuning& tuning = audiotuning;
    EXPECT_GE(*pans.begin(), -tuning.shoutPanSpread);
    EXPECT_LE(*pans.rbegin(), tuning.shoutPanSpread);
    EXPECT_GT(pans.size(), 2u);
    EXPECT_GE(*volumes.begin(), tuning.shoutLevelsAtCentre[0] * tuning.shoutScale / 100);
    EXPECT_LE(*volumes.rbegin(), tuning.shoutLevelsAtCentre[1] * tuning.shoutScale / 100);
    EXPECT_GT(volumes.size(), 2u) << "drawn between the two levels";
}

// A shout's gap is drawn for the zone the ball is in, and drawn again as soon as the ball moves to another: here from
// the centre circle's long gap to the short one near a goal, so that the next shout comes the short gap after the last.
TEST_F(Crowd, DrawsTheShoutsGapAgainWhenTheBallChangesZone) {
    static std::vector<uint32_t> shouts;
    shouts.clear();
    const TuningKept kept;
    audiotuning.shoutGaps.fill({1000, 1000});
    audiotuning.shoutGaps[0] = {200, 200};  // along past three quarters of the half, in the middle
    listen();
    AudioHooks hooks = crowdHooks();
    hooks.effect = [](EffectSource source, int32_t, int32_t, int32_t) {
        if (source == EffectSource::RandomShout) shouts.push_back(matchclock.ticks);
    };
    installAudioHooks(hooks);
    matchclock.periodindex = 1;
    CROWD_startphase();
    const auto run = [](uint32_t ticks) {
        for (uint32_t tick = 0; tick < ticks; tick += 2) {
            matchclock.ticks += 2;
            CROWD_tick();
        }
    };
    for (uint32_t tick = 0; shouts.empty() && tick < 2000; tick += 2) run(2);
    ASSERT_EQ(shouts.size(), 1u);
    const uint32_t first = shouts[0];
    run(100);
    ball.position = {0, 0, pitch.halflength};
    run(500);
    EXPECT_EQ(shouts, (std::vector<uint32_t>{first, first + 200, first + 400, first + 600}));
}

}  // namespace
