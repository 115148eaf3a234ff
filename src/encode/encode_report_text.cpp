/*
 * Renders a finished report in two forms: an aligned text table for people and a JSON value for
 * programs. Both walk the same rows and notes. The table takes its words from encode_report_words,
 * while the JSON takes fixed keys from the tables here, except that a note's text is worded as in
 * the table. Those key tables are indexed by enum value, so each has to keep its enum's order.
 * Nothing is judged here; misses and the overall verdict come from the report.
 */
#include "encode/encode_report_text.h"

#include "encode/encode_report_words.h"
#include "words/words.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace encode_report_text {

namespace {

// The JSON form's names, which are data, not words: they stay whatever the language.
struct FactKey {
    EncodeFact fact;
    std::string_view key;
};
constexpr std::array<FactKey, 24> kFacts{{
    {EncodeFact::Container, "container"},
    {EncodeFact::VideoCodec, "video_codec"},
    {EncodeFact::H264Profile, "h264_profile"},
    {EncodeFact::PixelFormat, "pixel_format"},
    {EncodeFact::BitDepth, "bit_depth"},
    {EncodeFact::Chroma, "chroma"},
    {EncodeFact::Size, "size"},
    {EncodeFact::DisplayAspect, "display_aspect"},
    {EncodeFact::SampleAspect, "sample_aspect"},
    {EncodeFact::FrameRate, "frame_rate"},
    {EncodeFact::FrameCount, "frame_count"},
    {EncodeFact::KeyframeGap, "keyframe_gap"},
    {EncodeFact::VideoBitrate, "video_bitrate"},
    {EncodeFact::AudioCodec, "audio_codec"},
    {EncodeFact::AacProfile, "aac_profile"},
    {EncodeFact::AudioBitrate, "audio_bitrate"},
    {EncodeFact::SampleRate, "sample_rate"},
    {EncodeFact::Channels, "channels"},
    {EncodeFact::FileSize, "file_size"},
    {EncodeFact::SsimAll, "ssim_all"},
    {EncodeFact::SsimDb, "ssim_db"},
    {EncodeFact::PsnrY, "psnr_y"},
    {EncodeFact::PsnrAverage, "psnr_average"},
    {EncodeFact::QualityScaledBack, "quality_scaled_back"},
}};
// KeyOf indexes by the enum's value without a search, so an entry out of place would label a fact
// with another's key. A new fact needs its entry at the same position as in the enum.
static_assert(InCodeOrder(kFacts, &FactKey::fact, EncodeFact::QualityScaledBack));

std::string_view KeyOf(EncodeFact fact) {
    return kFacts[static_cast<std::size_t>(fact)].key;
}

// Indexed by EncodeRow::Asked in Json, so the texts follow that enum's order; "profile" stands for
// Value and "input" for FromInput.
constexpr std::array<std::string_view, 7> kAskedFrom{
    "nothing", "profile", "input", "no_stream", "input_has_none", "not_judged", "not_mapped"};

// A note's name in the JSON form, and how the tool marks its line, as it marks its other
// warnings.
struct NoteMark {
    EncodeNote::Kind kind;
    std::string_view key;
    std::string_view severity;
};
constexpr std::array<NoteMark, 4> kNotes{{
    {EncodeNote::Kind::Stretched, "stretched", "warning"},
    {EncodeNote::Kind::VariableRateInput, "variable_rate_input", "note"},
    {EncodeNote::Kind::VideoNotMapped, "video_not_mapped", "warning"},
    {EncodeNote::Kind::AudioNotMapped, "audio_not_mapped", "warning"},
}};
static_assert(InCodeOrder(kNotes, &NoteMark::kind, EncodeNote::Kind::AudioNotMapped));

const NoteMark& MarkOf(EncodeNote::Kind kind) {
    return kNotes[static_cast<std::size_t>(kind)];
}
// Indexed by EncodeRow::Unit, in its order; the last one, "fps", is PerSecond.
constexpr std::array<std::string_view, 4> kUnits{"none", "percent", "frames", "fps"};

// toStdString gives UTF-8, the encoding Columns counts on.
std::string Utf8(const QString& text) {
    return text.toStdString();
}

// "warning: the picture is stretched: …".
std::string NoteLine(const EncodeNote& note) {
    return std::string(MarkOf(note.kind).severity) + ": " +
           Utf8(encode_report_words::NoteText(note));
}

// Columns are counted in characters, not bytes ("≤" is three bytes, one column).
std::size_t Columns(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // In UTF-8 each byte after a character's first has the bit pattern 10xxxxxx; leaving those
        // out counts characters. "≤ 50" has six bytes, two of them such bytes, so it takes four
        // columns.
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    // The min keeps the unsigned subtraction from wrapping when the text is wider than the column.
    // Two spaces always follow as the gap: "Main" in a column of 8 gets 4 + 2.
    line.append(width - std::min(width, Columns(text)) + 2, ' ');
}

} // namespace

