// Creating a tournament: which descriptions are accepted, how they are stored, and how the first stage is dealt and
// drawn.
#include <memory>
#include <set>

#include "game/data/tournament/save_image.h"
#include "tests/game/data/football_data_test.h"

using testing::ElementsAreArray;

namespace {

// Builds the description without checking it, so that the table below can also ask for leagues
// that must be refused.
TournDescription customLeague(uint8_t teams, uint8_t meetings) {
    return {.kind = TournKind::CustomLeague, .teamCount = teams, .meetings = meetings};
}

// Like customLeague, this checks nothing. Meetings are fixed at one, so a test that needs another
// number sets it afterwards. A plain knock-out passes 0 for groups and qualifiers.
TournDescription customCup(CustomShape shape, uint8_t teams, uint8_t groups, uint8_t qualifiers, uint8_t tieLegs = 1,
                           uint8_t finalLegs = 1) {
    return {.kind = TournKind::CustomCup,
            .shape = shape,
            .teamCount = teams,
            .groups = groups,
            .qualifiers = qualifiers,
            .tieLegs = tieLegs,
            .finalLegs = finalLegs,
            .meetings = 1};
}

// Does to a copy of the generator what a run of random swaps does, and gives the order that it leaves.
template <typename Item>
std::vector<Item> afterSwaps(TournRandomState& random, std::vector<Item> items) {
    // TOURN_random works on a whole tournament state, so a scratch one carries the generator and
    // cup() stays as it is.
    const auto draws = std::make_unique<TMCUP>();
    draws->random = random;
    for (int swap = 0; swap < 20; ++swap) {
        // The list must not be empty, or the remainder would divide by zero. A swap costs two
        // draws even when both name the same place, so twenty swaps make forty draws.
        const size_t first = TOURN_random(*draws) % items.size();
        const size_t second = TOURN_random(*draws) % items.size();
        std::swap(items[first], items[second]);
    }
    // Hands the advanced generator back, so that the caller can go on with the next draw from
    // where this one ended.
    random = draws->random;
    return items;
}

// The same for swaps between the slots of random ties of two.
std::vector<std::vector<TeamId>> afterTieSwaps(TournRandomState& random, std::vector<std::vector<TeamId>> ties) {
    const auto draws = std::make_unique<TMCUP>();
    draws->random = random;
    for (int swap = 0; swap < 20; ++swap) {
        // Each swap takes four draws, in the order tie, tie, slot, slot, which makes eighty in
        // all. Drawing them in another order would give other ties from the same seed.
        const size_t tieA = TOURN_random(*draws) % ties.size();
        const size_t tieB = TOURN_random(*draws) % ties.size();
        const size_t slotI = TOURN_random(*draws) % 2;
        const size_t slotJ = TOURN_random(*draws) % 2;
        // Both draws may name the same tie. Its two teams then change places or nothing happens,
        // and no team is lost either way.
        std::swap(ties[tieA][slotI], ties[tieB][slotJ]);
    }
    random = draws->random;
    return ties;
}

// Copies the teams of the drawn groups in order, so the result can be compared after the state has
// changed.
std::vector<std::vector<TeamId>> tiesOf(const TMCUP& state) {
    std::vector<std::vector<TeamId>> ties;
    for (const TournGroup& tie : state.competition.stage.drawnGroups()) ties.push_back(tie.teams);
    return ties;
}

std::vector<TeamId> userTeamsOf(const TMCUP& state) {
    std::vector<TeamId> teams;
    for (const TournUserTeam& user : state.competition.userTeams) teams.push_back(user.team);
    return teams;
}

// The hook is a plain function without an argument, so it can only count in a global. A test that
// counts has to set this to zero first.
int hookCalls = 0;
void countHookCall() {
    ++hookCalls;
}
// Does nothing; it only has to be a different function from countHookCall, so that a test can tell
// which of the two is installed.
void otherHook() {}

}  // namespace

