/*
 * Checks fades, the pause background, a shrunken view, the loading bar and the weather, mostly by
 * the pixels and palette entries they leave behind. A fade is either called directly and finished
 * on return, or filed as a request that a later MATCH_fadestep runs. The weather tests have to
 * write a shape file and load it before R3DWTHR_load. Two tests replace entries in the global
 * driver table, one to ration textures and one to record rain streaks.
 */
#include <gmock/gmock.h>

#include "game/data/options.h"
#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/loading_bar.h"
#include "game/present/pipeline/pause_background.h"
#include "game/present/pipeline/tile_fade.h"
#include "game/present/pipeline/weather.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/draw.h"
#include "tests/support/scene/scene_fixture.h"

using testing::ElementsAre;

namespace {

// A driver with room for only so many textures.
struct SmallDriver {
    static inline GlavenInterface real;
    static inline int room = 0;
    static inline int used = 0;

    explicit SmallDriver(int textures) {
        // The copy has to come before the entries are replaced, since the lambdas call through it.
        // The members are static because lambdas without captures can reach nothing else.
        real = glaven;
        room = textures;
        glaven.talloc = [](int32_t width, int32_t height, PixelFormatCode format, ClutFormat clut, int32_t mips) {
            // With room 3, the calls that find used at 0, 1 and 2 go through, and the next gets
            // nullptr as from a full card. Refused calls are counted too, so the room comes back
            // only with treset.
            return used++ < room ? real.talloc(width, height, format, clut, mips) : nullptr;
        };
        glaven.treset = [] {
            used = 0;
            return real.treset();
        };
    }
};

class Fades : public SceneTest, public testing::WithParamInterface<std::tuple<CardType, int>> {};

}  // namespace

// With 24 cells the fade borrows its tiles, and with 6 it makes its own.
INSTANTIATE_TEST_SUITE_P(Scene, Fades,
                         testing::Combine(testing::Values(CardType::Direct3D, CardType::PowerVr),
                                          testing::Values(6, 24)));

TEST_P(Fades, GiveEveryTextureItsPixelsBack) {
    const auto [card, cells] = GetParam();
    startScene(card);
    // The temporary is gone at once, but its replacements stay in glaven and its counts are
    // static, so the limit holds for the fades below.
    if (card == CardType::Direct3D) SmallDriver{3};
    const int32_t freeBefore = classavailmem(kMemLow);
    // Neighbouring cells differ in colour, so a texture given back to the wrong neighbour shows.
    // Cells 0 and 5 are both Red.
    const auto colourOf = [](int cell) { return static_cast<SceneColour>(Red + cell % 5); };
    ModelDescription model;
    std::vector<int32_t> slots;
    for (int cell = 0; cell < cells; ++cell) {
        model.textures.push_back({std::to_string(cell)});
        // At depth 1010 one unit is about one pixel from the centre (320, 240): cell 0 at (-300,
        // -200) lands at (20, 440), where expectPicture samples it, and each further cell lies 25
        // pixels to the right.
        model.nodes.push_back(square({cell * 25.0f - 300, -200, 1010}, 10, cell));
        slots.push_back(slotWith(std::to_string(cell), plain(8, {}, colourOf(cell)), {128, 128, false, false, 16}));
    }
    PCOB* object = R3DOBJ_build(model, CullMode::None, kMemLow);
    R3DTEX_bindobject(*object, std::span<const int32_t>(slots));
    scenehost.rebind = [&] { R3DTEX_rebindclone(*object, std::span<const int32_t>(slots)); };
    const auto expectPicture = [&](const char* when, bool displayed) {
        for (int cell = 0; cell < cells; ++cell) {
            EXPECT_EQ(colourAt(20 + cell * 25, 440, displayed), colourOf(cell)) << when << ", cell " << cell;
        }
    };

    drawObjects({object});
    expectPicture("at first", false);
    R3DVIEW_flip();
    R3DFADE_out(FadeKind::OutToPause);
    EXPECT_EQ(colourAt(20, 440, true), Black);
    drawObjects({object});  // while the fade holds the textures
    R3DFADE_in(FadeKind::InFromWindow);
    expectPicture("faded in from the window", true);
    drawObjects({object});
    R3DFADE_in(FadeKind::InFromPage);
    expectPicture("faded in from the page", true);

    selectbackwindow();
    // With the back page blank, the picture that the dissolve shows has to come from the window.
    clearwindow(0);
    R3DFADE_dissolve(*scenehost.window, *scenehost.window);
    expectPicture("dissolved", true);
    drawObjects({object});
    expectPicture("afterwards", false);
    R3DOBJ_free(object);
    R3DTEX_freewindows();
    EXPECT_EQ(classavailmem(kMemLow), freeBefore);
}

