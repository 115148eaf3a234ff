#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

// An encode test program run where no tool is on PATH: on a developer's machine ctest sees
// a skip (exit 77, its SKIP_RETURN_CODE), where the tools belong a failure.
namespace {

struct Case {
    const char* ci;      // CI, unset when null
    const char* require; // CALVARO_REQUIRE_TOOLS, unset when null
    int exitCode;
    const char* says;
};

TEST(RequiredToolsTest, AMissingToolSkipsOnlyWhereToolsAreNotRequired) {
    const Case cases[] = {
        {nullptr, nullptr, 77, "ffmpeg is needed"},
        {"false", "0", 77, "ffmpeg is needed"},
        {"true", nullptr, 1, "ffmpeg is needed and missing"},
        {nullptr, "1", 1, "ffmpeg is needed and missing"},
        {"true", "1", 1, "ffmpeg is needed and missing"},
    };
    QTemporaryDir emptyPath;
    ASSERT_TRUE(emptyPath.isValid());
    for (const Case& c : cases) {
        const std::string name = std::string("CI=") + (c.ci ? c.ci : "(unset)") +
                                 " CALVARO_REQUIRE_TOOLS=" + (c.require ? c.require : "(unset)");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), emptyPath.path());
        environment.remove(QStringLiteral("CI"));
        environment.remove(QStringLiteral("CALVARO_REQUIRE_TOOLS"));
        if (c.ci != nullptr) {
            environment.insert(QStringLiteral("CI"), QString::fromLatin1(c.ci));
        }
        if (c.require != nullptr) {
            environment.insert(QStringLiteral("CALVARO_REQUIRE_TOOLS"),
                               QString::fromLatin1(c.require));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(CALVARO_ENCODE_TEST_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(120000)) << name;
        const std::string out = program.readAll().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(program.exitCode(), c.exitCode) << name << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << name << "\n" << out;
        // Every test of the program met the missing tool; none passed without it.
        EXPECT_EQ(out.find("[       OK ]"), std::string::npos) << name << "\n" << out;
    }
}

} // namespace
