// What the program knows of each stadium, for the ground's own modules. Main thread only.
#pragma once

#include <string_view>

#include "game/present/ground/stadium.h"

struct StadiumRecord {
    std::string_view code;  // names its folder and files
    StadiumType type = StadiumType::CornerTunnel;
    float scale = 415;  // world units to a unit of the stadium's and the boards' models
    float pitchScale = 415;
    bool hasGoals = true;
    bool hasBoards = true;
    GroundSize ground = {9200, 11600};
    int32_t attribute = 0;
    // Of the cells of its shape file, so many go into an opaque texture and the next into one with alpha.
    int32_t opaqueCells = 0;
    int32_t alphaCells = 3;
};

// Of the chosen stadium, or of the first while there is none.
const StadiumRecord& currentStadiumRecord();
void forgetStadiumChoice();

// A match on open grass, without stadium or boards.
bool isSpecialMatch();
