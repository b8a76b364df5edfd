// A picture: the shapes it holds and selects, the title picture's shape for each language, its flip and blend keys,
// and the palette work of greying, fading, tinting and alpha that lasts for one draw unless it is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/database/database.h"
#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/picture.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/support/drawing.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct PictureRules : FrontEndTest {
    void SetUp() override {
        std::vector<PlainShape> ten;
        for (int shape = 0; shape < 10; ++shape) {
            ten.push_back({"SH0" + std::to_string(shape), 8, 8, kArtRed});
        }
        writeArt("global/ten.fsh", plainShapeFile(ten));
    }
    PictureObject* openPicture(const std::string& keys) {
        screen = &open(layoutObject(FeType::Picture, "PIC1", {100, 100, 140, 120}, keys));
        return objectAs<PictureObject>(FEOBJ_find(*screen, "PIC1"));
    }
    int32_t currentNumber(PictureObject* picture) const {
        const PictureEntry* entry = picture->currentEntry();
        return entry ? entry->number : -99;
    }

    FEScreen* screen = nullptr;
};

TEST_F(PictureRules, StepsThroughEveryShapeOfItsFile) {
    PictureObject* picture = openPicture("FNAME=ten.fsh|LOADALL=1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(currentNumber(picture), 0);
    FEOBJ_send(picture, FeMsg::SelectShapeNumber, {}, 9);
    EXPECT_EQ(currentNumber(picture), 9);
    EXPECT_EQ(picture->currentEntry()->id, "SH09"_id) << "each entry takes its shape's name";
    FEOBJ_send(picture, FeMsg::NextShape);
    EXPECT_EQ(currentNumber(picture), 0) << "on from the last wraps to the first";
    FEOBJ_send(picture, FeMsg::PreviousShape);
    EXPECT_EQ(currentNumber(picture), 9) << "back from the first wraps to the last";
    FEOBJ_send(picture, FeMsg::SelectShapeId, {}, "SH04"_id);
    EXPECT_EQ(currentNumber(picture), 4);
    FEOBJ_send(picture, FeMsg::SelectShapeId, {}, "NONE"_id);
    EXPECT_EQ(picture->currentEntry(), nullptr) << "a selection that finds nothing";
}

TEST_F(PictureRules, NamesItsEntriesByIdOrNumber) {
    PictureObject* picture = openPicture("FNAME=ten.fsh|SHAPEID=SH07|SHAPEINDEX=2|SNAME=NONE|DEFAULTSHAPEID=SH02");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(currentNumber(picture), 2) << "the default id";
    EXPECT_EQ(picture->currentEntry()->id, "SH02"_id) << "a number takes its shape's id";
    FEOBJ_send(picture, FeMsg::SelectShapeId, {}, "SH07"_id);
    EXPECT_EQ(currentNumber(picture), 7) << "an id takes its shape's number";
    FEOBJ_send(picture, FeMsg::SelectShapeId, {}, "NONE"_id);
    ASSERT_NE(picture->currentEntry(), nullptr);
    EXPECT_EQ(picture->currentEntry()->number, -1) << "an id that the file lacks has no number";
    const PictureObject* byNumber = openPicture("FNAME=ten.fsh|LOADALL=1|DEFAULTSHAPENO=3|DEFAULTSHAPEID=SH05");
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(const_cast<PictureObject*>(byNumber)->currentEntry()->number, 3) << "a default number wins";
}

// Languages 0..7 show entries 6, 0, 1, 2, 3, 7, 4, 5.
constexpr int kTitleEntries[] = {6, 0, 1, 2, 3, 7, 4, 5};

TEST_F(PictureRules, ATitleShowsTheShapeOfTheLanguage) {
    for (int language = 0; language < 8; ++language) {
        SCOPED_TRACE(language);
        KDDB_setlanguage(static_cast<Language>(language));
        PictureObject* picture = openPicture("FNAME=ten.fsh|TITLE=1");
        ASSERT_NE(picture, nullptr);
        frames();
        EXPECT_EQ(currentNumber(picture), kTitleEntries[language]);
    }
}

TEST_F(PictureRules, KeepsFlipsAndBlendsAsItsKeysSay) {
    const PictureObject* flipped = openPicture("FNAME=ten.fsh|SHAPEINDEX=0|FLIPHV=3|FLIPHV=0");
    ASSERT_NE(flipped, nullptr);
    EXPECT_NE(flipped->drawMode & kFeDrawFlipX, 0u) << "a clear bit clears nothing";
    EXPECT_NE(flipped->drawMode & kFeDrawFlipY, 0u);
    const PictureObject* transparent =
        openPicture("FNAME=ten.fsh|SHAPEINDEX=0|TRANSPARENT_100_PLUS_100=1|TRANSPARENT=0");
    ASSERT_NE(transparent, nullptr);
    EXPECT_EQ(transparent->drawMode & kFeDrawTransparent, 0u) << "both keys are one flag";
    const PictureObject* plain = openPicture("FNAME=ten.fsh|SHAPEINDEX=0");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->drawMode, 0x89u) << "quad, transparent and blended";
}

