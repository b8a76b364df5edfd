// What is said before a match about its occasion, and after it about what the result means. These phrases are known
// only by their place in the tables here; assets/commentary has their words. A language has no recordings of the
// competitions that are foreign to it, and gets those of any cup or league instead.

#include "game/audio/audio.h"
#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/audio/commentary/tuning.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr int32_t kNoLine = -1;
constexpr int32_t kReplyBeforeOpening = 547;

using ByMatchDay = std::array<int32_t, 3>;  // the first, an ordinary one and the last
using ByLeg = std::array<int32_t, 2>;       // the first or only one, and the return

struct StageLines {
    ByLeg qualifier{kNoLine, kNoLine};
    ByMatchDay group{kNoLine, kNoLine, kNoLine};
    ByLeg lastThirtyTwo{kNoLine, kNoLine};
    ByLeg lastSixteen{kNoLine, kNoLine};
    ByLeg quarterFinal{kNoLine, kNoLine};
    ByLeg semiFinal{kNoLine, kNoLine};
    int32_t final = kNoLine;
};

struct CupLines {
    StageLines welcomes;
    StageLines openings;
    int32_t lostFinal;  // followed by the won final and by being knocked out
    int32_t trophy;
    uint32_t foreignTo = 0;  // a bit for each language
};

// clang-format off
constexpr CupLines kAnyCup = {
    {.qualifier = {630, 630}, .group = {630, 631, 631}, .lastThirtyTwo = {693, 693}, .lastSixteen = {694, 694},
     .quarterFinal = {691, 692}, .semiFinal = {695, 696}, .final = 688},
    {.group = {864, 865, 866}, .lastThirtyTwo = {833, 834}, .lastSixteen = {835, 836}, .quarterFinal = {849, 850},
     .semiFinal = {867, 868}, .final = 863},
    747, 521};
constexpr CupLines kPlayOffLeague = {
    {.group = {680, 682, 681}, .semiFinal = {683, 684}, .final = 679},
    {.group = {873, 875, 874}, .semiFinal = {876, 877}, .final = 872},
    753, 520, 1 << 3};
constexpr CupLines kNamedCups[] = {
    {{.qualifier = {645, 646}, .group = {640, 640, 640}, .quarterFinal = {643, 644}, .semiFinal = {647, 648}, .final = 638},
     {.qualifier = {847, 848}, .group = {852, 854, 853}, .quarterFinal = {849, 850}, .semiFinal = {855, 856}, .final = 851},
     741, 518, 1 << 3},
    {{.lastThirtyTwo = {654, 655}, .lastSixteen = {656, 657}, .quarterFinal = {650, 651}, .semiFinal = {658, 659}, .final = 649},
     {.lastThirtyTwo = {833, 834}, .lastSixteen = {835, 836}, .quarterFinal = {849, 850}, .semiFinal = {861, 862}, .final = 860},
     744, 519, 1 << 1 | 1 << 4},
    {{.lastThirtyTwo = {667, 668}, .lastSixteen = {694, 670}, .quarterFinal = {691, 664}, .semiFinal = {695, 696}, .final = 688},
     {.lastThirtyTwo = {833, 834}, .lastSixteen = {835, 836}, .quarterFinal = {849, 850}, .semiFinal = {870, 871}, .final = 869},
     750, 521, 1 << 2},
};

constexpr ByMatchDay kCustomLeagueWelcomes = {629, 631, 628};
constexpr ByMatchDay kLeagueWelcomes[] = {
    {675, 677, 676}, {697, 699, 698}, {712, 714, 713}, {703, 705, 704}, {685, 687, 686}, {709, 711, 710},
    {700, 702, 701}, {715, 717, 716}, {625, 627, 626}, {635, 637, 636}, {632, 634, 633}, {706, 708, 707},
};
constexpr ByMatchDay kLeagueOpenings = {878, 879, 880};
constexpr int32_t kAnyOpening = 857;
constexpr int32_t kWeatherOpenings[kWeatherCount] = {881, 883, 884, 885, 886};
constexpr int32_t kTargetScoreOpenings[] = {832, 822, 824, 825, 826, 827, 828, 829, 830, 831, 823};  // any other, then 1 to 10
// clang-format on

