/*
 * Reads the motion sources into ClipScripts, and works out from a script's timing when the ball is
 * met, carried and let go. readMotionScripts loads the poses first, since the keys of the clips
 * refer to them, and then reads each clip file as a group. Within a file a line copies the fields
 * of an earlier line, changes some and is itself kept for later lines to copy. readClip then fills
 * the script in stages through one ClipFields, which remembers what was asked for, so that a
 * misspelt or useless field stops the build.
 */
#include "tools/mkdata/kinds/motion/clip_script.h"

#include <filesystem>
#include <set>

#include "tools/mkdata/kinds/motion/fields.h"

namespace mkdata::motion {
namespace {

constexpr size_t kLongestClipName = 9;
constexpr int kLongestClip = 1022;  // a replay keeps a clip's time in 12 bits
constexpr int kCatchLead = 2;
constexpr int kWindowHalfWidth = 4;
constexpr double kUsualStride = 32;

using FieldSet = std::map<std::string, Field, std::less<>>;

// Hands out a clip's fields, and notices any that nobody asked for.
class ClipFields {
public:
    // Keeps a reference to a script that is still being filled in, so the script must outlive this
    // object. Messages name the row as soon as readRows has stored it, and the clip until then.
    ClipFields(FieldSet fields, const ClipScript& script) : fields_(std::move(fields)), script_(script) {}

    const Field* find(const std::string& name) {
        // The name counts as asked for even if the clip lacks it, so an optional field needs no
        // other mention to be accepted.
        asked_.insert(name);
        const auto found = fields_.find(name);
        return found == fields_.end() ? nullptr : &found->second;
    }

    const Field& operator[](const std::string& name) {
        const Field* field = find(name);
        if (!field) fail(script_.where, script_.title(), " lacks \"", name, "\"");
        return *field;
    }

    std::optional<double> number(const std::string& name, double scale = 1) {
        const Field* field = find(name);
        return field ? std::optional(field->number() * scale) : std::nullopt;
    }

    std::optional<Vector> vector(const std::string& name) {
        const Field* field = find(name);
        if (!field) return std::nullopt;
        const std::vector<double> values = field->numbers(3, 3);
        return Vector(values[0], values[1], values[2]);
    }

    // The names' order matters: "no" is position 0 and so false, "yes" is 1 and so true.
    bool flag(const std::string& name) { return find(name) && (*this)[name].choice({"no", "yes"}); }

    // A number of ticks, or A, N, D or L with one added or taken away.
    double timeFrom(std::string_view text, const Location& where) {
        // With A=20, "A+4" gives 24 and "A-6" gives 14. Text that starts with another letter, or
        // is empty, goes to parseNumber, which refuses it.
        const std::string letter(text.substr(0, 1));
        if (letter != "A" && letter != "N" && letter != "D" && letter != "L") return parseNumber(text, where);
        // The lookup marks the letter as asked for, so a clip may give N just to time its keys,
        // even when its timing has no release.
        const Field& named = (*this)[letter];
        // L alone may be written in terms of another letter, as in L=D-8, and is worked out by a
        // second call. L=L+2 would call itself without end, so it stops here.
        if (named.value.starts_with(letter)) fail(where, letter, " is given by itself");
        const double base = letter == "L" ? timeFrom(named.value, where) : named.number();
        return base + (text.size() > 1 ? parseNumber(text.substr(1), where) : 0);
    }

    std::vector<double> times(const std::string& name) {
        std::vector<double> values;
        if (const Field* field = find(name)) {
            for (const std::string& part : splitAt(field->value, ',')) values.push_back(timeFrom(part, field->where));
        }
        return values;
    }

    std::optional<double> time(const std::string& name) {
        const Field* field = find(name);
        return field ? std::optional(timeFrom(field->value, field->where)) : std::nullopt;
    }

    // Without the field the result is `usual`, whose default runs from 0 to -1 and so holds no
    // time from 0 on, nor any before.
    TimeSpan span(const std::string& name, TimeSpan usual = {}) {
        const std::vector<double> ends = times(name);
        if (!ends.empty() && ends.size() != 2) fail(script_.where, name, " takes a start and an end");
        return ends.empty() ? usual : TimeSpan{ends[0], ends[1]};
    }

