/*
 * Plays the scripted scenes of a match and checks which scene a moment gets, who is cast in it,
 * how its events move players, camera and animation, and how play goes on afterwards. Scene table
 * and scripts come from the game's built archive; a helper loads the table, registers the scripts
 * it names and starts a period. From there a test either ticks the engine until a condition holds
 * or sets global match state by hand and calls one function or handler. That state is shared by
 * engine and tests, so rows of a case table restart the match or overwrite the fields they depend
 * on. Later parts feed damaged tables and scripts to the loaders and check the walk players make
 * around a scene.
 */
#include "game/match/ball/vector_ops.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/rule_actions.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_camera.h"
#include "game/match/rules/scenario_library.h"
#include "game/match/rules/scenario_run.h"
#include "game/shell/controls/slots.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/file/big_archive.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/support/damaged_file.h"

namespace {

// z runs along the length of the pitch and x across it, with the centre at 0. So this tunnel is
// level with the halfway line, and the next one lies towards the end at negative z.
constexpr Vec3 kSideTunnel = {-2364, 0, 0};
constexpr Vec3 kEndTunnel = {2103, 0, -3169};

Bytes builtArchive() {
    return readFileBytes(gameFolder() / "data/cmn/ai/aiscript.viv");
}

// Returns a copy of the entry: the span found points into the local archive, which is gone once
// the function returns.
Bytes builtMember(std::string_view name) {
    const Bytes archive = builtArchive();
    const ByteSpan member = locatebigentrybyname(archive, name);
    return {member.begin(), member.end()};
}

// Fixture for tests that play scenes. It offers two ways in: playAlone runs one given script by
// itself, and startWithScenes starts a match with every script in the table registered.
class Scenes : public RulesTest {
public:
    // Set once here and not in startWithScenes, so that a test can clear the ceremonies bit before
    // it starts a match and have it stay cleared.
    Scenes() { matchsettings.rulebits |= kRuleCeremonies | kRuleFiguresLoaded; }

    // Starts a script of any kind, as the walk-out's own phase would, and plays it to its end.
    bool playAlone(ByteSpan script, int32_t playersEach = kPlayersPerTeam) {
        startMatch();
        // Each removal has to lower playerCount for the loop to end. Sides that are already at or
        // below playersEach are left as they are.
        for (const MatchTeam& team : matchteams) {
            while (team.playerCount > playersEach) SHEET_removeplayer(team.index, 4);
        }
        // False means that the script was refused. Registration has to come before the request
        // below, which finds the script by its id.
        if (!SCN_register(script)) return false;
        // The parse is dereferenced unchecked, so a caller with doubtful bytes has to make sure
        // that they can be read first, as loadScript does.
        scenariorun.request = readScenarioScript(script)->id;
        // The result is dropped: playAlone returns true even if the script has not finished in
        // time. A caller that cares asks SCN_isfinished afterwards.
        playUntil(SCN_isfinished, 10);
        return true;
    }

protected:
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper but not
    // the test that called it.
    void startWithScenes(const Vec3& tunnel = kSideTunnel, uint32_t seed = 1) {
        loadMatch(seed);
        // All four stadium points are put at the one tunnel, and before the period starts, since
        // the walk-out that opens it begins there.
        setstadiumpoints(tunnel, tunnel, tunnel, tunnel);
        ASSERT_TRUE(SCN_loadtable(locatebigentrybyname(archive_, kScenarioTableName)));
        // The names come from the table, so it has to be loaded before this loop. A name whose
        // script is refused is printed with the failure.
        for (const std::string_view name : SCN_scriptnames()) {
            ASSERT_TRUE(SCN_register(locatebigentrybyname(archive_, name))) << name;
        }
        setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
        startmatchperiod(0);
    }

    // The scenes that are played on the way.
    static std::vector<ScriptId> playToTheEnd() {
        // Consecutive entries differ: a scene that follows itself with no other scene between them
        // is listed once. Goal, Goal, WalkOff would come out as Goal, WalkOff.
        std::vector<ScriptId> scenes;
        // Serves as stop condition and as probe. playUntil calls it while the match runs, and each
        // call notes the scene then playing before it answers whether play has stopped.
        const auto stopped = [&] {
            if (SCN_isplaying() && (scenes.empty() || scenes.back() != scenariorun.request)) {
                scenes.push_back(scenariorun.request);
            }
            return hasStopped();
        };
        while (playUntil(stopped, 900) && !isOver()) startmatchperiod(matchclock.periodindex + 1);
        // The loop also ends when playUntil runs out of time. This tells that case from a match
        // that really came to its end.
        EXPECT_TRUE(hasStopped());
        return scenes;
    }

