/*
 * Runs the calvaro-profile tool as a separate process and compares its exit status, standard
 * output and standard error, and the files it leaves, with fixed expectations. Read-only commands
 * work straight on the test data; commands that save work on copies in a temporary folder owned by
 * the CalvaroProfileFileTest fixture. Many tests check one command through another, for instance a
 * write or set through a later diff or show, so a fault in diff or show can fail tests of other
 * commands. Most cases stand in tables that one loop runs, with the arguments streamed into the
 * failure message.
 */
#include "../fields/default_profile_json.h"
#include "../support/test_files.h"
#include "cli_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The macro is a string literal joined with "/cli/" at compile time. The closing slash matters,
// since Data appends the bare file name.
const QString kData = QStringLiteral(CALVARO_TEST_DATA_DIR "/cli/");

QString Data(const char* name) {
    return kData + QString::fromUtf8(name);
}
// The same path as Data gives, for building expected messages: the tool prints a path as it was
// given on the command line, so both sides must be formed alike.
std::string DataText(const char* name) {
    return Data(name).toStdString();
}

// What show prints for web720.epfx, compared byte for byte: key order, two-space indentation and
// the final line feed all count. List fields stand here as their stored numbers, such as preset 6,
// where the --names form has "slow". That second text needs its own raw-string delimiter because
// "LOW(Low Complexity)" holds the two characters that would end a plain raw string.
constexpr const char* kWeb720Json = R"({
  "common": {
    "name": "web 720p",
    "description": "for the <web> & mobile",
    "enableAudio": true,
    "enableVideo": true,
    "audioEncoder": "AAC",
    "videoEncoder": "H264",
    "width": 1280,
    "height": 720,
    "framerate": 29.97,
    "framerateDefault": false,
    "sizeDefault": false
  },
  "aac": {
    "mpegVersion": 0,
    "objectType": 2,
    "outputType": 0,
    "bitrate": 96000
  },
  "h264": {
    "rcMode": 4,
    "bitrate": 2500,
    "qpConstant": 23,
    "maxKeyInt": 60,
    "bPreset": true,
    "preset": 6,
    "profile": 2,
    "tune": 0
  }
}
)";

// web720.epfx as show --names prints it.
constexpr const char* kWeb720NamesJson = R"json({
  "common": {
    "name": "web 720p",
    "description": "for the <web> & mobile",
    "enableAudio": true,
    "enableVideo": true,
    "audioEncoder": "AAC",
    "videoEncoder": "H264",
    "width": 1280,
    "height": 720,
    "framerate": 29.97,
    "framerateDefault": false,
    "sizeDefault": false
  },
  "aac": {
    "mpegVersion": "MPEG-4",
    "objectType": "LOW(Low Complexity)",
    "outputType": "Raw",
    "bitrate": 96000
  },
  "h264": {
    "rcMode": "CBR",
    "bitrate": 2500,
    "qpConstant": 23,
    "maxKeyInt": 60,
    "bPreset": true,
    "preset": "slow",
    "profile": "high",
    "tune": "film"
  }
}
)json";

// The order of the fields here is also the order in which diff lists changes and check --strict
// lists warnings. "(0–255)" is what the file can hold, and set and write refuse a value beyond it;
// "range" is what is sensible, and a value beyond that draws a warning. The names of rcMode stand
// as 2, 0, 4, not sorted by number, and the refusal of an unknown name repeats that order.
constexpr const char* kFieldsListing =
    "common.name: string\n"
    "common.description: string\n"
    "common.enableAudio: boolean\n"
    "common.enableVideo: boolean\n"
    "common.audioEncoder: string; names: AAC, MP3\n"
    "common.videoEncoder: string; names: H264\n"
    "common.width: integer, pixels, range 0–2147483647\n"
    "common.height: integer, pixels, range 0–2147483647\n"
    "common.framerate: number, frames per second\n"
    "common.framerateDefault: boolean\n"
    "common.sizeDefault: boolean\n"
    "aac.mpegVersion: integer; names: 0 MPEG-4, 1 MPEG-2\n"
    "aac.objectType: integer; names: 1 MAIN, 2 LOW(Low Complexity), 3 SSR(scaleable sampling "
    "rate), 4 LTP(Long Term Prediction)\n"
    "aac.outputType: integer; names: 0 Raw, 1 ADTS\n"
    "aac.bitrate: integer, bit/s; values: 10000, 16000, 20000, 32000, 40000, 48000, 56000, "
    "64000, 72000, 80000, 88000, 96000, 104000, 112000, 120000, 128000, 140000, 160000, 192000, "
    "224000, 256000\n"
    "h264.rcMode: integer (0–255); names: 2 ABR, 0 CQP, 4 CBR\n"
    "h264.bitrate: integer, kbit/s, range 1–5000\n"
    "h264.qpConstant: integer (0–255), range 0–69\n"
    "h264.maxKeyInt: integer, frames, range 0–250\n"
    "h264.bPreset: boolean\n"
    "h264.preset: integer (0–255); names: 0 ultrafast, 1 superfast, 2 veryfast, 3 faster, "
    "4 fast, 5 medium(default), 6 slow, 7 slower, 8 veryslow, 9 placebo, 10 user define\n"
    "h264.profile: integer (0–255); names: 0 baseline, 1 main, 2 high, 3 high10, 4 none\n"
    "h264.tune: integer (0–255); names: 0 film, 1 animation, 2 grain, 3 stillimage, 4 psnr, "
    "5 ssim, 6 fastdecode, 7 zerolatency, 8 none\n";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The message is the middle of the expected line: the loop puts "calvaro-profile: " before it and
// the pointer to --help after it.
struct UsageCase {
    QStringList args;
    std::string message;
};

// One line saying what is wrong, not the whole help.
TEST(CalvaroProfileTest, UsageErrorsExitTwoWithOneLineOnStderr) {
    // A profile that loads, so that the arguments are the one thing wrong in the cases using it.
    const QString file = Data("default.epfx");
    // Options do not count as operands: "show --names" still lacks its file, and "show --names"
    // with two files has one too many. A command's options belong to it alone, so "show --strict"
    // is unknown although check has that option. The last case has a line feed in the command
    // name, which must come out as the two characters \n to keep the message on one line.
    const UsageCase cases[] = {
        {{}, "missing command"},
        {{"frobnicate"}, R"(unknown command "frobnicate")"},
        {{"show"}, "show: missing argument"},
        {{"show", file, file}, "show: too many arguments"},
        {{"show", "--names"}, "show: missing argument"},
        {{"show", "--names", file, file}, "show: too many arguments"},
        {{"fields", file}, "fields: too many arguments"},
        {{"check"}, "check: missing argument"},
        {{"check", "--strict"}, "check: missing argument"},
        {{"check", "--lenient", file}, R"(check: unknown option "--lenient")"},
        {{"check", file, "--strict=yes"}, "check: --strict takes no value"},
        {{"show", file, "--strict"}, R"(show: unknown option "--strict")"},
        {{"set", file, "-x=1"}, R"(set: unknown option "-x=1")"},
        {{"write"}, "write: missing argument"},
        {{"set", file}, "set: missing argument"},
        {{"diff", file}, "diff: missing argument"},
        {{"diff", file, file, file}, "diff: too many arguments"},
        {{"ffmpeg"}, "ffmpeg: missing argument"},
        {{"handbrake"}, "handbrake: missing argument"},
        {{"handbrake", file, file}, "handbrake: too many arguments"},
        {{"handbrake", file, "--name"}, "handbrake: --name needs a value"},
        {{"handbrake", file, "--name", "a", "--name", "b"}, "handbrake: --name is given twice"},
        {{"from-handbrake", file, "--name", "a", file},
         R"(from-handbrake: unknown option "--name")"},
        {{"from-handbrake", file}, "from-handbrake: missing argument"},
        {{"from-handbrake", "--preset", "x", file}, "from-handbrake: missing argument"},
        {{"from-handbrake", file, file, file}, "from-handbrake: too many arguments"},
        {{"--version", "x"}, "--version: too many arguments"},
        {{"--help", "show"}, "--help: too many arguments"},
        {{"show\n"}, R"(unknown command "show\n")"},
    };
    for (const UsageCase& c : cases) {
        const ProcessResult r = RunTool(c.args);
        const std::string shown = c.args.join(' ').toStdString();
        // Without a started process the other members say nothing about the tool, so the test
        // stops here and does not go on to compare them.
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        // Equality, not a search: a usage error must print exactly this line, with no help text
        // after it.
        EXPECT_EQ(r.err, "calvaro-profile: " + c.message + "; see calvaro-profile --help\n");
    }
}

