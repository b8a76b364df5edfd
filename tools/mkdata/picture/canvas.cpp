/*
 * Wraps a Cairo context that draws on an image surface in memory. The drawing methods set their
 * own colour or gradient, trace a path and fill or stroke it, which also empties the path for the
 * next call. Pixels enter and leave through `draw` and `image`, which convert between plain
 * colours and Cairo's premultiplied ones. Cairo remembers its first error and ignores later
 * drawing, so the status is checked on creation and when the result is taken, not after each call.
 */
#include "tools/mkdata/picture/canvas.h"

#include <cairo-ft.h>
#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <numbers>

namespace mkdata {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr double kFullTurn = 2 * std::numbers::pi;

void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) fail({}, "drawing failed: ", cairo_status_to_string(status));
}

void addStop(cairo_pattern_t* gradient, double offset, Colour colour) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0,
                                      colour.alpha / 255.0);
}

// The face is named by its file, so that the machine's font settings cannot put another in its place.
void selectFont(cairo_t* cairo, const TextStyle& style) {
    const char* file = typefaceFile(style.face);
    if (!std::filesystem::exists(file)) fail({file}, "the font is missing; install the packages of packages.txt");
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FILE, FcTypeString, file, FC_INDEX, FcTypeInteger, 0, nullptr);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    cairo_set_font_face(cairo, face);
    // The context holds its own reference to the face, so the local one can go.
    cairo_font_face_destroy(face);
    FcPatternDestroy(pattern);
    cairo_set_font_size(cairo, style.size);
}

// Rows are a stride apart, which Cairo chooses and which may exceed the width times four bytes.
uint8_t* pixelAddress(cairo_surface_t* surface, int x, int y) {
    return cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface) + x * sizeof(uint32_t);
}

}  // namespace

Canvas::Canvas(int width, int height, Colour background) : cairo_(nullptr, cairo_destroy) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_.reset(cairo_create(surface));
    // The context keeps the surface alive, and destroying the context frees both.
    cairo_surface_destroy(surface);
    check(cairo_status(cairo()));

    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, outlines keep their true shape and widths are not rounded to whole pixels,
    // so text scales evenly.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cairo(), options);
    cairo_font_options_destroy(options);
    // Round caps make a line reach half its width beyond both end points.
    cairo_set_line_cap(cairo(), CAIRO_LINE_CAP_ROUND);
    setColour(background);
    cairo_paint(cairo());
}

int Canvas::width() const {
    return cairo_image_surface_get_width(cairo_get_target(cairo_.get()));
}

int Canvas::height() const {
    return cairo_image_surface_get_height(cairo_get_target(cairo_.get()));
}

