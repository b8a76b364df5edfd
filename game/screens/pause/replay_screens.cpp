// The camera choice, the instant replay with its speed and camera controls, and the saving of a replay under a name.

#include <algorithm>
#include <array>

#include "game/data/data_files.h"
#include "game/data/language_strings.h"
#include "game/data/saves/save_system.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_sync.h"
#include "game/present/camera/camera.h"
#include "game/present/pipeline/host.h"
#include "game/present/replay/replay.h"
#include "game/screens/host.h"
#include "game/screens/pause/draw_3d.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/text_format.h"
#include "platform/window.h"

namespace {

// Buttons CAM1 to CAM8 stand for the presets 0 to 7, so an id's number is always one more than its
// preset.
constexpr int kCameraButtons = 8;
constexpr int32_t kUserCamera = 8;  // steered with the pointer
// The eight presets and the user camera. This count also sizes the name table, wraps the arrows in
// changeReplay and bounds the function keys, so a new camera needs a name too.
constexpr int32_t kReplayCameras = 9;
// Their names, as text ids of the layouts.
constexpr std::array<int, kReplayCameras> kCameraNames = {117, 1239, 119, 1297, 1298, 1237, 1245, 111, 3450};

constexpr int32_t kSlotsShown = 10;
// The highest slot the top row may show: from here the ten rows end exactly on the last slot.
constexpr int32_t kLastFirstSlot = kSaveSlotCount - kSlotsShown;
constexpr size_t kLongestReplayName = 15;  // the stored field keeps its terminator

// The pointer steers the user camera by its distance from the middle of the screen.
constexpr int32_t kScreenMiddleX = 320;
constexpr int32_t kScreenMiddleY = 240;
// The division drops the remainder, so a pointer less than 32 pixels from the middle on an axis
// gives 0 there and moves nothing.
constexpr int32_t kSteeringStep = 32;

// Goes out as a message box's reply code and comes back in the Answer message's data, where
// saveHandler acts only on Overwrite and LeaveUnsaved.
enum class SaveQuestion : int32_t { Overwrite = 0, LeaveUnsaved = 1, Failed = 2, Saved = 3 };

// Shared by the replay and save screens, and kept when one gives way to the other.
// PAUSE_registercamera sets it back to these defaults.
struct ReplayScreens {
    int32_t camera = 0;  // 0..7 a preset, or kUserCamera
    // The slot in the top row, between 0 and kLastFirstSlot.
    int32_t firstSlot = 0;
    // A row of the visible ten, not a slot; -1 when none is being named. The slot is firstSlot +
    // namedRow, so firstSlot must not move while this is set.
    int32_t namedRow = -1;
    // Set by a successful save since the save screen was entered; Back then leaves without asking.
    bool saved = false;
    // The name cell as it stood before typing began, which cancelNaming puts back.
    std::string previousName;
};

ReplayScreens replay;

bool menusAreOurs() {
    return CTRL_op(ControlsOp::OwnRecord) == NETSYNC_ownid();
}

void requestCamera(CameraKind kind) {
    CAM_requestkind(kind, CameraEntry::Jump, 0, *MATCH_camera);
}

// The button of the camera in use is disabled, as it would change nothing. If the controls' own
// record is not the one with our net id, all eight are disabled.
void refreshCameraButtons(const FEScreen& screen) {
    const auto current = static_cast<int32_t>(MATCH_rememberedpreset());
    for (int button = 0; button < kCameraButtons; ++button)
        FeWidget(screen, formattext("CAM%d", button + 1)).enable(button != current && menusAreOurs());
}

void cameraHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            FE_defaulthandler(screen, message);
            PAUSE_setupscreen(screen);
            return refreshCameraButtons(screen);
        case FeMsg::Activated:
            // The sender is matched against each button's id in turn. CAM3, for example, is found
            // at button 2 and selects preset 2.
            for (int button = 0; button < kCameraButtons; ++button) {
                if (message.senderId() == FEOBJ_makeid(formattext("CAM%d", button + 1)))
                    MATCH_selectcamera(button, true);
            }
            if (message.senderId() == "BUT1"_id) PAUSE_back();
            MATCH_forceredraw();
            CAM_updateall(0);
            refreshCameraButtons(screen);
            break;
        // Hands the view back to the pause camera, then selects the remembered preset once more,
        // this time with false where a pressed button passes true.
        case FeMsg::Leave:
            FE_defaulthandler(screen, message);
            requestCamera(PAUSE_getpausecamera());
            MATCH_selectcamera(static_cast<int32_t>(MATCH_rememberedpreset()), false);
            return;
        default:
            if (PAUSE_iscancelkey(message)) return PAUSE_back();
            break;
    }
    FE_defaulthandler(screen, message);
}

