// A list's two scroll arrows are enabled only while the list can go their way, asked along the list's own axis.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "game/fe/core/object.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

struct ListAnswers {
    std::map<uint32_t, int32_t> byDirection;
    std::vector<std::pair<FeMsg, uint32_t>> asked;
};
ListAnswers answers;

FeArg answeringList(FEObject& object, const FeMessage& message) {
    if (message.kind == FeMsg::CanScroll || message.kind == FeMsg::CanMove) {
        answers.asked.emplace_back(message.kind, message.param.bits());
        return answers.byDirection[message.param.bits()];
    }
    return FEOBJ_basehandler(object, message);
}

class ScrollArrows : public FrontEndTest {
protected:
    FEScreen& openList() {
        FEScreen& screen = open(layoutObject(FeType::Button, "LIST", {100, 100, 300, 300}) +
                                layoutObject(FeType::Button, "ARRA", {310, 100, 330, 120}) +
                                layoutObject(FeType::Button, "ARRB", {310, 280, 330, 300}));
        FEOBJ_find(screen, "LIST")->handler = answeringList;
        return screen;
    }
};

constexpr uint32_t R = kFeInputRight, L = kFeInputLeft, D = kFeInputDown, U = kFeInputUp;

TEST_F(ScrollArrows, EachArrowFollowsWhatTheListAnswersForItsDirection) {
    // The forward arrow asks right or down, the back arrow left or up. The other axis answers the opposite, so an
    // arrow that asks along the wrong axis shows the wrong state.
    const struct {
        const char* name;
        FeMsg question;
        FeAxis axis;
        std::map<uint32_t, int32_t> answers;
        bool forwardOn;
        bool backOn;
    } kCases[] = {
        {"scroll across: only right is open",
         FeMsg::CanScroll,
         FeAxis::Horizontal,
         {{R, 1}, {L, 0}, {D, 0}, {U, 1}},
         true,
         false},
        {"scroll down the list: only up is open",
         FeMsg::CanScroll,
         FeAxis::Vertical,
         {{R, 1}, {L, 0}, {D, 0}, {U, 1}},
         false,
         true},
        {"move across: only left is open",
         FeMsg::CanMove,
         FeAxis::Horizontal,
         {{R, 0}, {L, 1}, {D, 1}, {U, 0}},
         false,
         true},
        {"move down the list: only down is open",
         FeMsg::CanMove,
         FeAxis::Vertical,
         {{R, 0}, {L, 1}, {D, 1}, {U, 0}},
         true,
         false},
        {"any answer but 0 opens the way",
         FeMsg::CanScroll,
         FeAxis::Vertical,
         {{R, 0}, {L, 0}, {D, 2}, {U, -1}},
         true,
         true},
        {"neither way open", FeMsg::CanMove, FeAxis::Horizontal, {{R, 0}, {L, 0}, {D, 1}, {U, 1}}, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = openList();
        FEObject& back = *FEOBJ_find(screen, "ARRA");
        FEObject& forward = *FEOBJ_find(screen, "ARRB");
        // Each arrow starts in the state it should leave.
        forward.flags.clear(FeFlag::Disabled);
        back.flags.clear(FeFlag::Disabled);
        if (c.forwardOn) forward.flags.set(FeFlag::Disabled);
        if (c.backOn) back.flags.set(FeFlag::Disabled);
        answers = {c.answers, {}};

        FEOBJ_wirearrows(screen, "LIST", "ARRA", "ARRB", c.question, c.axis);

        EXPECT_EQ(!forward.flags.has(FeFlag::Disabled), c.forwardOn) << "forward arrow";
        EXPECT_EQ(!back.flags.has(FeFlag::Disabled), c.backOn) << "back arrow";
        const bool across = c.axis == FeAxis::Horizontal;
        const std::vector<std::pair<FeMsg, uint32_t>> expected{{c.question, across ? R : D},
                                                               {c.question, across ? L : U}};
        EXPECT_EQ(answers.asked, expected);
    }
}

// Each arrow is told on its own, and telling a missing object does nothing: a list with one arrow still wires it.
TEST_F(ScrollArrows, MissingArrowOrListIsPassedOver) {
    FEScreen& screen = openList();
    FEObject& back = *FEOBJ_find(screen, "ARRA");
    FEObject& forward = *FEOBJ_find(screen, "ARRB");
    answers = {{{D, 1}, {U, 1}}, {}};
    back.flags.set(FeFlag::Disabled);
    FEOBJ_wirearrows(screen, "LIST", "ARRA", "NONE", FeMsg::CanScroll, FeAxis::Vertical);
    EXPECT_FALSE(back.flags.has(FeFlag::Disabled)) << "the arrow that is there is still wired";

    // A missing list answers nothing, which is "no way open", so both arrows are disabled: nothing is there to scroll.
    forward.flags.clear(FeFlag::Disabled);
    back.flags.clear(FeFlag::Disabled);
    answers.asked.clear();
    FEOBJ_wirearrows(screen, "GONE", "ARRA", "ARRB", FeMsg::CanScroll, FeAxis::Vertical);
    EXPECT_TRUE(forward.flags.has(FeFlag::Disabled));
    EXPECT_TRUE(back.flags.has(FeFlag::Disabled));
    EXPECT_TRUE(answers.asked.empty()) << "another object was asked in the missing list's place";
}

}  // namespace
