/*
 * Draws the small pitch with a dot for each player and the ball. RADAR_start finds the pictures,
 * colours the team dots, uploads them and registers for scenario events; after that RADAR_draw
 * reads the shown positions on every call. The shared state in radar says whether it is switched
 * on, in a scene or waiting out the short delay after one. RADAR_free unregisters and clears that
 * state, after which there is no pitch picture and nothing is drawn.
 */
#include "game/present/overlay/radar.h"

#include <algorithm>
#include <array>
#include <string>

#include "game/data/options.h"
#include "game/match/engine/drills.h"
#include "game/present/overlay/screen_margin.h"
#include "game/present/players/players.h"
#include "game/present/replay/frame.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/screen_quads.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/render_path.h"

namespace {

constexpr ScreenPoint kTopLeft{447, 11};
constexpr ScreenPoint kCentreDot{533, 67};  // the top left corner of a dot on the centre spot
constexpr float kWidth = 180;
constexpr float kHeight = 120;
constexpr int kSpotCount = 5;
constexpr int kFramesHiddenAfterScene = 2;

struct RadarState {
    bool on = false;
    bool inScene = false;
    int showDelay = 0;
    float alongScale = 0;  // pixels to a pitch unit
    float acrossScale = 0;
    // These point to entries of the texture slot and are only dropped, not released, by
    // RADAR_free. Any of them may be null when a picture is missing.
    TextureEntry* pitch = nullptr;
    TextureEntry* ball = nullptr;
    std::array<TextureEntry*, kTeamCount> dots{};
    std::array<TextureEntry*, kSpotCount> spots{};
};

RadarState radar;

// The first shirt colours, or else the first pair that tells the teams apart.
std::array<int32_t, kTeamCount> teamColours() {
    const auto& home = R3DPLYR_kitrecord(0, true).shirtColours;
    const auto& away = R3DPLYR_kitrecord(1, true).shirtColours;
    if (home[0] != away[0]) return {home[0], away[0]};
    if (home[0] != away[1]) return {home[0], away[1]};
    // Both away colours equal the home team's first one here, so only the home team's second can
    // make a difference. If that is the same as well, both teams share one colour.
    return {home[1], home[1] != away[0] ? away[0] : away[1]};
}

// Packs 8 bits a channel into 4 by keeping the upper half of each: 0xC81E96 becomes 0xC19.
uint32_t upperNibbles(uint32_t rgb) {
    return (rgb >> 12 & 0xF00) | (rgb >> 8 & 0xF0) | (rgb >> 4 & 0xF);
}

// Each visible pixel of the 4444 picture equals one of the index picture's, whose place there picks the shade.
void RADAR_recolour(ShapeRecord& dot, const ShapeRecord& index, const KitRamp& ramp) {
    constexpr uint16_t kAlpha = 0xF000;
    if (dot.type() != ShapeType::Argb4444 || index.type() != ShapeType::Argb4444) return;
    // Bounded by the shorter of picture and ramp, so that a shade's place is always a valid index
    // into the ramp.
    const std::span shades(reinterpret_cast<const uint16_t*>(index.pixels()),
                           std::min<size_t>(index.width() * index.height(), ramp.size()));
    for (uint16_t& pixel : std::span(reinterpret_cast<uint16_t*>(dot.pixels()), dot.width() * dot.height())) {
        const auto shade = std::ranges::find(shades, pixel);
        // A pixel equal to the third one of the index picture takes ramp[2] and becomes fully
        // opaque. Pixels with zero alpha or without a match stay as they are.
        if ((pixel & kAlpha) != 0 && shade != shades.end()) pixel = kAlpha | upperNibbles(ramp[shade - shades.begin()]);
    }
}

TextureEntry* findPicture(const std::string& name, int32_t slot) {
    TextureEntry* entry = R3DTEX_find(name, slot);
    if (!entry) MDATA_reportdamaged(MatchRow::MiscShapes);
    return entry;
}

TextureEntry* preparedPicture(const std::string& name, int32_t slot) {
    TextureEntry* entry = findPicture(name, slot);
    // Only software drawing needs the picture's pixels matched to the game palette.
    if (entry && !R3D_ishardware()) R3DPAL_remapshape(*entry->shape);
    return entry;
}

// In software the team's ramp replaces the start of the picture's palette before remapping;
// through a driver the pixels themselves are rewritten with the help of the index picture. If that
// index picture is missing, the dot keeps its own colours.
TextureEntry* colouredDot(int team, int32_t colour, int32_t slot) {
    TextureEntry* dot = findPicture("rpl" + std::to_string(team), slot);
    if (!dot) return nullptr;
    if (!R3D_ishardware()) {
        ArgbPalette palette{};
        std::ranges::copy(R3DPLYR_ramp(colour, 8), palette.begin());
        R3DPAL_remapshape(*dot->shape, &palette);
    } else if (const TextureEntry* index = findPicture("cidx", slot)) {
        RADAR_recolour(*dot->shape, *index->shape, R3DPLYR_ramp(colour, 16));
    }
    return dot;
}

bool matchAllowsRadar() {
    const PlayState state = enginestate.playstate;
    const GameType type = matchsettings.gametype;
    const bool penalties = state == PlayState::Penalty || state == PlayState::ShootOutKick ||
                           type == GameType::ShootOut || inShootOut() ||
                           (inTraining() && drillphase.drilltype == DrillType::Penalty);
    // A foul alone leaves the radar up; it goes only while the card is shown.
    const bool showingCard = state == PlayState::Foul && enginestate.flags.has(EngineFlag::CardShown);
    return !penalties && !showingCard && !matchclock.matchflags.has(MatchFlag::TimeUp, MatchFlag::MatchOver) &&
           type != GameType::Demonstration && RPL_getmode() != ReplayMode::FromMatch;
}

void drawDot(const TextureEntry* dot, const Vec3& position) {
    if (!dot) return;
    // Pitch z runs along the radar and x across it, both measured from the centre spot. With a
    // pitch length of 900 the scale is 180 / 900 = 0.2, so z = 225 lands at 533 + 45 = 578.
    R3DSPR_draw(*dot, static_cast<int32_t>(kCentreDot.x + position.z * radar.alongScale),
                static_cast<int32_t>(kCentreDot.y + position.x * radar.acrossScale), false);
}

void drawTeam(int team, const ShownPositions& shown) {
    for (int number = 0; number < shown.playerCounts[team]; ++number) {
        const Vec3& position = shown.players[team][number].position;
        const int32_t controller = R3DPLYR_indicatorkind(team, number);
        // The spot goes first so that the team's dot lies on top of it. An indicator kind outside
        // 0 to 4 has no spot.
        if (controller >= 0 && controller < kSpotCount) drawDot(radar.spots[controller], position);
        drawDot(radar.dots[team], position);
    }
}

}  // namespace

