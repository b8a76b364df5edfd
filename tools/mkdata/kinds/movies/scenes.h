// The pictures and sounds of the game's movies, painted frame by frame from assets/movies/movies.toml.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/picture/image.h"
#include "tools/mkdata/sound/sound_files.h"

namespace mkdata {

constexpr int kMovieWidth = 320;
constexpr int kMovieHeight = 240;
constexpr int kMovieFramesPerSecond = 15;
constexpr int kMovieSoundRate = 22050;

struct MovieScene {
    std::string file;
    int frames = 0;
    std::function<Image(int frame)> paint;  // any thread may call it
    std::optional<Timbre> sound;            // mono, as long as the pictures
};

std::vector<MovieScene> movieScenes(Sources& sources);

}  // namespace mkdata
