/*
 * Answers questions about the tree of groups in the bound image, finding a group by id and walking
 * down through its members. The two list functions overwrite the same shared work list, so the ids
 * of one call last only until the next.
 */
#include "game/data/database/groups.h"

#include "game/data/database/database.h"
#include "game/data/database/image_tables.h"

namespace {

// The pointer goes into the bound image, so it must not be kept across KDDB_bindimages. The
// position found in the table also serves as the index into the image's groups, which relies on
// both having the same order.
const KddbGroup* findGroup(GroupId id) {
    const std::optional<int> position = KDDB_listfind(KDDB_list(KddbListId::Groups), id);
    return position ? &KDDB_image().groups[*position] : nullptr;
}

// Each group is taken once, so the walk ends even if an image makes a group its own member.
void collectDepthFirst(GroupId id, std::vector<const KddbGroup*>& found) {
    const KddbGroup* group = findGroup(id);
    if (!group || std::ranges::find(found, group) != found.end()) return;
    found.push_back(group);
    // The members of a group without subgroups are team ids, which must not be looked up as
    // groups.
    if (!group->hasSubgroups) return;
    for (const GroupId member : group->members()) collectDepthFirst(member, found);
}

std::vector<const KddbGroup*> groupAndBelow(GroupId id) {
    std::vector<const KddbGroup*> found;
    collectDepthFirst(id, found);
    return found;
}

}  // namespace

std::optional<KddbGroup> KDDB_getgroup(GroupId id) {
    const KddbGroup* group = findGroup(id);
    return group ? std::optional(*group) : std::nullopt;
}

GroupId KDDB_groupparent(GroupId id) {
    const KddbGroup* group = findGroup(id);
    // An unknown id gives the same answer as a group without a parent.
    return group ? group->parent : kNoGroupId;
}

bool KDDB_grouphassubgroups(GroupId id) {
    const KddbGroup* group = findGroup(id);
    return group && group->hasSubgroups;
}

bool KDDB_grouphasparent(GroupId id) {
    return KDDB_groupparent(id) != kNoGroupId;
}

std::vector<TeamId> KDDB_groupteams(GroupId id) {
    std::vector<TeamId> teams;
    for (const KddbGroup* group : groupAndBelow(id)) {
        // A team that belongs to two of these groups appears twice.
        if (!group->hasSubgroups) std::ranges::copy(group->members(), std::back_inserter(teams));
    }
    return teams;
}

int KDDB_listgroups(GroupId id) {
    KddbList& ids = KDDB_list(KddbListId::GroupIds);
    if (id == kNoGroupId) return KDDB_listassign(ids, KDDB_listids(KDDB_list(KddbListId::Groups)));
    KDDB_listclear(ids);
    for (const KddbGroup* group : groupAndBelow(id)) {
        // The walk starts with the given group itself, which is not below itself and is left out.
        if (group->id != id) KDDB_listpush(ids, group->id);
    }
    return ids.count;
}

int KDDB_listflaggedgroups() {
    KddbList& ids = KDDB_list(KddbListId::GroupIds);
    KDDB_listclear(ids);
    for (const KddbGroup& group : KDDB_image().groups) {
        if (group.listed) KDDB_listpush(ids, group.id);
    }
    return ids.count;
}