TEST_F(SceneTest, ATimedFadeWaitsForItsTickAndACallbackForTheDark) {
    startScene(CardType::Software);
    // The callback sets the clock to 100 only if Red is dark when it runs; the shift drops the top
    // byte, leaving the 24 colour bits. The 140 expected below is therefore 100 + 40, while a
    // callback run too early would give 39.
    R3DFADE_setcallback([] { scenehost.tickCount = libpalette[Red] << 8 == 0 ? 100 : -1; }, FadeKind::Out);
    MATCH_fadestep();
    EXPECT_TRUE(R3DFADE_isblack());
    ASSERT_EQ(R3DFADE_start(40, FadeKind::InFromPage), 140);
    for (const int32_t tick : {139, 140}) {
        scenehost.tickCount = tick;
        MATCH_fadestep();
        EXPECT_EQ(R3DFADE_ran(), tick == 140);
        EXPECT_EQ(libpalette[Red] & 0xFFFFFF, tick == 140 ? 0xFF0000u : 0u);
    }
    EXPECT_TRUE(R3DFADE_isidle());
}

TEST_P(EveryBackEnd, ThePauseBackgroundGivesTheMatchItsColoursBack) {
    ShapeRecord& picture = plain(8, {}, Red);
    R3DPAL_writeclut(picture, std::array<uint32_t, 2>{0, 0xFF123456});
    scenehost.pause = PauseState::Menu;
    R3DVIEW_pausebackground(picture);
    R3DVIEW_pausepalette(picture);
    EXPECT_EQ(libpalette[Red] & 0xFFFFFF, 0x123456u);
    R3DVIEW_leavepause(false);
    // The pause ends before the step, because the step looks at the pause state to choose between
    // a fade from the page and one from the window.
    scenehost.pause = PauseState::None;
    EXPECT_TRUE(R3DFADE_isblack() && R3DFADE_isinpending() && !R3DVIEW_ispausebackground());
    MATCH_fadestep();
    EXPECT_EQ(libpalette[Red] & 0xFFFFFF, 0xFF0000u);
}

TEST_F(SceneTest, AShrunkenViewIsCentredBorderedAndFullWhilePaused) {
    startScene(CardType::Software);
    OPTIONS_inforce().viewSize = 7;
    R3DVIEW_setresize(ViewResize::OptionChanged);
    R3DVIEW_selecttarget();
    MATCH_viewsize();
    EXPECT_THAT((std::array{matchview.x, matchview.y, matchview.width, matchview.height}),
                ElementsAre(60, 45, 520, 390));
    fillrect(0, 0, 640, 480, Green);
    R3DVIEW_flip();
    // These are the last border column and two opposite corners of the view: 579 = 60 + 520 - 1
    // and 434 = 45 + 390 - 1.
    EXPECT_THAT((std::array{colourAt(59, 45, true), colourAt(60, 45, true), colourAt(579, 434, true)}),
                ElementsAre(Black, Green, Green));
    scenehost.pause = PauseState::Menu;
    MATCH_viewsize();
    EXPECT_EQ(matchview.width, 640);
}

TEST_P(EveryBackEnd, TheLoadingBarGrowsWithTimeAndChangesColour) {
    R3DLOAD_init(100, 400, 15, 2, 0xFF0000, 0x00FF00);
    R3DLOAD_tick();
    delayticks(60);
    R3DLOAD_tick();
    // Sixty ticks are worth 20 pixels, but a call adds at most 10, so red covers x 100 to 109 of
    // the 15 and stops there.
    EXPECT_THAT((std::array{colourAt(109, 400, true), colourAt(110, 400, true)}), ElementsAre(Red, Black));
    R3DLOAD_finish();
    delayticks(3);
    R3DLOAD_tick();
    // R3DLOAD_finish fills the rest of the bar, to x 114, and swaps the colours; three more ticks
    // then put one green pixel at the left end.
    EXPECT_THAT((std::array{colourAt(100, 401, true), colourAt(114, 401, true), colourAt(115, 401, true)}),
                ElementsAre(Green, Red, Black));
}

namespace {

// The same flake for every layer.
void writeWeatherShapes(ShapeRecord& flake) {
    ByteWriter file;
    file.text(kShapeFileSignature);
    const uint32_t shapeSize = static_cast<uint32_t>(getshapecomment(flake) + 1 - reinterpret_cast<char*>(&flake));
    // The file's size, its number of shapes and a zero. The 56 bytes before the first shape are
    // the signature's 4, these three words and five directory entries of 8, a four-character name
    // and an offset.
    for (const uint32_t word : {56 + 5 * shapeSize, 5u, 0u}) file.u32(word);
    for (uint32_t layer = 0; layer < 5; ++layer) {
        file.text("000" + std::to_string(layer));
        file.u32(56 + layer * shapeSize);
    }
    for (int layer = 0; layer < 5; ++layer) file.bytes({flake.bytes(), shapeSize});
    writeFileBytes("data/be/weather.fsh", file.written());
    // The temporary stream closes at the end of this statement, so the settings are complete on
    // disk when loadSettings reads them.
    std::ofstream(std::string(platform::kSettingsFileName)) << "Language = English\nCD Drive = .\n";
    platform::loadSettings();
    FILE_init();
    PATH_init();
}

}  // namespace

