/*
 * Turns every machine's controller input into a side for each device, and draws the result. Each
 * ControllerWords message runs CTRLSCR_assign, which passes the connected devices one by one to
 * assignOne; that moves a port's entries between its free and assigned queues and keeps the side
 * counts in step. All machines' entries are updated, but icons and patches are drawn only for this
 * machine's own, while the counts cover everyone. An entry must be taken out of one queue before
 * it goes into the other. Entering the screen switches the controls to set-up mode, and leaving it
 * switches them back to menu mode.
 */
#include "game/screens/setup/controller_screens.h"

#include <array>

#include "game/data/language_strings.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr std::array<std::string_view, 5> kControllerScreens = {"fcontrol", "gcontrol", "tcontrol", "econtrol",
                                                                "scontrol"};
// Marks an entry that holds no device; returnToMiddle writes it when an entry goes back to the
// free queue.
constexpr uint8_t kNoDevice = 255;
// The reply numbers travel with the question and come back in the answer's data, which is how
// answer tells the two questions apart.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kMainMenuReply = 1;

// The colour patch of each of a machine's four controllers.
constexpr std::array<uint32_t, kLocalControllers> kEntryColours = {0xffff00, 0x00ff00, 0x0000ff, 0xff0000};
constexpr int32_t kFullTint = 256;

struct SideCount {
    FeName label, count;
};
constexpr std::array<SideCount, 2> kCounts = {{{"TMM1", "TMM2"}, {"TMM3", "TMM4"}}};

FeName iconOf(int side, int entry) {
    return formattext("CN%d%d", side, entry);
}

// Each side's patches start five numbers apart: side 0 has HL00 to HL03 and side 1 has HL05 to
// HL08, so side 1, entry 2 gives HL07.
FeName patchOf(int side, int entry) {
    return formattext("HL%02d", side * 5 + entry);
}

// A pause has separate left and right pictures, while the screens before a match use one picture
// for both sides. Any device that is neither a keyboard nor a ProPad gets the GRAV family.
FeName pictureOf(DeviceType device, int side) {
    const bool pause = FE_ispausemode();
    const bool left = side == 0;
    switch (device) {
        case DeviceType::Keyboard: return pause ? (left ? "KEYL" : "KEYR") : "KEYB";
        case DeviceType::ProPad: return pause ? (left ? "GPDL" : "GPDR") : "GPAD";
        default: return pause ? (left ? "GRVL" : "GRVR") : "GRAV";
    }
}

GameMode gameMode() {
    return OPTIONS_current().gameMode;
}

int32_t assignedInAll() {
    return CTRL_sideport(0) + CTRL_sideport(1);
}

// The keyboard is always there, so the middle column shows it until it is pushed to a side: a newcomer sees at once
// what Left and Right move. Pads are not drawn there, as one may not be plugged in.
constexpr FeName kWaitingKeyboard = "CNKB";

void showWaitingKeyboard(const FEScreen& screen) {
    // Only this machine's own port is searched, so a keyboard assigned on another machine does not
    // hide this one.
    const bool assigned = qfind(controllerports.ports[NETSYNC_ownid()].assigned, [](const ControllerPortEntry& held) {
                              return held.deviceType == DeviceType::Keyboard;
                          }) != nullptr;
    FeWidget(screen, kWaitingKeyboard).show(!assigned);
}

ControllerPortEntry* findAssigned(ControllerPort& port, uint8_t device) {
    return qfind(port.assigned,
                 [device](const ControllerPortEntry& entry) { return CTRLSCR_matchdevice(entry, device); });
}

// Expects an entry that has already been taken out of the assigned queue, and puts it into the
// free one. The side is read before the entry is released, so that the icon hidden is the one on
// the side it left.
void returnToMiddle(const FEScreen& screen, int32_t machine, ControllerPort& port, ControllerPortEntry& entry) {
    FESND_request(nullptr, FeSound::Select);
    const int side = entry.side;
    CTRL_freeentry(entry);
    CTRLSCR_showcounts(screen);
    if (machine == NETSYNC_ownid()) CTRLSCR_showentry(screen, side, entry.number, false, DeviceType::None);
    entry.deviceId = kNoDevice;
    entry.deviceType = DeviceType::None;
    qinsert(port.free, &entry);
    showWaitingKeyboard(screen);
}

