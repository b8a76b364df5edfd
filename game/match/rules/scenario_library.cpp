/*
 * Keeps the table of scenario records and the registered scripts, and picks from both at random
 * within what suits the match. SCN_situation boils the match settings and the tunnel's place down
 * to a mask, against which records are filtered. SCN_choose then picks a record for a scene and
 * leaves its request mask behind. SCN_pick picks among the scripts registered in the scene's group
 * and reads the goal class from that mask, so for a goal SCN_choose has to come first. All of this
 * shares the one `library` object, which also remembers earlier picks to vary the scenes.
 */
#include "game/match/rules/scenario_library.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/engine/event_log.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/rules/scenario.h"

namespace {

constexpr std::string_view kCoreCategory = "CORE";
constexpr size_t kMostListed = 200;
constexpr size_t kMostCandidates = 75;
// Taken out of the situation before searchForScene compares it whole, so a record lacking these
// bits can still count as a full match.
constexpr uint32_t kBitsLeftOutOfSceneSearch = 0x1300;

// `source` is only compared, to recognise the bytes when they are unregistered. The script is
// shared, so a scene that holds it can play on after its entry is gone.
struct LoadedScript {
    const uint8_t* source = nullptr;
    std::shared_ptr<const ScenarioScript> script;
};

// Members are numbered from 1.
struct LoadedGroup {
    LoadedScript variant;
    std::vector<LoadedScript> members;
    size_t lastPick = 0;

