// The knock-out bracket of the current competition: a column for each round, two bubbles for each tie, and the winner
// at the end. It is larger than its object and scrolls like a list box. It reads the tournament when it is first drawn.
#include <algorithm>

#include "game/data/database/teams.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/object_parts.h"
#include "game/fe/objects/object_types.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/gfx/draw.h"

namespace {

constexpr int32_t kTreeFont = 1;
constexpr uint32_t kLinePixel = 0;
constexpr int32_t kQualifyingTies = 16;
constexpr int32_t kLegs = 2;
constexpr int32_t kArrowStep = 20;
constexpr int32_t kPageStep = 100;

// One team's half of a tie. The goals are indexed by leg and stay empty until that leg has been
// played, so a goalless leg differs from one still to come.
struct BracketSide {
    TeamId team = kNoTeamId;
    std::string name;
    bool controlled = false;
    std::array<std::optional<int32_t>, kLegs> goals;
};

struct Bracket {
    BracketSide home;  // in the first leg
    BracketSide away;
};

struct Round {
    int32_t top = 0;
    std::vector<Bracket> brackets;

    // The first tie stands for the whole round: while it has no home team, neither this round nor
    // any after it gets a column. There must be at least one bracket, which both functions that
    // build rounds see to.
    bool drawn() const { return brackets.front().home.team != kNoTeamId; }
};

// Pixels.
struct TreeMeasures {
    int32_t teamGap = -5;
    int32_t bracketGap = 2;
    int32_t roundGap = 38;
    int32_t nameX = 10;
    int32_t nameY = 8;
    int32_t lineX = 160;
    int32_t lineY = 15;
    int32_t lineWidth = 34;
    int32_t lineHeight = 30;
    int32_t scoreX = 3;
    int32_t homeScoreY = -12;
    int32_t awayScoreY = 3;
    int32_t legGap = 20;
};

// Pairs each layout key with the measure it sets, so that parseKey needs one loop instead of a
// branch for each key.
constexpr std::pair<std::string_view, int32_t TreeMeasures::*> kMeasureKeys[] = {
    {"TEAMYSPACING", &TreeMeasures::teamGap},        {"BRACKETYSPACING", &TreeMeasures::bracketGap},
    {"ROUNDXSPACING", &TreeMeasures::roundGap},      {"TEXTXOFFSET", &TreeMeasures::nameX},
    {"TEXTYOFFSET", &TreeMeasures::nameY},           {"HLINEXOFFSET", &TreeMeasures::lineX},
    {"HLINEYOFFSET", &TreeMeasures::lineY},          {"HLINELENGTH", &TreeMeasures::lineWidth},
    {"VLINELENGTH", &TreeMeasures::lineHeight},      {"SCOREXSPACING", &TreeMeasures::scoreX},
    {"HOMESCOREYOFFSET", &TreeMeasures::homeScoreY}, {"AWAYSCOREYOFFSET", &TreeMeasures::awayScoreY},
    {"BETWEENSCOREOFFSET", &TreeMeasures::legGap},
};

// Scrolling state of one direction, in pixels. Single steps stop at furthest, while paging works
// out its own limit from total.
struct TreeAxis {
    int32_t total = 0;
    int32_t scroll = 0;
    int32_t furthest = 0;  // for the arrows
};

BracketSide sideOf(const TMCUP& state, TeamId team) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    return {team, std::string(info ? info->fullName.view() : ""), TOURN_hasteam(state, team)};
}

Bracket bracketOf(const TMCUP& state, const TournFixture& first, const TournFixture& second) {
    Bracket bracket{sideOf(state, first.home), sideOf(state, first.away)};
    if (first.played) {
        bracket.home.goals[0] = first.homeGoals;
        bracket.away.goals[0] = first.awayGoals;
    }
    if (second.played) {
        // The teams change grounds for the second leg, so the goals cross over: if it ends 2-1 to
        // its hosts, the side listed as home here gets 1 and the away side 2.
        bracket.home.goals[1] = second.awayGoals;
        bracket.away.goals[1] = second.homeGoals;
    }
    return bracket;
}