// Half the alpha level is compared with a shape drawn at the alpha worked out by hand; the levels 0 and 256 and the
// other recolourings are rows of PicturePalette.
constexpr struct {
    const char* name;
    uint32_t shapeColour;
    FeMsg message;
    uint32_t colour;
    int32_t amount;
    uint32_t expected;  // colour of the reference shape
    uint32_t expectedAlpha;
} kPaletteCases[] = {
    {"half the alpha", 0xFF0000, FeMsg::ScalePaletteAlpha, 0, 128, 0xFF0000, 127},
};

TEST_F(PictureRules, RecoloursItsPaletteForOneDraw) {
    for (const auto& c : kPaletteCases) {
        SCOPED_TRACE(c.name);
        writeArt("global/pal.fsh",
                 plainShapeFile({{"OWN ", 20, 20, c.shapeColour}, {"REF ", 20, 20, c.expected, c.expectedAlpha}}));
        screen = &open(layoutObject(FeType::Picture, "PIC1", {100, 100, 120, 120}, "FNAME=pal.fsh|SHAPEID=OWN") +
                       layoutObject(FeType::Picture, "REF1", {200, 100, 220, 120}, "FNAME=pal.fsh|SHAPEID=REF") +
                       layoutObject(FeType::Picture, "OWN1", {300, 100, 320, 120}, "FNAME=pal.fsh|SHAPEID=OWN"));
        FEObject* picture = FEOBJ_find(*screen, "PIC1");
        ASSERT_NE(picture, nullptr);
        if (c.message == FeMsg::ScalePaletteAlpha) {
            FEOBJ_send(picture, c.message, {}, c.amount);
        } else {
            FEOBJ_send(picture, c.message, c.colour, c.amount);
        }
        frames();
        EXPECT_EQ(colourAt(110, 110), colourAt(210, 110)) << "recoloured";
        FEOBJ_send(picture, FeMsg::Redraw);
        frames();
        EXPECT_EQ(colourAt(110, 110), colourAt(310, 110)) << "the next draw shows its own colours";
    }
}

TEST_F(PictureRules, KeepsItsWorkPaletteWhenAsked) {
    writeArt("global/pal.fsh", plainShapeFile({{"OWN ", 20, 20, 0xFF0000}, {"REF ", 20, 20, 0x555555}}));
    screen = &open(layoutObject(FeType::Picture, "PIC1", {100, 100, 120, 120}, "FNAME=pal.fsh|SHAPEID=OWN") +
                   layoutObject(FeType::Picture, "REF1", {200, 100, 220, 120}, "FNAME=pal.fsh|SHAPEID=REF"));
    const FePicture picture(*screen, "PIC1");
    picture.keepWorkPalette();
    picture.grey();
    frames();
    picture.redraw();
    frames();
    EXPECT_EQ(colourAt(110, 110), colourAt(210, 110)) << "the grey lasts";
    picture.dropWorkPalette();
    frames();
    EXPECT_EQ(colourAt(110, 110), kArtRed) << "until the work palette is dropped";
}

