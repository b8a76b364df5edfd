// Whether a team takes its attacking or its defending shape: who holds the ball, where it goes, and who is through on
// goal. Every expected value is read from the rules of the test and worked out by hand (pitch 4080 x 5664: thirds
// at z = +-944, penalty areas 1056 either side of the long axis and 864 deep, so their front at z = +-1968).
#include <gtest/gtest.h>

#include <cstddef>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_ai.h"
#include "game/match/control/control_slot.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// Sets up one ball situation at a time on the global teams, ball and engine state, then checks
// what TEAMAI_possession and TEAMAI_breakaway decide about it. The tables of held and loose balls
// go through testBothWays, which rebuilds the neutral position with arrange, applies the row's own
// changes, makes the call and then compares its answer and the flags it leaves. Coordinates are
// written for the side attacking +z and turned by spot, which reads the static `flipped`; that
// must be set before anything is placed. The two tests of a man through run in one direction and
// call arrange for each case themselves.
class AttackOrDefend : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        arrange();
    }

    // "We" are the side that attacks +z, or with `flipped` the other one; every point is then turned half a turn.
    static inline bool flipped = false;
    // The comparison with `flipped` works as an exclusive or: unflipped it picks the team whose
    // side is 0, flipped the other one. It is worked out afresh at each call, so references taken
    // before `flipped` changes still mean the old team.
    static MatchTeam& us() { return (matchteams[0].side == 0) != flipped ? matchteams[0] : matchteams[1]; }
    // Half a turn negates x and z and keeps the height, so (300, 0, 1000) becomes (-300, 0,
    // -1000). Velocities go through it as well, which keeps a ball's direction right relative to
    // the goals.
    static Vec3 spot(int32_t x, int32_t y, int32_t z) { return flipped ? Vec3(-x, y, -z) : Vec3(x, y, z); }
    // Takes the unturned coordinates of the row and turns them itself; a point that has already
    // been through spot would be turned back again.
    static void place(MatchPlayer& who, int32_t x, int32_t z) {
        const Vec3 point = spot(x, 0, z);
        put(who, point.x, point.z);
    }
    static MatchTeam& them() { return *us().opponents; }
    static MatchPlayer& ours(int which) { return outfieldOf(us(), which); }
    static MatchPlayer& theirs(int which) { return outfieldOf(them(), which); }

    // Loose open play, the ball at rest at the centre spot, every flag of the test clear; our chaser and key player
    // is our outfield player 0, theirs their outfield player 0 in a far corner.
    static void arrange() {
        // A row may leave a stoppage behind, and a stoppage clears flags that other rows set on
        // purpose.
        enginestate.playstate = PlayState::InPlay;
        int32_t x = -1800;
        for (MatchPlayer* who : us().onPitch()) place(*who, x += 300, -200);
        x = -1800;
        for (MatchPlayer* who : them().onPitch()) place(*who, x += 300, 200);
        // Rows write straight into these global teams, so whatever one of them may have set has to
        // be undone here or it would decide the next row too. The null lastDefender also matters
        // by itself: it stands for a side with nobody in defence.
        for (MatchTeam* side : {&us(), &them()}) {
            for (MatchPlayer* who : side->onPitch()) {
                who->controlSlot = nullptr;
                who->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
            }
            side->teamflags.clear(TeamFlag::LongBallBack, TeamFlag::WingAttack);
            side->throughPlayer = nullptr;
            side->passTarget = nullptr;
            side->lastDefender = nullptr;
            side->mostAdvanced = nullptr;
        }
        // Has to follow the line-up above, which would otherwise put him back among the others.
        // Out here he presses nobody until a row moves him.
        place(theirs(0), 1900, 2700);
        // Both sides need a chaser, since a missing one on either side is by itself a reason to
        // defend.
        us().chaser = us().keyPlayer = &ours(0);
        them().chaser = them().keyPlayer = &theirs(0);
        ball.holder = nullptr;
        ball.lastholder = nullptr;
        ball.position = spot(0, 0, 0);
        // A target equal to the position means a ball that is going nowhere, so neither the long
        // ball back nor a run towards a landing point comes into play by accident.
        ball.target = ball.position;
        ball.velocity = spot(0, 0, 0);
        ball.apexheight = 0;
        // Comes last, once everybody has been moved, so that nothing kept from the previous row's
        // positions is used for this one.
        clearpaircache();
    }

    // He holds the ball where he stands.
    static void holds(MatchPlayer& who, int32_t x, int32_t z) {
        place(who, x, z);
        // The ball is put exactly at his feet, so an opponent's distance to the ball and to the
        // holder are the same number in the rows.
        ball.holder = ball.lastholder = &who;
        ball.position = spot(x, 0, z);
        ball.target = ball.position;
    }

    // A loose ball going to (x, z), where our key player stands; theirs stands g farther from it (g < 0: ours does).
    static void looseTo(int32_t x, int32_t z, int32_t g) {
        ball.target = spot(x, 0, z);
        // Leaves the ball at its landing point. A row that wants it to have travelled must set the
        // position after this call, as the 1416 row does.
        ball.position = ball.target;
        // The gap lies along x alone, so the distance comes out as exactly g with no rounding from
        // a diagonal. With g = 97 ours stands on the target and theirs 97 beside it; with g = -159
        // theirs is on it and ours at x + 159.
        place(*us().keyPlayer, g >= 0 ? x : x - g, z);
        place(*them().keyPlayer, g >= 0 ? x + g : x, z);
    }

    static bool wing(const MatchTeam& side) { return side.teamflags.has(TeamFlag::WingAttack); }
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the tables can capture nothing and work
        // through the static helpers and the globals.
        void (*setUp)();
        bool attack;
        // The flags expected after the call, not before it. Left out they mean false, so a row
        // that sets a flag and doesn't list it here expects the call to clear it.
        bool ourWing = false, theirWing = false, longBack = false;
    };

    // Each row for the side that attacks +z, then turned round for the other side.
    template <size_t N>
    static void testBothWays(const Row (&rows)[N]) {
        for (const Row& row : rows) {
            for (bool other : {false, true}) {
                // Must precede arrange and the row's setup, because both place their points
                // through spot and choose their teams through us.
                flipped = other;
                SCOPED_TRACE(row.name);
                SCOPED_TRACE(other ? "for the side that attacks -z" : "for the side that attacks +z");
                arrange();
                row.setUp();
                // Runs after the row has put the ball in its final place, so that what the players
                // know agrees with it.
                everybodySeesTheBall();
                // The flag checks below read what this call leaves behind, so it has to come
                // first.
                EXPECT_EQ(TEAMAI_possession(us()), row.attack);
                EXPECT_EQ(wing(us()), row.ourWing);
                EXPECT_EQ(wing(them()), row.theirWing);
                EXPECT_EQ(us().teamflags.has(TeamFlag::LongBallBack), row.longBack);
            }
        }
        // The static outlives the test, and code that runs after the table, here or in another
        // test, expects the +z direction.
        flipped = false;
    }
};