    void refuseTheRest() const {
        for (const auto& [name, field] : fields_) {
            if (!asked_.contains(name)) fail(field.where, script_.title(), " has no use for \"", name, "\"");
        }
    }

private:
    FieldSet fields_;
    const ClipScript& script_;
    std::set<std::string> asked_{"L", "pose"};  // a family may offer these to keys that a clip replaces
};

// The range is tested before the cast, so the result can index a table of kMoveRowCount rows.
MoveId parseRow(std::string_view text, const Location& where) {
    const double row = parseNumber(text, where);
    if (row < 0 || row >= kMoveRowCount) fail(where, "there is no row ", text);
    return static_cast<MoveId>(row);
}

std::vector<MoveId> parseRowPair(const Field& field) {
    std::vector<MoveId> rows;
    for (const std::string& part : splitAt(field.value, '/')) rows.push_back(parseRow(part, field.where));
    if (rows.size() > 2) fail(field.where, "a clip serves one row and its twin");
    return rows;
}

void readRows(ClipScript& script, ClipFields& fields) {
    // A clip without "rows" keeps an empty list, and one without "then" goes on to MoveId::Stand.
    if (const Field* rows = fields.find("rows")) script.rows = parseRowPair(*rows);
    if (const Field* then = fields.find("then")) script.followOns = parseRowPair(*then);
    // The cast takes the position in this list as the enum's value, so the names must stay in the
    // order of PlayStyle. The lists for Timing and Striker below depend on their enums in the same
    // way.
    if (const Field* play = fields.find("play"))
        script.play = PlayStyle{play->choice({"move", "turn", "gait", "loop"})};
    script.facingOffset = static_cast<int>(fields.number("offset").value_or(0));
    if (const auto blend = fields.number("blend")) script.blend = static_cast<int>(*blend);
}

void readTimes(ClipScript& script, ClipFields& fields) {
    if (const Field* timing = fields.find("timing")) {
        script.timing =
            Timing{timing->choice({"none", "strike", "throw", "carry", "window", "catch", "hold", "reach"})};
    }
    script.duration = static_cast<int>(fields["D"].number());
    if (script.duration < 2 || script.duration > kLongestClip) fail(script.where, script.title(), " has a bad length");
    // Without an action the field stays -1, which hasAction tests. An A that the clip gives all
    // the same is refused at the end, unless another time is written in terms of it.
    if (script.timing != Timing::None && script.timing != Timing::Hold) {
        script.action = static_cast<int>(fields["A"].number());
        if (script.action <= 0 || script.action >= script.duration) {
            fail(script.where, script.title(), " has its action outside the clip");
        }
    }
    if (script.timing == Timing::Carry) script.release = static_cast<int>(fields["N"].number());
}

void readTravel(ClipScript& script, ClipFields& fields) {
    const double duration = script.duration;
    // "speed" sets both ends and "in" and "out" then replace one each: speed=3 out=1 enters at 3
    // and leaves at 1. With none of them the entry speed stays empty, which RootPath tells apart
    // from a given 0 when there is an action.
    if (const auto speed = fields.number("speed")) script.entrySpeed = script.exitSpeed = *speed;
    if (const auto speed = fields.number("in")) script.entrySpeed = speed;
    script.exitSpeed = fields.number("out").value_or(script.exitSpeed);
    script.direction = fields.number("dir", kDegreesPerDirection).value_or(0);
    script.exitDirection = fields.number("outdir", kDegreesPerDirection);
    script.turn = fields.number("turn", kDegreesPerDirection).value_or(0);
    // A clip of 40 ticks by default turns from 0 to 32 and reaches its exit speed at 34, which
    // leaves its last ticks steady.
    script.turning = fields.span("turning", {0, duration - 8});
    script.settledBy = fields.time("by").value_or(duration - 6);
    script.sideShift = fields.number("aside").value_or(0);
    script.onTheSpot = fields.flag("spot");

    script.stride = fields.time("stride").value_or(kUsualStride);
    // Footwork divides by the stride, so zero must not get through.
    if (script.stride <= 0) fail(script.where, script.title(), " has a bad stride");
    // By default the left foot is in the middle of a stance at the action, or at 0 if there is
    // none.
    script.leftFootDown = fields.time("step").value_or(std::max(script.action, 0));
    script.rightFootLag = fields.number("lag").value_or(script.rightFootLag);
}

// Keys are written as pose@time, and the time is 0 when left out. With A=20, the times of
// "*,x@A-6,y@A" are 0, 14 and 20, and the star stands for the pose named by the "pose" field.
void readKeys(ClipScript& script, ClipFields& fields, const PoseBook& poses) {
    const Field& keys = fields["keys"];
    for (const std::string& key : splitAt(keys.value, ',')) {
        const std::vector<std::string> parts = splitAt(key, '@');
        const double time = parts.size() > 1 ? fields.timeFrom(parts[1], keys.where) : 0;
        // Times must rise strictly, so two keys at the same tick are refused, and so is a later
        // key without a time.
        if (!script.keys.empty() && time <= script.keys.back().time) {
            fail(script.where, script.title(), " has its key ", key, " out of order");
        }
        script.keys.push_back({time, findPose(poses, parts[0] == "*" ? fields["pose"].value : parts[0], keys.where)});
    }
}

void readBall(ClipScript& script, ClipFields& fields) {
    if (const Field* with = fields.find("with")) {
        script.striker = Striker{
            with->choice({"none", "lfoot", "rfoot", "lhand", "rhand", "hands", "head", "chest", "lshoulder", "rknee"})};
    }
    const std::optional<Vector> ball = fields.vector("P");
    // hasAction is settled by readTimes, which must therefore run before this.
    if (script.hasAction() && (!ball || script.striker == Striker::None)) {
        fail(script.where, script.title(), " must say where the ball is met, and with what");
    }
    script.ball = ball.value_or(Vector{});
    script.aim = fields.vector("aim");
    script.strikeVelocity = fields.vector("velocity").value_or(Vector{});
    script.grip = fields.number("grip").value_or(0);
    script.bodyStays = fields.flag("stay");
    script.ballRidesStriker = fields.flag("ride");
    script.ballEnd = fields.vector("ends");
    script.dropTime = fields.time("drop");
    script.bounces = fields.times("bounces");
    script.reaching = fields.span("reaching");
    script.showingCard = fields.span("card");
}

// The order of the calls matters. readRows comes first so that later messages can name the row,
// readTimes comes before the stages that use the duration, the action or the timing, and
// refuseTheRest comes last, when all the wanted fields have been asked for.
ClipScript readClip(const SourceLine& line, FieldSet fieldSet, const PoseBook& poses) {
    ClipScript script{.name = line.words[0], .where = line.where};
    if (script.name.size() > kLongestClipName) fail(line.where, "the clip name ", script.name, " is too long");
    ClipFields fields(std::move(fieldSet), script);
    readRows(script, fields);
    readTimes(script, fields);
    readTravel(script, fields);
    readKeys(script, fields, poses);
    readBall(script, fields);
    fields.refuseTheRest();
    return script;
}

// A line takes over the fields of its family, or of an earlier clip, and then gives its own.
ClipGroup readGroup(Sources& sources, const std::string& path, const PoseBook& poses) {
    ClipGroup group{.name = std::filesystem::path(path).stem()};
    // The family "-" has no fields, and gives the first line of a file something to start from.
    // Families don't carry over from one file to the next.
    std::map<std::string, FieldSet> families{{"-", {}}};
    for (const SourceLine& line : sources.lines(path)) {
        if (line.words.size() < 2 || !families.contains(line.words[1])) fail(line.where, "expected a known family");
        FieldSet fields = families[line.words[1]];
        // Rows belong to the line that gives them. If they were inherited, a clip built on another
        // would claim the same rows.
        fields.erase("rows");
        for (const Field& field : parseFields(std::span(line.words).subspan(2), line.where)) fields[field.name] = field;
        // Stored before the fields are moved into readClip below, and after the look-up above, so
        // a line can build on earlier lines but not on itself.
        families[line.words[0]] = fields;
        // A capital first letter makes a clip. Other lines serve just as families.
        const bool isClip = line.words[0][0] >= 'A' && line.words[0][0] <= 'Z';
        if (isClip) group.clips.push_back(readClip(line, std::move(fields), poses));
    }
    return group;
}

std::vector<MoveId> readSpareRows(Sources& sources) {
    std::vector<MoveId> rows;
    for (const SourceLine& line : sources.lines("motion/spare_rows.txt")) {
        for (const std::string& word : line.words) {
            // "12-15" gives 12, 13, 14 and 15. A word without a dash has one part, which is both
            // front and back, and so gives one row.
            const std::vector<std::string> ends = splitAt(word, '-');
            const auto last = static_cast<int>(parseRow(ends.back(), line.where));
            for (auto row = static_cast<int>(parseRow(ends.front(), line.where)); row <= last; ++row) {
                rows.push_back(static_cast<MoveId>(row));
            }
        }
    }
    return rows;
}

}  // namespace

// With the action at 40, a window opens at 36, a catch begins at 38 and a strike meets the ball at
// 40.
int ClipScript::contactTime() const {
    switch (timing) {
        case Timing::None: return -1;
        case Timing::Throw:
        case Timing::Hold: return 0;
        case Timing::Window: return action - kWindowHalfWidth;
        case Timing::Catch: return action - kCatchLead;
        default: return action;
    }
}

// The result is -1 where the ball isn't let go within the clip, and carrying then runs on to the
// clip's end.
int ClipScript::endNearTime() const {
    switch (timing) {
        case Timing::Strike:
        case Timing::Throw: return action;
        case Timing::Carry: return release;
        case Timing::Window: return action + kWindowHalfWidth;
        default: return -1;
    }
}

// A catch at 40 in a clip of 60 ticks carries from 38 to 60, while a strike at 40 holds the single
// tick 40. Without a timing the span holds nothing.
TimeSpan ClipScript::carrying() const {
    if (timing == Timing::None) return {};
    return {static_cast<double>(contactTime()), static_cast<double>(endNearTime() < 0 ? duration : endNearTime())};
}

std::string ClipScript::title() const {
    return rows.empty() ? concat("clip ", name) : concat("row ", static_cast<int>(rows[0]), " (", name, ")");
}

MotionScripts readMotionScripts(Sources& sources) {
    const PoseBook poses = readPoses(sources.lines("motion/poses.txt"));
    MotionScripts scripts{.spareRows = readSpareRows(sources)};
    for (const std::string& path : sources.list("motion/clips", ".txt")) {
        scripts.groups.push_back(readGroup(sources, path, poses));
    }
    return scripts;
}

}  // namespace mkdata::motion
