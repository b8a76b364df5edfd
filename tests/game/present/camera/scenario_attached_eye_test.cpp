// The scenario camera's eye attached to an object: it keeps the offset that the eye point had from the object, all
// three coordinates, when it was attached, and then follows the object across the grass at the offset's height, so an
// object off the ground neither lifts nor lowers it as it moves.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/rules/scenario_camera.h"
#include "game/present/camera/kinds.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

using enum ScenarioCameraFlag;

constexpr Vec3 kEyePoint = {400, 300, 600};
constexpr Vec3 kLookedAt = {-2000, 0, -2000};

class ScenarioAttachedEye : public FilmedMatchTest {
protected:
    ScenarioAttachedEye() {
        scenariocamera = ScenarioCameraBlock{};
        scenariocamflags.bits = 0;
        enterScenarioCamera(camera);
    }
    void update() {
        camera.timeStep = kStepSeconds;
        updateScenarioCamera(camera);
    }

    CameraRecord camera;
};

// Attached at the eye point, the eye is first the object's x and z plus the offset, at the offset's height (the eye
// point's height less the object's), taken at once; a step later the object has moved, and the eye is half-way from
// there to the new place, again at the offset's height.
TEST_F(ScenarioAttachedEye, FollowsTheObjectAtTheOffsetsHeight) {
    const struct {
        const char* name;
        Vec3 object;
        Vec3 movedTo;
        Vec3 offset;
        Vec3 firstEye;
        Vec3 secondEye;
    } rows[] = {
        {"an object on the grass", {100, 0, 200}, {150, 30, 260}, {300, 300, 400}, {400, 300, 600}, {425, 300, 630}},
        {"an object above it", {100, 50, 200}, {150, 80, 260}, {300, 250, 400}, {400, 250, 600}, {425, 250, 630}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Vec3 object = row.object;
        scenariocamera = ScenarioCameraBlock{};
        scenariocamflags.bits = 0;
        scenariocamera.eyePoint = kEyePoint;
        scenariocamera.eyeObject = &object;
        scenariocamera.lookObject = &kLookedAt;
        scenariocamera.flags.set(EyeAttached, Active, AttachEye, CommandsPending);
        update();
        EXPECT_FALSE(scenariocamera.flags.has(AttachEye, CommandsPending));
        EXPECT_EQ(scenariocamera.eyeOffset, row.offset);
        EXPECT_EQ(camera.key.eye, row.firstEye);
        EXPECT_EQ(scenariocamera.eyePoint, row.firstEye) << "written back";

        object = row.movedTo;
        update();
        EXPECT_EQ(camera.key.eye, row.secondEye);
        EXPECT_EQ(scenariocamera.eyePoint, row.secondEye);
    }
}

}  // namespace
