#include <gmock/gmock.h>

#include <functional>

#include "game/present/overlay/game_text.h"
#include "game/present/textures/screen_quads.h"
#include "game/present/textures/text_3d.h"
#include "game/present/textures/texture_animation.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/scene/scene_fixture.h"

using testing::ElementsAre;

// Setting the controls' mode brings in their devices, which ask this of the game.
bool controlsHostInPauseMenus() {
    return false;
}

INSTANTIATE_TEST_SUITE_P(Textures, EveryBackEnd,
                         testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr), cardName);
INSTANTIATE_TEST_SUITE_P(Textures, EveryDriver, testing::Values(CardType::Direct3D, CardType::PowerVr), cardName);

TEST_P(EveryDriver, EveryKindOfSlotShowsItsPicture) {
    const std::pair<const char*, TextureSlotOptions> cases[] = {
        {"8 bits", {}},
        {"no width is a whole page", {.width = 0}},
        {"15 bits", {.bits = 15}},
        {"16 bits", {.bits = 16}},
        {"alpha", {.alpha = true}},
        {"halved", {.width = 128, .height = 128, .bits = 16, .halve = true}},
        {"direct", {.width = 32, .height = 32, .direct = true}},
    };
    for (const auto& [name, options] : cases) {
        if (options.bits == 15 && R3D_ispowervr()) continue;  // the card has no such format
        const int32_t slot = slotWith("pic", quartered(32, {288, 0}, {Red, Green, Blue, Yellow}), options);
        drawFrame([&] { R3DSPR_draw(*R3DTEX_find("pic ", slot), 10, 20, false); });
        EXPECT_THAT(
            (std::array{colourAt(10, 20), colourAt(41, 20), colourAt(10, 51), colourAt(41, 51), colourAt(42, 52)}),
            ElementsAre(Red, Green, Blue, Yellow, Black))
            << name;
    }
}

// A direct slot hands its first picture's pixels to the card as they are. A picture of another size than its cell
// would be read past its end as the cell's pixels, so it is composed into the cell like any other picture.
TEST_P(EveryDriver, ADirectSlotComposesAPictureThatIsNoWholeCell) {
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"a whole cell", 64, 64}, {"half the cell's width", 32, 64}};
    for (const auto& [name, width, height] : pictures) {
        SCOPED_TRACE(name);
        TestShape picture(ShapeType::Rgb565, width, height, {kRed565});
        const int32_t slot = slotWith("pic", picture.shape(), {.width = 64, .height = 64, .direct = true, .bits = 16});
        drawFrame([&] { R3DSPR_draw(*R3DTEX_find("pic ", slot), 10, 20, false); });
        EXPECT_THAT((std::array{colourAt(10, 20), colourAt(10 + width - 1, 20 + height - 1), colourAt(10 + width, 20),
                                colourAt(10, 20 + height)}),
                    ElementsAre(Red, Red, Black, Black));
    }
}

// A cell is put together in a kept window only of its own width, height and depth: after a slot of 64 x 64 cells, one
// of 32 x 32 cells of the same depth still shows its picture whole, and a third like the first shows its own.
TEST_P(EveryDriver, EachCellIsPutTogetherInAWindowOfItsOwnSize) {
    const std::array slots = {
        slotWith("wide", quartered(32, {}, {Red, Green, Blue, Yellow}), {.width = 64, .height = 64, .bits = 16}),
        slotWith("narw", quartered(32, {}, {Yellow, Blue, Green, Red}), {.width = 32, .height = 32, .bits = 16}),
        slotWith("agai", quartered(32, {}, {Green, Red, Yellow, Blue}), {.width = 64, .height = 64, .bits = 16}),
    };
    drawFrame([&] {
        R3DSPR_draw(*R3DTEX_find("wide", slots[0]), 10, 20, false);
        R3DSPR_draw(*R3DTEX_find("narw", slots[1]), 110, 20, false);
        R3DSPR_draw(*R3DTEX_find("agai", slots[2]), 210, 20, false);
    });
    const auto quarters = [&](int x) {
        return std::array{colourAt(x, 20), colourAt(x + 31, 20), colourAt(x, 51), colourAt(x + 31, 51)};
    };
    EXPECT_THAT(quarters(10), ElementsAre(Red, Green, Blue, Yellow));
    EXPECT_THAT(quarters(110), ElementsAre(Yellow, Blue, Green, Red));
    EXPECT_THAT(quarters(210), ElementsAre(Green, Red, Yellow, Blue));
}

