// The team management and options screens of a pause: the menus' handlers, wrapped so that the stopped match shows
// behind them and that leaving a screen that the user's own pause opened ends the pause. The controller screen of
// a pause rebinds the match's controls when it is left.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "game/data/options.h"
#include "game/fe/core/drawing.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/match/engine/engine.h"
#include "game/net/net_sync.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/textures/game_palette.h"
#include "game/screens/host.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/pause/pause_state.h"
#include "game/screens/setup/controller_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/options_screen.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/controls.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"

namespace {

constexpr FeId kDiscardReply = "IC02"_id;

struct PauseTeamScreens {
    bool leaving = false;                  // the user left the team menu with its done icon or a special key
    std::array<OwnedShape, 2> flags = {};  // the sides' flags in the match's colours, while a team screen is up
};

PauseTeamScreens state;

// Keeps the machines of a network match together while the screen loads; pictures are drawn without blending.
void plainObjects(FEScreen& screen) {
    NETSYNC_barrier();
    for (FEObject* object : screen.objects) {
        if (object->type == FeType::Picture || object->type == FeType::Button) object->drawMode &= ~kFeDrawAlpha;
    }
}

constexpr std::array<std::string_view, 2> kFlags = {"FLG1", "FLG2"};
constexpr FeId kPlainFlag = "0000"_id;
constexpr int kClubColours = 3;
constexpr int kIndexedBits = 8;

// In 256 colours pictures are drawn in the match's colours. Both flags show shapes of one file, so each side gets
// a copy of its own, in its club's colours where it shows the plain flag.
void bakeFlag(const FEScreen& screen, int side) {
    const FePicture flag(screen, kFlags[side]);
    const ShapeRecord* const source = flag.shape();
    if (!source || source->packed() || source->type() != ShapeType::Indexed8) return;
    const PaletteView own = SHP_palette(*source);
    ArgbPalette colours{};
    for (int entry = 0; entry < std::min(own.size(), kPaletteSize); ++entry) colours[entry] = own.colour(entry);
    const std::optional<KddbTeamInfo> team = flag.shapeId() == kPlainFlag ? FESETUP_teaminfo(side) : std::nullopt;
    if (team) {
        const std::array<uint8_t, 3> club = FESETUP_teamcolours(*team);
        for (int entry = 0; entry < kClubColours; ++entry) {
            colours[kClubColours - 1 - entry] = FESETUP_flagcolour(club[entry]);
        }
    }
    OwnedShape copy(createshapeadr(source->width(), source->height(), kIndexedBits, kMemLow));
    if (!copy) return;
    const RemapTable toMatch = R3DPAL_shaperemaptable(&colours, *source);
    const int sourceRow = shaperowbytes(*source);
    const int copyRow = shaperowbytes(*copy);
    for (int y = 0; y < source->height(); ++y) {
        for (int x = 0; x < source->width(); ++x)
            copy->pixels()[y * copyRow + x] = toMatch[source->pixels()[y * sourceRow + x]];
    }
    flag.dropWorkPalette();
    flag.showShape(copy.get());
    state.flags[side] = std::move(copy);
}

// Each side's flag: a national side's own, or the plain flag in its club's colours.
void teamColours(const FEScreen& screen) {
    for (const std::string_view id : kFlags) {
        const FePicture flag(screen, id);
        if (flag) flag.setDrawMode(flag.object()->drawMode | kFeDrawAlpha);
    }
    if (R3D_ishardware()) {
        FESETUP_prepareflags(screen);
        return FESETUP_showflags(screen);
    }
    FESETUP_showflags(screen);
    for (int side = 0; side < 2; ++side) bakeFlag(screen, side);
}

void enterWith(FEScreen& screen, const FeMessage& message, FeScreenHandler wrapped, bool flags = false) {
    plainObjects(screen);
    PAUSE_setupscreen(screen);
    wrapped(screen, message);
    if (flags) teamColours(screen);  // after the team list, which would show the managed side's flag in FLG1
    FEOBJ_redrawall(screen);
    NETSYNC_barrier();
}

template <FeScreenHandler Wrapped>
void teamScreen(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) return enterWith(screen, message, Wrapped, true);
    Wrapped(screen, message);
    if (message.kind == FeMsg::Leave) state.flags = {};
}

