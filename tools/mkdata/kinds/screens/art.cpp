// The screens' pictures: drawings from SVG sources, and buttons drawn here in their four looks, so that every button
// of the game lights up alike.
#include <filesystem>

#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/screens/screens.h"
#include "tools/mkdata/picture/shapes.h"
#include "tools/mkdata/picture/svg.h"
#include "tools/mkdata/picture/words.h"

namespace mkdata {
namespace {

constexpr int kShapeNameLength = 4;
constexpr int kButtonStyleLength = 3;
constexpr double kButtonRounding = 4;
// The looks in the order of the layouts' key prefixes: normal, lit, pressed, disabled.
constexpr std::array kLookLetters = {'N', 'H', 'P', 'D'};

struct ButtonLook {
    const char* fill;
    const char* edge;
    double edgeWidth;
};
constexpr std::array<ButtonLook, 4> kButtonLooks = {{
    {"control", "edge", 1},
    {"control-lit", "accent", 2},
    {"accent-dark", "accent-light", 2},
    {"panel", "disabled", 1},
}};

std::string baseName(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

Image buttonImage(const Look& look, const ButtonLook& style, int width, int height) {
    Canvas canvas(width, height);
    const Box whole{0, 0, static_cast<double>(width), static_cast<double>(height)};
    canvas.fillBox(whole, look.colour(style.fill), kButtonRounding);
    canvas.strokeBox(whole, look.colour(style.edge), style.edgeWidth, kButtonRounding);
    return canvas.image();
}

class ArtFile {
public:
    ArtFile(Build& build, std::string_view folder, std::string_view path)
        : build_(build), folder_(folder), source_(build.sources.toml(path)), look_(build.sources) {
        source_.allowOnly({"screen", "shapes", "buttons"});
        fname_ = baseName(path) + ".fsh";
    }

    std::string screen() const { return source_.textOr("screen", ""); }

    void build(std::map<std::string, ScreenShape, std::less<>>& index) {
        if (const Node* shapes = source_.find("shapes")) {
            for (const Node& shape : shapes->items()) addDrawing(shape);
        }
        if (const Node* buttons = source_.find("buttons")) {
            for (const Node& button : buttons->items()) addButton(button);
        }
        if (shapes_.empty()) source_.fail("the file holds no pictures");
        for (const Shape& shape : shapes_) {
            if (index.contains(shape.name))
                fail(shape.where, "another file already has a picture \"", shape.name, "\"");
            index[shape.name] = {.file = fname_, .width = shape.width, .height = shape.height};
        }
        const std::string screen = this->screen();
        build_.output.write(concat(folder_, "/", screen.empty() ? "global" : screen, "/", fname_), shapeFile(shapes_));
    }

private:
    static void checkName(const Node& source, size_t length) {
        if (source.key().size() != length) source.fail("\"", source.key(), "\" must have ", length, " characters");
    }

    void addDrawing(const Node& shape) {
        checkName(shape, kShapeNameLength);
        shape.allowOnly({"svg", "element", "size", "blended", "texts"});
        const std::span<const Node> size = shape["size"].items(2);
        const int width = size[0].integer(1, kScreenWidth);
        const int height = size[1].integer(1, kScreenHeight);
        const std::string path = concat("screens/", folder_, "/art/", shape["svg"].text());
        refuseSvgText(build_.sources, path, shape["svg"].where(), "`texts`");
        const Svg drawing(build_.sources, path);
        const Image image = withTexts(drawing.image(width, height, shape.textOr("element", "")), shape);
        const bool blended = shape.booleanOr("blended", false);
        shapes_.push_back(reducedShape(shape.key(), blended ? premultiplied(image) : image,
                                       {.alpha = blended ? Alpha::Blended : Alpha::Keyed}, shape.where()));
    }

    Image withTexts(const Image& drawing, const Node& shape) const {
        const Node* texts = shape.find("texts");
        if (!texts) return drawing;
        Canvas canvas(drawing.width, drawing.height);
        canvas.draw(drawing, {0, 0});
        drawWords(canvas, *texts, look_);
        return canvas.image();
    }

    void addButton(const Node& button) {
        checkName(button, kButtonStyleLength);
        button.allowOnly({"size"});
        const std::span<const Node> size = button["size"].items(2);
        const int width = size[0].integer(8, kScreenWidth);
        const int height = size[1].integer(8, kScreenHeight);
        for (size_t look = 0; look < kButtonLooks.size(); ++look) {
            shapes_.push_back(reducedShape(button.key() + kLookLetters[look],
                                           buttonImage(look_, kButtonLooks[look], width, height), {}, button.where()));
        }
    }

    Build& build_;
    std::string folder_;
    Node source_;
    Look look_;
    std::string fname_;
    std::vector<Shape> shapes_;
};

}  // namespace

const ScreenShape* ScreenArt::find(std::string_view screen, std::string_view shape) const {
    if (const auto mine = own.find(screen); mine != own.end()) {
        if (const auto found = mine->second.find(shape); found != mine->second.end()) return &found->second;
    }
    const auto found = shared.find(shape);
    return found == shared.end() ? nullptr : &found->second;
}

std::vector<std::string> ScreenArt::shapesIn(std::string_view screen, std::string_view file) const {
    std::vector<std::string> names;
    const auto collect = [&](const std::map<std::string, ScreenShape, std::less<>>& index) {
        for (const auto& [name, shape] : index) {
            if (shape.file == file) names.push_back(name);
        }
    };
    if (const auto mine = own.find(screen); mine != own.end()) collect(mine->second);
    if (names.empty()) collect(shared);
    return names;
}

ScreenArt buildScreenArt(Build& build, std::string_view folder) {
    ScreenArt art;
    for (const std::string& path : build.sources.list(concat("screens/", folder, "/art"), ".toml")) {
        ArtFile file(build, folder, path);
        const std::string screen = file.screen();
        file.build(screen.empty() ? art.shared : art.own[screen]);
    }
    return art;
}

}  // namespace mkdata
