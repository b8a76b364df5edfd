/*
 * Turns the multiplayer settings and the phone directory into fixed-size bytes and back, and
 * supplies the defaults for both. The readers refuse a file of the wrong size before taking
 * anything from it, and each takes the fields in the order its writer put them.
 */
#include "game/screens/setup/multiplayer_files.h"

#include "game/data/language_strings.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/win/net/tapi_driver.h"

// The mode and the port keep the values of their declarations, modem and port 0; only the names
// depend on the language.
MultiplayerSettings defaultMultiplayerSettings() {
    MultiplayerSettings settings;
    settings.gameName.assign(KDLG_text(LangString::DefaultGameName));
    settings.player.name.assign(KDLG_text(LangString::DefaultPlayerName));
    return settings;
}

// The placeholder text marks a free field; the directory's editor compares against the same text
// to recognise one.
PhoneDirectory emptyPhoneDirectory() {
    PhoneDirectory directory;
    for (PhoneEntry& entry : directory) {
        entry.name.assign(KDLG_text(LangString::EmptySlot));
        entry.number.assign(KDLG_text(LangString::EmptySlot));
    }
    return directory;
}

Bytes multiplayerSettingsAsBytes(const MultiplayerSettings& settings) {
    ByteWriter out;
    out.u8(static_cast<uint8_t>(settings.mode));
    writeNameRecord(out, settings.player);
    out.fixedText(settings.gameName.view(), kGameNameBytes);
    out.u8(settings.serialPort);
    return out.take();
}

std::optional<MultiplayerSettings> readMultiplayerSettings(ByteSpan file) {
    if (file.size() != kMultiplayerSettingsBytes) return std::nullopt;
    ByteReader in(file);
    MultiplayerSettings settings;
    const uint8_t mode = in.u8();
    settings.player = readNameRecord(in);
    settings.gameName.assign(in.fixedText(kGameNameBytes));
    const uint8_t port = in.u8();
    // The checks come after all fields are read, so a bad mode such as 3 becomes Modem and port 8
    // becomes 0 while the names survive.
    settings.mode = mode < kConnectionModeCount ? static_cast<ConnectionMode>(mode) : ConnectionMode::Modem;
    settings.serialPort = port < kSerialPortCount ? port : 0;
    return settings;
}

// All 99 names come first and all numbers after them, not entry by entry: the number of entry 0
// starts at byte 99 times 32, which is 3168.
Bytes phoneDirectoryAsBytes(const PhoneDirectory& directory) {
    ByteWriter out;
    for (const PhoneEntry& entry : directory) out.fixedText(entry.name.view(), kPhoneFieldBytes);
    for (const PhoneEntry& entry : directory) out.fixedText(entry.number.view(), kPhoneFieldBytes);
    return out.take();
}

std::optional<PhoneDirectory> readPhoneDirectory(ByteSpan file) {
    if (file.size() != kPhoneDirectoryBytes) return std::nullopt;
    ByteReader in(file);
    PhoneDirectory directory;
    for (PhoneEntry& entry : directory) entry.name.assign(in.fixedText(kPhoneFieldBytes));
    for (PhoneEntry& entry : directory) entry.number.assign(in.fixedText(kPhoneFieldBytes));
    return directory;
}

bool isDialCharacter(uint8_t character) {
    return character != 0 && kDialCharacters.find(static_cast<char>(character)) != std::string_view::npos;
}

bool isDialable(std::string_view number) {
    return std::ranges::all_of(number, [](char character) { return isDialCharacter(static_cast<uint8_t>(character)); });
}
