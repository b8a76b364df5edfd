// The pointer takes its arrow from its shape file: by the shape's number when it is given one, else by the shape's id.
#include <gtest/gtest.h>

#include "game/fe/core/render.h"
#include "game/fe/objects/simple_objects.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct PointerRules : FrontEndTest {
    const PointerObject* openPointer(const std::string& keys) {
        FEScreen& screen = open(layoutObject(FeType::Pointer, "MOUS", {100, 100, 140, 120}, keys));
        frames();
        return objectAs<PointerObject>(FEOBJ_find(screen, "MOUS"));
    }
};

// The art file holds RED, GRN and WHT, in that order.
TEST_F(PointerRules, TheShapeNumberChoosesTheArrowOverTheId) {
    constexpr struct {
        const char* name;
        const char* keys;
        FeId arrow;
    } kCases[] = {
        {"an id alone", "FNAME=art.fsh|SHAPEID=GRN", "GRN"_id},
        {"a number names its shape", "FNAME=art.fsh|SHAPEINDEX=2", "WHT"_id},
        {"a number wins over an id", "FNAME=art.fsh|SHAPEID=RED|SHAPEINDEX=1", "GRN"_id},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PointerObject* pointer = openPointer(c.keys);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->arrow.id, c.arrow);
        EXPECT_NE(pointer->arrow.shape, nullptr) << "the arrow's shape is taken";
    }
}

// Drawing only what changed, a moved arrow has the screen below its old place repainted, with a margin of two pixels
// round it: the white 40 x 20 arrow leaves no trail, not even in its last column and row.
TEST_F(PointerRules, AMovedArrowLeavesNoTrail) {
    FER_setzonemode(true);
    auto* pointer = const_cast<PointerObject*>(openPointer("FNAME=art.fsh|SHAPEID=WHT"));
    ASSERT_NE(pointer, nullptr);
    frames();
    ASSERT_EQ(colourAt(139, 119), kArtWhite) << "drawn at 100, 100";
    pointer->x = 300;
    pointer->y = 300;
    FEOBJ_setredraw(*pointer);
    frames(2);
    constexpr struct {
        const char* name;
        int x, y;
    } kOldPlace[] = {{"its first pixel", 100, 100},
                     {"its last column", 139, 105},
                     {"its last row", 110, 119},
                     {"its last pixel", 139, 119}};
    for (const auto& point : kOldPlace) {
        SCOPED_TRACE(point.name);
        EXPECT_EQ(colourAt(point.x, point.y), kArtBlue);
    }
    EXPECT_EQ(colourAt(339, 319), kArtWhite) << "drawn at its new place";
    FER_setzonemode(false);
}

}  // namespace
