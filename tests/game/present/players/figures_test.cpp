#include "game/data/options.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/events.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/rules/foul.h"
#include "game/present/ground/host.h"
#include "game/present/overlay/game_text.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/players/figure_models.h"
#include "game/present/players/figure_shadows.h"
#include "game/present/players/viewer.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/text_3d.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/font/text.h"
#include "lib/glavn/driver_interface.h"
#include "lib/glavn/fixed_projection.h"
#include "lib/win/core/timer.h"
#include "tests/game/present/players/figure_fixture.h"
#include "tests/support/folders.h"

namespace {

// In the spaces of the torso, a thigh, a shin and the head.
constexpr Vec3f kBelly = {15, 26, 0};
constexpr Vec3f kShortsFront = {35, -24, 0};
constexpr Vec3f kShinFront = {60, -12, 0};
constexpr Vec3f kCheek = {8, 20, 11};

constexpr int kNumberSeven = 6;
constexpr int kVisitor = kPlayersPerTeam + 3;
constexpr float kClose = 1400;

// The far levels are too small to read, so they are drawn in the place of the finest.
void exchangeWithFinest(int level) {
    FigureModel& finest = figureModel(kFigureLevelCount - 1);
    std::swap(figureModel(level), finest);
    for (FigureModel* model : {&figureModel(level), &finest}) model->object->skins = model->activeSkins;
    for (PlayerRenderRecord& record : figures.records) std::swap(record.materials[level], record.materials.back());
}

class Figures : public FigureTest, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override {
        startDisplay(GetParam());
        loadFiles();
        loadFigures();
    }

    // How much of the print lies on a line down the back, `across` to the right of his spine as seen from behind.
    int inkDownBack(int figure, float across, float top, float bottom) const {
        int ink = 0;
        for (float up = bottom; up < top; ++up)
            ink += (colourOn(figure, BoneTorso, {up, -24, across}) >> 8 & 0xFF) > 110;
        return ink;
    }
};

TEST_P(Figures, WearTheirKitsAndTheirOwnSkin) {
    const struct {
        int figure;
        TestColour shirt, shorts, socks;
    } wearers[] = {{kNumberSeven, KitRed, KitWhite, KitPurple},
                   {kVisitor, KitBlue, KitYellow, KitBlue},
                   {0, KitYellow, KitWhite, KitPurple},  // the keeper in his side's shorts and socks
                   {kRefereeFigure, KitBlack, KitBlack, KitBlack}};
    for (const auto& [figure, shirt, shorts, socks] : wearers) {
        SCOPED_TRACE(figure);
        filmFigure(figure, kClose, "figure" + std::to_string(figure));
        EXPECT_EQ(kitColourOf(colourOn(figure, BoneTorso, kBelly)), shirt);
        EXPECT_EQ(kitColourOf(colourOn(figure, BoneLeftThigh, kShortsFront)), shorts);
        EXPECT_EQ(kitColourOf(colourOn(figure, BoneLeftShin, kShinFront)), socks);
    }

    const auto skinOf = [&](int figure) {
        filmFigure(figure, kClose);
        return std::pair{brightnessOf(colourOn(figure, BoneHead, kCheek)),
                         brightnessOf(colourOn(figure, BoneLeftForearm, {20, -8, 0}))};
    };
    const auto [fairFace, fairArm] = skinOf(4);
    const auto [darkFace, darkArm] = skinOf(3);
    EXPECT_GT(fairFace, darkFace + 50);
    EXPECT_GT(fairArm, darkArm + 50);
}

TEST_P(Figures, ShowASevenTheRightWayRoundAtEveryLevel) {
    for (int level = 1; level < kFigureLevelCount; ++level) {
        SCOPED_TRACE(level);
        exchangeWithFinest(level);
        filmFigure(kNumberSeven, -kClose, "back" + std::to_string(level));
        ASSERT_EQ(figures.records[kNumberSeven].level, kFigureLevelCount - 1);
        // A seven's stroke runs from its top right to its bottom left.
        EXPECT_GT(inkDownBack(kNumberSeven, -5, 28, 8), inkDownBack(kNumberSeven, 5, 28, 8) + 5);
        EXPECT_GT(inkDownBack(kNumberSeven, 6, 60, 44), inkDownBack(kNumberSeven, -6, 60, 44) + 5);
        exchangeWithFinest(level);
    }
}

