/*
 * Draws a recorded match as three pitches side by side with cairo and writes them to a PNG file.
 * drawTrace puts the origin at the centre of each pitch and scales to pitch units, so the helpers
 * use the trace's coordinates as they are. Each helper sets the colour and any line width it
 * needs, and leaves no path behind for the next.
 */
#include "tools/matchsim/trace_picture.h"

#include <cairo.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "game/match/engine/match_team.h"

namespace {

constexpr double kScale = 0.125;  // pixels a pitch unit
constexpr double kMargin = 40;
constexpr double kCaptionHeight = 32;

// The game's palette.
struct Colour {
    double r, g, b;
};
constexpr Colour kNight{0x06 / 255.0, 0x0d / 255.0, 0x1f / 255.0};
constexpr Colour kPitch{0x1f / 255.0, 0x8a / 255.0, 0x42 / 255.0};
constexpr Colour kWhite{0xf4 / 255.0, 0xf7 / 255.0, 0xfc / 255.0};
constexpr Colour kNavy{0x0b / 255.0, 0x1a / 255.0, 0x38 / 255.0};
constexpr Colour kAccent{0xff / 255.0, 0xb0 / 255.0, 0x20 / 255.0};

// Markings in pitch units.
constexpr double kPenaltyAreaHalfWidth = 1056;
constexpr double kPenaltyAreaDepth = 864;
constexpr double kGoalAreaHalfWidth = 480;
constexpr double kGoalAreaDepth = 288;
constexpr double kCentreCircle = 384;
constexpr double kGoalHalfWidth = 228;
constexpr double kGoalDepth = 100;

void setColour(cairo_t* cr, const Colour& colour, double alpha = 1) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void drawPitch(cairo_t* cr, double halfwidth, double halflength) {
    setColour(cr, kPitch);
    // The grass runs 160 units past the lines, 20 pixels at this scale: enough to hold the goals,
    // 100 units deep, and still within the margin of 40 pixels.
    cairo_rectangle(cr, -halfwidth - 160, -halflength - 160, 2 * halfwidth + 320, 2 * halflength + 320);
    cairo_fill(cr);
    setColour(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 12);
    cairo_rectangle(cr, -halfwidth, -halflength, 2 * halfwidth, 2 * halflength);
    cairo_move_to(cr, -halfwidth, 0);
    cairo_line_to(cr, halfwidth, 0);
    cairo_stroke(cr);
    // The stroke before this empties the path; with a current point left over, cairo would draw a
    // line from it to the start of the circle.
    cairo_arc(cr, 0, 0, kCentreCircle, 0, 6.2832);
    cairo_stroke(cr);
    for (const double end : {-1.0, 1.0}) {
        const double line = end * halflength;
        // The sign of `end` turns the boxes inwards and the goal outwards: at +1 the penalty area
        // reaches 864 units back from the line and the goal 100 beyond it.
        cairo_rectangle(cr, -kPenaltyAreaHalfWidth, line, 2 * kPenaltyAreaHalfWidth, -end * kPenaltyAreaDepth);
        cairo_rectangle(cr, -kGoalAreaHalfWidth, line, 2 * kGoalAreaHalfWidth, -end * kGoalAreaDepth);
        cairo_rectangle(cr, -kGoalHalfWidth, line, 2 * kGoalHalfWidth, end * kGoalDepth);
        cairo_stroke(cr);
    }
}

void drawPlayers(cairo_t* cr, const MatchTrace& trace, int team, const Colour& fill) {
    setColour(cr, fill, 0.16);
    for (const MatchTrace::Sample& sample : trace.samples) {
        for (const MatchTrace::Spot& spot : sample.team[team]) {
            // Each disc is filled on its own so that overlaps build up: one covers 16% of the
            // grass's colour, two about 29%. A single fill of all of them would come out flat.
            cairo_arc(cr, spot.x, spot.z, 40, 0, 6.2832);
            cairo_fill(cr);
        }
    }
}

void drawBallPath(cairo_t* cr, const MatchTrace& trace) {
    if (trace.ballPath.empty()) return;
    setColour(cr, kAccent, 0.6);
    cairo_set_line_width(cr, 10);
    const MatchTrace::Spot* last = &trace.ballPath.front();
    cairo_move_to(cr, last->x, last->z);
    for (const MatchTrace::Spot& spot : trace.ballPath) {
        // A restart puts the ball down elsewhere: no line is drawn across the jump.
        const bool jumped = std::abs(spot.x - last->x) + std::abs(spot.z - last->z) > 200;
        // The two axes are added: a step of 150 across and 60 along makes 210 and breaks the line,
        // while exactly 200 is still drawn.
        if (jumped) {
            cairo_stroke(cr);
            cairo_move_to(cr, spot.x, spot.z);
        } else {
            cairo_line_to(cr, spot.x, spot.z);
        }
        last = &spot;
    }
    cairo_stroke(cr);
}

// Each player's average spot over the match, which shows the team's shape.
void drawAverageSpots(cairo_t* cr, const MatchTrace& trace, int team, const Colour& fill, const Colour& edge) {
    // Three values a player: the sum of x, the sum of z and the number of samples, so player 2 has
    // entries 6 to 8. The average holds only if a player keeps his place in the list from sample
    // to sample.
    std::array<double, 3 * kPlayersPerTeam> sums{};
    for (const MatchTrace::Sample& sample : trace.samples) {
        for (size_t player = 0; player < sample.team[team].size() && player < kPlayersPerTeam; ++player) {
            sums[3 * player] += sample.team[team][player].x;
            sums[3 * player + 1] += sample.team[team][player].z;
            sums[3 * player + 2] += 1;
        }
    }
    cairo_set_line_width(cr, 16);
    for (size_t player = 0; player < kPlayersPerTeam; ++player) {
        const double count = sums[3 * player + 2];
        // A place that no sample filled has no average, and dividing by its count would give no
        // number.
        if (count == 0) continue;
        cairo_arc(cr, sums[3 * player] / count, sums[3 * player + 1] / count, 70, 0, 6.2832);
        setColour(cr, fill);
        cairo_fill_preserve(cr);
        setColour(cr, edge);
        cairo_stroke(cr);
    }
}

}  // namespace