TEST(TournamentDescription, IsRefusedWhereNoTournamentCouldBeBuiltFromIt) {
    // Works on its own copy, so a row can take a sound description and spoil a single field of it.
    const auto with = [](TournDescription description, auto change) {
        change(description);
        return description;
    };
    // Many rows stand on the two sides of a limit. Eight teams in four groups leave two to a
    // group, which is accepted, but eight groups leave one, which is not. With 32 teams in two
    // groups a group holds sixteen, yet sixteen qualifiers are refused, so qualifiers have a limit
    // of their own besides the group's size. A knock-out of two teams has no round before the
    // final, so its ties may stay unset.
    const struct {
        const char* name;
        TournDescription description;
        bool sound;
    } kCases[] = {
        {"the celebration", {.kind = TournKind::Celebration}, true},
        {"a kind past it", {.kind = static_cast<TournKind>(24)}, false},
        {"as many user teams as fit", {.userTeamCount = kMaxTournTeams}, true},
        {"one more", {.userTeamCount = kMaxTournTeams + 1}, false},
        {"a league", customLeague(4, 1), true},
        {"a league of one team", customLeague(1, 1), false},
        {"a league of two", customLeague(2, 1), true},
        {"a league that never meets", customLeague(4, 0), false},
        {"a league of four meetings", customLeague(4, 4), true},
        {"a league of five", customLeague(4, 5), false},
        {"a start in December", with(customLeague(4, 1), [](auto& d) { d.startMonth = 11; }), true},
        {"a start in a thirteenth month", with(customLeague(4, 1), [](auto& d) { d.startMonth = 12; }), false},
        {"a shape past the knock-out", with(customLeague(4, 1), [](auto& d) { d.shape = CustomShape{3}; }), false},
        {"groups of four", customCup(CustomShape::GroupsThenKnockOut, 8, 2, 2), true},
        {"no groups", customCup(CustomShape::GroupsThenKnockOut, 8, 0, 2), false},
        {"groups that never meet",
         with(customCup(CustomShape::GroupsThenKnockOut, 8, 2, 2), [](auto& d) { d.meetings = 0; }), false},
        {"groups of two", customCup(CustomShape::GroupsThenKnockOut, 8, 4, 1), true},
        {"groups of one", customCup(CustomShape::GroupsThenKnockOut, 8, 8, 1), false},
        {"every team of a group qualifies", customCup(CustomShape::GroupsThenKnockOut, 4, 1, 4), true},
        {"more qualify than a group holds", customCup(CustomShape::GroupsThenKnockOut, 3, 1, 4), false},
        {"the most qualifiers from a group", customCup(CustomShape::GroupsThenKnockOut, 32, 2, 8), true},
        {"more than the most", customCup(CustomShape::GroupsThenKnockOut, 32, 2, 16), false},
        {"a knock-out of six", customCup(CustomShape::KnockOut, 6, 0, 0), false},
        {"a final alone, its ties unset", customCup(CustomShape::KnockOut, 2, 0, 0, 0), true},
        {"ties that are never played", customCup(CustomShape::KnockOut, 4, 0, 0, 0), false},
        {"a final that is never played", customCup(CustomShape::KnockOut, 4, 0, 0, 1, 0), false},
        {"a final of four meetings", customCup(CustomShape::KnockOut, 4, 0, 0, 1, 4), true},
        {"a final of five", customCup(CustomShape::KnockOut, 4, 0, 0, 1, 5), false},
        {"ties of five", customCup(CustomShape::KnockOut, 4, 0, 0, 5, 1), false},
    };
    for (const auto& c : kCases) EXPECT_EQ(isSoundDescription(c.description), c.sound) << c.name;
}

