// The screens of the match so far: statistics at half time, full time and on request, the scorers and the bookings,
// the choice that settles a level friendly, and the set-up of a match to a target score.

#include <algorithm>
#include <array>

#include "game/audio/commentary/commentary.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/fe/popups/score_box.h"
#include "game/match/engine/attributes.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/present/overlay/banner_text.h"
#include "game/screens/host.h"
#include "game/screens/pause/draw_3d.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/shell/controls/controls_record.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr uint32_t kAutoAdvanceTicks = 10000;
// Caps the goal list and the booking list alike.
constexpr uint32_t kMostRowsShown = 99;
// The last number offered in the list of "pmgold" and the upper limit when the choice is read
// back.
constexpr int32_t kMostKicks = 10;
constexpr size_t kLongestTeamName = 20;
// The icons are the widgets CRD1 to CRD9, one for each visible row of the booking list.
constexpr int kCardIcons = 9;

// The match clock of each period: where it starts and how long it runs, in seconds.
constexpr std::array<int32_t, 4> kClockStart = {0, 2700, 5400, 6300};
// Each start is the previous start plus the previous length, as in 2700 + 2700 = 5400.
// PAUSE_matchclock indexes both tables with the same period, so they must be changed together.
constexpr std::array<int32_t, 4> kClockLength = {2700, 2700, 900, 900};

struct PeriodScreens {
    uint32_t deadline = 0;  // in the front end's ticks
    // The index in the card log of the booking beside the first icon; it follows the scroll
    // position of the list.
    int32_t firstBooking = 0;
    // From 1 to kMostKicks; becomes the target score when the match is started.
    int32_t kicks = 1;
};

// Shared by all the screens here, and put back to its defaults by PAUSE_registerperiod.
PeriodScreens period;

bool advancesByItself(const FEScreen& screen) {
    return screen.name == "pmfull" || screen.name == "pmhalf";
}

// The state and the return screen are set before the change of screen, so the menu opens in Menu
// state and a later PAUSE_back leads to it again.
void open(std::string_view name) {
    PAUSE_setpaused(PauseState::Menu);
    PAUSE_setreturnscreen(name);
    FE_gotoscreen(name);
}

void showFigure(const FEScreen& screen, std::string_view id, uint32_t value) {
    FeWidget(screen, id).setText(formattext("%u", value));
}

// Where the ball was, as shares of the time in each third of the pitch, from side 0's goal.
std::array<uint32_t, 3> thirdsShares() {
    const PossessionTimes& home = teamattributes[0].possession;
    const PossessionTimes& away = teamattributes[1].possession;
    // Each side counts its thirds from its own goal, so side 1's attacking third is side 0's own
    // third. The sums are made in 64 bits, which also leaves room for the multiplication by 100.
    const uint64_t nearHome = uint64_t{away.attackingThird} + home.ownThird;
    const uint64_t middle = uint64_t{home.middleThird} + away.middleThird;
    const uint64_t nearAway = uint64_t{home.attackingThird} + away.ownThird;
    const uint64_t total = nearHome + middle + nearAway;
    // Before any possession has been logged, the ball counts as wholly in the middle, which also
    // avoids a division by zero.
    if (total == 0) return {0, 100, 0};
    const auto first = static_cast<uint32_t>(nearHome * 100 / total);
    const auto last = static_cast<uint32_t>(nearAway * 100 / total);
    // The outer shares are rounded down and the middle takes the rest, so the three always add up
    // to 100: equal times give 33, 34 and 33.
    return {first, 100 - first - last, last};
}

