// The scene table's search and the groups of loaded scripts, read from the rules of the table and script files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_library.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// Tests two stores of the scene library, working from bytes that the file writers produce. Scene
// tables are written from records, loaded, and then asked which record suits a scene or which
// script names suit the match. Scripts are written one by one, registered into the group of their
// scene and taken out again. What a table gives depends on the global match settings, so a test
// that changes them does so before it loads the table.
class SceneLibraryCases : public RulesTest {
protected:
    void SetUp() override { startOpenPlay(); }

    // Builds a small script with one camera and one group of one role, whose only event stands at
    // the origin on frame 0. The last frame lets callers make scripts of the same scene that
    // differ in content.
    static Bytes script(ScriptId id, int32_t lastFrame) {
        ScenarioScript s;
        s.id = id;
        s.lastFrame = lastFrame;
        const ScriptEvent stand{.words = {0, 0, 0}, .frame = 0, .mode = 0, .opcode = ScriptOpcode::Place};
        s.cameras.push_back({stand});
        s.groups.push_back({.side = SideCondition::Winners, .roles = {{stand}}});
        Bytes bytes = writeScenarioScript(s);
        // Reading the bytes back first means that a later refusal by SCN_register is not down to a
        // badly built script.
        EXPECT_TRUE(readScenarioScript(bytes).has_value()) << "the script reads back";
        return bytes;
    }

    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function returning void.
    static void loadTable(const std::vector<ScenarioRecord>& records) {
        const Bytes table = writeScenarioTable(records);
        ASSERT_TRUE(SCN_loadtable(table));
        // Brings the situation up to date with the present settings, for the search and listing
        // that follow.
        SCN_situation();
    }
};

// A mask is put together from parts: both wins share 0x20, and the human's adds 0x40 (96) where
// the computer's adds 0x100 (288). The walk-off has 0x10 with 0x80 at level scores (144) or 0x40
// otherwise (80). A consolation goal adds 0x10000 to the ordinary 0x22000, giving 0x32000.
TEST_F(SceneLibraryCases, AsksEachSceneByItsOwnMask) {
    constexpr struct {
        const char* name;
        ScriptId id;
        // Only the circumstance that matters to the scene is named in a row; the rest keep their
        // defaults.
        SceneCircumstances circumstances;
        uint32_t mask;
    } kCases[] = {
        {"the walk-out of a friendly", ScriptId::WalkOut, {.friendly = true}, 1},
        {"the walk-out of a competition", ScriptId::WalkOut, {.friendly = false}, 2},
        {"an ordinary goal", ScriptId::Goal, {.goalClass = kGoalSceneOrdinary}, 0x22000},
        {"a consolation goal", ScriptId::Goal, {.goalClass = kGoalSceneOrdinary | kGoalSceneConsolation}, 0x32000},
        {"a goal of a big lead", ScriptId::Goal, {.goalClass = kGoalSceneBigLead}, 0x42000},
        {"a human's win", ScriptId::HumanWins, {}, 96},
        {"a computer's win", ScriptId::ComputerWins, {}, 288},
        {"the walk-off at level scores", ScriptId::WalkOff, {.level = true}, 144},
        {"the walk-off otherwise", ScriptId::WalkOff, {.level = false}, 80},
        {"the second walk-out at level scores", ScriptId::SecondWalkOut, {.level = true}, 136},
        {"the second walk-out otherwise", ScriptId::SecondWalkOut, {.level = false}, 72},
        {"a shoot-out kick scored", ScriptId::KickScored, {}, 0x14000},
        {"missed", ScriptId::KickMissed, {}, 0x18000},
        {"a deciding kick scored", ScriptId::DecidingKickScored, {}, 0x44000},
        {"missed", ScriptId::DecidingKickMissed, {}, 0x48000},
        {"before a shoot-out", ScriptId::BeforeShootOut, {}, 4},
        {"a near miss", ScriptId::NearMiss, {}, 0x800},
        {"a foul", ScriptId::Foul, {}, 0x10400},
        {"a booking", ScriptId::Booking, {}, 0x20400},
        {"a sending-off", ScriptId::SendingOff, {}, 0x40400},
        {"the winners' ceremony", ScriptId::WinnersCeremony, {}, 0x1040},
        {"the break before extra time", ScriptId::ExtraTimeBreak, {}, 0x210},
        {"the losers' ceremony", ScriptId::LosersCeremony, {}, 0x1100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sceneRequestMask(c.id, c.circumstances), c.mask);
    }
}

