/*
 * Renders an encode report in English twice over: as an aligned text table with a closing summary,
 * and as a JSON tree. Both walk the report's rows and then its notes, taking their wording from
 * constant tables that pair each enumerator with a JSON key and an English text. The table gets
 * its cells from the small text functions for asked, got and miss, calling them once to measure
 * columns and again to print. JSON keeps the raw values instead, with null for empty texts and
 * infinite decibels, and it alone carries the quality measurements. Nothing is kept between calls.
 */
#include "encode/encode_report_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace encode_report_text {

namespace {

struct FactWords {
    EncodeFact fact;
    std::string_view key;  // the JSON form's name
    std::string_view name; // the table's
};

// Found by search on the fact, so the order here is free, but every EncodeFact needs an entry. The
// array's size must grow along with the enum.
constexpr std::array<FactWords, 24> kFacts{{
    {EncodeFact::Container, "container", "container"},
    {EncodeFact::VideoCodec, "video_codec", "video codec"},
    {EncodeFact::H264Profile, "h264_profile", "H264 profile"},
    {EncodeFact::PixelFormat, "pixel_format", "pixel format"},
    {EncodeFact::BitDepth, "bit_depth", "bit depth"},
    {EncodeFact::Chroma, "chroma", "chroma subsampling"},
    {EncodeFact::Size, "size", "size"},
    {EncodeFact::DisplayAspect, "display_aspect", "display aspect"},
    {EncodeFact::SampleAspect, "sample_aspect", "pixel aspect"},
    {EncodeFact::FrameRate, "frame_rate", "frame rate"},
    {EncodeFact::FrameCount, "frame_count", "frames"},
    {EncodeFact::KeyframeGap, "keyframe_gap", "largest keyframe gap"},
    {EncodeFact::VideoBitrate, "video_bitrate", "video bitrate"},
    {EncodeFact::AudioCodec, "audio_codec", "audio codec"},
    {EncodeFact::AacProfile, "aac_profile", "AAC profile"},
    {EncodeFact::AudioBitrate, "audio_bitrate", "audio bitrate"},
    {EncodeFact::SampleRate, "sample_rate", "sample rate"},
    {EncodeFact::Channels, "channels", "channels"},
    {EncodeFact::FileSize, "file_size", "file size"},
    {EncodeFact::SsimAll, "ssim_all", "SSIM (All)"},
    {EncodeFact::SsimDb, "ssim_db", "SSIM (dB)"},
    {EncodeFact::PsnrY, "psnr_y", "PSNR (Y, dB)"},
    {EncodeFact::PsnrAverage, "psnr_average", "PSNR (average, dB)"},
    {EncodeFact::QualityScaledBack, "quality_scaled_back",
     "compared at the input's size (the output scaled back)"},
}};

// Precondition: the fact has an entry in kFacts, because the search result is dereferenced
// untested. The reference points into a constant of static lifetime, so views taken from it stay
// valid after the call.
const FactWords& WordsOf(EncodeFact fact) {
    return *std::find_if(kFacts.begin(), kFacts.end(),
                         [fact](const FactWords& words) { return words.fact == fact; });
}

// Indexed by the numeric value of EncodeRow::Asked, so the order must follow that enum exactly:
// Value is 1 and gives "profile", FromInput is 2 and gives "input". An enumerator inserted in the
// middle needs its text at the same place.
constexpr std::array<std::string_view, 7> kAskedFrom{
    "nothing", "profile", "input", "no_stream", "input_has_none", "not_judged", "not_mapped"};

struct NoteWords {
    EncodeNote::Kind kind;
    std::string_view key;  // the JSON form's name
    std::string_view text; // %1 the note's from, %2 its to
};
// A text may leave out a mark: only Stretched and VariableRateInput use %2, and for the other two
// kinds the note's second value appears in JSON alone.
constexpr std::array<NoteWords, 4> kNotes{{
    {EncodeNote::Kind::Stretched, "stretched",
     "warning: the picture is stretched: the input is %1, the output %2"},
    {EncodeNote::Kind::VariableRateInput, "variable_rate_input",
     "note: the input has a variable frame rate (nominal %1, average %2); the frames asked "
     "are those a constant-rate output of that length holds"},
    {EncodeNote::Kind::VideoNotMapped, "video_not_mapped",
     "warning: the export has no encoder for the video codec %1; FFmpeg chose one itself, "
     "and what the profile asks of it is not judged"},
    {EncodeNote::Kind::AudioNotMapped, "audio_not_mapped",
     "warning: the export has no encoder for the audio codec %1; FFmpeg chose one itself, "
     "and what the profile asks of it is not judged"},
}};

// Same precondition as for facts: each note kind must be in kNotes.
const NoteWords& WordsOf(EncodeNote::Kind kind) {
    return *std::find_if(kNotes.begin(), kNotes.end(),
                         [kind](const NoteWords& words) { return words.kind == kind; });
}
// Indexed by the numeric value of EncodeRow::Unit, so it must keep that enum's order; PerSecond,
// the last, is "fps".
constexpr std::array<std::string_view, 4> kUnits{"none", "percent", "frames", "fps"};

// Columns are counted in characters, not bytes ("≤" is three bytes, one column).
std::size_t Columns(std::string_view text) {
    // UTF-8 continuation bytes have 10 as their top two bits; skipping them leaves one count per
    // character. Of the three bytes E2 89 A4 in "≤", only E2 is counted.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;
    }));
}

