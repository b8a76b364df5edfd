// The knock-out screens: the super league's play-off of two semi-finals and a final, drawn into fixed texts, and the
// cups' brackets, which their bracket tree draws by itself.
#include <algorithm>
#include <array>
#include <optional>

#include "game/data/database/statistics.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int32_t kQuitReply = 98;
constexpr int32_t kMainMenuReply = 99;
constexpr int kPlayOffTies = 3;
constexpr int kFinalPosition = 1;

// Where the names and the scores of a semi-final go: team digits for "TM0n", score digits for "SCnn".
struct SemiFinalPlaces {
    int homeName;
    int awayName;
    std::array<int, 2> homeScore;  // by leg
    std::array<int, 2> awayScore;
};

// In the first entry the first leg's home side is named in TM01 and its opponent in TM05. Leg 0
// writes home goals to SC01 and away goals to SC07, leg 1 writes home goals to SC08 and away goals
// to SC02. The places are crossed because the sides swap grounds: TM01 keeps SC01 and SC02, TM05
// keeps SC07 and SC08. Changing one digit alone would put a score beside the wrong team.
constexpr std::array<SemiFinalPlaces, 2> kSemiFinalPlaces = {{{1, 5, {1, 8}, {7, 2}}, {2, 6, {4, 9}, {10, 3}}}};
// The final shows the team that came from the first semi-final here, its opponent beside it.
constexpr int kFinalFirstName = 3;
constexpr int kFinalSecondName = 4;
constexpr int kFinalFirstScore = 5;
constexpr int kFinalSecondScore = 6;

// Holds the open play-off screen, so that TRNSCR_fillplayoff can run without a screen argument. It
// is set on Enter and null again after Leave.
struct KnockOutScreens {
    FEScreen* playOff = nullptr;
};

KnockOutScreens knockOut;

std::string teamTextId(int digit) {
    return formattext("TM0%d", digit);
}

// The ids are four characters long, so the zero is dropped from 10 on: 9 gives "SC09" and 10 gives
// "SC10".
std::string scoreTextId(int digit) {
    return digit < 10 ? formattext("SC0%d", digit) : formattext("SC%d", digit);
}

// The colour is set only for a team that TOURN_hasteam reports; for another team the text keeps
// the colour it had.
void placeName(const FEScreen& screen, const TMCUP& state, int digit, TeamId team) {
    const FeWidget text(screen, teamTextId(digit));
    text.setText(longName(team));
    if (TOURN_hasteam(state, team)) text.setTextColour(kUserColour);
}

void placeScore(const FEScreen& screen, int digit, int goals, bool controlled) {
    const FeWidget text(screen, scoreTextId(digit));
    text.setText(formattext("%2d", goals));
    if (controlled) text.setTextColour(kUserColour);
}

// Fills the names and scores of one semi-final. The places hold two legs, so the loop stops at two
// even if the tie reports more; a third leg would index past the score arrays.
void fillSemiFinal(const FEScreen& screen, const TMCUP& state, int position, const SemiFinalPlaces& places) {
    const int legs = TOURN_tiefixturecount(state, position);
    for (int leg = 0; leg < std::min(legs, 2); ++leg) {
        const TournFixture fixture = TOURN_tiefixture(state, position, leg);
        // The names come from the first leg only. With the sides swapped in the second leg,
        // writing them again would exchange the two teams while their scores stayed put.
        if (leg == 0) {
            placeName(screen, state, places.homeName, fixture.home);
            placeName(screen, state, places.awayName, fixture.away);
        }
        // An unplayed leg leaves its score texts untouched, but the names above are already in
        // place by then.
        if (!fixture.played) continue;
        debugprintf("Match Played - Node: %d  Leg: %d\n", position, leg);
        placeScore(screen, places.homeScore[leg], fixture.homeGoals, false);
        placeScore(screen, places.awayScore[leg], fixture.awayGoals, TOURN_hasteam(state, fixture.away));
    }
}

// Fills the final so that the team from the first semi-final stands in TM03 with its goals in
// SC05, whether it plays at home or away. If it is the away side, homeFirst is false and the home
// team goes to TM04 and SC06 instead. When both ids are still kNoTeamId, a real home team goes to
// the second place.
void fillFinal(const FEScreen& screen, const TMCUP& state, TeamId fromFirstSemiA, TeamId fromFirstSemiB) {
    const int legs = TOURN_tiefixturecount(state, kFinalPosition);
    for (int leg = 0; leg < legs; ++leg) {
        const TournFixture fixture = TOURN_tiefixture(state, kFinalPosition, leg);
        const bool homeFirst = fixture.home == fromFirstSemiA || fixture.home == fromFirstSemiB;
        if (leg == 0) {
            placeName(screen, state, homeFirst ? kFinalFirstName : kFinalSecondName, fixture.home);
            placeName(screen, state, homeFirst ? kFinalSecondName : kFinalFirstName, fixture.away);
        }
        if (!fixture.played) continue;
        debugprintf("Match Played - Node: %d  Leg: %d\n", kFinalPosition, leg);
        placeScore(screen, homeFirst ? kFinalFirstScore : kFinalSecondScore, fixture.homeGoals, false);
        placeScore(screen, homeFirst ? kFinalSecondScore : kFinalFirstScore, fixture.awayGoals, false);
    }
}

