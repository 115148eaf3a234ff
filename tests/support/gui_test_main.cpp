#include "required_tools.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run; the offscreen platform keeps
// them headless unless the caller asked for another.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RunAllTestsNotingSkips();
}
