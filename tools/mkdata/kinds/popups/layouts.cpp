/*
 * Turns each pop-up described in the TOML source into a text file of numbered objects, and stops
 * the build when an object would not be shown or a fixed text is too wide in some language.
 * writePopupLayouts loads the colours, strings and fonts once and gives each pop-up a LayoutWriter
 * of its own. The writer appends objects to one string while counting them, and file() puts the
 * count in front at the end. The dark panel has to be a layout's first object, because the
 * visibility test of later banner objects depends on its area.
 */
#include "tools/mkdata/kinds/popups/layouts.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/fe/popups/popup_names.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/fonts/fonts.h"
#include "tools/mkdata/kinds/strings/string_table.h"
#include "tools/mkdata/picture/look.h"

namespace mkdata {
namespace {

// Layouts for the whole screen may use fonts 0 to 2; banners may use any entry of kMatchFonts.
constexpr int kLastScreenFont = 2;
constexpr int kFlagWidth = 32;
constexpr int kFlagHeight = 20;

// A layout's colour id is one less than the game's number for the colour.
constexpr std::array<std::string_view, 3> kInkNames = {"white", "gold", "grey"};
// Runs parallel to kInkNames, so both lists must keep the same order and length: "gold" is choice
// 1 and gives id 9, which is colour 10 to the game.
constexpr std::array kInkIds = {0, 9, 14};

struct Area {
    int x = 0, y = 0, width = 0, height = 0;

    // Shared edges count as inside. On the 640 wide screen an object at x 600 may be 40 wide, but
    // not 41.
    bool holds(const Area& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
               other.y + other.height <= y + height;
    }
};

constexpr Area kScreen{0, 0, 640, 480};
constexpr Area kBanner{0, 0, kBannerWidth, kBannerHeight};
constexpr Area kBannerTop{0, 0, kBannerWidth, kBannerTopLines};
constexpr Area kBannerLeft{0, 0, kBannerLeftColumns, kBannerHeight};

struct TextPlace {
    int x = 0, y = 0, width = 0, font = 0, ink = 0;
};
constexpr TextPlace kHeading{.x = 24, .y = 12, .width = 352, .font = 3, .ink = kInkIds[1]};

// `shapes` is only referred to, so the caller's table must outlive this.
struct Materials {
    Look look;
    StringTable strings;
    FontFiles fonts;
    const Node& shapes;
};

// A side is at least 1, which lets a panel width of 0 stand for "no panel yet".
Area readArea(const Node& source) {
    const std::span<const Node> numbers = source.items(4);
    return {numbers[0].integer(0), numbers[1].integer(0), numbers[2].integer(1), numbers[3].integer(1)};
}

// Serves one layout only, since panel_, count_ and objects_ build up over its whole life and are
// not reset.
class LayoutWriter {
public:
    LayoutWriter(const Materials& materials, bool onScreen) : materials_(materials), onScreen_(onScreen) {}

    // The kind follows from the keys, tested in this order: "text", then "picture", then the
    // panel's name. What is left must be a plain rectangle with a colour.
    void add(const Node& object) {
        const std::string name =
            object.has("name") ? std::string(kPopupTextNames[object["name"].choice(kPopupTextNames)]) : "";
        if (object.has("text")) {
            addText(object, name);
        } else if (object.has("picture")) {
            addPicture(object, name);
        } else if (name == nameOf(PopupText::Panel)) {
            addPanel(object["box"]);
        } else {
            object.allowOnly({"box", "colour"});
            begin(PopupObjectType::FilledRectangle, name, readArea(object["box"]), object);
            field("colour", formattext("0x%x", materials_.look.colour(object["colour"]).argb()));
        }
    }

    void addPanel(const Node& box) {
        // panel_ is set before begin() runs its visibility test. A banner's panel therefore holds
        // itself, and has to pass only the height limit and the banner's own bounds.
        panel_ = readArea(box);
        if (!onScreen_ && panel_.height > kBannerPanelHeight) box.fail("the panel is higher than ", kBannerPanelHeight);
        if (count_ != 0) box.fail("the panel must be a layout's first object");
        begin(PopupObjectType::FilledRectangle, nameOf(PopupText::Panel), panel_, box);
    }

    // A heading has no name but always has a string, so its width is checked in each language. The
    // string's node also serves as the place to report errors.
    void addHeading(const Node& string) { addText(kHeading, "", &string, string); }

    // Call this last: the number of objects stands at the head of the file but is known only when
    // all have been added.
    Bytes file(const Node& layout) const {
        if (panel_.width == 0) layout.fail("the layout has no DARK box");
        return bytesOf(concat("numobjects=", count_, "\r\n", objects_));
    }

private:
    static std::string_view nameOf(PopupText text) { return kPopupTextNames[static_cast<size_t>(text)]; }

    void field(std::string_view key, const auto& value) { objects_ += concat(key, "=", value, "\r\n"); }

