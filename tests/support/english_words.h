#pragma once

#include "words/words.h"

#include <gtest/gtest.h>

// For a test that compares texts as calvaro-profile prints them: the words are chosen in
// English for the whole run, as the tool chooses them at its start.
class CEnglishWords : public ::testing::Environment {
public:
    void SetUp() override { CWords::Choose("en"); }
};

inline ::testing::Environment* const kEnglishWords =
    ::testing::AddGlobalTestEnvironment(new CEnglishWords);
