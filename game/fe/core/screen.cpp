/*
 * Keeps a stack of open screens above one global screen, and opens, closes and messages them.
 * FE_pushcontext and FE_popcontext move a screen and its resource set together, with the global
 * set at the bottom. FE_loadscreen opens a screen in a fixed order: build, index, load files, hand
 * them out, send Enter, then choose the focus. Messages reach objects through broadcast, and
 * FE_defaulthandler holds the standard answers for a screen.
 */
#include "game/fe/core/screen.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "game/fe/core/dispatch.h"
#include "game/fe/core/drawing.h"
#include "game/fe/core/focus.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/layout.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/sound.h"
#include "game/fe/objects/chat_box.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls_record.h"

namespace {

constexpr std::string_view kGlobalName = "default";
constexpr FeId kGroupIds[] = {"GRP1"_id, "GRP2"_id, "GRP3"_id, "GRP4"_id};
constexpr FeId kChatBoxId = "CHAT"_id;
constexpr int32_t kScreenLoadWeight = 25;

struct FEScreenEntry {
    std::string name;
    FeScreenHandler handler = nullptr;
};

// Open screens fill the stack from 0 to count - 1, the last being on top. The global screen is not
// counted among them.
struct ScreenSystem {
    std::vector<FEScreenEntry> registry;
    std::array<FEScreen, kMaxOpenScreens> stack;
    int32_t count = 0;
    FEScreen global;
    // Set while closeScreen sends its messages, so that FE_popcontext called from a handler
    // returns at once.
    bool closing = false;
} screens;

// The network's threads read it.
std::atomic<bool> overlayOnTop = false;

FEScreen* topScreen() {
    return screens.count > 0 ? &screens.stack[screens.count - 1] : nullptr;
}

// Each change of the count goes through here to keep overlayOnTop in step. The top slot has to be
// filled first, because its overlay flag is read.
void setScreenCount(int32_t count) {
    screens.count = count;
    overlayOnTop = topScreen() && topScreen()->overlay;
}

// Over a copy of the list, which a message may change.
void broadcast(FEScreen& screen, FeMsg message, const FeArg& data = {}, const FeArg& param = {}) {
    const FeDispatchScope scope;
    for (FEObject* object : std::vector(screen.objects)) FEOBJ_send(object, message, data, param);
}

// Objects first register their paths, then one pass loads them, then each object takes its data.
// FERES_loadset works on the newest set, so the screen's own set has to be the newest one.
void loadResources(FEScreen& screen, FeOpenMode mode) {
    FE_requestfiles(screen);
    FERES_loadset();
    FE_giveresources(screen, mode);
}

// Leave goes out while the objects still exist; the default answer to Close destroys them. The
// stack count and the resource set are left to the caller.
void closeScreen(FEScreen& screen) {
    screens.closing = true;
    FEOBJ_freeindex(screen);
    FE_sendscreen(&screen, FeMsg::Leave);
    FE_sendscreen(&screen, FeMsg::Close);
    FE_destroyobjects(screen);  // in case the handler kept Close to itself
    screen = {};
    screens.closing = false;
}

// The focused object may belong to a screen that is about to go, so focus is dropped before
// anything is destroyed. Sound stays off until the caller enables it at the end of the change.
void beginScreenChange() {
    FESND_enable(false);
    FE_dropfocus();
    FE_setpointerlock(false);
}

void focusHiliteObject(FEScreen& screen) {
    FE_setfocus(screen, FEOBJ_find(screen, screen.hiliteId));
}

void followPointer(FEScreen& screen, const FeMessage& message) {
    const auto* pointer = message.data.record<PointerReading>();
    if (!pointer) return;
    // The focus is brought up to date first, so PointerAt goes to the object that has focus after
    // the move.
    FE_pointermoved(screen, *pointer);
    FEOBJ_send(FE_focusedobject(), FeMsg::PointerAt, pointer, message.param);
}

}  // namespace

void FE_initscreens() {
    // Clears the registry along with the stack, so screens have to be registered after this call.
    screens = {.global = {.name = std::string(kGlobalName)}};
    setScreenCount(0);
    FE_resetfocus();
    FERES_openset(kGlobalName);
    for (const FeId id : kGroupIds) {
        if (FEObject* group = FE_createobject(screens.global, FeType::Group)) group->id = id;
    }
    FE_createchatbox();
    FE_createobject(screens.global, FeType::Pointer);
    // Comes after the groups and the chat box have been given their ids, which happens only once
    // FE_createobject has returned.
    FEOBJ_buildindex(screens.global);
    FE_updatechatbox();
    loadResources(screens.global, FeOpenMode::Switch);
}

