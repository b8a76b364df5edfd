#include "game/screens/setup/save_with_status.h"

#include <string>
#include <string_view>

#include "game/data/data_files.h"
#include "game/data/language_strings.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/message_box.h"
#include "lib/cmn/core/debug_output.h"

namespace {

constexpr LangString kSavedText = LangString::Saved;
constexpr LangString kSaveFailedText = LangString::SaveFailed;
constexpr int32_t kNobodyWaits = 9999;

struct SaveRoute {
    SaveResult (*save)();
    std::string_view debugLine;
};

SaveRoute routeOf(SaveKind kind) {
    switch (kind) {
        case SaveKind::Options: return {SAVE_saveoptions, "Options Saved\n"};
        case SaveKind::DefaultTeams: return {SAVE_savedefaults, "Default Teams Saved\n"};
        case SaveKind::TeamManagement: return {SAVE_saveteammanagement, "Team Management Saved\n"};
        case SaveKind::CustomTeams: return {SAVE_savecustomteams, "Custom Teams Saved\n"};
        case SaveKind::CustomPlayers: return {SAVE_savecustomplayers, "Custom Players Saved\n"};
    }
    return {nullptr, {}};
}

}  // namespace

void SAVE_savewithmessage(FEScreen& screen, SaveKind kind) {
    const SaveRoute route = routeOf(kind);
    if (!route.save) return;
    forgetFileFault();
    const SaveResult result = route.save();
    const FeBoxRequest notice{.kind = FeBoxKind::Ok, .reply = kNobodyWaits};
    if (result == SaveResult::Done) {
        // The line that names the file says it was saved, so a failure writes only its own line.
        debugprintf("%s", route.debugLine);
        FEMSG_show(&screen, KDLG_text(kSavedText), notice);
        FE_sendscreen(&screen, FeMsg::Saved, 0);
        return;
    }
    // No save of this system is refused for being too big, so every failure has the one text, followed by the file
    // and what kept it from being written when this machine knows.
    debugprintf("Bad Save Result?? %d\n", static_cast<int32_t>(result));
    FEMSG_show(&screen, withFaultLine(KDLG_text(kSaveFailedText), lastFileFaultLine()), notice);
}
