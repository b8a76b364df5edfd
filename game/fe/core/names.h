// The numbers that the front end's code and its layout files share: messages, object types, inputs, sounds and
// four-character ids. It depends on nothing, so the data builder uses it too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A comment gives a message's (data, param) -> result. When an event table sends a message to a screen, data is the
// sending object and param the entry's value. Layouts may also send numbers that have no name.
enum class FeMsg : uint16_t {
    // To a screen.
    Reenter = 0,
    Close = 1,  // after Leave: destroys the objects
    Enter = 2,
    ReloadResources = 3,
    Leave = 4,
    AddObject = 5,    // (object)
    AddPointer = 6,   // (object)
    DrawScreens = 8,  // (-, FeDrawPass)
    Tick = 9,         // (PointerReading*, ticks)
    Answer = 12,      // (reply code, FeAnswer)
    InputPress = 13,  // (FePoint*, input word); likewise the next three
    InputRelease = 14,
    Accept = 15,
    Back = 16,
    FunctionKey = 17,  // (-, FunctionKey)
    Changed = 18,
    Focus = 19,
    Scroll = 20,
    ListMoved = 22,
    PointerMoved = 27,  // (PointerReading*, input word)
    SetHiliteId = 28,   // (-, id)
    TakeFocus = 29,     // (object)
    Activated = 31,
    ControllerWords = 32,  // (ControlsRecord*), on the controller screens
    Saved = 34,
    MarkAll = 35,    // (-, flag)
    PlaySound = 36,  // (-, FeSound)

    // To any object. Number 37 is creation, which goes through the type table.
    Destroy = 38,
    RequestFiles = 39,
    TakeResources = 40,  // (-, mode)
    FreeResources = 41,
    ParseKey = 42,  // (LayItem*) -> taken
    Draw = 43,
    Update = 44,     // (PointerReading*, ticks)
    Press = 45,      // (-, input word)
    Release = 46,    // (-, input word)
    PointerAt = 47,  // (PointerReading*, input word)
    FocusGained = 49,
    FocusLost = 50,
    Disable = 51,
    Enable = 52,
    Show = 53,
    Hide = 54,
    Mark = 55,         // (-, flag); a marked object is not drawn
    SetPosition = 57,  // (FePosition*); the pointer takes a PointerReading*
    GetPosition = 58,  // (FePosition*)
    Toggle = 60,
    SetToggle = 61,  // (-, state)
    GetToggle = 62,
    SetClip = 63,   // (FePoint* top left, FePoint* bottom right), in screen coordinates
    DrawInto = 64,  // (FeRect*)
    Redraw = 65,
    HitTest = 66,           // (FePoint*) -> inside
    FlipHorizontally = 67,  // (-, flag)
    FlipVertically = 68,    // (-, flag)
    SetEffectSound = 69,    // (-, FeSound)
    SoundsOn = 70,
    SoundsOff = 71,
    PreviousHelp = 72,
    NextHelp = 73,
    Unlock = 74,
    Lock = 75,

    // Picture.
    KeepWorkPalette = 76,
    SavePalette = 77,
    FreeSavedPalette = 78,
    SetPaletteEntry = 79,  // (index, colour)
    GreyPalette = 80,
    ScalePaletteAlpha = 81,  // (-, 0..256)
    FadePalette = 82,        // (0xRRGGBB, 0..256)
    TintPalette = 83,        // (0xRRGGBB, 0..256)
    DropWorkPalette = 84,
    SelectShapeId = 87,      // (-, id)
    SelectShapeNumber = 88,  // (-, number)
    NextShape = 89,
    PreviousShape = 90,
    ShowShape = 91,  // (ShapeRecord*)

    // Static text and button.
    SetString = 85,  // (-, LangString)
    SetText = 86,    // (text)

    // Button.
    NextFrame = 96,
    PreviousFrame = 97,
    SetFrame = 98,  // (-, frame)
    GetFrame = 99,
    SetLabelText = 100,
    SetLabelString = 101,
    Freeze = 102,
    Unfreeze = 103,
    EnableFrame = 104,   // (-, frame)
    DisableFrame = 105,  // (-, frame)

