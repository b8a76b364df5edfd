// The contact sheets that every kind gets: one for each shape file and one for all its fonts, wherever they lie in its
// files, be they packed or inside archives.
#include <algorithm>

#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/file/unpack.h"
#include "tools/mkdata/core/manifest.h"
#include "tools/mkdata/core/sheets.h"
#include "tools/mkdata/picture/canvas.h"
#include "tools/mkdata/picture_sheets/read_back.h"

namespace mkdata {
namespace {

constexpr int kSheetWidth = 1328;  // two whole screens side by side
constexpr int kMargin = 16;
constexpr int kCaptionHeight = 18;
// Keeps some room for the caption above a very narrow shape.
constexpr int kLeastTileWidth = 88;
constexpr int kComfortableSide = 128;  // smaller shapes are enlarged towards it
constexpr int kLargestZoom = 4;
constexpr int kCheckerSide = 8;
constexpr int kTextWidth = 640;

constexpr Colour kSheetColour = Colour::fromRgb(0x20242C);
constexpr Colour kCaptionColour = Colour::fromRgb(0xC8D0DC);
constexpr Colour kPaperColour = Colour::fromRgb(0x0B1A38);
constexpr std::array kCheckerColours = {Colour::fromRgb(0x585C64), Colour::fromRgb(0x6C7078)};

constexpr std::array kSampleLines = {
    "The quick brown fox jumps over the lazy dog. 0123456789",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ !\"#%&'()*+,-./:;<=>?@",
    "Müller, Sjöström, Peña, João, François, Bjørn, Éric, Åke, Weiß",
    "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜ àáâãäåæçèéêëìíîïñòóôõöøùúûü ¿¡£",
};

struct Tile {
    std::string caption;
    Image image;
};

// Tiles run from left to right and wrap, like words.
Bytes sheetOf(std::span<const Tile> tiles) {
    // The canvas needs its size at the start, so a first pass only places the tiles and a second
    // one draws them.
    std::vector<Point> places;
    // With no tiles at all these values still give a valid sheet, 1328 by 32.
    int x = kMargin, y = kMargin, right = kSheetWidth, bottom = 2 * kMargin;
    for (const Tile& tile : tiles) {
        const int width = std::max(tile.image.width, kLeastTileWidth);
        // Three tiles 600 wide: the first two start at 16 and 632, the third would end at 1848 and
        // wraps. A tile that is first in its row never wraps, however wide; the sheet grows to the
        // right instead.
        if (x > kMargin && x + width + kMargin > kSheetWidth) {
            x = kMargin;
            // `bottom` already counts the margin below the tallest tile so far, so the new row
            // clears all of the last one.
            y = bottom;
        }
        places.push_back({static_cast<double>(x), static_cast<double>(y)});
        x += width + kMargin;
        right = std::max(right, x);
        bottom = std::max(bottom, y + kCaptionHeight + tile.image.height + kMargin);
    }
    Canvas canvas(right, bottom, kSheetColour);
    const TextStyle captionStyle{.colour = kCaptionColour};
    for (size_t index = 0; index < tiles.size(); ++index) {
        const Point place = places[index];
        // Text is placed by its baseline, hence one font size below the top of the tile.
        canvas.text({place.x, place.y + captionStyle.size}, tiles[index].caption, captionStyle);
        canvas.draw(tiles[index].image, {place.x, place.y + kCaptionHeight});
    }
    return canvas.png();
}

Tile shapeTile(std::string_view name, const ShapeRecord& shape) {
    // Whole steps only, so pixels stay square: a longest side of 40 gives 128 / 40 = 3, one of 10
    // gives 12 and is held to 4, one of 300 gives 0 and is raised to 1. The 1 in the maximum
    // prevents a division by zero for an empty shape.
    const int zoom = std::clamp(kComfortableSide / std::max({shape.width(), shape.height(), 1}), 1, kLargestZoom);
    const Image image = imageOfShape(shape).enlarged(zoom);
    // Laid under the enlarged image, so the squares keep their 8 pixels at every zoom. Their
    // colour alternates: (8, 0) gives 1, (8, 8) gives 2 and so 0 again.
    const auto onChecker = [&image](int x, int y) {
        return laidOver(image.at(x, y), kCheckerColours[(x / kCheckerSide + y / kCheckerSide) % 2]);
    };
    return {concat(toUtf8(name), "  ", shape.width(), " × ", shape.height()),
            Image::painted(image.width, image.height, onChecker)};
}

// Walks through files and archives by recursion between lookInto and lookIntoArchive. A shape
// file's sheet is saved as soon as it is met, while fonts gather in fontTiles_ until
// saveFontSheet, which therefore comes last.
class SheetMaker {
public:
    explicit SheetMaker(const Sheets& sheets) : sheets_(sheets) {}

