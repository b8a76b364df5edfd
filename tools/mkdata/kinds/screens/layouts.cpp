// Writes the screens' layouts from their sources, checking each object against the pictures, texts, fonts and
// symbols that the game will look it up in.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "game/fe/core/names.h"
#include "game/fe/core/render.h"
#include "game/fe/objects/object_types.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/screens/screens.h"

namespace mkdata {
namespace {

constexpr size_t kIdLength = 4;
// Fonts are numbers into kFeFontFiles; this one and kTextFont apply when an object names no font.
constexpr int kButtonFont = 5;
constexpr int kTextFont = 1;
constexpr int kLabelMargin = 8;  // a button's label keeps this far from its edges

constexpr std::pair<std::string_view, FeType> kTypeNames[] = {
    {"picture", FeType::Picture},
    {"text", FeType::Text},
    {"button", FeType::Button},
    {"list", FeType::List},
    {"bar", FeType::Bar},
    {"scroll-bar", FeType::ScrollBar},
    {"animated-picture", FeType::AnimatedPicture},
    {"animated-button", FeType::AnimatedButton},
    {"slider", FeType::Slider},
    {"check-box", FeType::CheckBox},
    {"box", FeType::FilledRectangle},
    {"frame", FeType::OutlinedRectangle},
    {"edit-field", FeType::EditField},
    {"pitch", FeType::Pitch},
    {"bracket-tree", FeType::BracketTree},
    {"video", FeType::Video},
    {"player-viewer", FeType::PlayerViewer},
    {"group", FeType::Group},
    {"chat-box", FeType::ChatBox},
    {"fading-text", FeType::FadingText},
};
// The position is the number written under ALIGN: left 0, centre 1, right 2. addButton relies on
// it for its default and for the margin of a left label.
constexpr std::array<std::string_view, 3> kAlignNames = {"left", "centre", "right"};

std::string hex(uint32_t value) {
    return formattext("0x%08X", value);
}

// The two lists run in step: the ink at one index has its name in the first and its colour in the
// second.
struct Style {
    std::vector<std::string> inks;  // colour names, by the number that objects use
    std::vector<Colour> inkColours;
};

// The order of the inks in style.toml is what counts, for objects are written with an ink's index
// and the header gives the colours by that same index.
Style readStyle(Sources& sources, const Look& look, std::string_view folder) {
    const Node source = sources.toml(concat("screens/", folder, "/style.toml"));
    source.allowOnly({"inks"});
    Style style;
    const std::span<const Node> inks = source["inks"].items();
    if (inks.size() > static_cast<size_t>(kFeTextColourCount))
        source["inks"].fail("the game has ", kFeTextColourCount, " inks");
    for (const Node& ink : inks) {
        style.inks.push_back(ink.text());
        style.inkColours.push_back(look.colour(ink));
    }
    return style;
}

using Parts = std::map<std::string, std::span<const Node>, std::less<>>;

// Builds the text of one layout and, beside it, the LaidScreen that describes the same objects.
// header() comes first, since it starts the text anew; then add() once for each object, in the
// order they are to stand in the file; then file().
class ScreenWriter {
public:
    ScreenWriter(const ScreenMaterials& materials, const Style& style, const ScreenArt& art, LaidScreen& laid)
        : materials_(materials), style_(style), art_(art), laid_(laid) {}

    void header(const Node& source) {
        text_ = "[Screen]\r\n";
        // The name is written unchecked at this point, as no object exists yet; buildLayouts
        // checks it once they are all added.
        if (const Node* focus = source.find("focus")) line("HILITEPANE", focus->text());
        for (size_t ink = 0; ink < style_.inkColours.size(); ++ink) {
            const Colour colour = style_.inkColours[ink];
            // The order is ink number, alpha, red, green, blue. An opaque red as the second ink
            // gives "1,255,255,0,0,0,0,0,0".
            line("TEXTCOLOUR", formattext("%d,%d,%d,%d,%d,0,0,0,0", static_cast<int>(ink), colour.alpha, colour.red,
                                          colour.green, colour.blue));
        }
    }

