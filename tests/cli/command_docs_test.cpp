/*
 * Compares the command table from CliCommands with three texts that describe it: the help text,
 * the man page's synopsis and the bash completion. Each text is brought into the same map from
 * command to options that the table is turned into, so one equality check finds both missing and
 * surplus entries. Help and man page are parsed as text, while the completion is run in a real
 * bash and asked for its offers. A last test feeds the two text parsers small samples, since the
 * other checks are worth only as much as the parsers.
 */
#include "cli/cli_app.h"
#include "cli/cli_command.h"
#include "cli_process.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

// What each command's own table says it takes is what --help, the man page's synopsis and
// the bash completion say of it: a command that gains an option fails here until all
// three name it.

namespace {

// An option's name and whether it takes a value.
using Option = std::pair<std::string, bool>;
using OptionsByCommand = std::map<std::string, std::set<Option>>;
using NamesByCommand = std::map<std::string, std::set<std::string>>;

OptionsByCommand TableOptions() {
    OptionsByCommand table;
    for (const CliCommand& command : CliCommands()) {
        // Indexing creates the entry even when the command has no options. The parsers do the
        // same, so such a command still has to appear in the texts.
        std::set<Option>& options = table[std::string(command.name)];
        for (const OptionSpec& option : command.options) {
            options.emplace(std::string(option.name), option.takesValue);
        }
    }
    return table;
}

// Drops the value flag, for the help text and the completion's per-command offers, which are read
// as bare names.
NamesByCommand TableOptionNames() {
    NamesByCommand names;
    // The loop keeps the returned temporary map alive until it ends, so the references into it
    // stay valid.
    for (const auto& [command, options] : TableOptions()) {
        std::set<std::string>& those = names[command];
        for (const Option& option : options) {
            those.insert(option.first);
        }
    }
    return names;
}

// Wants a letter after two dashes, so "-h" is no match, and takes the longest run, so
// "--target-psnr-db" stays whole. A capital letter or an underscore would cut a name short.
const std::regex kOptionWord("--[a-z][a-z0-9-]*");

// --help's command list: a synopsis starts two spaces in, continues ten in, and what it
// does stands from column 26, beside the synopsis after two spaces or below it.
NamesByCommand HelpOptionNames(const std::string& help) {
    NamesByCommand names;
    std::string command;
    bool inCommands = false;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line == "Commands:") {
            inCommands = true;
            continue;
        }
        if (!inCommands) {
            continue;
        }
        // The first empty line after the heading closes the list; options mentioned further down
        // do not count.
        if (line.empty()) {
            break;
        }
        const std::size_t indent = line.find_first_not_of(' ');
        std::string synopsis;
        if (indent == 2) {
            // In "  show FILE               print it" the double space is found at 11, and 11 - 2
            // = 9 characters give "show FILE". With no double space, npos - 2 is still larger than
            // any line, so substr takes the rest.
            synopsis = line.substr(2, line.find("  ", 2) - 2);
            command = synopsis.substr(0, synopsis.find(' '));
            if (command.starts_with('-')) {
                command.clear(); // -h, --help and --version: the program's own
                continue;
            }
            // Enters the command before any option is seen, so "show FILE" yields an empty set
            // rather than no entry.
            names[command];
        } else if (indent == 10) {
            synopsis = line.substr(10);
        } else {
            // Description lines land here, as does a line of nothing but spaces, whose indent is
            // npos. An option named in a description is thus not taken for one the command
            // accepts.
            continue;
        }
        for (std::sregex_iterator it(synopsis.begin(), synopsis.end(), kOptionWord), end; it != end;
             ++it) {
            names[command].insert(it->str());
        }
    }
    return names;
}

