// Which 3D path the game takes at start-up for each combination of settings, options and modules that work, and what
// the rendering queries then answer. Only the Direct3D ("glyda") and PowerVR ("orbita") modules are built; the
// PowerVR module reports its card present or absent as POWER_IS says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/drivers/started_driver.h"

namespace {

// Each test walks a table of cases. For a case it hands choose() the settings text and the
// options, asks the R3D_ queries what came of it, and calls stop() so that the next choice begins
// afresh. POWER_IS belongs to the whole process, so a test that depends on the PowerVR card sets
// it before choosing and removes it at its end.
class DriverChoiceRules : public StartedDriver {};

TEST_F(DriverChoiceRules, TakesThePathThatSettingsOptionsAndCardsGive) {
    // The settings are "key = value" lines. An installed name gets an "a" appended before it is
    // looked up: "glyd" becomes "glyda", which is built, while "glyda" becomes "glydaa", which is
    // not, so that case falls back to the list and ends on PowerVR.
    const struct {
        const char* name;
        const char* settings;
        RenderOptions options;
        // Many Direct3D rows keep this true on purpose. The built-in list alone would then give
        // PowerVR, as in the first row, so a Direct3D result proves that the installed module was
        // taken ahead of the list.
        bool powerVrPresent;
        CardType card;
    } kCases[] = {
        {"nothing installed: the first built-in module that works", "", {}, true, CardType::PowerVr},
        {"the built-in Direct3D module is used only on request", "", {}, false, CardType::Software},
        {"the built-in Direct3D module on request", "", {.allowDirect3D = true}, false, CardType::Direct3D},
        {"an installed Direct3D module needs no request",
         "Glaven Driver = glyd\nGroup = d3d\n",
         {},
         true,
         CardType::Direct3D},
        {"the family's name in capitals", "Glaven Driver = orbit\nGroup = NEC\n", {}, true, CardType::PowerVr},
        {"the family in mixed case", "Glaven Driver = glyd\nGroup = D3d\n", {}, true, CardType::Direct3D},
        {"the installed name gets its final a added",
         "Glaven Driver = glyda\nGroup = d3d\n",
         {},
         true,
         CardType::PowerVr},
        {"an unknown family counts as no installation",
         "Glaven Driver = glyd\nGroup = lumen\n",
         {},
         true,
         CardType::PowerVr},
        {"a family without a module name counts as no installation", "Group = d3d\n", {}, false, CardType::Software},
        {"an installed module that fails falls back to the list",
         "Glaven Driver = orbit\nGroup = nec\n",
         {},
         false,
         CardType::Software},
        {"and the list's Direct3D module still needs its request",
         "Glaven Driver = orbit\nGroup = nec\n",
         {.allowDirect3D = true},
         false,
         CardType::Direct3D},
        {"a missing 3dfx module falls back to the list",
         "Glaven Driver = tars\nGroup = 3dfx\n",
         {},
         true,
         CardType::PowerVr},
        {"no acceleration wins over an installed module",
         "Glaven Driver = glyd\nGroup = d3d\nHardware Acceleration = 0\n",
         {},
         true,
         CardType::Software},
        {"acceleration allowed",
         "Glaven Driver = glyd\nGroup = d3d\nHardware Acceleration = 1\n",
         {},
         true,
         CardType::Direct3D},
        {"the software option wins over every setting",
         "Glaven Driver = glyd\nGroup = d3d\n",
         {.softwareOnly = true, .allowDirect3D = true},
         true,
         CardType::Software},
        {"the software option wins over the built-in list", "", {.softwareOnly = true}, true, CardType::Software},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // This must come before choose(), which makes the choice under test. The last argument
        // lets the value replace the one left by the previous case.
        setenv("POWER_IS", c.powerVrPresent ? "100" : "0", 1);
        choose(c.settings, c.options);
        EXPECT_EQ(R3D_cardtype(), c.card);
        // Hardware is derived rather than listed: a path other than software has to answer true.
        EXPECT_EQ(R3D_ishardware(), c.card != CardType::Software);
        stop();
    }
    // Without this, later tests in the same process would inherit the last case's card.
    unsetenv("POWER_IS");
}

TEST_F(DriverChoiceRules, AnswersTheQueriesOfEachPath) {
    const struct {
        const char* name;
        const char* settings;
        RenderOptions options;
        // The PowerVR row's palettised value is not compared below, so changing it alters no
        // result.
        bool d3d, powerVr, palettised, dynamicTextures;
    } kCases[] = {
        {"software", "", {.softwareOnly = true}, false, false, true, false},
        {"Direct3D", "Glaven Driver = glyd\nGroup = d3d\n", {}, true, false, false, true},
        {"PowerVR", "Glaven Driver = orbit\nGroup = nec\n", {}, false, true, true, false},
    };
    // Once is enough here: only the PowerVR row needs the card, and the other two rows reach their
    // path with it present.
    setenv("POWER_IS", "100", 1);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        choose(c.settings, c.options);
        EXPECT_EQ(R3D_isd3d(), c.d3d);
        EXPECT_EQ(R3D_ispowervr(), c.powerVr);
        // On PowerVR the module's own report decides, which belongs to the module.
        if (!c.powerVr) {
            EXPECT_EQ(R3D_usepaltex(), c.palettised);
        }
        EXPECT_EQ(R3D_dynamictextures(), c.dynamicTextures);
        // Our modules sample texel centres exactly, so the alternating row reads back half lit.
        if (c.d3d || c.powerVr) {
            EXPECT_FALSE(R3D_uvoffset());
        }
        stop();
    }
    unsetenv("POWER_IS");
}

// The whole name has to match, whatever its case: "NVidia TNT2" begins with "NVidia TNT" and still
// counts as another card.
TEST_F(DriverChoiceRules, TellsTheTwoOldNvidiaCardsApart) {
    constexpr struct {
        const char* name;
        const char* card;
        bool notNvidia;
    } kCases[] = {
        {"no card named", nullptr, true},
        {"the TNT", "NVidia TNT", false},
        {"the RIVA 128 in capitals", "NVIDIA RIVA 128", false},
        {"the TNT in lower case", "nvidia tnt", false},
        {"a later card of the maker", "NVidia TNT2", true},
        {"another maker", "Lumen Quad 2", true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string settings = "Glaven Driver = glyd\nGroup = d3d\n";
        // A null card leaves the line out altogether, which tests a missing setting rather than an
        // empty one.
        if (c.card != nullptr) settings += std::string("3D Card = ") + c.card + "\n";
        choose(settings);
        // The answers below are meant for the Direct3D path, so another path ends the whole test
        // here. POWER_IS need not be set, since an installed Direct3D module is taken even with a
        // PowerVR card present.
        ASSERT_EQ(R3D_cardtype(), CardType::Direct3D);
        EXPECT_EQ(R3D_notnvidia(), c.notNvidia);
        stop();
    }
}

}  // namespace
