// Turns the directions for one track of a scene into its events. It keeps the track's time and the actor's place, so
// that a source says "run to" and never works out a facing or a frame.
#pragma once

#include <map>
#include <string>

#include "game/match/rules/formats/scenario_files.h"
#include "tools/mkdata/core/sources.h"

namespace mkdata {

// The words of a line, taken from the front. A wrong or missing one stops the build.
class Words {
public:
    explicit Words(const SourceLine& line) : line_(line) {}

    bool atEnd() const { return next_ == line_.words.size(); }
    // Takes the next word only if it is this one.
    bool take(std::string_view keyword);
    const std::string& word();
    double number(double least, double most);
    void expectEnd() const;

    template <typename Table>
    const typename Table::mapped_type& oneOf(const Table& table) {
        const std::string& name = word();
        const auto found = table.find(name);
        if (found == table.end()) fail("'", name, "' means nothing here");
        return found->second;
    }

    template <typename... Pieces>
    [[noreturn]] void fail(const Pieces&... problem) const {
        mkdata::fail(line_.where, problem...);
    }

private:
    const SourceLine& line_;
    size_t next_ = 0;
};

struct SceneMove {
    int row = 0;
    double speed = 0;  // at which its clip travels, in pitch units a tick
};
using SceneMoves = std::map<std::string, SceneMove>;

struct GroundPoint {
    double x = 0;
    double z = 0;
};

// What a track's points are measured from, and how far their axes are turned.
struct Stage {
    GroundPoint origin;
    double degrees = 0;
};

enum class TrackKind { Actor, Camera, Sound, Ball };

int framesOf(double seconds);

class TrackWriter {
public:
    // Starts the track afresh. `rank` counts the players who share the same directions.
    TrackWriter(ScriptTrack& track, TrackKind kind, int rank, const SceneMoves& moves, const Stage& tunnel);

    void direct(const SourceLine& line);
    bool atTunnel() const { return atTunnel_; }

private:
    void directActor(Words& words);
    void directCamera(Words& words);
    void travel(Words& words, const SceneMove& move);
    void play(const SceneMove& move, double degrees);
    void addPoint(ScriptOpcode opcode, GroundPoint point, double height = 0, int frames = 0);
    void addValue(ScriptOpcode opcode, double value, int frames = 0);
    void add(ScriptOpcode opcode, std::array<double, 3> words, int frames);

    Stage stage() const { return atTunnel_ ? tunnel_ : Stage{}; }
    GroundPoint onPitch(GroundPoint point) const;
    GroundPoint readPoint(Words& words) const;
    int readDuration(Words& words) const;

    ScriptTrack& track_;
    TrackKind kind_;
    int rank_;
    const SceneMoves& moves_;
    Stage tunnel_;

    bool atTunnel_ = false;
    int frame_ = 0;
    GroundPoint place_;
    double facing_ = 0;
};

}  // namespace mkdata