TEST_P(Figures, ChangeWithASubstituteAndAStandInKeeper) {
    filmFigure(4, kClose);
    const int fairFace = brightnessOf(colourOn(4, BoneHead, kCheek));
    filmFigure(4, -kClose);
    const int oneDigit = inkDownBack(4, -20, 70, 10);

    matchteams[0].players[4]->info = &matchsettings.sides[0].players[11];
    std::swap(matchteams[0].players[0]->homePosition, matchteams[0].players[1]->homePosition);
    EVT_raise(MatchEvent::SubstitutionsComplete);

    filmFigure(4, kClose);
    EXPECT_LT(brightnessOf(colourOn(4, BoneHead, kCheek)), fairFace - 50);
    filmFigure(4, -kClose, "substitute");
    EXPECT_GT(inkDownBack(4, -11, 70, 10) + inkDownBack(4, 20, 70, 10), oneDigit + 30);
    for (const auto& [figure, shirt] : {std::pair{0, KitRed}, {1, KitYellow}, {2, KitRed}}) {
        filmFigure(figure, kClose);
        EXPECT_EQ(kitColourOf(colourOn(figure, BoneTorso, kBelly)), shirt) << figure;
    }
}

class FiguresOnACard : public Figures {};

TEST_P(FiguresOnACard, KeepTheirLooksWhenTheTexturesAreMadeAnew) {
    filmFigure(kVisitor, kClose);
    const std::array before = {colourOn(kVisitor, BoneTorso, kBelly), colourOn(kVisitor, BoneHead, kCheek)};
    R3DTEX_forget();
    R3DTEX_rebuild();
    for (const auto rebind : {R3DPLYR_bindtextures, R3DSTAD_rebind, R3DPITCH_rebind, R3DARROW_rebind, R3DCFLAG_rebind})
        rebind();
    filmFigure(kVisitor, kClose);
    EXPECT_EQ((std::array{colourOn(kVisitor, BoneTorso, kBelly), colourOn(kVisitor, BoneHead, kCheek)}), before);
}

// The editors' viewer comes first, as it does when a player edits his team before two matches.
TEST_P(Figures, AreAllDrawnInPlayAndLeaveNothingBehind) {
    freeMatch();
    const int32_t room = classavailmem(kMemLow);
    PLYVIEW_create({.kitColours = {KitRed, KitWhite, KitBlue, KitYellow, KitBlack, KitPurple, KitWhite}},
                   kViewerTurning);
    selectbackwindow();
    PLYVIEW_draw();
    releasecurrentwindow();
    PLYVIEW_destroy();
    EXPECT_EQ(classavailmem(kMemLow), room);
    for (const bool night : {false, true}) {
        loadFiles(night);
        loadFigures();
        EXPECT_TRUE(ruleIsOn(kRuleFiguresLoaded));
        film({0, 16000, -24000}, {}, {}, 5000);
        EXPECT_EQ(std::ranges::count(figures.records, true, &PlayerRenderRecord::visible), kMotionFigureCount);
        for (int tick = 0; tick < 900; ++tick) advancematch(1 << 16, 1 << 16);
        const Vec3f play = Vec3f{static_cast<float>(ball.position.x), 0, static_cast<float>(ball.position.z)} * 4;
        film(play + Vec3f{6800, 2600, 0}, play, night ? "night" : "snow");
        film(play + Vec3f{2400, 700, 0}, play + Vec3f{0, 150, 0}, night ? "nightclose" : "snowclose");
        freeMatch();
        EXPECT_EQ(classavailmem(kMemLow), room);
    }
}

TEST_P(Figures, HoldUpTheCardThatWasGiven) {
    MO_startmotion(RULES_refereemover().anim->channel,
                   {.motion = MO_findmotion("CARD"), .startTime = 60 * kMotionTick});
    for (const auto& [card, colour] : {std::pair{Card::Yellow, 0xC8C800}, {Card::Red, 0xC80000}}) {
        foulrecord.card = card;
        filmFigure(kRefereeFigure, 2000, "card");
        const bool left = (figures.records[kRefereeFigure].poseTag >> kTagLeftHandShift & kTagHandMask) ==
                          static_cast<int>(HandShape::Card);
        const uint32_t pixel =
            colourOn(kRefereeFigure, left ? BoneLeftForearm : BoneRightForearm, {115, 35, left ? 8.0f : -8.0f});
        EXPECT_LT(colourDistance(pixel, colour), 70 * 70);
    }
}