TEST(CalvaroProfileTest, HelpAndVersion) {
    const ProcessResult version = RunTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compared whole, so a change of the tool's version has to be made here too.
    EXPECT_EQ(version.out, "1.0.0.1\n");
    EXPECT_EQ(version.err, "");

    const ProcessResult help = RunTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    const ProcessResult shortHelp = RunTool({"-h"});
    EXPECT_EQ(shortHelp.exitCode, 0);
    EXPECT_EQ(shortHelp.out, help.out);
    EXPECT_EQ(shortHelp.err, "");
    // Only parts of the help are looked for, which leaves its wording free. The last four are the
    // indented rows of the exit status table, so a status dropped from the help is noticed.
    for (const char* part :
         {"show FILE", "show --names FILE", "fields", "-h, --help", "h264.preset=veryfast",
          "check FILE...", "check --strict FILE...", "write FILE", "set FILE KEY=VALUE...",
          "diff A B", "ffmpeg FILE", "handbrake FILE [--name NAME]",
          "from-handbrake PRESET.json [--preset NAME] OUT.epfx", "--version",
          "Exit status:", "  0  ", "  1  ", "  2  ", "  3  "}) {
        EXPECT_TRUE(Contains(help.out, part)) << part;
    }
}

// Standard output is compared whole, standard error by parts. That lets a case name the file and
// the field at fault without fixing the rest of the message.
struct CommandCase {
    QStringList args;
    int exitCode;
    std::string out;
    std::vector<std::string> errParts; // each must appear; none: stderr is empty
};

TEST(CalvaroProfileTest, CommandsPrintAndExitAsDocumented) {
    const QString missing = Data("no_such_file.epfx");
    const std::string def = DataText("default.epfx");
    const std::string web = DataText("web720.epfx");
    const std::string warn = DataText("warnings.epfx");
    const std::string tune = DataText("missing_tune.epfx");
    // A file that cannot be read gives 1 from show and ffmpeg but 2 from diff, where 1 already
    // means that the profiles differ. The ffmpeg lines show the two units of bitrate: h264.bitrate
    // 1000 is in kbit/s and becomes "1000k", aac.bitrate 128000 is in bit/s and stays "128000".
    // The frame rate 29.97 is written as the fraction 30000/1001, and a CBR profile sets minimum
    // and maximum rate to the bitrate itself.
    const CommandCase cases[] = {
        {{"show", Data("default.epfx")}, 0, std::string(kDefaultProfileJson), {}},
        {{"show", Data("web720.epfx")}, 0, kWeb720Json, {}},
        {{"show", "--names", Data("web720.epfx")}, 0, kWeb720NamesJson, {}},
        {{"show", "--names", missing}, 1, "", {missing.toStdString() + ": "}},
        {{"fields"}, 0, kFieldsListing, {}},
        {{"show", missing}, 1, "", {missing.toStdString() + ": "}},
        {{"show", Data("missing_tune.epfx")}, 1, "", {tune + ": ", "Tune"}},

        {{"check", Data("default.epfx"), Data("web720.epfx")},
         0,
         def + ": ok\n" + web + ": ok\n",
         {}},
        {{"check", Data("warnings.epfx")}, 0, warn + ": ok\n", {}},
        {{"check", "--strict", Data("default.epfx"), Data("web720.epfx")},
         0,
         def + ": ok\n" + web + ": ok\n",
         {}},
        {{"check", "--strict", "--", Data("default.epfx")}, 0, def + ": ok\n", {}},

        {{"diff", Data("default.epfx"), Data("default.epfx")}, 0, "", {}},
        {{"diff", Data("default.epfx"), Data("web720.epfx")},
         1,
         "common.name: \"default\" → \"web 720p\"\n"
         "common.description: \"\" → \"for the <web> & mobile\"\n"
         "common.width: 0 → 1280\n"
         "common.height: 0 → 720\n"
         "common.framerate: 0 → 29.97\n"
         "common.framerateDefault: true → false\n"
         "common.sizeDefault: true → false\n"
         "aac.objectType: 1 (MAIN) → 2 (LOW(Low Complexity))\n"
         "aac.bitrate: 128000 → 96000\n"
         "h264.rcMode: 2 (ABR) → 4 (CBR)\n"
         "h264.bitrate: 1000 → 2500\n"
         "h264.maxKeyInt: 250 → 60\n"
         "h264.bPreset: false → true\n"
         "h264.preset: 5 (medium(default)) → 6 (slow)\n"
         "h264.profile: 4 (none) → 2 (high)\n"
         "h264.tune: 8 (none) → 0 (film)\n",
         {}},
        {{"diff", Data("default.epfx"), missing}, 2, "", {missing.toStdString() + ": "}},

        {{"ffmpeg", Data("default.epfx")},
         0,
         "-c:v libx264 -b:v 1000k -g 250 -pix_fmt yuv420p -c:a aac -profile:a aac_main "
         "-b:a 128000\n",
         {}},
        {{"ffmpeg", Data("web720.epfx")},
         0,
         "-c:v libx264 -b:v 2500k -minrate 2500k -maxrate 2500k -bufsize 2500k -x264-params "
         "nal-hrd=cbr -g 60 -preset slow -profile:v high -pix_fmt yuv420p -tune film "
         "-s 1280x720 -aspect 1280:720 -r 30000/1001 -fps_mode cfr -c:a aac -profile:a aac_low "
         "-b:a 96000\n",
         {}},
        {{"ffmpeg", missing}, 1, "", {missing.toStdString() + ": "}},
    };
    for (const CommandCase& c : cases) {
        const ProcessResult r = RunTool(c.args);
        const std::string shown = c.args.join(' ').toStdString();
        ASSERT_TRUE(r.started);
        EXPECT_EQ(r.exitCode, c.exitCode) << shown;
        EXPECT_EQ(r.out, c.out) << shown;
        // With no parts listed the loop below would check nothing, so silence on standard error
        // has to be demanded here.
        if (c.errParts.empty()) {
            EXPECT_EQ(r.err, "") << shown;
        }
        for (const std::string& part : c.errParts) {
            EXPECT_TRUE(Contains(r.err, part)) << shown << "\n" << r.err;
        }
    }
}

// A refused file must not end the run: the four bad ones each get their line after the good one.
// The verdicts, refusals included, are check's result and go to standard output, so standard error
// stays empty.
TEST(CalvaroProfileTest, CheckReportsEveryRefusedFileAndExitsOne) {
    const QStringList files{Data("default.epfx"), Data("missing_tune.epfx"), Data("not_xml.epfx"),
                            Data("wrong_root.epfx"), Data("no_such_file.epfx")};
    // The outcome is the same both ways because default.epfx has nothing to warn about, and a
    // refusal decides the exit status in either mode.
    for (const bool strict : {false, true}) {
        QStringList args{"check"};
        if (strict) {
            args << "--strict";
        }
        const ProcessResult r = RunTool(args + files);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "");
        // The text ends in a line feed, which would otherwise yield an empty last piece and make
        // the count one more than the number of files.
        const QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), files.size()) << r.out;
        EXPECT_EQ(lines[0], files[0] + ": ok");
        // Starts at 1 because index 0 is the good file checked just above. The reason after the
        // path is left open; it just must not be "ok".
        for (qsizetype i = 1; i < files.size(); ++i) {
            EXPECT_TRUE(lines[i].startsWith(files[i] + ": ")) << lines[i].toStdString();
            EXPECT_NE(lines[i], files[i] + ": ok");
        }
    }
}

// Long lists are read on several threads; the lines still follow the arguments.
TEST(CalvaroProfileTest, CheckKeepsArgumentOrderForLongLists) {
    // Repeated 400 times this makes 1200 arguments. Neighbouring files have different paths, and
    // the middle one has a different verdict, so two lines changing places cannot go unnoticed.
    const QStringList pattern{Data("default.epfx"), Data("not_xml.epfx"), Data("web720.epfx")};
    QStringList files;
    for (int i = 0; i < 400; ++i) {
        files << pattern;
    }
    const ProcessResult r = RunTool(QStringList{"check"} + files);
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = QString::fromStdString(r.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const bool ok = lines[i] == files[i] + ": ok";
        EXPECT_EQ(ok, i % 3 != 1) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].startsWith(files[i] + ": ")) << lines[i].toStdString();
    }
}

