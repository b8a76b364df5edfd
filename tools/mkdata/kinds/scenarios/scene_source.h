// Reads the source of one scripted scene; assets/scenarios/README.md describes the language.
#pragma once

#include "tools/mkdata/kinds/scenarios/track_writer.h"

namespace mkdata {

struct Scene {
    ScenarioScript script;
    bool usesTunnel = false;  // and so needs a script for each stadium layout
};

SceneMoves readSceneMoves(Sources& sources);
Scene readScene(Sources& sources, const std::string& path, const SceneMoves& moves, const Stage& tunnel);

}  // namespace mkdata