    // Kept for the whole life of the fixture, because the spans handed to the loaders point into
    // it.
    Bytes archive_ = builtArchive();
};

// Runs once for each tunnel position, as the choice of scripts may depend on the stadium's layout.
// Group 0 is left out.
TEST_F(Scenes, EveryKindHasAScriptInBothStadiumLayouts) {
    for (const Vec3& tunnel : {kSideTunnel, kEndTunnel}) {
        startWithScenes(tunnel);
        for (int group = 1; group < kScriptGroupCount; ++group) {
            // The group sits above the low four bits of an id, so group 3 is asked for as 48. With
            // those four bits zero the id names the group and no particular script in it.
            const auto id = static_cast<ScriptId>(group << 4);
            // Only scripts of the kind asked for, however often it is asked.
            for (int draw = 0; draw < 12; ++draw) {
                // A record gives a name; the kind is read from the script stored under that name.
                // This catches a table entry that points to a script of another group, which a
                // look at the record alone would miss.
                const ScenarioRecord* chosen = SCN_choose(id);
                ASSERT_NE(chosen, nullptr) << group;
                EXPECT_EQ(scriptGroupOf(readScenarioScript(builtMember(chosen->name))->id), group) << chosen->name;
            }
            EXPECT_NE(SCN_pick(id), nullptr) << group;
        }
        // Waits for the first frame of the walk-out, when the players have been put on their marks
        // but have hardly moved. Player 10 of side 0 must then be within 100 of the tunnel.
        ASSERT_TRUE(playUntil([] { return scenariorun.frameNumber > 0; }));
        EXPECT_LT(vectordistance(player(0, 10).pos(), tunnel), 100);
    }
}

TEST_F(Scenes, EveryScriptEndsAtItsLastFrameAndLeavesEveryoneFree) {
    const auto table = readScenarioTable(builtMember(kScenarioTableName));
    for (const ScenarioRecord& record : table.value()) {
        // With ten a side, a script that has a part for each of eleven men is left with one that
        // nobody can fill, and it must still reach its end.
        for (const int32_t playersEach : {11, 10}) {
            SCOPED_TRACE(testing::Message() << record.name << " with " << playersEach);
            ASSERT_TRUE(playAlone(builtMember(record.name), playersEach));
            ASSERT_TRUE(SCN_isfinished());
            // Equality catches both errors: a scene cut short and one that runs past its last
            // frame.
            EXPECT_EQ(scenariorun.frameNumber, scenariorun.script->lastFrame);
            // A figure left in the forced gait would still be under the script's control once play
            // goes on, so the referee and every player on the pitch are checked.
            EXPECT_NE(refereefigure.anim.gait, Gait::Forced);
            for (const MatchTeam& team : matchteams) {
                for (const MatchPlayer* each : team.onPitch()) EXPECT_NE(each->anim.gait, Gait::Forced);
            }
            EXPECT_TRUE(playResumes());
        }
    }
}

// Waiting to be cast in a scene a player strolls at 2, but stands for the kick-off ceremony.
TEST_F(Scenes, APlayerWaitingForHisPartStandsOnlyForTheKickOffCeremony) {
    constexpr int32_t kJoining = 1;
    constexpr struct {
        const char* name;
        PlayState state;
        int32_t speed;
    } kCases[] = {
        {"the kick-off ceremony", PlayState::KickOffCeremony, 0},
        {"a goal", PlayState::Goal, 2 * kFixedOne},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        enginestate.playstate = c.state;
        scenariorun.request = ScriptId::WalkOut;
        scenariorun.stage = ScenarioStage::Starting;  // not ready to cast him yet
        MatchPlayer& waiter = player(1, 6);
        PLAYER_setaction(waiter, ACT_SCRIPTED);
        waiter.actionstep = kJoining;
        // The speed starts at 1.0, which is neither of the expected values, and the flag below
        // starts set. Both checks can then pass only if the handler itself wrote the speed and
        // cleared the flag.
        waiter.mover.targetSpeed = kFixedOne;
        waiter.playerflags.set(PlayerFlag::SpeedEnabled);
        ACT_SCRIPTED_handler(waiter);
        // Waiting does not move the action on: he stays at the joining step until the scene can
        // cast him.
        EXPECT_EQ(waiter.actionstep, kJoining);
        EXPECT_EQ(waiter.mover.targetSpeed, c.speed);
        EXPECT_FALSE(waiter.playerflags.has(PlayerFlag::SpeedEnabled));
    }
    // The run is global. Resetting it keeps the half-started walk-out from reaching whatever uses
    // it next.
    scenariorun = {};
}

// After a scene, a player who stands within 80 of an end line, or in the net, walks 160 back on to the pitch first.
TEST_F(Scenes, APlayerByTheEndLineWalksBackOnToThePitch) {
    constexpr int32_t kDrifting = 1;
    // The two sides of the limit: 80 from the line still counts as too close, 81 does not.
    for (const int32_t fromLine : {80, 81}) {
        SCOPED_TRACE(fromLine);
        startOpenPlay();
        enginestate.playstate = PlayState::Goal;
        enginestate.flags.set(EngineFlag::SequenceRunning);  // the players are held where they are
        MatchPlayer& walker = player(0, 7);
        const Vec3 at = {1000, 0, pitch.halflength - fromLine};
        LOCO_placefacing(walker.mover, &at, nullptr);
        PLAYER_setaction(walker, ACT_SCRIPTED_WALK);
        walker.actionstep = kDrifting;
        walker.mover.toTarget.length = 0;
        ACT_SCRIPTED_WALK_handler(walker);
        // From 80 inside the line the target is 240 inside it, with x unchanged. All three
        // coordinates are compared, so a sideways drift would fail too.
        const bool walksBack = walker.mover.target == Vec3{at.x, 0, at.z - 160};
        EXPECT_EQ(walksBack, fromLine <= 80);
        // The speed of 3.0 belongs to the walk back, so at 81 it must not be set either.
        EXPECT_EQ(walker.mover.targetSpeed == 3 * kFixedOne, fromLine <= 80);
    }
}

// Walking back on, a player inside the post at +x (more than 48 short of it) also steps 16 times (draw and 3)
// towards it; one level with that mark or beyond it goes straight back.
TEST_F(Scenes, APlayerInsideThePostDriftsTowardsItWalkingBack) {
    constexpr int32_t kDrifting = 1;
    constexpr struct {
        const char* name;
        // The limit of 48 equals the largest drift, 3 x 16. From 49 inside, the longest drift ends
        // 1 short of the post, so the walk does not carry him past it.
        int32_t inside;  // of the post at +x
        int32_t drift;   // with the draw 3
    } kCases[] = {
        {"49 inside: three steps of 16", 49, 48},
        {"48 inside: no drift", 48, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        enginestate.playstate = PlayState::Goal;
        enginestate.flags.set(EngineFlag::SequenceRunning);
        MatchPlayer& walker = player(0, 7);
        // At 40 from the end line he is well within the 80 that sends a player back, so both rows
        // walk back and differ only in x.
        const Vec3 at = {pitch.goalhalfwidth - c.inside, 0, pitch.halflength - 40};
        LOCO_placefacing(walker.mover, &at, nullptr);
        PLAYER_setaction(walker, ACT_SCRIPTED_WALK);
        walker.actionstep = kDrifting;
        // Arranged so that (draw and 3) comes to 3, the largest drift. A smaller value would not
        // show how close to the post he may get.
        arrangeDraws(std::vector<Draw>{{4, 3}});
        ACT_SCRIPTED_WALK_handler(walker);
        EXPECT_EQ(walker.mover.target.x, at.x + c.drift);
        EXPECT_EQ(walker.mover.target.z, at.z - 160);
    }
}

// A camera told to follow an actor follows the player of that number in his side's group, the goalkeeper (number 0)
// included; no group, or a number beyond the side's players, means the referee.
TEST_F(Scenes, TheCameraFollowsTheNamedPlayerElseTheReferee) {
    startMatch();
    // Groups in a script are relative: group 1 is the leading side and group 2 the other. With
    // side 1 leading, group 1 means side 1 and group 2 side 0, so a mix-up with the side's own
    // index would show.
    scenariorun.leadingTeam = 1;
    const int16_t count = static_cast<int16_t>(matchteams[1].playerCount);
    // Holds addresses inside the players and the referee, so it is built after startMatch. Numbers
    // run from 0 to count - 1, which makes count the first one beyond the side.
    const struct {
        const char* name;
        int16_t group, number;
        const Vec3* followed;
    } kCases[] = {
        {"leading side's goalkeeper", 1, 0, &player(1, 0).pos()},
        {"leading side's last player", 1, static_cast<int16_t>(count - 1), &player(1, count - 1).pos()},
        {"other side's goalkeeper", 2, 0, &player(0, 0).pos()},
        {"a number beyond the side: the referee", 1, count, &refereefigure.mover.pos},
        {"no group: the referee", 0, 3, &refereefigure.mover.pos},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row; otherwise a pointer left by the row before could make an event
        // that did nothing look right, as the last two rows expect the same one.
        scenariocamera.eyeObject = nullptr;
        ScriptEvent follow;
        follow.opcode = ScriptOpcode::FollowActor;
        follow.words = {c.group, c.number, 0};
        runCameraEvent(follow);
        // Compares addresses, not positions: the camera has to hold on to the figure's own
        // position so that it keeps following as he moves.
        EXPECT_EQ(scenariocamera.eyeObject, c.followed);
    }
}

// A script that gives actors to one side only leaves the other side's players out of it.
TEST_F(Scenes, AScriptWithOneSidesActorsCastsNobodyElse) {
    std::optional<ScenarioScript> script = readScenarioScript(builtMember("foul_word"));
    ASSERT_TRUE(script);
    // Two groups are needed here, so that taking away the last one leaves exactly one side with
    // actors.
    ASSERT_EQ(script->groups.size(), 2u);
    script->groups.pop_back();
    const Bytes oneSided = writeScenarioScript(*script);
    startMatch();
    ASSERT_TRUE(SCN_register(oneSided));
    scenariorun.request = script->id;
    bool othersCast = false;
    bool leadersCast = false;
    // The participants are looked at from within the stop condition, that is while the scene runs,
    // so a player cast for just part of it is noticed as well.
    playUntil(
        [&] {
            // Entries without a player are skipped. For the rest the conditional picks which of
            // the two flags to set, by comparing the player's side with the leading one.
            for (const SceneParticipant& each : scenariorun.participants) {
                if (!each.player) continue;
                (each.player->team->index == scenariorun.leadingTeam ? leadersCast : othersCast) = true;
            }
            return SCN_isfinished();
        },
        10);
    EXPECT_TRUE(SCN_isfinished());
    // Guards the next check, which would also pass if the scene had cast nobody at all.
    EXPECT_TRUE(leadersCast);
    EXPECT_FALSE(othersCast);
}

TEST_F(Scenes, TheScorerLeadsACelebrationAtHisEndThatIsNeverTheLastOneAgain) {
    startWithScenes();
    // Owns the previous script. While it is held, a new script cannot be given the same address,
    // so comparing the pointers is a sound test for a different script.
    std::shared_ptr<const ScenarioScript> last;
    for (const int team : {0, 1, 1, 0, 0, 1}) {
        // The scene before, the walk-out or the last celebration, has to be over before the next
        // goal is scored.
        ASSERT_TRUE(playResumes());
        score(team);
        ASSERT_TRUE(playUntil([] { return SCN_isplaying() && scenariorun.frameNumber > 15; }));
        // Compares the script before with the present one, and in the same step makes last the
        // present one. The lines below rely on that when they read the start from last.
        EXPECT_NE(std::exchange(last, scenariorun.script), scenariorun.script);
        // Role 1 is the leading part, which the scorer takes. The first event of a role gives its
        // starting mark in words 0 and 2, as x and z.
        const ScriptEvent& start = last->groups[0].roles[1].front();
        // The script is written for one end, so z is turned by the scoring side's direction: with
        // a direction of -1, a mark at z 2000 lies at -2000. x is not mirrored.
        const Vec3 mark = {start.words[0], 0, start.words[2] * matchteams[team].forward()};
        // Player 9 is the one credited with the goal. After more than 15 frames he must be between
        // 220 and 460 from his mark.
        EXPECT_NEAR(vectordistance(player(team, 9).pos(), mark), 340, 120);  // a second's run
    }
}

TEST_F(Scenes, ArePlayedWithSixPlayersASideAndWithoutCeremoniesOnlyForCardsGoalsAndTrophies) {
    const struct {
        PlayState request;
        bool ceremonies;
        int32_t players;
        bool played;
    } cases[] = {
        {PlayState::Goal, true, 6, true},           {PlayState::Goal, true, 5, false},
        {PlayState::Goal, false, 11, true},         {PlayState::Foul, false, 11, true},
        {PlayState::Presentation, false, 11, true}, {PlayState::NearMiss, false, 11, false},
        {PlayState::NearMiss, true, 11, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.request) << (each.ceremonies ? " with" : " without")
                                        << " ceremonies, " << each.players << " players");
        startWithScenes();
        // Written both ways in every row, since rulebits keeps its value from one row to the next
        // and a cleared bit would otherwise stay cleared.
        matchsettings.rulebits =
            each.ceremonies ? matchsettings.rulebits | kRuleCeremonies : matchsettings.rulebits & ~kRuleCeremonies;
        while (matchteams[1].playerCount > each.players) SHEET_removeplayer(1, 4);
        EXPECT_EQ(SCN_start(each.request) != ScriptId::None, each.played);
    }
}

TEST_F(Scenes, AWalkOffSuitsTheScore) {
    startWithScenes();
    for (const auto& [score, level] : {std::pair{std::array<uint32_t, 2>{1, 1}, true}, {{2, 1}, false}}) {
        matchlog.score = score;
        for (const ScriptId id : {ScriptId::WalkOff, ScriptId::SecondWalkOut}) {
            // Each score asks for its own flag: 1-1 needs a script marked for level scores, 2-1
            // one marked for unequal scores.
            const uint32_t suits = level ? kSceneForLevelScores : kSceneForUnequalScores;
            // A pick is drawn at random, so it is repeated: a single one could suit the score by
            // luck.
            for (int pick = 0; pick < 6; ++pick) EXPECT_NE(SCN_pick(id)->flags & suits, 0u);
        }
    }
}

// The side that leads the walk-off is the one ahead, else the home side, whoever restarts play.
TEST_F(Scenes, TheSideAheadLeadsTheWalkOff) {
    startWithScenes();
    // Side 1 is made the one to restart play. The level scores, which expect side 0, would fail if
    // this value decided who goes first.
    enginestate.playstateteam = 1;
    for (const ScriptId id : {ScriptId::WalkOff, ScriptId::SecondWalkOut}) {
        for (const auto& [score, first] :
             {std::pair{std::array<uint32_t, 2>{1, 2}, 1}, {{2, 1}, 0}, {{1, 1}, 0}, {{0, 0}, 0}}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(id) << ": " << score[0] << "-" << score[1]);
            scenariorun.request = id;
            matchlog.score = score;
            EXPECT_EQ(SCN_side(SideCondition::FirstInLine), first);
            EXPECT_EQ(SCN_side(SideCondition::SecondInLine), 1 - first);
        }
    }
}

