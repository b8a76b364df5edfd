// Where SDL's keys lie among the game's scan codes. The real window uses it for its events, and scripted play for the
// names of keys.
#pragma once

#include <SDL_scancode.h>

#include "platform/keys.h"

namespace platform {

// One row of the table that joins SDL's keys to the game's codes. The rows are positional, so the
// order of these members matters, and trailing ones left out take their defaults: {SDL_SCANCODE_1,
// ScanCode::Digit1} has extended false and control 0. A new member belongs at the end, with a
// default that suits the existing rows. Code and extended together tell the keys apart:
// ScanCode::Enter with false is the main Enter key, with true the one on the keypad.
struct KeyPlace {
    // SDL's scan code names a place on the keyboard, as ScanCode does. An SDL keycode, which
    // follows the layout, would not match here.
    SDL_Scancode sdl;
    // Two SDL keys can carry the same code: SDL_SCANCODE_HOME and SDL_SCANCODE_KP_7 both give
    // Home. A search from code to SDL key therefore has to compare extended too, or it stops at
    // whichever row comes first.
    ScanCode code = ScanCode::None;
    // Which of a pair counts as second varies: from Home to Delete the cursor block has true and
    // the keypad false, but for Enter and Slash the keypad has true. The two Shift keys have codes
    // of their own, so both keep false.
    bool extended = false;  // the second key with that code
    // Set for Escape (27), Backspace (8), Tab (9) and both Enter keys (13). The 0 elsewhere covers
    // keys whose text SDL sends, such as letters, as well as keys without a character, such as F1.
    char control = 0;       // the character of a key for which SDL sends no text
};

// clang-format off
constexpr KeyPlace kKeyPlaces[] = {
    {SDL_SCANCODE_ESCAPE, ScanCode::Escape, false, 27},       {SDL_SCANCODE_BACKSPACE, ScanCode::Backspace, false, 8},
    {SDL_SCANCODE_TAB, ScanCode::Tab, false, 9},              {SDL_SCANCODE_RETURN, ScanCode::Enter, false, 13},
    {SDL_SCANCODE_KP_ENTER, ScanCode::Enter, true, 13},       {SDL_SCANCODE_1, ScanCode::Digit1},
    {SDL_SCANCODE_2, ScanCode::Digit2},                       {SDL_SCANCODE_3, ScanCode::Digit3},
    {SDL_SCANCODE_4, ScanCode::Digit4},                       {SDL_SCANCODE_5, ScanCode::Digit5},
    {SDL_SCANCODE_6, ScanCode::Digit6},                       {SDL_SCANCODE_7, ScanCode::Digit7},
    {SDL_SCANCODE_8, ScanCode::Digit8},                       {SDL_SCANCODE_9, ScanCode::Digit9},
    {SDL_SCANCODE_0, ScanCode::Digit0},                       {SDL_SCANCODE_A, ScanCode::A},
    {SDL_SCANCODE_B, ScanCode::B},                            {SDL_SCANCODE_C, ScanCode::C},
    {SDL_SCANCODE_D, ScanCode::D},                            {SDL_SCANCODE_E, ScanCode::E},
    {SDL_SCANCODE_F, ScanCode::F},                            {SDL_SCANCODE_G, ScanCode::G},
    {SDL_SCANCODE_H, ScanCode::H},                            {SDL_SCANCODE_I, ScanCode::I},
    {SDL_SCANCODE_J, ScanCode::J},                            {SDL_SCANCODE_K, ScanCode::K},
    {SDL_SCANCODE_L, ScanCode::L},                            {SDL_SCANCODE_M, ScanCode::M},
    {SDL_SCANCODE_N, ScanCode::N},                            {SDL_SCANCODE_O, ScanCode::O},
    {SDL_SCANCODE_P, ScanCode::P},                            {SDL_SCANCODE_Q, ScanCode::Q},
    {SDL_SCANCODE_R, ScanCode::R},                            {SDL_SCANCODE_S, ScanCode::S},
    {SDL_SCANCODE_T, ScanCode::T},                            {SDL_SCANCODE_U, ScanCode::U},
    {SDL_SCANCODE_V, ScanCode::V},                            {SDL_SCANCODE_W, ScanCode::W},
    {SDL_SCANCODE_X, ScanCode::X},                            {SDL_SCANCODE_Y, ScanCode::Y},
    {SDL_SCANCODE_Z, ScanCode::Z},                            {SDL_SCANCODE_F1, ScanCode::F1},
    {SDL_SCANCODE_F2, ScanCode::F2},                          {SDL_SCANCODE_F3, ScanCode::F3},
    {SDL_SCANCODE_F4, ScanCode::F4},                          {SDL_SCANCODE_F5, ScanCode::F5},
    {SDL_SCANCODE_F6, ScanCode::F6},                          {SDL_SCANCODE_F7, ScanCode::F7},
    {SDL_SCANCODE_F8, ScanCode::F8},                          {SDL_SCANCODE_F9, ScanCode::F9},
    {SDL_SCANCODE_F10, ScanCode::F10},                        {SDL_SCANCODE_F11, ScanCode::F11},
    {SDL_SCANCODE_F12, ScanCode::F12},                        {SDL_SCANCODE_MINUS, ScanCode::Minus},
    {SDL_SCANCODE_EQUALS, ScanCode::Equals},                  {SDL_SCANCODE_LEFTBRACKET, ScanCode::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, ScanCode::RightBracket},      {SDL_SCANCODE_SEMICOLON, ScanCode::Semicolon},
    {SDL_SCANCODE_APOSTROPHE, ScanCode::Apostrophe},          {SDL_SCANCODE_GRAVE, ScanCode::Grave},
    {SDL_SCANCODE_BACKSLASH, ScanCode::Backslash},            {SDL_SCANCODE_COMMA, ScanCode::Comma},
    {SDL_SCANCODE_PERIOD, ScanCode::Period},                  {SDL_SCANCODE_SLASH, ScanCode::Slash},
    {SDL_SCANCODE_SPACE, ScanCode::Space},                    {SDL_SCANCODE_CAPSLOCK, ScanCode::CapsLock},
    {SDL_SCANCODE_SCROLLLOCK, ScanCode::ScrollLock},          {SDL_SCANCODE_PAUSE, ScanCode::Pause},
    {SDL_SCANCODE_LSHIFT, ScanCode::LeftShift},               {SDL_SCANCODE_RSHIFT, ScanCode::RightShift},
    {SDL_SCANCODE_LCTRL, ScanCode::Ctrl},                     {SDL_SCANCODE_RCTRL, ScanCode::Ctrl, true},
    {SDL_SCANCODE_LALT, ScanCode::Alt},                       {SDL_SCANCODE_RALT, ScanCode::Alt, true},
    {SDL_SCANCODE_HOME, ScanCode::Home, true},                {SDL_SCANCODE_UP, ScanCode::Up, true},
    {SDL_SCANCODE_PAGEUP, ScanCode::PageUp, true},            {SDL_SCANCODE_LEFT, ScanCode::Left, true},
    {SDL_SCANCODE_RIGHT, ScanCode::Right, true},              {SDL_SCANCODE_END, ScanCode::End, true},
    {SDL_SCANCODE_DOWN, ScanCode::Down, true},                {SDL_SCANCODE_PAGEDOWN, ScanCode::PageDown, true},
    {SDL_SCANCODE_INSERT, ScanCode::Insert, true},            {SDL_SCANCODE_DELETE, ScanCode::Delete, true},
    {SDL_SCANCODE_KP_7, ScanCode::Home},                      {SDL_SCANCODE_KP_8, ScanCode::Up},
    {SDL_SCANCODE_KP_9, ScanCode::PageUp},                    {SDL_SCANCODE_KP_4, ScanCode::Left},
    {SDL_SCANCODE_KP_5, ScanCode::Keypad5},                   {SDL_SCANCODE_KP_6, ScanCode::Right},
    {SDL_SCANCODE_KP_1, ScanCode::End},                       {SDL_SCANCODE_KP_2, ScanCode::Down},
    {SDL_SCANCODE_KP_3, ScanCode::PageDown},                  {SDL_SCANCODE_KP_0, ScanCode::Insert},
    {SDL_SCANCODE_KP_PERIOD, ScanCode::Delete},               {SDL_SCANCODE_KP_MINUS, ScanCode::KeypadMinus},
    {SDL_SCANCODE_KP_PLUS, ScanCode::KeypadPlus},             {SDL_SCANCODE_KP_MULTIPLY, ScanCode::KeypadStar},
    {SDL_SCANCODE_KP_DIVIDE, ScanCode::Slash, true},
};
// clang-format on

// The code is None for a key that the game does not know.
constexpr KeyPlace placeOfKey(SDL_Scancode sdl) {
    // The search runs from the top, so a second row for the same SDL key would never be found.
    // Otherwise the order of the rows has no effect on the result.
    for (const KeyPlace& place : kKeyPlaces) {
        if (place.sdl == sdl) return place;
    }
    // The unknown key keeps its SDL code and the rest takes the defaults: SDL_SCANCODE_F13, which
    // has no row, comes back with None, false and 0. Callers must test code, not sdl, to see
    // whether the key was found.
    return {sdl};
}

}  // namespace platform
