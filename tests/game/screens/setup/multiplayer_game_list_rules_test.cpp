// The local network half of the multiplayer screen, driven as a player and the other machines drive it: when the
// game and player lists are refreshed, when a stalled service is started again, when a game can be joined, and what
// an eject that names this machine does. The start and who may start are Network's cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/multiplayer_files.h"
#include "lib/win/core/timer.h"
#include "tests/game/screens/setup/multiplayer_screen_case.h"

namespace {

constexpr int32_t kEntryTick = 1000;
constexpr int32_t kEjectCode = 0x30000;
constexpr int32_t kNamesWantedCode = 0x10000;

NameRecord player(const char* name, const char* extra) {
    NameRecord record;
    record.name.assign(name);
    record.extra.assign(extra);
    return record;
}

int32_t callsTo(const char* routine) {
    const auto games = networkStandIn.callsOf(NetRoutine::Game);
    return static_cast<int32_t>(
        std::count_if(games.begin(), games.end(), [routine](const NetCall& call) { return call.game == routine; }));
}

int32_t sentNamesWanted() {
    const auto sync = networkStandIn.callsOf(NetRoutine::SyncOp);
    return static_cast<int32_t>(std::ranges::count(sync, syncCall(NetSyncOp::SendMessage, kNamesWantedCode)));
}

// The small layout's lists have no format to read their texts back by, so a case counts their items.
int32_t listed(std::string_view list) {
    return FeList(MultiplayerScreenCase::screen(), FeName(list)).count();
}

struct MultiplayerGameList : MultiplayerScreenCase {
    // Enters at a known tick and steps from the modem to the local network, whose service then runs.
    // The settings that an earlier row's screen stored on leaving would start this one in the local network's mode,
    // which the step below would pass: they are forgotten once that screen has gone.
    void enterNetwork(int32_t tick = kEntryTick) {
        FE_gotoscreen("title");
        frames();
        std::filesystem::remove(std::filesystem::path("user") / kMultiplayerSettingsFile);
        timerticks = tick;
        enter();
        change("BTR1");
        networkStandIn.syncAnswers[NetSyncOp::IsStarting] = 1;
        networkStandIn.calls.clear();
    }
    void runAt(int32_t tick) {
        timerticks = tick;
        frames(1);
    }
};

// The lists are refreshed once the clock has passed the next refresh, and then not for another 200 ticks.
// Unlike Network.TheGameListShowsEachGameWithItsPlayers, which counts the rows that a refresh brings, this pins the
// refresh's time at its edges: none at the time itself, one a tick past it, and 200 and 201 ticks on.
TEST_F(MultiplayerGameList, RefreshesTheGameListOnlyAfterItsTimeHasPassed) {
    enterNetwork();
    runAt(kEntryTick);
    EXPECT_EQ(callsTo("NETGAME_refreshgames"), 0) << "at the refresh time itself";
    runAt(kEntryTick + 1);
    EXPECT_EQ(callsTo("NETGAME_refreshgames"), 1) << "a tick past it";
    runAt(kEntryTick + 1 + 200);
    EXPECT_EQ(callsTo("NETGAME_refreshgames"), 1) << "200 ticks on, the next time is not yet passed";
    runAt(kEntryTick + 1 + 201);
    EXPECT_EQ(callsTo("NETGAME_refreshgames"), 2) << "201 ticks on";
}

TEST_F(MultiplayerGameList, OnlyTheNetworkModeRefreshesTheGameList) {
    timerticks = kEntryTick;
    enter();  // the modem
    networkStandIn.calls.clear();
    runAt(kEntryTick + 1);
    EXPECT_EQ(callsTo("NETGAME_refreshgames"), 0);
    EXPECT_EQ(sentNamesWanted(), 0);
    const auto ops = networkStandIn.opsOf(NetRoutine::SyncOp);
    EXPECT_EQ(std::ranges::count(ops, static_cast<int32_t>(NetSyncOp::Start)), 0)
        << "the modem's connection is not started again by the refresh";
}

// A service that is neither starting nor holding a notice is started again at a refresh; either alone keeps it. The
// screen stays open from row to row, so each row starts later than the last one's next refresh.
TEST_F(MultiplayerGameList, RestartsTheServiceOnlyWhenNeitherStartingNorHoldingANotice) {
    const struct {
        const char* name;
        int32_t starting;
        int32_t notices;
        bool restarts;
    } cases[] = {
        {"idle and no notice", 0, 0, true},
        {"still starting", 1, 0, false},
        {"a notice waits", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        networkStandIn = {};
        messageBoxStandIn = {};
        const int32_t entry = kEntryTick + 1000 * static_cast<int32_t>(&c - cases);
        enterNetwork(entry);
        networkStandIn.syncAnswers[NetSyncOp::IsStarting] = c.starting;
        networkStandIn.matchAnswers[NetMatchOp::NoticeCount] = c.notices;
        runAt(entry + 1);
        const auto ops = networkStandIn.opsOf(NetRoutine::SyncOp);
        ASSERT_NE(std::ranges::count(ops, static_cast<int32_t>(NetSyncOp::IsStarting)), 0) << "no refresh came";
        const auto stop = std::find(ops.begin(), ops.end(), static_cast<int32_t>(NetSyncOp::Stop));
        const bool restarted =
            stop != ops.end() && std::find(stop, ops.end(), static_cast<int32_t>(NetSyncOp::Start)) != ops.end();
        EXPECT_EQ(restarted, c.restarts);
    }
}

// "Join" opens only while a listed game is chosen; a choice that the list no longer holds is dropped for good.
// Unlike NetworkScreenTest.AChosenGameThatEndsCanNoLongerBeJoined, where a real host leaves its game, here only the
// list changes: join is shut with games listed and none chosen, and a dropped choice stays dropped when the game comes
// back.
TEST_F(MultiplayerGameList, JoinOpensOnlyForAChosenGameThatIsStillListed) {
    enterNetwork();
    runAt(kEntryTick + 1);
    EXPECT_FALSE(enabled("JOIN")) << "no game listed";

    networkStandIn.games = {{"Harbour", 2}, {"Ridge", 3}};
    runAt(kEntryTick + 202);
    EXPECT_EQ(listed("GAML"), 2);
    EXPECT_FALSE(enabled("JOIN")) << "games listed, none chosen";
    EXPECT_FALSE(enabled("JONT"));

    FeList(screen(), FeName("GAML")).setCursor(1);
    change("GAML");
    EXPECT_TRUE(enabled("JOIN")) << "the second game chosen, refreshed at once";
    EXPECT_TRUE(enabled("JONT"));

    networkStandIn.games = {{"Harbour", 2}};
    runAt(kEntryTick + 403);
    EXPECT_FALSE(enabled("JOIN")) << "the chosen game has gone from the list";

    networkStandIn.games = {{"Harbour", 2}, {"Ridge", 3}};
    runAt(kEntryTick + 604);
    EXPECT_FALSE(enabled("JOIN")) << "the dropped choice does not come back with the game";
}

// A machine in a game, here the one that hosts it, that has nobody in its list asks the others for their names at each
// refresh; the chat opens with two players.
// Unlike Network.AMachineWithoutPlayersAsksForTheirNames, which joins a game and sees one call, this host goes on
// until its players are listed, and then asks no more.
TEST_F(MultiplayerGameList, AHostingMachineAsksForNamesUntilItHasPlayersAndChatsWithTwo) {
    enterNetwork();
    networkStandIn.hostSucceeds = true;
    change("INIT");
    networkStandIn.calls.clear();
    runAt(kEntryTick + 1);
    EXPECT_EQ(sentNamesWanted(), 1) << "no players yet";
    EXPECT_EQ(callsTo("NETGAME_refreshgames"), 0) << "a machine in a game lists players, not games";

    networkStandIn.newPlayers = std::vector{player("Ana", "a"), player("Bo", "b")};
    networkStandIn.calls.clear();
    runAt(kEntryTick + 2);
    EXPECT_EQ(listed("NAM2"), 2);
    runAt(kEntryTick + 202);
    EXPECT_TRUE(shown("CHT1"));
    EXPECT_EQ(sentNamesWanted(), 0) << "players listed: no names asked for";
}

// Unlike NetworkScreenTest's two machines, which play one eject through, each row here takes one confirmation alone.
// An eject that another machine confirms names a player; only a machine that is not the master, and whose own
// record is that player's, leaves the game. Every confirmation shuts the eject button.
TEST_F(MultiplayerGameList, AConfirmedEjectRemovesOnlyTheEjectedMachine) {
    const struct {
        const char* name;
        bool master;
        int32_t ejected;
        bool leaves;
    } cases[] = {
        {"this machine ejected by the master", false, 1, true},
        {"another player ejected", false, 2, false},
        {"the master never ejects itself", true, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        networkStandIn = {};
        messageBoxStandIn = {};
        enterNetwork();
        networkStandIn.syncAnswers[NetSyncOp::IsMaster] = c.master ? 1 : 0;
        networkStandIn.hostSucceeds = true;
        networkStandIn.ownPlayer = player("Bo", "me");
        change("INIT");
        networkStandIn.newPlayers = std::vector{player("Ana", "host"), player("Bo", "me"), player("Cy", "c")};
        runAt(kEntryTick + 1);
        ASSERT_EQ(listed("NAM2"), 3);
        networkStandIn.messages.push_back(kEjectCode + c.ejected);
        runAt(kEntryTick + 2);
        ASSERT_FALSE(messageBoxStandIn.shown.empty());
        EXPECT_EQ(messageBoxStandIn.shown.back().reply, 6) << "the question comes first";
        const size_t boxes = messageBoxStandIn.shown.size();
        answer(6, FeAnswer::Yes);
        EXPECT_FALSE(enabled("EJCT"));
        if (c.leaves) {
            ASSERT_EQ(messageBoxStandIn.shown.size(), boxes + 1);
            EXPECT_EQ(messageBoxStandIn.shown.back().text, KDLG_text(LangString::YouWereEjected));
            EXPECT_EQ(messageBoxStandIn.shown.back().kind, FeBoxKind::Ok);
            EXPECT_EQ(messageBoxStandIn.shown.back().reply, 7);
            EXPECT_EQ(listed("NAM2"), 0);
            EXPECT_TRUE(shown("GAML")) << "back to the game list";
        } else {
            EXPECT_EQ(messageBoxStandIn.shown.size(), boxes);
            EXPECT_EQ(listed("NAM2"), 3);
        }
    }
}

// A machine without a player list asks for the names; only the master answers, with its next exchange.
TEST_F(MultiplayerGameList, OnlyTheMasterAnswersACallForTheNames) {
    for (const bool master : {true, false}) {
        SCOPED_TRACE(master ? "the master" : "another machine");
        networkStandIn = {};
        messageBoxStandIn = {};
        enterNetwork();
        networkStandIn.syncAnswers[NetSyncOp::IsMaster] = master ? 1 : 0;
        networkStandIn.messages.push_back(kNamesWantedCode);
        runAt(kEntryTick);
        EXPECT_TRUE(networkStandIn.messages.empty()) << "the call is taken either way";
        const auto games = networkStandIn.callsOf(NetRoutine::Game);
        const bool answered = std::ranges::any_of(
            games, [](const NetCall& call) { return call.game == "NETGAME_setnameschanged" && call.value == 1; });
        EXPECT_EQ(answered, master);
    }
}

}  // namespace
