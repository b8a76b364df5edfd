/*
 * Keeps one fixed pool of particles in `weather`, together with the flake pictures, the last
 * camera and a random seed. Loading picks how many are in use, fills the pool and then fetches the
 * flakes. Each draw pushes every particle in use by the camera's sweep and its own speed, shows
 * it, and puts a newborn in its place once it is spent or out of view. The elapsed time set
 * beforehand decides both how far particles travel and where newborns appear, so its value matters
 * at load as well as at draw.
 */
#include "game/present/pipeline/weather.h"

#include <array>
#include <cmath>

#include "game/present/pipeline/match_view.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/pipeline/scene_settings.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/scaled.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int kLayers = 5;  // 0 is the nearest
constexpr int kFirstFarLayer = 3;
// Multiplies the fall but not the sideways travel, so a flake in layer 0 goes one down for one
// across and one in layer 2 goes three down.
constexpr std::array<float, kLayers> kSnowFallByLayer = {1, 2, 3, 2, 3};
// Must stay at least as large as the biggest count below, 390, because drawing takes the first
// `count` particles of the pool.
constexpr size_t kMostParticles = 500;
constexpr size_t kSnowflakes = 55;
constexpr int32_t kFlakeCellSide = 32;
constexpr int32_t kFlakeFadePerFrame = 25;
constexpr float kParticleDepth = 11;
constexpr float kMillisecondsPerStep = 32;
constexpr float kFastDrop = 10;
// Times a value from 0 to 255 this gives a grey: 200 becomes 0xC8C8C8.
constexpr uint32_t kEveryChannel = 0x010101;

struct RainKind {
    size_t dropsOnDriver;
    size_t dropsInSoftware;
    uint32_t colour;
    float slowest;
    // One more than the largest random addition to `slowest`, in tenths. Light rain gets 0 to 7.9
    // on top of 5, which stays under its `fastest` of 13.
    int32_t speedTenths;
    float fastest;
    float slowAlpha;
    int32_t alphaSpread;
};

constexpr RainKind kLightRain = {390, 290, 0x7C9194, 5, 80, 13, 190, 20};
constexpr RainKind kHeavyRain = {375, 275, 0xAEC3C6, 4, 70, 11, 160, 50};

struct Particle {
    float speed = 0;
    uint32_t colour = 0;
    int32_t alpha = 0;
    int32_t life = 0;  // pixels for rain, milliseconds for snow
    int32_t layer = 0;
    float x = 0;
    float y = 0;
};

struct WeatherState {
    Weather kind = Weather::Clear;
    size_t count = 0;
    std::array<Particle, kMostParticles> particles{};
    std::array<ShapeRecord*, kLayers> flakeShapes{};
    std::array<const TextureEntry*, kLayers> flakeEntries{};
    CameraView lastCamera;
    float elapsed = 0;  // milliseconds; while it is not positive, particles are born all over the view
    uint32_t seed = 1;
};

WeatherState weather;

// Gives 0 to limit - 1, and 0 for a limit below 1, which would otherwise divide by zero. A draw
// has 15 bits, so limits above 32768 gain nothing. From seed 1 the first draw is 16838, and
// below(100) gives 38.
int32_t below(int32_t limit) {
    weather.seed = weather.seed * 1103515245 + 12345;
    return static_cast<int32_t>(weather.seed >> 16 & 0x7FFF) % std::max(limit, 1);
}

float tenthsBelow(int32_t limit) {
    return static_cast<float>(below(limit)) * 0.1f;
}

// One roll serves both cases, and the second can land on a far layer too. With 40 percent, a roll
// of 47 gives layer 2 but 48 gives layer 3, so about 64 drops in 100 end up far away.
int32_t pickLayer(int32_t farPercent) {
    const int32_t roll = below(100);
    return roll < farPercent ? kFirstFarLayer + below(kLayers - kFirstFarLayer) : roll % kLayers;
}

// Layer 0 lives 1200 to 2784 and layer 4 only 240 to 556, in the unit its kind of weather counts
// in.
int32_t pickLife(int32_t layer) {
    return (below(100) * 16 + 1200) / (layer + 1);
}

// Draws x over the whole width. The height depends on the elapsed time: anywhere in the view
// before the first frame, and later at the top edge or up to `topSpread` - 1 pixels under it.
void pickPlace(Particle& particle, int32_t topSpread) {
    constexpr int32_t kScatterMargin = 10;
    particle.x = static_cast<float>(matchview.left() + below(matchview.width));
    const int32_t drop = weather.elapsed <= 0 ? kScatterMargin + below(matchview.height)
                         : topSpread > 0      ? below(topSpread)
                                              : 0;
    particle.y = static_cast<float>(matchview.top() + drop);
}

