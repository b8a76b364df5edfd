// How screens follow one another, which messages they hear and in what order, and how presses, releases and the
// pointer reach the screen and move the focus.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/fe/core/focus.h"
#include "game/match/engine/random.h"
#include "game/net/net_sync.h"
#include "game/net/sync_state.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/net/network.h"
#include "platform/window.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using ScreenFlowRules = FrontEndTest;

// One noted message. The defaulted comparison lets EXPECT_EQ match whole vectors, so a test checks
// order, count and values in one step.
struct Heard {
    std::string screen;
    FeMsg kind;
    int32_t param;
    bool operator==(const Heard&) const = default;
};
// Outlives the single test and noteLife only appends to it, so a test clears it just before the
// part it wants to check.
std::vector<Heard> lifeOfScreens;

// Only what tells a screen's life: entering, leaving, closing and its ticks.
void noteLife(FEScreen& screen, const FeMessage& message) {
    if (message.kind == FeMsg::Enter || message.kind == FeMsg::Leave || message.kind == FeMsg::Close ||
        message.kind == FeMsg::Tick) {
        // The name goes into a string of the entry's own, so the entry stays readable after the
        // screen has closed.
        lifeOfScreens.push_back({screen.name, message.kind, message.param.number()});
    }
}

// Works on a copy, so the full record stays as it was. Mostly used to drop the ticks, whose number
// follows from how many frames a test runs and would hide the order of the other messages.
std::vector<Heard> without(FeMsg kind) {
    std::vector<Heard> left = lifeOfScreens;
    std::erase_if(left, [&](const Heard& heard) { return heard.kind == kind; });
    return left;
}

// Lays out a rectangle that can take the focus. Further keys are joined with a bar, and without
// any the text ends after ENABLEHILITE=1, with no bar left over.
std::string hilitable(std::string_view id, FeRect bounds, std::string_view keys = {}) {
    return layoutObject(FeType::FilledRectangle, id, bounds,
                        "COLOUR=0xFFFF0000|ENABLEHILITE=1" + std::string(keys.empty() ? "" : "|") + std::string(keys));
}

// Filters the fixture's record down to the wanted kinds. The result keeps the order in which the
// messages were heard; the order inside the argument plays no part.
std::vector<FeMsg> kindsHeard(std::initializer_list<FeMsg> wanted) {
    std::vector<FeMsg> kinds;
    for (const HeardMessage& message : frontEndRecord.messages) {
        for (const FeMsg kind : wanted) {
            // There is no break here, so a kind named twice in the argument would be counted twice
            // for each message.
            if (message.kind == kind) kinds.push_back(kind);
        }
    }
    return kinds;
}

TEST_F(ScreenFlowRules, SwitchingClosesTheOldScreenBeforeTheNewOneEnters) {
    addScreen("one", layoutBackdrop());
    addScreen("two", layoutBackdrop());
    lifeOfScreens.clear();
    frontEndRecord.react = noteLife;
    FE_gotoscreen("one");
    // FE_gotoscreen only queues the change, so a frame has to run before the second switch;
    // otherwise both would be applied in one frame.
    frames();
    FE_gotoscreen("two");
    frames();
    // The old screen hears both Leave and Close before the new one hears Enter, so a screen may
    // rely on its predecessor being gone when it enters.
    const std::vector<Heard> expected = {
        {"one", FeMsg::Enter, 0}, {"one", FeMsg::Leave, 0}, {"one", FeMsg::Close, 0}, {"two", FeMsg::Enter, 0}};
    EXPECT_EQ(without(FeMsg::Tick), expected);
    // A plain switch replaces the screen, it does not stack the new one on top.
    EXPECT_EQ(FE_screencount(), 1);
    EXPECT_EQ(FE_currentscreenname(), "two");
}