TEST_P(EveryDriver, ClearPixelsShowWhatIsBehind) {
    const int32_t indexed = slotWith("pic", quartered(32, {}, {Red, Red, 255, 255}), {.alpha = true});
    const int32_t keyed = slotWith("pic", quartered(32, {}, {Red, Red, Blue, Blue}), {.alpha = true});
    R3DTEX_setconvert4444(keyed, true);
    R3DTEX_setkeycolour(keyed, kBlue565);
    R3DTEX_upload(keyed);
    EXPECT_EQ(convkey, 0);
    for (const int32_t slot : {indexed, keyed}) {
        drawFrame([&] {
            R3DSPR_fillrect(0, 0, 100, 100, kGreen, 20);
            R3DSPR_draw(*R3DTEX_find("pic", slot), 0, 0, false);
        });
        EXPECT_THAT((std::array{colourAt(8, 8), colourAt(8, 24)}), ElementsAre(Red, Green));
    }
}

// Only a direct slot hands a whole-cell picture over as it is: in any other keyed slot such a picture is converted
// like the rest, and its key colour shows what lies behind.
TEST_P(EveryDriver, AWholeCellPictureOfAKeyedSlotIsStillConverted) {
    PixelValues halves(32, kRed565);
    halves.resize(64, kBlue565);
    TestShape picture(ShapeType::Rgb565, 64, 64, halves);
    const int32_t slot = slotWith("pic", picture.shape(), {.width = 64, .height = 64, .alpha = true, .bits = 16});
    R3DTEX_setconvert4444(slot, true);
    R3DTEX_setkeycolour(slot, kBlue565);
    R3DTEX_upload(slot);
    drawFrame([&] {
        R3DSPR_fillrect(0, 0, 100, 100, kGreen, 20);
        R3DSPR_draw(*R3DTEX_find("pic", slot), 0, 0, false);
    });
    EXPECT_THAT((std::array{colourAt(8, 8), colourAt(56, 8)}), ElementsAre(Red, Green));
}

// In a keyed picture the shadow colour darkens what lies behind by six fifteenths, and the key colour leaves it be.
TEST_P(EveryDriver, AKeyedPicturesShadowColourDarkensWhatIsBehind) {
    constexpr uint16_t kYellow565 = kRed565 | kGreen565;
    const int32_t slot = slotWith("pic", quartered(32, {}, {Red, Yellow, Blue, Yellow}), {.alpha = true});
    R3DTEX_setconvert4444(slot, true);
    R3DTEX_setkeycolour(slot, kBlue565);
    R3DTEX_setshadowcolour(slot, kYellow565);
    R3DTEX_upload(slot);
    drawFrame([&] {
        R3DSPR_fillrect(0, 0, 100, 100, kGreen, 20);
        R3DSPR_draw(*R3DTEX_find("pic", slot), 0, 0, false);
    });
    EXPECT_THAT((std::array{colourAt(8, 8), colourAt(8, 24)}), ElementsAre(Red, Green));
    for (const ScreenPoint shaded : {ScreenPoint{24, 8}, ScreenPoint{24, 24}}) {
        selectbackwindow();
        const uint32_t colour = getargb(readpixel(shaded.x, shaded.y));
        releasecurrentwindow();
        EXPECT_EQ(colour & 0xFF00FF, 0u) << shaded.x << "," << shaded.y;
        EXPECT_NEAR(static_cast<int>(colour >> 8 & 0xFF), 255 * 9 / 15, 8) << shaded.x << "," << shaded.y;
    }
}

