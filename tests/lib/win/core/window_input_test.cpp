/*
 * Feeds window messages to the main window and checks what comes out as keys, key states, mouse
 * positions and window state. Messages go through `deliver` to the window's own thread, and the
 * short sleep there lets them take effect before a case looks; `press`, `release` and `takeKeys`
 * build on it. The fixture opens a window for each case and closes it afterwards, but the key
 * reader, the callbacks, the scan code map and the message handlers are global, so a case that
 * sets one may have to put it back. An exit guard turns an unplanned end of the program into a
 * failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/joystick.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/mouse.h"
#include "lib/win/core/surface_hooks.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/core/win_messages.h"
#include "platform/virtual/simulation.h"
#include "tests/support/recorded_reports.h"

namespace {

using Keys = std::vector<KeyCode>;

void deliver(const platform::WindowMessage& message) {
    // `sendwinmessage` takes lparam before wparam, the reverse of the order in `WindowMessage`.
    // Swapped, `answerOnWindowThread` would write through a small number instead of an address.
    ASSERT_TRUE(sendwinmessage(message.id, message.lparam, message.wparam));
    sleepms(1);
}

// Without a character only the key-down message is sent, as for a function key; with one, the
// character message follows it, as it would from a keyboard.
void press(ScanCode key, uint8_t character = 0) {
    deliver(platform::keyMessage(WinMessageId::KeyDown, key));
    if (character) deliver(platform::charMessage(character, key));
}

void release(ScanCode key) {
    deliver(platform::keyMessage(WinMessageId::KeyUp, key));
}

// Stops at the first zero, which `getkeycode` gives when no key is left. It empties the ring, so a
// case can also call it just to discard keys.
Keys takeKeys() {
    Keys keys;
    while (const KeyCode key = getkeycode()) keys.push_back(key);
    return keys;
}

// Writes its answer through the address in lparam, so the caller's variable must live until the
// message has been handled. A 0 in place of wparam shows that it ran on the wrong thread.
bool answerOnWindowThread(WinMessageId, uintptr_t wparam, intptr_t lparam, intptr_t&) {
    *reinterpret_cast<uintptr_t*>(lparam) = iswindowthread() ? wparam : 0;
    return true;
}

constexpr int kUnexpectedExit = 3;
bool insideTest = false;
bool exitExpected = false;

// A key that ended the program by mistake would end its test with code 0, which passes for success.
void failUnexpectedExit() {
    // `_Exit` ends the process at once with code 3, without running further exit functions.
    // Outside a case `insideTest` is false, so the normal end of the test program keeps its own
    // code.
    if (insideTest && !exitExpected) std::_Exit(kUnexpectedExit);
}

class MainWindow : public testing::Test {
    void SetUp() override {
        addexitfunction(failUnexpectedExit);
        insideTest = true;
        exitExpected = false;
        ASSERT_TRUE(openmainwindow(640, 480, false));
        // The key-state table outlives a window: a key that an earlier case left down is let go.
        keyrawon();
        keyrawoff();
    }
    void TearDown() override {
        closemainwindow();
        // Cleared only after closing, so an exit caused by the closing itself is still caught.
        insideTest = false;
    }
};

TEST_F(MainWindow, HandsPointerSizedMessagesToItsThreadAlsoAfterReopening) {
    // Added once, before the window is opened again: the answers below show that the handler
    // outlives the window it was added under.
    addwinmessagehandler(WinMessageId::SoundRequest, answerOnWindowThread);
    ASSERT_TRUE(openmainwindow(320, 240, false));
    uintptr_t answer = 0;
    deliver({WinMessageId::SoundRequest, 31, reinterpret_cast<intptr_t>(&answer)});
    EXPECT_EQ(answer, 31u);
    ASSERT_TRUE(sendwinmessage(WinMessageId::SoundRequest, reinterpret_cast<intptr_t>(&answer), 32, true));
    sleepms(1);
    EXPECT_EQ(answer, 32u) << "a message sent with notice is handled on the window thread too";

    // Opening over a window that is already open takes the new size but stays windowed, even
    // though full screen is asked for.
    ASSERT_TRUE(openmainwindow(800, 600, true));
    EXPECT_FALSE(mainwindowstate().fullscreen);
    EXPECT_EQ(mainwindowstate().width, 800);

    closemainwindow();
    EXPECT_FALSE(isappactive());
    EXPECT_FALSE(sendwinmessage(WinMessageId::SoundRequest, 0, 0));
}

TEST_F(MainWindow, AFullHandlerTableStillReplacesAndRemoves) {
    // Fills the table downwards until an entry is refused, so `id` ends as the first number
    // without a place. With an empty table that would be 5000 - 128 = 4872; each handler already
    // there makes it stop one higher.
    uint32_t id = 5000;
    while (addwinmessagehandler(WinMessageId{id}, answerOnWindowThread)) --id;
    EXPECT_EQ(findwinmessagehandler(WinMessageId{id}), nullptr);
    EXPECT_FALSE(addwinmessagehandler(WinMessageId{id}, nullptr));
    // 4990 is already listed, so replacing it needs no free place. Removing it then frees one,
    // which the refused `id` takes.
    EXPECT_TRUE(addwinmessagehandler(WinMessageId{4990}, answerOnWindowThread));
    EXPECT_TRUE(addwinmessagehandler(WinMessageId{4990}, nullptr));
    EXPECT_TRUE(addwinmessagehandler(WinMessageId{id}, answerOnWindowThread));
    int32_t held = 0;
    // Counts the handlers of other cases and of the library too, so the total is the table's size
    // whatever was in it beforehand.
    for (uint32_t each = 0; each <= 0xFFFF; ++each) held += findwinmessagehandler(WinMessageId{each}) != nullptr;
    EXPECT_EQ(held, 128);
    // Empties the places again for later cases; only 4990, removed above, has nothing left to
    // remove.
    for (; id <= 5000; ++id) EXPECT_EQ(addwinmessagehandler(WinMessageId{id}, nullptr), id != 4990) << id;
}

TEST_F(MainWindow, ClosingItEndsTheProgramFromTheNextWait) {
    // The threadsafe style starts the test program afresh for the child, because a plain fork
    // would not carry over the window and timer threads. The framework restores its flags after
    // each test, so every case that needs the style sets it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto closeAndWait = [] {
        // Runs only in the child process, so the parent's guard stays armed.
        exitExpected = true;
        inittimer(0);
        deliver({WinMessageId::Close});
        // Nine ticks of waiting must still return, or the text would be missing from stderr. The
        // exit has to come within the three ticks after that; if it did not, the lambda would
        // return and the check fail.
        delayticks(9);
        std::fputs("still running", stderr);
        delayticks(3);
    };
    EXPECT_EXIT(closeAndWait(), testing::ExitedWithCode(0), "still running");
}

int32_t windowChanges = 0;

TEST_F(MainWindow, AnswersPowerAndPaintAndTellsOfChangesOnlyWhenWindowed) {
    windowchangecallback = [] { ++windowChanges; };
    const struct {
        WinMessageId id;
        intptr_t result;
        int32_t changes;
    } cases[] = {{WinMessageId::Power, 0x424D5144, 0},
                 {WinMessageId::Paint, 1, 1},
                 {WinMessageId::Move, 0, 1},
                 {WinMessageId::Size, 0, 1},
                 {WinMessageId::EraseBackground, 0, 0}};
    for (const bool fullscreen : {false, true}) {
        // Closed first, because a window that is still open would keep its windowed mode and the
        // full-screen round would test nothing new.
        closemainwindow();
        ASSERT_TRUE(openmainwindow(640, 480, fullscreen));
        for (const auto& c : cases) {
            windowChanges = 0;
            // Called directly rather than sent, so the callback has run by the time the result is
            // back and no sleep is needed.
            EXPECT_EQ(windowproc(c.id, 0, 0), c.result) << static_cast<int>(c.id);
            EXPECT_EQ(windowChanges, fullscreen ? 0 : c.changes) << static_cast<int>(c.id) << " " << fullscreen;
        }
    }
    windowchangecallback = nullptr;

    windowproc(WinMessageId::ActivateApp, 0, 0);
    EXPECT_FALSE(isappactive());
    windowproc(WinMessageId::ActivateApp, 1, 0);
    EXPECT_TRUE(isappactive());
}

int32_t deactivations = 0;

TEST_F(MainWindow, LosingTheFocusReleasesKeysAndTellsTheSoundLibrary) {
    deactivations = 0;
    // Adds 1 for a loss of focus and 0 for a gain. Two losses in a row count once, so only a
    // change is passed on.
    setactivatecallback([](bool active) { deactivations += !active; });
    press(ScanCode::Space);
    EXPECT_TRUE(keystate(ScanCode::Space));
    deliver({WinMessageId::Activate, 0});
    deliver({WinMessageId::Activate, 0});
    EXPECT_FALSE(keystate(ScanCode::Space));
    EXPECT_EQ(deactivations, 1);

    RecordedReports reports;
    // A callback that is still set stands for a sound library that is still running, hence the
    // report. It is cleared afterwards, before `TearDown` closes the window again.
    closemainwindow();
    EXPECT_TRUE(reports.take("YOU MUST SHUT DOWN AUDIO FIRST"));
    setactivatecallback(nullptr);
}

TEST_F(MainWindow, EachPressGivesOneKey) {
    press(ScanCode::A, 0xE4);
    // The key-down already gives the extended code, so the '6' that follows must be dropped.
    // Keypad plus has no extended code, and there the character counts.
    press(ScanCode::Right, '6');
    press(ScanCode::KeypadPlus, '+');
    press(ScanCode::F11);
    // Scan code 0x1E in the bits from 16 up, character 0xE4 in the low ones. Peeking leaves the
    // key in the ring, as the next line shows.
    EXPECT_EQ(peekkeyevent(), 0x1E00E4u);
    EXPECT_EQ(takeKeys(), (Keys{0xE4, kKeyRight, '+', kKeyF11}));
}

// The cursor block and the keypad give the same codes; the keypad's minus and plus stay characters.
TEST(Keyboard, CursorAndFunctionKeysHaveTheirExtendedCodes) {
    using enum ScanCode;
    // `kNoKey` means that the key has no extended code, so whatever it types must come from its
    // character message.
    const std::pair<ScanCode, KeyCode> cases[] = {
        {Home, kKeyHome},     {Up, kKeyUp},          {PageUp, kKeyPageUp},     {KeypadMinus, kNoKey},
        {Left, kKeyLeft},     {Keypad5, kKeyCentre}, {Right, kKeyRight},       {KeypadPlus, kNoKey},
        {End, kKeyEnd},       {Down, kKeyDown},      {PageDown, kKeyPageDown}, {Insert, kKeyInsert},
        {Delete, kKeyDelete}, {F1, kKeyF1},          {F10, kKeyF10},           {F11, kKeyF11},
        {F12, kKeyF12},       {Alt, kNoKey},         {Pause, kNoKey},          {ScanCode{0x54}, kNoKey},
    };
    for (const auto& [scan, code] : cases) EXPECT_EQ(translatevirtualkey(scan), code) << static_cast<int>(scan);
}

TEST(MainWindowPlacement, FillsTheScreenOrIsCentredOnIt) {
    const platform::Size screen = getscreensize();
    fillscreenmainwindow();
    MainWindowState state = mainwindowstate();
    EXPECT_EQ((std::array{state.x, state.y, state.width, state.height}),
              (std::array{0, 0, screen.width, screen.height}));
    // The margins are halved: on a screen of 1024 by 768 the window would stand at (1024 - 100) /
    // 2 = 462 and (768 - 50) / 2 = 359.
    centremainwindow(100, 50);
    state = mainwindowstate();
    EXPECT_EQ((std::array{state.x, state.y, state.width, state.height}),
              (std::array{(screen.width - 100) / 2, (screen.height - 50) / 2, 100, 50}));
}

TEST_F(MainWindow, AFullRingDropsItsOldestKeys) {
    press(ScanCode::Up);
    // The low 16 bits of lparam are the repeat count, the scan code lies above them. One Up and 50
    // Downs make 51 keys for a ring of 32, so the Up and 18 Downs are lost.
    deliver({WinMessageId::KeyDown, 0, static_cast<int>(ScanCode::Down) << 16 | 50});
    EXPECT_EQ(takeKeys(), Keys(32, kKeyDown));
}

TEST_F(MainWindow, RawModeTranslatesByTheModifiers) {
    // With Alt the code is the scan code shifted left by 8: 0x1E for A gives 0x1E00. Caps Lock has
    // to come last, because releasing it does not switch it off and later letters would turn into
    // capitals.
    const struct {
        ScanCode modifier, key;
        Keys expected;
    } cases[] = {
        {ScanCode::None, ScanCode::A, {'a'}},
        {ScanCode::LeftShift, ScanCode::A, {'A'}},
        {ScanCode::Ctrl, ScanCode::A, {1}},
        {ScanCode::Alt, ScanCode::A, {0x1E00}},
        {ScanCode::Alt, ScanCode::F10, {0x8100}},
        {ScanCode::None, ScanCode{127}, {}},
        {ScanCode::LeftShift, ScanCode::Tab, {0x8F00}},
        {ScanCode::Alt, ScanCode::Q, {0x1000}},
        {ScanCode::Ctrl, ScanCode::Backspace, {127}},
        {ScanCode::CapsLock, ScanCode::A, {'A'}},
    };
    keyrawon();
    for (const auto& c : cases) {
        press(c.modifier);
        // The '?' never shows up in the results: raw mode works from the scan code and the
        // modifiers and ignores the character message.
        press(c.key, '?');
        EXPECT_EQ(takeKeys(), c.expected);
        // Left Shift is let go by releasing the right one, which must clear both; otherwise the
        // cases after it would still be shifted.
        release(c.modifier == ScanCode::LeftShift ? ScanCode::RightShift : c.modifier);
    }
    EXPECT_FALSE(keystate(ScanCode::LeftShift));

    // Caps Lock is on now; a new window starts with it off.
    ASSERT_TRUE(openmainwindow(640, 480, false));
    // Raw mode itself survives the new window, or the '?' would come out here.
    press(ScanCode::A, '?');
    EXPECT_EQ(takeKeys(), Keys{'a'});
    keyrawoff();
}

TEST_F(MainWindow, InRawModeCtrlEscapeEndsTheProgramAndEscapeAloneDoesNot) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    keyrawon();
    press(ScanCode::Escape);
    EXPECT_EQ(takeKeys(), Keys{kKeyEscape});
    const auto pressCtrlEscape = [] {
        // Code 0 is the right outcome here; without this flag the guard would replace it by 3.
        exitExpected = true;
        press(ScanCode::Ctrl);
        press(ScanCode::Escape);
        getkeycode();
    };
    EXPECT_EXIT(pressCtrlEscape(), testing::ExitedWithCode(0), "");
    keyrawoff();
}

TEST_F(MainWindow, TheHookKeepsTaskSwitchesFromTheGame) {
    installkeyboardhook(true, nullptr);
    press(ScanCode::Alt);
    // Sent with its character, so the hook must keep back both messages: Tab is pressed twice, but
    // only the press after Alt is released gives a key.
    press(ScanCode::Tab, kKeyTab);
    release(ScanCode::Alt);
    EXPECT_FALSE(keystate(ScanCode::Tab));
    press(ScanCode::Tab, kKeyTab);
    EXPECT_EQ(takeKeys(), Keys{kKeyTab});
    press(ScanCode::Ctrl);
    press(ScanCode::Escape, kKeyEscape);
    press(ScanCode::A, 1);
    release(ScanCode::Ctrl);
    EXPECT_FALSE(keystate(ScanCode::Escape));
    EXPECT_EQ(takeKeys(), Keys{1}) << "only Escape switches tasks with Ctrl";
    removekeyboardhook();
}

// With Alt mode on and Alt held the hook claims Tab, Escape, and Space while Ctrl is held too; otherwise only
// Ctrl+Escape. A claimed press never reaches the key-state table.
constexpr struct {
    const char* name;
    bool altMode;
    std::array<ScanCode, 2> held;  // None where fewer keys are held
    ScanCode key;
    bool swallowed;
} kTaskSwitchCases[] = {
    {"Alt+Tab", true, {ScanCode::Alt, ScanCode::None}, ScanCode::Tab, true},
    {"Alt+Escape", true, {ScanCode::Alt, ScanCode::None}, ScanCode::Escape, true},
    {"Alt+Ctrl+Space", true, {ScanCode::Alt, ScanCode::Ctrl}, ScanCode::Space, true},
    {"Alt+Space needs Ctrl too", true, {ScanCode::Alt, ScanCode::None}, ScanCode::Space, false},
    {"Ctrl+Space needs Alt too", true, {ScanCode::Ctrl, ScanCode::None}, ScanCode::Space, false},
    {"Alt+Ctrl with another key", true, {ScanCode::Alt, ScanCode::Ctrl}, ScanCode::A, false},
    {"Alt+Tab with Alt mode off", false, {ScanCode::Alt, ScanCode::None}, ScanCode::Tab, false},
    {"Tab alone", true, {ScanCode::None, ScanCode::None}, ScanCode::Tab, false},
    {"Ctrl+Escape with Alt mode off", false, {ScanCode::Ctrl, ScanCode::None}, ScanCode::Escape, true},
};

TEST_F(MainWindow, TheHookClaimsExactlyTheTaskSwitchingKeys) {
    for (const auto& c : kTaskSwitchCases) {
        SCOPED_TRACE(c.name);
        installkeyboardhook(c.altMode, nullptr);
        for (const ScanCode held : c.held) {
            if (held != ScanCode::None) {
                press(held);
            }
        }
        press(c.key);
        // Read while the key is still down; after its release every case would look swallowed.
        EXPECT_EQ(!keystate(c.key), c.swallowed);
        release(c.key);
        for (const ScanCode held : c.held) {
            if (held != ScanCode::None) {
                release(held);
            }
        }
        removekeyboardhook();
        // Discards the keys that were let through, so they do not pile up from case to case.
        takeKeys();
    }
}

KeyCode nestedDispatch = kNoKey;

TEST_F(MainWindow, HotKeysAreTakenOutOfTheStreamAndDoNotNest) {
    setkeyreader(readkeyhot);
    // The handler dispatches its own key again. The inner call must hand F1 back unhandled, or it
    // would call the handler without end.
    addhotkey(kKeyF1, [](KeyCode key) { nestedDispatch = hotkeydispatch(key); });
    press(ScanCode::F1);
    press(ScanCode::F2);
    // One call takes out F1, runs its handler and goes on to F2, the first key that is not hot.
    EXPECT_EQ(inkey(), kKeyF2);
    EXPECT_EQ(nestedDispatch, kKeyF1);
    removehotkey(kKeyF1);
    EXPECT_EQ(hotkeydispatch(kKeyF1), kKeyF1);

    RecordedReports reports;
    surfacehooks.lockCheck = true;
    surfacehooks.surfaceLocked = [] { return true; };
    EXPECT_EQ(inkey(), kNoKey);
    surfacehooks.surfaceLocked = nullptr;
    EXPECT_TRUE(reports.take("inkey - DO NOT CALL WITH SURFACE LOCKED"));
}

int32_t hotKeyCalls = 0;

// Latin-1 letters above 127 must not borrow the entry of the key that their low bits name.
TEST(HotKeys, OnlyCharactersBelow128AndExtendedCodesUpTo132AreMapped) {
    // 0xE4 without its top bit is 0x64, the code of 'd', so a lookup by the low bits alone would
    // confuse the two. The extended codes end at 0x84 = 132: 0x8400 is mapped, 0x8500 is not.
    const std::pair<KeyCode, bool> cases[] = {{'d', true},     {0xE4, false},    {0x8400, true},
                                              {0x8500, false}, {kKeyF12, false}, {kKeyF1, true}};
    for (const auto& [key, mapped] : cases) {
        hotKeyCalls = 0;
        // Adding succeeds even for a key that is not mapped; the difference shows only in the
        // dispatch, which then returns the key untouched.
        EXPECT_GT(addhotkey(key, [](KeyCode) { ++hotKeyCalls; }), 0);
        EXPECT_EQ(hotkeydispatch(key), mapped ? kNoKey : key) << key;
        EXPECT_EQ(hotKeyCalls, int32_t{mapped}) << key;
        removehotkey(key);
    }
    EXPECT_EQ(hotkeydispatch('d'), 'd');
}

int32_t typeALetter(intptr_t, int32_t) {
    putkeyevent('k', ScanCode::K, false);
    // Takes itself out while it runs, so it types a single letter and must be added again for each
    // reader.
    removesystemtask(typeALetter);
    return 0;
}

TEST_F(MainWindow, TheWaitingReadersRunTheTasksUntilAKeyOrTheirTime) {
    ASSERT_TRUE(inittimer(0));
    setkeyreader(getkeycode);
    const int32_t start = getticks();
    EXPECT_EQ(waitkey(10), kNoKey);
    EXPECT_EQ(ticksince(start), 10);

    // Before the deadline it only looks; after it, it waits.
    settimeout(100);
    EXPECT_EQ(keyticks(), kNoKey);
    settimeout(0);
    // The plus turns the lambda into a plain function pointer, so that all three entries have one
    // type. No key is pressed, so the 'k' can arrive only if the reader runs the tasks while it
    // waits.
    for (KeyCode (*const reader)() : {&keyticks, &inkey, +[] { return waitkey(10); }}) {
        addsystemtask(typeALetter, 1, 5);
        EXPECT_EQ(reader(), 'k');
    }
    setkeyreader(nullptr);
}

TEST_F(MainWindow, AScanCodeMapRenamesTheKeys) {
    std::array<ScanCode, kScanCodeCount> swapped;
    // Starts as a map of each code to itself, so that only A and Q change places.
    for (size_t code = 0; code < swapped.size(); ++code) swapped[code] = ScanCode(code);
    std::swap(swapped[size_t(ScanCode::A)], swapped[size_t(ScanCode::Q)]);
    scancodemap = &swapped;
    keyrawon();
    press(ScanCode::A);
    EXPECT_TRUE(keystate(ScanCode::Q));
    EXPECT_EQ(takeKeys(), Keys{'q'});
    release(ScanCode::A);
    EXPECT_FALSE(keystate(ScanCode::Q));
    keyrawoff();
    // The map is a local array, so the global pointer must be cleared before the case returns.
    scancodemap = nullptr;
}

TEST_F(MainWindow, ThePointerStaysWithinItsLimits) {
    const auto state = [] { return std::tuple(getmouse().x, getmouse().y, getmouse().buttons); };
    initmouse(640, 480);
    deliver(platform::pointerMessage(WinMessageId::RightDown, 700, -5, platform::kRightButton));
    // The limits belong to the range: 700 is brought back to 640 itself, and -5 to 0.
    EXPECT_EQ(state(), std::tuple(640, 0, platform::kRightButton));
    setmouselimits(10, 10, 100, 100);
    // Narrower limits move the pointer at once, without a new message, and leave the buttons as
    // they were.
    EXPECT_EQ(state(), std::tuple(100, 10, platform::kRightButton));
}

TEST(Joysticks, OnlyAPluggedOneAnswers) {
    platform::simulation::plugJoystick(1, platform::JoystickInfo{"Pad", 10, 3, true});
    platform::simulation::moveJoystick(1, {.buttons = 5});
    EXPECT_FALSE(readjoystick(initjoysticks()));
    EXPECT_FALSE(getjoystickinfo(0));
    // `value()` throws when there is no answer, so a silent joystick fails the case instead of
    // reading as zeros.
    EXPECT_EQ(readjoystick(1).value().buttons, 5u);
    EXPECT_EQ(getjoystickinfo(1).value().flags, kJoystickHasX | kJoystickHasY | kJoystickHasZ | kJoystickHasHat);
}

}  // namespace
