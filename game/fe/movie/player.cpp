/*
 * Plays one movie at a time from a streamed file, advanced by repeated MOVIE_frame calls between
 * MOVIE_start and MOVIE_stop; MOVIE_init must have succeeded first. The first call fills the frame
 * stores, starts the sound and the clock, and begins playing. Later calls decode at most one chunk
 * each and show whichever frame is due, then wait for the last frame's time and for the sound to
 * end. Pictures and sound come from the same stream through separate readers. The picture chunk in
 * hand stays in `player` between calls, and an empty one means that the movie has no more
 * pictures.
 */
#include "game/fe/movie/player.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "game/audio/audio.h"
#include "game/fe/movie/decoder.h"
#include "game/fe/movie/frame_queue.h"
#include "game/fe/movie/host.h"
#include "game/fe/movie/movie_codes.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "lib/cmn/snd/stream_buffer.h"
#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"

namespace {

constexpr std::string_view kVideoFolder = "data\\video\\";
constexpr std::array<std::string_view, kMovieCount> kMovieFiles = {
    "oqlogo.mad",  "intropc.mad", "oqlogo.mad", "liverp.mad", "manchest.mad", "torino.mad", "milan.mad",  "madrid.mad",
    "barcelo.mad", "munich.mad",  "dort.mad",   "london.mad", "rotter.mad",   "lisbon.mad", "paris.mad",  "monaco.mad",
    "goth.mad",    "glasgow.mad", "oqlogo.mad", "kiev.mad",   "istanbul.mad", "tron.mad",   "brondy.mad", "credits.mad",
};

constexpr int32_t kStreamRingBytes = 1'048'576;
constexpr int32_t kStreamRequests = 2;
constexpr int32_t kStreamTracks = 2;
constexpr int32_t kStreamReaders = 2;
constexpr int32_t kSoundReader = 2;
constexpr int32_t kSoundRequests = 1;
constexpr int32_t kSoundPackets = 30;
constexpr int32_t kFrameStoreBytes = 256'000;
constexpr uint32_t kNeverSeenTag = 0;  // ends a file request only with the file

constexpr int32_t kChunkWaitTicks = 250;  // 2.5 seconds of the 100 Hz timer
constexpr int32_t kOptionalFrameLeadMs = 133;

// The display mode by the processor's clock: the first row whose limit lies above it.
struct QualityRow {
    int64_t clockBelowHz;
    bool optionalFrames;
    MovieDisplay mode;
};
// Rows must stay in ascending order of clock, because the first match is taken. A clock of 0,
// meaning unknown, selects the first row.
constexpr std::array<QualityRow, 4> kQuality = {{
    {100'000'000, false, MovieDisplay::Normal},
    {166'000'000, false, MovieDisplay::DoubledSkippingRows},
    {200'000'000, false, MovieDisplay::DoubledAveragedRows},
    {999'999'999, false, MovieDisplay::DoubledInterpolated},
}};

enum class Step { Pump, Play, AwaitLastFrame, AwaitSound };

struct MoviePlayer {
    bool initialised = false;
    bool playing = false;
    MovieRequest* request = nullptr;

    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    MovieDisplay mode = MovieDisplay::Normal;
    bool optionalFrames = false;
    SndPlayOpts soundOptions;

    uint8_t* streamRing = nullptr;  // "vidbuf"
    StreamReader* stream = nullptr;
    StreamReader* soundReader = nullptr;
    // Negative when there is no sound stream; movies then play silently.
    int32_t soundStream = -1;
    int32_t fileRequest = 0;
    // Negative when no sound is playing for this movie, in which case the picture's clock runs on
    // the timer alone.
    int32_t soundRequest = -1;

    ByteSpan chunk;         // empty at the end of the movie
    uint32_t duration = 0;  // milliseconds, 16.16
    // When the chunk in hand is due, in whole milliseconds; nextFraction carries the remainder in
    // 1/65536 ms. After the last chunk it is the time at which the last frame ends.
    int32_t nextTime = 0;
    uint32_t nextFraction = 0;

