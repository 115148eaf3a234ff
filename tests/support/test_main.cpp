#include "required_tools.h"
#include "words/words.h"

#include <gtest/gtest.h>

// gtest_main, except that a run whose only shortfall is a missing tool reports a skip.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The layers below the window word their texts as the command-line tool does.
    CWords::Choose("en");
    return RunAllTestsNotingSkips();
}
