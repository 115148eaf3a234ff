#include "cli_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Runs the README's examples as a reader would, in order, and compares what they print
// with what the README shows. Which blocks run:
//   - every ```sh block under "## Scripting profiles" (up to the next "## " heading),
//     except one whose fence follows a line "<!-- not run -->";
//   - a block without "$ " prompts is run as it stands and shows no output;
//   - in a block with prompts, a command is a "$ " line, with its continuation lines
//     (ending in "\") and its here-document; what it shows is the lines after it up to
//     the next "$ " line, an empty line or the block's end; "..." on a line of its own
//     stands for any lines, and at the end of a line for the rest of that line.
// Standard output and standard error are compared together, as a terminal shows them.
namespace {

constexpr std::string_view kSection = "## Scripting profiles";
constexpr std::string_view kNotRun = "<!-- not run -->";
constexpr std::string_view kPrompt = "$ ";
constexpr std::string_view kAnyLines = "...";
constexpr char kMarker = '\x1E';

struct Step {
    int line = 0;        // the README's line of the command
    std::string command; // for bash: without the prompt, with continuations and here-document
    std::optional<std::vector<std::string>> shown; // none: a block without prompts
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The here-document's delimiter a command line opens, if any (<<'JSON', <<EOF, <<-X).
std::optional<std::string> HereDocument(const std::string& line) {
    static const std::regex opener(R"(<<-?\s*['"]?([A-Za-z_][A-Za-z0-9_]*)['"]?)");
    std::smatch match;
    if (std::regex_search(line, match, opener)) {
        return match[1].str();
    }
    return std::nullopt;
}

// The steps of one block; lines[i] is README line first + i.
std::vector<Step> StepsOfBlock(const std::vector<std::string>& lines, int first) {
    const bool prompted = std::any_of(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.starts_with(kPrompt); });
    if (!prompted) {
        std::string script;
        for (const std::string& l : lines) {
            script += l + "\n";
        }
        return {Step{first, script, std::nullopt}};
    }
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < lines.size()) {
        const int at = first + static_cast<int>(i);
        if (!lines[i].starts_with(kPrompt)) {
            ADD_FAILURE() << "README.md:" << at
                          << ": a line outside any command's output: " << lines[i];
            ++i;
            continue;
        }
        Step step{at, lines[i].substr(kPrompt.size()), std::vector<std::string>()};
        std::optional<std::string> delimiter = HereDocument(lines[i]);
        while (step.command.ends_with('\\') && ++i < lines.size()) {
            step.command += "\n" + lines[i];
            delimiter = delimiter ? delimiter : HereDocument(lines[i]);
        }
        ++i;
        if (delimiter) {
            for (; i < lines.size(); ++i) {
                step.command += "\n" + lines[i];
                if (lines[i] == *delimiter) {
                    ++i;
                    break;
                }
            }
        }
        for (; i < lines.size() && !lines[i].starts_with(kPrompt) && !lines[i].empty(); ++i) {
            step.shown->push_back(lines[i]);
        }
        for (; i < lines.size() && lines[i].empty(); ++i) {
        }
        steps.push_back(step);
    }
    return steps;
}

std::vector<Step> StepsOf(const std::vector<std::string>& readme) {
    std::vector<Step> steps;
    const auto start = std::find(readme.begin(), readme.end(), kSection);
    if (start == readme.end()) {
        ADD_FAILURE() << "README.md has no line \"" << kSection << "\"";
        return steps;
    }
    std::string previous;
    for (auto it = start + 1; it != readme.end() && !it->starts_with("## "); ++it) {
        if (*it != "```sh") {
            previous = it->empty() ? previous : *it;
            continue;
        }
        const int first = static_cast<int>(it - readme.begin()) + 2;
        const auto end = std::find(it + 1, readme.end(), "```");
        const std::vector<std::string> block(it + 1, end);
        if (previous != kNotRun) {
            for (Step& step : StepsOfBlock(block, first)) {
                steps.push_back(std::move(step));
            }
        }
        it = end == readme.end() ? end - 1 : end;
        previous.clear();
    }
    return steps;
}

bool LineMatches(const std::string& shown, const std::string& actual) {
    if (shown.size() > kAnyLines.size() && shown.ends_with(kAnyLines)) {
        return actual.starts_with(
            std::string_view(shown).substr(0, shown.size() - kAnyLines.size()));
    }
    return shown == actual;
}

// Whether actual matches shown, where a "..." line stands for any lines (none included).
bool Matches(const std::vector<std::string>& shown, std::size_t s,
             const std::vector<std::string>& actual, std::size_t a) {
    if (s == shown.size()) {
        return a == actual.size();
    }
    if (shown[s] == kAnyLines) {
        for (std::size_t skip = a; skip <= actual.size(); ++skip) {
            if (Matches(shown, s + 1, actual, skip)) {
                return true;
            }
        }
        return false;
    }
    return a < actual.size() && LineMatches(shown[s], actual[a]) &&
           Matches(shown, s + 1, actual, a + 1);
}

std::string SingleQuoted(const QString& text) {
    std::string quoted = "'";
    for (const char c : text.toStdString()) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The source tree without build folders and dot-files, as a fresh clone holds it.
bool CopyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(from).relativeFilePath(path);
        const QString top = relative.section(QLatin1Char('/'), 0, 0);
        if (top.startsWith(QLatin1String("build")) || top.startsWith(QLatin1Char('.'))) {
            continue;
        }
        const QString target = to + QLatin1Char('/') + relative;
        const bool copied =
            it.fileInfo().isDir() ? QDir().mkpath(target) : QFile::copy(path, target);
        if (!copied) {
            ADD_FAILURE() << "cannot copy " << path.toStdString();
            return false;
        }
    }
    return true;
}

