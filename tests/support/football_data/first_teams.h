// The first teams of the database, for cases that need a competition of a given size and care not which clubs.
#pragma once

#include "game/data/tournament/description.h"

// Fills the competition's teams, after any it holds, with the first teams of the database in id order, up to count.
void addFirstTeams(TournDescription& description, int count);
