/*
 * Turns the text of a layout into a Popup. linesOf cuts the text into lines with a known keyword,
 * readPopupLayout opens an object at each "[object " heading, and describe applies the lines below
 * to the newest object. The companion text is then laid over objects found by name, and a final
 * sort by z gives the drawing order. A bad object count rejects the whole layout, while unknown
 * lines are just passed over.
 */
#include "game/fe/popups/popup_layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMostObjects = 256;
// Keeps sums of places and sizes from overflowing.
constexpr long kLargestNumber = 32767;
// Section headings are matched by their first four characters, the length of the names in
// kPopupTextNames.
constexpr size_t kSectionNameLength = 4;
// The length is given because the first mark is a zero byte, at which a plain literal would end.
constexpr std::string_view kEndMarks{"\0\xFF", 2};
constexpr std::string_view kConsoleOnlyMark = "{PSX}";

// The order must match kKeywords, since POPUP_keyword casts an index in that table to a Key.
// Object has to stay before Section, because "[object 3]" also contains "[".
enum class Key {
    Object,
    Section,
    Type,
    X,
    Y,
    Width,
    Height,
    Name,
    FileName,
    ShapeName,
    Count,
    Colour,
    Z,
    Align,  // all texts are set flush left
    TextColour,
    Font,
    TextId,
};

// By Key. The first that a line contains is its keyword.
constexpr std::array<std::string_view, 17> kKeywords = {
    "[object ", "[",          "objecttype", "xposition", "yposition", "width",        "height", "objectname", "fname",
    "sname",    "numobjects", "colour",     "zposition", "align",     "textColourID", "fontID", "textID",
};

struct Line {
    Key key;
    std::string value;  // a heading's is what follows its bracket

    // A value without leading digits gives 0, and one out of range is clamped: "40000" becomes
    // 32767.
    int32_t number() const {
        return static_cast<int32_t>(
            std::clamp(std::strtol(value.c_str(), nullptr, 10), -kLargestNumber, kLargestNumber));
    }
};

std::optional<Line> POPUP_keyword(std::string_view line) {
    if (line.starts_with(';') || line.starts_with('#') || line.starts_with("//")) return std::nullopt;
    if (line.find(kConsoleOnlyMark) != line.npos) return std::nullopt;
    // Table order decides, not the position in the line, and case counts: "textColourID" does not
    // match "colour" because of its capital C.
    const auto found =
        std::ranges::find_if(kKeywords, [&](std::string_view word) { return line.find(word) != line.npos; });
    if (found == kKeywords.end()) return std::nullopt;

    const auto key = static_cast<Key>(found - kKeywords.begin());
    // "width=120" yields Width with "120", and "[TMHM]" yields Section with "TMHM]". A line
    // without its "=" gets an empty value, which reads as 0. Spaces after the mark are kept;
    // number() skips them, but a name with one would not be recognised.
    const size_t mark = line.find(key == Key::Object || key == Key::Section ? '[' : '=');
    return Line{key, mark == line.npos ? "" : std::string(line.substr(mark + 1))};
}

std::vector<Line> linesOf(std::string_view text) {
    // Anything from the first zero or 0xFF byte on is ignored.
    text = text.substr(0, text.find_first_of(kEndMarks));
    std::vector<Line> lines;
    while (!text.empty()) {
        const size_t end = text.find('\r');
        if (std::optional<Line> line = POPUP_keyword(text.substr(0, end))) lines.push_back(std::move(*line));
        // Skips the whole run of line ends, blank lines included. On the last line `end` is npos,
        // and so is the search result; the minimum then removes all that is left and ends the
        // loop.
        text.remove_prefix(std::min(text.find_first_not_of("\r\n", end), text.size()));
    }
    return lines;
}