// A description is kept in every saved game, so its fields keep their places.
TEST(TournamentDescription, IsStoredFieldByFieldAndADamagedOneIsRefused) {
    // The description has to be sound, since it is read back below: four groups with two
    // qualifiers each send eight teams to the knock-out.
    TournDescription description = customCup(CustomShape::GroupsThenKnockOut, 16, 4, 2, 2, 1);
    description.keepImage = true;
    description.userTeamCount = 2;
    // The two bytes of each number differ, so the order in which they are stored shows: 0x0102 is
    // written as 02 01.
    description.userTeams = {0x0102, 0x0304};
    // The last place fixes where the array ends: 4 + 2 * 31 = 66. It is set after the assignment
    // above, which would otherwise reset it to zero.
    description.userTeams[31] = 0x0506;
    // The first and last words are easy to recognise. Each takes four bytes, so the sixth stands
    // at 68 + 5 * 4 = 88.
    description.seed = {0x1111, 2, 3, 4, 5, 0x6666};
    description.teams[0] = 0x0708;
    description.teams[31] = 0x090a;
    description.startMonth = 6;
    description.meetings = 3;
    description.name.assign("Summer Cup");
    ByteWriter out;
    writeDescription(description, out);
    const ByteSpan bytes = out.written();
    ASSERT_EQ(bytes.size(), kTournDescriptionSize);
    const auto at = [&](size_t offset, size_t count) { return std::vector(&bytes[offset], &bytes[offset] + count); };
    // The offsets follow from the sizes: 32 user teams of two bytes run from 4 to 68, six seed
    // words of four bytes to 92, and 32 teams of two bytes to 156. Then come single bytes for the
    // shape, the team count, the groups, the qualifiers, the legs of ties and final, the starting
    // month and the meetings, and the name starts at 164.
    const struct {
        size_t offset;
        std::vector<uint8_t> stored;
    } kFields[] = {
        {0, {1, 20, 2, 0, 0x02, 0x01, 0x04, 0x03}},  // keep the image, kind, user teams
        {66, {0x06, 0x05}},
        {68, {0x11, 0x11, 0, 0}},
        {88, {0x66, 0x66, 0, 0}},
        {92, {0x08, 0x07}},
        {154, {0x0a, 0x09}},
        {156, {1, 16, 4, 2, 2, 1, 6, 3, 'S', 'u'}},
        {183, {0}},
    };
    for (const auto& field : kFields) EXPECT_EQ(at(field.offset, field.stored.size()), field.stored) << field.offset;

    ByteReader in(bytes);
    const std::optional<TournDescription> read = readDescription(in);
    ASSERT_TRUE(read.has_value());
    // Writing what was read and comparing every byte also covers the fields that the table above
    // leaves out.
    ByteWriter again;
    writeDescription(*read, again);
    EXPECT_TRUE(std::ranges::equal(again.written(), bytes));

    // A description that is one byte short must give nothing at all, not one that is partly
    // filled.
    ByteReader cut(bytes.first(kTournDescriptionSize - 1));
    EXPECT_FALSE(readDescription(cut).has_value());
    Bytes unsound(bytes.begin(), bytes.end());
    // Offset 158 holds the number of groups, the third byte of the run checked at 156.
    unsound[158] = 3;  // three groups would send six teams to the knock-out
    ByteReader damaged(unsound);
    EXPECT_FALSE(readDescription(damaged).has_value());
}

// The three ready-made cups take their first round from their database groups; the open cup then draws it anew.
TEST_F(FootballData, EachReadyMadeCupDealsItsFirstRoundFromItsGroups) {
    for (const TournKind kind : {TournKind::ChampionsCup, TournKind::PairedCup, TournKind::OpenCup}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const TournDescription description = describeTournament(kind, {kKingsmere});
        ASSERT_TRUE(TOURN_create(cup(), description));
        // The expected ties, built from the database groups alone and in tie order.
        std::vector<std::vector<TeamId>> dealt;
        const std::vector<TeamId> open = KDDB_groupteams(kOpenCupGroup);
        for (int tie = 0; tie < kFirstRoundTies; ++tie) {
            if (kind == TournKind::OpenCup) {
                dealt.emplace_back(open.begin() + 2 * tie, open.begin() + 2 * tie + 2);
            } else {
                const int group = kind == TournKind::ChampionsCup ? 213 + tie : tie == 0 ? 212 : 234 + tie;
                std::vector<TeamId> teams = KDDB_groupteams(static_cast<GroupId>(group));
                // A tie has two places, so just the first two teams of its group are expected.
                teams.resize(2);
                dealt.push_back(teams);
            }
        }
        if (kind == TournKind::OpenCup) {
            TournRandomState random = description.seed;
            // The user teams are shuffled before the ties are drawn. With one team the order
            // cannot change, so the result is dropped, but its forty draws have to be made or the
            // tie draw below would start from the wrong place.
            afterSwaps(random, std::vector<TeamId>{kKingsmere});
            // The swapped ties are worked out from a copy before the exchange, so dealt ends up
            // with the drawn ties and inListOrder with the ones before them.
            const auto inListOrder = std::exchange(dealt, afterTieSwaps(random, dealt));
            ASSERT_NE(dealt, inListOrder) << "the draw changes the first round";
        }
        EXPECT_EQ(tiesOf(cup()), dealt);
        std::vector<TeamId> participants;
        for (const auto& tie : dealt) participants.insert(participants.end(), tie.begin(), tie.end());
        if (kind == TournKind::ChampionsCup) {
            // The seeds come after all the teams of the ties, and the comparison below checks that
            // order too.
            std::ranges::copy(KDDB_groupteams(kChampionsCupSeeds), std::back_inserter(participants));
        }
        EXPECT_THAT(cup().participants, ElementsAreArray(participants));
        for (const TeamId team : dealt[kFirstRoundTies - 1]) EXPECT_TRUE(TOURN_isstageteam(cup(), team));
    }
}

