// The team management and options screens of a pause: the menus' handlers, wrapped so that the stopped match shows
// dimmed behind them and that leaving a screen that the user's own pause opened ends the pause. The controller screen
// of a pause rebinds the match's controls when it is left.
#include "game/screens/team/pause_team_screens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "game/data/ids.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/fe/core/drawing.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/render.h"
#include "game/match/engine/engine.h"
#include "game/net/net_sync.h"
#include "game/present/overlay/banner_text.h"
#include "game/present/overlay/host.h"
#include "game/present/pipeline/fade.h"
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
#include "lib/cmn/gfx/colour_tables.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/shape_format.h"

namespace {

// An Answer carries this id in its signed data, so optionsScreen casts it to int32_t before
// comparing.
constexpr FeId kDiscardReply = "IC02"_id;

// Outlives a single message: teamMenu sets the flag when the user acts and reads it when Leave
// arrives, possibly in a later call.
struct PauseTeamScreens {
    bool leaving = false;  // the user left the team menu with its done icon or a special key
};

PauseTeamScreens state;

// Club colours fill only the first three of a side's eight entries; the other five keep what the
// backdrop picture holds.
constexpr int kClubColours = 3;
// Indexed by side: the first picture belongs to side 0, the second to side 1.
constexpr std::array<std::string_view, 2> kFlags = {"FLG1", "FLG2"};

// The backdrop's colour table, whose entries the sides' colours replace.
struct BackdropColours {
    // Points into the picture's own shape, so a write changes the picture itself. Null turns each
    // write into a no-op, which lets callers skip the check.
    ShapeRecord* table = nullptr;

    explicit BackdropColours(const FEScreen& screen, std::string_view id = "BACK") {
        ShapeRecord* const picture = FePicture(screen, id).shape();
        // A packed picture is not searched for a table, and a table of a type that R3DPAL_istype
        // rejects is dropped as well.
        table = picture && !picture->packed() ? getshapeclut(picture) : nullptr;
        if (table && !R3DPAL_istype(table->type())) table = nullptr;
    }