    // Takes its own copy, because the bytes may be replaced by their unpacked form. Contents of no
    // known kind are passed over.
    void lookInto(const std::string& name, Bytes contents) {
        if (const int32_t size = unpacksizequiet(contents); size > 0) {
            Bytes unpacked(size);
            // A member of an archive may begin like packed data by chance.
            if (dounpack(contents, unpacked) == size) contents = std::move(unpacked);
        }
        if (typeofbigfilequiet(contents) != BigLayout::None) {
            lookIntoArchive(name, contents);
        } else if (asText(contents).starts_with(kShapeFileSignature)) {
            saveShapeSheet(name, contents);
        } else if (asText(contents).starts_with(kFontSignature)) {
            addFont(name, contents);
        }
    }

    void saveFontSheet() const {
        if (!fontTiles_.empty()) sheets_.save("fonts", sheetOf(fontTiles_));
    }

private:
    void lookIntoArchive(const std::string& name, ByteSpan archive) {
        for (int32_t index = 0; index < bigentrycount(archive); ++index) {
            const ByteSpan member = locatebigentrybyindex(archive, index);
            // The member goes through the same tests, so archives within archives work, and its
            // name grows into a path such as outer/inner/member.
            lookInto(concat(name, '/', bigentryname(archive, index)), {member.begin(), member.end()});
        }
    }

    void saveShapeSheet(std::string name, Bytes& contents) const {
        ShapeFile* file = asShapeFile(contents);
        if (!file) fail({name}, "the graphics library refuses this shape file");
        std::vector<Tile> tiles;
        for (int index = 0; index < shapecount(file); ++index) {
            tiles.push_back(shapeTile(getshapename(file, index), *getshape(file, index)));
        }
        // Turns the path into one flat sheet name: a/b/c becomes a-b-c.
        std::ranges::replace(name, '/', '-');
        sheets_.save(name, sheetOf(tiles));
    }

    void addFont(const std::string& name, const Bytes& font) {
        // Fonts are compared byte for byte, so one that lies in several places is shown once,
        // under the name met first.
        if (std::ranges::count(fontsShown_, font) > 0) return;
        fontsShown_.push_back(font);
        std::vector<std::string> lines;
        for (const char* line : kSampleLines) lines.push_back(toLatin1(line, {}));
        const Image text = imageOfText(font, lines, kTextWidth, kWhite, kPaperColour);
        // The font is opened here without a test because imageOfText has already failed on one
        // that does not open.
        fontTiles_.push_back({concat(name, ", line height ", openBitmapFont(font)->lineHeight()), text.enlarged(2)});
    }

    const Sheets& sheets_;
    std::vector<Bytes> fontsShown_;
    std::vector<Tile> fontTiles_;
};

}  // namespace

void drawPictureSheets(Sheets& sheets) {
    const std::optional<Manifest> manifest = readManifest(sheets.dataFolder, sheets.kind);
    if (!manifest) fail({}, sheets.kind, " has not been built");
    // Must outlive every call that reads shapes or fonts back, so it is made before the maker's
    // first file.
    const StartedDrawing drawing;
    SheetMaker maker(sheets);
    for (const auto& [path, size] : manifest->fileSizes) maker.lookInto(path, sheets.read(path));
    maker.saveFontSheet();
}

}  // namespace mkdata
