// A group passes the focus it is given to the member that had it last while that one can take it, else to the first
// member in the screen's order that can; with nothing remembered, to its first member whatever its state.
#include <gtest/gtest.h>

#include <array>

#include "game/fe/core/layout_reader.h"
#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr std::array<const char*, 3> kMembers = {"BT1 ", "BT2 ", "BT3 "};
constexpr int kNone = -1;

struct GroupRules : FrontEndTest {
    FEScreen* screen = nullptr;

    void openMembers() {
        const std::string button = "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN|GROUPID=GRP1";
        std::string layout;
        layout += layoutObject(FeType::Button, "OUT1", {20, 20, 60, 40}, "FNAME=art.fsh|NSHAPEID=RED|HSHAPEID=GRN");
        for (int member = 0; member < 3; ++member) {
            const float y = 100 + 40.f * static_cast<float>(member);
            layout += layoutObject(FeType::Button, kMembers[member], {100, y, 140, y + 20}, button);
        }
        screen = &open(layout);
        group().send(FeMsg::TakeResources);
    }
    static FeWidget group(const char* id = "GRP1") { return FeWidget(FE_globalcontext(), id); }
    FeWidget member(int index) const { return FeWidget(*screen, kMembers[index]); }
    // The member that last had the focus, which has since lost it.
    void remember(int index) const {
        member(index).send(FeMsg::FocusGained);
        member(index).send(FeMsg::FocusLost);
    }
    // The index of the one focused member, kNone for none, 9 for more than one.
    int focusedMember() const {
        int found = kNone;
        for (int index = 0; index < 3; ++index) {
            if (member(index).focused()) found = found < 0 ? index : 9;
        }
        return found;
    }
};

TEST_F(GroupRules, GivesTheFocusToTheMemberThatCanTakeIt) {
    constexpr struct {
        const char* name;
        int remembered;  // kNone: nothing remembered
        std::array<bool, 3> disabled;
        std::array<bool, 3> hidden;
        int focused;
    } kCases[] = {
        {"a usable remembered member has it again", 1, {}, {}, 1},
        {"the last member remembered has it again", 2, {}, {}, 2},
        // Read: "the first other such object that is shown and enabled" of a search "in list order" is the first
        // usable member from the top of the list, not the next one after the remembered member.
        {"a disabled remembered member gives way to the first usable in order", 1, {false, true, false}, {}, 0},
        {"a hidden remembered member gives way to the first usable in order", 0, {}, {true, false, false}, 1},
        {"unusable members before the usable one are passed over", 0, {true, true, false}, {}, 2},
        {"hidden and disabled ones are both passed over", 2, {true, false, true}, {false, true, false}, kNone},
        {"nothing remembered gives it to the first member", kNone, {}, {}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        openMembers();
        if (c.remembered != kNone) remember(c.remembered);
        for (int index = 0; index < 3; ++index) {
            if (c.disabled[index]) member(index).disable();
            if (c.hidden[index]) member(index).hide();
        }
        group().send(FeMsg::FocusGained, {}, kFeInputDown);
        EXPECT_EQ(focusedMember(), c.focused);
    }
}

// The member that took the focus in place of an unusable one is remembered in turn.
TEST_F(GroupRules, TheMemberThatTookTheFocusInsteadIsRememberedInTurn) {
    openMembers();
    remember(1);
    member(0).disable();
    member(1).disable();
    group().send(FeMsg::FocusGained, {}, kFeInputDown);
    ASSERT_EQ(focusedMember(), 2);
    member(2).send(FeMsg::FocusLost);
    member(0).enable();
    member(1).enable();
    group().send(FeMsg::FocusGained, {}, kFeInputDown);
    EXPECT_EQ(focusedMember(), 2);
}

// With nothing remembered the first member becomes the one remembered whatever its state, so once it is usable again
// the group gives it the focus even when a later member had been usable all along.
TEST_F(GroupRules, WithNothingRememberedTheFirstMemberIsTakenWhateverItsState) {
    openMembers();
    member(0).disable();
    group().send(FeMsg::FocusGained, {}, kFeInputDown);
    EXPECT_FALSE(member(1).focused());
    EXPECT_FALSE(member(2).focused());
    member(0).send(FeMsg::FocusLost);
    member(0).enable();
    group().send(FeMsg::FocusGained, {}, kFeInputDown);
    EXPECT_EQ(focusedMember(), 0);
}

TEST_F(GroupRules, ReloadedResourcesForgetTheRememberedMember) {
    openMembers();
    remember(2);
    group().send(FeMsg::TakeResources);
    group().send(FeMsg::FocusGained, {}, kFeInputDown);
    EXPECT_EQ(focusedMember(), 0);
}

TEST_F(GroupRules, AnObjectOutsideTheGroupIsNotRemembered) {
    openMembers();
    remember(1);
    const FeWidget outsider(*screen, "OUT1");
    outsider.send(FeMsg::FocusGained);
    outsider.send(FeMsg::FocusLost);
    group().send(FeMsg::FocusGained, {}, kFeInputDown);
    EXPECT_EQ(focusedMember(), 1);
    EXPECT_FALSE(outsider.focused());
}

TEST_F(GroupRules, AGroupWithoutMembersIgnoresTheFocus) {
    openMembers();
    group("GRP2").send(FeMsg::FocusGained, {}, kFeInputDown);
    EXPECT_EQ(focusedMember(), kNone);
    EXPECT_FALSE(FeWidget(*screen, "OUT1").focused());
}

TEST_F(GroupRules, TakesEveryKeywordAndNeverDraws) {
    openMembers();
    FEObject* grouped = FEOBJ_find(FE_globalcontext(), "GRP1");
    ASSERT_NE(grouped, nullptr);
    const LayItem position{.key = "XPOSITION", .value = "50"};
    EXPECT_EQ(FEOBJ_send(grouped, FeMsg::ParseKey, &position).number(), 1);
    EXPECT_EQ(grouped->x, 0) << "not even a common keyword has an effect";
    EXPECT_EQ(grouped->flags.bits, 0u) << "no flags";
}

}  // namespace