// How close their chaser may come depends on where the holder is: in our penalty area 192 is far
// enough, in the rest of our defensive third 96. At z = -2500 a chaser at -2309 is 191 away and we
// defend, at -2308 he is 192 away and we attack. From z = -944 forwards his distance no longer
// counts.
TEST_F(AttackOrDefend, WithTheBallHeld) {
    const Row rows[] = {
        {"without our chaser we defend", [] { holds(ours(1), 0, 500), us().chaser = nullptr; }, false},
        {"without their chaser we defend", [] { holds(ours(1), 0, 500), them().chaser = nullptr; }, false},
        {"a team-mate holds it in midfield", [] { holds(ours(1), 0, 500); }, true},
        {"an opponent holds it", [] { holds(theirs(1), 0, -500); }, false},
        {"in our own area, their chaser 191 from the ball",
         [] { holds(ours(1), 0, -2500), place(theirs(0), 0, -2309); }, false},
        {"in our own area, their chaser 192 from the ball",
         [] { holds(ours(1), 0, -2500), place(theirs(0), 0, -2308); }, true},
        {"in our defensive third, their chaser 95 away",
         [] { holds(ours(1), 1500, -1500), place(theirs(0), 1500, -1405); }, false},
        {"in our defensive third, their chaser 96 away",
         [] { holds(ours(1), 1500, -1500), place(theirs(0), 1500, -1404); }, true},
        {"in midfield their chaser on top of him does not matter",
         [] { holds(ours(1), 0, -500), place(theirs(0), 0, -480); }, true},
        {"on the line of our defensive third we are outside it",
         [] { holds(ours(1), 1500, -944), place(theirs(0), 1500, -894); }, true},
        {"with nobody in their defence our human on the ball attacks however pressed",
         [] {
             // Ten units would mean defending by the 192 rule. The control slot together with the
             // lastDefender that arrange left null turns the answer round.
             holds(ours(1), 0, -2500), place(theirs(0), 0, -2490);
             ours(1).controlSlot = &controlslots[0];
         },
         true},
        {"they hold it and have a man through: our wing attack does not count",
         [] {
             // The flag is expected to be still set afterwards: their man through makes the call
             // pass over it, not clear it.
             holds(theirs(1), 0, -500);
             them().throughPlayer = &theirs(1);
             us().teamflags.set(TeamFlag::WingAttack);
         },
         false, true},
        {"they hold it without a man through: our wing attack keeps us attacking",
         [] { holds(theirs(1), 0, -500), us().teamflags.set(TeamFlag::WingAttack); }, true, true},
        {"our human wide in the final third starts a wing attack",
         [] {
             // One unit past each limit, 1056 for the width and 944 for the third; the two rows
             // after this show that standing exactly on either limit is not enough.
             holds(ours(1), 1057, 945);
             ours(1).controlSlot = &controlslots[0];
         },
         true, true},
        {"our human just inside half the area's width does not",
         [] {
             holds(ours(1), 1056, 1500);
             ours(1).controlSlot = &controlslots[0];
             // A defender at z = 2000, ahead of our man at 1500, gives them a defence, so the case
             // of nobody defending does not decide this row.
             them().lastDefender = &theirs(2), place(theirs(2), 0, 2000);
         },
         true},
        {"our human wide on the final third's line does not",
         [] {
             holds(ours(1), 1500, 944);
             ours(1).controlSlot = &controlslots[0];
             them().lastDefender = &theirs(2), place(theirs(2), 0, 2000);
         },
         true},
        {"a computer holder wide in the final third does not", [] { holds(ours(1), 1500, 1500); }, true},
        {"a stoppage clears our wing attack and our man through",
         [] {
             holds(ours(1), 0, 500);
             enginestate.playstate = PlayState::ThrowIn;
             us().teamflags.set(TeamFlag::WingAttack);
             us().throughPlayer = &ours(1);
         },
         true},
        {"we hold it and our wing attack stops their man being through",
         [] {
             holds(ours(1), 0, 500);
             them().throughPlayer = &theirs(1);
             // Their flag is set beforehand and expected to be gone, so our holding the ball must
             // have cleared it.
             them().teamflags.set(TeamFlag::WingAttack);
         },
         true},
    };
    testBothWays(rows);
    // A Row has no field for the man through, so this is checked by itself, in the +z direction.
    arrange();
    holds(ours(1), 0, 500);
    them().throughPlayer = &theirs(1);
    EXPECT_TRUE(TEAMAI_possession(us()));
    EXPECT_EQ(them().throughPlayer, nullptr) << "our holder clears their man through";
}