    // Takes the colour as 0xRRGGBB. Entries past the table's end are ignored, but only the upper
    // bound is tested, so the entry must not be negative.
    void write(int entry, uint32_t rgb) const {
        if (!table || entry >= SHP_palette(*table).size()) return;
        const ShapeType type = table->type();
        uint8_t* const at = table->pixels() + entry * R3DPAL_entrysize(type);
        // A ClutVga table holds narrower channels than eight bits, so each channel is shifted down
        // to fit; other types take it unchanged.
        const int narrow = type == ShapeType::ClutVga ? kVgaShift : 0;
        at[R3DPAL_redindex(type)] = static_cast<uint8_t>(((rgb >> 16) & 0xFF) >> narrow);
        at[R3DPAL_greenindex(type)] = static_cast<uint8_t>(((rgb >> 8) & 0xFF) >> narrow);
        at[R3DPAL_blueindex(type)] = static_cast<uint8_t>((rgb & 0xFF) >> narrow);
    }
};

// The sides of a running competition's fixture are its second pair.
int setupSide(int side, bool fixturePair, GroupId& group) {
    // The result has two parts: the group goes out through the reference and the team is returned,
    // both from the same pair.
    group = fixturePair ? FESETUP_kit2(side) : FESETUP_kit(side);
    return fixturePair ? FESETUP_team2(side) : FESETUP_team(side);
}

// The pause's own half-brightness table is built for the match's colours; the translucent panels of these screens
// darken the backdrop's.
void shadeForBackdrop() {
    RemapTable* const shades = PAUSE_shadetable();
    // Hardware rendering leaves the table alone, and so does a pause that has none.
    if (!shades || R3D_ishardware()) return;
    RgbPalette shown;
    // Reads the palette that is on display, so the backdrop's palette must be in force by now;
    // PAUSE_darkbackground calls this after R3DVIEW_pausebackground for that reason.
    getrgbpalette(0, kPaletteSize, shown);
    // Each index is mapped to the entry nearest to half its colour: (200, 100, 50) becomes
    // 0x643219, and the index closest to that is stored. The transparent index is set back to
    // itself afterwards, because the loop gives it a shade like the rest.
    for (int index = 0; index < kPaletteSize; ++index) {
        const auto half = [&](int channel) { return static_cast<uint32_t>(shown[index * 3 + channel] / 2); };
        (*shades)[index] = R3DPAL_nearestindex(half(0) << 16 | half(1) << 8 | half(2));
    }
    (*shades)[kTransparentIndex] = kTransparentIndex;
}

// The match's palette comes back, and the menus' fonts blend their letters in it again.
void leaveBackdrop(bool refreshPlayers) {
    // The match's palette has to be back before the font colours are set, since they are worked
    // out against the palette in force.
    R3DVIEW_leavepause(refreshPlayers);
    FER_setfontcolours();
}

// The wrapped handler's entry goes between the backdrop and the fade, so that the screen fades in complete. The team
// list of the wrapped screens shows the managed side's flag in FLG1, so the sides' flags are shown again after it.
void enterWith(FEScreen& screen, const FeMessage& message, FeScreenHandler wrapped, bool flags = false) {
    // The order matters. PAUSE_plainobjects clears the blending that PAUSE_teamcolours then turns
    // on again for the flags, and the sides' colours must be in the picture before
    // PAUSE_darkbackground takes the palette from it.
    PAUSE_plainobjects(screen);
    PAUSE_teamcolours(screen, kFlags[0], kFlags[1]);
    PAUSE_darkbackground(screen);
    PAUSE_setupdarkscreen(screen);
    wrapped(screen, message);
    if (flags) PAUSE_teamcolours(screen, kFlags[0], kFlags[1]);
    PAUSE_fadein(screen, "BACK");
}

// Having the handler as a template argument makes each instance a plain function that
// FE_registerscreen accepts. Messages other than Enter pass straight through, so leaving one of
// these screens does not take the backdrop down; teamMenu does that.
template <FeScreenHandler Wrapped>
void teamScreen(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) return enterWith(screen, message, Wrapped, true);
    Wrapped(screen, message);
}

void teamMenu(FEScreen& screen, const FeMessage& message) {
    // Read before any handler runs, so the decision to end the pause rests on the state in which
    // the message arrived.
    const bool userPause = PAUSE_isuserpause();
    switch (message.kind) {
        case FeMsg::Enter:
            if (userPause) FE_clearreturnscreen();
            return enterWith(screen, message, TMSCR_menuhandler);
        case FeMsg::Accept:
        case FeMsg::Back:
            // Set before the wrapped handler, so that a Leave sent from inside it already finds
            // the flag.
            state.leaving = true;
            TMSCR_menuhandler(screen, message);
            if (userPause) PAUSE_leave();
            return;
        case FeMsg::Activated:
            // Assigned for each activation, so an icon other than IC03 clears the flag and the
            // backdrop stays up while the user moves on to another screen of the pause.
            state.leaving = message.senderId() == "IC03"_id;
            TMSCR_menuhandler(screen, message);
            if (state.leaving && userPause) PAUSE_leave();
            return;
        case FeMsg::Leave:
            // The match's palette returns only when the menu is really being left. The flag is
            // then cleared, so the next Leave starts from false.
            if (state.leaving) leaveBackdrop(true);
            state.leaving = false;
            return TMSCR_menuhandler(screen, message);
        default: return TMSCR_menuhandler(screen, message);
    }
}

