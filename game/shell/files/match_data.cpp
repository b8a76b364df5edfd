/*
 * Loads, hands out and frees a match's data files through three linked tables. A row names a file
 * and perhaps a member in it, the file names its folder, and pathOf joins folder and name into the
 * path to load. Names and folders are set first, MDATA_loadall then reads the blocks, and
 * MDATA_get finds a row's bytes inside them on each call. The file entries own the blocks, so
 * freeing one ends every span taken from it.
 */
#include "game/shell/files/match_data.h"

#include <array>

#include "game/shell/files/whole_file.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/gfx/shape.h"

namespace {

struct MatchDataFile {
    MatchFolder folder;
    std::string name;  // empty until a module chooses one
    // Used when the caller of MDATA_load asks for no other type.
    MemType type = kMemLargest;
    bool packed = false;  // stored under the extension "PAK"
    std::span<uint8_t> data;
};

// Owns no bytes. Many rows can share one file, as the nets, flags and arrows share PropModels, and
// all of them go empty when it is freed.
struct MatchResourceRow {
    MatchFile file;
    std::string member;  // empty for the whole file
};

// Each array is in the order of its enumeration.
struct MatchData {
    // Scene and SceneExtras start with the same path but are separate entries, so MDATA_setfolder
    // can change one without the other.
    std::array<std::string, 8> folders = {
        "data\\be",      "data\\stadium",        "data\\stadium\\bord",
        "data\\be",      "data\\player\\models", "data\\player\\textures",
        "data\\cmn\\ai", "data\\beart\\global",
    };

    // Turf, Trophy, BallShapes and Watermark start without a name and are passed over by a load
    // until MDATA_setname gives them one.
    std::array<MatchDataFile, 34> files = {{
        {MatchFolder::SceneExtras, "rparms.dat"},
        {MatchFolder::Stadium, "stad___d.pc"},
        {MatchFolder::Stadium, "stad___f.fsh"},
        {MatchFolder::Stadiums, "adbd___d.pc"},
        {MatchFolder::Stadiums, "adboard.fsh"},
        {MatchFolder::Stadiums, "adboard2.fsh"},
        {MatchFolder::Stadiums, "pitch__d.pc"},
        {MatchFolder::Stadiums, "pitch.fsh"},
        {MatchFolder::Stadiums},
        {MatchFolder::SceneExtras, "netshado.fsh"},
        {MatchFolder::SceneExtras, "misc.fsh"},
        {MatchFolder::SceneExtras, "models2.pc", kMemHigh, true},
        {MatchFolder::PlayerModels, "hmlsh.big", kMemHigh},
        {MatchFolder::PlayerModels, "cmap.big"},
        {MatchFolder::PlayerTextures, "common.big"},
        {MatchFolder::PlayerTextures, "skin.fsh"},
        {MatchFolder::PlayerTextures, "pk001.fsh"},
        {MatchFolder::PlayerTextures, "pk002.fsh"},
        {MatchFolder::PlayerTextures, "gk01.fsh"},
        {MatchFolder::PlayerTextures, "gk02.fsh"},
        {MatchFolder::PlayerTextures, "rk02.fsh"},
        {MatchFolder::Stadiums, "palstad.fsh"},
        {MatchFolder::Simulation, "gen4tbls.t"},
        {MatchFolder::Simulation, "moai.viv"},
        {MatchFolder::Simulation, "aiseqs.tbi"},
        {MatchFolder::Simulation, "aiscript.viv"},
        {MatchFolder::PlayerModels},
        {MatchFolder::SceneExtras, "palera.fsh"},
        {MatchFolder::SceneExtras},
        {MatchFolder::SceneExtras, "popup.fsh"},
        {MatchFolder::PauseArt, "igsmflgs.fsh"},
        {MatchFolder::SceneExtras, "weather.fsh"},
        {MatchFolder::PauseArt, "pmglaven.fsh"},
        {MatchFolder::SceneExtras},
    }};