// Keeps the list's cursor, the stored choice and the camera itself in step, so every change of
// camera on the replay screen should come through here. The choice serves as list row and
// CameraKind alike, so kCameraNames must follow the order of the kinds. The range is not checked:
// callers pass 0 to 8.
void setReplayCamera(const FEScreen& screen, int32_t choice) {
    FeList(screen, "CAM1").setCursor(choice);
    replay.camera = choice;
    requestCamera(static_cast<CameraKind>(choice));
    MATCH_forceredraw();
}

void enterReplay(FEScreen& screen) {
    // Without a 3D card the pictures lose their alpha flag, and the shapes are remapped to the
    // palette of the match.
    if (!R3D_ishardware()) {
        PAUSE_refreshpointer();
        for (FEObject* object : screen.objects) {
            if (object->type == FeType::Picture) object->drawMode &= ~kFeDrawAlpha;
        }
        // Every look of every control, lit and pressed too, is drawn over the match in its palette.
        PAUSE_remapallshapes(screen);
    }
    const FeList cameras(screen, "CAM1");
    // The screen can be entered many times, and without this the nine names would be appended
    // again on each visit.
    cameras.clear();
    for (const int name : kCameraNames) cameras.append(KDLG_textindex(name));
    // A replay that was itself loaded from a file offers no Save button.
    if (RPL_getmode() == ReplayMode::FromFile) FeWidget(screen, "BUT2").hide();
    PAUSE_use3ddraw(screen);
    // The global context gets the 3D drawing as well as the screen, and replayHandler takes it
    // away again on Leave.
    PAUSE_use3ddraw(FE_globalcontext());
    RPL_showview();
    // Comes after the list is filled, because it puts the cursor on one of the new rows. A net
    // game starts from camera 0, any other from the remembered preset.
    setReplayCamera(screen, NETSYNC_isactive() ? 0 : static_cast<int32_t>(MATCH_rememberedpreset()));
}

// The panel's left, right and bottom edges come from BLK4, but its top from DRK1. The edges
// themselves count as outside. If either widget is missing the answer is false, and steering then
// works over the whole screen.
bool overControlPanel(const FEScreen& screen, int32_t x, int32_t y) {
    const FeWidget panel(screen, "BLK4");
    const FeWidget top(screen, "DRK1");
    if (!panel || !top) return false;
    const FeRect box = panel.object()->bounds();
    return x > box.x0 && x < box.x1 && y > top.object()->y && y < box.y1;
}

// Turns the pointer's place into a camera step for one tick, so a held button keeps the camera
// moving. With the left button at (480, 160), dx is 5 and dy is -80 / 32 = -2, which gives heading
// 80 and distance 16.
void steerUserCamera(const FEScreen& screen, const PointerReading& pointer) {
    if (overControlPanel(screen, pointer.x, pointer.y)) return;
    const int32_t dx = (pointer.x - kScreenMiddleX) / kSteeringStep;
    const int32_t dy = (pointer.y - kScreenMiddleY) / kSteeringStep;
    int32_t heading = 0;
    int32_t distance = 0;
    int32_t height = 0;
    if (pointer.buttons & platform::kLeftButton) {
        heading = dx * 16;
        distance = -dy * 8;
    }
    // Independent of the left button: with both held, heading, distance and height change in the
    // same call.
    if (pointer.buttons & platform::kRightButton) height = dy * 4;
    // Near the middle, or with no button down, there is nothing to apply and no redraw is forced.
    if (heading == 0 && distance == 0 && height == 0) return;
    CAM_adjustuser(heading, distance, height, 0, *MATCH_camera);
    MATCH_forceredraw();
}

void tickReplay(const FEScreen& screen, const FeMessage& message) {
    FeBar(screen, "BUFF").setValue(RPL_position());
    // Any speed but 0 counts as running, negative ones included, so exactly one of PAUS and PLAY
    // is enabled.
    const bool running = RPL_getspeed() != 0;
    FeWidget(screen, "PAUS").enable(running);
    FeWidget(screen, "PLAY").enable(!running);
    // The reading may be absent from a tick; the camera then stays where it is.
    const PointerReading* pointer = message.data.record<PointerReading>();
    if (replay.camera == kUserCamera && pointer) steerUserCamera(screen, *pointer);
}

