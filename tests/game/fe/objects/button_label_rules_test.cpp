// A button without a picture: one that names no shape file, or whose file is not there, shows only its label and is
// never hit, since only a picture's coloured pixels are.
#include <gtest/gtest.h>

#include <string>

#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/utilities.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr FeRect kPlace{100, 100, 200, 120};

struct ButtonLabel : FrontEndTest {
    // Whether anything but the backdrop shows in the button's place.
    static bool anythingOver(uint32_t backdrop) {
        const auto shot = picture();
        for (int x = 100; x < 200; ++x) {
            for (int y = 100; y < 120; ++y) {
                if (shot.at(x, y) != backdrop) return true;
            }
        }
        return false;
    }
};

TEST_F(ButtonLabel, AButtonWithoutAPictureShowsOnlyItsLabelAndIsNeverHit) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"no shape file named", ""},
        {"a shape file that is not there", "FNAME=missing.fsh|NSHAPEID=RED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = open(layoutObject(FeType::Button, "TXT1", kPlace, c.keys));
        const uint32_t backdrop = colourAt(150, 140);
        FEObject* button = FEOBJ_find(screen, "TXT1"_id);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(anythingOver(backdrop)) << "without a label nothing is shown";

        FEOBJ_send(button, FeMsg::SetText, "WWWW");
        frames(2);
        EXPECT_TRUE(anythingOver(backdrop)) << "the label is shown";
        FePoint corner{100, 100};
        EXPECT_EQ(FEOBJ_send(button, FeMsg::HitTest, &corner).number(), 0);
        FePoint middle{150, 110};
        EXPECT_EQ(FEOBJ_send(button, FeMsg::HitTest, &middle).number(), 0);
    }
}

}  // namespace
