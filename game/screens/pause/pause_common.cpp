/*
 * Fills in what the pause screens have in common and handles their questions and the leaving of a
 * network match. A screen is set up either over the match picture, which is remembered so that
 * PAUSE_redrawoverlay can mark it again, or over a backdrop of its own, which forgets that
 * picture. In software, the pointer and the pictures are also remapped to the palette in use. A
 * question's number goes out with its message box and is compared when the answer returns.
 */
#include <algorithm>
#include <span>
#include <vector>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/render.h"
#include "game/fe/objects/bar.h"
#include "game/fe/objects/button.h"
#include "game/fe/objects/simple_objects.h"
#include "game/fe/objects/widgets.h"
#include "game/fe/popups/popup.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/present/ground/team_flags.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/host.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/training_scene.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/key_codes.h"

namespace {

constexpr size_t kLineLength = 32;
// Scores are shown modulo this number, so 103 goals appear as 3.
constexpr int kScoreShown = 100;
// The match picture is copied as it is, at its own size: no keying, blending or stretching bit is set.
constexpr uint32_t kMatchPictureDrawMode = 4;

// The pointer's own pixels and colours, as its file has them, before any remap.
struct PointerArt {
    // Compared by address, to tell whether the saved bytes belong to the pointer now in use.
    const ShapeRecord* shape = nullptr;
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> colours;
};

struct PauseScreens {
    FEObject* overlay = nullptr;  // the "BACK" picture of the screen on top
    PointerArt pointerArt;
};

PauseScreens screens;

LangString titleOfMatch() {
    switch (matchsettings.gametype) {
        case GameType::Season: return LangString::SeasonMatch;
        case GameType::SuperLeague: return LangString::SuperLeagueMatch;
        case GameType::TargetScore: return LangString::TargetScoreMatch;
        case GameType::Training: return LangString::TrainingMatch;
        default: return LangString::FriendlyMatch;
    }
}

LangString questionText(PauseQuestion question) {
    switch (question) {
        case PauseQuestion::ExitProgram: return LangString::AskQuit;
        case PauseQuestion::QuitMatch:
            return OPTIONS_current().gameMode == GameMode::Training ? LangString::AskLeaveTraining
                                                                    : LangString::AskLeaveMatch;
        case PauseQuestion::RestartMatch: return LangString::AskRestartMatch;
        case PauseQuestion::RestartTraining: return LangString::AskRestartTraining;
        case PauseQuestion::RestartScene: return LangString::AskRestartScene;
        // Shares the return below the switch, which also covers a value without a case.
        case PauseQuestion::LeaveTraining: break;
    }
    return LangString::AskLeaveTraining;
}

void showMatchPicture(FEScreen& screen) {
    const FePicture back(screen, "BACK");
    // Stored before the checks below, so a screen without the picture clears the overlay of the
    // screen before it.
    screens.overlay = back.object();
    if (!back) return;
    if (PAUSE_ispaused() == PauseState::Replay) return back.disable();
    const WIND* const window = MATCH_screenwindow();
    if (!window || !window->base) return;
    back.showShape(&window->shape());
    back.show();
    const FeRect room = FER_screenrect();
    back.object()->x = 0;
    back.object()->y = 0;
    // The picture is cut to the screen, not scaled: a window 800 wide on a screen 640 wide gives
    // 640.
    back.object()->width = std::min(static_cast<float>(window->width), room.x1);
    back.object()->height = std::min(static_cast<float>(window->height), room.y1);
    back.setDrawMode(kMatchPictureDrawMode);
}

void showMenuOwner(const FEScreen& screen) {
    // Outside a network match the text keeps whatever the screen gave it.
    if (!NETSYNC_isactive()) return;
    const NameRecord owner = NETM_slotrecord(CTRL_op(ControlsOp::OwnRecord));
    FeWidget(screen, "SUBT").setText(owner.name.view());
}

void showTeams(const FEScreen& screen) {
    for (const auto& [id, side] : {std::pair{"TMHM", 0}, std::pair{"TMAW", 1}}) {
        const FeWidget name(screen, id);
        if (!name) continue;
        // The font has to be set first, because PAUSE_teamname measures the names through
        // FER_measuretext, which is not told a font.
        FER_setfont(name.font());
        name.setText(PAUSE_teamname(side, static_cast<int>(name.width())));
    }
    FeWidget(screen, "HMSC").setText(formattext("%d", matchlog.score[0] % kScoreShown));
    FeWidget(screen, "AWSC").setText(formattext("%d", matchlog.score[1] % kScoreShown));
    for (const auto& [id, side] : {std::pair{"FLGH", 0}, std::pair{"FLGA", 1}}) {
        const FePicture flag(screen, id);
        if (!flag) continue;
        flag.showShape(R3DTFLAG_get(side));
        // Takes out the alpha bit alone; the other bits of the flag's draw mode stay as they were.
        flag.setDrawMode(flag.drawMode() & ~kFeDrawAlpha);
    }
    FePicture(screen, "LOGO").selectId(POPUP_competitiontag());
}

void hideWhatCannotBeUsed(const FEScreen& screen) {
    // With no frames recorded there is nothing to replay, so the item is hidden.
    if (RPL_framecount() <= 0) FeWidget(screen, "INST").hide();
    if (inTraining() && PAUSE_trainingscene().kind == DrillType::Penalty) FeWidget(screen, "CAMS").hide();
}

std::span<uint8_t> pixelsOf(ShapeRecord& shape) {
    // Counted in bytes a row, not in the shape's width, so that any padding is saved and restored
    // with the pixels.
    return {shape.pixels(), static_cast<size_t>(shaperowbytes(shape) * shape.height())};
}

// The span lies over the table itself, so writing to it changes the shape's colours. A shape
// without a table gives an empty span.
std::span<uint8_t> coloursOf(ShapeRecord& shape) {
    ShapeRecord* const table = getshapeclut(&shape);
    if (!table) return {};
    return {table->pixels(), static_cast<size_t>(SHP_palette(*table).size() * R3DPAL_entrysize(table->type()))};
}

// Every remap starts again from the art as it was loaded: a remap maps to the nearest colours, and remapping a
// remapped pointer, into the game's palette and a backdrop's by turns, would let its colours drift.
void restorePointerArt(ShapeRecord& arrow) {
    PointerArt& art = screens.pointerArt;
    // Packed pixels or another pixel type are left alone: nothing is saved and nothing is put
    // back.
    if (arrow.packed() || arrow.type() != ShapeType::Indexed8) return;
    const std::span<uint8_t> pixels = pixelsOf(arrow);
    const std::span<uint8_t> colours = coloursOf(arrow);
    // A new address or another size means that this art has not been saved yet. The copy must be
    // taken here, before the remap in PAUSE_refreshpointer changes the pixels; there is nothing to
    // put back the first time.
    if (art.shape != &arrow || art.pixels.size() != pixels.size() || art.colours.size() != colours.size()) {
        art = {.shape = &arrow, .pixels = {pixels.begin(), pixels.end()}, .colours = {colours.begin(), colours.end()}};
        return;
    }
    std::ranges::copy(art.pixels, pixels.begin());
    std::ranges::copy(art.colours, colours.begin());
}

void showMatchTexts(const FEScreen& screen) {
    FeWidget(screen, "TITL").setText(titleOfMatch());
    showMenuOwner(screen);
    showTeams(screen);
    hideWhatCannotBeUsed(screen);
}

}  // namespace