bool isFinishedPlayOff(const FEScreen& screen) {
    return screen.name == "efstplay";
}

}  // namespace

// Writes the ties of the play-off into the open screen's texts, and does nothing while no play-off
// screen is open or no tournament exists. Position 0 is the first semi-final, 1 the final and 2
// the second semi-final.
void TRNSCR_fillplayoff() {
    const FEScreen* screen = knockOut.playOff;
    TMCUP* state = shownTournament();
    if (!screen || !state) return;
    const int ties = TOURN_knockoutties(*state);
    debugprintf("No Playoff Nodes (should be 3): %d\n", ties);
    TeamId firstSemiHome = kNoTeamId;
    TeamId firstSemiAway = kNoTeamId;
    // The ascending order matters: position 0 records the two teams of the first semi-final, which
    // the final at position 1 needs to choose its sides. The bound also copes with a tournament
    // that has fewer than three ties.
    for (int position = 0; position < std::min(ties, kPlayOffTies); ++position) {
        if (!TOURN_tieflag(*state, position)) continue;
        debugprintf("Node Ready: %d\n", position);
        debugprintf("Node: %d  No Legs: %d\n", position, TOURN_tiefixturecount(*state, position));
        if (position == kFinalPosition) {
            fillFinal(*screen, *state, firstSemiHome, firstSemiAway);
            continue;
        }
        // Only positions 0 and 2 get here, so the halves 0 and 1 are the two entries of the table.
        fillSemiFinal(*screen, *state, position, kSemiFinalPlaces[position / 2]);
        if (position == 0) {
            const TournFixture first = TOURN_tiefixture(*state, 0, 0);
            firstSemiHome = first.home;
            firstSemiAway = first.away;
        }
    }
    // The winner's text is filled only on "efstplay", and only once the tournament is over; on the
    // other play-off screen the function ends here.
    if (!isFinishedPlayOff(*screen) || !TOURN_isfinished(*state)) return;
    TOURN_simulaterest(*state);
    const TeamId winner = TOURN_groupwinner(*state);
    const FeWidget text(*screen, "KNCK");
    text.setText(longName(winner));
    if (TOURN_hasteam(*state, winner)) text.setTextColour(kUserColour);
}

namespace {

bool hasStatistics() {
    return KDDB_statscount() > 0;
}

// On the finished screen the flow goes on to the extra match or the main menu, as
// FESETUP_competitionnext decides; otherwise it goes to the stadium.
void playOffForward(const FEScreen& screen) {
    if (isFinishedPlayOff(screen)) return FESETUP_competitionnext();
    FE_gotoscreen("estadium");
}

void enterPlayOff(FEScreen& screen) {
    // This has to come before TRNSCR_fillplayoff below, which finds its screen through this
    // pointer and would return at once without it.
    knockOut.playOff = &screen;
    debugprintf("***** Init for %s ******\n", screen.name);
    // The season menu looks at this flag when it is entered: if set, it reloads the options where
    // they are dirty and clears the flag.
    FESETUP_record().competition = true;
    hideObjects(screen, {"IL04", "IL12", "IL01", "IL03", "IL11"});
    if (!isFinishedPlayOff(screen)) hideObjects(screen, {"IL05", "IL08", "IL10", "IL13"});
    FeWidget(screen, "IC12").enable(hasStatistics());
    TRNSCR_fillplayoff();
}

// The icons that lead to the screens of a competition in progress.
std::string_view iconScreen(FeId sender, bool superLeague) {
    switch (sender) {
        case "IC05"_id: return "savegame";
        case "IC08"_id: return "tmmenu";
        case "IC10"_id: return superLeague ? "efixture" : "sfixture";
        case "IC11"_id: return superLeague ? "eresults" : "";
        case "IC12"_id: return superLeague ? "epchart" : "spcharts";
        case "IC13"_id: return "foption";
        default: return "";
    }
}

// What both kinds of knock-out screen answer alike; false for what they do not.
bool commonMessage(FEScreen& screen, const FeMessage& message, bool superLeague, void (*forward)(const FEScreen&)) {
    // A result of true tells the caller that the message is dealt with and must not reach the
    // default handler. The two kinds of screen differ only in the forward function and in the
    // screens behind the icons.
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Accept: forward(screen); return true;
        case FeMsg::Back: FEMSG_ask277(screen, kMainMenuReply); return true;
        case FeMsg::Activated:
            // The input bits are tested before the icons, so a back or accept press works
            // whichever object sent the message. The & binds tighter than the ||, so no brackets
            // are needed.
            if (message.param.bits() & kFeInputBack || sender == "IC04"_id) {
                FEMSG_ask277(screen, kMainMenuReply);
            } else if (message.param.bits() & kFeInputAccept || sender == "IC03"_id) {
                forward(screen);
            } else if (sender == "IC01"_id) {
                FEMSG_ask284(screen, kQuitReply);
            } else {
                FE_gotoscreen(iconScreen(sender, superLeague));
            }
            return true;
        case FeMsg::Answer:
            // Both questions answer through this one case, and only their reply numbers tell them
            // apart, so 98 and 99 must stay different. A "no" matches neither line and leaves the
            // screen as it is.
            if (answeredYes(message, kQuitReply)) FE_setresult(FeResult::Quit);
            if (answeredYes(message, kMainMenuReply)) FE_gotoscreen("matchsel");
            return true;
        case FeMsg::Changed:
        case FeMsg::Focus: return true;
        default: return false;
    }
}