void AppendPadded(std::string& line, std::string_view text, std::size_t width) {
    line += text;
    // Two spaces always part the columns. With width 10, "size" gets 6 + 2 = 8 spaces; a text
    // wider than its column gets just the 2, since the min keeps the unsigned subtraction from
    // wrapping round.
    line.append(width - std::min(width, Columns(text)) + 2, ' ');
}

// The format must take exactly one double. The sign is dropped because the caller's words carry
// it: -12.34 percent becomes "12.3 % below". Output longer than the buffer would be cut, not
// overrun.
std::string Amount(const char* format, double amount) {
    char text[64];
    std::snprintf(text, sizeof text, format, std::abs(amount));
    return text;
}

} // namespace

// Decibels as numbers; identical frames (FFmpeg's "inf") as null, which JSON has for it.
JsonValue QualityJson(const EncodeQuality& quality) {
    // JSON has no notation for infinity, so such a value must not reach Real.
    const auto decibels = [](double value) {
        return std::isinf(value) ? JsonValue{} : JsonValue::Real(value);
    };
    JsonValue json;
    json.kind = JsonValue::Kind::Object;
    json.Set("ssim_all", JsonValue::Real(quality.ssimAll));
    json.Set("ssim_db", decibels(quality.ssimDb));
    json.Set("psnr_y_db", decibels(quality.psnrY));
    json.Set("psnr_average_db", decibels(quality.psnrAverage));
    json.Set("compared_width", JsonValue::Integer(quality.width));
    json.Set("compared_height", JsonValue::Integer(quality.height));
    json.Set("scaled_back", JsonValue::Bool(quality.scaledBack));
    return json;
}

std::string_view FactName(EncodeFact fact) {
    return WordsOf(fact).name;
}

std::string AskedText(const EncodeRow& row) {
    switch (row.asked) {
    case EncodeRow::Asked::Nothing:
        return "-";
    case EncodeRow::Asked::Value:
        return row.askedValue;
    case EncodeRow::Asked::FromInput:
        return row.askedValue + " (as input)";
    case EncodeRow::Asked::NoStream:
        return "no stream";
    case EncodeRow::Asked::InputHasNone:
        return "none in the input";
    case EncodeRow::Asked::NotJudged:
        return "not judged";
    case EncodeRow::Asked::NotMapped:
        return row.askedValue + " (not passed to the encoder)";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers that warn
    // about unhandled enumerators can point here when one is added.
    return {};
}

std::string NoteText(const EncodeNote& note) {
    std::string text(WordsOf(note.kind).text);
    // Pointers to the note's strings spare copying them. Each mark is replaced once, at its first
    // occurrence, and a text without the mark is left alone. A stretched note from "16:9" to "4:3"
    // reads "the input is 16:9, the output 4:3".
    for (const auto& [mark, value] : {std::pair{"%1", &note.from}, std::pair{"%2", &note.to}}) {
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            // The 2 is the length of a mark.
            text.replace(at, 2, *value);
        }
    }
    return text;
}

std::string GotText(const EncodeRow& row) {
    if (!row.got.empty()) {
        return row.got;
    }
    // An empty value means a missing stream only for the two codec facts; on other rows, such as a
    // bitrate, it shows as a dash.
    return IsStreamCodec(row.fact) ? "no stream" : "-";
}

// Empty when there is nothing to report, which Table relies on to end the line after the got
// column.
std::string MissText(const EncodeRow& row) {
    // Comes before the test for a miss, since an unmapped row has none and would otherwise look as
    // if it had been met.
    if (IsNotMapped(row)) {
        return "not judged";
    }
    if (!row.miss) {
        return {};
    }
    const double amount = row.miss->amount;
    switch (row.miss->unit) {
    case EncodeRow::Unit::None:
        return "differs";
    case EncodeRow::Unit::Percent:
        return Amount(amount < 0 ? "%.1f %% below" : "%.1f %% above", amount);
    case EncodeRow::Unit::Frames:
        return Amount(amount < 0 ? "%.0f frames fewer" : "%.0f frames more", amount);
    case EncodeRow::Unit::PerSecond:
        return Amount(amount < 0 ? "%.3g fps slower" : "%.3g fps faster", amount);
    }
    return {};
}

