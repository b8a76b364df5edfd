/*
 * Turns the directions of one track into script events. Words walks along a source line and
 * reports whatever it cannot read; TrackWriter acts on the words and keeps the track's clock, the
 * actor's place and facing, and whether points count from the centre or the tunnel. Waits, timed
 * moves and journeys advance the clock, and an event is stamped with the clock's current frame.
 * Points pass through onPitch() before they are stored. Several writers may read the same line,
 * each with its own rank.
 */
#include "tools/mkdata/kinds/scenarios/track_writer.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace mkdata {
namespace {

constexpr double kFarthestPoint = 4000;
constexpr double kLongestSeconds = 60;
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr int kBlendTicks = 10;

// The angle is 0 along z and 90 along x, hence the swapped arguments: from (0, 0) to (10, 0) is
// 90. The result is whole but may be negative; play() brings it into range.
double degreesTowards(GroundPoint from, GroundPoint to) {
    return std::round(std::atan2(to.x - from.x, to.z - from.z) / kRadiansPerDegree);
}

double readCoordinate(Words& words) {
    return words.number(-kFarthestPoint, kFarthestPoint);
}

// A result of 0 means no glide, and cannot be confused with a written one, which lasts at least
// 0.1 seconds.
int readGlide(Words& words) {
    return words.take("over") ? framesOf(words.number(0.1, kLongestSeconds)) : 0;
}

}  // namespace

// Moves on only if the keyword matches, so callers can try one after another, even at the end of
// the line.
bool Words::take(std::string_view keyword) {
    if (atEnd() || line_.words[next_] != keyword) return false;
    ++next_;
    return true;
}

const std::string& Words::word() {
    if (atEnd()) fail("the line ends too soon");
    return line_.words[next_++];
}

double Words::number(double least, double most) {
    const std::string& text = word();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number, so "3x" fails. The range is tested by negating a success,
    // because from_chars accepts "nan" and every comparison with that is false.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= least && value <= most)) {
        fail("'", text, "' should be a number from ", least, " to ", most);
    }
    return value;
}

void Words::expectEnd() const {
    if (!atEnd()) fail("'", line_.words[next_], "' means nothing here");
}

int framesOf(double seconds) {
    return static_cast<int>(std::lround(seconds * kScriptFramesPerSecond));
}

TrackWriter::TrackWriter(ScriptTrack& track, TrackKind kind, int rank, const SceneMoves& moves, const Stage& tunnel)
    : track_(track), kind_(kind), rank_(rank), moves_(moves), tunnel_(tunnel) {
    track_.clear();
}

// A line that no branch takes still has its first word unread, so the closing expectEnd() reports
// it.
void TrackWriter::direct(const SourceLine& line) {
    Words words(line);
    if (words.take("from")) {
        // Holds for the points and facings of this track until the next "from".
        atTunnel_ = words.oneOf(std::map<std::string_view, bool>{{"tunnel", true}, {"centre", false}});
    } else if (words.take("wait")) {
        frame_ += readDuration(words);
    } else if (kind_ == TrackKind::Actor) {
        directActor(words);
    } else if (kind_ == TrackKind::Camera) {
        directCamera(words);
    } else if (kind_ == TrackKind::Sound && words.take("cue")) {
        addValue(ScriptOpcode::AudioCue, words.number(1, 30));
    } else if (kind_ == TrackKind::Ball && words.take("at")) {
        addPoint(ScriptOpcode::GoTo, readPoint(words));
    }
    words.expectEnd();
}

void TrackWriter::directActor(Words& words) {
    if (words.take("at")) {
        place_ = readPoint(words);
        return addPoint(ScriptOpcode::Place, place_);
    }
    // play() looks at the last event and travel() measures from place_, so both need a placing
    // first.
    if (track_.empty()) words.fail("an actor starts with 'at'");
    const SceneMove& move = words.oneOf(moves_);
    // travel() takes the facing from the way itself, so the choices below do not apply.
    if (words.take("to")) return travel(words, move);
    // The angle is relative to the stage. On a stage turned by 56 degrees, "facing 350" becomes
    // 406, which play() stores as 46.
    if (words.take("facing")) facing_ = words.number(0, 360) + stage().degrees;
    if (words.take("towards")) facing_ = degreesTowards(place_, readPoint(words));
    play(move, facing_);
    // Without "for" the clock stands still, and the next event falls on the same frame.
    if (words.take("for")) frame_ += readDuration(words);
}

