// The video object: a place on a screen where a movie plays. It holds the request that tells the movie player where
// to play which movie, and turns the object messages into calls of the player's three callbacks, which the front end
// installs. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/fe/core/layout_reader.h"
#include "game/fe/core/object.h"

// Seven 32-bit fields, in this order.
struct MovieRequest {
    int32_t x = 0;  // the object's rectangle, to the nearest pixel
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t movie = 0;
    int32_t repeat = 0;
    int32_t playing = 0;  // written by the player: 1 while the movie runs
};

enum class MovieCallbackSlot : int32_t { Start = 0, Stop = 1, Frame = 2 };
constexpr int32_t kMovieCallbackSlots = 3;

// The stop callback is handed the request too, and ignores it.
using MovieCallback = void (*)(MovieRequest& request);

// Other slots are ignored; null empties a slot, and its message then does nothing.
void MOVIE_setcallback(int32_t slot, MovieCallback callback);

struct VideoObject : FEObject {
    static constexpr std::string_view kBlockName = "pvideo";

    FeArg handle(const FeMessage& message);
    bool parseKey(const LayItem& item);

    MovieRequest request;
};