// Being through takes more than 96 beyond the last defender, and no opponent nearer the goal. The
// defender's 300 to the side keeps the second rule out of the table: even when level he is 1332 +
// 150 = 1482 from the goal, farther than the holder's 1332.
TEST_F(AttackOrDefend, OurHumanIsThroughWhenWellBeyondTheirLastDefender) {
    struct Through {
        const char* name;
        int32_t lastDefenderZ;
        bool through;
    };
    // He holds the ball at z = 1500, 1332 from the goal he attacks; their last defender at z 1403 is 97 nearer the
    // centre line than he (through), at 1404 exactly 96 (not).
    const Through rows[] = {
        {"97 beyond him", 1403, true},
        {"96 beyond him", 1404, false},
        {"level", 1500, false},
    };
    for (const Through& row : rows) {
        SCOPED_TRACE(row.name);
        arrange();
        holds(ours(1), 0, 1500);
        ours(1).controlSlot = &controlslots[0];
        them().lastDefender = &theirs(2);
        place(theirs(2), 300, row.lastDefenderZ);
        EXPECT_TRUE(TEAMAI_possession(us()));
        EXPECT_EQ(us().throughPlayer, row.through ? &ours(1) : nullptr);
    }
    arrange();
    holds(ours(1), 0, 1500);
    ours(1).controlSlot = &controlslots[0];
    them().lastDefender = &theirs(2);
    place(theirs(2), 300, 1403);
    // The last defender stays at 1403, which alone would let him through, so the refusal can come
    // from this second opponent only.
    place(theirs(3), 0, 1510);  // 1322 from the goal, nearer to it than he is
    EXPECT_TRUE(TEAMAI_possession(us()));
    EXPECT_EQ(us().throughPlayer, nullptr) << "an opponent nearer the goal";
    // Only a human on the ball is judged through here; a computer holder judges it as he dribbles.
    arrange();
    holds(ours(1), 0, 1500);
    them().lastDefender = &theirs(2);
    place(theirs(2), 300, 1403);
    EXPECT_TRUE(TEAMAI_possession(us()));
    EXPECT_EQ(us().throughPlayer, nullptr) << "a computer holder";
}

