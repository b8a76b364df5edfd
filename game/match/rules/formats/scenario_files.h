// The files of the scripted scenes, as the data builder writes them and the match reads them: a table that says which
// scripts suit which matches, and the scripts. A script is a set of tracks of timed events, at 15 frames a second.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"

constexpr std::string_view kScenarioTableName = "sctable.sti";
constexpr size_t kScenarioNameLength = 16;  // with the terminator
constexpr size_t kMostScenarioRecords = 204;
constexpr size_t kMostScriptsInGroup = 44;
constexpr int32_t kScriptFramesPerSecond = 15;
constexpr int32_t kTicksPerScriptFrame = 4;

// A group of interchangeable scripts, in bits 4 to 11. With any of the low four bits set, the group's one variant.
enum class ScriptId : uint16_t {
    None = 0,
    WalkOut = 16,
    Goal = 32,
    HumanWins = 48,
    ComputerWins = 64,
    WalkOff = 80,
    SecondWalkOut = 96,
    KickScored = 112,
    KickMissed = 128,
    DecidingKickScored = 144,
    DecidingKickMissed = 160,
    BeforeShootOut = 176,
    NearMiss = 192,
    Foul = 208,
    Booking = 224,
    SendingOff = 240,
    WinnersCeremony = 256,
    ExtraTimeBreak = 272,
    LosersCeremony = 288,
};
constexpr int kScriptGroupCount = 19;  // the first is unused

constexpr int scriptGroupOf(ScriptId id) {
    return static_cast<int>(id) >> 4;
}

constexpr bool isScriptVariant(ScriptId id) {
    return (static_cast<int>(id) & 0xF) != 0;
}

// A script's flags. The goal classes are bits of a request mask too.
constexpr uint32_t kSceneForUnequalScores = 0x40;
constexpr uint32_t kSceneForLevelScores = 0x80;
constexpr uint32_t kGoalSceneConsolation = 0x10000;
constexpr uint32_t kGoalSceneOrdinary = 0x20000;
constexpr uint32_t kGoalSceneBigLead = 0x40000;
constexpr uint32_t kGoalSceneRout = 0x80000;
constexpr uint32_t kGoalSceneClasses = 0xF0000;

// The parts of a situation mask.
constexpr uint32_t kSituationTunnelAtEnd = 0x2;
constexpr uint32_t kSituationTunnelAtSide = 0x4;
constexpr uint32_t kSituationLayouts = 0x6;
constexpr uint32_t kSituationFriendly = 0x8;
constexpr uint32_t kSituationGameTypes = 0x3F8;
constexpr uint32_t kSituationCompetitions = 0x1C00;
constexpr uint32_t kSituationStages = 0xE000;

// The bits of a request mask that a record keeps in its kindMask.
constexpr uint32_t kRequestKindBits = 0xF03C0;

struct SceneCircumstances {
    bool friendly = false;
    bool level = false;
    uint32_t goalClass = kGoalSceneOrdinary;
};

// The key by which the table is searched for a scene.
uint32_t sceneRequestMask(ScriptId id, const SceneCircumstances& circumstances);

struct ScenarioRecord {
    std::string name;  // of the script in the archive
    uint32_t requestMask = 0;
    uint32_t kindMask = 0;
    uint32_t situationMask = 0;
    uint32_t competitionMask = 0;
    std::string category;

    bool operator==(const ScenarioRecord&) const = default;
};

std::optional<std::vector<ScenarioRecord>> readScenarioTable(ByteSpan file);
Bytes writeScenarioTable(const std::vector<ScenarioRecord>& records);

// Which team plays a script's first group of actors. The other team plays the second.
enum class SideCondition : uint8_t {
    Winners = 1,
    Losers = 2,
    Scorers = 3,
    Conceders = 4,
    FirstInLine = 5,
    SecondInLine = 6,
    Home = 7,
    Offenders = 8,  // the opponents of the team that restarts
    Restarters = 9,
    OffendersAgain = 10,
    RestartersAgain = 11,
};

// What an opcode means depends on the kind of track that it is on.
enum class ScriptOpcode : uint16_t {
    PlayMove = 1,
    TurnRate = 2,
    AnimationSpeed = 3,
    GoTo = 4,  // an actor, the camera's eye or the ball
    GoToAgain = 5,
    Place = 6,
    Look = 9,
    LookAgain = 10,
    Eye = 11,
    Zoom = 12,
    ZoomAgain = 13,
    AudioCue = 19,
    Hold = 22,
    TakeBall = 23,
    ReleaseBall = 24,
    FollowActor = 25,
    StopFollowing = 26,
    WatchActor = 27,
    WatchPoint = 28,
    MarkScripted = 29,
    LookOffset = 30,
    KickThroughAir = 31,
    KickAlongGround = 32,
};

struct ScriptEvent {
    // A point; or a 32-bit value in the first two; or a move; or, for the camera, an actor's group + 1 and his number.
    std::array<int16_t, 3> words{};
    int16_t frame = 0;
    int16_t mode = 0;  // the frames that a glide or a kick takes; for an actor, not 0 to walk
    ScriptOpcode opcode{};

    int32_t value() const { return words[1] << 16 | static_cast<uint16_t>(words[0]); }
    int32_t facingDegrees() const { return words[0]; }
    int32_t move() const { return words[1]; }
    int32_t startTick() const { return 2 * (words[2] & 0xFF); }
    int32_t blendTicks() const { return words[2] >> 8 & 0xFF; }

    bool operator==(const ScriptEvent&) const = default;
};

using ScriptTrack = std::vector<ScriptEvent>;  // in the order of their frames

struct ScriptGroup {
    SideCondition side{};
    std::vector<ScriptTrack> roles;

    bool operator==(const ScriptGroup&) const = default;
};

struct ScriptMotion {
    uint32_t flags = 0;
    std::string name;

    bool operator==(const ScriptMotion&) const = default;
};

struct ScenarioScript {
    ScriptId id = ScriptId::None;
    uint32_t flags = 0;
    int32_t lastFrame = 0;
    std::vector<ScriptMotion> motions;  // when there are any, moves are numbered in this list
    ScriptTrack cues;
    std::vector<ScriptTrack> cameras;  // one is chosen at random
    std::vector<ScriptGroup> groups;   // one or two
    ScriptTrack referee;
    ScriptTrack ball;

    bool operator==(const ScenarioScript&) const = default;
};

std::optional<ScenarioScript> readScenarioScript(ByteSpan file);
Bytes writeScenarioScript(const ScenarioScript& script);
