/*
 * Keeps the chosen stadium with its kind and variant, and turns that choice into the file names
 * that the loaders read later. A request is clamped, then overruled by the match type and the
 * options, then stored, and the names are built from the stored choice. The other queries look up
 * the record of that same choice, so they answer for the first stadium until one is set.
 */
#include <algorithm>
#include <array>
#include <string>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/engine.h"
#include "game/present/ground/stadium_record.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/render_path.h"

namespace {

constexpr StadiumType kSideTunnel = StadiumType::SideTunnel;

// Indexed by stadium number, with the practice ground last, at 19. Entries may share a code and
// with it their files, as 0, 7, 8 and 14 do. Fields left out take the defaults of StadiumRecord.
constexpr std::array<StadiumRecord, kStadiumCount> kStadiums = {{
    {"gen1"},
    {"manc"},
    {"gen6", kSideTunnel},
    {"mila"},
    {"gen5"},
    {"gen3"},
    {"muni"},
    {"gen1"},
    {"gen1"},
    {"gen5"},
    {"gen4"},
    {"pari"},
    {"gen3"},
    {"gen4"},
    {"gen1"},
    {"gen2", kSideTunnel},
    {"gen3"},
    {"gen2", kSideTunnel},
    {"gen2", kSideTunnel},
    {"prac"},
}};

// Indexed by kind. The change from d to n must stay at kNightStadiumKind, or the files would
// disagree with isNight.
constexpr std::string_view kKindLetters = "ddnn";
constexpr std::string_view kWeatherLetters = "chrsw";
constexpr int32_t kDayKind = 1;
constexpr int32_t kForcedKind = 3;
constexpr int32_t kForcedVariant = 1;

constexpr Vec3 kSideTunnelMouth = {2364, 0, 0};
constexpr Vec3 kCornerTunnelMouth = {2103, 0, -3169};

StadiumChoice chosen;

StadiumChoice withForcedConditions(StadiumChoice choice) {
    if (matchsettings.gametype == GameType::Training) choice.stadium = kPracticeGround;
    if (OPTIONS_inforce().specialFlags & kOptionForcedConditions) {
        choice.kind = kForcedKind;
        choice.variant = kForcedVariant;
    }
    // Comes last, because the lines above can bring in both the practice ground and a night kind.
    // Training under forced conditions goes from kind 3 back to 1, but keeps variant 1.
    if (choice.stadium == kPracticeGround) choice.kind = std::min(choice.kind, kDayKind);
    return choice;
}

// Indexes the letters with the stored choice, which must already be in range. Stadium 2, kind 2
// and variant 1 on ordinary hardware give gen6___n.pc, gen6__hf.fsh, pitch__n.pc, pitch_hn.fsh,
// adbd__sn.pc and adboardh.fsh.
void nameFiles(const StadiumRecord& record) {
    const std::string code(record.code);
    const char kind = kKindLetters[chosen.kind];
    const char weather = kWeatherLetters[chosen.variant];
    const char hardware = R3D_ishardware() ? 'h' : '_';
    const char resolution = R3D_cardtype() == CardType::ThreeDfxHighResolution ? 'm' : '_';
    const char boards = record.type == StadiumType::SideTunnel ? 's' : '_';

    MDATA_setfolder(MatchFolder::Stadium, "data\\stadium\\" + code);
    MDATA_setname(MatchFile::StadiumModel, code + "___" + kind + ".pc", MatchFolder::Stadium);
    MDATA_setname(MatchFile::StadiumShapes, code + "__" + hardware + "f.fsh", MatchFolder::Stadium);
    MDATA_setname(MatchFile::PitchModel, std::string("pitch__") + kind + ".pc", MatchFolder::Stadiums);
    MDATA_setname(MatchFile::PitchShapes, std::string("pitch") + resolution + weather + kind + ".fsh",
                  MatchFolder::Stadiums);
    MDATA_setname(MatchFile::BoardsModel, std::string("adbd__") + boards + kind + ".pc", MatchFolder::Stadiums);
    MDATA_setname(MatchFile::BoardShapes, R3D_ishardware() ? "adboardh.fsh" : "adboard.fsh", MatchFolder::Stadiums);
}

}  // namespace

const StadiumRecord& currentStadiumRecord() {
    return kStadiums[std::max(chosen.stadium, 0)];
}

void forgetStadiumChoice() {
    chosen.stadium = kNoStadium;
}

bool isSpecialMatch() {
    return (OPTIONS_inforce().specialFlags & kOptionSpecialMatch) != 0;
}

int32_t R3DSTAD_setfiles(int32_t stadium, int32_t kind, int32_t variant) {
    // Out-of-range numbers move to the nearest end: stadium 25 becomes 19 and kind -1 becomes 0.
    chosen = withForcedConditions({.stadium = std::clamp(stadium, 0, kStadiumCount - 1),
                                   .kind = std::clamp(kind, 0, kStadiumKindCount - 1),
                                   .variant = std::clamp<int32_t>(variant, 0, kWeatherCount - 1)});
    nameFiles(currentStadiumRecord());
    return R3DSTAD_attribute();
}

void R3DSTAD_init() {
    // An earlier choice is kept, but its names are built again below from the card and options now
    // in force.
    if (chosen.stadium == kNoStadium) chosen = {.stadium = 0};
    R3DSTAD_setfiles(chosen.stadium, chosen.kind, chosen.variant);
}

StadiumChoice R3DSTAD_current() {
    return chosen;
}

StadiumType R3DSTAD_type() {
    return currentStadiumRecord().type;
}

int32_t R3DSTAD_attribute() {
    return currentStadiumRecord().attribute;
}

float R3DSTAD_pitchscale() {
    return currentStadiumRecord().pitchScale;
}

GroundSize R3DSTAD_pitchsize() {
    return currentStadiumRecord().ground;
}

void R3DSTAD_settunnelpoint() {
    const Vec3& mouth = R3DSTAD_type() == StadiumType::SideTunnel ? kSideTunnelMouth : kCornerTunnelMouth;
    setstadiumpoints(mouth, mouth, mouth, mouth);
}