Particle newRaindrop() {
    const bool heavy = weather.kind == Weather::HeavyRain;
    const RainKind& rain = heavy ? kHeavyRain : kLightRain;
    Particle drop = {.layer = pickLayer(40)};
    pickPlace(drop, 0);
    // The software line takes no alpha, so light rain varies there by a random grey from 55 to 224
    // instead.
    drop.colour = heavy || R3DPIPE_is3d() ? rain.colour : (below(170) + 55) * kEveryChannel;
    drop.life = pickLife(drop.layer);
    drop.speed = rain.slowest + tenthsBelow(rain.speedTenths);
    // Scales alpha with speed. Light rain at 12.9 gives 223, plus 30 makes 253; at 5 it gives 73,
    // which the spread turns into 63 to 82. New constants must keep the sum within 0 to 255, for
    // drawStreak keeps only the low byte.
    const auto alphaUpTo = [&](float top) {
        return static_cast<int32_t>(drop.speed * top * (1 / rain.fastest)) & 0xFF;
    };
    drop.alpha = drop.speed >= kFastDrop ? alphaUpTo(225) + 30
                                         : alphaUpTo(rain.slowAlpha) + below(rain.alphaSpread) - rain.alphaSpread / 2;
    // Heavy rain lives 200 to 499 pixels whatever its layer, replacing the life chosen above.
    if (heavy) drop.life = below(300) + 200;
    return drop;
}

Particle newSnowflake() {
    Particle flake = {.layer = pickLayer(70)};
    flake.alpha = below(100) + 156;
    pickPlace(flake, 10);
    flake.colour = (below(100) + 150) * kEveryChannel;
    flake.life = pickLife(flake.layer);
    // Near flakes are faster: 3 to 11.9 in layer 0, but 1.4 to about 3.2 in layer 4.
    flake.speed = (tenthsBelow(90) + 2) / static_cast<float>(flake.layer + 1) + 1;
    return flake;
}

size_t particleCount(Weather kind) {
    if (kind == Weather::Snow) return kSnowflakes;
    if (kind != Weather::Rain && kind != Weather::HeavyRain) return 0;
    const RainKind& rain = kind == Weather::Rain ? kLightRain : kHeavyRain;
    return R3DPIPE_is3d() ? rain.dropsOnDriver : rain.dropsInSoftware;
}

void loadFlakes() {
    // The pictures are fetched in both modes, since software draws them directly; only the driver
    // needs textures made from them.
    ShapeFile* file = MDATA_getparts(MatchRow::WeatherShapes, weather.flakeShapes);
    if (!file || !R3DPIPE_is3d()) return;
    const int32_t slot =
        R3DTEX_make("3dwthr", file, {.width = kFlakeCellSide, .height = kFlakeCellSide, .alpha = true, .bits = 16});
    for (int layer = 0; layer < kLayers; ++layer) {
        weather.flakeEntries[layer] = R3DTEX_find(formattext("000%d", layer), slot);
    }
}

// How far the camera's turn and sideways move since the last frame push the picture.
float cameraSweep() {
    const CameraView& last = weather.lastCamera;
    // Each value becomes a float before the subtraction, so distant positions cannot overflow an
    // integer.
    const auto change = [](int32_t now, int32_t before) {
        return static_cast<float>(now) - static_cast<float>(before);
    };
    const float cosine = static_cast<float>(fixcos(framecamera.heading)) / kFixedOne;
    const float sine = static_cast<float>(fixsin(framecamera.heading)) / kFixedOne;
    // Taken the short way round, for the heading wraps.
    const auto turn = static_cast<int16_t>(int64_t{framecamera.heading} - last.heading);
    // Projecting the eye's move onto the sideways axis drops movement along the view. With cosine
    // 1 and sine 0, a move of 10 in x and 300 in z pushes by -10.
    return turn - change(framecamera.eye.x, last.eye.x) * cosine - change(framecamera.eye.z, last.eye.z) * sine;
}

// The floor brings back any distance in one step. With left 0 and width 640, -10 becomes 630 and
// 1300 becomes 20.
float wrappedIntoView(float x) {
    const auto left = static_cast<float>(matchview.left());
    const auto width = static_cast<float>(matchview.width);
    return x >= left && x <= left + width ? x : x - width * std::floor((x - left) / width);
}

// Looks at the height alone, because x has already been wrapped into the view.
bool hasLeftView(const Particle& particle) {
    return particle.y < static_cast<float>(matchview.top()) || particle.y > static_cast<float>(matchview.bottom());
}

bool isInsideView(const Particle& particle) {
    return particle.x > static_cast<float>(matchview.left()) && particle.x < static_cast<float>(matchview.right()) &&
           particle.y > static_cast<float>(matchview.top()) && particle.y < static_cast<float>(matchview.bottom());
}

