/*
 * Runs the three team choice screens from one handler and one shared record. Entering a screen
 * rebuilds that record: categories are read from the database, each with a list of marks beside
 * its teams, and the first is selected. Input then changes marks, counts or position, while
 * COMPSET_drawrows, called on each tick, redraws the rows once the position differs from the last
 * one drawn; setting lastDrawn to -1 asks for a redraw at the same position. Accepting hands the
 * state to COMPSET_build and, if that succeeds, moves on to a screen that depends on the
 * competition.
 */
#include "game/screens/competition/team_choice.h"

#include <algorithm>
#include <optional>
#include <ranges>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/match/engine/random.h"
#include "game/screens/competition/chosen_competition.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/competition/season_setup.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"

namespace {

// The order counts: categoryName picks its text by place in this array, and categoryEmblem adds
// the category's index to kFirstCupEmblem, which gives 15, 16 and 17.
constexpr std::array<GroupId, 3> kReadyCupGroups = {kChampionsCupGroup, kPairedCupGroup, kOpenCupGroup};

constexpr int kReadyCategoryRows = 12;  // of the ready-made leagues; own competitions may also take the last
constexpr int kNationalEmblem = 12;
constexpr int kFirstCupEmblem = 15;
// Longer long names give way to the medium one in the chosen list: the six-letter short name reads as a code.
constexpr size_t kLongestListedName = 12;

// Replies of the questions.
constexpr int32_t kQuitReply = 0;
// Each question is asked with one of these numbers and answer tests for the same one, so they must
// differ from each other.
constexpr int32_t kFillReply = 1;
constexpr int32_t kMainMenuReply = 2;

// Replaced as a whole by enter, so no mark, count or position passes from one visit to the next.
struct TeamChoice {
    ChoiceScreen screen = ChoiceScreen::SuperLeague;
    TeamChoiceState state;
};

TeamChoice choice;

TeamChoiceState& state() {
    return choice.state;
}

// Here at() throws when current names no category, so callers test hasCategory first or know that
// a team exists.
ChoiceCategory& currentCategory() {
    return state().categories.at(state().current);
}

bool hasCategory() {
    return hasCurrentCategory(state());
}

// Gives 0 when there is no category, which lets the range checks on entries work without a
// separate test.
int currentCount() {
    return hasCategory() ? static_cast<int>(currentCategory().teams.size()) : 0;
}

// Rows count from 0 but the layout's objects from 1: row 0 with "BTN" gives "BTN1". The text
// objects carry two digits instead and take their ids from numberedRowId, as in "TX01".
std::string rowId(std::string_view prefix, int row) {
    return formattext("%s%d", prefix, row + 1);
}

std::string numberedRowId(std::string_view prefix, int row) {
    return formattext("%s%02d", prefix, row + 1);
}

// Copies a group's teams out of the database's work list, sorted by name. The sort comes before
// the cut at kMaxCategoryTeams, so in a larger group the last names are the ones left out. The
// marks run parallel to the teams: the same index means the same team in both, so the two must
// keep one length and order.
ChoiceCategory categoryOf(GroupId group, int displayRow) {
    ChoiceCategory category{.group = group, .displayRow = displayRow};
    KDDB_listgroupteams(group);
    KddbList& work = KDDB_list(KddbListId::TeamIds);
    KDDB_listsort(work, KddbSortKind::Name);
    for (const uint16_t team : KDDB_listids(work)) {
        if (std::ssize(category.teams) == kMaxCategoryTeams) break;
        category.teams.push_back(team);
    }
    category.marks.assign(category.teams.size(), TeamMark::None);
    return category;
}

// Needs display and, for the club leagues, choice.screen to be set already. The order of the
// categories is also the order of the LI01 list, whose cursor serves as the category index.
void buildCategories() {
    std::vector<ChoiceCategory>& categories = state().categories;
    categories.clear();
    switch (state().display) {
        case ChoiceDisplay::TournamentTeams: categories.push_back(categoryOf(kSuperLeagueGroup, 0)); break;
        case ChoiceDisplay::NationalTeams: categories.push_back(categoryOf(kNationalTeamsGroup, 0)); break;
        case ChoiceDisplay::ReadyCups:
            for (const GroupId group : kReadyCupGroups) categories.push_back(categoryOf(group, 0));
            break;
        case ChoiceDisplay::ClubLeagues: {
            const int rows = choice.screen == ChoiceScreen::ReadyMade ? kReadyCategoryRows : kMaxCategories;
            // The row is kept with the category because the emblem is looked up by display row,
            // not by group.
            for (int row = 0; row < rows; ++row) categories.push_back(categoryOf(FESETUP_groupid(row), row));
            break;
        }
    }
}

// The three cups take their names from the language's texts, and other groups from the database. A
// group that the database does not know gets an empty name.
std::string categoryName(const ChoiceCategory& category) {
    if (category.group == kReadyCupGroups[0]) return std::string(KDLG_text(LangString::ChampionsCupInLists));
    if (category.group == kReadyCupGroups[1]) {
        const bool french = currentLanguage() == Language::French;
        return std::string(KDLG_text(french ? LangString::PairedCupInListsFrench : LangString::PairedCupInLists));
    }
    if (category.group == kReadyCupGroups[2]) return std::string(KDLG_text(LangString::OpenCupInLists));
    const std::optional<KddbGroup> group = KDDB_getgroup(category.group);
    return group ? std::string(group->name.view()) : std::string();
}

int categoryEmblem(int index) {
    switch (state().display) {
        case ChoiceDisplay::NationalTeams: return kNationalEmblem;
        case ChoiceDisplay::ReadyCups: return kFirstCupEmblem + index;
        default: return FESETUP_groupemblem(state().categories.at(index).displayRow);
    }
}

// The counts go to 0 together with the marks, since the toggles only add to them or subtract from
// them and never count the marks afresh.
void clearMarks() {
    for (ChoiceCategory& category : state().categories) std::ranges::fill(category.marks, TeamMark::None);
    state().controlled = state().chosen = 0;
    state().limit = ChoiceLimit::None;
    state().lastDrawn = -1;
}

void forceRedraw() {
    // Drawn positions are clamped to 0 or more, so -1 matches none of them and the next
    // COMPSET_drawrows has to draw.
    state().lastDrawn = -1;
}

// Drawing.

void drawPicture(const FEScreen& screen, int row, TeamId team) {
    const FePicture picture(screen, rowId("FLG", row));
    // A national team has a picture of its own, found by team number. The other teams share
    // picture "0000" and differ in three palette entries only: the first colour goes to entry 2,
    // the second to 1 and the third to 0.
    if (state().display == ChoiceDisplay::NationalTeams) return picture.selectId(FEOBJ_findnumbered(team));
    picture.selectId("0000");
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    if (!info) return;
    const std::array<uint8_t, 3> colours = FESETUP_teamcolours(*info);
    for (int entry = 0; entry < 3; ++entry) picture.setPaletteEntry(2 - entry, FESETUP_flagcolour(colours[entry]));
}

// Any limit freezes the unmarked teams, and ControlledFull also freezes those marked Chosen. A
// Controlled team is never frozen, so it can still be taken back to make room.
bool isFrozen(TeamMark mark) {
    if (mark == TeamMark::None) return state().limit != ChoiceLimit::None;
    return mark == TeamMark::Chosen && state().limit == ChoiceLimit::ControlledFull;
}

void drawRow(const FEScreen& screen, int row, int entry) {
    const ChoiceCategory& category = currentCategory();
    const TeamId team = category.teams[entry];
    FeWidget(screen, numberedRowId("TX", row)).setText(state().names[entry]);
    drawPicture(screen, row, team);
    const FeButton button(screen, rowId("BTN", row));
    // The mark's number is used as the button's frame, so the values of TeamMark have to agree
    // with the order of the frames.
    button.setFrame(static_cast<int32_t>(category.marks[entry]));
    button.freeze(isFrozen(category.marks[entry]));
}

void showRow(const FEScreen& screen, int row, bool shown) {
    for (const std::string& id :
         {numberedRowId("TX", row), rowId("BTN", row), rowId("FLG", row), numberedRowId("TM", row)}) {
        FeWidget(screen, id).show(shown);
    }
}

int visibleRows() {
    return std::min(currentCount(), kChoiceRows);
}

// The last row shown scrolls down on every screen, so that a short category or a layout of eight rows still has one.
int lastRowButton() {
    // An empty category still gives row 0, as max makes its count 1; five visible rows give row 4.
    return std::max(visibleRows(), 1) - 1;
}

}  // namespace