bool drawTrace(const MatchTrace& trace, const std::array<std::string, 3>& captions, const std::string& path) {
    // A halfwidth of 1600, for example, gives 400 pixels of pitch and 80 of margins, a panel of
    // 480.
    const double panelWidth = 2 * trace.halfwidth * kScale + 2 * kMargin;
    const double height = 2 * trace.halflength * kScale + 2 * kMargin + kCaptionHeight;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(3 * panelWidth), static_cast<int>(height)),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    setColour(cr, kNight);
    cairo_paint(cr);

    // One panel for each team's positions and one for the ball, each with team 0 attacking up the picture.
    for (int panel = 0; panel < 3; ++panel) {
        // The save and restore around each panel undo its shift and flip, so the next offset
        // counts from the picture's left edge again.
        cairo_save(cr);
        cairo_translate(cr, panel * panelWidth, 0);
        setColour(cr, kWhite);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 16);
        cairo_move_to(cr, kMargin, kMargin - 8 + kCaptionHeight / 2);
        cairo_show_text(cr, captions[panel].c_str());

        // The negative vertical scale makes +z point up, as cairo's y grows downwards. The caption
        // has to be drawn before it, or its letters would be upside down.
        cairo_translate(cr, panelWidth / 2, kCaptionHeight + kMargin + trace.halflength * kScale);
        cairo_scale(cr, kScale, -kScale);
        drawPitch(cr, trace.halfwidth, trace.halflength);
        if (panel < 2) {
            drawPlayers(cr, trace, panel, panel == 0 ? kWhite : kNavy);
            drawAverageSpots(cr, trace, panel, panel == 0 ? kWhite : kNavy, kAccent);
        } else {
            drawBallPath(cr, trace);
        }
        cairo_restore(cr);
    }

    cairo_surface_flush(surface.get());
    // A surface that could not be created also ends here as false, since cairo hands back an
    // object in an error state rather than null.
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}