// The man page's SYNOPSIS: a block per command, ".br" between them, starting with
// ".B calvaro-profile NAME". An option ending its line is followed by its value.
OptionsByCommand ManOptions(const std::string& page) {
    OptionsByCommand options;
    const std::size_t begin = page.find(".SH SYNOPSIS\n");
    const std::size_t end = page.find(".SH DESCRIPTION\n");
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
    // above and the return is written out; substr with npos as its start would throw.
    if (begin == std::string::npos || end == std::string::npos) {
        return options;
    }
    const std::string heading = ".B calvaro-profile";
    std::string command;
    std::istringstream lines(page.substr(begin, end - begin));
    for (std::string line; std::getline(lines, line);) {
        if (line == ".br") {
            command.clear();
            continue;
        }
        if (line.starts_with(heading)) {
            // ".B calvaro-profile show" gives "show", the 1 skipping the space. The bare heading
            // gives an empty name, which makes the loop pass over the program's own options. The
            // name is taken before "\-" is undone below, so its hyphens must be plain, as in
            // "rate-quality".
            command = line.size() > heading.size() ? line.substr(heading.size() + 1) : "";
            if (!command.empty()) {
                options[command];
            }
            continue;
        }
        if (command.empty()) {
            continue;
        }
        // The page writes a hyphen as "\-", which kOptionWord would not match. Each replacement
        // removes one backslash, so the loop comes to an end.
        for (std::size_t dash; (dash = line.find("\\-")) != std::string::npos;) {
            line.replace(dash, 2, "-");
        }
        for (std::sregex_iterator it(line.begin(), line.end(), kOptionWord), last; it != last;
             ++it) {
            const std::string after = line.substr(static_cast<std::size_t>(it->position()) +
                                                  static_cast<std::size_t>(it->length()));
            // ".RB [ --names ]" leaves " ]" after the name, so it is a flag; ".RB [
            // --target-ssim-db" leaves nothing, so it takes a value. The next line is not looked
            // at: a flag must have something after it on its own line, if only the bracket.
            const bool valued = after.find_first_not_of(" \t") == std::string::npos;
            options[command].emplace(it->str(), valued);
        }
    }
    return options;
}

// What the completion offers: the commands after the program's name, each command's
// options after "COMMAND --", and the options whose value is the next word.
struct Offers {
    std::set<std::string> commands;
    NamesByCommand options;
    std::set<std::string> valued;
};

// Sets the COMP_ variables as bash does on Tab, calls the completion function and prints its
// answers one a line, led by a kind. "known" is printed even when no option follows, so a command
// without options is still reported. After "shift 2" the remaining arguments are the command
// names. The valued list is unquoted on purpose of splitting it at its blanks.
constexpr const char* kCompletionScript = R"(
source /usr/share/bash-completion/bash_completion || exit 2
source "$1" || exit 2
cd "$2" || exit 2
shift 2
offer() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _calvaro_profile calvaro-profile "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
}
offer calvaro-profile ""
for word in "${COMPREPLY[@]}"; do echo "command $word"; done
for command in "$@"; do
    offer calvaro-profile "$command" --
    echo "known $command"
    for word in "${COMPREPLY[@]}"; do echo "option $command $word"; done
done
for word in $_calvaro_profile_valued; do echo "valued $word"; done
)";

Offers CompletionOffers() {
    Offers offers;
    QTemporaryDir empty; // no file there for a command's file completion to offer
    EXPECT_TRUE(empty.isValid());
    // After -c and the script, bash takes "bash" as $0, the completion file as $1 and the empty
    // folder as $2; the command names must come last.
    QStringList args{"-c", kCompletionScript, "bash", CALVARO_COMPLETION, empty.path()};
    for (const CliCommand& command : CliCommands()) {
        args << QString::fromUtf8(command.name.data(), static_cast<qsizetype>(command.name.size()));
    }
    const ProcessResult run = RunProcess("bash", args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A sourced script can print an error and carry on to exit code 0, so stderr is checked as
    // well.
    EXPECT_EQ(run.err, "");
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, first, second;
        // Only "option" lines have a third word; for the others second stays empty. Splitting at
        // blanks also drops a space the completion may have put after a word.
        words >> kind >> first >> second;
        if (kind == "command") {
            offers.commands.insert(first);
        } else if (kind == "known") {
            offers.options[first];
        } else if (kind == "option") {
            offers.options[first].insert(second);
        } else if (kind == "valued") {
            offers.valued.insert(first);
        } else {
            // Stray output fails the test instead of being skipped, so the script and this reader
            // have to change together.
            ADD_FAILURE() << "unexpected line " << line;
        }
    }
    return offers;
}

