/*
 * Builds a shell command line: ShellJoin passes each word through ShellQuote, which leaves it bare
 * only if IsSafe accepts all its characters.
 */
#include "export/shell_quote.h"

namespace {

bool IsSafe(char c) {
    constexpr std::string_view kSafePunctuation = "@%+=:,./_-";
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           kSafePunctuation.find(c) != std::string_view::npos;
}

} // namespace

std::string ShellQuote(std::string_view word) {
    // An empty word must be quoted as '' or the shell would drop it.
    bool safe = !word.empty();
    for (const char c : word) {
        safe = safe && IsSafe(c);
    }
    if (safe) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so they close and reopen around \': it's
        // becomes 'it'\''s'.
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted.push_back(c);
        }
    }
    quoted += "'";
    return quoted;
}

std::string ShellJoin(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) {
            line.push_back(' ');
        }
        line += ShellQuote(word);
    }
    return line;
}