TEST_P(Figures, MarkAHumansPlayerOnTheGrassAndAtTheEdge) {
    const auto countChanges = [&](const auto& shoot) {
        controlslots[0].player = nullptr;
        shoot();
        const std::vector<uint32_t> unmarked = frame;
        controlslots[0].player = matchteams[0].players[3];
        shoot();
        return std::ranges::count_if(std::views::iota(0, static_cast<int>(frame.size())),
                                     [&](int at) { return frame[at] != unmarked[at]; });
    };
    controllerports.ports[0].entries[0].side = 0;
    CTRL_bindslots([](int32_t, int32_t, DeviceType) {});

    EXPECT_GT(countChanges([&] { filmFigure(3, 2500, "marker"); }), 500);
    EXPECT_EQ(R3DPLYR_indicatorkind(0, 3), 0);
    EXPECT_EQ(R3DPLYR_indicatorkind(0, 4), -1);
    const auto arrow = countChanges([&] { film({0, 400, 0}, {0, 400, 1000}, "arrow"); });
    EXPECT_TRUE(arrow > 50 && arrow <= 32 * 32) << arrow;
}

// A human's player out of view is shown by an arrow at the edge: a straight one beside an edge, whether he is out to
// the side or above, and a corner one where he is out both ways.
TEST_P(Figures, AStraightArrowPointsAcrossOrUpAndACornerOneBothWays) {
    const auto arrowPixels = [&](const Vec3f& aside) {
        const Vec3f feet = figures.records[3].position;
        const Vec3f eye = feet + Vec3f{0, 300, -3000};
        controlslots[0].player = nullptr;
        film(eye, feet + aside);
        const std::vector<uint32_t> unmarked = frame;
        controlslots[0].player = matchteams[0].players[3];
        film(eye, feet + aside);
        EXPECT_FALSE(figures.records[3].visible);
        long changed = 0;
        for (size_t at = 0; at < frame.size(); ++at) changed += frame[at] != unmarked[at] ? 1 : 0;
        return changed;
    };
    controllerports.ports[0].entries[0].side = 0;
    CTRL_bindslots([](int32_t, int32_t, DeviceType) {});
    film({0, 16000, -24000}, {}, {}, 5000);  // where the figures stand
    const auto across = arrowPixels({2500, 0, 0});
    const auto up = arrowPixels({0, -2500, 0});
    const auto corner = arrowPixels({2500, -2500, 0});
    for (const auto pixels : {across, up, corner}) EXPECT_TRUE(pixels > 50 && pixels <= 32 * 32) << pixels;
    // Only the software renderer turns a sprite without filtering it, so that its ink keeps its count exactly.
    if (GetParam() == CardType::Software) {
        EXPECT_EQ(across, up) << "the same straight arrow turned";
        EXPECT_NE(corner, across) << "the corner arrow is another picture";
    }
}

class Markers : public Figures {
protected:
    void SetUp() override {
        Figures::SetUp();
        controllerports.ports[0].entries[0].side = 0;
        CTRL_bindslots([](int32_t, int32_t, DeviceType) {});
        controlslots[0].player = nullptr;
        filmFigure(kMarked, 2500);
        unmarked = frame;
    }

    // The pixels that differ from the frame without any mark.
    int64_t changes() {
        filmFigure(kMarked, 2500, "marks");
        return std::ranges::count_if(std::views::iota(size_t{0}, frame.size()),
                                     [&](size_t at) { return frame[at] != unmarked[at]; });
    }

    static constexpr int kMarked = 3;
    std::vector<uint32_t> unmarked;
};

// The taker's mark shows at a set piece, for the taker alone and only when asked for. The taker is remembered until
// the next period starts, so the mark must not follow him into open play.
constexpr struct {
    const char* name;
    bool asked;
    bool isTaker;
    PlayState play;
    bool marked;
} kTakerMarkCases[] = {
    {"at a free kick", true, true, PlayState::FreeKick, true},
    {"at a corner", true, true, PlayState::Corner, true},
    {"not asked for", false, true, PlayState::FreeKick, false},
    {"another taker", true, false, PlayState::FreeKick, false},
    {"in open play", true, true, PlayState::InPlay, false},
};

TEST_P(Markers, ShowTheTakerAtASetPieceOnly) {
    for (const auto& c : kTakerMarkCases) {
        SCOPED_TRACE(c.name);
        OPTIONS_inforce().showTakerMark = c.asked;
        setpieceaim.aimtaker = matchteams[0].players[c.isTaker ? kMarked : kMarked + 1];
        enginestate.playstate = c.play;
        EXPECT_EQ(changes() > 500, c.marked) << changes();
    }
    enginestate.playstate = PlayState::InPlay;
    setpieceaim.aimtaker = nullptr;
}