TEST_P(EveryDriver, ACloneHasItsOwnColoursAndADetachedEntrySurvivesARebuild) {
    const int32_t source = slotWith("kit", plain(8, {}, Red), {.bits = 16});
    R3DTEX_addshape(source, 0, "old", plain(8, {16, 0}, Yellow));
    R3DTEX_addshape(source, 0, "new", plain(8, {16, 0}, Green));
    const int32_t clone = R3DTEX_clone(source);
    const ArgbPalette blueKit = {0, 0xFF0000FF};
    R3DTEX_setpalette16(clone, &blueKit);
    R3DTEX_upload(source);
    const TextureEntry* detached = R3DTEX_findreset("old", source);

    R3DTEX_forget();
    R3DTEX_rebuild();
    drawFrame([&] {
        R3DSPR_draw(*R3DTEX_findforclone("kit", source), 0, 0, false);
        R3DSPR_draw(*R3DTEX_findforclone("kit", clone), 10, 0, false);
        R3DSPR_draw(*detached, 20, 0, false);
    });
    EXPECT_THAT((std::array{colourAt(4, 4), colourAt(14, 4), colourAt(24, 4)}), ElementsAre(Red, Blue, Green));
    EXPECT_EQ(libpalette[Red], kRed);
}

// The fades forget every texture and rebuild them; in software there is no driver to reset.
TEST_P(EveryBackEnd, APictureSurvivesForgettingAndRebuilding) {
    const int32_t slot = slotWith("pic", quartered(32, {}, {Red, Green, Blue, Yellow}));
    R3DTEX_forget();
    R3DTEX_rebuild();
    drawFrame([&] { R3DSPR_draw(*R3DTEX_find("pic", slot), 0, 0, false); });
    EXPECT_THAT((std::array{colourAt(8, 8), colourAt(24, 8), colourAt(8, 24), colourAt(24, 24)}),
                ElementsAre(Red, Green, Blue, Yellow));
}

// A bound square shows the part of its picture that each corner's texture point names: u 0 on the left, v 1 at the top.
// The picture lies away from its page's corner, so that no corner's point is the page's origin.
TEST_P(EveryBackEnd, ABoundSquareShowsItsPictureAsItsCornersName) {
    const int32_t slot = slotWith("pic", quartered(32, {96, 64}, {Red, Green, Blue, Yellow}));
    PCOB& object = build({{{"pic"}}, {square({0, 0, 1000}, 50, 0)}});
    R3DTEX_bindobject(object, slot, {.buildMeshes = false});
    drawObjects({&object});
    EXPECT_THAT((std::array{colourAt(315, 235), colourAt(325, 235), colourAt(315, 245), colourAt(325, 245)}),
                ElementsAre(Red, Green, Blue, Yellow));
}

// On a card a polygon's texture points become shares of the way across its picture's entry: s = 1 - u runs from the
// entry's corner 0 towards its corner 1 and t = v from its corner 0 towards its corner 2. A share of exactly 1 stops
// half a texel short, at (31 - 0.5) / 31 of a 32-texel side; a share of 0 or a half is taken as it is.
TEST_F(SceneTest, ACardsTexturePointsStopHalfATexelInsideThePicturesFarEdge) {
    startScene(CardType::Direct3D);
    const int32_t slot = slotWith("pic", quartered(32, {96, 64}, {Red, Green, Blue, Yellow}));
    constexpr int32_t kHalf = kModelUvOne / 2;
    ModelNode triangle = {.name = "tri", .vertices = {{-50, 50, 1000}, {50, 50, 1000}, {50, -50, 1000}}};
    triangle.polygons = {{0, {{0, 0, kModelUvOne}, {1, kHalf, kHalf}, {2, kModelUvOne, 0}}}};
    PCOB& object = build({{{"pic"}}, {triangle}});
    R3DTEX_bindobject(object, slot, {.buildMeshes = false});
    const TextureEntry* entry = object.textures[0].entry;
    ASSERT_NE(entry, nullptr);
    const float a = entry->corners.u[0], b = entry->corners.u[1];
    const float c = entry->corners.v[0], d = entry->corners.v[2];
    ASSERT_NE(a, b);
    ASSERT_NE(c, d);
    constexpr float kFarEdge = 30.5f / 31;
    const struct {
        const char* name;
        float s, t;
    } corners[] = {{"u 0 and v 1: both far edges", kFarEdge, kFarEdge},
                   {"a half each way", 0.5f, 0.5f},
                   {"u 1 and v 0: the entry's corner 0", 0, 0}};
    const PCOBPolygon& polygon = object.firstPart->polygons[0];
    for (size_t corner = 0; corner < std::size(corners); ++corner) {
        SCOPED_TRACE(corners[corner].name);
        EXPECT_FLOAT_EQ(polygon.driverUv.u[corner], a + (b - a) * corners[corner].s);
        EXPECT_FLOAT_EQ(polygon.driverUv.v[corner], c + (d - c) * corners[corner].t);
    }
}

