// "mltiplyr": connects this machine with others before a network match, by modem, local network or cable. On the
// network it hosts or joins a game, lists and ejects players, and lets the host start; leaving the screen with a game
// connected runs the start-up exchange. Main thread only, but for the two questions.
#pragma once

void MLT_register();
// Any thread may ask these: the network asks them with its lock held.
bool MLT_isactive();
bool MLT_isidle();  // open, and no start pending
