// The game's movies: the studio's logo, the title sequence, a short film for each stadium and the credits' backdrop.
#include <vector>

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/movies/movie_encoder.h"
#include "tools/mkdata/kinds/movies/scenes.h"

namespace mkdata {

void buildMovies(Build& build) {
    std::vector<MovieScene> scenes = movieScenes(build.sources);
    std::vector<Bytes> files(scenes.size());
    parallelFor(scenes.size(), [&](size_t index) {
        const MovieScene& scene = scenes[index];
        const MovieSettings settings;
        MovieEncoder encoder(settings);
        std::vector<CodedFrame> frames;
        for (int frame = 0; frame < scene.frames; ++frame) frames.push_back(encoder.encode(scene.paint(frame)));
        files[index] = writeMovie(settings, frames, scene.sound);
    });
    for (size_t index = 0; index < scenes.size(); ++index)
        build.output.write("video/" + scenes[index].file, std::move(files[index]));
}

}  // namespace mkdata
