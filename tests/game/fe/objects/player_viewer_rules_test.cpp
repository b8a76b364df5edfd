// A player viewer calls what a screen installed in its five slots at the object's moments, skips empty slots and
// ignores slot numbers outside them. The slots are given a typed view and no object: the viewer's one user (the 3D
// player of the editing screens) draws one player and needs neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string log;
PlayerViewDesc lastView;
int32_t lastVariant = -1;

void created(const PlayerViewDesc& view, int32_t variant) {
    log += 'c';
    lastView = view;
    lastVariant = variant;
}
void destroyed() {
    log += 'd';
}
void updated() {
    log += 'u';
}
void drawn() {
    log += 'w';
}
void viewChanged(const PlayerViewDesc& view) {
    log += 'v';
    lastView = view;
}

struct PlayerViewerRules : FrontEndTest {
    PlayerViewerRules() {
        log.clear();
        lastView = {};
        lastVariant = -1;
    }
    FeViewer open() {
        FEScreen& screen = RunningFrontEnd::open(layoutObject(FeType::PlayerViewer, "PLY1", {200, 100, 400, 400}));
        log.clear();
        return FeViewer(screen, "PLY1");
    }
    static void install(const FeViewer& viewer, int32_t slot) {
        switch (slot) {
            case 0: viewer.send(FeMsg::SetViewerCallback, created, slot); break;
            case 1: viewer.send(FeMsg::SetViewerCallback, destroyed, slot); break;
            case 2: viewer.send(FeMsg::SetViewerCallback, updated, slot); break;
            case 3: viewer.send(FeMsg::SetViewerCallback, drawn, slot); break;
            default: viewer.send(FeMsg::SetViewerCallback, viewChanged, slot); break;
        }
    }
    static void installAll(const FeViewer& viewer) {
        for (int32_t slot = 0; slot <= 4; ++slot) install(viewer, slot);
    }
};

TEST_F(PlayerViewerRules, CallsEachSlotAtItsMessage) {
    constexpr struct {
        const char* name;
        FeMsg message;
        const char* calls;
    } kCases[] = {
        {"resources taken call the first slot", FeMsg::TakeResources, "c"},
        {"resources freed call the release slot", FeMsg::FreeResources, "d"},
        {"an update calls the update slot", FeMsg::Update, "u"},
        {"a draw calls the draw slot", FeMsg::Draw, "w"},
        {"no keywords of its own and no files", FeMsg::RequestFiles, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeViewer viewer = open();
        installAll(viewer);
        log.clear();
        viewer.send(c.message);
        EXPECT_EQ(log, c.calls);
    }
}

TEST_F(PlayerViewerRules, HandsTheResourceFlagToTheFirstSlot) {
    for (const int32_t flag : {0, 1, 7}) {
        SCOPED_TRACE(flag);
        const FeViewer viewer = open();
        installAll(viewer);
        viewer.send(FeMsg::TakeResources, {}, flag);
        EXPECT_EQ(lastVariant, flag);
    }
}

// The rectangle of a draw into a region is not used: the viewer draws wherever that region is.
TEST_F(PlayerViewerRules, DrawsIntoAnyRegionItIsGiven) {
    const FeViewer viewer = open();
    installAll(viewer);
    log.clear();
    const FeRect elsewhere{0, 0, 10, 10};
    viewer.send(FeMsg::DrawInto, &elsewhere);
    EXPECT_EQ(log, "w");
}

TEST_F(PlayerViewerRules, IgnoresSlotNumbersOutsideItsFive) {
    constexpr struct {
        const char* name;
        int32_t slot;
        FeMsg message;
        const char* calls;
    } kCases[] = {
        {"slot four is the last", 4, FeMsg::SetView, "v"},
        {"slot five is no slot", 5, FeMsg::SetView, ""},
        {"slot minus one is no slot", -1, FeMsg::SetView, ""},
        {"slot nought is the first", 0, FeMsg::TakeResources, "c"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeViewer viewer = open();
        install(viewer, c.slot);
        log.clear();
        const PlayerViewDesc view{.identity = 3};
        viewer.send(c.message, &view);
        EXPECT_EQ(log, c.calls);
    }
}

// A new view is kept: the resources taken afterwards are given it. A view starts as a description of nobody (every
// field 0) and holds no place or scale, since no callback of this game reads them.
TEST_F(PlayerViewerRules, KeepsTheViewItIsGiven) {
    const FeViewer viewer = open();
    installAll(viewer);
    const PlayerViewDesc view{.identity = 12, .secondIdentity = 34, .kit = 5, .face = 2};
    viewer.setView(view);
    EXPECT_EQ(log, "v");
    EXPECT_EQ(lastView.identity, 12);
    lastView = {};
    viewer.send(FeMsg::TakeResources, {}, 1);
    EXPECT_EQ(lastView.identity, 12);
    EXPECT_EQ(lastView.secondIdentity, 34);
    EXPECT_EQ(lastView.kit, 5);
    EXPECT_EQ(lastView.face, 2);
}

// Each frame's update asks for a redraw, whether or not an update slot is filled; leaving the screen releases it.
TEST_F(PlayerViewerRules, IsRedrawnEachFrameAndReleasedWhenItsScreenCloses) {
    constexpr struct {
        const char* name;
        bool updateSlot;
        int updates;
    } kCases[] = {{"with an update slot", true, 3}, {"with the update slot empty", false, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const FeViewer viewer = open();
        for (int32_t slot = 0; slot <= 4; ++slot) {
            if (slot != 2 || c.updateSlot) install(viewer, slot);
        }
        log.clear();
        frames(3);
        EXPECT_EQ(std::count(log.begin(), log.end(), 'u'), c.updates);
        EXPECT_EQ(std::count(log.begin(), log.end(), 'w'), 3);
        log.clear();
        addScreen("other", layoutBackdrop());
        FE_gotoscreen("other");
        frames();
        EXPECT_NE(log.find('d'), std::string::npos);
    }
}

TEST_F(PlayerViewerRules, AHiddenViewerIsNotDrawn) {
    const FeViewer viewer = open();
    installAll(viewer);
    viewer.hide();
    log.clear();
    frames(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'w'), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), 'u'), 2) << "it is still updated";
}

// Without callbacks every moment passes quietly; a view set then is kept, and the callbacks installed later are not
// told of it.
TEST_F(PlayerViewerRules, AViewSetBeforeTheCallbacksIsKeptButNotAnnounced) {
    const FeViewer viewer = open();
    viewer.send(FeMsg::TakeResources, {}, 1);
    viewer.send(FeMsg::Update);
    viewer.send(FeMsg::Draw);
    viewer.send(FeMsg::FreeResources);
    frames(2);
    viewer.setView(PlayerViewDesc{.identity = 9});
    viewer.start({.create = created, .destroy = destroyed, .update = updated, .draw = drawn, .setPlayer = viewChanged},
                 1);
    EXPECT_EQ(log, "c") << "installing runs the resource callback alone";
    EXPECT_EQ(lastView.identity, 9);
    EXPECT_EQ(lastVariant, 1);
}

}  // namespace