// The tool's words come from the catalogue it carries, in English whatever the system's
// language: the Chinese they are written in never shows.
TEST(CalvaroProfileTest, WarningsAreTheCataloguesEnglishWhateverTheLocale) {
    // Starts from the surrounding environment so that the tool still finds whatever else it needs
    // there; just the language variables are replaced. All three are set because LC_ALL overrides
    // LANG, and LANGUAGE is consulted separately by gettext-style lookups.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LANGUAGE"}) {
        environment.insert(QString::fromLatin1(name), QStringLiteral("zh_CN.UTF-8"));
    }
    const ProcessResult r = RunToolIn(environment, {"check", "--strict", Data("warnings.epfx")});
    // 3 is the status for files that loaded but drew warnings.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.out.find(": warning: h264.qpConstant 70 is outside 0–69\n"), std::string::npos)
        << r.out;
    const QString printed = QString::fromStdString(r.out + r.err);
    // The first range holds the common Chinese characters, the second the fullwidth forms, such as
    // the fullwidth colon U+FF1A that Chinese sentences use. Checking both catches a message of
    // which only the punctuation stayed untranslated. The "–" in the warnings, U+2013, lies
    // outside both.
    EXPECT_FALSE(std::ranges::any_of(printed, [](QChar c) {
        return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    })) << r.out;
}

