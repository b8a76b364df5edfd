/*
 * Turns the movie settings into scenes, each a length in frames, a function that paints any one
 * frame, and for all but the credits a sound. A painter works out everything from its frame number
 * on a fresh canvas and keeps nothing between frames. It paints from back to front: sky, stands,
 * pitch, beams, text and last the fade to night. Sounds start as silence of the scene's length,
 * have sources added in place and are then levelled by finished(). Picture and sound share no
 * clock but the times written in both, so a cue moved in one has to be moved in the other.
 */
#include "tools/mkdata/kinds/movies/scenes.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "tools/mkdata/core/random.h"
#include "tools/mkdata/picture/canvas.h"
#include "tools/mkdata/picture/look.h"

namespace mkdata {
namespace {

constexpr double kPi = std::numbers::pi;

// Frame 0 is at 0 s, so the last frame lies one frame short of the scene's full length.
double seconds(int frame) {
    return double(frame) / kMovieFramesPerSecond;
}

// 0 before `from`, 1 after `to`, eased in between.
double ramp(double t, double from, double to) {
    // `from` and `to` must differ, or this divides by zero. The result stays within 0 to 1, which
    // the callers' casts to 8-bit alpha rely on. For example, ramp(1.25, 1, 2) has x = 0.25 and
    // gives 0.0625 * 2.5 = 0.156.
    const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

// The colours are held by value, so that each painter can carry its own copy after the Look they
// came from is gone.
struct Palette {
    Colour night, navy, panel, edge, pitchDark, pitch, pitchLight, white, mist, shadow, accent, accentLight;

    explicit Palette(const Look& look)
        : night(look.colour("night")),
          navy(look.colour("navy")),
          panel(look.colour("panel")),
          edge(look.colour("edge")),
          pitchDark(look.colour("pitch-dark")),
          pitch(look.colour("pitch")),
          pitchLight(look.colour("pitch-light")),
          white(look.colour("white")),
          mist(look.colour("mist")),
          shadow(look.colour("shadow")),
          accent(look.colour("accent")),
          accentLight(look.colour("accent-light")) {}
};

// The order must match the list of names in stadiumScene, whose choice is cast straight to this
// type.
enum class Roof { Flat, Arched, Sawtooth };

struct Ground {
    // Also sets the height of the whole building: 3 tiers stand 22 + 12 * 3 = 58 pixels high.
    int stands = 3;
    Roof roof = Roof::Flat;
    int towers = 4;
    double towerHeight = 44;  // above the back of the stands
};

// The colour's own alpha is ignored; `alpha` runs from 0 to 1.
void setSource(cairo_t* cr, Colour c, double alpha) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, alpha);
}

// Covers everything painted so far, so it belongs at the end of a painter. A share above 1 is
// capped, as 255 times it would no longer fit the 8-bit alpha.
void fade(Canvas& canvas, Colour colour, double share) {
    if (share <= 0) return;
    canvas.fillBox({0, 0, double(canvas.width()), double(canvas.height())},
                   colour.withAlpha(uint8_t(255 * std::min(share, 1.0))));
}

// The pitch seen from the stand opposite, with its lines; `lit` brightens it as the floodlights come on.
void paintPitch(Canvas& canvas, const Palette& p, double horizon, double lit, double shift) {
    const double w = canvas.width(), h = canvas.height();
    // Even with the lights off about a third of the pitch's colour is mixed in, so the ground can
    // be made out before they come on.
    const Colour far = mix(p.night, p.pitchDark, 0.35 + 0.65 * lit), near = mix(p.night, p.pitch, 0.3 + 0.7 * lit);
    canvas.fillGradient({0, horizon, w, h - horizon}, far, near);
    // Mown stripes, wider nearer the eye.
    cairo_t* cr = canvas.cairo();
    // Only every other stripe is painted; the gradient shows between them. The power crowds the
    // edges towards the horizon: with 70 pixels of pitch the first stripe is about 1.8 high and
    // the last about 10.
    for (int stripe = 0; stripe < 10; stripe += 2) {
        const double a = horizon + (h - horizon) * std::pow(stripe / 10.0, 1.6);
        const double b = horizon + (h - horizon) * std::pow((stripe + 1) / 10.0, 1.6);
        setSource(cr, p.pitchLight, 0.10 * lit);
        cairo_rectangle(cr, 0, a, w, b - a);
        cairo_fill(cr);
    }
    const Colour line = mix(p.night, p.white, 0.25 + 0.6 * lit);
    const double cx = w / 2 + shift;
    canvas.line({cx - w * 0.9, horizon + 6}, {cx + w * 0.9, horizon + 6}, line, 1.2);
    canvas.line({cx, horizon + 6}, {cx, h}, line, 1.5);
    // The scale makes the centre circle an ellipse of 62 by about 20. It is undone before the
    // stroke so that the line keeps an even width; cairo keeps the path itself across the restore.
    cairo_save(cr);
    cairo_translate(cr, cx, horizon + (h - horizon) * 0.55);
    cairo_scale(cr, 1.0, 0.32);
    cairo_arc(cr, 0, 0, 62, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, line, 1);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

struct Lamp {
    double x = 0;
    double y = 0;
};

// The stands behind the pitch as one dark shape under its roof, and the floodlight towers above them.
std::vector<Lamp> paintStadium(Canvas& canvas, const Palette& p, const Ground& ground, double horizon, double shift,
                               double lit) {
    cairo_t* cr = canvas.cairo();
    const double w = canvas.width();
    // The stands reach 20 pixels past both sides of the picture, so a shift beyond 20 either way
    // would bring their end into view.
    const double left = -20 + shift, right = w + 20 + shift;
    const double standHeight = 22 + 12 * ground.stands;
    const double top = horizon - standHeight;

    // The lights' haze over the ground, which the stands stand out against.
    cairo_pattern_t* haze = cairo_pattern_create_linear(0, top - 70, 0, top);
    cairo_pattern_add_color_stop_rgba(haze, 0, p.edge.red / 255.0, p.edge.green / 255.0, p.edge.blue / 255.0, 0);
    cairo_pattern_add_color_stop_rgba(haze, 1, p.edge.red / 255.0, p.edge.green / 255.0, p.edge.blue / 255.0,
                                      0.45 * lit);
    cairo_rectangle(cr, 0, top - 70, w, 70);
    cairo_set_source(cr, haze);
    cairo_fill(cr);
    cairo_pattern_destroy(haze);

    // Tiers, darkest at the back.
    for (int tier = 0; tier < ground.stands; ++tier) {
        const double tierTop = top + tier * (standHeight / ground.stands);
        canvas.fillBox({left, tierTop, right - left, horizon - tierTop},
                       mix(p.shadow, p.panel, 0.08 + 0.12 * tier + 0.15 * lit));
        // Rows of seats catch the light.
        setSource(cr, p.edge, 0.05 + 0.15 * lit);
        // The rows are gathered into one path and filled together after the loop. Those that fall
        // below the next tier's top are hidden by its box.
        for (double y = tierTop + 4; y < horizon - 2; y += 5) {
            cairo_rectangle(cr, left, y, right - left, 1);
        }
        cairo_fill(cr);
    }

    // The roof.
    cairo_new_path(cr);
    const double roofY = top - 4;
    // Each case only leaves a closed path behind; the fill below preserves it so that the stroke
    // can trace the same outline.
    switch (ground.roof) {
        case Roof::Flat: cairo_rectangle(cr, left, roofY - 6, right - left, 8); break;
        case Roof::Arched:
            cairo_move_to(cr, left, roofY + 2);
            // The upper edge runs left to right and the lower one comes back right to left, which
            // makes a curved band instead of a filled arch.
            cairo_curve_to(cr, left + (right - left) * 0.3, roofY - 26, left + (right - left) * 0.7, roofY - 26, right,
                           roofY + 2);
            cairo_line_to(cr, right, roofY + 8);
            cairo_curve_to(cr, left + (right - left) * 0.7, roofY - 18, left + (right - left) * 0.3, roofY - 18, left,
                           roofY + 8);
            cairo_close_path(cr);
            break;
        case Roof::Sawtooth:
            cairo_move_to(cr, left, roofY + 4);
            // A tooth rises over 30 pixels and drops over 10. With a picture 320 wide the roof
            // spans 360, which is nine teeth.
            for (double x = left; x < right; x += 40) {
                cairo_line_to(cr, x + 30, roofY - 8);
                cairo_line_to(cr, x + 40, roofY + 4);
            }
            cairo_line_to(cr, right, roofY + 8);
            cairo_line_to(cr, left, roofY + 8);
            cairo_close_path(cr);
            break;
    }
    setSource(cr, mix(p.shadow, p.panel, 0.2 + 0.2 * lit), 1);
    cairo_fill_preserve(cr);
    setSource(cr, p.edge, 0.3 + 0.6 * lit);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    // Towers stand at the ends and evenly between them.
    std::vector<Lamp> lamps;
    for (int i = 0; i < ground.towers; ++i) {
        // A single tower goes in the middle, which also avoids 0 / 0. Four towers on a 320-pixel
        // picture without shift stand at 10, 110, 210 and 310.
        const double x = left + 30 + (right - left - 60) * (ground.towers == 1 ? 0.5 : double(i) / (ground.towers - 1));
        // Every second tower is 6 pixels taller.
        const double lampY = top - ground.towerHeight - 6 * (i % 2);
        canvas.line({x, lampY}, {x, horizon}, mix(p.shadow, p.panel, 0.35), 2.5);
        lamps.push_back({x, lampY});
    }
    return lamps;
}

// A lamp bank and the cone of light it throws towards a point on the pitch.
void paintFloodlight(Canvas& canvas, const Palette& p, const Lamp& lamp, Point aim, double strength, Colour tint,
                     bool withLamp = true) {
    // Before its lamp comes on a tower is only a mast; the lamp's box is left out along with the
    // beam.
    if (strength <= 0) return;
    cairo_t* cr = canvas.cairo();
    const double dx = aim.x - lamp.x, dy = aim.y - lamp.y;
    const double length = std::hypot(dx, dy);
    // The unit vector across the beam, used to widen it to both sides. Lamp and aim must not
    // coincide, or the length is 0. A beam 100 long is 8 wide at the lamp and 44 at its far end.
    const double nx = -dy / length, ny = dx / length;
    const double spread = 0.22 * length;
    cairo_pattern_t* beam = cairo_pattern_create_linear(lamp.x, lamp.y, aim.x, aim.y);
    cairo_pattern_add_color_stop_rgba(beam, 0, tint.red / 255.0, tint.green / 255.0, tint.blue / 255.0,
                                      0.34 * strength);
    // The light runs out to nothing at the aim, so the cone's straight far edge does not show.
    cairo_pattern_add_color_stop_rgba(beam, 1, tint.red / 255.0, tint.green / 255.0, tint.blue / 255.0, 0.0);
    cairo_move_to(cr, lamp.x - nx * 4, lamp.y - ny * 4);
    cairo_line_to(cr, lamp.x + nx * 4, lamp.y + ny * 4);
    cairo_line_to(cr, aim.x + nx * spread, aim.y + ny * spread);
    cairo_line_to(cr, aim.x - nx * spread, aim.y - ny * spread);
    cairo_close_path(cr);
    cairo_set_source(cr, beam);
    cairo_fill(cr);
    cairo_pattern_destroy(beam);
    // The logo draws its own lamps and wants only the cone.
    if (!withLamp) return;

    cairo_pattern_t* glow = cairo_pattern_create_radial(lamp.x, lamp.y, 0, lamp.x, lamp.y, 16);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 0.9 * strength);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, lamp.x, lamp.y, 16, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    canvas.fillBox({lamp.x - 7, lamp.y - 3, 14, 6}, mix(p.panel, p.white, strength), 1);
}

struct Sky {
    double horizon = 168;
};

void paintSky(Canvas& canvas, const Palette& p, double horizon) {
    canvas.fillGradient({0, 0, double(canvas.width()), horizon}, p.night, p.navy);
}

// Lamps come on one after another from `on`, then sweep their aims across the pitch.
void paintLights(Canvas& canvas, const Palette& p, const std::vector<Lamp>& lamps, double t, double on, double horizon,
                 double sweep) {
    for (size_t i = 0; i < lamps.size(); ++i) {
        // Each lamp starts 0.18 s after the one before and takes 0.25 s to reach full strength.
        // With `on` at 1.0, the fourth starts at 1.54 and is full at 1.79.
        const double strength = ramp(t, on + 0.18 * double(i), on + 0.18 * double(i) + 0.25);
        // The offset of 1.7 radians per lamp keeps the beams from swinging in step.
        const double phase = sweep * (t * 0.9 + double(i) * 1.7);
        // The aim stays 10 to 50 pixels below the horizon, and the lamps hang above it, so the two
        // never meet. On a 320-pixel picture it sweeps from about 26 to 294 across.
        const Point aim{canvas.width() * (0.5 + 0.42 * std::sin(phase)), horizon + 30 + 20 * std::cos(phase * 0.7)};
        paintFloodlight(canvas, p, lamps[i], aim, strength, i % 3 == 1 ? mix(p.white, p.accentLight, 0.35) : p.white);
    }
}

void paintHeading(Canvas& canvas, const Palette& p, const std::string& text, double y, double size, double shown,
                  Colour bar, double slide) {
    // `shown` drives the fade, the slide and the bar together and must not exceed 1.
    if (shown <= 0) return;
    const TextStyle style{.face = Typeface::Heading,
                          .size = size,
                          .colour = p.white.withAlpha(uint8_t(255 * shown)),
                          .align = Align::Centre};
    // The text comes in from the left: with a slide of 120 and a quarter shown it is still 90
    // pixels short of the middle.
    const double cx = canvas.width() / 2.0 - slide * (1 - shown);
    const double width = canvas.textWidth(text, style);
    canvas.fillBox({cx - width / 2 - 6, y - size * 0.72 - 6, width + 12, size * 0.72 + 12},
                   p.night.withAlpha(uint8_t(150 * shown)), 2);
    canvas.text({cx, y}, text, style);
    // The bar grows outwards from its middle, and so stays centred under the text.
    canvas.fillBox({cx - width / 2 * shown, y + 8, width * shown, 3}, bar);
}

// Sound: a few plain sources mixed by their envelopes.

Samples silence(int frames) {
    // This fixes the sound's length. The sources below add to what is there and never lengthen it,
    // so whatever runs past the end is dropped.
    return Samples(size_t(std::lround(seconds(frames) * kMovieSoundRate)), 0.0f);
}

// Filtered noise, like a crowd far off, with a slow swell.
void addMurmur(Samples& out, Random& random, double level, double from, double to) {
    double low = 0, lower = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kMovieSoundRate;
        const double noise = random.uniform(-1, 1);
        // Two low-pass steps in a row, one feeding the other, leave only a dull rumble and little
        // of its strength, hence the factor 6 below. Their tone depends on the sample rate, since
        // the 0.05 applies per sample.
        low += 0.05 * (noise - low);
        lower += 0.05 * (low - lower);
        // After the ramp the level drifts between 0.6 and 1 of its full value.
        const double swell = ramp(t, from, to) * (0.8 + 0.2 * std::sin(t * 1.3));
        out[i] += float(level * 6 * lower * swell);
    }
}

