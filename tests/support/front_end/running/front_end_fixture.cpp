/*
 * Builds a working front end around files written on the spot, drives it frame by frame and keeps
 * what its screens are told. The constructor writes the shared art before it starts the resources,
 * the renderer and the screens, and the destructor takes these down and resets the hooks that
 * would outlast them. Input methods change the controls record and then call frames(), which sends
 * it through the exchange, runs the front end and draws. Screens added here use recordingHandler,
 * which fills the global frontEndRecord that heard() filters.
 */
#include "tests/support/front_end/front_end_fixture.h"

#include "game/fe/core/message_box.h"
#include "game/fe/core/render.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/shape_cache.h"
#include "game/fe/core/sound.h"
#include "game/fe/core/symbols.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/host.h"
#include "lib/cmn/core/text_format.h"
#include "lib/font/builtin_fonts.h"
#include "lib/win/gfx/display.h"
#include "platform/clock.h"
#include "tests/support/drawing.h"

namespace {

// Counts waits of at least a millisecond each in frames(), so it bounds the tries and not the
// exact time.
constexpr int kLongestExchangeMs = 1000;

// Notes the message before `react` runs, so that a reaction finds it in the record already. Data
// that is an object is stored as the sender's id, so that no pointer to an object is kept after
// the object is gone.
void recordingHandler(FEScreen& screen, const FeMessage& message) {
    const int32_t data = message.data.object() ? static_cast<int32_t>(message.senderId()) : message.data.number();
    frontEndRecord.messages.push_back({message.kind, data, message.param.number()});
    if (frontEndRecord.react) frontEndRecord.react(screen, message);
    FE_defaulthandler(screen, message);
}

std::string messageBoxLayout() {
    std::string layout =
        "[Screen]\n" + layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0x80000000");
    const std::string button = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|" + kClickActivates;
    layout += layoutObject(FeType::Button, "BTN1", {200, 280, 240, 300}, button);
    layout += layoutObject(FeType::Button, "BTN2", {400, 280, 440, 300}, button);
    // The lines start at y 180, 200 and so on to 260. The last ends at 276, just above the buttons
    // at 280.
    for (int line = 1; line <= 5; ++line) {
        const FePoint corner{180, 160 + 20.f * static_cast<float>(line)};
        layout += layoutObject(FeType::Text, formattext("LIN%d", line), FeRect::sized(corner, {280, 16}), "FONTID=1");
    }
    return layout;
}

void writeSharedArt() {
    const auto write = RunningFrontEnd::writeArt;
    write(std::string(kFeSymbolFile), writeFeSymbolFile());
    for (const std::string_view font : kFeFontFiles) write(formattext("global/%s", font), builtinSystemFont());
    write("global/fecursor.fsh", plainShapeFile({{"CRSR", 8, 8, kArtWhite}}));
    write("global/mouse.fsh", plainShapeFile({{"ptr0", 8, 8, kArtWhite}, {"ptr1", 8, 8, kArtRed}}));
    write("global/chatbox.fsh", plainShapeFile({{"CHAT", 360, 80, kArtGreen}}));
    write("global/art.fsh",
          plainShapeFile({{"RED ", 40, 20, kArtRed}, {"GRN ", 40, 20, kArtGreen}, {"WHT ", 40, 20, kArtWhite}}));
    RunningFrontEnd::writeText("message/message.lay", messageBoxLayout());
}

// What outlasts a run of the front end goes back to how the first case found it, so that no case hears another's
// answers, loads through its loaders, or starts with its focus.
void leaveAsFound() {
    FEMSG_setcallback(nullptr);
    FERES_setloadhooks(nullptr, nullptr);
    FERES_setcallbacks(nullptr, nullptr);
    // A preset box asked for but never opened would give its second button's focus to the next screen loaded.
    FEScreen unopened;
    FEMSG_presetdefault(unopened);
    // Counting also forgets the nodes of files now freed.
    EXPECT_EQ(FER_cachedshapecount(), 0U) << "a shape is held past the front end that loaded it";
}

}  // namespace

Bytes plainShapeFile(const std::vector<PlainShape>& shapes) {
    std::vector<std::pair<std::string, TestShape>> named;
    for (const PlainShape& plain : shapes) {
        TestShape shape(ShapeType::Indexed8, plain.width, plain.height, {0});
        // Palette entry 0 carries the colour, with the alpha moved into the top eight bits: alpha
        // 255 and 0xFF0000 give 0xFFFF0000.
        shape.withTable(ShapeType::ClutArgb, {plain.alpha << 24 | plain.colour, 0});
        named.emplace_back(plain.name, std::move(shape));
    }
    return shapeFileOf(named);
}

Bytes shapeFileOf(const std::vector<std::pair<std::string, TestShape>>& shapes) {
    // Directory and records are written side by side, because each entry needs the place of its
    // record. The first record follows the header and all the entries, and each later one starts
    // where the one before it ends. After the loop the offset is therefore the size of the whole
    // file, which the header takes.
    ByteWriter directory;
    ByteWriter records;
    size_t offset = kShapeFileHeaderSize + shapes.size() * kShapeFileEntrySize;
    for (const auto& [name, shape] : shapes) {
        directory.fixedText(name, kShapeNameLength);
        directory.u32(static_cast<uint32_t>(offset));
        records.bytes(shape.bytes());
        offset += shape.bytes().size();
    }
    ByteWriter file;
    file.text(kShapeFileSignature);
    file.u32(static_cast<uint32_t>(offset));
    file.u32(static_cast<uint32_t>(shapes.size()));
    file.u32(0);
    file.bytes(directory.take());
    file.bytes(records.take());
    return file.take();
}

