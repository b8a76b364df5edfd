// The shortcuts through which a screen sets and reads one of its objects by id: the message each one sends, the answer
// each one gives back, and that an id the layout lacks is passed over.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/layout.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using ObjectShortcuts = FrontEndTest;

// What the listening object was sent, by message number.
struct Heard {
    int32_t message;
    int32_t data;
    int32_t param;
    std::string text;
    // Equality covers all four fields, so a shortcut that puts its value in data instead of param
    // fails its row.
    bool operator==(const Heard&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints the fields when a comparison
// fails, instead of raw bytes.
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << "message " << heard.message << " (" << heard.data << ", " << heard.param << ", \"" << heard.text << "\")";
}
// The handler receives only the object and the message, so its log and the handler it replaced are
// kept at namespace scope.
std::vector<Heard> objectHeard;
FeObjectHandler ownHandler = nullptr;

// Every question the object is asked gets this answer.
constexpr int32_t kAnswer = 7;

// Stands in for the object's own handler. Questions are logged and answered here, drawing and
// updating pass through unlogged, and the rest is logged and then passed on.
FeArg listeningHandler(FEObject& object, const FeMessage& message) {
    const auto number = static_cast<int32_t>(message.kind);
    constexpr std::array kAsked = {FeMsg::GetCursor, FeMsg::GetSliderValue, FeMsg::GetToggle};
    if (std::ranges::find(kAsked, message.kind) != kAsked.end()) {
        objectHeard.push_back({number, message.data.number(), message.param.number(), {}});
        return kAnswer;
    }
    // Frame work is left out of the log, so it can't be taken for something a shortcut sent.
    if (message.kind == FeMsg::Draw || message.kind == FeMsg::Update || message.kind == FeMsg::DrawInto) {
        return ownHandler(object, message);
    }
    // Logged before it is passed on, so a message that the own handler sends back to this object
    // lands behind the one that caused it.
    objectHeard.push_back({number, message.data.number(), message.param.number(), std::string(message.data.text())});
    return ownHandler(object, message);
}

// Call this before using a shortcut: it gives the object its key, then builds the index. A failed
// ASSERT leaves only this function, not the test that called it.
void listeningObject(FEScreen& screen) {
    FEObject* object = FE_createobject(screen, FeType::FilledRectangle);
    ASSERT_NE(object, nullptr);
    FEOBJ_setcommonkey(*object, LayItem{.key = "ID", .value = "OBJ1"});
    FEOBJ_buildindex(screen);
    // Saved before the swap; taken afterwards it would be listeningHandler itself, which would
    // then call itself without end.
    ownHandler = object->handler;
    object->handler = listeningHandler;
    objectHeard.clear();
}

using Shortcut = std::function<void(const FEScreen&, FeName)>;

const struct {
    const char* name;
    Shortcut use;
    Heard sent;
} kSetters[] = {
    {"a text by its number",
     [](const FEScreen& s, FeName id) { FeWidget(s, id).setText(static_cast<LangString>(12)); },
     {85, 0, 12, {}}},
    {"a text", [](const FEScreen& s, FeName id) { FeWidget(s, id).setText("Near post"); }, {86, 0, 0, "Near post"}},
    {"a value", [](const FEScreen& s, FeName id) { FeList(s, id).setCursor(5); }, {116, 0, 5, {}}},
    {"a slider", [](const FEScreen& s, FeName id) { FeSlider(s, id).setValue(9); }, {175, 0, 9, {}}},
    {"hidden", [](const FEScreen& s, FeName id) { FeWidget(s, id).hide(); }, {54, 0, 0, {}}},
    {"shown", [](const FEScreen& s, FeName id) { FeWidget(s, id).show(); }, {53, 0, 0, {}}},
    {"toggled on", [](const FEScreen& s, FeName id) { FeWidget(s, id).setToggled(true); }, {61, 0, 1, {}}},
    {"toggled off", [](const FEScreen& s, FeName id) { FeWidget(s, id).setToggled(false); }, {61, 0, 0, {}}},
    {"enabled", [](const FEScreen& s, FeName id) { FeWidget(s, id).enable(true); }, {52, 0, 0, {}}},
    {"disabled", [](const FEScreen& s, FeName id) { FeWidget(s, id).enable(false); }, {51, 0, 0, {}}},
};

// The toggle answers as a bool, so its row turns true back into kAnswer and false into 0, and one
// pair of expectations fits all rows.
const struct {
    const char* name;
    std::function<int32_t(const FEScreen&, FeName)> ask;
    int32_t message;
} kAskers[] = {
    {"the value", [](const FEScreen& s, FeName id) { return FeList(s, id).cursor(); }, 117},
    {"the slider", [](const FEScreen& s, FeName id) { return FeSlider(s, id).value(); }, 176},
    {"the toggle", [](const FEScreen& s, FeName id) { return FeWidget(s, id).toggled() ? kAnswer : 0; }, 62},
};

TEST_F(ObjectShortcuts, SendTheirOwnMessageToTheNamedObject) {
    FEScreen& screen = open("");
    listeningObject(screen);
    for (const auto& c : kSetters) {
        SCOPED_TRACE(c.name);
        objectHeard.clear();
        c.use(screen, "OBJ1");
        // Calling front() on an empty vector is undefined, so this must stop the test first. Only
        // the first message is compared, as the own handler may cause more.
        ASSERT_FALSE(objectHeard.empty());
        EXPECT_EQ(objectHeard.front(), c.sent);
    }
}

TEST_F(ObjectShortcuts, GiveTheObjectsAnswer) {
    FEScreen& screen = open("");
    listeningObject(screen);
    for (const auto& c : kAskers) {
        SCOPED_TRACE(c.name);
        objectHeard.clear();
        EXPECT_EQ(c.ask(screen, "OBJ1"), kAnswer);
        // Exactly one, since a question is answered without reaching the own handler.
        ASSERT_EQ(objectHeard.size(), 1u);
        EXPECT_EQ(objectHeard.front().message, c.message);
    }
}

// The toggle and the enabled state are meant only for objects that exist; passing over a missing one
// instead of failing keeps a layout without it usable.
TEST_F(ObjectShortcuts, PassOverAnIdTheLayoutLacksAndAnswerZero) {
    FEScreen& screen = open("");
    listeningObject(screen);
    for (const auto& c : kSetters) {
        SCOPED_TRACE(c.name);
        c.use(screen, "NONE");
    }
    for (const auto& c : kAskers) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.ask(screen, "NONE"), 0);
    }
    // The log is not cleared between rows, so this one check covers both loops: nothing meant for
    // the absent id reached the object that does exist.
    EXPECT_TRUE(objectHeard.empty());
}

}  // namespace