std::vector<Round> knockOutRounds(const TMCUP& state) {
    // A bracket size of 3 gives four rounds of 8, 4, 2 and 1 ties. The tie number runs on through
    // all of them, from 0 to 14.
    std::vector<Round> rounds(TOURN_bracketsize(state) + 1);
    int32_t tie = 0;
    size_t count = size_t{1} << (rounds.size() - 1);
    for (Round& round : rounds) {
        round.brackets.resize(count);
        for (Bracket& bracket : round.brackets) {
            // The number advances before the flag is tested, so a tie that is skipped still uses
            // up its place. Its bracket keeps the default sides without a team.
            const int32_t position = TOURN_bracketvalue(state, tie++);
            if (!TOURN_tieflag(state, position)) continue;
            bracket = bracketOf(state, TOURN_tiefixture(state, position, 0), TOURN_tiefixture(state, position, 1));
        }
        count /= 2;
    }
    return rounds;
}

// Each of its ties is a group of two.
Round qualifyingRound(const TMCUP& state) {
    Round round;
    for (int32_t group = 0; group < kQualifyingTies; ++group) {
        round.brackets.push_back(
            bracketOf(state, TOURN_groupfixture(state, group, 0), TOURN_groupfixture(state, group, 1)));
    }
    return round;
}