// Only a palette of four-byte colours is saved. With the work palette kept, the first change after a draw starts
// from the saved palette when there is one: a fade by nothing then brings back the saved red over the blue that was
// set in the work palette; with nothing saved it goes on from the blue.
TEST_F(PictureRules, SavesOnlyAPaletteOfFourByteColours) {
    constexpr struct {
        const char* name;
        ShapeType pixels;
        ShapeType table;
        uint32_t red;  // as the table holds it
        bool save;
        uint32_t shown;
    } kCases[] = {
        {"four-byte colours are saved", ShapeType::Indexed8, ShapeType::ClutArgb, 0xFFFF0000, true, kArtRed},
        {"three-byte colours are not", ShapeType::Indexed8, ShapeType::ClutRgb, 0x0000FF, true, kArtBlue},
        {"nor those of a shape of 4-bit pixels", ShapeType::Indexed4, ShapeType::ClutArgb, 0xFFFF0000, true, kArtBlue},
        {"without saving, the work palette goes on", ShapeType::Indexed8, ShapeType::ClutArgb, 0xFFFF0000, false,
         kArtBlue},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape shape(c.pixels, 20, 20, {0});
        shape.withTable(c.table, {c.red, 0});
        writeArt("global/pal.fsh", shapeFileOf({{"OWN ", shape}}));
        screen = &open(
            layoutObject(FeType::Picture, "PIC1", {100, 100, 120, 120}, "FNAME=pal.fsh|SHAPEID=OWN|SETCLUTONCE=1"));
        FEObject* picture = FEOBJ_find(*screen, "PIC1");
        ASSERT_NE(picture, nullptr);
        frames();
        ASSERT_EQ(colourAt(110, 110), kArtRed);
        if (c.save) FEOBJ_send(picture, FeMsg::SavePalette);
        FEOBJ_send(picture, FeMsg::SetPaletteEntry, 0, 0xFF0000FF);
        frames();
        EXPECT_EQ(colourAt(110, 110), kArtBlue) << "the work palette's blue";
        FEOBJ_send(picture, FeMsg::FadePalette, 0x000000, 0);
        frames();
        EXPECT_EQ(colourAt(110, 110), c.shown);
    }
}

// SETCLUTONCE sets the keep flag when not zero and clears it when zero, as the last of its keys says.
TEST_F(PictureRules, TheSetClutOnceKeyKeepsTheWorkPaletteOrNot) {
    constexpr struct {
        const char* name;
        const char* keys;
        bool lasts;
    } kKeepCases[] = {
        {"one keeps it", "|SETCLUTONCE=1", true},
        {"zero does not", "|SETCLUTONCE=0", false},
        {"a later zero clears it", "|SETCLUTONCE=1|SETCLUTONCE=0", false},
        {"without the key it is not kept", "", false},
    };
    writeArt("global/pal.fsh", plainShapeFile({{"OWN ", 20, 20, 0xFF0000}, {"REF ", 20, 20, 0x555555}}));
    for (const auto& c : kKeepCases) {
        SCOPED_TRACE(c.name);
        screen = &open(layoutObject(FeType::Picture, "PIC1", {100, 100, 120, 120},
                                    std::string("FNAME=pal.fsh|SHAPEID=OWN") + c.keys) +
                       layoutObject(FeType::Picture, "REF1", {200, 100, 220, 120}, "FNAME=pal.fsh|SHAPEID=REF"));
        const FePicture picture(*screen, "PIC1");
        picture.grey();
        frames();
        EXPECT_EQ(colourAt(110, 110), colourAt(210, 110)) << "the first draw is grey either way";
        picture.redraw();
        frames();
        EXPECT_EQ(colourAt(110, 110), c.lasts ? colourAt(210, 110) : kArtRed);
    }
}

// The colours that a picture's recolouring shows, worked by hand for a picture of two colours. The display keeps 5
// bits of red and blue and 6 of green, so each expected colour is compared at that depth; the colours are chosen so
// that no rule's rounding falls on the edge of a step. Unlike PictureColours, which works the palette's exact sums,
// these drive the picture by its messages and read what it draws.
constexpr uint32_t kWarm = 0xFFCC6624;  // red 204, green 102, blue 36, opaque
constexpr uint32_t kGrey = 0xFF7E7E7E;  // 126 in each
constexpr int kX = 100, kY = 100;       // the warm pixel; the grey one is beside it

// A colour as the display keeps it: red and blue to 5 bits, green to 6.
constexpr uint32_t shown(uint32_t red, uint32_t green, uint32_t blue) {
    return red >> 3 << 16 | green >> 2 << 8 | blue >> 3;
}
uint32_t seen(uint32_t colour) {
    return shown(colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF);
}

struct PicturePalette : FrontEndTest {
    int files = 0;