// The fixed-point speed a button asks for. An empty result means the button is no speed button,
// which must stay distinct from 0, the speed that pauses.
std::optional<int32_t> speedOf(FeId id) {
    switch (id) {
        case "BUT3"_id: return 3 * kFixedOne;
        case "BUT4"_id: return kFixedOne / 2;
        // One button both pauses and plays: from a standstill it gives normal speed, from any
        // other speed it stops.
        case "BUT5"_id: return RPL_getspeed() == 0 ? kFixedOne : 0;
        case "BUT6"_id: return -kFixedOne / 2;
        case "BUT7"_id: return -3 * kFixedOne;
        default: return std::nullopt;
    }
}

void changeReplay(const FEScreen& screen, const FeMessage& message) {
    NETSYNC_barrier();
    // A message with the number 1 chooses nothing new. It stops the replay unless it runs at
    // normal speed, so the fast, slow and negative speeds end here while normal play carries on.
    if (message.param.number() == 1) {
        if (RPL_getspeed() != kFixedOne) RPL_setspeed(0);
        return;
    }
    const FeId id = message.senderId();
    if (const std::optional<int32_t> speed = speedOf(id)) return RPL_setspeed(*speed);
    // Zero is treated apart because the remainder of -1 would be -1 in C++, not 8. Going left from
    // preset 0 therefore reaches the user camera, and going right from 8 gives 9 % 9 = 0.
    if (id == "LAR1"_id) return setReplayCamera(screen, replay.camera == 0 ? kUserCamera : replay.camera - 1);
    if (id == "RAR1"_id) setReplayCamera(screen, (replay.camera + 1) % kReplayCameras);
}

// Enter and Tick run the default handler before their own work. Changed never reaches it, nor do
// the keys and buttons that are dealt with here.
void replayHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return enterReplay(screen);
        case FeMsg::Tick: FE_defaulthandler(screen, message); return tickReplay(screen, message);
        case FeMsg::Changed: return changeReplay(screen, message);
        case FeMsg::FunctionKey: {
            const auto key = static_cast<int32_t>(message.param.as<FunctionKey>());
            if (key == static_cast<int32_t>(FunctionKey::Escape)) return PAUSE_leavereplay();
            const int32_t first = static_cast<int32_t>(FunctionKey::F1);
            // F1 to F9 pick cameras 0 to 8 directly; F3, for example, gives 2. Other function keys
            // go on to the default handler.
            if (key >= first && key < first + kReplayCameras) return setReplayCamera(screen, key - first);
            break;
        }
        case FeMsg::Activated:
            if (message.senderId() == "BUT1"_id) return PAUSE_leavereplay();
            if (message.senderId() == "BUT2"_id) {
                // The save screen runs in the Menu state; PAUSE_gotoreplay sets Replay again on
                // the way back.
                PAUSE_setpaused(PauseState::Menu);
                return FE_gotoscreen("pmsave");
            }
            break;
        case FeMsg::Leave:
            FE_defaulthandler(screen, message);
            RPL_hideview();
            return PAUSE_drop3ddraw(FE_globalcontext());
        default: break;
    }
    FE_defaulthandler(screen, message);
}

// The replay's own name if its header can be read from the list, otherwise the word that marks the
// slot's condition.
std::string slotName(int32_t slot) {
    const std::optional<ReplayHeader> header = SAVE_copyreplayentry(slot);
    if (header) return std::string(header->name.view());
    return std::string(KDLG_text(SAVE_slotmark(SAVE_replayslot(slot))));
}

// The semicolon parts the row into cells: slot 0 named Final becomes "1.;Final", with the number
// in cell 0 and the name in cell 1, where nameRow and saveReplay read it. The length is passed
// along because a string_view need not end in a terminator.
std::string rowText(int32_t slot, std::string_view name) {
    return formattext("%d.;%.*s", slot + 1, static_cast<int>(name.size()), name.data());
}

// Only overwrites rows, so enterSave must have appended all ten before the first call.
void fillSlots(const FEScreen& screen) {
    const FeList list(screen, "TAB1");
    for (int32_t row = 0; row < kSlotsShown; ++row)
        list.setItem(row, rowText(replay.firstSlot + row, slotName(replay.firstSlot + row)));
}

