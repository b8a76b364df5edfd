// The small flags beside the score: one for each national team, and two that the game paints in a club's colours.
#include <algorithm>

#include "tools/mkdata/kinds/database/world.h"
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

constexpr int kWidth = 32;
constexpr int kHeight = 20;
constexpr int kTemplateCount = 2;

// The name is the bare number, filled up with zeros, so the number alone tells one flag from
// another.
Shape flagShape(int number, const IndexedImage& image, const Palette& palette, const Location& where = {}) {
    Shape shape = indexedShape(numberedName("", number), image, palette, where);
    shape.tableType = ShapeType::ClutRgb;
    return shape;
}

// Three stripes that lean forwards.
IndexedImage templateImage() {
    // The division by 3 shifts a row by one pixel for every three rows. The middle stripe begins
    // at x = 14 in the top row and at x = 8 in the bottom one. At the bottom right corner the sum
    // gives 34 * 3 / 32 = 3, which the clamp brings back to the last stripe.
    return IndexedImage::painted(kWidth, kHeight, [](int x, int y) {
        return static_cast<uint8_t>(std::clamp((x + (y - kHeight / 2) / 3) * 3 / kWidth, 0, 2));
    });
}

Shape nationalFlag(Sources& sources, int team, const Node& flag, const Node& colourNames, const Look& look) {
    // The first word names a design, and the other three name colours from the file's own table.
    const std::span<const Node> words = flag.items(4);
    std::vector<Colour> colours;
    for (const Node& name : words.subspan(1)) colours.push_back(look.colour(colourNames[name.text()]));
    // The sheet is drawn anew for each team, since the colours are put in before it becomes
    // pixels.
    const Pictures designs =
        readSheet(sources, "ground/flags.svg",
                  {{"a", svgColour(colours[0])}, {"b", svgColour(colours[1])}, {"c", svgColour(colours[2])}});
    const auto design = std::ranges::find(designs, words[0].text(), &Picture::name);
    if (design == designs.end()) flag.fail("flags.svg has no design \"", words[0].text(), "\"");
    if (design->image.width != kWidth || design->image.height != kHeight)
        fail(design->where, "a flag is ", kWidth, " x ", kHeight);

    // The three colours take indices 0 to 2 and the reduction may use no others, so blended edges
    // also end up in one of them.
    const Palette palette = paletteOf(colours);
    return flagShape(team, reduce(design->image, palette, {.indices = {0, 2}}), palette, flag.where());
}

}  // namespace

Shapes makeTeamFlags(Sources& sources) {
    const Look look(sources);
    const Node file = sources.toml("ground/flags.toml");
    Shapes flags;
    for (int side = 0; side < kTemplateCount; ++side) flags.push_back(flagShape(side, templateImage(), blankPalette()));
    const World world = loadWorld(sources);
    for (const auto& [id, team] : world.teams) {
        // Clubs are passed over before their id is looked at, so only a national team is refused
        // the numbers of the two templates.
        if (team.info.isClub) continue;
        if (id < kTemplateCount) fail(team.where, "this id names a club's flag, so no national team can have it");
        flags.push_back(nationalFlag(sources, id, file["flags"][std::to_string(id)], file["colours"], look));
    }
    return flags;
}

}  // namespace mkdata
