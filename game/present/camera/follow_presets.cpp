/*
 * Holds the follow camera's presets as constants and picks one by camera kind. The presets refer
 * to their zone, lead and row tables through spans, so those tables must have static storage, and
 * an edit to a shared template table reaches each preset that uses it. Headings of 0 look towards
 * rising z and 16384 towards falling x; pitches just under 65536 look slightly down.
 */
#include "game/present/camera/follow_presets.h"

// Each preset carries every number that it uses, so none depends on the preset loaded before it. Zones that all share
// one range are written as that range alone, and level height tables as two rows.
namespace {

// By the ball's z. A ball at smaller z needs a larger heading from this side, so below -2000 the
// high end of 16768 lets the camera turn just 384 past square towards that end, while the last
// zone's low end of 15500 does the like at the other.
constexpr AngleZone kSideHeadings[] = {{-2000, {8192, 16768}}, {2000, {14000, 18768}}, {kLastZone, {15500, 24576}}};
// By the ball's x, as the preset's axis says. Smaller numbers look down more steeply: 60500 is
// 5036 below level and 61500 is 4036.
constexpr AngleZone kSidePitches[] = {
    {-1000, {60500, 60900}}, {-500, {60700, 61050}},      {500, {60900, 61200}},
    {1000, {61100, 61350}},  {kLastZone, {61300, 61500}},
};
// The two leads mirror each other along the pitch: what side 0 gets at one end, side 1 gets at the
// other.
constexpr LeadZone kSideLeads[] = {
    {-1750, {100, 300}}, {-250, {100, 300}}, {250, {200, 200}}, {1750, {300, 100}}, {kLastZone, {300, 100}},
};
// Looked up by the eye's z. The height here replaces the y of the preset's offset once the camera
// has started.
constexpr EyeRow kSideRowsAttackingUp[] = {
    {0, 800, -3000}, {0, 800, -1750}, {0, 800, -1000}, {150, 800, 1000}, {300, 800, 1750}, {300, 800, 3000},
};
constexpr EyeRow kSideRowsAttackingDown[] = {
    {300, 800, -3000}, {300, 800, -1750}, {150, 800, -1000}, {0, 800, 1000}, {0, 800, 1750}, {0, 800, 3000},
};

// A template gives each distance an array of its own with static storage, which a span in a preset
// can safely point to.
template <int32_t Distance>
constexpr LeadZone kEvenLead[] = {{kLastZone, {Distance, Distance}}};

// Two rows are the fewest that the interpolation can work with. As they are equal, the height is
// the same at every z, beyond the ends as well.
template <int32_t Height>
constexpr EyeRow kLevelRows[] = {{0, Height, -3000}, {0, Height, 3000}};

// A new kind starts at height 650 and then climbs to the rows' 800, at first by 150 / 64, so 2
// units a tick. With the ball at x 0 and z 3200 the exempt area gives pitches from 61900 to 62500
// instead of the zone's 60900 to 61200.
constexpr FollowPreset kSide{
    .heading = {.range = {8192, 24576}, .divisor = 50, .zones = kSideHeadings},
    .pitch = {.range = {61900, 62500},
              .divisor = 48,
              .zoneAxis = &Vec3::x,
              .zones = kSidePitches,
              .exempt = PitchArea{-2000, 2000, 3000, 3500}},
    .highBall = {.height = 240, .pitch = {59500, 62000}, .divisor = 30, .lookLift = -100},
    .wide = {.entryAngle = 100, .exitAngle = 5, .heading = {13000, 20000}, .divisor = 20},
    .leads = kSideLeads,
    .eye = {.offset = {1700, 650, 0},
            .divisor = 24,
            .boxX = 1700,
            .boxWidth = 3300,
            .boxLength = 5000,
            .rows = {kSideRowsAttackingUp, kSideRowsAttackingDown}},
};

// Without rows the height stays at the offset's 1520. The high-ball range starts at 49152, which
// is straight down.
constexpr FollowPreset kHighSide{
    .heading = {.range = {15000, 17600}, .divisor = 65},
    .pitch = {.range = {56500, 57500}, .divisor = 50},
    .highBall = {.height = 200, .pitch = {49152, 58500}, .divisor = 30},
    .wide = {.entryAngle = 150, .exitAngle = 5, .heading = {13500, 19500}, .divisor = 25},
    .leads = kEvenLead<500>,
    .eye = {.offset = {1600, 1520, 0}, .divisor = 24, .boxX = 1500, .boxWidth = 3300, .boxLength = 5100},
};

// Starts at height 550 and sinks to the rows' 450, while a jump lands on 450 directly. A high-ball
// range from 32768 has no effective lower end, since FOLLOW_clamppitch sends anything below a half
// turn to the high end.
constexpr FollowPreset kLowSide{
    .heading = {.range = {14000, 19200}, .divisor = 40},
    .pitch = {.range = {61400, 61750}, .divisor = 30},
    .highBall = {.height = 100, .pitch = {32768, 63500}, .divisor = 30, .lookLift = -75},
    .wide = {.entryAngle = 50, .exitAngle = 1, .heading = {12000, 21000}, .divisor = 20},
    .leads = kEvenLead<100>,
    .eye = {.offset = {1200, 550, 0},
            .divisor = 20,
            .boxX = 1300,
            .boxWidth = 3000,
            .boxLength = 5400,
            .rows = {kLevelRows<450>, kLevelRows<450>}},
};

// Looks up the pitch along heading 0, so both heading ranges run across 0 and have `low` above
// `high`: 64500 to 1000 allows 1036 to one side and 1000 to the other.
constexpr FollowPreset kBehindGoal{
    .heading = {.range = {64500, 1000}, .divisor = 50},
    .pitch = {.range = {60000, 61500}, .divisor = 50},
    .highBall = {.height = 240, .pitch = {32768, 62500}, .divisor = 40},
    .wide = {.entryAngle = 100, .exitAngle = 5, .heading = {62000, 3000}, .divisor = 20},
    .leads = kEvenLead<300>,
    .eye = {.offset = {0, 700, -1500}, .divisor = 20, .boxZ = -1500, .boxWidth = 3600, .boxLength = 4600},
};

// By the ball's z, the default axis.
constexpr AngleZone kCloseBehindGoalPitches[] = {{500, {59700, 63000}}, {kLastZone, {59700, 62000}}};

constexpr FollowPreset kCloseBehindGoal{
    .heading = {.range = {64000, 1500}, .divisor = 50},
    .pitch = {.range = {58000, 63000}, .divisor = 50, .zones = kCloseBehindGoalPitches},
    .highBall = {.height = 160, .pitch = {32768, 63200}, .divisor = 30},
    .wide = {.entryAngle = 50, .exitAngle = 1, .heading = {61000, 3500}, .divisor = 20},
    .leads = kEvenLead<200>,
    .eye = {.offset = {0, 700, -1350},
            .divisor = 20,
            .boxZ = -1500,
            .boxWidth = 3600,
            .boxLength = 4800,
            .rows = {kLevelRows<700>, kLevelRows<700>}},
};

constexpr AngleZone kDiagonalHeadings[] = {
    {-2000, {7000, 12250}}, {-750, {7000, 12000}},      {750, {7000, 11750}},
    {2000, {7000, 11500}},  {kLastZone, {7000, 11250}},
};
constexpr AngleZone kDiagonalPitches[] = {
    {-1000, {59000, 61500}},
    {-500, {59400, 61500}},
    {500, {59800, 61500}},
    {kLastZone, {61000, 61500}},
};

// Heading and pitch have different exempt areas. With the ball at x 1200 and z 0 the heading gets
// its plain 6000 to 13500, but the pitch gets its last zone, 61000 to 61500.
constexpr FollowPreset kDiagonal{
    .heading = {.range = {6000, 13500},
                .divisor = 50,
                .zones = kDiagonalHeadings,
                .exempt = PitchArea{-2000, 1600, -3250, 3500}},
    .pitch = {.range = {59500, 62000},
              .divisor = 40,
              .zoneAxis = &Vec3::x,
              .zones = kDiagonalPitches,
              .exempt = PitchArea{-2000, 1000, -4000, 4000}},
    .highBall = {.height = 240, .pitch = {32768, 62200}, .divisor = 25},
    .wide = {.entryAngle = 100, .exitAngle = 5, .heading = {4500, 10500}, .divisor = 20},
    .leads = kEvenLead<200>,
    .eye =
        {.offset = {1000, 700, -1100}, .divisor = 32, .boxX = 1450, .boxZ = -1050, .boxWidth = 2900, .boxLength = 4800},
};

// The negative entry angle is below any difference between two headings, so a loose ball can raise
// the wide flag even inside the usual range.
constexpr FollowPreset kLowDiagonal{
    .heading = {.range = {3000, 10500}, .divisor = 50},
    .pitch = {.range = {62000, 63000}, .divisor = 50},
    .highBall = {.height = 160, .pitch = {32768, 63500}, .divisor = 30},
    .wide = {.entryAngle = -3250, .exitAngle = 1, .heading = {3000, 8200}, .divisor = 20},
    .leads = kEvenLead<150>,
    .eye =
        {.offset = {950, 600, -1650}, .divisor = 24, .boxX = 1000, .boxZ = -700, .boxWidth = 3500, .boxLength = 6300},
};

}  // namespace

// The reference is to a constant and stays valid. A new kind needs a case here, or it gets the
// side preset.
const FollowPreset& followPresetOf(CameraKind kind) {
    switch (kind) {
        case CameraKind::LowSide: return kLowSide;
        case CameraKind::BehindGoal: return kBehindGoal;
        case CameraKind::CloseBehindGoal: return kCloseBehindGoal;
        case CameraKind::Diagonal: return kDiagonal;
        case CameraKind::LowDiagonal: return kLowDiagonal;
        case CameraKind::HighSide: return kHighSide;
        default: return kSide;
    }
}