// A player in a tactic wears a square that blinks: it changes when more than 20 timer ticks have passed since its last
// change, and not between.
TEST_P(Markers, ATacticMarkBlinksAfterTwentyTicks) {
    holdtimerhandlers();
    MatchPlayer& player = *matchteams[0].players[kMarked];
    player.playerflags.set(PlayerFlag::InTactic);
    const struct {
        int32_t tick;
        bool lit;
    } rows[] = {{1000, true}, {1000, true}, {1020, true}, {1021, false}, {1041, false}, {1042, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tick);
        timerticks = row.tick;
        const int64_t changed = changes();
        EXPECT_EQ(changed > 500, row.lit) << changed;
    }
    player.playerflags.clear(PlayerFlag::InTactic);
    releasetimerhandlers();
}

// The aim target lies where the ball will go, once the taker is back on the ball after choosing his receiver.
constexpr struct {
    const char* name;
    AimStage stage;
    bool holdsBall;
    bool shown;
} kAimTargetCases[] = {
    {"back with the taker", AimStage::BackWithTaker, true, true},
    {"before any aiming", AimStage::Idle, true, false},
    {"the taker alone", AimStage::TakerAlone, true, false},
    {"the receiver in control", AimStage::ReceiverControlled, true, false},
    {"the ball with nobody", AimStage::BackWithTaker, false, false},
};

TEST_P(Markers, ShowTheAimTargetOnceTheTakerIsBack) {
    const Vec3f feet = figures.records[kMarked].position * (1.0f / kWorldUnitsPerPitchUnit);
    setpieceaim.aimpoint = {truncateSaturated(feet.x), 0, truncateSaturated(feet.z)};
    controlslots[0].player = matchteams[0].players[kMarked];
    for (const auto& c : kAimTargetCases) {
        SCOPED_TRACE(c.name);
        ball.holder = c.holdsBall ? matchteams[0].players[kMarked] : nullptr;
        enginestate.aimStage = AimStage::Idle;
        const int64_t controlMark = changes();
        enginestate.aimStage = c.stage;
        EXPECT_EQ(changes() > controlMark + 200, c.shown) << changes() << " against " << controlMark;
    }
    enginestate.aimStage = AimStage::Idle;
    ball.holder = nullptr;
}

// On a card the controller's mark dims as its player tires, to a quarter at most; an injured player's is the dimmest.
TEST_P(Markers, DimAsThePlayerTires) {
    if (GetParam() == CardType::Software) GTEST_SKIP() << "the software marks have no tint";
    MatchPlayer& marked = *matchteams[0].players[kMarked];
    controlslots[0].player = &marked;
    marked.attributes->maxstamina = 1000;
    const auto markAt = [&](int32_t tiredPercent, bool injured = false) {
        marked.attributes->tiredness = tiredPercent * 10;
        marked.attributes->attrflags.assign(AttrFlag::Injured, injured);
        filmFigure(kMarked, 2500, "tired");
        int64_t light = 0;
        for (size_t at = 0; at < frame.size(); ++at) {
            if (frame[at] != unmarked[at]) light += brightnessOf(frame[at]);
        }
        return std::pair(frame, light);
    };
    const auto [fresh, freshLight] = markAt(0);
    const auto [half, halfLight] = markAt(50);
    // The first controller's colour has as much red as green, and dimming keeps it so: over the pitch's green no
    // pixel of the mark comes out redder than it is green.
    int reddened = 0;
    for (size_t at = 0; at < half.size(); ++at) {
        const uint32_t pixel = half[at];
        if (pixel != unmarked[at] && (pixel >> 16 & 0xFF) > (pixel >> 8 & 0xFF) + 8) ++reddened;
    }
    EXPECT_EQ(reddened, 0);
    const auto [tired, tiredLight] = markAt(74);
    const auto [dimmest, dimmestLight] = markAt(75);
    EXPECT_GT(freshLight, halfLight);
    EXPECT_GT(halfLight, tiredLight);
    EXPECT_GT(tiredLight, dimmestLight);
    EXPECT_EQ(markAt(76).first, dimmest);
    EXPECT_EQ(markAt(0, true).first, dimmest);
    marked.attributes->attrflags.clear(AttrFlag::Injured);
}

