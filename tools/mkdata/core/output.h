// The files that a kind makes. They are held in memory and reach the data folder only when the whole kind has
// succeeded. Any thread may add files.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/mkdata/core/bytes.h"

namespace mkdata {

class Output {
public:
    // The path is relative to the data folder, as in "cmn/ai/moai.viv", and is stored in lower case.
    // Contents that the game's loaders would mistake for packed data are refused.
    void write(std::string_view path, Bytes contents);
    // Only for files that the game reads through an unpacking loader.
    void writePacked(std::string_view path, const Bytes& contents);

    const std::map<std::string, Bytes>& files() const { return files_; }

private:
    void add(std::string_view path, Bytes contents);

    std::mutex mutex_;
    std::map<std::string, Bytes> files_;
};

}  // namespace mkdata
