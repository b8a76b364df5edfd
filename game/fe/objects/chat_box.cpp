/*
 * Runs the chat boxes over one file-wide state, while each box keeps its own layout, scroll
 * position and sleep flag. Update reads the local key and at most one network packet: keys edit
 * the input line or scroll, Enter posts the line, and a received packet is wrapped into document
 * lines. The layout must be parsed before TakeResources, because setUp copies it into the text
 * entry and works out the starting scroll position. Scrolling is in pixels, with 16 to a line.
 */
#include "game/fe/objects/chat_box.h"

#include <algorithm>

#include "game/fe/core/event_table.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/host.h"
#include "game/net/net_match.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int32_t kLineHeight = 16;
constexpr int32_t kScrolledBackColour = 10;

constexpr size_t kMaxDocumentLines = 100;
constexpr size_t kLongestDocumentLine = 150;
constexpr int32_t kLongestInput = 450;
// The two extra bytes are the sender's machine id in front and the terminator at the end.
constexpr size_t kLongestPacket = kLongestInput + 2;
constexpr size_t kLongestMessage = 451;  // with the sender's name
constexpr size_t kMaxLinesInMessage = 8;

struct ChatState {
    std::deque<std::string> document;
    std::string input;
    // True when the box set up last was not the one FE_chatbox returns.
    bool lastBoxWasLocal = false;
} chat;

bool controlsOwnedHere() {
    return NETM_op(NetMatchOp::ControlsOwnedHere) != 0;
}

float pixelsOfLines(int32_t lines) {
    return static_cast<float>(lines * kLineHeight);
}

}  // namespace

void OCHAT_clear() {
    chat.document.clear();
}

void OCHAT_reset() {
    // Assigning into the same object keeps chat.input where it is, which matters because the text
    // entries of the boxes work on that string.
    chat = {};
}

const std::deque<std::string>& OCHAT_document() {
    return chat.document;
}

ChatBoxObject::ChatBoxObject() {
    constexpr FePosition kUsualPosition{0, 416, 86};
    constexpr float kUsualHeight = 128;
    makeInteractive(*this, FeSound::None);
    drawMode = kFeDrawKeyed;
    y = kUsualPosition.y;
    z = kUsualPosition.z;
    width = FER_screenrect().x1 / 2;
    height = kUsualHeight;
    // The entry edits chat.input itself, which is why sendLine can read the typed text from there.
    OEDIT_init(entry_, chat.input);
}

void ChatBoxObject::layOutAsGlobalBox() {
    constexpr FePoint kSize{360, 80};
    constexpr float kBorder = 4;
    source_.name = "..\\global\\chatbox.fsh";
    box_.id = "CHAT"_id;
    // Placed by the height of its text lines: with the default 3 and 1 lines, the top is 64 pixels
    // above the bottom of the screen.
    y = FER_screenrect().y1 - pixelsOfLines(displayLines_ + editLines_);
    width = kSize.x;
    height = kSize.y;
    displayOffset_ = {kBorder, kBorder};
    displayWidth_ = editWidth_ = width - 2 * kBorder;
}

bool ChatBoxObject::parseKey(const LayItem& item) {
    if (item.is("FNAME", "CURFNAME")) {
        (item.is("FNAME") ? source_ : cursorSource_).name = item.value;
    } else if (item.is("NSHAPEID", "SNAME", "CURSHAPEID")) {
        (item.is("CURSHAPEID") ? cursorId_ : box_.id) = item.id();
    } else if (item.is("FONTID")) {
        font_ = item.number();
    } else if (item.is("NTEXTCOLOURID")) {
        colour_ = item.number();
    } else if (item.is("NUMDISPBOXLINES", "NUMEDITBOXLINES")) {
        (item.is("NUMDISPBOXLINES") ? displayLines_ : editLines_) = item.count();
    } else if (item.is("DISPBOXWIDTH", "EDITBOXWIDTH")) {
        (item.is("DISPBOXWIDTH") ? displayWidth_ : editWidth_) = static_cast<float>(item.number());
    } else if (item.is("NUMCOLUMNS")) {
        // The cap keeps a full input line, with its id byte and terminator, within the
        // kLongestPacket bytes that update receives into.
        columns_ = std::min(item.count(), kLongestInput);
    } else if (item.is("DISABLESLEEP")) {
        neverSleeps_ = true;
    } else {
        // Accepted but not used: the document's length is fixed by kMaxDocumentLines.
        return item.is("MAXDOCLINES", "NUMDOCLINES");
    }
    return true;
}