// The file layer's and the reader's refusals are worded from the catalogue too: English
// under a Chinese locale, the system's own words quoted as they came.
TEST(CalvaroProfileTest, RefusalsAreTheCataloguesEnglishWhateverTheLocale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LANGUAGE"}) {
        environment.insert(QString::fromLatin1(name), QStringLiteral("zh_CN.UTF-8"));
    }
    // The test data folder itself, passed where a file is expected: this provokes a refusal from
    // the file layer, while wrong_root.epfx provokes one from the reader of the profile.
    const QString folder = QFileInfo(Data("wrong_root.epfx")).absolutePath();
    const ProcessResult r = RunToolIn(environment, {"check", Data("wrong_root.epfx"), folder});
    EXPECT_EQ(r.exitCode, 1);
    // Both streams are joined, since this test is about the words and not about where they are
    // printed.
    const std::string printed = r.out + r.err;
    EXPECT_NE(printed.find(DataText("wrong_root.epfx") + ": the root element is not \"Profile\"\n"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find(folder.toStdString() + ": cannot read the file: is a directory\n"),
              std::string::npos)
        << printed;
    const QString text = QString::fromStdString(printed);
    EXPECT_FALSE(std::ranges::any_of(text, [](QChar c) {
        return (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ||
               (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
    })) << printed;
}

// The tool's own sentences too: usage errors, check's verdict, set's refusals.
TEST(CalvaroProfileTest, OwnMessagesAreEnglishWhateverTheLocale) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LC_ALL", "LANGUAGE"}) {
        environment.insert(QString::fromLatin1(name), QStringLiteral("zh_CN.UTF-8"));
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // set is a command that saves, so it gets a copy and not the shared test data, even though the
    // pairs below are meant to be refused.
    const QString copy = dir.filePath(QStringLiteral("web.epfx"));
    ASSERT_TRUE(QFile::copy(Data("web720.epfx"), copy));
    const std::string def = DataText("default.epfx");
    const std::string see = "; see calvaro-profile --help\n";
    struct Case {
        QStringList args;
        int exitCode;
        std::string out;
        std::string err;
    };
    // The cases cover three kinds of sentence. Usage errors carry the tool's name and the pointer
    // to --help. The verdict of check is the path and "ok". The refusals of set carry neither
    // addition and come one line per fault: of its four pairs the first has an unknown key, the
    // second lacks "=", and the fourth repeats the key of the third, which makes three lines.
    const Case cases[] = {
        {{}, 2, "", "calvaro-profile: missing command" + see},
        {{"sohw"}, 2, "", "calvaro-profile: unknown command \"sohw\"" + see},
        {{"show"}, 2, "", "calvaro-profile: show: missing argument" + see},
        {{"--version", "x"}, 2, "", "calvaro-profile: --version: too many arguments" + see},
        {{"show", "--nmaes", Data("default.epfx")},
         2,
         "",
         "calvaro-profile: show: unknown option \"--nmaes\"" + see},
        {{"show", "--names", "--names", Data("default.epfx")},
         2,
         "",
         "calvaro-profile: show: --names is given twice" + see},
        {{"check", "--strict=1", Data("default.epfx")},
         2,
         "",
         "calvaro-profile: check: --strict takes no value" + see},
        {{"rate-quality", Data("default.epfx"), "--json", "--csv"},
         2,
         "",
         "calvaro-profile: rate-quality: --json and --csv exclude each other" + see},
        {{"test-encode", Data("default.epfx"), "--seconds", "0"},
         2,
         "",
         "calvaro-profile: test-encode: --seconds takes a whole number from 1 to 3600, not \"0\"" +
             see},
        {{"check", Data("default.epfx")}, 0, def + ": ok\n", ""},
        {{"set", copy, "h264.speed=3", "h264.preset", "aac.bitrate=96000", "aac.bitrate=128000"},
         2,
         "",
         "unknown key \"h264.speed\"\n\"h264.preset\": expected KEY=VALUE\nduplicate key "
         "aac.bitrate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ProcessResult r = RunToolIn(environment, c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

TEST(CalvaroProfileTest, StrictCheckWarnsAndExitsThree) {
    const std::string warn = DataText("warnings.epfx");
    const std::string def = DataText("default.epfx");
    // Warnings follow the order of the fields, not their gravity. A text or list field is held
    // against its names or listed values, a number against its range: 144000 is within the span of
    // the listed AAC bitrates and still warned about, because it is not itself on the list.
    const std::vector<std::string> expected{
        warn + ": warning: common.audioEncoder \"FLAC\" is not one of \"AAC\", \"MP3\"",
        warn + ": warning: common.videoEncoder \"H265\" is not one of \"H264\"",
        warn + ": warning: common.width -5 is negative",
        warn + ": warning: common.framerate 0 is not a positive frame rate",
        warn + ": warning: aac.mpegVersion 2 is outside 0–1",
        warn + ": warning: aac.bitrate 144000 is not one of the 21 listed bitrates",
        warn + ": warning: h264.qpConstant 70 is outside 0–69",
        warn + ": warning: h264.maxKeyInt 300 is outside 0–250",
        warn + ": warning: h264.preset 11 is outside 0–10",
    };
    const ProcessResult r =
        RunTool({"check", "--strict", Data("default.epfx"), Data("warnings.epfx")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "");
    // The file without a warning keeps its "ok" line. The one with warnings gets its warning lines
    // instead, and no "ok" besides.
    std::string joined = def + ": ok\n";
    for (const std::string& line : expected) {
        joined += line + "\n";
    }
    EXPECT_EQ(r.out, joined);

    // A refused file outranks warnings.
    const ProcessResult mixed =
        RunTool({"check", "--strict", Data("warnings.epfx"), Data("not_xml.epfx")});
    EXPECT_EQ(mixed.exitCode, 1);
}

// Texts the reader takes as a default (or a byte's low bits) are not what the file says.
TEST(CalvaroProfileTest, StrictCheckWarnsAboutEveryTextNotReadAsWhatItSays) {
    // The value after "taken as" shows which rule applied. 300 is a number but too large for a
    // byte, and its low 8 bits are 300 - 256 = 44. A number that does not read at all falls back
    // to the field's default, so h264.bitrate becomes 1000 and h264.maxKeyInt 250, the values
    // default.epfx holds as well. Output is compared whole, so no further warning may follow about
    // the values taken.
    const std::string file = DataText("unread_numbers.epfx");
    const std::string expected =
        file +
        ": warning: common.enableAudio \"yes\" in the file does not read as a flag "
        "(-1 or 0); taken as true\n" +
        file +
        ": warning: common.width \"abc\" in the file does not read as a whole number "
        "0–4294967295; taken as 0\n" +
        file +
        ": warning: common.height \"0x10\" in the file does not read as a whole number "
        "0–4294967295; taken as 0\n" +
        file +
        ": warning: common.framerate \"nan\" in the file does not read as a number; "
        "taken as 0\n" +
        file +
        ": warning: h264.bitrate \"99999999999\" in the file does not read as a whole "
        "number 0–4294967295; taken as 1000\n" +
        file +
        ": warning: h264.qpConstant \"300\" in the file does not read as a whole number "
        "0–255; taken as 44\n" +
        file +
        ": warning: h264.maxKeyInt \"1e999\" in the file does not read as a whole number "
        "0–4294967295; taken as 250\n";
    const ProcessResult r = RunTool({"check", "--strict", Data("unread_numbers.epfx")});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.out, expected);
    // Plain check still only says whether the file loads.
    EXPECT_EQ(RunTool({"check", Data("unread_numbers.epfx")}).out, file + ": ok\n");
}

// A frame rate is read as the number it starts with, as any real value is; the strict
// check says so whenever there was more after it.
TEST(CalvaroProfileTest, StrictCheckWarnsAboutAFrameRateReadAsItsStart) {
    const std::string profile = DataText("web720.epfx");
    const std::string xml = test_files::ReadBytes(QString::fromStdString(profile));
    // The element as the test data spells it. The check below guards the replacements that follow:
    // if the text were not found, replace would be called with npos and throw.
    const std::string written = "<Value>29.97</Value>";
    ASSERT_NE(xml.find(written), std::string::npos);
    // The second text is the number the first one begins with. "1_0" stops at the underscore and
    // gives 1, "30.0.0" stops at the second point and gives 30. In "1e1x" the exponent still
    // belongs to the number, so 10 is taken and just the "x" is left over.
    const std::pair<const char*, const char*> cases[] = {
        {"25,5", "25"},   {"29.97abc", "29.97"}, {"1_0", "1"},
        {"30.0.0", "30"}, {"25 fps", "25"},      {"1e1x", "10"},
    };
    QTemporaryDir dir;
    const std::string file = dir.filePath("rate.epfx").toStdString();
    for (const auto& [text, taken] : cases) {
        // Each case starts again from the unchanged text, so the position found in xml is valid in
        // the copy and no earlier replacement is left in it.
        std::string changed = xml;
        changed.replace(xml.find(written), written.size(),
                        std::string("<Value>") + text + "</Value>");
        ASSERT_TRUE(test_files::WriteBytes(QString::fromStdString(file), changed));
        const ProcessResult r = RunTool({"check", "--strict", QString::fromStdString(file)});
        EXPECT_EQ(r.exitCode, 3) << text;
        EXPECT_EQ(r.out, file + ": warning: common.framerate \"" + text +
                             "\" in the file does not read as a number; taken as " + taken + "\n")
            << text;
    }
    // White space around the number is no more than that.
    std::string spaced = xml;
    spaced.replace(xml.find(written), written.size(), "<Value> 29.97\n</Value>");
    ASSERT_TRUE(test_files::WriteBytes(QString::fromStdString(file), spaced));
    const ProcessResult r = RunTool({"check", "--strict", QString::fromStdString(file)});
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

// Output that never reached its file fails the command, as in coreutils: a full disk
// or a closed standard output.
TEST(CalvaroProfileTest, EveryCommandFailsWhenItsOutputIsNotWritten) {
    const std::string profile = DataText("web720.epfx");
    const std::string other = DataText("default.epfx");
    // Pieces of shell script, not argument lists: the single quotes keep a path with blanks
    // together as one argument.
    const std::vector<std::string> commands = {
        "show '" + profile + "'",
        "show --names '" + profile + "'",
        "fields",
        "ffmpeg '" + profile + "'",
        "check '" + profile + "'",
        "check --strict '" + profile + "'",
        "handbrake '" + profile + "'",
        "diff '" + profile + "' '" + other + "'",
        "--help",
        "--version",
    };
    // Every write to /dev/full fails as on a full disk, and ">&-" starts the tool with its
    // standard output closed. The two messages are the system's texts for ENOSPC and EBADF.
    const std::pair<const char*, const char*> outputs[] = {
        {">/dev/full", "calvaro-profile: write error: No space left on device\n"},
        {">&-", "calvaro-profile: write error: Bad file descriptor\n"},
    };
    for (const std::string& command : commands) {
        for (const auto& [redirect, message] : outputs) {
            // The order of the redirections matters. "2>&1" first points standard error at the
            // pipe this test reads, and only then is standard output sent elsewhere; the other way
            // round the message would follow it and be lost. The echo adds the tool's status to
            // the same pipe, since the script as a whole ends with the status of echo.
            const std::string script = std::string("'") + CALVARO_PROFILE_TOOL + "' " + command +
                                       " 2>&1 " + redirect + "; echo \"exit $?\"";
            const ProcessResult r = RunProcess("sh", {"-c", QString::fromStdString(script)});
            // For diff the message is the telling check: these two profiles differ, so that
            // command would exit with 1 even if its output had been written.
            EXPECT_TRUE(Contains(r.out, message)) << script << "\n" << r.out;
            EXPECT_TRUE(r.out.ends_with("exit 1\n")) << script << "\n" << r.out;
        }
    }
}

TEST(CalvaroProfileTest, FfmpegWarnsOnStderrAndStillPrintsTheOptions) {
    const ProcessResult r = RunTool({"ffmpeg", Data("warnings.epfx")});
    // Neither encoder is known to FFmpeg, so both groups of options are left out and just the line
    // feed remains. That is still a success: a script using the output must look at standard error
    // to notice.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err,
              "warning: common.videoEncoder \"H265\" has no FFmpeg encoder; video options left "
              "out\n"
              "warning: common.audioEncoder \"FLAC\" has no FFmpeg encoder; audio options left "
              "out\n");
    EXPECT_EQ(r.out, "\n");
}

// Gives each test a folder of its own, which QTemporaryDir removes together with its contents when
// the fixture object is destroyed. Commands that save run in it, so the shared test data stays as
// it is and tests can run side by side.
class CalvaroProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // QFile::copy does not overwrite, so copying to a name that still exists fails the
    // expectation. Loops that reuse a name therefore remove the file at the end of each pass. The
    // check is an EXPECT because ASSERT needs a function returning void.
    QString Copy(const char* fixture, const char* name) const {
        const QString target = Path(name);
        EXPECT_TRUE(QFile::copy(Data(fixture), target));
        return target;
    }

    QTemporaryDir m_dir;
};

TEST_F(CalvaroProfileFileTest, WriteTakesDefaultsForWhatIsAbsent) {
    const QString file = Path("out.epfx");
    // The second argument is what the tool reads on standard input.
    const ProcessResult w =
        RunTool({"write", file}, R"({"common": {"name": "web"}, "h264": {"bitrate": 2500}})");
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(w.out, "");
    EXPECT_EQ(w.err, "");
    // Comparing with default.epfx shows two things at once: the given fields were stored, and the
    // fields left out of the JSON equal those of that file. The status 1 is diff's answer for
    // profiles that differ, not an error.
    const ProcessResult d = RunTool({"diff", Data("default.epfx"), file});
    EXPECT_EQ(d.exitCode, 1);
    EXPECT_EQ(d.out, "common.name: \"default\" → \"web\"\nh264.bitrate: 1000 → 2500\n");
}

TEST_F(CalvaroProfileFileTest, ShowWriteShowRoundTrips) {
    // warnings.epfx is among them because values outside the sensible range, such as width -5 or
    // preset 11, must survive the way through JSON unchanged too.
    for (const char* fixture : {"default.epfx", "web720.epfx", "warnings.epfx"}) {
        const ProcessResult shown = RunTool({"show", Data(fixture)});
        ASSERT_EQ(shown.exitCode, 0);
        const QString file = Path("round.epfx");
        // The same target is used in each pass, so from the second one on write also has to
        // replace an existing file.
        const ProcessResult w = RunTool({"write", file}, shown.out);
        ASSERT_EQ(w.exitCode, 0) << w.err;
        const ProcessResult again = RunTool({"show", file});
        EXPECT_EQ(again.out, shown.out) << fixture;
    }
}

// What show --names prints, write takes back: the same file results.
TEST_F(CalvaroProfileFileTest, ShowNamesWriteRoundTrips) {
    for (const char* fixture : {"default.epfx", "web720.epfx", "warnings.epfx"}) {
        const ProcessResult named = RunTool({"show", "--names", Data(fixture)});
        ASSERT_EQ(named.exitCode, 0);
        const QString file = Path("named.epfx");
        const ProcessResult w = RunTool({"write", file}, named.out);
        ASSERT_EQ(w.exitCode, 0) << w.err;
        // Compared in the plain form, where list fields are numbers, so a name translated back to
        // the wrong number shows. The preset 11 of warnings.epfx has no name, and it too must come
        // back as it was.
        EXPECT_EQ(RunTool({"show", file}).out, RunTool({"show", Data(fixture)}).out) << fixture;
    }
}

TEST_F(CalvaroProfileFileTest, WriteTakesNamesOfListFields) {
    const QString file = Path("names.epfx");
    // Names match in any letter case, and "LC" is accepted for object type 2 although its listed
    // name is "LOW(Low Complexity)". A name and a plain number, as for tune here, may be mixed in
    // one object. The target does not exist yet, so fields not given take the defaults.
    const ProcessResult w =
        RunTool({"write", file},
                R"({"h264": {"rcMode": "cbr", "preset": "VeryFast", "profile": "high", "tune": 7},)"
                R"( "aac": {"objectType": "LC", "outputType": "ADTS", "mpegVersion": "MPEG-2"}})");
    EXPECT_EQ(w.exitCode, 0) << w.err;
    EXPECT_EQ(w.err, "");
    const ProcessResult d = RunTool({"diff", Data("default.epfx"), file});
    EXPECT_EQ(d.out, "aac.mpegVersion: 0 (MPEG-4) → 1 (MPEG-2)\n"
                     "aac.objectType: 1 (MAIN) → 2 (LOW(Low Complexity))\n"
                     "aac.outputType: 0 (Raw) → 1 (ADTS)\n"
                     "h264.rcMode: 2 (ABR) → 4 (CBR)\n"
                     "h264.preset: 5 (medium(default)) → 2 (veryfast)\n"
                     "h264.profile: 4 (none) → 2 (high)\n"
                     "h264.tune: 8 (none) → 7 (zerolatency)\n");
}

TEST_F(CalvaroProfileFileTest, WriteKeepsUnusualTextIntact) {
    // In the raw literal the backslashes reach the tool, so \t and \n are JSON escapes for a tab
    // and a line feed. The name joins characters that are markup in XML, quotes that JSON must
    // escape, Chinese, and an emoji that takes four bytes in UTF-8.
    const std::string json =
        R"({"common": {"name": "<&> \"quoted\" 基本配置 😀", "description": "a\tb\nc"}})";
    const QString file = Path("text.epfx");
    ASSERT_EQ(RunTool({"write", file}, json).exitCode, 0);
    const ProcessResult shown = RunTool({"show", file});
    // show escapes what JSON requires, the quotes, the tab and the line feed, and prints other
    // characters as themselves. The markup characters come back plain too: their XML escaping must
    // not be visible outside the file.
    EXPECT_TRUE(Contains(shown.out, R"("name": "<&> \"quoted\" 基本配置 😀",)")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, R"("description": "a\tb\nc",)")) << shown.out;
}

// The message is a part to look for in standard error, not the whole of it.
struct RefusedInput {
    std::string json;
    std::string message;
};

TEST_F(CalvaroProfileFileTest, WriteRefusesBadInputAndLeavesTheFileAsItWas) {
    // 2147483648 is one more than a signed 32-bit integer holds, 256 one more than a byte. A
    // quoted number is refused, as write does not convert text to numbers. The last input is built
    // with its length, 36, because a plain literal would end at the NUL: 23 bytes of complete
    // JSON, the NUL at column 24, then 12 bytes of garbage. Reading it as a C string would see
    // valid JSON and accept it.
    const RefusedInput cases[] = {
        {R"({"h264": {"bitrate": 2147483648}})", "h264.bitrate: 2147483648 does not fit"},
        {R"({"h264": {"bitrate": 1.5}})", "h264.bitrate: expected an integer, got 1.5"},
        {R"({"h264": {"preset": 256}})", "h264.preset: 256 does not fit an integer (0–255)"},
        {R"({"h264": {"preset": "fastest"}})",
         "h264.preset: unknown name \"fastest\"; names: ultrafast, superfast, veryfast, faster, "
         "fast, medium(default), slow, slower, veryslow, placebo, user define\n"},
        {R"({"aac": {"bitrate": "128k"}})", "aac.bitrate: expected an integer, got a string"},
        {R"({"common": {"width": "640"}})", "common.width: expected an integer, got a string"},
        {R"({"common": {"nmae": "x"}})", R"(unknown key "common.nmae")"},
        {R"({"common": {"name": "a", "name": "b"}})", "duplicate key common.name"},
        {R"({"common": {"name": "a")", "malformed JSON at line 1"},
        {"", "malformed JSON at line 1, column 1"},
        {"{} trailing", "malformed JSON"},
        // Nothing after a NUL byte is ignored.
        {std::string("{\"common\":{\"name\":\"a\"}}\0 garbage {{{", 36),
         "malformed JSON at line 1, column 24: unexpected U+0000"},
    };
    const QString file = Copy("web720.epfx", "keep.epfx");
    const std::string before = test_files::ReadBytes(file);
    ASSERT_FALSE(before.empty());
    // A target that does not exist. Together with the existing file it shows both halves of the
    // rule: a refused write neither changes a file nor creates one.
    const QString fresh = Path("never.epfx");
    for (const RefusedInput& c : cases) {
        for (const QString& target : {file, fresh}) {
            const ProcessResult r = RunTool({"write", target}, c.json);
            EXPECT_EQ(r.exitCode, 2) << c.json;
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(Contains(r.err, c.message)) << c.json << "\n" << r.err;
        }
        EXPECT_EQ(test_files::ReadBytes(file), before) << c.json;
        EXPECT_FALSE(QFileInfo::exists(fresh)) << c.json;
    }
    // Nothing else may have been left lying in the folder by the refused runs.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"keep.epfx"});
}

TEST_F(CalvaroProfileFileTest, FailedSaveExitsOneWithTheReason) {
    const QString directory = Path("a_directory");
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString inMissingFolder = Path("no_such_folder/out.epfx");
    // The input "{}" is valid, so both failures come from the saving: one target is a folder, the
    // other lies in a folder that does not exist. That is status 1, where bad input gives 2.
    for (const QString& target : {directory, inMissingFolder}) {
        const ProcessResult w = RunTool({"write", target}, "{}");
        EXPECT_EQ(w.exitCode, 1) << target.toStdString();
        EXPECT_EQ(w.out, "");
        // rfind with position 0 can match just at the start, so this tests for a prefix.
        EXPECT_EQ(w.err.rfind(target.toStdString() + ": ", 0), 0U) << w.err;
        // Besides the path the message holds ": " and a line feed, 3 characters in all; a longer
        // one has at least one character of reason.
        EXPECT_GT(w.err.size(), target.size() + 3) << "no reason given";
    }
    // The failed saves must not replace the folder with a file, leave anything inside it, or
    // create the missing folder.
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_TRUE(QDir(directory).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Path("no_such_folder")));
}

