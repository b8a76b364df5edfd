// The damaged-file test: a valid sample of a format is cut short and corrupted a few hundred ways, and its loader must
// accept or refuse each one without crashing, hanging or upsetting a sanitizer. A folder adds its formats as rows:
//
//     INSTANTIATE_TEST_SUITE_P(Archives, DamagedFile, testing::Values(StoredFormat{"Big", sampleBig, loadBig}),
//                              storedFormatName);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lib/cmn/core/byte_writer.h"

struct StoredFormat {
    std::string name;
    std::function<Bytes()> sample;

    // Loads the bytes, uses what was loaded as the game would, and tells whether they were accepted.
    std::function<bool(ByteSpan)> load;

    // Starts what the sample and the loader need, if anything; it is kept until the case ends.
    std::function<std::shared_ptr<void>()> start;
};

class DamagedFile : public testing::TestWithParam<StoredFormat> {};

// Defined beside the test, so that naming the rows also links it.
std::string storedFormatName(const testing::TestParamInfo<StoredFormat>& row);