void drawStreak(const Particle& drop, float scale) {
    // Read as a whole-number division, as for the life of a new drop: the layer and both constants are whole numbers.
    const float length = static_cast<float>(6 / (drop.layer + 1) + 3) * scale;
    const Vec2f tail = {std::trunc(drop.x), std::trunc(drop.y)};
    // The head lies to the lower right, three across for five down. At scale 1 a layer 0 drop is 9
    // long, so a tail at (100, 100) has its head at (106, 111).
    const Vec2f head = {std::trunc(drop.x + 0.75f * length), std::trunc(drop.y + 1.25f * length)};
    if (!R3DPIPE_is3d()) {
        return drawline(truncateSaturated(tail.x), truncateSaturated(tail.y), truncateSaturated(head.x),
                        truncateSaturated(head.y), colourtopixel(drop.colour));
    }
    DTEX_select(nullptr);
    // The rain colours leave the top byte zero, so the tail is fully transparent and the streak
    // grows denser towards its head.
    const uint32_t headColour = static_cast<uint32_t>(drop.alpha) << 24 | drop.colour;
    // Heavy rain draws the line twice, one pixel apart, for a thicker streak.
    const int streaks = weather.kind == Weather::HeavyRain ? 2 : 1;
    for (int streak = 0; streak < streaks; ++streak) {
        const auto shift = static_cast<float>(streak);
        glaven.drawline(screenVertex({tail.x + shift, tail.y}, kParticleDepth, drop.colour),
                        screenVertex({head.x + shift, head.y}, kParticleDepth, headColour));
    }
}

void drawFlake(const Particle& flake, float scale) {
    const ShapeRecord* shape = weather.flakeShapes[flake.layer];
    if (!shape) return;
    const float width = static_cast<float>(shape->width()) * scale;
    const float height = static_cast<float>(shape->height()) * scale;
    if (!R3DPIPE_is3d()) {
        return drawshapescaled(*shape, truncateSaturated(flake.x), truncateSaturated(flake.y), truncateSaturated(width),
                               truncateSaturated(height));
    }
    const TextureEntry* entry = weather.flakeEntries[flake.layer];
    // Tests only the top left corner, so a flake may still hang over the right or bottom edge.
    if (!entry || !isInsideView(flake)) return;
    R3DSPR_drawblend(*entry, flake.x, flake.y, flake.x + width, flake.y + height, kParticleDepth,
                     static_cast<uint8_t>(flake.alpha));
}

void showRaindrop(Particle& drop, float travel, float scale) {
    drop.y += travel;
    if (isInsideView(drop)) drawStreak(drop, scale);
    // Life is spent in pixels fallen: a travel of 10 a frame uses up 300 in 30 frames. The
    // fraction is cut off each time, which shortens it slightly.
    drop.life = truncateSaturated(static_cast<float>(drop.life) - travel);
    if (drop.life < 1 || hasLeftView(drop)) drop = newRaindrop();
}

void showSnowflake(Particle& flake, float travel, float scale) {
    flake.y += travel * kSnowFallByLayer[flake.layer];
    drawFlake(flake, scale);
    flake.life = truncateSaturated(static_cast<float>(flake.life) - weather.elapsed);
    // Once its time is up a flake fades by a fixed step per frame, whatever the elapsed time. An
    // alpha of 156 lasts 7 frames and 255 lasts 11.
    if (flake.life < 1) flake.alpha -= kFlakeFadePerFrame;
    if (flake.alpha < 1 || hasLeftView(flake)) flake = newSnowflake();
}

}  // namespace

void R3DWTHR_load(Weather kind) {
    // Set before any particle is born, because newRaindrop reads the kind to choose its table.
    weather.kind = kind;
    weather.count = particleCount(kind);
    if (weather.count > 0) {
        for (Particle& particle : weather.particles) particle = kind == Weather::Snow ? newSnowflake() : newRaindrop();
    }
    // Without this the first draw would take the distance from an old camera as one huge sweep.
    weather.lastCamera = framecamera;
    // Has to follow the births above: from here on the elapsed time is positive and newborns enter
    // at the top.
    R3DWTHR_resetelapsed();
    loadFlakes();
}

void R3DWTHR_start() {
    if (R3DPIPE_is3d()) return;
    // R3DWTHR_load fills these pointers, so it must run first; until then there is nothing to
    // remap.
    for (ShapeRecord* shape : weather.flakeShapes) {
        if (shape) R3DPAL_remapshape(*shape);
    }
}

void R3DWTHR_free() {
    // The elapsed time goes too, so the next match is born scattered over the view as the first is, and does not
    // start as a sheet of rain along the top edge.
    weather = {};
}

// At zero the particles move only with the camera, and any reborn then are scattered over the
// view.
void R3DWTHR_setelapsed(int32_t milliseconds) {
    weather.elapsed = static_cast<float>(milliseconds);
}

void R3DWTHR_resetelapsed() {
    weather.elapsed = 1;
}

void R3DWTHR_draw() {
    // Sizes all movement to the view: one 480 wide whose right edge is at 560 gets about 0.86.
    const float scale = static_cast<float>(matchview.width) / static_cast<float>(matchview.right());
    const float sweep = cameraSweep();
    for (Particle& particle : std::span(weather.particles).first(weather.count)) {
        // Far layers shift less, which gives depth. At scale 1 a sweep of 28 moves layer 0 by 7
        // pixels and layer 4 by 4.
        const float drift = sweep / (static_cast<float>(particle.layer) * 0.75f + 4) * scale;
        const float travel = particle.speed * weather.elapsed / kMillisecondsPerStep * scale;
        particle.x = wrappedIntoView(particle.x + drift + travel);
        (weather.kind == Weather::Snow ? showSnowflake : showRaindrop)(particle, travel, scale);
    }
    weather.lastCamera = framecamera;
}