void showStatistics(const FEScreen& screen) {
    constexpr std::array<std::array<std::string_view, 5>, 2> kIds = {{
        {"TX01", "TX02", "TX03", "TX04", "TX05"},
        {"TX06", "TX07", "TX08", "TX09", "TX10"},
    }};
    for (int side = 0; side < 2; ++side) {
        const TeamAttributes& team = teamattributes[side];
        const auto& ids = kIds[side];
        // The total is made of the shots wide and the shots on target; the next row shows the
        // latter alone.
        showFigure(screen, ids[0], team.shotswide + team.shotsOnTarget);
        showFigure(screen, ids[1], team.shotsOnTarget);
        showFigure(screen, ids[2], team.corners);
        showFigure(screen, ids[3], team.offsides);
        showFigure(screen, ids[4], team.cards);
    }
    const std::array<uint32_t, 3> shares = thirdsShares();
    for (size_t third = 0; third < shares.size(); ++third)
        FeWidget(screen, formattext("PER%zu", third + 1)).setText(formattext("%u%%", shares[third]));
}

void enterPeriod(FEScreen& screen) {
    PAUSE_setupscreen(screen);
    // The pointer is hidden on the two screens that move on by themselves; the Leave message shows
    // it again.
    if (advancesByItself(screen)) FeWidget(FE_cursorobject()).hide();
    // BUT4 leads to "pmmatch", which has the same statistics as the screen being entered.
    FeWidget(screen, "BUT4").hide();
    showStatistics(screen);
    // During a replay both this screen and the global context switch to the 3D drawing. The global
    // context outlives the screen, so the Leave message has to switch it back.
    if (PAUSE_ispaused() == PauseState::Replay) {
        PAUSE_use3ddraw(screen);
        PAUSE_use3ddraw(FE_globalcontext());
    }
    // Entered at tick 500, the screen moves on at the first tick after 10500. The deadline is also
    // set for "pmmatch", which does not use it.
    period.deadline = FE_ticks() + kAutoAdvanceTicks;
}

// Shared by the statistics and the score screens. True means that the button has been dealt with,
// and the caller then skips the default handler, since the screen may have changed.
bool goToStatistics(FeId id) {
    switch (id) {
        case "BUT1"_id: PAUSE_back(); return true;
        case "BUT2"_id: FE_gotoscreen("pmboksum"); return true;
        case "BUT3"_id: FE_gotoscreen("pmscore"); return true;
        case "BUT4"_id: FE_gotoscreen("pmmatch"); return true;
        default: return false;
    }
}

void periodHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return enterPeriod(screen);
        case FeMsg::Tick:
            // Goes first, because PAUSE_continue may replace the screen that the message was meant
            // for.
            FE_defaulthandler(screen, message);
            if (advancesByItself(screen) && FE_ticks() > period.deadline) PAUSE_continue();
            return;
        case FeMsg::InputRelease:
            // On the half-time and full-time screens, letting go of the pointer anywhere moves on.
            // "pmmatch" keeps its pointer for its buttons, so there only the Enter key or another
            // message does so.
            if (FE_inputstate() == FeInputSource::Pointer && screen.name != "pmmatch") return PAUSE_continue();
            if (PAUSE_isenterkey(message)) return PAUSE_continue();
            break;
        case FeMsg::Accept: return PAUSE_continue();
        case FeMsg::Activated:
            if (goToStatistics(message.senderId())) return;
            break;
        case FeMsg::Leave:
            FE_defaulthandler(screen, message);
            // Both steps are taken on every leave, whether or not the screen had hidden the
            // pointer or used the 3D drawing.
            PAUSE_drop3ddraw(FE_globalcontext());
            FeWidget(FE_cursorobject()).show();
            return;
        default:
            if (PAUSE_iscancelkey(message)) return PAUSE_continue();
            break;
    }
    FE_defaulthandler(screen, message);
}

void settleTie(FeId id) {
    switch (id) {
        // Penalties are arranged first and then share the way on with GOLD, which needs no change
        // to the match: it simply goes on after the half-time screen.
        case "PENT"_id: MATCH_gotopenalties(); [[fallthrough]];
        case "GOLD"_id:
            PAUSE_setreturnscreen("pmhalf");
            FE_gotoscreen("pmhalf");
            break;
        case "TIEG"_id:
            // A draw ends the match here. With MatchOver set before "pmfull" opens, PAUSE_continue
            // goes on to the post-match menu and PAUSE_leave does not resume play.
            enginestate.playstate = PlayState::Drawn;
            matchclock.matchflags.set(MatchFlag::MatchOver);
            PAUSE_setreturnscreen("pmfull");
            FE_gotoscreen("pmfull");
            break;
        default: break;
    }
}