TEST_F(ScreenFlowRules, TheReturnScreenFollowsHowTheSwitchWasAsked) {
    for (const char* name : {"one", "two", "three", "ovl"}) addScreen(name, layoutBackdrop());
    FE_gotoscreen("one");
    frames();
    FE_gotoscreen("two");
    frames();
    EXPECT_EQ(FE_getreturnscreen(), "one") << "a plain switch comes back to the screen it left";
    // The screen left here is "two", yet the return screen becomes "matchsel": the way the switch
    // was asked decides, not the screen it came from.
    FE_gotoscreen("three", FeGoto::SwitchFromMainMenu);
    frames();
    EXPECT_EQ(FE_getreturnscreen(), "matchsel") << "a switch from the main menu comes back to the match selection";
    EXPECT_EQ(FE_currentscreenname(), "three");
    FE_gotoscreen("ovl", FeGoto::Overlay);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "three") << "an overlay is no switch";
    EXPECT_EQ(FE_getreturnscreen(), "matchsel");
    // The return screen is cleared while the overlay is still open and stays empty through its
    // closing.
    FE_clearreturnscreen();
    FE_closeoverlay();
    // Lets the closing of the overlay through first, so that a pending change seen below could
    // only come from FE_gotoreturnscreen.
    frames();
    FE_gotoreturnscreen();
    EXPECT_FALSE(FE_changespending()) << "going back with no return screen queues nothing";
    FE_setreturnmatchsel();
    EXPECT_EQ(FE_getreturnscreen(), "matchsel");
}

TEST_F(ScreenFlowRules, AnEmptyNameQueuesNothingAndChangesWaitForTheNextFrame) {
    addScreen("one", layoutBackdrop());
    // Nothing else is queued at this point, so the check that follows speaks for the empty name
    // alone.
    FE_gotoscreen("");
    EXPECT_FALSE(FE_changespending());
    FE_gotoscreen("one");
    EXPECT_TRUE(FE_changespending());
    EXPECT_EQ(FE_screencount(), 0) << "a queued change waits for the next frame";
    // The frame both applies the change and empties the queue, which the two checks after it look
    // at separately.
    frames();
    EXPECT_FALSE(FE_changespending());
    EXPECT_EQ(FE_screencount(), 1);
}

TEST_F(ScreenFlowRules, AnOverlayKeepsTheScreenBelowTickingFirst) {
    addScreen("base", layoutBackdrop());
    addScreen("ovl", hilitable("OVLB", {300, 300, 340, 340}));
    FE_gotoscreen("base");
    frames();
    FE_gotoscreen("ovl", FeGoto::Overlay);
    // The overlay is still only queued here, so its Enter lands in the cleared record while the
    // earlier Enter of "base" does not.
    lifeOfScreens.clear();
    frontEndRecord.react = noteLife;
    // The first frame applies the change and already ticks both screens, the second only ticks
    // them. That makes one Enter and two pairs of ticks, with the lower screen first in each pair.
    frames(2);
    EXPECT_EQ(FE_screencount(), 2);
    EXPECT_TRUE(FE_hasoverlay());
    // Every tick carries one frame's three ticks, also the first after the change.
    const std::vector<Heard> expected = {{"ovl", FeMsg::Enter, 0},
                                         {"base", FeMsg::Tick, 3},
                                         {"ovl", FeMsg::Tick, 3},
                                         {"base", FeMsg::Tick, 3},
                                         {"ovl", FeMsg::Tick, 3}};
    // The ticks are part of the comparison here, unlike in the tests that go through without().
    // "base" hears no Leave, since an overlay does not end the screen it covers.
    EXPECT_EQ(lifeOfScreens, expected);
}

