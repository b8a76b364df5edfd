// A player viewer: which of its callbacks each moment of the object calls, and with what view.
#include <gtest/gtest.h>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct ViewerCalls {
    int creates = 0;
    int destroys = 0;
    int updates = 0;
    int draws = 0;
    int viewChanges = 0;
    int32_t variant = -1;
    int32_t createdIdentity = -1;
    int32_t changedIdentity = -1;
};
ViewerCalls viewerCalls;

constexpr FeViewerCallbacks kCallbacks{
    .create =
        [](const PlayerViewDesc& view, int32_t variant) {
            ++viewerCalls.creates;
            viewerCalls.variant = variant;
            viewerCalls.createdIdentity = view.identity;
        },
    .destroy = [] { ++viewerCalls.destroys; },
    .update = [] { ++viewerCalls.updates; },
    .draw = [] { ++viewerCalls.draws; },
    .setPlayer =
        [](const PlayerViewDesc& view) {
            ++viewerCalls.viewChanges;
            viewerCalls.changedIdentity = view.identity;
        },
};

struct PlayerViewerRules : FrontEndTest {
    FeViewer openViewer() {
        viewerCalls = {};
        FEScreen& screen = open(layoutObject(FeType::PlayerViewer, "PLY1", {100, 100, 300, 400}));
        return FeViewer(screen, "PLY1");
    }
};

TEST_F(PlayerViewerRules, CallsItsCallbacksAtItsMoments) {
    const FeViewer viewer = openViewer();
    viewer.start(kCallbacks, 7);
    EXPECT_EQ(viewerCalls.creates, 1) << "installing runs the resource callback";
    EXPECT_EQ(viewerCalls.variant, 7);
    frames(3);
    EXPECT_EQ(viewerCalls.updates, 3) << "every frame's update";
    EXPECT_EQ(viewerCalls.draws, 3) << "and, since the update asks for it, every frame's draw";
    PlayerViewDesc view;
    view.identity = 42;
    viewer.setView(view);
    EXPECT_EQ(viewerCalls.viewChanges, 1);
    EXPECT_EQ(viewerCalls.changedIdentity, 42);
    viewer.send(FeMsg::TakeResources, {}, 2);
    EXPECT_EQ(viewerCalls.createdIdentity, 42) << "the view was kept";
    viewer.send(FeMsg::FreeResources);
    EXPECT_EQ(viewerCalls.destroys, 1);
}

TEST_F(PlayerViewerRules, AHiddenViewerIsNotDrawn) {
    const FeViewer viewer = openViewer();
    viewer.start(kCallbacks, 0);
    viewer.hide();
    frames(2);
    EXPECT_EQ(viewerCalls.draws, 0);
    EXPECT_EQ(viewerCalls.updates, 2) << "it is still updated";
}

TEST_F(PlayerViewerRules, AViewSetBeforeTheCallbacksIsKeptButNotAnnounced) {
    const FeViewer viewer = openViewer();
    frames(2);  // no callbacks: nothing happens, nothing fails
    PlayerViewDesc view;
    view.identity = 9;
    viewer.setView(view);
    viewer.start(kCallbacks, 1);
    EXPECT_EQ(viewerCalls.viewChanges, 0);
    EXPECT_EQ(viewerCalls.createdIdentity, 9);
}

}  // namespace