    // List box.
    ListUp = 106,
    ListDown = 107,
    SetFormat = 108,   // (text)
    AppendItem = 109,  // (text)
    DeleteItem = 110,  // (-, item)
    ClearItems = 111,
    GetVisibleLines = 112,
    GetCount = 113,
    GetCapacity = 114,
    SetItem = 115,    // (text, item)
    SetCursor = 116,  // (-, item), and scrolls it into view
    GetCursor = 117,
    GetReleaseColumn = 118,
    PlaceCursor = 119,  // (-, item), without scrolling
    CursorUp = 120,
    CursorDown = 121,
    CursorRight = 122,
    CursorLeft = 123,
    NudgeUp = 124,
    NudgeDown = 125,
    NudgeRight = 126,
    NudgeLeft = 127,
    GetFirstColumn = 128,
    GetFirstRow = 129,
    SetItemsPerRow = 130,   // (-, count)
    SetRows = 131,          // (-, count)
    SetItemStatus = 132,    // (item, FeItemStatus bits)
    ClearItemStatus = 133,  // (item, FeItemStatus bits)
    GetItemStatus = 134,    // (item)
    GetItemText = 135,      // (-, item) -> its first column's text
    StartEditing = 136,     // (item, column)
    StopEditing = 137,
    IsEditing = 138,
    SelectCell = 139,        // (item, column)
    GetCellText = 140,       // -> the selected cell's text
    CanMove = 141,           // (-, direction)
    CanScroll = 142,         // (-, direction)
    SetListKeyFilter = 143,  // (FeKeyFilter)
    PinCursor = 144,         // always shown, and deaf to the pointer
    UnpinCursor = 145,
    IsCursorPinned = 146,
    SetFillCallback = 147,  // (FeListFill)
    SetCount = 148,         // (-, count)
    PlaceObject = 149,      // (object) -> moved
    LinkList = 150,         // (object)
    KeepScrollColumn = 151,

    // Bar.
    SetBarShapeId = 152,     // (id)
    SetBarShapeIndex = 153,  // (index)
    SetBarValue = 154,       // (value)
    AddToBar = 155,          // (amount)

    // What a scroll bar asks of, and tells, a list box, a chat box or a bracket tree. Extents are in pixels.
    GetContentWidth = 156,
    GetContentHeight = 157,
    GetVisibleWidth = 158,
    GetVisibleHeight = 159,
    GetScrollX = 160,
    GetScrollY = 161,
    SetScrollX = 162,  // (-, pixels)
    SetScrollY = 163,  // (-, pixels)
    StepUp = 164,
    StepDown = 165,
    StepRight = 166,
    StepLeft = 167,
    PageUp = 168,
    PageDown = 169,
    PageRight = 170,
    PageLeft = 171,
    SnapScroll = 172,

    // Scroll bar.
    GetThumb = 173,
    GetLastThumb = 174,

    // Slider.
    SetSliderValue = 175,  // (-, value)
    GetSliderValue = 176,
    StepSlider = 177,        // (-, difference)
    SetSliderMaximum = 178,  // (-, value)
    SlideForward = 179,      // (-, pixels)
    SlideBack = 180,         // (-, pixels)

    // Check box.
    SetChecked = 181,  // (-, value)
    GetChecked = 182,

    // Formation pitch.
    PublishPitchSize = 183,
    GetSelectedSlot = 184,
    SelectSlot = 185,    // (int32_t*, or nothing for none)
    SetPitchMode = 186,  // (int32_t*)
    RefreshMarkers = 187,
    SetSelecting = 188,  // (int32_t*)
    LockSlot = 190,      // (-, slot)

    // Edit field.
    GetEditText = 191,  // -> the text without trailing blanks
    SetEditText = 192,  // (text)
    ClearEdit = 193,
    SpinPrevious = 194,
    SpinNext = 195,
    Backspace = 197,
    EditCursorLeft = 198,
    EditCursorRight = 199,
    SetEditKeyFilter = 200,  // (FeKeyFilter)

    // Bracket tree.
    SetTreeScrollX = 205,
    SetTreeScrollY = 206,

    // Video.
    StartMovie = 207,  // (-, movie)
    StopMovie = 208,
    IsMoviePlaying = 209,