void enterSave(FEScreen& screen) {
    // Must precede fillSlots, which takes its names from this list. The Leave message frees it.
    SAVE_buildreplaylist();
    replay.namedRow = -1;
    replay.saved = false;
    PAUSE_remapshapes(screen, {"UAR1", "DAR1"});
    const FeList list(screen, "TAB1");
    list.clear();
    // These rows are placeholders that give setItem something to replace.
    for (int32_t row = 0; row < kSlotsShown; ++row) list.append(rowText(row, KDLG_text(LangString::EmptySlot)));
    fillSlots(screen);
    PAUSE_setupscreen(screen);
}

// Moves the window by one slot. The request is refused with a sound at either end, and also while
// a row is being named, since that row would then stand for another slot.
void scrollSlots(const FEScreen& screen, FeId arrow, int32_t step) {
    const int32_t first = replay.firstSlot + step;
    if (replay.namedRow >= 0 || first < 0 || first > kLastFirstSlot)
        return FESND_request(FEOBJ_find(screen, arrow), FeSound::Refused);
    replay.firstSlot = first;
    FESND_request(FEOBJ_find(screen, arrow), FeSound::Move);
    fillSlots(screen);
}

void nameRow(const FEScreen& screen) {
    const FeList list(screen, "TAB1");
    const int32_t row = list.cursor();
    // The list tells of a release only, which confirms its row. The key that ends the typing also confirms it.
    if (list.editing()) return list.stopEditing();
    // The typing has ended but the name is not saved yet. Starting again would replace
    // previousName with the typed text, and cancelling could no longer restore the old one.
    if (row == replay.namedRow) return;
    // Read before the row may be blanked below, so a cancel also brings back the word of an empty
    // slot.
    replay.previousName = list.cellText(row, 1);
    // A place without a replay is named from nothing, not from the word that marks it empty or damaged.
    if (!SAVE_copyreplayentry(replay.firstSlot + row)) list.setItem(row, rowText(replay.firstSlot + row, ""));
    list.startEditing(row, 1);
    // The cursor stays on the row being named until saveReplay or cancelNaming frees it.
    list.pinCursor();
    replay.namedRow = row;
}

// Does nothing harmful when no row is named. Otherwise typing stops before the row is rewritten,
// and namedRow is cleared last because the row and its slot number are worked out from it.
void cancelNaming(const FEScreen& screen) {
    const FeList list(screen, "TAB1");
    if (replay.namedRow >= 0) {
        list.stopEditing();
        list.setItem(replay.namedRow, rowText(replay.firstSlot + replay.namedRow, replay.previousName));
        replay.namedRow = -1;
    }
    if (list.cursorPinned()) list.pinCursor(false);
}

// The cause, when known, follows the game's own words: the file and what is wrong with it.
void notice(FEScreen& screen, LangString text, SaveQuestion code, std::string_view cause = {}) {
    FEMSG_show(&screen, withFaultLine(KDLG_text(text), cause),
               {.kind = FeBoxKind::Ok, .reply = static_cast<int32_t>(code), .screenName = "pmover1"});
}

// Needs a named row. activateSave checks for one, and the overwrite question is asked only when
// there is one.
void saveReplay(FEScreen& screen) {
    const FeList list(screen, "TAB1");
    list.pinCursor(false);
    const std::string edited = list.cellText(replay.namedRow, 1);
    // A longer name is cut without notice: of 20 typed characters the first 15 are stored.
    const std::string name = edited.substr(0, kLongestReplayName);
    const int32_t slot = replay.firstSlot + replay.namedRow;
    // Cleared only once the name and slot have been taken from it. It is cleared on failure too,
    // so another attempt starts with choosing a row.
    replay.namedRow = -1;
    if (SAVE_savereplayslot(slot, name) == SaveResult::Done) {
        notice(screen, LangString::ReplaySaved, SaveQuestion::Saved);
        replay.saved = true;
    } else {
        notice(screen, LangString::ReplaySaveFailed, SaveQuestion::Failed, lastFileFaultLine());
    }
    // Reads all rows from the slots again, so the list does not go on showing the typed text as
    // such.
    fillSlots(screen);
}

void ask(FEScreen& screen, LangString text, SaveQuestion code) {
    FEMSG_show(&screen, KDLG_text(text),
               {.kind = FeBoxKind::YesNo, .reply = static_cast<int32_t>(code), .screenName = "pmover2"});
}

