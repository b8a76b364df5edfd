// Moves of players between squads as the transfer screens make them: who ends up in which squad, which moves are
// refused and why, and the one word that a chain of moves leaves behind.
#include <algorithm>

#include "tests/game/data/football_data_test.h"

namespace {

// Looks the squad up afresh on each call, so it shows the state after the latest move. An unknown
// team makes value() throw and fails the test.
bool inSquad(TeamId team, PlayerId player) {
    const KddbTeamInfo info = KDDB_getteaminfo(team).value();
    return std::ranges::find(info.players(), player) != info.players().end();
}

// The words that moves leave behind name teams by their place in the Teams list, not by id, so
// expected ids go through here before they are compared.
uint16_t positionOf(TeamId team) {
    return static_cast<uint16_t>(KDDB_listfind(KDDB_list(KddbListId::Teams), team).value());
}

// A club that can pay for anyone.
void makeRich(TeamId team) {
    // The record is read, changed in one field and written back whole, so the squad and the rest
    // stay as they were.
    auto info = KDDB_getteaminfo(team).value();
    info.money = kMaxTeamMoney;
    ASSERT_TRUE(KDDB_putteaminfo(info, team));
}

// For cases where the exact sum decides the verdict; makeRich serves where price must not matter.
void setMoney(TeamId team, int32_t money) {
    auto info = KDDB_getteaminfo(team).value();
    info.money = money;
    ASSERT_TRUE(KDDB_putteaminfo(info, team));
}

// The cases act on clubs[0] to clubs[2] and shrink or grow them first to reach a squad size. Those
// preparatory moves are real transfers, so counts and snapshots that must not include them are
// taken with care for the order.
class Transfers : public FootballData {
protected:
    std::vector<TeamId> clubs = KDDB_groupteams(kAlbria);

    // The clubs from here on only make room or give players; the cases look at the first few.
    static constexpr size_t kFirstSpareClub = 5;

    // Moves players of `from` to the spare clubs until it has `count`.
    void shrinkTo(TeamId from, int count) {
        // `next` moves on only when a club cannot take a player, so one spare club is filled to
        // the limit before the next is tried. A squad already at or below `count` is left alone.
        size_t next = kFirstSpareClub;
        while (team(from).squadCount > count) {
            // Fails the test when the spare clubs run out, instead of reading past the end of the
            // list.
            ASSERT_LT(next, clubs.size());
            const TeamId to = clubs[next];
            // `from` may itself be a spare club, and a move to the same club is refused; so is one
            // into a full squad.
            if (to == from || team(to).squadCount >= kMaxSquadSize) {
                ++next;
                continue;
            }
            // A buyer short of money would be refused as TooExpensive, so its purse is refilled
            // before every move.
            makeRich(to);
            ASSERT_TRUE(KDDB_transferplayer(reserveOf(from), from, to));
        }
    }

    // Brings players from the spare clubs to `to` until it has `count`.
    void growTo(TeamId to, int count) {
        // The mirror of shrinkTo: each spare club gives players until it is down to the smallest
        // squad allowed, beyond which its moves would be refused as SquadTooSmall.
        size_t next = kFirstSpareClub;
        while (team(to).squadCount < count) {
            ASSERT_LT(next, clubs.size());
            const TeamId from = clubs[next];
            if (from == to || team(from).squadCount <= kSmallestSquadSize) {
                ++next;
                continue;
            }
            makeRich(to);
            ASSERT_TRUE(KDDB_transferplayer(reserveOf(from), from, to));
        }
    }

    // A player of the shipped database whose country is not the national team's.
    PlayerId foreignerFor(TeamId national) {
        const auto country = team(national).country;
        for (TeamId club : clubs) {
            // The record needs a name of its own: players() is a view into it, and a temporary
            // would be gone before the loop ran.
            const KddbTeamInfo info = team(club);
            for (PlayerId player : info.players()) {
                if (KDDB_getplayer(player).value().country != country) return player;
            }
        }
        return kNoPlayerId;
    }

