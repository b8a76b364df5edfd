// Smooth drawing through Cairo, for pictures made by code and for contact sheets. Coordinates are pixels from the top
// left. A canvas belongs to one thread.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "tools/mkdata/core/bytes.h"
#include "tools/mkdata/picture/image.h"
#include "tools/mkdata/picture/typeface.h"

typedef struct _cairo cairo_t;

namespace mkdata {

struct Point {
    double x = 0;
    double y = 0;
};

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

enum class Align { Left, Centre, Right };

struct TextStyle {
    Typeface face = Typeface::Text;
    double size = 12;  // of the em; capitals are about 0.71 of it
    Colour colour = kWhite;
    Align align = Align::Left;
};

class Canvas {
public:
    Canvas(int width, int height, Colour background = kClear);

    int width() const;
    int height() const;

    void fillBox(const Box& box, Colour colour, double cornerRadius = 0);
    void fillGradient(const Box& box, Colour top, Colour bottom, double cornerRadius = 0);
    // The line lies inside the box.
    void strokeBox(const Box& box, Colour colour, double lineWidth = 1, double cornerRadius = 0);
    void fillCircle(Point centre, double radius, Colour colour);
    void strokeCircle(Point centre, double radius, Colour colour, double lineWidth = 1);
    void fillPolygon(std::span<const Point> corners, Colour colour);
    void line(Point from, Point to, Colour colour, double lineWidth = 1);
    // One line of UTF-8 text; `anchor` is on its baseline.
    void text(Point anchor, std::string_view utf8, const TextStyle& style = {});
    double textWidth(std::string_view utf8, const TextStyle& style = {});
    void draw(const Image& image, Point topLeft);

    // For everything else: include <cairo.h>. Transformations and clips set here apply to the calls above.
    cairo_t* cairo() { return cairo_.get(); }
    void setColour(Colour colour);

    Image image() const;
    Bytes png() const;

private:
    void traceBox(const Box& box, double cornerRadius);

    std::unique_ptr<cairo_t, void (*)(cairo_t*)> cairo_;
};

}  // namespace mkdata
