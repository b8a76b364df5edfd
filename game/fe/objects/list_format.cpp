/*
 * Parses a column format into ListColumn records, and expands an item's fields, separated by
 * semicolons, into one cell for each column. The helpers take text off the front of the view they
 * are given, so the order of calls is the order of the text. Expansion hands one view of the
 * fields through all the columns, and each pattern goes on where the one before it stopped.
 */
#include "game/fe/objects/list_format.h"

#include "game/fe/core/utilities.h"

namespace {

constexpr size_t kMaxColumns = 12;
constexpr size_t kLongestPattern = 64;

std::string_view takeFront(std::string_view& text, size_t length) {
    // A failed find gives npos, which takes all that is left, so callers can pass the result of a
    // find directly.
    const std::string_view front = text.substr(0, length);
    text.remove_prefix(front.size());
    return front;
}

void skipBlanks(std::string_view& text) {
    takeFront(text, text.find_first_not_of(" \t"));
}

// In upper case; 0 at the end.
char takeLetter(std::string_view& text) {
    skipBlanks(text);
    return FEUTIL_upcase(takeFront(text, 1))[0];
}

int32_t takeNumber(std::string_view& text) {
    skipBlanks(text);
    // The search starts past a leading minus, so "-12a" gives "-12" and leaves "a".
    return FEUTIL_number(takeFront(text, text.find_first_not_of("0123456789", text.starts_with('-') ? 1 : 0)));
}

// "as" is taken as left, and any other letter keeps what the column had.
FeAlign alignmentOf(char letter, FeAlign had) {
    switch (letter) {
        case 'L':
        case 'S': return FeAlign::Left;
        case 'C': return FeAlign::Centre;
        case 'R': return FeAlign::Right;
        default: return had;
    }
}

ListColumn parseColumn(std::string_view letters, std::string_view pattern) {
    ListColumn column{.pattern = std::string(pattern.substr(0, kLongestPattern))};
    column.holdsObject = column.pattern.find("%o") != std::string::npos;
    // "w60 ar" sets a width of 60 and then right alignment. An unknown character is used up and
    // ignored, so the loop gets to the end.
    while (!letters.empty()) {
        switch (takeLetter(letters)) {
            case 'W': column.width = static_cast<float>(takeNumber(letters)); break;
            case 'X': column.x = static_cast<float>(takeNumber(letters)); break;
            case 'Y': column.y = static_cast<float>(takeNumber(letters)); break;
            case 'A': column.align = alignmentOf(takeLetter(letters), column.align.value_or(FeAlign::Left)); break;
            case 'C': column.colour = takeNumber(letters); break;
            case 'F': column.font = takeNumber(letters); break;
            default: break;
        }
    }
    return column;
}

// "{c3}" is not text but a colour.
void appendColouredField(ListCell& cell, std::string_view field) {
    constexpr size_t kMarkLength = 4;
    while (!field.empty()) {
        // Just one digit is accepted: "{c3}Ann" becomes "Ann" in colour 3, while "{c12}" stays as
        // text.
        const bool isMark = field.size() >= kMarkLength && (field.starts_with("{c") || field.starts_with("{C")) &&
                            field[2] >= '0' && field[2] <= '9' && field[3] == '}';
        if (isMark) {
            cell.colour = takeFront(field, kMarkLength)[2] - '0';
        } else {
            cell.text += takeFront(field, 1);
        }
    }
}

std::string_view takeField(std::string_view& fields) {
    const std::string_view field = takeFront(fields, fields.find(';'));
    // Drops the semicolon, so "Ann;;7" gives "Ann", an empty field and "7".
    takeFront(fields, 1);
    return field;
}

ListCell expandPattern(std::string_view pattern, std::string_view& fields) {
    ListCell cell;
    while (!pattern.empty()) {
        const bool escaped = pattern.starts_with('%');
        if (escaped) pattern.remove_prefix(1);
        const std::string_view character = takeFront(pattern, 1);
        if (escaped && character == "s") {
            appendColouredField(cell, takeField(fields));
        } else {
            // The field for "%o" is copied as it is, without looking for colour marks. Any other
            // escaped character stands for itself, so "%%" gives one percent sign.
            cell.text += escaped && character == "o" ? takeField(fields) : character;
        }
    }
    return cell;
}

}  // namespace

std::vector<ListColumn> parseListFormat(std::string_view format) {
    std::vector<ListColumn> columns;
    while (columns.size() < kMaxColumns) {
        const size_t open = format.find('{');
        const size_t close = format.find('}', open);
        // With no opening brace the second find starts at npos and fails too, so one test covers
        // either brace missing. Text after the last whole pattern is dropped.
        if (close == format.npos) break;
        columns.push_back(parseColumn(format.substr(0, open), format.substr(open + 1, close - open - 1)));
        format.remove_prefix(close + 1);
    }
    return columns;
}

std::vector<ListCell> expandListItem(std::span<const ListColumn> columns, std::string_view fields) {
    std::vector<ListCell> cells;
    for (const ListColumn& column : columns) cells.push_back(expandPattern(column.pattern, fields));
    return cells;
}