// Selects the pointer's picture, puts its loaded colours back and only then remaps it, to the
// game's palette when the backdrop is null and to the backdrop's own otherwise. Hardware drawing
// needs none of this and returns at once.
void PAUSE_refreshpointer(const ShapeRecord* backdrop) {
    if (R3D_ishardware()) return;
    auto* const pointer = objectAs<PointerObject>(FE_cursorobject());
    if (!pointer) return;
    FePointer(pointer).selectId("ptr1");
    if (!pointer->arrow.shape) return;
    ShapeRecord& arrow = *const_cast<ShapeRecord*>(pointer->arrow.shape->shape);
    restorePointerArt(arrow);
    if (!backdrop) return R3DPAL_remapgame(arrow);
    ArgbPalette colours{};
    const PaletteView own = SHP_palette(*backdrop);
    // A backdrop with a short palette fills only the first entries: 16 colours set 0 to 15 and the
    // rest stay zero. The upper bound keeps a longer palette inside the array.
    for (int entry = 0; entry < std::min(own.size(), kPaletteSize); ++entry) colours[entry] = own.colour(entry);
    R3DPAL_remapshapeto(arrow, SHP_palette(arrow), colours);
}

// No copy of the art is kept here, unlike the pointer's, so a second call on the same shape starts
// from colours already remapped. An id without a shape is passed over.
void PAUSE_remapshapes(const FEScreen& screen, std::initializer_list<std::string_view> ids) {
    if (R3D_ishardware()) return;
    for (const std::string_view id : ids) {
        if (ShapeRecord* const shape = FePicture(screen, id).shape()) R3DPAL_remapgame(*shape);
    }
}

