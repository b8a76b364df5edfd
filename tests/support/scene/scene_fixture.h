// The pipeline, the view and the texture managers, started on a real back end but without a match around them. The
// calls that they make into the match driver and the pause menus are answered from `scenehost`.
#pragma once

#include <functional>
#include <list>

#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/texture_binding.h"
#include "game/screens/pause/pause_state.h"
#include "tests/drivers/started_driver.h"

struct SceneHost {
    int32_t tickCount = 0;
    PauseState pause = PauseState::None;
    WIND* window = nullptr;
    std::function<void()> rebind = [] {};
};

inline SceneHost scenehost;

// What the tests paint with, by index. The rest of the palette is black.
enum SceneColour { Black, Red, Green, Blue, Yellow, White, Unknown };

std::string cardName(const testing::TestParamInfo<CardType>& row);

class SceneTest : public StartedDriver {
protected:
    ~SceneTest() override;

    void startScene(CardType card);
    // Frees what `startScene` reserved for the scene; the display stays.
    void freeScene();

    // An 8-bit shape at a place on the page, whose quarters are top left, top right, bottom left, bottom right.
    ShapeRecord& quartered(int side, ScreenPoint place, std::array<uint8_t, 4> quarters, std::string_view comment = "");
    ShapeRecord& plain(int side, ScreenPoint place, uint8_t colour);
    static int32_t slotWith(std::string_view name, ShapeRecord& shape, const TextureSlotOptions& options = {});

    // A square that faces the camera, showing the whole of the named shape.
    static ModelNode square(Vec3f centre, float half, int32_t texture);
    // Reserves it for the length of the test.
    PCOB& build(const ModelDescription& model, CullMode cull = CullMode::CounterClockwise);

    // Draws onto a cleared back page, and finishes the frame without showing it.
    static void drawFrame(const std::function<void()>& draw);
    static void drawObjects(std::initializer_list<const PCOB*> objects);
    static SceneColour colourAt(int x, int y, bool displayed = false);

private:
    std::list<Bytes> shapes_;
    std::vector<PCOB*> objects_;
};

class EveryBackEnd : public SceneTest, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override { startScene(GetParam()); }
};

class EveryDriver : public EveryBackEnd {};
