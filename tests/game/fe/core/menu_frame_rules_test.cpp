// The once-a-frame driver of the menus: when the controls of the machine that owns them become presses, releases,
// repeats and pointer moves, when queued screen changes take effect, and who may end the front end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/names.h"
#include "game/fe/core/screen.h"
#include "game/shell/controls/controls.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kPointerFirst = 0x40000000;  // the first pointer button in an input word
// In an input word the controller's buttons sit in the high half and a key code in the low half.
constexpr uint32_t kUpInWord = 0x04000000;
// Bit 21, which is 16 + 5.
constexpr uint32_t kButton5InWord = 0x00200000;

// One message as the tests compare it. The parameter is kept unsigned so that it can be written
// and compared as an input word.
struct Heard {
    int frame;
    FeMsg kind;
    uint32_t param;

    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by its name and argument type when a comparison fails. The parameter is
// printed in hexadecimal to match the input word constants, and std::dec puts the stream back so
// that the next frame number is decimal.
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << "{frame " << heard.frame << ", message " << static_cast<int>(heard.kind) << ", param 0x" << std::hex
         << heard.param << std::dec << "}";
}

// Decides what play() keeps. Messages such as Tick, which come in each frame, would otherwise fill
// every expected list. A kind missing here is dropped without notice, so a new input message must
// be added before a test can expect it.
bool isInput(FeMsg kind) {
    return kind == FeMsg::InputPress || kind == FeMsg::InputRelease || kind == FeMsg::Accept || kind == FeMsg::Back ||
           kind == FeMsg::FunctionKey || kind == FeMsg::PointerMoved || kind == FeMsg::PlaySound ||
           kind == FeMsg::ControllerWords;
}

// One entry a frame: what the controls say in that frame.
struct Step {
    // The defaults mean that nothing is down, so an empty Step lets go of whatever the step before
    // it held.
    uint16_t controller = 0;
    uint16_t keyCode = 0;
    PointerReading pointer{};
    FunctionKey functionKey = FunctionKey::None;
};

// Runs scripted controls against one empty screen. Messages from opening that screen are cleared,
// so a test sees only what its own frames cause.
struct MenuFrame : FrontEndTest {
    void SetUp() override {
        open("");
        frontEndRecord.messages.clear();
    }

    // What the top screen heard of the input, frame by frame (frames counted from 0).
    std::vector<Heard> play(const std::vector<Step>& steps) {
        std::vector<Heard> heard;
        // Each step sets all four controls, so nothing carries over from the step before, and the
        // record is cleared ahead of each frame so that a message is counted once and under the
        // right frame number. The screen itself is not reset between calls: a button still down at
        // the end of one play() is still down at the start of the next.
        for (int frame = 0; frame < static_cast<int>(steps.size()); ++frame) {
            controls.setMenuController(steps[frame].controller);
            controls.setKeyCode(steps[frame].keyCode);
            controls.setPointer(steps[frame].pointer);
            controls.setFunctionKey(steps[frame].functionKey);
            frontEndRecord.messages.clear();
            frames();
            for (const HeardMessage& message : frontEndRecord.messages) {
                if (isInput(message.kind)) heard.push_back({frame, message.kind, static_cast<uint32_t>(message.param)});
            }
        }
        return heard;
    }

    // Holds the controller for the first steps and leaves the rest up, so held(button0, 1, 4) is
    // one frame down and three up. The hold must not be longer than the total, since the steps are
    // written by index.
    static std::vector<Step> held(uint16_t controller, int frames, int total) {
        std::vector<Step> steps(total);
        for (int frame = 0; frame < frames; ++frame) steps[frame].controller = controller;
        return steps;
    }
};

