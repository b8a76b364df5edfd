/*
 * Each SDL event becomes zero or more window messages. A key press gives a key message, and its
 * character comes either along with it or in a later text event, which names no key; the
 * translator therefore remembers the last key between events. The pointer buttons held are
 * remembered likewise, for the motion events.
 */
#include "platform/host/input.h"

#include "platform/sdl_keys.h"

namespace platform {
namespace {

struct Button {
    uint8_t sdl;
    uint32_t bit;
    MessageId down;
    MessageId up;
};

constexpr Button kButtons[] = {
    {SDL_BUTTON_LEFT, kLeftButton, MessageId::LeftDown, MessageId::LeftUp},
    {SDL_BUTTON_RIGHT, kRightButton, MessageId::RightDown, MessageId::RightUp},
    {SDL_BUTTON_MIDDLE, kMiddleButton, MessageId::MiddleDown, MessageId::MiddleUp},
};

// The keypad steers, so its digits must not be typed as well.
bool isCursorKey(ScanCode key) {
    // The two excluded keys lie inside this range of codes but must still type.
    return key >= ScanCode::Home && key <= ScanCode::Delete && key != ScanCode::KeypadMinus &&
           key != ScanCode::KeypadPlus;
}

}  // namespace

std::vector<WindowMessage> InputTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return translateKey(event.key);
        case SDL_TEXTINPUT: return translateText(event.text.text);
        case SDL_MOUSEMOTION: return {pointerMessage(MessageId::PointerMove, event.motion.x, event.motion.y, buttons_)};
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return translateButton(event.button);
        default: return {};
    }
}

std::vector<WindowMessage> InputTranslator::translateKey(const SDL_KeyboardEvent& event) {
    const KeyPlace place = placeOfKey(event.keysym.scancode);
    // Set before any return, so that the text that follows is matched to this key; a release or an
    // unknown key resets it to None, which lets text through.
    lastKey_ = event.state == SDL_PRESSED ? place.code : ScanCode::None;
    if (place.code == ScanCode::None) return {};
    if (event.state == SDL_RELEASED) return {keyMessage(MessageId::KeyUp, place.code, place.extended)};
    const WindowMessage down = keyMessage(MessageId::KeyDown, place.code, place.extended);
    if (!place.control) return {down};
    return {down, charMessage(static_cast<uint8_t>(place.control), place.code)};
}

std::vector<WindowMessage> InputTranslator::translateText(std::string_view utf8) const {
    std::vector<WindowMessage> messages;
    if (isCursorKey(lastKey_)) return messages;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<uint8_t>(utf8[i]);
        // Latin-1 is what UTF-8 writes as one byte, or as two that start with 0xC2 or 0xC3.
        if (lead < 0x80) {
            messages.push_back(charMessage(lead, lastKey_));
        } else if ((lead & 0xFE) == 0xC2 && i + 1 < utf8.size()) {
            // For é, bytes 0xC3 0xA9, 0xC3 << 6 is 0x30C0, the low six bits 0x29 make it 0x30E9,
            // and the cast keeps 0xE9. The bytes of characters beyond Latin-1 match neither branch
            // and are dropped.
            messages.push_back(charMessage(static_cast<uint8_t>(lead << 6 | (utf8[++i] & 0x3F)), lastKey_));
        }
    }
    return messages;
}

std::vector<WindowMessage> InputTranslator::translateButton(const SDL_MouseButtonEvent& event) {
    for (const Button& button : kButtons) {
        if (button.sdl != event.button) continue;
        const bool down = event.state == SDL_PRESSED;
        // Updated before the message is made, so a press reports its own button as held and a
        // release does not.
        buttons_ = down ? buttons_ | button.bit : buttons_ & ~button.bit;
        return {pointerMessage(down ? button.down : button.up, event.x, event.y, buttons_)};
    }
    return {};
}

}  // namespace platform