const MatchSettings& match = matchsettings;

Phrase line(int32_t number) {
    return static_cast<Phrase>(number);
}

bool isLeague() {
    return match.gametype == GameType::Season &&
           (match.competitionType == CompetitionType::CustomLeague || match.competitionType == CompetitionType::League);
}

// Null outside a cup, and for one that the commentary does not know.
const CupLines* cupOfMatch() {
    if (match.gametype != GameType::SuperLeague && (match.gametype != GameType::Season || isLeague())) return nullptr;
    const CupLines* cup = &kPlayOffLeague;
    if (match.gametype == GameType::Season) {
        if (match.competitionType == CompetitionType::CustomCup) return &kAnyCup;
        if (match.cupIndex >= std::size(kNamedCups)) return nullptr;
        cup = &kNamedCups[match.cupIndex];
    }
    return commentarylanguage < 32 && (cup->foreignTo >> commentarylanguage & 1) ? &kAnyCup : cup;
}

int32_t onMatchDay(const ByMatchDay& lines) {
    return lines[static_cast<size_t>(match.matchDay)];
}

int32_t atStage(const StageLines& lines) {
    const size_t leg = match.leg == TieLeg::Later;
    switch (match.stage) {
        case StageType::QualifyingTie: return lines.qualifier[leg];
        case StageType::League: return onMatchDay(lines.group);
        case StageType::RoundOf32: return lines.lastThirtyTwo[leg];
        case StageType::RoundOf16: return lines.lastSixteen[leg];
        case StageType::QuarterFinal: return lines.quarterFinal[leg];
        case StageType::SemiFinal: return lines.semiFinal[leg];
        case StageType::Final: return lines.final;
    }
    return kNoLine;
}

// A side that starts late in a cup has not come through any rounds to be spoken of.
bool isOpeningStage(const CupLines& cup) {
    if (match.gametype != GameType::Season || match.stage != match.firstMatchStage) return false;
    if (&cup == &kNamedCups[0]) return match.stage != StageType::QualifyingTie;
    return &cup == &kAnyCup && match.stage != StageType::League && match.stage != StageType::Final;
}

Phrase welcome() {
    if (match.gametype == GameType::Friendly || match.gametype == GameType::Demonstration)
        return Phrase::FriendlyWelcome;
    if (isLeague()) {
        const bool named =
            match.competitionType == CompetitionType::League && match.leagueIndex < std::size(kLeagueWelcomes);
        return line(onMatchDay(named ? kLeagueWelcomes[match.leagueIndex] : kCustomLeagueWelcomes));
    }
    const CupLines* const cup = cupOfMatch();
    return !cup ? Phrase::AnyWelcome : isOpeningStage(*cup) ? Phrase::FriendlyWelcome : line(atStage(cup->welcomes));
}

int32_t opening() {
    if (isTargetScoreMatch())
        return kTargetScoreOpenings[match.targetscore < std::size(kTargetScoreOpenings) ? match.targetscore : 0];
    // A custom league's last day opens with the cup's last-day line, which says the league's words, so that its reply
    // follows it as every other reply does.
    if (isLeague())
        return onMatchDay(match.competitionType == CompetitionType::League ? kLeagueOpenings : kAnyCup.openings.group);
    if (const CupLines* cup = cupOfMatch())
        return isOpeningStage(*cup) ? cup->openings.group[1] : atStage(cup->openings);
    const bool noWeatherToSpeakOf = match.timeofday != TimeOfDay::Day && match.weather <= Weather::Hot;
    return (rnd() & 3) == 0 || noWeatherToSpeakOf
               ? kAnyOpening
               : kWeatherOpenings[static_cast<size_t>(match.weather) % kWeatherCount];
}

bool isForfeited() {
    return matchclock.matchseconds == 0 && eitherSideIsShort();
}

