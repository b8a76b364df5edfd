#include "game/shell/app/game_main.h"

#include "game/audio/audio.h"
#include "game/audio/speech_files.h"
#include "game/shell/app/front_end_loop.h"
#include "game/shell/app/machine.h"
#include "game/shell/app/match_driver.h"
#include "game/shell/app/match_frame.h"
#include "game/shell/app/version_report.h"
#include "game/shell/files/command_line.h"
#include "game/shell/files/fatal_message.h"
#include "game/shell/files/paths.h"
#include "game/shell/files/whole_file.h"
#include "game/shell/video/render_path.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/scaled_font.h"
#include "lib/font/text.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/key_reader.h"
#include "lib/win/core/keyboard.h"
#include "lib/win/core/main_window.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/file/directories.h"
#include "lib/win/file/file_ops.h"
#include "lib/win/gfx/display.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace {

constexpr int32_t kMainHeapBytes = 0xF80000;
constexpr int32_t kSoundMemoryBytes = 0x280000;
constexpr int kFrontEndDepth = 15;

struct Shell {
    platform::Size desktop;
    FontObject* systemFont = nullptr;
};

Shell shell;

void readCommandLine(std::span<char* const> arguments) {
    CMD_init(formattext("VANT '31. PC-CD \nVersion %d.%d.%d", 1, 0, 0) + " DEMO");
    for (const char* argument : arguments) CMD_parse(argument);
    if (CMD_isset(CmdOptionId::VersionReport)) versionreport();
}

void checkSettingsFile() {
    const int badLine = platform::loadSettings().badLine;
    if (badLine != 0) fatalmessage(formattext("%s: line %d cannot be read.", platform::kSettingsFileName, badLine));
}

// The game is played in a window, and nobody reads its standard output: the traces that the screens leave through
// `debugprintf` would only clutter the terminal that started it.
int32_t droptrace(std::string_view) {
    return 1;
}

void savedesktopsize() {
    shell.desktop = getscreensize();
}

// Both pages start black.
bool openSoftwareDisplay(int depth) {
    if (!selectdisplaymode(displaysize.width, displaysize.height, depth)) return false;
    for (int page = 0; page < 2; ++page) {
        selectbackwindow();
        clearwindow(colourtopixel(0xFF000000));
        pageflip();
    }
    releasecurrentwindow();
    return true;
}

void startDisplay() {
    graphicssettings.flags |= kGraphicsDramBack;
    RenderOptions options{.softwareOnly = CMD_isset(CmdOptionId::SoftwareOnly),
                          .allowDirect3D = CMD_isset(CmdOptionId::AllowDirect3D)};
    CMD_getfloat(CmdOptionId::Gamma, options.gamma);
    R3D_choosedriver(options);
    // Said in a message: a game that ended without a word would look as if it had never started.
    if ((!R3D_ishardware() && !openSoftwareDisplay(displaysize.depth)) || displaysize.depth < 8) {
        fatalmessage("VANT 31 cannot open a window on this display.");
    }
}

void rateProcessor() {
    getcpuinfo();
    const int64_t clock = getcpuspeed();
    cpurating = cpuinfo.cyrix ? clock / 2 : cpuinfo.amd ? clock * 9 / 10 : clock;
}

void opensystemfont() {
    if (shell.systemFont) return;
    FONT_inittable(0);
    shell.systemFont = FONT_create(builtinSystemFont());
}

void startText() {
    setfontroutines(softfontroutines);
    opensystemfont();
    inittextstate();
    setfont(builtinTextFont());
}

void gamewindowchanged() {
    MATCH_forceredraw();
}

void installgamekeyhook() {
    installkeyboardhook(true, nullptr);
    windowchangecallback = gamewindowchanged;
}

void removegamekeyhook() {
    if (mainwindowstate().fullscreen) removekeyboardhook();
}

void makeuserfolder() {
    makedirectory("user");
}

uint32_t readcommentarylanguage() {
    const std::span<uint8_t> file = loadwholefile(SPEECH_path("speech.inf"), kMemLow);
    ByteReader in(file);
    in.skip(kSpeechLanguageOffset);
    const uint32_t language = in.u32();
    purgeifset(file.data());
    return in.ok() ? language : 0;
}

void startgame() {
    singleinstance(kGameTitle);
    savedesktopsize();
    debuglevel = 0;
    debugoutput = droptrace;
    keybreak = false;
    initmainthread();
    initmemory(kMainHeapBytes);
    FILE_init();
    startDisplay();
    inittimer(kDefaultTimerHz);
    rateProcessor();
    startText();
    // Keys are named by their place on the keyboard, whatever its make or language, so no keyboard needs a scan-code
    // map of its own; and the platform cannot press a lock key, so Num Lock stays as the player left it.
    keyrawoff();
    setkeyreader(readkeyhot);
    PATH_init();
    installgamekeyhook();
    AUD_setsndsyssize(kSoundMemoryBytes);
    AUD_init(cpurating);
    makeuserfolder();
    commentarylanguage = readcommentarylanguage();
}

// True when the player wants to leave the game.
bool playOneMatch() {
    pausescreensopen();
    const bool quit = MATCH_run();
    pausescreensclose();
    return quit;
}

}  // namespace

void runGame(std::span<char* const> arguments) {
    startcycles = platform::cycles();
    readCommandLine(arguments);
    checkSettingsFile();
    startgame();
    frontendopen();
    for (bool quit = false; !quit;) {
        quit = frontendrun() == FeResult::Quit || playOneMatch();
        if (!R3D_ishardware()) openSoftwareDisplay(kFrontEndDepth);
    }
    frontendclose();
    CMD_exit();
    stopgame();
    exitprogram();
}

void stopgame() {
    R3D_blankbuffers();
    MUSIC_free();
    SFX_freebanks();
    AUD_exit();
    PATH_exit();
    removegamekeyhook();
}

platform::Size getdesktopsize() {
    return shell.desktop;
}
