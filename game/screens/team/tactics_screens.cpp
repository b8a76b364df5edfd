// The three tactics screens, which walk round a cycle: the formation (players and shape of each line), the places of
// the outfield players on the pitch, and the strategy of each of the three formations.
#include <algorithm>
#include <array>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"

namespace {

// These three come back in an Answer's data, and answer() switches on them. activated() hands
// kQuitReply to FEMSG_ask284.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kDropChangesReply = 1;
constexpr int32_t kKeepChangesReply = 2;
// The parameter values with which the FORM list's Activated message asks for a step round the
// cycle; activated() ignores other values.
constexpr int32_t kFormationNext = 1;
constexpr int32_t kFormationPrevious = 2;

// Indexed by the TacticsScreen value, so the order must follow that enumeration.
constexpr std::array<LangString, 3> kCycleNames = {LangString::FormationCaption, LangString::PositionsCaption,
                                                   LangString::StrategyCaption};

// The count and option pickers of lines 1 to 3, with their controls.
struct LinePickers {
    // The list's cursor is the number of players itself, because enterCommon fills it with 0 to 9
    // in order.
    FeName count;
    FeName option;
    // Changes of the option arrive from this control, not from the option list; changed() compares
    // senders with its id.
    FeName optionControl;
    FeName countFrame;
};
// Lines count from 1 and this array from 0, so a line's pickers are at line - 1.
const std::array<LinePickers, 3> kLinePickers = {{
    {"TXT6", "TXT3", "BAR1", "BOX1"},
    {"TXT7", "TXT4", "BAR2", "BOX2"},
    {"TXT8", "TXT5", "BAR3", "BOX3"},
}};

// An option picker's two entries, as line options.
constexpr std::array<int32_t, 2> kDefenceOptions = {kLinePlain, kLineWithSweeper};
// In both option arrays the order must match the entries that enterCommon appends: the flat line
// first, then the sweeper or the staggered line.
constexpr std::array<int32_t, 2> kShapeOptions = {kLinePlain, kLineStaggered};

// Indexed by the stored strategy, 0 to kMaxStrategy, so this array and kStrategyNumbers must cover
// that whole range.
constexpr std::array<std::string_view, 5> kStrategyPictures = {"FR04", "FR03", "FR02", "FR01", "FR00"};
// The shown number falls as the stored value rises: 0 shows 4, 2 shows 0 and 4 shows -4.
constexpr std::array<int32_t, 5> kStrategyNumbers = {4, 2, 0, -2, -4};

// The three screens share this one state by reference, so the chosen formation and its edits carry
// over as the user walks round the cycle.
TeamMgmtState& team() {
    return TMSCR_state();
}

const std::array<int32_t, 2>& optionsOfLine(int line) {
    return line == kDefenceLine ? kDefenceOptions : kShapeOptions;
}

void formationNames(const FeList& list) {
    list.clear();
    // Names count from 1 while the rest of the code counts formations from 0, so cursor 0 is
    // formation 1.
    for (int number = 1; number <= kTacticSetCount; ++number) {
        list.append(KDLG_format(LangString::FormationNumbered, int64_t{number}));
    }
}

void showMarkers(const FEScreen& screen) {
    for (int formation = 0; formation < kTacticSetCount; ++formation) {
        // Exactly one marker shows while the formation is in range: formation 2 shows IGB3 and
        // hides IGB1 and IGB2.
        FeWidget(screen, formattext("IGB%d", formation + 1)).show(formation == team().formation);
    }
}

void showLineLabels(const FEScreen& screen) {
    for (int formation = 0; formation < kTacticSetCount; ++formation) {
        const LineRecord& lines = team().lines[formation];
        // Counts of 4, 4 and 2 give the label "4-4-2".
        FeWidget(screen, formattext("IGM%d", formation + 1))
            .setText(formattext("%d-%d-%d", lines.counts[kDefenceLine], lines.counts[kMidfieldLine],
                                lines.counts[kAttackLine]));
    }
}

void showStrategyLabels(const FEScreen& screen) {
    for (int formation = 0; formation < kTacticSetCount; ++formation) {
        // The clamp guards the array index only; a stored value out of range stays as it is in the
        // state.
        const int32_t value = std::clamp(team().strategy[formation], 0, kMaxStrategy);
        FeWidget(screen, formattext("IGM%d", formation + 1)).setText(formattext("%d", kStrategyNumbers[value]));
    }
}

void showStrategyBar(const FEScreen& screen) {
    const int32_t value = std::clamp(team().strategy[team().formation], 0, kMaxStrategy);
    FePicture(screen, "BAR1").selectId(kStrategyPictures[value]);
}

// Works in both directions. With store set, the pickers are first read into the record of the
// current formation; in either case the record is then written back to the pickers. Pass true only
// while the pickers still show this formation, or another one's values would overwrite it.
void showFormations(FEScreen& screen, bool store) {
    LineRecord& lines = team().lines[team().formation];
    if (store) {
        for (int line = kDefenceLine; line <= kAttackLine; ++line) {
            const LinePickers& pickers = kLinePickers[line - 1];
            // Clamping also turns a negative cursor into 0 players.
            lines.counts[line] = std::clamp(FeList(screen, pickers.count).cursor(), 0, 9);
            const int32_t entry = std::clamp(FeList(screen, pickers.option).cursor(), 0, 1);
            // A line marked kLineNoChoice keeps that mark, so a move of its picker cannot give it
            // an option.
            if (lines.options[line] != kLineNoChoice) lines.options[line] = optionsOfLine(line)[entry];
        }
        // Done before the pitch is refreshed below, so that the pitch is drawn after the new lines
        // have been handed over.
        TMFORM_setlines(team().lines);
    }
    for (int line = kDefenceLine; line <= kAttackLine; ++line) {
        const LinePickers& pickers = kLinePickers[line - 1];
        FeList(screen, pickers.count).setCursor(lines.counts[line]);
        const FeList option(screen, pickers.option);
        // A line without a choice shows as plain with its picker disabled. The enabled state set
        // here is what changed() later tests to choose its sound.
        const int32_t chosen = lines.options[line] == kLineNoChoice ? kLinePlain : lines.options[line];
        option.enable(lines.options[line] != kLineNoChoice);
        // A defence stored as kLineWithSweeper gives cursor 1; a value other than the line's
        // second option gives 0.
        option.setCursor(chosen == optionsOfLine(line)[1] ? 1 : 0);
    }
    FePitch(screen, "FELD").refresh();
    showLineLabels(screen);
}

void chooseFormation(FEScreen& screen, TacticsScreen which) {
    // A cursor of -1 falls back to the first formation.
    team().formation = std::clamp(FeList(screen, "IGMT").cursor(), 0, kTacticSetCount - 1);
    // The state, the formation module and the player list each receive the new number before
    // anything is redrawn.
    TMFORM_setformation(team().formation);
    if (team().controller) TMLIST_setformation(*team().controller, team().formation);
    const FePitch pitch(screen, "FELD");
    // The selected slot was chosen under the previous formation, so the selection is dropped.
    pitch.selectSlot(kNoPitchSlot);
    pitch.refresh();
    // The pickers still hold the old formation here, so showFormations gets false and loads them
    // from the new record. The positions screen needs no more than the pitch refresh above.
    if (which == TacticsScreen::Formation) {
        showLineLabels(screen);
        showMarkers(screen);
        showFormations(screen, false);
    } else if (which == TacticsScreen::Strategy) {
        showMarkers(screen);
        showStrategyBar(screen);
    }
}

bool positionsRow(TeamListController&, int32_t, const PlayListRow& row, std::string& text) {
    // Returning false keeps a row out of the list. Besides players who are not starters this drops
    // the goalkeeper, whose slot enterPositions locks on the pitch.
    if (row.role != SquadRole::Starter || row.position == kGoalkeeperPlace) return false;
    // An initial of zero or a space adds nothing, which avoids a stray dot before the name.
    const std::string initial =
        row.player.initial != 0 && row.player.initial != ' ' ? formattext("%c.", row.player.initial) : std::string();
    // Semicolons separate the columns: shirt 9, initial J and name Name give "9;J.Name;" followed
    // by the text of the position.
    text = formattext("%d;%s%s;%s", row.player.shirtNumber, initial, row.player.name.view(),
                      KDLG_text(TMSCR_positiontext(row.position)));
    return true;
}

void enterCommon(FEScreen& screen, TacticsScreen which) {
    if (which == TacticsScreen::Formation) {
        for (const LinePickers& pickers : kLinePickers) {
            const FeList count(screen, pickers.count);
            count.clear();
            // Ten entries, 0 to 9, the same range to which showFormations clamps the cursor.
            for (int players = 0; players <= 9; ++players) count.append(formattext("%d", players));
        }
        for (int line = kDefenceLine; line <= kAttackLine; ++line) {
            const FeList option(screen, kLinePickers[line - 1].option);
            option.clear();
            option.append(LangString::FlatLine);
            option.append(line == kDefenceLine ? LangString::SweeperLine : LangString::StaggeredLine);
            // The option text cannot be highlighted, as its control does the choosing. The test
            // covers a screen without this list, which has no object to change.
            if (option) option.object()->flags.clear(FeFlag::Hilitable);
        }
    }
    const FeList formations(screen, "IGMT");
    formationNames(formations);
    // Set after formationNames, which clears and refills the list.
    formations.setCursor(team().formation);
    const FeList cycle(screen, "FORM");
    cycle.clear();
    // The list holds only the current screen's name. Stepping through it does not pick an entry
    // but arrives as Activated and opens another screen.
    cycle.append(kCycleNames[static_cast<size_t>(which)]);
    // A step made with FORM on the previous screen toggles the list once here; clearing the flag
    // keeps it from happening again on a later entry.
    if (team().formwentnext) cycle.toggle();
    team().formwentnext = false;
}

void enterFormation(FEScreen& screen) {
    enterCommon(screen, TacticsScreen::Formation);
    if (team().controller) TMLIST_rebind(screen, *team().controller);
    // The pickers have only just been refilled, so they are loaded from the record and not stored
    // into it.
    showFormations(screen, false);
    team().moving = false;
    team().lasttactics = TacticsScreen::Formation;
    TMSCR_setmessagescreen(TeamScreen::Formation);
    showMarkers(screen);
    showLineLabels(screen);
}

void enterPositions(FEScreen& screen) {
    enterCommon(screen, TacticsScreen::Positions);
    if (team().controller) {
        // This screen binds the squad to its own list with positionsRow as the row filter, whereas
        // the other two only rebind the controller.
        TMLIST_bindsquad(screen, *team().controller, "LST1", positionsRow, nullptr, TMFORM_apply, team().pausemode,
                         SquadOrder::LineUp);
        TMLIST_rebind(screen, *team().controller);
    }
    const FePitch pitch(screen, "FELD");
    pitch.refresh();
    pitch.setMode(FePitchMode::Position);
    pitch.setSelecting(true);
    // Matches positionsRow, which leaves the goalkeeper out of the list beside the pitch.
    pitch.lockSlot(kGoalkeeperPlace);
    team().moving = false;
    team().lasttactics = TacticsScreen::Positions;
    TMSCR_setmessagescreen(TeamScreen::Positions);
}

void enterStrategy(FEScreen& screen) {
    enterCommon(screen, TacticsScreen::Strategy);
    if (team().controller) TMLIST_rebind(screen, *team().controller);
    team().moving = false;
    team().lasttactics = TacticsScreen::Strategy;
    TMSCR_setmessagescreen(TeamScreen::Strategy);
    // The pitch, bar, markers and labels all read the formation kept in the state, so the screen
    // opens on the one last chosen.
    FePitch(screen, "FELD").refresh();
    showStrategyBar(screen);
    showMarkers(screen);
    showStrategyLabels(screen);
}

void stepStrategy(FEScreen& screen, int32_t difference, FeId sender) {
    int32_t& value = team().strategy[team().formation];
    const int32_t stepped = std::clamp(value + difference, 0, kMaxStrategy);
    // The sound compares the new value with the old one, so it must come before the assignment. At
    // 0 a step of -1 is clamped back to 0 and sounds as refused.
    FESND_request(FEOBJ_find(screen, sender), stepped != value ? FeSound::Move : FeSound::Refused);
    value = stepped;
    // Handed over before the pitch is refreshed and the labels are rewritten.
    TMFORM_setvalues(team().strategy);
    showStrategyBar(screen);
    FePitch(screen, "FELD").refresh();
    showStrategyLabels(screen);
}

// Where "next" and "previous" lead from each screen of the cycle.
TeamScreen cycleTarget(TacticsScreen which, bool next) {
    // Going on leads from formation to positions to strategy and round to formation; going back
    // takes the reverse way. Any other value ends at the menu.
    switch (which) {
        case TacticsScreen::Formation: return next ? TeamScreen::Positions : TeamScreen::Strategy;
        case TacticsScreen::Positions: return next ? TeamScreen::Strategy : TeamScreen::Formation;
        case TacticsScreen::Strategy: return next ? TeamScreen::Formation : TeamScreen::Positions;
    }
    return TeamScreen::Menu;
}

void answer(FEScreen& screen, TacticsScreen which, const FeMessage& message) {
    // A No leaves the user on the screen with the edits kept.
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    switch (message.data.number()) {
        case kQuitReply: return FE_setresult(FeResult::Quit);
        case kDropChangesReply:
            // After the reload the screen still shows the dropped edits, so it is redrawn: the
            // pickers and labels as well on the formation screen, only the pitch on the others.
            TMFORM_reload(team().lines, team().strategy);
            if (which == TacticsScreen::Formation) {
                showFormations(screen, false);
            } else {
                FePitch(screen, "FELD").refresh();
            }
            return TMSCR_goto(TeamScreen::Menu);
        case kKeepChangesReply:
            // Marked and saved before the move to the menu. Dropping the changes does not touch
            // this mark.
            team().changed = true;
            TMFORM_save();
            return TMSCR_goto(TeamScreen::Menu);
        default: return;
    }
}

void changed(FEScreen& screen, TacticsScreen which, const FeMessage& message) {
    const FeId sender = message.senderId();
    // These two arrows change the formation on all three screens, so they are handled before the
    // screens part ways.
    if (sender == "BTL2"_id || sender == "BTR2"_id) return chooseFormation(screen, which);
    switch (which) {
        case TacticsScreen::Formation:
            for (size_t line = 0; line < kLinePickers.size(); ++line) {
                if (sender == kLinePickers[line].optionControl.id) {
                    showFormations(screen, true);
                    // Asked after showFormations, which has just set the picker's enabled state. A
                    // line without a choice therefore answers with the refused sound and keeps its
                    // record.
                    const bool fixed = !FeWidget(screen, kLinePickers[line].option).enabled();
                    return FESND_request(FEOBJ_find(screen, sender), fixed ? FeSound::Refused : FeSound::Select);
                }
            }
            switch (sender) {
                // These six buttons step the count pickers, so the new cursors are stored. The
                // count lists' own messages further down only update their number display.
                case "BTN1"_id:
                case "BTN2"_id:
                case "BTN3"_id:
                case "BTN4"_id:
                case "BTN5"_id:
                case "BTN6"_id: return showFormations(screen, true);
                case "FORM"_id: return FE_showlistnumber(screen, "FORM", "FMBR");
                case "IGMT"_id: return FE_showlistnumber(screen, "IGMT", "IGBR");
                case "TXT6"_id: return FE_showlistnumber(screen, "TXT6", "BOX1");
                case "TXT7"_id: return FE_showlistnumber(screen, "TXT7", "BOX2");
                case "TXT8"_id: return FE_showlistnumber(screen, "TXT8", "BOX3");
                default: return;
            }
        case TacticsScreen::Positions:
            if (!team().controller) return;
            // List and pitch follow each other: a slot picked on the pitch marks its player in the
            // list, and the branch below selects the slot of the list's current row.
            if (sender == "FELD"_id) return TMLIST_markslot(*team().controller, message.param.number());
            if (sender == "LST1"_id) {
                if (const PlayListRow* row = TMLIST_currentrow(*team().controller)) {
                    FePitch(screen, "FELD").selectSlot(row->position);
                }
                return TMLIST_markcurrent(*team().controller, false);
            }
            return;
        case TacticsScreen::Strategy:
            // BUT1 raises the stored value and so lowers the number shown: from 1, shown as 2, to
            // 2, shown as 0.
            if (sender == "BUT1"_id) return stepStrategy(screen, 1, sender);
            if (sender == "BUT2"_id) return stepStrategy(screen, -1, sender);
            return;
    }
}

void activated(FEScreen& screen, TacticsScreen which, const FeMessage& message) {
    const FeId sender = message.senderId();
    bool next = false;
    switch (sender) {
        // The icons are hidden before the question opens; the reply comes back to answer() under
        // kQuitReply.
        case "IC01"_id: TMSCR_hideicons(screen); return FEMSG_ask284(screen, kQuitReply, team().messagescreen);
        // IC02 does the same as the Back message and IC03 the same as Accept, as handle() shows.
        case "IC02"_id: return TMSCR_leavetactics(screen, true);
        case "IC03"_id: return TMSCR_leavetactics(screen, false);
        case "BTR1"_id: next = true; break;
        case "BTL1"_id: next = false; break;
        case "FORM"_id:
            if (message.param.number() != kFormationNext && message.param.number() != kFormationPrevious) return;
            // Set for a step back as well as a step forward: it records that FORM was used, and
            // enterCommon reads it on the next screen. The BTL1 and BTR1 arrows leave it alone.
            team().formwentnext = true;
            next = message.param.number() == kFormationNext;
            break;
        default: return;
    }
    TMSCR_goto(cycleTarget(which, next));
}

void handle(FEScreen& screen, const FeMessage& message, TacticsScreen which) {
    switch (message.kind) {
        case FeMsg::Enter:
            switch (which) {
                case TacticsScreen::Formation: enterFormation(screen); break;
                case TacticsScreen::Positions: enterPositions(screen); break;
                case TacticsScreen::Strategy: enterStrategy(screen); break;
            }
            // Follows the screen's own entry steps, and only while the state is in pause mode.
            if (team().pausemode) TMSCR_showwaitpanel(screen, team().waiting);
            return FE_defaulthandler(screen, message);
        // Apart from Enter, the kinds named in this switch do not go on to FE_defaulthandler.
        case FeMsg::Leave: return TMSCR_leave(screen);
        case FeMsg::Answer: return answer(screen, which, message);
        case FeMsg::Accept: return TMSCR_leavetactics(screen, false);
        case FeMsg::Back: return TMSCR_leavetactics(screen, true);
        case FeMsg::Changed: return changed(screen, which, message);
        case FeMsg::Activated: return activated(screen, which, message);
        default: return FE_defaulthandler(screen, message);
    }
}

}  // namespace

// The screens of a pause wrap this handler and its two neighbours as template arguments, so a
// change here reaches both the menu and the pause, and the signature must stay that of a
// FeScreenHandler.
void TMSCR_formationhandler(FEScreen& screen, const FeMessage& message) {
    handle(screen, message, TacticsScreen::Formation);
}

void TMSCR_positionshandler(FEScreen& screen, const FeMessage& message) {
    handle(screen, message, TacticsScreen::Positions);
}

void TMSCR_strategyhandler(FEScreen& screen, const FeMessage& message) {
    handle(screen, message, TacticsScreen::Strategy);
}

void TMSCR_registerformation() {
    // The menu's name for the screen; a pause registers the same handler, wrapped, under
    // "pmform1".
    FE_registerscreen("tmforma", TMSCR_formationhandler);
}

void TMSCR_registerpositions() {
    FE_registerscreen("tmpositn", TMSCR_positionshandler);
}

void TMSCR_registerstrategy() {
    FE_registerscreen("tmstratg", TMSCR_strategyhandler);
}