FePoint pointAt(int32_t x, int32_t y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

void drawColouredText(std::string_view text, int32_t colour, int32_t x, int32_t y) {
    FER_drawlabel(text, pointAt(x, y), 0, {kTreeFont, colour});
}

// Resources and tournament data come together in draw: it builds the rounds on the first visible
// draw, then walks them column by column. Until that build the content sizes it reports are 0. The
// scroll messages only move the two axes and ask for a redraw.
class BracketTreeObject : public FEObject {
public:
    static constexpr std::string_view kBlockName = "ptree";

    BracketTreeObject() { drawMode = kFeDrawKeyed; }

    FeArg handle(const FeMessage& message) {
        using enum FeMsg;
        switch (message.kind) {
            case ParseKey: return offerKey(*this, message);
            case RequestFiles: source_.request(); return {};
            case FreeResources: bubble_.shape.reset(); return {};
            case Draw:
            case DrawInto: draw(repairAreaOf(message)); return {};
            case GetContentWidth: return across_.total;
            case GetContentHeight: return down_.total;
            case GetVisibleWidth: return nearestPixel(width);
            case GetVisibleHeight: return nearestPixel(height);
            case GetScrollX: return across_.scroll;
            case GetScrollY: return down_.scroll;

            // The rest change what it shows.
            case TakeResources:
                source_.take(bubble_);
                // Empty rounds make the next draw build again. The layout is measured from the
                // bubble's shape, so a newly loaded bubble needs new positions and extents.
                rounds_.clear();
                break;
            case SetScrollX:
            case SetTreeScrollX: across_.scroll = static_cast<int16_t>(message.param.number()); break;
            case SetScrollY:
            case SetTreeScrollY: down_.scroll = static_cast<int16_t>(message.param.number()); break;
            case StepUp: step(down_, -kArrowStep); break;
            case StepDown:
                step(down_, kArrowStep);
                debugprintf("%syScroll: %d\n", restingAtEnd_ ? "Max " : "", down_.scroll);
                break;
            case StepLeft: step(across_, -kArrowStep); break;
            case StepRight: step(across_, kArrowStep); break;
            case PageUp: page(down_, -kPageStep, height); break;
            case PageDown: page(down_, kPageStep, height); break;
            case PageLeft: page(across_, -kPageStep, width); break;
            case PageRight: page(across_, kPageStep, width); break;
            default: return FEOBJ_basehandler(*this, message);
        }
        FEOBJ_setredraw(*this);
        return {};
    }

    bool parseKey(const LayItem& item) {
        for (const auto& [key, measure] : kMeasureKeys) {
            if (!item.is(key)) continue;
            measures_.*measure = static_cast<int16_t>(item.number());
            return true;
        }
        if (item.is("BUBBLEFILE")) source_.name = item.value;
        if (item.is("BUBBLESHAPE")) bubble_.id = item.id();
        // The scrolling limits and steps are not the layout's to choose.
        return item.is("BUBBLEFILE", "BUBBLESHAPE", "FNAME", "MAXXSCROLL", "MAXYSCROLL", "XSCROLLAMOUNT",
                       "YSCROLLAMOUNT");
    }

private:
    // This and roundPitch dereference the bubble's shape, so it must be loaded. Draw returns early
    // without one, before it builds or measures anything.
    int32_t bubbleHeight() const { return bubble_.shape->shape->height(); }
    int32_t roundPitch() const { return bubble_.shape->shape->width() + measures_.roundGap; }
    // With a bubble 30 high and the default gaps this is 60 - 5 + 2 = 57: the negative team gap
    // lets the two bubbles of a tie overlap by 5 pixels.
    int32_t bracketPitch() const { return 2 * bubbleHeight() + measures_.teamGap + measures_.bracketGap; }

    int32_t heightOf(const Round& round) const {
        // No gap follows the last bracket: eight at a pitch of 57 take 8 * 57 - 2 = 454 pixels.
        return static_cast<int32_t>(round.brackets.size()) * bracketPitch() - measures_.bracketGap;
    }

    void step(TreeAxis& axis, int32_t pixels) {
        const int32_t wanted = axis.scroll + pixels;
        axis.scroll = std::clamp(wanted, 0, axis.furthest);
        // A step counts as refused when the clamp had to change it. From 40 with a furthest of 50,
        // a step of 20 stops at 50 and plays the refusal; further refused steps are silent until
        // one succeeds and plays the move sound. Landing exactly on 50 is still a move.
        const bool wasResting = std::exchange(restingAtEnd_, axis.scroll != wanted);
        if (!restingAtEnd_ || !wasResting) FESND_request(nullptr, restingAtEnd_ ? FeSound::Refused : FeSound::Move);
    }

    static void page(TreeAxis& axis, int32_t pixels, float visible) {
        // The order matters: when the content is smaller than the view the upper limit is
        // negative, and the outer max brings the result back to 0. With a total of 400, 300
        // visible and the scroll at 60, a page of 100 ends at 100.
        axis.scroll = std::max(std::min(axis.scroll + pixels, axis.total - truncatedPixel(visible)), 0);
    }

    void build(TMCUP& state) {
        const StageDisplay display = TOURN_stageformat(state);
        // Every stage other than a bracket is shown as the single column of qualifying ties.
        rounds_ = display == StageDisplay::Bracket ? knockOutRounds(state) : std::vector{qualifyingRound(state)};
        debugprintf("No Rounds enum: %d\nNo Rounds: %zu\n", TOURN_bracketsize(state), rounds_.size());
        winner_.reset();
        if (TOURN_isfinished(state) && display != StageDisplay::Ties) {
            // This runs before the winner is read, and it takes the tournament by a reference that
            // is not const, which is why build does too. In the other cases the winner stays empty
            // and the tree ends with its last drawn round.
            TOURN_simulaterest(state);
            winner_ = sideOf(state, TOURN_groupwinner(state));
        }
        layOutVertically();
        // Counts the rounds before the first one without teams, plus a column for the winner. With
        // bubbles 200 wide and a gap of 38, three rounds and a winner make 38 + 4 * 238 = 990
        // pixels; an object 600 wide can then scroll by 390.
        const auto columns = std::ranges::find_if_not(rounds_, &Round::drawn) - rounds_.begin() + winner_.has_value();
        across_.total = measures_.roundGap + roundPitch() * static_cast<int32_t>(columns);
        across_.furthest = std::max(across_.total - truncatedPixel(width), 0);
    }

    // A first round that fits is centred in the object, and the others with it.
    void layOutVertically() {
        const int32_t room = truncatedPixel(height);
        const int32_t tallest = heightOf(rounds_.front());
        for (Round& round : rounds_) {
            debugprintf("Round: %ld  No Bracket: %zu\n", &round - rounds_.data(), round.brackets.size());
            // All rounds share one middle line. In a room of 500, rounds 454 and 226 high start at
            // 23 and 137, and both have their middle at 250.
            round.top = (std::max(room, tallest) - heightOf(round)) / 2;
        }
        // A tree that fits keeps both at 0, so single steps up or down are refused and paging
        // returns to the top.
        down_.total = down_.furthest = 0;
        if (tallest < room) return;

        constexpr int32_t kTopMarginCut = 3;
        // Here the centring had put the first round at 0 or very near it. It gets a small margin
        // instead, 30 / 2 - 3 = 12 for a bubble 30 high, while the later rounds keep their centred
        // places.
        rounds_.front().top = bubbleHeight() / 2 - kTopMarginCut;
        down_.total = bubbleHeight() / 2 + tallest;
        // The height reaches the last tie, with no pixels taken off for a long first round: a scroll bar pages and
        // drags within the height, so a shorter one would leave the last ties out of its reach.
        down_.furthest = std::max(down_.total - room, 0);
        debugprintf("Set maxYScroll: %d  Height: %d  Dim: %d\n", down_.furthest, down_.total, room);
    }

    void draw(const FeRect* area) {
        if (!bubble_.shape) {
            debugprintf("*************** ######### no bubble texture\n");
            return;
        }
        if (FEOBJ_ishidden(*this) || !TOURN_current()) return;
        // The rounds hold copies of names and goals, so later results do not show until
        // TakeResources clears them and this builds again.
        if (rounds_.empty()) build(*TOURN_current());
        const FeClipScope clipped(FEOBJ_relativeclip(*this, area));
        FER_setdrawmode(drawMode);
        int32_t left = truncatedPixel(x) - across_.scroll;
        int32_t bottom = truncatedPixel(y);
        for (const Round& round : rounds_) {
            if (!round.drawn()) break;
            // Starts at the top of the round; after the loop it lies one pitch below the start of
            // the last bracket, where the winner's position is taken from.
            bottom = truncatedPixel(y) + round.top - down_.scroll;
            // Brackets out of view are only passed over, never end a round, so that the winner keeps his place beside
            // the final however far the tree is scrolled.
            for (const Bracket& bracket : round.brackets) {
                if (inView(left, bottom)) drawBracket(bracket, left, bottom);
                bottom += bracketPitch();
            }
            left += roundPitch();
        }
        // The loop has already moved left to the next free column. With a bubble 30 high and
        // default gaps, a final starting at T leaves bottom at T + 57, so the winner goes to T +
        // 57 - 15 - 30 - 2 = T + 10, roughly midway beside a pair that covers T to T + 55.
        if (winner_) drawSide(*winner_, left, bottom - bubbleHeight() / 2 - bubbleHeight() - measures_.bracketGap);
    }

    bool inView(int32_t left, int32_t top) const {
        // The connecting lines can reach further right than the column pitch, depending on the
        // layout's measures. The wider of the two is tested, so a bracket is still drawn when only
        // its lines are in view.
        const int32_t reach = std::max(roundPitch(), measures_.lineX + measures_.lineWidth);
        return FEOBJ_hittest(*this, FeRect::sized(pointAt(left, top), pointAt(reach, bracketPitch())));
    }

    void drawSide(const BracketSide& side, int32_t left, int32_t top) const {
        FER_drawshape(bubble_.shape, pointAt(left, top));
        drawColouredText(side.name, side.controlled ? kFeColourUserTeam : kFeColourOtherTeam, left + measures_.nameX,
                         top + measures_.nameY);
    }

    // The score of the leg played away stands out.
    void drawGoals(const BracketSide& side, int32_t awayLeg, int32_t left, int32_t top) const {
        // Each leg has its own column, legGap apart, and an unplayed leg leaves its column blank,
        // so a second-leg score never moves into the first one's place.
        for (int32_t leg = 0; leg < kLegs; ++leg) {
            if (!side.goals[leg]) continue;
            drawColouredText(formattext("%2d", *side.goals[leg]),
                             leg == awayLeg ? kFeColourUserTeam : kFeColourOtherTeam,
                             left + measures_.scoreX + leg * measures_.legGap, top);
        }
    }

    // Three lines join the bubbles into a bracket open to the left: out from the upper one, down,
    // and back to the lower. By default they lie 15 and 45 pixels below top, and their left ends
    // start 2 pixels before lineLeft, from which the scores are placed.
    void drawBracket(const Bracket& bracket, int32_t left, int32_t top) const {
        constexpr int32_t kLineOverlap = 2;
        drawSide(bracket.home, left, top);
        drawSide(bracket.away, left, top + bubbleHeight() + measures_.teamGap);
        const int32_t lineLeft = left + measures_.lineX;
        const int32_t lineRight = lineLeft + measures_.lineWidth;
        const int32_t upper = top + measures_.lineY;
        const int32_t lower = upper + measures_.lineHeight;
        drawline(lineLeft - kLineOverlap, upper, lineRight, upper, kLinePixel);
        drawline(lineRight, upper, lineRight, lower, kLinePixel);
        drawline(lineRight, lower, lineLeft - kLineOverlap, lower, kLinePixel);
        // The leg numbers name each side's away match: the home side of the first leg travels in
        // leg 1, the other side in leg 0.
        drawGoals(bracket.home, 1, lineLeft, upper + measures_.homeScoreY - 2);
        drawGoals(bracket.away, 0, lineLeft, lower + measures_.awayScoreY + 1);
    }

    ShapeSource source_;
    NamedShape bubble_;
    TreeMeasures measures_;
    std::vector<Round> rounds_;  // none until it is built
    std::optional<BracketSide> winner_;
    TreeAxis across_;
    TreeAxis down_;
    // Both axes share this flag, so after a refused step down, a refused step sideways is silent
    // too.
    bool restingAtEnd_ = false;
};

}  // namespace

void registerBracketTreeType() {
    FEOBJ_registertype<BracketTreeObject>(FeType::BracketTree);
}
