/*
 * Saves a screenshot as a PNG file by way of a Cairo image surface.
 */
#include <cairo.h>

#include "platform/virtual/simulation.h"

namespace platform::simulation {

bool writePng(const Screenshot& picture, const std::string& path) {
    // Cairo wants writable memory and does not copy it, so this copy must live until the surface
    // is destroyed.
    std::vector<uint32_t> pixels = picture.pixels;
    cairo_surface_t* const surface =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_RGB24,
                                            picture.size.width, picture.size.height, picture.size.width * 4);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace platform::simulation