// Unlike the other handlers here it does not test for the cancel key, as the match cannot go on
// until one of the three choices is made.
void tieHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            FE_defaulthandler(screen, message);
            PAUSE_setupscreen(screen);
            if (PAUSE_ispaused() == PauseState::Replay) {
                PAUSE_use3ddraw(screen);
                PAUSE_use3ddraw(FE_globalcontext());
            }
            return;
        case FeMsg::Activated: settleTie(message.senderId()); break;
        case FeMsg::Leave: PAUSE_drop3ddraw(FE_globalcontext()); break;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

std::string clockText(const GoalLogEntry& goal) {
    // Kicks of a shoot-out have no time on the match clock, so their cell stays empty.
    if (goal.shootOut) return {};
    const int32_t seconds = PAUSE_matchclock(goal.time);
    return formattext("%02d:%02d", seconds / 60, seconds % 60);
}

std::string playerName(int32_t team, int32_t squadIndex) {
    const auto& players = matchsettings.sides[team].players;
    // An index outside the squad gives an empty name instead of a read past the players. The
    // negative case is tested first, because the cast would turn it into a huge number.
    if (squadIndex < 0 || static_cast<size_t>(squadIndex) >= players.size()) return {};
    const KddbPlayerInfo& info = players[squadIndex];
    const bool hasInitial = info.initial != 0 && info.initial != ' ';
    // The braces matter: they make a string of two characters, such as "J ", while parentheses
    // would read the initial as a count of blanks.
    return (hasInitial ? std::string{info.initial, ' '} : std::string()).append(info.name.view());
}

std::string sideName(int32_t side) {
    return IGTEXT_teamname(side, -1).substr(0, kLongestTeamName);
}

// The four columns of one table. They are separate lists, so a row lines up only when every column
// in use gets one entry for it, even an empty one.
struct ScoreLists {
    FeList time, player, side, mark;
};

ScoreLists listsOf(const FEScreen& screen) {
    return {FeList(screen, "TAB1"), FeList(screen, "TAB2"), FeList(screen, "TAB3"), FeList(screen, "TAB4")};
}

void listGoals(const ScoreLists& lists) {
    // The count is also held to the size of the log's array, so a counter that has run past it
    // cannot lead to a read beyond the end.
    const uint32_t count = std::min({matchlog.goalCount, kMostRowsShown, static_cast<uint32_t>(matchlog.goals.size())});
    for (uint32_t index = 0; index < count; ++index) {
        const GoalLogEntry& goal = matchlog.goals[index];
        // Skipped before anything is appended, which keeps the columns level.
        if (goal.shootOut && goal.ownGoal) continue;
        // An own goal counts for the other side: one by a player of side 0 is listed under side 1.
        // The player's name is still looked up in his own side.
        const int32_t credited = goal.ownGoal ? 1 - goal.team : goal.team;
        lists.time.append(clockText(goal));
        lists.player.append(playerName(goal.team, goal.squadindex));
        const bool ownGoal = goal.ownGoal && !goal.shootOut;
        // A shoot-out kick gets no penalty mark, but its empty text is appended all the same to
        // hold the row.
        const bool penalty = goal.penalty && !goal.shootOut;
        lists.mark.append(ownGoal   ? KDLG_text(LangString::OwnGoalMark)
                          : penalty ? KDLG_text(LangString::PenaltyMark)
                                    : std::string_view());
        lists.side.append(sideName(credited));
    }
}

