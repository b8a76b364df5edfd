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
using ByLeg = std::array<int32_t, 3>;       // the first leg, the return, and a tie of one match

constexpr ByLeg legs(int32_t first, int32_t back) {
    return {first, back, first};
}
constexpr ByLeg everyLeg(int32_t line) {
    return {line, line, line};
}

struct StageLines {
    ByLeg qualifier = everyLeg(kNoLine);
    ByMatchDay group{kNoLine, kNoLine, kNoLine};
    ByLeg lastThirtyTwo = everyLeg(kNoLine);
    ByLeg lastSixteen = everyLeg(kNoLine);
    ByLeg quarterFinal = everyLeg(kNoLine);
    ByLeg semiFinal = everyLeg(kNoLine);
    int32_t final = kNoLine;
};

// What a language without some of a cup's recordings says instead; where it has no line, the cup's own is said. An
// opening's reply is always the cup's own.
struct ForeignLines {
    uint32_t languages = 0;  // a bit for each
    StageLines welcomes;
    StageLines openings;
    bool anyCupResults = false;  // the won final and the knock-out of any cup
    bool anyCupTrophy = false;
};

struct CupLines {
    StageLines welcomes;
    StageLines openings;
    int32_t lostFinal;  // followed by the won final and by being knocked out
    int32_t trophy;
    std::array<ForeignLines, 3> foreign{};
};

// clang-format off
constexpr CupLines kAnyCup = {
    {.group = {630, 631, 631}, .lastThirtyTwo = everyLeg(693), .lastSixteen = everyLeg(694),
     .quarterFinal = legs(691, 692), .semiFinal = legs(695, 696), .final = 688},
    {.group = {864, 865, 866}, .lastThirtyTwo = legs(833, 834), .lastSixteen = legs(835, 836),
     .quarterFinal = legs(849, 850), .semiFinal = legs(867, 868), .final = 863},
    747, 521,
    {{{.languages = 1 << 3, .welcomes = {.lastThirtyTwo = everyLeg(630)}},
      {.languages = 1 << 1, .welcomes = {.lastSixteen = everyLeg(630)}},
      {.languages = 1 << 2, .openings = {.semiFinal = {kNoLine, 871, kNoLine}}}}}};
constexpr CupLines kPlayOffLeague = {
    {.group = {680, 682, 681}, .semiFinal = legs(683, 684), .final = 679},
    {.group = {873, 875, 874}, .semiFinal = legs(876, 877), .final = 872},
    753, 520,
    {{{.languages = 1 << 3, .welcomes = {.group = {631, 631, 631}, .semiFinal = legs(695, 696), .final = 688},
       .anyCupTrophy = true}}}};
constexpr CupLines kNamedCups[] = {
    {{.qualifier = legs(645, 646), .group = {640, 640, 640}, .quarterFinal = legs(643, 644), .semiFinal = legs(647, 648),
      .final = 638},
     {.qualifier = legs(847, 848), .group = {852, 854, 853}, .quarterFinal = legs(849, 850), .semiFinal = legs(855, 856),
      .final = 851},
     741, 518,
     {{{.languages = 1 << 3,
        .welcomes = {.qualifier = everyLeg(630), .group = {631, 631, 631}, .quarterFinal = legs(691, 692),
                     .semiFinal = legs(695, 696), .final = 688},
        .openings = {.group = {864, 865, 866}, .semiFinal = legs(867, 868), .final = 863},
        .anyCupResults = true, .anyCupTrophy = true}}}},
    {{.lastThirtyTwo = legs(654, 655), .lastSixteen = legs(656, 657), .quarterFinal = legs(650, 651),
      .semiFinal = legs(658, 659), .final = 649},
     {.lastThirtyTwo = legs(833, 834), .lastSixteen = legs(835, 836), .quarterFinal = legs(849, 850),
      .semiFinal = legs(861, 862), .final = 860},
     744, 519,
     {{{.languages = 1 << 1 | 1 << 4,
        .welcomes = {.lastThirtyTwo = everyLeg(693), .lastSixteen = everyLeg(630), .quarterFinal = legs(691, 692),
                     .semiFinal = legs(695, 696), .final = 688},
        .openings = {.semiFinal = legs(867, 868), .final = 863},
        .anyCupResults = true, .anyCupTrophy = true}}}},
    {{.lastThirtyTwo = legs(667, 668), .lastSixteen = legs(694, 670), .quarterFinal = legs(691, 664),
      .semiFinal = legs(695, 696), .final = 688},
     {.lastThirtyTwo = legs(833, 834), .lastSixteen = legs(835, 836), .quarterFinal = legs(849, 850),
      .semiFinal = legs(870, 871), .final = 869},
     750, 521,
     {{{.languages = 1 << 2,
        .welcomes = {.lastThirtyTwo = {630, kNoLine, kNoLine}, .quarterFinal = {kNoLine, 692, kNoLine}},
        .openings = {.semiFinal = {867, kNoLine, 867}, .final = 863},
        .anyCupResults = true, .anyCupTrophy = true},
       {.languages = 1 << 1, .welcomes = {.lastSixteen = {630, kNoLine, 630}}}}}},
};

