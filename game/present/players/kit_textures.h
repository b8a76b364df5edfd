// The texture slots that dress the figures: one for bare skin and gloves, one for each kit, and five of each figure's
// own for his face, his back and all that he shows from afar. Main thread only.
#pragma once

#include <string>

#include "game/present/players/figure_records.h"

enum class KitFileType { Outfield, Keeper, Referee };

std::string R3DPLYR_kitfilename(int32_t number, KitFileType type);
void R3DPLYR_setkitfiles();
MatchRow kitRowOfFigure(int figure);

// The 8-bit picture of that name. A file without it ends the program.
ShapeRecord& figurePicture(MatchRow row, std::string_view name);
void R3DPLYR_mirrorshape(ShapeRecord& shape);
void mirrorShirtFronts(MatchRow kit);

void R3DPLYR_makepersonal();
// After R3DPLYR_makepersonal in a match.
void R3DPLYR_maketextures(FigureUse use);
void forgetKitTextures();
// Gives the slots that cannot change their palette for each figure that of their owner, at their next upload.
void lendColourTablesToTextures();

// Also lays them out.
void R3DPLYR_uploadpersonal();
void R3DPLYR_uploadplayers();
void R3DPLYR_uploadkits();

// The slots in which a figure's pictures are looked up.
using FigureTextureSet = std::array<int32_t, 2 + std::tuple_size_v<PersonalTextures>>;
FigureTextureSet R3DPLYR_playertextures(int figure);
FigureTextureSet viewerTextureSet(const PersonalTextures& personal);
void R3DPLYR_bindplayer(int figure);