TEST_P(EveryBackEnd, ASpriteTurnsClockwise) {
    const TextureEntry* entry = R3DTEX_find("pic", slotWith("pic", quartered(32, {}, {Red, Green, Blue, Yellow})));
    drawFrame([&] { R3DSPR_drawrotated(*entry, 0, 0, {}, MapMode::Copy, 1); });
    EXPECT_THAT((std::array{colourAt(8, 8), colourAt(24, 8), colourAt(8, 24), colourAt(24, 24)}),
                ElementsAre(Blue, Red, Yellow, Green));
}

namespace {

// A shape file of the three frames "f0", "f1" and "f2" of animation 3, a tick each: red, green and blue, each an
// 8-pixel square made by `picture` (colour, place, comment).
Bytes animationFile(const std::function<ShapeRecord&(uint8_t, ScreenPoint, const std::string&)>& picture) {
    ByteWriter out;
    std::vector<ShapeRecord*> frames;
    for (int frame = 0; frame < 3; ++frame) {
        const auto colour = static_cast<uint8_t>(Red + frame);
        frames.push_back(&picture(colour, {frame * 16, 0}, "TANIM 3, " + std::to_string(frame) + ",1\r\n9"));
    }
    const auto size = static_cast<uint32_t>(getshapecomment(*frames[0]) + 16 - reinterpret_cast<char*>(frames[0]));
    out.text(kShapeFileSignature);
    for (const uint32_t word : {40 + 3 * size, 3u, 0u}) out.u32(word);
    for (uint32_t frame = 0; frame < 3; ++frame) {
        out.fixedText("f" + std::to_string(frame), 4);
        out.u32(40 + frame * size);
    }
    for (const ShapeRecord* frame : frames) out.bytes({frame->bytes(), size});
    Bytes bytes = out.take();
    return bytes;
}

}  // namespace

TEST_P(EveryBackEnd, AnAnimationRunsBackAndForth) {
    Bytes bytes = animationFile([&](uint8_t colour, ScreenPoint place, const std::string& comment) -> ShapeRecord& {
        return quartered(8, place, {colour, colour, colour, colour}, comment);
    });
    const std::array files = {asShapeFile(bytes)};
    ASSERT_NE(files[0], nullptr);

    const int32_t slot = R3DTEX_make("anim", files[0], {});
    PCOB& object = build({{{"f0"}}, {square({0, 0, 1000}, 50, 0)}});
    R3DTEX_bindobject(object, slot, {.buildMeshes = false});
    R3DTEX_buildanim(object, files, slot);
    for (const SceneColour expected : {Green, Blue, Green, Red}) {
        delayticks(12);
        R3DTEX_animate();
        drawObjects({&object});
        EXPECT_EQ(colourAt(320, 240), expected);
    }
}