TEST_F(ScreenFlowRules, ClosingAnOverlayGivesTheFocusBackToTheScreenBelow) {
    // HILITEPANE names the object that gets the focus when the screen opens. With a second
    // focusable object on the screen, getting BTNA back is not the only possible outcome.
    addScreen("base", "HILITEPANE=BTNA\n" + layoutBackdrop() + hilitable("BTNA", {100, 100, 140, 140}) +
                          hilitable("BTNB", {200, 100, 240, 140}));
    addScreen("ovl", "HILITEPANE=OVLB\n" + hilitable("OVLB", {300, 300, 340, 340}));
    FE_gotoscreen("base");
    frames();
    ASSERT_NE(FE_focusedobject(), nullptr);
    EXPECT_EQ(FE_focusedobject()->id, "BTNA"_id) << "a screen opens with the focus on its hilite object";
    FE_gotoscreen("ovl", FeGoto::Overlay);
    frames();
    // The pointer may be null when nothing has the focus, so it is asserted before each use; a
    // failed check then ends this test instead of crashing the whole run.
    ASSERT_NE(FE_focusedobject(), nullptr);
    EXPECT_EQ(FE_focusedobject()->id, "OVLB"_id);
    frontEndRecord.react = noteLife;
    lifeOfScreens.clear();
    FE_closeoverlay();
    frames();
    EXPECT_EQ(FE_screencount(), 1);
    ASSERT_NE(FE_focusedobject(), nullptr);
    EXPECT_EQ(FE_focusedobject()->id, "BTNA"_id);
    // Checks the object's own state as well, since the focus shows in two places: the object
    // FE_focusedobject returns and what the widget itself reports.
    EXPECT_TRUE(FeWidget(FE_screenat(0), "BTNA").focused());
    // "base" is missing from the list: it comes back on top without a second Enter, so a screen
    // can't count on Enter to refresh itself after an overlay.
    const std::vector<Heard> expected = {{"ovl", FeMsg::Leave, 0}, {"ovl", FeMsg::Close, 0}};
    EXPECT_EQ(without(FeMsg::Tick), expected);
}

TEST_F(ScreenFlowRules, TwoChangesInOneFrameAreAppliedInTheirOrder) {
    for (const char* name : {"base", "ovl", "next"}) addScreen(name, layoutBackdrop());
    FE_gotoscreen("base");
    frames();
    FE_gotoscreen("ovl", FeGoto::Overlay);
    frames();
    frontEndRecord.react = noteLife;
    lifeOfScreens.clear();
    // Both calls come before the next frame. The stack is base and ovl: the first change takes ovl
    // off, then the second one replaces base with next. So ovl is told to leave before base is,
    // and one screen remains.
    FE_closeoverlay();
    FE_gotoscreen("next");
    frames();
    const std::vector<Heard> expected = {{"ovl", FeMsg::Leave, 0},
                                         {"ovl", FeMsg::Close, 0},
                                         {"base", FeMsg::Leave, 0},
                                         {"base", FeMsg::Close, 0},
                                         {"next", FeMsg::Enter, 0}};
    EXPECT_EQ(without(FeMsg::Tick), expected);
    EXPECT_EQ(FE_screencount(), 1);
    EXPECT_EQ(FE_screenat(0).name, "next");
}

TEST_F(ScreenFlowRules, TheResultIsKeptAsSet) {
    EXPECT_EQ(FE_result(), FeResult::Running);
    FE_setresult(FeResult::StartMatch);
    EXPECT_EQ(FE_result(), FeResult::StartMatch);
    FE_setresult(static_cast<FeResult>(5));
    EXPECT_EQ(FE_result(), static_cast<FeResult>(5)) << "any value but quitting is stored";
    // No other control record has been chosen in this test, so the ownership check that can drop a
    // quit lets this one pass.
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::Quit) << "a machine playing alone owns the menus";
}

// In a network game only the machine whose controls the menus follow may quit; the others may still start a match.
TEST_F(ScreenFlowRules, OnlyTheMachineThatOwnsTheMenusMayQuit) {
    const int32_t here = NETSYNC_ownid();
    // Picks a record that is not this machine's for whatever id it has: id 1 gives 0, id 0 gives
    // 1, id 4 gives 1.
    CTRL_op(ControlsOp::SetOwnRecord, here == 1 ? 0 : 1);
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::Running) << "a quit from elsewhere is ignored";
    FE_setresult(FeResult::StartMatch);
    // An ignored quit must not fall back to Running either, so a different result is set first to
    // make that visible.
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::StartMatch) << "and leaves the result that was set";
    CTRL_op(ControlsOp::SetOwnRecord, here);
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::Quit) << "the owner's quit is kept";
    // The record belongs to the controls, not to this test, so it is put back. The checks above
    // are EXPECTs, which carry on after a failure, so this line is reached in any case.
    CTRL_op(ControlsOp::ResetOwnRecord);
}