void teamMenu(FEScreen& screen, const FeMessage& message) {
    const bool userPause = PAUSE_isuserpause();
    switch (message.kind) {
        case FeMsg::Enter:
            if (userPause) FE_clearreturnscreen();
            return enterWith(screen, message, TMSCR_menuhandler);
        case FeMsg::Accept:
        case FeMsg::Back:
            state.leaving = true;
            TMSCR_menuhandler(screen, message);
            if (userPause) PAUSE_leave();
            return;
        case FeMsg::Activated:
            state.leaving = message.senderId() == "IC03"_id;
            TMSCR_menuhandler(screen, message);
            if (state.leaving && userPause) PAUSE_leave();
            return;
        case FeMsg::Leave:
            if (state.leaving) R3DVIEW_leavepause(true);
            state.leaving = false;
            return TMSCR_menuhandler(screen, message);
        default: return TMSCR_menuhandler(screen, message);
    }
}

void optionsScreen(FEScreen& screen, const FeMessage& message) {
    const bool userPause = PAUSE_isuserpause();
    switch (message.kind) {
        case FeMsg::Enter: return enterWith(screen, message, OPT_handler);
        case FeMsg::Leave:
            applypausemenuoptions();
            updateteambalance(OPTIONS_inforce().teamBalancing != 0);
            R3DVIEW_leavepause(true);
            return OPT_handler(screen, message);
        case FeMsg::Answer: {
            const bool discarded = message.data.number() == static_cast<int32_t>(kDiscardReply) &&
                                   message.param.as<FeAnswer>() == FeAnswer::Yes;
            OPT_handler(screen, message);
            if (discarded && userPause) {
                PAUSE_leave();
                FE_popcontext();
            }
            return;
        }
        case FeMsg::Accept:
            if (userPause) FE_clearreturnscreen();
            OPT_handler(screen, message);
            if (userPause) PAUSE_leave();
            return;
        case FeMsg::Back: {
            if (userPause) FE_clearreturnscreen();
            const bool stays = OPT_changed() != 0;  // it asks first
            OPT_handler(screen, message);
            if (userPause && !stays) PAUSE_leave();
            return;
        }
        default: return OPT_handler(screen, message);
    }
}

constexpr std::array<std::string_view, 8> kControllerIcons = {"CN00", "CN01", "CN02", "CN03",
                                                              "CN10", "CN11", "CN12", "CN13"};
constexpr int kTeamNameWidth = 160;

// In 256 colours every picture that an icon may show is brought into the match's colours once.
void remapControllerPictures(FEScreen& screen) {
    for (const std::string_view id : kControllerIcons) {
        const FePicture icon(screen, id);
        const bool home = id[2] == '0';
        for (const std::string_view shape : home ? std::array<std::string_view, 3>{"KEYL", "GPDL", "GRVL"}
                                                 : std::array<std::string_view, 3>{"KEYR", "GPDR", "GRVR"}) {
            icon.selectId(shape);
            PAUSE_remapshapes(screen, {id});
        }
    }
}

void controllersScreen(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            plainObjects(screen);
            PAUSE_setupscreen(screen);
            remapControllerPictures(screen);
            FeWidget(screen, "TM01").setText(PAUSE_teamname(0, kTeamNameWidth));
            FeWidget(screen, "TM02").setText(PAUSE_teamname(1, kTeamNameWidth));
            CTRLSCR_handler(screen, message);
            FEOBJ_redrawall(screen);
            NETSYNC_barrier();
            return;
        case FeMsg::Activated:
            CTRL_setmode(ControlsMode::Menu);
            // Done goes back to the pause, not on to a load screen as before a match.
            if (message.senderId() == "IC03"_id) {
                if (PAUSE_isuserpause()) return PAUSE_leave();
                return FE_gotoreturnscreen();
            }
            return CTRLSCR_handler(screen, message);
        case FeMsg::Leave:
            R3DVIEW_leavepause(false);
            MATCH_forceredraw();
            CTRLSCR_handler(screen, message);
            MATCH_bindcontrols();
            return;
        default: return CTRLSCR_handler(screen, message);
    }
}

void messageBox(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) plainObjects(screen);
    FEMSG_handler(screen, message);
}

constexpr std::array<std::string_view, 6> kMessageBoxes = {"pmformes", "pmposmes", "pmstrmes",
                                                           "pmkicmes", "pmsubmes", "pmopmess"};

}  // namespace

void PAUSE_registerteam() {
    state = {};
    FE_registerscreen("pmteam1", teamMenu);
    FE_registerscreen("pmkickrs", teamScreen<TMSCR_kickershandler>);
    FE_registerscreen("pmposit", teamScreen<TMSCR_positionshandler>);
    FE_registerscreen("pmform1", teamScreen<TMSCR_formationhandler>);
    FE_registerscreen("pmstrat", teamScreen<TMSCR_strategyhandler>);
    FE_registerscreen("pmsubs", teamScreen<TMSCR_lineuphandler>);
    FE_registerscreen("pmoption", optionsScreen);
    FE_registerscreen("pmcntrl", controllersScreen);
    for (const std::string_view name : kMessageBoxes) FE_registerscreen(name, messageBox);
}