// Each FERES_closeset moves the newest set, whichever screen was just closed. That does no harm,
// as the data stays until FERES_freeclosedsets and the numbers match: one call for each screen and
// a last one for the global set.
void FE_closeall() {
    const FeDispatchScope scope;
    for (int32_t index = 0; index < screens.count; ++index) {
        closeScreen(screens.stack[index]);
        FERES_closeset();
    }
    setScreenCount(0);
    FE_destroyobjects(screens.global);
    FERES_closeset();
}

// Registering a known name replaces its handler, even in a full registry. A new name is dropped
// without notice once kMaxRegisteredScreens is reached.
void FE_registerscreen(std::string_view name, FeScreenHandler handler) {
    const auto known = std::ranges::find(screens.registry, name, &FEScreenEntry::name);
    if (known != screens.registry.end()) {
        known->handler = handler;
    } else if (screens.registry.size() < kMaxRegisteredScreens) {
        screens.registry.push_back({std::string(name), handler});
    }
}

FeScreenHandler FE_findscreenhandler(std::string_view name) {
    const auto known = std::ranges::find(screens.registry, name, &FEScreenEntry::name);
    return known == screens.registry.end() ? nullptr : known->handler;
}

FEScreen* FE_loadscreen(std::string_view name, FeOpenMode mode) {
    const bool switching = mode == FeOpenMode::Switch;
    // A full stack stops only the modes that add a screen. Switching closes the top one first and
    // so makes room.
    if (!switching && screens.count == kMaxOpenScreens) return topScreen();
    beginScreenChange();
    if (switching) {
        FER_loadhook(kScreenLoadWeight);
        FE_popcontext();
    }
    // When no screen can be built, the steps in this block are skipped, but sound is still enabled
    // below and the caller gets whatever is on top.
    if (FEScreen* screen = LAY_loadscreen(name, mode)) {
        FEMSG_presetdefault(*screen);
        FEOBJ_buildindex(*screen);
        // Objects of the global screen hear TakeResources again at each switch, although their own
        // set is not loaded again.
        if (switching) FE_giveresources(screens.global, mode);
        loadResources(*screen, mode);
        // Sent once the resources are handed out, so a handler for Enter can count on them.
        FE_sendscreen(screen, FeMsg::Enter);
        focusHiliteObject(*screen);
        // Runs after the highlighted object has been given focus, so the pointer can override that
        // choice.
        FE_focusunderpointer(*screen);
    }
    if (switching) FER_loadhook(-kScreenLoadWeight);
    FE_endpress();
    FESND_enable(true);
    return topScreen();
}

// The uncovered screen kept its objects and resources, so it gets a redraw and its focus back but
// no Enter. Closing the last screen returns null.
FEScreen* FE_closescreen() {
    beginScreenChange();
    FE_popcontext();
    if (FEScreen* uncovered = topScreen()) {
        FE_drawscreens(FeDrawPass::Invalidate);
        focusHiliteObject(*uncovered);
    }
    FESND_enable(true);
    return topScreen();
}

// The slot is filled before the count rises, and the new set is opened last, so that files
// registered from now on belong to this screen. An unregistered name gets FE_nullhandler; a full
// stack gives null.
FEScreen* FE_pushcontext(FeOpenMode mode, std::string_view name) {
    if (screens.count == kMaxOpenScreens) return nullptr;
    const FeScreenHandler handler = FE_findscreenhandler(name);
    screens.stack[screens.count] = {.name = std::string(name),
                                    .overlay = mode == FeOpenMode::Overlay,
                                    .handler = handler ? handler : FE_nullhandler};
    setScreenCount(screens.count + 1);
    FERES_openset(name);
    return topScreen();
}

void FE_popcontext() {
    // A leave handler that closes its screen once more changes nothing.
    if (screens.count == 0 || screens.closing) return;
    const FeDispatchScope scope;
    // The count drops only afterwards, so the screen is still the top one while its handler hears
    // Leave and Close.
    closeScreen(*topScreen());
    setScreenCount(screens.count - 1);
    FERES_closeset();
}

// Null also for a top screen whose object list is still empty.
FEScreen* FE_currentscreen() {
    FEScreen* top = topScreen();
    return top && !top->objects.empty() ? top : nullptr;
}

int32_t FE_screencount() {
    return screens.count;
}

// The bound checked is the stack's capacity, not the count, so a free slot below it gives an
// unused record and an index beyond it throws.
FEScreen& FE_screenat(int32_t index) {
    return screens.stack.at(index);
}

FEScreen& FE_globalcontext() {
    return screens.global;
}

// Looks at every open screen, so it stays true when an ordinary screen covers an overlay, whereas
// FE_overlayontop tells only of the top.
bool FE_hasoverlay() {
    return std::ranges::any_of(std::span(screens.stack).first(screens.count), &FEScreen::overlay);
}

