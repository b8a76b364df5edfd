// Which look's animation an animated button shows when several of its flags are set.
#include <gmock/gmock.h>

#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Frames in four colours: 0 red, 1 green, 2 blue, 3 white.
struct AnimatedObjects : FrontEndTest {
    FEObject* object = nullptr;
    void show(FeType type, std::string_view keys) {
        writeArt("global/anim.fsh", plainShapeFile({{"FR0", 20, 20, kArtRed},
                                                    {"FR1", 20, 20, kArtGreen},
                                                    {"FR2", 20, 20, kArtBlue},
                                                    {"FR3", 20, 20, kArtWhite}}));
        FEScreen& screen =
            open(layoutObject(type, "ANIM", {100, 100, 120, 120}, "FNAME=anim.fsh|" + std::string(keys)));
        moveTo(620, 460);
        frames(3);
        object = FEOBJ_find(screen, "ANIM");
        ASSERT_NE(object, nullptr);
    }
    static uint32_t shown() { return colourAt(110, 110); }
};

// Unlike the button case, which sets mostly one flag at a time, this shows the hilited look and a press outranking
// the focus.
TEST_F(AnimatedObjects, AButtonShowsTheLookItsFlagsGiveFirst) {
    struct Row {
        const char* rule;
        std::vector<FeFlag> flags;
        uint32_t colour;
    };
    const std::vector<Row> rows = {
        {"no flag shows the normal look", {}, kArtRed},
        {"the focus shows the hilited look", {FeFlag::Focused}, kArtGreen},
        {"a press outranks the focus", {FeFlag::Focused, FeFlag::Pressed}, kArtBlue},
        {"disabled outranks everything", {FeFlag::Focused, FeFlag::Pressed, FeFlag::Disabled}, kArtWhite},
        {"disabled alone shows the disabled look", {FeFlag::Disabled}, kArtWhite},
    };
    show(FeType::AnimatedButton, "NANIM=0,0,1,0|HANIM=1,1,1,0|PANIM=2,2,1,0|DANIM=3,3,1,0");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        for (FeFlag flag : {FeFlag::Focused, FeFlag::Pressed, FeFlag::Disabled}) object->flags.clear(flag);
        for (FeFlag flag : row.flags) object->flags.set(flag);
        object->flags.set(FeFlag::Redraw);
        frames(2);
        EXPECT_EQ(shown(), row.colour);
    }
}

}  // namespace
