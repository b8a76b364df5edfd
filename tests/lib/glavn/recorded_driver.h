// A fixture with the recording module selected.
#pragma once

#include <gtest/gtest.h>

#include "lib/glavn/driver.h"
#include "platform/module.h"
#include "tests/lib/glavn/recording_driver.h"

class RecordedDriver : public testing::Test {
protected:
    static constexpr std::string_view kModule = "recordinga.dll";

    // The module stays loaded through this handle, so its record outlasts `closedriver`.
    platform::Module* module = platform::loadModule(kModule);
    DriverRecord& record = *reinterpret_cast<DriverRecord* (*)()>(platform::findEntry(module, "GLAVEN_record"))();

    void SetUp() override {
        record = {};
        ASSERT_TRUE(selectdriver(kModule));
    }

    // The game starts with no module loaded and every slot empty, so the next case does too.
    void TearDown() override {
        closedriver();
        for (int32_t slot = 1; slot < countdriverslots(); ++slot) storedriverslot(slot);
    }
};
