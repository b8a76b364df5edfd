// The multiplayer screen's two files in the save folder: the settings (connection, names, cable port) and the phone
// directory of the modem. Both are fixed records of their own; nothing else reads them. Main thread only.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/net/name_record.h"
#include "lib/cmn/core/byte_writer.h"

constexpr std::string_view kMultiplayerSettingsFile = "mltset.dat";
constexpr std::string_view kPhoneDirectoryFile = "mltdir.dat";

enum class ConnectionMode : uint8_t { Modem = 0, LocalNetwork = 1, SerialCable = 2 };
constexpr int kConnectionModeCount = 3;
constexpr int kSerialPortCount = 8;  // shown as ports 1 to 8

constexpr size_t kGameNameBytes = 32;
constexpr size_t kMultiplayerSettingsBytes = 104;

struct MultiplayerSettings {
    ConnectionMode mode = ConnectionMode::Modem;
    NameRecord player;
    FixedText<kGameNameBytes> gameName;
    uint8_t serialPort = 0;
};

constexpr int kPhoneEntryCount = 99;
constexpr size_t kPhoneFieldBytes = 32;
constexpr size_t kPhoneDirectoryBytes = 2 * kPhoneEntryCount * kPhoneFieldBytes;

struct PhoneEntry {
    FixedText<kPhoneFieldBytes> name;
    FixedText<kPhoneFieldBytes> number;
};
using PhoneDirectory = std::array<PhoneEntry, kPhoneEntryCount>;

// For a file that is missing, or not of its size.
MultiplayerSettings defaultMultiplayerSettings();
PhoneDirectory emptyPhoneDirectory();

Bytes multiplayerSettingsAsBytes(const MultiplayerSettings& settings);
// A mode or a port that does not exist takes its default.
std::optional<MultiplayerSettings> readMultiplayerSettings(ByteSpan file);
Bytes phoneDirectoryAsBytes(const PhoneDirectory& directory);
std::optional<PhoneDirectory> readPhoneDirectory(ByteSpan file);

// A modem can dial every character of it; an empty number counts too.
bool isDialable(std::string_view number);
bool isDialCharacter(uint8_t character);
