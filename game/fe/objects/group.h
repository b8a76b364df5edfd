// A group is an invisible global object that stands for the objects of the top screen whose GROUPID names it. Given the
// focus, it passes it to the member that had it last.
#pragma once

struct FEObject;

// Does nothing for an object that belongs to no group.
void PGROUP_remember(const FEObject& member);
