/*
 * Renders SVG documents through librsvg. The constructor replaces every var(--name) in the text
 * before it hands the result to the parser, so the handle holds a document without open
 * references. Rendering to an image goes through draw, which paints on a cairo canvas. Failures
 * are reported at the document's source, with the line inside it where that can be told.
 */
#include "tools/mkdata/picture/svg.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mkdata {
namespace {

constexpr std::string_view kVariableOpening = "var(--";

// A value given by the caller takes precedence over a colour of the look. It is inserted as it
// stands and not searched for further references.
std::string withValues(std::string_view text, const Location& where, const Look& look, const SvgValues& values) {
    std::string result;
    size_t done = 0;
    for (size_t at; (at = text.find(kVariableOpening, done)) != std::string_view::npos;) {
        const size_t nameStart = at + kVariableOpening.size();
        // A line break ends the name too, so a missing bracket does not draw in the rest of the
        // document. The minimum turns npos into the end of the text.
        const size_t nameEnd = std::min(text.find_first_of(")\n", nameStart), text.size());
        const std::string_view name = text.substr(nameStart, nameEnd - nameStart);
        result += text.substr(done, at - done);
        if (const auto given = values.find(name); given != values.end()) {
            result += given->second;
        } else {
            const auto linesBefore = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
            result += svgColour(look.colour(name, {where.file, std::max(where.line, 1) + linesBefore}));
        }
        done = std::min(nameEnd + 1, text.size());
    }
    return result += text.substr(done);
}

[[noreturn]] void failWith(Location where, GError* error) {
    // Copied, because the message belongs to the error, which is freed before fail leaves the
    // function.
    const std::string message = error->message;
    g_error_free(error);
    // The XML parser gives the line only inside its message.
    constexpr std::string_view kBeforeLine = "on line ";
    if (const size_t at = message.find(kBeforeLine); at != std::string::npos) {
        where.line = std::max(where.line, 1) + std::atoi(message.c_str() + at + kBeforeLine.size()) - 1;
    }
    fail(where, message);
}

}  // namespace

std::string svgColour(Colour colour) {
    // The size includes the terminator that snprintf writes.
    char text[sizeof "#rrggbb"];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

Svg::Svg(Sources& sources, std::string_view path, const SvgValues& values)
    : Svg(sources.text(path), sources.locate(path), Look(sources), values) {}

Svg::Svg(std::string_view text, const Location& where, const Look& look, const SvgValues& values)
    : where_(where), handle_(nullptr, g_object_unref) {
    const std::string filled = withValues(text, where, look, values);
    GError* error = nullptr;
    handle_.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(filled.data()), filled.size(), &error));
    if (!handle_) failWith(where, error);
}

Image Svg::image() const {
    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle_.get(), &width, &height)) {
        fail(where_, "the <svg> element needs a width and a height in pixels");
    }
    return image(static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
}

Image Svg::image(int width, int height, std::string_view element) const {
    Canvas canvas(width, height);
    draw(canvas, {0, 0, static_cast<double>(width), static_cast<double>(height)}, element);
    return canvas.image();
}

void Svg::draw(Canvas& canvas, const Box& box, std::string_view element) const {
    const std::string id = concat('#', element);
    if (!element.empty() && !rsvg_handle_has_sub(handle_.get(), id.c_str())) {
        fail(where_, "no element has the id \"", element, '"');
    }
    const RsvgRectangle viewport{box.x, box.y, box.width, box.height};
    GError* error = nullptr;
    // Points into `id`, which must therefore live until the rendering is done. Null stands for the
    // whole document.
    const char* layer = element.empty() ? nullptr : id.c_str();
    if (!rsvg_handle_render_layer(handle_.get(), canvas.cairo(), layer, &viewport, &error)) failWith(where_, error);
}

}  // namespace mkdata