namespace {

std::vector<DriverVertex> quadCorners;

void keepQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    quadCorners.insert(quadCorners.end(), {a, b, c, d});
}

}  // namespace

// On a card the ball holder's label is his shirt number drawn twice: its shadow one pixel down and right at glyph
// depth 8, then the number itself at glyph depth 7, so that the shadow lies behind it.
TEST_P(Markers, ALabelsShadowLiesOnePixelOffAndBehindItsText) {
    if (GetParam() == CardType::Software) GTEST_SKIP() << "glyph depths are a card's";
    {
        const ScratchFolder fonts;  // the fonts are read from the built game's data as the match loads them
        fonts.linkGameData();
        inittextstate();  // as the game starts its text, on the memory of this display
        const ControlsMode mode = CTRL_mode();
        CTRL_setmode(ControlsMode::Match);  // the match's own fonts
        IGTEXT_loadfonts();
        CTRL_setmode(mode);
    }
    ASSERT_FALSE(IGTEXT_fontdata(0).empty());
    R3DTEXT_makefont(0);
    const GlavenInterface real = glaven;
    glaven.drawquad = keepQuad;
    const auto cornersAt = [&](bool labelled, float depth) {
        OPTIONS_inforce().showPlayerNames = labelled ? 1 : 0;
        quadCorners.clear();
        filmFigure(kMarked, 2500, "label");
        std::vector<DriverVertex> found;
        std::ranges::copy_if(quadCorners, std::back_inserter(found),
                             [&](const DriverVertex& v) { return std::abs(v.rhw - 1 / depth) < 1e-6f; });
        return found;
    };
    ball.holder = matchteams[0].players[kMarked];
    const std::vector<DriverVertex> shadow = cornersAt(true, 8), text = cornersAt(true, 7);
    const size_t shadowElsewhere = cornersAt(false, 8).size(), textElsewhere = cornersAt(false, 7).size();
    glaven = real;
    ball.holder = nullptr;
    OPTIONS_inforce().showPlayerNames = 0;
    R3DTEXT_free();
    IGTEXT_freefonts();

    ASSERT_GT(text.size(), textElsewhere);
    ASSERT_EQ(shadow.size() - shadowElsewhere, text.size() - textElsewhere);
    // Each corner of the number has its shadow's twin one pixel down and to the right.
    for (const DriverVertex& corner : text) {
        EXPECT_TRUE(std::ranges::any_of(
            shadow, [&](const DriverVertex& twin) { return twin.x == corner.x + 1 && twin.y == corner.y + 1; }))
            << corner.x << ", " << corner.y;
    }
}

