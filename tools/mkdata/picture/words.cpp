/*
 * Sets the words of source tables on a canvas, and stops on an SVG that sets its own. Each line is
 * checked, then either handed whole to the canvas or, when made of runs, measured first and set
 * piece by piece. Nothing is kept between calls.
 */
#include "tools/mkdata/picture/words.h"

#include <array>

namespace mkdata {
namespace {

// In the order of Align, because a name's position is cast to it; the first serves when `align` is
// absent.
constexpr std::array<std::string_view, 3> kAlignNames = {"left", "centre", "right"};
constexpr double kLargestSize = 480;

}  // namespace

void refuseSvgText(Sources& sources, std::string_view path, const Location& where, std::string_view instead) {
    if (sources.text(path, where).find("<text") != std::string::npos)
        fail(where, "set the picture's words with ", instead, ", not in the SVG");
}

void drawWords(Canvas& canvas, const Node& lines, const Look& look, Point origin) {
    for (const Node& line : lines.items()) {
        line.allowOnly({"text", "at", "face", "size", "colour", "align", "runs"});
        const std::vector<double> at = line["at"].numbers();
        if (at.size() != 2) line["at"].fail("give the baseline's start as [x, y]");
        TextStyle style = {.face = static_cast<Typeface>(line["face"].choice(kTypefaceNames)),
                           .size = line["size"].number(4, kLargestSize)};
        const auto align = static_cast<Align>(line.has("align") ? line["align"].choice(kAlignNames) : 0);
        if (!line.has("runs")) {
            style.colour = look.colour(line["colour"]);
            style.align = align;
            canvas.text({origin.x + at[0], origin.y + at[1]}, line["text"].text(), style);
            continue;
        }
        // Pieces of one line in their own colours, placed together as one text.
        const std::span<const Node> runs = line["runs"].items();
        // The full width is needed before the first run can be placed. Runs of 30 and 50 centred
        // on 200 start at 160 and 190; aligned right, at 120 and 150. As x already holds the
        // alignment, style.align keeps its default.
        double width = 0;
        for (const Node& run : runs) width += canvas.textWidth(run["text"].text(), style);
        double x = origin.x + at[0] - (align == Align::Centre ? width / 2 : align == Align::Right ? width : 0);
        for (const Node& run : runs) {
            run.allowOnly({"text", "colour"});
            style.colour = look.colour(run["colour"]);
            canvas.text({x, origin.y + at[1]}, run["text"].text(), style);
            x += canvas.textWidth(run["text"].text(), style);
        }
    }
}

}  // namespace mkdata