    // The key that names the object also holds its place, and picks the method that sets its type,
    // area and first keys. Then come the keys that any object may have, and finish() writes the
    // whole.
    void add(const Node& object) {
        // finish() moves the last object away, so each one must start from a fresh value.
        object_ = {.where = object.where()};
        keys_.clear();
        if (const Node* id = object.find("id")) {
            object_.id = id->text();
            if (object_.id.size() != kIdLength) id->fail("an id has ", kIdLength, " characters");
            // Objects that came from parts are in the list too, so an id must be unique across
            // them and the screen's own.
            if (laid_.find(object_.id)) id->fail("the screen already has an object \"", object_.id, "\"");
        }
        if (object.has("picture")) {
            addPicture(object);
        } else if (object.has("button")) {
            addButton(object);
        } else if (object.has("text")) {
            addText(object);
        } else if (object.has("box") || object.has("frame")) {
            addRectangle(object);
        } else if (object.has("object")) {
            // No picture or font suggests a size here, so the place needs all four numbers.
            place(object["at"], typeOf(object["object"]));
        } else {
            object.fail("say what the object is: picture, button, text, box, frame, or object = \"type\"");
        }
        addCommon(object);
        // Must follow addCommon, which fills the keys that the check reads.
        if (object_.type == static_cast<int>(FeType::ScrollBar)) checkScrollTrack(object);
        finish();
    }

    std::string file() const { return text_; }

    // Moves every object that follows by so much, for a group of objects that stands lower on one screen than on
    // another.
    void shift(int x, int y) { shift_ = {x, y}; }

private:
    static FeType typeOf(const Node& name) {
        for (const auto& [typeName, type] : kTypeNames) {
            if (name.text() == typeName) return type;
        }
        name.fail("\"", name.text(), "\" is no type of object");
    }

    // line() writes to the text at once, while key() holds its entry back until finish(). An
    // object's type and place have to come before its keys, though many keys are gathered before
    // the object is complete.
    void line(std::string_view key, std::string_view value) { text_ += concat(key, "=", value, "\r\n"); }
    void key(std::string_view key, std::string_view value) { keys_.push_back(concat(key, "=", value)); }

    // Sets the object's type and area. Width and height are defaults from the caller, with 0 for
    // none: a picture passes both, so [x, y] is enough; a text passes only a height, so it needs
    // [x, y, width]; a box passes neither and needs all four.
    void place(const Node& at, FeType type, int width = 0, int height = 0) {
        const std::vector<int> numbers = at.integers(-kScreenWidth, 2 * kScreenWidth);
        if (numbers.size() != 4 && !(numbers.size() == 2 && width > 0) && !(numbers.size() == 3 && height > 0))
            at.fail("give the place as [x, y, width, height]");
        object_.type = static_cast<int>(type);
        // The shift goes in before the checks below, so a part that fits in its own place can
        // still be refused where a screen moves it.
        object_.x = numbers[0] + shift_.first;
        object_.y = numbers[1] + shift_.second;
        object_.width = numbers.size() > 2 ? numbers[2] : width;
        object_.height = numbers.size() > 3 ? numbers[3] : height;
        if (object_.width <= 0 || object_.height <= 0) at.fail("the object has no area");
        // An edge that falls exactly on the screen's border is still inside.
        if (object_.x < 0 || object_.y < 0 || object_.x + object_.width > kScreenWidth ||
            object_.y + object_.height > kScreenHeight) {
            at.fail("the object reaches beyond the screen");
        }
    }

    const ScreenShape& shape(const Node& name) const {
        const ScreenShape* found = art_.find(laid_.name, name.text());
        if (!found) name.fail("no picture is called \"", name.text(), "\"");
        return *found;
    }

    // Gives the font's data and, through `number`, the index that the layout writes as FONTID. The
    // fonts are kept by file name up to the first dot, so a file "abc.x" is found as "abc"; at()
    // throws if that font was not loaded.
    const Bytes& font(const Node& object, int fallback, int& number) const {
        number = object.integerOr("font", fallback, 0, static_cast<int>(kFeFontFiles.size()) - 1);
        const std::string_view file = kFeFontFiles[number];
        return materials_.fonts.at(std::string(file.substr(0, file.find('.'))));
    }

    // An object that names no ink gets number 0, the first of style.toml.
    int ink(const Node& object) const {
        const Node* name = object.find("ink");
        if (!name) return 0;
        const auto found = std::ranges::find(style_.inks, name->text());
        if (found == style_.inks.end()) name->fail("\"", name->text(), "\" is not among the inks of style.toml");
        return static_cast<int>(found - style_.inks.begin());
    }