// A struck low drum and a burst of brightness with it.
void addHit(Samples& out, Random& random, double at, double level) {
    // `at` must not be negative, as it becomes an unsigned index. A hit placed past the end adds
    // nothing.
    const size_t start = size_t(at * kMovieSoundRate);
    for (size_t i = start; i < out.size() && i < start + size_t(1.2 * kMovieSoundRate); ++i) {
        const double t = double(i - start) / kMovieSoundRate;
        // The pitch drops as the drum rings: the phase's slope is 55 + 30 * exp(-20t), so it
        // starts at 85 Hz, is near 66 Hz after 0.05 s and settles at 55 Hz. By the cut at 1.2 s it
        // has faded below 1% of its start.
        const double boom = std::sin(2 * kPi * (55 * t + 30 * (1 - std::exp(-t * 20)) / 20)) * std::exp(-t * 4);
        const double crack = random.uniform(-1, 1) * std::exp(-t * 40);
        out[i] += float(level * (0.8 * boom + 0.3 * crack));
    }
}

// A chord that rings on.
void addChime(Samples& out, double at, double level, std::initializer_list<double> pitches) {
    const size_t start = size_t(at * kMovieSoundRate);
    for (size_t i = start; i < out.size(); ++i) {
        const double t = double(i - start) / kMovieSoundRate;
        double sum = 0;
        // The octave above each note dies away sooner than the note, so the chord starts bright
        // and softens.
        for (const double pitch : pitches)
            sum += std::sin(2 * kPi * pitch * t) + 0.3 * std::sin(4 * kPi * pitch * t) * std::exp(-t * 3);
        // Dividing by the number of notes keeps the level the same for any chord, but the list
        // must not be empty. The first 5 ms rise from zero, which avoids a click.
        out[i] += float(level * sum / double(pitches.size()) * std::min(1.0, t * 200) * std::exp(-t * 1.2));
    }
}

