// The state of the scene that is playing, shared by the code that casts it, runs its timeline and carries out its
// events.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "game/match/engine/match_team.h"
#include "game/match/motion/move_table.h"
#include "game/match/rules/formats/scenario_files.h"

enum class ScenarioStage { Idle, Starting, Playing, Ending };

// The events of a track that have yet to run.
using PendingEvents = std::span<const ScriptEvent>;

struct SceneParticipant {
    MatchPlayer* player = nullptr;
    PendingEvents events;
};

// Takes a script's points to the pitch.
struct SceneFrame {
    int32_t xFactor = 1;
    int32_t zFactor = 1;
    Vec3 origin;

    Vec3 mirrored(const ScriptEvent& event) const {
        return {event.words[0] * xFactor, event.words[1], event.words[2] * zFactor};
    }
    Vec3 pointOf(const ScriptEvent& event) const { return mirrored(event) + origin; }
};

struct ScenarioRun {
    ScenarioStage stage = ScenarioStage::Idle;
    ScriptId request = ScriptId::None;
    bool closingCeremony = false;
    int32_t ceremonySide = 0;

    std::shared_ptr<const ScenarioScript> script;
    std::vector<MoveListEntry> motions;
    std::optional<int> motionBase;
    int32_t leadingTeam = 0;  // plays the script's first group
    SceneFrame frame;
    const MatchPlayer* focusActor = nullptr;
    MatchPlayer* ballCarrier = nullptr;

    int32_t frameNumber = 0;
    int32_t timeInFrame = 0;  // 16.16 ticks
    std::array<SceneParticipant, kTeamCount * kPlayersPerTeam> participants{};
    bool refereeBound = false;
    PendingEvents cues;
    PendingEvents camera;
    PendingEvents referee;
    PendingEvents ball;
};

inline ScenarioRun scenariorun;

// Which scene, for whom and where.

// ScriptId::None when the request has no scene.
ScriptId sceneForRequest(PlayState request);
// The team (0 or 1) that an actor group's side condition names, or -1 for a code that names none.
int32_t SCN_side(SideCondition condition);
SceneFrame frameForScene(ScriptId id, int32_t leadingTeam);
const MatchPlayer* focusActorOf(ScriptId id);
// His track in his team's group: his line-up position, except that the man whom the scene is about has the second.
size_t SCN_role(const MatchPlayer& player);

// One event of each kind of track. The player is null for the referee.

void runCueEvent(const ScriptEvent& event);
void runCameraEvent(const ScriptEvent& event);
void runActorEvent(const ScriptEvent& event, PlayerMover& mover, MatchPlayer* player);
void runBallEvent(const ScriptEvent& event);
