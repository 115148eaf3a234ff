#include "xml/utf_transcode.h"

#include <algorithm>
#include <array>

namespace utf_transcode {
namespace {

// Unicode's table of well-formed UTF-8: for each range of lead bytes, the sequence
// length and the range allowed for the second byte (the others are all 80..BF). Lead
// bytes outside these ranges (80..C1, F5..FF) never start a character.
struct LeadRule {
    unsigned char firstLead;
    unsigned char lastLead;
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

constexpr std::array<LeadRule, 8> kLeadRules{{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF}, // no overlong forms
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, // no surrogates
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF}, // no overlong forms
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F}, // nothing above U+10FFFF
}};

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

constexpr unsigned char kContinuationLow = 0x80;
constexpr unsigned char kContinuationHigh = 0xBF;

constexpr bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

char* PutUtf8(char* out, char32_t cp) {
    const auto put = [&out](char32_t bits) { *out++ = static_cast<char>(bits); };
    switch (Utf8Length(cp)) {
    case 1:
        put(cp);
        break;
    case 2:
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
        break;
    case 3:
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
        break;
    default:
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
        break;
    }
    return out;
}

} // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    for (const LeadRule& rule : kLeadRules) {
        if (lead < rule.firstLead || lead > rule.lastLead) {
            continue;
        }
        const unsigned char leadMask = rule.length == 2 ? 0x1F : rule.length == 3 ? 0x0F : 0x07;
        char32_t cp = lead & leadMask;
        for (std::size_t i = 1; i < rule.length; ++i) {
            const unsigned char low = i == 1 ? rule.secondLow : kContinuationLow;
            const unsigned char high = i == 1 ? rule.secondHigh : kContinuationHigh;
            if (pos + i >= text.size() || byteAt(pos + i) < low || byteAt(pos + i) > high) {
                // The bytes so far are the maximal subpart; the offending byte starts afresh.
                pos += i;
                return kReplacement;
            }
            cp = (cp << 6) | (byteAt(pos + i) & 0x3Fu);
        }
        pos += rule.length;
        return cp;
    }
    ++pos;
    return kReplacement;
}

char32_t DecodeUtf16(QStringView text, qsizetype& pos) {
    const char16_t unit = text[pos].unicode();
    if (IsHighSurrogate(unit) && pos + 1 < text.size() && IsLowSurrogate(text[pos + 1].unicode())) {
        const char16_t low = text[pos + 1].unicode();
        pos += 2;
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
               (static_cast<char32_t>(low) - 0xDC00);
    }
    ++pos;
    return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit;
}

// Element names, numbers and most texts are ASCII, which both sides share unchanged:
// that prefix is copied straight, the rest decoded.
std::optional<char32_t> DecodeUtf8Strict(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) {
        return std::nullopt;
    }
    // U+FFFD itself decodes to the replacement too, from exactly its own bytes.
    const std::size_t start = pos;
    const char32_t cp = DecodeUtf8(text, pos);
    if (cp == kReplacement && text.substr(start, pos - start) != kReplacementUtf8) {
        pos = start;
        return std::nullopt;
    }
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    char buffer[4];
    out.append(buffer, PutUtf8(buffer, cp));
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
        } else if (!DecodeUtf8Strict(text, pos)) {
            return false;
        }
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    if (IsValidUtf8(text)) {
        return std::string(text);
    }
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        length += Utf8Length(DecodeUtf8(text, pos));
    }
    std::string result(length, '\0');
    char* out = result.data();
    for (std::size_t pos = 0; pos < text.size();) {
        out = PutUtf8(out, DecodeUtf8(text, pos));
    }
    return result;
}

} // namespace utf_transcode
