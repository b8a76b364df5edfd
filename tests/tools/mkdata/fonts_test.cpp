/*
 * Builds fonts in memory and reads them back through the text library, so that writer and reader
 * are checked against each other. The fonts of the asset sources are checked letter by letter, a
 * heading face is drawn at a run of sizes, and one size too large must stop the build.
 */
#include "tools/mkdata/kinds/fonts/fonts.h"

#include <gmock/gmock.h>

#include "lib/font/text.h"
#include "tests/support/folders.h"
#include "tests/tools/mkdata/build_errors.h"
#include "tools/mkdata/kinds/fonts/bitmap_font.h"
#include "tools/mkdata/picture_sheets/read_back.h"

namespace mkdata {
namespace {

TEST(BuiltFonts, HaveEveryLetterWithinTheLineOnAPageThatFitsATexture) {
    const StartedDrawing drawing;
    Sources sources(sourceFolder() / "assets");
    for (const auto& [name, bytes] : makeFonts(sources)) {
        SCOPED_TRACE(name);
        const std::optional<BitmapFont> font = openBitmapFont(bytes);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->reader, getchar1);
        EXPECT_TRUE(font->shape->width() <= 256 && font->shape->height() <= 256 && !getshapeclut(font->shape));
        // From '~' the walk jumps to 0xC0, so 0x7F to 0xBF are not asked for. The 16-bit counter
        // can pass 0xFF and end the loop.
        for (uint16_t code = '!'; code <= 0xFF; code = code == '~' ? 0xC0 : code + 1) {
            const GlyphEntry glyph = font->find(code).value();
            EXPECT_TRUE(glyph.width > 0 && glyph.advance > 0 && glyph.x % 2 == 0) << code;
            EXPECT_TRUE(glyph.yOffset >= 0 && glyph.yOffset + glyph.height <= font->lineHeight()) << code;
        }
        setfont(bytes);
        EXPECT_EQ(textWidthIn(bytes, "Malm\xF6 1 - 1"), textwidth("Malm\xF6 1 - 1"));
    }
}

// Swapped nibbles would tear the edges of a stem off its middle.
TEST(BuiltFonts, DrawAStemInOnePiece) {
    const StartedDrawing drawing;
    Sources sources(".");
    for (int size = 10; size <= 22; ++size) {
        const Bytes font = bitmapFont(sources, {.face = Typeface::Heading, .size = size});
        const Image drawn = imageOfText(font, std::array<std::string, 1>{"H"}, 32, kWhite, kBlack);
        int edges = 0;
        // The row lies six tenths of the size below the top of the glyph, 6 rows at size 10 and 13
        // at size 22, where only the two stems cross it.
        const int belowTheBar = 4 + openBitmapFont(font)->find('H')->yOffset + size * 6 / 10;
        const auto inked = [&](int x) { return drawn.at(x, belowTheBar).green > 8; };
        for (int x = 1; x < drawn.width; ++x) edges += inked(x) != inked(x - 1);
        // Two whole stems give two edges each; a torn one would add more.
        EXPECT_EQ(edges, 4) << size;
    }
}

TEST(BuiltFonts, RefuseASizeThatOverflowsThePage) {
    Sources sources(".");
    const auto tooLarge = [&] { bitmapFont(sources, {.where = {"fonts.toml", 9}, .size = 48}); };
    // Without an error the text is "no error", which fails here too.
    EXPECT_THAT(buildErrorOf(tooLarge), testing::StartsWith("fonts.toml:9: "));
}

}  // namespace
}  // namespace mkdata
