// How a kit becomes a player's colours: the ramps taken from the jersey palette bank, the palette built from them, and
// the face composites, worked from the rules of the kits.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/present/players/faces.h"
#include "game/present/players/kit_colours.h"
#include "game/present/players/kit_textures.h"
#include "game/present/players/kits/kit_choice.h"
#include "game/present/players/players.h"
#include "game/shell/files/match_data.h"
#include "lib/cmn/gfx/shape.h"
#include "lib/cmn/gfx/shape_format.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

KitRecord testKit(int32_t numberColour) {
    KitRecord kit;
    kit.shirtColours = {1, 2, 3};
    kit.shortsColours = {4, 5};
    kit.socksColours = {6, 7};
    kit.detailColours = {8, 9, 10};
    kit.numberColours = {numberColour, 12};
    return kit;
}

PlayerAppearance looksOf(int skin, int hairColour, int hairStyle) {
    PlayerAppearance looks;
    looks.skin = static_cast<uint8_t>(skin);
    looks.hairColour = static_cast<uint8_t>(hairColour);
    looks.hairStyle = static_cast<uint8_t>(hairStyle);
    return looks;
}

// Entry `index` of a bank colour table as 0xAARRGGBB with alpha 0xFF, by the table's code; 6-bit values move up by 2.
uint32_t bankColour(const ShapeRecord& table, int index) {
    const uint8_t* entries = table.pixels();
    const auto type = static_cast<ShapeType>(static_cast<uint8_t>(table.type()) & 0x7F);
    uint32_t red = 0, green = 0, blue = 0;
    if (type == ShapeType::ClutArgb) {
        blue = entries[4 * index];
        green = entries[4 * index + 1];
        red = entries[4 * index + 2];
    } else {
        red = entries[3 * index];
        green = entries[3 * index + 1];
        blue = entries[3 * index + 2];
        if (type == ShapeType::ClutVga) {
            red <<= 2;
            green <<= 2;
            blue <<= 2;
        }
    }
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

class LoadedKitRules : public FigureTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Software);
        loadFiles();
        loadFigures();
    }

    // Ramp n of the bank: ramp n mod 16 of the shape "0800".."0802" or "1600".."1602" by n / 16.
    static std::array<uint32_t, 16> bankRamp(int ramp, int depth) {
        ShapeFile* bank = MDATA_getparts(MatchRow::KitRamps);
        std::array<uint32_t, 16> colours{};
        colours.fill(0xFFFFFFFFu);
        if (bank == nullptr || ramp < 0 || ramp >= 48) return colours;
        const std::string name = (depth == 8 ? "080" : "160") + std::to_string(ramp / 16);
        const ShapeRecord* shape = findshape(bank, name);
        const ShapeRecord* table = shape == nullptr ? nullptr : getshapeclut(shape);
        if (table == nullptr) return colours;
        for (int k = 0; k < 16; ++k) colours[static_cast<size_t>(k)] = bankColour(*table, 16 * (ramp % 16) + k);
        return colours;
    }
};

TEST_F(LoadedKitRules, RampsComeFromTheirBankShape) {
    ShapeFile* bank = MDATA_getparts(MatchRow::KitRamps);
    ASSERT_NE(bank, nullptr);
    for (const char* name : {"0800", "0801", "0802", "1600", "1601", "1602"}) {
        ASSERT_NE(findshape(bank, name), nullptr) << name;
    }
    struct Row {
        const char* name;
        int ramp;
        int depth;
    } rows[] = {
        {"first ramp of the first shape", 0, 8},
        {"last ramp of the first shape", 15, 8},
        {"first ramp of the second shape", 16, 8},
        {"a skin ramp", 24, 8},
        {"first ramp of the third shape", 32, 8},
        {"ramp 47 is the last of 0802", 47, 8},
        {"16-bit: first ramp", 0, 16},
        {"16-bit: a hair ramp", 29, 16},
        {"16-bit: ramp 47 is the last of 1602", 47, 16},
    };
    for (const Row& row : rows) {
        const KitRamp ramp = R3DPLYR_ramp(row.ramp, row.depth);
        const std::array<uint32_t, 16> expected = bankRamp(row.ramp, row.depth);
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(ramp[static_cast<size_t>(k)], expected[static_cast<size_t>(k)])
                << row.name << ", shade " << k << std::hex << " gave 0x" << ramp[static_cast<size_t>(k)];
        }
    }
    // Neighbouring ramps of one shape differ somewhere, or the rows above would prove little.
    EXPECT_NE(bankRamp(0, 8), bankRamp(1, 8));
    EXPECT_NE(bankRamp(15, 8), bankRamp(31, 8));
}

