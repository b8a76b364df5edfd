// The version tags of the modules and data sets. The version report prints them, and the machines of a network game
// compare four of them, trailing blanks included.
#pragma once

#include <string_view>

namespace version_tag {

// Keeps each tag as a compile-time view of a string literal and hands eight of them out through
// functions, so that callers of those need not know the constant behind them. A view carries its
// own length, so the blanks at the end of a literal count as part of the tag. Nothing is built or
// parsed here: a changed literal changes what its readers get.
constexpr std::string_view kGame = "$VANTVER$VERSIONV4-3-0      ";

// The number of blanks at the end differs from tag to tag, so the tags cannot be read as fields of
// one width: kGame ends in several, kFrontEndArt in one.
constexpr std::string_view kAudio = "$VANTVER$AUDIOV8-0-11        ";
constexpr std::string_view kFrontEndProduct = "$VANTVER$FESKUV9-12-1     ";
constexpr std::string_view kMiscellaneous = "$VANTVER$MISCV15-0-0     ";
constexpr std::string_view kPauseMenus = "$VANTVER$PAUSEV8-0-7      ";
constexpr std::string_view kRenderer = "$VANTVER$RENDERV2-4-9      ";
constexpr std::string_view kVideo = "$VANTVER$VIDEOV3-2-0      ";

// Some tags have the word demo where others have three numbers, and data sets come in both forms,
// as kSpeechData shows, so a reader of the tags must accept either.
constexpr std::string_view kFrontEndArt = "$VANTVER$BEARTVdemo ";
constexpr std::string_view kInGameData = "$VANTVER$BEDATAVdemo ";
constexpr std::string_view kPlayerData = "$VANTVER$PDATAVdemo ";
constexpr std::string_view kStadiumData = "$VANTVER$SDATAVdemo ";
constexpr std::string_view kFrontEndProductData = "$VANTVER$FESKUDATAVdemo ";
constexpr std::string_view kPauseData = "$VANTVER$PAUSEDATAVdemo ";
constexpr std::string_view kPopupData = "$VANTVER$PUDATAVdemo ";
constexpr std::string_view kAudioData = "$VANTVER$AUDIODATAVdemo ";
constexpr std::string_view kMusicData = "$VANTVER$MUSICDATAVdemo ";
constexpr std::string_view kSpeechData = "$VANTVER$SPEECHDATAV2-0-2 ";
constexpr std::string_view kVideoData = "$VANTVER$VIDEODATAV2-8-3 ";

constexpr std::string_view kLibrary = "$VANTVER$OQKLIBV3-1-2 ";
constexpr std::string_view kSoundLibrary = "$VANTVER$OQKSNDV3-0-1 ";
constexpr std::string_view kDriverInterface = "$VANTVER$OQKGLAVNVdemo ";

constexpr std::string_view kMotion = "$VANTVER$MOTIONV6-1-1      ";
constexpr std::string_view kMatchAudio = "$VANTVER$AUDIOCMNV19-1-32    ";
constexpr std::string_view kCameras = "$VANTVER$CAMERAV14-0-30    ";
constexpr std::string_view kReplays = "$VANTVER$REPLAYV14-2-2     ";
constexpr std::string_view kDatabase = "$VANTVER$KDDBV12-9-8     ";
constexpr std::string_view kLanguageStrings = "$VANTVER$KDLGV1-2-0      ";
constexpr std::string_view kTournaments = "$VANTVER$TOURNAMENTV14-5-7    ";
// Begins with $VANTFEVER$ where the other tags begin with $VANTVER$, so a search for the common
// mark does not find it.
constexpr std::string_view kFrontEnd = "$VANTFEVER$VERSIONV7-2-33      ";
constexpr std::string_view kAi = "$VANTVER$AI-verV21-8-3      ";
constexpr std::string_view kFrontEndCore = "$VANTVER$FEVdemo ";

constexpr std::string_view kAnimationData = "$VANTVER$AIDATAVdemo ";
constexpr std::string_view kAiAudioData = "$VANTVER$AIAUDDATAVdemo ";
constexpr std::string_view kDatabaseData = "$VANTVER$DBDATAVdemo ";
constexpr std::string_view kLanguageData = "$VANTVER$LANGDATAVdemo ";
constexpr std::string_view kFrontEndData = "$VANTVER$FEDATAVdemo ";

}  // namespace version_tag

// clang-format off
constexpr std::string_view getmotionversion() { return version_tag::kMotion; }
// The views point at literals, which last as long as the program, so a caller may keep one without
// copying the text.
constexpr std::string_view getdbversion() { return version_tag::kDatabase; }
constexpr std::string_view getlangversion() { return version_tag::kLanguageStrings; }
constexpr std::string_view gettournamentversion() { return version_tag::kTournaments; }
constexpr std::string_view getfeversion() { return version_tag::kFrontEnd; }
constexpr std::string_view getaiversion() { return version_tag::kAi; }
constexpr std::string_view CAM_version() { return version_tag::kCameras; }
constexpr std::string_view AUDIOCMN_version() { return version_tag::kMatchAudio; }
// clang-format on