// Quitting on the machine whose controls the menus follow also stops the network link, which a start leaves
// "starting" until the next stop; any other result, or a quit from elsewhere, leaves the link alone.
TEST_F(ScreenFlowRules, OnlyTheOwnersQuitStopsTheNetworkLink) {
    const int32_t here = NETSYNC_ownid();
    // Asks anew at every call, so each check sees the state after the step just before it.
    const auto starting = [] { return NETSYNC_op(NetSyncOp::IsStarting); };
    NETSYNC_op(NetSyncOp::Start);
    // Without a link that is really starting, the final 0 would prove nothing, so the test ends
    // here if the start had no effect.
    ASSERT_EQ(starting(), 1);
    // The steps that must keep the link come before the one that stops it, because all of them
    // share this single start.
    FE_setresult(FeResult::StartMatch);
    EXPECT_EQ(starting(), 1) << "a match to start keeps the link";
    CTRL_op(ControlsOp::SetOwnRecord, here == 1 ? 0 : 1);
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(starting(), 1) << "a quit on a machine that does not own the menus keeps it";
    CTRL_op(ControlsOp::SetOwnRecord, here);
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(starting(), 0) << "the owner's quit stops it";
    CTRL_op(ControlsOp::ResetOwnRecord);
}

// The pointer's first button: one press, a move for each step while held, and one release that carries the button.
TEST_F(ScreenFlowRules, APointerClickIsOnePressTheMovesAndOneRelease) {
    open("");
    frontEndRecord.messages.clear();
    // Puts the pointer in place before the button goes down, which accounts for the first
    // PointerMoved in the expected list.
    moveTo(100, 100);
    holdButton(true);
    moveTo(110, 100);
    moveTo(120, 100);
    holdButton(false);
    const std::vector<FeMsg> expected = {FeMsg::PointerMoved, FeMsg::InputPress, FeMsg::PointerMoved,
                                         FeMsg::PointerMoved, FeMsg::InputRelease};
    EXPECT_EQ(kindsHeard({FeMsg::InputPress, FeMsg::InputRelease, FeMsg::PointerMoved}), expected);
    ASSERT_EQ(heard(FeMsg::InputPress).size(), 1u);
    // The press has to match in full, while the release is compared under a mask, which leaves
    // room for further bits beside the button.
    EXPECT_EQ(static_cast<uint32_t>(heard(FeMsg::InputPress)[0].param), kFeInputClick);
    EXPECT_EQ(static_cast<uint32_t>(heard(FeMsg::InputRelease)[0].param) & kFeInputClick, kFeInputClick);
}

// A press ends the frame's input step, so a move of the pointer in the same frame is reported in the next one.
TEST_F(ScreenFlowRules, AButtonPressedAsThePointerMovesComesBeforeTheMove) {
    open("");
    moveTo(100, 100);
    // The move to the starting place is dropped from the record, so a PointerMoved seen later can
    // only come from the step to 150.
    frontEndRecord.messages.clear();
    // Pointer and button are set directly and one frame is run for both, so the two changes reach
    // the same input step.
    controls.setPointer({150, 100, 0});
    controls.setMenuController(controllerButton(2));
    frames();
    EXPECT_EQ(kindsHeard({FeMsg::InputPress, FeMsg::PointerMoved}), std::vector<FeMsg>{FeMsg::InputPress});
    // Nothing changes on the controls here. The move left over from the frame before comes through
    // although the button is still down, and the record, which was not cleared, now holds both in
    // order.
    frames();
    const std::vector<FeMsg> expected = {FeMsg::InputPress, FeMsg::PointerMoved};
    EXPECT_EQ(kindsHeard({FeMsg::InputPress, FeMsg::PointerMoved}), expected) << "the held button lets it through";
    controls.setMenuController(0);
    frames();
}

TEST_F(ScreenFlowRules, TheSecondPointerButtonAloneIsNoPress) {
    open("");
    moveTo(100, 100);
    frontEndRecord.messages.clear();
    controls.setPointer({100, 100, platform::kRightButton});
    // Held for several frames, so a press that came late would be caught as well.
    frames(3);
    controls.setPointer({100, 100, 0});
    frames();
    EXPECT_TRUE(heard(FeMsg::InputPress).empty());
    EXPECT_TRUE(heard(FeMsg::InputRelease).empty());
}

