/*
 * Keeps the chosen language and its Qt catalogue in one process-wide state and translates source
 * texts through it. Choosing a language drops the old catalogue and loads the new one; lookups
 * fall back to the source text when no translation is found. One mutex covers all of this, so a
 * catalogue can't be replaced while another thread translates with it.
 */
#include "words/words.h"

#include "words/filled_wording.h"

#include <QByteArray>
#include <QTranslator>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

namespace {

struct WordsState {
    std::mutex lock;
    std::string chosen{kWrittenLanguage};
    bool tried = true; // the written language has nothing to load
    std::unique_ptr<QTranslator> catalogue;
};

WordsState& State() {
    static WordsState state;
    return state;
}

// Loads the chosen catalogue once per choice; state.lock is held.
void LoadLocked(WordsState& state) {
    if (state.tried) {
        return;
    }
    // Set before loading, so a failed load is not repeated at each lookup.
    state.tried = true;
    auto catalogue = std::make_unique<QTranslator>();
    // Qt also tries shorter names, cutting at "_": "en_US" can end up with the catalogue for "en".
    if (catalogue->load(QStringLiteral("calvaro_") + QString::fromStdString(state.chosen),
                        QStringLiteral(":/i18n"))) {
        state.catalogue = std::move(catalogue);
    }
}

} // namespace

void CWords::Choose(std::string_view code) {
    WordsState& state = State();
    const std::lock_guard guard(state.lock);
    // Choosing the same code again doesn't retry a failed load.
    if (state.chosen == code) {
        return;
    }
    state.chosen = std::string(code);
    state.catalogue.reset();
    state.tried = code == kWrittenLanguage;
    LoadLocked(state);
}

std::string CWords::Chosen() {
    WordsState& state = State();
    const std::lock_guard guard(state.lock);
    return state.chosen;
}

bool CWords::Load() {
    WordsState& state = State();
    const std::lock_guard guard(state.lock);
    LoadLocked(state);
    return state.chosen == kWrittenLanguage || state.catalogue != nullptr;
}

QString CWords::Of(std::string_view source, const char* disambiguation) {
    if (source.empty()) {
        return {};
    }
    // translate wants a terminated string; a view of a table's literal need not end there.
    const QByteArray terminated(source.data(), static_cast<qsizetype>(source.size()));
    WordsState& state = State();
    const std::lock_guard guard(state.lock);
    LoadLocked(state);
    if (state.catalogue) {
        QString text =
            state.catalogue->translate(kWordsContext, terminated.constData(), disambiguation);
        // A null string is QTranslator's sign that it has no entry.
        if (!text.isNull()) {
            return text;
        }
    }
    return QString::fromUtf8(terminated);
}

std::string WordsWith(const MarkedText& text, const std::vector<std::string>& words) {
    // Filling comes after the conversion to UTF-8, so the words never pass through QString.
    return filled_wording::Filled(Words(text).toStdString(), words);
}