// Save without a named row falls through both tests and does nothing.
void activateSave(FEScreen& screen, FeId id) {
    if (id == "BUT2"_id && replay.namedRow >= 0) {
        // A damaged file is the user's too: it is not replaced without asking.
        if (SAVE_replayslot(replay.firstSlot + replay.namedRow) != SlotContents::Empty)
            return ask(screen, LangString::AskOverwrite, SaveQuestion::Overwrite);
        return saveReplay(screen);
    }
    if (id != "BUT1"_id) return;
    // After a successful save there is nothing to lose, so Back returns to the replay at once.
    if (replay.saved) return PAUSE_gotoreplay();
    ask(screen, LangString::AskLeaveReplayUnsaved, SaveQuestion::LeaveUnsaved);
}

// While a name is typed the list holds the pointer, and a click beside it was lost. One on Save or Back is meant
// for that button: the name typed so far is kept and the button does its work.
void clickWhileNaming(FEScreen& screen, const FeMessage& message) {
    // Ends the typing but leaves namedRow set, which is how activateSave still finds a row to
    // save.
    FeList(screen, "TAB1").stopEditing();
    FE_defaulthandler(screen, message);
    for (const FeId id : {"BUT1"_id, "BUT2"_id}) {
        // At most one button acts, as the first one under the pointer returns.
        if (FE_hittestpointer(FEOBJ_find(screen, id))) return activateSave(screen, id);
    }
}

void saveHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return enterSave(screen);
        case FeMsg::Leave: FE_defaulthandler(screen, message); return SAVE_freereplaylist();
        case FeMsg::Changed:
            if (message.senderId() == "DAR1"_id) return scrollSlots(screen, message.senderId(), 1);
            if (message.senderId() == "UAR1"_id) return scrollSlots(screen, message.senderId(), -1);
            if (message.senderId() == "TAB1"_id) return nameRow(screen);
            break;
        case FeMsg::Activated: return activateSave(screen, message.senderId());
        case FeMsg::Accept:
            // Enter ends the typing of a name, and the pointer is free again.
            if (FeList(screen, "TAB1").editing()) return FeList(screen, "TAB1").stopEditing();
            break;
        case FeMsg::InputRelease:
            // The keyboard's Enter comes only as a typed key, which the name itself does not take. The list still
            // hears the key let go, or it would keep the next click.
            if (PAUSE_isenterkey(message) && FeList(screen, "TAB1").editing()) FeList(screen, "TAB1").stopEditing();
            // Only a release outside the list is taken here. One inside it goes to the default
            // handler.
            if (FE_inputstate() == FeInputSource::Pointer && FeList(screen, "TAB1").editing() &&
                !FE_hittestpointer(FEOBJ_find(screen, "TAB1")))
                return clickWhileNaming(screen, message);
            break;
        case FeMsg::Answer:
            // After a No, namedRow and the typed name are untouched, so Save can be pressed again
            // or the naming cancelled.
            if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
            if (message.data.as<SaveQuestion>() == SaveQuestion::Overwrite) return saveReplay(screen);
            if (message.data.as<SaveQuestion>() == SaveQuestion::LeaveUnsaved) PAUSE_gotoreplay();
            return;
        default:
            if (PAUSE_iscancelkey(message)) return cancelNaming(screen);
            break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void PAUSE_setreplaycamera(FEScreen& screen, int32_t choice) {
    setReplayCamera(screen, choice);
}

// A replay from a file ends the match as well and asks for no camera. Otherwise the way out
// depends on who paused: a user pause is left altogether, any other goes back to its return screen
// in the Menu state. Both then get the pause camera.
void PAUSE_leavereplay() {
    RPL_stop();
    RPL_hideview();
    if (RPL_getmode() == ReplayMode::FromFile) {
        PAUSE_leave();
        return MATCH_setend();
    }
    if (PAUSE_isuserpause()) {
        PAUSE_leave();
    } else {
        FE_gotoscreen(PAUSE_returnscreen());
        PAUSE_setpaused(PauseState::Menu);
    }
    requestCamera(PAUSE_getpausecamera());
}

void PAUSE_gotoreplay() {
    // The next visit to the save screen starts at the first slot, as enterSave itself does not
    // reset the window.
    replay.firstSlot = 0;
    replay.namedRow = -1;
    PAUSE_setpaused(PauseState::Replay);
    FE_gotoscreen("pmreplay");
}

void PAUSE_registercamera() {
    // Clears the state of the replay and save screens too, so registering this screen later
    // discards a chosen camera or a half-typed name.
    replay = {};
    FE_registerscreen("pmcamera", cameraHandler);
}

void PAUSE_registerreplay() {
    FE_registerscreen("pmreplay", replayHandler);
}

void PAUSE_registersave() {
    FE_registerscreen("pmsave", saveHandler);
}