// Rising air, as a light sweeps past.
void addWhoosh(Samples& out, Random& random, double at, double length, double level) {
    double low = 0;
    const size_t start = size_t(at * kMovieSoundRate);
    for (size_t i = start; i < out.size() && i < start + size_t(length * kMovieSoundRate); ++i) {
        const double x = double(i - start) / (length * kMovieSoundRate);
        // The filter opens from 0.02 to 0.32 as the sound goes on, letting through ever higher
        // noise. The half sine starts and ends the sound at zero.
        low += (0.02 + 0.3 * x) * (random.uniform(-1, 1) - low);
        out[i] += float(level * low * std::sin(kPi * x));
    }
}

// Has to come after the last source, since only then is the peak known. A peak of 1.6 halves every
// sample; a mix that stays within 0.8 keeps its level.
Timbre finished(Samples samples) {
    double peak = 0;
    for (const float s : samples) peak = std::max(peak, double(std::abs(s)));
    if (peak > 0.8)
        for (float& s : samples) s = float(s * 0.8 / peak);
    // The last fifth of a second falls in a straight line to exactly 0 at the final sample, so a
    // chime or murmur still sounding is not cut off with a click.
    const size_t fadeFrames = kMovieSoundRate / 5;
    for (size_t i = 0; i < fadeFrames && i < samples.size(); ++i)
        samples[samples.size() - 1 - i] *= float(double(i) / fadeFrames);
    Timbre sound;
    sound.format = {kMovieSoundRate, 1, SampleCoding::Adpcm};
    sound.samples = std::move(samples);
    return sound;
}

