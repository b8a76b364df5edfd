// A group passes the focus it is given to the member that had it last, or to the first usable member.
#include <gtest/gtest.h>

#include "game/fe/core/layout_reader.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct GroupRules : FrontEndTest {
    void SetUp() override {
        std::string layout;
        for (int member = 1; member <= 3; ++member) {
            const float y = 40.f * static_cast<float>(member);
            layout +=
                layoutObject(FeType::Button, "MEM" + std::to_string(member), {100, y, 140, y + 20}, "GROUPID=GRP1");
        }
        screen = &open(layout);
        group = FEOBJ_find(FE_globalcontext(), "GRP1");
        ASSERT_NE(group, nullptr);
    }
    FEObject* member(int number) const { return FEOBJ_find(*screen, "MEM" + std::to_string(number)); }
    // Which member the group gave the focus to, with nobody focused before.
    int focusGoesTo(FEObject* toGroup) {
        for (int number = 1; number <= 3; ++number) {
            member(number)->flags.clear(FeFlag::Focused);
        }
        FEOBJ_send(toGroup, FeMsg::FocusGained, {}, kFeInputDown);
        int focused = 0;
        for (int number = 1; number <= 3; ++number) {
            if (FEOBJ_isfocused(*member(number))) {
                focused = focused == 0 ? number : -1;
            }
        }
        return focused;
    }

    FEScreen* screen = nullptr;
    FEObject* group = nullptr;
};

TEST_F(GroupRules, GivesTheFocusToItsRememberedMember) {
    FEOBJ_send(group, FeMsg::TakeResources);
    EXPECT_EQ(focusGoesTo(group), 1) << "with no member remembered, the first";
    FEOBJ_send(member(2), FeMsg::FocusGained);
    EXPECT_EQ(focusGoesTo(group), 2) << "the member that had the focus last";
    FEOBJ_send(member(1), FeMsg::Disable);
    FEOBJ_send(member(2), FeMsg::Disable);
    EXPECT_EQ(focusGoesTo(group), 3) << "a disabled one passes it to the first usable member";
    FEOBJ_send(member(1), FeMsg::Enable);
    FEOBJ_send(member(2), FeMsg::Enable);
    EXPECT_EQ(focusGoesTo(group), 3) << "which is remembered in turn";
    FEOBJ_send(group, FeMsg::TakeResources);
    EXPECT_EQ(focusGoesTo(group), 1) << "reloading forgets the member";
}

TEST_F(GroupRules, AGroupWithoutMembersIgnoresTheFocus) {
    FEObject* empty = FEOBJ_find(FE_globalcontext(), "GRP2");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(focusGoesTo(empty), 0);
}

TEST_F(GroupRules, TakesEveryKeywordAndNeverDraws) {
    const LayItem position{.key = "XPOSITION", .value = "50"};
    EXPECT_EQ(FEOBJ_send(group, FeMsg::ParseKey, &position).number(), 1);
    EXPECT_EQ(group->x, 0) << "not even a common keyword has an effect";
    EXPECT_EQ(group->flags.bits, 0u) << "no flags";
}

}  // namespace