// A scripted move cannot be steered: it is played at one facing for as many frames as the way takes.
void TrackWriter::travel(Words& words, const SceneMove& move) {
    if (move.speed == 0) words.fail("this move goes nowhere");
    const GroundPoint target = readPoint(words);
    const double stride = move.speed * kTicksPerScriptFrame;
    // The journey lasts a whole number of frames, so it may end a little off the target. With a
    // stride of 10 and a distance of 104 it takes 10 frames and covers 100.
    const double frames = std::round(std::hypot(target.x - place_.x, target.z - place_.z) / stride);
    facing_ = degreesTowards(place_, target);
    play(move, facing_);
    // Records where the player really ends up, not the target, so that the next move starts from
    // there and errors do not add up.
    place_.x += frames * stride * std::sin(facing_ * kRadiansPerDegree);
    place_.z += frames * stride * std::cos(facing_ * kRadiansPerDegree);
    frame_ += static_cast<int>(frames);
}

// Players who share their directions start at different points of the clip, so that they do not move as one.
void TrackWriter::play(const SceneMove& move, double degrees) {
    // Ranks 0 to 3 start at 0, 5, 10 and 2. As 5 and 13 have no common factor, all eleven roles of
    // a team get different values.
    const int halfStartTick = rank_ * 5 % 13;
    // Just after a placing there is no earlier move to blend from.
    const int blend = track_.back().opcode == ScriptOpcode::Place ? 0 : kBlendTicks;
    // One word carries two values, the blend in the upper byte and the start in the lower, which
    // never exceeds 12: 10 and 5 give 2565. Adding 360 first makes a negative angle positive, so
    // -90 becomes 270.
    add(ScriptOpcode::PlayMove,
        {std::fmod(degrees + 360, 360), static_cast<double>(move.row), static_cast<double>(blend << 8 | halfStartTick)},
        0);
}

void TrackWriter::directCamera(Words& words) {
    if (words.take("zoom")) {
        const double degrees = words.number(5, 45);
        return addValue(ScriptOpcode::Zoom, degrees, readGlide(words));
    }
    const ScriptOpcode opcode = words.oneOf(
        std::map<std::string_view, ScriptOpcode>{{"eye", ScriptOpcode::GoTo}, {"look", ScriptOpcode::Look}});
    // The source gives x, height, z. They are read in separate statements to keep that order, and
    // only x and z are turned with the stage.
    const double x = readCoordinate(words);
    const double height = readCoordinate(words);
    const GroundPoint point = onPitch({x, readCoordinate(words)});
    addPoint(opcode, point, height, readGlide(words));
}

void TrackWriter::addPoint(ScriptOpcode opcode, GroundPoint point, double height, int frames) {
    add(opcode, {point.x, height, point.z}, frames);
}

void TrackWriter::addValue(ScriptOpcode opcode, double value, int frames) {
    add(opcode, {value, 0, 0}, frames);
}

// The length of a glide travels in the event's `mode`. All values are rounded to whole 16-bit
// numbers here, so fractions survive up to this point.
void TrackWriter::add(ScriptOpcode opcode, std::array<double, 3> words, int frames) {
    ScriptEvent event{.frame = static_cast<int16_t>(frame_), .mode = static_cast<int16_t>(frames), .opcode = opcode};
    for (size_t i = 0; i < words.size(); ++i) event.words[i] = static_cast<int16_t>(std::lround(words[i]));
    track_.push_back(event);
}

// Turns the point about the stage's origin in the same sense as facings: at 90 degrees a point 10
// along z lands 10 along x. This is why a facing needs only the stage's degrees added.
GroundPoint TrackWriter::onPitch(GroundPoint point) const {
    const auto [origin, degrees] = stage();
    const double sine = std::sin(degrees * kRadiansPerDegree);
    const double cosine = std::cos(degrees * kRadiansPerDegree);
    return {origin.x + point.x * cosine + point.z * sine, origin.z - point.x * sine + point.z * cosine};
}

GroundPoint TrackWriter::readPoint(Words& words) const {
    // Braces fix the order of evaluation, so x is read before z.
    GroundPoint point = {readCoordinate(words), readCoordinate(words)};
    if (words.take("each")) {
        // "at 0 0 each 50 0" puts rank 3 at x 150. The spacing is added before the turn, so a row
        // of players turns with the stage.
        point.x += rank_ * readCoordinate(words);
        point.z += rank_ * readCoordinate(words);
    }
    return onPitch(point);
}

int TrackWriter::readDuration(Words& words) const {
    double seconds = words.number(0, kLongestSeconds);
    // Staggers the group: "wait 1 each 0.5" is 2 seconds for rank 2. Rounding to frames happens
    // once, on the sum.
    if (words.take("each")) seconds += rank_ * words.number(0, kLongestSeconds);
    return framesOf(seconds);
}

}  // namespace mkdata
