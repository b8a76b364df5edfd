// The movie player: streams a movie file from disk, decodes its frames a little ahead into six frame stores, shows
// each when its time has come, keeps the pictures in step with the movie's sound, and skips to the next key frame when
// it falls behind. It draws straight into the front end's window. One step a front-end frame, on the main thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/fe/objects/video.h"

constexpr int32_t kMovieCount = 24;
constexpr int32_t kCreditsMovie = 23;  // silent, placed by its object, and always repeated

// The file of a movie, in the data folder; empty for a number out of range.
std::string_view MOVIE_filename(int32_t movie);

// False when the stream buffer or its sound reader cannot be made. Without a sound device movies play silently.
bool MOVIE_init();
void MOVIE_shutdown();
bool MOVIE_isinitialised();

// The video object's three callbacks.
void MOVIE_start(MovieRequest& request);
void MOVIE_stop(MovieRequest& request);
void MOVIE_frame(MovieRequest& request);

// Reads the movies' volume again.
void MOVIE_setvolume();

// What a test may look at: the presentation times of the frames that wait, and the place and mode of the picture.
struct MovieTrace {
    int32_t queued = 0;
    int32_t times[6] = {};
    int32_t nextTime = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t displayMode = 0;
    int32_t framesShown = 0;
    int32_t framesDropped = 0;
    bool hasSound = false;
};
MovieTrace MOVIE_trace();