// The table holds ten animations: of eleven animated pictures on one object the first ten change, the last does not.
TEST_P(EveryBackEnd, TenAnimationsAtMostRun) {
    Bytes bytes = animationFile([&](uint8_t colour, ScreenPoint place, const std::string& comment) -> ShapeRecord& {
        return quartered(8, place, {colour, colour, colour, colour}, comment);
    });
    const std::array files = {asShapeFile(bytes)};
    ASSERT_NE(files[0], nullptr);
    const int32_t slot = R3DTEX_make("anim", files[0], {});
    constexpr int kPictures = 11;
    ModelDescription model;
    ModelNode row{.name = "row"};
    for (int picture = 0; picture < kPictures; ++picture) {
        model.textures.push_back({"f0"});
        const ModelNode one = square({static_cast<float>(picture - 5) * 25, 0, 1000}, 10, picture);
        ModelPolygon polygon = one.polygons[0];
        for (ModelCorner& corner : polygon.corners) corner.vertex += static_cast<int32_t>(row.vertices.size());
        row.vertices.insert(row.vertices.end(), one.vertices.begin(), one.vertices.end());
        row.polygons.push_back(polygon);
    }
    model.nodes = {row};
    PCOB& object = build(model);
    R3DTEX_bindobject(object, slot, {.buildMeshes = false});
    R3DTEX_buildanim(object, files, slot);
    delayticks(12);
    R3DTEX_animate();
    drawObjects({&object});
    for (int picture = 0; picture < kPictures; ++picture) {
        EXPECT_EQ(colourAt(320 + (picture - 5) * 25, 240), picture < 10 ? Green : Red) << "picture " << picture;
    }
}

// A 4-bit page's full coverage is as opaque as a 1-bit page's ink: both give the brightest green.
TEST_P(EveryDriver, GlyphQuadsMatchFlatText) {
    std::vector<uint32_t> brightest;
    for (const auto& [bits, source] : {std::pair(1, builtinTextFont()), std::pair(4, builtinSystemFont())}) {
        SCOPED_TRACE(bits);
        inittextstate();
        std::string flat;
        {
            const TestWindow window(24, 8, 8);
            setfont(source);
            textcolour(1, 0);
            fortextxy("17%", 0, 0);
            for (const uint32_t pixel : window.pixels()) flat += pixel ? '#' : '.';
        }
        ASSERT_NE(flat.find('#'), std::string::npos);
        VRFFont* font = VRF_createfont(source);
        ASSERT_NE(font, nullptr);
        drawFrame([&] {
            setdriverstate(DriverStateId::Filter, DriverFilter::Nearest);
            R3DTEXT_use(*font);
            VRF_setcolour(kGreen);
            fortextxy("17%", 0, 0);
        });
        std::string drawn;
        for (int at = 0; at < 24 * 8; ++at) drawn += colourAt(at % 24, at / 24) == Green ? '#' : '.';
        EXPECT_EQ(drawn, flat);
        VRF_freefont(font);
        selectbackwindow();
        uint32_t green = 0;
        for (int at = 0; at < 24 * 8; ++at) green = std::max(green, getargb(readpixel(at % 24, at / 24)) >> 8 & 0xFF);
        releasecurrentwindow();
        brightest.push_back(green);
    }
    EXPECT_EQ(brightest[1], brightest[0]);
}

// In 3D the match's text takes its colour on the glyph quads; over a screen drawn flat, and away from the match, the
// flat text takes it.
TEST_P(EveryDriver, TextColoursGoToTheGlyphsOnlyInTheMatchAndNotOverAFlatScreen) {
    struct Row {
        const char* name;
        PauseState pause;
        ControlsMode mode;
        bool onGlyphs;
    };
    constexpr Row kRows[] = {{"in play", PauseState::None, ControlsMode::Match, true},
                             {"a pause menu", PauseState::Menu, ControlsMode::Match, true},
                             {"a screen drawn flat", PauseState::FlatScreen, ControlsMode::Match, false},
                             {"the menus", PauseState::None, ControlsMode::Menu, false}};
    inittextstate();
    VRFFont* font = VRF_createfont(builtinTextFont());
    ASSERT_NE(font, nullptr);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        scenehost.pause = row.pause;
        CTRL_setmode(row.mode);
        VRF_setcolour(kGreen);
        textcolour(0, 0);
        R3DTEXT_setcolour(kGameTextWhite);
        EXPECT_EQ(textstate.foreground != 0, !row.onGlyphs) << "the flat text's colour";
        drawFrame([&] {
            setdriverstate(DriverStateId::Filter, DriverFilter::Nearest);
            R3DTEXT_use(*font);
            fortextxy("1", 0, 0);
        });
        int white = 0, green = 0;
        for (int at = 0; at < 8 * 8; ++at) {
            white += colourAt(at % 8, at / 8) == White;
            green += colourAt(at % 8, at / 8) == Green;
        }
        EXPECT_EQ(white > 0, row.onGlyphs);
        EXPECT_EQ(green > 0, !row.onGlyphs);
    }
    scenehost.pause = PauseState::None;
    VRF_freefont(font);
}

