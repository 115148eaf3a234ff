/*
 * Builds the --help text by appending the heading, every command's usage entries, the program's
 * own entries and the closing notes to one string. AppendEntry lays out each entry in two columns
 * and uses ForEachLine to split the synopsis and the help at their newlines. Each piece ends with
 * a newline, so the next one starts on a line of its own.
 */
#include "cli/help_text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The synopsis stands at kSynopsisIndent, its continuation lines further in; what it
// does stands in a column of its own, beside the synopsis where that leaves two spaces.
constexpr std::string_view kSynopsisIndent = "  ";
constexpr std::string_view kContinuationIndent = "          ";
constexpr std::size_t kHelpColumn = 26;
constexpr std::size_t kGap = 2;

constexpr std::string_view kHeading = R"(Usage: calvaro-profile COMMAND ARGUMENTS

Commands:
)";

constexpr std::array kProgramUsage{UsageEntry{"-h, --help", "print this help"},
                                   UsageEntry{"--version", "print the version"}};

// The literal opens with a newline, which leaves a blank line after the last entry.
constexpr std::string_view kClosing = R"(
Options may stand before or after the other arguments; "--" ends the options, so a
file name after it may start with "-". A usage error prints one line on standard
error and exits 2.

Exit status:
  0  success; check: every file loads (and is clean with --strict); diff: the same
  1  a file was refused or could not be saved; diff: the profiles differ
  2  usage error, or input refused by write, set or from-handbrake (nothing is
     written);
     diff: a file was refused
  3  check --strict: every file loads, some with warnings; test-encode: some rows
     missed what the profile asks; rate-quality: no value in the range reaches the
     target
  test-encode and rate-quality also exit 1 when an encode fails or FFmpeg is not
  installed, and 128+N on signal N (SIGINT, SIGTERM, SIGHUP, SIGPIPE), removing
  their temporary files
)";

// Calls each(line) for each line of text.
template <class Each> void ForEachLine(std::string_view text, Each each) {
    // For "a\nb" the passes give "a" from 0 to 1 and "b" from 2 to 3, then begin is 4 and the loop
    // ends. The min turns npos into the text's size for the last line. Empty text still yields one
    // empty line.
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        each(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

void AppendEntry(const UsageEntry& entry, std::string& text) {
    std::size_t lastLength = 0;
    bool first = true;
    ForEachLine(entry.synopsis, [&](std::string_view line) {
        const std::string_view indent = first ? kSynopsisIndent : kContinuationIndent;
        if (!first) {
            text += '\n';
        }
        text.append(indent).append(line);
        // Only the last synopsis line counts, since the help may start beside that one.
        lastLength = indent.size() + line.size();
        first = false;
    });
    // "fields" ends at 2 + 6 = 8 and 8 + 2 fits in 26, so 18 spaces follow. "handbrake FILE
    // [--name NAME]" ends at 30, so its help starts on the next line.
    bool beside = lastLength + kGap <= kHelpColumn;
    if (beside) {
        text.append(kHelpColumn - lastLength, ' ');
    }
    ForEachLine(entry.help, [&](std::string_view line) {
        if (!beside) {
            text.append("\n").append(kHelpColumn, ' ');
        }
        text.append(line);
        // Only the first help line can share the synopsis line; the later ones each need a newline
        // and the full indent.
        beside = false;
    });
    text += '\n';
}

} // namespace

std::string HelpText(std::span<const CliCommand> commands) {
    std::string text(kHeading);
    for (const CliCommand& command : commands) {
        for (const UsageEntry& entry : command.usage) {
            AppendEntry(entry, text);
        }
    }
    for (const UsageEntry& entry : kProgramUsage) {
        AppendEntry(entry, text);
    }
    text += kClosing;
    return text;
}
