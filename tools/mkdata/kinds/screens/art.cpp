// The screens' pictures: drawings from SVG sources, and buttons drawn here in their four looks, so that every button
// of the game lights up alike. Each picture has a palette of its own, unless its file shares one: screens that the
// game shows in 256 colours with one picture's palette need every picture of theirs in that palette.
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/screens/screens.h"
#include "tools/mkdata/picture/shapes.h"
#include "tools/mkdata/picture/svg.h"
#include "tools/mkdata/picture/words.h"

namespace mkdata {
namespace {

// A button style of three characters plus one look letter also makes a name of four, so drawings
// and buttons follow one scheme and can meet in the same index.
constexpr int kShapeNameLength = 4;
constexpr int kButtonStyleLength = 3;
constexpr double kButtonRounding = 4;
// The looks in the order of the layouts' key prefixes: normal, lit, pressed, disabled.
constexpr std::array kLookLetters = {'N', 'H', 'P', 'D'};

// The colours are names, looked up in the Look when a button is drawn. The mark colours the arrow
// only; a label's text is not part of the picture.
struct ButtonLook {
    const char* fill;
    const char* edge;
    double edgeWidth;
    const char* mark;
};
// Runs parallel to kLookLetters: addButton takes the style and the letter by the same index, so a
// row moved here without its letter would give a look the wrong name.
constexpr std::array<ButtonLook, 4> kButtonLooks = {{
    {"control", "edge", 1, "white"},
    {"control-lit", "accent", 2, "white"},
    {"accent-dark", "accent-light", 2, "white"},
    {"panel", "disabled", 1, "disabled"},
}};

// A picture as drawn, before it is reduced to palette indices.
struct Drawing {
    std::string name;
    Image image;
    // Chosen per picture: a blended one is premultiplied and written with Alpha::Blended, any
    // other with Alpha::Keyed.
    bool blended = false;
    Location where;
};

// "screens/x/art/menu.toml" gives "menu", which names both the written file and the palette that
// other files may ask for.
std::string baseName(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

// A button may carry an arrow instead of a label, for the steps of a scroll bar, which no letter shows well.
enum class Arrow { None, Up, Down };

// No "arrow" key is a valid answer and gives None; a word other than the two stops the build.
Arrow arrowOf(const Node& button) {
    const Node* arrow = button.find("arrow");
    if (!arrow) return Arrow::None;
    if (arrow->text() == "up") return Arrow::Up;
    if (arrow->text() == "down") return Arrow::Down;
    arrow->fail("an arrow points \"up\" or \"down\"");
}

// A triangle across half the button's smaller side, in the label's colour.
void drawArrow(Canvas& canvas, Arrow arrow, int width, int height, Colour colour) {
    const double middleX = width / 2.0;
    const double middleY = height / 2.0;
    const double half = std::min(width, height) / 4.0;
    // y grows downwards, so a tip that points up lies at a negative offset. On a button of 20 by
    // 16, half is 4: an upward arrow has its tip at y = 8 - 3.2 = 4.8 and its base at y = 8 + 2.4
    // = 10.4, from x = 6 to x = 14.
    const double tip = arrow == Arrow::Up ? -half : half;
    const std::array<Point, 3> corners = {
        {{middleX, middleY + tip * 0.8}, {middleX - half, middleY - tip * 0.6}, {middleX + half, middleY - tip * 0.6}}};
    canvas.fillPolygon(corners, colour);
}

// Paints in layers, so the order matters: the fill, the edge over its rim, then the arrow on top.
Image buttonImage(const Look& look, const ButtonLook& style, int width, int height, Arrow arrow) {
    Canvas canvas(width, height);
    const Box whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    canvas.fillBox(whole, look.colour(style.fill), kButtonRounding);
    canvas.strokeBox(whole, look.colour(style.edge), style.edgeWidth, kButtonRounding);
    if (arrow != Arrow::None) drawArrow(canvas, arrow, width, height, look.colour(style.mark));
    return canvas.image();
}

// One art source and the pictures drawn from it. draw() must run before drawings() or write() has
// anything to give, while paletteOwner() and screen() read the source alone and work at any time.
class ArtFile {
public:
    ArtFile(Build& build, std::string_view folder, std::string_view path)
        : build_(build), folder_(folder), source_(build.sources.toml(path)), look_(build.sources) {
        source_.allowOnly({"screen", "shapes", "buttons", "palette"});
        name_ = baseName(path);
        fname_ = name_ + ".fsh";
    }

    std::string screen() const { return source_.textOr("screen", ""); }
    const std::string& name() const { return name_; }
    const Node& source() const { return source_; }

    // The file whose palette this one shares: its own name when it defines the palette, none when every picture
    // has its own.
    std::optional<std::string> paletteOwner() const {
        // The key has two forms. A table defines a palette, which then goes by this file's name; a
        // text names the file that defines it. Both give the same answer for the same palette, so
        // the owner counts as one of its own members.
        const Node* palette = source_.find("palette");
        if (!palette) return std::nullopt;
        return palette->isTable() ? name_ : palette->text();
    }

    void draw() {
        if (const Node* shapes = source_.find("shapes")) {
            for (const Node& shape : shapes->items()) addDrawing(shape);
        }
        if (const Node* buttons = source_.find("buttons")) {
            for (const Node& button : buttons->items()) addButton(button);
        }
        if (drawings_.empty()) source_.fail("the file holds no pictures");
    }

    const std::vector<Drawing>& drawings() const { return drawings_; }

    // Turns the drawings into shapes, enters them in the index under this file's name and writes
    // the file. Without a shared palette each drawing is reduced to colours of its own; with one,
    // each is matched against the palette given. The index must be the one that belongs to
    // screen(), since the folder written to is worked out from the same value.
    void write(std::map<std::string, ScreenShape, std::less<>>& index, const Palette* shared,
               const Reduction& sharedReduction) {
        std::vector<Shape> shapes;
        for (const Drawing& drawing : drawings_) {
            if (!shared) {
                shapes.push_back(
                    reducedShape(drawing.name, drawing.blended ? premultiplied(drawing.image) : drawing.image,
                                 {.alpha = drawing.blended ? Alpha::Blended : Alpha::Keyed}, drawing.where));
                continue;
            }
            if (drawing.blended) fail(drawing.where, "a picture that shares a palette cannot be blended");
            shapes.push_back(
                indexedShape(drawing.name, reduce(drawing.image, *shared, sharedReduction), *shared, drawing.where));
        }
        for (const Shape& shape : shapes) {
            // Entries go in one by one, so a name repeated within this file is caught as well. The
            // check covers this index only: a screen may have a picture of the same name as a
            // shared one, and ScreenArt::find then prefers the screen's.
            if (index.contains(shape.name))
                fail(shape.where, "another file already has a picture \"", shape.name, "\"");
            index[shape.name] = {.file = fname_, .width = shape.width, .height = shape.height};
        }
        const std::string screen = this->screen();
        build_.output.write(concat(folder_, "/", screen.empty() ? "global" : screen, "/", fname_), shapeFile(shapes));
    }

private:
    static void checkName(const Node& source, size_t length) {
        if (source.key().size() != length) source.fail("\"", source.key(), "\" must have ", length, " characters");
    }

    void addDrawing(const Node& shape) {
        checkName(shape, kShapeNameLength);
        shape.allowOnly({"svg", "element", "size", "blended", "texts"});
        const std::span<const Node> size = shape["size"].items(2);
        const int width = size[0].integer(1, kScreenWidth);
        const int height = size[1].integer(1, kScreenHeight);
        const std::string path = concat("screens/", folder_, "/art/", shape["svg"].text());
        refuseSvgText(build_.sources, path, shape["svg"].where(), "`texts`");
        const Svg drawing(build_.sources, path);
        drawings_.push_back({.name = shape.key(),
                             .image = withTexts(drawing.image(width, height, shape.textOr("element", "")), shape),
                             .blended = shape.booleanOr("blended", false),
                             .where = shape.where()});
    }

    // Words go on after the drawing, so they lie over it. Without "texts" the drawing is handed
    // back unchanged.
    Image withTexts(const Image& drawing, const Node& shape) const {
        const Node* texts = shape.find("texts");
        if (!texts) return drawing;
        Canvas canvas(drawing.width, drawing.height);
        canvas.draw(drawing, {0, 0});
        drawWords(canvas, *texts, look_);
        return canvas.image();
    }

    void addButton(const Node& button) {
        checkName(button, kButtonStyleLength);
        button.allowOnly({"size", "arrow"});
        const std::span<const Node> size = button["size"].items(2);
        // At the least size of 8 pixels, two corners rounded by 4 just meet.
        const int width = size[0].integer(8, kScreenWidth);
        const int height = size[1].integer(8, kScreenHeight);
        const Arrow arrow = arrowOf(button);
        // One entry yields four pictures: a button "abc" becomes abcN, abcH, abcP and abcD. The
        // layouts rebuild these names from the style, so the letters must agree with those in
        // ScreenWriter::addFrame.
        for (size_t look = 0; look < kButtonLooks.size(); ++look) {
            drawings_.push_back({.name = button.key() + kLookLetters[look],
                                 .image = buttonImage(look_, kButtonLooks[look], width, height, arrow),
                                 .where = button.where()});
        }
    }

    Build& build_;
    std::string folder_;
    Node source_;
    Look look_;
    std::string name_;
    std::string fname_;
    std::vector<Drawing> drawings_;
};

// A palette that several files share: the look's colours exactly, and each at half its brightness for the game's
// translucent panels, in its first entries; then the colours that serve the pictures of all those files best, bright
// and halved, up to the last index that the definition allows. The indices above it stay free for the game.
struct SharedPalette {
    Palette palette = blankPalette();
    Reduction reduction;
};

// The picture under a translucent panel, which the game draws at half brightness.
Image halved(const Image& image) {
    // Halving drops the remainder, so 255 becomes 127. Alpha stays as it was, which keeps the
    // picture's outline.
    return Image::painted(image.width, image.height, [&](int x, int y) {
        const Colour colour = image.at(x, y);
        return Colour{static_cast<uint8_t>(colour.red / 2), static_cast<uint8_t>(colour.green / 2),
                      static_cast<uint8_t>(colour.blue / 2), colour.alpha};
    });
}

// Needs the drawings of every member to exist already, since their pixels decide the computed
// colours.
SharedPalette sharedPalette(const ArtFile& owner, std::span<const ArtFile* const> members, const Look& look) {
    const Node& definition = owner.source()["palette"];
    definition.allowOnly({"last"});
    SharedPalette shared;
    // The least value leaves at least one index for computed colours: 10 look colours fill 0 to
    // 19, so the last index must be 20 or more. The upper bound keeps the palette below
    // kLightShadeIndex.
    const int last = definition["last"].integer(2 * static_cast<int>(look.colours().size()), kLightShadeIndex - 1);
    int entry = 0;
    // The colour at position n lands at index 2n and its half at 2n + 1.
    for (const auto& [name, colour] : look.colours()) {
        shared.palette[entry++] = colour;
        shared.palette[entry++] = {static_cast<uint8_t>(colour.red / 2), static_cast<uint8_t>(colour.green / 2),
                                   static_cast<uint8_t>(colour.blue / 2), colour.alpha};
    }
    std::vector<Image> images;
    for (const ArtFile* member : members) {
        for (const Drawing& drawing : member->drawings()) {
            images.push_back(drawing.image);
            // The halved copy takes part in the choice of colours, so that a picture seen under a
            // panel finds near matches too.
            images.push_back(halved(drawing.image));
        }
    }
    // Only the indices from entry to last are offered for computing; the palette so far goes in
    // with its fixed colours.
    if (entry <= last) shared.palette = computePalette(images, {.indices = {entry, last}}, shared.palette);
    // Starts at 0 rather than at the first computed index, so pictures may use the look's own
    // colours as well.
    shared.reduction = {.indices = {0, last}};
    return shared;
}

}  // namespace

// The screen's own pictures hide shared ones of the same name. The result is null when neither has
// it, and otherwise points into this ScreenArt, which must outlive it.
const ScreenShape* ScreenArt::find(std::string_view screen, std::string_view shape) const {
    if (const auto mine = own.find(screen); mine != own.end()) {
        if (const auto found = mine->second.find(shape); found != mine->second.end()) return &found->second;
    }
    const auto found = shared.find(shape);
    return found == shared.end() ? nullptr : &found->second;
}

// The shared pictures are searched only when the screen's own gave no match for the file, so the
// two are never mixed in one answer.
std::vector<std::string> ScreenArt::shapesIn(std::string_view screen, std::string_view file) const {
    std::vector<std::string> names;
    const auto collect = [&](const std::map<std::string, ScreenShape, std::less<>>& index) {
        for (const auto& [name, shape] : index) {
            if (shape.file == file) names.push_back(name);
        }
    };
    if (const auto mine = own.find(screen); mine != own.end()) collect(mine->second);
    if (names.empty()) collect(shared);
    return names;
}

// Works in three passes: draw every file, compute the shared palettes, then write. A palette
// depends on the drawings of several files, so no file can be written as soon as it is drawn.
ScreenArt buildScreenArt(Build& build, std::string_view folder) {
    std::vector<ArtFile> files;
    for (const std::string& path : build.sources.list(concat("screens/", folder, "/art"), ".toml")) {
        files.emplace_back(build, folder, path);
        files.back().draw();
    }
    const Look look(build.sources);
    std::map<std::string, SharedPalette, std::less<>> palettes;
    for (const ArtFile& owner : files) {
        // A file without a palette gives an empty optional, which equals no name, so it is passed
        // over here like one that borrows.
        if (owner.paletteOwner() != owner.name()) continue;
        std::vector<const ArtFile*> members;
        for (const ArtFile& file : files) {
            // These pointers into the list hold because it stopped growing after the first pass.
            if (file.paletteOwner() == owner.name()) members.push_back(&file);
        }
        palettes[owner.name()] = sharedPalette(owner, members, look);
    }
    ScreenArt art;
    for (ArtFile& file : files) {
        const std::optional<std::string> owner = file.paletteOwner();
        // The end iterator stands for two cases, no palette wanted and none found; the next check
        // tells them apart and lets only the first go on.
        const auto shared = owner ? palettes.find(*owner) : palettes.end();
        if (owner && shared == palettes.end())
            file.source()["palette"].fail("no art file of this folder defines the palette \"", *owner, "\"");
        const std::string screen = file.screen();
        file.write(screen.empty() ? art.shared : art.own[screen],
                   shared == palettes.end() ? nullptr : &shared->second.palette,
                   shared == palettes.end() ? Reduction{} : shared->second.reduction);
    }
    return art;
}

}  // namespace mkdata
