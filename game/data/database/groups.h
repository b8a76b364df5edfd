// The groups of the database: leagues, the list of national teams and the fields of the cups. A group holds either
// teams or further groups. Main thread only.
#pragma once

#include <optional>
#include <vector>

#include "game/data/database/record_layouts.h"

std::optional<KddbGroup> KDDB_getgroup(GroupId id);
GroupId KDDB_groupparent(GroupId id);
bool KDDB_grouphassubgroups(GroupId id);
bool KDDB_grouphasparent(GroupId id);

// The teams of a group and of all groups below it, in member order. No work list is touched.
std::vector<TeamId> KDDB_groupteams(GroupId id);

// These fill the group-id work list and return its count. With kNoGroupId the first lists every group, otherwise the
// groups below the given one, depth first.
int KDDB_listgroups(GroupId id = kNoGroupId);
int KDDB_listflaggedgroups();
