// A header out of defence: toward the touchline (aimed past the line beyond it at which the ball counts as out, the
// ball's radius) it is praised once the ball is on its way out, and upfield once it has gone as far as it was headed,
// unless an opponent waits where it falls. A kick out of defence is watched alike, unless it takes a set piece.

#include <set>

#include "tests/game/audio/commentary/listening.h"

namespace {

constexpr int32_t kPower = 1000;  // headed half as far, or 48 short of that
constexpr int32_t kFarRange = kPower / 2;
constexpr int32_t kShortRange = kPower / 2 - 48;
constexpr int32_t kPraise = 350;
constexpr int32_t kBoxHalf = 72;

enum class Waits { Nothing, IntoTouch, Cleared };

class HeaderClearance : public CommentaryMatch {
protected:
    HeaderClearance() { matchsettings.commentaryVariants = {false, false}; }

    static MatchPlayer& defender() { return player(0, 4); }
    static int32_t forward() { return defender().team->forward(); }
    static int32_t third() { return pitch.halflength / 3; }

    // Along the pitch, toward the side's own goal.
    static int32_t back(int32_t distance) { return -distance * forward(); }

    // Every opponent far up the other end, out of every aim box.
    static void clearTheOpponents() {
        for (int number = 0; number < 11; ++number) {
            player(1, number).mover.pos = {-pitch.halfwidth + 100 * number, 0, -back(pitch.halflength - 10)};
        }
    }

    // The defender at `from` heads the ball to `aim`.
    void head(const Vec3& from, const Vec3& aim, StrikeKind kind = StrikeKind::Header) {
        clearTheOpponents();
        defender().mover.pos = from;
        defender().pendingstrike.vector = {kPower, aim.x - from.x, aim.z - from.z};
        ball.holder = nullptr;
        ball.lastholder = &defender();
        COMMENT_onstrike(defender(), kind);
    }

    static void predictOut(bool out) {
        ball.path.step = 10;
        ball.path.marks.leftPitch = out ? ball.nowstep + 5 : kNoStep;
    }