// What each button reports when pressed, and which message its release becomes.
TEST_F(ScreenFlowRules, EachButtonReportsItsPressAndItsOwnRelease) {
    const struct {
        const char* name;
        int button;
        uint32_t press;
        FeMsg release;
        std::vector<FeSound> sounds;
    } kCases[] = {
        {"select", 2, feInputButton(2), FeMsg::InputRelease, {}},
        {"button 7 is reported as button 5", 7, feInputButton(5), FeMsg::InputRelease, {}},
        {"back, with its sound", 8, kFeInputBack, FeMsg::Back, {FeSound::Back}},
        {"accept, with its sound", 9, kFeInputAccept, FeMsg::Accept, {FeSound::Accept}},
    };
    open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Messages and sounds pile up in the fixture's record, so each row starts from an empty
        // one.
        frontEndRecord.messages.clear();
        frontEndRecord.sounds.clear();
        controls.setMenuController(controllerButton(c.button));
        frames();
        const auto presses = heard(FeMsg::InputPress);
        ASSERT_EQ(presses.size(), 1u);
        EXPECT_EQ(static_cast<uint32_t>(presses[0].param), c.press);
        EXPECT_EQ(frontEndRecord.sounds, c.sounds);
        controls.setMenuController(0);
        frames();
        // Asks for all three kinds of release at once, so a back button that sent both Back and
        // InputRelease would fail here.
        const std::vector<FeMsg> releases = kindsHeard({FeMsg::InputRelease, FeMsg::Accept, FeMsg::Back});
        EXPECT_EQ(releases, std::vector<FeMsg>{c.release});
        EXPECT_EQ(frontEndRecord.sounds, c.sounds) << "a special button's release plays nothing more";
    }
}

// The default repeat delay of 6: a press is released 16 ticks after it at the latest, a plain button never repeats,
// and a held direction repeats once the release is 26 ticks old, then every 4 frames.
TEST_F(ScreenFlowRules, AHeldInputRepeatsOnlyForDirectionsAndOnTime) {
    const struct {
        const char* name;
        uint16_t controller;
        std::vector<int> pressFrames;
        std::vector<int> releaseFrames;
    } kCases[] = {
        {"a held direction", kControllerDown, {0, 15, 19, 23}, {6, 16, 20}},
        {"a held button", controllerButton(2), {0}, {6}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (FE_screencount() == 0) open("");
        // The row before may have left its input held, so everything is let go for a few frames
        // first; otherwise the count would not begin with a fresh press.
        controls.setMenuController(0);
        frames(3);
        std::vector<int> pressFrames;
        std::vector<int> releaseFrames;
        controls.setMenuController(c.controller);
        for (int frame = 0; frame < 24; ++frame) {
            // Cleared before each frame, so whatever is heard belongs to this one. A frame is
            // noted once, however many presses it held.
            frontEndRecord.messages.clear();
            frames();
            if (!heard(FeMsg::InputPress).empty()) pressFrames.push_back(frame);
            if (!heard(FeMsg::InputRelease).empty()) releaseFrames.push_back(frame);
        }
        EXPECT_EQ(pressFrames, c.pressFrames);
        EXPECT_EQ(releaseFrames, c.releaseFrames);
    }
}

// After a release that came while the input was still held, no new press comes until every button is up; a frame
// with all of them up is enough, even for a button pushed again in the very next frame. A direction is no button, so
// it does not hold the next press back either.
TEST_F(ScreenFlowRules, AFrameWithEverythingUpLetsTheNextPressThrough) {
    // One stretch of input: the controller word and how many frames it stays. A word of 0 means
    // everything is up.
    struct Hold {
        uint16_t controller;
        int frames;
    };
    const struct {
        const char* name;
        std::vector<Hold> holds;
        std::vector<int> pressFrames;
        std::vector<int> releaseFrames;
    } kCases[] = {
        {"a button let go right after its timed release",
         {{controllerButton(2), 7}, {0, 1}, {controllerButton(2), 3}, {0, 2}},
         {0, 8},
         {6, 11}},
        {"a direction let go right after its timed release",
         {{kControllerDown, 7}, {0, 1}, {kControllerDown, 3}, {0, 2}},
         {0, 8},
         {6, 11}},
        {"a button let go before its release",
         {{controllerButton(2), 3}, {0, 1}, {controllerButton(2), 3}, {0, 2}},
         {0, 4},
         {3, 7}},
        {"a button held on after its release is pressed only once", {{controllerButton(2), 12}, {0, 1}}, {0}, {6}},
    };
    open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        controls.setMenuController(0);
        frames(3);
        std::vector<int> pressFrames;
        std::vector<int> releaseFrames;
        int frame = 0;
        for (const Hold& hold : c.holds) {
            controls.setMenuController(hold.controller);
            // The frame number runs on across the stretches, so the expected lists count from the
            // start of the row and not of each stretch.
            for (int held = 0; held < hold.frames; ++held, ++frame) {
                frontEndRecord.messages.clear();
                frames();
                if (!heard(FeMsg::InputPress).empty()) pressFrames.push_back(frame);
                if (!heard(FeMsg::InputRelease).empty()) releaseFrames.push_back(frame);
            }
        }
        EXPECT_EQ(pressFrames, c.pressFrames);
        EXPECT_EQ(releaseFrames, c.releaseFrames);
    }
}

