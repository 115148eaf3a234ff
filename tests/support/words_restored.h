#pragma once

#include "words/words.h"

#include <string>

// Puts back, when it goes, the language that was chosen when it came. A fixture whose tests
// switch languages holds one, so that the tests after it in the same program find the
// language their main chose.
class CWordsRestored {
public:
    CWordsRestored() : m_before(CWords::Chosen()) {}
    ~CWordsRestored() { CWords::Choose(m_before); }
    CWordsRestored(const CWordsRestored&) = delete;
    CWordsRestored& operator=(const CWordsRestored&) = delete;

private:
    std::string m_before;
};
