// The multiplayer screen's local network as the players meet it: the connection modes and what each shows and starts,
// the host's game buttons, the players' list that opens the start, who may eject a player, the start that waits for
// the joining machines, the messages between the machines, and the names that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/core/timer.h"
#include "tests/game/screens/setup/multiplayer_screen_case.h"

namespace {

// The same codes travel both ways: sent() picks them out of the recorded SendMessage calls, and a
// case plays another machine by pushing one into networkStandIn.messages, which the screen takes
// on a later tick. The eject code also carries the player's row in NAM2, counted from 0, so
// ejecting the third player is 0x30000 + 2 = 0x30002.
constexpr int32_t kNamesWanted = 0x10000;
constexpr int32_t kStart = 0x20000;
constexpr int32_t kEject = 0x30000;

NameRecord player(const char* name, const char* extra) {
    NameRecord record;
    record.name.assign(name);
    record.extra.assign(extra);
    return record;
}

// Cases prepare networkStandIn first, then enter, press objects by their ids and run ticks, and at
// the end compare the recorded calls and the state of the objects. Assigning {} to networkStandIn
// clears the answers as well as the calls, so a row that resets it must do so before its own
// settings.
struct Network : MultiplayerScreenCase {
    // The local network, chosen from the modem with one step forward. Its service reports itself starting while it
    // runs; a service that does not is started again.
    void onTheNetwork() {
        // Set before the screen is entered, so that no tick on the network finds the service idle
        // and starts it again.
        networkStandIn.syncAnswers[NetSyncOp::IsStarting] = 1;
        enter();
        change("BTR1");
    }
    // Each tick of the screen, as frames run them.
    void ticks(int count) { frames(count); }
    // The timer's hundredths of a second, moved on past a wait.
    static void wait(int32_t hundredths) { timerticks += hundredths; }
    // What was sent to every machine, by code.
    static std::vector<int32_t> sent() {
        std::vector<int32_t> codes;
        for (const NetCall& call : networkStandIn.callsOf(NetRoutine::SyncOp)) {
            if (call.op == static_cast<int32_t>(NetSyncOp::SendMessage)) codes.push_back(call.value);
        }
        return codes;
    }
    // Tells only that the routine was called at some time; neither its arguments nor its place
    // among the other calls is looked at.
    static bool calledGame(std::string_view routine) {
        for (const NetCall& call : networkStandIn.callsOf(NetRoutine::Game)) {
            if (call.game == routine) return true;
        }
        return false;
    }
    static std::string text(std::string_view id) { return std::string(FeWidget(screen(), id).text()); }
};

// ---------------------------------------------------------------------------------------------------------------------
// The connection modes.

struct ModeCase {
    const char* name;
    std::vector<const char*> steps;  // "BTL1" or "BTR1", from the modem
    NetConnectionKind kind;
    const char* shownObject;
    const char* hiddenObject;
};

// The modes form a ring: modem, local network, cable, and then the modem again. One step back from
// the modem and two steps forward thus both end at the cable.
const ModeCase kModeCases[] = {
    {"forward from the modem: the local network", {"BTR1"}, NetConnectionKind::LocalNetwork, "INIT", "DIAL"},
    {"back from the modem wraps to the cable", {"BTL1"}, NetConnectionKind::SerialCable, "SERL", "INIT"},
    {"forward twice: the cable", {"BTR1", "BTR1"}, NetConnectionKind::SerialCable, "SERL", "DIAL"},
    {"forward from the cable wraps to the modem", {"BTL1", "BTR1"}, NetConnectionKind::Modem, "DIAL", "SERL"},
    {"back from the network: the modem", {"BTR1", "BTL1"}, NetConnectionKind::Modem, "WAIT", "GAML"},
};

TEST_F(Network, EachModeStartsItsOwnConnectionAndShowsOnlyItsObjects) {
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.name);
        networkStandIn = {};
        networkStandIn.modems = {"Modem A"};
        messageBoxStandIn = {};
        // The settings file keeps the mode that the screen was left in; each row starts from none, on the modem.
        std::filesystem::remove("user/mltset.dat");
        enter();
        for (const char* step : c.steps) change(step);
        EXPECT_EQ(networkStandIn.connectionKind, c.kind);
        EXPECT_TRUE(shown(c.shownObject));
        EXPECT_FALSE(shown(c.hiddenObject));
        // Leaving the screen is what writes the settings file, so each row leaves here and the
        // next one deletes the file before it enters.
        FE_gotoscreen("title");
        frames();
    }
}

