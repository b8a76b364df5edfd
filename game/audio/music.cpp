// A shuffled playlist of the streams in the music folder.

#include <vector>

#include "game/audio/players.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/timer.h"
#include "lib/win/file/directories.h"

namespace {

// Streams whole tracks from a folder one after another, in an order that is shuffled again after
// each pass. MUSIC_init builds the list and creates the stream, and MUSIC_fadeto starts the music.
// MUSIC_update must then be called regularly, as it moves on when a track ends and stops the
// stream after a fade-out. The level is stored unscaled and turned into a volume by the channel's
// level at each use.
constexpr size_t kMostTracks = 10;
constexpr std::string_view kMusicFolder = "data\\audio\\musc";

enum class MusicState { Playing, FadingOut, Stopped };

struct Music {
    std::span<uint8_t> ring;
    int32_t stream = -1;
    std::vector<std::string> tracks;  // in the order of the present pass
    size_t tracksLeft = 0;
    MusicState state = MusicState::Stopped;
    int32_t request = -1;
    int32_t level = 0;
    int32_t silentAt = 0;
};

Music music;

int32_t volumeNow() {
    return AUD_scalevolume(AudioChannel::Music, music.level);
}

void startNextTrack() {
    // Needs at least one track, which a stream made by MUSIC_init implies. With 3 tracks,
    // tracksLeft runs 3, 2, 1 and picks indices 0, 1, 2; at 0 the list is shuffled again.
    if (music.tracksLeft == 0) {
        for (std::string& track : music.tracks) track.swap(music.tracks[rnd() % music.tracks.size()]);
        music.tracksLeft = music.tracks.size();
    }
    music.request = SNDSTRM_queuefile(music.stream, 0, music.tracks[music.tracks.size() - music.tracksLeft--], 0);
    // The state stays Stopped, and the next MUSIC_fadeto goes on to the next track.
    if (music.request < 0) return;
    SNDSTRM_vol(music.stream, volumeNow());
    music.state = MusicState::Playing;
}

bool trackHasEnded() {
    SndRequestStatus status;
    return SNDSTRM_requeststatus(music.request, status) < 0 || status.state == SndRequestState::Finished;
}

}  // namespace

void MUSIC_init() {
    const std::string folder = PATH_find(kMusicFolder) + "\\";
    FileSearch search;
    for (bool found = findfirstfile(folder + "*.asf", search); found && music.tracks.size() < kMostTracks;
         found = findnextfile(search)) {
        // A track cut short would stop the music part-way through it.
        if (!isWholeStream(folder + search.name, 0)) {
            reportSoundLeftOut(std::string(kMusicFolder) + "\\" + search.name);
            continue;
        }
        music.tracks.push_back(folder + search.name);
    }
    // The stream stays at -1, which makes MUSIC_fadeto do nothing.
    if (music.tracks.empty()) return;
    music.ring = reservebytes("muzik", 0x40000, AUD_memtype());
    music.stream = SNDSTRM_create({}, 2, 300, music.ring);
    SNDSTRM_setpriority(music.stream, 140, 40);
    SNDSTRM_setlowwater(music.stream, 102400);
}

void MUSIC_free() {
    // The stream goes before the ring memory it was created on.
    SNDSTRM_destroy(music.stream);
    purgememadr(music.ring.data());
    music = {};
}

void MUSIC_update() {
    if (music.state == MusicState::Playing && trackHasEnded()) {
        MUSIC_stop();
        startNextTrack();
    } else if (music.state == MusicState::FadingOut && timerticks - music.silentAt > 0) {
        MUSIC_stop();
    }
}

void MUSIC_stop() {
    SNDSTRM_reset(music.stream);
    music.state = MusicState::Stopped;
}

void MUSIC_fadeout(int32_t milliseconds) {
    if (music.state == MusicState::Stopped) return;
    SNDSTRM_autovol(music.stream, milliseconds, 0);
    music.level = 0;
    music.state = MusicState::FadingOut;
    // Waits half a second beyond the fade: for 1000 milliseconds, one and a half seconds in all.
    music.silentAt = timerticks + milliseconds * TIMERHZ / 1000 + TIMERHZ / 2;
}

void MUSIC_fadeto(int32_t milliseconds, int32_t level) {
    if (music.stream < 0) return;
    // A fade-out under way is turned round, and the same track goes on.
    if (music.state == MusicState::FadingOut) music.state = MusicState::Playing;
    if (music.state == MusicState::Stopped) {
        // The new track must start silent for the ramp below to raise it.
        music.level = 0;
        startNextTrack();
    }
    music.level = level;
    SNDSTRM_autovol(music.stream, milliseconds, volumeNow());
}

void MUSIC_stopwait() {
    // Ends only as timerticks advances. No new track can start meanwhile, because the state is
    // FadingOut.
    for (MUSIC_fadeout(399); music.state != MusicState::Stopped; MUSIC_update()) dosystemtasks();
}

// At the music's own level, so that a change of the channel's level neither undoes a fade nor lifts a quiet track.
void applyMusicVolume() {
    SNDSTRM_vol(music.stream, volumeNow());
}
