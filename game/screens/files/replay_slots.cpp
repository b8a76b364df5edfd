// "loadhigh": the hundred replay slots. A loaded replay is played back as a friendly between the two teams that it
// shows, through the load screen of the mode that it was recorded in.

#include "game/data/data_files.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/match/engine/random.h"
#include "game/screens/files/files.h"
#include "game/screens/files/slot_list.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls_record.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr FeId kReplayList = "HIGH"_id;
constexpr FeId kLoadIcon = "IC06"_id;
constexpr FeId kLoadLabel = "IL06"_id;
constexpr int32_t kFailedReply = 4;

struct ReplaySlotsScreen {
    SlotPicker picker{.refuseDisabled = true};
};
ReplaySlotsScreen replays;

void fillRows(const FEScreen& screen) {
    const FeList list(screen, kReplayList);
    list.clear();
    const int rows = std::min(list.capacity(), kSaveSlotCount);
    for (int slot = 0; slot < rows; ++slot) {
        const std::optional<ReplayHeader> header = SAVE_copyreplayentry(slot);
        const SlotContents contents = SAVE_replayslot(slot);
        list.append(header ? std::string(header->name.view()) : std::string(KDLG_text(SAVE_slotmark(contents))));
        // A damaged replay can be picked, and then tells that it cannot be loaded.
        if (contents == SlotContents::Empty) list.setStatus(slot, FeItemStatus::Disabled);
    }
}

// A header is the user's file: it may name a mode or a team that this game does not have.
bool isPlayable(const ReplayHeader& header) {
    const bool knownMode = header.gameMode >= GameMode::Demonstration && header.gameMode <= GameMode::League;
    return knownMode && KDDB_teamexists(header.teams[0]) && KDDB_teamexists(header.teams[1]);
}

// A replay is shown as a friendly between its two teams, whatever mode it was recorded in.
void buildReplayFriendly(const ReplayHeader& header) {
    TournDescription description{
        .kind = TournKind::Friendly, .userTeamCount = 2, .userTeams = {header.teams[0], header.teams[1]}};
    for (uint16_t& word : description.seed) word = gamerandom();
    TOURN_create(TOURN_alloc(), description);
}

std::string_view loadScreenOf(GameMode mode) {
    if (mode == GameMode::SuperLeague) return "eload";
    if (isSeasonMode(mode)) return "sload";
    return "fload";
}

// The file and what is wrong with it. A slot whose file did not open has no header and is named as the list named it;
// a header that names what this game lacks is refused before the file is read, so the fault of an earlier load of
// another file must not be told; otherwise the load says what it found.
std::string loadFailureCause(int32_t slot, const std::optional<ReplayHeader>& header) {
    if (!header) {
        const SlotContents contents = SAVE_replayslot(slot);
        if (contents == SlotContents::Empty) return {};
        return formattext("%s: %s", replayPath(slot), KDLG_text(SAVE_slotmark(contents)));
    }
    if (!isPlayable(*header)) return fileFaultLine(replayPath(slot), FileFault::Damaged);
    return lastFileFaultLine();
}

}  // namespace

void LOADHIGH_load(FEScreen& screen) {
    const std::optional<ReplayHeader> header = SAVE_copyreplayentry(replays.picker.slot);
    if (!header || !isPlayable(*header) || SAVE_loadreplayslot(replays.picker.slot) != SaveResult::Done) {
        FEMSG_show(
            &screen,
            withFaultLine(KDLG_text(LangString::ReplayLoadFailed), loadFailureCause(replays.picker.slot, header)),
            {.kind = FeBoxKind::YesNo, .reply = kFailedReply});
        return;
    }
    for (int side = 0; side < 2; ++side) {
        FESETUP_setkit2(side, header->groups[side]);
        FESETUP_setteam2(side, header->teams[side]);
    }
    buildReplayFriendly(*header);
    OPTIONS_setgamemode(header->gameMode);
    FE_setreplayloaded(true);
    FE_gotoscreen(loadScreenOf(header->gameMode));
}

namespace {

void handleLoadHigh(FEScreen& screen, const FeMessage& message) {
    const FeList list(screen, kReplayList);
    switch (message.kind) {
        case FeMsg::Enter:
            SAVE_buildreplaylist();
            replays.picker = {.refuseDisabled = true};
            return fillRows(screen);
        case FeMsg::Leave: replays.picker = {.refuseDisabled = true}; return SAVE_freereplaylist();
        case FeMsg::Back: return FE_gotoreturnscreen();
        case FeMsg::FunctionKey:
            if (message.param.as<FunctionKey>() == FunctionKey::Escape && replays.picker.slot != kNoSlot) {
                return dropSlot(replays.picker, list);
            }
            break;
        case FeMsg::Changed:
            if (message.senderId() == kReplayList) return pickSlot(replays.picker, list);
            if (message.senderId() == kLoadIcon && replays.picker.slot != kNoSlot) {
                FeWidget(screen, kLoadLabel).hide();
                LOADHIGH_load(screen);
                return list.pinCursor(false);
            }
            break;
        case FeMsg::Answer:
        case FeMsg::Focus: return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void LOADHIGH_register() {
    FE_registerscreen("loadhigh", handleLoadHigh);
}