std::string Table(const EncodeReport& report) {
    // Starts from the headings' own widths, so a report with short values or no rows still lines
    // up under them. The cells are measured through the same functions that print them below.
    std::array<std::size_t, 3> widths{Columns("what"), Columns("asked"), Columns("got")};
    for (const EncodeRow& row : report.rows) {
        widths[0] = std::max(widths[0], Columns(FactName(row.fact)));
        widths[1] = std::max(widths[1], Columns(AskedText(row)));
        widths[2] = std::max(widths[2], Columns(GotText(row)));
    }
    const auto line = [&](std::string_view mark, std::string_view fact, std::string_view asked,
                          std::string_view got, std::string_view miss) {
        std::string text(mark);
        AppendPadded(text, fact, widths[0]);
        AppendPadded(text, asked, widths[1]);
        // Without a miss, got ends the line unpadded, leaving no trailing spaces.
        if (miss.empty()) {
            text += got;
        } else {
            AppendPadded(text, got, widths[2]);
            text += miss;
        }
        return text + "\n";
    };
    std::string table = line("  ", "what", "asked", "got", "");
    // Views suffice here: FactName returns text from the constant table, which outlives both
    // lists.
    std::vector<std::string_view> missed;
    std::vector<std::string_view> unjudged;
    for (const EncodeRow& row : report.rows) {
        const std::string miss = MissText(row);
        // "!" marks a missed row, "?" one that could not be judged; each mark is two columns wide,
        // like the blank one, to keep the facts aligned.
        table += line(row.miss           ? "! "
                      : IsNotMapped(row) ? "? "
                                         : "  ",
                      FactName(row.fact), AskedText(row), GotText(row), miss);
        if (row.miss) {
            missed.push_back(FactName(row.fact));
        } else if (IsNotMapped(row)) {
            unjudged.push_back(FactName(row.fact));
        }
    }
    // Completes a line already begun with a count and a colon, as in "2 of 19 rows missed: size,
    // frame rate".
    const auto list = [&table](const std::vector<std::string_view>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            table += (i == 0 ? " " : ", ") + std::string(names[i]);
        }
        table += "\n";
    };
    // Also printed for a report without rows. Rows that ask nothing or are not judged by design do
    // not prevent it.
    if (missed.empty() && unjudged.empty()) {
        table += "every row got what it asked\n";
    }
    if (!missed.empty()) {
        // The total counts all rows, including those that asked nothing.
        table += std::to_string(missed.size()) + " of " + std::to_string(report.rows.size()) +
                 " rows missed:";
        list(missed);
    }
    if (!unjudged.empty()) {
        table += std::to_string(unjudged.size()) + " of " + std::to_string(report.rows.size()) +
                 " rows not judged:";
        list(unjudged);
    }
    for (const EncodeNote& note : report.notes) {
        table += NoteText(note) + "\n";
    }
    return table;
}

JsonValue Json(const EncodeReport& report) {
    const auto object = [] {
        JsonValue value;
        value.kind = JsonValue::Kind::Object;
        return value;
    };
    // Null tells a reader there is no value, where the table would show a dash or words.
    const auto textOrNull = [](const std::string& text) {
        return text.empty() ? JsonValue{} : JsonValue::String(text);
    };
    JsonValue rows = JsonValue::Array();
    for (const EncodeRow& row : report.rows) {
        JsonValue item = object();
        item.Set("fact", JsonValue::String(std::string(WordsOf(row.fact).key)));
        item.Set("asked_from",
                 JsonValue::String(std::string(kAskedFrom[static_cast<std::size_t>(row.asked)])));
        item.Set("asked", textOrNull(row.askedValue));
        item.Set("got", textOrNull(row.got));
        item.Set("missed", JsonValue::Bool(row.miss.has_value()));
        if (row.miss) {
            JsonValue miss = object();
            miss.Set("unit", JsonValue::String(
                                 std::string(kUnits[static_cast<std::size_t>(row.miss->unit)])));
            // Keeps its sign, unlike the table's text: 12.34 percent below is -12.34 here.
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
        item.Set("kind", JsonValue::String(std::string(WordsOf(note.kind).key)));
        item.Set("from", textOrNull(note.from));
        item.Set("to", textOrNull(note.to));
        item.Set("text", JsonValue::String(NoteText(note)));
        notes.items.push_back(std::move(item));
    }
    // The key is left out when there are no notes, so readers must treat it as optional; the same
    // goes for "quality" when nothing was measured.
    if (!report.notes.empty()) {
        root.Set("notes", std::move(notes));
    }
    if (report.quality) {
        root.Set("quality", QualityJson(*report.quality));
    }
    return root;
}

} // namespace encode_report_text
