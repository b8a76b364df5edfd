#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <tuple>
#include <vector>

#include "game/shell/video/fog.h"
#include "game/shell/video/host.h"
#include "game/shell/video/render_path.h"
#include "game/shell/video/texture_slots.h"
#include "lib/glavn/driver.h"

namespace {

CardType card = CardType::Software;

struct StateSent {
    DriverStateId id;
    DriverStateValue value;
    std::array<uint8_t, kDriverFogTableSize> table;  // what a fog table address pointed to when it was sent
    bool operator==(const StateSent&) const = default;
};

using Reservation = std::tuple<int32_t, int32_t, int32_t, PixelFormatCode>;  // list, count, side, format

std::vector<StateSent> states;
std::vector<Reservation> reservations;

DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    StateSent sent{id, value, {}};
    if (id == DriverStateId::FogTable && value) {
        std::memcpy(sent.table.data(), reinterpret_cast<const void*>(value), sent.table.size());
        sent.value = 1;
    }
    states.push_back(sent);
    return 1;
}

class FogAndSlots : public testing::Test {
protected:
    FogAndSlots() {
        glaven = {};
        glaven.setstate = recordState;
    }
    ~FogAndSlots() override {
        // Fog and slots are module state that lasts for a match; leave them off for the next case.
        card = CardType::Direct3D;
        R3D_releasetexslots();
        glaven = {};
        card = CardType::Software;
        states.clear();
        reservations.clear();
    }

    static void choose(CardType chosen) {
        card = chosen;
        states.clear();
    }
};

StateSent fogSwitch(DriverFog fog) {
    return {DriverStateId::Fog, static_cast<DriverStateValue>(fog), {}};
}

// The fog thickens from the start depth in steps of density squared over 255 and stops at the colour's alpha.
TEST_F(FogAndSlots, ThickensFromTheStartDepthUpToTheColoursAlpha) {
    const struct {
        const char* name;
        int32_t start, density;
        uint32_t colour;
        std::array<uint8_t, 10> firstEntries;
        uint8_t lastEntry;
    } kCases[] = {
        {"each entry 4 deep, from depth 10", 10, 40, 0x80123456, {0, 0, 0, 12, 37, 62, 87, 112, 128, 128}, 128},
        {"thick at once", 0, 255, 0xFF000000, {0, 255, 255, 255, 255, 255, 255, 255, 255, 255}, 255},
        {"a 255th, not a 256th", 0, 50, 0xFF000000, {0, 39, 78, 117, 156, 196, 235, 255, 255, 255}, 255},
        {"starting on an entry", 8, 16, 0x40FFFFFF, {0, 0, 0, 4, 8, 12, 16, 20, 24, 28}, 64},
        {"beyond the table", 256, 255, 0xFFFFFFFF, {}, 0},
        {"no alpha, no fog", 0, 255, 0x00FFFFFF, {}, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        choose(CardType::Direct3D);
        R3D_setfog(c.start, c.density, c.colour);
        ASSERT_EQ(states.size(), 3u);
        EXPECT_EQ(states[0], fogSwitch(DriverFog::On));
        EXPECT_EQ(states[1], (StateSent{DriverStateId::FogColour, static_cast<DriverStateValue>(c.colour), {}}));
        EXPECT_EQ(states[2].id, DriverStateId::FogTable);
        EXPECT_THAT(std::span(states[2].table).first(10), testing::ElementsAreArray(c.firstEntries));
        EXPECT_EQ(states[2].table.back(), c.lastEntry);
    }
}

// Only the 3dfx card takes its fog table back before fog goes off; the PowerVR card fogs by itself, so switching fog
// on sends it nothing. The software path has no fog to set.
TEST_F(FogAndSlots, SwitchesFogAsEachCardNeeds) {
    choose(CardType::Direct3D);
    R3D_fogon();
    R3D_fogoff();
    EXPECT_THAT(states, testing::IsEmpty()) << "no fog has been set";

    choose(CardType::Software);
    R3D_setfog(0, 255, 0xFF000000);
    EXPECT_THAT(states, testing::IsEmpty());

    choose(CardType::Direct3D);
    R3D_setfog(0, 255, 0xFF000000);
    const std::vector<StateSent> switchedOn = states;
    states.clear();
    R3D_fogoff();
    EXPECT_THAT(states, testing::ElementsAre(fogSwitch(DriverFog::Off)));
    states.clear();
    R3D_fogon();
    EXPECT_EQ(states, switchedOn);

    choose(CardType::ThreeDfx);
    R3D_setfog(0, 255, 0xFF000000);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0], fogSwitch(DriverFog::On));
    EXPECT_EQ(states[2].id, DriverStateId::FogTable);
    states.clear();
    R3D_fogoff();
    EXPECT_THAT(states, testing::ElementsAre(StateSent{DriverStateId::FogTable, 0, {}}, fogSwitch(DriverFog::Off)));

    choose(CardType::PowerVr);
    R3D_setfog(0, 255, 0xFF000000);
    R3D_fogon();
    EXPECT_THAT(states, testing::IsEmpty());
    R3D_fogoff();
    EXPECT_THAT(states, testing::ElementsAre(fogSwitch(DriverFog::Off)));
}

