/*
 * Fills numbered placeholders in a wording by copying it byte by byte into a new string.
 */
#include "words/filled_wording.h"

#include <cstddef>

std::string filled_wording::Filled(std::string_view wording, std::span<const std::string> words) {
    std::string text;
    for (std::size_t i = 0; i < wording.size(); ++i) {
        if (wording[i] == '%' && i + 1 < wording.size() && wording[i + 1] >= '1' &&
            wording[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(wording[i + 1] - '1');
            // A placeholder without a word stays as written; only one digit counts, so "%12" is %1
            // followed by "2".
            if (index < words.size()) {
                text += words[index];
                ++i;
                continue;
            }
        }
        text += wording[i];
    }
    return text;
}