MovieScene logoScene(const Node& node, const Palette& p) {
    const int frames = node["seconds"].integer(1, 20) * kMovieFramesPerSecond;
    const std::string studio = node["studio"].latin1(24), line = node["line"].latin1(32);
    MovieScene scene{node["file"].latin1(12), frames};
    // The painter runs after this function has returned, so it captures by value; that copies the
    // whole palette, although `p` is a reference here.
    scene.paint = [=](int frame) {
        const double t = seconds(frame), end = seconds(frames);
        Canvas canvas(kMovieWidth, kMovieHeight, p.night);
        cairo_t* cr = canvas.cairo();
        const Point centre{160, 100};
        // A ring drawn round, a lamp bank lit inside it.
        const double drawn = ramp(t, 0.1, 1.1);
        setSource(cr, p.accent, 1);
        cairo_set_line_width(cr, 5);
        // Starts at the top and runs clockwise; at a quarter drawn it has reached the right-hand
        // side.
        cairo_arc(cr, centre.x, centre.y, 44, -kPi / 2, -kPi / 2 + 2 * kPi * drawn);
        cairo_stroke(cr);
        const double lampsOn = ramp(t, 0.8, 1.4);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column) {
                const Point at{centre.x - 20 + 20 * column, centre.y - 10 + 20 * row};
                canvas.fillCircle(at, 7, mix(p.panel, p.white, lampsOn));
            }
        // The lamps throw their light down over the studio's name.
        paintFloodlight(canvas, p, {centre.x, centre.y + 10}, {centre.x, 236}, 0.8 * lampsOn, p.accentLight, false);
        const double named = ramp(t, 1.1, 1.7);
        canvas.text({160, 184}, studio,
                    {.face = Typeface::Heading,
                     .size = 30,
                     .colour = p.white.withAlpha(uint8_t(255 * named)),
                     .align = Align::Centre});
        canvas.text({160, 204}, line,
                    {.face = Typeface::TextMedium,
                     .size = 11,
                     .colour = p.mist.withAlpha(uint8_t(255 * named)),
                     .align = Align::Centre});
        fade(canvas, p.night, ramp(t, end - 0.5, end - 0.05));
        return canvas.image();
    };
    Samples sound = silence(frames);
    Random random("logo sound");
    // Rings while the lamps brighten, between 0.8 and 1.4 s.
    addChime(sound, 0.9, 0.5, {329.6, 415.3, 493.9, 659.3});
    addWhoosh(sound, random, 0.0, 1.0, 0.5);
    scene.sound = finished(std::move(sound));
    return scene;
}