// What an object accepts depends on its type, so "objecttype" must come before the fields: an
// "xposition" read while the type is still Unset is lost. Fields that do not suit the type are
// dropped silently.
void POPUP_setfield(PopupObject& object, const Line& line) {
    const bool picture = object.type == PopupObjectType::Picture;
    const bool text = object.type == PopupObjectType::Text;
    const bool rectangle = object.type == PopupObjectType::FilledRectangle || object.type == PopupObjectType::Outline;
    if (!picture && !text && !rectangle) return;

    if (line.key == Key::X) object.x = line.number();
    if (line.key == Key::Y) object.y = line.number();
    if (line.key == Key::Width) object.width = line.number();
    if (line.key == Key::Height && !text) object.height = line.number();
    if (line.key == Key::FileName && picture) object.fileName.assign(line.value);
    if (line.key == Key::ShapeName && picture) object.shapeName.assign(line.value);
    if (line.key == Key::TextColour && text) object.textColourId = line.number();
    if (line.key == Key::Font && text) object.fontId = line.number();
    if (line.key == Key::TextId && text) object.textId = line.number();
    // Colours are hexadecimal, unlike the other numbers, and skip the clamp: "80FF0000" is alpha
    // 0x80 with full red.
    if (line.key == Key::Colour && rectangle)
        object.colour = static_cast<uint32_t>(std::strtoul(line.value.c_str(), nullptr, 16));
}

// The position in kPopupTextNames is the PopupText value: "TMHM" is entry 2, HomeTeam. An unknown
// name gives None, and a text object then falls back on its textId.
void setName(PopupObject& object, std::string_view name) {
    object.name.assign(name);
    const auto found = std::ranges::find(kPopupTextNames, name);
    object.code =
        found == kPopupTextNames.end() ? PopupText::None : static_cast<PopupText>(found - kPopupTextNames.begin());
}

// Type, name and z are handled here and not in POPUP_setfield, so the overrides, which call that
// directly, cannot change them.
void describe(PopupObject& object, const Line& line) {
    switch (line.key) {
        case Key::Type: object.type = static_cast<PopupObjectType>(line.number()); break;
        case Key::Name: setName(object, line.value); break;
        case Key::Z: object.z = line.number(); break;
        default: POPUP_setfield(object, line);
    }
}

void applyOverrides(Popup& popup, std::string_view overrides) {
    // The end iterator means no object is selected, so lines before the first heading or below an
    // unknown name are skipped. Of several objects with one name, only the first is changed.
    auto selected = popup.objects.end();
    for (const Line& line : linesOf(overrides)) {
        if (line.key == Key::Section) {
            const std::string name = line.value.substr(0, kSectionNameLength);
            selected = std::ranges::find_if(popup.objects,
                                            [&](const PopupObject& object) { return object.name.view() == name; });
        } else if (selected != popup.objects.end()) {
            POPUP_setfield(*selected, line);
        }
    }
}

}  // namespace

std::optional<Popup> readPopupLayout(PopupSlot slot, std::string_view layout, std::string_view overrides) {
    Popup popup{.slot = slot};
    std::optional<int32_t> declared;
    for (const Line& line : linesOf(layout)) {
        if (line.key == Key::Count) {
            declared = line.number();
        } else if (line.key == Key::Object) {
            // A heading before the count meets a limit of 0 and fails at once; with "numobjects=2"
            // the third heading fails. The number in the heading itself is not used.
            if (std::ssize(popup.objects) >= std::min(declared.value_or(0), kMostObjects)) return std::nullopt;
            popup.objects.emplace_back();
        } else if (!popup.objects.empty()) {
            describe(popup.objects.back(), line);
        }
    }
    // A negative count is refused by the last test, as even 0 objects exceed it, so the resize
    // below never gets a negative size.
    if (!declared || *declared > kMostObjects || std::ssize(popup.objects) > *declared) return std::nullopt;
    // The pop-up has as many objects as its count gives; those no heading reached stay zeroed and draw nothing.
    popup.objects.resize(static_cast<size_t>(*declared), PopupObject{.type = PopupObjectType::Picture});
    applyOverrides(popup, overrides);
    // Stable, so objects of equal z are drawn in the order of the file.
    std::ranges::stable_sort(popup.objects, {}, &PopupObject::z);
    return popup;
}