// Whether the input is cleared depends on the box set up before this one. Going from the global
// box to a screen's own keeps the text, and going from there to any box clears it.
void ChatBoxObject::setUp() {
    // What was typed into a screen's own box does not follow the user to the next screen.
    if (std::exchange(chat.lastBoxWasLocal, this != FE_chatbox())) chat.input.clear();
    entry_.maxLength = columns_;
    entry_.width = editWidth_;
    entry_.lines = editLines_;
    entry_.font = font_;
    entry_.blinkCounter = 0;
    // Text that was carried over keeps the cursor at its end.
    entry_.position = chat.input.size();
    entry_.cursorShape = FER_cacheshape(cursorSource_.file(), cursorId_);
    source_.take(box_);

    if (!flags.has(FeFlag::ClipGiven)) clip = {0, 0, width, height};
    drawMode = FE_ispausemode() ? kFeDrawKeyed : kFeDrawBlended;
    lineCount_ = static_cast<int32_t>(chat.document.size());
    // lastPage works from lineCount_, so the count has to be set first.
    scrollY_ = lastPage();
    asleep_ = false;
    FEOBJ_setredraw(*this);
}

void ChatBoxObject::update(int32_t ticks) {
    if (!MLT_isactive() && !FE_ispausemode()) FE_updatechatbox();
    // A box that is not usable stops here, so it takes neither keys nor packets.
    if (!FEOBJ_isusable(*this)) return;
    if (OEDIT_blink(entry_, ticks) && FEOBJ_isfocused(*this)) FEOBJ_setredraw(*this);
    const auto key = static_cast<KeyCode>(CTRL_op(ControlsOp::LocalKeyCode));
    if (key != kNoKey && mayTakeKeys()) handleKey(key);

    std::array<uint8_t, kLongestPacket> packet;
    if (const std::optional<size_t> length = NETSYNC_receivedata(packet)) receive(std::span(packet).first(*length));
}

// Whoever drives the menus may be typing somewhere else.
bool ChatBoxObject::mayTakeKeys() const {
    // Without control of the menus, or without a screen, no focus is looked up and the box may
    // take the key.
    FEObject* focused = controlsOwnedHere() && FE_currentscreen() ? FEOBJ_focused(*FE_currentscreen()) : nullptr;
    if (!focused) return true;
    return focused->type != FeType::EditField &&
           !(focused->type == FeType::List && FEOBJ_send(focused, FeMsg::IsEditing).flag());
}

void ChatBoxObject::handleKey(KeyCode key) {
    flags.clear(FeFlag::Pressed);
    FEOBJ_setredraw(*this);
    // Escape switches between asleep and awake, and any other key wakes the box and is then
    // handled as usual. With neverSleeps_ set the result is always false.
    asleep_ = key == kKeyEscape && !asleep_ && !neverSleeps_;
    switch (key) {
        case kKeyEscape: return;
        case kKeyEnter: return sendLine();
        case kKeyHome: return scrollBack(scrollY_);
        case kKeyUp: return scrollBack(kLineHeight);
        case kKeyPageUp: return scrollBack(displayHeight());
        case kKeyEnd: return scrollToEnd();
        case kKeyDown: return scrollForward(kLineHeight);
        case kKeyPageDown: return scrollForward(displayHeight());
        default:
            // A key for which OEDIT_key returns false goes on to the event table as a Release.
            if (!OEDIT_key(*this, entry_, key, nullptr)) FEOBJ_sendbytable(*this, FeMsg::Release, key);
    }
}

