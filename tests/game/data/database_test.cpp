/*
 * Runs the database against the shipped images, against damaged copies of them and through edits,
 * transfers and saved sections. The lists behind KDDB_list are shared state: calls such as
 * KDDB_listgroups and KDDB_listnationalcandidates fill a work list that a later line reads, so the
 * order of calls within a test matters. Edits go in through the put functions and are read back
 * through the getters, which shows what the records kept rather than what was passed in. A few
 * small tests of scales, shirt numbers, name folding and bit planes need no image.
 */
#include <set>
#include <tuple>

#include "game/data/database/image_format.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/list_sections.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/record_layouts.h"
#include "game/data/database/team_sheets.h"
#include "game/data/tournament/team_strength.h"
#include "tests/game/data/football_data_test.h"
#include "tests/support/damaged_file.h"
#include "tests/support/recorded_reports.h"

using testing::ElementsAre;

namespace {

// Reads the file anew at each call, so a caller may change the bytes it gets without touching the
// next one's.
Bytes shipped(std::string_view name) {
    return readFileBytes(gameFolder() / "data/cmn/fe" / name);
}

// Binds the shipped images with one of them replaced, and uses the result.
StoredFormat imageFormat(std::string label, std::string file) {
    // The file name is captured by value because the loader is kept and runs after imageFormat has
    // returned.
    const auto load = [file](ByteSpan bytes) {
        const auto image = [&](std::string_view name) {
            // Only the named image takes the damaged bytes. The other two are the shipped ones, so
            // a refusal can only come from the damage.
            return name == file ? Bytes(bytes.begin(), bytes.end()) : shipped(name);
        };
        KDDB_initlists();
        // Refusing the damage is a valid outcome. An image that does bind has to stand up to the
        // reads below.
        if (!KDDB_bindimages(image("kddb.dbi"), image("kddb_eng.dbi"), image("kddbpeng.dbi"))) return false;
        // Walks every group and every team sheet, so that an offset or id changed by the damage is
        // followed and not merely accepted.
        for (const GroupId group : KDDB_listids(KDDB_list(KddbListId::Groups))) KDDB_listgroupteams(group);
        for (const TeamId team : KDDB_listids(KDDB_list(KddbListId::Teams))) KDDB_getteamsheet(team);
        return true;
    };
    return {std::move(label), [file] { return shipped(file); }, load};
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(DatabaseImages, DamagedFile,
                         testing::Values(imageFormat("Main", "kddb.dbi"), imageFormat("Language", "kddb_eng.dbi"),
                                         imageFormat("PlayerNames", "kddbpeng.dbi")),
                         storedFormatName);

TEST_F(FootballData, TheWorldHasTheGroupsThatTheGameReliesOnInEveryLanguage) {
    // Pairs of a group and its number of teams. Groups 0 and 19 are expected to give none, which
    // covers the zero result.
    std::vector<std::pair<GroupId, int>> sizes = {{284, 16}, {45, 32},  {197, 20}, {213, 2}, {228, 2},
                                                  {229, 8},  {233, 40}, {212, 2},  {249, 2}, {234, 32},
                                                  {232, 32}, {0, 0},    {19, 0}};
    for (const NationalLeague& league : kNationalLeagues) sizes.emplace_back(league.group, league.teams);
    // The sizes are asked for again after each switch, because changing the language must change
    // texts and not the make-up of the groups.
    for (int language = 0; language < kLanguageCount; ++language) {
        KDDB_setlanguage(static_cast<Language>(language));
        ASSERT_EQ(KDDB_language(), static_cast<Language>(language));
        for (const auto& [group, size] : sizes) EXPECT_EQ(KDDB_listgroupteams(group), size) << group;
        EXPECT_NE(KDLG_text(LangString::Versus), "");
    }
    // The generic groups are translated; the invented names of leagues stay as they are.
    const std::array<std::tuple<Language, std::string_view, std::string_view>, 3> generic = {{
        {Language::German, "Nationalmannschaften", "Rest der Welt"},
        {Language::French, "\xC9quipes nationales", "Reste du monde"},
        {Language::English, "National Teams", "Rest of the World"},
    }};
    // The order of the rows matters: English comes last and stays set for the league names
    // compared after the loop.
    for (const auto& [language, nations, others] : generic) {
        KDDB_setlanguage(language);
        EXPECT_EQ(KDDB_getgroup(kNationalTeamsGroup)->name.view(), nations);
        EXPECT_EQ(KDDB_getgroup(kOtherClubsGroup)->name.view(), others);
        EXPECT_EQ(KDDB_getgroup(kNationalLeagues[0].group)->name.view(), "Albrian Crown League");
    }
    for (const NationalLeague& league : kNationalLeagues) {
        EXPECT_EQ(KDDB_getgroup(league.group)->name.view(), KDLG_text(league.name));
    }
    // The count depends on the argument: 51 groups without one, 17 for kChampionsCupGroup.
    EXPECT_EQ(KDDB_listgroups(), 51);
    EXPECT_EQ(KDDB_listgroups(kChampionsCupGroup), 17);
    // Fills the GroupIds list that the loop below reads, so no other call that lists groups may
    // come between them.
    ASSERT_EQ(KDDB_listflaggedgroups(), 14);
    std::vector<TeamId> listed;
    for (const GroupId group : KDDB_listids(KDDB_list(KddbListId::GroupIds))) {
        std::ranges::copy(KDDB_groupteams(group), std::back_inserter(listed));
    }
    // The groups give their teams in their own order, so they are sorted to match the team table.
    // A team in two of the groups would show up twice and one in none would be missing; equality
    // rules out both.
    std::ranges::sort(listed);
    EXPECT_EQ(listed, KDDB_listids(KDDB_list(KddbListId::Teams)));
    EXPECT_EQ(listed.size(), 250u);
}

TEST_F(FootballData, StrongClubsHaveVisiblyBetterSquadsAndEveryNationHasPlayersToCallUp) {
    for (const TeamId id : KDDB_listids(KDDB_list(KddbListId::Teams))) {
        const KddbTeamInfo info = team(id);
        SCOPED_TRACE(info.fullName.view());
        EXPECT_EQ(info.squadCount, info.isClub ? 21 : 22);
        // A set drops duplicates, so equal sizes mean that no shirt number occurs twice. Only the
        // first squadCount entries are in use.
        EXPECT_EQ(std::set(info.shirtNumbers.begin(), info.shirtNumbers.begin() + info.squadCount).size(),
                  info.squadCount);
        if (info.isClub) {
            // The expected average rises by 1.6 for each point of strength. A strength of 5 asks
            // for 16 + 8 = 24, so anything from 21.5 to 26.5 passes.
            EXPECT_NEAR(info.averages.overall, 16 + 1.6 * TOURN_teamstrength(id), 2.5);
        } else {
            EXPECT_GT(KDDB_listnationalcandidates(id), 5);
        }
    }
}

TEST_F(FootballData, AMissingOrForeignFileEndsTheGameWithItsName) {
    // The real path has to be resolved before data is removed, as the relative one leads nowhere
    // afterwards. The removal takes away a link and not the files behind it: remove fails on a
    // folder that is not empty.
    const std::filesystem::path built = std::filesystem::canonical("data/cmn/fe");
    std::filesystem::remove("data");
    // Each file replaced, emptied or cut to half; the names of the images bound together must not blame each other.
    enum class Damage { Foreign, Empty, Cut };
    const std::pair<std::string, Damage> cases[] = {{"kddb.dbi", Damage::Foreign},
                                                    {"kddb_swe.dbi", Damage::Empty},
                                                    {"kdeng.bin", Damage::Foreign},
                                                    {"kddb_eng.dbi", Damage::Cut},
                                                    {"kddbpeng.dbi", Damage::Cut}};
    for (const auto& [name, damage] : cases) {
        // All files are copied again for each case, which undoes the damage of the case before.
        for (const auto& file : std::filesystem::directory_iterator(built)) {
            writeFileBytes("data/cmn/fe" / file.path().filename(), readFileBytes(file));
        }
        Bytes bytes = readFileBytes(built / name);
        // A cut keeps the first half. The other two start from nothing, and Foreign then gets a
        // text that opens with the right tag but has letters where the version belongs.
        bytes.resize(damage == Damage::Cut ? bytes.size() / 2 : 0);
        if (damage == Damage::Foreign) {
            const ByteSpan foreign = asBytes("KDDB but not ours");
            bytes.assign(foreign.begin(), foreign.end());
        }
        writeFileBytes("data/cmn/fe/" + name, bytes);
        RecordedReports reports;
        // English is loaded in every case, yet damage to kddb_swe.dbi has to be reported too, and
        // under its own name.
        KDDB_loadimages(Language::English);
        EXPECT_TRUE(reports.take(name));
    }
}

// A squad that names a player whom the player table lacks makes the main image damaged, be it the first team's or the
// last team's.
TEST(DatabaseImages, ASquadThatNamesAMissingPlayerDamagesTheMainImage) {
    // Reads four bytes, lowest first, as the images store their numbers.
    const auto u32At = [](const Bytes& bytes, size_t at) {
        return static_cast<uint32_t>(bytes[at]) | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    const Bytes language = shipped("kddb_eng.dbi");
    const Bytes playerNames = shipped("kddbpeng.dbi");
    for (const bool lastTeam : {false, true}) {
        SCOPED_TRACE(lastTeam ? "the last team" : "the first team");
        Bytes main = shipped("kddb.dbi");
        // The images have to be faultless before the change, or the fault found below could have
        // another cause.
        ASSERT_EQ(KDDB_imagefault(main, language, playerNames), KddbImageFault::None);
        // Section 1 of the main image is the team table. Its first word is the count, and the
        // records start after the section header, so the last team is count - 1 records further
        // on.
        const size_t teams = u32At(main, kKddbSectionOffsetsAt + sizeof(uint32_t) * 1);
        const uint32_t count = u32At(main, teams);
        const size_t team = teams + kKddbSectionHeaderSize + (lastTeam ? count - 1 : 0) * kImageTeamSize;
        constexpr size_t kFirstSquadId = 28;
        // An id with all its bits set stands for no player in the table, whatever part of the two
        // bytes the field uses.
        main[team + kFirstSquadId] = main[team + kFirstSquadId + 1] = 0xFF;
        EXPECT_EQ(KDDB_imagefault(main, language, playerNames), KddbImageFault::Main);
    }
}

// Only here: an assign of more ids than a work list holds gives the count it kept, not the count it was given.
TEST(RecordList, AnAssignBeyondItsCapacityCountsOnlyTheIdsItKept) {
    KddbList ids = makeKddbList(KddbListType::Ids, 2);
    EXPECT_EQ(KDDB_listassign(ids, std::array<uint16_t, 3>{7, 8, 9}), 2);
}

TEST(DatabaseScales, ConvertMoneyAndRatingsWithoutOverflow) {
    EXPECT_EQ(KDDB_convertmoney(1000, Language::Dutch), 3152);
    EXPECT_EQ(KDDB_convertmoney(1000, Language::English), 1000);
    // This result is above 2147483647, the most that 32 bits with a sign can hold.
    EXPECT_EQ(KDDB_convertmoney(1000000, Language::Italian), 2760000000);
    // 131000 is the highest balance a team can show. At exactly 237.9 the result would be
    // 31164900; the rate used is a little lower and gives one less.
    EXPECT_EQ(KDDB_convertmoney(131000, Language::Spanish), 31164899);
    // Neighbouring skills lie more than four rating points apart, so rounding never merges two of
    // them and the way back is exact.
    for (int skill = 0; skill <= 15; ++skill) EXPECT_EQ(KDDB_ratingtoskill(KDDB_skilltorating(skill)), skill);
    EXPECT_EQ(KDDB_skilltorating(15), 99);
    // A rating below 35, the lowest that a skill gives, ends at skill 0 and does not go negative.
    EXPECT_EQ(KDDB_ratingtoskill(10), 0);
}

// The kit clamps are player_records_rules_test.cpp's; only here: money clamped to its top, as the balance shows, the
// other kit left alone, and a rename taking the short name and name id of the club whose name it took.
TEST_F(FootballData, ATeamEditIsClampedAndTakesTheNameIdOfTheNameItTook) {
    KddbTeamInfo edited = team(kKingsmere);
    edited.money = 200000;
    // Two values are out of range: 60 comes back as 49 and 30 as 22. The others are within their
    // limits and have to survive unchanged.
    edited.awayKit = {60, {1, 2, 30}, 4, {5, 6}, 3, {7, 8}};
    ASSERT_TRUE(KDDB_putteaminfo(edited, kKingsmere));
    EXPECT_EQ(team(kKingsmere).awayKit, (TeamKit{49, {1, 2, 22}, 4, {5, 6}, 3, {7, 8}}));
    EXPECT_EQ(team(kKingsmere).homeKit, edited.homeKit);
    EXPECT_EQ(team(kKingsmere).balance, 131000);
    EXPECT_EQ(team(kKingsmere).nameId, kKingsmere);
    edited.fullName.assign("harrowgate City");
    KDDB_putteaminfo(edited, kKingsmere);
    // The short name is the first five letters of the new name, with its small h kept. The name id
    // is compared only after KDDB_teamidbyname has run on this copy.
    KddbTeamInfo renamed = team(kKingsmere);
    EXPECT_EQ(renamed.shortName.view(), "harro");
    EXPECT_TRUE(KDDB_teamidbyname(renamed));
    EXPECT_EQ(renamed.nameId, kHarrowgate);
}

// An edit keeps only as much of a name as its record holds. A long shipped name saved as it stands, and so cut, is no
// new name; a change within the part that is kept is one.
TEST_F(FootballData, AnEditedPlayerIsRenamedOnlyByAChangeWithinTheStoredName) {
    // One byte of the stored field is left for the zero that ends the name.
    constexpr size_t kStoredLength = kCustomPlayerNameSize - 1;
    // No shipped name is that long, so one name runs on into the next: the names image is read at each entry's offset.
    Bytes names = shipped("kddbpeng.dbi");
    const std::vector<std::string>& shippedNames = KDDB_image().playerNames;
    int position = 0;
    // Looks for two neighbouring names that are too long together for the record. Names of 9 and 8
    // letters, for example, give 9 + 1 + 8 = 18 characters once the zero between them becomes a
    // space.
    for (; position + 1 < std::ssize(shippedNames); ++position) {
        const std::string pair = shippedNames[position] + '\0' + shippedNames[position + 1] + '\0';
        if (shippedNames[position].size() + 1 + shippedNames[position + 1].size() <= kStoredLength) continue;
        // The search runs over the raw bytes, because the two names have to lie next to each other
        // in the file for the joined name to run on.
        const auto found = std::ranges::search(names, pair);
        if (found.empty()) continue;
        *(found.begin() + std::ssize(shippedNames[position])) = ' ';
        break;
    }
    // Fails here if no pair was found, since the rest would then test a name that fits.
    ASSERT_LT(position + 1, std::ssize(shippedNames));
    KDDB_initlists();
    ASSERT_TRUE(KDDB_bindimages(shipped("kddb.dbi"), shipped("kddb_eng.dbi"), names));
    // Names and players share one order, so the place of the name is also the place of its player
    // in the table.
    const PlayerId id = KDDB_listid(KDDB_list(KddbListId::Players), position);
    const KddbPlayerInfo longNamed = *KDDB_getimageplayer(id);
    const std::string name(longNamed.name.view());
    ASSERT_GT(name.size(), kStoredLength);

    // Swaps one letter for an x, or for a y where an x stands already, so the result always
    // differs from the name.
    const auto withLetter = [&](size_t place) {
        std::string changed = name;
        changed[place] = changed[place] == 'x' ? 'y' : 'x';
        return changed;
    };
    const struct {
        const char* label;
        std::string name;
        bool renamed;
    } cases[] = {
        {"saved as shipped", name, false},
        {"cut to what is stored", name.substr(0, kStoredLength), false},
        {"the last letter stored changed", withLetter(kStoredLength - 1), true},
        {"the first letter changed", withLetter(0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the edit of the case before, so that each one is compared with the player as the
        // image has him.
        KDDB_listclear(KDDB_list(KddbListId::CustomPlayers));
        KddbPlayerInfo edited = longNamed;
        edited.name.assign(c.name);
        ASSERT_TRUE(KDDB_putplayer(edited, id));
        const KddbPlayerInfo stored = *KDDB_getplayer(id);
        EXPECT_EQ(stored.name.view(), c.name.substr(0, kStoredLength));
        // A real rename cuts the tie to the shipped name: the name id becomes kNoPlayerId and the
        // initial a blank. Otherwise both stay as they were.
        EXPECT_EQ(stored.nameId, c.renamed ? kNoPlayerId : id);
        EXPECT_EQ(stored.initial, c.renamed ? ' ' : longNamed.initial);
    }
}

// With the index as without it, every player of the table is found at his own place, and no other id is found.
TEST_F(FootballData, ThePlayerIndexFindsThePlayersOfTheTableAndNoOther) {
    const std::vector<PlayerId> ids = KDDB_listids(KDDB_list(KddbListId::Players));
    const std::set<PlayerId> inTable(ids.begin(), ids.end());
    // The set decides below which ids must be found, so the id that stands for no player must not
    // be in it.
    ASSERT_FALSE(inTable.contains(kNoPlayerId));
    // The search without the index has to come first, as the index stays in use once it is built.
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "indexed" : "searched");
        if (indexed) KDDB_buildplayerindex();
        // The player field has 14 bits, so this tries all 16384 values it can hold.
        for (int id = 0; id < 1 << 14; ++id) {
            const auto player = static_cast<PlayerId>(id);
            ASSERT_EQ(KDDB_playerexists(player), inTable.contains(player)) << id;
            if (inTable.contains(player)) {
                ASSERT_EQ(KDDB_getimageplayer(player)->id, player);
            }
        }
        // Ids that the player field cannot hold are nobody's, whether the index has room for them or not.
        for (const PlayerId beyond : {PlayerId{1 << 14}, PlayerId{1 << 14 | 1}, PlayerId{0xffff}}) {
            EXPECT_FALSE(KDDB_playerexists(beyond)) << beyond;
            EXPECT_FALSE(KDDB_getimageplayer(beyond).has_value()) << beyond;
        }
    }
    // The index is shared state and would otherwise still be there for the next test.
    KDDB_freeplayerindex();
}

TEST(ShirtNumbers, ATakenNumberGivesWayToOneThatSuitsThePosition) {
    // Each number given is noted in used, so the results depend on the order of the calls: the
    // second request for 1 gets 12 because the first one took it.
    UsedShirtNumbers used;
    EXPECT_EQ(KDDB_assignnumber(1, 0, used), 1);
    EXPECT_EQ(KDDB_assignnumber(1, 0, used), 12);
    EXPECT_EQ(KDDB_assignnumber(255, 4, used), 2);
    EXPECT_EQ(KDDB_assignnumber(0, 9, used), 6);
    EXPECT_EQ(KDDB_assignnumber(0, 3, used), 9);
}

TEST_F(FootballData, NamesSortWithTheirFirstLetterFolded) {
    const std::vector<TeamId> teams = KDDB_groupteams(kAlbria);
    const char* names[] = {"Fen", "\xC9toile", "delta", "Eagle"};
    // Folded, the names compare as Fen, Etoile, Delta and Eagle, so the sorted order is teams 2,
    // 3, 1, 0. Compared by plain bytes, the small d and the accented E would come last.
    for (int index = 0; index < 4; ++index) {
        KddbTeamInfo edited = team(teams[index]);
        edited.fullName.assign(names[index]);
        KDDB_putteaminfo(edited, teams[index]);
    }
    // Fills TeamIds with the edited teams, which are just these four; the sort then works on that
    // list in place.
    KDDB_listcustomteams();
    KDDB_listsort(KDDB_list(KddbListId::TeamIds), KddbSortKind::Name);
    EXPECT_THAT(KDDB_listids(KDDB_list(KddbListId::TeamIds)), ElementsAre(teams[2], teams[3], teams[1], teams[0]));
}

// Only a name's first letter is folded: lower case to upper, and each accented letter of the code page to its plain
// one.
TEST(Collation, FoldsTheFirstLetterAndNoOther) {
    std::array<char, 256> folded{};
    // Starts with every code standing for itself, so a code that no fold below names, such as 216,
    // is expected to stay.
    for (int code = 0; code < 256; ++code) folded[code] = static_cast<char>(code);
    for (int code = 'a'; code <= 'z'; ++code) folded[code] = static_cast<char>(code - 'a' + 'A');
    const struct {
        int first, last;
        char letter;
    } kFolds[] = {{192, 198, 'A'}, {224, 230, 'A'}, {199, 199, 'C'}, {231, 231, 'C'}, {200, 203, 'E'}, {232, 235, 'E'},
                  {204, 207, 'I'}, {236, 239, 'I'}, {208, 208, 'O'}, {210, 214, 'O'}, {240, 240, 'O'}, {242, 246, 'O'},
                  {209, 209, 'N'}, {241, 241, 'N'}, {217, 220, 'U'}, {249, 252, 'U'}, {221, 221, 'Y'}, {253, 253, 'Y'},
                  {223, 223, 'S'}, {138, 138, 'S'}, {152, 152, 'S'}, {140, 140, 'O'}, {148, 148, 'O'}, {153, 153, 'O'},
                  {156, 156, 'O'}, {143, 143, 'Y'}, {159, 159, 'Y'}};
    for (const auto& fold : kFolds) {
        for (int code = fold.first; code <= fold.last; ++code) folded[code] = fold.letter;
    }
    for (int code = 1; code < 256; ++code) {
        const char letter = static_cast<char>(code);
        // The same letter twice shows both halves of the rule: 0xE9 0xE9 becomes E 0xE9. The
        // braces matter, since round brackets would read the first value as a length.
        EXPECT_EQ(collatedName(std::string{letter, letter}), (std::string{folded[code], letter})) << code;
    }
}

TEST_F(FootballData, AChainOfTransfersIsOneWordAndComingHomeIsNone) {
    const PlayerId player = reserveOf(kKingsmere);
    const KddbTeamInfo before = team(kKingsmere);
    // Statistics are stored before the moves to show that their team follows the player.
    KddbPlayerStats stats{.team = kKingsmere, .goals = 3};
    KDDB_putplayerstats(stats, player);
    ASSERT_TRUE(KDDB_transferplayer(player, kKingsmere, kHarrowgate));
    ASSERT_TRUE(KDDB_transferplayer(player, kHarrowgate, kValdoro));
    // The second move changes the record of the first instead of adding one.
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 1);
    EXPECT_TRUE(KDDB_insquad(player, kValdoro));
    EXPECT_FALSE(KDDB_insquad(player, kKingsmere) || KDDB_insquad(player, kHarrowgate));
    EXPECT_EQ(KDDB_getplayerstats(player).team, kValdoro);
    // The first club is paid the player's value once; the second sale does not touch its balance.
    EXPECT_EQ(team(kKingsmere).balance, before.balance + KDDB_playervalue(player));
    ASSERT_TRUE(KDDB_transferplayer(player, kValdoro, kKingsmere));
    // A player back at his first club needs no record, so it is removed, and the squad is again
    // the same in content and order.
    EXPECT_EQ(KDDB_list(KddbListId::Transfers).count, 0);
    EXPECT_EQ(team(kKingsmere).squad, before.squad);
}

TEST_F(FootballData, TransfersThatBreakARuleAreRefusedWithItsCode) {
    using enum TransferVerdict;
    const TeamId weak = KDDB_groupteams(kAlbria).back();
    const PlayerId international = reserveOf(kAlbriaNationalTeam);
    // Fills PlayerIds with the players this nation may call up; the next line takes the first of
    // them.
    KDDB_listnationalcandidates(kAlbriaNationalTeam);
    const PlayerId countryman = KDDB_listid(KDDB_list(KddbListId::PlayerIds), 0);
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam), Allowed);
    EXPECT_EQ(KDDB_checktransfer(countryman, kNoTeamId, kAlbriaNationalTeam + 1), Refused);
    // A national player may be released to no team but not moved to a club. For a club's player
    // the release itself is refused.
    EXPECT_EQ(KDDB_checktransfer(international, kAlbriaNationalTeam, kNoTeamId), Allowed);
    EXPECT_EQ(KDDB_checktransfer(international, kAlbriaNationalTeam, weak), Refused);
    EXPECT_EQ(KDDB_checktransfer(reserveOf(weak), weak, kNoTeamId), Refused);
    EXPECT_EQ(KDDB_checktransfer(reserveOf(weak), weak, 999), Refused);
    EXPECT_EQ(KDDB_checktransfer(team(kHarrowgate).squad[9], kHarrowgate, weak), TooExpensive);
    while (team(kKingsmere).squadCount < 25) ASSERT_TRUE(KDDB_transferplayer(reserveOf(weak), weak, kKingsmere));
    // Clubs start with 21 players, so filling this squad to 25 took four from the weak club and
    // left it 17. One more sale brings it to 16, where the next is refused as too small.
    EXPECT_EQ(KDDB_checktransfer(reserveOf(weak), weak, kKingsmere), SquadFull);
    EXPECT_TRUE(KDDB_transferplayer(reserveOf(weak), weak, kValdoro));
    EXPECT_EQ(KDDB_checktransfer(reserveOf(weak), weak, kValdoro), SquadTooSmall);