    // On a banner an object must lie wholly within the top strip, the left strip or the panel. One
    // that straddles two of them is refused, even if together they would cover it.
    bool shows(const Area& area) const {
        if (onScreen_) return kScreen.holds(area);
        return kBanner.holds(area) && (kBannerTop.holds(area) || kBannerLeft.holds(area) || panel_.holds(area));
    }

    // Opens an object and writes the fields common to all kinds; the caller then appends its own.
    // Numbers start at 0, so after three objects, 0 to 2, count_ is 3, as file() needs.
    void begin(PopupObjectType type, std::string_view name, const Area& area, const Node& source) {
        if (!shows(area)) source.fail("the object lies where it would not be shown");
        objects_ += concat("[object ", count_++, "]\r\n");
        field("objecttype", static_cast<int>(type));
        if (!name.empty()) field("objectname", name);
        field("zposition", 0);
        field("xposition", area.x);
        field("yposition", area.y);
        field("width", area.width);
        field("height", area.height);
    }

    void addPicture(const Node& object, std::string_view name) {
        object.allowOnly({"name", "picture", "shape"});
        const std::span<const Node> place = object["picture"].items(2);
        Area area{place[0].integer(0), place[1].integer(0), kFlagWidth, kFlagHeight};
        // A named picture keeps the flag's 32 by 20 and gets a placeholder file name below. An
        // unnamed one takes its size from the table of shapes, whose ranges buildPopups has
        // already had checked by writePictures.
        if (name.empty()) {
            const std::span<const Node> size = materials_.shapes[object["shape"].text()]["size"].items(2);
            area.width = size[0].integer();
            area.height = size[1].integer();
        }
        begin(PopupObjectType::Picture, name, area, object);
        field("fname", name.empty() ? "popup.fsh" : "NULL.fsh");
        if (name.empty()) field("sname", object["shape"].text());
    }

    void addText(const Node& object, std::string_view name) {
        object.allowOnly({"name", "text", "string", "font", "ink"});
        const std::span<const Node> place = object["text"].items(3);
        const int font = object["font"].integer(0, onScreen_ ? kLastScreenFont : std::ssize(kMatchFonts) - 1);
        // Without "ink" the text takes entry 0, white.
        const int ink = kInkIds[object.has("ink") ? object["ink"].choice(kInkNames) : 0];
        // Only a named text may lack a string; it then gets no textID, and its width is not
        // checked.
        const Node* string = name.empty() ? &object["string"] : object.find("string");
        addText({place[0].integer(0), place[1].integer(0), place[2].integer(1), font, ink}, name, string, object);
    }

    void addText(const TextPlace& place, std::string_view name, const Node* string, const Node& source) {
        const Bytes& font = materials_.fonts.at(kMatchFonts[place.font]);
        begin(PopupObjectType::Text, name, {place.x, place.y, place.width, lineHeightOf(font)}, source);
        field("fontID", place.font);
        field("textColourID", place.ink);
        if (!string) return;
        const int number = materials_.strings.numberOf(*string);
        field("textID", number);
        for (int language = 0; language < kLanguageCount; ++language) {
            // A text exactly as wide as its place still passes.
            if (textWidthIn(font, materials_.strings.text(number, static_cast<Language>(language))) > place.width) {
                source.fail("string ", number, " is too wide in \"", kLanguageCodes[language], "\"");
            }
        }
    }

    const Materials& materials_;
    bool onScreen_;
    Area panel_;
    int count_ = 0;
    std::string objects_;
};

}  // namespace

void writePopupLayouts(Build& build, const Node& shapes) {
    const Materials materials{Look(build.sources), StringTable(build.sources), makeFonts(build.sources), shapes};
    const Node source = build.sources.toml("popups/layouts.toml");
    source["layouts"].allowOnly(kPopupFiles);

    for (size_t slot = 0; slot < kPopupFiles.size(); ++slot) {
        const Node& layout = source["layouts"][kPopupFiles[slot]];
        // Depends on the order of PopupSlot: the slots up to and including Abandoned are banners,
        // the later ones cover the screen.
        const bool onScreen = static_cast<PopupSlot>(slot) > PopupSlot::Abandoned;
        layout.allowOnly({onScreen ? "screen" : "heading", "use", "objects"});

        LayoutWriter writer(materials, onScreen);
        // A screen layout gets its panel here, ahead of everything else. A banner has to bring its
        // own as its first object; if it has a heading, that means from a part named under "use",
        // because the heading is added before the layout's own objects.
        if (onScreen) writer.addPanel(layout["screen"]);
        for (const Node& part : layout.itemsOrNone("use")) {
            for (const Node& object : source["parts"][part.text()].items()) writer.add(object);
        }
        if (const Node* heading = layout.find("heading")) writer.addHeading(*heading);
        for (const Node& object : layout.itemsOrNone("objects")) writer.add(object);
        build.output.write(concat("popups/", kPopupFiles[slot], ".lay"), writer.file(layout));
    }
}

}  // namespace mkdata