// Used for both the rows and the card icons, so the two end at the same booking.
uint32_t bookingCount() {
    return std::min({matchlog.cardCount, kMostRowsShown, static_cast<uint32_t>(matchlog.cards.size())});
}

void listBookings(const ScoreLists& lists) {
    for (uint32_t index = 0; index < bookingCount(); ++index) {
        const CardLogEntry& card = matchlog.cards[index];
        lists.time.append(formattext("%02d:%02d", PAUSE_matchclock(card.time) / 60, PAUSE_matchclock(card.time) % 60));
        lists.player.append(playerName(card.team, card.squadindex));
        lists.side.append(sideName(card.team));
    }
}

// Places the icons beside the visible rows. With five bookings and the list scrolled to row 2,
// CRD1 to CRD3 show bookings 2 to 4 and CRD4 to CRD9 are hidden. It has to run again after each
// scroll, since the icons are not part of the list.
void showCards(const FEScreen& screen) {
    for (int icon = 0; icon < kCardIcons; ++icon) {
        const FePicture card(screen, formattext("CRD%d", icon + 1));
        const uint32_t row = static_cast<uint32_t>(period.firstBooking + icon);
        if (row >= bookingCount()) {
            card.hide();
            continue;
        }
        card.show();
        card.selectId(matchlog.cards[row].sendsOff ? "RCRD" : "YCRD");
    }
}

void enterScores(FEScreen& screen) {
    const bool scorers = screen.name == "pmscore";
    period.firstBooking = 0;
    PAUSE_setupscreen(screen);
    // Hides the button that leads to the screen being entered.
    FeWidget(screen, scorers ? "BUT3" : "BUT2").hide();
    PAUSE_remapshapes(screen, {"UAR1", "DAR1"});
    const ScoreLists lists = listsOf(screen);
    // Emptied before filling, because the functions below only append. The mark column stays empty
    // for bookings.
    for (const FeList& list : {lists.mark, lists.time, lists.player, lists.side}) list.clear();
    lists.player.setFormat("w80 al c7 {%s}");
    if (scorers) return listGoals(lists);
    listBookings(lists);
    showCards(screen);
}

void scoresHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return enterScores(screen);
        case FeMsg::Activated:
            if (message.senderId() == "UAR1"_id || message.senderId() == "DAR1"_id) {
                // Read back from the list itself, so the icons start at the row that it shows
                // first.
                period.firstBooking = FeList(screen, "TAB1").firstRow();
                if (screen.name == "pmboksum") showCards(screen);
                break;
            }
            if (goToStatistics(message.senderId())) return;
            break;
        default:
            // Goes back to the pause menu; the pause itself goes on.
            if (PAUSE_iscancelkey(message)) return FE_gotoscreen("pmpausg");
            break;
    }
    FE_defaulthandler(screen, message);
}

void readKicks(const FEScreen& screen) {
    const FeList list(screen, "LIN2");
    const std::string text = list.cellText(list.cursor());
    // atoi gives 0 for a text without a number, and the clamp turns that into 1, so the result is
    // always from 1 to kMostKicks.
    const int32_t kicks = std::atoi(text.c_str());
    period.kicks = std::clamp(kicks, 1, kMostKicks);
}

void enterGold(FEScreen& screen) {
    period.kicks = 1;
    const FeList list(screen, "LIN2");
    list.clear();
    for (int32_t kicks = 1; kicks <= kMostKicks; ++kicks) list.append(formattext("%d", kicks));
    // Rows count from 0 and the numbers from 1, so the row of a number is one less than the
    // number.
    list.setCursor(period.kicks - 1);
    PAUSE_remapshapes(screen, {"RAR1", "LAR1"});
    PAUSE_setupscreen(screen);
}

// The choice has to be read before PAUSE_leave, while the screen with the list is still open. The
// commentary is started after it, when the sound has come out of its pause state.
void startTargetMatch(const FEScreen& screen) {
    readKicks(screen);
    matchsettings.targetscore = static_cast<uint32_t>(period.kicks);
    POPUP_setdarkrows(period.kicks);
    PAUSE_leave();
    COMMENT_introcompetition();
    COMMENT_introlines();
}

void goldHandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: FE_defaulthandler(screen, message); return enterGold(screen);
        case FeMsg::Activated:
            switch (message.senderId()) {
                // The reply comes back to this same handler as an Answer message, where any answer
                // but yes to QuitMatch changes nothing.
                case "BUT1"_id: return PAUSE_ask(screen, PauseQuestion::QuitMatch);
                case "BUT2"_id: return startTargetMatch(screen);
                case "BUT3"_id: MATCH_setend(); return PAUSE_leave();
                case "BUT4"_id: readKicks(screen); return FE_gotoscreen("pmoption");
                default: break;
            }
            break;
        case FeMsg::Answer:
            if (PAUSE_answeredyes(message, PauseQuestion::QuitMatch)) MATCH_setend();
            return;
        default:
            // Cancelling does not give up the match: it starts it with the number chosen, as BUT2
            // does.
            if (PAUSE_iscancelkey(message)) return startTargetMatch(screen);
            break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

// Walks through the periods, taking the length of each from the stamp until the rest falls inside
// one, and then stretches that rest to the period's length on the clock. With halves of 240
// seconds, a stamp of 300 leaves 60 in the second half: 2700 + 60 * 2700 / 240 = 3375, shown as
// 56:15.
int32_t PAUSE_matchclock(int32_t stamp) {
    // Held to the last entry of the tables, which have four periods.
    const uint32_t current = std::min<uint32_t>(matchclock.periodindex, kClockStart.size() - 1);
    int32_t rest = std::max(stamp, 0);
    for (uint32_t index = 0;; ++index) {
        const int32_t length =
            index == matchclock.periodindex ? static_cast<int32_t>(matchclock.periodlength) : ENG_period(index).length;
        // The current period takes all that is left, even beyond its length, which also ends the
        // loop. In a first half of 240 seconds, a stamp of 250 gives 2812, or 46:52, and does not
        // run into the second half.
        if (index == current || rest < length) {
            // Guards the division below; a period without a length shows as 0.
            if (length <= 0) return 0;
            // Multiplied in 64 bits before dividing, to keep the precision without overflow.
            return kClockStart[index] + static_cast<int32_t>(int64_t{rest} * kClockLength[index] / length);
        }
        rest -= length;
    }
}

void PAUSE_continue() {
    std::string_view next;
    // Asked before the play state, so a match that is over goes to the post-match menu whatever
    // that state is.
    if (matchclock.matchflags.has(MatchFlag::MatchOver)) {
        next = "pmpostg";
    } else {
        switch (enginestate.playstate) {
            case PlayState::KickOffCeremony:
            case PlayState::PeriodOver: next = "pmpausg"; break;
            case PlayState::Drawn:
            case PlayState::Won:
            case PlayState::WonByRule:
            case PlayState::Assembly: next = "pmpostg"; break;
            default: break;
        }
    }
    if (!next.empty()) return open(next);
    // No menu follows from the play state, as in a pause during play. PAUSE_back then either ends
    // the user's own pause or goes to the return screen, which therefore has to be set first.
    PAUSE_setreturnscreen("pmpausg");
    PAUSE_setpaused(PauseState::Menu);
    PAUSE_back();
}

void PAUSE_registerscore() {
    FE_registerscreen("pmscore", scoresHandler);
    FE_registerscreen("pmboksum", scoresHandler);
}

void PAUSE_registerperiod() {
    for (const std::string_view name : {"pmfull", "pmhalf", "pmmatch"}) FE_registerscreen(name, periodHandler);
    // Also resets the booking position and the number of kicks, which belong to the screens
    // registered below and above.
    period = {};
}

void PAUSE_registertie() {
    FE_registerscreen("pmtie", tieHandler);
}

void PAUSE_registergold() {
    FE_registerscreen("pmgold", goldHandler);
}