    // Finds a club player who can be called up: of the right country and not yet in the national
    // squad, since a second call-up is refused. Gives kNoPlayerId when there is none.
    PlayerId countrymanOf(TeamId national) {
        const auto country = team(national).country;
        const KddbTeamInfo squad = team(national);
        const auto called = squad.players();
        for (TeamId club : clubs) {
            const KddbTeamInfo info = team(club);
            for (PlayerId player : info.players()) {
                if (KDDB_getplayer(player).value().country == country &&
                    std::ranges::find(called, player) == called.end())
                    return player;
            }
        }
        return kNoPlayerId;
    }
};

TEST_F(Transfers, AMoveTakesThePlayerOutOfOneSquadAndPutsHimLastInTheOther) {
    const TeamId from = clubs[0], to = clubs[1];
    // Leaves room for the newcomer. It must come before the snapshots below, because it changes
    // the squad of `to`.
    shrinkTo(to, 20);
    makeRich(to);
    const auto before = team(from);
    const auto beforeTo = team(to);
    // Taking the first player makes the remaining squad simply the old one from its second place
    // on, which the order check below relies on.
    const PlayerId player = before.players()[0];

    ASSERT_EQ(KDDB_checktransfer(player, from, to), TransferVerdict::Allowed);
    ASSERT_TRUE(KDDB_transferplayer(player, from, to));

    const auto after = team(from);
    const auto afterTo = team(to);
    EXPECT_EQ(after.squadCount, before.squadCount - 1);
    EXPECT_FALSE(inSquad(from, player));
    EXPECT_EQ(afterTo.squadCount, beforeTo.squadCount + 1);
    EXPECT_EQ(afterTo.players().back(), player);  // newcomers follow the shipped squad
    // The rest of the old squad keeps its order.
    EXPECT_TRUE(std::ranges::equal(after.players(), before.players().subspan(1)));

    // The word is looked up by the player and the team he left.
    const auto word = KDDB_findleft(player, from);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->source, positionOf(from));
    EXPECT_EQ(word->destination, positionOf(to));
}

TEST_F(Transfers, AChainOfMovesLeavesOneWordAndAReturnLeavesNone) {
    const TeamId a = clubs[0], b = clubs[1], c = clubs[2];
    shrinkTo(b, 20);
    shrinkTo(c, 20);
    const auto shippedA = team(a);
    // A player from inside the squad, not its end: if his return merely added him last, as a
    // newcomer, the final order check would fail.
    const PlayerId player = shippedA.players()[2];

    makeRich(b);
    ASSERT_TRUE(KDDB_transferplayer(player, a, b));
    makeRich(c);
    ASSERT_TRUE(KDDB_transferplayer(player, b, c));
    // The moves a to b and b to c fold into one word from a to c, and the club in between keeps no
    // trace of him.
    const auto word = KDDB_findleft(player, a);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->destination, positionOf(c));
    EXPECT_FALSE(KDDB_findleft(player, b).has_value());
    EXPECT_FALSE(KDDB_findjoined(player, b).has_value());
    EXPECT_FALSE(inSquad(b, player));
    EXPECT_TRUE(inSquad(c, player));
    // Only the club he started from makes a move a Return. Going back to b, where he has also
    // been, still counts as Onward.
    EXPECT_EQ(KDDB_transferkind(player, c, b), TransferKind::Onward);
    EXPECT_EQ(KDDB_transferkind(player, c, a), TransferKind::Return);

    makeRich(a);
    ASSERT_TRUE(KDDB_transferplayer(player, c, a));
    EXPECT_FALSE(KDDB_findleft(player, a).has_value());
    EXPECT_FALSE(KDDB_findjoined(player, a).has_value());
    EXPECT_FALSE(inSquad(c, player));
    // Back where he started: the shipped squad in its shipped order.
    EXPECT_TRUE(std::ranges::equal(team(a).players(), shippedA.players()));
}

