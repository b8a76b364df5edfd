// In software a ball inside a goal is drawn with that goal, among its netting, and not with the figures. The goal
// lines of the fixture's pitch are at z = +-11328 world units and the goal's reach is 6120 either side of x = 0.
#include <gtest/gtest.h>

#include "game/present/ground/ball_sprite.h"
#include "game/present/ground/model_tools.h"
#include "game/present/ground/stadium.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "tests/game/present/ground/ground_fixture.h"

namespace {

class BallInGoal : public GroundTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        startGround(Conditions::Night);
    }

    bool inGoal(const Vec3& ball) {
        const CameraView camera = lookingAt({0, 300, 0}, {0, 0, 1000});
        framecamera = camera;
        R3DVIEW_setfov(camera.fov);
        Matrix34 view = {R3DMATH_anglesmatrix(camera.pitch, camera.heading, 0)};
        view.t = R3DMATH_rotate(toWorld(-camera.eye.x, -camera.eye.y, -camera.eye.z), view);
        R3DBALL_setstate(ball, 0);
        R3DBALL_project(view);
        R3DVIEW_selecttarget();
        R3DVIEW_clear();
        R3DSTAD_draw(view);
        const bool result = R3DSTAD_ballingoal();
        R3DSTAD_drawlate(view);
        R3DVIEW_flush();
        releasecurrentwindow();
        return result;
    }
};

// Positions in pitch units, four world units each: x 1529 is 6116, within the reach, and 1530 is on it; z 2817 is
// 11268, beyond 11328 - 64, and 2816 is on that bound.
constexpr struct {
    const char* name;
    Vec3 ball;
    bool inGoal;
} kBallInGoalCases[] = {
    {"in the +z goal", {0, 20, 2840}, true},
    {"just past the +z bound", {0, 20, 2817}, true},
    {"on the +z bound", {0, 20, 2816}, false},
    {"in the -z goal", {0, 20, -2840}, true},
    {"just past the -z bound", {0, 20, -2817}, true},
    {"on the -z bound", {0, 20, -2816}, false},
    {"within the reach across", {1529, 20, 2840}, true},
    {"on the reach across", {1530, 20, 2840}, false},
    {"on the reach on the other side", {-1530, 20, -2840}, false},
    {"at the centre spot", {0, 20, 0}, false},
};

TEST_F(BallInGoal, BallBeyondTheLineWithinTheReachIsInTheGoal) {
    for (const auto& c : kBallInGoalCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inGoal(c.ball), c.inGoal);
    }
}

}  // namespace