TEST_F(CalvaroProfileFileTest, SetChangesOnlyTheNamedFields) {
    const QString file = Copy("web720.epfx", "set.epfx");
    // A value reaches to the end of its argument, so the comma and the blanks belong to the name.
    // Nothing after "=" means an empty text, not a missing value.
    const ProcessResult r =
        RunTool({"set", file, "h264.bitrate=3000", "common.name=web 720p, v2",
                 "common.sizeDefault=true", "common.framerate=25", "common.description="});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The differences come in field order, whatever the order of the pairs. A field touched by
    // mistake would add a line here.
    const ProcessResult d = RunTool({"diff", Data("web720.epfx"), file});
    EXPECT_EQ(d.exitCode, 1);
    EXPECT_EQ(d.out, "common.name: \"web 720p\" → \"web 720p, v2\"\n"
                     "common.description: \"for the <web> & mobile\" → \"\"\n"
                     "common.framerate: 29.97 → 25\n"
                     "common.sizeDefault: false → true\n"
                     "h264.bitrate: 2500 → 3000\n");
}

struct NamedSetCase {
    QStringList pairs;
    std::string diff; // against web720.epfx
};

TEST_F(CalvaroProfileFileTest, SetTakesNamesOfListFieldsInAnyCase) {
    // A name is looked up in the list of its own field: "none" is 8 for h264.tune, while 4 is the
    // number of that name for h264.profile. Plain numbers are still taken, as with preset 3. The
    // last case sets values the profile already has, 2 and 4, so diff finds nothing.
    const NamedSetCase cases[] = {
        {{"h264.preset=veryfast"}, "h264.preset: 6 (slow) → 2 (veryfast)\n"},
        {{"h264.rcMode=CQP", "h264.profile=MAIN", "h264.tune=none"},
         "h264.rcMode: 4 (CBR) → 0 (CQP)\n"
         "h264.profile: 2 (high) → 1 (main)\n"
         "h264.tune: 0 (film) → 8 (none)\n"},
        {{"aac.objectType=ltp", "aac.outputType=adts", "aac.mpegVersion=MPEG-2"},
         "aac.mpegVersion: 0 (MPEG-4) → 1 (MPEG-2)\n"
         "aac.objectType: 2 (LOW(Low Complexity)) → 4 (LTP(Long Term Prediction))\n"
         "aac.outputType: 0 (Raw) → 1 (ADTS)\n"},
        {{"h264.preset=user define"}, "h264.preset: 6 (slow) → 10 (user define)\n"},
        {{"h264.preset=3"}, "h264.preset: 6 (slow) → 3 (faster)\n"},
        {{"aac.objectType=LC", "h264.rcMode=cbr"}, ""},
    };
    for (const NamedSetCase& c : cases) {
        const QString file = Copy("web720.epfx", "named.epfx");
        const ProcessResult r = RunTool(QStringList{"set", file} + c.pairs);
        const std::string shown = c.pairs.join(' ').toStdString();
        EXPECT_EQ(r.exitCode, 0) << shown << "\n" << r.err;
        EXPECT_EQ(r.err, "") << shown;
        EXPECT_EQ(RunTool({"diff", Data("web720.epfx"), file}).out, c.diff) << shown;
        // Copy cannot overwrite, so the name has to be free again for the next case.
        ASSERT_TRUE(QFile::remove(file));
    }
}

