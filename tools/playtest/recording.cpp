/*
 * Writes the sound that a recorder module delivers to a WAV file as it arrives. recordSound opens
 * the file, writes a header for no sound and hands append to the module. Each block then goes in
 * after the last, at a place worked out from the running byte count, and the header is rewritten
 * to match.
 */
#include "tools/playtest/recording.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "lib/win/snd/output.h"
#include "platform/module.h"

namespace playtest {
namespace {

constexpr uint32_t kFramesPerSecond = 22050;
constexpr uint32_t kBytesPerFrame = 4;
constexpr uint32_t kHeaderBytes = 44;

std::ofstream wav;
uint32_t soundBytes = 0;

// Lowest byte first, as WAV wants: 22050 in four bytes is 22 56 00 00 in hex.
void put(uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) wav.put(static_cast<char>(value >> 8 * i));
}

void writeHeader() {
    wav.seekp(0) << "RIFF";
    // The RIFF size leaves out its own first 8 bytes.
    put(kHeaderBytes - 8 + soundBytes, 4);
    wav << "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // plain samples
    put(2, 2);  // channels
    put(kFramesPerSecond, 4);
    put(kFramesPerSecond * kBytesPerFrame, 4);
    put(kBytesPerFrame, 2);
    put(16, 2);  // bits of a sample
    wav << "data";
    put(soundBytes, 4);
}

// A run may be stopped at any moment, so the file is kept whole.
void append(const uint8_t* bytes, size_t count) {
    // The seek is needed because writeHeader leaves the position at the start of the samples.
    wav.seekp(kHeaderBytes + soundBytes)
        .write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(count));
    soundBytes += static_cast<uint32_t>(count);
    writeHeader();
    wav.flush();
}

}  // namespace

void recordSound(const std::filesystem::path& recorderModule, const std::filesystem::path& wavFile) {
    soundmodulename = recorderModule;
    if (wavFile.empty()) return;
    wav.open(wavFile, std::ios::binary);
    platform::Module* const recorder = platform::loadModule(soundmodulename);
    if (!wav || !recorder) throw std::runtime_error("the sound cannot be recorded");
    writeHeader();
    reinterpret_cast<void (*)(decltype(&append))>(platform::findEntry(recorder, "iSNDdirectlisten"))(append);
}

}  // namespace playtest