    uint32_t clockStart = 0;
    // The latest played time taken from the sound, kept so that each reading enters the drift
    // once.
    int32_t lastPlayed = 0;
    int32_t drift = 0;

    Step step = Step::Pump;
    bool finished = false;
    bool shownThisCall = false;

    FrameQueue queue;
    uint32_t* target = nullptr;
    // The last decoded frame that others may refer to, null before the first. Its store may
    // already be free again; freed stores go to the back of the queue's free ones, so earlier
    // freed stores are reused before it.
    uint32_t* reference = nullptr;
    std::array<uint32_t*, kMovieFrameStores> stores{};

    int32_t framesShown = 0;
    int32_t framesDropped = 0;
};

MoviePlayer player;

uint32_t tagOf(ByteSpan chunk) {
    return ByteReader(chunk).u32();
}

bool isPicture(uint32_t tag) {
    return tag == kKeyFrameTag || tag == kPredictedFrameTag || tag == kExtraFrameTag;
}

MovieFrame frameOf(uint32_t* store) {
    // An empty frame has no size, so as a reference it makes the decoder read from the output
    // instead.
    if (!store) return {};
    return {{store, kFrameStoreBytes / sizeof(uint32_t)}, player.width, player.height};
}

void selectFrontEndWindow() {
    WIND* const window = frontendwindow();
    window ? setcurrentwindow(window) : selectbackwindow();
}

// Sound calls are refused while a surface is locked, so every wait and clock reading lets the window go first.
void letWindowGo() {
    releasecurrentwindow();
}

void releaseChunk() {
    if (!player.chunk.empty()) STRM_releasepacket(*player.stream, player.chunk.data());
    // Clearing the chunk makes a second call do nothing, so a packet is not released twice.
    player.chunk = {};
}

// The next picture chunk, or the end when the stream ends or stalls.
void MOVIE_nextchunk() {
    // Forgets the old chunk without releasing it; the caller must have done that already.
    player.chunk = {};
    const int32_t deadline = timerticks + kChunkWaitTicks;
    for (;;) {
        letWindowGo();
        dosystemtasks();
        MUSIC_update();
        const ByteSpan packet = STRM_getpacket(*player.stream);
        if (!packet.empty()) {
            // Other chunks, and pictures with nothing after their header, are released at once and
            // the search goes on. They do not extend the deadline.
            if (isPicture(tagOf(packet)) && packet.size() > kMovieChunkHeaderBytes) {
                player.chunk = packet;
                return;
            }
            STRM_releasepacket(*player.stream, packet.data());
            continue;
        }
        // A stalled stream leaves the chunk empty just as the end of the file does, so the movie
        // finishes instead of hanging.
        if (STRM_isidle(*player.stream) || timerticks - deadline > 0) return;
        sleepms(1);
    }
}

int32_t MOVIE_clock() {
    letWindowGo();
    int32_t clock = static_cast<int32_t>(getmilliseconds() - player.clockStart);
    if (player.soundRequest < 0) return clock;
    SndRequestStatus status;
    SNDSTRM_requeststatus(player.soundRequest, status);
    // Only a newer played time counts. Feeding the same reading in again while the timer runs on
    // would look like sound falling behind.
    if (status.playedMs > player.lastPlayed) {
        player.lastPlayed = status.playedMs;
        if (const int32_t moved = MOVIE_followsound(player.drift, status.playedMs, clock)) {
            // Moving the start back moves the clock forward: a correction of 40 ms makes the clock
            // read 40 ms later from here on.
            player.clockStart -= static_cast<uint32_t>(moved);
            clock = static_cast<int32_t>(getmilliseconds() - player.clockStart);
        }
    }
    return clock;
}

// Carries the fraction so that rounding does not build up. At 66.5 ms a frame, the times run 0,
// 66, 133, 199.
void advanceTime() {
    const uint32_t sum = player.nextFraction + player.duration;
    player.nextTime += static_cast<int32_t>(sum >> 16);
    player.nextFraction = sum & 0xFFFF;
}

uint32_t* freeStore() {
    return player.queue.freeStore();
}

// Draws the latest frame that is due, and frees it with every earlier one.
void MOVIE_present(int32_t now) {
    int32_t passedOver = 0;
    // Takes the frame out of the queue before drawing it. Its store counts as free from here but
    // is not reused until a later decode, after the blit has read it.
    uint32_t* const shown = player.queue.takeDue(now, passedOver);
    if (!shown) return;
    selectFrontEndWindow();
    MADDEC_blit(player.x, player.y, frameOf(shown), player.width, player.height, player.mode);
    letWindowGo();
    player.shownThisCall = true;
    ++player.framesShown;
    player.framesDropped += passedOver;
}

// Decodes the chunk in hand into the target store and queues it. While playing, frames that fall due during a long
// decode are still shown on time.
void decodeChunk(bool showWhileDecoding) {
    const uint32_t tag = tagOf(player.chunk);
    // Extra frames are decoded against the reference just as predicted ones are; only key frames
    // go without.
    MADDEC_decodeframe(player.chunk.subspan(kMovieChunkHeaderBytes), tag != kKeyFrameTag,
                       player.chunk[kMovieQuantiserOffset]);
    const MovieFrame reference = frameOf(player.reference);
    MovieFrame output = frameOf(player.target);
    for (int32_t row = 0; row < player.height; row += kMovieMacroblock) {
        for (int32_t column = 0; column < player.width; column += kMovieMacroblock)
            MADDEC_decodemacroblock(reference, output, column, row);
        // Checks the clock after each row of macroblocks, until one frame has been shown in this
        // MOVIE_frame call.
        if (showWhileDecoding && !player.shownThisCall) MOVIE_present(MOVIE_clock());
    }
    // Leaves the reference alone after an extra frame, since the next predicted frame refers to
    // the picture before it.
    if (tag != kExtraFrameTag) player.reference = player.target;
    // The decoder reads straight from the chunk, so it can be released only after the last
    // macroblock.
    releaseChunk();
    // Queued only when complete, so that a half-decoded frame is not shown. Frames shown meanwhile
    // move to the end of the array, which keeps the target the first free store, the one that
    // `queue` overwrites.
    player.queue.queue(player.nextTime, player.target);
    advanceTime();
}

void dropChunk() {
    releaseChunk();
    // A dropped chunk still uses up its time, so the frames after it keep their places against the
    // sound.
    advanceTime();
    ++player.framesDropped;
    MOVIE_nextchunk();
}

// The state of a movie at its first frame, also when it starts again.
void rewind() {
    player.reference = nullptr;
    player.target = nullptr;
    player.nextTime = 0;
    player.nextFraction = 0;
    // Makes every store free again; the entries keep their store pointers, which later decodes
    // need.
    player.queue.count = 0;
    player.finished = false;
    player.shownThisCall = false;
    player.soundRequest = -1;
    player.step = Step::Pump;
}

void dropStream() {
    // The sound stream takes its packets from this same file stream, so it is reset before the
    // stream is purged.
    if (player.soundStream >= 0) SNDSTRM_reset(player.soundStream);
    STRM_purge(*player.stream);
    // Forgotten rather than released, so that no packet from before the purge is handed back after
    // it.
    player.chunk = {};
    player.soundRequest = -1;
}

// Requests the file and takes its first chunk, which must be a key frame.
bool openFile(int32_t movie) {
    const std::string path = PATH_find(std::string(kVideoFolder) + std::string(kMovieFiles[size_t(movie)]));
    player.fileRequest = STRM_request(*player.stream, path, 0, kNeverSeenTag);
    if (player.fileRequest == 0) return false;
    // Comes before the first chunk is fetched, and returns the player to the Pump step for a new
    // start and a repeat alike.
    rewind();
    MOVIE_nextchunk();
    if (player.chunk.empty() || tagOf(player.chunk) != kKeyFrameTag) {
        dropStream();
        return false;
    }
    return true;
}

void MOVIE_play();
void stepAwaitLastFrame();

void MOVIE_pump() {
    player.target = freeStore();
    // Decodes ahead until the stores are full or the chunks run out. When no store is left, the
    // next chunk has already been fetched and stays in hand for MOVIE_play.
    while (!player.chunk.empty() && player.target) {
        decodeChunk(false);
        player.target = freeStore();
        MOVIE_nextchunk();
    }
    letWindowGo();
    player.soundRequest = -1;
    // Sound is requested only when some is already waiting for its reader, and not for the
    // credits.
    if (player.soundStream >= 0 && player.request->movie != kCreditsMovie && STRM_pendingbytes(*player.soundReader) > 0)
        player.soundRequest = SNDSTRM_queuerequest(player.soundStream, 0, player.fileRequest);
    // The clock starts after the decoding ahead, so the time spent on it does not make the first
    // frames late.
    player.clockStart = getmilliseconds();
    player.drift = 0;
    player.lastPlayed = 0;
    player.step = Step::Play;
    MOVIE_play();
}

// Without a sound request nothing else here empties the sound reader, whose chunks share the
// stream's ring with the pictures. They are taken and released unheard to make room.
void releaseSoundNobodyPlays() {
    if (player.soundRequest >= 0) return;
    for (ByteSpan packet = STRM_getpacket(*player.soundReader); !packet.empty();
         packet = STRM_getpacket(*player.soundReader))
        STRM_releasepacket(*player.soundReader, packet.data());
}

void MOVIE_play() {
    if (player.chunk.empty()) {
        player.step = Step::AwaitLastFrame;
        return stepAwaitLastFrame();
    }
    int32_t now = MOVIE_clock();
    // Extra frames are never decoded while the movie runs, however many of them follow one another.
    while (!player.chunk.empty() && tagOf(player.chunk) == kExtraFrameTag &&
           !(player.optionalFrames && player.nextTime - now >= kOptionalFrameLeadMs))
        dropChunk();
    // Once late, it skips to the next key frame, because the predicted frames before it need the
    // ones just dropped. A chunk due at 1000 is late from 934 on. A late key frame is still
    // decoded, which gives the movie a fresh reference.
    if (MOVIE_islate(player.nextTime, now)) {
        while (!player.chunk.empty() && tagOf(player.chunk) != kKeyFrameTag) dropChunk();
    }
    // The chunks ran out while dropping; the next call finds the chunk empty and moves on to the
    // last frame.
    if (player.chunk.empty()) return;

    // With every store queued, decoding has to wait until a frame falls due and is shown, which
    // frees at least one store. The sleep is skipped when that has just happened.
    while (!(player.target = freeStore())) {
        MOVIE_present(MOVIE_clock());
        if (!freeStore()) sleepms(1);
    }
    decodeChunk(true);
    releaseSoundNobodyPlays();
    MOVIE_nextchunk();
}

void stepAwaitSound() {
    if (player.soundRequest < 0) {
        player.finished = true;
        return;
    }
    letWindowGo();
    SndRequestStatus status;
    SNDSTRM_requeststatus(player.soundRequest, status);
    if (status.state == SndRequestState::Finished) player.finished = true;
}

void stepAwaitLastFrame() {
    const int32_t now = MOVIE_clock();
    MOVIE_present(now);
    // nextTime lies one duration after the last frame's own time, so that frame stays up for its
    // full length. Presenting before this check makes sure it is drawn even if the call comes
    // late.
    if (now < player.nextTime) return;
    player.step = Step::AwaitSound;
    stepAwaitSound();
}

void runStep() {
    switch (player.step) {
        case Step::Pump: return MOVIE_pump();
        case Step::Play: return MOVIE_play();
        case Step::AwaitLastFrame: return stepAwaitLastFrame();
        case Step::AwaitSound: return stepAwaitSound();
    }
}

void clearScreen() {
    selectFrontEndWindow();
    clearwindow(colourtopixel(0xFF000000));
    zoneaddrect(0, 0, currentwindow.width, currentwindow.height);
    letWindowGo();
}

// A picture the player can hold: whole macroblocks that fit a frame store.
bool fitsStore(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width % kMovieMacroblock == 0 && height % kMovieMacroblock == 0 &&
           width * height <= kMovieLargestArea;
}

void placePicture(const MovieRequest& request) {
    player.x = request.x;
    player.y = request.y;
    // The credits stay where the request puts them; other movies are centred on the display.
    if (request.movie == kCreditsMovie) return;
    if (player.mode == MovieDisplay::Normal) {
        player.x = (displaysize.width - player.width) / 2;
        player.y = (displaysize.height - player.height) / 2;
    } else {
        // Centres a picture of twice the size. On a 640-wide display a 256-wide picture starts at
        // 192 when normal and at 64 when doubled.
        player.x = displaysize.width / 2 - player.width;
        player.y = displaysize.height / 2 - player.height;
    }
}

void freeBlocks() {
    for (uint32_t*& store : player.stores) purgememadr(std::exchange(store, nullptr));
    purgememadr(std::exchange(player.streamRing, nullptr));
}

}  // namespace