constexpr ByMatchDay kCustomLeagueWelcomes = {629, 631, 628};
constexpr ByMatchDay kCustomLeagueOpenings = {864, 865, 880};
constexpr ByMatchDay kCustomLeagueReplies = {317, 318, 319};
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
    if (match.gametype == GameType::SuperLeague) return &kPlayOffLeague;
    if (match.gametype != GameType::Season || isLeague()) return nullptr;
    if (match.competitionType == CompetitionType::CustomCup) return &kAnyCup;
    return match.cupIndex < std::size(kNamedCups) ? &kNamedCups[match.cupIndex] : nullptr;
}

// Null when the commentary's language has all of the cup's own lines.
const ForeignLines* foreignLines(const CupLines& cup) {
    const auto speaks = [](const ForeignLines& foreign) {
        return commentarylanguage < 32 && (foreign.languages >> commentarylanguage & 1) != 0;
    };
    const auto found = std::ranges::find_if(cup.foreign, speaks);
    return found == cup.foreign.end() ? nullptr : &*found;
}

int32_t onMatchDay(const ByMatchDay& lines) {
    return lines[static_cast<size_t>(match.matchDay)];
}

// The set-up may also give the rounds of 32 and of 16 as the two stages below their own; the tournament writes only
// their own, but either is spoken of alike.
StageType knockOutRound(StageType stage) {
    constexpr auto kStagesBelow =
        static_cast<uint32_t>(StageType::RoundOf32) - static_cast<uint32_t>(StageType::League) - 1;
    const auto value = static_cast<uint32_t>(stage);
    const bool below =
        value > static_cast<uint32_t>(StageType::League) && value < static_cast<uint32_t>(StageType::RoundOf32);
    return below ? static_cast<StageType>(value + kStagesBelow) : stage;
}

int32_t atStage(const StageLines& lines) {
    const auto leg = static_cast<size_t>(match.leg);
    switch (knockOutRound(match.stage)) {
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

using ForeignStageLines = const StageLines ForeignLines::*;

// The line of the language, else the cup's own.
int32_t spoken(int32_t own, const ForeignLines* foreign, ForeignStageLines lines) {
    const int32_t instead = foreign ? atStage(foreign->*lines) : kNoLine;
    return instead != kNoLine ? instead : own;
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
    if (!cup) return Phrase::AnyWelcome;
    if (isOpeningStage(*cup)) return Phrase::FriendlyWelcome;
    return line(spoken(atStage(cup->welcomes), foreignLines(*cup), &ForeignLines::welcomes));
}

struct Opening {
    int32_t line = kNoLine;
    int32_t reply = kNoLine;
};

Opening withReply(int32_t line) {
    return {line, line == kNoLine ? kNoLine : line - kReplyBeforeOpening};
}

Opening opening() {
    if (isTargetScoreMatch())
        return {kTargetScoreOpenings[match.targetscore < std::size(kTargetScoreOpenings) ? match.targetscore : 0]};
    if (isLeague() && match.competitionType == CompetitionType::League) return withReply(onMatchDay(kLeagueOpenings));
    if (isLeague()) return {onMatchDay(kCustomLeagueOpenings), onMatchDay(kCustomLeagueReplies)};
    if (const CupLines* cup = cupOfMatch()) {
        const ForeignLines* const foreign = foreignLines(*cup);
        if (isOpeningStage(*cup)) {
            const int32_t own = cup->openings.group[1];
            return {foreign && foreign->openings.group[1] != kNoLine ? foreign->openings.group[1] : own,
                    withReply(own).reply};
        }
        const int32_t own = atStage(cup->openings);
        return {own == kNoLine ? kNoLine : spoken(own, foreign, &ForeignLines::openings), withReply(own).reply};
    }
    const bool noWeatherToSpeakOf = match.timeofday != TimeOfDay::Day && match.weather <= Weather::Hot;
    return withReply((rnd() & 3) == 0 || noWeatherToSpeakOf
                         ? kAnyOpening
                         : kWeatherOpenings[static_cast<size_t>(match.weather) % kWeatherCount]);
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
    const ForeignLines* const foreign = foreignLines(*cup);
    const int32_t results = foreign && foreign->anyCupResults ? kAnyCup.lostFinal : cup->lostFinal;
    if (match.stage == StageType::Final) return line(won ? results + 1 : cup->lostFinal);
    return won ? Phrase::None : line(results + 2);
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
    const Opening first = opening();
    if (first.line != kNoLine) {
        PHRASE_queueintro(line(first.line));
        if (derby) {
            PHRASE_queueintro(Phrase::DerbyRemark);
        } else if (first.reply != kNoLine) {
            PHRASE_queueintro(line(first.reply));
        }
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
        const ForeignLines* const foreign = foreignLines(*cup);
        PHRASE_play(line(foreign && foreign->anyCupTrophy ? kAnyCup.trophy : cup->trophy));
    } else if (unknownCup) {
        PHRASE_play(line(kAnyCup.trophy));
    }
}