// With no pass or special run, the key players' distances to the target decide, by zone: in our
// defensive third we must be more than 96 nearer, in midfield level is enough, and in the final
// third we attack even when they are 500 nearer. A ball counts as played long when twice its way
// back exceeds 2832: 2 x 1417 = 2834 does, 2 x 1416 = 2832 does not.
TEST_F(AttackOrDefend, WithTheBallLoose) {
    const Row rows[] = {
        {"played 1500 back towards our goal: twice is over half the length",
         [] { ball.position = spot(0, 0, 1000), ball.target = spot(0, 0, -500); }, false, false, false, true},
        {"played 1417 back: twice is a unit over half the length",
         [] { ball.position = spot(0, 0, 1000), ball.target = spot(0, 0, -417); }, false, false, false, true},
        {"played 1417 forward is no long ball back",
         [] { ball.position = spot(0, 0, 0), ball.target = spot(0, 0, 1417); }, true},
        {"played 1416 back: twice is exactly half the length",
         [] {
             // Their key player is put 500 away so that we win the midfield comparison, leaving
             // the length of the ball as the one thing that could make us defend.
             looseTo(0, -416, 500);
             ball.position = spot(0, 0, 1000);
         },
         true},
        // Their key player at (0, -900) is 1932 from our goal, no farther than our nearest outfield player.
        {"their most advanced man running through on a loose ball",
         [] {
             // Both key players stand on the target, and z = -900 is still midfield, where level
             // means attack. What changes the answer is that their man is also their most
             // advanced.
             looseTo(0, -900, 0);
             them().mostAdvanced = them().keyPlayer;
         },
         false},
        {"the same ball when their key player is not their most advanced",
         [] {
             looseTo(0, -900, 0);
             them().mostAdvanced = &theirs(4);
         },
         true},
        {"going into our defensive third, we are 97 nearer", [] { looseTo(0, -1500, 97); }, true},
        {"going into our defensive third, we are 96 nearer", [] { looseTo(0, -1500, 96); }, false},
        {"going into our final third, they are 500 nearer", [] { looseTo(0, 1500, -500); }, true},
        {"going into midfield, level", [] { looseTo(0, 0, 0); }, true},
        {"going into midfield, they are 1 nearer", [] { looseTo(0, 0, -1); }, false},
        {"wide into our end, we are 159 farther back", [] { looseTo(1500, -1500, -159); }, false, false, true},
        {"wide into our end, we are 160 farther back", [] { looseTo(1500, -1500, -160); }, false},
        {"wide into their end, they are 159 farther back", [] { looseTo(-1500, 1500, 159); }, true, true},
        {"wide into their end, they are 160 farther back", [] { looseTo(-1500, 1500, 160); }, true},
        {"a high ball across their area starts our wing attack",
         [] {
             // Three conditions meet here: a target inside their area, a peak of at least 115, and
             // a sideways speed more than twice the speed along the pitch. 10 against 2 x 4 = 8
             // passes; 10 against 2 x 5 = 10 in the later row does not.
             looseTo(500, 2400, 0);
             ball.apexheight = 115;
             ball.velocity = spot(10, 0, 4);
         },
         true, true},
        {"a ball 114 high does not",
         [] {
             looseTo(500, 2400, 0);
             ball.apexheight = 114;
             ball.velocity = spot(10, 0, 4);
         },
         true},
        {"a ball going as much along as half across does not",
         [] {
             looseTo(500, 2400, 0);
             ball.apexheight = 115;
             ball.velocity = spot(10, 0, 5);
         },
         true},
        {"a high ball across our area starts theirs",
         [] {
             // We are 200 nearer in our own third, so we still attack; their wing attack starts
             // independently of that answer.
             looseTo(500, -2400, 200);
             ball.apexheight = 115;
             ball.velocity = spot(-12, 0, -5);
         },
         true, false, true},
        {"our pass to a team-mate in their half",
         [] {
             // By distance alone this would be defending, as they are 500 nearer in our defensive
             // third. The last holder and the pass target together mark it as our pass, which
             // overrides that.
             looseTo(0, -1500, -500);
             ball.lastholder = &ours(1);
             us().passTarget = &ours(2), place(ours(2), 0, 500);
         },
         true},
        {"our pass to a team-mate in our area, their most advanced up front",
         [] {
             looseTo(0, -1500, -500);
             ball.lastholder = &ours(1);
             us().passTarget = &ours(2), place(ours(2), 0, -2500);
             them().mostAdvanced = &theirs(3), place(theirs(3), 0, -1500);
         },
         false},
        {"our pass to a team-mate in our area, their most advanced in midfield",
         [] {
             looseTo(0, -1500, -500);
             ball.lastholder = &ours(1);
             us().passTarget = &ours(2), place(ours(2), 0, -2500);
             them().mostAdvanced = &theirs(3), place(theirs(3), 0, 0);
         },
         true},
        {"their pass to a team-mate",
         [] {
             // The mirror case: we are 500 nearer in our final third, yet their pass under way
             // makes us defend.
             looseTo(0, 1500, 500);
             ball.lastholder = &theirs(1);
             them().passTarget = &theirs(2);
         },
         false},
    };
    testBothWays(rows);
}

