// The editors' view of one player in full detail, moving on the spot. It is always drawn in software, into the current
// window, and takes over the pipeline, the match data and the motion library, so it cannot be open during a match.
// There is one viewer at a time, and all but PLYVIEW_create do nothing while it is closed. Main thread only.
#pragma once

#include <array>
#include <cstdint>

struct PlayerViewDesc {
    int32_t identity = 0;  // a change of either reloads the kit
    int32_t secondIdentity = 0;
    int32_t keeperKitSource = 0;  // its last digit is a goalkeeper's kit
    bool goalkeeper = false;
    uint8_t kit = 0;  // the shirt's pattern
    uint8_t shortsStyle = 0;
    uint8_t socksStyle = 0;
    std::array<uint8_t, 7> kitColours{};  // three of the shirt, two of the shorts and two of the socks
    uint8_t skinTone = 0;
    uint8_t face = 0;
    uint8_t facialHair = 0;
    uint8_t hairColour = 0;
    uint8_t hairStyle = 0;
};

constexpr int32_t kViewerTurning = 0;  // in the team editor
constexpr int32_t kViewerJogging = 1;  // in the player editor

void PLYVIEW_create(const PlayerViewDesc& description, int32_t variant);
void PLYVIEW_destroy();
inline void PLYVIEW_nothing() {}
// Also moves him on by the time that has passed.
void PLYVIEW_draw();
void PLYVIEW_setplayer(const PlayerViewDesc& description);