// Frame k of a hold is k * 3 ticks after the press. With the default delay of 6 ticks the release is due 16 ticks
// after the press and sent once the tick count exceeds that (frame 6, tick 18); a held direction then presses again
// once the tick exceeds the release tick + 26 (frame 15, tick 45), releases on the next frame, and presses every
// 12 ticks after (frames 19 and 23).
TEST_F(MenuFrame, HeldButtonsAndDirectionsPressReleaseAndRepeatOnTime) {
    // The same button in two forms: the 16-bit word that the controls report and the 32-bit input
    // word that the screen hears.
    const uint16_t button0 = controllerButton(0);
    const uint32_t button0InWord = feInputButton(0);
    // The two short holds pin down the edges. Five frames end with the button up in frame 5, tick
    // 15, before the timed release, so letting go is what releases it. A direction held for 15
    // frames is last down in frame 14, tick 42, short of the 18 + 26 = 44 that a repeat must pass.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<Heard> heard;
    } cases[] = {
        {"a held plain button is released after 16 ticks and never repeats",
         held(button0, 24, 26),
         {{0, FeMsg::InputPress, button0InWord}, {6, FeMsg::InputRelease, button0InWord}}},
        {"a button let go at once is released in the next frame",
         held(button0, 1, 4),
         {{0, FeMsg::InputPress, button0InWord}, {1, FeMsg::InputRelease, button0InWord}}},
        {"a button let go just before its release tick is released when let go",
         held(button0, 5, 8),
         {{0, FeMsg::InputPress, button0InWord}, {5, FeMsg::InputRelease, button0InWord}}},
        {"a held direction repeats after 26 ticks more, then every 12 ticks",
         held(kControllerUp, 24, 24),
         {{0, FeMsg::InputPress, kUpInWord},
          {6, FeMsg::InputRelease, kUpInWord},
          {15, FeMsg::InputPress, kUpInWord},
          {16, FeMsg::InputRelease, kUpInWord},
          {19, FeMsg::InputPress, kUpInWord},
          {20, FeMsg::InputRelease, kUpInWord},
          {23, FeMsg::InputPress, kUpInWord}}},
        {"a held direction gives no repeat one frame before its time",
         held(kControllerUp, 15, 18),
         {{0, FeMsg::InputPress, kUpInWord}, {6, FeMsg::InputRelease, kUpInWord}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.steps), c.heard);
        // The repeating case ends on a press in frame 23. Its release falls into these idle frames
        // instead of the next case's list.
        play(std::vector<Step>(4));  // everything up between cases
    }
}

// The timed release in frame 6 does not open the way for other buttons: button 1 in frame 8 is
// still ignored because button 0 is physically down. Only after frames 10 and 11, with everything
// up, does the press in frame 12 count.
TEST_F(MenuFrame, AButtonHeldDownBlocksEveryNewButtonUntilAllAreUp) {
    std::vector<Step> steps = held(controllerButton(0), 10, 14);
    steps[2].controller |= controllerButton(1);  // a second button while the first is outstanding
    steps[8].controller |= controllerButton(1);  // and while the first is held past its release
    steps[12].controller = controllerButton(1);  // both were up in frames 10 and 11
    const std::vector<Heard> expected = {{0, FeMsg::InputPress, feInputButton(0)},
                                         {6, FeMsg::InputRelease, feInputButton(0)},
                                         {12, FeMsg::InputPress, feInputButton(1)},
                                         {13, FeMsg::InputRelease, feInputButton(1)}};
    EXPECT_EQ(play(steps), expected);
}

TEST_F(MenuFrame, ADirectionLetGoAndPressedAgainPressesAtOnce) {
    // The hold lasts past its timed release in frame 6 and ends before a repeat is due. The new
    // press comes in frame 10, tick 30, while a repeat would have had to wait until past tick 44,
    // so letting go must drop the old wait.
    std::vector<Step> steps = held(kControllerUp, 8, 12);
    steps[10].controller = kControllerUp;
    const std::vector<Heard> expected = {{0, FeMsg::InputPress, kUpInWord},
                                         {6, FeMsg::InputRelease, kUpInWord},
                                         {10, FeMsg::InputPress, kUpInWord},
                                         {11, FeMsg::InputRelease, kUpInWord}};
    EXPECT_EQ(play(steps), expected);
}

