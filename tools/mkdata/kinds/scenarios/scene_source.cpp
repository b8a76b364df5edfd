/*
 * Reads a scene's source line by line into a script for the match. A line is an include, a heading
 * that sets a property of the whole scene, a heading that opens one or more tracks, or a direction
 * for the tracks opened last. Directions are passed to TrackWriters, which turn them into timed
 * events in the script's tracks. When all is read, finish() checks that the scene is complete and
 * hands it over. The table of moves is read separately, beforehand, and shared by all scenes.
 */
#include "tools/mkdata/kinds/scenarios/scene_source.h"

#include <algorithm>

#include "game/match/motion/move_id.h"

namespace mkdata {
namespace {

constexpr size_t kRolesInTeam = 11;
// The scene itself is at depth 0, so parts can nest four deep, and an include within the fourth is
// refused. This is also what ends a circle of includes.
constexpr int kDeepestInclude = 4;

const std::map<std::string_view, ScriptId> kSceneIds = {
    {"walk-out", ScriptId::WalkOut},
    {"goal", ScriptId::Goal},
    {"human-wins", ScriptId::HumanWins},
    {"computer-wins", ScriptId::ComputerWins},
    {"walk-off", ScriptId::WalkOff},
    {"second-walk-out", ScriptId::SecondWalkOut},
    {"kick-scored", ScriptId::KickScored},
    {"kick-missed", ScriptId::KickMissed},
    {"deciding-kick-scored", ScriptId::DecidingKickScored},
    {"deciding-kick-missed", ScriptId::DecidingKickMissed},
    {"before-shoot-out", ScriptId::BeforeShootOut},
    {"near-miss", ScriptId::NearMiss},
    {"foul", ScriptId::Foul},
    {"booking", ScriptId::Booking},
    {"sending-off", ScriptId::SendingOff},
    {"winners-ceremony", ScriptId::WinnersCeremony},
    {"extra-time-break", ScriptId::ExtraTimeBreak},
    {"losers-ceremony", ScriptId::LosersCeremony},
};

const std::map<std::string_view, SideCondition> kCasts = {
    {"winners", SideCondition::Winners},
    {"losers", SideCondition::Losers},
    {"scorers", SideCondition::Scorers},
    {"first-in-line", SideCondition::FirstInLine},
    {"home", SideCondition::Home},
    {"offenders", SideCondition::Offenders},
    {"restarters", SideCondition::Restarters},
};

// These are flags, and a scene may name several on its "suits" lines.
const std::map<std::string_view, uint32_t> kOccasions = {
    {"level", kSceneForLevelScores},        {"unequal", kSceneForUnequalScores}, {"ordinary", kGoalSceneOrdinary},
    {"consolation", kGoalSceneConsolation}, {"big-lead", kGoalSceneBigLead},     {"rout", kGoalSceneRout},
};

// Reads a single scene: construct, call readFile() once for the top file, then finish(). The
// writers point into scene_, so its tracks must stay where they are while a writer is in use.
class SceneReader {
public:
    SceneReader(Sources& sources, const SceneMoves& moves, const Stage& tunnel)
        : sources_(sources), moves_(moves), tunnel_(tunnel) {
        // Both teams get their eleven empty tracks at once. The lists are not resized later, so
        // writers can refer to single tracks, and finish() can tell an unused role by its empty
        // track.
        scene_.script.groups.assign(2, {.roles = std::vector<ScriptTrack>(kRolesInTeam)});
    }

    // An included part acts as if its lines stood in place of the include. The open tracks stay
    // open across it, so a part may begin with directions, and a heading inside it still holds
    // after it ends.
    void readFile(const std::string& path, int depth = 0) {
        for (const SourceLine& line : sources_.lines(path)) {
            Words words(line);
            if (words.take("include")) {
                if (depth == kDeepestInclude) words.fail("the parts include each other");
                readFile("scenarios/parts/" + words.word() + ".txt", depth + 1);
            } else if (!readHeading(words) && !openTracks(words)) {
                // The heading tests take no word unless one matches. The writers still get the
                // whole line rather than `words`, as each parses it for itself and checks its end,
                // which is why the check below is skipped.
                direct(line);
                continue;
            }
            words.expectEnd();
        }
    }