    // A picture of two 8-bit pixels over a table of the two colours; each case has a file of its own, so that no
    // case sees the colours that another drew.
    FEObject* picture(ShapeType table = ShapeType::ClutArgb, uint32_t second = kGrey) {
        const std::string file = "pal" + std::to_string(files++) + ".fsh";
        TestShape shape(ShapeType::Indexed8, 2, 1, {1, 2});
        shape.withTable(table, {0xFF000000, kWarm, second});
        writeArt("global/" + file, shapeFileOf({{"PALS", shape}}));
        FEScreen& screen =
            open(layoutObject(FeType::Picture, "PICT", {kX, kY, kX + 2, kY + 1}, "FNAME=" + file + "|SHAPEID=PALS"));
        frames(1);
        return FEOBJ_find(screen, "PICT"_id);
    }
};

TEST_F(PicturePalette, EachRecolouringShowsTheColoursOfItsRule) {
    // Every rule but grey and a set entry weighs the result by alpha / 256, which takes one off an opaque channel.
    const struct {
        const char* name;
        FeMsg message;
        uint32_t colour;
        int32_t amount;
        uint32_t warm, grey;
        uint32_t second = kGrey;  // the colour of the second pixel, shown as "grey"
    } cases[] = {
        // Fade: c - (c - t) x amount / 256.
        {"half way to black", FeMsg::FadePalette, 0x000000, 128, shown(101, 50, 17), shown(62, 62, 62)},
        {"no fade", FeMsg::FadePalette, 0x000000, 0, shown(203, 101, 35), shown(125, 125, 125)},
        // 200 in each channel sits on a step of the display, so the one taken off shows.
        {"no fade still weighs an opaque 200 down to 199", FeMsg::FadePalette, 0x000000, 0, shown(203, 101, 35),
         shown(199, 199, 199), 0xFFC8C8C8},
        {"all the way to white", FeMsg::FadePalette, 0xFFFFFF, 256, shown(254, 254, 254), shown(254, 254, 254)},
        {"half way to white", FeMsg::FadePalette, 0xFFFFFF, 128, shown(228, 177, 144), shown(189, 189, 189)},
        // Tint: c x (256 - (256 - t) x amount / 256) / 256; green keeps its channel, the others halve.
        {"half a green tint", FeMsg::TintPalette, 0x00FF00, 128, shown(101, 101, 17), shown(62, 125, 62)},
        // Grey: (red + green + blue) / 3 in each channel, not weighed: (204 + 102 + 36) / 3 = 114.
        {"grey", FeMsg::GreyPalette, 0, 0, shown(114, 114, 114), shown(126, 126, 126)},
        {"one entry set", FeMsg::SetPaletteEntry, 2, static_cast<int32_t>(0xFF00FF00), seen(kWarm), shown(0, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEObject* object = picture(ShapeType::ClutArgb, c.second);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(seen(colourAt(kX, kY)), seen(kWarm)) << "the picture shows its own colours first";
        FEOBJ_send(object, c.message, static_cast<int32_t>(c.colour), c.amount);
        frames(1);
        EXPECT_EQ(seen(colourAt(kX, kY)), c.warm);
        EXPECT_EQ(seen(colourAt(kX + 1, kY)), c.grey);
        FEOBJ_send(object, FeMsg::Redraw);
        frames(1);
        EXPECT_EQ(seen(colourAt(kX, kY)), seen(kWarm)) << "the next draw shows its own colours";
        EXPECT_EQ(seen(colourAt(kX + 1, kY)), seen(c.second));
    }
}

// Thinning the alpha to nothing shows what lies below; the whole level changes nothing.
TEST_F(PicturePalette, TheAlphaLevelThinsThePictureToWhatLiesBelow) {
    FEObject* object = picture();
    ASSERT_NE(object, nullptr);
    const uint32_t below = seen(colourAt(kX, kY + 10));
    FEOBJ_send(object, FeMsg::ScalePaletteAlpha, {}, 256);
    frames(1);
    EXPECT_EQ(seen(colourAt(kX, kY)), seen(kWarm));
    FEOBJ_send(object, FeMsg::ScalePaletteAlpha, {}, 0);
    frames(1);
    EXPECT_EQ(seen(colourAt(kX, kY)), below);
}

// Only tables of four-byte colours are greyed; a table of three-byte colours keeps its own.
TEST_F(PicturePalette, AThreeByteTableIsNotGreyed) {
    FEObject* object = picture(ShapeType::ClutRgb);
    ASSERT_NE(object, nullptr);
    const uint32_t before = colourAt(kX, kY);
    ASSERT_NE(before, colourAt(kX, kY + 10)) << "the picture is drawn";
    FEOBJ_send(object, FeMsg::GreyPalette);
    frames(1);
    EXPECT_EQ(colourAt(kX, kY), before);
}

}  // namespace
