/*
 * Runs the real command-line tool in a temporary folder and checks its exit code, its output and
 * the files it leaves. Shell starts the tool through /bin/sh, which lets a test use pipes, odd
 * bytes in names and ulimit; its ShellRun result carries what the checks need. The tests cover
 * paths that are no regular files, two writers at once, characters XML forbids, and shortages of
 * memory, file size and disk space. Where a save is refused, the old file must be unchanged and no
 * stray file may be left beside it.
 */
#include "../support/required_tools.h"
#include "../support/test_files.h"
#include "../support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

// calvaro-profile on what a path can name besides a profile, run as scripts run it.
namespace {

const QString kTool = QStringLiteral(CALVARO_PROFILE_TOOL);

// The defaults describe a shell that never started: not finished, and an exit code of -1 that no
// test accepts.
struct ShellRun {
    bool finished = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a shell command line in folder, the tool as "$0"; a run that hangs is a failure,
// not a test that never ends.
ShellRun Shell(const QString& folder, const QString& commandLine, const std::string& input = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    // The argument after the -c command line becomes $0 inside it. The tool's path therefore needs
    // no quoting of its own, even if it holds spaces.
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine, kTool});
    ShellRun run;
    if (!process.waitForStarted()) {
        return run;
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    // Ends the input. A command that reads standard input to its end, such as write, would
    // otherwise wait until the time limit.
    process.closeWriteChannel();
    constexpr int kPatienceMs = 60'000;
    run.finished = process.waitForFinished(kPatienceMs);
    if (!run.finished) {
        process.kill();
        // Waits again after the kill, so the process has ended before its status and output are
        // collected.
        process.waitForFinished();
    }
    // A death by signal becomes -1. This works for the tool because the command lines use exec,
    // which replaces the shell with it; a shell still in between would turn the signal into an
    // ordinary exit code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

// Each test gets its own folder with one valid profile, ok.epfx, in it. Tests that list the folder
// afterwards rely on that being the only file at the start.
class ProfileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(CALVARO_TEST_DATA_DIR "/cli/web720.epfx"), Path("ok.epfx")));
    }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    std::string Native(const char* name) const { return Path(name).toStdString(); }

    QTemporaryDir m_dir;
};

// A FIFO without a writer, a socket, devices and a folder are refused at once, each
// with what it is, and the files named after them are still checked.
TEST_F(ProfileFilesTest, CheckRefusesWhatIsNoRegularFileAndGoesOn) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "what kind of file it is comes from the POSIX layer";
    }
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
    // A tool that opened it that way would run into the time limit in Shell.
    ASSERT_EQ(::mkfifo(Native("fifo.epfx").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Native("socket.epfx");
    // Strictly smaller, so at least one zero byte of the cleared structure remains after the
    // copied path and ends it. A long temporary folder name can make this fail.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket's entry in the folder; nothing has to listen on it.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.epfx")));

    // The valid file stands first and last. The second "ok" in the output proves that the refusals
    // in between did not stop the run, while the exit code still reports them.
    const ShellRun run = Shell(m_dir.path(), QStringLiteral("exec \"$0\" check ok.epfx fifo.epfx "
                                                            "socket.epfx /dev/zero /dev/urandom "
                                                            "folder.epfx ok.epfx"));
    ::close(listener);
    ASSERT_TRUE(run.finished) << "check waited on something";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "ok.epfx: ok\n"
                       "fifo.epfx: cannot read the file: is a FIFO\n"
                       "socket.epfx: cannot read the file: is a socket\n"
                       "/dev/zero: cannot read the file: is a character device\n"
                       "/dev/urandom: cannot read the file: is a character device\n"
                       "folder.epfx: cannot read the file: is a directory\n"
                       "ok.epfx: ok\n");
    // The commands that take a single file refuse it with the same words, but on standard error,
    // where check lists its findings on standard output. Only set needs an assignment added to be
    // a complete command.
    for (const char* command : {"show", "ffmpeg", "set"}) {
        const QString line =
            QStringLiteral("exec \"$0\" %1 fifo.epfx%2")
                .arg(QString::fromUtf8(command), std::string_view(command) == "set"
                                                     ? QStringLiteral(" common.name=x")
                                                     : QString());
        const ShellRun refused = Shell(m_dir.path(), line);
        ASSERT_TRUE(refused.finished) << command;
        EXPECT_EQ(refused.exitCode, 1) << command;
        EXPECT_EQ(refused.err, "fifo.epfx: cannot read the file: is a FIFO\n") << command;
    }
}