// The counts of each list, by size and format, and none kept once released; nothing without dynamic textures.
TEST_F(FogAndSlots, ReservesTheTextureSlotsOfEachSizeAndGivesThemBack) {
    using enum PixelFormatCode;
    const std::vector<Reservation> kReserved = {
        {0, 4, 256, Argb4444}, {1, 4, 256, Argb4444}, {0, 0, 128, Argb4444}, {1, 0, 128, Argb4444},
        {0, 0, 64, Argb4444},  {1, 0, 64, Argb4444},  {0, 0, 32, Argb4444},  {1, 0, 32, Argb4444},
        {0, 0, 256, Rgb565},   {1, 0, 256, Rgb565},   {0, 19, 128, Rgb565},  {1, 2, 128, Rgb565},
        {0, 15, 64, Rgb565},   {1, 53, 64, Rgb565},   {0, 29, 32, Rgb565},   {1, 16, 32, Rgb565},
    };
    choose(CardType::PowerVr);
    R3D_reservetexslots();
    R3D_releasetexslots();
    EXPECT_THAT(reservations, testing::IsEmpty());

    choose(CardType::Direct3D);
    R3D_releasetexslots();
    EXPECT_THAT(reservations, testing::IsEmpty());
    R3D_reservetexslots();
    EXPECT_EQ(reservations, kReserved);
    reservations.clear();
    R3D_releasetexslots();
    ASSERT_EQ(reservations.size(), kReserved.size());
    for (size_t row = 0; row < kReserved.size(); ++row) {
        auto [list, count, side, format] = kReserved[row];
        EXPECT_EQ(reservations[row], Reservation(list, 0, side, format)) << row;
    }
    reservations.clear();
    R3D_releasetexslots();
    EXPECT_THAT(reservations, testing::IsEmpty());
}

}  // namespace

// The chosen path, as the test sets it.
bool R3D_ishardware() {
    return card != CardType::Software;
}
CardType R3D_cardtype() {
    return card;
}
bool R3D_ispowervr() {
    return card == CardType::PowerVr;
}
bool R3D_dynamictextures() {
    return card == CardType::Direct3D;
}

// The texture manager, of which only the reservations matter here.
void DTEX_reserve(int32_t list, int32_t count, int32_t width, int32_t height, PixelFormatCode format, int32_t) {
    EXPECT_EQ(width, height);
    reservations.emplace_back(list, count, width, format);
}
DriverTexture* DTEX_create(int32_t, int32_t, PixelFormatCode, ClutFormat, int32_t) {
    return nullptr;
}
DriverTexture* DTEX_alloc(int32_t, int32_t, PixelFormatCode, ClutFormat, int32_t, std::string_view) {
    return nullptr;
}