// Outside a shoot-out and a closing ceremony the winners are the side that the result names; after a draw the home
// side plays both parts.
TEST_F(Scenes, TheWinnersAndTheLosersAreTheResultsSides) {
    startWithScenes();
    // In a draw both parts go to side 0, so the losers cannot be worked out as 1 - winners.
    const struct {
        int32_t resultSide;
        int32_t winners;
        int32_t losers;
    } kCases[] = {{0, 0, 1}, {1, 1, 0}, {kNoTeam, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.resultSide);
        enginestate.resultSide = c.resultSide;
        EXPECT_EQ(SCN_side(SideCondition::Winners), c.winners);
        EXPECT_EQ(SCN_side(SideCondition::Losers), c.losers);
    }
}

// Of a goal, the scorers are the side that attacks the end where the ball is, and the conceders the other.
TEST_F(Scenes, TheScorersAreTheSideThatAttacksTheBallsEnd) {
    startWithScenes();
    // The expected values below hold only if side 0 starts out attacking positive z, so that is
    // checked first.
    ASSERT_EQ(matchteams[0].side, 0);
    for (const auto& [z, scorers] : {std::pair{2900, 0}, {-2900, 1}}) {
        SCOPED_TRACE(z);
        BALL_place({0, 0, z});
        EXPECT_EQ(SCN_side(SideCondition::Scorers), scorers);
        EXPECT_EQ(SCN_side(SideCondition::Conceders), 1 - scorers);
    }
}

