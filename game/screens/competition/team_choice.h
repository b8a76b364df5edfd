// The three screens on which the teams of a competition are chosen, from a scrolling list of nine rows: "eteam" for
// the super league, "spfteam" for the ready-made leagues and cups, and "steam" for a league or cup of one's own. Each
// builds the competition when it is left forward. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/ids.h"
#include "game/fe/core/screen.h"

enum class ChoiceScreen { SuperLeague, ReadyMade, OwnCompetition };
enum class ChooseMode : int32_t { OneMark = 0, TwoMarks = 1 };
enum class ChoiceDisplay : int32_t { TournamentTeams = 0, ClubLeagues = 1, NationalTeams = 2, ReadyCups = 3 };
enum class TeamMark : uint8_t { None = 0, Chosen = 1, Controlled = 2 };
enum class ChoiceLimit : int32_t { None = 0, ListFull = 1, ControlledFull = 2 };

constexpr int kChoiceRows = 9;
constexpr int kMaxCategories = 13;
constexpr int kMaxCategoryTeams = 64;
constexpr int kMaxControlledTeams = 24;

struct ChoiceCategory {
    GroupId group = kNoGroupId;
    int displayRow = 0;         // in the match set-up's group table
    std::vector<TeamId> teams;  // at most kMaxCategoryTeams, by name
    std::vector<TeamMark> marks;
};

struct TeamChoiceState {
    ChooseMode mode = ChooseMode::OneMark;
    ChoiceDisplay display = ChoiceDisplay::TournamentTeams;
    std::vector<ChoiceCategory> categories;
    int current = 0;
    std::vector<std::string> names;  // of the current category's teams
    int focused = -1;                // entry of the current category
    ChoiceLimit limit = ChoiceLimit::None;
    int position = 0;
    bool positionStored = false;
    int lastDrawn = -1;
    int controlled = 0;
    int controlledMaximum = kMaxControlledTeams;
    int chosen = 0;
    int required = 0;
};

inline bool hasCurrentCategory(const TeamChoiceState& state) {
    return state.current >= 0 && state.current < static_cast<int>(state.categories.size());
}

// For tests: the state of the screen that is open.
const TeamChoiceState& COMPSET_state();

void COMPSET_registereteam();
void COMPSET_registersteam();
void COMPSET_registerspfteam();

void COMPSET_drawrows(const FEScreen& screen);
void COMPSET_toggle(const FEScreen& screen, int row);
void COMPSET_focus(const FEScreen& screen, int row);
void COMPSET_scroll(const FEScreen& screen, bool down);
void COMPSET_randomfill();