TEST_F(Network, TheNetworkModeStartsItsServiceUnderThePlayersNames) {
    onTheNetwork();
    EXPECT_TRUE(calledGame("NETGAME_settag"));
    EXPECT_TRUE(calledGame("NETGAME_setplayername"));
    const std::vector<int32_t> ops = networkStandIn.opsOf(NetRoutine::SyncOp);
    // Both searches give the first match. If no Stop was recorded, stop is the end of the list,
    // which is never before start, so the comparison below fails for a missing Stop as well as for
    // a late one.
    const auto stop = std::ranges::find(ops, static_cast<int32_t>(NetSyncOp::Stop));
    const auto start = std::ranges::find(ops, static_cast<int32_t>(NetSyncOp::Start));
    ASSERT_NE(start, ops.end()) << "the service started";
    EXPECT_LT(stop, start) << "after the old connection stopped";
}

// ---------------------------------------------------------------------------------------------------------------------
// Hosting.

TEST_F(Network, AHostsGameButtonsSwapTheGameListForThePlayers) {
    // The host's answer has to be in place before "INIT" is pressed, as the press is what asks for
    // the game.
    networkStandIn.hostSucceeds = true;
    onTheNetwork();
    change("INIT");
    EXPECT_FALSE(shown("BTL1"));
    EXPECT_FALSE(shown("BTR1"));
    EXPECT_FALSE(shown("GAML"));
    EXPECT_FALSE(enabled("GNAM"));
    EXPECT_FALSE(enabled("MNAM"));
    EXPECT_FALSE(enabled("INIT"));
    EXPECT_TRUE(shown("NAM2"));
    EXPECT_TRUE(shown("CHAT"));
    EXPECT_FALSE(enabled("JOIN"));
    EXPECT_FALSE(enabled("EJCT"));
    // The caption over the list changes with it: text 1329 while the players are listed, text 1328
    // while the games are, as the next case checks.
    EXPECT_EQ(text("GAMS"), KDLG_text(static_cast<LangString>(1329)));
}

// After a failed attempt "INIT" stays enabled, so the player can try again.
TEST_F(Network, AGameNotHostedShowsTheGameList) {
    networkStandIn.hostSucceeds = false;
    onTheNetwork();
    change("INIT");
    EXPECT_TRUE(shown("GAML"));
    EXPECT_TRUE(enabled("INIT"));
    EXPECT_EQ(text("GAMS"), KDLG_text(static_cast<LangString>(1328)));
}

// The number of players the network reports, and whether the start icon "IC03" must then be
// enabled.
struct PlayersCase {
    const char* name;
    int players;
    bool startOpen;
};

// The rows sit on both sides of the limit, 1 and 2, and add a fuller game of 8.
const PlayersCase kPlayersCases[] = {
    {"the host alone cannot start", 1, false},
    {"two players can start", 2, true},
    {"eight players can start", 8, true},
};