// A value the file holds but no one means: written as given, and said so.
TEST_F(CalvaroProfileFileTest, AnAacBitrateBelowOneKbitIsWrittenWithAWarning) {
    // Below 1000 this warning takes the place of the one about the 21 listed bitrates, though 128
    // is not listed either. It suggests the value times 1000, since a number this small looks like
    // kbit/s given for bit/s.
    const std::string warning =
        "warning: aac.bitrate 128 is below 1000 bit/s; written as given (for 128 kbit/s give "
        "128000)\n";
    const QString file = Copy("web720.epfx", "slip.epfx");
    const ProcessResult set = RunTool({"set", file, "aac.bitrate=128"});
    EXPECT_EQ(set.exitCode, 0);
    EXPECT_EQ(set.out, "");
    EXPECT_EQ(set.err, warning);
    EXPECT_EQ(RunTool({"diff", Data("web720.epfx"), file}).out, "aac.bitrate: 96000 → 128\n");

    const QString written = Path("slip_written.epfx");
    const ProcessResult write = RunTool({"write", written}, R"({"aac": {"bitrate": 128}})");
    EXPECT_EQ(write.exitCode, 0);
    EXPECT_EQ(write.err, warning);
    EXPECT_EQ(RunTool({"diff", Data("default.epfx"), written}).out, "aac.bitrate: 128000 → 128\n");

    // Refused with another pair: nothing written, and no warning for what was not written.
    const std::string before = test_files::ReadBytes(file);
    // The first pair alone would be written with the warning above. The second has an unknown
    // name, and one bad pair stops the whole command.
    const ProcessResult refused = RunTool({"set", file, "aac.bitrate=64", "h264.preset=fastest"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_FALSE(Contains(refused.err, "warning")) << refused.err;
    EXPECT_EQ(test_files::ReadBytes(file), before);

    // 64000 is on the list of AAC bitrates, and h264.bitrate is counted in kbit/s, where 128 is an
    // ordinary value. The warning must look at the field, not just at the number.
    for (const char* fine : {"aac.bitrate=64000", "h264.bitrate=128"}) {
        const ProcessResult r = RunTool({"set", file, fine});
        EXPECT_EQ(r.exitCode, 0) << fine;
        EXPECT_EQ(r.err, "") << fine;
    }
}

// Whatever check --strict would warn about, set and write write as given and say so, in
// check's words; only what the file cannot hold is refused, with its type's range.
TEST_F(CalvaroProfileFileTest, SetAndWriteWarnAboutEveryValueTheStrictCheckWould) {
    // One doubtful value given by both routes: the pairs for set, the JSON for write, and the
    // warnings that both must print as their whole standard error.
    struct DoubtfulCase {
        QStringList pairs;
        std::string json;
        std::string warnings;
    };
    // Some values are doubtful only together with another field, so those cases give both. A frame
    // rate of 0 is fine while framerateDefault is true, as in default.epfx, which passes the
    // strict check. The quantizer goes with rcMode 0, CQP. An AAC bitrate of 1000 is no longer
    // below 1000, so it gets the warning about the list and not the one about a slip in units.
    const DoubtfulCase cases[] = {
        {{"h264.bitrate=8000"},
         R"({"h264": {"rcMode": 2, "bitrate": 8000}})",
         "warning: h264.bitrate 8000 is outside 1–5000\n"},
        {{"common.width=-5", "common.height=-1"},
         R"({"common": {"width": -5, "height": -1}})",
         "warning: common.width -5 is negative\nwarning: common.height -1 is negative\n"},
        {{"common.framerateDefault=false", "common.framerate=0"},
         R"({"common": {"framerateDefault": false, "framerate": 0}})",
         "warning: common.framerate 0 is not a positive frame rate\n"},
        {{"aac.bitrate=1000"},
         R"({"aac": {"bitrate": 1000}})",
         "warning: aac.bitrate 1000 is not one of the 21 listed bitrates\n"},
        {{"h264.rcMode=0", "h264.qpConstant=70"},
         R"({"h264": {"rcMode": 0, "qpConstant": 70}})",
         "warning: h264.qpConstant 70 is outside 0–69\n"},
        {{"h264.preset=11"},
         R"({"h264": {"preset": 11}})",
         "warning: h264.preset 11 is outside 0–10\n"},
    };
    for (const DoubtfulCase& c : cases) {
        const QString file = Copy("web720.epfx", "doubtful.epfx");
        const ProcessResult set = RunTool(QStringList{"set", file} + c.pairs);
        EXPECT_EQ(set.exitCode, 0) << c.json;
        EXPECT_EQ(set.err, c.warnings) << c.json;
        // Anything but an empty diff shows that the value was written in spite of the warning.
        EXPECT_NE(RunTool({"diff", Data("web720.epfx"), file}).out, "") << c.json;
        ASSERT_TRUE(QFile::remove(file));

        const ProcessResult write = RunTool({"write", file}, c.json);
        EXPECT_EQ(write.exitCode, 0) << c.json;
        EXPECT_EQ(write.err, c.warnings) << c.json;
        EXPECT_TRUE(QFile::exists(file)) << c.json;
        ASSERT_TRUE(QFile::remove(file));
    }
    // set speaks of what it makes doubtful, not of what check --strict says of the file
    // already; a mode change that puts the kept quantizer out of range is its doing.
    const QString kept = Copy("web720.epfx", "kept.epfx");
    // Leaves two doubtful values in the file. The next call sets another field and must stay
    // silent about them; the one after switches from CBR to CQP, which brings the quantizer 70
    // into play and so is warned about.
    EXPECT_EQ(RunTool({"set", kept, "aac.bitrate=128", "h264.qpConstant=70"}).exitCode, 0);
    const ProcessResult other = RunTool({"set", kept, "h264.maxKeyInt=60"});
    EXPECT_EQ(other.exitCode, 0);
    EXPECT_EQ(other.err, "");
    const ProcessResult mode = RunTool({"set", kept, "h264.rcMode=CQP"});
    EXPECT_EQ(mode.err, "warning: h264.qpConstant 70 is outside 0–69\n");

    const QString file = Copy("web720.epfx", "refused.epfx");
    // 70 was outside the sensible range but fits a byte, so it was written with a warning. 300
    // does not fit and would be stored as something else, hence the refusal.
    const ProcessResult refused = RunTool({"set", file, "h264.qpConstant=300"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "h264.qpConstant: 300 does not fit an integer (0–255)\n");
}

// set rewrites every field; one whose text was not read is said to be rewritten as what
// was taken, unless the pairs give it anew.
TEST_F(CalvaroProfileFileTest, SetWarnsBeforeRewritingTextsNotReadAsWhatTheySay) {
    const QString file = Copy("unread_numbers.epfx", "unread.epfx");
    // The pairs give new values for five of the seven fields whose text does not read as what it
    // says. The two left over, height and framerate, are rewritten as 0, and those are the two
    // warnings expected.
    const ProcessResult r =
        RunTool({"set", file, "common.width=640", "h264.qpConstant=30", "common.enableAudio=true",
                 "h264.maxKeyInt=50", "h264.bitrate=900"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "warning: common.height \"0x10\" in the file does not read as a whole "
                     "number 0–4294967295; taken as 0\n"
                     "warning: common.framerate \"nan\" in the file does not read as a number; "
                     "taken as 0\n");
    // Written: the next check finds nothing left to say.
    EXPECT_EQ(RunTool({"check", "--strict", file}).exitCode, 0);
}

// show | write keeps every value, a frame rate of -0 among them.
TEST_F(CalvaroProfileFileTest, NegativeZeroSurvivesShowThenWrite) {
    // -0.0 and 0.0 compare equal, so a comparison of values alone could miss a lost sign. The test
    // therefore also looks for "-0.0" in the JSON and compares the bytes of the two files.
    const QString first = Path("negative_zero.epfx");
    ASSERT_EQ(RunTool({"write", first}, R"({"common": {"framerate": -0.0}})").exitCode, 0);
    const ProcessResult shown = RunTool({"show", first});
    EXPECT_TRUE(Contains(shown.out, "\"framerate\": -0.0,")) << shown.out;
    const QString second = Path("negative_zero_again.epfx");
    ASSERT_EQ(RunTool({"write", second}, shown.out).exitCode, 0);
    const ProcessResult diff = RunTool({"diff", first, second});
    EXPECT_EQ(diff.exitCode, 0) << diff.out;
    EXPECT_EQ(test_files::ReadBytes(second), test_files::ReadBytes(first));
}

TEST_F(CalvaroProfileFileTest, SetTakesStringValuesLiterally) {
    const QString file = Copy("default.epfx", "literal.epfx");
    ASSERT_EQ(
        RunTool({"set", file, "common.name=a=b \"c\" $(x)", "common.videoEncoder=true"}).exitCode,
        0);
    const ProcessResult shown = RunTool({"show", file});
    // The delimiter x is needed because the text holds a closing parenthesis followed by a quote,
    // which would end a plain raw string.
    EXPECT_TRUE(Contains(shown.out, R"x("name": "a=b \"c\" $(x)",)x")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, R"("videoEncoder": "true",)")) << shown.out;
}

TEST_F(CalvaroProfileFileTest, SetRefusesBadPairsAndWritesNothing) {
    // The second case is the important one: h264.bitrate=3000 is good by itself, but must not be
    // written when another pair is refused. Flags take just "true" and "false" here, and quotes
    // around a number are part of the value, so "640" in quotes is no integer.
    const std::pair<QStringList, std::string> cases[] = {
        {{"h264.bitrate=2147483648"}, "h264.bitrate: 2147483648 does not fit"},
        {{"h264.bitrate=3000", "h264.qpConstant=300"},
         "h264.qpConstant: 300 does not fit an integer (0–255)"},
        {{"common.enableAudio=yes"}, R"(common.enableAudio: expected true or false, got "yes")"},
        {{"h264.bitrate=1.5"}, "h264.bitrate: expected an integer, got 1.5"},
        {{"common.width=\"640\""}, R"(common.width: expected an integer, got "\"640\"")"},
        {{"h264.speed=3"}, R"(unknown key "h264.speed")"},
        {{"h264.preset=veryfast", "h264.tune=movie"},
         "h264.tune: unknown name \"movie\"; names: film, animation, grain, stillimage, psnr, "
         "ssim, fastdecode, zerolatency, none\n"},
        {{"aac.objectType=HE-AAC"},
         "aac.objectType: unknown name \"HE-AAC\"; names: MAIN, LOW(Low Complexity), "
         "SSR(scaleable sampling rate), LTP(Long Term Prediction)\n"},
        {{"h264.rcMode=vbr"}, "h264.rcMode: unknown name \"vbr\"; names: ABR, CQP, CBR\n"},
        {{"bitrate"}, R"("bitrate": expected KEY=VALUE)"},
        // Neither value of a key given twice is a guess, as in write.
        {{"h264.bitrate=2000", "h264.bitrate=200"}, "duplicate key h264.bitrate\n"},
        {{"h264.preset=fast", "h264.bitrate=2000", "h264.preset=slow"},
         "duplicate key h264.preset\n"},
    };
    // One copy serves all the cases: nothing may be written, so each must find the file as the
    // first one did.
    const QString file = Copy("web720.epfx", "keep.epfx");
    const std::string before = test_files::ReadBytes(file);
    for (const auto& [pairs, message] : cases) {
        const ProcessResult r = RunTool(QStringList{"set", file} + pairs);
        EXPECT_EQ(r.exitCode, 2) << message;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(Contains(r.err, message)) << r.err;
        EXPECT_EQ(test_files::ReadBytes(file), before) << message;
    }
}

// A lock another program keeps on the file holds set and write back a few seconds, not
// for ever: they say so and write nothing.
TEST_F(CalvaroProfileFileTest, SavingCommandsGiveUpOnAFileAnotherProgramKeepsLocked) {
    const QString file = Copy("web720.epfx", "locked.epfx");
    const std::string before = test_files::ReadBytes(file);
    // Made before the lock is taken, so that from-handbrake has a preset to read and the lock can
    // only stand in the way of its target.
    const ProcessResult preset = RunTool({"handbrake", file});
    ASSERT_EQ(preset.exitCode, 0) << preset.err;
    const QString presetFile = Path("preset.json");
    ASSERT_TRUE(test_files::WriteBytes(presetFile, preset.out));
    // flock needs an open descriptor but no right to write, so opening for reading is enough. The
    // lock belongs to this test's process; the tool opens the file anew and thus meets it as
    // another program's.
    const int held = ::open(file.toStdString().c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // All wait out the tool's patience at the same time.
    auto set = std::async(std::launch::async, [&file] {
        return RunTool({"set", file, "h264.bitrate=3000"});
    });
    auto imported = std::async(std::launch::async, [&file, &presetFile] {
        return RunTool({"from-handbrake", presetFile, file});
    });
    const ProcessResult write = RunTool({"write", file}, "{}");
    // get waits for the two background runs to end. The lock must stay held until then, which is
    // why the descriptor is closed after the loop.
    const ProcessResult runs[] = {set.get(), imported.get(), write};
    for (const ProcessResult& r : runs) {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, file.toStdString() +
                             ": another program holds the file locked; nothing was written\n");
        // Reading still works here because a flock lock is advisory: it binds those who ask for
        // the lock, not those who just read.
        EXPECT_EQ(test_files::ReadBytes(file), before);
    }
    ::close(held);
    // The same command as above now succeeds, so it was the lock and nothing else about the file
    // that held it back.
    EXPECT_EQ(RunTool({"set", file, "h264.bitrate=3000"}).exitCode, 0);
}

TEST_F(CalvaroProfileFileTest, SetOnARefusedFileExitsOne) {
    const QString file = Copy("missing_tune.epfx", "broken.epfx");
    const std::string before = test_files::ReadBytes(file);
    // set has to load the profile before it can change it, and this one lacks its Tune. The status
    // is 1, not the 2 of a bad pair, as the pair is fine. The file must stay as it was: saving
    // would fill the gap with a value nobody gave.
    const ProcessResult r = RunTool({"set", file, "h264.bitrate=3000"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind(file.toStdString() + ": ", 0), 0U) << r.err;
    EXPECT_EQ(test_files::ReadBytes(file), before);
}

} // namespace

namespace {

// Replaces what the file held, without converting line ends. A short write counts as failure too,
// so a test does not go on with half an input.
bool WriteText(const QString& path, const std::string& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray::fromStdString(text)) == static_cast<qint64>(text.size());
}

TEST_F(CalvaroProfileFileTest, HandBrakeRoundTripsThroughAPresetFile) {
    const ProcessResult preset = RunTool({"handbrake", Data("web720.epfx"), "--name", "Web"});
    ASSERT_EQ(preset.exitCode, 0) << preset.err;
    EXPECT_TRUE(Contains(preset.out, "\"PresetName\": \"Web\"")) << preset.out;
    const QString presetFile = Path("web.json");
    ASSERT_TRUE(WriteText(presetFile, preset.out));
    const QString back = Path("back.epfx");
    const ProcessResult imported = RunTool({"from-handbrake", presetFile, back});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    // All that a preset cannot carry would show here as a difference. Both commands must also be
    // silent on standard error, since a loss would be announced there.
    const ProcessResult d = RunTool({"diff", Data("web720.epfx"), back});
    // A CBR profile HandBrake holds whole: only the name given to the preset differs.
    EXPECT_EQ(preset.err, "");
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(d.out, "common.name: \"web 720p\" → \"Web\"\n");
}

// A preset's name may hold any character JSON can; one XML cannot hold is stored as U+FFFD,
// and from-handbrake says so as write does.
TEST_F(CalvaroProfileFileTest, FromHandBrakeSaysWhichTextsLostCharacters) {
    const QString presetFile = Path("odd.json");
    const ProcessResult preset =
        RunTool({"handbrake", Data("web720.epfx"), "--name", QStringLiteral("bad\x01name")});
    ASSERT_EQ(preset.exitCode, 0) << preset.err;
    ASSERT_TRUE(WriteText(presetFile, preset.out));
    const QString out = Path("odd.epfx");
    const ProcessResult imported = RunTool({"from-handbrake", presetFile, out});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.err, out.toStdString() +
                                ": warning: Name: characters XML cannot hold were stored as "
                                "U+FFFD\n");
    // The three bytes are U+FFFD in UTF-8. The letters on both sides stay, so one character was
    // replaced and the text was not cut.
    EXPECT_TRUE(Contains(test_files::ReadBytes(out), "<Name>bad\xEF\xBF\xBDname</Name>"));
}

TEST_F(CalvaroProfileFileTest, FromHandBrakePicksAPresetByName) {
    const QString out = Path("silent.epfx");
    // The option stands before the operands here and after the first operand in the calls below.
    // Settings of the preset that a profile cannot hold are dropped with a warning, which does not
    // change the status 0.
    const ProcessResult r =
        RunTool({"from-handbrake", "--preset", "CBR silent",
                 QStringLiteral(CALVARO_TEST_DATA_DIR "/handbrake/two_presets.json"), out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "warning: Mp4HttpOptimize false: MP4 output made by a profile has its index "
                     "first, for playback while loading\n"
                     "warning: PictureCropMode 0: cropping dropped\n");
    const ProcessResult shown = RunTool({"show", out});
    EXPECT_TRUE(Contains(shown.out, "\"name\": \"CBR silent\"")) << shown.out;
    EXPECT_TRUE(Contains(shown.out, "\"rcMode\": 4")) << shown.out;

    // In HandBrake's own bare list, a name two presets share is chosen by its folders.
    const QString bare = QStringLiteral(CALVARO_TEST_DATA_DIR "/handbrake/builtin_array.json");
    // Two presets have this name, and taking the first would be a guess. The status is 2, as for
    // other input that cannot be used, and the message points to the form with folders used next.
    const ProcessResult both = RunTool({"from-handbrake", bare, "--preset", "Fast 480p30", out});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_TRUE(Contains(both.err, "choose one by its folders")) << both.err;
    const ProcessResult web =
        RunTool({"from-handbrake", bare, "--preset", "/Web/Small/Fast 480p30", out});
    EXPECT_EQ(web.exitCode, 0) << web.err;
    EXPECT_EQ(web.err, "");
    // Shows which of the two was chosen, since the name alone would fit both.
    EXPECT_TRUE(Contains(RunTool({"show", out}).out, "\"bitrate\": 700"));
}

// Preset names come from the file: an escape sequence or a line break in one reaches the
// terminal only quoted, and forges no line of its own.
TEST_F(CalvaroProfileFileTest, FromHandBrakeQuotesPresetNamesFromTheFile) {
    const QString presetFile = Path("forged.json");
    ASSERT_TRUE(WriteText(presetFile, R"({"PresetList": [
        {"PresetName": "red\u001b[31m"},
        {"PresetName": "a\nforged.json: ok"}]})"));
    const QString out = Path("out.epfx");
    const ProcessResult r = RunTool({"from-handbrake", presetFile, out});
    EXPECT_EQ(r.exitCode, 2);
    // Also a raw literal: the message must hold the visible characters \033 and \n. Since the
    // names need quoting, the message after the path is quoted as a whole, and the quotes around
    // each name are escaped inside it. No preset was chosen, so nothing may be written.
    EXPECT_EQ(r.err, presetFile.toStdString() +
                         R"(: "2 presets; choose one with --preset: \"red\033[31m\", )"
                         R"(\"a\nforged.json: ok\"")"
                         "\n");
    EXPECT_FALSE(QFileInfo::exists(out));
}

struct PresetRefusal {
    const char* name;
    std::string content; // written to the preset file; empty: the path is a folder
    std::string error;   // after "PATH: "
};

TEST_F(CalvaroProfileFileTest, FromHandBrakeRefusesWhatIsNotAPresetAndWritesNothing) {
    // The three inputs fail at different stages: the first is not JSON, the second is JSON without
    // a preset, the third cannot be read as a file at all. An unusable input gives 2, whereas a
    // target that cannot be written gives 1.
    const PresetRefusal cases[] = {
        {"profile.json", "<Profile/>",
         "not a HandBrake preset file: malformed JSON at line 1, column 1: expected a value"},
        {"object.json", R"({"common": {}})",
         "not a HandBrake preset file: no PresetList and no PresetName"},
        {"folder", "", "cannot read the file: is a directory"},
    };
    for (const PresetRefusal& c : cases) {
        const QString input = Path(c.name);
        if (c.content.empty()) {
            ASSERT_TRUE(QDir().mkdir(input));
        } else {
            ASSERT_TRUE(WriteText(input, c.content));
        }
        const QString out = Path("never.epfx");
        const ProcessResult r = RunTool({"from-handbrake", input, out});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_EQ(r.err, input.toStdString() + ": " + c.error + "\n") << c.name;
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
    // A FIFO is refused at once instead of waiting for a writer.
    const QString fifo = Path("fifo.json");
    // Nothing ever opens the other end, so a tool that simply opened the path for reading would
    // block and hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const ProcessResult r = RunTool({"from-handbrake", fifo, Path("never.epfx")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, fifo.toStdString() + ": cannot read the file: is a FIFO\n");
}

// Options stand before or after the operands, for every command that takes one.
TEST_F(CalvaroProfileFileTest, OptionsStandBeforeOrAfterTheOperands) {
    const QString web = Data("web720.epfx");
    EXPECT_EQ(RunTool({"show", web, "--names"}).out, kWeb720NamesJson);
    // The option stands between the two files and applies to both; neither has a warning, so the
    // lines are those of a plain check.
    const ProcessResult strict = RunTool({"check", Data("default.epfx"), "--strict", web});
    EXPECT_EQ(strict.exitCode, 0) << strict.err;
    EXPECT_EQ(strict.out, DataText("default.epfx") + ": ok\n" + DataText("web720.epfx") + ": ok\n");
    const ProcessResult before = RunTool({"handbrake", "--name", "Web", web});
    // A value may follow its option as the next argument or after "=". Both forms must give the
    // same preset, byte for byte.
    const ProcessResult after = RunTool({"handbrake", web, "--name=Web"});
    EXPECT_EQ(before.exitCode, 0) << before.err;
    EXPECT_TRUE(Contains(before.out, "\"PresetName\": \"Web\"")) << before.out;
    EXPECT_EQ(after.out, before.out);
    const QString out = Path("silent.epfx");
    const ProcessResult imported = RunTool(
        {"from-handbrake", QStringLiteral(CALVARO_TEST_DATA_DIR "/handbrake/two_presets.json"), out,
         "--preset", "CBR silent"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_TRUE(Contains(RunTool({"show", out}).out, "\"name\": \"CBR silent\""));
}

struct NamedCase {
    QStringList args;
    int exitCode;
    std::string quoted; // the path the message names, as it prints it
    bool onStdout;      // check prints its verdicts on standard output
};

// A name holding a newline or an escape sequence is printed quoted, so it can neither
// forge a line ("evil.epfx: ok") nor reach the terminal.
TEST_F(CalvaroProfileFileTest, NamesInMessagesAreQuotedWhenTheyHoldControlCharacters) {
    // Printed unquoted, this name would end the line early and leave "web.epfx: ok" as a line of
    // its own, a verdict nobody gave.
    const QString evil = Copy("web720.epfx", "evil\nweb.epfx: ok");
    // The temporary folder's own name is plain; the escapes are those of the file name.
    const auto inDir = [this](const char* escaped) {
        return "\"" + m_dir.path().toStdString() + "/" + escaped + "\"";
    };
    // Neither this file nor the folder in the next path exists. The first makes reading fail and
    // the second makes saving fail, and both kinds of message have to quote the path. The sequence
    // ESC [2J would clear a terminal.
    const QString gone = Path("gone\x1B[2J.epfx");
    const QString badFolder = Path("no\rsuch") + QStringLiteral("/p.epfx");
    const QString preset = Path("preset\t.json");
    ASSERT_TRUE(WriteText(preset, RunTool({"handbrake", Data("web720.epfx")}).out));
    // A missing file gives 1, but 2 from diff and from from-handbrake, as in the tests above. In
    // the last case the preset with a tab in its name is read without trouble; it is the target in
    // the missing folder that fails, hence status 1 and a message naming the target.
    const NamedCase cases[] = {
        {{"check", evil}, 0, inDir("evil\\nweb.epfx: ok"), true},
        {{"check", "--strict", gone}, 1, inDir("gone\\033[2J.epfx"), true},
        {{"show", gone}, 1, inDir("gone\\033[2J.epfx"), false},
        {{"set", gone, "common.name=x"}, 1, inDir("gone\\033[2J.epfx"), false},
        {{"ffmpeg", gone}, 1, inDir("gone\\033[2J.epfx"), false},
        {{"handbrake", gone}, 1, inDir("gone\\033[2J.epfx"), false},
        {{"diff", evil, gone}, 2, inDir("gone\\033[2J.epfx"), false},
        {{"from-handbrake", gone, Path("out.epfx")}, 2, inDir("gone\\033[2J.epfx"), false},
        {{"from-handbrake", preset, badFolder}, 1, inDir("no\\rsuch/p.epfx"), false},
    };
    for (const NamedCase& c : cases) {
        const ProcessResult r = RunTool(c.args);
        const std::string shown = c.args.join(' ').toStdString();
        const std::string& text = c.onStdout ? r.out : r.err;
        EXPECT_EQ(r.exitCode, c.exitCode) << shown << "\n" << r.err;
        EXPECT_EQ(text.rfind(c.quoted + ": ", 0), 0U) << shown << "\n" << text;
        // Exactly one line feed, the one ending the message: those in the names must have been
        // written as escapes. The check above has already made sure that the line begins with the
        // quoted path.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << shown << "\n" << text;
    }
    // Stands apart from the table because write needs JSON on its standard input, for which the
    // table has no column.
    const ProcessResult write = RunTool({"write", badFolder}, R"({"common": {"name": "x"}})");
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(write.err.rfind(inDir("no\\rsuch/p.epfx") + ": ", 0), 0U) << write.err;
}

} // namespace
