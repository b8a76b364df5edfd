// Contact sheets of the built movies: a row of frames of each, decoded as the game decodes them.
#include <string>

#include "tools/mkdata/core/sheets.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"
#include "tools/mkdata/kinds/movies/scenes.h"
#include "tools/mkdata/picture/canvas.h"

namespace mkdata {

void drawMovieSheets(Sheets& sheets) {
    constexpr int kShown = 5;
    for (const MovieScene& scene : movieScenes(sheets.sources)) {
        const Bytes file = sheets.read("video/" + scene.file);
        const DecodedMovie movie = decodeMovieFile(file);
        Canvas canvas(kShown * (movie.width + 8) + 8, movie.height + 32, kBlack);
        for (int i = 0; i < kShown; ++i) {
            const size_t frame = (movie.frames.size() - 1) * size_t(i) / (kShown - 1) * 9 / 10;
            canvas.draw(movieImage(movie.frames[frame], movie.width, movie.height), {8.0 + i * (movie.width + 8), 8});
            canvas.text({8.0 + i * (movie.width + 8), movie.height + 26.0}, "frame " + std::to_string(frame), {.size = 11});
        }
        sheets.save(scene.file.substr(0, scene.file.find('.')), canvas.png());
    }
}

}  // namespace mkdata
