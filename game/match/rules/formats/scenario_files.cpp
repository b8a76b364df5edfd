/*
 * Converts the table of scenes and the scripts between their packed files and the structures that
 * the match uses, and works out the key that a scene is looked up by. Each reader has a writer
 * that must keep the same order, widths and padding, so a change to one side needs the same change
 * to the other. In a script all events lie in one block ahead of the track headers, which hold
 * only counts, so reading moves two cursors forward together. Files that are too short, or whose
 * values go beyond the limits below, give nullopt instead of a partial result.
 */
#include "game/match/rules/formats/scenario_files.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint8_t kScriptFormat = 0x44;
constexpr size_t kSectionPointers = 7 * 4;  // room that the file leaves for addresses, here and in each track and group
// A track header is thus 2 + 10 = 12 bytes and a group header 1 + 1 + 6 = 8.
constexpr size_t kTrackPadding = 10;
constexpr size_t kGroupPadding = 6;
constexpr size_t kMotionNameWidth = 12;
constexpr size_t kMostGroups = 2;

// Beyond these an event would take the animation or the ball outside what their arithmetic can hold.
constexpr int32_t kFastestAnimation = 16 << 16;
// Applies to each of an event's three words, in both directions from zero.
constexpr int32_t kFarthestBall = 8000;
// In script frames, so 60 of them last four seconds.
constexpr int32_t kLongestKickFrames = 60;

// The fields stand in the order of the file, because the reader fills them by position. `events`
// is the total over the cues and all the tracks, not a count of its own kind.
struct SectionCounts {
    uint16_t cues = 0;
    uint16_t events = 0;
    uint16_t actors = 0;
    uint16_t cameras = 0;
    uint16_t groups = 0;
    uint16_t motions = 0;
};

// Takes 16 bytes, as kEventSize assumes: three words, padding, frame, mode, opcode, padding. The
// braces matter, since they guarantee that the three words are read from left to right.
ScriptEvent readEvent(ByteReader& in) {
    ScriptEvent event{.words = {in.i16(), in.i16(), in.i16()}};
    in.skip(2);
    event.frame = in.i16();
    event.mode = in.i16();
    event.opcode = static_cast<ScriptOpcode>(in.u16());
    in.skip(2);
    return event;
}

void writeEvent(ByteWriter& out, const ScriptEvent& event) {
    for (const int16_t word : event.words) out.i16(word);
    out.zeros(2);
    out.i16(event.frame);
    out.i16(event.mode);
    out.u16(static_cast<uint16_t>(event.opcode));
    out.zeros(2);
}

// The tracks take their events from the one list, in the order of the file.
ScriptTrack takeEvents(ByteReader& events, int32_t count) {
    ScriptTrack track;
    for (int32_t i = 0; i < count && events.ok(); ++i) track.push_back(readEvent(events));
    return track;
}

// The header comes from `in` and its events from `events`. A negative count gives an empty track,
// as the loop in takeEvents() then never runs.
ScriptTrack readTrack(ByteReader& in, ByteReader& events) {
    const int16_t count = in.i16();
    in.skip(kTrackPadding);
    return takeEvents(events, count);
}

std::vector<ScriptTrack> readTracks(ByteReader& in, ByteReader& events, size_t count) {
    std::vector<ScriptTrack> tracks;
    while (tracks.size() < count && in.ok()) tracks.push_back(readTrack(in, events));
    return tracks;
}

// Deals the actors out in file order: with five actors and groups of three and two roles, the
// first group gets actors 0 to 2 and the second 3 and 4.
std::vector<ScriptGroup> readGroups(ByteReader& in, size_t count, std::span<const ScriptTrack> actors) {
    std::vector<ScriptGroup> groups(count);
    for (ScriptGroup& group : groups) {
        group.side = static_cast<SideCondition>(in.u8());
        const size_t roles = in.u8();
        in.skip(kGroupPadding);
        // Must come before the assign below, which would otherwise run past the end of the
        // remaining actors.
        if (roles > actors.size()) in.fail();
        if (!in.ok()) break;
        group.roles.assign(actors.begin(), actors.begin() + roles);
        actors = actors.subspan(roles);
    }
    return groups;
}