void ChatBoxObject::sendLine() {
    ByteWriter packet;
    packet.u8(static_cast<uint8_t>(NETSYNC_ownid()));
    packet.terminatedText(chat.input);
    NETSYNC_postdata(packet.take());
    // A view that is scrolled back stays where it is, even for the user's own line.
    followNewLines();
    OEDIT_clear(entry_);
}

void ChatBoxObject::receive(ByteSpan packet) {
    ByteReader in(packet);
    const int32_t machine = in.u8();
    // The id comes from the network and picks a slot record below, so an empty packet or an id of
    // kMaxMachines or more is dropped first.
    if (!in.ok() || machine >= kMaxMachines) return;
    const std::string message =
        formattext("%s: %s", NETM_slotrecord(machine).name.view(), in.fixedText(in.remaining()));
    // Wrapped in the font the box draws with, not in whichever font was drawn with last.
    FER_setfont(font_);
    // The cut comes before the wrapping and counts the name: a name of 10 and a text of 450
    // characters make 462 with the colon and space, of which 451 are kept. After that at most
    // eight lines remain.
    std::vector<std::string> lines = FEUTIL_wraptext(message.substr(0, kLongestMessage), displayWidth_);
    lines.resize(std::min(lines.size(), kMaxLinesInMessage));
    for (const std::string& line : lines) addLine(line);
    followNewLines();
    FEOBJ_setredraw(*this);
}

void ChatBoxObject::addLine(std::string_view line) {
    if (chat.document.size() == kMaxDocumentLines) {
        chat.document.pop_front();
        // Removing the oldest line moves the others up by one, so a scrolled-back view moves along
        // to keep showing the same text. At scrollY_ 160 the top line is number 10; it becomes
        // number 9, at 144. A view that is not scrolled back is placed by followNewLines
        // afterwards.
        if (scrolledBack_) scrollY_ = std::max(scrollY_ - kLineHeight, 0);
    }
    chat.document.emplace_back(line.substr(0, kLongestDocumentLine));
    lineCount_ = static_cast<int32_t>(chat.document.size());
}

int32_t ChatBoxObject::displayHeight() const {
    return displayLines_ * kLineHeight;
}

int32_t ChatBoxObject::lastPage() const {
    // Ten lines with three on display give 160 - 48 = 112. A document that fits the display gives
    // 0.
    return std::max(lineCount_ * kLineHeight - displayHeight(), 0);
}

void ChatBoxObject::scrollBack(int32_t pixels) {
    // Home passes scrollY_ itself and so lands on 0. The flag is set even if the view was already
    // there.
    scrollY_ = std::max(scrollY_ - pixels, 0);
    scrolledBack_ = true;
}

// Reaching the last page ends the scrolling back, as setting the scroll there does.
void ChatBoxObject::scrollForward(int32_t pixels) {
    scrollY_ += pixels;
    if (scrollY_ >= lastPage()) scrollToEnd();
}

void ChatBoxObject::scrollToEnd() {
    scrollY_ = lastPage();
    scrolledBack_ = false;
}

void ChatBoxObject::followNewLines() {
    if (!scrolledBack_) scrollToEnd();
}

// The scroll bar moves on every machine, but scrolls only the box of the one that drives it.
void ChatBoxObject::obeyScrollBar(const FeMessage& message) {
    using enum FeMsg;
    if (!controlsOwnedHere()) return;
    // Only the low 16 bits count, read as signed: 0xFFFF becomes -1, which SetScrollY then raises
    // to 0.
    const int32_t value = static_cast<int16_t>(message.param.number());
    // A place that is given is taken even by a hidden or disabled box; only the steps by lines and pages wait for it
    // to be usable.
    const bool usable = FEOBJ_isusable(*this);
    switch (message.kind) {
        case SetScrollX: scrollX_ = value; break;
        case SetScrollY:
            // Drawn from a place before the start, the display would read lines before the document's first.
            scrollY_ = std::max(value, 0);
            // Being put exactly on the last page makes the box follow new lines again.
            scrolledBack_ = scrollY_ != lastPage();
            break;
        // Rounds down to a whole line: 40 becomes 32.
        case SnapScroll: scrollY_ -= scrollY_ % kLineHeight; break;
        case StepUp:
            if (usable) scrollBack(kLineHeight);
            break;
        case StepDown:
            if (usable) scrollForward(kLineHeight);
            break;
        case PageUp:
            if (usable) scrollBack(displayHeight());
            break;
        case PageDown:
            if (usable) scrollForward(displayHeight());
            break;
        default: break;
    }
    if (usable) FEOBJ_setredraw(*this);
    FE_sendscreen(screen, ListMoved);
}

