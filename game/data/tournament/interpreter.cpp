/*
 * Sets up the stages of a competition by running a program of number codes, in which a token may
 * be followed by its operands. One run covers one stage: it fills the stage and its groups until
 * an end token, and the cursor kept in the competition lets the next run carry on from there.
 * Starting a program rewinds that cursor and resets the stage, while later resets clear the stage
 * and read the following segment.
 */
#include "game/data/tournament/program.h"

namespace {

using Token = TOURN_token;

// Both ends count, so this relies on the order in which the tokens are declared.
bool within(Token token, Token first, Token last) {
    return token >= first && token <= last;
}

// Lives for one segment only; what must last between segments is kept in the tournament's state.
class Interpreter {
public:
    explicit Interpreter(TMCUP& state) : state_(state), competition_(state.competition), stage_(competition_.stage) {}

    void runSegment() {
        while (competition_.programCursor < competition_.program.size()) {
            // The end token is consumed as well, so the next run starts at the first token of the
            // following stage.
            const auto token = next<Token>();
            if (token == Token::EndOfStage || token == Token::EndOfProgram) return;
            // The first handler that knows the token also reads its operands, and the others are
            // then not asked.
            if (!runStageToken(token) && !runGroupToken(token) && !runRuleToken(token)) skipSpareToken(token);
        }
    }

private:
    template <typename Value = int32_t>
    Value next() {
        // Past the end an operand reads as 0 and the cursor stays put, so a program cut short does
        // not read outside its vector.
        const bool left = competition_.programCursor < competition_.program.size();
        return static_cast<Value>(left ? competition_.program[competition_.programCursor++] : 0);
    }

    int nextRow() { return next() - kFirstRowCode; }

    TournGroup& group() { return stage_.groups[selected_]; }

    // Codes that name no group select levels on which nothing depends.
    void select(int32_t code) {
        // For other codes the earlier group stays selected, and group tokens that follow still
        // change it.
        if (code >= kFirstGroupCode && code < kFirstGroupCode + kMaxTournGroups) selected_ = code - kFirstGroupCode;
    }

    bool runStageToken(Token token) {
        switch (token) {
            case Token::Select: select(next()); break;
            case Token::Format: stage_.format = next<TournFormat>(); break;
            case Token::StageCount: competition_.stageCount = next(); break;
            case Token::Bracket: stage_.bracket = next<TournBracket>(); break;
            case Token::GroupCount: stage_.groupCount = std::clamp(next(), 0, kMaxTournGroups); break;
            case Token::FixtureMode: stage_.usesTemplates = next() == kTemplateMode; break;
            // During a replay this asks for no pause, but it does not cancel one already set.
            case Token::Pause: competition_.pauseAfterFixture |= !state_.replaying; break;
            case Token::EndUnlessUserInTeamPool: competition_.endUnlessUserInTeamPool = true; break;
            case Token::EndIfUsersAreOut: competition_.endIfUsersAreOut = true; break;
            case Token::NeverStop: competition_.stopWhenUsersAreOut = false; break;
            case Token::StopWhenUsersAreOut: competition_.stopWhenUsersAreOut = true; break;
            default: return false;
        }
        return true;
    }

    bool runGroupToken(Token token) {
        switch (token) {
            case Token::GroupSize: group().size = next(); break;
            case Token::Template: group().calendar = next<TournTemplate>(); break;
            case Token::WinPoints: group().winPoints = next(); break;
            case Token::LossPoints: group().lossPoints = next(); break;
            case Token::DrawPoints: group().drawPoints = next(); break;
            case Token::Decider: group().decider = next<TournDecider>(); break;
            case Token::DatabaseGroup: group().databaseGroup = next<GroupId>(); break;
            case Token::Meetings: group().meetings = next(); break;
            case Token::TakesCarriedTeam: group().takesCarriedTeam = true; break;
            case Token::DrawsFromTeamPool: group().drawsFromTeamPool = next() != 0; break;
            case Token::Round: group().round = next<TournRound>(); break;
            default: return false;
        }
        return true;
    }

    bool runRuleToken(Token token) {
        if (within(token, Token::FirstQualifier, Token::LastQualifier)) {
            QualifierRule& rule = group().qualifiers.emplace_back();
            rule.row = nextRow();
            // The code is read in either case; the wildcard merely leaves the destination at its
            // default.
            if (const int32_t code = next(); code != kWildcardCode) rule.destination = code - kFirstGroupCode;
        } else if (within(token, Token::FirstTieBreak, Token::LastTieBreak)) {
            group().tieBreaks.push_back(next<TieBreak>());
        } else if (within(token, Token::FirstSecondQualifier, Token::LastSecondQualifier)) {
            group().secondQualifierRows.push_back(nextRow());
        } else if (token == Token::PassRule) {
            next();  // there is only one competition to pass a team to
            group().passRow = nextRow();
        } else {
            return false;
        }
        return true;
    }

    // The remaining tokens set values that nothing reads.
    void skipSpareToken(Token token) {
        // Tokens up to this one carry a single operand, which must be skipped or it would be taken
        // for the next token. Those after it carry none.
        if (token <= Token::SpareGroupWord) next();
    }

    // The order of these members matters: they are initialised as declared, and `stage_` is
    // reached through `competition_`.
    TMCUP& state_;
    TournCompetition& competition_;
    TournStage& stage_;
    // Group tokens that come before any selection go to the first group.
    int selected_ = 0;
};

}  // namespace

// The program and its cursor must be in place before the reset, because the reset already runs the
// first segment.
void TOURN_runprogram(TMCUP& state) {
    if (isCustomKind(state.kind)) TOURN_startcalendar(state.calendar, state.description.startMonth);
    state.competition.program = makeCompetitionProgram(state.description);
    state.competition.programCursor = 0;
    TOURN_resetstage(state);
}

void TOURN_interpret(TMCUP& state) {
    Interpreter(state).runSegment();
}

// The taken fixture is an index into the old stage's list, so it is forgotten along with that
// list. The program's cursor is kept, which is how a reset moves on to the next stage.
void TOURN_resetstage(TMCUP& state) {
    state.competition.stage = {};
    state.competition.stage.fixtures.reserve(kMaxStageFixtures);  // screens keep references while rounds are added
    state.takenFixture.reset();
    TOURN_interpret(state);
}