// A foul asks with request bit 0x400 and kind bit 0x10000. A friendly's situation has game-type bit 0x08.
TEST_F(SceneLibraryCases, TakesTheBestTierOfTheTableThatHasAnyRecord) {
    // All situation bits are set, so this record fits whatever the match's situation is.
    const ScenarioRecord fullMatch{"FULL", 0x10400, 0x10000, 0xFFFF, 0, "FOUL"};
    const ScenarioRecord gameType{"TYPE", 0x10400, 0x10000, 0x0008, 0, "FOUL"};
    // Has the layout and stage bits but no game type: 0xE006 & 0x0008 is 0, so only its kind can
    // match.
    const ScenarioRecord kindOnly{"KIND", 0x10400, 0x10000, 0xE006, 0, "FOUL"};
    const ScenarioRecord otherKind{"OTHER", 0x10400, 0x20000, 0xFFFF, 0, "FOUL"};
    // Has the same masks as the full match, so nothing but its category can keep it out.
    const ScenarioRecord core{"CORE1", 0x10400, 0x10000, 0xFFFF, 0, "CORE"};
    const ScenarioRecord otherRequest{"NEAR", 0x800, 0x10000, 0xFFFF, 0, "FOUL"};
    // Better records stand later in the tables, so a search that stopped at the first fitting one
    // would fail. The best tier holds one record in each row that finds something, so the random
    // draw cannot change the result.
    const struct {
        const char* name;
        std::vector<ScenarioRecord> table;
        const char* found;
    } kCases[] = {
        {"the whole situation matches", {otherKind, kindOnly, gameType, fullMatch}, "FULL"},
        {"else the game type", {otherKind, kindOnly, gameType}, "TYPE"},
        {"else any of the kind", {otherKind, kindOnly}, "KIND"},
        {"never another kind", {otherKind}, nullptr},
        {"never a core scene", {core}, nullptr},
        {"never another request", {otherRequest}, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadTable(c.table);
        const ScenarioRecord* found = SCN_choose(ScriptId::Foul);
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            // Stops the test before a null record is read.
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, c.found);
        }
    }
}

// A friendly in a qualifying tie: game type 0x08 and stage 0x8000.
TEST_F(SceneLibraryCases, LoadsOnlyTheScriptsThatSuitTheMatch) {
    // NOSTAGE, NOLAYOUT and NOTYPE each lack one of the three groups of bits that a record needs:
    // 0x3FFE | 0x6000 is 0x7FFE, which has no 0x8000, so NOSTAGE is left out. FRIENDLY has just
    // enough and is listed although its category is not CORE.
    const std::vector<ScenarioRecord> table = {
        {"ALL", 1, 0, 0x3FFE | 0xE000, 0, "CORE"},
        {"NOSTAGE", 1, 0, 0x3FFE | 0x6000, 0, "CORE"},
        {"NOLAYOUT", 1, 0, 0x3FF8 | 0xE000, 0, "CORE"},
        {"NOTYPE", 1, 0, 0x0006 | 0xE000, 0, "CORE"},
        {"FRIENDLY", 1, 0, 0x0008 | 0x0006 | 0x8000, 0, "GOAL"},
    };
    loadTable(table);
    std::vector<std::string> names;
    for (const auto name : SCN_scriptnames()) names.emplace_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"ALL", "FRIENDLY"}));
}