    // The text, checked to fit in every language.
    void caption(const Node& object, const Bytes& font, int room) {
        // An object without a string gets no TEXTID, and there is nothing to measure.
        const Node* string = object.find("string");
        if (!string) return;
        const int number = materials_.strings.numberOf(*string);
        key("TEXTID", concat(number));
        for (int language = 0; language < kLanguageCount; ++language) {
            const std::string text = materials_.strings.text(number, static_cast<Language>(language));
            // A text exactly as wide as the room passes. One translation that is too wide stops
            // the build, even if the others fit.
            if (textWidthIn(font, text) > room) {
                string->fail("\"", text, "\" (", kLanguageCodes[language], ") is wider than its ", room, " pixels");
            }
        }
    }

    void addPicture(const Node& object) {
        object.allowOnly({"id", "picture", "shape", "shapes", "show", "wires", "click", "keys"});
        // The first shape supplies both the default size and the file that the others must come
        // from.
        const ScreenShape& first = shape(object["shape"]);
        place(object["picture"], FeType::Picture, first.width, first.height);
        object_.file = first.file;
        key("FNAME", first.file);
        key("SHAPEID", object["shape"].text());
        object_.shapes.push_back(object["shape"].text());
        for (const Node& more : object.itemsOrNone("shapes")) {
            // FNAME is written once for the whole picture, so a shape from elsewhere could not be
            // found through it.
            if (shape(more).file != first.file) more.fail("\"", more.text(), "\" is not in ", first.file);
            key("SHAPEID", more.text());
            object_.shapes.push_back(more.text());
        }
        // One that loads its whole file can show any of its shapes.
        const Node* keys = object.find("keys");
        if (keys && keys->find("LOADALL") && (*keys)["LOADALL"].integer(0, 1) != 0) object_.shapes.clear();
    }

    void addButton(const Node& object) {
        object.allowOnly(
            {"id", "button", "style", "frames", "string", "font", "align", "show", "wires", "click", "keys"});
        const Node& style = object["style"];
        // The picture of the normal look stands for the whole style and gives the button its
        // default size.
        const ScreenShape* look = buttonLook(style);
        place(object["button"], FeType::Button, look->width, look->height);
        object_.file = look->file;
        addFrame(style);
        // Further frames, which the game steps through, in styles of the same size.
        for (const Node& frame : object.itemsOrNone("frames")) {
            const ScreenShape* other = buttonLook(frame);
            if (other->width != look->width || other->height != look->height)
                frame.fail("a button's frames have one size");
            addFrame(frame);
        }
        int number = 0;
        const Bytes& face = font(object, kButtonFont, number);
        key("FONTID", concat(number));
        const int align = object.has("align") ? object["align"].choice(kAlignNames) : 1;
        key("ALIGN", concat(align));
        // The second number centres the line: a button 24 high with a line height of 14 gives (24
        // - 14) / 2 = 5, so a left label has "8,5" and a centred one "0,5".
        key("TEXTOFFSET", concat(align == 0 ? kLabelMargin : 0, ",", (object_.height - lineHeightOf(face)) / 2));
        // The margin is kept on both sides whatever the alignment, so a button 100 wide leaves 84
        // pixels for its label.
        caption(object, face, object_.width - 2 * kLabelMargin);
    }

    const ScreenShape* buttonLook(const Node& style) const {
        const ScreenShape* look = art_.find(laid_.name, style.text() + "N");
        if (!look) style.fail("no button style is called \"", style.text(), "\"");
        return look;
    }

    void addFrame(const Node& style) {
        // Each frame repeats the file name before its four shapes, and the file is looked up for
        // each style, so frames may come from different files.
        key("FNAME", buttonLook(style)->file);
        for (const char letter : {'N', 'H', 'P', 'D'}) key(concat(letter, "SHAPEID"), style.text() + letter);
    }

    // The font is read before the place, because its line height is the default height of the
    // object.
    void addText(const Node& object) {
        object.allowOnly({"id", "text", "string", "font", "ink", "align", "show", "wires", "click", "keys"});
        int number = 0;
        const Bytes& face = font(object, kTextFont, number);
        place(object["text"], FeType::Text, 0, lineHeightOf(face));
        key("FONTID", concat(number));
        key("TEXTCOLOURID", concat(ink(object)));
        // Unlike a button, a text writes ALIGN only when the source gives one.
        if (object.has("align")) key("ALIGN", concat(object["align"].choice(kAlignNames)));
        caption(object, face, object_.width);
    }

