// Which scenes a match loads, by its kind, its stage and its stadium; the search key of each scene; and the registry
// of loaded scripts, with its full groups, damaged scripts and removals.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/match/engine/engine.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "game/match/rules/scenario.h"
#include "game/match/rules/scenario_library.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr Vec3 kSideTunnel = {-2364, 0, 0};
constexpr Vec3 kEndTunnel = {2103, 0, -3169};

constexpr uint32_t kAllGameTypes = 0x3F8;
constexpr uint32_t kAllLayouts = 0x6;
constexpr uint32_t kAllStages = 0xE000;
constexpr uint32_t kAllCompetitions = 0x1C00;

ScenarioRecord record(std::string name, uint32_t situation, uint32_t competition = kAllCompetitions) {
    return {.name = std::move(name),
            .requestMask = 0x20,
            .kindMask = 0,
            .situationMask = situation,
            .competitionMask = competition,
            .category = "GOAL"};
}

// One record for each game-type bit, each stage bit, each layout and each competition bit, suiting all else.
std::vector<ScenarioRecord> probeTable() {
    std::vector<ScenarioRecord> records;
    for (const uint32_t bit : {0x08u, 0x10u, 0x20u, 0x40u, 0x80u, 0x100u, 0x200u}) {
        records.push_back(record("type" + std::to_string(bit), bit | kAllLayouts | kAllStages));
    }
    for (const uint32_t bit : {0x2000u, 0x4000u, 0x8000u}) {
        records.push_back(record("stage" + std::to_string(bit), kAllGameTypes | kAllLayouts | bit));
    }
    for (const uint32_t bit : {0x2u, 0x4u}) {
        records.push_back(record("layout" + std::to_string(bit), kAllGameTypes | bit | kAllStages));
    }
    for (const uint32_t bit : {0x400u, 0x800u, 0x1000u}) {
        records.push_back(record("comp" + std::to_string(bit), kAllGameTypes | kAllLayouts | kAllStages, bit));
    }
    return records;
}

class SceneTable : public MatchTest {
protected:
    void SetUp() override {}

    std::set<std::string> loadedFor(const MatchSettings& settings, const Vec3& tunnel) {
        matchsettings = settings;
        loadMatch();
        setstadiumpoints(tunnel, tunnel, tunnel, tunnel);
        table_ = writeScenarioTable(probeTable());
        EXPECT_TRUE(SCN_loadtable(table_));
        SCN_situation();
        std::set<std::string> names;
        for (const ScenarioRecord* each : SCN_select(ScenarioListing::ForThisMatch)) names.insert(each->name);
        return names;
    }

    Bytes table_;
};

struct SituationCase {
    const char* name;
    GameType type;
    CompetitionType competition;
    uint32_t cup;
    StageType stage;
    bool endTunnel;
    const char* gameType;  // the one game-type record loaded
    const char* stageRecord;
    const char* layout;
    std::vector<std::string> competitions;  // the competition records loaded
};

const std::vector<std::string> kEveryCompetition = {"comp1024", "comp2048", "comp4096"};

