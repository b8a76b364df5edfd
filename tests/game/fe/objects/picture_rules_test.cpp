// A picture: the shapes it holds and selects, the title picture's shape for each language, its flip and blend keys,
// and the palette work of greying, fading, tinting and alpha that lasts for one draw unless it is kept.
#include <gtest/gtest.h>

#include "game/data/database/database.h"
#include "game/fe/objects/picture.h"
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

// Each recolouring is compared with a shape drawn the same way in the colour worked out by hand.
constexpr struct {
    const char* name;
    uint32_t shapeColour;
    FeMsg message;
    uint32_t colour;
    int32_t amount;
    uint32_t expected;  // colour of the reference shape
    uint32_t expectedAlpha;
} kPaletteCases[] = {
    {"grey is the mean of the channels", 0xFF0000, FeMsg::GreyPalette, 0, 0, 0x555555, 255},
    {"a full fade reaches the target", 0xFF0000, FeMsg::FadePalette, 0xFFFFFF, 256, 0xFEFEFE, 255},
    {"no fade keeps the colour", 0xFF0000, FeMsg::FadePalette, 0xFFFFFF, 0, 0xFE0000, 255},
    {"half a fade to black", 0xFF0000, FeMsg::FadePalette, 0x000000, 128, 0x7F0000, 255},
    {"half a green tint of white", 0xFFFFFF, FeMsg::TintPalette, 0x00FF00, 128, 0x7EFE7E, 255},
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

}  // namespace