    void addRectangle(const Node& object) {
        const bool filled = object.has("box");
        // Only the key that was found is allowed, so an object with both "box" and "frame" is
        // refused instead of silently becoming a box.
        object.allowOnly({"id", filled ? "box" : "frame", "colour", "show", "wires", "click", "keys"});
        place(object[filled ? "box" : "frame"], filled ? FeType::FilledRectangle : FeType::OutlinedRectangle);
        key("COLOUR", hex(materials_.look.colour(object["colour"]).argb()));
    }

    void addCommon(const Node& object) {
        if (!object.booleanOr("show", true)) key("SHOW", "0");
        std::vector<std::pair<std::string, Location>> wires;
        if (const Node* click = object.find("click")) {
            // A click may be a text or a plain number: click = 5 is expanded as "click 5".
            const std::string written = click->isText() ? click->text() : concat(click->integer());
            for (std::string& message : expandWire("click " + written, click->where()))
                wires.emplace_back(std::move(message), click->where());
        }
        for (const Node& wire : object.itemsOrNone("wires")) {
            for (std::string& message : expandWire(wire.text(), wire.where()))
                wires.emplace_back(std::move(message), wire.where());
        }
        // Messages keep their order: first those of the click, then those of the wires, each of
        // which may expand to several. They are read into the object as well as written, so the
        // description and the layout carry the same wires.
        for (const auto& [message, where] : wires) {
            object_.wires.push_back(readWire(message, object_.id, where));
            key("MESSAGE", message);
        }
        if (const Node* raw = object.find("keys")) {
            for (const Node& item : raw->items()) {
                // A list gives the key once for each of its values.
                const bool many = item.isArray();
                for (const Node& one : many ? item.items() : std::span(&item, 1)) {
                    const std::string value = one.isText() ? one.text() : concat(one.wideInteger());
                    // The layout reader drops blanks and '%' outside quotes, which a list's format needs.
                    const bool bare = value.find_first_of(" %") == std::string::npos || value.starts_with('"');
                    key(item.key(), bare ? value : concat("\"", value, "\""));
                    // Kept without the added quotes, for code here that reads the value back. When
                    // a list gives several values, the last one stays in this map while the layout
                    // gets them all.
                    object_.keys[item.key()] = value;
                    // An object of another type that draws pictures names their file among its keys.
                    if (item.key() == "FNAME" && object_.file.empty()) object_.file = value;
                }
            }
        }
    }

    // The thumb is dragged, and the bar clicked for a page, only along the bar that the layout sizes: without a bar
    // longer than the thumb and the ends it keeps clear, nothing scrolls.
    void checkScrollTrack(const Node& object) const {
        // Without a DIRECTION the bar counts as vertical; only "0" makes it horizontal.
        const auto direction = object_.keys.find("DIRECTION");
        const bool vertical = direction == object_.keys.end() || direction->second != "0";
        // A missing DIMBAR reads as 0 by 0, which leaves no track and so fails the check below.
        const auto [width, height] = numberPairIn(object_, "DIMBAR", object.where());
        const auto [thumbWidth, thumbHeight] = numberPairIn(object_, "DIMTHUMB", object.where());
        const double track = (vertical ? height : width) - 2 * kScrollTrackInset;
        // A track exactly as long as the thumb is refused too, as the thumb could not move. For a
        // thumb 20 long, the bar must exceed 20 plus the inset at both ends.
        if (track <= (vertical ? thumbHeight : thumbWidth)) {
            object.fail("the thumb of \"", object_.id, "\" has no track to move along: give DIMBAR a length beyond ",
                        static_cast<int>(vertical ? thumbHeight : thumbWidth) + 2 * kScrollTrackInset, " pixels");
        }
    }

    void finish() {
        text_ += "[Object]\r\n";
        line("TYPE", concat(object_.type));
        if (!object_.id.empty()) line("OBJECTNAME", object_.id);
        line("XPOSITION", concat(object_.x));
        line("YPOSITION", concat(object_.y));
        line("WIDTH", concat(object_.width));
        line("HEIGHT", concat(object_.height));
        for (const std::string& entry : keys_) text_ += entry + "\r\n";
        // The object joins the list only when it is complete, so its position there matches its
        // position in the file.
        laid_.objects.push_back(std::move(object_));
    }