const TeamChoiceState& COMPSET_state() {
    return state();
}

void COMPSET_drawrows(const FEScreen& screen) {
    TeamChoiceState& s = state();
    const FeSlider slider(screen, "SBAR");
    // A position stored by scrolling or by a change of category wins over the slider, for one call
    // only; afterwards the slider leads again.
    const int position = s.positionStored ? s.position : slider.value();
    s.positionStored = false;
    if (position == s.lastDrawn || !hasCategory()) return;
    // With fewer teams than rows the difference is negative. The inner max lifts it to 0, because
    // clamp needs an upper bound that is not below the lower one.
    s.position = s.lastDrawn = std::clamp(position, 0, std::max(currentCount() - kChoiceRows, 0));
    const int rows = visibleRows();
    slider.show(currentCount() >= kChoiceRows);
    for (int row = 0; row < kChoiceRows; ++row) {
        // A short category leaves its last rows empty.
        showRow(screen, row, row < rows);
        if (row < rows) drawRow(screen, row, s.position + row);
    }
}

// Shows the strength bars of the team at a row. What is remembered is the entry, not the row, so
// the same row counts as new once the list has scrolled. A negative row forgets the last entry and
// takes the first row, which refreshes the bars after a change of category, where the entry number
// may be the same but the team another.
void COMPSET_focus(const FEScreen& screen, int row) {
    TeamChoiceState& s = state();
    if (row < 0) {
        s.focused = -1;
        row = 0;
    }
    const int entry = s.position + row;
    if (entry == s.focused || entry >= currentCount()) return;
    s.focused = entry;
    const TeamId team = currentCategory().teams[entry];
    const TeamBars bars = FESETUP_teambars(team);
    FeBar(screen, "ALL1").setValue(bars.all);
    FeBar(screen, "DEF1").setValue(bars.defence);
    FeBar(screen, "SHT1").setValue(bars.shooting);
    FeBar(screen, "PAS1").setValue(bars.passing);
    FeBar(screen, "SPD1").setValue(bars.speed);
    if (choice.screen != ChoiceScreen::SuperLeague) return;
    FePicture(screen, "BRON").selectId(FEOBJ_findnumbered(team));
    FeWidget(screen, "TXT2").setText(longName(team));
}