    // Player viewer.
    SetView = 210,            // (PlayerViewDesc*)
    SetViewerCallback = 211,  // (function, FeViewerSlot)

    // Animated picture and button.
    PauseAnimation = 212,  // (-, frame or -1)
    ResumeAnimation = 213,

    ClearChat = 214,

    // Fading text.
    FadeIn = 215,
    FadeOut = 216,
    ClearLines = 217,
    AddLine = 218,  // (text)
};

enum class FeType : uint8_t {
    Picture = 0,
    Text = 1,
    Button = 2,
    Pointer = 3,
    List = 4,
    Bar = 5,
    ScrollBar = 6,
    AnimatedPicture = 7,
    AnimatedButton = 8,
    Slider = 9,
    CheckBox = 10,
    FilledRectangle = 12,
    OutlinedRectangle = 13,
    EditField = 14,
    Pitch = 15,
    BracketTree = 17,
    Video = 18,
    PlayerViewer = 19,
    Group = 20,
    ChatBox = 21,
    FadingText = 22,
};
constexpr int kFeTypeCount = 23;

// The input word that comes with a press or release: a key code below, then ten buttons, the directions and the
// pointer's buttons.
constexpr uint32_t kFeInputKeyCode = 0x0000FFFF;
constexpr uint32_t feInputButton(int number) {
    return 0x00010000u << number;
}
constexpr uint32_t kFeInputButtons = 0x03FF0000;
constexpr uint32_t kFeInputSelect = feInputButton(2);
constexpr uint32_t kFeInputBack = feInputButton(8);
constexpr uint32_t kFeInputAccept = feInputButton(9);
constexpr uint32_t kFeInputUp = 0x04000000;
constexpr uint32_t kFeInputDown = 0x08000000;
constexpr uint32_t kFeInputRight = 0x10000000;
constexpr uint32_t kFeInputLeft = 0x20000000;
constexpr uint32_t kFeInputDirections = kFeInputUp | kFeInputDown | kFeInputRight | kFeInputLeft;
constexpr uint32_t kFeInputClick = 0x40000000;
constexpr uint32_t kFeInputSecondClick = 0x80000000;

constexpr bool isSelectInput(uint32_t input) {
    return input == kFeInputSelect || input == kFeInputClick;
}

enum class FeSound : int8_t {
    None = -1,
    Back = 0,
    Focus = 1,
    Select = 2,
    Accept = 3,
    Move = 4,
    Spare = 5,
    Refused = 6,
    Silence = 7,  // outbids other sounds, and plays nothing
};

// Bits of an object's draw mode.
constexpr uint32_t kFeDrawQuad = 0x0001;
constexpr uint32_t kFeDrawTransparent = 0x0008;
constexpr uint32_t kFeDrawDarken = 0x0010;
constexpr uint32_t kFeDrawScaled = 0x0040;
constexpr uint32_t kFeDrawAlpha = 0x0080;
constexpr uint32_t kFeDrawFlipX = 0x0100;
constexpr uint32_t kFeDrawFlipY = 0x0200;
constexpr uint32_t kFeDrawSubtract = 0x0800;
constexpr uint32_t kFeDrawAddQuarter = 0x1000;
constexpr uint32_t kFeDrawKeyed = kFeDrawQuad | kFeDrawTransparent;
constexpr uint32_t kFeDrawBlended = kFeDrawKeyed | kFeDrawAlpha;

// Any other value draws as Left.
enum class FeAlign : uint8_t { Left = 0, Centre = 1, Right = 2 };

// Up to four characters, the first in the top byte, filled up with blanks.
using FeId = uint32_t;
constexpr FeId kNoFeId = 0;

constexpr FeId FEOBJ_makeid(std::string_view text) {
    if (text.empty() || text == "0") return kNoFeId;
    FeId id = 0;
    for (size_t at = 0; at < sizeof(FeId); ++at) id = id << 8 | static_cast<uint8_t>(at < text.size() ? text[at] : ' ');
    return id;
}

// For case labels: `case "IC01"_id:`.
constexpr FeId operator""_id(const char* text, size_t length) {
    return FEOBJ_makeid({text, length});
}
