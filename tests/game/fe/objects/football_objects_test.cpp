#include "game/data/database/database.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/objects/squad_list.h"
#include "game/match/engine/match_team.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;

constexpr TeamId kTeam = 215;

using Pitch = FrontEndTest;

TEST_F(Pitch, SelectsUnlockedMarkersAndDragsThemWithinTheirBox) {
    frontEndRecord.markers = {2,
                              {{{.slot = 3, .position = {200, 200}, .base = {200, 200}},
                                {.slot = 9, .position = {300, 200}, .base = {300, 200}}}}};
    const std::string keys = "FNAME=art.fsh|CID=WHT|PID=RED|PHLID=GRN|AID4=GRN|AXY4=10,10|AID3=WHT|AXY3=10,10";
    const FePitch pitch(open(layoutObject(FeType::Pitch, "FELD", {100, 100, 400, 300}, keys)), "FELD");
    pitch.refresh();
    frames();
    EXPECT_EQ(colourAt(120, 115), kArtGreen) << "the picture of style 0, named by the highest digit";
    pitch.setSelecting(true);
    pitch.setMode(FePitchMode::Position);
    pitch.lockSlot(9);
    pitch.selectSlot(5);  // it has no marker
    click(300, 200);
    EXPECT_TRUE(heard(FeMsg::Changed).empty());

    moveTo(200, 200);
    holdButton(true);
    moveTo(260, 195);
    holdButton(false);
    EXPECT_THAT(heard(FeMsg::Changed), ElementsAre(HeardMessage{FeMsg::Changed, "FELD"_id, 3}));
    EXPECT_THAT(frontEndRecord.movedSlots, ElementsAre(ElementsAre(3, 20, -5)));
    EXPECT_EQ(colourAt(235, 190), kArtGreen);

    // Taken again by the part of its picture outside its box, with selecting off.
    pitch.setSelecting(false);
    moveTo(235, 195);
    holdButton(true);
    moveTo(230, 200);
    holdButton(false);
    EXPECT_THAT(frontEndRecord.movedSlots, ElementsAre(ElementsAre(3, 20, -5), ElementsAre(3, 20, 0)));
}

using BracketTree = FrontEndTest;

// The first round of a knock-out, and the qualifying ties of a cup that starts with them, hold sixteen brackets.
TEST_F(BracketTree, ShowsTheDrawnRoundAtTheSamePitchWhenScrolled) {
    for (const TournKind kind : {TournKind::OpenCup, TournKind::ChampionsCup}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(kind, {kTeam})));
        const std::string keys = "BUBBLEFILE=art.fsh|BUBBLESHAPE=RED|TEXTXOFFSET=50";
        const FeWidget tree(open(layoutObject(FeType::BracketTree, "TREE", {100, 100, 400, 300}, keys)), "TREE");
        EXPECT_EQ(tree.send(FeMsg::GetContentWidth).number(), 38 + 78) << "only the first round is drawn";

        // Brackets are 37 pixels apart, from 7 on, with a gap of 2.
        constexpr int kScroll = 5 * 37;
        tree.send(FeMsg::SetScrollY, {}, kScroll);
        frames();
        EXPECT_EQ(colourAt(110, 106), kArtBlue);
        EXPECT_EQ(colourAt(110, 107), kArtRed);
        for (int step = 0; step < 20; ++step) tree.send(FeMsg::StepDown);
        EXPECT_EQ(tree.send(FeMsg::GetScrollY).number(), 10 + 16 * 37 - 2 - 200);
        // The knock-out's own height is a case of the bracket tree's rules; the qualifying ties are drawn as one round
        // of sixteen by another branch, which only this case takes.
        if (kind == TournKind::ChampionsCup) {
            EXPECT_EQ(tree.send(FeMsg::GetContentHeight).number(), 10 + 16 * 37 - 2) << "down to the last tie";
        }
    }
}