// The delay that a list sets spaces the first release and repeat; every repeated press puts it back to 6.
TEST_F(MenuFrame, ARepeatDelaySetByAListSpacesTheFirstRepeatOnly) {
    // The delay is one part of both waits: the release comes after delay + 10 ticks and the first
    // repeat after delay + 20 more. With the default of 6 these are the 16 and 26 of the test of
    // held buttons.
    FE_setrepeatdelay(9);
    // Release once past 9 + 10 ticks (frame 7, tick 21); repeat once past 21 + 9 + 20 (frame 17, tick 51); then the
    // delay is 6 again: release at frame 18 (tick 54), next press once past 54 + 6 (frame 21, tick 63).
    const std::vector<Heard> expected = {{0, FeMsg::InputPress, kUpInWord},
                                         {7, FeMsg::InputRelease, kUpInWord},
                                         {17, FeMsg::InputPress, kUpInWord},
                                         {18, FeMsg::InputRelease, kUpInWord},
                                         {21, FeMsg::InputPress, kUpInWord}};
    EXPECT_EQ(play(held(kControllerUp, 22, 22)), expected);
    // Read after a repeat has happened; the first timed release alone would not show the reset.
    EXPECT_EQ(FE_repeatdelay(), 6);
}

// The frame numbers expected of held buttons and directions in these tests are worked out from
// this value.
TEST_F(MenuFrame, TheDefaultRepeatDelayIsSixTicks) {
    EXPECT_EQ(FE_repeatdelay(), 6);
}

