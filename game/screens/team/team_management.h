// What the team management screens share: one state record, the names of the screens of the family in the menus and
// in a pause, and the texts and lists that several of them fill. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/string_numbers.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/team/formation_data.h"
#include "game/screens/team/team_list.h"

enum class TeamScreen : int32_t {
    Menu = 0,
    Formation = 1,
    Positions = 2,
    Strategy = 3,
    KickTakers = 4,
    LineUp = 5,
    Transfers = 6,
};

enum class TacticsScreen : int32_t { Formation = 0, Positions = 1, Strategy = 2 };

struct TeamMgmtState {
    bool created = false;
    TeamListController* controller = nullptr;
    bool changed = false;  // since the last save; the transfers screen sets it too
    bool pausemode = false;
    std::string messagescreen;  // empty: the standard box
    std::string returnscreen;
    TacticsScreen lasttactics = TacticsScreen::Formation;
    bool waiting = false;  // in a network pause, while another machine manages the team
    StrategyValues strategy{};
    bool moving = false;  // from one screen of the family to another
    int32_t formation = 0;
    FeId kickList = kNoFeId;
    int32_t kickBarRow = -1;
    int32_t kickListRow = -1;
    FeId kickBar = kNoFeId;
    FeId positionsList = kNoFeId;
    bool formwentnext = false;
    LineRecords lines{};
};

TeamMgmtState& TMSCR_state();

// In the menus or in a pause, as the state was created.
std::string_view TMSCR_screenname(TeamScreen screen);
// Sets moving and queues the screen.
void TMSCR_goto(TeamScreen screen);

void TMSCR_registermenu();
void TMSCR_menuhandler(FEScreen& screen, const FeMessage& message);
void TMSCR_enter(FEScreen& screen);
void TMSCR_leave(FEScreen& screen);
void TMSCR_clearchanged();
void TMSCR_loadformation(FEScreen& screen);
void TMSCR_refreshtactics(FEScreen& screen);
void TMSCR_hideicons(FEScreen& screen);
void TMSCR_showwaitpanel(FEScreen& screen, bool waiting);
void TMSCR_setmessagescreen(TeamScreen screen);
// A two-button question, or a one-button notice, in the family's message box.
void TMSCR_ask(FEScreen& screen, LangString question, int32_t reply);
void TMSCR_tell(FEScreen& screen, LangString notice, int32_t reply);
LangString TMSCR_positiontext(int32_t slot);

// The eleven skills that the squad tables show.
constexpr int kAttributeColumns = 11;
void TMSCR_fillattributenames(const FeList& list, bool longNames);
enum class KeepCell { None = 0, Column = 1, Cell = 2 };
void TMSCR_fillattributes(const FeList& table, const TeamListController& controller, KeepCell keep);
void TMSCR_markrow(const FeList& list, const FeList& table, int32_t row, FeItemStatus mark, bool unmark);
FeId TMSCR_cellname(char first, char second, int32_t number);
std::string TMSCR_cellnametext(char first, char second, int32_t number);
void TMSCR_hidecells(FEScreen& screen, char first, char second);

// Accepting or cancelling the tactics, line-up and kick takers screens.
void TMSCR_leavetactics(FEScreen& screen, bool cancel);

// The other screens of the family.
void TMSCR_registerlineup();
void TMSCR_lineuphandler(FEScreen& screen, const FeMessage& message);
void TMSCR_registerkickers();
void TMSCR_kickershandler(FEScreen& screen, const FeMessage& message);
void TMSCR_registerformation();
void TMSCR_registerpositions();
void TMSCR_registerstrategy();
void TMSCR_formationhandler(FEScreen& screen, const FeMessage& message);
void TMSCR_positionshandler(FEScreen& screen, const FeMessage& message);
void TMSCR_strategyhandler(FEScreen& screen, const FeMessage& message);

// Every screen of the family, for the menus.
void TMSCR_registerscreens();
