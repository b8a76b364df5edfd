/*
 * Keeps this machine's name record, the table of names by machine id and the sync value, and turns
 * session events into notices and control resets. The session callback may run on a network
 * thread, so it only posts notices and sets atomic flags; pollNotices does the resets later on the
 * main thread. A posted notice goes out through pollNotices, comes back through finishFrame and
 * then waits for TakeNotice, and ShowNotice turns its code into text. Init has to run before a
 * session, because it registers that callback.
 */
#include "game/net/net_match.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include "game/data/language_strings.h"
#include "game/match/engine/random.h"
#include "game/net/host.h"
#include "game/net/net_sync.h"
#include "game/net/notices.h"
#include "game/net/start_up_exchange.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"

namespace {

constexpr int32_t kFirstButton = 1;

struct NetMatchState {
    NameRecord own;
    std::array<NameRecord, kMaxMachines> names;
    uint8_t syncValue = 0;
};

NetMatchState netmatch;

// The session's news comes on the network's threads, and the controls belong to the main thread.
std::atomic<bool> ownRecordResetDue = false;
std::atomic<bool> portResetDue = false;

// Runs with the network lock held, which postNotice takes again, so the lock must allow re-entry
// by its own thread. With the multiplayer screen open only the loss of the master is worth a
// notice; in a match any loss is. Machine 3 gives code 0x80040003: sign bit, kind 4, id 3.
int32_t onMachineLost(int32_t machine) {
    const bool screenOpen = netHostMultiplayerScreenOpen();
    if (!NETSYNC_isactive()) ownRecordResetDue = true;
    if (!screenOpen || machine == kMasterMachine) postNotice(netNoticeCode(NetNoticeKind::MachineLeft, machine));
    return !screenOpen;
}

int32_t onSyncLost() {
    ownRecordResetDue = true;
    portResetDue = true;
    postNotice(netNoticeCode(NetNoticeKind::SyncLost));
    return 1;
}

// The answer to LastMachineLost is 0 while the multiplayer screen is open, so a host whose last
// guest leaves there can go on hosting. Joins are accepted only while that screen is idle with no
// overlay above it. Channel falls through to 0, which puts all machines on the same channel.
int32_t answerSession(NetSessionQuery query, int32_t value) {
    switch (query) {
        case NetSessionQuery::LastMachineLost: return !netHostMultiplayerScreenOpen();
        case NetSessionQuery::MachineLost: return onMachineLost(value);
        case NetSessionQuery::SyncLost: return onSyncLost();
        case NetSessionQuery::AcceptJoins: return netHostMultiplayerScreenIdle() && !netHostOverlayOnTop();
        case NetSessionQuery::InFrontEnd: return !netHostInPauseMenus();
        case NetSessionQuery::Channel: break;
    }
    return 0;
}

void leaveNetworkGame() {
    NETSYNC_op(NetSyncOp::Stop);
    CTRL_resetports();
}

void pollNotices() {
    // exchange reads and clears the flag in one step, so a request that a network thread makes
    // just afterwards is kept for the next poll.
    if (ownRecordResetDue.exchange(false)) CTRL_op(ControlsOp::ResetOwnRecord);
    if (portResetDue.exchange(false)) CTRL_resetports();

    // A machine that has lost its master must become its own again, or no frame would ever reach it.
    const std::optional<int32_t> repeated = repeatNotice();
    if (repeated && netNoticeKind(*repeated) == NetNoticeKind::MachineLeft && !NETSYNC_isactive() &&
        NETSYNC_op(NetSyncOp::IsStarting)) {
        leaveNetworkGame();
    }
}

// Without an open screen the notice is dropped, not kept for later. The machine id is checked
// before it indexes the name table, and the lost machine's port is flushed so that its last
// controls do not linger.
void showNotice(int32_t code) {
    if (!netHostScreenOpen()) return;
    const NetNoticeKind kind = netNoticeKind(code);
    const int32_t machine = netNoticeMachine(code);
    if (kind == NetNoticeKind::MachineLeft && isMachineId(machine)) {
        CTRL_flushport(machine);
        return netHostShowNotice(KDLG_format(LangString::MachineLeftGame, netmatch.names[machine].name.view()));
    }
    if (kind == NetNoticeKind::SyncLost) leaveNetworkGame();
    netHostShowNotice(
        KDLG_text(kind == NetNoticeKind::VersionMismatch ? LangString::VersionsDiffer : LangString::NetworkSyncLost));
}

bool controlsOwnedHere() {
    return CTRL_op(ControlsOp::OwnRecord) == NETSYNC_ownid();
}

// At most one notice is collected here, so several that arrive together take several frames to
// reach the incoming list.
void finishFrame() {
    NETSYNC_op(NetSyncOp::FrameTick, netmatch.syncValue);
    collectNotice();
}

void initMatchLayer() {
    netmatch = {};
    flushNotices();
    NETSYNC_setsessioncallback(answerSession);
}

}  // namespace