void RADAR_start() {
    const int32_t slot = R3DTEX_findslot("Misc1");
    // Fields not named here return to their defaults, which also ends any scene or delay left from
    // before. The lower bound of 1 keeps a pitch size of 0 from dividing by zero.
    radar = {.on = OPTIONS_inforce().showRadar == 1,
             .alongScale = kWidth / std::max(matchsnapshot.pitchLength, 1),
             .acrossScale = kHeight / std::max(matchsnapshot.pitchWidth, 1),
             .pitch = preparedPicture("rpit", slot),
             .ball = preparedPicture("rbal", slot)};
    for (int spot = 0; spot < kSpotCount; ++spot)
        radar.spots[spot] = preparedPicture("rsp" + std::to_string(spot), slot);
    const auto colours = teamColours();
    for (int team = 0; team < kTeamCount; ++team) radar.dots[team] = colouredDot(team, colours[team], slot);

    // The upload has to follow all recolouring and remapping, which change the pictures in place.
    R3DTEX_upload(slot);
    EVT_register(MatchEvent::ScenarioStarts, RADAR_onevent);
    EVT_register(MatchEvent::ScenarioEnds, RADAR_onevent);
}

void RADAR_free() {
    EVT_unregister(MatchEvent::ScenarioStarts, RADAR_onevent);
    EVT_unregister(MatchEvent::ScenarioEnds, RADAR_onevent);
    radar = {};
}

void RADAR_draw() {
    // Counted in calls and before the other tests, so the delay runs down even while the radar is
    // switched off. With a delay of 2, the third call is the first that can draw.
    if (radar.showDelay > 0) {
        --radar.showDelay;
        return;
    }
    // Without the pitch picture nothing is shown, while any other missing picture only leaves out
    // its own dots.
    if (!radar.on || radar.inScene || !radar.pitch || !matchAllowsRadar()) return;

    noteOverlayArea(407, 0, 233, 170);
    R3DSPR_draw(*radar.pitch, kTopLeft.x, kTopLeft.y, true);
    const ShownPositions shown = RPLFRAME_positions();
    for (int team = 0; team < kTeamCount; ++team) drawTeam(team, shown);
    // The ball comes last so that no player's dot covers it.
    drawDot(radar.ball, shown.ball);
    noteViewChanged();
}

// Leaves the player's option alone, unlike RADAR_toggle.
void RADAR_setmode(bool on) {
    radar.on = on;
}

void RADAR_toggle() {
    radar.on = !radar.on;
    uint8_t& option = OPTIONS_inforce().showRadar;
    // Any value but 0 becomes 0, and 0 becomes 1, the one value that RADAR_start takes as on.
    option = option == 0;
}

void RADAR_onevent(MatchEvent event) {
    // Every event other than a scenario's start counts as its end, so register this only for those
    // two.
    radar.inScene = event == MatchEvent::ScenarioStarts;
    if (!radar.inScene) radar.showDelay = kFramesHiddenAfterScene;
}

// With countDelay false, the frames just after a scene no longer count as cut, although RADAR_draw
// still skips them.
bool RADAR_iscut(bool countDelay) {
    return radar.inScene || (countDelay && radar.showDelay > 0);
}