bool FE_overlayontop() {
    return overlayOnTop;
}

FEObject* FE_cursorobject() {
    const auto found = std::ranges::find(screens.global.objects, FeType::Pointer, &FEObject::type);
    return found == screens.global.objects.end() ? nullptr : *found;
}

FEObject* FE_chatbox() {
    return FEOBJ_find(screens.global, kChatBoxId);
}

// There is no chat box in pause mode, so FE_chatbox has nothing to find there.
void FE_createchatbox() {
    if (FE_ispausemode()) return;
    auto* chat = objectAs<ChatBoxObject>(FE_createobject(screens.global, FeType::ChatBox));
    if (!chat) return;
    chat->id = kChatBoxId;
    chat->layOutAsGlobalBox();
}

void FE_updatechatbox() {
    FEOBJ_send(FE_chatbox(), NETSYNC_isactive() ? FeMsg::Enable : FeMsg::Disable);
}

void FE_setupcursor(FEScreen& screen, FEObject& cursor) {
    FEOBJ_sendkey(cursor, "FNAME", FE_ispausemode() ? "mouse.fsh" : "fecursor.fsh");
    FEOBJ_sendkey(cursor, "SHAPEID", FE_ispausemode() ? "ptr0" : "CRSR");
    FEOBJ_sendkey(cursor, "FLIPXY", "0");
    FE_appendobject(screen, cursor);
}

FEObject* FE_createobject(FEScreen& screen, FeType type) {
    const FeTypeEntry* entry = FEOBJ_findtype(type);
    FEObject* object = entry ? entry->create() : nullptr;
    if (!object) return nullptr;
    // The fields are filled before the message, since the screen's handler receives the object.
    // That handler is also what puts it in the list, by FE_appendobject in the default case, so
    // one that keeps AddObject to itself leaves the object out.
    object->type = type;
    object->handler = entry->handler;
    object->screen = &screen;
    FE_sendscreen(&screen, type == FeType::Pointer ? FeMsg::AddPointer : FeMsg::AddObject, object);
    return object;
}

// A second append of the same object is ignored, so it hears each broadcast once.
void FE_appendobject(FEScreen& screen, FEObject& object) {
    if (std::ranges::count(screen.objects, &object) == 0) screen.objects.push_back(&object);
}

void FE_requestfiles(FEScreen& screen) {
    broadcast(screen, FeMsg::RequestFiles);
}

void FE_giveresources(FEScreen& screen, FeOpenMode mode) {
    broadcast(screen, FeMsg::TakeResources, {}, mode);
}

void FE_freeresources(FEScreen& screen) {
    broadcast(screen, FeMsg::FreeResources);
}

void FE_destroyobjects(FEScreen& screen) {
    broadcast(screen, FeMsg::Destroy);
}

void FE_tickobjects(FEScreen& screen, FeArg pointer, int32_t ticks) {
    broadcast(screen, FeMsg::Update, pointer, ticks);
}

void FE_broadcast55(FEScreen& screen, bool marked) {
    broadcast(screen, FeMsg::Mark, {}, marked);
}

void FE_defaulthandler(FEScreen& screen, const FeMessage& message) {
    using enum FeMsg;
    const auto& [kind, data, param] = message;
    switch (kind) {
        // Sent as a new message instead of being answered here, so that the screen can respond as
        // it does to a first Enter.
        case Reenter: return FE_sendscreen(&screen, Enter);
        case Close: return FE_destroyobjects(screen);
        case ReloadResources: return FE_giveresources(screen, FeOpenMode::Switch);
        case AddObject:
            if (data.object()) FE_appendobject(screen, *data.object());
            return;
        case AddPointer:
            // FE_setupcursor gives the pointer its picture keys and then appends it, so this case
            // needs no append of its own.
            if (data.object()) FE_setupcursor(screen, *data.object());
            return;
        case DrawScreens: return FE_drawscreens(param.as<FeDrawPass>());
        // Here `data` carries the pointer reading and `param` the number of ticks; both are passed
        // on to every object.
        case Tick: return FE_tickobjects(screen, data, param.number());
        case InputPress: return FE_pressfocused(param.bits());
        case InputRelease: return FE_releasefocused(param.bits());
        case Accept:
        case Back: return FESND_request(nullptr, FeSound::Silence);
        case PointerMoved: return followPointer(screen, message);
        case SetHiliteId: screen.hiliteId = param.bits(); return;
        case TakeFocus: return FE_setfocus(screen, data.object());
        case MarkAll: return FE_broadcast55(screen, param.flag());
        case PlaySound: return FESND_request(nullptr, param.as<FeSound>());
        default: return;
    }
}