    Vec3 inDefence() const { return {0, 0, back(pitch.halflength / 2)}; }
};

TEST_F(HeaderClearance, OutOfDefenceWaitsForTouchOrForItsLength) {
    listenToOpenPlay();  // for the side's direction
    const int32_t wide = pitch.halfwidth * 2;
    struct Row {
        const char* name;
        Vec3 from;
        Vec3 aim;
        Waits waits;
    };
    const Row rows[] = {
        {"toward the touchline", inDefence(), {wide, 0, back(pitch.halflength / 2)}, Waits::IntoTouch},
        {"toward the touchline inside the penalty line",
         inDefence(),
         {wide, 0, back(pitch.penaltyline - 1)},
         Waits::IntoTouch},
        {"toward the touchline behind the penalty line",
         inDefence(),
         {wide, 0, back(pitch.penaltyline + 1)},
         Waits::Nothing},
        {"toward the other touchline", inDefence(), {-wide, 0, back(pitch.halflength / 2)}, Waits::IntoTouch},
        {"a unit past the line at which the ball is out",
         inDefence(),
         {pitch.halfwidth + kBallRadius + 1, 0, back(pitch.halflength / 2)},
         Waits::IntoTouch},
        {"on the line at which the ball is out",
         inDefence(),
         {pitch.halfwidth + kBallRadius, 0, back(pitch.halflength / 2)},
         Waits::Nothing},
        {"on the other side, a unit past that line",
         inDefence(),
         {-(pitch.halfwidth + kBallRadius + 1), 0, back(pitch.halflength / 2)},
         Waits::IntoTouch},
        {"upfield to the centre line's edge", inDefence(), {0, 0, back(32)}, Waits::Cleared},
        {"upfield, short of the centre line's edge", inDefence(), {0, 0, back(33)}, Waits::Nothing},
        {"upfield across the centre line", inDefence(), {0, 0, -back(600)}, Waits::Cleared},
        {"sideways in defence", inDefence(), {pitch.halfwidth / 2, 0, back(pitch.halflength / 2)}, Waits::Nothing},
        {"from just inside the defensive third", {0, 0, back(third() + 1)}, {0, 0, -back(600)}, Waits::Cleared},
        {"from just outside the defensive third", {0, 0, back(third() - 1)}, {0, 0, -back(600)}, Waits::Nothing},
        {"toward the touchline from outside the defensive third",
         {0, 0, back(third() - 1)},
         {wide, 0, back(third() - 1)},
         Waits::Nothing},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        head(row.from, row.aim);
        EXPECT_EQ(commentary.strike.kind, StrikeKind::Header);
        EXPECT_EQ(commentary.strike.striker, &defender());
        EXPECT_TRUE(TOUCHLOG_was(1, &defender(), {TouchKind::HeadedOn})) << "a header is a long kick";
        if (row.waits == Waits::Nothing) {
            EXPECT_EQ(commentary.delayed.callback, nullptr);
            continue;
        }
        ASSERT_NE(commentary.delayed.callback, nullptr);
        // Far enough that any range is passed, but with no flight yet: only the upfield header is done.
        defender().mover.toBall.length = kFarRange + 1;
        ball.landdistance = 0;
        predictOut(false);
        const bool upfieldDone = commentary.delayed.callback();
        EXPECT_EQ(upfieldDone, row.waits == Waits::Cleared);
        if (!upfieldDone) {
            ball.landdistance = 240;
            predictOut(true);
            EXPECT_TRUE(commentary.delayed.callback());
        }
        EXPECT_EQ(heard.phrases, std::vector<int32_t>{kPraise});
        EXPECT_EQ(heard.reactions, std::vector<CrowdReaction>{CrowdReaction::Clearance});
        EXPECT_EQ(pointsOf(defender()).defence, 2);
        const TouchKind touch = row.waits == Waits::Cleared ? TouchKind::HeadedClear : TouchKind::HeadedOut;
        EXPECT_TRUE(TOUCHLOG_was(1, &defender(), {touch}));
    }
}

TEST_F(HeaderClearance, IntoTouchIsPraisedOnceALongFlightIsPredictedOut) {
    struct Row {
        const char* name;
        bool held;
        int32_t flight;
        bool predictedOut;
        bool done;
        bool praised;
    };
    const Row rows[] = {
        {"caught at once", true, 0, false, true, false},
        {"a long flight predicted out", false, 240, true, true, true},
        {"predicted out, one short of a long flight", false, 239, true, false, false},
        {"a long flight that stays in", false, 240, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        head(inDefence(), {pitch.halfwidth * 2, 0, back(pitch.halflength / 2)});
        ASSERT_NE(commentary.delayed.callback, nullptr);
        ball.holder = row.held ? &player(1, 3) : nullptr;
        ball.landdistance = row.flight;
        predictOut(row.predictedOut);
        EXPECT_EQ(commentary.delayed.callback(), row.done);
        EXPECT_EQ(timesHeard(kPraise), row.praised ? 1u : 0u);
        EXPECT_EQ(pointsOf(defender()).defence, row.praised ? 2 : 0);
        EXPECT_EQ(std::ranges::count(heard.reactions, CrowdReaction::Clearance), row.praised ? 1 : 0);
    }
}

TEST_F(HeaderClearance, UpfieldIsPraisedPastItsRangeWhereNoOpponentWaits) {
    listenToOpenPlay();
    const Vec3 aim = {0, 0, -back(600)};
    struct Row {
        const char* name;
        bool held;
        int32_t gone;                     // the defender's distance to the ball
        std::optional<Vec3> opponentOff;  // from the aim
        bool done;
        bool praised;
    };
    const Row rows[] = {
        {"caught at once", true, 0, std::nullopt, true, false},
        {"not past the shorter range", false, kShortRange, std::nullopt, false, false},
        {"past the longer range", false, kFarRange + 1, std::nullopt, true, true},
        {"an opponent waits just inside the box", false, kFarRange + 1, Vec3{kBoxHalf - 1, 0, -(kBoxHalf - 1)}, true,
         false},
        {"an opponent waits just outside it across", false, kFarRange + 1, Vec3{kBoxHalf + 1, 0, 0}, true, true},
        {"an opponent waits just outside it along", false, kFarRange + 1, Vec3{0, 0, kBoxHalf + 1}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        head(inDefence(), aim);
        ASSERT_NE(commentary.delayed.callback, nullptr);
        if (row.opponentOff) player(1, 9).mover.pos = aim + *row.opponentOff;
        ball.holder = row.held ? &player(1, 3) : nullptr;
        defender().mover.toBall.length = row.gone;
        EXPECT_EQ(commentary.delayed.callback(), row.done);
        EXPECT_EQ(timesHeard(kPraise), row.praised ? 1u : 0u);
        EXPECT_EQ(pointsOf(defender()).defence, row.praised ? 2 : 0);
    }
}

// A kick out of defence is watched as a header is, unless it is the kick of a set piece, or a goal kick (which the
// keeper's long-kick remark follows instead); a header is watched after any touch.
TEST_F(HeaderClearance, AKickOutOfDefenceIsWatchedUnlessItTakesASetPiece) {
    listenToOpenPlay();
    const Vec3 toTouch = {pitch.halfwidth * 2, 0, back(pitch.halflength / 2)};
    const Vec3 upfield = {0, 0, -back(600)};
    const struct {
        const char* name;
        TouchKind touch;
        StrikeKind kind;
        Vec3 aim;
        bool watched;
    } rows[] = {
        {"a kick to touch in open play", TouchKind::Possession, StrikeKind::Lofted, toTouch, true},
        {"a kick upfield in open play", TouchKind::Possession, StrikeKind::Lofted, upfield, true},
        {"a set piece's kick to touch", TouchKind::SetPiece, StrikeKind::Lofted, toTouch, false},
        {"a set piece's kick upfield", TouchKind::SetPiece, StrikeKind::Lofted, upfield, false},
        {"a goal kick upfield", TouchKind::GoalKick, StrikeKind::Lofted, upfield, false},
        {"a header to touch after a set piece", TouchKind::SetPiece, StrikeKind::Header, toTouch, true},
        {"a header upfield after a goal kick", TouchKind::GoalKick, StrikeKind::Header, upfield, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        TOUCHLOG_record(defender(), row.touch);
        head(inDefence(), row.aim, row.kind);
        EXPECT_EQ(commentary.delayed.callback != nullptr, row.watched);
    }
}

// The range is half the power, and 48 less on an even draw: over some seeds both are struck, and a ball gone between
// them is sometimes past its range and sometimes not.
TEST_F(HeaderClearance, RangeIsHalfThePowerOrFortyEightShort) {
    std::set<int32_t> ranges;
    std::set<bool> doneBetween;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        listenToOpenPlay();
        srnd(seed * 2654435761u);
        head(inDefence(), {0, 0, -back(600)});
        ranges.insert(commentary.strike.range);
        ASSERT_NE(commentary.delayed.callback, nullptr);
        defender().mover.toBall.length = (kShortRange + kFarRange) / 2;
        doneBetween.insert(commentary.delayed.callback());
    }
    EXPECT_EQ(ranges, (std::set<int32_t>{kShortRange, kFarRange}));
    EXPECT_EQ(doneBetween, (std::set<bool>{false, true}));
}

}  // namespace
