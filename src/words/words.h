#pragma once

#include <QString>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class QTranslator;

// Calvaro's texts are written in Chinese and marked for Qt Linguist in one context,
// QT_TRANSLATE_NOOP("Calvaro", …); each other language has its catalogue
// (translations/calvaro_<code>.ts), carried in this layer's resources. Every layer that
// words a text for a person asks here, the window and the command-line tool alike.
inline constexpr char kWordsContext[] = "Calvaro";
// The language the texts are written in: it needs no catalogue.
inline constexpr std::string_view kWrittenLanguage = "zh_CN";

class CWords {
public:
    // Texts are given in the language of code from now on ("en", "zh_CN"); its catalogue
    // is loaded at once, while memory is there: the reason a file ran short of it is worded
    // when memory is short.
    static void Choose(std::string_view code);
    // The code chosen last (the written language before any Choose).
    static std::string Chosen();
    // Whether the chosen language's catalogue is loaded (loading it if not yet). False
    // when the program carries none for it: the texts then stay as written.
    static bool Load();
    // source in the chosen language; source itself where the catalogue lacks it. A
    // disambiguation tells apart two uses of one source that another language words
    // differently (QT_TRANSLATE_NOOP3).
    static QString Of(std::string_view source, const char* disambiguation = nullptr);
};

// CWords::Of, the name the callers read.
inline QString Words(std::string_view source, const char* disambiguation = nullptr) {
    return CWords::Of(source, disambiguation);
}

// Whether a wording table holds every code once, in code order, ending with last, so that it
// is indexed by code: each table checks itself with a static_assert.
template <class Table, class Row, class Code>
constexpr bool InCodeOrder(const Table& table, Code Row::*code, Code last) {
    for (std::size_t i = 0; i < std::size(table); ++i) {
        if (static_cast<std::size_t>(table[i].*code) != i) {
            return false;
        }
    }
    return std::size(table) > 0 && table[std::size(table) - 1].*code == last;
}

// A text marked with QT_TRANSLATE_NOOP3, kept in a table: its source and the use that
// tells it apart; a plain QT_TRANSLATE_NOOP has none.
struct MarkedText {
    const char* source;
    const char* disambiguation = nullptr;
};

inline QString Words(const MarkedText& text) {
    return CWords::Of(text.source, text.disambiguation);
}

// A marked text in the chosen language, as UTF-8, with its %1, %2, … filled in one pass
// (filled_wording::Filled).
std::string WordsWith(const MarkedText& text, const std::vector<std::string>& words = {});
