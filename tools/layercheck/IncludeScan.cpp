/*
 * Walks a source text line by line, tracking whether it is in code, a block comment or a raw
 * string, and carries that state from one line to the next. In code, a line whose first character
 * other than space or comment is '#' goes to the directive reader, which appends a record if it is
 * an include. Line comments and ordinary literals are skipped within their line. The scan works on
 * the text alone: it evaluates no conditions and opens no files.
 */
#include "tools/layercheck/IncludeScan.h"

#include <cctype>

namespace layercheck {

namespace {

bool IsWordChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True when the quote at line[quote] opens a raw string: R"( with an optional u8, u, U or L
// before the R, and no other word character glued to the front.
bool OpensRawString(std::string_view line, std::size_t quote) {
    if (quote == 0 || line[quote - 1] != 'R') return false;
    std::size_t start = quote - 1;
    // The two-character prefix is tried first, since the 8 alone would count as a glued word
    // character. For u8R"( the quote is at 3, start moves from 2 to 0 and the answer is yes; for
    // FOOR"( start stays at 3 after an O, so it is no.
    if (start >= 2 && line.compare(start - 2, 2, "u8") == 0)
        start -= 2;
    else if (start >= 1 && (line[start - 1] == 'u' || line[start - 1] == 'U' || line[start - 1] == 'L'))
        start -= 1;
    return start == 0 || !IsWordChar(line[start - 1]);
}

// Reads the directive that starts at line[0] ('#'); it ends with the line.
void ReadDirective(std::string_view line, int lineNumber, std::vector<Include>& out) {
    // Begins after the '#'. Blanks may stand between it and the word, so "#  include" is read like
    // "#include".
    std::size_t i = 1;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
    };
    skipSpace();
    std::size_t word = i;
    while (i < line.size() && IsWordChar(line[i]))
        ++i;
    const std::string_view name = line.substr(word, i - word);
    if (name != "include" && name != "include_next" && name != "import") return;
    skipSpace();
    Include inc;
    inc.line = lineNumber;
    if (i < line.size() && (line[i] == '"' || line[i] == '<')) {
        const char close = line[i] == '"' ? '"' : '>';
        // The name ends at the first matching closer, so <a.h> followed by a comment that holds
        // quotes still gives a.h.
        const std::size_t end = line.find(close, i + 1);
        if (end != std::string_view::npos) {
            inc.angled = close == '>';
            inc.spelling = std::string(line.substr(i + 1, end - i - 1));
            out.push_back(std::move(inc));
            return;
        }
    }
    // Reached when no complete quoted or angled name follows, as in #include HEADER. The rest of
    // the line becomes the spelling.
    inc.computed = true;
    inc.spelling = std::string(line.substr(i));
    out.push_back(std::move(inc));
}

} // namespace

std::vector<Include> ScanIncludes(std::string_view text) {
    std::vector<Include> includes;
    enum class State { Code, BlockComment, RawString };
    State state = State::Code;
    std::string rawEnd; // ")delimiter\"" that closes the raw string being read
    int lineNumber = 0;
    std::size_t lineStart = 0;
    // The comparison includes equality, so an empty text still counts as one line. The loop ends
    // because the last line sets lineStart to size + 1.
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        ++lineNumber;
        // Comments leave this true, so an #include that follows a closed block comment on its line
        // is still found.
        bool onlySpaceSoFar = true;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (state == State::BlockComment) {
                if (c == '*' && i + 1 < line.size() && line[i + 1] == '/') {
                    state = State::Code;
                    ++i;
                }
                continue;
            }
            if (state == State::RawString) {
                // string_view's compare shortens the range at the end of the line, so a closer
                // that would not fit simply fails to match.
                if (line.compare(i, rawEnd.size(), rawEnd) == 0) {
                    state = State::Code;
                    i += rawEnd.size() - 1;
                }
                continue;
            }
            // The carriage return is skipped too, so files with CRLF line ends scan alike.
            if (c == ' ' || c == '\t' || c == '\r') continue;
            if (c == '#' && onlySpaceSoFar) {
                ReadDirective(line.substr(i), lineNumber, includes);
                break;
            }
            if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') break;
            if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
                state = State::BlockComment;
                ++i;
                continue;
            }
            onlySpaceSoFar = false;
            if (c == '"' && OpensRawString(line, i)) {
                const std::size_t open = line.find('(', i + 1);
                if (open != std::string_view::npos) {
                    // For R"x(...)x" the delimiter is x and the closer becomes )x". Until it turns
                    // up, perhaps many lines later, quotes and '#' inside the string mean nothing.
                    rawEnd = ")" + std::string(line.substr(i + 1, open - i - 1)) + "\"";
                    state = State::RawString;
                    i = open;
                    continue;
                }
            }
            // A quote between two word characters is a digit separator (1'000), not a literal.
            if (c == '\'' && i > 0 && IsWordChar(line[i - 1]) && i + 1 < line.size() &&
                IsWordChar(line[i + 1]))
                continue;
            if (c == '"' || c == '\'') {
                // Ordinary literals end on their own line; an unclosed one ends with it.
                std::size_t j = i + 1;
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal. The step of 2 may carry j past the end of the line, which merely
                // ends the outer loop.
                while (j < line.size() && line[j] != c)
                    j += line[j] == '\\' ? 2 : 1;
                i = j;
            }
        }
        lineStart = lineEnd + 1;
    }
    return includes;
}

} // namespace layercheck