// set and show reach the very file named, whatever bytes its name holds; the file
// whose name is what those bytes decode to is never touched.
TEST_F(ProfileFilesTest, ANameThatIsNotUtf8IsThatVeryFile) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "names as bytes are the POSIX layer's";
    }
    // The byte FF cannot occur in UTF-8. Decoding it usually gives U+FFFD, whose UTF-8 bytes are
    // EF BF BD, and that is exactly the name of the second file. A tool that passed the name
    // through such a decoding would open the wrong one.
    const std::string bad = m_dir.path().toStdString() + "/bad\xFF.epfx";
    const std::string lookalike = m_dir.path().toStdString() + "/bad\xEF\xBF\xBD.epfx";
    const std::string original = test_files::ReadBytes(Path("ok.epfx"));
    ASSERT_TRUE(test_files::WriteNativeBytes(bad, original));
    ASSERT_TRUE(test_files::WriteNativeBytes(lookalike, original));

    // The shell's printf makes the byte from octal 377, which is FF. The command line itself is a
    // QString and stays plain ASCII.
    const ShellRun set =
        Shell(m_dir.path(), QStringLiteral("exec \"$0\" set \"$(printf 'bad\\377.epfx')\" "
                                           "common.name=changed"));
    ASSERT_TRUE(set.finished);
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_NE(test_files::ReadNativeBytes(bad).find("<Name>changed</Name>"), std::string::npos);
    // The whole content is compared, so even a rewrite that altered one byte of the wrong file
    // would show.
    EXPECT_EQ(test_files::ReadNativeBytes(lookalike), original);

    const ShellRun show =
        Shell(m_dir.path(), QStringLiteral("exec \"$0\" show \"$(printf 'bad\\377.epfx')\""));
    EXPECT_EQ(show.exitCode, 0) << show.err;
    EXPECT_NE(show.out.find("\"name\": \"changed\""), std::string::npos) << show.out;
    // Qt cannot list or remove the first: it is counted and removed by its bytes.
    int entries = 0;
    if (DIR* dir = ::opendir(m_dir.path().toStdString().c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            // Names that begin with a dot are skipped, which leaves out the folder's own two
            // entries.
            entries += entry->d_name[0] != '.' ? 1 : 0;
        }
        ::closedir(dir);
    }
    // The valid profile and the two made here. A fourth would mean that set had saved under some
    // other name.
    EXPECT_EQ(entries, 3);
    ::unlink(bad.c_str());
}