std::string layoutObject(FeType type, std::string_view id, FeRect bounds, std::string_view keys) {
    // Bounds are edges but the layout wants sizes: {200, 280, 240, 300} gives WIDTH=40 and
    // HEIGHT=20. Every "|" becomes a line feed, so no key's value may contain one. The last "|"
    // ends the section's final line, which lets sections be joined as they are.
    std::string section =
        formattext("[Object]|TYPE=%d|OBJECTNAME=%s|XPOSITION=%g|YPOSITION=%g|WIDTH=%g|HEIGHT=%g|%s|", type, id,
                   bounds.x0, bounds.y0, bounds.x1 - bounds.x0, bounds.y1 - bounds.y0, keys);
    std::ranges::replace(section, '|', '\n');
    return section;
}

std::string layoutBackdrop() {
    return layoutObject(FeType::FilledRectangle, "BACK", {0, 0, 640, 480}, "COLOUR=0xFF0000FF");
}

RunningFrontEnd::RunningFrontEnd() {
    // The data is a member, so the library and the football data are up before this body runs, and
    // they go down only after the destructor's body.
    data_.startTimer();
    selectdisplaymode(640, 480, 16);
    NETSYNC_op(NetSyncOp::Init);
    writeSharedArt();
    FERES_init(kFePermanentBytes, "common\\", "art\\", "user\\");
    FESND_sethook(FeSoundHook::Play,
                  [](int32_t id) { frontEndRecord.sounds.push_back(static_cast<FeSound>(id - kFirstFeSoundId)); });
    FERES_inittemp(kFeMenuPoolBytes);
    FER_init();
    FE_reset(FeMode::Menus);
    FE_registerscreens();
}

RunningFrontEnd::~RunningFrontEnd() {
    // Emptied before the screens close, so that a `react` which refers to variables of the
    // finished test cannot be called on the way down.
    frontEndRecord = {};
    FE_shutdown();
    FEOBJ_free();
    FER_free();
    FERES_shutdown();
    NETSYNC_op(NetSyncOp::Exit);
    leaveAsFound();
}

void RunningFrontEnd::restart(FeMode mode) {
    FE_shutdown();
    FER_init();
    FE_reset(mode);
    // In any other mode the front end starts without these registrations.
    if (mode == FeMode::Menus) FE_registerscreens();
}

void RunningFrontEnd::writeArt(const std::string& path, ByteSpan bytes) {
    writeFileBytes("art/" + path, bytes);
}

void RunningFrontEnd::writeText(const std::string& path, std::string_view text) {
    std::string file;
    // A carriage return that is there already is kept, so the text should have bare line feeds.
    for (const char character : text) file += character == '\n' ? std::string("\r\n") : std::string(1, character);
    writeArt(path, asBytes(file));
}

void RunningFrontEnd::addScreen(const std::string& name, const std::string& layout) {
    // The name serves as folder and file: "test" is written to art/test/test.lay.
    writeText(name + "/" + name + ".lay", "[Screen]\n" + layout);
    FE_registerscreen(name, recordingHandler);
}

FEScreen& RunningFrontEnd::open(const std::string& objects) {
    addScreen("test", layoutBackdrop() + objects);
    FE_gotoscreen("test");
    // FE_gotoscreen only queues the change, so a frame must pass before the new screen is the last
    // in the list.
    frames();
    return FE_screenat(FE_screencount() - 1);
}

// The controls must have come back before FE_frame, or the frame would run without this input. A
// time-out fails the test and leaves this function, but its caller goes on.
void RunningFrontEnd::frames(int count) {
    for (; count > 0; --count) {
        NETSYNC_sendcontrols(controls.bytes);
        for (int waited = 0; !CTRL_receiveall(); ++waited) {
            ASSERT_LT(waited, kLongestExchangeMs) << "the controls did not come back";
            platform::sleep(1);
        }
        FE_frame();
        selectbackwindow();
        // The globals are drawn second, so that they lie over the screens.
        FE_redraw(FeDrawPass::Screens);
        FE_redraw(FeDrawPass::Globals);
        FER_present();
    }
}

void RunningFrontEnd::moveTo(int x, int y) {
    // The buttons stay as they are, so moving with one held down makes a drag.
    controls.setPointer({x, y, controls.pointer().buttons});
    frames();
}

void RunningFrontEnd::holdButton(bool down) {
    controls.setPointer({controls.pointer().x, controls.pointer().y, down ? platform::kLeftButton : 0u});
    frames();
}

// Takes three frames, so that the front end sees the pointer arrive, the press and the release
// each on its own.
void RunningFrontEnd::click(int x, int y) {
    moveTo(x, y);
    holdButton(true);
    holdButton(false);
}

void RunningFrontEnd::type(std::string_view keys) {
    // The added null is the frame without a key: "ab" takes three frames, and an empty string
    // takes one.
    for (const char key : std::string(keys) + '\0') {
        controls.setKeyCode(static_cast<uint8_t>(key));
        frames();
    }
}

std::vector<HeardMessage> RunningFrontEnd::heard(FeMsg kind) {
    // Works on a copy, so the record stays whole and can be asked for another kind. The order is
    // kept.
    std::vector<HeardMessage> messages = frontEndRecord.messages;
    std::erase_if(messages, [&](const HeardMessage& message) { return message.kind != kind; });
    return messages;
}

bool controlsHostInPauseMenus() {
    return FE_ispausemode();
}

// So that a chat box stays as the test has set it. A test of the multiplayer screen links the screen's own.
[[gnu::weak]] bool MLT_isactive() {
    return true;
}
