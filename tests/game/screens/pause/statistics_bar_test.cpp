// The pages of the match so far, the scorers and the bookings as the game ships them: each page hides the button that
// leads to itself, and the others stand in the same places on every page, so that none moves under the pointer from
// one page to the next, in a bar no wider than the score line above them.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>

#include "game/fe/core/layout_reader.h"
#include "tests/support/folders.h"

namespace {

struct Place {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Place&) const = default;
    friend void PrintTo(const Place& p, std::ostream* out) {
        *out << p.x << "," << p.y << " " << p.width << "x" << p.height;
    }
};

// The places of the objects that have a name, read from a built layout.
std::map<std::string, Place> placesIn(const std::string& screen) {
    const Bytes bytes = readFileBytes(gameFolder() / "data/beart" / screen / (screen + ".lay"));
    const std::string text(bytes.begin(), bytes.end());
    std::map<std::string, Place> places;
    LayReader reader(text);
    std::string name;
    Place place;
    const auto keep = [&] {
        if (!name.empty()) places[name] = place;
        name.clear();
        place = {};
    };
    while (const auto item = LAY_nextitem(reader)) {
        if (item->section) {
            keep();
        } else if (item->is("OBJECTNAME")) {
            name = item->value;
        } else if (item->is("XPOSITION")) {
            place.x = item->number();
        } else if (item->is("YPOSITION")) {
            place.y = item->number();
        } else if (item->is("WIDTH")) {
            place.width = item->number();
        } else if (item->is("HEIGHT")) {
            place.height = item->number();
        }
    }
    keep();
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
    }
}

}  // namespace