TEST_F(Network, TheStartOpensWithTwoPlayers) {
    for (const PlayersCase& c : kPlayersCases) {
        SCOPED_TRACE(c.name);
        networkStandIn = {};
        messageBoxStandIn = {};
        networkStandIn.hostSucceeds = true;
        networkStandIn.syncAnswers[NetSyncOp::IsMaster] = 1;
        std::vector<NameRecord> players;
        for (int n = 0; n < c.players; ++n) {
            // Names and extras are numbered from 0, so that no two records are alike: "Player 0"
            // with "0", "Player 1" with "1".
            players.push_back(player(formattext("Player %d", n).c_str(), formattext("%d", n).c_str()));
        }
        networkStandIn.newPlayers = players;
        onTheNetwork();
        change("INIT");
        // Pressing "INIT" opens the game; the tick after it brings the new players into the list
        // and sets the start icon.
        ticks(1);
        EXPECT_EQ(enabled("IC03"), c.startOpen);
        EXPECT_EQ(FeList(screen(), "NAM2").count(), c.players) << "a row for each player";
        FE_gotoscreen("title");
        frames();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Ejecting a player: only the master, only another player.

struct EjectCase {
    const char* name;
    int players;
    int selected;
    bool master;
    bool sends;
};

// The fourth row differs from the first only in master, which shows that the role alone stops the
// message.
const EjectCase kEjectCases[] = {
    {"the master ejects the second player", 2, 1, true, true},
    {"the master ejects the last of three", 3, 2, true, true},
    {"the master cannot eject himself", 2, 0, true, false},
    {"another machine cannot eject", 2, 1, false, false},
    {"the host alone has nobody to eject", 1, 0, true, false},
};

TEST_F(Network, OnlyTheMasterEjectsAndOnlyAnotherPlayer) {
    for (const EjectCase& c : kEjectCases) {
        SCOPED_TRACE(c.name);
        networkStandIn = {};
        messageBoxStandIn = {};
        networkStandIn.hostSucceeds = true;
        networkStandIn.syncAnswers[NetSyncOp::IsMaster] = c.master ? 1 : 0;
        std::vector<NameRecord> players;
        for (int n = 0; n < c.players; ++n) players.push_back(player(formattext("P%d", n).c_str(), "x"));
        networkStandIn.newPlayers = players;
        onTheNetwork();
        change("INIT");
        ticks(1);
        // Moving the cursor is not enough: the change message after it tells the screen that
        // another row was chosen.
        FeList(screen(), "NAM2").setCursor(c.selected);
        change("NAM2");
        // The button depends on the row alone, not on the role. With 2 players and row 1 it is
        // enabled for the master and for the other machine alike; the role counts only when it is
        // pressed.
        EXPECT_EQ(enabled("EJCT"), c.selected >= 1 && c.selected < c.players) << "the eject button";
        // Pressed in every row, also where the button is shut, so the rows that send nothing test
        // the answer to the press too.
        activate("EJCT");
        const std::vector<int32_t> codes = sent();
        // Looks for the code of exactly this row: 0x30001 for row 1, 0x30002 for row 2.
        const bool ejected = std::ranges::find(codes, kEject + c.selected) != codes.end();
        EXPECT_EQ(ejected, c.sends);
        FE_gotoscreen("title");
        frames();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The start: the master asks, and every machine goes on together once nobody is still joining.

TEST_F(Network, TheMastersStartWaitsAndIsSentOnce) {
    networkStandIn.hostSucceeds = true;
    networkStandIn.syncAnswers[NetSyncOp::IsMaster] = 1;
    networkStandIn.newPlayers = std::vector{player("Host", "1"), player("Guest", "2")};
    onTheNetwork();
    change("INIT");
    ticks(1);
    // If the icon were shut, the press would do nothing and the "not at once" check would pass for
    // the wrong reason.
    ASSERT_TRUE(enabled("IC03"));
    activate("IC03");
    ticks(1);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 0) << "not at once";
    // The start time is 50 hundredths after the press, and the start goes once the clock is past it.
    wait(50);
    ticks(1);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 0) << "not at the start time itself";
    wait(1);
    ticks(1);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 1) << "sent a hundredth later";
    // With the press at tick T, the start went at T + 51. The clock is now at T + 111, beyond
    // another 50, and two ticks run, so a start that was still pending would show as a second
    // code.
    wait(60);
    ticks(2);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 1) << "and only once";
}

// The waiting time is over well before the check, since 60 is more than 50, so only the pending
// join can hold the start back.
TEST_F(Network, TheStartWaitsForAMachineStillJoining) {
    networkStandIn.hostSucceeds = true;
    networkStandIn.syncAnswers[NetSyncOp::IsMaster] = 1;
    networkStandIn.pendingJoins = 1;
    networkStandIn.newPlayers = std::vector{player("Host", "1"), player("Guest", "2")};
    onTheNetwork();
    change("INIT");
    ticks(1);
    activate("IC03");
    wait(60);
    ticks(2);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 0);
    networkStandIn.pendingJoins = 0;
    // The clock is not moved again: the start is already due and goes on the first tick that finds
    // nobody joining.
    ticks(1);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 1) << "once the machine has joined";
}

// The same players and the same press as for the master. The wait of 60 passes the 50 of a real
// start, so an accepted press would have been sent by now.
TEST_F(Network, AnotherMachineCannotStart) {
    networkStandIn.hostSucceeds = true;
    networkStandIn.syncAnswers[NetSyncOp::IsMaster] = 0;
    networkStandIn.newPlayers = std::vector{player("Host", "1"), player("Guest", "2")};
    onTheNetwork();
    change("INIT");
    ticks(1);
    activate("IC03");
    wait(60);
    ticks(2);
    EXPECT_EQ(std::ranges::count(sent(), kStart), 0);
}

