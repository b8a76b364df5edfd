// Contact sheets of the built movies: frames of each, decoded as the game decodes them.
#include <string>

#include "tools/mkdata/core/sheets.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"
#include "tools/mkdata/kinds/movies/scenes.h"
#include "tools/mkdata/picture/canvas.h"

namespace mkdata {

void drawMovieSheets(Sheets& sheets) {
    // Four frames of each, doubled as on the 640 x 480 screen.
    constexpr int kColumns = 2, kShown = 4, kScale = 2;
    for (const MovieScene& scene : movieScenes(sheets.sources)) {
        const Bytes file = sheets.read("video/" + scene.file);
        const DecodedMovie movie = decodeMovieFile(file);
        const int w = movie.width * kScale, h = movie.height * kScale;
        Canvas canvas(kColumns * (w + 8) + 8, kShown / kColumns * (h + 24) + 8, kBlack);
        for (int i = 0; i < kShown; ++i) {
            const size_t frame = (movie.frames.size() - 1) * size_t(2 * i + 1) / (2 * kShown);
            const double left = 8.0 + (i % kColumns) * (w + 8), top = 8.0 + (i / kColumns) * (h + 24);
            canvas.draw(movieImage(movie.frames[frame], movie.width, movie.height).enlarged(kScale), {left, top});
            canvas.text({left, top + h + 16}, "frame " + std::to_string(frame), {.size = 12});
        }
        sheets.save(scene.file.substr(0, scene.file.find('.')), canvas.png());
    }
}

}  // namespace mkdata