    // `number` must lie between 1 and the size; 0 would wrap round and read outside the vector.
    const ScenarioScript& member(size_t number) const { return *members[number - 1].script; }
    // Wraps from the last member to the first: of 4 members, two steps after 3 is 1. The group
    // must not be empty.
    size_t after(size_t number, size_t steps) const { return (number + steps - 1) % members.size() + 1; }
};

// A member of 0 means no pick yet, and one step after it is member 1.
struct GoalPick {
    uint32_t goalClass = 0;
    size_t member = 0;
};

struct ScenarioLibrary {
    std::vector<ScenarioRecord> table;
    uint32_t situation = 0;
    uint32_t requestMask = 0;
    std::array<LoadedGroup, kScriptGroupCount> groups;
    std::array<GoalPick, 2> goalPicks = {{{kGoalSceneOrdinary}, {kGoalSceneConsolation}}};  // the latest first
} library;

uint32_t cupSituation() {
    constexpr std::array<uint32_t, 3> kCups = {0x1200, 0x600, 0xA00};
    // The three listed masks all contain 0x200, so an index past the table keeps what they have in
    // common.
    return matchsettings.cupIndex < kCups.size() ? kCups[matchsettings.cupIndex] : 0x200;
}

uint32_t gameTypeSituation() {
    if (matchsettings.gametype <= GameType::ShootOut) return kSituationFriendly;
    if (matchsettings.gametype == GameType::TargetScore) return 0x10;
    if (matchsettings.gametype == GameType::SuperLeague) return 0x100;
    if (matchsettings.gametype != GameType::Season) return 0;
    switch (matchsettings.competitionType) {
        case CompetitionType::CustomLeague: return 0x40;
        case CompetitionType::CustomCup: return 0x20;
        case CompetitionType::League: return 0x80;
        case CompetitionType::Cup: return cupSituation();
    }
    return 0;
}

uint32_t stageSituation() {
    if (matchsettings.stage == StageType::League) return 0x4000;
    return matchsettings.stage == StageType::Final ? 0x2000 : 0x8000;
}

bool suitsCompetition(const ScenarioRecord& record) {
    const uint32_t competition = library.situation & kSituationCompetitions;
    // Outside the competitions the situation has none of these bits, and then every record passes.
    return competition == 0 || (record.competitionMask & competition) != 0;
}

bool suitsMatch(const ScenarioRecord& record) {
    const uint32_t shared = record.situationMask & library.situation;
    // Each family of bits must overlap by itself; a record for the right game type but the wrong
    // stage is refused.
    return (shared & kSituationGameTypes) && (shared & kSituationLayouts) && (shared & kSituationStages) &&
           suitsCompetition(record);
}

bool isCore(const ScenarioRecord& record) {
    return record.category == kCoreCategory;
}

// Keeps the table's order and ignores whatever comes after the limit. The list points into
// library.table, so it is good only until another table is loaded.
ScenarioList recordsWhere(size_t most, auto wanted) {
    ScenarioList list;
    for (const ScenarioRecord& record : library.table) {
        if (list.size() < most && wanted(record)) list.push_back(&record);
    }
    return list;
}

// The candidates that suit best: the whole situation, else the kind of match, else the request alone.
ScenarioList searchForScene(uint32_t mask) {
    const uint32_t kind = mask & kRequestKindBits;
    const uint32_t situation = library.situation & ~kBitsLeftOutOfSceneSearch;
    const auto answers = [&](const ScenarioRecord& record) {
        return !isCore(record) && (record.requestMask & mask & ~kRequestKindBits) != 0;
    };
    ScenarioList ofKind;
    ScenarioList ofGameType;
    ScenarioList ofSituation;
    for (const ScenarioRecord* record : recordsWhere(kMostCandidates, answers)) {
        if (kind != 0 && (record->kindMask & kind) == 0) continue;
        // Noted before the test of the competition, so that a record for another competition is
        // still there as a last resort.
        ofKind.push_back(record);
        const uint32_t shared = record->situationMask & situation;
        if (!suitsCompetition(*record)) continue;
        // The whole situation means that every remaining bit is present in the record; the next
        // line is content with a shared game type bit.
        if (shared == situation) ofSituation.push_back(record);
        if (shared & kSituationGameTypes) ofGameType.push_back(record);
    }
    return !ofSituation.empty() ? ofSituation : !ofGameType.empty() ? ofGameType : ofKind;
}

uint32_t classOfGoal() {
    if (!enginestate.scorer) return kGoalSceneOrdinary;
    const int32_t team = enginestate.scorer->team->index;
    // The lead is that of the team the goal counted for, which after an own goal is the scorer's
    // opponents.
    const int32_t lead = goalDifference(enginestate.ownGoalPlayer ? 1 - team : team);
    constexpr int32_t kRoutAfter = 5;  // goals ahead; even then one goal in four is a rout
    constexpr int32_t kBigLeadAfter = 3;
    constexpr int32_t kConsolationBelow = -2;
    // A lead of 6 is a rout one time in four and a big lead otherwise, as are leads of 4 and 5. At
    // -3 the goal is ordinary and a consolation at once.
    if (lead > kRoutAfter && (matchrandom() & 3) == 0) return kGoalSceneRout;
    if (lead > kBigLeadAfter) return kGoalSceneBigLead;
    return kGoalSceneOrdinary | (lead < kConsolationBelow ? kGoalSceneConsolation : 0);
}

bool scoresAreLevel() {
    // A shoot-out counts as unequal even when the goals are level.
    return goalDifference(0) == 0 && !inShootOut();
}

// The first member from `start` on, once round, that has one of the flags.
std::optional<size_t> memberWith(const LoadedGroup& group, size_t start, uint32_t flags) {
    for (size_t steps = 0; steps < group.members.size(); ++steps) {
        const size_t number = group.after(start, steps);
        if (group.member(number).flags & flags) return number;
    }
    return std::nullopt;
}

size_t pickAnother(const LoadedGroup& group) {
    const size_t count = group.members.size();
    // With 4 members and 2 picked last, the sums run 3, 4, 0, 1 and the 0 is raised to 1, so 2
    // does not come again. A group of one gives its only member each time.
    return std::max<size_t>((group.lastPick + 1 + matchrandom() % count) % (count + 1), 1);
}

// Moves on from the script that the last such goal had.
size_t pickGoal(const LoadedGroup& group) {
    const uint32_t goalClass = library.requestMask & kGoalSceneClasses;
    auto& picks = library.goalPicks;
    const auto earlier = std::ranges::find(picks, goalClass, &GoalPick::goalClass);
    // One or two steps on from the earlier pick. SCN_pick comes here only with three members or
    // more, so the search cannot begin at the same script, though it may come round to it if no
    // other fits.
    const size_t start = earlier != picks.end() ? group.after(earlier->member, 1 + (matchrandom() & 1))
                                                : 1 + matchrandom() % group.members.size();
    const size_t fallback = memberWith(group, start, kGoalSceneOrdinary | kGoalSceneConsolation).value_or(start);
    // The new pick goes in front and the former latest moves to second place, so two goals are
    // remembered, whatever their classes.
    picks = {{{goalClass, memberWith(group, start, goalClass).value_or(fallback)}, picks.front()}};
    return picks.front().member;
}

size_t correctForScore(const LoadedGroup& group, size_t pick) {
    const bool level = scoresAreLevel();
    // For unequal scores it is enough that the pick is not marked for level ones. Only a pick that
    // fails this is exchanged, and it stays if no member has the wanted flag.
    if (((group.member(pick).flags & kSceneForLevelScores) != 0) == level) return pick;
    return memberWith(group, group.after(pick, 1), level ? kSceneForLevelScores : kSceneForUnequalScores)
        .value_or(pick);
}

}  // namespace