MovieScene titleScene(const Node& node, const Palette& p) {
    const int frames = node["seconds"].integer(1, 30) * kMovieFramesPerSecond;
    const std::string name = node["name"].latin1(16), line = node["line"].latin1(40);
    MovieScene scene{node["file"].latin1(12), frames};
    const Ground ground{2, Roof::Arched, 4, 22};  // low, so that its lights stay below the name
    scene.paint = [=](int frame) {
        const double t = seconds(frame), end = seconds(frames);
        // By 6 s the horizon is at 190. The highest lamps are then at 190 - 46 - 22 - 6 = 116,
        // clear of the line of text at 92, which appears only from 6.2 s.
        const double horizon = 176 + 14 * ramp(t, 0, 6);  // the view rises over the stand
        Canvas canvas(kMovieWidth, kMovieHeight, p.night);
        const double lit = ramp(t, 1.0, 3.0);
        paintSky(canvas, p, horizon);
        const double shift = -12 * ramp(t, 0, end);
        // The lamps' places are kept for paintLights, which waits until the pitch is painted
        // because the beams fall across it.
        const auto lamps = paintStadium(canvas, p, ground, horizon, shift, lit);
        paintPitch(canvas, p, horizon, lit, shift);
        paintLights(canvas, p, lamps, t, 1.0, horizon, 0.6);
        // The name's letters drop in one at a time.
        const TextStyle big{.face = Typeface::Heading, .size = 64, .colour = p.white, .align = Align::Left};
        const double width = canvas.textWidth(name, big);
        double x = 160 - width / 2;
        // Taking single bytes as letters works because the name is Latin-1. The third letter
        // starts at 4.3 s, 30 pixels above its place, and has landed by 4.7 s.
        for (size_t i = 0; i < name.size(); ++i) {
            const std::string letter(1, name[i]);
            const double shown = ramp(t, 4.0 + 0.15 * double(i), 4.4 + 0.15 * double(i));
            if (shown > 0) {
                TextStyle style = big;
                style.colour = p.white.withAlpha(uint8_t(255 * shown));
                canvas.text({x, 64 - 30 * (1 - shown)}, letter, style);
            }
            // Moves on for hidden letters too, so each has its final place across from the start.
            x += canvas.textWidth(letter, big);
        }
        const double barShown = ramp(t, 5.4, 6.2);
        canvas.fillBox({160 - width / 2 * barShown, 72, width * barShown, 4}, p.accent);
        const double tagShown = ramp(t, 6.2, 7.0);
        canvas.text({160, 92}, line,
                    {.face = Typeface::TextBold,
                     .size = 12,
                     .colour = p.mist.withAlpha(uint8_t(255 * tagShown)),
                     .align = Align::Centre});
        fade(canvas, p.night, 1 - ramp(t, 0, 0.8));
        fade(canvas, p.night, ramp(t, end - 0.7, end - 0.05));
        return canvas.image();
    };
    Samples sound = silence(frames);
    Random random("title sound");
    addMurmur(sound, random, 0.35, 0.5, 5.0);
    // One hit for each lamp, at the same 1.0 s and 0.18 s steps as the call to paintLights above.
    for (int i = 0; i < ground.towers; ++i) addHit(sound, random, 1.0 + 0.18 * i, 0.25);
    addWhoosh(sound, random, 2.5, 1.5, 0.5);
    // The first letter begins to drop at 4.0 s, and the chime below falls on the start of the bar
    // at 5.4 s.
    addHit(sound, random, 4.0, 0.7);
    addChime(sound, 5.4, 0.35, {220, 277.2, 329.6, 440});
    addHit(sound, random, 8.2, 0.5);
    scene.sound = finished(std::move(sound));
    return scene;
}