    // Listed limits the section to the teams in TeamIds. Of the five transfers only the one to
    // this club counts: 4 bytes for the list's word and 4 for the record make 8.
    KDDB_listassign(KDDB_list(KddbListId::TeamIds), std::array{kValdoro});
    EXPECT_EQ(KDDB_dumpsize(KddbListId::Transfers, KddbSelection::Listed), 8u);
}

// Only here: a section saved for a whole league's teams gives back the squad's last player with every bit of his goals.
TEST_F(FootballData, StatisticsComeBackFromASectionOfAWholeLeaguesTeams) {
    KddbPlayerStats stats{
        .team = kKingsmere, .goals = 3000, .yellowCards = 2, .redCards = 1, .suspension = 1, .injury = 9};
    const PlayerId player = reserveOf(kKingsmere);
    ASSERT_TRUE(KDDB_putplayerstats(stats, player));
    // The 3000 goals are held at 2047, the largest number of eleven bits. All its bits are set, so
    // losing any one of them on the way through the section would show.
    const KddbPlayerStats expected{player, kKingsmere, 2047, 4, 2, 1, false, 1, 3};

    // KDDB_savestats takes no teams as an argument and works from those listed here, so this call
    // has to come first.
    KDDB_listgroupteams(kAlbria);
    const Bytes section = KDDB_savestats();
    ByteReader in(section);
    ASSERT_TRUE(KDDB_loadstats(in));
    EXPECT_EQ(KDDB_getplayerstats(player), expected);
}

TEST(ListSections, BitPlanesTakeEveryRecordsFirstBitFirst) {
    // Two records of two bytes, 80 01 and 80 00. Both first bits are set and open the planes as
    // 11, giving 0xC0; of the last bits only the first record's is set, so the planes end in 10,
    // giving 0x02.
    const Bytes records = {0x80, 0x01, 0x80, 0x00};
    const Bytes planes = KDDB_bitplanes(records, 2, BitPlaneDirection::Encode);
    EXPECT_THAT(planes, ElementsAre(0xc0, 0, 0, 0x02));
    EXPECT_EQ(KDDB_bitplanes(planes, 2, BitPlaneDirection::Decode), records);
}