TEST_F(Transfers, ASquadOfSixteenKeepsItsPlayers) {
    const TeamId from = clubs[0];
    shrinkTo(from, kSmallestSquadSize + 1);
    const TeamId to = clubs[1];
    shrinkTo(to, 20);
    makeRich(to);
    // Seventeen may give one up; sixteen may not.
    EXPECT_EQ(KDDB_checktransfer(reserveOf(from), from, to), TransferVerdict::Allowed);
    ASSERT_TRUE(KDDB_transferplayer(reserveOf(from), from, to));
    ASSERT_EQ(team(from).squadCount, kSmallestSquadSize);
    // Asked for again, since the earlier reserve has just left. The buyer has at most 21 players
    // and money enough, so only the seller's size can stop this move.
    const PlayerId player = reserveOf(from);
    EXPECT_EQ(KDDB_checktransfer(player, from, to), TransferVerdict::SquadTooSmall);
    EXPECT_FALSE(KDDB_transferplayer(player, from, to));
    EXPECT_TRUE(inSquad(from, player));
    EXPECT_FALSE(inSquad(to, player));
}

TEST_F(Transfers, AFullSquadTakesNoOneMore) {
    const TeamId to = clubs[1];
    growTo(to, kMaxSquadSize - 1);
    const TeamId from = clubs[0];
    makeRich(to);
    // Twenty-four may take one more; twenty-five may not.
    EXPECT_EQ(KDDB_checktransfer(reserveOf(from), from, to), TransferVerdict::Allowed);
    ASSERT_TRUE(KDDB_transferplayer(reserveOf(from), from, to));
    ASSERT_EQ(team(to).squadCount, kMaxSquadSize);
    // Refilled after the purchase, so that the full squad and not the price is the reason for the
    // refusal.
    makeRich(to);
    const auto before = team(from);
    const PlayerId player = reserveOf(from);
    EXPECT_EQ(KDDB_checktransfer(player, from, to), TransferVerdict::SquadFull);
    EXPECT_FALSE(KDDB_transferplayer(player, from, to));
    // Compares the seller's whole record, so a refused move may not alter any part of it.
    EXPECT_EQ(team(from), before);
    EXPECT_EQ(team(to).squadCount, kMaxSquadSize);
}

TEST_F(Transfers, AClubPaysNoMoreThanItsBalance) {
    const TeamId from = clubs[0];
    // A club with room in its shipped squad, so that its balance is its money.
    TeamId to = kNoTeamId;
    // Starts at 1 to keep the buyer apart from the seller, and stops at the first club with room.
    for (size_t i = 1; i < clubs.size() && to == kNoTeamId; ++i)
        if (team(clubs[i]).squadCount < kMaxSquadSize) to = clubs[i];
    ASSERT_NE(to, kNoTeamId);
    PlayerId player = kNoPlayerId;
    const KddbTeamInfo seller = team(from);
    // Keeps the last player worth more than nothing. A value of 0 would leave no balance from 0 up
    // that falls short of the price.
    for (PlayerId candidate : seller.players())
        if (KDDB_getplayer(candidate).value().value > 0) player = candidate;
    ASSERT_NE(player, kNoPlayerId);
    const int32_t value = KDDB_getplayer(player).value().value;
    // With no transfers yet, the balance is the money.
    setMoney(to, 0);
    ASSERT_EQ(team(to).balance, 0);
    // One short of the price is refused and the exact price is enough: for a value of 500, a
    // balance of 499 fails and 500 passes.
    setMoney(to, value - 1);
    EXPECT_EQ(KDDB_checktransfer(player, from, to), TransferVerdict::TooExpensive);
    EXPECT_FALSE(KDDB_transferplayer(player, from, to));
    setMoney(to, value);
    EXPECT_EQ(KDDB_checktransfer(player, from, to), TransferVerdict::Allowed);
}

