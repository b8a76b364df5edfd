// The ground without its figures, loaded from the built data and drawn in the match driver's order on a real back end.
// When VANT_FRAME_FOLDER names a folder, the frames are also written there, to be looked at.
#pragma once

#include "game/data/match_setup.h"
#include "game/match/ball/ball_state.h"
#include "game/present/camera/camera_record.h"
#include "game/present/pipeline/scene_math.h"
#include "tests/drivers/started_driver.h"

enum class Conditions { Night, Snow, Training };

struct Frame {
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    // The red, green and blue at a pixel.
    Vec3 at(Vec2f point) const;

    std::vector<uint32_t> pixels;
};

class GroundTest : public StartedDriver {
protected:
    ~GroundTest() override { freeGround(); }

    void startDisplay(CardType card);
    // The files are loaded in the first step, and may be damaged before the second.
    void loadFiles(Conditions conditions);
    void loadGround();
    void startGround(Conditions conditions);
    void freeGround();
    // The scene's detail level that the files are loaded with.
    int detailLevel = 3;

    // Points are in pitch units.
    static CameraView lookingAt(const Vec3& eye, const Vec3& target, int32_t fov = 3200);
    // Shows the simulation's ball as it lies.
    Frame film(const CameraView& camera, std::string_view name = {});
    // The sky and the plain ground under it, and nothing else.
    Frame filmSky(const CameraView& camera);
    // The view as the clear leaves it, with nothing drawn.
    static Frame filmCleared();
    // Where the last frame showed the point.
    Vec2f onScreen(const Vec3& point) const;

private:
    void aim(const CameraView& camera);
    void drawScene();
    void drawMovingThings();

    bool loaded_ = false;
    Matrix34 view_;
};
