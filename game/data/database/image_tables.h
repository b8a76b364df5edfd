// The database images after checking: everything in them can be used without further tests. Only the database's own
// files need this header.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/database/record_layouts.h"
#include "game/data/database/record_list.h"

struct KddbTeamNames {
    FixedText<32> full;
    FixedText<11> middle;
    FixedText<6> shortest;
};

// Each vector runs parallel to its table.
struct KddbImage {
    KddbList groupTable;
    KddbList teamTable;
    KddbList playerTable;
    std::vector<KddbGroup> groups;
    std::vector<KddbTeamNames> teamNames;
    std::vector<std::string> playerNames;
};

// Whether a main image has the right tag and version.
bool KDDB_checkimage(ByteSpan main);
std::optional<KddbImage> KDDB_bindsections(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames);

// Which of the three images keeps them from being bound, so that the one that is damaged can be named.
enum class KddbImageFault { None, Main, LanguageImage, PlayerNames };
KddbImageFault KDDB_imagefault(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames);

// The images in use; empty before any are bound.
const KddbImage& KDDB_image();