MovieScene stadiumScene(const Node& node, int frames, const std::string& name, const Palette& p, const Look& look) {
    Ground ground;
    ground.stands = node["stands"].integer(1, 4);
    ground.roof = Roof(node["roof"].choice({"flat", "arched", "sawtooth"}));
    ground.towers = node["towers"].integer(2, 6);
    const Colour bar = look.colour(node["accent"]);
    MovieScene scene{node["file"].latin1(12), frames};
    // The number that picks the stadium's name also varies its view and its noise, so that the
    // films are not all alike.
    const uint32_t seed = uint32_t(node["name"].integer());
    scene.paint = [=](int frame) {
        const double t = seconds(frame), end = seconds(frames);
        const double horizon = 170;
        Canvas canvas(kMovieWidth, kMovieHeight, p.night);
        const double lit = ramp(t, 0.2, 1.2);
        paintSky(canvas, p, horizon);
        // The view drifts 20 pixels over the film, from a start that depends on the seed: seed 9
        // gives 9 % 7 = 2 and goes from 12 to -8. The extremes, 16 and -10, stay within the
        // stands' overhang.
        const double shift = 10 - 20 * ramp(t, 0, end) + double(seed % 7);
        const auto lamps = paintStadium(canvas, p, ground, horizon, shift, lit);
        paintPitch(canvas, p, horizon, lit, shift);
        paintLights(canvas, p, lamps, t + double(seed % 5), 0.2 - double(seed % 5), horizon, 0.9);
        paintHeading(canvas, p, name, 56, 30, ramp(t, 1.0, 1.7), bar, 120);
        fade(canvas, p.night, 1 - ramp(t, 0, 0.4));
        fade(canvas, p.night, ramp(t, end - 0.5, end - 0.05));
        return canvas.image();
    };
    Samples sound = silence(frames);
    Random random("stadium sound", seed);
    addMurmur(sound, random, 0.45, 0.0, 1.0);
    addWhoosh(sound, random, 0.4, 1.2, 0.4);
    // Falls as the heading starts to slide in.
    addHit(sound, random, 1.0, 0.6);
    scene.sound = finished(std::move(sound));
    return scene;
}

