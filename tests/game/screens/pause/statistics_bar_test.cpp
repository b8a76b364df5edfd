// The pages of the match so far, the scorers and the bookings as the game ships them: each page hides the button that
// leads to itself, and the others stand in the same places on every page, so that none moves under the pointer from
// one page to the next, in a bar no wider than the score line above them.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/fe/core/layout_reader.h"
#include "game/fe/core/names.h"
#include "tests/support/folders.h"

namespace {

struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
    friend void PrintTo(const Place& p, std::ostream* out) {
        *out << p.x << "," << p.y << " " << p.width << "x" << p.height;
    }
};

struct LaidObject {
    std::string name;  // empty for a box or frame that nothing refers to
    int type = -1;
    Place place;
};

// The objects of a built layout, in their order.
std::vector<LaidObject> objectsIn(const std::string& screen) {
    const Bytes bytes = readFileBytes(gameFolder() / "data/beart" / screen / (screen + ".lay"));
    const std::string text(bytes.begin(), bytes.end());
    std::vector<LaidObject> objects;
    LayReader reader(text);
    std::optional<LaidObject> object;
    while (const auto item = LAY_nextitem(reader)) {
        if (item->section) {
            if (object) objects.push_back(*object);
            object.reset();
            if (item->is("OBJECT")) object.emplace();
        } else if (!object) {
            continue;
        } else if (item->is("OBJECTNAME")) {
            object->name = item->value;
        } else if (item->is("TYPE")) {
            object->type = item->number();
        } else if (item->is("XPOSITION")) {
            object->place.x = item->number();
        } else if (item->is("YPOSITION")) {
            object->place.y = item->number();
        } else if (item->is("WIDTH")) {
            object->place.width = item->number();
        } else if (item->is("HEIGHT")) {
            object->place.height = item->number();
        }
    }
    if (object) objects.push_back(*object);
    return objects;
}

// The places of the objects that have a name.
std::map<std::string, Place> placesIn(const std::string& screen) {
    std::map<std::string, Place> places;
    for (const LaidObject& object : objectsIn(screen)) {
        if (!object.name.empty()) places[object.name] = object.place;
    }
    return places;
}

TEST(StatisticsPages, KeepEachButtonInOnePlaceFromPageToPage) {
    constexpr std::array<const char*, 3> kPages = {"pmmatch", "pmscore", "pmboksum"};
    std::array<std::map<std::string, Place>, kPages.size()> places;
    for (size_t page = 0; page < kPages.size(); ++page) places[page] = placesIn(kPages[page]);
    for (const char* button : {"BUT1", "BUT2", "BUT3", "BUT4"}) {
        SCOPED_TRACE(button);
        for (size_t page = 0; page < kPages.size(); ++page) {
            SCOPED_TRACE(kPages[page]);
            ASSERT_TRUE(places[page].contains(button)) << "every page has every button, shown or hidden";
            EXPECT_EQ(places[page].at(button), places[0].at(button)) << "the same place as on the match so far";
        }
    }
}

// The score line's panel stands a margin of 8 pixels outside its title on either side.
TEST(StatisticsPages, StandTheirButtonsUnderTheScoreLine) {
    constexpr int kPanelMargin = 8;
    for (const char* page : {"pmmatch", "pmscore", "pmboksum"}) {
        SCOPED_TRACE(page);
        const std::map<std::string, Place> places = placesIn(page);
        ASSERT_TRUE(places.contains("TITL") && places.contains("BUT1") && places.contains("BUT4"));
        const Place& title = places.at("TITL");
        EXPECT_GE(places.at("BUT1").x, title.x - kPanelMargin) << "the bar's left end";
        EXPECT_LE(places.at("BUT4").x + places.at("BUT4").width, title.x + title.width + kPanelMargin)
            << "the bar's right end";
        // The bar's navy box and its frame have no name: they are the rectangles that lie across the row of buttons.
        const Place& first = places.at("BUT1");
        const int barLeft = first.x;
        const int barRight = places.at("BUT4").x + places.at("BUT4").width;
        std::map<int, int> behindTheButtons;  // count by type
        for (const LaidObject& object : objectsIn(page)) {
            if (object.type != int(FeType::FilledRectangle) && object.type != int(FeType::OutlinedRectangle)) continue;
            const Place& box = object.place;
            const bool acrossTheRow = box.y <= first.y && box.y + box.height >= first.y + first.height &&
                                      box.x < barRight && box.x + box.width > barLeft;
            if (!acrossTheRow) continue;
            SCOPED_TRACE(testing::PrintToString(box));
            ++behindTheButtons[object.type];
            EXPECT_GE(box.x, title.x - kPanelMargin) << "the box's left end";
            EXPECT_LE(box.x + box.width, title.x + title.width + kPanelMargin) << "the box's right end";
            EXPECT_LE(box.x, barLeft) << "the box holds every button";
            EXPECT_GE(box.x + box.width, barRight);
        }
        EXPECT_EQ(behindTheButtons,
                  (std::map<int, int>{{int(FeType::FilledRectangle), 1}, {int(FeType::OutlinedRectangle), 1}}))
            << "one box and one frame behind the buttons";
    }
}

}  // namespace