// The speed is a 32-bit value with its high half in the second word: words 0 and 16 give exactly
// the limit and pass, while 1 and 16 are one too many. Other opcodes are not limited here.
bool isSoundForActor(const ScriptEvent& event) {
    return event.opcode != ScriptOpcode::AnimationSpeed || (event.value() >= 0 && event.value() <= kFastestAnimation);
}

// A kick must take from 1 to 60 frames. The limit on the words holds for every ball event,
// whatever its opcode.
bool isSoundForBall(const ScriptEvent& event) {
    const bool kick = event.opcode == ScriptOpcode::KickThroughAir || event.opcode == ScriptOpcode::KickAlongGround;
    if (kick && (event.mode < 1 || event.mode > kLongestKickFrames)) return false;
    return std::ranges::all_of(event.words, [](int16_t word) { return std::abs(word) <= kFarthestBall; });
}

// Only a player drives the timeline, so a script without one would never end.
bool isPlayable(const ScenarioScript& script) {
    // Expects at least one group, because front() below has no meaning on an empty list; the
    // caller has refused a count of zero by then. The id must fall in groups 1 to 18: 288 >> 4 is
    // 18 and passes, 304 >> 4 is 19 and does not.
    const auto isSoundRole = [](const ScriptTrack& track) { return std::ranges::all_of(track, isSoundForActor); };
    const auto isSoundGroup = [&](const ScriptGroup& group) { return std::ranges::all_of(group.roles, isSoundRole); };
    const int group = scriptGroupOf(script.id);
    return group > 0 && group < kScriptGroupCount && !script.groups.front().roles.empty() &&
           std::ranges::all_of(script.groups, isSoundGroup) && isSoundRole(script.referee) &&
           std::ranges::all_of(script.ball, isSoundForBall);
}

// For a base of 0x10, a level score gives 0x90 and an unequal one 0x50.
uint32_t scoreMask(uint32_t base, bool level) {
    return base | (level ? kSceneForLevelScores : kSceneForUnequalScores);
}

}  // namespace

// Matches only the plain group ids: a variant such as 33 falls to the default and gets 0. An
// ordinary goal gives 0x2000 | 0x20000 = 0x22000.
uint32_t sceneRequestMask(ScriptId id, const SceneCircumstances& circumstances) {
    switch (id) {
        case ScriptId::WalkOut: return circumstances.friendly ? 0x1 : 0x2;
        case ScriptId::Goal: return 0x2000 | circumstances.goalClass;
        case ScriptId::HumanWins: return 0x60;
        case ScriptId::ComputerWins: return 0x120;
        case ScriptId::WalkOff: return scoreMask(0x10, circumstances.level);
        case ScriptId::SecondWalkOut: return scoreMask(0x8, circumstances.level);
        case ScriptId::KickScored: return 0x14000;
        case ScriptId::KickMissed: return 0x18000;
        case ScriptId::DecidingKickScored: return 0x44000;
        case ScriptId::DecidingKickMissed: return 0x48000;
        case ScriptId::BeforeShootOut: return 0x4;
        case ScriptId::NearMiss: return 0x800;
        case ScriptId::Foul: return 0x10400;
        case ScriptId::Booking: return 0x20400;
        case ScriptId::SendingOff: return 0x40400;
        case ScriptId::WinnersCeremony: return 0x1040;
        case ScriptId::ExtraTimeBreak: return 0x210;
        case ScriptId::LosersCeremony: return 0x1100;
        default: return 0;
    }
}

std::optional<std::vector<ScenarioRecord>> readScenarioTable(ByteSpan file) {
    ByteReader in(file);
    const uint32_t count = in.u32();
    // Checked before the vector is made, so that a damaged count cannot ask for a huge allocation.
    if (count > kMostScenarioRecords) return std::nullopt;
    std::vector<ScenarioRecord> records(count);
    for (ScenarioRecord& record : records) {
        // Braced initialisers are evaluated in order, so the fields must be listed as they lie in
        // the file.
        record = {.name = std::string(in.fixedText(kScenarioNameLength)),
                  .requestMask = in.u32(),
                  .kindMask = in.u32(),
                  .situationMask = in.u32(),
                  .competitionMask = in.u32(),
                  .category = std::string(in.fixedText(kScenarioNameLength))};
    }
    if (!in.ok()) return std::nullopt;
    return records;
}