const SituationCase kSituationCases[] = {
    {"a friendly", GameType::Friendly, CompetitionType::CustomLeague, 0, StageType::QualifyingTie, false, "type8",
     "stage32768", "layout4", kEveryCompetition},
    {"training counts as a friendly", GameType::Training, CompetitionType::CustomLeague, 0, StageType::QualifyingTie,
     false, "type8", "stage32768", "layout4", kEveryCompetition},
    {"a demonstration counts as a friendly", GameType::Demonstration, CompetitionType::CustomLeague, 0,
     StageType::QualifyingTie, false, "type8", "stage32768", "layout4", kEveryCompetition},
    {"a shoot-out game", GameType::ShootOut, CompetitionType::CustomLeague, 0, StageType::QualifyingTie, false, "type8",
     "stage32768", "layout4", kEveryCompetition},
    {"the super league", GameType::SuperLeague, CompetitionType::CustomLeague, 0, StageType::QualifyingTie, false,
     "type256", "stage32768", "layout4", kEveryCompetition},
    {"a target-score game", GameType::TargetScore, CompetitionType::CustomLeague, 0, StageType::QualifyingTie, false,
     "type16", "stage32768", "layout4", kEveryCompetition},
    {"a season's custom league", GameType::Season, CompetitionType::CustomLeague, 0, StageType::League, false, "type64",
     "stage16384", "layout4", kEveryCompetition},
    {"a season's custom cup", GameType::Season, CompetitionType::CustomCup, 0, StageType::Final, false, "type32",
     "stage8192", "layout4", kEveryCompetition},
    {"a season's league", GameType::Season, CompetitionType::League, 0, StageType::SemiFinal, false, "type128",
     "stage32768", "layout4", kEveryCompetition},
    // Reading: a cup's sub-kind is taken as the cup's index.
    {"the first cup",
     GameType::Season,
     CompetitionType::Cup,
     0,
     StageType::QuarterFinal,
     true,
     "type512",
     "stage32768",
     "layout2",
     {"comp4096"}},
    {"the second cup",
     GameType::Season,
     CompetitionType::Cup,
     1,
     StageType::QuarterFinal,
     true,
     "type512",
     "stage32768",
     "layout2",
     {"comp1024"}},
    {"the third cup",
     GameType::Season,
     CompetitionType::Cup,
     2,
     StageType::QuarterFinal,
     true,
     "type512",
     "stage32768",
     "layout2",
     {"comp2048"}},
};

TEST_F(SceneTable, AMatchLoadsTheScenesOfItsKindStageAndStadium) {
    for (const SituationCase& c : kSituationCases) {
        SCOPED_TRACE(c.name);
        MatchSettings settings = plainMatchSettings();
        settings.gametype = c.type;
        settings.competitionType = c.competition;
        settings.cupIndex = c.cup;
        settings.stage = c.stage;
        const std::set<std::string> loaded = loadedFor(settings, c.endTunnel ? kEndTunnel : kSideTunnel);
        for (const ScenarioRecord& probe : probeTable()) {
            SCOPED_TRACE(probe.name);
            const bool wanted =
                probe.name == c.gameType || probe.name == c.stageRecord || probe.name == c.layout ||
                std::find(c.competitions.begin(), c.competitions.end(), probe.name) != c.competitions.end();
            EXPECT_EQ(loaded.contains(probe.name), wanted);
        }
    }
}