TEST_F(ScreenFlowRules, FocusFollowsThePointerOnlyOverUsableObjects) {
    FEScreen& screen = open(hilitable("BTNA", {100, 100, 140, 140}) + hilitable("BTNB", {200, 100, 240, 140}) +
                            hilitable("HIDE", {300, 100, 340, 140}) + hilitable("DISA", {400, 100, 440, 140}) +
                            layoutObject(FeType::FilledRectangle, "PLAIN", {500, 100, 540, 140}, "COLOUR=0xFF00FF00"));
    // Both objects are laid out as focusable like the first two, so being hidden or disabled is
    // the one thing that keeps the focus off them.
    FeWidget(screen, "HIDE").hide();
    FeWidget(screen, "DISA").disable();
    moveTo(110, 110);
    ASSERT_NE(FE_focusedobject(), nullptr);
    EXPECT_EQ(FE_focusedobject()->id, "BTNA"_id);
    moveTo(210, 110);
    ASSERT_NE(FE_focusedobject(), nullptr);
    EXPECT_EQ(FE_focusedobject()->id, "BTNB"_id);
    EXPECT_FALSE(FeWidget(screen, "BTNA").focused()) << "the object left behind loses its focus";
    // At a height of 110 these places fall inside HIDE (300 to 340), DISA (400 to 440) and PLAIN
    // (500 to 540), and 600 lies to the right of them all.
    for (const auto& [x, name] : {std::pair{310, "a hidden object"}, std::pair{410, "a disabled one"},
                                  std::pair{510, "one that takes no focus"}, std::pair{600, "nothing at all"}}) {
        SCOPED_TRACE(name);
        moveTo(x, 110);
        EXPECT_EQ(FE_focusedobject(), nullptr);
        EXPECT_FALSE(FeWidget(screen, "BTNB").focused());
        // Gives the focus back to BTNB, so every round starts with a focus that can be lost.
        moveTo(210, 110);
    }
}

TEST_F(ScreenFlowRules, KeysAndButtonsLeaveTheFocusWhereItIs) {
    FEScreen& screen = open(hilitable("BTNA", {100, 100, 140, 140}) + hilitable("BTNB", {200, 100, 240, 140}));
    // Leaves the pointer over BTNB while the next line moves the focus to BTNA, so the two
    // disagree and the last check can tell which one won.
    moveTo(210, 110);
    FE_setfocus(screen, FEOBJ_find(screen, "BTNA"));
    // A press and release of a controller button makes the buttons the latest source of input, and
    // this is what FE_focusunderpointer goes by when it leaves the focus alone.
    controls.setMenuController(controllerButton(2));
    frames();
    controls.setMenuController(0);
    frames();
    EXPECT_EQ(FE_inputstate(), FeInputSource::Buttons);
    FE_focusunderpointer(screen);
    ASSERT_NE(FE_focusedobject(), nullptr);
    EXPECT_EQ(FE_focusedobject()->id, "BTNA"_id) << "the pointer takes the focus only after pointer input";
}

