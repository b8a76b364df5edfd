// Makes the scene's render parameters from lighting.toml: each time of day has a look, which the weather then changes.
#include "game/present/pipeline/formats/render_parameters.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/picture/colour.h"

namespace mkdata {
namespace {

// The position in this list is the weather's index within each set of the table, so the order
// matters. Each name is also the key looked up in lighting.toml.
constexpr std::array<std::string_view, kRenderParametersPerSet> kWeatherNames = {"clear", "hot", "rain", "heavy_rain",
                                                                                 "snow"};

// The tables that a value may come from, the most particular first.
struct Look {
    // May be null, and then every value comes from the time of day.
    const Node* weather;
    const Node& timeOfDay;

    // A key is taken whole from one table or the other. A weather that gives "fog" must give its
    // start, density and colour together, since readFog looks for all three in the node returned
    // here.
    const Node& operator[](std::string_view key) const {
        return weather && weather->has(key) ? (*weather)[key] : timeOfDay[key];
    }
};

uint32_t readArgb(const Node& node) {
    const std::optional<Colour> colour = parseColour(node.text());
    if (!colour) node.fail("is not a colour such as \"#rrggbb\" or \"#rrggbbaa\"");
    return colour->argb();
}

ColourRamp readRamp(const Node& node) {
    return {0, 255, readArgb(node.items(2)[0]), readArgb(node.items(2)[1])};
}

FogParameters readFog(const Node& node) {
    return {node["start"].integer(0, 256), node["density"].integer(0, 255), readArgb(node["colour"])};
}

ColourAdjustment readBrightness(const Node& node) {
    // Turns percent into 255ths, rounding down: 100 gives 255, 50 gives 127 and the highest
    // allowed, 400, gives 1020.
    return {.saturation = {}, .value = {.high = node.integer(0, 400) * 255 / 100}};
}

RenderParameters readLook(const Look& look) {
    // The tint is shared by players, goals and corner flags, and the fog by players, pitch and
    // stadium. Only the ball reads a ramp of its own.
    const ColourRamp tint = readRamp(look["tint"]);
    const FogParameters fog = readFog(look["fog"]);
    return {.playerRamp = tint,
            .playerFog = fog,
            .shadowColour = readArgb(look["shadow"]),
            .ballRamp = readRamp(look["ball_tint"]),
            .ballShadowColour = readArgb(look["ball_shadow"]),
            .pitchAdjustment = readBrightness(look["pitch_brightness"]),
            .pitchFog = fog,
            .lineColour = readArgb(look["lines"]),
            .stadiumAdjustment = readBrightness(look["stadium_brightness"]),
            .stadiumFog = fog,
            .goalRamp = tint,
            .cornerFlagRamp = tint,
            .skyTopColour = readArgb(look["sky_top"]),
            .skyBottomColour = readArgb(look["sky_bottom"]),
            .groundColour = readArgb(look["ground"])};
}

}  // namespace

void buildLighting(Build& build) {
    const Node source = build.sources.toml("lighting/lighting.toml");
    RenderParameterTable table;
    for (int set = 0; set < kRenderParameterSets; ++set) {
        // Any set other than the night one takes its values from "day".
        const Node& timeOfDay = source[set == kNightRenderParameters ? "night" : "day"];
        for (int weather = 0; weather < kRenderParametersPerSet; ++weather) {
            table[set][weather] = readLook({source.find(kWeatherNames[weather]), timeOfDay});
        }
    }
    build.output.write("be/rparms.dat", writeRenderParameters(table));
}

}  // namespace mkdata
