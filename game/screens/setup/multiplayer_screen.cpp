/*
 * Runs the multiplayer screen, where a player connects by modem, local network or cable. Entry
 * loads the saved settings and directory, fills the lists and calls reset, which puts the objects
 * and the network service into the state of the chosen mode. From then on ticks refresh the lists
 * of games and players and take messages from the other machines, while presses and answered
 * questions change the shared state object. A modem or cable connection is tried when a timed box
 * closes, through a chain of callbacks. Leaving saves the settings and clears the state.
 */
#include "game/screens/setup/multiplayer_screen.h"

#include <atomic>
#include <cctype>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/chat_box.h"
#include "game/fe/objects/list_box.h"
#include "game/fe/objects/text_entry.h"
#include "game/fe/objects/widgets.h"
#include "game/net/net_game.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/multiplayer_files.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "lib/cmn/core/text_format.h"
#include "lib/win/core/key_codes.h"
#include "lib/win/core/timer.h"

namespace {

// Stands for no game, player, entry or column; the valid ones count from 0.
constexpr int32_t kNone = -1;
constexpr int32_t kMaxModems = 10;
constexpr int32_t kRefreshTicks = 200;  // of the timer, 100 a second
// Half a second passes between the press of the start button and the start message.
constexpr int32_t kStartDelayTicks = 50;
constexpr uint32_t kConnectionWaitTicks = 10;

// Messages between the machines on this screen: a kind in the top half, a player below.
constexpr int32_t kMessageKindMask = 0x7FFF0000;
constexpr int32_t kNamesWanted = 0x10000;
constexpr int32_t kStartMatch = 0x20000;
// The player is added to the kind: ejecting player 2 sends 0x30002, from which the kind mask gives
// 0x30000 and the player mask 2.
constexpr int32_t kEjectPlayer = 0x30000;
constexpr int32_t kPlayerMask = 0xFF;

// What a field or the directory hears from its keys.
constexpr int32_t kFocusLeft = 50;
constexpr int32_t kClick = static_cast<int32_t>(kFeInputClick);

// The number goes out with a question and comes back with its answer, which is how one handler
// tells the boxes apart. Each question on this screen needs a number of its own.
enum class Reply : int32_t {
    Quit = 0,
    MainMenu = 1,
    SaveDirectory = 2,
    DirectorySaved = 3,
    DeleteEntry = 4,
    LeaveGame = 5,
    Eject = 6,
    Ejected = 7,
    Connected = 9,
    Failed = 10,
    LeaveNetworkGame = 11,
};

// The position of the cell in a directory row, as the list counts its columns.
enum class Column { Name = 0, Number = 1 };

// What a connection mode needs: its name in the mode list, the kind given to the network and the
// objects that belong to it. An object may stand in more than one row, as DOTS does, because reset
// hides the other modes' objects before it shows its own.
struct ModeRow {
    LangString name;
    NetConnectionKind kind;
    std::initializer_list<std::string_view> objects;
};
// The directory's edit button is listed with the modem's objects, so that it goes with the directory.
const std::array<ModeRow, kConnectionModeCount> kModes = {{
    {LangString::ModemConnection, NetConnectionKind::Modem, {"DIAL", "DILT", "WAIT", "WATT", "NAME", "NAML", "NUMB",
                                                             "SLST", "ARRL", "ARRR", "MODM", "MDTP", "MOBR", "ENAM",
                                                             "ENUM", "SAVE", "SAVT", "DELE", "DELT", "EDTB", "DOTS"}},
    {LangString::NetworkConnection,
     NetConnectionKind::LocalNetwork,
     {"GAME", "GNAM", "GBAR", "INIT", "INTT", "JOIN", "JONT", "EJCT", "EJTT", "GAMS", "SLST", "CHAT", "CHT1", "CHTB",
      "GAML", "NAM2", "SLS2", "SLS3", "DOTS"}},
    {LangString::CableConnection,
     NetConnectionKind::SerialCable,
     {"SERL", "SERT", "AR01", "AR02", "COMP", "CMPT", "CMBR"}},
}};

// Everything that lasts for one visit to the screen. The selections are row numbers, so they have
// to be checked against the current length of their list before use. The screen pointer is null
// while the screen is closed.
struct MultiplayerScreen {
    int32_t nextRefresh = 0;
    int32_t startTime = 0;
    bool joined = false;
    int32_t modem = 0;
    int32_t modemCount = 0;
    int32_t selectedGame = kNone;
    int32_t selectedPlayer = kNone;
    bool directoryChanged = false;
    bool editMode = false;
    int32_t selectedEntry = kNone;
    int32_t editColumn = kNone;
    bool editing = false;
    std::vector<ListedNetGame> games;
    std::vector<NameRecord> players;
    MultiplayerSettings settings;
    PhoneDirectory directory{};
    FEScreen* screen = nullptr;
    bool startSent = false;
};
MultiplayerScreen mlt;

// The network asks for these from its own threads.
std::atomic<bool> screenOpen = false;
// Set by the start button and cleared on the next entry; while it is set the screen does not count
// as idle.
std::atomic<bool> startPending = false;

int32_t now() {
    return timerticks.load();
}

// Wraps at both ends for steps of one: of 8 ports, 7 plus 1 gives 0 and 0 minus 1 gives 7.
int32_t stepWithin(int32_t value, int32_t step, int32_t count) {
    value += step;
    if (value >= count) return 0;
    return value < 0 ? count - 1 : value;
}

// Gives an empty widget when no screen is open, so that a null screen is not dereferenced.
FeWidget object(FeName name) {
    return mlt.screen ? FeWidget(*mlt.screen, name) : FeWidget();
}
FeList list(FeName name) {
    return FeList(object(name).object());
}

void notify(LangString text, Reply reply, FeBoxKind kind = FeBoxKind::Ok) {
    FEMSG_show(mlt.screen, KDLG_text(text), {.kind = kind, .reply = static_cast<int32_t>(reply)});
}

// The rows of kModes must stand in the order of ConnectionMode, because the mode is used as the
// index.
const ModeRow& currentMode() {
    return kModes[static_cast<size_t>(mlt.settings.mode)];
}

// Player 0 never counts, and neither does anybody in a list of one, so slot 0 cannot be chosen for
// ejection.
bool isOtherPlayer(int32_t player) {
    return mlt.players.size() > 1 && player > 0 && player < static_cast<int32_t>(mlt.players.size());
}
bool isEntry(int32_t entry) {
    return entry >= 0 && entry < kPhoneEntryCount;
}

// The old item loses its mark and the list's cursor gets it.
int32_t followSelection(const FeList& items, int32_t old, int32_t count) {
    // The list may have become shorter since the old row was marked, so the row is checked before
    // its mark is removed.
    if (old >= 0 && old < count) items.setStatus(old, FeItemStatus::Depressed, false);
    const int32_t selected = items.cursor();
    if (selected < 0 || selected >= count) return kNone;
    items.setStatus(selected, FeItemStatus::Depressed);
    return selected;
}

// The buttons follow the selection alone; whether this machine is the master is checked when the
// eject button is pressed.
void updateEjectButtons() {
    const bool may = isOtherPlayer(mlt.selectedPlayer);
    object("EJCT").enable(may);
    object("EJTT").enable(may);
}

// Joining swaps the game list and the mode arrows for the player list and the chat, and freezes
// the names. The join and eject buttons start disabled in both states: refreshGames enables the
// first pair when a game is selected, updateEjectButtons the second.
void updateGameButtons() {
    for (const char* id : {"BTL1", "BTR1", "GAML"}) object(id).show(!mlt.joined);
    for (const char* id : {"GNAM", "MNAM", "INIT", "INTT"}) object(id).enable(!mlt.joined);
    for (const char* id : {"NAM2", "CHAT", "CHT1"}) object(id).show(mlt.joined);
    for (const char* id : {"JOIN", "JONT", "EJCT", "EJTT"}) object(id).disable();
    object("GAMS").setText(mlt.joined ? LangString::PlayersInGame : LangString::GamesToJoin);
}

// The order of the tests matters: the entry is known to be valid before its number is looked up.
void updateDialButton() {
    const bool may =
        isEntry(mlt.selectedEntry) && mlt.modemCount > 0 && isDialable(mlt.directory[mlt.selectedEntry].number.view());
    object("DIAL").enable(may);
}

void giveOwnRecord() {
    NETGAME_settag(mlt.settings.gameName.view());
    NETGAME_setplayername(mlt.settings.player.name.view());
    NETM_setownrecord(mlt.settings.player);
}

// Brings the screen and the network back to the start of the current mode, whatever was going on
// before. It is used on entry, on a change of mode, after a failed connection and when a game is
// left. Only the local network is started at once; modem and cable wait until the player asks for
// a connection.
void reset() {
    INDEV_holdpointer(false);
    for (const ModeRow& mode : kModes) {
        if (&mode == &currentMode()) continue;
        for (const std::string_view id : mode.objects) object(id).hide();
    }
    mlt.joined = false;
    mlt.selectedGame = kNone;
    mlt.selectedPlayer = kNone;
    object("GNAM").enable();
    object("MNAM").enable();
    object("IC03").disable();
    for (const std::string_view id : currentMode().objects) object(id).show();
    // The service is stopped before its kind changes, and is started again further down for the
    // local network only.
    NETSYNC_op(NetSyncOp::Stop);
    NETSYNC_setconnectionkind(currentMode().kind);
    // An open cell is closed without storing its text, unlike in the screen's own stopEditing.
    list("NAML").stopEditing();
    mlt.editing = false;
    switch (mlt.settings.mode) {
        case ConnectionMode::Modem:
            // The loop above has just shown all the modem's objects, so the two edit marks, which
            // belong to an open cell, are hidden again.
            object("ENAM").hide();
            object("ENUM").hide();
            if (mlt.modemCount == 0) {
                for (const char* id : {"DIAL", "WAIT", "ARRR", "ARRL"}) object(id).disable();
            }
            break;
        case ConnectionMode::LocalNetwork:
            updateGameButtons();
            giveOwnRecord();
            NETSYNC_op(NetSyncOp::Start);
            break;
        case ConnectionMode::SerialCable: break;
    }
}

// In local network mode reset has already started the service, but the names may have been edited
// since. They are handed over again before the restart.
void prepareToHostOrJoin() {
    giveOwnRecord();
    NETSYNC_op(NetSyncOp::Stop);
    NETSYNC_op(NetSyncOp::Start);
}

// The box of a connection attempt ends by itself; then this decides how it went.
void clearCallback(FeAnswer) {
    FEMSG_setcallback(nullptr);
}

// Runs when the player closes the box that reports the connection. It sends the screen a Yes to
// Connected, and the answer handler then goes to the main menu.
void goOnWhenConnected(FeAnswer) {
    FEMSG_setcallback(nullptr);
    FE_sendscreen(mlt.screen, FeMsg::Answer, static_cast<int32_t>(Reply::Connected), FeAnswer::Yes);
}

void checkConnection(FeAnswer) {
    // A screen closed meanwhile has nobody to tell.
    if (!screenOpen) return FEMSG_setcallback(nullptr);
    // The player may have changed the name since the screen opened, so the record is handed over
    // right before the attempt.
    NETM_setownrecord(mlt.settings.player);
    if (NETSYNC_op(NetSyncOp::Establish) != 0) {
        // The callback has to be in place before the next box is shown, since it is to run when
        // that box closes.
        FEMSG_setcallback(goOnWhenConnected);
        NETM_op(NetMatchOp::FlushNotices);
        return notify(LangString::Connected, Reply::Connected);
    }
    // Replaces this function as the callback, so that closing the failure box does not try the
    // connection again.
    FEMSG_setcallback(clearCallback);
    reset();
    notify(LangString::ConnectionFailed, Reply::Failed);
}

// Nothing is connected here. The box with the text closes after its time-out, and its callback
// then makes the attempt, so the player has the text in view first.
void waitForConnection(LangString text) {
    FEMSG_setcallback(checkConnection);
    FEMSG_show(mlt.screen, KDLG_text(text), {.kind = FeBoxKind::Timed, .timeOut = kConnectionWaitTicks});
}

void refreshPlayers() {
    const std::optional<std::vector<NameRecord>> players = NETGAME_exchangenames();
    // No value means there is no list to take over, and the old one stays. An empty list is a
    // different answer: it replaces the old one.
    if (!players) return;
    mlt.players = *players;
    const FeList names = list("NAM2");
    names.clear();
    for (size_t player = 0; player < mlt.players.size(); ++player) {
        names.append(mlt.players[player].name.view());
        // Each record also goes to the match code under its place in the list, so both use the
        // same player numbers.
        NETM_setslotrecord(static_cast<int32_t>(player), mlt.players[player]);
    }
    // A match needs two players, so the button that starts it stays disabled below that.
    object("IC03").enable(mlt.players.size() >= 2);
    updateEjectButtons();
}

// The list is rebuilt from nothing, so the selected row needs its mark again. If the list no
// longer reaches that row, the selection is dropped and the join buttons go with it.
void refreshGames() {
    mlt.games = NETGAME_refreshgames();
    const FeList games = list("GAML");
    games.clear();
    for (const ListedNetGame& game : mlt.games) games.append(formattext("%s (%d)", game.name, game.players));
    const bool listed = mlt.selectedGame >= 0 && mlt.selectedGame < static_cast<int32_t>(mlt.games.size());
    if (listed) games.setStatus(mlt.selectedGame, FeItemStatus::Depressed);
    if (!listed) mlt.selectedGame = kNone;
    object("JOIN").enable(listed);
    object("JONT").enable(listed);
}

// While joined, the players are refreshed on every tick; the rest waits for the two-second
// interval and applies to the local network only.
void updateNetwork() {
    if (mlt.joined) refreshPlayers();
    if (now() <= mlt.nextRefresh) return;
    mlt.nextRefresh = now() + kRefreshTicks;
    if (mlt.settings.mode != ConnectionMode::LocalNetwork) return;
    // With the service not starting and no notice waiting, the screen begins again. The reset also
    // clears joined, so the next line goes on to the list of games.
    if (NETSYNC_op(NetSyncOp::IsStarting) == 0 && NETM_op(NetMatchOp::NoticeCount) == 0) reset();
    if (!mlt.joined) return refreshGames();
    refreshPlayers();
    // A machine that has no names yet asks for them; the master answers the message by marking its
    // names as changed.
    if (mlt.players.empty()) NETSYNC_op(NetSyncOp::SendMessage, kNamesWanted);
    if (mlt.players.size() >= 2) object("CHT1").show();
}

void askToEject(int32_t player) {
    const int32_t count = static_cast<int32_t>(mlt.players.size());
    // The number comes from another machine.
    if (player < 1 || player >= count) return;
    // The answer to the box carries no player, so the choice is kept here for confirmEject.
    mlt.selectedPlayer = player;
    const std::string question = KDLG_format(LangString::AskEject, mlt.players[player].name.view());
    FEMSG_show(mlt.screen, question, {.kind = FeBoxKind::YesNo, .reply = static_cast<int32_t>(Reply::Eject)});
}

// Handles at most one message per tick. The code is only peeked at, and a kind that this screen
// does not know is left where it is.
void checkMessages() {
    const int32_t code = NETSYNC_op(NetSyncOp::PeekMessage);
    if (code <= 0) return;
    // A code of 0x20000 or 0x10000 carries no player, while an eject code has the player in its
    // lowest byte.
    switch (code & kMessageKindMask) {
        case kStartMatch:
            NETSYNC_op(NetSyncOp::TakeMessage, code);
            // No more players may join once the start message has arrived, so joining is closed
            // before the screen changes.
            NETGAME_closejoining();
            return FE_gotoscreen("matchsel");
        case kNamesWanted:
            NETSYNC_op(NetSyncOp::TakeMessage, code);
            if (NETSYNC_ismaster()) NETGAME_setnameschanged(true);
            return;
        case kEjectPlayer: NETSYNC_op(NetSyncOp::TakeMessage, code); return askToEject(code & kPlayerMask);
        default: return;
    }
}

// The start message waits for the delay to pass and for nothing to be pending in the network game,
// and only the master sends it. The lists are refreshed before the messages are read, so the
// player number in an eject message is checked against the latest names.
void tick() {
    // The start goes out once: every machine leaves on the first, and a second would wait for the next screen.
    if (startPending && !mlt.startSent && now() > mlt.startTime && NETGAME_pendingcount() == 0 && NETSYNC_ismaster()) {
        NETSYNC_op(NetSyncOp::SendMessage, kStartMatch);
        mlt.startSent = true;
    }
    NETSYNC_op(NetSyncOp::ResetBarrierSequence);
    updateNetwork();
    checkMessages();
}

void confirmEject() {
    if (isOtherPlayer(mlt.selectedPlayer)) {
        list("NAM2").setStatus(mlt.selectedPlayer, FeItemStatus::Depressed, false);
        // The chosen machine recognises itself by comparing this field of its own record with that
        // of the listed player. It alone leaves the game; the others only drop the mark and the
        // selection.
        if (!NETSYNC_ismaster() && NETGAME_getownplayer().extra == mlt.players[mlt.selectedPlayer].extra) {
            reset();
            notify(LangString::YouWereEjected, Reply::Ejected);
            list("NAM2").clear();
        }
    }
    object("EJCT").disable();
    mlt.selectedPlayer = kNone;
}

// Works in two steps: from a joined game it goes back to the list of games, and from there it
// stops the network and leaves the screen.
void leaveGame() {
    if (!mlt.joined) {
        NETSYNC_op(NetSyncOp::Stop);
        return FE_gotoreturnscreen();
    }
    mlt.joined = false;
    updateGameButtons();
    object("BTL1").show();
    object("BTR1").show();
    reset();
}

// The directory: an entry is picked with a click, and a second click edits the cell under it.
void showEntry(int32_t entry) {
    const PhoneEntry& phone = mlt.directory[entry];
    // The semicolon separates the two cells of a row, name first, in the order of Column.
    list("NAML").setItem(entry, formattext("%s;%s", phone.name.view(), phone.number.view()));
}

// Closes the open cell and stores its text in the selected entry. It must run before the selected
// entry or the column changes, or the text would land in another place.
void stopEditing() {
    // Edit mode armed by the edit button, or left from a reset, with no cell open would otherwise hold every click.
    if (!mlt.editing) {
        mlt.editMode = false;
        return;
    }
    const FeList directory = list("NAML");
    // The text is fetched while the cell is still open, before the list is told to stop.
    const std::string text = isEntry(mlt.selectedEntry) ? directory.cellText(mlt.selectedEntry, mlt.editColumn) : "";
    directory.stopEditing();
    directory.setKeyFilter(nullptr);
    object("ENAM").hide();
    object("ENUM").hide();
    mlt.editing = false;
    if (isEntry(mlt.selectedEntry)) {
        PhoneEntry& entry = mlt.directory[mlt.selectedEntry];
        const std::string_view empty = KDLG_text(LangString::EmptySlot);
        if (mlt.editColumn == static_cast<int32_t>(Column::Number)) {
            // A number that is empty or contains a character no modem can dial is replaced by the
            // placeholder.
            entry.number.assign(!text.empty() && isDialable(text) ? std::string_view(text) : empty);
        } else {
            entry.name.assign(text.empty() ? empty : std::string_view(text));
        }
        showEntry(mlt.selectedEntry);
    }
    object("SAVE").enable();
    // Closing a cell counts as a change even when the text is the same, so leaving the screen will
    // ask first.
    mlt.directoryChanged = true;
    mlt.editMode = false;
}

bool dialFilter(uint8_t character) {
    return isDialCharacter(character);
}

// The caller has made sure that an entry and a column are selected.
void startEditing() {
    const FeList directory = list("NAML");
    directory.placeCursor(mlt.selectedEntry);
    PhoneEntry& entry = mlt.directory[mlt.selectedEntry];
    const bool number = mlt.editColumn == static_cast<int32_t>(Column::Number);
    auto& cell = number ? entry.number : entry.name;
    // The placeholder is not text to be edited: the cell is emptied and redrawn first, and
    // stopEditing puts the placeholder back if nothing was typed.
    if (cell.view() == KDLG_text(LangString::EmptySlot)) {
        cell.assign("");
        showEntry(mlt.selectedEntry);
    }
    directory.setKeyFilter(number ? dialFilter : nullptr);
    object(number ? "ENUM" : "ENAM").show();
    directory.startEditing(mlt.selectedEntry, mlt.editColumn);
    mlt.editing = true;
}

// An open cell is stored first, while selectedEntry still names the row it belongs to.
void selectEntry() {
    stopEditing();
    const FeList directory = list("NAML");
    mlt.selectedEntry = followSelection(directory, mlt.selectedEntry, kPhoneEntryCount);
    mlt.editColumn = directory.releaseColumn();
    if (isEntry(mlt.selectedEntry)) object("DELE").enable();
}

// A click that lands on a cell opens it and sets edit mode. The next click, the enter key or the
// loss of focus stores the text and ends edit mode, so the click after that can pick again. The
// arrow keys only move the cursor inside an open cell.
void editDirectory(int32_t input) {
    const FeList directory = list("NAML");
    if (input == kKeyLeft || input == kKeyRight) {
        // The list takes no cursor messages of its own: its edit is moved as an edit field's would be.
        auto* const edited = objectAs<ListObject>(directory.object());
        if (mlt.editing && edited && edited->editing()) {
            (input == kKeyLeft ? OEDIT_cursorleft : OEDIT_cursorright)(*edited, edited->entry);
            FEOBJ_setredraw(*edited);
        }
    } else if (input == kClick && !mlt.editMode) {
        selectEntry();
        if (isEntry(mlt.selectedEntry) && mlt.editColumn >= 0) {
            mlt.editMode = true;
            startEditing();
        }
    } else if (input == kKeyEnter || input == kFocusLeft || input == kClick) {
        stopEditing();
    }
    // The selection or its number may have changed on any of these paths, so the dial button is
    // checked each time.
    updateDialButton();
}

// A name made only of spaces or punctuation does not count. The cast to unsigned is needed because
// isalnum is undefined for negative values, which accented letters can have as plain char.
bool hasLetterOrDigit(std::string_view text) {
    return std::ranges::any_of(text,
                               [](char character) { return std::isalnum(static_cast<unsigned char>(character)); });
}

// The settings change only on enter or a click. A name without a letter or digit is refused and
// the stored one is shown again; escape also brings the stored one back. Other input leaves the
// field as it is being typed.
void takeName(FeId field, int32_t input) {
    const FeEditField edit(*mlt.screen, field);
    const bool game = field == "GNAM"_id;
    const std::string_view stored = game ? mlt.settings.gameName.view() : mlt.settings.player.name.view();
    if (input == kKeyEnter || input == kClick) {
        const std::string text = edit.text();
        if (hasLetterOrDigit(text)) {
            game ? mlt.settings.gameName.assign(text) : mlt.settings.player.name.assign(text);
            return;
        }
        return edit.setText(stored);
    }
    if (input == kKeyEscape) edit.setText(stored);
}

void changed(const FeMessage& message) {
    const int32_t input = message.param.number();
    switch (message.senderId()) {
        case "AR01"_id:
        case "AR02"_id:
            // The arrows wrap: left from port 0 gives 7, which the list shows as COM 8.
            mlt.settings.serialPort = static_cast<uint8_t>(
                stepWithin(mlt.settings.serialPort, message.senderId() == "AR01"_id ? -1 : 1, kSerialPortCount));
            return;
        case "ARRL"_id:
        case "ARRR"_id:
            if (mlt.modemCount > 0)
                mlt.modem = stepWithin(mlt.modem, message.senderId() == "ARRL"_id ? -1 : 1, mlt.modemCount);
            return;
        case "BTL1"_id:
        case "BTR1"_id: {
            const bool back = message.senderId() == "BTL1"_id;
            mlt.settings.mode = static_cast<ConnectionMode>(
                stepWithin(static_cast<int32_t>(mlt.settings.mode), back ? -1 : 1, kConnectionModeCount));
            // The mode list has its own cursor, which is moved in the same direction so that the
            // name shown follows the mode in the settings.
            object("MODT").send(back ? FeMsg::CursorLeft : FeMsg::CursorRight);
            return reset();
        }
        case "DIAL"_id:
            if (!isEntry(mlt.selectedEntry)) return;
            // A number makes the modem dial it; the WAIT button passes none and so waits for a
            // call. Both then go through the same timed box.
            NETSYNC_setmodem(mlt.modem, mlt.directory[mlt.selectedEntry].number.view());
            return waitForConnection(LangString::Dialling);
        case "WAIT"_id: NETSYNC_setmodem(mlt.modem, std::nullopt); return waitForConnection(LangString::WaitingForCall);
        case "SERL"_id:
            NETSYNC_op(NetSyncOp::SetSerialPort, mlt.settings.serialPort);
            return waitForConnection(LangString::OpeningCable);
        case "EDTB"_id: mlt.editMode = true; return;
        case "GAML"_id:
            mlt.selectedGame = followSelection(list("GAML"), mlt.selectedGame, static_cast<int32_t>(mlt.games.size()));
            // The refresh also enables the join buttons for the new selection without waiting for
            // the next interval.
            return refreshGames();
        case "GNAM"_id:
        case "MNAM"_id: return takeName(message.senderId(), input);
        case "INIT"_id:
            // The names of an earlier game must not stay; an empty list also makes updateNetwork
            // ask for the new ones.
            mlt.players.clear();
            prepareToHostOrJoin();
            mlt.joined = NETGAME_host();
            return updateGameButtons();
        case "JOIN"_id:
            mlt.players.clear();
            prepareToHostOrJoin();
            mlt.joined = NETGAME_join(mlt.selectedGame);
            // A failed attempt returns to the list of games, with the service restarted by reset,
            // and tells the player.
            if (!mlt.joined) {
                reset();
                notify(LangString::ConnectionFailed, Reply::Failed);
            }
            return updateGameButtons();
        case "NAM2"_id:
            if (list("NAM2").cursor() < 0) return;
            mlt.selectedPlayer =
                followSelection(list("NAM2"), mlt.selectedPlayer, static_cast<int32_t>(mlt.players.size()));
            // The row may be marked in the list, but it is no selection unless that player could
            // be ejected.
            if (!isOtherPlayer(mlt.selectedPlayer)) mlt.selectedPlayer = kNone;
            return updateEjectButtons();
        case "NAML"_id: return editDirectory(input);
        default: return;
    }
}

void activated(const FeMessage& message) {
    switch (message.senderId()) {
        case "DELE"_id:
            if (isEntry(mlt.selectedEntry)) FEMSG_ask289(*mlt.screen, static_cast<int32_t>(Reply::DeleteEntry));
            return;
        case "EJCT"_id:
            if (isOtherPlayer(mlt.selectedPlayer) && NETSYNC_ismaster()) {
                // The master does not eject by itself here: the message leads to the question in
                // askToEject, and a Yes to confirmEject.
                NETSYNC_op(NetSyncOp::SendMessage, kEjectPlayer + mlt.selectedPlayer);
            }
            return;
        case "IC01"_id: return FEMSG_ask284(*mlt.screen, static_cast<int32_t>(Reply::Quit));
        case "IC02"_id:
            // The question comes only if there is something to lose, a joined game or unsaved
            // changes to the directory.
            if (mlt.joined || mlt.directoryChanged) {
                return FEMSG_ask289(*mlt.screen, static_cast<int32_t>(Reply::LeaveGame));
            }
            return leaveGame();
        case "IC03"_id:
            // A second press while the start is pending is ignored, so it cannot push the start
            // time back.
            if (startPending || !NETSYNC_ismaster()) return;
            startPending = true;
            mlt.startTime = now() + kStartDelayTicks;
            return INDEV_holdpointer(true);
        case "SAVE"_id: return FEMSG_ask289(*mlt.screen, static_cast<int32_t>(Reply::SaveDirectory));
        default: return;
    }
}

// Called for a Yes only. Quit runs on into the case below it, so the network state is reset then
// too if the match code reports control.
void answered(Reply reply) {
    switch (reply) {
        case Reply::Quit: FE_setresult(FeResult::Quit); [[fallthrough]];
        case Reply::LeaveNetworkGame:
            if (NETM_op(NetMatchOp::ControlsOfMasterOrHere) != 0) reset();
            return;
        case Reply::MainMenu:
        case Reply::Connected: return FE_gotoscreen("matchsel");
        case Reply::SaveDirectory:
            // The directory is written here and nowhere else on this screen; leaving saves just
            // the settings.
            FERES_save(kPhoneDirectoryFile, phoneDirectoryAsBytes(mlt.directory));
            object("SAVE").disable();
            mlt.directoryChanged = false;
            return notify(LangString::DirectorySaved, Reply::DirectorySaved);
        case Reply::DeleteEntry:
            if (!isEntry(mlt.selectedEntry)) return;
            mlt.directory[mlt.selectedEntry].name.assign(KDLG_text(LangString::EmptySlot));
            mlt.directory[mlt.selectedEntry].number.assign(KDLG_text(LangString::EmptySlot));
            showEntry(mlt.selectedEntry);
            updateDialButton();
            object("SAVE").enable();
            mlt.directoryChanged = true;
            return;
        case Reply::LeaveGame: return leaveGame();
        case Reply::Eject: return confirmEject();
        case Reply::Ejected:
            list("GAML").clear();
            mlt.joined = false;
            return updateGameButtons();
        default: return;
    }
}

// A missing file gives an empty span, which the reader refuses by its size, so the fallback covers
// missing and unusable files alike. The buffer is freed after the read and before the record is
// returned, so a reader must copy what it keeps.
template <typename Record>
Record loadSaved(std::string_view name, std::optional<Record> (*read)(ByteSpan), Record (*fallback)()) {
    const std::span<uint8_t> file = FERES_load(FeFolder::Save, name);
    std::optional<Record> record = read(file);
    if (file.data()) FERES_free(file.data());
    return record ? *record : fallback();
}

void enter(FEScreen& screen) {
    screenOpen = true;
    startPending = false;
    NETM_op(NetMatchOp::FlushNotices);
    OPTIONS_setgamemode(GameMode::Multiplayer);
    NETGAME_primeservice();
    OCHAT_clear();
    // Replaces the whole state, so it comes before the settings and the directory are loaded into
    // it.
    mlt = {.screen = &screen};
    mlt.settings = loadSaved(kMultiplayerSettingsFile, readMultiplayerSettings, defaultMultiplayerSettings);
    mlt.directory = loadSaved(kPhoneDirectoryFile, readPhoneDirectory, emptyPhoneDirectory);
    mlt.nextRefresh = now();
    FeEditField(screen, "GNAM").setText(mlt.settings.gameName.view());
    FeEditField(screen, "MNAM").setText(mlt.settings.player.name.view());
    const FeList modes(screen, "MODT");
    for (const ModeRow& mode : kModes) modes.append(mode.name);
    // The list starts on its first row and is stepped to the saved mode, once for each row; the
    // cable, mode 2, takes two steps.
    for (int step = 0; step < static_cast<int>(mlt.settings.mode); ++step) modes.send(FeMsg::CursorRight);
    const FeList modems(screen, "MODM");
    // The count ends at the first modem without a name, or at ten. It has to be known before
    // reset, which disables the modem's buttons when it is 0.
    for (; mlt.modemCount < kMaxModems; ++mlt.modemCount) {
        const std::optional<std::string> name = NETSYNC_modemname(mlt.modemCount);
        if (!name || name->empty()) break;
        modems.append(*name);
    }
    const FeList directory(screen, "NAML");
    for (const PhoneEntry& entry : mlt.directory)
        directory.append(formattext("%s;%s", entry.name.view(), entry.number.view()));
    const FeList ports(screen, "COMP");
    for (int port = 1; port <= kSerialPortCount; ++port) ports.append(formattext("COM %d", port));
    for (int step = 0; step < mlt.settings.serialPort; ++step) ports.send(FeMsg::CursorRight);
    reset();
    // No entry is selected and nothing has changed yet, so these come after reset, which shows the
    // modem's objects.
    for (const char* id : {"DIAL", "SAVE", "DELE"}) FeWidget(screen, id).disable();
}

// The open flag falls first, so a connection box that closes later finds no screen to report to.
// The settings are written before the state that holds them is cleared.
void leave() {
    screenOpen = false;
    FERES_save(kMultiplayerSettingsFile, multiplayerSettingsAsBytes(mlt.settings));
    if (NETSYNC_isactive()) NETM_op(NetMatchOp::StartUpExchange);
    INDEV_holdpointer(false);
    mlt = {};
}

void handleMultiplayer(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: return enter(screen);
        case FeMsg::Leave: return leave();
        case FeMsg::Tick: tick(); break;
        case FeMsg::Answer:
            // A No changes nothing on the screen; the reply number in the data is looked at only
            // after a Yes.
            if (message.param.as<FeAnswer>() == FeAnswer::Yes) answered(message.data.as<Reply>());
            CTRL_op(ControlsOp::ResetOwnRecord);
            return;
        case FeMsg::Accept:
        case FeMsg::Back: return FE_gotoreturnscreen();
        case FeMsg::FunctionKey:
            if (message.param.as<FunctionKey>() == FunctionKey::F11 && NETSYNC_isactive()) {
                notify(LangString::AskLeaveNetworkGame, Reply::LeaveNetworkGame, FeBoxKind::YesNo);
                // The own record set here lasts until the question is answered, when the Answer
                // case resets it for Yes and No alike.
                CTRL_op(ControlsOp::SetOwnRecord, CTRL_op(ControlsOp::FirstPressingMachine));
            }
            return;
        case FeMsg::Changed: return changed(message);
        case FeMsg::Activated: return activated(message);
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

bool MLT_isactive() {
    return screenOpen;
}

bool MLT_isidle() {
    return screenOpen && !startPending;
}

void MLT_register() {
    FE_registerscreen("mltiplyr", handleMultiplayer);
}