// ---------------------------------------------------------------------------------------------------------------------
// The messages between the machines.

TEST_F(Network, TheStartMessageClosesJoiningAndGoesToTheMainMenu) {
    onTheNetwork();
    networkStandIn.messages.push_back(kStart);
    ticks(2);
    EXPECT_TRUE(calledGame("NETGAME_closejoining"));
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
}

TEST_F(Network, AnEjectMessageAsksAboutThatPlayer) {
    networkStandIn.hostSucceeds = true;
    networkStandIn.newPlayers = std::vector{player("Host", "1"), player("Guest", "2"), player("Third", "3")};
    onTheNetwork();
    change("INIT");
    ticks(1);
    // Forgets any box shown while the game was being set up, so the last one below can only come
    // from the eject message.
    messageBoxStandIn = {};
    networkStandIn.messages.push_back(kEject + 2);
    ticks(1);
    ASSERT_FALSE(messageBoxStandIn.shown.empty());
    // Row 2 counted from 0 is the third record, "Third".
    EXPECT_NE(messageBoxStandIn.shown.back().text.find("Third"), std::string::npos) << "the player named";
    EXPECT_EQ(messageBoxStandIn.shown.back().reply, 6);
    EXPECT_TRUE(networkStandIn.messages.empty()) << "the message taken";
}

// No newPlayers are given, so the list stays empty after the join, and that is what makes the
// machine ask.
TEST_F(Network, AMachineWithoutPlayersAsksForTheirNames) {
    networkStandIn.joinSucceeds = true;
    networkStandIn.games = {{"Night game", 2}};
    onTheNetwork();
    ticks(1);
    FeList(screen(), "GAML").setCursor(0);
    change("GAML");
    change("JOIN");
    wait(201);  // past the next refresh
    ticks(1);
    EXPECT_EQ(std::ranges::count(sent(), kNamesWanted), 1);
}

// ---------------------------------------------------------------------------------------------------------------------
// The game list.

TEST_F(Network, TheGameListShowsEachGameWithItsPlayers) {
    networkStandIn.games = {{"Night game", 2}, {"Late kick-off", 5}};
    onTheNetwork();
    // A refresh comes only when the clock has passed its time, so 200 would still be too early and
    // 201 is the least that is sure to bring one.
    wait(201);
    ticks(1);
    EXPECT_EQ(FeList(screen(), "GAML").count(), 2);
    networkStandIn.games.push_back({"Third", 1});
    // This tick runs with the clock standing still, so the third game is known to the network but
    // not yet listed.
    ticks(1);
    EXPECT_EQ(FeList(screen(), "GAML").count(), 2) << "not again before two seconds have passed";
    wait(201);
    ticks(1);
    EXPECT_EQ(FeList(screen(), "GAML").count(), 3);
}

// ---------------------------------------------------------------------------------------------------------------------
// Names of letters or digits only.

struct NameCase {
    const char* typed;
    bool taken;
};

// One letter or digit anywhere is enough, so the space in "a b" does no harm, while blanks or
// punctuation alone are refused.
const NameCase kNameCases[] = {
    {"Night", true}, {"7", true}, {"a b", true}, {"   ", false}, {"--!", false}, {".", false},
};

TEST_F(Network, ANameWithoutALetterOrDigitIsRefused) {
    onTheNetwork();
    const std::string before = FeEditField(screen(), "GNAM").text();
    for (const NameCase& c : kNameCases) {
        SCOPED_TRACE(c.typed);
        // Read again for each row, because an accepted name becomes the stored one. After "Night",
        // "7" and "a b" the refused rows must all bring back "a b".
        const std::string stored = FeEditField(screen(), "GNAM").text();
        FeEditField(screen(), "GNAM").setText(c.typed);
        // 13 is the Enter key's character. setText only fills the field; this message is what
        // makes the screen judge the text.
        change("GNAM", 13);
        EXPECT_EQ(FeEditField(screen(), "GNAM").text(), c.taken ? std::string(c.typed) : stored);
    }
    // The screen offered a name of its own before anything was typed.
    EXPECT_FALSE(before.empty());
}