void Canvas::setColour(Colour colour) {
    cairo_set_source_rgba(cairo(), colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
}

void Canvas::traceBox(const Box& box, double cornerRadius) {
    // A radius below zero is allowed for: `strokeBox` passes one when its corners are sharper than
    // half the line.
    if (cornerRadius <= 0) return cairo_rectangle(cairo(), box.x, box.y, box.width, box.height);
    const double left = box.x + cornerRadius;
    const double right = box.x + box.width - cornerRadius;
    const double top = box.y + cornerRadius;
    const double bottom = box.y + box.height - cornerRadius;
    // Without a new sub-path, Cairo would draw a line from any current point to the first arc.
    cairo_new_sub_path(cairo());
    double angle = 0;
    // Angles grow clockwise because y points down, so angle 0 to a quarter turn rounds the bottom
    // right corner. Each arc is joined to the one before by a straight side, and closing the path
    // adds the last side.
    for (const Point centre : {Point{right, bottom}, {left, bottom}, {left, top}, {right, top}}) {
        cairo_arc(cairo(), centre.x, centre.y, cornerRadius, angle, angle + kQuarterTurn);
        angle += kQuarterTurn;
    }
    cairo_close_path(cairo());
}

void Canvas::fillBox(const Box& box, Colour colour, double cornerRadius) {
    setColour(colour);
    traceBox(box, cornerRadius);
    cairo_fill(cairo());
}

void Canvas::fillGradient(const Box& box, Colour top, Colour bottom, double cornerRadius) {
    // The gradient spans the box's height, so its two colours land exactly on the top and bottom
    // edges.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.height);
    addStop(gradient, 0, top);
    addStop(gradient, 1, bottom);
    cairo_set_source(cairo(), gradient);
    cairo_pattern_destroy(gradient);
    traceBox(box, cornerRadius);
    cairo_fill(cairo());
}

void Canvas::strokeBox(const Box& box, Colour colour, double lineWidth, double cornerRadius) {
    // Cairo centres a stroke on its path, so the path moves in by half the line. A box from 0 to
    // 10 with a line of 2 is traced from 1 to 9; a corner radius of 4 becomes 3, which leaves the
    // outer edge at 4.
    const double inset = lineWidth / 2;
    setColour(colour);
    cairo_set_line_width(cairo(), lineWidth);
    traceBox({box.x + inset, box.y + inset, box.width - lineWidth, box.height - lineWidth}, cornerRadius - inset);
    cairo_stroke(cairo());
}

void Canvas::fillCircle(Point centre, double radius, Colour colour) {
    setColour(colour);
    // The arc would be joined to any path left open, so code that draws through `cairo()` should
    // leave none behind.
    cairo_arc(cairo(), centre.x, centre.y, radius, 0, kFullTurn);
    cairo_fill(cairo());
}

void Canvas::strokeCircle(Point centre, double radius, Colour colour, double lineWidth) {
    setColour(colour);
    cairo_set_line_width(cairo(), lineWidth);
    cairo_arc(cairo(), centre.x, centre.y, radius, 0, kFullTurn);
    cairo_stroke(cairo());
}

void Canvas::fillPolygon(std::span<const Point> corners, Colour colour) {
    setColour(colour);
    // With no current point, the first `cairo_line_to` only moves there; filling closes the shape
    // by itself.
    for (const Point& corner : corners) cairo_line_to(cairo(), corner.x, corner.y);
    cairo_fill(cairo());
}

void Canvas::line(Point from, Point to, Colour colour, double lineWidth) {
    setColour(colour);
    cairo_set_line_width(cairo(), lineWidth);
    cairo_move_to(cairo(), from.x, from.y);
    cairo_line_to(cairo(), to.x, to.y);
    cairo_stroke(cairo());
}

double Canvas::textWidth(std::string_view utf8, const TextStyle& style) {
    selectFont(cairo(), style);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo(), std::string(utf8).c_str(), &extents);
    // The advance, unlike the inked width, counts spaces at the ends. The copy into a string above
    // supplies the terminating zero that Cairo needs.
    return extents.x_advance;
}

// Filled as outlines, because Cairo would place ready-made glyph pictures on whole pixels and space them unevenly.
void Canvas::text(Point anchor, std::string_view utf8, const TextStyle& style) {
    // This call also selects the font, which the path below depends on.
    const double width = textWidth(utf8, style);
    // A centred text 30 wide with its anchor at 100 starts at 85.
    const double shift = style.align == Align::Left ? 0 : style.align == Align::Centre ? width / 2 : width;
    setColour(style.colour);
    cairo_move_to(cairo(), anchor.x - shift, anchor.y);
    cairo_text_path(cairo(), std::string(utf8).c_str());
    cairo_fill(cairo());
}

void Canvas::draw(const Image& image, Point topLeft) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    check(cairo_surface_status(surface));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Cairo expects colours already multiplied by their alpha: half-transparent white is
            // stored as 0x80808080.
            const uint32_t pixel = premultiplied(image.at(x, y)).argb();
            std::memcpy(pixelAddress(surface, x, y), &pixel, sizeof pixel);
        }
    }
    // Cairo must be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(surface);
    cairo_set_source_surface(cairo(), surface, topLeft.x, topLeft.y);
    cairo_paint(cairo());
    cairo_surface_destroy(surface);
}

Image Canvas::image() const {
    check(cairo_status(cairo_.get()));
    cairo_surface_t* surface = cairo_get_target(cairo_.get());
    // Makes Cairo finish any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    return Image::painted(width(), height(), [surface](int x, int y) {
        uint32_t pixel = 0;
        std::memcpy(&pixel, pixelAddress(surface, x, y), sizeof pixel);
        return unpremultiplied(Colour::fromArgb(pixel));
    });
}

Bytes Canvas::png() const {
    check(cairo_status(cairo_.get()));
    // Cairo hands over the file in pieces through a plain function pointer, so the lambda captures
    // nothing and gets the vector through `target`.
    const auto append = [](void* target, const unsigned char* data, unsigned size) {
        auto& bytes = *static_cast<Bytes*>(target);
        bytes.insert(bytes.end(), data, data + size);
        return CAIRO_STATUS_SUCCESS;
    };
    Bytes bytes;
    check(cairo_surface_write_to_png_stream(cairo_get_target(cairo_.get()), append, &bytes));
    return bytes;
}

}  // namespace mkdata
