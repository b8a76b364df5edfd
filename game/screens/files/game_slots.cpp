// "loadgame" and "savegame": the hundred slots of saved games. Loading a competition opens the screen at which it
// stands; saving into a used slot, or one whose file is damaged, asks first.

#include "game/data/data_files.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/saves/save_system.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/files/files.h"
#include "game/screens/files/slot_list.h"
#include "game/shell/controls/controls_record.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr FeId kSlotList = "TEAM"_id;
constexpr FeId kLoadIcon = "IC06"_id;
constexpr FeId kLoadLabel = "IL06"_id;
constexpr FeId kSaveIcon = "IC05"_id;
constexpr FeId kSaveLabel = "IL05"_id;

// The number travels with the box and comes back in the Answer message. Only Overwrite is acted
// upon; Saved and Failed belong to boxes that just tell something.
enum class SlotReply : int32_t { Overwrite = 2, Saved = 3, Failed = 4 };

struct GameSlotsScreen {
    SlotPicker picker;
};
GameSlotsScreen slots;

// The semicolon parts two columns: the teams, then the competition. A slot without a readable
// entry shows its mark in the first column and leaves the second empty.
std::string rowText(int slot) {
    const std::optional<SaveSummary> entry = SAVE_copygameentry(slot);
    if (!entry) return formattext("%s;", KDLG_text(SAVE_slotmark(SAVE_gameslot(slot))));
    return formattext("%s %s %s;%s", entry->homeTeam.view(), KDLG_text(LangString::Versus), entry->awayTeam.view(),
                      entry->competition.view());
}

}  // namespace

// Needs the game list built by SAVE_buildgamelist, which the Enter message does first. Row and
// slot number are the same, so the picked row can be used directly as a slot.
void GAMESLOT_fillrows(const FEScreen& screen, bool saving) {
    const FeList list(screen, kSlotList);
    list.clear();
    // The shorter of the two decides: a list with room for 40 rows shows slots 0 to 39 and no
    // more.
    const int rows = std::min(list.capacity(), kSaveSlotCount);
    for (int slot = 0; slot < rows; ++slot) {
        list.append(rowText(slot));
        // Only empty slots are disabled. A damaged one can still be picked for loading, and the
        // failed load then tells what is wrong.
        if (!saving && SAVE_gameslot(slot) == SlotContents::Empty) list.setStatus(slot, FeItemStatus::Disabled);
    }
}

namespace {

void notify(FEScreen& screen, LangString text, SlotReply reply, FeBoxKind kind = FeBoxKind::Ok) {
    FEMSG_show(&screen, KDLG_text(text), {.kind = kind, .reply = static_cast<int32_t>(reply)});
}

// The game's own words, then the file and what is wrong with it, when this machine knows.
void notifyFailure(FEScreen& screen, LangString text) {
    FEMSG_show(&screen, withFaultLine(KDLG_text(text), lastFileFaultLine()),
               {.kind = FeBoxKind::Ok, .reply = static_cast<int32_t>(SlotReply::Failed)});
}

}  // namespace

// Cup and CustomCup fall back differently: a display that is neither Table nor Bracket opens
// "scpknoc" for a Cup but "scupstnd" for a CustomCup. Both league modes ignore the display.
std::string_view loadedGameScreen(GameMode mode, StageDisplay display) {
    switch (mode) {
        case GameMode::SuperLeague: return display == StageDisplay::Bracket ? "estdplay" : "estand";
        case GameMode::CustomCup: return display == StageDisplay::Bracket ? "scpknoc" : "scupstnd";
        case GameMode::CustomLeague:
        case GameMode::League: return "sleastnd";
        case GameMode::Cup: return display == StageDisplay::Table ? "scupstnd" : "scpknoc";
        default: return {};
    }
}

SaveResult LOADGAME_load(FEScreen& screen, int32_t slot) {
    const SaveResult result = SAVE_loadgameslot(slot);
    if (result != SaveResult::Done) {
        notifyFailure(screen, LangString::LoadGameFailed);
        return result;
    }
    // Mode and tournament are read after the load has succeeded, so they are those of the loaded
    // game.
    const GameMode mode = OPTIONS_current().gameMode;
    const TMCUP* state = TOURN_current();
    // Without a tournament the stage counts as a table, so a Cup would open "scupstnd".
    const std::string_view next = loadedGameScreen(mode, state ? TOURN_stageformat(*state) : StageDisplay::Table);
    // No screen belongs to this mode: the load still counts as done, and the user stays where he
    // is.
    if (next.empty()) return result;
    OPTIONS_setgamemode(mode);
    FE_gotoscreen(next);
    return result;
}