std::string_view MOVIE_filename(int32_t movie) {
    return movie >= 0 && movie < kMovieCount ? kMovieFiles[size_t(movie)] : std::string_view{};
}

bool MOVIE_isinitialised() {
    return player.initialised;
}

bool MOVIE_init() {
    if (player.initialised) return true;
    player = {};
    player.soundOptions.volume = AUD_getlevel(AudioChannel::Movies);
    player.streamRing = static_cast<uint8_t*>(reservememadr("vidbuf", kStreamRingBytes, kMemLow));
    for (uint32_t*& store : player.stores)
        store = static_cast<uint32_t*>(reservememadr("yuvbuf", kFrameStoreBytes, kMemLow));
    const bool reserved = player.streamRing && std::ranges::all_of(player.stores, [](uint32_t* s) { return s; });
    if (reserved)
        player.stream =
            STRM_create(kStreamRequests, kStreamTracks, kStreamReaders, {player.streamRing, kStreamRingBytes});
    if (player.stream) player.soundReader = STRM_getreader(*player.stream, kSoundReader);
    // The reader is null if any earlier step failed, so this one test covers the memory, the
    // stream and the reader. Clearing the player afterwards lets MOVIE_init be tried again.
    if (!player.soundReader) {
        STRM_destroy(player.stream);
        freeBlocks();
        player = {};
        return false;
    }
    // Sends the chunks whose tag begins with the sound letters to the second reader, so they do
    // not arrive among the pictures.
    STRM_settrack(*player.stream, 1, kSoundTagMask, kSoundTagValue, kSoundReader);
    player.soundStream = iSNDstreamcreate(player.soundOptions, kSoundRequests, kSoundPackets, *player.soundReader);
    // Gives each queue entry its own store. From here on entries are only rearranged, so each
    // store stays in exactly one of them.
    for (size_t i = 0; i < player.stores.size(); ++i) player.queue.entries[i].store = player.stores[i];

    // The speed is measured only when the processor information has none and the timer is running;
    // otherwise it stays 0.
    const int64_t clockHz = cpuinfo.clockHz != 0 ? cpuinfo.clockHz : TIMERHZ != 0 ? getcpuspeed() : 0;
    const auto row = std::ranges::find_if(kQuality, [&](const QualityRow& r) { return r.clockBelowHz > clockHz; });
    player.optionalFrames = row != kQuality.end() && row->optionalFrames;
    player.mode = row != kQuality.end() ? row->mode : MovieDisplay::Normal;
    player.initialised = true;
    return true;
}