// The player in focus takes the leading part among his team-mates and the man who had it takes his; in a card
// scene without one the victim of the foul leads, and in any other scene everyone plays his own number.
TEST_F(Scenes, TheManInFocusOrTheVictimLeadsHisSide) {
    startWithScenes();
    MatchPlayer& victim = player(0, 5);
    MatchPlayer& focus = player(0, 7);
    const struct {
        const char* name;
        ScriptId scene;
        const MatchPlayer* focusActor;
        const MatchPlayer* lead;  // or nobody
    } kCases[] = {
        {"a booking", ScriptId::Booking, nullptr, &victim},
        {"a booking with a man in focus", ScriptId::Booking, &focus, &focus},
        {"a goal", ScriptId::Goal, nullptr, nullptr},
        {"a goal with a man in focus", ScriptId::Goal, &focus, &focus},
    };
    // Set for all the rows. The goal without a man in focus, where nobody leads, thus shows that
    // the victim counts in a card scene only.
    foulrecord.victim = &victim;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        scenariorun.request = c.scene;
        scenariorun.focusActor = c.focusActor;
        // Besides the two candidates: player 1, whose part is taken and who must get another, and
        // number 5 of the other side, who must not be confused with the victim of the same number.
        for (const MatchPlayer* each : {&victim, &focus, &player(0, 1), &player(1, 5)}) {
            SCOPED_TRACE(testing::Message() << "player " << each->team->index << "/" << each->number);
            // Works out the swap. With number 7 in focus, 7 gets role 1, number 1 gets role 7 and
            // the victim keeps role 5. Players of the other side keep their own numbers.
            size_t role = each->number;
            if (c.lead && each->team == c.lead->team) {
                if (each == c.lead) role = 1;
                if (each->number == 1) role = c.lead->number;
            }
            EXPECT_EQ(SCN_role(*each), role);
        }
    }
}