// The super league's two groups and a custom competition's groups each take the next teams of their list.
TEST_F(FootballData, GroupsAreDealtTheirTeamsInTheOrderOfTheList) {
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {kKingsmere})));
    const std::vector<TeamId> league = KDDB_groupteams(kSuperLeagueGroup);
    for (int pot = 0; pot < 2; ++pot) {
        const std::vector<TeamId> dealt(league.begin() + 10 * pot, league.begin() + 10 * pot + 10);
        // The pot must match in order, while the group further down is compared as a set, since
        // its places may have been mixed by then.
        EXPECT_EQ(cup().pots[pot], dealt);
        EXPECT_EQ(TOURN_listpot(cup(), pot), 10);
        EXPECT_EQ(std::set(TOURN_group(cup(), pot).teams.begin(), TOURN_group(cup(), pot).teams.end()),
                  std::set(dealt.begin(), dealt.end()));
    }

    // Sixteen teams in four groups make four to a group, and one qualifier from each sends four
    // on.
    const TournDescription custom = describeCustom(customCup(CustomShape::GroupsThenKnockOut, 16, 4, 1));
    ASSERT_TRUE(TOURN_create(cup(), custom));
    for (int group = 0; group < 4; ++group) {
        // The round brackets make the two pointers a range of teams; with braces this would be a
        // set of the two pointers themselves. Group 3 takes places 12 to 15.
        const std::set dealt(&custom.teams[4 * group], &custom.teams[4 * group + 4]);
        EXPECT_EQ(std::set(TOURN_group(cup(), group).teams.begin(), TOURN_group(cup(), group).teams.end()), dealt);
    }
}

// A competition draws the order of its user teams; a single match keeps them as they were chosen, and draws nothing.
TEST_F(FootballData, OnlyACompetitionDrawsTheOrderOfItsUserTeams) {
    const std::vector<TeamId> chosen = {kKingsmere, kHarrowgate, KDDB_groupteams(kAlbria)[9]};
    for (const TournKind kind : {TournKind::Friendly, TournKind::Demonstration, TournKind::AlbriaLeague,
                                 TournKind::BrevantLeague, TournKind::CustomLeague}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TournDescription description = describeTournament(kind, {chosen[0], chosen[1], chosen[2]});
        // A custom league takes its teams from the description itself, so the three chosen teams
        // and a fourth are put there by hand.
        if (isCustomKind(kind)) {
            description.teamCount = 4;
            description.meetings = 1;
            std::ranges::copy(chosen, description.teams.begin());
            description.teams[3] = kAlbriaNationalTeam;
        }
        ASSERT_TRUE(TOURN_create(cup(), description));
        // This holds for a competition too, whose generator has moved on by now, so the stored
        // word is the seed's and not the current one.
        EXPECT_EQ(cup().storedRandom, description.seed[0]);
        TournRandomState random = description.seed;
        // For a competition only the order is compared, not the generator, because creating it may
        // draw further after the shuffle. A single match must leave all six words as they were.
        if (isActiveKind(kind)) {
            EXPECT_EQ(userTeamsOf(cup()), afterSwaps(random, chosen));
        } else {
            EXPECT_EQ(userTeamsOf(cup()), chosen);
            EXPECT_EQ(cup().random, description.seed);
        }
    }
}

// A new tournament starts with an empty save image and no statistics; a rebuild from a saved game keeps both.
TEST_F(FootballData, ANewTournamentClearsTheSaveImageAndARebuildKeepsIt) {
    TournDescription description = describeTournament(TournKind::AlbriaLeague, {kKingsmere});
    ASSERT_TRUE(TOURN_create(cup(), description));
    // Fills the image, so that keeping it and clearing it can be told apart.
    TOURN_save(cup(), OPTIONS_current());
    KddbPlayerStats scored{.team = kKingsmere, .goals = 1};
    KDDB_putplayerstats(scored, reserveOf(kKingsmere));
    // A copy, to compare with after the image has been through a rebuild.
    const Bytes saved(svtmp.bytes().begin(), svtmp.bytes().end());

    description.keepImage = true;
    ASSERT_TRUE(TOURN_build(cup(), description));
    EXPECT_TRUE(std::ranges::equal(svtmp.bytes(), saved));
    // The one record put in above is still there.
    EXPECT_EQ(KDDB_statscount(), 1);

    description.keepImage = false;
    ASSERT_TRUE(TOURN_create(cup(), description));
    // Clearing sets every byte to zero.
    EXPECT_TRUE(std::ranges::all_of(svtmp.bytes(), [](uint8_t byte) { return byte == 0; }));
    EXPECT_EQ(KDDB_statscount(), 0);
}