void PAUSE_remapallshapes(const FEScreen& screen) {
    if (R3D_ishardware()) return;
    const auto remap = [](const FeShape& shape) {
        if (shape && shape->shape) R3DPAL_remapgame(*shape->shape);
    };
    for (FEObject* object : screen.objects) {
        if (ShapeRecord* const shape = FePicture(object).shape(); shape && object->type == FeType::Picture)
            R3DPAL_remapgame(*shape);
        if (const auto* const button = objectAs<ButtonObject>(object)) {
            // Every look of every frame is remapped, not just the one now shown, since the button
            // changes its look when focused or pressed.
            for (const ButtonFrame& frame : button->frames) {
                for (const NamedShape& look : frame.looks) remap(look.shape);
            }
        }
        if (const auto* const bar = objectAs<BarObject>(object)) {
            for (const FeShape& step : bar->pictures) remap(step);
        }
    }
}

// Reacts to the release of the key, and only while the input comes from the keys. The mask leaves
// just the key code of the parameter, without its other bits.
bool PAUSE_isenterkey(const FeMessage& message) {
    return message.kind == FeMsg::InputRelease && FE_inputstate() == FeInputSource::Keys &&
           (message.param.bits() & kFeInputKeyCode) == kKeyEnter;
}

bool PAUSE_iscancelkey(const FeMessage& message) {
    return message.kind == FeMsg::FunctionKey && message.param.as<FunctionKey>() == FunctionKey::Escape;
}

void PAUSE_setupscreen(FEScreen& screen) {
    showMatchPicture(screen);
    showMatchTexts(screen);
    // Called without a backdrop, so the pointer takes the game's palette, as the match picture
    // behind it does.
    PAUSE_refreshpointer();
}

void PAUSE_setupdarkscreen(const FEScreen& screen) {
    // The backdrop is a picture of its own, which needs no redrawing with the match's frames.
    screens.overlay = nullptr;
    // The pointer is not refreshed here; a screen whose backdrop has its own palette has to call
    // PAUSE_refreshpointer with it.
    showMatchTexts(screen);
}

std::string PAUSE_teamname(int side, int width) {
    // The side indexes the snapshot's teams below, so anything but 0 and 1 gives an empty name.
    if (side != 0 && side != 1) return {};
    if (inTraining())
        return std::string(KDLG_text(side == 1 ? LangString::TrainingDefenders : LangString::TrainingAttackers));
    const KddbTeamInfo& team = matchsnapshot.sides[side].team;
    const auto fits = [width](std::string_view name) { return FER_measuretext(name).x <= static_cast<float>(width); };
    // A negative width means no limit. Otherwise the full name is tried, then the middle one, and
    // the short one is taken without measuring: for a width of 100, names of 140 and 110 both fail
    // and the short name is returned.
    if (width < 0 || fits(team.fullName.view())) return std::string(team.fullName.view());
    return std::string(fits(team.middleName.view()) ? team.middleName.view() : team.shortName.view());
}

void PAUSE_back() {
    // A pause that the user opened ends here; any other goes back to the screen that
    // PAUSE_returnscreen names.
    if (PAUSE_isuserpause()) return PAUSE_leave();
    FE_gotoscreen(PAUSE_returnscreen());
}

void PAUSE_ask(FEScreen& screen, PauseQuestion question) {
    FEMSG_show(&screen, KDLG_text(questionText(question)),
               {.kind = FeBoxKind::YesNo, .reply = static_cast<int32_t>(question), .screenName = "pmover2"});
}

bool PAUSE_answeredyes(const FeMessage& message, PauseQuestion question) {
    // Both parts must match: a yes to another question, or a no to this one, is false.
    return message.data.as<PauseQuestion>() == question && message.param.as<FeAnswer>() == FeAnswer::Yes;
}

void PAUSE_redrawoverlay() {
    // Marks the picture only while its own screen is on top. The overlay's screen is read here, so
    // the object must still exist when this is called.
    if (screens.overlay && FE_currentscreen() == screens.overlay->screen) FEOBJ_setredraw(*screens.overlay);
}