// A first round that fits its box stands in the middle of it, and cannot be scrolled.
TEST_F(BracketTree, CentresAFirstRoundThatFitsItsBox) {
    ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::OpenCup, {kTeam})));
    // Brackets 22 pixels apart, 352 for sixteen, in a box of 380.
    const std::string keys = "BUBBLEFILE=art.fsh|BUBBLESHAPE=RED|TEAMYSPACING=-18|BRACKETYSPACING=0";
    const FeWidget tree(open(layoutObject(FeType::BracketTree, "TREE", {100, 60, 400, 440}, keys)), "TREE");
    frames();
    EXPECT_EQ(colourAt(110, 60 + 13), kArtBlue);
    EXPECT_EQ(colourAt(110, 60 + 14), kArtRed);
    tree.send(FeMsg::StepDown);
    EXPECT_EQ(tree.send(FeMsg::GetScrollY).number(), 0);
}

using SquadList = FrontEndTest;

TEST_F(SquadList, ListsEveryPlayerOnceByRoleWithHisCards) {
    ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::OpenCup, {kTeam})));
    PlayListModel& model = *PLAYLIST_create(SquadSource::Database, TOURN_current(), SquadOrder::LineUp);
    const PlayerId keeper = PLAYLIST_fill(model, kTeam, 0).front().player.id;
    KddbPlayerStats stats{.player = keeper, .team = kTeam, .yellowCards = 3, .injury = 1};
    KDDB_putplayerstats(stats, keeper);

    const std::span<const PlayListRow> rows = PLAYLIST_fill(model, kTeam, 0);
    std::set<PlayerId> players;
    for (const PlayListRow& row : rows) players.insert(row.player.id);
    EXPECT_EQ(players.size(), rows.size());
    EXPECT_EQ(rows.size(), KDDB_getteaminfo(kTeam)->squadCount);
    EXPECT_TRUE(std::ranges::is_sorted(rows, {}, &PlayListRow::role));
    EXPECT_EQ(std::ranges::count(rows, SquadRole::Starter, &PlayListRow::role), 11);
    const PlayListRow& injured = *std::ranges::find(rows, keeper, [](const PlayListRow& row) { return row.player.id; });
    EXPECT_TRUE(injured.unavailable.has(Unavailable::Injured));
    EXPECT_EQ(injured.cards, 1);
    EXPECT_TRUE(PLAYLIST_fill(model, kNoTeamId, 0).empty());
}

// The whole squad sorted holds every player as a reserve, and leaves the database's work list empty.
TEST_F(SquadList, SortsTheWholeSquadAsReservesAndClearsTheWorkList) {
    PlayListModel& model = *PLAYLIST_create(SquadSource::Database, nullptr, SquadOrder::ByName);
    const std::span<const PlayListRow> rows = PLAYLIST_fill(model, kTeam, 0);
    EXPECT_EQ(rows.size(), KDDB_getteaminfo(kTeam)->squadCount);
    EXPECT_EQ(std::ranges::count(rows, SquadRole::Reserve, &PlayListRow::role), std::ssize(rows));
    EXPECT_TRUE(KDDB_listids(KDDB_list(KddbListId::PlayerIds)).empty());
}

TEST_F(SquadList, ReadsASideOfTheRunningMatch) {
    matchsettings.sides[1].squadsize = 2;
    matchsettings.sides[1].players[0].nationalPosition = 12;
    matchteams[1].teamsheet.sets[2].slots[4] = {.used = true, .player = 1};
    teamattributes[1].players[1].attrflags.set(AttrFlag::Booked, AttrFlag::SentOff);
    const auto rows = PLAYLIST_fill(*PLAYLIST_create(SquadSource::Match, nullptr, SquadOrder::LineUp), 1, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::tuple(rows[0].position, rows[0].cards, rows[0].unavailable.has(Unavailable::Suspended)),
              std::tuple(4, 1, true));
    EXPECT_EQ(std::pair(rows[1].role, rows[1].position), std::pair(SquadRole::Substitute, 12));
}

}  // namespace