int32_t NETM_op(NetMatchOp op, int32_t value) {
    switch (op) {
        case NetMatchOp::ControlsOwnedHere: return controlsOwnedHere();
        case NetMatchOp::ControlsOfMasterOrHere:
            return controlsOwnedHere() || CTRL_op(ControlsOp::OwnRecord) == kMasterMachine;
        // While the multiplayer screen is open the generator is not called at all, so its sequence
        // does not advance there.
        case NetMatchOp::RandomNumber: return netHostMultiplayerScreenOpen() ? 0 : gamerandom();
        case NetMatchOp::PeekNotice: return peekNotice();
        case NetMatchOp::NoticeCount: return countNotices();
        case NetMatchOp::TakeNotice: return takeNotice();
        case NetMatchOp::ShowNotice: showNotice(value); return 1;

        case NetMatchOp::Init: initMatchLayer(); break;
        case NetMatchOp::Exit:
        case NetMatchOp::FlushNotices: flushNotices(); break;
        case NetMatchOp::StartUpExchange: runStartUpExchange(); break;
        // The cast keeps the low byte: 300 is stored as 44.
        case NetMatchOp::SetSyncValue: netmatch.syncValue = static_cast<uint8_t>(value); break;
        case NetMatchOp::PollNotices: pollNotices(); break;
        case NetMatchOp::FrameBookkeeping: finishFrame(); break;
        case NetMatchOp::MatchPrepared: break;
    }
    return 0;
}

NameRecord NETM_ownrecord() {
    return netmatch.own;
}

void NETM_setownrecord(const NameRecord& record) {
    netmatch.own = record;
}

NameRecord NETM_slotrecord(int32_t slot) {
    return isMachineId(slot) ? netmatch.names[slot] : NameRecord{};
}

void NETM_setslotrecord(int32_t slot, const NameRecord& record) {
    if (isMachineId(slot)) netmatch.names[slot] = record;
}

// Bulk blocks do not come back to their sender, so the master simply keeps its own bytes. The
// others receive into a separate buffer and copy only when the length is exact; a short block, or
// none, therefore leaves the caller's data whole.
bool NETM_shareblock(std::span<uint8_t> block) {
    if (!NETSYNC_isactive()) return false;
    if (NETSYNC_ismaster()) return NETSYNC_sendbulk(block);
    std::vector<uint8_t> masters(block.size());
    if (NETSYNC_waitbulk(masters) != block.size()) return false;
    std::ranges::copy(masters, block.begin());
    return true;
}

// Only the machine whose controls drive the menus stops the game. The callback is cleared and the
// own record reset whatever the answer was.
void NETM_answerhandler(int32_t answer) {
    if (answer == kFirstButton && controlsOwnedHere()) NETSYNC_op(NetSyncOp::Stop);
    netHostClearAnswerCallback();
    CTRL_op(ControlsOp::ResetOwnRecord);
}