    Scene finish(const Location& where) {
        const ScenarioScript& script = scene_.script;
        // Unset values show by their defaults. "length" allows no less than one second, so a frame
        // count of 0 means that the line was absent.
        if (script.id == ScriptId::None || script.lastFrame == 0 || script.groups[0].side == SideCondition{} ||
            script.cameras.empty()) {
            fail(where, "a scene needs the lines 'scene', 'cast', 'length' and 'camera'");
        }
        // This covers both teams: all 22 roles need at least one event.
        for (const ScriptGroup& group : script.groups) {
            if (std::ranges::any_of(group.roles, &ScriptTrack::empty)) fail(where, "every player needs a part");
        }
        // Moves the scene out, so the reader is spent afterwards.
        return std::move(scene_);
    }

private:
    // Returns false, with nothing consumed, if the line is no heading of this kind, so that the
    // next reader can try it.
    bool readHeading(Words& words) {
        ScenarioScript& script = scene_.script;
        if (words.take("scene")) {
            script.id = words.oneOf(kSceneIds);
        } else if (words.take("cast")) {
            script.groups[0].side = words.oneOf(kCasts);
        } else if (words.take("length")) {
            script.lastFrame = framesOf(words.number(1, 60));
        } else if (words.take("suits")) {
            while (!words.atEnd()) script.flags |= words.oneOf(kOccasions);
        } else {
            return false;
        }
        return true;
    }

    // Opening a track replaces the current writers, and the new writer clears the track. Naming a
    // role again therefore starts it afresh.
    bool openTracks(Words& words) {
        ScenarioScript& script = scene_.script;
        if (words.take("first")) return openRoles(words, script.groups[0]);
        if (words.take("second")) return openRoles(words, script.groups[1]);
        if (words.take("referee")) return openTrack(script.referee, TrackKind::Actor);
        // Each "camera" line adds another track, unlike the other headings, which go back to the
        // same one. Growing the list may move the older cameras, but openTrack drops the writer
        // that refers to one before it is used again.
        if (words.take("camera")) return openTrack(script.cameras.emplace_back(), TrackKind::Camera);
        if (words.take("sound")) return openTrack(script.cues, TrackKind::Sound);
        return words.take("ball") && openTrack(script.ball, TrackKind::Ball);
    }

    bool openTrack(ScriptTrack& track, TrackKind kind) {
        writers_.clear();
        writers_.emplace_back(track, kind, 0, moves_, tunnel_);
        return true;
    }

    // Roles opened together share their directions but differ in rank, counted from the first:
    // "first 4 to 6" gives roles 4, 5 and 6 the ranks 0, 1 and 2. Without "to" a single role is
    // opened.
    bool openRoles(Words& words, ScriptGroup& group) {
        writers_.clear();
        const auto first = static_cast<int>(words.number(0, kRolesInTeam - 1));
        const auto last = words.take("to") ? static_cast<int>(words.number(first, kRolesInTeam - 1)) : first;
        for (int role = first; role <= last; ++role) {
            writers_.emplace_back(group.roles[role], TrackKind::Actor, role - first, moves_, tunnel_);
        }
        return true;
    }

    void direct(const SourceLine& line) {
        if (writers_.empty()) fail(line.where, "'", line.words.front(), "' belongs to no track");
        // Each writer reads the line separately, since its rank can change the numbers. One use of
        // the tunnel by any of them marks the scene for good.
        for (TrackWriter& writer : writers_) {
            writer.direct(line);
            scene_.usesTunnel |= writer.atTunnel();
        }
    }

    Sources& sources_;
    const SceneMoves& moves_;
    Stage tunnel_;
    Scene scene_;
    std::vector<TrackWriter> writers_;  // of the tracks that the last heading opened
};

}  // namespace

SceneMoves readSceneMoves(Sources& sources) {
    SceneMoves moves;
    for (const SourceLine& line : sources.lines("scenarios/moves.txt")) {
        Words words(line);
        // A name that occurs again overwrites the same entry. The speed may be left out, and
        // travel() refuses a move whose speed is 0.
        SceneMove& move = moves[words.word()];
        move.row = static_cast<int>(words.number(0, kMoveRowCount - 1));
        if (!words.atEnd()) move.speed = words.number(0.1, 12);
        words.expectEnd();
    }
    return moves;
}

Scene readScene(Sources& sources, const std::string& path, const SceneMoves& moves, const Stage& tunnel) {
    SceneReader reader(sources, moves, tunnel);
    reader.readFile(path);
    return reader.finish(sources.locate(path));
}

}  // namespace mkdata