TEST_F(AttackOrDefend, APlayerIsThroughWhenNoOutfieldOpponentIsNearerTheGoal) {
    enum class Rival { None, Nearer, UnitNearer, Level, NearerButDown, NearerButPassedOver, KeeperNearer };
    struct Case {
        const char* name;
        int32_t x, z;
        bool holds, mateHolds;
        Rival rival;
        bool through;
    };
    // He attacks the goal at z = 2832. From (300, 1000) he is 1832 + 150 = 1982 from its centre.
    const Case rows[] = {
        {"nobody between him and the goal", 300, 1000, false, false, Rival::None, true},
        {"with the ball at his feet", 300, 1000, true, false, Rival::None, true},
        {"a team-mate on the ball", 300, 1000, false, true, Rival::None, false},
        {"in his own half", 300, -10, false, false, Rival::None, false},
        {"on the half-way line he may be", 300, 0, false, false, Rival::None, true},
        {"an outfield opponent nearer the goal", 300, 1000, false, false, Rival::Nearer, false},
        {"an outfield opponent a unit nearer", 300, 1000, false, false, Rival::UnitNearer, false},
        {"an opponent as near as he is", 300, 1000, false, false, Rival::Level, true},
        {"a fallen opponent does not count", 300, 1000, false, false, Rival::NearerButDown, true},
        {"nor one that the searches pass over", 300, 1000, false, false, Rival::NearerButPassedOver, true},
        {"nor the goalkeeper", 300, 1000, false, false, Rival::KeeperNearer, true},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.name);
        arrange();
        // Moves the whole side behind the runner, and has to come after arrange. The man it leaves
        // at (1900, 2700) is 1900 + 66 = 1966 from the goal, nearer than the runner's 1982, and
        // would spoil the rows that expect him through.
        for (MatchPlayer* who : them().onPitch()) place(*who, who->number * 100 - 500, -1000);
        MatchPlayer& runner = ours(5);
        place(runner, row.x, row.z);
        if (row.holds) holds(runner, row.x, row.z);
        if (row.mateHolds) holds(ours(6), 0, -500);
        MatchPlayer& rival = theirs(3);
        switch (row.rival) {
            case Rival::None: break;
            case Rival::Nearer: place(rival, 0, 900); break;      // 1932 from the goal
            case Rival::UnitNearer: place(rival, 0, 851); break;  // 1981
            case Rival::Level: place(rival, 0, 850); break;       // 1982
            case Rival::NearerButDown:
                place(rival, 0, 900);
                rival.playerflags.set(PlayerFlag::Down);
                break;
            case Rival::NearerButPassedOver:
                place(rival, 0, 900);
                rival.playerflags.set(PlayerFlag::Reserved);
                break;
            // Only 132 from the goal, far nearer than the runner, so the row passes only if
            // goalkeepers are left out of the comparison.
            case Rival::KeeperNearer: place(keeperOf(them()), 0, 2700); break;
        }
        PlanarVector toGoal;
        EXPECT_EQ(TEAMAI_breakaway(runner, toGoal), row.through);
        // The vector is compared just for a man who is through; from (300, 1000) it is (-300,
        // 1832), straight to the centre of the goal.
        if (row.through) {
            EXPECT_EQ(toGoal.dx, -row.x);
            EXPECT_EQ(toGoal.dz, 2832 - row.z);
        }
        rival.playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
    }
}

}  // namespace