void ChatBoxObject::drawDocument(const FeRect& within) const {
    const FePoint start = corner() + displayOffset_;
    const FeClipScope clipped(
        FEUTIL_intersect(within, FeRect::sized(start, {displayWidth_, pixelsOfLines(displayLines_)})));
    const int32_t first = scrollY_ / kLineHeight;
    const int32_t end = std::min({first + displayLines_ + 1, lineCount_, static_cast<int32_t>(chat.document.size())});
    for (int32_t line = first; line < end; ++line) {
        const FePoint offset{static_cast<float>(scrollX_), static_cast<float>(line * kLineHeight - scrollY_)};
        FER_drawlabel(chat.document[line], start + offset, 0, {font_, scrolledBack_ ? kScrolledBackColour : colour_});
    }
}

void ChatBoxObject::draw(const FeRect* area) const {
    if (!FEOBJ_isusable(*this) || asleep_) return;
    const FeRect within = area ? FEUTIL_intersect(bounds(), *area) : bounds();
    FER_setclip(within);
    FER_setdrawmode(drawMode);
    FER_drawshape(box_.shape, corner());
    drawDocument(within);
    // With the global box's border of 4 and three display lines, the edit line starts 52 pixels
    // below the top of the box.
    const FePoint editStart = corner() + displayOffset_ + FePoint{0, pixelsOfLines(displayLines_)};
    const FeClipScope clipped(
        FEUTIL_intersect(within, FeRect::sized(editStart, {editWidth_, pixelsOfLines(editLines_)})));
    OEDIT_draw(editStart, entry_, true);
}

FeArg ChatBoxObject::handle(const FeMessage& message) {
    using enum FeMsg;
    // Relies on the order of FeMsg: any kind between these two goes to obeyScrollBar and never
    // reaches the switch below.
    if (message.kind >= SetScrollX && message.kind <= SnapScroll) {
        obeyScrollBar(message);
        return {};
    }
    switch (message.kind) {
        case ParseKey: return offerKey(*this, message);
        case RequestFiles:
            source_.request();
            cursorSource_.request();
            break;
        case TakeResources: setUp(); break;
        case FreeResources:
            box_.shape.reset();
            entry_.cursorShape.reset();
            break;
        case Draw:
        case DrawInto: draw(repairAreaOf(message)); break;
        case Update: update(message.param.number()); break;
        case Release:
            // Keys come from this machine's own controls, and not with the menus' input.
            if (!FEOBJ_isusable(*this)) break;
            flags.clear(FeFlag::Pressed);
            FEOBJ_sendbytable(*this, Release, message.param.bits() & ~kFeInputKeyCode);
            break;
        case GetContentWidth: return truncatedPixel(width);
        case GetContentHeight: return lineCount_ * kLineHeight;
        case GetVisibleWidth: return truncatedPixel(displayWidth_);
        case GetVisibleHeight: return displayHeight();
        case GetScrollX: return scrollX_;
        case GetScrollY: return scrollY_;
        case ClearChat:
            // Empties the view of this box alone. The shared document stays, and the count is
            // taken from its size again when this box adds a line or is set up.
            lineCount_ = 0;
            FEOBJ_setredraw(*this);
            break;
        default: return FEOBJ_basehandler(*this, message);
    }
    return {};
}