void optionsScreen(FEScreen& screen, const FeMessage& message) {
    const bool userPause = PAUSE_isuserpause();
    switch (message.kind) {
        case FeMsg::Enter:
            PAUSE_plainobjects(screen);
            // This screen's backdrop is BKGD, not the default BACK, and the same name must go to
            // PAUSE_fadein. No side colours are painted into it.
            PAUSE_darkbackground(screen, "BKGD");
            PAUSE_setupdarkscreen(screen);
            OPT_handler(screen, message);
            return PAUSE_fadein(screen, "BKGD");
        case FeMsg::Leave:
            // Runs on every Leave, whichever way the screen was closed.
            applypausemenuoptions();
            updateteambalance(OPTIONS_inforce().teamBalancing != 0);
            leaveBackdrop(true);
            return OPT_handler(screen, message);
        case FeMsg::Answer: {
            // Both parts must match: the id names the question and the parameter holds the reply.
            // A No, or a Yes to another question, is only passed on to OPT_handler.
            const bool discarded = message.data.number() == static_cast<int32_t>(kDiscardReply) &&
                                   message.param.as<FeAnswer>() == FeAnswer::Yes;
            OPT_handler(screen, message);
            if (discarded && userPause) {
                // Back left the pause standing while the question was open, so a Yes has to end it
                // here. This path also pops a context, which Accept and Back do not.
                PAUSE_leave();
                FE_popcontext();
            }
            return;
        }
        case FeMsg::Accept:
            // Cleared ahead of OPT_handler, so that it runs without a return screen and
            // PAUSE_leave ends the visit.
            if (userPause) FE_clearreturnscreen();
            OPT_handler(screen, message);
            if (userPause) PAUSE_leave();
            return;
        case FeMsg::Back: {
            if (userPause) FE_clearreturnscreen();
            // Sampled before OPT_handler, which may alter the answer. With changes pending the
            // pause goes on, and the Answer case ends it if the user agrees to discard them.
            const bool stays = OPT_changed() != 0;  // it asks first
            OPT_handler(screen, message);
            if (userPause && !stays) PAUSE_leave();
            return;
        }
        default: return OPT_handler(screen, message);
    }
}

void controllersScreen(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            PAUSE_plainobjects(screen);
            PAUSE_teamcolours(screen, kFlags[0], kFlags[1]);
            PAUSE_darkbackground(screen);
            PAUSE_setupdarkscreen(screen);
            // The names as the match itself shows them, whole.
            FeWidget(screen, "TM01").setText(IGTEXT_teamname(0, kWholeName));
            FeWidget(screen, "TM02").setText(IGTEXT_teamname(1, kWholeName));
            CTRLSCR_handler(screen, message);
            return PAUSE_fadein(screen, "BACK");
        case FeMsg::Activated:
            // Done goes back to the pause, not on to a load screen as before a match.
            if (message.senderId() == "IC03"_id) {
                // IC03 does not reach CTRLSCR_handler. A pause of the user's own ends at once;
                // another kind goes to its return screen.
                if (PAUSE_isuserpause()) return PAUSE_leave();
                return FE_gotoreturnscreen();
            }
            CTRL_setmode(ControlsMode::Menu);
            return CTRLSCR_handler(screen, message);
        case FeMsg::Leave:
            // Passes false, unlike the team and options screens, so no refresh of the players is
            // asked for.
            leaveBackdrop(false);
            MATCH_forceredraw();
            CTRLSCR_handler(screen, message);
            // Comes last, after CTRLSCR_handler has finished its own leaving, so that the match
            // binds to the final choice of controllers.
            MATCH_bindcontrols();
            return;
        default: return CTRLSCR_handler(screen, message);
    }
}

void messageBox(FEScreen& screen, const FeMessage& message) {
    // A box keeps the backdrop that is already up: it needs plain objects but neither a palette
    // change nor a fade.
    if (message.kind == FeMsg::Enter) PAUSE_plainobjects(screen);
    FEMSG_handler(screen, message);
}