void clearScenarioLibrary() {
    library = {};
}

bool SCN_loadtable(ByteSpan table) {
    auto records = readScenarioTable(table);
    // A damaged table leaves the one loaded before in use.
    if (records) library.table = std::move(*records);
    return records.has_value();
}

void SCN_situation() {
    const Vec3& tunnel = pitch.stadiumpoints[kRefereeEntrance];
    // The layout is settled by the axis along which the tunnel lies further from the centre.
    // SCN_choose uses the stored situation without working it out, so this has to run before it.
    const uint32_t layout = std::abs(tunnel.x) < std::abs(tunnel.z) ? kSituationTunnelAtEnd : kSituationTunnelAtSide;
    library.situation = gameTypeSituation() | stageSituation() | layout;
}

ScenarioList SCN_select(ScenarioListing listing) {
    SCN_situation();
    return recordsWhere(kMostListed, listing == ScenarioListing::Core ? isCore : suitsMatch);
}

std::vector<std::string_view> SCN_scriptnames() {
    std::vector<std::string_view> names;
    for (const ScenarioRecord* record : SCN_select(ScenarioListing::ForThisMatch)) names.push_back(record->name);
    return names;
}

bool SCN_register(ByteSpan bytes) {
    auto script = readScenarioScript(bytes);
    if (!script) return false;
    LoadedGroup& group = library.groups[scriptGroupOf(script->id)];
    const bool variant = isScriptVariant(script->id);
    // The limit concerns members only. A variant has a single slot, and a new one replaces the
    // old.
    if (!variant && group.members.size() == kMostScriptsInGroup) return false;
    auto& entry = variant ? group.variant : group.members.emplace_back();
    entry = {bytes.data(), std::make_shared<const ScenarioScript>(std::move(*script))};
    return true;
}

bool SCN_unregister(ByteSpan bytes) {
    for (LoadedGroup& group : library.groups) {
        // The script is tested first because an empty slot has a null source, which would match an
        // empty span.
        if (group.variant.script && group.variant.source == bytes.data()) {
            group.variant = {};
            return true;
        }
        if (const auto found = std::ranges::find(group.members, bytes.data(), &LoadedScript::source);
            found != group.members.end()) {
            // Later members move down a number while the remembered picks stay as they are; the
            // remainders taken in after() and pickAnother() bring those back into range.
            group.members.erase(found);
            return true;
        }
    }
    return false;
}

const ScenarioRecord* SCN_choose(ScriptId id) {
    // Stored even when no record is found, because pickGoal takes the goal class from it.
    library.requestMask = sceneRequestMask(id, {.friendly = (library.situation & kSituationFriendly) != 0,
                                                .level = scoresAreLevel(),
                                                .goalClass = id == ScriptId::Goal ? classOfGoal() : 0});
    const ScenarioList found = searchForScene(library.requestMask);
    return found.empty() ? nullptr : found[matchrandom() % found.size()];
}

std::shared_ptr<const ScenarioScript> SCN_pick(ScriptId id) {
    LoadedGroup& group = library.groups[scriptGroupOf(id)];
    // The variant also stands in for a group without members. The answer is null if there is no
    // variant either.
    if (isScriptVariant(id) || group.members.empty()) return group.variant.script;
    size_t pick = id == ScriptId::Goal && group.members.size() > 2 ? pickGoal(group) : pickAnother(group);
    if (id == ScriptId::WalkOff || id == ScriptId::SecondWalkOut) pick = correctForScore(group, pick);
    // Noted after the correction, so that the next pick moves on from the script really played.
    group.lastPick = pick;
    return group.members[pick - 1].script;
}