// Takes a free entry, fills it in and moves it to the assigned queue. With no free entry the push
// is ignored.
void assignFromMiddle(const FEScreen& screen, int32_t machine, ControllerPort& port, int side,
                      const DeviceDescriptor& device) {
    ControllerPortEntry* entry = qpop(port.free);
    if (!entry) return;
    // The popped entry goes back when there is no room, or the port would lose it for good. Both
    // limits count all machines: with 11 at home and 9 away, a further push to the away side is
    // refused by the total of 20, although that side could take 11.
    if (assignedInAll() >= kMostControllers || CTRL_sideport(side) >= kMostOnASide) return qinsert(port.free, entry);
    FESND_request(nullptr, FeSound::Select);
    entry->port = machine;
    entry->side = static_cast<uint8_t>(side);
    entry->deviceId = device.id;
    entry->deviceType = device.type;
    ++controllerports.sideCounts[side];
    CTRLSCR_showcounts(screen);
    // Entries of other machines are recorded above, but only a local device can be taken and drawn
    // here.
    if (machine == NETSYNC_ownid()) {
        INDEV_take(device.id, entry->number);
        CTRLSCR_showentry(screen, side, entry->number, true, device.type);
    }
    qinsert(port.assigned, entry);
    showWaitingKeyboard(screen);
}

// Handles one device for one step. A push moves it a single place, so a pad on the left that is
// pushed right lands in the middle, and needs a second push to reach the right side.
void assignOne(const FEScreen& screen, int32_t machine, const DeviceDescriptor& device) {
    ControllerPort& port = controllerports.ports[machine];
    // Only the master's controllers start the match, and every machine sees the same press.
    if (device.pause && !FE_ispausemode() && machine == NETSYNC_op(NetSyncOp::MasterId) &&
        findAssigned(port, device.id)) {
        return LOADSCR_choose();
    }
    int side = 0;
    // Left wins when both directions are held, and a device with neither stays where it is.
    if (device.directions & kControllerLeft) {
        side = 0;
    } else if (device.directions & kControllerRight) {
        side = 1;
    } else {
        return;
    }
    // The fetch takes the entry out of the queue, so a push towards the side it is already on has
    // to put it back.
    if (ControllerPortEntry* entry = qfetch(
            port.assigned, [&](const ControllerPortEntry& held) { return CTRLSCR_matchdevice(held, device.id); })) {
        if (entry->side == side) return qinsert(port.assigned, entry);
        return returnToMiddle(screen, machine, port, *entry);
    }
    assignFromMiddle(screen, machine, port, side, device);
}

void enter(const FEScreen& screen) {
    CTRL_setmode(ControlsMode::Setup);
    for (int side = 0; side < 2; ++side) {
        for (int entry = 0; entry < kLocalControllers; ++entry) CTRLSCR_preparepatch(screen, side, entry);
    }
    CTRLSCR_showall(screen);
    FESETUP_prepareflags(screen);
    // A practice has attackers and defenders in place of two teams, so both flags are hidden.
    if (gameMode() == GameMode::Training) {
        FePicture(screen, "FLG1").hide();
        FePicture(screen, "FLG2").hide();
    } else {
        FESETUP_showflags(screen);
    }
    CTRLSCR_showteam(screen, 0);
    CTRLSCR_showteam(screen, 1);
    CTRLSCR_showcounts(screen);
}

void answer(FEScreen& screen, const FeMessage& message) {
    // Done before the answer is looked at, so the labels are cleared after a no as well.
    CTRLSCR_hidelabels(screen);
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    if (message.data.number() == kQuitReply) return FE_setresult(FeResult::Quit);
    if (message.data.number() == kMainMenuReply) FE_gotoscreen("matchsel");
}

void activated(FEScreen& screen, FeId sender) {
    if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
    if (sender == "IC02"_id) return FE_gotoreturnscreen();
    if (sender == "IC03"_id) return LOADSCR_choose();
    if (sender == "IC04"_id) return FEMSG_ask277(screen, kMainMenuReply);
}

}  // namespace

bool CTRLSCR_matchdevice(const ControllerPortEntry& entry, uint8_t device) {
    return entry.deviceId == device;
}

// Keeps each patch's palette before showentry greys and tints it. A pause draws no patches, so
// there is nothing to prepare.
void CTRLSCR_preparepatch(const FEScreen& screen, int side, int entry) {
    if (FE_ispausemode()) return;
    const FePicture patch(screen, patchOf(side, entry));
    patch.savePalette();
    patch.keepWorkPalette();
}