// A click on an object activates it; letting go elsewhere takes its pressed look and its focus instead.
TEST_F(ScreenFlowRules, OnlyAReleaseOverThePressedObjectActivatesIt) {
    FEScreen& screen = open(hilitable("BTNB", {200, 100, 240, 140}, kClickActivates));
    frontEndRecord.messages.clear();
    click(210, 110);
    ASSERT_EQ(heard(FeMsg::Activated).size(), 1u);
    // The message names the object by its id, converted here because the field is compared as a
    // signed number.
    EXPECT_EQ(heard(FeMsg::Activated)[0].data, static_cast<int32_t>("BTNB"_id));
    frontEndRecord.messages.clear();
    moveTo(210, 110);
    holdButton(true);
    // The pointer leaves the object with the button still down, since 300 is outside its bounds of
    // 200 to 240, so the release finds another place than the press.
    moveTo(300, 300);
    holdButton(false);
    EXPECT_TRUE(heard(FeMsg::Activated).empty());
    EXPECT_FALSE(FeWidget(screen, "BTNB").focused());
    EXPECT_FALSE(FEOBJ_ispressed(*FEOBJ_find(screen, "BTNB")));
}

TEST_F(ScreenFlowRules, ALockedObjectIgnoresPresses) {
    // The layout text makes the object answer a press with Activated, and the 5 at its end comes
    // back as the parameter checked below.
    FEScreen& screen = open(hilitable("BTNB", {200, 100, 240, 140}, "MESSAGE=PRESS,0,POINTER1,0,ACTIVATED,0,5"));
    // The pointer stays here for both presses, so the lock is the one thing that differs between
    // them.
    moveTo(210, 110);
    FeWidget(screen, "BTNB").lock();
    frontEndRecord.messages.clear();
    holdButton(true);
    holdButton(false);
    EXPECT_TRUE(heard(FeMsg::Activated).empty());
    FeWidget(screen, "BTNB").lock(false);
    holdButton(true);
    holdButton(false);
    // The record was not cleared since the locked press, so the count of one also shows that the
    // lock drops a press and does not put it off.
    ASSERT_EQ(heard(FeMsg::Activated).size(), 1u) << "unlocked, the same press gets through";
    EXPECT_EQ(heard(FeMsg::Activated)[0].param, 5);
}

TEST_F(ScreenFlowRules, TheDefaultHandlingMarksAllAndPlaysWhatIsAsked) {
    FEScreen& screen = open(hilitable("BTNB", {200, 100, 240, 140}));
    frontEndRecord.sounds.clear();
    FE_sendscreen(&screen, FeMsg::PlaySound, {}, FeSound::Move);
    // The sound is looked for after a frame has run.
    frames();
    EXPECT_EQ(frontEndRecord.sounds, std::vector<FeSound>{FeSound::Move});
    FE_sendscreen(&screen, FeMsg::MarkAll, {}, 1);
    // No frame runs between sending and checking, so the message has to take effect within the
    // call itself.
    EXPECT_TRUE(FEOBJ_find(screen, "BTNB")->flags.has(FeFlag::Marked));
    // BACK is not in the layout text given above; it comes with the screen that open() builds, and
    // marking covers it too.
    EXPECT_TRUE(FEOBJ_find(screen, "BACK")->flags.has(FeFlag::Marked));
    FE_sendscreen(&screen, FeMsg::MarkAll, {}, 0);
    EXPECT_FALSE(FEOBJ_find(screen, "BTNB")->flags.has(FeFlag::Marked));
}

TEST_F(ScreenFlowRules, AScreenWithoutALayoutOpensEmpty) {
    // Registered with a handler alone and no layout. The handler writes to the fixture's record
    // itself so that heard() can find the messages, then passes each on to the default handling.
    FE_registerscreen("nolay", [](FEScreen& screen, const FeMessage& message) {
        frontEndRecord.messages.push_back({message.kind, 0, 0});
        FE_defaulthandler(screen, message);
    });
    FE_gotoscreen("nolay");
    frames();
    EXPECT_EQ(FE_screencount(), 1);
    EXPECT_TRUE(FE_screenat(0).objects.empty());
    // The screen counts as open and hears Enter although this returns null, so a count of one does
    // not mean that there is a current screen to use.
    EXPECT_EQ(FE_currentscreen(), nullptr) << "a top screen without objects is no current screen";
    EXPECT_EQ(heard(FeMsg::Enter).size(), 1u);
}

