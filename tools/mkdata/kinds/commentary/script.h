// The words of the commentary, read from assets/commentary, whose README describes the lines.
#pragma once

#include "game/audio/speech_files.h"
#include "tools/mkdata/core/sources.h"
#include "tools/mkdata/kinds/commentary/studio.h"

namespace mkdata {

struct ScriptedPhrase {
    SpeechKind kind = SpeechKind::Plain;
    std::vector<Take> variants;
};

// By phrase number, and also under each number that an edition of the commentary asks for in its place.
using CommentaryScript = std::map<int32_t, ScriptedPhrase>;

CommentaryScript loadCommentaryScript(Sources& sources);

}  // namespace mkdata