    const ScreenMaterials& materials_;
    const Style& style_;
    const ScreenArt& art_;
    LaidScreen& laid_;
    // This and keys_ belong to the object being added, whereas text_ grows over the whole screen.
    LaidObject object_;
    std::vector<std::string> keys_;
    std::string text_;
    std::pair<int, int> shift_{0, 0};
};

// The folder's own parts, and those that screens of both folders share.
Parts readParts(Sources& sources, std::string_view folder, std::vector<Node>& files) {
    // All files are loaded before the loop below takes spans of their nodes. The caller owns the
    // list and must keep it, unchanged, for as long as it uses the parts.
    for (const std::string& parts : {concat("screens/", folder, "/parts"), std::string("screens/parts")}) {
        for (const std::string& path : sources.list(parts, ".toml")) files.push_back(sources.toml(path));
    }
    Parts parts;
    for (const Node& file : files) {
        for (const Node& part : file.items()) {
            // The folder's parts and the common ones share one set of names, so a folder cannot
            // replace a common part by giving its own the same name.
            if (parts.contains(part.key())) part.fail("another file already has a part \"", part.key(), "\"");
            parts[part.key()] = part.items();
        }
    }
    return parts;
}

}  // namespace

// The pointer is null when no object has the id, and it may go stale when another object is added
// to the screen.
const LaidObject* LaidScreen::find(std::string_view id) const {
    const auto found = std::ranges::find(objects, id, &LaidObject::id);
    return found == objects.end() ? nullptr : &*found;
}

std::pair<double, double> numberPairIn(const LaidObject& object, std::string_view key, const Location& where) {
    const auto found = object.keys.find(key);
    // A missing key is not an error but gives two zeros; the caller decides what that means.
    if (found == object.keys.end()) return {0, 0};
    std::pair<double, double> numbers;
    char end = 0;
    // The extra character catches anything after the second number: "12,40" converts two values
    // and passes, "12,40x" converts three and "12" only one, and both are refused.
    if (std::sscanf(found->second.c_str(), "%lf,%lf%c", &numbers.first, &numbers.second, &end) != 2)
        fail(where, "give ", key, " as \"a,b\"");
    return numbers;
}

std::vector<LaidScreen> buildLayouts(Build& build, const ScreenMaterials& materials, std::string_view folder,
                                     const ScreenArt& art) {
    const Style style = readStyle(build.sources, materials.look, folder);
    // Holds the nodes that the parts look into, so it has to live until the last screen is
    // written.
    std::vector<Node> partFiles;
    const Parts parts = readParts(build.sources, folder, partFiles);

    std::vector<LaidScreen> screens;
    for (const std::string& path : build.sources.list(concat("screens/", folder, "/screens"), ".toml")) {
        const Node source = build.sources.toml(path);
        source.allowOnly({"use", "focus", "objects"});
        // The reference, which the writer keeps as well, is good only until the next screen is
        // added; both are used within this one pass of the loop.
        LaidScreen& laid = screens.emplace_back(LaidScreen{.folder = std::string(folder),
                                                           .name = std::filesystem::path(path).stem().string(),
                                                           .where = source.where()});
        for (const LaidScreen& other : screens) {
            if (&other != &laid && other.name == laid.name)
                source.fail("another file already lays out \"", laid.name, "\"");
        }
        ScreenWriter writer(materials, style, art, laid);
        writer.header(source);
        for (const Node& use : source.itemsOrNone("use")) {
            // A part is named alone, or as { part = "NAME", shift = [x, y] } to stand that much further on.
            const Node& name = use.isText() ? use : use["part"];
            if (!use.isText()) {
                use.allowOnly({"part", "shift"});
                const Node& by = use["shift"];
                const std::vector<int> numbers = by.integers(-kScreenHeight, kScreenHeight);
                if (numbers.size() != 2) by.fail("give the shift as [x, y]");
                writer.shift(numbers[0], numbers[1]);
            }
            const auto part = parts.find(name.text());
            if (part == parts.end()) name.fail("no part is called \"", name.text(), "\"");
            // The part's objects are read afresh for each use, under the shift now in force. A
            // part with ids cannot stand twice on one screen, as the second use would repeat them.
            for (const Node& object : part->second) writer.add(object);
            // Without this reset, the next part and the screen's own objects would be moved as
            // well.
            writer.shift(0, 0);
        }
        // The screen's own objects follow those of its parts, in the file and in the list alike.
        for (const Node& object : source.itemsOrNone("objects")) writer.add(object);
        // Waits until every object is in place, since the focus may lie on one that a part brought
        // in.
        if (const Node* focus = source.find("focus"); focus && !laid.find(focus->text()))
            focus->fail("the screen has no object \"", focus->text(), "\" to give the focus to");
        build.output.write(concat(folder, "/", laid.name, "/", laid.name, ".lay"), bytesOf(writer.file()));
    }
    return screens;
}

}  // namespace mkdata