TEST_F(LoadedKitRules, PaletteLaysTheFifteenRampsInARow) {
    const FigureRamps ramps = rampsOfFigure(testKit(22), looksOf(2, 1, 3));
    for (const int depth : {8, 16}) {
        const ArgbPalette palette = R3DPLYR_buildpalette(ramps, depth);
        for (int i = 0; i < kFigureRampCount; ++i) {
            const std::array<uint32_t, 16> expected = bankRamp(ramps[static_cast<size_t>(i)], depth);
            for (int k = 0; k < 16; ++k) {
                EXPECT_EQ(palette[static_cast<size_t>(16 * i + k)], expected[static_cast<size_t>(k)])
                    << "depth " << depth << ", ramp " << i << ", shade " << k;
            }
        }
    }
}

// A face composite, worked from its parts: the face, then the hair unless style 13, then the facial hair unless 6,
// then the hair again on top for styles 0 and 11. A part lets what is under it show where it holds the library's
// transparent index.
TEST_F(LoadedKitRules, FaceCompositesLayTheirPartsInOrder) {
    ShapeFile* faces = MDATA_getparts(MatchRow::HighFaces);
    ASSERT_NE(faces, nullptr);
    const auto part = [&](const char* prefix, int number) -> const ShapeRecord* {
        char name[8];
        std::snprintf(name, sizeof name, "%s%.2d", prefix, number);
        return findshape(faces, name);
    };
    struct Row {
        const char* name;
        int face, hairStyle, facialHair;
    } rows[] = {
        {"face, hair and facial hair", 1, 5, 2},
        {"hair style 13 draws no hair", 1, 13, 2},
        {"facial hair 6 draws none", 2, 5, 6},
        {"hair style 12 still draws its hair", 0, 12, 1},
        {"hair style 0 lays its hair over the facial hair", 1, 0, 3},
        {"hair style 11 lays its hair over the facial hair", 2, 11, 4},
        {"hair style 10 leaves the facial hair on top", 2, 10, 4},
    };
    for (const Row& row : rows) {
        std::vector<const ShapeRecord*> layers = {part("fa", row.face)};
        if (row.hairStyle != 13) layers.push_back(part("hr", row.hairStyle));
        if (row.facialHair != 6) layers.push_back(part("fh", row.facialHair));
        if (row.hairStyle == 0 || row.hairStyle == 11) layers.push_back(part("hr", row.hairStyle));
        bool complete = true;
        for (const ShapeRecord* layer : layers) {
            if (layer == nullptr || layer->packed()) complete = false;
        }
        ASSERT_TRUE(complete) << row.name << ": every part is in the faces file, unpacked";
        WIND* window = createFaceWindow(MatchRow::HighFaces, kMemLow);
        ASSERT_NE(window, nullptr);
        PlayerAppearance looks;
        looks.face = static_cast<uint8_t>(row.face);
        looks.hairStyle = static_cast<uint8_t>(row.hairStyle);
        looks.facialHair = static_cast<uint8_t>(row.facialHair);
        R3DPLYR_drawface(*window, MatchRow::HighFaces, looks);
        // Each part is drawn through its own colour table, so a pixel is told by the topmost opaque part there and
        // that part's value: every pixel with the same topmost part and value must look alike, and differ from the
        // pixels of another part's values often enough to show the order.
        std::map<std::pair<const ShapeRecord*, uint8_t>, uint8_t> looksOf;
        std::map<std::pair<const ShapeRecord*, uint8_t>, int> counts;
        int wrong = 0;
        for (int y = 0; y < window->height; ++y) {
            for (int x = 0; x < window->width; ++x) {
                std::pair<const ShapeRecord*, uint8_t> top = {nullptr, 0};
                for (const ShapeRecord* layer : layers) {
                    if (x < layer->width() && y < layer->height()) {
                        const uint8_t value = layer->pixels()[y * shaperowbytes(*layer) + x];
                        // Reading: 255 is an 8-bit part's see-through index, as the blit rules have it.
                        if (value != kTransparentIndex) top = {layer, value};
                    }
                }
                const uint8_t value = *window->pixelAddress(x, y);
                const auto [seen, fresh] = looksOf.try_emplace(top, value);
                ++counts[top];
                if (!fresh && seen->second != value && wrong++ < 3) {
                    ADD_FAILURE() << row.name << ": pixel (" << x << ", " << y << ") is " << int{value}
                                  << " where the same part and value gave " << int{seen->second};
                }
            }
        }
        EXPECT_EQ(wrong, 0) << row.name;
        // Every part drawn shows somewhere on top.
        for (const ShapeRecord* layer : layers) {
            bool shows = false;
            for (const auto& [key, count] : counts) shows = shows || (key.first == layer && count > 0);
            EXPECT_TRUE(shows) << row.name;
        }
        purgewindow(window);
    }
}

}  // namespace
