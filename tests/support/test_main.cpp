#include "required_tools.h"

#include <gtest/gtest.h>

// gtest_main, except that a run whose only shortfall is a missing tool reports a skip.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RunAllTestsNotingSkips();
}