namespace {

// Switches a team between None and Chosen, and counts the Chosen ones in controlled. The limit is
// set by the first press that finds no room, not by the one that fills the last place: with a
// maximum of 2, the third press sets ListFull and has the unmarked rows drawn frozen. Taking a
// mark back lifts it.
void markOneOnly(TeamMark& mark) {
    TeamChoiceState& s = state();
    if (mark != TeamMark::None) {
        mark = TeamMark::None;
        --s.controlled;
        if (std::exchange(s.limit, ChoiceLimit::None) != ChoiceLimit::None) forceRedraw();
    } else if (s.controlled < s.controlledMaximum) {
        mark = TeamMark::Chosen;
        ++s.controlled;
    } else if (s.limit == ChoiceLimit::None) {
        s.limit = ChoiceLimit::ListFull;
        forceRedraw();
    }
}

// Steps a team from None to Chosen to Controlled and back to None. The chosen count covers both
// marks, controlled only the second. With 4 required and a maximum of 1, two presses on one team
// give chosen 1, controlled 1 and ControlledFull. A press on a second team gives chosen 2 and
// lifts the limit, and another press there finds no controlled place left, so the team returns to
// None and chosen to 1.
void markTwoWays(TeamMark& mark) {
    TeamChoiceState& s = state();
    switch (mark) {
        case TeamMark::Controlled:
            mark = TeamMark::None;
            --s.controlled;
            --s.chosen;
            if (std::exchange(s.limit, ChoiceLimit::None) != ChoiceLimit::None) forceRedraw();
            return;
        case TeamMark::Chosen:
            if (s.controlled < s.controlledMaximum) {
                mark = TeamMark::Controlled;
                if (++s.controlled == s.controlledMaximum) s.limit = ChoiceLimit::ControlledFull;
            } else {
                mark = TeamMark::None;
                s.limit = ChoiceLimit::None;
                --s.chosen;
                forceRedraw();
            }
            return;
        case TeamMark::None:
            if (s.chosen < s.required) {
                mark = TeamMark::Chosen;
                ++s.chosen;
                if (s.limit == ChoiceLimit::ControlledFull) s.limit = ChoiceLimit::None;
                forceRedraw();
            } else if (s.limit == ChoiceLimit::None) {
                s.limit = ChoiceLimit::ListFull;
                forceRedraw();
            }
            return;
    }
}

}  // namespace