std::string Numbered(const std::vector<std::string>& lines, std::string_view mark) {
    std::string text;
    for (const std::string& l : lines) {
        text += std::string(mark) + l + "\n";
    }
    return text.empty() ? std::string(mark) + "(nothing)\n" : text;
}

TEST(ReadmeExamplesTest, EveryShownOutputIsWhatTheCommandPrints) {
    const QString source = QStringLiteral(CALVARO_SOURCE_DIR);
    const std::vector<Step> steps = StepsOf(SplitLines(ReadText(source + "/README.md")));
    ASSERT_GT(steps.size(), 10U) << "the README's examples were not found";

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString tree = scratch.filePath(QStringLiteral("calvaro"));
    ASSERT_TRUE(QDir().mkpath(tree));
    ASSERT_TRUE(CopyTree(source, tree));

    // Each step is followed by a marker line; the marker keeps the step's exit status for
    // the next one, so "echo $?" sees the command before it.
    std::string script = "exec 2>&1\ncd " + SingleQuoted(tree) + " || exit 99\n" + "export PATH=" +
                         SingleQuoted(QFileInfo(QStringLiteral(CALVARO_PROFILE_TOOL)).path()) +
                         ":\"$PATH\"\n"
                         "__readme_step() { local rc=$?; printf '\\n\\036%s\\036\\n' \"$1\"; "
                         "return \"$rc\"; }\n";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        script += steps[i].command + "\n__readme_step " + std::to_string(i) + "\n";
    }
    const QString scriptPath = scratch.filePath(QStringLiteral("readme.sh"));
    QFile file(scriptPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(script));
    file.close();

    const ProcessResult run = RunProcess(QStringLiteral("bash"), {scriptPath});
    ASSERT_TRUE(run.started);

    // Split the output at the markers: segment i is what step i printed.
    std::vector<std::string> printed(steps.size());
    std::size_t begin = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string marker = std::string("\n") + kMarker + std::to_string(i) + kMarker + "\n";
        const std::size_t at = run.out.find(marker, begin);
        if (at == std::string::npos) {
            ADD_FAILURE() << "README.md:" << steps[i].line << ": the examples stopped before $ "
                          << steps[i].command << "\nlast output:\n"
                          << run.out.substr(begin);
            return;
        }
        printed[i] = run.out.substr(begin, at - begin);
        begin = at + marker.size();
    }

    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::vector<std::string> actual = SplitLines(printed[i]);
        const std::vector<std::string> shown = step.shown.value_or(std::vector<std::string>());
        EXPECT_TRUE(Matches(shown, 0, actual, 0))
            << "\nREADME.md:" << step.line << ": $ " << step.command << "\n"
            << "--- shown in README.md (a line \"...\" stands for any lines)\n"
            << Numbered(shown, "-") << "+++ printed by the command (stdout and stderr)\n"
            << Numbered(actual, "+");
    }
}

} // namespace
