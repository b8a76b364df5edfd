// The stadium around the pitch: which one is chosen, at what time of day and in what weather, and its models. It is
// drawn in two passes, before and after the figures, so that each goal lands on the right side of them. A view leads
// from world units to the camera. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/vec3.h"

struct Matrix34;

constexpr int32_t kStadiumCount = 20;
constexpr int32_t kStadiumKindCount = 4;
constexpr int32_t kNightStadiumKind = 2;
constexpr int32_t kNoStadium = -1;
constexpr int32_t kPracticeGround = 19;

struct StadiumChoice {
    int32_t stadium = kNoStadium;
    int32_t kind = 0;     // the time of day
    int32_t variant = 0;  // the weather

    // Both night kinds take the night files; only the first has the players lit by floodlights.
    bool isNight() const { return kind >= kNightStadiumKind; }
    bool isFloodlit() const { return kind == kNightStadiumKind; }
};

enum class StadiumType { CornerTunnel = 2, SideTunnel = 4 };

// The grass, in pitch units. It reaches well beyond the lines.
struct GroundSize {
    int32_t width = 0;
    int32_t length = 0;
};

// Names the stadium's files in the match data, and gives its attribute.
int32_t R3DSTAD_setfiles(int32_t stadium, int32_t kind, int32_t variant);
StadiumChoice R3DSTAD_current();
StadiumType R3DSTAD_type();
int32_t R3DSTAD_attribute();
float R3DSTAD_pitchscale();
GroundSize R3DSTAD_pitchsize();
// Tells the simulation where the teams come out.
void R3DSTAD_settunnelpoint();

void R3DSTAD_init();
// After R3DPITCH_load and R3DSHAD_load. Also lets the ball bounce off the boards.
void R3DSTAD_load();
void R3DSTAD_setfog();
// Once the match palette is built.
void R3DSTAD_start();
inline void R3DSTAD_restart() {}
void R3DSTAD_free();
// A hook that the match driver calls at fixed places of its phases. It hands back what it is given.
int32_t R3DSTAD_stub(int32_t value = 0);
// After the driver's textures were made anew.
void R3DSTAD_rebind();

void R3DSTAD_draw(const Matrix34& view);
void R3DSTAD_drawlate(const Matrix34& view);
// In software a ball in a goal is drawn with that goal, and the figures' pass must leave it out.
bool R3DSTAD_ballingoal();

// The share of a step, from its start, at which the ball crosses the boards; -1 when it does not. All are 16.16.
int32_t R3DSTAD_boardcollide(const Vec3& start, const Vec3& end, Vec3& normal);