// The caller must keep to kMostScenarioRecords, since the reader refuses a longer table.
Bytes writeScenarioTable(const std::vector<ScenarioRecord>& records) {
    ByteWriter out;
    out.u32(static_cast<uint32_t>(records.size()));
    for (const ScenarioRecord& record : records) {
        out.fixedText(record.name, kScenarioNameLength);
        out.u32(record.requestMask);
        out.u32(record.kindMask);
        out.u32(record.situationMask);
        out.u32(record.competitionMask);
        out.fixedText(record.category, kScenarioNameLength);
    }
    return out.take();
}

std::optional<ScenarioScript> readScenarioScript(ByteSpan file) {
    constexpr size_t kEventSize = 16;
    ByteReader in(file);
    ScenarioScript script{.id = static_cast<ScriptId>(in.u16())};
    in.skip(2);
    script.flags = in.u32();
    in.skip(4);
    const uint8_t format = in.u8();
    in.skip(1);
    script.lastFrame = in.u16();
    const SectionCounts counts = {in.u16(), in.u16(), in.u16(), in.u16(), in.u16(), in.u16()};
    in.skip(kSectionPointers);
    // Refuses another format or number of groups before any of the sections is read.
    if (format != kScriptFormat || counts.groups == 0 || counts.groups > kMostGroups) return std::nullopt;

    while (script.motions.size() < counts.motions && in.ok()) {
        in.skip(4);
        script.motions.push_back({in.u32(), std::string(in.fixedText(kMotionNameWidth))});
    }
    // Sets the whole event block apart, which leaves `in` at the first track header. From here the
    // order of the calls decides which events each track receives: cues, cameras, actors, referee,
    // ball.
    ByteReader events(in.bytes(counts.events * kEventSize));
    script.cues = takeEvents(events, counts.cues);
    script.cameras = readTracks(in, events, counts.cameras);
    const std::vector<ScriptTrack> actors = readTracks(in, events, counts.actors);
    script.groups = readGroups(in, counts.groups, actors);
    script.referee = readTrack(in, events);
    script.ball = readTrack(in, events);
    // isPlayable() comes last, so it only sees a script that was read in full.
    if (!in.ok() || !events.ok() || !isPlayable(script)) return std::nullopt;
    return script;
}

// Joins all events into one list first, because their total belongs in the header and the block
// precedes the tracks. The list must follow the order in which the reader hands events out.
Bytes writeScenarioScript(const ScenarioScript& script) {
    std::vector<ScriptTrack> tracks = script.cameras;
    for (const ScriptGroup& group : script.groups) tracks.insert(tracks.end(), group.roles.begin(), group.roles.end());
    ScriptTrack events = script.cues;
    const auto append = [&](const ScriptTrack& track) { events.insert(events.end(), track.begin(), track.end()); };
    std::ranges::for_each(tracks, append);
    append(script.referee);
    append(script.ball);

    ByteWriter out;
    const auto writeTrack = [&](const ScriptTrack& track) {
        out.u16(static_cast<uint16_t>(track.size()));
        out.zeros(kTrackPadding);
    };
    out.u16(static_cast<uint16_t>(script.id));
    out.zeros(2);
    out.u32(script.flags);
    out.zeros(4);
    out.u8(kScriptFormat);
    out.zeros(1);
    out.u16(static_cast<uint16_t>(script.lastFrame));
    // In the order of SectionCounts. `tracks` holds cameras and actors together, so two cameras
    // and five actors make seven tracks, and 7 - 2 gives the actors.
    for (const size_t count : {script.cues.size(), events.size(), tracks.size() - script.cameras.size(),
                               script.cameras.size(), script.groups.size(), script.motions.size()}) {
        out.u16(static_cast<uint16_t>(count));
    }
    out.zeros(kSectionPointers);
    for (const ScriptMotion& motion : script.motions) {
        out.zeros(4);
        out.u32(motion.flags);
        out.fixedText(motion.name, kMotionNameWidth);
    }
    for (const ScriptEvent& event : events) writeEvent(out, event);
    std::ranges::for_each(tracks, writeTrack);
    for (const ScriptGroup& group : script.groups) {
        out.u8(static_cast<uint8_t>(group.side));
        out.u8(static_cast<uint8_t>(group.roles.size()));
        out.zeros(kGroupPadding);
    }
    writeTrack(script.referee);
    writeTrack(script.ball);
    return out.take();
}
