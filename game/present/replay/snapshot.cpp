/*
 * Fills the one shared matchsnapshot, either from the running match or from a snapshot that was
 * read elsewhere, and marks which of the two it holds. Storing takes a new snapshot first, so what
 * is written describes the match as it stands, and a loaded snapshot is replaced by it. Loading
 * replaces the record whole and then selects its stadium.
 */
#include "game/present/replay/snapshot.h"

#include "game/data/options.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/stadium.h"

namespace {

// The match driver's display settings as they stand once a match has loaded; files carry them for other readers.
constexpr std::array<int32_t, 6> kDisplaySettingsOfALoadedMatch = {3, 0, 1, 1, 3, 0};

// In the special match a player's skin tone tells his team and whether he keeps goal.
uint8_t markingSkin(int team, bool goalkeeper) {
    // Gives 0 and 1 for team 0, 2 and 3 for team 1; the odd value is the goalkeeper's.
    return static_cast<uint8_t>(2 * team + goalkeeper);
}

void takeSide(int team, SnapshotSide& side) {
    const MatchTeam& playing = matchteams[team];
    const bool specialMatch = (OPTIONS_inforce().specialFlags & kOptionSpecialMatch) != 0;
    side.sheetCount = playing.teamsheet.players;
    side.playerCount = playing.playerCount;
    side.team = matchsettings.sides[team].team;
    side.sheet = playing.teamsheet;
    for (int number = 0; number < playing.playerCount; ++number) {
        const MatchPlayer* player = playing.players[number];
        // A gap leaves its entry as it was and does not close up, so entry numbers keep matching
        // those in playing.players.
        if (!player || !player->info) continue;
        SnapshotPlayer& entry = side.players[number];
        entry = {player->isGoalkeeper(), *player->info};
        // The entry holds its own copy of the info, so the marking does not reach the player's
        // record. It must follow that copy, which would overwrite it.
        if (specialMatch) entry.info.appearance.skin = markingSkin(team, entry.goalkeeper);
    }
}

}  // namespace

void MATCH_takesnapshot() {
    MatchSnapshot& snapshot = matchsnapshot;
    for (int team = 0; team < kTeamCount; ++team) takeSide(team, snapshot.sides[team]);

    const StadiumChoice stadium = R3DSTAD_current();
    snapshot.stadium = stadium.stadium;
    snapshot.stadiumKind = stadium.kind;
    snapshot.stadiumVariant = stadium.variant;
    snapshot.pitchLength = pitch.length;
    snapshot.pitchWidth = pitch.width;
    snapshot.penaltyAreaDepth = pitch.penaltyareadepth;
    snapshot.penaltyAreaWidth = pitch.penaltyareawidth;
    snapshot.goalAreaDepth = pitch.goalareadepth;
    snapshot.goalAreaWidth = pitch.goalareawidth;
    snapshot.centreCircleRadius = pitch.centrecircleradius;
    snapshot.playState = enginestate.playstate;
    snapshot.restartState = enginestate.restartstate;
    snapshot.periodIndex = matchclock.periodindex;
    snapshot.playersPerSide = kPlayersPerTeam;
    snapshot.loadedFromFile = false;
    snapshot.displaySettings = kDisplaySettingsOfALoadedMatch;
}

void MATCH_storesnapshot(ByteWriter& out) {
    MATCH_takesnapshot();
    writeMatchSnapshot(out, matchsnapshot);
}

void MATCH_loadsnapshot(const MatchSnapshot& snapshot) {
    matchsnapshot = snapshot;
    // Must follow the copy, because a snapshot stored by MATCH_storesnapshot carries false here.
    matchsnapshot.loadedFromFile = true;
    R3DSTAD_setfiles(snapshot.stadium, snapshot.stadiumKind, 0);
}