// Turns the row into an entry of the current category and ignores rows that hold no team. The mark
// is changed in place, and the mode decides which of the two rules applies.
void COMPSET_toggle(const FEScreen&, int row) {
    const int entry = state().position + row;
    if (!hasCategory() || row < 0 || entry >= currentCount()) return;
    TeamMark& mark = currentCategory().marks[entry];
    if (state().mode == ChooseMode::OneMark) return markOneOnly(mark);
    markTwoWays(mark);
}

void COMPSET_scroll(const FEScreen& screen, bool down) {
    TeamChoiceState& s = state();
    // In a category shorter than the rows the bound is negative, so scrolling down is refused at
    // position 0.
    const bool canMove = down ? s.position < currentCount() - kChoiceRows : s.position > 0;
    if (!canMove) {
        FESND_request(nullptr, FeSound::Refused);
        FE_clearfirstpress();
        return;
    }
    s.position += down ? 1 : -1;
    // Nothing is drawn here: the stored position and the forced redraw take effect in the next
    // COMPSET_drawrows, while COMPSET_focus can use the new position at once.
    s.positionStored = true;
    forceRedraw();
    FESND_request(nullptr, FeSound::Focus);
    // The slider follows, or the next tick would draw the rows at its old value again.
    FeSlider(screen, "SBAR").setValue(s.position);
}

// Adds random teams to those already marked and leaves existing marks alone. The new ones are
// Chosen, never Controlled, so the controlled count does not change. The category is drawn first
// and a team within it second, which makes a team of a small category likelier to come up than one
// of a large category.
void COMPSET_randomfill() {
    TeamChoiceState& s = state();
    const auto unmarkedLeft = [&] {
        return std::ranges::any_of(s.categories, [](const ChoiceCategory& category) {
            return std::ranges::find(category.marks, TeamMark::None) != category.marks.end();
        });
    };
    // Stops when every team is in, even if that is fewer than the competition needs.
    while (s.chosen < s.required && unmarkedLeft()) {
        ChoiceCategory& category = s.categories[gamerandom() % s.categories.size()];
        if (category.teams.empty()) continue;
        const size_t entry = gamerandom() % category.teams.size();
        if (category.marks[entry] != TeamMark::None) continue;
        category.marks[entry] = TeamMark::Chosen;
        ++s.chosen;
    }
    forceRedraw();
}