TEST_F(Network, EscapeShowsTheStoredNameAgain) {
    onTheNetwork();
    const std::string stored = FeEditField(screen(), "MNAM").text();
    FeEditField(screen(), "MNAM").setText("Somebody else");
    // 27 is the Escape character: the typed text is given up and the field shows its former name.
    change("MNAM", 27);
    EXPECT_EQ(FeEditField(screen(), "MNAM").text(), stored);
}

// ---------------------------------------------------------------------------------------------------------------------
// The cable's port and the modem, each stepped within its range.

struct PortCase {
    const char* name;
    std::vector<const char*> steps;
    int32_t port;  // 0..7, for "COM 1" to "COM 8"
};

// Ports run 0 to 7 in a ring: "AR01" from 0 gives 7, and "AR02" from 7 gives 0.
const PortCase kPortCases[] = {
    {"as found", {}, 0},
    {"down from the first wraps to the eighth", {"AR01"}, 7},
    {"up from the eighth wraps to the first", {"AR01", "AR02"}, 0},
    {"up twice", {"AR02", "AR02"}, 2},
};

TEST_F(Network, TheCablesPortStepsThroughEightPorts) {
    for (const PortCase& c : kPortCases) {
        SCOPED_TRACE(c.name);
        networkStandIn = {};
        messageBoxStandIn = {};
        // The port is kept in this file between visits, so without the removal a row would begin
        // at the port where the last one ended.
        std::filesystem::remove("user/mltset.dat");
        enter();
        change("BTL1");  // the cable
        for (const char* step : c.steps) change(step);
        change("SERL");
        // No port has the value -1, so a press of "SERL" that sets none fails every row. If
        // several are set, the last one counts.
        int32_t opened = -1;
        for (const NetCall& call : networkStandIn.callsOf(NetRoutine::SyncOp)) {
            if (call.op == static_cast<int32_t>(NetSyncOp::SetSerialPort)) opened = call.value;
        }
        EXPECT_EQ(opened, c.port);
        FE_gotoscreen("title");
        frames();
    }
}

// Three steps up from port 0 give port 3, and leaving for "title" stores it.
TEST_F(Network, TheCablesPortIsKeptForTheNextVisit) {
    enter();
    change("BTL1");
    change("AR02");
    change("AR02");
    change("AR02");
    FE_gotoscreen("title");
    frames();
    // Drops the first visit's calls, so the port found below was set by the second visit.
    networkStandIn = {};
    enter();
    // Pressed without "BTL1" first, since the screen should open in the cable mode it was left in.
    change("SERL");
    int32_t opened = -1;
    for (const NetCall& call : networkStandIn.callsOf(NetRoutine::SyncOp)) {
        if (call.op == static_cast<int32_t>(NetSyncOp::SetSerialPort)) opened = call.value;
    }
    EXPECT_EQ(opened, 3) << "the settings file keeps the mode and the port";
}

// With no modem to choose, the arrows that step through the modems are shut along with the two
// call buttons.
TEST_F(Network, WithoutAModemTheModemButtonsAreShut) {
    networkStandIn.modems = {};
    enter();
    EXPECT_FALSE(enabled("DIAL"));
    EXPECT_FALSE(enabled("WAIT"));
    EXPECT_FALSE(enabled("ARRL"));
    EXPECT_FALSE(enabled("ARRR"));
}

TEST_F(Network, WithAModemItCanWaitForACall) {
    networkStandIn.modems = {"Modem A", "Modem B", "Modem C"};
    enter();
    EXPECT_TRUE(enabled("WAIT"));
    // The modems are a ring too: with three of them, one step down from index 0 gives index 2.
    change("ARRL");  // from the first modem down to the last
    change("WAIT");
    const std::vector<NetCall> calls = networkStandIn.callsOf(NetRoutine::SetModem);
    ASSERT_FALSE(calls.empty());
    // The modem is passed as its index in the list, so 2 is "Modem C".
    EXPECT_EQ(calls.back().value, 2);
    EXPECT_FALSE(calls.back().text.has_value()) << "no number: this machine answers";
    change("ARRR");
    change("WAIT");
    EXPECT_EQ(networkStandIn.callsOf(NetRoutine::SetModem).back().value, 0) << "up from the last wraps to the first";
}

}  // namespace
