// The figures through the phases of a match, and their looks as players come and go.
#include "game/present/players/players.h"

#include <algorithm>
#include <bitset>

#include "game/data/options.h"
#include "game/match/engine/events.h"
#include "game/match/rules/foul.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/players/faces.h"
#include "game/present/players/figure_pass.h"
#include "game/present/players/figure_shadows.h"
#include "game/present/players/kit_colours.h"
#include "game/present/players/kit_textures.h"
#include "game/present/players/markers.h"
#include "game/present/players/shirt_numbers.h"
#include "game/present/replay/replay.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "lib/cmn/gfx/pixel.h"

namespace {

constexpr std::array kLineUpEvents = {MatchEvent::SubstitutionsComplete, MatchEvent::SentOffPlayerGone,
                                      MatchEvent::Abandoned};
constexpr std::array kKitRows = {MatchRow::HomeKit, MatchRow::AwayKit, MatchRow::HomeKeeperKit, MatchRow::AwayKeeperKit,
                                 MatchRow::RefereeKit};
constexpr uint32_t kUntexturedColour = 0xFF202020;
constexpr uint8_t kRefereeSkinInSpecialMatch = 1;

using FigureSet = std::bitset<kMotionFigureCount>;

// The last of the side's players who keeps goal.
int32_t keeperOf(const SnapshotSide& side, int32_t count) {
    // Without a keeper the result is the count, an index that none of the counted players has, so
    // comparisons with it fail without a special case.
    for (int32_t index = count - 1; index >= 0; --index) {
        if (side.players[index].goalkeeper) return index;
    }
    return count;
}

// The models are bound through the first figure's textures, so each side has some even without a player.
void countTeams() {
    for (int side = 0; side < kTeamCount; ++side) {
        const SnapshotSide& source = matchsnapshot.sides[side];
        // The larger of the two counts is dressed, so that players on the sheet who are not yet on
        // the pitch have textures waiting. With 11 on the sheet and 10 playing, 11 are dressed.
        const int32_t count = std::clamp(std::max(source.sheetCount, source.playerCount), 1, kPlayersPerTeam);
        figures.teams[side] = {.keeper = keeperOf(source, count), .shown = count, .dressed = count};
    }
    // The first figure of the second side stands in when the first side has no players.
    figures.referencePlayer = figureOf(matchsnapshot.sides[0].playerCount > 0 ? 0 : 1, 0);
}

void takeLooks(PlayerRenderRecord& record, const KddbPlayerInfo& info) {
    record.id = info.id;
    record.shirtNumber = info.shirtNumber;
    record.looks = info.appearance;
    // A tone beyond the last one becomes the last, so that it stays within the skin ramps.
    record.looks.skin = std::min<uint8_t>(record.looks.skin, kSkinToneCount - 1);
}

// Brings one side's records in line with the snapshot and marks in `changed` the figures that must
// be dressed anew.
void takeSide(int side, bool force, FigureSet& changed) {
    const SnapshotSide& source = matchsnapshot.sides[side];
    PlayerTeamBlock& team = figures.teams[side];
    // Only dressed figures were given textures at load, so a side can shrink and grow again but
    // never pass that number.
    team.shown = std::clamp(source.playerCount, 0, team.dressed);
    const int32_t formerKeeper = std::exchange(team.keeper, keeperOf(source, team.shown));
    for (int index = 0; index < team.shown; ++index) {
        const int figure = figureOf(side, index);
        PlayerRenderRecord& record = figures.records[figure];
        // True for the player who stops keeping goal and for the one who starts. When the keeper
        // moves from index 0 to 3, both 0 and 3 change kit and the others do not.
        const bool changesKit = (index == formerKeeper) != (index == team.keeper);
        changed[figure] = force || changesKit || record.id != source.players[index].info.id;
        if (changed[figure]) takeLooks(record, source.players[index].info);
        // Taken even if the looks are unchanged, because the records must follow whoever now
        // stands at this index.
        record.player = matchteams[side].players[index];
    }
}

// Gives those whose looks or kit have changed.
FigureSet R3DPLYR_setappearance(bool force) {
    FigureSet changed;
    for (int side = 0; side < kTeamCount; ++side) takeSide(side, force, changed);
    PlayerAppearance& referee = figures.records[kRefereeFigure].looks;
    // The referee has no looks in the snapshot and borrows the reference player's. This must come
    // after takeSide, which may just have replaced them.
    referee = figures.records[figures.referencePlayer].looks;
    if (OPTIONS_inforce().specialFlags & kOptionSpecialMatch) referee.skin = kRefereeSkinInSpecialMatch;
    // The referee is marked every time, since the player he borrows from may have changed.
    return changed.set(kRefereeFigure);
}

// The backs and faces are painted first and uploaded last, so that the finished pictures are what
// goes out.
void paintPersonalTextures() {
    R3DJBACK_updateJerseyBacksAI();
    R3DPLYR_updatefaces();
    lendColourTablesToTextures();
    R3DPLYR_uploadplayers();
}

// Colour tables and bindings are renewed for the marked figures alone, but the personal textures
// are painted for everybody.
void R3DPLYR_updatechanged(const FigureSet& changed) {
    for (const int figure : shownFigures()) {
        if (!changed[figure]) continue;
        R3DPLYR_buildkitclut(figure);
        R3DPLYR_bindplayer(figure);
    }
    paintPersonalTextures();
}

void refreshOnEvent(MatchEvent /*event*/) {
    R3DPLYR_refresh(false);
}

// Visits the references of every detail level, so that a figure looks the same at each distance.
template <typename Visit>
void forEachTextureReference(Visit visit) {
    for (int level = 0; level < kFigureLevelCount; ++level)
        std::ranges::for_each(figureModel(level).object->textures, visit);
}

// The figures share their models, so the colours must come from a table of each figure's own and
// not from the texture.
void drawThroughColourTable(TextureRef& reference) {
    if (reference.kind == DrawKind::Textured) reference.kind = DrawKind::Remapped;
    if (reference.kind == DrawKind::Transparent) reference.kind = DrawKind::RemappedTransparent;
}

void colourIfUntextured(TextureRef& reference) {
    if (reference.kind != DrawKind::Flat) return;
    // Off the 3D path a colour is a palette index, which can be looked up only once the match
    // palette exists. So this waits for R3DPLYR_start.
    reference.colour = R3DPIPE_is3d() ? kUntexturedColour : kOpaqueAlpha | R3DPAL_nearestindex(kUntexturedColour);
}

void makeTextures() {
    std::ranges::for_each(kKitRows, mirrorShirtFronts);
    R3DPLYR_makepersonal();
    R3DPLYR_makefaces();
    R3DPLYR_maketextures(FigureUse::Match);
    R3DJBACK_makewindows();
    R3DPLYR_uploadpersonal();
}

}  // namespace

