// The pointer takes its arrow from its shape file: by the shape's number when it is given one, else by the shape's id.
#include <gtest/gtest.h>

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

}  // namespace