// Enter and Leave do their own work and then still go to the default handler, while messages that
// commonMessage takes stop here.
void playOff(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter) {
        enterPlayOff(screen);
    } else if (message.kind == FeMsg::Leave) {
        // Without this, a later TRNSCR_fillplayoff would write into a screen that has been left.
        knockOut.playOff = nullptr;
    } else if (commonMessage(screen, message, true, playOffForward)) {
        return;
    }
    FE_defaulthandler(screen, message);
}

// Gives the number of the picture that "TRP1" selects; kinds without a case of their own share
// number 5.
int trophyShape(TournKind kind) {
    switch (kind) {
        case TournKind::ChampionsCup: return 2;
        case TournKind::PairedCup: return 0;
        case TournKind::OpenCup: return 1;
        default: return 5;
    }
}

bool isFinishedKnockOut(const FEScreen& screen) {
    return screen.name == "scpfknoc";
}

// Plays the tournament on before choosing the next screen, so the test below sees the stage
// reached afterwards and not the one that was on show.
void knockOutForward(const FEScreen& screen) {
    if (isFinishedKnockOut(screen)) return FESETUP_competitionnext();
    TMCUP* state = shownTournament();
    if (!state) return;
    TOURN_playtonext(*state);
    if (TOURN_stageformat(*state) == StageDisplay::Ties && state->waiting) {
        // Clearing the flag also lifts the bar on saving in enterKnockOut, which keeps IC05
        // disabled while a draw is waiting. The tournament is then played on once more and the
        // standings screen is shown in place of the stadium.
        state->waiting = false;
        TOURN_playtonext(*state);
        return FE_gotoscreen("scupstnd");
    }
    FE_gotoscreen("sstadium");
}

void enterKnockOut(const FEScreen& screen) {
    FESETUP_record().competition = true;
    hideObjects(screen, {"IL01", "IL03", "IL04", "IL12"});
    if (!isFinishedKnockOut(screen)) hideObjects(screen, {"IL05", "IL08", "IL10", "IL13"});
    FeWidget(screen, "IC12").enable(hasStatistics());
    const TMCUP* state = shownTournament();
    // Without a tournament the hidden labels and the statistics icon are still set, but the save
    // icon and the trophy picture stay as they were.
    if (!state) return;
    // Only the kinds that keep their progress can be saved (not the single match that follows a finished cup), and
    // none while the next stage's draw is waiting.
    const bool drawWaiting = TOURN_stageformat(*state) == StageDisplay::Ties && state->waiting;
    FeWidget(screen, "IC05").enable(TOURN_isactive(*state) && !drawWaiting);
    const int shape = trophyShape(TOURN_kind(*state));
    debugprintf("using cupIndex: %d\n", shape);
    FePicture(screen, "TRP1").selectNumber(shape);
}

// Unnamed messages that the bracket's scroll bars send on to the screen.
constexpr std::array<uint16_t, 2> kBracketScrollMessages = {25, 26};

void knockOutHandler(FEScreen& screen, const FeMessage& message) {
    // These two numbers are compared as plain integers ahead of the switch, and they end here
    // without reaching commonMessage or the default handler.
    if (std::ranges::find(kBracketScrollMessages, static_cast<uint16_t>(message.kind)) != kBracketScrollMessages.end())
        return;
    switch (message.kind) {
        case FeMsg::Enter: enterKnockOut(screen); break;
        // The bracket's own scrolling reaches the screen too, and has nothing more to do here.
        case FeMsg::FocusGained:
        case FeMsg::SetTreeScrollX: return;
        default:
            if (commonMessage(screen, message, false, knockOutForward)) return;
            break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

// Both names share one handler, which tells the finished screen from the one in progress by the
// screen's name.
void TRNSCR_registerplayoff() {
    FE_registerscreen("estdplay", playOff);
    FE_registerscreen("efstplay", playOff);
}

void SEASCR_registerknockout() {
    FE_registerscreen("scpknoc", knockOutHandler);
    FE_registerscreen("scpfknoc", knockOutHandler);
}
