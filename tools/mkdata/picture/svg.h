// SVG sources, drawn by librsvg. Anywhere in one, var(--name) stands for a colour of look.toml or for a value that
// the kind supplies, so one drawing can serve for every team. An Svg belongs to one thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "tools/mkdata/picture/canvas.h"
#include "tools/mkdata/picture/look.h"

typedef struct _RsvgHandle RsvgHandle;

namespace mkdata {

using SvgValues = std::map<std::string, std::string, std::less<>>;

// A colour as an SVG value, without its alpha.
std::string svgColour(Colour colour);

class Svg {
public:
    Svg(Sources& sources, std::string_view path, const SvgValues& values = {});
    Svg(std::string_view text, const Location& where, const Look& look, const SvgValues& values = {});

    // At the size that the source states.
    Image image() const;
    // Scaled to fit, with its proportions kept. With an `element` id, only that element is drawn, in its place.
    Image image(int width, int height, std::string_view element = {}) const;
    void draw(Canvas& canvas, const Box& box, std::string_view element = {}) const;

    const Location& where() const { return where_; }

private:
    Location where_;
    std::unique_ptr<RsvgHandle, void (*)(void*)> handle_;
};

}  // namespace mkdata
