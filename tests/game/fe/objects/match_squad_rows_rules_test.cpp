// The squad list model over a side of the running match: starters by the chosen formation's places, then the rest of
// the squad as substitutes, each with his place and what the match has done to him (sent off, injured, cards).
#include <gtest/gtest.h>

#include <vector>

#include "game/data/match_setup.h"
#include "game/fe/objects/squad_list.h"
#include "game/match/engine/attributes.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint32_t kSquad = 14;

// Tactic set 1 names squad entries: entry 3 in goal, entry 0 at place 5.
void matchSheet(KddbTeamSheet& sheet) {
    sheet = {};
    sheet.sets[1].slots[0] = {.used = true, .player = 3};
    sheet.sets[1].slots[5] = {.used = true, .player = 0};
    sheet.sets[0].slots[8] = {.used = true, .player = 9};  // not the chosen set
}

struct MatchSquadRowsText : FrontEndTest {
    PlayListModel* model = nullptr;

    void SetUp() override {
        matchsettings = {};
        teamattributes = {};
        MatchSide& side = matchsettings.sides[1];
        side.squadsize = kSquad;
        side.team.isClub = true;
        for (uint32_t entry = 0; entry < kSquad; ++entry) {
            side.players[entry].id = static_cast<PlayerId>(500 + entry);
            side.players[entry].clubPosition = static_cast<uint8_t>(entry % 5);
            side.players[entry].nationalPosition = 9;
        }
    }
    void TearDown() override {
        if (model) PLAYLIST_free(model);
        matchsettings = {};
        teamattributes = {};
    }
    std::span<const PlayListRow> build() {
        if (model) PLAYLIST_free(model);
        model = PLAYLIST_create(SquadSource::Match, nullptr, SquadOrder::LineUp);
        PLAYLIST_setcallback(*model, matchSheet);
        return PLAYLIST_fill(*model, 1, 1);
    }
    static const PlayListRow& rowOf(std::span<const PlayListRow> rows, uint32_t entry) {
        for (const PlayListRow& row : rows) {
            if (row.player.id == 500 + entry) return row;
        }
        static const PlayListRow none;
        ADD_FAILURE() << "entry " << entry << " is not listed";
        return none;
    }
};

TEST_F(MatchSquadRowsText, StartersComeByPlaceThenTheRestOfTheSquad) {
    const std::span<const PlayListRow> rows = build();
    ASSERT_EQ(rows.size(), kSquad) << "no reserves in a match";
    std::vector<PlayerId> order;
    for (const PlayListRow& row : rows) order.push_back(row.player.id);
    std::vector<PlayerId> expected = {503, 500};
    for (uint32_t entry = 1; entry < kSquad; ++entry) {
        if (entry != 3) expected.push_back(static_cast<PlayerId>(500 + entry));
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(rows[0].role, SquadRole::Starter);
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(rows[1].position, 5);
    for (size_t i = 2; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].role, SquadRole::Substitute) << i;
        EXPECT_EQ(rows[i].position, (rows[i].player.id - 500) % 5) << "a club side's club position";
    }
}

TEST_F(MatchSquadRowsText, ANationalSideUsesTheSecondPositionByte) {
    matchsettings.sides[1].team.isClub = false;
    const std::span<const PlayListRow> rows = build();
    EXPECT_EQ(rowOf(rows, 7).position, 9);
    EXPECT_EQ(rowOf(rows, 3).position, 0) << "a starter keeps his place";
}

TEST_F(MatchSquadRowsText, WhatTheMatchHasDoneToEachPlayer) {
    auto& players = teamattributes[1].players;
    players[1].attrflags.set(AttrFlag::SentOff);
    players[2].attrflags.set(AttrFlag::Injured);
    players[4].attrflags.set(AttrFlag::Booked, AttrFlag::Unpunished);
    players[5].attrflags.set(AttrFlag::RedCard);
    players[6].attrflags.set(AttrFlag::Booked);
    players[7].attrflags.set(AttrFlag::Substituted, AttrFlag::Exhausted);
    const struct {
        const char* name;
        uint32_t entry;
        uint32_t unavailable;
        int32_t cards;
        int32_t status;
    } cases[] = {
        {"sent off", 1, 1, 0, 0},
        {"injured", 2, 2, 0, 0},
        {"booked and yet unpunished: two cards", 4, 0, 2, 0},
        {"a red card gives the status", 5, 0, 0, 1},
        {"booked once", 6, 0, 1, 0},
        {"the other flags count for nothing", 7, 0, 0, 0},
    };
    const std::span<const PlayListRow> rows = build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlayListRow& row = rowOf(rows, c.entry);
        EXPECT_EQ(static_cast<uint32_t>(row.unavailable.bits), c.unavailable);
        EXPECT_EQ(row.cards, c.cards);
        EXPECT_EQ(row.status, c.status);
    }
}

// In a season's cup match the cards of earlier matches count too, an odd number as one.
// Reading: "the competition stage value is 1 or 3" is taken as the competition type, whose 1 and 3 are the two cups;
// the match's stage type has no value 3 (1 is a league or group round), and the pop-ups of a competition match name
// its cups by the same values 1 and 3.
TEST_F(MatchSquadRowsText, EarlierCardsCountInASeasonsCupMatches) {
    teamattributes[1].players[6].attrflags.set(AttrFlag::Booked);
    matchsettings.sides[1].stats[6].yellowCards = 3;
    matchsettings.sides[1].stats[8].yellowCards = 2;
    const struct {
        const char* name;
        GameType game;
        CompetitionType competition;
        int32_t booked;
        int32_t earlier;
    } cases[] = {
        {"a season's cup", GameType::Season, CompetitionType::Cup, 2, 0},
        {"a season's own cup", GameType::Season, CompetitionType::CustomCup, 2, 0},
        {"a season's league", GameType::Season, CompetitionType::League, 1, 0},
        {"a season's own league", GameType::Season, CompetitionType::CustomLeague, 1, 0},
        {"a friendly", GameType::Friendly, CompetitionType::Cup, 1, 0},
        {"the two-group league", GameType::SuperLeague, CompetitionType::Cup, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        matchsettings.competitionType = c.competition;
        const std::span<const PlayListRow> rows = build();
        EXPECT_EQ(rowOf(rows, 6).cards, c.booked) << "booked now, three before";
        EXPECT_EQ(rowOf(rows, 8).cards, c.earlier) << "two before: an even number";
    }
}

}  // namespace