// Buttons 8 and 9 are back and accept: their release is its own message, and accept sounds at once.
TEST_F(MenuFrame, SpecialButtonsReleaseAsBackAndAccept) {
    // Back or accept is recognised only when it is the sole button down. Joined with another
    // button, the release is plain and no sound is asked for. Button 7 is renamed for the screen,
    // but the choice of release still looks at the real buttons: 7 with 8 is not back alone, so it
    // releases as a plain button 5. Accept's sound message reaches the screen ahead of its press,
    // while back's sound shows up only in the list of sounds.
    const struct {
        const char* name;
        uint16_t buttons;
        std::vector<Heard> heard;
        FeSound sound;
    } cases[] = {
        {"accept plays the accept sound and releases as accept",
         controllerButton(9),
         {{0, FeMsg::PlaySound, 3}, {0, FeMsg::InputPress, feInputButton(9)}, {1, FeMsg::Accept, feInputButton(9)}},
         FeSound::Accept},
        {"back asks for the back sound and releases as back",
         controllerButton(8),
         {{0, FeMsg::InputPress, feInputButton(8)}, {1, FeMsg::Back, feInputButton(8)}},
         FeSound::Back},
        {"button 7 is reported as button 5 and releases as a plain button",
         controllerButton(7),
         {{0, FeMsg::InputPress, kButton5InWord}, {1, FeMsg::InputRelease, kButton5InWord}},
         FeSound::None},
        {"button 7 with back keeps the real buttons for the release, which is plain",
         static_cast<uint16_t>(controllerButton(7) | controllerButton(8)),
         {{0, FeMsg::InputPress, kButton5InWord}, {1, FeMsg::InputRelease, kButton5InWord}},
         FeSound::None},
        {"accept with another button is a plain release",
         static_cast<uint16_t>(controllerButton(9) | controllerButton(0)),
         {{0, FeMsg::InputPress, feInputButton(9) | feInputButton(0)},
          {1, FeMsg::InputRelease, feInputButton(9) | feInputButton(0)}},
         FeSound::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // play() clears the messages but not the sounds, so without this a case would also find
        // the sounds of those before it.
        frontEndRecord.sounds.clear();
        EXPECT_EQ(play(held(c.buttons, 1, 3)), c.heard);
        // None stands for an empty list, so these cases also check that no sound was asked for.
        const std::vector<FeSound> sounds =
            c.sound == FeSound::None ? std::vector<FeSound>{} : std::vector<FeSound>{c.sound};
        EXPECT_EQ(frontEndRecord.sounds, sounds);
    }
}

TEST_F(MenuFrame, ThePointerPressesWithItsFirstButtonOnly) {
    const uint32_t left = platform::kLeftButton;
    const uint32_t right = platform::kRightButton;
    // A move is told only when the place differs from the frame before: in the second case frames
    // 1 and 3 move, frame 2 repeats 10, 5 and stays silent, and the release in frame 4 is at the
    // old place. While the button is held, the move carries the button's word. When pointer and
    // key arrive together, the key's code is missing from the word altogether.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<Heard> heard;
    } cases[] = {
        {"held still: one press and one release",
         {{.pointer = {0, 0, left}}, {.pointer = {0, 0, left}}, {.pointer = {0, 0, left}}, {}},
         {{0, FeMsg::InputPress, kPointerFirst}, {3, FeMsg::InputRelease, kPointerFirst}}},
        {"moved while held: a move for each change of place",
         {{.pointer = {0, 0, left}},
          {.pointer = {10, 5, left}},
          {.pointer = {10, 5, left}},
          {.pointer = {20, 5, left}},
          {.pointer = {20, 5}}},
         {{0, FeMsg::InputPress, kPointerFirst},
          {1, FeMsg::PointerMoved, kPointerFirst},
          {3, FeMsg::PointerMoved, kPointerFirst},
          {4, FeMsg::InputRelease, kPointerFirst}}},
        {"the second button alone presses nothing", {{.pointer = {0, 0, right}}, {.pointer = {0, 0}}}, {}},
        {"both buttons together press nothing", {{.pointer = {0, 0, left | right}}, {.pointer = {0, 0}}}, {}},
        {"the pointer button wins over a key held in the same frame",
         {{.keyCode = 'A', .pointer = {0, 0, left}}, {.pointer = {0, 0}}},
         {{0, FeMsg::InputPress, kPointerFirst}, {1, FeMsg::InputRelease, kPointerFirst}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(play(c.steps), c.heard);
        // Brings the pointer back to 0, 0 as well as letting go. The second case ends at 20, 5,
        // and without this the next one would begin with a move that it does not expect.
        play({{.pointer = {0, 0}}, {.pointer = {0, 0}}});
    }
}

TEST_F(MenuFrame, KeysPressOnceAndReleaseWhenLetGo) {
    // The first key is held for seven frames, up to tick 18, where a button would already have had
    // its timed release. The key's release must wait for frame 7, when it is let go. In the last
    // case the word joins both halves, the key code below and button 0 above, and the release
    // repeats the same word.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<Heard> heard;
        FeInputSource source;
    } cases[] = {
        {"a held key presses once with its code and releases when let go",
         {{.keyCode = 'A'},
          {.keyCode = 'A'},
          {.keyCode = 'A'},
          {.keyCode = 'A'},
          {.keyCode = 'A'},
          {.keyCode = 'A'},
          {.keyCode = 'A'},
          {}},
         {{0, FeMsg::InputPress, 'A'}, {7, FeMsg::InputRelease, 'A'}},
         FeInputSource::Keys},
        {"a function key is told alone, and the key held with it presses in the next frame",
         {{.keyCode = 'B', .functionKey = FunctionKey::F1}, {.keyCode = 'B'}, {}},
         {{0, FeMsg::FunctionKey, static_cast<uint32_t>(FunctionKey::F1)},
          {1, FeMsg::InputPress, 'B'},
          {2, FeMsg::InputRelease, 'B'}},
         FeInputSource::Keys},
        // A new press carries every button down in its high half, whichever input it is.
        {"a key held with a button presses as the key",
         {{.controller = controllerButton(0), .keyCode = 'C'}, {}},
         {{0, FeMsg::InputPress, 'C' | feInputButton(0)}, {1, FeMsg::InputRelease, 'C' | feInputButton(0)}},
         FeInputSource::Keys},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Heard> heard = play(c.steps);
        EXPECT_EQ(heard, c.heard);
        // Read after the release, so letting go must leave the source as the press set it.
        EXPECT_EQ(FE_inputstate(), c.source);
        play(std::vector<Step>(3));
    }
}

TEST_F(MenuFrame, EachPressTellsWhereTheInputCameFrom) {
    const struct {
        const char* name;
        Step step;
        FeInputSource source;
    } cases[] = {
        {"a key", {.keyCode = 'A'}, FeInputSource::Keys},
        {"a button", {.controller = controllerButton(2)}, FeInputSource::Buttons},
        {"a direction", {.controller = kControllerDown}, FeInputSource::Buttons},
        {"the pointer's button", {.pointer = {0, 0, platform::kLeftButton}}, FeInputSource::Pointer},
        {"a pointer move", {.pointer = {33, 44}}, FeInputSource::Pointer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a source other than the expected one, so a press that sets nothing cannot
        // pass on a value left over from before.
        FE_setinputstate(c.source == FeInputSource::Keys ? FeInputSource::Pointer : FeInputSource::Keys);
        play({c.step});
        EXPECT_EQ(FE_inputstate(), c.source);
        // Lets go of the input and, after the pointer cases, moves the pointer back, so the next
        // case starts from rest.
        play(std::vector<Step>(3));
    }
}

// One frame with a fresh press must give exactly two messages of these kinds, the press and then
// the tick. A second tick, or a tick ahead of the input, changes the list and fails.
TEST_F(MenuFrame, InputIsToldBeforeTheTickAndEveryTickIsThreeTicksLong) {
    const uint32_t before = FE_ticks();
    controls.setMenuController(controllerButton(0));
    frames();
    controls.setMenuController(0);
    std::vector<FeMsg> kinds;
    for (const HeardMessage& message : frontEndRecord.messages) {
        if (message.kind == FeMsg::InputPress || message.kind == FeMsg::Tick) kinds.push_back(message.kind);
        if (message.kind == FeMsg::Tick) {
            EXPECT_EQ(message.param, 3);
        }
    }
    EXPECT_EQ(kinds, (std::vector<FeMsg>{FeMsg::InputPress, FeMsg::Tick}));
    EXPECT_EQ(FE_ticks(), before + 3);
}

TEST_F(MenuFrame, TheFrameAfterAScreenChangeTicksThreeTicksToo) {
    addScreen("second", layoutBackdrop());
    FE_gotoscreen("second");
    // Cleared after the change is queued but before it is applied, so the ticks counted below
    // belong to the frame that loads the new screen.
    frontEndRecord.messages.clear();
    frames();
    ASSERT_EQ(FE_currentscreenname(), "second");
    const std::vector<HeardMessage> ticks = heard(FeMsg::Tick);
    // Must stop the test if it fails, because the next line reads the first entry.
    ASSERT_EQ(ticks.size(), 1U);
    EXPECT_EQ(ticks[0].param, 3);
}

TEST_F(MenuFrame, TheControllerScreensHearTheControllerWordsAndTheInputToo) {
    CTRL_setmode(ControlsMode::Setup);
    const std::vector<Heard> heard = play(held(kControllerUp, 1, 2));
    // The mode is put back before the comparison, so the rest of the test runs in menu mode
    // whatever was heard.
    CTRL_setmode(ControlsMode::Menu);
    // The controller words come ahead of the input in each frame, also in the second, where the
    // button is already up. They are added to the ordinary press and release and do not replace
    // them.
    const std::vector<Heard> expected = {{0, FeMsg::ControllerWords, 0},
                                         {0, FeMsg::InputPress, kUpInWord},
                                         {1, FeMsg::ControllerWords, 0},
                                         {1, FeMsg::InputRelease, kUpInWord}};
    EXPECT_EQ(heard, expected);
}

TEST_F(MenuFrame, EveryInputAndScreenChangeIsTheLastInput) {
    // Lets the opening of the screen pass, so that the stamp read next is an old one.
    frames(2);
    const uint32_t quiet = FE_lastinputtick();
    frames(2);
    EXPECT_EQ(FE_lastinputtick(), quiet) << "nothing happened";
    controls.setMenuController(controllerButton(0));
    frames();
    // Input is stamped with the tick count already raised for its frame, so the stamp equals the
    // count when the frame is over.
    EXPECT_EQ(FE_lastinputtick(), FE_ticks()) << "a press";
    controls.setMenuController(0);
    frames();
    EXPECT_EQ(FE_lastinputtick(), FE_ticks()) << "its release";
    // The quiet frames move the tick count 6 past the last stamp. Without them an old stamp could
    // be mistaken for that of the pointer move.
    frames(2);
    controls.setPointer({50, 60});
    frames();
    EXPECT_EQ(FE_lastinputtick(), FE_ticks()) << "a pointer move";
    frames(2);
    addScreen("second", layoutBackdrop());
    FE_gotoscreen("second");
    frames();
    // The change is applied before the frame's 3 ticks are counted.
    EXPECT_EQ(FE_lastinputtick(), FE_ticks() - 3) << "a screen change";
}

// Provides two full screens and a small panel, with "first" already current. The closing frames()
// is needed: until it runs, the switch is only queued and the tests would start with a change
// pending.
struct ScreenChangeOrder : FrontEndTest {
    void SetUp() override {
        addScreen("first", layoutBackdrop());
        addScreen("second", layoutBackdrop());
        addScreen("panel", layoutObject(FeType::FilledRectangle, "PANL", {100, 100, 200, 200}, "COLOUR=0xFF00FF00"));
        FE_gotoscreen("first");
        frames();
    }

    // Names from the bottom up: index 0 is the lowest screen and an overlay comes last.
    static std::vector<std::string> stack() {
        std::vector<std::string> names;
        for (int32_t i = 0; i < FE_screencount(); ++i) names.push_back(FE_screenat(i).name);
        return names;
    }
};

// Queuing changes only the pending flag. The name of the current screen stays until a frame
// applies the change, so code that asks for it straight after FE_gotoscreen still gets the old
// one.
TEST_F(ScreenChangeOrder, ChangesWaitForTheNextFrame) {
    FE_gotoscreen("second");
    EXPECT_TRUE(FE_changespending());
    EXPECT_EQ(FE_currentscreenname(), "first");
    frames();
    EXPECT_FALSE(FE_changespending());
    EXPECT_EQ(FE_currentscreenname(), "second");
}

// Tried in the default mode and as an overlay, since neither may leave an entry that a later frame
// would try to open.
TEST_F(ScreenChangeOrder, AnEmptyNameQueuesNothing) {
    FE_gotoscreen("");
    EXPECT_FALSE(FE_changespending());
    FE_gotoscreen("", FeGoto::Overlay);
    EXPECT_FALSE(FE_changespending());
}

TEST_F(ScreenChangeOrder, EachKindOfChangeLeavesItsScreensAndReturnScreen) {
    const struct {
        const char* name;
        FeGoto mode;
        std::vector<std::string> stack;
        std::string current;
        std::string returnTo;
    } cases[] = {
        {"a switch returns to the screen it left", FeGoto::Switch, {"second"}, "second", "first"},
        {"a switch from the main menu returns to the main menu",
         FeGoto::SwitchFromMainMenu,
         {"second"},
         "second",
         "matchsel"},
        {"an overlay opens above and changes neither name", FeGoto::Overlay, {"first", "second"}, "first", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FE_gotoscreen("first");
        frames();
        // Must follow the frame, not precede it: switching back from "second" writes a return
        // screen of its own. Cleared here, the empty name expected of the overlay proves that
        // opening one writes nothing.
        FE_clearreturnscreen();
        FE_gotoscreen("second", c.mode);
        frames();
        EXPECT_EQ(stack(), c.stack);
        EXPECT_EQ(FE_currentscreenname(), c.current);
        EXPECT_EQ(FE_getreturnscreen(), c.returnTo);
        // An overlay would otherwise stay on the stack into whatever runs next; the frame after it
        // applies the closing.
        if (c.mode == FeGoto::Overlay) FE_closeoverlay();
        frames();
    }
}

TEST_F(ScreenChangeOrder, ClosingTheOverlayTakesOnlyTheTopScreen) {
    FE_gotoscreen("panel", FeGoto::Overlay);
    frames();
    ASSERT_EQ(stack(), (std::vector<std::string>{"first", "panel"}));
    EXPECT_TRUE(FE_screenat(1).overlay);
    // Closing is queued like opening, so the panel stays on the stack until the next frame.
    FE_closeoverlay();
    EXPECT_TRUE(FE_changespending());
    frames();
    EXPECT_EQ(stack(), std::vector<std::string>{"first"});
    EXPECT_EQ(FE_currentscreenname(), "first");
}

// Closing first and switching after leaves only the new screen; the other order would leave the first one.
TEST_F(ScreenChangeOrder, ChangesOfOneFrameApplyInTheOrderQueued) {
    FE_gotoscreen("panel", FeGoto::Overlay);
    frames();
    FE_closeoverlay();
    FE_gotoscreen("second");
    frames();
    EXPECT_EQ(stack(), std::vector<std::string>{"second"});
    // The return screen is "first" and not "panel", because an overlay never became the current
    // screen by name.
    EXPECT_EQ(FE_getreturnscreen(), "first");
}

TEST_F(ScreenChangeOrder, TheReturnScreenOperations) {
    FE_gotoscreen("second");
    frames();
    ASSERT_EQ(FE_getreturnscreen(), "first");
    // Going back is queued too, and once applied it swaps the two names: "first" is current again
    // and "second" is the screen to return to. Calling it repeatedly would go back and forth
    // between them.
    FE_gotoreturnscreen();
    EXPECT_TRUE(FE_changespending());
    frames();
    EXPECT_EQ(FE_currentscreenname(), "first");
    EXPECT_EQ(FE_getreturnscreen(), "second") << "going back is a switch that keeps history";

    // Setting and clearing the return screen work at once, with no frame between the call and the
    // check.
    FE_setreturnmatchsel();
    EXPECT_EQ(FE_getreturnscreen(), "matchsel");
    FE_clearreturnscreen();
    EXPECT_EQ(FE_getreturnscreen(), "");
    FE_gotoreturnscreen();
    EXPECT_FALSE(FE_changespending()) << "no return screen, no change";
}

// Leaves a current screen, a return screen and a result behind, so that each check after the
// restart has something to forget.
TEST_F(ScreenChangeOrder, AResetForgetsBothNamesAndTheResult) {
    FE_gotoscreen("second");
    frames();
    FE_setresult(FeResult::StartMatch);
    restart(FeMode::Pause);
    EXPECT_TRUE(FE_ispausemode());
    EXPECT_EQ(FE_currentscreenname(), "");
    EXPECT_EQ(FE_getreturnscreen(), "");
    EXPECT_EQ(FE_result(), FeResult::Running);
    EXPECT_FALSE(FE_changespending());
    EXPECT_EQ(FE_repeatdelay(), 6);
    // Pause mode lasts until the front end is started again in another mode.
    restart(FeMode::Menus);
    EXPECT_FALSE(FE_ispausemode());
}

// Needs no screen of its own: the result can be set and read without a frame.
struct FrontEndResultOwner : FrontEndTest {};

TEST_F(FrontEndResultOwner, OnlyTheMenuOwnerCanQuit) {
    FE_setresult(FeResult::StartMatch);
    EXPECT_EQ(FE_result(), FeResult::StartMatch) << "any other value is stored";
    // Stored without a check of its range. The value also serves as a marker: a refused Quit must
    // leave it untouched.
    FE_setresult(static_cast<FeResult>(7));
    EXPECT_EQ(FE_result(), static_cast<FeResult>(7));

    CTRL_op(ControlsOp::SetOwnRecord, 1);  // the menus follow another machine
    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), static_cast<FeResult>(7)) << "a machine that does not own the menus cannot quit";
    FE_setresult(FeResult::Running);
    EXPECT_EQ(FE_result(), FeResult::Running) << "but it can set any other value";
    // Makes this machine the owner again. Without it the Quit below would be refused like the one
    // above.
    CTRL_op(ControlsOp::ResetOwnRecord);

    FE_setresult(FeResult::Quit);
    EXPECT_EQ(FE_result(), FeResult::Quit) << "the owner quits";
    // Leaves no Quit standing when the test ends.
    FE_setresult(FeResult::Running);
}

}  // namespace