// Two programs setting different fields of one file at the same time: every change of
// each lands, round after round.
TEST_F(ProfileFilesTest, ParallelSetsBothLand) {
    // Whether the two runs really overlap is up to the scheduler, so one round would prove little.
    // Repeating gives a lost change many chances to show.
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        // The values carry the round number, so a value left from the round before cannot pass for
        // a change that was lost in this one.
        const QString name = QStringLiteral("name-%1").arg(round);
        const QString description = QStringLiteral("description-%1").arg(round);
        QProcess first;
        QProcess second;
        // Both are started before either is waited for. Each has to read the file, change one
        // field and write the whole back; if both read before either wrote, the later save would
        // undo the earlier one.
        first.start(kTool, {QStringLiteral("set"), Path("ok.epfx"), "common.name=" + name});
        second.start(kTool,
                     {QStringLiteral("set"), Path("ok.epfx"), "common.description=" + description});
        ASSERT_TRUE(first.waitForFinished(60'000));
        ASSERT_TRUE(second.waitForFinished(60'000));
        EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        const std::string now = test_files::ReadBytes(Path("ok.epfx"));
        EXPECT_NE(now.find("<Name>" + name.toStdString() + "</Name>"), std::string::npos)
            << "round " << round << ": " << now;
        EXPECT_NE(now.find("<Description>" + description.toStdString() + "</Description>"),
                  std::string::npos)
            << "round " << round << ": " << now;
    }
    // After all rounds only the profile is left: no helper file of either program may stay in the
    // folder.
    EXPECT_EQ(test_files::Entries(m_dir.path()), QStringList{QStringLiteral("ok.epfx")});
}

// A file holding characters XML forbids loads; what is saved holds U+FFFD instead, is
// well-formed, and the tool says so.
TEST_F(ProfileFilesTest, ForbiddenCharactersAreNeverWritten) {
    std::string text = test_files::ReadBytes(Path("ok.epfx"));
    const std::size_t name = text.find("<Name>");
    ASSERT_NE(name, std::string::npos);
    // The 6 is the length of <Name>, so the three references land at the very start of the text.
    // They stand for U+0001, U+001F and U+FFFE, none of which XML 1.0 allows.
    text.insert(name + 6, "&#1;&#x1F;&#xFFFE;");
    ASSERT_TRUE(test_files::WriteBytes(Path("odd.epfx"), text));

    // What show prints of it, write takes, and stores the same way.
    const ShellRun copied =
        Shell(m_dir.path(), QStringLiteral("\"$0\" show odd.epfx | exec \"$0\" write copy.epfx"));
    // The exit code of a pipeline is that of its last command, here write. Standard error is
    // shared by both, so the exact match below also shows that show printed nothing there.
    EXPECT_EQ(copied.exitCode, 0) << copied.err;
    EXPECT_EQ(copied.err,
              "copy.epfx: warning: Name: characters XML cannot hold were stored as U+FFFD\n");
    // One replacement for each forbidden character: three times EF BF BD, then the old name
    // unchanged.
    EXPECT_NE(test_files::ReadBytes(Path("copy.epfx"))
                  .find("<Name>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                        "web 720p</Name>"),
              std::string::npos);

    const ShellRun set =
        Shell(m_dir.path(), QStringLiteral("exec \"$0\" set odd.epfx common.width=640"));
    EXPECT_EQ(set.exitCode, 0) << set.err;
    // The warning concerns Name although only the width was set, because a save writes the whole
    // profile and not just the changed field.
    EXPECT_EQ(set.err,
              "odd.epfx: warning: Name: characters XML cannot hold were stored as U+FFFD\n");
    const std::string saved = test_files::ReadBytes(Path("odd.epfx"));
    EXPECT_NE(saved.find("<Name>\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                         "web 720p</Name>"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("<Width>640</Width>"), std::string::npos);
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (!xmllint.isEmpty()) {
        EXPECT_EQ(QProcess::execute(xmllint, {QStringLiteral("--noout"), Path("odd.epfx")}), 0);
    } else {
        // Without xmllint the check of the saved file is left out, and that counts as a failure
        // only where the tools are declared required.
        EXPECT_FALSE(ToolsRequired()) << "xmllint is needed and missing";
    }
    // Saved again, nothing more is replaced, so nothing is said.
    const ShellRun again =
        Shell(m_dir.path(), QStringLiteral("exec \"$0\" set odd.epfx common.width=720"));
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.err, "");
}

// Out of memory is a reason for the file that needed it; the others are still checked.
TEST_F(ProfileFilesTest, OutOfMemoryIsAReasonForThatFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is larger than the limit";
#endif
    // Four million elements of four bytes make 16,000,000 bytes, and the root tags add 19. That
    // stays below 16 MiB, which is 16,777,216, so the size limit does not refuse the file first
    // and its many elements are what uses up the memory.
    std::string many = "<Profile>";
    for (int element = 0; element < 4'000'000; ++element) {
        many += "<a/>";
    }
    ASSERT_TRUE(test_files::WriteBytes(Path("big.epfx"), many + "</Profile>"));
    // The limit is in KiB of address space. It is set in the shell and carried over by exec, so it
    // applies to the tool and ends with it.
    const ShellRun check =
        Shell(m_dir.path(), QStringLiteral("ulimit -v 100000; exec \"$0\" check big.epfx ok.epfx"));
    EXPECT_EQ(check.exitCode, 1);
    // The small file after the big one must still pass, so the memory taken for the first has to
    // be given back after the failure.
    EXPECT_EQ(check.out, "big.epfx: cannot read the file: not enough memory\nok.epfx: ok\n");
    EXPECT_EQ(check.err, "");
    for (const char* command : {"show big.epfx", "set big.epfx common.name=x"}) {
        const ShellRun run = Shell(m_dir.path(), QStringLiteral("ulimit -v 100000; exec \"$0\" ") +
                                                     QString::fromUtf8(command));
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.err, "big.epfx: cannot read the file: not enough memory\n") << command;
    }
}

// However much memory a command finds short, and wherever, it says so and exits 1 (2
// for diff's refused file); it never aborts.
TEST_F(ProfileFilesTest, EveryCommandSaysWhenMemoryRunsShort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory alone is larger than the limit";
#endif
    // A single name of 15 million plain letters keeps the profile under the 16 MiB limit, yet
    // every copy of it costs megabytes. Commands therefore run short at different places.
    const std::string json = "{\"common\": {\"name\": \"" + std::string(15'000'000, 'n') + "\"}}";
    ASSERT_TRUE(test_files::WriteBytes(Path("name.json"), json));
    // The inputs are made without a memory limit, so a failure below belongs to the command under
    // test and not to its preparation.
    ASSERT_EQ(Shell(m_dir.path(), QStringLiteral("exec \"$0\" write big.epfx"), json).exitCode, 0);
    ASSERT_EQ(
        Shell(m_dir.path(), QStringLiteral("exec \"$0\" handbrake big.epfx > p.json")).exitCode, 0);
    const char* commands[] = {
        "write out.epfx < name.json",     "show big.epfx",   "handbrake big.epfx",
        "diff big.epfx big.epfx",         "ffmpeg big.epfx", "set big.epfx common.width=640",
        "from-handbrake p.json out.epfx",
    };
    for (const char* command : commands) {
        // Three limits move the point at which memory runs out: a lower one may stop a command
        // while it reads, a higher one only when it builds its output or not at all. Success is
        // therefore accepted as well.
        for (const int kilobytes : {80'000, 100'000, 120'000}) {
            const ShellRun run = Shell(m_dir.path(), QStringLiteral("ulimit -v %1; exec \"$0\" %2")
                                                         .arg(kilobytes)
                                                         .arg(QString::fromUtf8(command)));
            const std::string shown = std::string(command) + " " + std::to_string(kilobytes);
            EXPECT_TRUE(run.finished) << shown;
            // An abort arrives here as -1 and fails. The three codes are listed because a command
            // may succeed, fail, or be diff with a file it could not use.
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1 || run.exitCode == 2)
                << shown << ": " << run.exitCode << "\n"
                << run.err;
            if (run.exitCode != 0) {
                // A failure must give memory as its reason; any other message would mean that the
                // shortage was mistaken for something else.
                EXPECT_NE(run.err.find("not enough memory\n"), std::string::npos) << shown << "\n"
                                                                                  << run.err;
            }
        }
    }
}

// Past the file size limit a save fails with the reason; the old file stays and
// nothing else is left.
TEST_F(ProfileFilesTest, FileSizeLimitSaysSoAndKeepsTheOldFile) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "the system's own words come from the POSIX layer";
    }
    const std::string original = test_files::ReadBytes(Path("ok.epfx"));
    const std::string json =
        "{\"common\": {\"description\": \"" + std::string(200'000, 'd') + "\"}}";
    // The unit of ulimit -f depends on the shell. 100 blocks are 51,200 bytes at 512 each or
    // 102,400 at 1024 each, and the 200,000 letters exceed both.
    const ShellRun write =
        Shell(m_dir.path(), QStringLiteral("ulimit -f 100; exec \"$0\" write ok.epfx"), json);
    // By default the system ends a process that passes this limit with a signal, which would show
    // as -1. An exit code of 1 means that the tool lived on to report it.
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(write.err, "ok.epfx: file too large for the limit\n");
    EXPECT_EQ(test_files::ReadBytes(Path("ok.epfx")), original);
    EXPECT_EQ(test_files::Entries(m_dir.path()), QStringList{QStringLiteral("ok.epfx")});
}

// What the reader would refuse is not written: the tool says why and fails.
TEST_F(ProfileFilesTest, WriteRefusesAProfileTooLargeToRead) {
    const std::string original = test_files::ReadBytes(Path("ok.epfx"));
    // In XML each ampersand is written as &amp;, five bytes for one. The 3,500,000 here become
    // 17,500,000, above the limit of 16,777,216, although the JSON itself is far smaller.
    const std::string json =
        "{\"common\": {\"description\": \"" + std::string(3'500'000, '&') + "\"}}";
    const ShellRun write = Shell(m_dir.path(), QStringLiteral("exec \"$0\" write ok.epfx"), json);
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(
        write.err,
        "ok.epfx: the file would be larger than 16 MiB, more than a file may hold to be read\n");
    // The refusal must come before the old file is replaced, so its bytes are compared and the
    // folder is checked for leftovers.
    EXPECT_EQ(test_files::ReadBytes(Path("ok.epfx")), original);
    EXPECT_EQ(test_files::Entries(m_dir.path()), QStringList{QStringLiteral("ok.epfx")});
}

// The disk fills in the middle of the save: a small tmpfs, where the test may mount one.
TEST_F(ProfileFilesTest, FullDiskSaysSo) {
    if (!CALVARO_POSIX_FILES) {
        GTEST_SKIP() << "the system's own words come from the POSIX layer";
    }
    const std::string small = Native("small");
    ASSERT_EQ(::mkdir(small.c_str(), 0700), 0);
    // 64 KiB hold the small profile but not the 200,000 letters written next, so the space runs
    // out during the save itself.
    const CTmpfsMount mounted(small, "64k");
    if (!mounted) {
        GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    const std::string original = test_files::ReadBytes(Path("ok.epfx"));
    const bool copied = test_files::WriteNativeBytes(small + "/p.epfx", original);
    const std::string json =
        "{\"common\": {\"description\": \"" + std::string(200'000, 'd') + "\"}}";
    const ShellRun write =
        Shell(m_dir.path(), QStringLiteral("exec \"$0\" write small/p.epfx"), json);
    const std::string after = test_files::ReadNativeBytes(small + "/p.epfx");
    const QStringList entries = test_files::Entries(QString::fromStdString(small));

    // Without the first copy in place, the comparison with the old content would say nothing about
    // the save.
    ASSERT_TRUE(copied);
    EXPECT_EQ(write.exitCode, 1);
    EXPECT_EQ(write.err, "small/p.epfx: no space left on the device\n");
    EXPECT_EQ(after, original);
    // What was written before the space ran out must be gone, as a leftover would keep the small
    // disk full.
    EXPECT_EQ(entries, QStringList{QStringLiteral("p.epfx")});
}

} // namespace
