// What a screen makes of an object's type line, and of having no layout at all.
#include <gtest/gtest.h>

#include "game/fe/core/names.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct LayoutReading : FrontEndTest {
    FEScreen& show(const std::string& name, const std::string& layout) {
        addScreen(name, layout);
        FE_gotoscreen(name);
        frames(2);
        return FE_screenat(FE_screencount() - 1);
    }
    static std::string box(std::string_view id, std::string_view keys = {}) {
        return layoutObject(FeType::FilledRectangle, id, {100, 100, 140, 120}, keys);
    }
};

TEST_F(LayoutReading, TheTypeLineKeepsOnlyItsLowEightBits) {
    FEScreen& screen = show("typ", "[Object]\nTYPE=268\nOBJECTNAME=BOX1\nWIDTH=10\nHEIGHT=10\n");
    const FEObject* object = FEOBJ_find(screen, "BOX1");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, FeType::FilledRectangle);
}

TEST_F(LayoutReading, AScreenWithoutALayoutOpensEmpty) {
    FE_registerscreen("nolay", [](FEScreen& screen, const FeMessage& message) { FE_defaulthandler(screen, message); });
    FE_gotoscreen("nolay");
    frames(2);
    ASSERT_GT(FE_screencount(), 0);
    const FEScreen& screen = FE_screenat(FE_screencount() - 1);
    EXPECT_EQ(screen.name, "nolay");
    EXPECT_TRUE(screen.objects.empty());
}

}  // namespace