TEST_P(EveryBackEnd, RainAndSnowKeepFallingThroughTheView) {
    writeWeatherShapes(plain(6, {}, White));
    ASSERT_TRUE(MDATA_load(MatchFile::WeatherShapes));

    for (const Weather kind : {Weather::Clear, Weather::HeavyRain, Weather::Snow}) {
        R3DWTHR_load(kind);
        R3DWTHR_start();
        R3DWTHR_setelapsed(190);
        for (int frame = 0; frame < 40; ++frame) drawFrame(R3DWTHR_draw);
        int lit = 0;
        selectbackwindow();
        for (int at = 0; at < 640 * 480; ++at) lit += readpixel(at % 640, at / 640) != 0;
        releasecurrentwindow();
        // Clear weather is the control: it has to stay at or under the 200 lit pixels that rain
        // and snow must pass.
        EXPECT_EQ(lit > 200, kind != Weather::Clear) << static_cast<int>(kind) << " lights " << lit;
        R3DWTHR_free();
    }
    MDATA_freeall();
}

// Each streak fades in from its tail, at the depth of the weather, with a length that gives its layer away: the near
// layers fall in long streaks, the far two in short ones. Heavy rain doubles every streak a pixel to the right.
TEST_F(SceneTest, RainStreaksKeepTheirLayersColoursAndAlphas) {
    struct Streak {
        DriverVertex tail, head;
    };
    // Static so that the recorder, a lambda without captures, can reach it; it therefore has to be
    // emptied for each kind of rain.
    static std::vector<Streak> streaks;
    startScene(CardType::Direct3D);
    writeWeatherShapes(plain(6, {}, White));
    ASSERT_TRUE(MDATA_load(MatchFile::WeatherShapes));
    const GlavenInterface real = glaven;
    glaven.drawline = [](const DriverVertex& tail, const DriverVertex& head) { streaks.push_back({tail, head}); };

    struct Case {
        Weather kind;
        uint32_t colour;
        int streaksEach;
        std::pair<uint32_t, uint32_t> slowAlphas, fastAlphas;
    };
    // Light rain falls at 5 to 12.9 pixels a step, heavy rain at 4 to 10.9; from 10 on a drop is drawn brighter.
    for (const Case& row : {Case{Weather::Rain, 0x7C9194, 1, {63, 153}, {203, 253}},
                            Case{Weather::HeavyRain, 0xAEC3C6, 2, {33, 168}, {234, 252}}}) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        streaks.clear();
        R3DWTHR_load(row.kind);
        R3DWTHR_setelapsed(1);
        drawFrame(R3DWTHR_draw);
        ASSERT_GT(streaks.size(), 300u);

        int farStreaks = 0;
        std::array<bool, 2> seenAlphas{};
        for (size_t index = 0; index < streaks.size(); ++index) {
            const auto& [tail, head] = streaks[index];
            EXPECT_FLOAT_EQ(tail.z, static_cast<float>(11 * 1.6666944449074153e-05));
            EXPECT_FLOAT_EQ(tail.rhw, 1.0f / 11);
            EXPECT_EQ(tail.colour, row.colour);
            EXPECT_EQ(head.colour & 0xFFFFFF, row.colour);
            const uint32_t alpha = head.colour >> 24;
            // The two ranges leave a gap, so the lower end of the fast one is enough to sort by.
            // In light rain an alpha of 180 would count as slow and then fail against 153.
            const bool fast = alpha >= row.fastAlphas.first;
            seenAlphas[fast] = true;
            const auto [lowest, highest] = fast ? row.fastAlphas : row.slowAlphas;
            EXPECT_TRUE(alpha >= lowest && alpha <= highest) << alpha;

            // The ends are whole pixels, so one length can come out a pixel longer: layer 0 covers
            // 6.75 by 11.25 and gives 6 or 7 by 11 or 12. The far layers cover exactly 3 by 5.
            const auto across = static_cast<int>(head.x - tail.x);
            const auto down = static_cast<int>(head.y - tail.y);
            // By layer 0, 1, 2 and the two far ones: 9, 6, 5 and 4 units long, three across for five down.
            const bool layered = (down == 11 || down == 12)                                 ? across == 6 || across == 7
                                 : (down == 7 || down == 8) && (across == 4 || across == 5) ? true
                                 : (down == 6 || down == 7)                                 ? across == 3 || across == 4
                                                                                            : down == 5 && across == 3;
            EXPECT_TRUE(layered) << across << " by " << down;
            farStreaks += down == 5;
            if (row.streaksEach == 2 && index % 2 == 1) {
                EXPECT_EQ(tail.x, streaks[index - 1].tail.x + 1);
                EXPECT_EQ(tail.y, streaks[index - 1].tail.y);
            }
        }
        EXPECT_THAT(seenAlphas, ElementsAre(true, true));
        // Of every hundred drops, 40 and a share of the rest fall in the far layers: 64 in all.
        const double farShare = static_cast<double>(farStreaks) / static_cast<double>(streaks.size());
        // The layers are drawn at random, so the share may lie between 0.56 and 0.72. Heavy rain's
        // doubled streaks count twice above and below the line and leave it unchanged.
        EXPECT_NEAR(farShare, 0.64, 0.08);
        R3DWTHR_free();
    }
    glaven = real;
    MDATA_freeall();
}