namespace {

// Lists the marked teams of the current category first, then those of the others in order, leaving
// out the current one so that no team of it appears twice. A layout without LST1 is passed over.
void fillChosenList(const FEScreen& screen) {
    const FeList list(screen, "LST1");
    if (!list) return;
    list.clear();
    const auto add = [&](const ChoiceCategory& category) {
        for (size_t at = 0; at < category.teams.size(); ++at) {
            if (category.marks[at] == TeamMark::None) continue;
            const TeamId team = category.teams[at];
            const std::string name = longName(team);
            const int colour = category.marks[at] == TeamMark::Controlled ? kUserColour : kOtherColour;
            list.append(formattext("{c%d}%s", colour, name.size() > kLongestListedName ? middleName(team) : name));
        }
    };
    if (hasCategory()) add(currentCategory());
    for (int at = 0; at < std::ssize(state().categories); ++at) {
        if (at != state().current) add(state().categories[at]);
    }
}

void showCounts(const FEScreen& screen) {
    FeWidget(screen, "NB01").setText(formattext("%d", state().chosen));
    FeWidget(screen, "NB02").setText(formattext("%d", state().required));
    fillChosenList(screen);
    // The fill button stays available until the number is exact, and comes back when a mark is
    // removed.
    FeWidget(screen, "CPUS").enable(state().chosen != state().required);
}

// An index out of range is brought to the nearest category, so a cursor of -1 selects the first.
// The long names are looked up once here and drawRow reads them by entry, so they must be rebuilt
// whenever the category changes.
void selectCategory(const FEScreen& screen, int index) {
    TeamChoiceState& s = state();
    s.current = std::clamp(index, 0, std::max(static_cast<int>(s.categories.size()) - 1, 0));
    s.names.clear();
    if (hasCategory()) {
        for (const TeamId team : currentCategory().teams) s.names.push_back(longName(team));
    }
    const FeSlider slider(screen, "SBAR");
    // The value goes to 0 before the maximum changes, so it cannot stand above the end of a
    // shorter category.
    slider.setValue(0);
    slider.setMaximum(std::max(currentCount() - kChoiceRows, 0));
    s.position = 0;
    s.positionStored = true;
    // Position 0 may be the one last drawn for the previous category, and without this the old
    // rows would stay.
    forceRedraw();
    // The super league's one category keeps the picture that its layout gives.
    if (hasCategory() && s.display != ChoiceDisplay::TournamentTeams) {
        FePicture(screen, "LEG1").selectNumber(categoryEmblem(s.current));
    }
    COMPSET_drawrows(screen);
    COMPSET_focus(screen, -1);
    if (choice.screen == ChoiceScreen::OwnCompetition) fillChosenList(screen);
}

void fillCategoryList(const FEScreen& screen) {
    const FeList list(screen, "LI01");
    list.clear();
    for (const ChoiceCategory& category : state().categories) list.append(categoryName(category));
    list.setCursor(0);
}

// Has to come before the first drawing of the rows, which writes team colours into the palettes of
// these pictures.
void prepareRowPictures(const FEScreen& screen) {
    for (int row = 0; row < kChoiceRows; ++row) {
        const FePicture picture(screen, rowId("FLG", row));
        picture.savePalette();
        picture.keepWorkPalette();
    }
}

// The order is fixed: the display decides which categories are built, the category list is filled
// from them, and selectCategory draws the first. Only the super league sets the game mode itself;
// the other two screens read the one already set.
void enter(const FEScreen& screen, ChoiceScreen which) {
    choice = {.screen = which};
    TeamChoiceState& s = state();
    switch (which) {
        case ChoiceScreen::SuperLeague:
            FESETUP_setcompetition(CompetitionState::None);
            OPTIONS_setgamemode(GameMode::SuperLeague);
            s.display = ChoiceDisplay::TournamentTeams;
            break;
        case ChoiceScreen::ReadyMade:
            s.display = currentGameMode() == GameMode::League ? ChoiceDisplay::ClubLeagues : ChoiceDisplay::ReadyCups;
            break;
        case ChoiceScreen::OwnCompetition: {
            const SeasonSetup& setup = SEASCR_setup();
            const bool league = currentGameMode() == GameMode::CustomLeague;
            s.mode = ChooseMode::TwoMarks;
            s.display = (league ? setup.leagueNational : setup.cupNational) ? ChoiceDisplay::NationalTeams
                                                                            : ChoiceDisplay::ClubLeagues;
            s.required = league ? setup.leagueTeams : setup.cupTeams;
            break;
        }
    }
    buildCategories();
    clearMarks();
    prepareRowPictures(screen);
    fillCategoryList(screen);
    selectCategory(screen, 0);
    if (which != ChoiceScreen::OwnCompetition) return;
    showCounts(screen);
    // National teams form a single category, so there is nothing for the two category buttons to
    // switch between.
    if (state().display == ChoiceDisplay::NationalTeams) hideObjects(screen, {"BTL1", "BTR1"});
}

// Looks at the first userTeamCount places only. With no user teams the answer is true.
bool onlySeededTeams(const TMCUP& tournament) {
    return std::ranges::all_of(
        tournament.description.userTeams | std::views::take(tournament.description.userTeamCount), [](TeamId team) {
            return std::ranges::find(kChampionsCupSeededTeams, team) != kChampionsCupSeededTeams.end();
        });
}

// If COMPSET_build refuses the choice, the player stays on the screen. The current tournament is
// fetched only after it succeeds and is used without a null test, so a successful build has to
// leave one.
void forward() {
    if (!COMPSET_build(choice.screen, state())) return;
    TMCUP& tournament = *TOURN_current();
    switch (choice.screen) {
        case ChoiceScreen::SuperLeague: return FE_gotoscreen("egroup");
        case ChoiceScreen::ReadyMade:
            if (state().display == ChoiceDisplay::ClubLeagues) return FE_gotoscreen("sleastnd");
            // When every user team is seeded, play is moved on at once and the table opens without
            // the "scpbrack" screen.
            if (tournament.kind == TournKind::ChampionsCup && onlySeededTeams(tournament)) {
                TOURN_playtonext(tournament);
                return FE_gotoscreen("scupstnd");
            }
            return FE_gotoscreen("scpbrack");
        case ChoiceScreen::OwnCompetition: {
            if (tournament.kind == TournKind::CustomLeague) return FE_gotoscreen("sleastnd");
            const SeasonSetup& setup = SEASCR_setup();
            if (setup.cupKnockOutOnly) return FE_gotoscreen("scpbrack");
            return FE_gotoscreen(setup.cupGroups == 1 ? "scupstnd" : "scgroup");
        }
    }
}

void back() {
    switch (choice.screen) {
        case ChoiceScreen::SuperLeague: return FE_gotoscreen("matchsel");
        case ChoiceScreen::ReadyMade: return FE_gotoscreen("seasmenu");
        case ChoiceScreen::OwnCompetition:
            return FE_gotoscreen(currentGameMode() == GameMode::CustomLeague ? "slecreat" : "scpcreat");
    }
}

// Compares the sender with the id of each row's button, BTN1 upwards. No value means that the
// message came from some other object.
std::optional<int> rowOfButton(FeId sender) {
    for (int row = 0; row < kChoiceRows; ++row) {
        if (sender == FEOBJ_makeid(rowId("BTN", row))) return row;
    }
    return std::nullopt;
}

void markChanged(const FEScreen& screen, int row, int32_t param) {
    COMPSET_toggle(screen, row);
    if (choice.screen != ChoiceScreen::OwnCompetition) return;
    // Two steps at once make an unmarked team a controlled one.
    if (param == 2) COMPSET_toggle(screen, row);
    showCounts(screen);
    if (row == 0) FESND_request(nullptr, FeSound::Refused);
}

// Only the first and last visible rows scroll. When a single row is both, it counts as the last
// and scrolls down.
void scrollFrom(const FEScreen& screen, int row, int32_t param) {
    const bool down = row == lastRowButton();
    if (!down && row != 0) return;
    // A parameter of 0 scrolls at once and then focuses the same row, which now holds the next
    // entry. Any other value presses the matching arrow instead, and only if there is room to
    // move.
    if (param == 0) {
        COMPSET_scroll(screen, down);
        return COMPSET_focus(screen, row);
    }
    const bool canMove = down ? state().position < currentCount() - kChoiceRows : state().position > 0;
    if (canMove) FEOBJ_send(FEOBJ_find(screen, down ? "AR04" : "AR03"), FeMsg::Press, {}, kFeInputSelect);
}

void answer(FEScreen& screen, const FeMessage& message) {
    // The quit question is the only one handle asks on this screen, so the reply number need not
    // be checked.
    if (choice.screen == ChoiceScreen::SuperLeague) {
        if (message.param.as<FeAnswer>() == FeAnswer::Yes) FE_setresult(FeResult::Quit);
        return;
    }
    hideIconLabels(screen);
    if (answeredYes(message, kQuitReply)) return FE_setresult(FeResult::Quit);
    if (answeredYes(message, kMainMenuReply)) return FE_gotoscreen("matchsel");
    if (choice.screen == ChoiceScreen::OwnCompetition && answeredYes(message, kFillReply)) {
        COMPSET_randomfill();
        showCounts(screen);
        // Draws the new marks now; COMPSET_randomfill has only asked for the redraw.
        COMPSET_drawrows(screen);
    }
}

// A case that breaks also passes the message to FE_defaulthandler, and one that returns keeps it.
// Buttons outside the rows are told apart by their ids.
void handle(FEScreen& screen, const FeMessage& message, ChoiceScreen which) {
    const FeId sender = message.senderId();
    const std::optional<int> row = rowOfButton(sender);
    switch (message.kind) {
        case FeMsg::Enter: enter(screen, which); break;
        case FeMsg::Tick:
            // Drawing a number on each tick moves the random sequence on, so a later fill depends
            // on how long the player has waited.
            if (which == ChoiceScreen::OwnCompetition) gamerandom();
            COMPSET_drawrows(screen);
            break;
        case FeMsg::Changed:
            if (row) return markChanged(screen, *row, message.param.number());
            if (sender == "BTL1"_id || sender == "BTR1"_id) {
                // On the ready-made screen each category is a competition of its own, so marks do
                // not carry over to another. Own competitions keep theirs, as they may mix teams
                // from several categories.
                if (which == ChoiceScreen::ReadyMade) clearMarks();
                return selectCategory(screen, FeList(screen, "LI01").cursor());
            }
            if (sender == "CPUS"_id && which == ChoiceScreen::OwnCompetition) return FEMSG_ask289(screen, kFillReply);
            break;
        case FeMsg::Focus:
            if (row) return COMPSET_focus(screen, *row);
            break;
        case FeMsg::Scroll:
            if (row) return scrollFrom(screen, *row, message.param.number());
            break;
        case FeMsg::Accept: return forward();
        case FeMsg::Back: return back();
        case FeMsg::Answer: return answer(screen, message);
        case FeMsg::Activated:
            if (sender == "IC03"_id) return forward();
            if (sender == "IC02"_id) return back();
            if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
            if (sender == "IC04"_id && which != ChoiceScreen::SuperLeague) return FEMSG_ask277(screen, kMainMenuReply);
            break;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

// The handler signature has no room for the kind of screen, so each of the three registrations
// wraps handle in a lambda that supplies it.
void COMPSET_registereteam() {
    FE_registerscreen("eteam", [](FEScreen& screen, const FeMessage& message) {
        handle(screen, message, ChoiceScreen::SuperLeague);
    });
}

void COMPSET_registerspfteam() {
    FE_registerscreen("spfteam", [](FEScreen& screen, const FeMessage& message) {
        handle(screen, message, ChoiceScreen::ReadyMade);
    });
}

void COMPSET_registersteam() {
    FE_registerscreen("steam", [](FEScreen& screen, const FeMessage& message) {
        handle(screen, message, ChoiceScreen::OwnCompetition);
    });
}
