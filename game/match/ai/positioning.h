// The actions of a player without the ball who keeps his place in the team's shape.
#pragma once

struct MatchPlayer;

void ACT_POSITION_handler(MatchPlayer& player);
