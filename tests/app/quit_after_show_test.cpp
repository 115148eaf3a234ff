#include "app/quit_after_show.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Without either variable, or with values that are not a delay, nothing watches the window.
TEST(QuitAfterShow, UnusableValuesAreIgnored) {
    for (const char* value : {"", "-1", "x", "3x"}) {
        qputenv("CALVARO_QUIT_AFTER_SHOW_MS", value);
        qputenv("CALVARO_FIRST_PAINT_FD", value);
        QWidget window;
        CQuitAfterShow::InstallFromEnvironment(window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
        EXPECT_TRUE(window.isVisible()) << value;
        EXPECT_TRUE(window.findChildren<CQuitAfterShow*>().isEmpty()) << value;
    }
    qunsetenv("CALVARO_QUIT_AFTER_SHOW_MS");
    qunsetenv("CALVARO_FIRST_PAINT_FD");
}

TEST(QuitAfterShow, TheWindowClosesAfterItsFirstPaint) {
    qputenv("CALVARO_QUIT_AFTER_SHOW_MS", "0");
    QWidget window;
    CQuitAfterShow::InstallFromEnvironment(window);
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }));
    qunsetenv("CALVARO_QUIT_AFTER_SHOW_MS");
}

} // namespace

#if defined(Q_OS_UNIX)
#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

long long SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The report the start-up benchmark reads, through a pipe as its launcher gives it.
class QuitAfterShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(m_pipe), 0);
        ASSERT_EQ(::fcntl(m_pipe[0], F_SETFL, O_NONBLOCK), 0);
    }
    void TearDown() override {
        qunsetenv("CALVARO_QUIT_AFTER_SHOW_MS");
        qunsetenv("CALVARO_FIRST_PAINT_FD");
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }

    // What came through the pipe, as the launcher reads it.
    std::string Reported() const {
        std::string text;
        char buffer[64];
        ssize_t got = 0;
        while ((got = ::read(m_pipe[0], buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    int m_pipe[2] = {-1, -1};
};

TEST_F(QuitAfterShowTest, TheFirstPaintIsReportedOnTheDescriptorOnce) {
    qputenv("CALVARO_FIRST_PAINT_FD", QByteArray::number(m_pipe[1]));
    QWidget window;
    window.resize(120, 80);
    CQuitAfterShow::InstallFromEnvironment(window);
    // Programs the window's process starts do not inherit the launcher's pipe.
    EXPECT_EQ(::fcntl(m_pipe[1], F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);

    const long long before = SteadyNs();
    window.show();
    std::string line;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        line += Reported();
        return line.find('\n') != std::string::npos;
    }));
    const long long after = SteadyNs();

    ASSERT_EQ(line.back(), '\n');
    const long long painted = std::stoll(line);
    EXPECT_GE(painted, before);
    EXPECT_LE(painted, after);
    // Only the first paint counts, and without the other variable the window stays.
    window.update();
    QTest::qWait(50);
    EXPECT_EQ(Reported(), "");
    EXPECT_TRUE(window.isVisible());
}

} // namespace
#endif
