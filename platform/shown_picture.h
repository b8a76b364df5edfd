// The platform's own copy of the picture in the window. It stays in the game's format, so that handing one over is
// only a copy, and is turned into true colour when somebody looks. Its owner does the locking.
#pragma once

#include <array>
#include <vector>

#include "platform/window.h"

namespace platform {

class ShownPicture {
public:
    // A picture of another size or format is copied whole.
    void update(const Picture& picture, PictureArea changed);

    Size size() const { return size_; }
    PictureFormat format() const { return format_; }

    // Fills `colours` with words 0xRRGGBB, row by row.
    void toTrueColour(std::vector<uint32_t>& colours) const;

    // What has changed since the last call, which forgets it: the area that the updates touched, or the whole picture
    // when its size, format or palette changed.
    PictureArea takeChanges();

    // Brings that area of `colours`, a whole picture of words 0xRRGGBB, up to date.
    void toTrueColour(std::vector<uint32_t>& colours, PictureArea area) const;

    // Copies that area of the pixels as they are, row after row without gaps.
    void copyPixels(PictureArea area, std::vector<uint8_t>& into) const;

private:
    void addChange(PictureArea area);

    Size size_;
    PictureFormat format_ = PictureFormat::Rgb565;
    std::vector<uint8_t> pixels_;
    std::array<uint32_t, 256> palette_ = {};
    PictureArea changes_;
};

}  // namespace platform
