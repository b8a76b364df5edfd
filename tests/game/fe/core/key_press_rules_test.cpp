// How a held key reaches the top screen: one press that carries its code in the low half of the input word, nothing
// more while it is held, and one release when it is let go; the last input then counts as a key's.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/fe/core/focus.h"
#include "game/fe/core/names.h"
#include "game/shell/controls/controls.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint16_t kFirstKey = 0x61;
constexpr uint16_t kSecondKey = 0x62;

struct KeyPressRules : FrontEndTest {
    void SetUp() override {
        open("");
        moveTo(100, 100);  // the last input was the pointer's
        frontEndRecord.messages.clear();
    }
    void TearDown() override { CTRL_op(ControlsOp::ResetOwnRecord); }

    void hold(uint16_t key, int count) {
        controls.setKeyCode(key);
        frames(count);
    }
    static std::vector<FeMsg> pressesAndReleases() {
        std::vector<FeMsg> kinds;
        for (const HeardMessage& message : frontEndRecord.messages) {
            if (message.kind == FeMsg::InputPress || message.kind == FeMsg::InputRelease) kinds.push_back(message.kind);
        }
        return kinds;
    }
    static uint32_t keyOf(const HeardMessage& message) {
        return static_cast<uint32_t>(message.param) & kFeInputKeyCode;
    }
};

TEST_F(KeyPressRules, AHeldKeyIsOnePressAndOneReleaseThatCarryItsCode) {
    hold(kFirstKey, 1);
    ASSERT_EQ(heard(FeMsg::InputPress).size(), 1u);
    EXPECT_EQ(keyOf(heard(FeMsg::InputPress)[0]), kFirstKey);
    EXPECT_EQ(FE_inputstate(), FeInputSource::Keys);

    hold(kFirstKey, 5);
    EXPECT_EQ(heard(FeMsg::InputPress).size(), 1u) << "a held key does not repeat";
    EXPECT_TRUE(heard(FeMsg::InputRelease).empty()) << "released while still held";

    hold(0, 1);
    ASSERT_EQ(heard(FeMsg::InputRelease).size(), 1u);
    EXPECT_EQ(keyOf(heard(FeMsg::InputRelease)[0]), kFirstKey);
    EXPECT_EQ(FE_inputstate(), FeInputSource::Keys);

    hold(0, 3);
    EXPECT_EQ(pressesAndReleases(), (std::vector{FeMsg::InputPress, FeMsg::InputRelease}))
        << "nothing after the release";
}

// Read strictly, a key that follows another without a frame between would be held on as the first and never pressed;
// the next key is released and pressed at once instead, so that quick typing loses no key.
TEST_F(KeyPressRules, AKeyThatFollowsAnotherAtOnceIsPressedInItsOwnRight) {
    hold(kFirstKey, 2);
    hold(kSecondKey, 2);
    hold(0, 1);
    EXPECT_EQ(pressesAndReleases(),
              (std::vector{FeMsg::InputPress, FeMsg::InputRelease, FeMsg::InputPress, FeMsg::InputRelease}));
    const std::vector<HeardMessage> presses = heard(FeMsg::InputPress);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(keyOf(presses[0]), kFirstKey);
    EXPECT_EQ(keyOf(presses[1]), kSecondKey);
}

// A typed function key goes to the top screen alone: that frame reports no press, not even of a key held with it.
TEST_F(KeyPressRules, AFunctionKeyIsTheFramesOnlyReport) {
    controls.setFunctionKey(FunctionKey::F5);
    hold(kFirstKey, 1);
    controls.setFunctionKey(FunctionKey::None);
    const std::vector<HeardMessage> keys = heard(FeMsg::FunctionKey);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].param, static_cast<int32_t>(FunctionKey::F5));
    EXPECT_EQ(FE_inputstate(), FeInputSource::Keys);
    EXPECT_TRUE(pressesAndReleases().empty());
    hold(kFirstKey, 1);
    EXPECT_EQ(pressesAndReleases(), std::vector{FeMsg::InputPress}) << "the held key is pressed in the next frame";
    EXPECT_EQ(heard(FeMsg::FunctionKey).size(), 1u);
}

}  // namespace