// A scripted move's facing is given in degrees and turned to 1024ths to the nearest, (a x 1024 + 180) / 360, after
// mirroring: x mirrored, 360 - a.
TEST_F(Scenes, AScriptedMoveFacesItsDegreesTurnedToTheNearestStep) {
    // 1 degree gives 1204 / 360 = 3 and 2 degrees 2228 / 360 = 6, where cutting off would give 2
    // and 5. 90 mirrored is 270, which gives 276660 / 360 = 768, and folded that is 768 - 1024 =
    // -256.
    const struct {
        int16_t degrees;
        int32_t xFactor;
        int32_t facing;
    } cases[] = {{90, 1, 256}, {1, 1, 3}, {2, 1, 6}, {90, -1, -256}};
    startMatch();
    MatchPlayer& actor = player(0, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, x factor " << c.xFactor);
        scenariorun.frame = {.xFactor = c.xFactor, .zFactor = 1};
        // No base from an earlier case may be left over, as the expected facings are those of the
        // event alone.
        scenariorun.motionBase.reset();
        const ScriptEvent event = {.words = {c.degrees, static_cast<int16_t>(MoveId::Stand), 0},
                                   .opcode = ScriptOpcode::PlayMove};
        runActorEvent(event, actor.mover, &actor);
        EXPECT_EQ(foldangle(actor.anim.facing), c.facing);
    }
    scenariorun.frame = {};
}

// A kick takes one to sixty frames and stays within 8000 of the scene's origin; the animation runs at most 16 times
// as fast as its clips.
TEST_F(Scenes, AScriptThatWouldThrowTheBallOrTheAnimationAwayIsRefused) {
    using enum ScriptOpcode;
    // The rows sit on the limits. A move to (8000, 0, -8000) is accepted although it is some 11314
    // from the origin, so the limit applies to each coordinate and not to the distance.
    const struct {
        ScriptOpcode opcode;
        int16_t mode;
        std::array<int16_t, 3> words;
        bool accepted;
    } cases[] = {
        {KickThroughAir, 0, {}, false},  {KickThroughAir, 1, {}, true},         {KickThroughAir, 60, {}, true},
        {KickThroughAir, 61, {}, false}, {KickAlongGround, 0, {}, false},       {GoTo, 0, {8000, 0, -8000}, true},
        {GoTo, 0, {0, 0, 8001}, false},  {AnimationSpeed, 0, {0, 16, 0}, true}, {AnimationSpeed, 0, {1, 16, 0}, false},
    };
    const auto table = readScenarioTable(builtMember(kScenarioTableName));
    const auto original = readScenarioScript(builtMember(table.value().front().name));
    ASSERT_TRUE(original);
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.opcode) << " over " << each.mode << " frames to "
                                        << each.words[2]);
        // A fresh copy of a script that is known to be readable, with one event added, so a
        // refusal can come from that event alone.
        ScenarioScript script = *original;
        // An animation speed belongs to an actor and goes to the first role of the first group;
        // the kicks and moves go to the ball's own events.
        const ScriptEvent event = {.words = each.words, .mode = each.mode, .opcode = each.opcode};
        (each.opcode == AnimationSpeed ? script.groups.front().roles.front() : script.ball).push_back(event);
        // The writer puts down the event as it is given and the limits are enforced on reading, so
        // the script has to make the round trip.
        EXPECT_EQ(readScenarioScript(writeScenarioScript(script)).has_value(), each.accepted);
    }
}

// The home team is the human one. A trophy is won in the super league and in a season's cups, at the final, or by
// a human side that beats the computer from the quarter-finals on.
TEST_F(Scenes, AClosingCeremonyFollowsOnlyAHumanTrophy) {
    using enum StageType;
    // The members with defaults describe the plain case: computer opponent, no draw that stands,
    // no win threshold. In the row with a threshold of 0 the home side gets its trophy although
    // the result names side 1.
    const struct {
        const char* name;
        GameType type;
        CompetitionType competition;
        StageType stage;
        int32_t winner;
        bool ceremony;
        bool awayHuman = false;
        bool drawStands = false;
        uint32_t homeLevel = kNoWinThreshold;
    } cases[] = {
        {"a super league final", GameType::SuperLeague, CompetitionType::League, Final, 0, true},
        {"one where a draw stands", GameType::SuperLeague, CompetitionType::League, Final, 0, false, false, true},
        {"a season's cup final", GameType::Season, CompetitionType::Cup, Final, 0, true},
        {"a season's own cup final", GameType::Season, CompetitionType::CustomCup, Final, 0, true},
        {"a season's league", GameType::Season, CompetitionType::League, Final, 0, false},
        {"a friendly", GameType::Friendly, CompetitionType::Cup, Final, 0, false},
        {"a final lost", GameType::SuperLeague, CompetitionType::League, Final, 1, false},
        {"a final won by the competition's rule", GameType::SuperLeague, CompetitionType::League, Final, 1, true, false,
         false, 0},
        {"a quarter-final", GameType::SuperLeague, CompetitionType::League, QuarterFinal, 0, true},
        {"one between two humans", GameType::SuperLeague, CompetitionType::League, QuarterFinal, 0, false, true},
        {"a round of sixteen", GameType::SuperLeague, CompetitionType::League, RoundOf16, 0, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Every setting that the rows vary is written again after each start, so no row inherits
        // one from the row before.
        startMatch();
        matchsettings.gametype = each.type;
        matchsettings.competitionType = each.competition;
        matchsettings.stage = each.stage;
        matchsettings.tieRule = each.drawStands ? TieRule::DrawStands : TieRule::SingleLeg;
        matchsettings.sides[0].computercontrolled = false;
        matchsettings.sides[1].computercontrolled = !each.awayHuman;
        matchsettings.sides[0].winThresholds.level = each.homeLevel;
        enginestate.resultSide = each.winner;
        EXPECT_EQ(SCN_closingceremony(), each.ceremony);
    }
}

TEST_F(Scenes, ABreakHasTheSceneOfWhatComesNext) {
    using enum ScriptId;
    const struct {
        uint32_t period;
        PeriodKind kind;
        bool shootOutNext;
        ScriptId scene;
    } cases[] = {
        {0, PeriodKind::FirstHalf, false, WalkOff},         {0, PeriodKind::ShootOut, false, BeforeShootOut},
        {0, PeriodKind::GoldenGoal, false, ExtraTimeBreak}, {1, PeriodKind::SecondHalf, true, BeforeShootOut},
        {1, PeriodKind::SecondHalf, false, ExtraTimeBreak},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "period " << each.period << " of kind " << static_cast<int>(each.kind));
        startMatch();
        // The second half has two possible scenes, and what is scheduled for the period after it
        // decides: a shoot-out gives BeforeShootOut, otherwise it is the extra-time break.
        if (each.shootOutNext) setperiodschedule(each.period + 1, ScheduleKind::ShootOut);
        matchclock.periodindex = each.period;
        matchclock.periodkind = each.kind;
        EXPECT_EQ(SCN_start(PlayState::PeriodOver), each.scene);
    }
}