TEST_F(Transfers, MovesThatBreakARuleAreRefused) {
    const TeamId a = clubs[0], b = clubs[1];
    makeRich(b);
    const PlayerId ofA = team(a).players()[0];
    const PlayerId ofB = team(b).players()[0];
    const PlayerId foreigner = foreignerFor(kAlbriaNationalTeam);
    ASSERT_NE(foreigner, kNoPlayerId);
    // Each case breaks a rule about who may go where, so the verdict must be Refused, not one
    // about squad size or money.
    struct Case {
        const char* name;
        PlayerId player;
        TeamId from, to;
    } const cases[] = {
        {"to the club he is at", ofA, a, a},
        {"from a club he is not at", ofB, a, b},
        {"out of a club to no team", ofA, a, kNoTeamId},
        {"from a club straight into a national team", ofA, a, kAlbriaNationalTeam},
        {"called up by another country", foreigner, kNoTeamId, kAlbriaNationalTeam},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KDDB_checktransfer(c.player, c.from, c.to), TransferVerdict::Refused);
        EXPECT_FALSE(KDDB_transferplayer(c.player, c.from, c.to));
    }
    // Zero can be expected because this case makes no preparatory moves; a shrinkTo beforehand
    // would already have left words.
    EXPECT_EQ(KDDB_countteamtransfers(a), 0);
    EXPECT_EQ(KDDB_countteamtransfers(b), 0);
    EXPECT_EQ(KDDB_countopenwords(), 0);
}

TEST_F(Transfers, ACallUpAddsTheCountrymanToTheNationalSquadAndLeavesHimAtHisClub) {
    const TeamId national = kAlbriaNationalTeam;
    // A full national squad would refuse the call-up, so one player is released to no team first.
    if (team(national).squadCount >= kMaxSquadSize) {
        const PlayerId dropped = reserveOf(national);
        ASSERT_TRUE(KDDB_transferplayer(dropped, national, kNoTeamId));
        EXPECT_FALSE(inSquad(national, dropped));
    }
    const PlayerId player = countrymanOf(national);
    ASSERT_NE(player, kNoPlayerId);
    const int before = team(national).squadCount;
    // Counted after the possible release above, which may change the number of open words itself;
    // only the call-up's own word is then measured.
    const int open = KDDB_countopenwords();
    ASSERT_EQ(KDDB_checktransfer(player, kNoTeamId, national), TransferVerdict::Allowed);
    ASSERT_TRUE(KDDB_transferplayer(player, kNoTeamId, national));
    EXPECT_EQ(team(national).squadCount, before + 1);
    EXPECT_EQ(team(national).players().back(), player);
    EXPECT_EQ(KDDB_countopenwords(), open + 1);
    // A call-up has no team on the giving side, so the word is found by the squad he joined and
    // its source is kNoTeam.
    const auto word = KDDB_findjoined(player, national);
    ASSERT_TRUE(word.has_value());
    EXPECT_EQ(word->source, KddbSquadWord::kNoTeam);
    // Called up twice: he is in that squad already.
    EXPECT_EQ(KDDB_checktransfer(player, kNoTeamId, national), TransferVerdict::Refused);
    // A national team lets a player go only to no team.
    EXPECT_EQ(KDDB_checktransfer(player, national, clubs[0]), TransferVerdict::Refused);
}

TEST_F(Transfers, TheStatisticsFollowThePlayer) {
    const TeamId from = clubs[0], to = clubs[1];
    shrinkTo(to, 20);
    makeRich(to);
    const PlayerId player = team(from).players()[0];
    // Written under the old club, so that the move itself has to change the team while leaving the
    // goals at 4.
    KddbPlayerStats stats{.player = player, .team = from, .goals = 4};
    ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    ASSERT_TRUE(KDDB_transferplayer(player, from, to));
    const auto moved = KDDB_getplayerstats(player);
    EXPECT_EQ(moved.team, to);
    EXPECT_EQ(moved.goals, 4);
}