// The humans' side, if they are all on one; else the better.
const MatchTeam& sideToSpeakOf() {
    if ((matchteams[0].humancount > 0) != (matchteams[1].humancount > 0))
        return matchteams[matchteams[1].humancount > 0];
    return matchteams[(isLeague() || enginestate.resultSide == kNoTeam ? COMMENT_leadingteam()
                                                                       : enginestate.resultSide) == 1];
}

// The place that this result gives a side in its league's final table, if it is one worth a line.
Phrase leaguePlace(const MatchTeam& team) {
    const MatchSide& side = team.setup();
    // Each place has a bit for a win, then for a loss and for a draw.
    const int32_t leader = COMMENT_leadingteam();
    const int result = leader == team.index ? 0 : leader == kNoTeam && !inShootOut() ? 2 : 1;
    if (side.stakes & kStakeLastOnWin << result) return Phrase::BottomOfLeague;
    if (side.stakes & kStakeSecondOnWin << result) return Phrase::RunnersUp;
    return side.stakes & kStakeFirstOnWin << result ? Phrase::Champions : Phrase::None;
}

Phrase cupOutcome(const MatchTeam& team) {
    const CupLines* const cup = cupOfMatch();
    if (!cup || enginestate.resultSide == kNoTeam || match.stage == StageType::League) return Phrase::None;
    const bool won = enginestate.resultSide == team.index;
    if (match.stage == StageType::Final) return line(cup->lostFinal + won);
    return won ? Phrase::None : line(cup->lostFinal + 2);
}

}  // namespace

void COMMENT_introcompetition() {
    holdPhrases(false);
    if (isForfeited()) return;
    audiohooks.crowd.start(audiotuning.crowdStartLevel);
    PHRASE_play(Phrase::Breath);
    if (match.singleMatchInContext) return CROWD_react(CrowdReaction::Celebration);
    if (isTargetScoreMatch()) return;
    if (!PHRASE_queueintro(welcome())) PHRASE_queueintro(Phrase::AnyWelcome);
    PHRASE_queueintro(Phrase::HandOver);
    CROWD_speechduck();
}

void COMMENT_introlines() {
    holdPhrases(false);
    if (isForfeited() || match.singleMatchInContext) return;
    const bool derby = match.derby && (isLeague() || cupOfMatch() || rnd() % 100 > 30);
    const int32_t first = opening();
    PHRASE_queueintro(line(first));
    if (derby) {
        PHRASE_queueintro(Phrase::DerbyRemark);
    } else if (first != kNoLine && !isTargetScoreMatch()) {
        PHRASE_queueintro(line(first - kReplyBeforeOpening));
    }
    CROWD_speechduck();
}

bool COMMENT_outcomeline() {
    const MatchTeam& team = sideToSpeakOf();
    const auto say = [&team](Phrase outcome) {
        commentary.resultSaid = true;
        PHRASE_play(outcome, team.players[0]);
    };
    if (isLeague() && team.setup().lastLeagueMatch) {
        // In a league of two every match is the last, and the place still follows.
        if (team.setup().groupSize <= 2) say(Phrase::SeasonOver);
        if (const Phrase place = leaguePlace(team); place != Phrase::None) say(place);
        if (!commentary.resultSaid) say(Phrase::SeasonOver);
    } else if (const Phrase outcome = isLeague() ? Phrase::None : cupOutcome(team); outcome != Phrase::None) {
        say(outcome);
    }
    CROWD_react(commentary.resultSaid ? CrowdReaction::Celebration : CrowdReaction::FinalWhistle);
    return commentary.resultSaid;
}

void COMMENT_cue23() {
    if (match.stage != StageType::Final || enginestate.resultSide == kNoTeam) return;
    PHRASE_play(Phrase::Breath);
    // A cup that has no lines of its own is lifted with the words of any cup.
    const bool unknownCup = match.gametype == GameType::Season && match.competitionType == CompetitionType::Cup;
    if (const CupLines* cup = cupOfMatch()) {
        PHRASE_play(line(cup->trophy));
    } else if (unknownCup) {
        PHRASE_play(line(kAnyCup.trophy));
    }
}