// The kick-off of a period opens with the scene of its place in the match: the walk-out first, the second walk-out
// after half time, and before a shoot-out only in the shoot-out's own period, straight after the second half.
TEST_F(Scenes, AKickOffOpensWithTheSceneOfItsPeriod) {
    using enum ScriptId;
    const struct {
        const char* name;
        uint32_t lastOpened;  // the period whose kick-off last had its scene
        uint32_t period;
        PeriodKind kind;
        ScriptId scene;
    } cases[] = {
        {"the first half", 0, 0, PeriodKind::FirstHalf, WalkOut},
        {"the second half", 0, 1, PeriodKind::SecondHalf, SecondWalkOut},
        {"the shoot-out's period, straight after the second half", 1, kShootOutPeriod, PeriodKind::ShootOut,
         BeforeShootOut},
        {"the shoot-out's period after extra time", 3, kShootOutPeriod, PeriodKind::ShootOut, None},
        {"a shoot-out that is not the shoot-out's period", 1, kShootOutPeriod - 1, PeriodKind::ShootOut, None},
        {"extra time", 1, 2, PeriodKind::GoldenGoal, None},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startMatch();
        matchclock.periodindex = each.lastOpened;
        matchclock.periodkind = PeriodKind::FirstHalf;
        // Called for its effect only: it makes lastOpened the period whose kick-off last had its
        // scene. The call that is checked comes after the clock has moved on to the row's own
        // period.
        SCN_start(PlayState::KickOffCeremony);
        matchclock.periodindex = each.period;
        matchclock.periodkind = each.kind;
        EXPECT_EQ(SCN_start(PlayState::KickOffCeremony), each.scene);
    }
}

// After a missed shoot-out kick the scene follows the last man of the side that had the better of it.
TEST_F(Scenes, AMissedKickFollowsTheSideThatHadTheBetterOfIt) {
    startWithScenes();
    MatchPlayer& taker = player(0, 9);
    MatchPlayer& keeper = player(1, 0);
    // Each row leaves a different trace of the man to follow. In the last one side 0 has neither a
    // team kicker nor the last holder, and its only man on record is the ball's kicker, the taker.
    const struct {
        const char* name;
        bool favoursAway;
        std::array<MatchPlayer*, 2> teamKickers;
        MatchPlayer* lastHolder;
        const MatchPlayer* focus;
    } cases[] = {
        {"the keeper who pushed it away", true, {&taker, &keeper}, &taker, &keeper},
        {"the keeper who held it", true, {&taker, nullptr}, &keeper, &keeper},
        {"the taker, when the other side missed", false, {nullptr, &keeper}, &keeper, &taker},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        ball.kicker = &taker;
        ball.teamkicker = each.teamKickers;
        ball.holder = nullptr;
        ball.lastholder = each.lastHolder;
        enginestate.flags.assign(EngineFlag::ShootOutKickFavouredTeam1, each.favoursAway);
        // With this flag set the kick would count as scored, and the scene would not be that of a
        // miss.
        enginestate.flags.clear(EngineFlag::ShootOutKickScored);
        ASSERT_EQ(SCN_start(PlayState::ShootOutKick), ScriptId::KickMissed);
        // Script and focus are read only after a tick: SCN_start gives the scene's id, and the
        // script is looked for once the scene has been run.
        SCN_tick(1);
        ASSERT_NE(scenariorun.script, nullptr);
        EXPECT_EQ(scenariorun.focusActor, each.focus);
    }
}

// The losers have their own ceremony when no human side has won.
TEST_F(Scenes, ACeremonyIsTheHumanSidesOwn) {
    // Exactly one side is human in every row, and the ceremony is that side's whether it won or
    // not: home human with side 1 the winner gives the losers' ceremony for side 0.
    const struct {
        bool homeHuman;
        int32_t winner;
        ScriptId scene;
        int32_t side;
    } cases[] = {
        {true, 0, ScriptId::WinnersCeremony, 0},
        {false, 1, ScriptId::WinnersCeremony, 1},
        {true, 1, ScriptId::LosersCeremony, 0},
        {false, 0, ScriptId::LosersCeremony, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << (each.homeHuman ? "home" : "away") << " human, winner " << each.winner);
        startMatch();
        matchsettings.sides[0].computercontrolled = !each.homeHuman;
        matchsettings.sides[1].computercontrolled = each.homeHuman;
        enginestate.resultSide = each.winner;
        EXPECT_EQ(SCN_start(PlayState::Presentation), each.scene);
        EXPECT_EQ(scenariorun.ceremonySide, each.side);
    }
}

