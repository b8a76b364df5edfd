// What each scan code means in raw mode, under each modifier; for keyboard.cpp alone. A value below 0x80 is a
// character. From 0x80 to 0x8F it is an extended code, and from 0x90 on an extended code plus 0x80. Codes past the end
// mean nothing.
#pragma once

#include <array>
#include <cstdint>

#include "lib/win/core/key_codes.h"

using KeyTable = std::array<uint8_t, kScanCodeCount>;

// clang-format off
constexpr KeyTable kPlainKeys = {
    0,    27,   '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  '-',  '=',  8,
    9,    'q',  'w',  'e',  'r',  't',  'y',  'u',  'i',  'o',  'p',  '[',  ']',  13,
    0,    'a',  's',  'd',  'f',  'g',  'h',  'j',  'k',  'l',  ';',  '\'', '`',
    0,    '\\', 'z',  'x',  'c',  'v',  'b',  'n',  'm',  ',',  '.',  '/',  0,
    '*',  0,    ' ',  0,
    0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0,    0,
    0xC7, 0xC8, 0xC9, '-',  0xCB, 0xCC, 0xCD, '+',  0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
    0,    0,    0,    0x87, 0x88, 0,    0,
};

// With Shift held, the function keys move to extended codes of their own: F1's 0xD4 loses 0x80 and
// becomes 0x5400, against 0x3B00 in `kPlainKeys`. F11's 0x89 lies below 0x90, so it is kept whole
// and becomes 0x8900.
constexpr KeyTable kShiftKeys = {
    0,    27,   '!',  '@',  '#',  '$',  '%',  '^',  '&',  '*',  '(',  ')',  '_',  '+',  8,
    0x8F, 'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  '{',  '}',  13,
    0,    'A',  'S',  'D',  'F',  'G',  'H',  'J',  'K',  'L',  ':',  '"',  '~',
    0,    '|',  'Z',  'X',  'C',  'V',  'B',  'N',  'M',  '<',  '>',  '?',  0,
    0,    0,    ' ',  0,
    0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0,    0,
    0xC7, 0xC8, 0xC9, '-',  0xCB, 0xCC, 0xCD, '+',  0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
    0,    0,    0,    0x89, 0x8A, 0,    0,
};

// Read only when Alt, Ctrl and Shift are all up. Digits and punctuation are those of `kPlainKeys`,
// while letters, Tab and the function keys are those of `kShiftKeys`, so F1 gives 0x5400 here too.
constexpr KeyTable kCapsKeys = {
    0,    27,   '1',  '2',  '3',  '4',  '5',  '6',  '7',  '8',  '9',  '0',  '-',  '=',  8,
    0x8F, 'Q',  'W',  'E',  'R',  'T',  'Y',  'U',  'I',  'O',  'P',  '[',  ']',  13,
    0,    'A',  'S',  'D',  'F',  'G',  'H',  'J',  'K',  'L',  ';',  '\'', '`',
    0,    '\\', 'Z',  'X',  'C',  'V',  'B',  'N',  'M',  ',',  '.',  '/',  0,
    0,    0,    ' ',  0,
    0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0,    0,
    0xC7, 0xC8, 0xC9, '-',  0xCB, 0xCC, 0xCD, '+',  0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
    0,    0,    0,    0x89, 0x8A, 0,    0,
};

constexpr KeyTable kCtrlKeys = {
    0,    27,   '!',  0,    '#',  '$',  '%',  30,   '&',  '*',  '(',  ')',  31,   0xB3, 127,
    9,    17,   23,   5,    18,   20,   25,   21,   9,    15,   16,   27,   29,   13,
    0,    1,    19,   4,    6,    7,    8,    10,   11,   12,   ';',  ',',  '`',
    0,    28,   26,   24,   3,    22,   2,    14,   0xB2, '<',  '>',  '?',  0,
    0,    0,    ' ',  0,
    0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0,    0,
    0xC7, 0xC8, 0xC9, '-',  0xCB, 0xCC, 0xCD, '+',  0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
    0,    0,    0,    0x8B, 0x8C, 0,    0,
};

// Letters give their own scan code as an extended code: Q, scan code 16, has 0x90 and becomes
// 0x1000. The function keys run across the border between the two ranges: F8's 0xFF becomes 0x7F00
// and F9's 0x80 stays whole as 0x8000, so the codes remain consecutive.
constexpr KeyTable kAltKeys = {
    0,    27,   '!',  '@',  '#',  '$',  '%',  '^',  '&',  '*',  '(',  ')',  '_',  '+',  8,
    0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, '{',  '}',  13,
    0,    0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, ':',  '"',  '~',
    0,    '|',  0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, '<',  '>',  '?',  0,
    0,    0,    ' ',  0,
    0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0x80, 0x81, 0,    0,
    0xC7, 0xC8, 0xC9, '-',  0xCB, 0xCC, 0xCD, '+',  0xCF, 0xD0, 0xD1, 0xD2, 0xD3,
    0,    0,    0,    0x8D, 0x8E, 0,    0,
};
// clang-format on
