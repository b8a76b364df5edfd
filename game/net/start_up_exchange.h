// Gives every machine the master's seed, match set-up, options and database changes and everybody's names, and compares
// the programs' versions. Private to this folder; main thread only.
#pragma once

void runStartUpExchange();