// Every record suits either stadium layout; each names one kind of match or one stage.
TEST_F(SceneLibraryCases, KnowsTheKindOfMatchAndItsStage) {
    constexpr uint32_t kAnyLayout = 0x6;
    constexpr uint32_t kAnyStage = 0xE000;
    const std::vector<ScenarioRecord> kindTable = {
        {"SUPER", 1, 0, 0x100 | kAnyLayout | kAnyStage, 0, "CORE"},
        {"CUSTOMLEAGUE", 1, 0, 0x40 | kAnyLayout | kAnyStage, 0, "CORE"},
        {"CUSTOMCUP", 1, 0, 0x20 | kAnyLayout | kAnyStage, 0, "CORE"},
        {"LEAGUE", 1, 0, 0x80 | kAnyLayout | kAnyStage, 0, "CORE"},
        {"TARGET", 1, 0, 0x10 | kAnyLayout | kAnyStage, 0, "CORE"},
        {"FRIENDLY", 1, 0, 0x08 | kAnyLayout | kAnyStage, 0, "CORE"},
    };
    // Here the game type is the same 0x08 throughout and the stage bit alone decides.
    const std::vector<ScenarioRecord> stageTable = {
        {"FIRST", 1, 0, 0x08 | kAnyLayout | 0x4000, 0, "CORE"},
        {"FINAL", 1, 0, 0x08 | kAnyLayout | 0x2000, 0, "CORE"},
        {"OTHER", 1, 0, 0x08 | kAnyLayout | 0x8000, 0, "CORE"},
    };
    // The competition type counts only for a season: CustomLeague gives CUSTOMLEAGUE there, but
    // leaves a super league, target-score or friendly match with its own record. Demonstrations
    // and shoot-out games count as friendlies, and a semi-final falls under the same stage bit as
    // a qualifying tie.
    const struct {
        const char* name;
        GameType gametype;
        CompetitionType competition;
        StageType stage;
        bool byStage;
        const char* loaded;
    } kCases[] = {
        {"a super league match", GameType::SuperLeague, CompetitionType::CustomLeague, StageType::QualifyingTie, false,
         "SUPER"},
        {"a season of a custom league", GameType::Season, CompetitionType::CustomLeague, StageType::QualifyingTie,
         false, "CUSTOMLEAGUE"},
        {"a season of a custom cup", GameType::Season, CompetitionType::CustomCup, StageType::QualifyingTie, false,
         "CUSTOMCUP"},
        {"a season of a league", GameType::Season, CompetitionType::League, StageType::QualifyingTie, false, "LEAGUE"},
        {"a target-score match", GameType::TargetScore, CompetitionType::CustomLeague, StageType::QualifyingTie, false,
         "TARGET"},
        {"a friendly", GameType::Friendly, CompetitionType::CustomLeague, StageType::QualifyingTie, false, "FRIENDLY"},
        {"a demonstration", GameType::Demonstration, CompetitionType::CustomLeague, StageType::QualifyingTie, false,
         "FRIENDLY"},
        {"a shoot-out game", GameType::ShootOut, CompetitionType::CustomLeague, StageType::QualifyingTie, false,
         "FRIENDLY"},
        {"a league stage", GameType::Friendly, CompetitionType::CustomLeague, StageType::League, true, "FIRST"},
        {"a final", GameType::Friendly, CompetitionType::CustomLeague, StageType::Final, true, "FINAL"},
        {"a semi-final", GameType::Friendly, CompetitionType::CustomLeague, StageType::SemiFinal, true, "OTHER"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.gametype;
        matchsettings.competitionType = c.competition;
        matchsettings.stage = c.stage;
        loadTable(c.byStage ? stageTable : kindTable);
        std::vector<std::string> names;
        for (const auto name : SCN_scriptnames()) names.emplace_back(name);
        // Comparing the whole list also proves that the other records of the table were left out.
        EXPECT_EQ(names, std::vector<std::string>{c.loaded});
    }
    // Puts back the game type and stage that the other table tests here count on.
    matchsettings.gametype = GameType::Friendly;
    matchsettings.stage = StageType::QualifyingTie;
}

TEST_F(SceneLibraryCases, AGroupHoldsFortyFourScriptsBesidesItsVariant) {
    // The buffers stay alive for the whole test, and each script is taken out through the same
    // buffer it was registered with.
    std::vector<Bytes> members;
    for (int n = 0; n < 45; ++n) members.push_back(script(ScriptId::Foul, n + 1));
    for (int n = 0; n < 44; ++n) EXPECT_TRUE(SCN_register(members[n])) << n;
    EXPECT_FALSE(SCN_register(members[44])) << "the 45th member";
    // The variant's id is the group's id with the lowest bit set. It is accepted although the
    // group has just refused a member.
    const Bytes variant = script(static_cast<ScriptId>(static_cast<int>(ScriptId::Foul) | 1), 99);
    EXPECT_TRUE(SCN_register(variant)) << "the variant's place is its own";
    // Leaves 43 members, so the script refused before becomes the 44th. The second attempt fails
    // because that script is no longer in the group.
    EXPECT_TRUE(SCN_unregister(members[1]));
    EXPECT_FALSE(SCN_unregister(members[1])) << "once only";
    EXPECT_TRUE(SCN_register(members[44])) << "a place is free again";
    // A member that was there before the gap was refilled can still be found and removed.
    EXPECT_TRUE(SCN_unregister(members[0]));
}

TEST_F(SceneLibraryCases, RefusesAScriptOfAnotherFormat) {
    Bytes damaged = script(ScriptId::Goal, 10);
    ASSERT_GT(damaged.size(), 12u);
    // Makes sure the byte held another value before the change, so the refusal below is due to
    // this one byte.
    EXPECT_EQ(damaged[12], 0x44);
    damaged[12] = 0x45;
    EXPECT_FALSE(SCN_register(damaged));
    EXPECT_FALSE(SCN_unregister(damaged)) << "it was never kept";
    // No other goal script was registered, so an empty pick shows that the refused one left
    // nothing behind.
    EXPECT_EQ(SCN_pick(ScriptId::Goal), nullptr);
}

}  // namespace
