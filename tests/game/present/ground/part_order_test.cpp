// Where the stadium's load puts the parts that must be drawn first and last: those whose names match are taken out of
// the list, the first ones put in front in reverse order and the last ones at the end in their own order.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/present/ground/model_tools.h"
#include "game/present/pipeline/object.h"

namespace {

struct NamedParts {
    explicit NamedParts(std::vector<std::string_view> names) : parts(names.size()) {
        for (size_t i = 0; i < names.size(); ++i) {
            parts[i].name.assign(names[i]);
            if (i > 0) parts[i - 1].next = &parts[i];
        }
        object.firstPart = parts.empty() ? nullptr : &parts.front();
        object.partCount = static_cast<int32_t>(parts.size());
    }
    std::vector<std::string> order() const {
        std::vector<std::string> names;
        for (const PCOBPart* part = object.firstPart; part; part = part->next) names.emplace_back(part->name.view());
        return names;
    }
    std::vector<PCOBPart> parts;
    PCOB object;
};

TEST(StadiumPartOrder, MatchingPartsGoToTheFrontReversedAndToTheEndInOrder) {
    using Names = std::vector<std::string>;
    NamedParts stands({"adrawf1", "roof", "bdrawl1", "cdrawf2", "terrace", "ddrawl2", "edrawf3"});
    R3DSTAD_movetofront(stands.object, "*drawf*");
    EXPECT_EQ(stands.order(), (Names{"edrawf3", "cdrawf2", "adrawf1", "roof", "bdrawl1", "terrace", "ddrawl2"}));
    R3DSTAD_movetoend(stands.object, "*drawl*");
    EXPECT_EQ(stands.order(), (Names{"edrawf3", "cdrawf2", "adrawf1", "roof", "terrace", "bdrawl1", "ddrawl2"}));
}

TEST(StadiumPartOrder, ASingleMatchAtTheHeadOfTheListIsMovedToo) {
    using Names = std::vector<std::string>;
    NamedParts stands({"drawl", "roof", "terrace"});
    R3DSTAD_movetoend(stands.object, "*drawl*");
    EXPECT_EQ(stands.order(), (Names{"roof", "terrace", "drawl"}));
    R3DSTAD_movetofront(stands.object, "*drawf*");
    EXPECT_EQ(stands.order(), (Names{"roof", "terrace", "drawl"})) << "nothing matches";
}

}  // namespace
