/*
 * Runs picture scripts token by token against a balance of time. Each run takes the elapsed ticks
 * off the balance, and statements execute while it is negative; a wait pays time back in. Blocks
 * loop by keeping a copy of the reader from just behind their opening brace, and the variable
 * after the closing brace counts the rounds. A range is turned into a script of the same language,
 * so both forms share one interpreter.
 */
#include "game/fe/objects/animation_script.h"

#include "lib/cmn/core/text_format.h"

namespace {

constexpr float kTicksPerScriptSecond = 100;
constexpr size_t kDeepestBlock = 32;
// A block may repeat two thousand million times without ever waiting.
constexpr int32_t kMostStatementsAtOnce = 4096;

// Adds in 64 bits and cuts to 32, so script arithmetic wraps: 2147483647 plus 1 gives -2147483648
// instead of an undefined signed overflow.
int32_t wrappedSum(int32_t a, int64_t b) {
    return static_cast<int32_t>(a + b);
}

}  // namespace

void AnimScript::setText(std::string_view text) {
    text_ = text;
    rewind();
}

void AnimScript::setRange(std::string_view range) {
    enum { kFirst, kLast, kWait, kLoops, kFields };
    std::vector<std::string_view> fields = FEUTIL_fields(range);
    // Missing fields become empty and extra ones are dropped, so the indexes below stay in range.
    fields.resize(kFields);
    const int32_t first = FEUTIL_number(fields[kFirst]);
    // Both ends count: 3,7 gives 7 + (1 - 3) = 5 rounds, with n running from 3 to 7.
    const int32_t count = wrappedSum(FEUTIL_number(fields[kLast]), 1 - int64_t{first});
    setText(formattext("var loop var n loop = %d n = %d {draw(n) wait(%s) n = n+1}loop%s", count, first, fields[kWait],
                       FEUTIL_number(fields[kLoops]) == 0 ? " end" : ""));
}

void AnimScript::rewind() {
    reader_ = LayReader(text_);
    openBlocks_.clear();
    variables_.clear();
    ended_ = false;
}

bool AnimScript::run(int32_t ticks) {
    if (text_.empty() || ended_) return false;
    // With 5 left and 7 ticks gone the balance is -2; wait(0.05) then adds 5 and leaves 3, so
    // lateness shortens the next wait.
    time_ -= ticks;
    bool drew = false;
    std::optional<int64_t> timeAtRewind;
    for (int32_t statements = 0; time_ < 0 && !ended_ && statements < kMostStatementsAtOnce; ++statements) {
        const LayToken token = LAY_nexttoken(reader_);
        if (token.kind != LayTokenKind::EndOfText) {
            drew |= runStatement(token);
            continue;
        }
        rewind();
        if (std::exchange(timeAtRewind, time_) == time_) break;  // a whole round without a wait
    }
    // Time still owed when the script ended or hit a limit is dropped, not carried into the next
    // run.
    time_ = std::max<int64_t>(time_, 0);
    return drew;
}

bool AnimScript::runStatement(const LayToken& token) {
    if (token.kind == LayTokenKind::OpenBrace && openBlocks_.size() < kDeepestBlock) openBlocks_.push_back(reader_);
    if (token.kind == LayTokenKind::CloseBrace) closeBlock();
    if (token.kind != LayTokenKind::Word) return false;

    if (token.text == "draw") {
        frame = valueOf(argument());
        return true;
    }
    if (token.text == "wait") {
        time_ += nearestPixel(FEUTIL_float(argument()) * kTicksPerScriptSecond);
    } else if (token.text == "var") {
        variables_.add(LAY_nexttoken(reader_).text, 0);
    } else if (token.text == "end") {
        ended_ = true;
    } else if (int32_t* variable = variables_.find(token.text)) {
        assign(*variable);
    }
    return false;
}

// Takes "x = 5", "x = y + 5" or "x = y - 5". An operator is read only after a known variable, so a
// plain number leaves the next statement unread.
void AnimScript::assign(int32_t& variable) {
    LAY_nexttoken(reader_);  // the "="
    const LayToken first = LAY_nexttoken(reader_);
    const int32_t* operand = variables_.find(first.text);
    if (!operand) {
        variable = FEUTIL_number(first.text);
        return;
    }
    const bool adds = LAY_nexttoken(reader_).kind == LayTokenKind::Plus;
    const int64_t amount = FEUTIL_number(LAY_nexttoken(reader_).text);
    variable = wrappedSum(*operand, adds ? amount : -amount);
}

void AnimScript::closeBlock() {
    // The name is read even when no block is open, so that it is not run as a statement. A counter
    // of 3 runs the body three times: 3 and 2 jump back, 1 falls through and leaves 0. A counter
    // of 0 or an unknown name still gives one round.
    int32_t* counter = variables_.find(LAY_nexttoken(reader_).text);
    if (openBlocks_.empty()) return;
    const bool again = counter && *counter >= 2;
    if (counter) *counter = wrappedSum(*counter, -1);
    if (again) {
        reader_ = openBlocks_.back();
    } else {
        openBlocks_.pop_back();
    }
}

std::string AnimScript::argument() {
    LAY_nexttoken(reader_);
    const std::string word(LAY_nexttoken(reader_).text);
    LAY_nexttoken(reader_);
    return word;
}

int32_t AnimScript::valueOf(std::string_view word) {
    const int32_t* variable = variables_.find(word);
    return variable ? *variable : FEUTIL_number(word);
}