// The aim target is a square mark 192 units either way of the aim point, along the pitch's axes: seen from straight
// above, its corners reach the card where the four corners of that square project.
TEST_P(Markers, TheAimTargetIsASquareAboutTheAimPoint) {
    if (GetParam() == CardType::Software) GTEST_SKIP() << "the software path is judged by its pixels";
    const Vec3f feet = figures.records[kMarked].position * (1.0f / kWorldUnitsPerPitchUnit);
    setpieceaim.aimpoint = {truncateSaturated(feet.x), 0, truncateSaturated(feet.z)};
    const Vec3f aim = Vec3f{static_cast<float>(setpieceaim.aimpoint.x), 0, static_cast<float>(setpieceaim.aimpoint.z)} *
                      kWorldUnitsPerPitchUnit;
    controlslots[0].player = matchteams[0].players[kMarked];
    ball.holder = matchteams[0].players[kMarked];
    const Vec3f eye = aim + Vec3f{0, 4000, 1};
    const GlavenInterface real = glaven;
    glaven.drawquad = keepQuad;
    const auto cornersWith = [&](AimStage stage) {
        enginestate.aimStage = stage;
        quadCorners.clear();
        film(eye, aim, "target");
        return quadCorners;
    };
    const std::vector<DriverVertex> shown = cornersWith(AimStage::BackWithTaker);
    const std::vector<DriverVertex> hidden = cornersWith(AimStage::Idle);
    glaven = real;
    enginestate.aimStage = AimStage::Idle;
    ball.holder = nullptr;
    controlslots[0].player = nullptr;

    ASSERT_GT(shown.size(), hidden.size());
    // The view that the frame was drawn with, made as the camera makes it.
    Matrix34 view = {R3DMATH_anglesmatrix(framecamera.pitch, framecamera.heading, 0)};
    view.t = R3DMATH_rotate(eye * -1, view);
    const float height = GetParam() == CardType::PowerVr ? 9 : 0;
    for (const auto& [across, along] : {std::pair{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}) {
        const Vec2f expected =
            R3DMATH_project(R3DMATH_transform(view, aim + Vec3f{192.0f * across, height, 192.0f * along}));
        SCOPED_TRACE(testing::Message() << across << ", " << along << " at " << expected.x << ", " << expected.y);
        EXPECT_TRUE(std::ranges::any_of(shown, [&](const DriverVertex& v) {
            return std::abs(v.x - expected.x) < 1.5f && std::abs(v.y - expected.y) < 1.5f;
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(BackEnds, Markers, testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr));
INSTANTIATE_TEST_SUITE_P(Drivers, FiguresOnACard, testing::Values(CardType::Direct3D, CardType::PowerVr));
INSTANTIATE_TEST_SUITE_P(BackEnds, Figures, testing::Values(CardType::Software, CardType::Direct3D, CardType::PowerVr));

// At night the four floodlights throw the figures' shadows; by day one sun, its height by the weather (snow: 750).
TEST_F(FigureTest, ShadowsFallFromTheFloodlightsAtNightAndTheSunByDay) {
    startDisplay(CardType::Direct3D);
    loadFiles(true);
    loadFigures();
    const std::vector<Vec3f> floodlights = {
        {8640, 9600, 6400}, {8640, 9600, -6400}, {-8640, 9600, 6400}, {-8640, 9600, -6400}};
    const std::span<const Vec3f> night = R3DPLYR_lights();
    EXPECT_EQ(std::vector<Vec3f>(night.begin(), night.end()), floodlights);
    freeMatch();
    loadFiles(false);
    loadFigures();
    const std::span<const Vec3f> day = R3DPLYR_lights();
    EXPECT_EQ(std::vector<Vec3f>(day.begin(), day.end()), (std::vector<Vec3f>{{43200, 64 * 750, 32000}}));
}

TEST_F(FigureTest, EndsWithTheFilesNameWhenAKitLacksAPicture) {
    const auto loadWithoutShirt = [&] {
        startDisplay(CardType::Software);
        loadFiles();
        const std::span<uint8_t> kit = MDATA_get(MatchRow::AwayKit);
        std::ranges::search(kit, std::string_view("mjbk")).front() = 'x';
        loadFigures();
    };
    EXPECT_EXIT(loadWithoutShirt(), testing::ExitedWithCode(1), "pk003.fsh");
}

}  // namespace

// A figure is out of sight beyond 400 (across) and 500 (down) times the projection's scale over his depth outside the
// view's edges, nearer than 44 or farther than 65535, or at 19200 or more along either ground axis.
TEST_F(FigureTest, AFigureIsInSightWithinTheViewsMarginsAndDepths) {
    startDisplay(CardType::Direct3D);
    loadFiles(true);
    loadFigures();
    int nearTheTop = 0;
    // Raising the camera's aim lowers the figures through the top edge of the view.
    for (float up = -3000; up <= 0; up += 250) {
        film({0, 700, -9000}, {0, up, 0});
        for (int figure = 0; figure < kMotionFigureCount; ++figure) {
            const PlayerRenderRecord& record = figures.records[figure];
            const float depth = record.cameraPosition.z;
            const Vec2f at = record.screenPosition;
            const auto outOfView = [&](float mx, float my) {
                return static_cast<float>(matchview.left()) > at.x + mx ||
                       at.x - mx > static_cast<float>(matchview.right()) ||
                       static_cast<float>(matchview.top()) > at.y + my ||
                       at.y - my > static_cast<float>(matchview.bottom());
            };
            bool inSight = depth >= 44 && depth <= 65535 && record.position.x < 19200 && record.position.z < 19200;
            if (inSight) {
                const auto whole = static_cast<int32_t>(depth);
                const float my = static_cast<float>(-fixedprojection.yscale * 500 / whole);
                inSight = !outOfView(static_cast<float>(fixedprojection.xscale * 400 / whole), my);
                nearTheTop += std::abs(at.y - static_cast<float>(matchview.top())) < my ? 1 : 0;
            }
            ASSERT_EQ(record.visible, inSight) << "figure " << figure << " with the aim at height " << up;
        }
    }
    EXPECT_GT(nearTheTop, 0) << "some figures stand within the margin of the top edge";
}

// A figure is in sight from a depth of 44 to 65535, both included. Looking straight along +z at the first figure, from
// the depth of each row in front of him, in software (a card's depth range ends before 65535).
TEST_F(FigureTest, AFigureIsInSightFromTheNearestToTheFarthestDepth) {
    startDisplay(CardType::Software);
    loadFiles(true);
    loadFigures();
    film({0, 700, -9000}, {0, 0, 0});
    const Vec3f at = figures.records[0].position;
    const struct {
        const char* name;
        float depth;
        bool inSight;
    } cases[] = {{"nearer than 44", 43.5f, false},
                 {"at 44", 44, true},
                 {"at 65535", 65535, true},
                 {"beyond 65535", 65535.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawView({.t = {-at.x, -at.y, c.depth - at.z}}, 3200);
        ASSERT_EQ(figures.records[0].cameraPosition.z, c.depth) << "the eye is placed as meant";
        EXPECT_EQ(figures.records[0].visible, c.inSight);
    }
}

// A figure is out of view only when his point lies beyond a margin around the view: more than 400 x the projection's
// x scale / depth left of its left edge or right of its right edge, or 500 x its y scale / depth above or below it.
// Seen from a depth equal to that scale the margins are 400 and 500 and a unit across is a pixel, so the first figure
// is placed on each margin and one unit beyond it.
TEST_F(FigureTest, AFigureIsInSightUpToTheMarginsAroundTheView) {
    startDisplay(CardType::Software);
    loadFiles(true);
    loadFigures();
    film({0, 700, -9000}, {0, 0, 0});
    R3DVIEW_setfov(3200);
    const float across = static_cast<float>(fixedprojection.xscale);
    const float down = static_cast<float>(-fixedprojection.yscale);
    const float cx = static_cast<float>(fixedprojection.centrex);
    const float cy = static_cast<float>(fixedprojection.centrey);
    const auto left = static_cast<float>(matchview.left());
    const auto right = static_cast<float>(matchview.right());
    const auto top = static_cast<float>(matchview.top());
    const auto bottom = static_cast<float>(matchview.bottom());
    const Vec3f at = figures.records[0].position;
    const struct {
        const char* name;
        Vec3f seen;  // where the eye sees him
        bool inSight;
    } cases[] = {
        {"on the left margin", {left - 400 - cx, 0, across}, true},
        {"a unit beyond it", {left - 401 - cx, 0, across}, false},
        {"on the right margin", {right + 400 - cx, 0, across}, true},
        {"a unit beyond that", {right + 401 - cx, 0, across}, false},
        {"on the top margin", {0, cy - top + 500, down}, true},
        {"a unit above it", {0, cy - top + 501, down}, false},
        {"on the bottom margin", {0, cy - bottom - 500, down}, true},
        {"a unit below it", {0, cy - bottom - 501, down}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawView({.t = c.seen - at}, 3200);
        ASSERT_EQ(figures.records[0].cameraPosition, c.seen) << "the eye is placed as meant";
        EXPECT_EQ(figures.records[0].visible, c.inSight);
    }
}

// On a card with lit figures, a figure takes the brightness of the grass under him only when the machine's detail set
// (taken when the match loads) and the match's lighting both switch position shading on: a fast machine's set does
// (class 9), a class 7 machine's does not. With the match's switch off his shirt shows as it is; switched on, it
// changes only on the fast machine. (Once taken, the shade stays in the model's polygons, so each machine's match
// is filmed with the switch off first.)
TEST_F(FigureTest, AFigureTakesTheGrassUnderHimOnlyWhenBothSwitchesShadeByPosition) {
    startDisplay(CardType::Direct3D);
    constexpr int kFigure = 2;
    const auto shirtWith = [&](bool matchShading) {
        scenesettings.playerLighting = 1;
        scenesettings.directionalLight = false;
        scenesettings.positionShading = matchShading;
        filmFigure(kFigure, 900);
        return colourOn(kFigure, BoneTorso, kBelly);
    };
    const struct {
        const char* name;
        int64_t rating;
        bool shaded;
    } cases[] = {{"a class 7 machine's set does not shade", 7 * 33'000'000, false},
                 {"a fast machine's set does", 900'000'000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        figureCpuRating = c.rating;
        freeMatch();
        loadFiles(true);
        loadFigures();
        const uint32_t unshaded = shirtWith(false);
        EXPECT_EQ(shirtWith(true) != unshaded, c.shaded);
    }
    scenesettings = {};
}

// A stick shadow's upper body is the quad (60, 560, 0), (-60, 560, 0), (-60, 300, 0), (60, 300, 0) through the light's
// matrix. A figure right under the first floodlight throws it straight down, flat on the grass: seen from 300 above,
// each corner reaches the card where that corner projects, a unit of z being more than a pixel.
TEST_F(FigureTest, AStickShadowsUpperBodyIsItsQuadThroughTheLight) {
    startDisplay(CardType::Direct3D);
    loadFiles(true);
    loadFigures();
    film({0, 700, -9000}, {0, 0, 0});
    constexpr int kFigure = 2;
    PlayerRenderRecord& record = figures.records[kFigure];
    const Vec3f light = R3DPLYR_lights().front();
    record.position = {light.x, 0, light.z};
    record.shadow = ShadowKind::Stick;
    R3DVIEW_setfov(3200);
    const Matrix34 fromAbove{.m = {1, 0, 0, 0, 0, -1, 0, -1, 0}, .t = {-light.x, light.z, 300}};
    const Matrix34 throughLight = R3DMATH_compose(R3DPLYR_lightmatrix(record.position, light), fromAbove);
    const auto screenOf = [&](const Vec3f& corner) { return R3DMATH_project(R3DMATH_transform(throughLight, corner)); };
    ASSERT_GT(std::abs(screenOf({60, 560, 1}).y - screenOf({60, 560, 0}).y), 1.0f);

    const GlavenInterface real = glaven;
    glaven.drawquad = keepQuad;
    quadCorners.clear();
    R3DVIEW_selecttarget();
    R3DVIEW_clear();
    R3DPLYR_drawshadow(fromAbove, {}, kFigure);
    R3DVIEW_flush();
    releasecurrentwindow();
    glaven = real;
    // Straight down, the top and bottom of each side fall on one point; so the quad is judged whole, corner by corner.
    const std::array corners = {Vec3f{60, 560, 0}, Vec3f{-60, 560, 0}, Vec3f{-60, 300, 0}, Vec3f{60, 300, 0}};
    const auto isTheUpperBody = [&](size_t first) {
        for (size_t corner = 0; corner < corners.size(); ++corner) {
            const Vec2f expected = screenOf(corners[corner]);
            const DriverVertex& v = quadCorners[first + corner];
            if (std::abs(v.x - expected.x) >= 0.25f || std::abs(v.y - expected.y) >= 0.25f) return false;
        }
        return true;
    };
    int found = 0;
    for (size_t first = 0; first + corners.size() <= quadCorners.size(); first += corners.size()) {
        found += isTheUpperBody(first) ? 1 : 0;
    }
    EXPECT_EQ(found, 1);
}

// Each skin tone's light map is its model's map through the tone's hue shift and curves, then the night's value
// curve (205, 0, 255) for all colours. The first pixel of the lowest detail's map is made pure red, which lies inside
// the skin hues (220..50) and saturations (40..255): hue 0, saturation and value 255. Worked through each tone's row:
// tone 0 turns it to hue 10, saturation 210, value 255 (its curve's 260 held at 255); tone 1 to hue 16 and both 255
// (285 and 265 held); tone 2 to hue 17, saturation 75 and value 205, which the night's curve takes to 213; tone 3 to
// hue 7, saturation 255 and value 225, which the night's curve takes to 230. Back to red, green and blue in sector 0.
TEST_F(FigureTest, EachSkinToneLightsItsMapByItsOwnHueAndCurves) {
    startDisplay(CardType::Direct3D);
    loadFiles(true);
    ShapeRecord* map = getshape(MDATA_getparts(MatchRow::LowestLightMap), 0);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->type(), ShapeType::Argb8888);
    const std::array<uint8_t, 4> pureRed = {0x00, 0x00, 0xFF, 0xFF};  // blue, green, red, alpha
    std::ranges::copy(pureRed, map->pixels());
    loadFigures();
    const std::array<uint32_t, kSkinToneCount> lit = {0xFF5F2C, 0xFF6000, 0xD5AF95, 0xE62600};
    for (int tone = 0; tone < kSkinToneCount; ++tone) {
        SCOPED_TRACE(tone);
        const std::span<uint32_t> light = figureModel(0).lightMaps[tone];
        ASSERT_FALSE(light.empty());
        EXPECT_EQ(light[0] & 0xFFFFFF, lit[tone]) << std::hex << light[0];
    }
}