// The progress hook is the state's from the start; the creation hook replaces it once the tournament is created.
TEST_F(FootballData, TheCreationHookReplacesTheProgressHookAndWithoutEitherNothingIsCalled) {
    const TournDescription description = describeTournament(TournKind::CostaverdeLeague, {kKingsmere});
    // The counter is shared by the whole program, so it starts afresh here.
    hookCalls = 0;
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().hook, nullptr);
    // Nothing is compared after this call: the check is that a simulation runs to its end without
    // a hook.
    TOURN_simulaterest(cup());

    // Set before the tournament is created, since the new state takes the hook up as it is built.
    TOURN_setprogresshook(countHookCall);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().hook, countHookCall);
    TOURN_simulaterest(cup());
    EXPECT_GE(hookCalls, TOURN_fixturecount(cup())) << "once for every simulated fixture at least";

    TOURN_setcreatehook(otherHook);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().hook, otherHook);
    // The creation hook is still set at this point, so this shows that only TOURN_create installs
    // it and TOURN_build does not.
    ASSERT_TRUE(TOURN_build(cup(), description));
    EXPECT_EQ(cup().hook, countHookCall) << "a rebuild keeps the progress hook";
    // The setters take no tournament, so what they store outlives this one. Both are reset so that
    // later tests start without a hook, and the last create shows that nothing is left of them.
    TOURN_setcreatehook(nullptr);
    TOURN_setprogresshook(nullptr);
    ASSERT_TRUE(TOURN_create(cup(), description));
    EXPECT_EQ(cup().hook, nullptr);
}

// Redrawing swaps slots between random ties, as the open cup's first draw does, and notes the result in the save image.
TEST_F(FootballData, ARedrawSwapsBetweenTiesAndIsNotedInTheSaveImage) {
    // The first team of the first tie is in the first round for certain, so the check of the marks
    // below has a fixture to find.
    const TeamId user = KDDB_groupteams(kPairedCupFirstTie)[0];
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::PairedCup, {user})));
    // Taken after the create and before the redraw, because the redraw goes on from wherever
    // creating the cup left the generator.
    TournRandomState random = cup().random;
    const std::vector<std::vector<TeamId>> redrawn = afterTieSwaps(random, tiesOf(cup()));
    TOURN_shufflegroups(cup());
    EXPECT_EQ(cup().shuffleCount, 1);
    EXPECT_EQ(tiesOf(cup()), redrawn);
    // The expected generator stands just after the eighty draws of the swaps, so the image must
    // hold that state and not the one before the redraw.
    EXPECT_EQ(svtmp.shuffledRandom(), random);
    std::vector<TeamId> participants = svtmp.shuffledParticipants();
    // The stored list is cut to the 2 * 16 = 32 teams of the ties before it is compared.
    participants.resize(2 * kFirstRoundTies);
    EXPECT_EQ(participants, cup().participants);
    // The marks have to follow the user's team into its new tie and must not stay with the old
    // slot.
    for (const TournFixture& fixture : cup().competition.stage.fixtures) {
        EXPECT_EQ(fixture.user, fixture.home == user || fixture.away == user);
    }
    EXPECT_TRUE(cup().pots[0].empty() && cup().pots[1].empty()) << "a cup has no pots";

    // The super league's pots follow its groups as they are drawn again.
    ASSERT_TRUE(TOURN_create(cup(), describeTournament(TournKind::SuperLeague, {kKingsmere})));
    // After a redraw pot and group must agree place by place, not only in their members.
    TOURN_shufflegroups(cup());
    for (int pot = 0; pot < 2; ++pot) EXPECT_EQ(cup().pots[pot], TOURN_group(cup(), pot).teams) << pot;
}

// Freeing the tournament frees the statistics; a tournament's own list has room for a squad of every participant.
TEST_F(FootballData, TheTournamentsStatisticsListIsItsOwn) {
    // Freeing leaves a list without room, so the list has to be allocated and set up again, in
    // that order, before its capacity is checked below.
    TOURN_free();
    EXPECT_EQ(KDDB_statslist().capacity, 0);
    TOURN_alloc();
    TOURN_initstats();
    EXPECT_EQ(KDDB_statslist().capacity, 1000);
}
