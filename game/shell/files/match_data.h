// The table through which a match loads everything but its sound and menus: folders, the files in them, and rows that
// name a whole file or one member of an archive. Modules that choose their files for each match write the names here
// before `MDATA_loadall`, and the names stay until they are written again. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/cmn/core/memory.h"

class ShapeFile;
class ShapeRecord;

enum class MatchFolder {
    Scene = 0,
    Stadiums = 1,
    Stadium = 2,
    SceneExtras = 3,
    PlayerModels = 4,
    PlayerTextures = 5,
    Simulation = 6,
    PauseArt = 7,
};

enum class MatchFile {
    RenderParameters = 0,
    StadiumModel = 1,
    StadiumShapes = 2,
    BoardsModel = 3,
    BoardShapes = 4,
    SecondBoardShapes = 5,
    PitchModel = 6,
    PitchShapes = 7,
    Turf = 8,
    NetShadowShapes = 9,
    MiscShapes = 10,
    PropModels = 11,
    PlayerModels = 12,
    PlayerLightMaps = 13,
    CommonTextures = 14,
    Skin = 15,
    HomeKit = 16,
    AwayKit = 17,
    HomeKeeperKit = 18,
    AwayKeeperKit = 19,
    RefereeKit = 20,
    StadiumPalette = 21,
    Formations = 22,
    Motions = 23,
    MoveTable = 24,
    Scenarios = 25,
    Trophy = 26,
    EraPalette = 27,
    BallShapes = 28,
    PopupShapes = 29,
    TeamFlags = 30,
    WeatherShapes = 31,
    PauseShapes = 32,
    Watermark = 33,
};

enum class MatchRow {
    RenderParameters = 0,
    StadiumModel = 1,
    StadiumShapes = 2,
    BoardsModel = 3,
    BoardShapes = 4,
    SecondBoardShapes = 5,
    PitchModel = 6,
    PitchShapes = 7,
    Net = 8,
    InnerNet = 9,
    CornerFlag = 10,
    Arrow = 11,
    ArrowShadow = 12,
    MiscShapes = 13,
    Turf = 14,
    NetShadowModel = 15,
    NetShadowShapes = 16,
    HighNumbers = 17,
    MediumNumbers = 18,
    LowNumbers = 19,
    SkinPalette = 20,
    StadiumPalette = 21,
    BallShapes = 22,
    PopupShapes = 23,
    TeamFlags = 24,
    WeatherShapes = 25,
    PauseShapes = 26,
    HighModel = 27,
    MediumModel = 28,
    LowModel = 29,
    LowestModel = 30,
    HighShadowModel = 31,
    MediumShadowModel = 32,
    HighLightMap = 33,
    MediumLightMap = 34,
    LowLightMap = 35,
    LowestLightMap = 36,
    Shorts = 37,
    Socks = 38,
    Boots = 39,
    HighFaces = 40,
    MediumFaces = 41,
    LowFaces = 42,
    KitRamps = 43,
    Skin = 44,
    HomeKit = 45,
    AwayKit = 46,
    HomeKeeperKit = 47,
    AwayKeeperKit = 48,
    RefereeKit = 49,
    Formations = 50,
    Motions = 51,
    MoveTable = 52,
    Scenarios = 53,
    TrophyModel = 54,
    TrophyShapes = 55,
    NetWithoutBack = 56,
    NetWithoutLeft = 57,
    NetWithoutRight = 58,
    InnerNetWithoutBack = 59,
    InnerNetWithoutLeft = 60,
    InnerNetWithoutRight = 61,
    EraPalette = 62,
    Watermark = 63,
    RenderParametersAgain = 64,
};

void MDATA_setfolder(MatchFolder folder, std::string_view name);
void MDATA_setname(MatchFile file, std::string_view name, std::optional<MatchFolder> folder = {});
void MDATA_setmember(MatchRow row, std::string_view member);

// A file that is missing ends the program; one without a name counts as loaded.
bool MDATA_load(MatchFile file, std::optional<MemType> type = {});
void MDATA_loadall();
void MDATA_free(MatchFile file);
void MDATA_freeall();

// The row's bytes in place, until its file is freed. Empty when the file is not loaded or has no such member.
std::span<uint8_t> MDATA_get(MatchRow row);

inline std::span<uint8_t> MDATA_getsized(MatchRow row) {
    return MDATA_get(row);
}

inline int32_t MDATA_size(const void* block) {
    return memblocksize(block);
}

// The row as a shape file, and its first shapes (null beyond its count). A row that is no sound shape file ends the
// program.
ShapeFile* MDATA_getparts(MatchRow row, std::span<ShapeRecord*> firstShapes = {});

// Ends the program with a message that names the row's file, for a loader that finds it damaged, and the row's member
// or else the given member of the file's archive, as "file|member".
void MDATA_reportdamaged(MatchRow row, std::string_view member = {});

std::string MDATA_packedname(std::string_view path, std::string_view extension);
