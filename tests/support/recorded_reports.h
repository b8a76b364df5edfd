// While one lives, fatal reports from any thread are swallowed and recorded, so that the reporting function returns its
// failure value and the test goes on.
//
//     RecordedReports reports;
//     EXPECT_EQ(reservememadr("BIG", -1, kMemLow), nullptr);
//     EXPECT_TRUE(reports.take("INVALID SIZE"));
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/cmn/core/abort_message.h"

class RecordedReports {
public:
    RecordedReports() : outer_(std::exchange(innermost_, this)), outerFilter_(abortfilter.exchange(record)) {}
    ~RecordedReports() {
        abortfilter = outerFilter_;
        innermost_ = outer_;
    }
    RecordedReports(const RecordedReports&) = delete;
    RecordedReports& operator=(const RecordedReports&) = delete;

    std::vector<std::string> texts() const {
        const std::scoped_lock hold(guard_);
        return texts_;
    }
    size_t count() const { return texts().size(); }
    bool empty() const { return texts().empty(); }

    // Succeeds when some report holds the fragment.
    testing::AssertionResult contains(std::string_view fragment) const {
        const std::vector<std::string> all = texts();
        if (std::ranges::any_of(all, [&](const std::string& text) { return text.find(fragment) != text.npos; })) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "no \"" << fragment << "\" among " << testing::PrintToString(all);
    }

    // `contains`, and then forgets every report.
    testing::AssertionResult take(std::string_view fragment) {
        testing::AssertionResult found = contains(fragment);
        clear();
        return found;
    }

    void clear() {
        const std::scoped_lock hold(guard_);
        texts_.clear();
    }

private:
    static bool record(const char* text) {
        const std::scoped_lock hold(guard_);
        innermost_->texts_.emplace_back(text);
        return false;
    }

    static inline std::mutex guard_;
    static inline RecordedReports* innermost_ = nullptr;

    RecordedReports* outer_;
    bool (*outerFilter_)(const char*);
    std::vector<std::string> texts_;
};