// Dark and slow, and its last frame leads back into its first.
MovieScene creditsScene(const Node& node, const Palette& p) {
    const int frames = node["seconds"].integer(2, 30) * kMovieFramesPerSecond;
    MovieScene scene{node["file"].latin1(12), frames};
    scene.paint = [=](int frame) {
        // Frame `frames` would have the phase of frame 0, so the step from the last frame to the
        // first is like any other. To keep the loop closed, motion may use the phase only in whole
        // multiples.
        const double phase = 2 * kPi * double(frame) / frames;
        Canvas canvas(kMovieWidth, kMovieHeight, p.night);
        canvas.fillGradient({0, 120, 320, 120}, p.night, mix(p.night, p.navy, 0.8));
        const Palette dim = p;
        for (int i = 0; i < 2; ++i) {
            const Lamp lamp{i == 0 ? -10.0 : 330.0, -10};
            // The two aims are half a turn apart and cross the picture in opposite directions,
            // between 40 and 280.
            const Point aim{160 + 120 * std::sin(phase + i * kPi), 250};
            paintFloodlight(canvas, dim, lamp, aim, 0.35, i == 0 ? p.white : p.accentLight);
        }
        // Haze drifting through the light, a whole number of widths each loop.
        Random random("credits haze");
        // The generator is made anew for each frame, so every speck draws the same start, height
        // and laps each time. Another draw in between would move all the specks after it.
        for (int speck = 0; speck < 40; ++speck) {
            const double x0 = random.uniform(0, 320), y = random.uniform(0, 240);
            const int laps = 1 + random.below(2);
            // Whole laps bring a speck back to its start when the loop closes. From 300 with one
            // lap it is at 460 - 320 = 140 halfway through.
            const double x = std::fmod(x0 + 320.0 * laps * frame / frames, 320.0);
            canvas.fillCircle({x, y + 3 * std::sin(phase * laps + speck)}, 1.2, p.mist.withAlpha(70));
        }
        return canvas.image();
    };
    return scene;
}

}  // namespace

// The fixed scenes come first and the stadiums follow in the order of the settings file. The
// stadiums share one length, while the other scenes each set their own.
std::vector<MovieScene> movieScenes(Sources& sources) {
    const Look look(sources);
    const Palette palette(look);
    const Node file = sources.toml("movies/movies.toml");
    const Node names = sources.toml("strings/football.toml");
    std::vector<MovieScene> scenes{logoScene(file["logo"], palette), titleScene(file["title"], palette),
                                   creditsScene(file["credits"], palette)};
    const int stadiumFrames = file["stadium"]["seconds"].integer(1, 10) * kMovieFramesPerSecond;
    for (const Node& stadium : file["stadiums"].items()) {
        // A stadium's name is given as a number, which is the key of its text in the strings file.
        // Its range is checked here, before stadiumScene reads it again as the seed.
        const std::string number = std::to_string(stadium["name"].integer(1, 9999));
        scenes.push_back(stadiumScene(stadium, stadiumFrames, names[number].latin1(40), palette, look));
    }
    return scenes;
}

}  // namespace mkdata