TEST_F(Scenes, TheUserCanSkipOne) {
    startWithScenes();
    ASSERT_TRUE(playUntil([] { return scenariorun.frameNumber > 5; }));
    // The slot is bound to the side that does not restart play, so the skip has to work for a user
    // on that side too.
    ENG_bindcontrolslot(0, 1 - enginestate.playstateteam, 0, kKeyboardControlSet);
    CTRL_setwordhook([](int32_t) { return kControlPause; });
    EXPECT_TRUE(playUntil(SCN_isfinished, 1));
    // The scene had passed frame 5 when pause was pressed. Ending before frame 10 shows that it
    // was cut off and did not simply run out.
    EXPECT_LT(scenariorun.frameNumber, 10);
    EXPECT_TRUE(playResumes(20));
}

TEST_F(Scenes, TheChampionsHaveTheirCeremonyWithOrWithoutTheOtherScenes) {
    // These three make the match one that can be won for a trophy: a super league final in which a
    // draw does not stand. They are set before the match starts.
    matchsettings.gametype = GameType::SuperLeague;
    matchsettings.stage = StageType::Final;
    matchsettings.tieRule = TieRule::SingleLeg;
    // The order matters: the second pass clears the ceremonies bit and nothing sets it again.
    for (const bool ceremonies : {true, false}) {
        if (!ceremonies) matchsettings.rulebits &= ~kRuleCeremonies;
        startWithScenes();
        // Goes straight to the golden-goal period, where the single goal below decides the match.
        startmatchperiod(2);
        ASSERT_TRUE(playResumes());
        // Gives side 1 a human user. Without one its win would bring neither of the two expected
        // scenes.
        ENG_bindcontrolslot(0, 1, 0, kKeyboardControlSet);
        score(1);
        std::vector expected = {ScriptId::HumanWins, ScriptId::WinnersCeremony};
        // Without ceremonies the winning scene falls away and the champions' ceremony stays.
        // Neither list has a goal celebration: the deciding goal leads straight to the end.
        if (!ceremonies) expected.erase(expected.begin());
        EXPECT_EQ(playToTheEnd(), expected);
        EXPECT_EQ(scenariorun.leadingTeam, 1);
        EXPECT_EQ(scenariorun.frameNumber, scenariorun.script->lastFrame);
    }
}

TEST_F(Scenes, ThePresentationIsOneCeremony) {
    matchsettings.singleMatchInContext = true;
    startWithScenes();
    // The whole list is compared, so with this setting a walk-out, a break or a walk-off anywhere
    // in the match would fail the test.
    EXPECT_EQ(playToTheEnd(), std::vector{ScriptId::LosersCeremony});
    EXPECT_EQ(scenariorun.leadingTeam, 0);
}

TEST_F(Scenes, AMatchFinishesWithTheScriptsAndWithAnEmptyTable) {
    startWithScenes();
    const std::vector<ScriptId> scenes = playToTheEnd();
    EXPECT_EQ(scenes.front(), ScriptId::WalkOut);
    EXPECT_EQ(std::ranges::count(scenes, ScriptId::SecondWalkOut), 1);

    startMatch();
    // The match is started again and then given a table without records. It must still play to its
    // end, which playToTheEnd checks, with no scene on the way.
    ASSERT_TRUE(SCN_loadtable(writeScenarioTable({})));
    EXPECT_TRUE(playToTheEnd().empty());
}

TEST_F(Scenes, AGroupRefusesItsFortyFifthScriptUntilOneIsUnregistered) {
    loadMatch();
    const Bytes script = builtMember("booking");
    // The same bytes are registered over and over: duplicates are not merged, and each takes up a
    // place in the group.
    for (size_t count = 0; count < kMostScriptsInGroup; ++count) ASSERT_TRUE(SCN_register(script));
    EXPECT_FALSE(SCN_register(script));
    // Bytes that were never registered are refused and free no place. The next line gives back a
    // registered one, which makes room again.
    EXPECT_FALSE(SCN_unregister(archive_));
    EXPECT_TRUE(SCN_unregister(script));
    EXPECT_TRUE(SCN_register(script));
}

// A goal group of only two members picks as any other group does: one draw, (last + 1 + draw mod 2) mod 3, with 0
// taken as 1, whatever goal was scored.
TEST_F(Scenes, TwoGoalScriptsArePickedAsAnyOtherGroup) {
    loadMatch();
    ASSERT_TRUE(SCN_loadtable(locatebigentrybyname(archive_, kScenarioTableName)));
    std::vector<Bytes> goals;
    for (const std::string_view name : SCN_scriptnames()) {
        Bytes bytes = builtMember(name);
        const auto script = readScenarioScript(bytes);
        if (script && script->id == ScriptId::Goal && goals.size() < 2) goals.push_back(std::move(bytes));
    }
    ASSERT_EQ(goals.size(), 2u);
    // The two have to differ, or the comparison below could not tell which was picked.
    ASSERT_NE(*readScenarioScript(goals[0]), *readScenarioScript(goals[1]));
    for (const Bytes& goal : goals) ASSERT_TRUE(SCN_register(goal));
    // Positions count from 1; 0 stands for no pick yet.
    size_t last = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        seedmatchrandom(seed);
        // Looks ahead at the next two random numbers. The generator is then seeded again, so the
        // pick uses the first, and getting the second afterwards proves that it used no more.
        const uint32_t draw = matchrandom();
        const uint32_t after = matchrandom();
        // After 1, an even draw gives 2 and an odd one gives 3 mod 3 = 0, taken as 1, so the same
        // script may come again. After 2, even gives 0, taken as 1, and odd gives 4 mod 3 = 1:
        // script 1 either way.
        size_t expected = (last + 1 + draw % 2) % 3;
        if (expected == 0) expected = 1;
        seedmatchrandom(seed);
        const auto picked = SCN_pick(ScriptId::Goal);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(*picked, *readScenarioScript(goals[expected - 1]));
        EXPECT_EQ(matchrandom(), after) << "one draw only";
        last = expected;
    }
}