void SAVEGAME_save(FEScreen& screen, int32_t slot) {
    // The text that blames a full list is for when the cause is not known; a known one is named instead.
    if (SAVE_savegameslot(slot) != SaveResult::Done) {
        return notifyFailure(
            screen, lastFileFault() == FileFault::None ? LangString::SaveGameFailed : LangString::GameNotSaved);
    }
    // The rows are filled again first, so the slot shows its new entry; then the pick is dropped,
    // and the next save without a pick looks for a free slot instead of coming back to this one.
    GAMESLOT_fillrows(screen, true);
    dropSlot(slots.picker, FeList(screen, kSlotList));
    notify(screen, LangString::GameSaved, SlotReply::Saved);
}

// Goes up from slot 0 and takes the first empty one. A damaged slot is not empty and is passed
// over: with 0 used, 1 damaged and 2 empty, the answer is 2.
int32_t SAVEGAME_firstfree() {
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        if (SAVE_gameslot(slot) == SlotContents::Empty) return slot;
    }
    return kNoSlot;
}

namespace {

// With no slot picked, the first free one is used without a question, and a full list is told as a
// failure. With a slot picked, an empty one is written at once and any other asks first.
void save(FEScreen& screen) {
    const FeList list(screen, kSlotList);
    if (slots.picker.slot == kNoSlot) {
        const int32_t slot = SAVEGAME_firstfree();
        if (slot == kNoSlot) return notify(screen, LangString::SaveGameFailed, SlotReply::Failed);
        return SAVEGAME_save(screen, slot);
    }
    list.pinCursor(false);
    list.placeCursor(slots.picker.slot);
    // A damaged file is the user's too: it is not replaced without asking.
    if (SAVE_gameslot(slots.picker.slot) == SlotContents::Empty) return SAVEGAME_save(screen, slots.picker.slot);
    FeWidget(screen, kSaveLabel).disable();
    // The slot is not passed along with the question: it stays in the picker, where handleSaveGame
    // reads it when the answer is Yes.
    notify(screen, LangString::AskOverwrite, SlotReply::Overwrite, FeBoxKind::YesNo);
}

// What both screens do alike; false for what is left to the screen itself.
bool handleCommon(FEScreen& screen, const FeMessage& message, bool saving) {
    const FeList list(screen, kSlotList);
    switch (message.kind) {
        case FeMsg::Enter:
            // The list must exist before the rows are filled from it; Leave frees it again.
            SAVE_buildgamelist();
            // Empty rows are refused on the load screen but may be picked for saving, where they
            // are the ordinary target.
            slots = {.picker = {.refuseDisabled = !saving}};
            GAMESLOT_fillrows(screen, saving);
            return true;
        case FeMsg::Leave:
            slots = {};
            SAVE_freegamelist();
            return true;
        case FeMsg::Back: FE_gotoreturnscreen(); return true;
        case FeMsg::FunctionKey:
            // Escape is used up here only while a slot is picked, and then just drops the pick.
            // Otherwise it goes on to the default handler.
            if (message.param.as<FunctionKey>() != FunctionKey::Escape || slots.picker.slot == kNoSlot) return false;
            dropSlot(slots.picker, list);
            return true;
        case FeMsg::Changed:
            if (message.senderId() != kSlotList) return false;
            pickSlot(slots.picker, list);
            return true;
        case FeMsg::Focus: return true;
        default: return false;
    }
}

void handleLoadGame(FEScreen& screen, const FeMessage& message) {
    // Answers are swallowed, since the boxes shown while loading only tell of a failure and leave
    // nothing to do.
    if (handleCommon(screen, message, false) || message.kind == FeMsg::Answer) return;
    // The load icon with no slot picked does not match and falls through to the default handler.
    if (message.kind == FeMsg::Changed && message.senderId() == kLoadIcon && slots.picker.slot != kNoSlot) {
        const FeList list(screen, kSlotList);
        list.pinCursor(false);
        list.placeCursor(slots.picker.slot);
        FeWidget(screen, kLoadLabel).disable();
        LOADGAME_load(screen, slots.picker.slot);
        return;
    }
    FE_defaulthandler(screen, message);
}

void handleSaveGame(FEScreen& screen, const FeMessage& message) {
    if (handleCommon(screen, message, true)) return;
    if (message.kind == FeMsg::Changed && message.senderId() == kSaveIcon) return save(screen);
    if (message.kind == FeMsg::Answer && message.data.as<SlotReply>() == SlotReply::Overwrite) {
        // Any answer but Yes writes nothing and keeps the slot picked.
        if (message.param.as<FeAnswer>() == FeAnswer::Yes) SAVEGAME_save(screen, slots.picker.slot);
        return;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void LOADGAME_register() {
    FE_registerscreen("loadgame", handleLoadGame);
}

void SAVEGAME_register() {
    FE_registerscreen("savegame", handleSaveGame);
}
