// What a screen makes of an object's type line.
#include <gtest/gtest.h>

#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Opens a screen from raw layout text and returns the top one, to check how an object's type
// number is read.
struct LayoutReading : FrontEndTest {
    FEScreen& show(const std::string& name, const std::string& layout) {
        addScreen(name, layout);
        FE_gotoscreen(name);
        frames(2);
        return FE_screenat(FE_screencount() - 1);
    }
};

// 268 is 0x10C; its low byte 0x0C is 12, the type of a filled rectangle.
TEST_F(LayoutReading, TheTypeLineKeepsOnlyItsLowEightBits) {
    FEScreen& screen = show("typ", "[Object]\nTYPE=268\nOBJECTNAME=BOX1\nWIDTH=10\nHEIGHT=10\n");
    const FEObject* object = FEOBJ_find(screen, "BOX1");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, FeType::FilledRectangle);
}

}  // namespace
