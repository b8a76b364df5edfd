/*
 * Shrinks pictures and applies the colour functions to whole ones. shrunk builds a new picture,
 * while the other two change the one they took by value.
 */
#include "tools/mkdata/picture/image.h"

namespace mkdata {

Image shrunk(const Image& image, int factor) {
    // The integer division drops incomplete squares at the right and the bottom: a width of 10
    // shrunk by 4 gives 2 columns, and the last 2 are not read.
    return Image::painted(image.width / factor, image.height / factor, [&](int x, int y) {
        // Weighted by alpha, or the colour of clear pixels would darken the edges.
        int red = 0, green = 0, blue = 0, alpha = 0;
        for (int sample = 0; sample < factor * factor; ++sample) {
            const Colour colour = image.at(x * factor + sample % factor, y * factor + sample / factor);
            red += colour.red * colour.alpha;
            green += colour.green * colour.alpha;
            blue += colour.blue * colour.alpha;
            alpha += colour.alpha;
        }
        if (alpha == 0) return kClear;
        // Half the weight is added first, so that the division rounds to the nearest value.
        const auto mean = [](int sum, int weight) { return static_cast<uint8_t>((sum + weight / 2) / weight); };
        return Colour{mean(red, alpha), mean(green, alpha), mean(blue, alpha), mean(alpha, factor * factor)};
    });
}

Image flattened(Image image, Colour background) {
    for (Colour& pixel : image.pixels) pixel = laidOver(pixel, background);
    return image;
}

Image premultiplied(Image image) {
    for (Colour& pixel : image.pixels) pixel = premultiplied(pixel);
    return image;
}

}  // namespace mkdata