TEST(CommandDocsTest, HelpNamesEachCommandWithItsOptions) {
    EXPECT_EQ(HelpOptionNames(CliUsage()), TableOptionNames());
}

// The one comparison that includes, for each command, whether an option takes a value.
TEST(CommandDocsTest, ManSynopsisNamesEachCommandWithItsOptions) {
    const std::string page = test_files::ReadBytes(CALVARO_MAN_PAGE);
    ASSERT_FALSE(page.empty()) << CALVARO_MAN_PAGE;
    EXPECT_EQ(ManOptions(page), TableOptions());
}

TEST(CommandDocsTest, CompletionOffersEachCommandItsOptions) {
    const Offers offers = CompletionOffers();
    // The program's own options are offered beside the commands but are not in CliCommands, so
    // they are added by hand.
    std::set<std::string> commands{"-h", "--help", "--version"};
    // One set for all commands, like the completion's single list: an option that takes a value in
    // one command is expected there whatever the others do with it.
    std::set<std::string> valued;
    for (const CliCommand& command : CliCommands()) {
        commands.emplace(command.name);
        for (const OptionSpec& option : command.options) {
            if (option.takesValue) {
                valued.emplace(option.name);
            }
        }
    }
    EXPECT_EQ(offers.commands, commands);
    EXPECT_EQ(offers.options, TableOptionNames());
    EXPECT_EQ(offers.valued, valued);
}

// The parsers above find what they are meant to: a synopsis that names no option, or
// misses one, is told from the tables.
TEST(CommandDocsTest, ParsersReadTheirFormats) {
    // Holds a line for each branch: a synopsis with its text beside it, one continued at column
    // 10, a description with an option to ignore, the program's own options, and an option after
    // the closing empty line.
    const std::string help = "Usage: x\n\nCommands:\n"
                             "  show FILE               print it\n"
                             "  handbrake FILE [--name NAME] [--a-b]\n"
                             "          [--json | --csv]\n"
                             "                          print --not-this\n"
                             "  -h, --help              print this help\n"
                             "\n--after\n";
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(
        HelpOptionNames(help),
        (NamesByCommand{{"show", {}}, {"handbrake", {"--name", "--a-b", "--json", "--csv"}}}));
    // Covers a flag closed by a bracket, values on the following line, two flags on one line, the
    // bare program block, and an option past the synopsis that must not be read.
    const std::string man = ".SH SYNOPSIS\n"
                            ".B calvaro-profile show\n.RB [ \\-\\-names ]\n.I FILE\n.br\n"
                            ".B calvaro-profile rate-quality\n.RB [ \\-\\-target\\-ssim\\-db\n"
                            ".IR DB \" |\"\n.B \\-\\-target\\-psnr\\-db\n.IR DB\n"
                            ".RB [ \\-\\-json \" | \" \\-\\-csv ]\n.br\n"
                            ".B calvaro-profile\n.BR \\-h \" | \" \\-\\-help\n"
                            ".SH DESCRIPTION\n.B \\-\\-later\n";
    EXPECT_EQ(ManOptions(man), (OptionsByCommand{{"show", {{"--names", false}}},
                                                 {"rate-quality",
                                                  {{"--target-ssim-db", true},
                                                   {"--target-psnr-db", true},
                                                   {"--json", false},
                                                   {"--csv", false}}}}));
}

} // namespace