void CTRLSCR_showentry(const FEScreen& screen, int side, int entry, bool shown, DeviceType device) {
    const FePicture icon(screen, iconOf(side, entry));
    // A screen without this icon is skipped, patch included.
    if (!icon) return;
    if (device != DeviceType::None) icon.selectId(pictureOf(device, side));
    icon.show(shown);
    if (FE_ispausemode()) return;
    const FePicture patch(screen, patchOf(side, entry));
    // The colour always goes on over grey, so that an earlier tint does not show through. A hidden
    // entry is left grey.
    patch.grey();
    if (shown) patch.tint(kEntryColours[entry], kFullTint);
    patch.show(shown);
}

void CTRLSCR_showteam(const FEScreen& screen, int side) {
    if (FE_ispausemode()) return;
    const FeWidget name(screen, side == 0 ? "TM01" : "TM02");
    const GameMode mode = gameMode();
    if (mode == GameMode::Training) {
        if (FESETUP_team2(0) != kNoTeamId)
            name.setText(side == 0 ? LangString::TrainingAttackers : LangString::TrainingDefenders);
        return;
    }
    TeamId team = FESETUP_team(side);
    // In a league or season the sides come from the current fixture, which replaces the teams held
    // by the set-up.
    if (mode == GameMode::SuperLeague || isSeasonMode(mode)) {
        const TMCUP* state = TOURN_current();
        const TournFixture fixture = state ? TOURN_currentfixture(*state) : TournFixture{};
        team = side == 0 ? fixture.home : fixture.away;
    }
    if (team == kNoTeamId) return;
    if (const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(team)) name.setText(info->fullName.view());
}

void CTRLSCR_showcounts(const FEScreen& screen) {
    for (int side = 0; side < 2; ++side) {
        const FeWidget label(screen, kCounts[side].label);
        const FeWidget count(screen, kCounts[side].count);
        // A screen that lacks either widget of a side ends the whole update, so the other side's
        // count may stay undrawn too.
        if (!label || !count) return;
        const bool network = NETSYNC_isactive();
        label.show(network);
        count.show(network);
        if (network) count.setText(formattext("%d", CTRL_sideport(side)));
    }
}

// Redraws every icon of this machine from its port, so it corrects whatever the step-by-step
// drawing missed. An entry without a device on that side is hidden and keeps its old picture.
void CTRLSCR_showall(const FEScreen& screen) {
    ControllerPort& port = controllerports.ports[NETSYNC_ownid()];
    for (int side = 0; side < 2; ++side) {
        for (int entry = 0; entry < kLocalControllers; ++entry) {
            CTRLSCR_preparepatch(screen, side, entry);
            const ControllerPortEntry* held = qfind(port.assigned, [&](const ControllerPortEntry& candidate) {
                return candidate.number == entry && candidate.side == side;
            });
            CTRLSCR_showentry(screen, side, entry, held != nullptr, held ? held->deviceType : DeviceType::None);
        }
    }
    showWaitingKeyboard(screen);
    CTRLSCR_showcounts(screen);
}

void CTRLSCR_hidelabels(const FEScreen& screen) {
    for (int icon = 1; icon <= 4; ++icon) {
        FeWidget(screen, formattext("IL%02d", icon)).hide();
        FeWidget(screen, formattext("IC%02d", icon)).send(FeMsg::FocusLost);
    }
}

// Machines and their controllers are taken in a fixed order, so when one place is left and two
// devices push for it in the same step, the lower machine number gets it.
void CTRLSCR_assign(const FEScreen& screen, std::span<const ControlsRecord> records) {
    for (int32_t machine = 0; machine < std::ssize(records) && machine < kMaxMachines; ++machine) {
        for (int32_t local = 0; local < kLocalControllers; ++local) {
            const DeviceDescriptor device = records[machine].descriptor(local);
            if (device.type != DeviceType::None) assignOne(screen, machine, device);
        }
    }
    // Reads and clears the mark in one go, so one change causes one full redraw.
    if (std::exchange(controllerports.changed, false)) CTRLSCR_showall(screen);
}

void CTRLSCR_handler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: return enter(screen);
        case FeMsg::Leave:
            CTRL_setmode(ControlsMode::Menu);
            // Entering redraws everything anyway, so a change still marked at this point need not
            // carry over to the next visit.
            controllerports.changed = false;
            return;
        case FeMsg::Answer: return answer(screen, message);
        case FeMsg::Activated: return activated(screen, message.senderId());
        case FeMsg::ControllerWords: return CTRLSCR_assign(screen, CTRL_allrecords());
        default: FE_defaulthandler(screen, message);
    }
}

void CTRLSCR_register() {
    for (const std::string_view name : kControllerScreens) FE_registerscreen(name, CTRLSCR_handler);
}
