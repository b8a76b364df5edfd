// One player in full detail, drawn in software into the current window, for the screens that edit teams and players.
// There is one viewer at a time. Main thread only.
#pragma once

#include <array>
#include <cstdint>

struct PlayerViewDesc {
    int32_t identity = 0;  // a change of either reloads the kit
    int32_t secondIdentity = 0;
    int32_t keeperKitSource = 0;
    bool goalkeeper = false;
    uint8_t kit = 0;
    uint8_t shortsStyle = 0;
    uint8_t socksStyle = 0;
    std::array<uint8_t, 7> kitColours{};
    uint8_t skinTone = 0;
    uint8_t face = 0;
    uint8_t facialHair = 0;
    uint8_t hairColour = 0;
    uint8_t hairStyle = 0;
};

// Variant 0 turns slowly, for the team editor; variant 1 is the player editor's.
void PLYVIEW_create(const PlayerViewDesc& view, int32_t variant);
void PLYVIEW_destroy();
void PLYVIEW_nothing();
void PLYVIEW_draw();
void PLYVIEW_setplayer(const PlayerViewDesc& view);