    // A row is found by its number alone, so a new one needs the same place here as in MatchRow.
    // Row 8, for example, is Net, which is the member "net.pc" of PropModels.
    std::array<MatchResourceRow, 65> rows = {{
        {MatchFile::RenderParameters},
        {MatchFile::StadiumModel},
        {MatchFile::StadiumShapes},
        {MatchFile::BoardsModel},
        {MatchFile::BoardShapes},
        {MatchFile::SecondBoardShapes},
        {MatchFile::PitchModel},
        {MatchFile::PitchShapes},
        {MatchFile::PropModels, "net.pc"},
        {MatchFile::PropModels, "innet.pc"},
        {MatchFile::PropModels, "cflag.pc"},
        {MatchFile::PropModels, "3darrow.pc"},
        {MatchFile::PropModels, "arroshad.pc"},
        {MatchFile::MiscShapes},
        {MatchFile::Turf},
        {MatchFile::PropModels, "netshado.pc"},
        {MatchFile::NetShadowShapes},
        {MatchFile::CommonTextures, "hjnum.fsh"},
        {MatchFile::CommonTextures, "mjnum.fsh"},
        {MatchFile::CommonTextures, "ljnum.fsh"},
        {MatchFile::CommonTextures, "skins.fsh"},
        {MatchFile::StadiumPalette},
        {MatchFile::BallShapes},
        {MatchFile::PopupShapes},
        {MatchFile::TeamFlags},
        {MatchFile::WeatherShapes},
        {MatchFile::PauseShapes},
        {MatchFile::PlayerModels, "hig.xxx"},
        {MatchFile::PlayerModels, "med.xxx"},
        {MatchFile::PlayerModels, "low.xxx"},
        {MatchFile::PlayerModels, "slo.xxx"},
        {MatchFile::PlayerModels, "shhig.xxx"},
        {MatchFile::PlayerModels, "shmed.xxx"},
        {MatchFile::PlayerLightMaps, "hig.lm"},
        {MatchFile::PlayerLightMaps, "med.lm"},
        {MatchFile::PlayerLightMaps, "low.lm"},
        {MatchFile::PlayerLightMaps, "slo.lm"},
        {MatchFile::CommonTextures, "shorts.fsh"},
        {MatchFile::CommonTextures, "socks.fsh"},
        {MatchFile::CommonTextures, "cleat.fsh"},
        {MatchFile::CommonTextures, "hfaces.fsh"},
        {MatchFile::CommonTextures, "mfaces.fsh"},
        {MatchFile::CommonTextures, "lfaces.fsh"},
        {MatchFile::CommonTextures, "paljer.fsh"},
        {MatchFile::Skin},
        {MatchFile::HomeKit},
        {MatchFile::AwayKit},
        {MatchFile::HomeKeeperKit},
        {MatchFile::AwayKeeperKit},
        {MatchFile::RefereeKit},
        {MatchFile::Formations},
        {MatchFile::Motions},
        {MatchFile::MoveTable},
        {MatchFile::Scenarios},
        {MatchFile::Trophy, "trophy.pc"},
        {MatchFile::Trophy, "trophy.fsh"},
        {MatchFile::PropModels, "net_b.pc"},
        {MatchFile::PropModels, "net_l.pc"},
        {MatchFile::PropModels, "net_r.pc"},
        {MatchFile::PropModels, "innet_b.pc"},
        {MatchFile::PropModels, "innet_l.pc"},
        {MatchFile::PropModels, "innet_r.pc"},
        {MatchFile::EraPalette},
        {MatchFile::Watermark},
        {MatchFile::RenderParameters},
    }};
} matchData;

MatchDataFile& entryOf(MatchFile file) {
    return matchData.files[static_cast<size_t>(file)];
}

MatchResourceRow& entryOf(MatchRow row) {
    return matchData.rows[static_cast<size_t>(row)];
}

std::string pathOf(const MatchDataFile& file) {
    // PropModels gives "data\be\models2.pc", and being packed it is looked for as
    // "data\be\models2.PAK".
    const std::string path = matchData.folders[static_cast<size_t>(file.folder)] + "\\" + file.name;
    return file.packed ? MDATA_packedname(path, "PAK") : path;
}

}  // namespace

