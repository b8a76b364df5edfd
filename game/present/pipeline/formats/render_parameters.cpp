/*
 * Converts the scene's light, fog and colour records between their run-time structs and a file of
 * fixed 236-byte records. A single table of word offsets drives both directions: the reader fills
 * one record's fields from it, and the writer walks every set and record with it. Each stored
 * value is a 32-bit word.
 */
#include "game/present/pipeline/formats/render_parameters.h"

namespace {

constexpr size_t kRecordSize = 236;

// Gives each stored word to `visit` with its offset, so that the reader and the writer cannot disagree.
template <typename Parameters, typename Visit>
void forEachWord(Parameters& record, Visit visit) {
    const auto words = [&](size_t offset, auto&... fields) { ((visit(offset, fields), offset += 4), ...); };
    const auto ramp = [&](size_t offset, auto& ramp) {
        words(offset, ramp.near, ramp.far, ramp.nearColour, ramp.farColour);
    };
    const auto fog = [&](size_t offset, auto& fog) { words(offset, fog.start, fog.density, fog.colour); };
    const auto adjustment = [&](size_t offset, auto& tones) {
        words(offset, tones.hueShift, tones.saturation.gamma, tones.saturation.low, tones.saturation.high,
              tones.value.gamma, tones.value.low, tones.value.high);
    };
    ramp(0, record.playerRamp);
    fog(16, record.playerFog);
    // The next ramp starts at 36, so the word at 32 is passed over. The offsets are the file's and
    // do not follow from the struct's layout.
    words(28, record.shadowColour);
    ramp(36, record.ballRamp);
    words(64, record.ballShadowColour);
    adjustment(68, record.pitchAdjustment);
    fog(96, record.pitchFog);
    words(108, record.lineColour);
    adjustment(112, record.stadiumAdjustment);
    fog(140, record.stadiumFog);
    ramp(156, record.goalRamp);
    ramp(192, record.cornerFlagRamp);
    words(224, record.skyTopColour, record.skyBottomColour, record.groundColour);
}

// Records lie set after set: set 2, record 3 is number 2 * 5 + 3 = 13 and starts at 13 * 236 =
// 3068.
size_t recordStart(int set, int record) {
    return static_cast<size_t>(set * kRenderParametersPerSet + record) * kRecordSize;
}

}  // namespace

std::optional<RenderParameters> readRenderParameters(ByteSpan file, int set, int record) {
    // An unchecked record 5 of set 0 would land on record 0 of set 1. A set beyond the file is
    // left to the reader's ok() below.
    if (set < 0 || record < 0 || record >= kRenderParametersPerSet) return std::nullopt;
    const size_t start = recordStart(set, record);
    ByteReader in(file);
    RenderParameters parameters;
    forEachWord(parameters, [&]<typename Word>(size_t offset, Word& field) {
        in.seek(start + offset);
        field = static_cast<Word>(in.u32());
    });
    return in.ok() ? std::optional(parameters) : std::nullopt;
}

Bytes writeRenderParameters(const RenderParameterTable& table) {
    ByteWriter out;
    for (int set = 0; set < kRenderParameterSets; ++set) {
        for (int record = 0; record < kRenderParametersPerSet; ++record) {
            forEachWord(table[set][record], [&](size_t offset, auto field) {
                out.seek(recordStart(set, record) + offset);
                out.u32(static_cast<uint32_t>(field));
            });
        }
    }
    return out.take();
}