// For the damaged-file test, which has a fixture of its own.
struct Stadium : Scenes {
    // googletest's Test class is abstract until TestBody is defined. The empty body lets
    // loadScript make a fixture outside a test of its own.
    void TestBody() override {}
};

// An accepted table is also put to use, as damage may show only when names are listed or a script
// is chosen. What those calls return does not matter here.
bool loadTable(ByteSpan table) {
    if (!SCN_loadtable(table)) return false;
    SCN_scriptnames();
    SCN_choose(ScriptId::Booking);
    return true;
}

// The order counts: playAlone dereferences the parsed script, so unreadable bytes have to be
// turned away first. A script that can be read is played as well, on a new fixture each time.
bool loadScript(ByteSpan script) {
    return readScenarioScript(script) && Stadium().playAlone(script);
}

// The stored bytes are given as functions, so the archive is read when one is called and not when
// the list is put together.
INSTANTIATE_TEST_SUITE_P(Scenes, DamagedFile,
                         testing::Values(StoredFormat{"Table", [] { return builtMember(kScenarioTableName); },
                                                      loadTable},
                                         StoredFormat{"Script", [] { return builtMember("foul_word"); }, loadScript}),
                         storedFormatName);

// A player who walks aside before a scene first heads a little way from where he stands; at the end of a period or
// the match, without a scene, he stands off the pitch.
class ScriptedWalk : public BallPlayTest {};

TEST_F(ScriptedWalk, FirstStepsAsideFromWhereHeStands) {
    struct Row {
        const char* name;
        bool shootOut;
        int32_t x, z;
        Vec3 target;
    };
    // Outside a shoot-out 32 towards the centre in x and 96 further from it in z; in one 80 towards it in z.
    const Row rows[] = {
        {"in the +x, +z quarter", false, 1000, 1500, {968, 0, 1596}},
        {"in the -x, -z quarter", false, -1000, -1500, {-968, 0, -1596}},
        {"in the +x, -z quarter", false, 1000, -1500, {968, 0, -1596}},
        {"in a shoot-out", true, 1000, 1500, {1000, 0, 1420}},
        {"in a shoot-out at the other end", true, -1000, -1500, {-1000, 0, -1420}},
    };
    startStillPlay();
    MatchPlayer& walker = player(0, 6);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        matchclock.periodkind = row.shootOut ? PeriodKind::ShootOut : PeriodKind::FirstHalf;
        standAt(walker, Vec3(row.x, 0, row.z));
        PLAYER_setaction(walker, ACT_SCRIPTED_WALK);
        // Put back by hand, since the one walker serves all rows and is at step 1 after each.
        walker.actionstep = 0;
        ACT_SCRIPTED_WALK_handler(walker);
        EXPECT_EQ(walker.mover.target.x, row.target.x);
        EXPECT_EQ(walker.mover.target.z, row.target.z);
        EXPECT_TRUE(walker.playerflags.has(PlayerFlag::LookEnabled));
        EXPECT_FALSE(walker.playerflags.has(PlayerFlag::SpeedEnabled));
        EXPECT_EQ(walker.mover.targetSpeed, 0x20000) << "2.0 units a tick";
        EXPECT_EQ(walker.actionstep, 1);
    }
}

TEST_F(ScriptedWalk, WithoutASceneAPlayerAtTheEndStandsOffThePitch) {
    struct Row {
        const char* name;
        PlayState state;
        bool offPitch;
    };
    const Row rows[] = {
        {"period over", PlayState::PeriodOver, true},
        {"drawn", PlayState::Drawn, true},
        {"won", PlayState::Won, true},
        {"won by the rules", PlayState::WonByRule, true},
        {"the presentation", PlayState::Presentation, true},
        {"a goal: back to his place, and the action ends", PlayState::Goal, false},
        {"a kick-off likewise", PlayState::KickOff, false},
        {"between shoot-out kicks likewise", PlayState::BetweenKicks, false},
    };
    startStillPlay();
    MatchPlayer& actor = player(1, 6);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SCN_start(PlayState::InPlay);  // no scene is active
        // While this flag is set players are held where they are, so it has to be off for the walk
        // to take its normal course.
        enginestate.flags.clear(EngineFlag::SequenceRunning);
        enginestate.playstate = row.state;
        standAt(actor, Vec3(500, 0, 500));
        // Passing through no action makes the scripted one begin afresh. After a row that ends off
        // the pitch he is still in it, and setting it again alone might change nothing.
        PLAYER_setaction(actor, ACT_NONE);
        PLAYER_setaction(actor, ACT_SCRIPTED);
        constexpr int32_t kScriptDone = 6;  // the scripted walk's last step, where he has left the scene
        // Stops early once the action has ended or the last step is reached; the limit of six
        // ticks keeps a player who gets stuck from hanging the test.
        for (int tick = 0; tick < 6 && actor.action == ACT_SCRIPTED && actor.actionstep != kScriptDone; ++tick) {
            ACT_SCRIPTED_handler(actor);
        }
        if (row.offPitch) {
            // One more call carries out the last step, in which he is taken out of sight.
            ACT_SCRIPTED_handler(actor);
            EXPECT_EQ(actor.pos(), kOutOfSight);
            EXPECT_EQ(actor.action, ACT_SCRIPTED) << "he stays, standing";
            EXPECT_EQ(actor.anim.move(), MoveId::Stand);
            EXPECT_EQ(actor.mover.targetSpeed, 0);
        } else {
            // In these states the action may have ended within the loop already, and its handler
            // is called once more only if it has not.
            if (actor.action == ACT_SCRIPTED) ACT_SCRIPTED_handler(actor);
            EXPECT_NE(actor.action, ACT_SCRIPTED);
            EXPECT_LT(std::abs(actor.pos().x), 3000) << "on the pitch";
        }
    }
}

}  // namespace