// The key of each scene, worked from the table of masks.
TEST_F(SceneTable, EachSceneHasItsSearchKey) {
    constexpr struct {
        const char* name;
        ScriptId id;
        bool friendly;
        bool level;
        uint32_t goalClass;
        uint32_t mask;
    } kCases[] = {
        {"walk-out of a friendly", ScriptId::WalkOut, true, false, 2, 1},
        {"walk-out of a competition", ScriptId::WalkOut, false, false, 2, 2},
        {"an ordinary goal", ScriptId::Goal, false, false, 2, 0x22000},
        {"a goal for a big lead", ScriptId::Goal, false, false, 4, 0x42000},
        {"a rout", ScriptId::Goal, false, false, 8, 0x82000},
        {"a consolation goal", ScriptId::Goal, false, false, 3, 0x32000},
        {"the human wins", ScriptId::HumanWins, false, false, 2, 96},
        {"the computer wins", ScriptId::ComputerWins, false, false, 2, 288},
        {"walk-off, level", ScriptId::WalkOff, false, true, 2, 144},
        {"walk-off, not level", ScriptId::WalkOff, false, false, 2, 80},
        {"second walk-out, level", ScriptId::SecondWalkOut, false, true, 2, 136},
        {"second walk-out, not level", ScriptId::SecondWalkOut, false, false, 2, 72},
        {"a kick scored", ScriptId::KickScored, false, false, 2, 0x14000},
        {"a kick missed", ScriptId::KickMissed, false, false, 2, 0x18000},
        {"the deciding kick scored", ScriptId::DecidingKickScored, false, false, 2, 0x44000},
        {"the deciding kick missed", ScriptId::DecidingKickMissed, false, false, 2, 0x48000},
        {"before a shoot-out", ScriptId::BeforeShootOut, false, false, 2, 4},
        {"a near miss", ScriptId::NearMiss, false, false, 2, 0x800},
        {"a foul", ScriptId::Foul, false, false, 2, 0x10400},
        {"a booking", ScriptId::Booking, false, false, 2, 0x20400},
        {"a sending-off", ScriptId::SendingOff, false, false, 2, 0x40400},
        {"the winners' ceremony", ScriptId::WinnersCeremony, false, false, 2, 0x1040},
        {"the break before extra time", ScriptId::ExtraTimeBreak, false, false, 2, 0x210},
        {"the losers' ceremony", ScriptId::LosersCeremony, false, false, 2, 0x1100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The circumstances carry the goal class where the key has it, in its third byte.
        const SceneCircumstances circumstances{
            .friendly = c.friendly, .level = c.level, .goalClass = c.goalClass << 16};
        EXPECT_EQ(sceneRequestMask(c.id, circumstances), c.mask);
    }
}

// The goal scene is searched by the scorer's lead: a big lead above 3, a rout (one time in four) above 5, and a
// consolation when his side trails by more than 2. One goal record for each class shows which class was asked for.
TEST_F(SceneTable, AGoalIsClassedByTheScorersLead) {
    const struct {
        const char* name;
        uint32_t scorers;
        uint32_t others;
        std::set<std::string> scenes;
        bool ownGoal = false;  // by the player of team 1, so that team 0 is the scorers' side
    } kCases[] = {
        {"one up", 1, 0, {"ordinary"}},
        {"three up", 3, 0, {"ordinary"}},
        {"four up", 4, 0, {"bigLead"}},
        {"five up", 5, 0, {"bigLead"}},
        {"six up", 6, 0, {"bigLead", "rout"}},
        {"level", 2, 2, {"ordinary"}},
        {"two down", 1, 3, {"ordinary"}},
        {"three down", 1, 4, {"consolation", "ordinary"}},
        {"an own goal that puts the other side six up", 0, 6, {"bigLead", "rout"}, true},
        {"an own goal that leaves the other side three down", 4, 1, {"consolation", "ordinary"}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings = plainMatchSettings();
        loadMatch();
        setstadiumpoints(kSideTunnel, kSideTunnel, kSideTunnel, kSideTunnel);
        std::vector<ScenarioRecord> records;
        for (const auto& [name, kind] : {std::pair{"consolation", 0x10000u}, std::pair{"ordinary", 0x20000u},
                                         std::pair{"bigLead", 0x40000u}, std::pair{"rout", 0x80000u}}) {
            records.push_back({.name = name,
                               .requestMask = 0x2000,
                               .kindMask = kind,
                               .situationMask = 0xFFFF,
                               .competitionMask = kAllCompetitions,
                               .category = "GOAL"});
        }
        table_ = writeScenarioTable(records);
        ASSERT_TRUE(SCN_loadtable(table_));
        SCN_situation();
        enginestate.scorer = &player(1, 9);
        enginestate.ownGoalPlayer = c.ownGoal ? &player(1, 9) : nullptr;
        matchlog.score[1] = c.scorers;
        matchlog.score[0] = c.others;
        std::set<std::string> chosen;
        for (int n = 0; n < 60; ++n) {
            const ScenarioRecord* record = SCN_choose(ScriptId::Goal);
            ASSERT_NE(record, nullptr);
            chosen.insert(record->name);
        }
        EXPECT_EQ(chosen, c.scenes);
    }
}

Bytes script(ScriptId id, uint32_t flags) {
    ScenarioScript s;
    s.id = id;
    s.flags = flags;
    s.lastFrame = 10;
    s.groups = {ScriptGroup{.side = SideCondition::Home, .roles = {ScriptTrack{}}}};
    return writeScenarioScript(s);
}

class SceneRegistry : public MatchTest {
protected:
    void SetUp() override { loadMatch(); }
};

TEST_F(SceneRegistry, AGroupHoldsFortyFourScriptsBesideItsVariant) {
    std::vector<Bytes> members;
    for (uint32_t n = 0; n < 45; ++n) members.push_back(script(ScriptId::NearMiss, n));
    for (uint32_t n = 0; n < 44; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(SCN_register(members[n]));
    }
    EXPECT_FALSE(SCN_register(members[44])) << "the forty-fifth";
    const Bytes variant = script(static_cast<ScriptId>(static_cast<int>(ScriptId::NearMiss) + 1), 0);
    EXPECT_TRUE(SCN_register(variant)) << "the variant has a place of its own";
    EXPECT_TRUE(SCN_unregister(members[1]));
    EXPECT_TRUE(SCN_register(members[44])) << "a place is free again";
}

TEST_F(SceneRegistry, ADamagedScriptIsRefused) {
    Bytes damaged = script(ScriptId::Foul, 0);
    ASSERT_GT(damaged.size(), 12u);
    ASSERT_EQ(damaged[12], 0x44);  // the format byte
    damaged[12] = 0x45;
    EXPECT_FALSE(SCN_register(damaged));
    EXPECT_FALSE(SCN_unregister(damaged)) << "it was never kept";
    EXPECT_EQ(SCN_pick(ScriptId::Foul), nullptr);
}

// Kept from the loader: its first actor drives the timeline, so a script with no actor to bind would never end.
TEST_F(SceneRegistry, AScriptWithNobodyToPlayItIsRefused) {
    ScenarioScript s;
    s.id = ScriptId::Foul;
    s.lastFrame = 10;
    s.groups = {ScriptGroup{.side = SideCondition::Home, .roles = {}}};
    EXPECT_FALSE(SCN_register(writeScenarioScript(s)));
    EXPECT_EQ(SCN_pick(ScriptId::Foul), nullptr);
    EXPECT_TRUE(SCN_register(script(ScriptId::Foul, 0))) << "one actor is enough";
}

// Only the two walk-offs are picked to suit the score: with level scores one made for level scores, otherwise one made
// for unequal scores. Any other group picks among all its members whatever the score.
TEST_F(SceneRegistry, OnlyTheWalkOffsArePickedToSuitTheScore) {
    constexpr uint32_t kLevel = 0x80;
    constexpr uint32_t kUnequal = 0x40;
    constexpr struct {
        const char* name;
        ScriptId id;
        uint32_t scorers, others;
        uint32_t onlyFlags;  // 0: both are picked
    } kCases[] = {
        {"a walk-off at level scores", ScriptId::WalkOff, 1, 1, kLevel},
        {"a walk-off at unequal scores", ScriptId::WalkOff, 2, 1, kUnequal},
        {"the second walk-out at level scores", ScriptId::SecondWalkOut, 0, 0, kLevel},
        {"the second walk-out at unequal scores", ScriptId::SecondWalkOut, 0, 1, kUnequal},
        {"a booking at level scores", ScriptId::Booking, 1, 1, 0},
        {"a booking at unequal scores", ScriptId::Booking, 2, 1, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes level = script(c.id, kLevel);
        const Bytes unequal = script(c.id, kUnequal);
        ASSERT_TRUE(SCN_register(level));
        ASSERT_TRUE(SCN_register(unequal));
        matchlog.score[1] = c.scorers;
        matchlog.score[0] = c.others;
        std::set<uint32_t> picked;
        for (int n = 0; n < 40; ++n) {
            const auto chosen = SCN_pick(c.id);
            ASSERT_NE(chosen, nullptr);
            picked.insert(chosen->flags);
        }
        const std::set<uint32_t> expected =
            c.onlyFlags != 0 ? std::set<uint32_t>{c.onlyFlags} : std::set<uint32_t>{kLevel, kUnequal};
        EXPECT_EQ(picked, expected);
        SCN_unregister(level);
        SCN_unregister(unequal);
    }
}

// Taking the second of three out leaves the first and the third to be picked, and never the second.
TEST_F(SceneRegistry, UnregisteringAMemberClosesTheGap) {
    const Bytes first = script(ScriptId::Booking, 1);
    const Bytes second = script(ScriptId::Booking, 2);
    const Bytes third = script(ScriptId::Booking, 3);
    for (const Bytes* each : {&first, &second, &third}) ASSERT_TRUE(SCN_register(*each));
    EXPECT_TRUE(SCN_unregister(second));
    EXPECT_FALSE(SCN_unregister(second)) << "it is gone";
    std::set<uint32_t> picked;
    for (int n = 0; n < 40; ++n) {
        const auto chosen = SCN_pick(ScriptId::Booking);
        ASSERT_NE(chosen, nullptr);
        picked.insert(chosen->flags);
    }
    EXPECT_EQ(picked, (std::set<uint32_t>{1, 3}));

    const Bytes variant = script(static_cast<ScriptId>(static_cast<int>(ScriptId::Booking) + 2), 7);
    EXPECT_FALSE(SCN_unregister(variant)) << "never registered";
    ASSERT_TRUE(SCN_register(variant));
    ASSERT_NE(SCN_pick(static_cast<ScriptId>(static_cast<int>(ScriptId::Booking) + 2)), nullptr);
    EXPECT_TRUE(SCN_unregister(variant));
    EXPECT_EQ(SCN_pick(static_cast<ScriptId>(static_cast<int>(ScriptId::Booking) + 2)), nullptr);
}

// With more than two goal scripts, a goal of the same kind as two goals ago starts from the script that goal had, one
// on, or two on when the draw's bit is set; past the last member the search goes on from the first. Every script
// here suits an ordinary goal. The big leads between them have a kind of their own and take the one script for it.
TEST_F(SceneRegistry, AGoalOfTheKindTwoGoalsAgoMovesOnFromItsScriptByARandomBit) {
    constexpr uint32_t kOrdinary = 0x20000;
    constexpr uint32_t kBigLead = 0x40000;
    constexpr int32_t kMembers = 4;
    SCN_init();
    std::vector<Bytes> members;
    for (uint32_t n = 1; n <= kMembers; ++n) {
        members.push_back(script(ScriptId::Goal, kOrdinary | (n == kMembers ? kBigLead : 0) | n));
    }
    for (const Bytes& each : members) ASSERT_TRUE(SCN_register(each));
    // A goal whose pick draws the given bit first; the pick, after checking that it drew once.
    const auto goalWithBit = [](MatchPlayer* scorer, uint32_t lead, uint32_t bit) {
        uint32_t seed = 0;
        while (true) {
            seedmatchrandom(seed);
            if ((matchrandom() & 1) == bit) break;
            ++seed;
        }
        seedmatchrandom(seed);
        matchrandom();
        const uint32_t after = matchrandom();
        seedmatchrandom(seed);
        enginestate.scorer = scorer;
        enginestate.ownGoalPlayer = nullptr;
        matchlog.score[1] = lead;
        matchlog.score[0] = 0;
        SCN_choose(ScriptId::Goal);
        const auto picked = SCN_pick(ScriptId::Goal);
        EXPECT_EQ(matchrandom(), after) << "one draw";
        return picked ? static_cast<int32_t>(picked->flags & 0xF) : 0;
    };
    ASSERT_EQ(goalWithBit(nullptr, 0, 1), 2) << "the first ordinary goal";
    const struct {
        const char* name;
        bool bigLead;
        uint32_t bit;
        int32_t pick;
    } goals[] = {
        {"a big lead: its own script", true, 0, kMembers},
        {"from the second, one on", false, 0, 3},
        {"a big lead again", true, 1, kMembers},
        {"from the third, two on: past the last to the first", false, 1, 1},
        {"a big lead once more", true, 0, kMembers},
        {"from the first, two on", false, 1, 3},
    };
    for (const auto& goal : goals) {
        SCOPED_TRACE(goal.name);
        EXPECT_EQ(goal.bigLead ? goalWithBit(&player(1, 9), 4, goal.bit) : goalWithBit(nullptr, 0, goal.bit),
                  goal.pick);
    }
    // Two ordinary goals in a row after a big lead. Reading: each moves on from the last ordinary goal's script, as the
    // rule's purpose says (no goal repeats the previous script of its kind) and as the starting memory (both kinds,
    // each with no script yet) needs; compared with the kind two goals ago only, the second could repeat the first.
    EXPECT_EQ(goalWithBit(nullptr, 0, 0), 4) << "the first of two: from the third, one on";
    EXPECT_EQ(goalWithBit(nullptr, 0, 0), 1) << "the second: from the fourth, one on, past the last to the first";
}

}  // namespace