TEST_F(Transfers, DroppingATeamsTransfersGivesItsPlayersBack) {
    const TeamId a = clubs[0], b = clubs[1];
    shrinkTo(b, 20);
    const auto shippedA = team(a);
    makeRich(b);
    // Both players come from the snapshot. Read afresh after the first move, index 1 would name
    // the player who was third.
    ASSERT_TRUE(KDDB_transferplayer(shippedA.players()[0], a, b));
    ASSERT_TRUE(KDDB_transferplayer(shippedA.players()[1], a, b));
    EXPECT_EQ(KDDB_countteamtransfers(a), 2);
    KDDB_dropteamtransfers(a);
    EXPECT_EQ(KDDB_countteamtransfers(a), 0);
    EXPECT_TRUE(std::ranges::equal(team(a).players(), shippedA.players()));
}

TEST_F(FootballData, EveryGroupIsListedOnceInTableOrder) {
    // With no group given, every group is listed. The call fills the shared GroupIds list and
    // returns how many it put there.
    const int count = KDDB_listgroups(kNoGroupId);
    const auto ids = KDDB_listids(KDDB_list(KddbListId::GroupIds));
    ASSERT_EQ(static_cast<int>(ids.size()), count);
    EXPECT_GT(count, 0);
    // In ascending order equal ids would be neighbours, so looking at adjacent pairs is enough to
    // show that none is listed twice.
    EXPECT_TRUE(std::ranges::is_sorted(ids, std::less_equal<>{}) && std::ranges::adjacent_find(ids) == ids.end());
    for (GroupId id : {kAlbria, kSuperLeagueGroup, kNationalTeamsGroup, kChampionsCupSeeds})
        EXPECT_NE(std::ranges::find(ids, id), ids.end()) << id;

    // An unknown group leaves the list empty.
    EXPECT_EQ(KDDB_listgroups(4000), 0);
    // The list still held every group from the first call, so being empty shows that the failed
    // listing cleared it.
    EXPECT_TRUE(KDDB_listids(KDDB_list(KddbListId::GroupIds)).empty());
    EXPECT_FALSE(KDDB_getgroup(4000).has_value());
}

TEST_F(FootballData, ACupsSubGroupsAreListedDepthFirst) {
    const int count = KDDB_listgroups(kChampionsCupGroup);
    const auto ids = KDDB_listids(KDDB_list(KddbListId::GroupIds));
    ASSERT_EQ(static_cast<int>(ids.size()), count);
    // The sixteen qualifying ties and the seeds, each once; every one hangs below the cup.
    for (int tie = 0; tie < 16; ++tie) EXPECT_EQ(std::ranges::count(ids, kChampionsCupFirstTie + tie), 1) << tie;
    EXPECT_EQ(std::ranges::count(ids, kChampionsCupSeeds), 1);
    // Climbs from parent to parent until it meets the cup. A group outside it ends at kNoGroupId
    // and fails.
    for (GroupId id : ids) {
        GroupId up = id;
        while (up != kNoGroupId && up != kChampionsCupGroup) up = KDDB_groupparent(up);
        EXPECT_EQ(up, kChampionsCupGroup) << id;
    }
    // Depth first: each group hangs below the one before it or below one of that one's own parents.
    for (size_t at = 0; at < ids.size(); ++at) {
        const GroupId parent = KDDB_groupparent(ids[at]);
        // Climbs from the group before until it meets this one's parent; the first group must hang
        // directly below the cup. Take X and Y below the cup and X1 below X. In the order X, X1,
        // Y, the climb for Y goes X1, X, cup and finds its parent. In the order X, Y, X1, the
        // climb for X1 goes from Y to the cup, misses X and fails.
        GroupId up = at == 0 ? kChampionsCupGroup : ids[at - 1];
        while (up != parent && up != kChampionsCupGroup && up != kNoGroupId) up = KDDB_groupparent(up);
        EXPECT_EQ(up, parent) << ids[at];
    }
}

}  // namespace
