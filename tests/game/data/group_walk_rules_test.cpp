// The groups as a tree: a group holds teams or sub-groups, each sub-group names its parent, and the walks go depth
// first in member order. The expected walks are built here from the group records alone.
#include <algorithm>
#include <set>

#include "tests/game/data/football_data_test.h"

namespace {

using GroupWalk = FootballData;

std::vector<uint16_t> allGroups() {
    KDDB_listgroups();
    return KDDB_listids(KDDB_list(KddbListId::GroupIds));
}

// Each sub-group, then the groups below it.
void subGroupsOf(GroupId id, std::vector<uint16_t>& out) {
    const KddbGroup group = KDDB_getgroup(id).value();
    if (!group.hasSubgroups) {
        return;
    }
    for (uint16_t member : group.members()) {
        out.push_back(member);
        subGroupsOf(member, out);
    }
}

void teamsOf(GroupId id, std::vector<TeamId>& out) {
    const KddbGroup group = KDDB_getgroup(id).value();
    for (uint16_t member : group.members()) {
        if (group.hasSubgroups) {
            teamsOf(member, out);
        } else {
            out.push_back(member);
        }
    }
}

// A group whose sub-groups have sub-groups of their own.
std::optional<GroupId> twoLevelsDeep() {
    for (uint16_t id : allGroups()) {
        const KddbGroup group = KDDB_getgroup(id).value();
        if (group.hasSubgroups &&
            std::ranges::any_of(group.members(), [](uint16_t member) { return KDDB_grouphassubgroups(member); })) {
            return id;
        }
    }
    return std::nullopt;
}

TEST_F(GroupWalk, EverySubGroupNamesItsParent) {
    const std::vector<uint16_t> groups = allGroups();
    ASSERT_FALSE(groups.empty());
    int subGroups = 0;
    for (uint16_t id : groups) {
        SCOPED_TRACE(id);
        const KddbGroup group = KDDB_getgroup(id).value();
        EXPECT_EQ(group.id, id);
        EXPECT_EQ(KDDB_groupparent(id), group.parent);
        EXPECT_EQ(KDDB_grouphasparent(id), group.parent != kNoGroupId);
        EXPECT_EQ(KDDB_grouphassubgroups(id), group.hasSubgroups);
        for (uint16_t member : group.members()) {
            if (group.hasSubgroups) {
                ++subGroups;
                EXPECT_EQ(KDDB_groupparent(member), id) << "sub-group " << member;
            } else {
                EXPECT_TRUE(KDDB_getteaminfo(member).has_value()) << "team " << member;
            }
        }
    }
    EXPECT_GT(subGroups, 0);
}

TEST_F(GroupWalk, ListsEveryGroupOnceInTableOrder) {
    const int count = KDDB_listgroups();
    const std::vector<uint16_t> ids = KDDB_listids(KDDB_list(KddbListId::GroupIds));
    EXPECT_EQ(count, static_cast<int>(ids.size()));
    EXPECT_TRUE(std::ranges::is_sorted(ids)) << testing::PrintToString(ids);  // the table is kept in id order
    EXPECT_EQ(std::set<uint16_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_NE(std::ranges::find(ids, kNationalTeamsGroup), ids.end());
}

TEST_F(GroupWalk, WalksSubGroupsDepthFirstInMemberOrder) {
    // The shipped database nests groups one level only, so the order below a sub-group's own sub-groups is not
    // shown by it; a deeper group joins the rows when there is one.
    const std::optional<GroupId> deep = twoLevelsDeep();
    GroupId teamGroup = kNoGroupId;
    for (uint16_t id : allGroups()) {
        if (!KDDB_grouphassubgroups(id) && KDDB_getgroup(id)->memberCount > 0) {
            teamGroup = id;
            break;
        }
    }
    struct WalkCase {
        const char* name;
        GroupId id;
    };
    std::vector<WalkCase> cases = {
        {"the national teams", kNationalTeamsGroup},
        {"the champions' cup: ties and seeds", kChampionsCupGroup},
        {"the paired cup's first-round ties", kPairedCupGroup},
        {"a group of teams has no sub-groups", teamGroup},
    };
    if (deep) {
        cases.push_back({"a group two levels deep", *deep});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint16_t> wantedGroups;
        subGroupsOf(c.id, wantedGroups);
        std::vector<TeamId> wantedTeams;
        teamsOf(c.id, wantedTeams);
        // A walk fills the work list afresh: left over from the whole list before.
        KDDB_listgroups();
        EXPECT_EQ(KDDB_listgroups(c.id), static_cast<int>(wantedGroups.size()));
        EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::GroupIds)), wantedGroups);
        EXPECT_EQ(KDDB_groupteams(c.id), wantedTeams);
        EXPECT_FALSE(wantedTeams.empty());
    }
}

TEST_F(GroupWalk, AGroupNotInTheTableGivesNothing) {
    const std::vector<uint16_t> groups = allGroups();
    const uint16_t missing = static_cast<uint16_t>(groups.back() + 1);
    for (uint16_t id : {missing, uint16_t{0xFFFF}}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(KDDB_getgroup(id).has_value());
        KDDB_listgroups();
        EXPECT_EQ(KDDB_listgroups(id), 0);
        EXPECT_EQ(KDDB_list(KddbListId::GroupIds).count, 0);
        EXPECT_TRUE(KDDB_groupteams(id).empty());
        EXPECT_FALSE(KDDB_grouphasparent(id));
    }
}

}  // namespace
