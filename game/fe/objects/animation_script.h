// The small language that says which picture an animated object shows when:
//
//     var n var left  left = 4  { draw(n) wait(0.05) n = n + 1 } left  end
//
// A block repeats as often as the variable behind it says, and a script without "end" starts again. Waits are written
// in seconds and run in hundredths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/fe/core/layout_reader.h"
#include "game/fe/core/variables.h"

class AnimScript {
public:
    AnimScript() = default;
    AnimScript(const AnimScript&) = delete;

    void setText(std::string_view text);
    // "first,last,seconds,loops".
    void setRange(std::string_view range);

    // The frame and the time that is left stay as they are.
    void rewind();
    // True when it has drawn a frame.
    bool run(int32_t ticks);

    int32_t frame = -1;  // none yet

private:
    static constexpr size_t kMaxVariables = 8;

    bool runStatement(const LayToken& token);
    void assign(int32_t& variable);
    void closeBlock();
    std::string argument();
    int32_t valueOf(std::string_view word);

    std::string text_;
    LayReader reader_;
    std::vector<LayReader> openBlocks_;
    FeVariableTable variables_{kMaxVariables};
    int64_t time_ = 0;  // statements run while it is below 0
    bool ended_ = false;
};