void R3DPLYR_init() {
    figures = {};
    MatchKits& kits = figures.kits;
    KIT_choose(matchsnapshot.sides[0].team, matchsnapshot.sides[1].team, kits);
    kits.referee.shortsColours = kits.referee.socksColours = {kBankBlack, kBankBlack};
    // Keepers wear the shorts and socks of their own side, in colour and style. Only the rest of
    // their kit comes from the rotation.
    for (int side = 0; side < kTeamCount; ++side) {
        const KitRecord& outfield = kits.outfield[side];
        KitRecord& keeper = kits.keepers[side];
        keeper.shortsColours = outfield.shortsColours;
        keeper.socksColours = outfield.socksColours;
        keeper.shortsStyle = outfield.shortsStyle;
        keeper.socksStyle = outfield.socksStyle;
    }
    // The file names follow from the kits, so they are set once the choice is final.
    R3DPLYR_setkitfiles();
}

// The order matters: textures come before the models bound to them, and looks before the bindings.
// The kit colours are added before the palette is built.
void R3DPLYR_load() {
    countTeams();
    R3DPLYR_loadshadows();
    makeTextures();
    R3DPLYR_loadmodels(FigureUse::Match, R3DPLYR_playertextures(0), kMemLow);
    forEachTextureReference(drawThroughColourTable);
    loadFigurePass();
    reserveFigureColourTables();
    R3DPLYR_setappearance(true);
    // Until this is set R3DPLYR_refresh does nothing, so no refresh can touch figures that are
    // half loaded.
    figures.loaded = true;
    R3DPLYR_bindtextures();
    loadFigureMarkers();
    R3DPLYR_addkitcolours();
    matchsettings.rulebits |= kRuleFiguresLoaded;
    for (const MatchEvent event : kLineUpEvents) EVT_register(event, refreshOnEvent);
}

void R3DPLYR_start() {
    forEachTextureReference(colourIfUntextured);
    // Covers all dressed figures and not just the shown ones, so that later arrivals have a table
    // already.
    for (const int figure : dressedFigures()) R3DPLYR_buildkitclut(figure);
    R3DPLYR_remapmarkers();
    startFigurePass();
    paintPersonalTextures();
    R3DPLYR_uploadkits();
}

void R3DPLYR_refresh(bool force) {
    if (!figures.loaded) return;
    // A replay file brings its own teams.
    if (RPL_getmode() != ReplayMode::FromFile) MATCH_takesnapshot();
    // The argument is worked out first: it updates the records and names the figures that the
    // outer call then dresses.
    R3DPLYR_updatechanged(R3DPLYR_setappearance(force));
}

void R3DPLYR_free() {
    freeFigureModels();
    R3DPLYR_freefaces();
    R3DJBACK_freewindows();
    R3DPLYR_freeshadows();
    freeFigurePass();
    forgetKitTextures();
    // The tables must go before the line that clears `figures`, which holds the only pointer used
    // here to reach them.
    purgememadr(figures.colourTables.data());
    for (const MatchEvent event : kLineUpEvents) EVT_unregister(event, refreshOnEvent);
    figures = {};
}

const KitRecord& R3DPLYR_kitrecord(int side, bool outfield) {
    // The referee's side is -1, so he must be dealt with before the side is used as an index.
    if (side == kRefereeSide) return figures.kits.referee;
    return outfield ? figures.kits.outfield[side] : figures.kits.keepers[side];
}

int32_t R3DPLYR_indicatorkind(int team, int index) {
    const FigureControl& control = figures.records[figureOf(team, index)].control;
    return control.human ? control.markerKind() : -1;
}

uint16_t R3DPLYR_posemodel(int figure, FigureSkeleton& model, bool coarse) {
    const MatchPlayer* player = figures.records[figure].player;
    // The referee's animation comes from the rules and not from a player. A figure without a
    // player has none, and RPLFRAME_pose then gets a null channel.
    const PlayerAnim* anim = figure == kRefereeFigure ? RULES_refereemover().anim : player ? &player->anim : nullptr;
    MotionPose pose;
    const uint16_t tag = RPLFRAME_pose(figure, anim ? anim->channel : nullptr, pose, coarse);
    applyFigurePose(model, pose);
    return tag;
}