// Decibels as numbers; identical frames (FFmpeg's "inf") as null, which JSON has for it.
JsonValue QualityJson(const EncodeQuality& quality) {
    const auto decibels = [](double value) {
        return std::isinf(value) ? JsonValue{} : JsonValue::Real(value);
    };
    JsonValue json;
    json.kind = JsonValue::Kind::Object;
    // This one is a ratio from 0 to 1, not decibels, so it needs no test for infinity.
    json.Set("ssim_all", JsonValue::Real(quality.ssimAll));
    json.Set("ssim_db", decibels(quality.ssimDb));
    json.Set("psnr_y_db", decibels(quality.psnrY));
    json.Set("psnr_average_db", decibels(quality.psnrAverage));
    json.Set("compared_width", JsonValue::Integer(quality.width));
    json.Set("compared_height", JsonValue::Integer(quality.height));
    json.Set("scaled_back", JsonValue::Bool(quality.scaledBack));
    return json;
}

std::string Table(const EncodeReport& report) {
    struct Line {
        std::string_view mark;
        std::string fact;
        std::string asked;
        std::string got;
        std::string miss; // only for a row that missed or was not judged
    };
    const std::array<QString, 3> headings = encode_report_words::TableHeadings();
    // The headings go in as the first line, so they take part in the widths and are padded like
    // any row. The two-blank mark matches the width of "! " and "? ".
    std::vector<Line> lines{{"  ", Utf8(headings[0]), Utf8(headings[1]), Utf8(headings[2]), {}}};
    for (const EncodeRow& row : report.rows) {
        const bool verdict = row.miss || IsNotMapped(row);
        // A miss takes precedence over the unmapped mark. Both kinds get a text in the last
        // column, the others an empty one.
        lines.push_back({row.miss           ? "! "
                         : IsNotMapped(row) ? "? "
                                            : "  ",
                         Utf8(encode_report_words::FactName(row.fact)),
                         Utf8(encode_report_words::AskedText(row)),
                         Utf8(encode_report_words::GotText(row)),
                         verdict ? Utf8(encode_report_words::MissText(row)) : std::string()});
    }
    // All widths have to be known before the first line is written, hence one pass to measure and
    // a second to print.
    std::array<std::size_t, 3> widths{};
    for (const Line& line : lines) {
        widths[0] = std::max(widths[0], Columns(line.fact));
        widths[1] = std::max(widths[1], Columns(line.asked));
        widths[2] = std::max(widths[2], Columns(line.got));
    }
    std::string table;
    for (const Line& line : lines) {
        table += line.mark;
        AppendPadded(table, line.fact, widths[0]);
        AppendPadded(table, line.asked, widths[1]);
        // Without a text to follow, the got column is the last and is left unpadded, so the line
        // has no trailing blanks.
        if (line.miss.empty()) {
            table += line.got;
        } else {
            AppendPadded(table, line.got, widths[2]);
            table += line.miss;
        }
        table += '\n';
    }
    for (const QString& line : encode_report_words::TableSummary(report)) {
        table += Utf8(line) + '\n';
    }
    for (const EncodeNote& note : report.notes) {
        table += NoteLine(note) + '\n';
    }
    return table;
}

JsonValue Json(const EncodeReport& report) {
    const auto object = [] {
        JsonValue value;
        value.kind = JsonValue::Kind::Object;
        return value;
    };
    // An absent value becomes null, so a reader of the JSON can tell it from a text.
    const auto textOrNull = [](const std::string& text) {
        return text.empty() ? JsonValue{} : JsonValue::String(text);
    };
    JsonValue rows = JsonValue::Array();
    for (const EncodeRow& row : report.rows) {
        JsonValue item = object();
        item.Set("fact", JsonValue::String(std::string(KeyOf(row.fact))));
        item.Set("asked_from",
                 JsonValue::String(std::string(kAskedFrom[static_cast<std::size_t>(row.asked)])));
        item.Set("asked", textOrNull(row.askedValue));
        item.Set("got", textOrNull(row.got));
        // An unmapped row is not a miss: it has "missed" false and "asked_from" "not_mapped", yet
        // it makes "ok" false. Readers should not work out "ok" from the "missed" flags alone.
        item.Set("missed", JsonValue::Bool(row.miss.has_value()));
        // The "miss" object is there only for a missed row. With the unit "none" its amount is
        // just the default and carries no distance.
        if (row.miss) {
            JsonValue miss = object();
            miss.Set("unit", JsonValue::String(
                                 std::string(kUnits[static_cast<std::size_t>(row.miss->unit)])));
            miss.Set("amount", JsonValue::Real(row.miss->amount));
            item.Set("miss", std::move(miss));
        }
        rows.items.push_back(std::move(item));
    }
    JsonValue root = object();
    root.Set("ok", JsonValue::Bool(report.AllGot()));
    root.Set("rows", std::move(rows));
    JsonValue notes = JsonValue::Array();
    for (const EncodeNote& note : report.notes) {
        JsonValue item = object();
        item.Set("kind", JsonValue::String(std::string(MarkOf(note.kind).key)));
        item.Set("from", textOrNull(note.from));
        item.Set("to", textOrNull(note.to));
        // The same line the table prints, severity included, so its wording follows the chosen
        // language; "kind" is the part to match on.
        item.Set("text", JsonValue::String(NoteLine(note)));
        notes.items.push_back(std::move(item));
    }
    // "notes" and "quality" are left out when there is nothing to tell, while "ok" and "rows" are
    // set in every report.
    if (!report.notes.empty()) {
        root.Set("notes", std::move(notes));
    }
    if (report.quality) {
        root.Set("quality", QualityJson(*report.quality));
    }
    return root;
}

} // namespace encode_report_text