constexpr std::array<std::string_view, 6> kMessageBoxes = {"pmformes", "pmposmes", "pmstrmes",
                                                           "pmkicmes", "pmsubmes", "pmopmess"};

}  // namespace

void PAUSE_plainobjects(FEScreen& screen) {
    NETSYNC_barrier();
    for (FEObject* object : screen.objects) {
        // Clears only the blending bit; the object's other draw mode bits stay.
        if (object->type == FeType::Picture || object->type == FeType::Button) object->drawMode &= ~kFeDrawAlpha;
    }
}

void PAUSE_teamcolours(const FEScreen& screen, std::string_view flag, std::string_view second) {
    const std::array<FePicture, 2> flags = {FePicture(screen, flag), FePicture(screen, second)};
    for (const FePicture& picture : {flags[1], flags[0]}) {
        if (picture) picture.setDrawMode(picture.drawMode() | kFeDrawAlpha);
    }
    // Comes before FESETUP_showflag is called for either side in the loop below.
    FESETUP_prepareflags(screen);
    const BackdropColours backdrop(screen);
    const GameType type = matchsettings.gametype;
    const bool fixturePair = type == GameType::SuperLeague || type == GameType::Season;
    for (int side = 0; side < 2; ++side) {
        GroupId group = kNoGroupId;
        const TeamId team = setupSide(side, fixturePair, group);
        FESETUP_showflag(screen, side, team, group);
        // Side 0 gets entries 239 to 246 and side 1 gets 247 to 254.
        const int first = kFirstSideColour + side * kSideColourCount;
        // A national side's colours are read from the palette of the flag picture, so
        // FESETUP_showflag must have run first. A missing picture gives an empty view and nothing
        // is written; a short palette fills only as many entries as it has.
        if (group == kNationalTeamsGroup) {
            const ShapeRecord* const shown = flags[side].shape();
            const PaletteView colours = shown ? SHP_palette(*shown) : PaletteView{};
            for (int entry = 0; entry < kSideColourCount && entry < colours.size(); ++entry)
                backdrop.write(first + entry, colours.colour(entry) & 0xFFFFFF);
            continue;
        }
        const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(side);
        // Without team information the side's entries keep the picture's own colours.
        if (!info) continue;
        const std::array<uint8_t, kClubColours> club = FESETUP_teamcolours(*info);
        // For side 1 the three colours land in entries 247, 248 and 249.
        for (int entry = 0; entry < kClubColours; ++entry)
            backdrop.write(first + entry, FESETUP_flagcolour(club[entry]) & 0xFFFFFF);
    }
}

void PAUSE_darkbackground(const FEScreen& screen, std::string_view background) {
    const ShapeRecord* const picture = FePicture(screen, background).shape();
    // Without a picture the display keeps its palette, a case that PAUSE_fadein also allows for.
    if (!picture) return;
    R3DVIEW_pausebackground(*picture);
    shadeForBackdrop();
    PAUSE_refreshpointer(picture);
}

void PAUSE_fadein(FEScreen& screen, std::string_view background) {
    const ShapeRecord* const picture = FePicture(screen, background).shape();
    RgbPalette shown;
    // Saved before the display goes black, because the branch without a picture fades back to
    // exactly these colours.
    getrgbpalette(0, kPaletteSize, shown);
    FEOBJ_redrawall(screen);
    const RgbPalette black{};
    // Black goes in before frontenddraw, so the new screen is drawn unseen and then appears
    // complete.
    setrgbpalette(0, kPaletteSize, black);
    frontenddraw();
    // Without its backdrop the screen comes back in the colours that it had.
    if (picture) {
        R3DVIEW_pausepalette(*picture);
    } else {
        R3DFADE_in(FadeKind::InToPause, &shown);
    }
    FEOBJ_redrawall(screen);
    NETSYNC_barrier();
}

void PAUSE_registerteam() {
    // Registering starts afresh, so a flag left set by an earlier pause cannot take the backdrop
    // down too soon.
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