namespace {

// The end of a line of at most kLineLength characters from `start`: at the last `separator` within one character
// more, or after kLineLength characters when there is none. The separator itself is dropped.
std::pair<size_t, size_t> breakLine(std::string_view text, size_t start, char separator) {
    const std::string_view rest = text.substr(start);
    if (rest.size() <= kLineLength) return {text.size(), text.size()};
    // The one extra character lets a separator right after a full line count: found at index 32,
    // it leaves a line of 32 characters.
    const size_t at = rest.substr(0, kLineLength + 1).rfind(separator);
    // The end and the next start are equal, so a word cut in the middle loses no character.
    if (at == std::string_view::npos) return {start + kLineLength, start + kLineLength};
    return {start + at, start + at + 1};
}

}  // namespace

// Only the first line breaks at the given separator; later ones break at spaces. For 40 characters
// with the sole separator at index 10, the first line takes 0 to 9 and the second the 29 from
// index 11. Lines not needed stay empty.
PauseLines PAUSE_splittext(std::string_view text, char separator) {
    PauseLines lines;
    size_t start = 0;
    for (size_t line = 0; line < lines.size() && start < text.size(); ++line) {
        // The last line is cut at its full length without looking for a break, and the text beyond
        // it is dropped.
        if (line == lines.size() - 1) {
            lines[line] = text.substr(start, kLineLength);
            break;
        }
        const auto [end, next] = breakLine(text, start, line == 0 ? separator : ' ');
        lines[line] = text.substr(start, end - start);
        start = next;
    }
    return lines;
}

// Decides for one machine, without acting. The menu's owner leaves on a quitting mode and stops
// its session too, unless it is the master and the mode is Quit. With three machines, master 0 and
// owner 1 quitting, machine 1 leaves and stops while 0 and 2 play on.
NetQuitOutcome PAUSE_netquitoutcome(NetQuit mode, int32_t menuOwner, int32_t own, int32_t master, int32_t machines) {
    const bool quitMode = mode == NetQuit::Quit || mode == NetQuit::Exit || mode == NetQuit::Comms;
    if (menuOwner == own) {
        if (!quitMode) return {};
        return {.leavesMatch = true, .stopsSession = mode != NetQuit::Quit || own != master};
    }
    // With two machines or fewer, the other one leaves whatever the mode is.
    if ((menuOwner == master && quitMode) || machines <= 2) return {.leavesMatch = true};
    return {};
}

void PAUSE_netquit(NetQuit mode) {
    // The owner and the ids are read first, because the steps below may stop the session and reset
    // the own record; the port to flush is still the old owner's.
    const int32_t owner = CTRL_op(ControlsOp::OwnRecord);
    const int32_t machines = NETSYNC_op(NetSyncOp::MachineCount);
    const int32_t own = NETSYNC_op(NetSyncOp::OwnId);
    const int32_t master = NETSYNC_op(NetSyncOp::MasterId);
    NETSYNC_barrier();
    const NetQuitOutcome outcome = PAUSE_netquitoutcome(mode, owner, own, master, machines);
    if (outcome.leavesMatch) MATCH_setexit();
    if (outcome.stopsSession) NETSYNC_op(NetSyncOp::Stop);
    CTRL_flushport(owner);
    MATCH_bindcontrols();
    CTRL_op(ControlsOp::ResetOwnRecord);
}

void registerPauseScreens() {
    PAUSE_registermain();
    PAUSE_registerover();
    PAUSE_registerchat();
    PAUSE_registercomms();
    PAUSE_registerscore();
    PAUSE_registerperiod();
    PAUSE_registertie();
    PAUSE_registergold();
    PAUSE_registerscene();
    PAUSE_registernumber();
    PAUSE_registerobjectives();
    PAUSE_registercamera();
    PAUSE_registerreplay();
    PAUSE_registersave();
    PAUSE_registerteam();
    // Forgets the overlay and the saved pointer art, so the next refresh takes a new copy.
    screens = {};
}

bool openPauseScreen(std::string_view name) {
    // An unregistered name never reaches FE_gotoscreen; false tells the caller that no screen was
    // asked for.
    if (!FE_findscreenhandler(name)) return false;
    FE_gotoscreen(name);
    return true;
}
