// Answers the calls that the lower folders make upwards.

#include "game/audio/audio.h"
#include "game/data/data_files.h"
#include "game/data/host.h"
#include "game/data/language_strings.h"
#include "game/match/engine/attributes.h"
#include "game/net/host.h"
#include "game/present/ground/host.h"
#include "game/present/overlay/host.h"
#include "game/present/players/players.h"
#include "game/present/replay/replay.h"
#include "game/shell/app/game_main.h"
#include "game/shell/app/machine.h"
#include "game/shell/controls/ports.h"
#include "game/shell/files/fatal_message.h"
#include "game/shell/files/host.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/snd/sound.h"
#include "platform/process.h"

// clang-format off
void fileHostUpdateMusic() { MUSIC_update(); }
void fileHostStopSound() { SNDrestore(); }
void fileHostStopGame() { stopgame(); }

void netHostResetKeeperKits() { KIT_resetkeeperkits(); }

void dataHostResetPorts() { CTRL_resetports(); }
SaveResult dataHostLoadReplay(int slot) { return RPL_loadslot(slot); }
SaveResult dataHostSaveReplay(const ReplayHeader& header, std::string_view path) { return RPL_savefile(header, path); }

int64_t MATCH_cpurating() { return cpurating; }
// clang-format on

// The user must learn why his edits or options are gone, and where the old file is, before he saves over them.
void dataHostUserFileDamaged(std::string_view path, FileFault fault, std::string_view keptAs) {
    const std::string kept = keptAs.empty()
                                 ? std::string("It could not be moved aside and will be replaced when you save.")
                                 : formattext("It has been kept as %s.", keptAs);
    platform::messageBox(kGameTitle,
                         formattext("%s\nThe game goes on without it. %s", fileFaultLine(path, fault), kept));
}

// The texts are themselves a file: while they are missing, the message says in English what the file name means.
std::string_view fileHostLoadFailureText() {
    const std::string_view text = KDLG_text(LangString::LoadFailure);
    return text.empty() ? "A game file is missing or damaged:" : text;
}

// The banner counts what the statistics screen counts, every shot on target or wide; the commentary's own counter
// follows substitutions.
int32_t COMMENT_shotcount(int team) {
    const TeamAttributes& side = teamattributes[team];
    return static_cast<int32_t>(side.shotsOnTarget + side.shotswide);
}