// In 3D the match's text is drawn in glyph quads, except over a pause menu and a screen drawn flat, which take the
// flat font.
TEST_P(EveryDriver, TextIsDrawnFlatOverAPauseMenuAndAFlatScreen) {
    inittextstate();  // as the game starts its text, so that the text's work block is given back with the memory
    const FontBlock source = builtinTextFont();
    writeFileBytes("data/fe/trip8b.ffn", Bytes(source.begin(), source.end()));
    std::ofstream(std::string(platform::kSettingsFileName), std::ios::app) << "Language = english\nCD Drive = .\\\n";
    FILE_init();
    PATH_init();
    CTRL_setmode(ControlsMode::Match);
    IGTEXT_loadfonts();
    ASSERT_FALSE(IGTEXT_fontdata(0).empty());
    R3DTEXT_makefont(0);
    constexpr std::pair<PauseState, bool> kRows[] = {{PauseState::None, true},
                                                     {PauseState::Replay, true},
                                                     {PauseState::Menu, false},
                                                     {PauseState::FlatScreen, false}};
    for (const auto& [pause, inQuads] : kRows) {
        scenehost.pause = pause;
        R3DTEXT_setfont(0);
        // The flat font leaves the text routines without hooks; the 3D one brings its own.
        EXPECT_EQ(textstate.beginHook != nullptr, inQuads) << static_cast<int>(pause);
    }
    scenehost.pause = PauseState::None;
    R3DTEXT_free();
    IGTEXT_freefonts();
    PATH_exit();
}

// Text is drawn every frame, so using a font must not send its glyph page to the card again.
TEST_P(EveryDriver, AFontIsSentToTheCardOnce) {
    static int uploads = 0;
    static GlavenInterface real;
    real = glaven;
    glaven.tupdate = [](DriverTexture* texture, const void* texels, const void* clut) {
        ++uploads;
        return real.tupdate(texture, texels, clut);
    };
    inittextstate();
    VRFFont* font = VRF_createfont(builtinTextFont());
    ASSERT_NE(font, nullptr);
    drawFrame([&] { R3DTEXT_use(*font); });
    const int first = uploads;
    for (int frame = 0; frame < 3; ++frame) drawFrame([&] { R3DTEXT_use(*font); });
    glaven = real;
    EXPECT_GT(first, 0);
    EXPECT_EQ(uploads, first);
    VRF_freefont(font);
}

TEST_F(SceneTest, TeamColourNamesFindTheirSharedShapeAndFullTablesAreReported) {
    startScene(CardType::Software);
    ShapeRecord& shape = plain(8, {}, Red);
    const int32_t slot = slotWith("_sh@", shape);
    PCOB& object = build({{{"_shc"}, {"_shB"}, {"none"}}, {square({}, 1, 0)}});
    R3DTEX_bindobject(object, {kNoTextureSlot, slot}, {.variants = std::array{0, 2}});
    EXPECT_EQ(object.textures[0].variant, 2);
    EXPECT_EQ(object.textures[1].variant, kNoTextureVariant);
    EXPECT_EQ(object.textures[1].shape, &shape);
    EXPECT_EQ(object.textures[2].kind, DrawKind::Flat);

    // A search by size passes over a picture of the same name and another size.
    ShapeRecord& small = plain(4, {}, Red);
    R3DTEX_addshape(slot, 0, "size", shape);
    R3DTEX_addshape(slot, 0, "size", small);
    EXPECT_EQ(R3DTEX_findsized("size", 4, 4, slot)->shape, &small);
    EXPECT_EQ(R3DTEX_findsized("size", 4, 8, slot), nullptr);

    RecordedReports reports;
    for (int count = 3; count < kMaxTextureEntries; ++count) ASSERT_TRUE(R3DTEX_addshape(slot, 0, "more", shape));
    EXPECT_FALSE(R3DTEX_addshape(slot, 0, "more", shape));
    EXPECT_TRUE(reports.take("TOO MANY"));
}