void MOVIE_shutdown() {
    if (!player.initialised) return;
    letWindowGo();
    // Taken down in reverse order of creation: the sound stream uses a reader of the file stream,
    // and that stream uses the ring freed last.
    if (player.soundStream >= 0) SNDSTRM_destroy(player.soundStream);
    STRM_destroy(player.stream);
    freeBlocks();
    player = {};
}

void MOVIE_start(MovieRequest& request) {
    if (!player.initialised || player.playing) return;
    if (request.movie < 0 || request.movie >= kMovieCount) return;
    // Only the pointer is kept, so the request must stay at the same address while it plays;
    // MOVIE_frame compares addresses before it reads through it.
    player.request = &request;
    clearScreen();
    if (!openFile(request.movie)) return;
    // Duration, width and height follow one another in the header, so they must be read in this
    // order. MOVIE_nextchunk accepts only chunks longer than the header, so the fields are there.
    ByteReader fields(player.chunk.subspan(kMovieDurationOffset));
    player.duration = fields.u32();
    const int32_t width = fields.i16(), height = fields.i16();
    if (!fitsStore(width, height)) {
        dropStream();
        return;
    }
    player.width = width;
    player.height = height;
    placePicture(request);
    MADDEC_setoutput(player.x, player.y, player.width, player.height, player.mode, true);
    player.framesShown = player.framesDropped = 0;
    request.playing = 1;
    player.playing = true;
}

