// The ball in a player's hands is drawn with him: on the software path it is collected into his batch, which is then
// flushed as it stands rather than through his colour table, and the frame does not draw it a second time.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_clip.h"
#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

int ballsInBatches = 0;

// The pipeline comes to the ball's quad only when a batch that holds it is flushed as it stands.
void countBallInBatch() {
    ++ballsInBatches;
    R3DBALL_draw();
}

class KeeperBall : public FigureTest, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override {
        startDisplay(GetParam());
        loadFiles();
        loadFigures();
    }

    static MatchPlayer& playerOf(int figure) { return *figures.records[figure].player; }

    // The figure stands holding the ball, which the simulation puts at his chest.
    static void holdsTheBall(int figure) {
        MatchPlayer& holder = playerOf(figure);
        MO_startmotion(holder.anim.channel, {.motion = MO_findmotion("HOLDSTAND"), .startTime = 60 * kMotionTick});
        ball.position = holder.pos();
        ball.position.y = 100;
    }

    // Two frames, so that the shown ball is where the simulation put it; the ball's quads of the second are counted.
    int ballsInBatchesOf(int figure) {
        filmFigure(figure, 1200);
        R3DPIPE_setballdrawer(countBallInBatch);
        ballsInBatches = 0;
        filmFigure(figure, 1200, "keeper ball");
        return ballsInBatches;
    }
};

}  // namespace

// On the software path a player with the ball in his hands (pose flag 0) has it drawn with his batch, the keeper and
// an outfield player alike; a ball that nobody holds is drawn on its own. On the 3D path the ball is always drawn on
// its own, never through a player's batch.
TEST_P(KeeperBall, ABallInHandsIsDrawnWithThePlayerInSoftware) {
    const bool software = GetParam() == CardType::Software;
    const int keeper = figureOf(1, figures.teams[1].keeper);
    ASSERT_TRUE(figureKeepsGoal(keeper));
    const int outfield = figureOf(0, 9);
    struct Case {
        const char* name;
        int figure;
        bool holds;
        int inBatch;
    };
    const Case cases[] = {
        {"the keeper with the ball at his chest, not holding it", keeper, false, 0},
        {"the keeper holding the ball", keeper, true, software ? 1 : 0},
        {"an outfield player holding the ball", outfield, true, software ? 1 : 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.holds) {
            holdsTheBall(c.figure);
            filmFigure(c.figure, 1200);  // the clip's first frame is shown
        } else {
            ball.position = playerOf(c.figure).pos();
            ball.position.y = 100;
        }
        EXPECT_EQ(ballsInBatchesOf(c.figure), c.inBatch);
        if (c.holds) {
            EXPECT_NE(figures.records[c.figure].poseTag & kTagBallInHands, 0) << "he holds it";
        }
        ASSERT_FALSE(R3DSTAD_ballingoal());
    }
}

// A ball that the stadium pass has drawn with a goal net is not drawn again with the keeper who holds it: the keeper
// adds no ball to what the frame draws without him holding it.
TEST_P(KeeperBall, ABallDrawnWithTheNetIsNotDrawnWithTheKeeper) {
    const int keeper = figureOf(1, figures.teams[1].keeper);
    MatchPlayer& holder = playerOf(keeper);
    const int32_t goalLine = holder.pos().z < 0 ? -pitch.halflength : pitch.halflength;
    const auto intoTheNet = [&] {
        ball.position = {0, 60, goalLine + (goalLine < 0 ? -40 : 40)};
        holder.mover.pos = {0, 0, goalLine + (goalLine < 0 ? -30 : 30)};
    };
    intoTheNet();
    const int withoutHim = ballsInBatchesOf(keeper);
    ASSERT_TRUE(R3DSTAD_ballingoal() || GetParam() != CardType::Software) << "the ball lies in the net";
    holdsTheBall(keeper);
    intoTheNet();
    filmFigure(keeper, 1200);
    const int holding = ballsInBatchesOf(keeper);
    ASSERT_TRUE(R3DSTAD_ballingoal() || GetParam() != CardType::Software) << "the ball lies in the net";
    EXPECT_NE(figures.records[keeper].poseTag & kTagBallInHands, 0) << "he holds it";
    EXPECT_EQ(holding, withoutHim);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, KeeperBall, testing::Values(CardType::Software, CardType::Direct3D));
