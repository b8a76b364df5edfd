/*
 * Finds a flag shape for each side in the match's flag file, paints a club's from its home kit,
 * and later fits the shapes to the match palette. The pointers lead into that file and are not
 * owned here. Load, start and free follow the life of the match data.
 */
#include "game/present/ground/team_flags.h"

#include <algorithm>

#include "game/data/match_setup.h"
#include "game/present/replay/snapshot.h"
#include "game/present/textures/game_palette.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/core/text_format.h"
#include "lib/font/text.h"

namespace {

using FlagColours = std::array<uint8_t, 3>;

std::array<ShapeRecord*, kTeamCount> teamFlags{};

// Keeps two equal colours apart.
FlagColours stripeColours(const TeamKit& kit) {
    const uint8_t shirt = kit.shirtColours[0];
    const uint8_t trim = kit.shirtColours[1];
    const uint8_t shorts = kit.shortsColours[0];
    // Shirt 3, trim 5 and shorts 3 give 3, 5, 3; with shorts 5 the result is 5, 3, 5.
    if (shirt == shorts) return {shirt, trim, shirt};
    if (shorts == trim) return {shorts, shirt, trim};
    return {shirt, shorts, trim};
}

void paintTemplate(ShapeRecord& flag, const FlagColours& colours) {
    ShapeRecord* table = getshapeclut(&flag);
    if (!table || table->type() != ShapeType::ClutRgb || table->width() < std::ssize(colours))
        return MDATA_reportdamaged(MatchRow::TeamFlags);
    uint8_t* channel = table->pixels();
    for (const size_t colour : colours) {
        // A colour number past the end of the table takes its last entry. The bytes are written
        // from the highest to the lowest, three for each stripe.
        const uint32_t rgb = kitcolours[std::min(colour, kitcolours.size() - 1)];
        for (const int shift : {16, 8, 0}) *channel++ = static_cast<uint8_t>(rgb >> shift);
    }
}

ShapeRecord* R3DTFLAG_make(int side) {
    const MatchSide& team = matchsettings.sides[side];
    // National team 7 looks for "0007". Clubs use "0000" and "0001" by side, so painting one
    // leaves the other's template alone.
    ShapeRecord* flag =
        findshape(MDATA_getparts(MatchRow::TeamFlags), formattext("%.4d", team.national ? team.team.id : side));
    if (flag && !team.national) paintTemplate(*flag, stripeColours(team.team.homeKit));
    return flag;
}

}  // namespace

void R3DTFLAG_load() {
    teamFlags = {R3DTFLAG_make(0), R3DTFLAG_make(1)};
}

void R3DTFLAG_start() {
    for (ShapeRecord* flag : {teamFlags[1], teamFlags[0]}) {
        if (flag) R3DPAL_remapgame(*flag);
    }
}

void R3DTFLAG_free() {
    teamFlags = {};
}

ShapeRecord* R3DTFLAG_get(int side) {
    return teamFlags[side == 0 ? 0 : 1];
}

std::string_view R3DTEAM_name(int side, int width) {
    const KddbTeamInfo& team = matchsnapshot.sides[side == 0 ? 0 : 1].team;
    if (width < 0 || textwidth(team.fullName.view()) <= width) return team.fullName.view();
    // The short name is the last resort and is not measured, so it may still be wider than asked.
    return width < textwidth(team.middleName.view()) ? team.shortName.view() : team.middleName.view();
}
