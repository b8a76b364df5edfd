// The archive of the scripted scenes: a script for each file of assets/scenarios/scenes, and the table that lists them.
#include <filesystem>

#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/scenarios/scene_source.h"

namespace mkdata {
namespace {

// Ties a stadium layout to the ending of its scripts' names, its situation bits and the stage, an
// origin and a turn in degrees, on which points given from the tunnel are laid out.
struct TunnelLayout {
    std::string_view suffix;
    uint32_t situation;
    Stage tunnel;
};

constexpr std::array<TunnelLayout, 2> kTunnelLayouts = {{
    {"_s", kSituationTunnelAtSide, {{-2364, 0}, 0}},
    {"_e", kSituationTunnelAtEnd, {{-2103, 3169}, 56}},
}};

// The union of every key by which the match may ask for the script.
uint32_t requestsAnswered(const ScenarioScript& script) {
    // The goal classes go into both requests below unchanged. One request is friendly and level,
    // the other neither, and their masks are joined.
    const uint32_t goalClass = script.flags & kGoalSceneClasses;
    return sceneRequestMask(script.id, {.friendly = true, .level = true, .goalClass = goalClass}) |
           sceneRequestMask(script.id, {.friendly = false, .level = false, .goalClass = goalClass});
}

// Gathers the scripts and, in step with them, the table that describes them. A script is checked
// before it enters either, so both list the same names.
class SceneArchive {
public:
    void add(const std::string& name, const ScenarioScript& script, uint32_t layouts, const Location& where) {
        if (name.size() >= kScenarioNameLength) fail(where, "the name ", name, " is too long for the table");
        // The group's count already includes this script, hence `>`, while the table does not yet
        // hold it, hence `==`. Both limits can be reached exactly.
        if (++groupSizes_[scriptGroupOf(script.id)] > kMostScriptsInGroup || table_.size() == kMostScenarioRecords) {
            fail(where, "there are more scenes than a match can load");
        }
        Bytes bytes = writeScenarioScript(script);
        // Reads the written bytes back and compares, so a value that the format cannot carry stops
        // the build instead of reaching the match.
        if (readScenarioScript(bytes) != script) fail(where, "the match would refuse this script");
        const uint32_t requests = requestsAnswered(script);
        table_.push_back({.name = name,
                          .requestMask = requests & ~kRequestKindBits,
                          .kindMask = requests & kRequestKindBits,
                          .situationMask = kSituationGameTypes | kSituationStages | layouts,
                          .competitionMask = kSituationCompetitions});
        archive_.add(name, std::move(bytes), where);
    }

    // Call this once, after the last add(): the table goes into the archive as an entry of its own
    // and must list all the scripts.
    Bytes finish() {
        archive_.add(std::string(kScenarioTableName), writeScenarioTable(table_));
        return archive_.bytes();
    }

private:
    Archive archive_;
    std::vector<ScenarioRecord> table_;
    std::array<size_t, kScriptGroupCount> groupSizes_{};
};

}  // namespace

void buildScenarios(Build& build) {
    const SceneMoves moves = readSceneMoves(build.sources);
    SceneArchive archive;
    for (const std::string& path : build.sources.list("scenarios/scenes", ".txt")) {
        const std::string name = std::filesystem::path(path).stem();
        const Location where = build.sources.locate(path);
        // The source is read anew for each layout, because the tunnel's position is worked into
        // the script's coordinates. A scene that never uses the tunnel would come out the same
        // each time, so it is added once, for all layouts and without a suffix. One that does, say
        // "entry.txt", yields "entry_s" and "entry_e".
        for (const TunnelLayout& layout : kTunnelLayouts) {
            const Scene scene = readScene(build.sources, path, moves, layout.tunnel);
            if (!scene.usesTunnel) {
                archive.add(name, scene.script, kSituationLayouts, where);
                break;
            }
            archive.add(concat(name, layout.suffix), scene.script, layout.situation, where);
        }
    }
    build.output.write("cmn/ai/aiscript.viv", archive.finish());
}

}  // namespace mkdata