void MDATA_setfolder(MatchFolder folder, std::string_view name) {
    // Affects every file of the folder, but only when its path is next built; blocks already
    // loaded stay.
    matchData.folders[static_cast<size_t>(folder)] = name;
}

void MDATA_setname(MatchFile file, std::string_view name, std::optional<MatchFolder> folder) {
    // Changes only the entry. The bytes of an earlier load stay in use until the next MDATA_load
    // or MDATA_free, and without a folder given the old one is kept.
    entryOf(file).name = name;
    if (folder) entryOf(file).folder = *folder;
}

void MDATA_setmember(MatchRow row, std::string_view member) {
    // Takes effect at the next MDATA_get, with no new load, as long as the archive holds the
    // member. An empty name makes the row stand for the whole file.
    entryOf(row).member = member;
}

bool MDATA_load(MatchFile file, std::optional<MemType> type) {
    MatchDataFile& entry = entryOf(file);
    if (entry.name.empty()) return true;
    // From here on, spans and shape pointers that were taken from this file's old block are no
    // longer valid.
    MDATA_free(file);  // a second load gives the first block back rather than lose it
    // The caller's memory type goes before the entry's own. Only packed entries are unpacked.
    entry.data = loadwholefile(pathOf(entry), type.value_or(entry.type), {.fatal = true, .unpack = entry.packed});
    return !entry.data.empty();
}

void MDATA_loadall() {
    // The results can be dropped, because a file that cannot be loaded is fatal in MDATA_load.
    for (size_t i = 0; i < matchData.files.size(); ++i) MDATA_load(static_cast<MatchFile>(i));
}

void MDATA_free(MatchFile file) {
    purgememadr(entryOf(file).data.data());
    // Forgetting the block makes MDATA_get return nothing instead of freed memory, and lets the
    // file be freed twice.
    entryOf(file).data = {};
}

void MDATA_freeall() {
    // Names, folders and members survive, so another MDATA_loadall reads the same set again.
    for (size_t i = 0; i < matchData.files.size(); ++i) MDATA_free(static_cast<MatchFile>(i));
}

std::span<uint8_t> MDATA_get(MatchRow row) {
    const MatchResourceRow& entry = entryOf(row);
    const std::span<uint8_t> file = entryOf(entry.file).data;
    // The member is searched for in the archive at each call, so a caller that needs it often does
    // better to keep the span while the file stays loaded.
    return entry.member.empty() ? file : writablebigentry(file, locatebigentrybynamequiet(file, entry.member));
}

ShapeFile* MDATA_getparts(MatchRow row, std::span<ShapeRecord*> firstShapes) {
    ShapeFile* const file = asShapeFile(MDATA_get(row));
    if (!file) MDATA_reportdamaged(row);
    int index = 0;
    // Every place in the span is written, with null when there is no shape file, so the caller
    // never reads an old pointer even if the report returns.
    for (ShapeRecord*& shape : firstShapes) shape = file ? getshape(file, index++) : nullptr;
    return file;
}

void MDATA_reportdamaged(MatchRow row, std::string_view member) {
    const MatchResourceRow& entry = entryOf(row);
    const std::string path = pathOf(entryOf(entry.file));
    // The row's own member wins over the argument, which counts only for rows that stand for a
    // whole file. The Net row is reported as "data\be\models2.PAK|net.pc".
    if (!entry.member.empty()) member = entry.member;
    reportloadfailure(member.empty() ? path : path + "|" + std::string(member));
}

std::string MDATA_packedname(std::string_view path, std::string_view extension) {
    // Keeps everything up to and including the last dot. The path must have one: without it rfind
    // gives npos, adding 1 makes 0, and only the extension would be left.
    return std::string(path.substr(0, path.rfind('.') + 1)) + std::string(extension);
}