void MOVIE_stop(MovieRequest&) {
    if (!player.initialised || !player.playing) return;
    letWindowGo();
    dropStream();
    player.playing = false;
}

void MOVIE_frame(MovieRequest& request) {
    // A video object may be freed while its movie plays; the movie then waits, untouched, for a stop.
    if (!player.initialised || !player.playing || &request != player.request) return;
    letWindowGo();
    dosystemtasks();
    player.shownThisCall = false;
    if (player.finished) {
        const bool again = player.request->repeat != 0 || player.request->movie == kCreditsMovie;
        // Drops the old stream before the file is requested again. Opening it resets the player to
        // Pump, so decoding resumes with the next call.
        if (again) dropStream();
        // A file that has gone or changed since the start ends the movie.
        if (!again || !openFile(player.request->movie)) {
            MOVIE_stop(request);
            selectFrontEndWindow();
            player.request->playing = 0;
            return;
        }
    } else {
        runStep();
    }
    if (player.shownThisCall) zoneaddrect(player.x, player.y, displaysize.width, displaysize.height);
    player.request->playing = 1;
    // Leaves the front end's window selected for whatever the caller draws next, since the steps
    // above let it go.
    selectFrontEndWindow();
}

void MOVIE_setvolume() {
    if (!player.initialised || player.soundStream < 0) return;
    player.soundOptions.volume = AUD_getlevel(AudioChannel::Movies);
    // The level may change in the middle of a screen's drawing, whose window is then put back.
    const WindowState drawing = getwindowstate();
    letWindowGo();
    SNDSTRM_vol(player.soundStream, player.soundOptions.volume);
    setwindowstate(drawing);
}

MovieTrace MOVIE_trace() {
    // hasSound tells whether a sound request exists, so it is false before the first step has run,
    // for the credits and for a movie without sound.
    MovieTrace trace{.queued = player.queue.count,
                     .nextTime = player.nextTime,
                     .x = player.x,
                     .y = player.y,
                     .displayMode = static_cast<int32_t>(player.mode),
                     .framesShown = player.framesShown,
                     .framesDropped = player.framesDropped,
                     .hasSound = player.soundRequest >= 0};
    for (int32_t i = 0; i < player.queue.count; ++i) trace.times[i] = player.queue.entries[size_t(i)].time;
    return trace;
}
