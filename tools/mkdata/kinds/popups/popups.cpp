// What is laid over a match: the pop-ups' layouts and pictures, and the logo in the corner of the screen.
#include <vector>

#include "game/fe/popups/popup_names.h"
#include "tools/mkdata/kinds/popups/layouts.h"
#include "tools/mkdata/picture/shapes.h"
#include "tools/mkdata/picture/svg.h"
#include "tools/mkdata/picture/words.h"

namespace mkdata {
namespace {

// Keeps the pictures to the colours that the source lists, though readPalette fills further
// entries too.
constexpr Reduction kToPopupColours{.indices = {0, kPopupColourCount - 1}};
constexpr int kLargestSide = 128;

// Entries past the listed colours, up to kLightShadeIndex, repeat the first colour. From
// kLightShadeIndex on the blank palette is left as it was.
Palette readPalette(const Node& names, const Look& look) {
    Palette palette = blankPalette();
    const std::span<const Node> colours = names.items(kPopupColourCount);
    for (int index = 0; index < kLightShadeIndex; ++index)
        palette[index] = look.colour(colours[index < kPopupColourCount ? index : 0]);
    return palette;
}

Shape popupShape(std::string name, const Image& image, const Palette& palette, const Location& where) {
    return indexedShape(std::move(name), reduce(image, palette, kToPopupColours), palette, where);
}

// The table's key becomes the shape's name, while "element" says what to draw from the file, so
// several shapes can come from one drawing. Text in an SVG is refused before anything is drawn.
void writePictures(Build& build, const Node& pictures, const Palette& palette) {
    std::vector<Shape> shapes;
    for (const Node& picture : pictures.items()) {
        picture.allowOnly({"file", "element", "size"});
        const std::span<const Node> size = picture["size"].items(2);
        const std::string path = "popups/" + picture["file"].text();
        refuseSvgText(build.sources, path, picture["file"].where(), "paths");
        const Svg drawing(build.sources, path);
        const Image image = drawing.image(size[0].integer(1, kLargestSide), size[1].integer(1, kLargestSide),
                                          picture["element"].text());
        shapes.push_back(popupShape(picture.key(), image, palette, picture.where()));
    }
    build.output.write("be/popup.fsh", shapeFile(shapes));
}

// Draws the logo once and writes it twice, as an indexed shape in the pop-ups' palette and as a
// true-colour one with 4 bits a channel. Its lettering comes from `words`, since the SVG may hold
// no text.
void writeCornerLogo(Build& build, const Palette& palette, const Node& words) {
    constexpr std::string_view kLogo = "popups/corner_logo.svg";
    refuseSvgText(build.sources, kLogo, build.sources.locate(kLogo), "`logo_words` in pictures.toml");
    const Svg drawing(build.sources, kLogo);
    const Image drawn = drawing.image();
    // The canvas has the drawing's own size, so the words cannot enlarge the logo.
    Canvas canvas(drawn.width, drawn.height);
    canvas.draw(drawn, {0, 0});
    drawWords(canvas, words, Look(build.sources));
    const Image image = canvas.image();
    // The drawing is rendered at its natural size, with no range given, so the limit has to be
    // tested on the result.
    if (image.width > kLargestSide || image.height > kLargestSide)
        fail(drawing.where(), "the logo is larger than its texture");
    build.output.write("be/demo_8.fsh", shapeFile({{popupShape("demo", image, palette, drawing.where())}}));
    build.output.write("be/demo_16.fsh",
                       shapeFile({{trueColourShape("demo", image, ShapeType::Argb4444, drawing.where())}}));
}

}  // namespace

void buildPopups(Build& build) {
    const Node pictures = build.sources.toml("popups/pictures.toml");
    const Palette palette = readPalette(pictures["colours"], Look(build.sources));
    // Goes before the layouts, which read the same table of shapes: this call limits each size to
    // between 1 and 128, and the layouts then read the sizes without a range.
    writePictures(build, pictures["shapes"], palette);
    writeCornerLogo(build, palette, pictures["logo_words"]);
    writePopupLayouts(build, pictures["shapes"]);
}

}  // namespace mkdata