TEST_F(ScreenFlowRules, TheLaterRegistrationOfANameWins) {
    const FeScreenHandler first = [](FEScreen& screen, const FeMessage& message) {
        FE_defaulthandler(screen, message);
    };
    // The two handlers are told apart by comparing them, and their different bodies keep them from
    // being merged into one function when the program is linked.
    const FeScreenHandler second = [](FEScreen& screen, const FeMessage& message) { FE_nullhandler(screen, message); };
    FE_registerscreen("twice", first);
    FE_registerscreen("twice", second);
    EXPECT_EQ(FE_findscreenhandler("twice"), second);
    // An unknown name gives null, so a caller has to check before calling what it gets.
    EXPECT_EQ(FE_findscreenhandler("nobody"), nullptr);
}

// The controller words go to the top screen in every input frame of the controller set-up, and in no other mode.
TEST_F(ScreenFlowRules, OnlyTheControllerSetUpHearsTheControllerWords) {
    constexpr struct {
        const char* name;
        ControlsMode mode;
        bool heard;
    } kCases[] = {
        {"menus", ControlsMode::Menu, false},
        {"controller set-up", ControlsMode::Setup, true},
        {"match", ControlsMode::Match, false},
    };
    open("");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The screen stays the same for all rows and only the mode changes, so the result depends
        // on the mode alone.
        CTRL_setmode(c.mode);
        frontEndRecord.messages.clear();
        frames();
        EXPECT_EQ(!heard(FeMsg::ControllerWords).empty(), c.heard);
    }
    // The mode belongs to the controls and outlasts the loop, so the usual one is put back.
    CTRL_setmode(ControlsMode::Menu);
}

// Marks a network game as connected, as the exchange does once the machines have met, for as long as it lives.
struct ConnectedGame {
    ConnectedGame() { setActive(true); }
    // Runs on every way out of the scope, also when a failed assertion returns early, so the
    // connected mark is not left behind.
    ~ConnectedGame() { setActive(false); }
    static void setActive(bool active) {
        // Held for this one write and not for the life of the object, so code that runs while the
        // game counts as connected can take the lock itself.
        const ScopedLock hold(networklock);
        netsync.game.active = active;
    }
};

// In a network game every menu frame draws the game's next number and hands its low byte to the exchange, which the
// machines compare. A machine alone draws nothing in the menus: how many frames pass before a click depends on how
// long the renderer fades, and a draw there would move the seed of the next match.
TEST_F(ScreenFlowRules, OnlyANetworkGamesMenuFrameDrawsTheSyncValue) {
    constexpr uint32_t kSeed = 0x25;
    // Learns the first two numbers of this seed. Seeding again later starts the same sequence, so
    // the next number drawn tells how many were used: first means none, second means exactly one.
    seedgamerandom(kSeed);
    const uint16_t first = gamerandom();
    const uint16_t second = gamerandom();
    // If the two were equal, one draw could not be told from none.
    ASSERT_NE(first, second);
    ASSERT_NE(first & 0xFF, 0) << "a sync value of 0 could not be told from none";
    // Opened before the generator is seeded again, so anything drawn while opening does not count.
    open("");

    seedgamerandom(kSeed);
    frames(3);
    EXPECT_EQ(gamerandom(), first) << "a machine alone leaves the generator as it was";

    // The check above drew a number itself, so the sequence has to start over.
    seedgamerandom(kSeed);
    {
        // The inner scope ends the connected state right after the one frame, before the results
        // are looked at.
        const ConnectedGame connected;
        // Without the controls exchange, which would wait for the other machines.
        FE_frame();
    }
    // For example, a draw of 0x1234 would hand over 0x34.
    EXPECT_EQ(netsync.frames.syncValue, first & 0xFF) << "the exchange holds the low byte of the one number drawn";
    EXPECT_EQ(gamerandom(), second) << "and no more than one was drawn";
}

}  // namespace
