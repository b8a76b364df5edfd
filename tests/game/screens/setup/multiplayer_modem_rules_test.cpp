// The multiplayer screen's modem rows and its answers to the network's state, each table read from the screen's rules:
// the modems found on entry, the modem buttons of the modem mode, the modem arrows, when a number can be dialled, what
// dialling and waiting for a call hand to the network, how the connection check ends, which answers of a question
// count, and the key that asks to leave a network game. Files are built byte by byte from their record layout.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/shell/controls/controls.h"
#include "tests/game/screens/setup/multiplayer_screen_case.h"
#include "tests/support/folders.h"

namespace {

void put(Bytes& bytes, size_t at, std::string_view text) {
    std::ranges::copy(text, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// "mltset.dat": mode at 0, player name at 1, its extra field at 52, game name at 71, COM port at 103.
Bytes settingsFile(uint8_t mode, std::string_view player = "Ada", std::string_view extra = "x7") {
    Bytes bytes(104, 0);
    bytes[0] = mode;
    put(bytes, 1, player);
    put(bytes, 52, extra);
    put(bytes, 71, "Friday cup");
    return bytes;
}

// "mltdir.dat": entry k's name at 32 k, its number at 3168 + 32 k; the entries not given are left blank.
Bytes directoryFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    Bytes bytes(6336, 0);
    for (size_t k = 0; k < entries.size(); ++k) {
        put(bytes, 32 * k, entries[k].first);
        put(bytes, 3168 + 32 * k, entries[k].second);
    }
    return bytes;
}

std::vector<std::string> modemNames(int count) {
    std::vector<std::string> names;
    for (int n = 0; n < count; ++n) names.push_back("Line " + std::to_string(n + 1));
    return names;
}

std::vector<int32_t> modemsAsked() {
    std::vector<int32_t> asked;
    for (const NetCall& call : networkStandIn.callsOf(NetRoutine::ModemName)) asked.push_back(call.value);
    return asked;
}

// A reset in the modem mode stops the connection and then gives the network the modem's connection kind.
bool resetForTheModem(const std::vector<NetCall>& calls) {
    const auto stop = std::ranges::find(calls, syncCall(NetSyncOp::Stop));
    return std::find_if(stop, calls.end(), [](const NetCall& call) {
               return call.routine == NetRoutine::SetConnectionKind &&
                      call.value == static_cast<int32_t>(NetConnectionKind::Modem);
           }) != calls.end();
}

NetCall ownRecordCall(std::string_view name, std::string_view extra) {
    NetCall call{.routine = NetRoutine::SetOwnRecord};
    call.record.name.assign(name);
    call.record.extra.assign(extra);
    return call;
}

std::string text(LangString string) {
    return std::string(KDLG_text(string));
}

template <typename Row>
std::string rowName(const testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// The directory's entry 2: its name cell lies at (100, 150) of the small layout.
constexpr int kEntryX = 100;
constexpr int kEntryTwoY = 150;

// ---- Set-up: the modem list takes the names until the first empty answer, ten at most ----

struct ModemListRow {
    std::string name;
    std::vector<std::string> modems;
    std::vector<std::string> listed;
    std::vector<int32_t> asked;
};

struct ModemListRules : MultiplayerScreenCase, testing::WithParamInterface<ModemListRow> {};

TEST_P(ModemListRules, ListsTheModemsFoundAndCountsThem) {
    const ModemListRow& row = GetParam();
    networkStandIn.modems = row.modems;
    enter();
    ASSERT_TRUE(onTop());
    EXPECT_EQ(modemsAsked(), row.asked);
    EXPECT_EQ(FeList(screen(), "MODM").count(), static_cast<int32_t>(row.listed.size()));
    for (size_t n = 0; n < row.listed.size(); ++n) EXPECT_EQ(itemText("MODM", static_cast<int32_t>(n)), row.listed[n]);
}

INSTANTIATE_TEST_SUITE_P(
    Modems, ModemListRules,
    testing::Values(
        ModemListRow{"NoModemAnswers", {}, {}, {0}},
        ModemListRow{"TwoModemsThenNone", {"Line one", "Line two"}, {"Line one", "Line two"}, {0, 1, 2}},
        ModemListRow{"AnEmptyNameEndsTheList", {"Line one", "", "Line three"}, {"Line one"}, {0, 1}},
        ModemListRow{"TenModemsFillTheList", modemNames(10), modemNames(10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        ModemListRow{"AnEleventhIsNeverAsked", modemNames(11), modemNames(10), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    rowName<ModemListRow>);

// ---- Reset in the modem mode: its objects shown, the entry labels hidden, the buttons off without a modem ----

struct ModemResetRow {
    std::string name;
    int modems = 0;
    std::optional<uint8_t> storedMode;  // none: no settings file, so the modem mode
    std::string step;                   // the mode arrow pressed after entering, if any
    bool modemButtonsEnabled = false;
};

struct ModemResetRules : MultiplayerScreenCase, testing::WithParamInterface<ModemResetRow> {};

TEST_P(ModemResetRules, ShowsTheModemObjectsAndDisablesItsButtonsWithoutAModem) {
    const ModemResetRow& row = GetParam();
    networkStandIn.modems = modemNames(row.modems);
    if (row.storedMode) writeFileBytes("user/mltset.dat", settingsFile(*row.storedMode));
    enter();
    ASSERT_TRUE(onTop());
    if (!row.step.empty()) {
        networkStandIn.calls.clear();
        change(row.step);
    }
    EXPECT_TRUE(resetForTheModem(networkStandIn.calls)) << "stop, then the modem's connection kind";
    EXPECT_EQ(networkStandIn.connectionKind, NetConnectionKind::Modem);

    for (const char* id : {"DIAL", "WAIT", "NAML", "ARRL", "ARRR", "MODM", "SAVE", "DELE"})
        EXPECT_TRUE(shown(id)) << id << " belongs to the modem mode";
    for (const char* id : {"ENAM", "ENUM"}) EXPECT_FALSE(shown(id)) << id << " is hidden in the modem mode";
    for (const char* id :
         {"GNAM", "GAML", "NAM2", "INIT", "JOIN", "EJCT", "GAMS", "CHAT", "SERL", "AR01", "AR02", "COMP"})
        EXPECT_FALSE(shown(id)) << id << " belongs to another mode";

    for (const char* id : {"WAIT", "ARRL", "ARRR"}) EXPECT_EQ(enabled(id), row.modemButtonsEnabled) << id;
    EXPECT_FALSE(enabled("DIAL")) << "nothing to dial before an entry is chosen";
    EXPECT_FALSE(enabled("IC03"));
    EXPECT_TRUE(enabled("GNAM"));
    EXPECT_TRUE(enabled("MNAM"));
}

INSTANTIATE_TEST_SUITE_P(Reset, ModemResetRules,
                         testing::Values(ModemResetRow{"NoModemFound", 0, std::nullopt, "", false},
                                         ModemResetRow{"OneModemFound", 1, std::nullopt, "", true},
                                         ModemResetRow{"StoredModemModeWithTwoModems", 2, 0, "", true},
                                         ModemResetRow{"OnFromTheCableWrapsToTheModemWithNone", 0, 2, "BTR1", false},
                                         ModemResetRow{"BackFromTheNetworkToTheModem", 1, 1, "BTL1", true}),
                         rowName<ModemResetRow>);

// ---- The modem arrows step the modem index within the modem count, wrapping at both ends ----

struct ModemArrowRow {
    std::string name;
    int modems = 0;
    std::string presses;  // L for "ARRL", R for "ARRR", in order
    int32_t modem = 0;    // the one that waiting for a call then uses
};

struct ModemArrowRules : MultiplayerScreenCase, testing::WithParamInterface<ModemArrowRow> {};

TEST_P(ModemArrowRules, StepTheModemWithinTheCount) {
    const ModemArrowRow& row = GetParam();
    networkStandIn.modems = modemNames(row.modems);
    enter();
    ASSERT_TRUE(onTop());
    for (const char press : row.presses) change(press == 'L' ? "ARRL" : "ARRR");
    networkStandIn.calls.clear();
    change("WAIT");
    const NetCall answering{.routine = NetRoutine::SetModem, .value = row.modem};
    EXPECT_EQ(networkStandIn.callsOf(NetRoutine::SetModem), std::vector{answering});
}

INSTANTIATE_TEST_SUITE_P(Arrows, ModemArrowRules,
                         testing::Values(ModemArrowRow{"FirstModemBeforeAnyPress", 3, "", 0},
                                         ModemArrowRow{"OneModemRightStaysOnIt", 1, "R", 0},
                                         ModemArrowRow{"OneModemLeftStaysOnIt", 1, "L", 0},
                                         ModemArrowRow{"RightMovesToTheNext", 3, "R", 1},
                                         ModemArrowRow{"RightReachesTheLast", 3, "RR", 2},
                                         ModemArrowRow{"RightPastTheLastWrapsToTheFirst", 3, "RRR", 0},
                                         ModemArrowRow{"LeftFromTheFirstWrapsToTheLast", 3, "L", 2},
                                         ModemArrowRow{"LeftFromTheLastMovesBack", 3, "LL", 1},
                                         ModemArrowRow{"RightThenLeftComesBack", 3, "RL", 0},
                                         ModemArrowRow{"TwoModemsRightTwiceIsTheFirstAgain", 2, "RR", 0},
                                         ModemArrowRow{"LeftFromTheFirstOfTenIsTheTenth", 10, "L", 9}),
                         rowName<ModemArrowRow>);

// ---- "DIAL" is enabled with a valid entry, a modem found and a dialable number, each needed alone ----

struct DialButtonRow {
    std::string name;
    int modems = 1;
    std::optional<std::string> number;  // entry 2's; none: no directory file, so the empty-entry text
    bool chooseEntry = true;
    bool enabled = false;
};

struct DialButtonRules : MultiplayerScreenCase, testing::WithParamInterface<DialButtonRow> {};

TEST_P(DialButtonRules, EnablesDialOnlyForADialableEntryWithAModem) {
    const DialButtonRow& row = GetParam();
    networkStandIn.modems = modemNames(row.modems);
    if (row.number)
        writeFileBytes("user/mltdir.dat", directoryFile({{"Mum", "1"}, {"Bob", "2"}, {"Home", *row.number}}));
    enter();
    ASSERT_TRUE(onTop());
    ASSERT_FALSE(enabled("DIAL")) << "disabled on entry";
    if (row.chooseEntry) {
        click(kEntryX, kEntryTwoY);
        ASSERT_TRUE(FeList(screen(), "NAML").hasStatus(2, FeItemStatus::Depressed)) << "entry 2 is the selected one";
    } else {
        change("NAML", 13);
    }
    EXPECT_EQ(enabled("DIAL"), row.enabled);
}

INSTANTIATE_TEST_SUITE_P(Dial, DialButtonRules,
                         testing::Values(DialButtonRow{"DigitsWithAModem", 1, "0123456789", true, true},
                                         DialButtonRow{"EveryDialCharacter", 1, "0 1-2#3*4,5", true, true},
                                         DialButtonRow{"AnEmptyNumberCountsAsDialable", 1, "", true, true},
                                         DialButtonRow{"ALetterCannotBeDialled", 1, "12a4", true, false},
                                         DialButtonRow{"APlusCannotBeDialled", 1, "+441", true, false},
                                         DialButtonRow{"ADotCannotBeDialled", 1, "01.2", true, false},
                                         DialButtonRow{"AnUnusedEntryHoldsTheEmptyText", 1, std::nullopt, true, false},
                                         DialButtonRow{"NoModemFound", 0, "0123", true, false},
                                         DialButtonRow{"NoEntryChosen", 1, "0123", false, false}),
                         rowName<DialButtonRow>);

// ---- Dialling and waiting: what goes to the network, and the connection wait's box ----

using ModemConnectionRules = MultiplayerScreenCase;

void expectConnectionWait(LangString string) {
    ASSERT_EQ(messageBoxStandIn.shown.size(), 1U);
    const ShownBox& box = messageBoxStandIn.shown.back();
    EXPECT_EQ(box.text, text(string));
    EXPECT_EQ(box.kind, FeBoxKind::Timed);
    EXPECT_EQ(box.timeOut, 10U);
    EXPECT_TRUE(box.answersCallback) << "the connection check hears the box end";
    EXPECT_TRUE(messageBoxStandIn.open);
}

TEST_F(ModemConnectionRules, WaitAnswersACallOnTheChosenModem) {
    networkStandIn.modems = modemNames(2);
    enter();
    change("ARRR");
    networkStandIn.calls.clear();
    change("WAIT");
    const NetCall answering{.routine = NetRoutine::SetModem, .value = 1};
    EXPECT_EQ(networkStandIn.calls, std::vector{answering}) << "the second modem, and no number";
    expectConnectionWait(LangString::WaitingForCall);
}

TEST_F(ModemConnectionRules, DialCallsTheChosenEntrysNumberOnTheChosenModem) {
    networkStandIn.modems = modemNames(2);
    writeFileBytes("user/mltdir.dat", directoryFile({{"Mum", "1"}, {"Bob", "2"}, {"Home", "0123 456"}}));
    enter();
    click(kEntryX, kEntryTwoY);
    change("ARRR");
    networkStandIn.calls.clear();
    change("DIAL");
    const NetCall dialling{.routine = NetRoutine::SetModem, .value = 1, .text = "0123 456"};
    EXPECT_EQ(networkStandIn.calls, std::vector{dialling});
    expectConnectionWait(LangString::Dialling);
}

TEST_F(ModemConnectionRules, DialWithoutAChosenEntryDoesNothing) {
    networkStandIn.modems = modemNames(1);
    writeFileBytes("user/mltdir.dat", directoryFile({{"Mum", "1"}}));
    enter();
    networkStandIn.calls.clear();
    change("DIAL");
    EXPECT_TRUE(networkStandIn.callsOf(NetRoutine::SetModem).empty());
    EXPECT_TRUE(messageBoxStandIn.shown.empty());
}

// ---- The connection check when the wait's box ends: connected or not ----

struct ConnectionCheckRow {
    std::string name;
    int32_t established = 0;  // what the network answers to establishing the connection
    FeAnswer ended = FeAnswer::TimedOut;
};

struct ConnectionCheckRules : MultiplayerScreenCase, testing::WithParamInterface<ConnectionCheckRow> {};

TEST_P(ConnectionCheckRules, ConnectedGoesOnToTheMatchSelectionElseFailsAndResets) {
    const ConnectionCheckRow& row = GetParam();
    const bool connected = row.established != 0;
    networkStandIn.modems = modemNames(1);
    writeFileBytes("user/mltset.dat", settingsFile(0, "Ada", "x7"));
    enter();
    change("WAIT");
    networkStandIn.syncAnswers[NetSyncOp::Establish] = row.established;
    networkStandIn.calls.clear();
    messageBoxStandIn.shown.clear();
    endMessageBox(row.ended);

    std::vector<NetCall> expected{ownRecordCall("Ada", "x7"), syncCall(NetSyncOp::Establish)};
    if (connected) {
        expected.push_back(matchCall(NetMatchOp::FlushNotices));
        EXPECT_EQ(networkStandIn.calls, expected);
    } else {
        ASSERT_GE(networkStandIn.calls.size(), 2U);
        EXPECT_EQ(std::vector(networkStandIn.calls.begin(), networkStandIn.calls.begin() + 2), expected);
    }
    EXPECT_EQ(resetForTheModem(networkStandIn.calls), !connected) << "only a failed connection resets";

    ASSERT_EQ(messageBoxStandIn.shown.size(), 1U);
    const ShownBox& box = messageBoxStandIn.shown.back();
    EXPECT_EQ(box.text, text(connected ? LangString::Connected : LangString::ConnectionFailed));
    EXPECT_EQ(box.kind, FeBoxKind::Ok);
    EXPECT_EQ(box.reply, connected ? 9 : 10);
    EXPECT_TRUE(box.answersCallback);

    // Its callback clears itself; only the connected one answers the screen, which then goes on to "matchsel".
    endMessageBox(FeAnswer::Yes);
    EXPECT_EQ(messageBoxStandIn.answerCallback, nullptr);
    frames(1);
    EXPECT_EQ(FE_currentscreenname(), connected ? "matchsel" : "mltiplyr");
}

INSTANTIATE_TEST_SUITE_P(Check, ConnectionCheckRules,
                         testing::Values(ConnectionCheckRow{"ConnectedWhenTheWaitTimesOut", 1, FeAnswer::TimedOut},
                                         ConnectionCheckRow{"ConnectedWhateverEndsTheWait", 1, FeAnswer::No},
                                         ConnectionCheckRow{"NotConnectedWhenTheWaitTimesOut", 0, FeAnswer::TimedOut}),
                         rowName<ConnectionCheckRow>);

// ---- FeMsg::Answer: only the first button counts; a quit also asks for the reset, given ControlsOfMasterOrHere ----

struct AnswerRow {
    std::string name;
    int32_t reply = 0;
    FeAnswer given = FeAnswer::Yes;
    int32_t controlsOfMasterOrHere = 0;
    bool quits = false;
    bool resets = false;
    std::string screenAfter;  // after a frame; empty: not looked at (the front end ends on a quit)
};

struct AnswerRules : MultiplayerScreenCase, testing::WithParamInterface<AnswerRow> {};

TEST_P(AnswerRules, CountOnlyTheFirstButtonAndClearTheMenuOwner) {
    const AnswerRow& row = GetParam();
    networkStandIn.modems = modemNames(1);
    enter();
    ASSERT_TRUE(onTop());
    // Machine 3 owns the menus and is this one, so that a quit is kept and the clearing of the owner is seen.
    networkStandIn.syncAnswers[NetSyncOp::OwnId] = 3;
    CTRL_op(ControlsOp::SetOwnRecord, 3);
    ASSERT_EQ(CTRL_op(ControlsOp::OwnRecord), 3);
    networkStandIn.matchAnswers[NetMatchOp::ControlsOfMasterOrHere] = row.controlsOfMasterOrHere;
    networkStandIn.calls.clear();

    answer(row.reply, row.given);
    EXPECT_EQ(FE_result() == FeResult::Quit, row.quits);
    EXPECT_EQ(resetForTheModem(networkStandIn.calls), row.resets);
    EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 0) << "cleared after any answer";
    if (!row.screenAfter.empty()) {
        frames(1);
        EXPECT_EQ(FE_currentscreenname(), row.screenAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerRules,
    testing::Values(AnswerRow{"QuitConfirmedAlsoResets", 0, FeAnswer::Yes, 1, true, true, ""},
                    AnswerRow{"QuitConfirmedWithoutControlsOfMasterOnlyQuits", 0, FeAnswer::Yes, 0, true, false, ""},
                    AnswerRow{"QuitRefused", 0, FeAnswer::No, 1, false, false, "mltiplyr"},
                    AnswerRow{"QuitQuestionTimedOut", 0, FeAnswer::TimedOut, 1, false, false, "mltiplyr"},
                    AnswerRow{"LeaveNetworkGameConfirmedResets", 11, FeAnswer::Yes, 1, false, true, "mltiplyr"},
                    AnswerRow{"LeaveConfirmedWithoutControlsOfMasterKeepsAll", 11, FeAnswer::Yes, 0, false, false,
                              "mltiplyr"},
                    AnswerRow{"LeaveRefused", 11, FeAnswer::No, 1, false, false, "mltiplyr"},
                    AnswerRow{"LeaveQuestionTimedOut", 11, FeAnswer::TimedOut, 1, false, false, "mltiplyr"},
                    AnswerRow{"OnToTheMatchSelection", 1, FeAnswer::Yes, 0, false, false, "matchsel"},
                    AnswerRow{"SecondButtonNeverMovesOn", 1, FeAnswer::No, 0, false, false, "mltiplyr"},
                    AnswerRow{"ConnectedNoticeTimedOutStays", 9, FeAnswer::TimedOut, 0, false, false, "mltiplyr"}),
    rowName<AnswerRow>);

// ---- FeMsg::FunctionKey: the leave key F11 (key code 12) asks to leave only while a network game is active ----

struct LeaveKeyRow {
    std::string name;
    FunctionKey key = FunctionKey::F11;
    int32_t active = 0;  // what the network answers to "is a game active"
    bool asks = false;
};

struct LeaveKeyRules : MultiplayerScreenCase, testing::WithParamInterface<LeaveKeyRow> {};

TEST_P(LeaveKeyRules, AsksToLeaveAndHandsTheMenusToThePressingMachine) {
    const LeaveKeyRow& row = GetParam();
    networkStandIn.modems = modemNames(1);
    enter();
    ASSERT_TRUE(onTop());
    CTRL_op(ControlsOp::SetOwnRecord, 5);
    const int32_t pressing = CTRL_op(ControlsOp::FirstPressingMachine);
    ASSERT_NE(pressing, 5) << "the hand-over must be visible";
    networkStandIn.syncAnswers[NetSyncOp::IsActive] = row.active;
    messageBoxStandIn.shown.clear();

    FE_sendscreen(&screen(), FeMsg::FunctionKey, {}, row.key);
    if (row.asks) {
        ASSERT_EQ(messageBoxStandIn.shown.size(), 1U);
        const ShownBox& box = messageBoxStandIn.shown.back();
        EXPECT_EQ(box.caller, "mltiplyr");
        EXPECT_EQ(box.text, text(LangString::AskLeaveNetworkGame));
        EXPECT_EQ(box.kind, FeBoxKind::YesNo);
        EXPECT_EQ(box.reply, 11);
        EXPECT_FALSE(box.answersCallback) << "the answer comes back to the screen";
        EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), pressing);
    } else {
        EXPECT_TRUE(messageBoxStandIn.shown.empty());
        EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(LeaveKey, LeaveKeyRules,
                         testing::Values(LeaveKeyRow{"InANetworkGameAsksToLeave", FunctionKey::F11, 1, true},
                                         LeaveKeyRow{"AloneAsksNothing", FunctionKey::F11, 0, false},
                                         LeaveKeyRow{"TheKeyBeforeItAsksNothing", FunctionKey::F10, 1, false},
                                         LeaveKeyRow{"TheKeyAfterItAsksNothing", FunctionKey::F12, 1, false}),
                         rowName<LeaveKeyRow>);

}  // namespace
