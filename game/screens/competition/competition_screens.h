// The screens of leagues and cups: the season menu, the creation of an own league or cup, the choice of teams, the
// group draws, the tables, the knock-out brackets and play-offs, the fixture list, the results grids and the charts of
// scorers and bookings. They read and move on the current tournament. Main thread only.
#pragma once

void registerCompetitionScreens();
