/*
 * Turns warnings about profile values, held as a code plus data, into English lines. WarningFor
 * and UnitSlipWarning build a FieldWarning, which carries the field's table row, the code, the
 * value and any extra words, but no finished sentence. WarningText uses the code as an index into
 * the constant wording table and passes the row's text to FillWarningWording, which puts in the
 * field name, the value and the words. That filler takes the wording and the name from its caller,
 * so another table of wordings can go through it as well. Apart from the constant table, the
 * functions share no state.
 */
#include "fields/field_warning.h"

#include "fields/field_text.h"

#include <array>
#include <utility>

namespace {

// In the order of WarningCode, which the static_assert below holds to.
constexpr std::array kEnglish{
    WarningWording{WarningCode::OutsideRange, "{key} {value} is outside {0}–{1}"},
    WarningWording{WarningCode::NotOneOfNames, "{key} {value} is not one of {0}"},
    WarningWording{WarningCode::Negative, "{key} {value} is negative"},
    WarningWording{WarningCode::NotPositiveFrameRate, "{key} {value} is not a positive frame rate"},
    WarningWording{WarningCode::NotListedBitrate,
                   "{key} {value} is not one of the {0} listed bitrates"},
    WarningWording{WarningCode::NotRateControlMode,
                   "{key} {value} is not a rate-control mode ({0})"},
    WarningWording{WarningCode::UnreadText,
                   "{key} {0} in the file does not read as {1}; taken as {value}"},
    WarningWording{WarningCode::OddPictureSize,
                   "{key} {value} is odd; H264 in 4:2:0 (-pix_fmt yuv420p) refuses it: use an even "
                   "size such as {0}"},
    WarningWording{WarningCode::KeyframeEveryFrame,
                   "{key} {value} makes every frame a keyframe (x264 -g 0 encodes intra only, "
                   "a far larger file at the same quality)"},
    WarningWording{WarningCode::UnitSlip,
                   "{key} {value} is below {0} {1}; written as given (for {value} k{1} give {2})"},
    WarningWording{WarningCode::FfmpegNoVideoEncoder,
                   "{key} {value} has no FFmpeg encoder; video options left out"},
    WarningWording{WarningCode::FfmpegNoAudioEncoder,
                   "{key} {value} has no FFmpeg encoder; audio options left out"},
    WarningWording{WarningCode::FfmpegNoRateControl,
                   "{key} {value} is not a rate-control mode; rate control left to the encoder"},
    WarningWording{WarningCode::FfmpegNotBitrate, "{key} {value} is not a bitrate; {0} left out"},
    WarningWording{WarningCode::FfmpegNegative, "{key} {value} is negative; {0} left out"},
    WarningWording{WarningCode::FfmpegOutsideListOf,
                   "{key} {value} is outside the list of {0}; {1} left out"},
    WarningWording{WarningCode::FfmpegOutsideList,
                   "{key} {value} is outside the list; {0} left out"},
    WarningWording{WarningCode::FfmpegNotPictureSize,
                   "{key} {value} is not a picture size; {0} left out"},
    WarningWording{WarningCode::FfmpegNotFrameRate,
                   "{key} {value} is not a frame rate; {0} left out"},
    WarningWording{WarningCode::FfmpegNoAacProfile,
                   "{0} AAC {1} has no profile in FFmpeg's aac encoder; -profile:a left out"},
    WarningWording{WarningCode::FfmpegMarkedMpeg4,
                   "{0} AAC {1}: FFmpeg keeps to its tools but marks the stream as MPEG-4 AAC"},
    WarningWording{WarningCode::FfmpegOutputFormatToContainer,
                   "{key} {value} is outside the list; the output format is left to the container"},
    WarningWording{WarningCode::FfmpegNeedsAudioOnly,
                   "{key} {value} ({0}) needs an audio-only output; -f {1} left out while video is "
                   "enabled"},
    WarningWording{WarningCode::HandBrakeNoRateControl,
                   "{key} {value} is not a rate-control mode; HandBrake's default quality is used"},
    WarningWording{WarningCode::HandBrakeNotBitrate,
                   "{key} {value} is not a bitrate; HandBrake's default quality is used"},
    WarningWording{WarningCode::HandBrakeNotPictureSize,
                   "{key} {value} is not a picture size; the preset keeps the source's"},
    WarningWording{WarningCode::HandBrakeNotFrameRate,
                   "{key} {value} is not a frame rate; the preset keeps the source's"},
    WarningWording{WarningCode::HandBrakeNoAudioEncoder,
                   "{key} {value} has no HandBrake encoder; the preset uses AAC"},
    WarningWording{WarningCode::HandBrakeAlwaysVideo,
                   "{key} {value} has no HandBrake setting: HandBrake always encodes video"},
    WarningWording{WarningCode::HandBrakeNotH264,
                   "{key} {value} is not H264; the preset uses x264"},
    WarningWording{WarningCode::HandBrakeNoKeyInterval,
                   "{key} {value} is not a keyframe interval; HandBrake's own is used"},
    WarningWording{WarningCode::HandBrakeOutsideList,
                   "{key} {value} is outside the list; HandBrake's default is used"},
    WarningWording{WarningCode::HandBrakeNoUserPreset,
                   "{key} {value} (user define) has no x264 preset; HandBrake's medium is used"},
    WarningWording{WarningCode::HandBrakeNearestRate,
                   "{key} {value} is not one of HandBrake's frame rates; {0} is used"},
    WarningWording{WarningCode::HandBrakeAudioBitrateTooLow,
                   "{key} {value} is not a bitrate HandBrake can hold; its default is used"},
    WarningWording{WarningCode::HandBrakeAudioBitrateRounded,
                   "{key} {value} is not whole kbit/s; HandBrake gets {0} kbit/s"},
    WarningWording{WarningCode::HandBrakeAacObjectType,
                   "{key} {value} has no HandBrake setting: its AAC encoder writes Low Complexity"},
    WarningWording{WarningCode::HandBrakeAacMpegVersion,
                   "{key} {value} has no HandBrake setting: its AAC is marked MPEG-4"},
    WarningWording{
        WarningCode::HandBrakeAacOutputType,
        "{key} {value} has no HandBrake setting: AAC goes into the container without ADTS "
        "headers"},
    WarningWording{WarningCode::HandBrakeNoConstantQuantizer,
                   "{key} {value} (constant quantizer) has no HandBrake mode: constant quality "
                   "held by qpmin={0}:qpmax={0} is used, so I and B frames get {0} too"},
};

// WarningText indexes the table by code without a search, so a row missing or out of place would
// pair a code with another's sentence; here it stops the build instead. The check also pins the
// last row to HandBrakeNoConstantQuantizer, so a code added after that one needs both a row here
// and a change to the last line of InWarningCodeOrder.
static_assert(InWarningCodeOrder(kEnglish));

} // namespace

// The wording with each placeholder filled; an unknown one stays as written.
std::string FillWarningWording(std::string_view wording, const FieldWarning& warning,
                               std::string_view fieldName) {
    std::string text;
    while (!wording.empty()) {
        const std::size_t open = wording.find('{');
        const std::size_t close = wording.find('}', open);
        // With no complete pair of braces left, the rest is plain text and is copied as it stands.
        // A wording without placeholders ends here in the first round, and so does an opening
        // brace that is never closed.
        if (open == std::string_view::npos || close == std::string_view::npos) {
            text += wording;
            break;
        }
        text += wording.substr(0, open);
        // The name is what stands between the braces: for "{key}" at the start, open is 0 and
        // close is 4, so three characters are taken from position 1.
        const std::string_view name = wording.substr(open + 1, close - open - 1);
        if (name == "key") {
            text += fieldName;
        } else if (name == "value") {
            // The value goes in as JSON text, so a string value appears in quotes while a number
            // such as 70 stays bare.
            text += FormatFieldValue(warning.value);
        } else if (name.size() == 1 && name[0] >= '0' &&
                   static_cast<std::size_t>(name[0] - '0') < warning.words.size()) {
            // The digit is an index into words, so a wording may use a word twice or in another
            // order: with the single word "30", "qpmin={0}:qpmax={0}" becomes "qpmin=30:qpmax=30".
            text += warning.words[static_cast<std::size_t>(name[0] - '0')];
        } else {
            // An index past the end of words lands here too: with one word given, "{1}" is printed
            // braces and all rather than read out of bounds. So does "{10}", since an index is a
            // single character.
            text += wording.substr(open, close - open + 1);
        }
        // Dropping everything up to the closing brace shortens the wording each round, so the loop
        // ends. Inserted text goes only to the result and is not scanned again, so a value that
        // itself contains "{0}" is printed unchanged.
        wording.remove_prefix(close + 1);
    }
    return text;
}

// Reads the value out of the profile at the time of the call, so a later change to the profile
// calls for a new warning. The result keeps a pointer to field, which must therefore outlive it; a
// row of a lasting table does, a temporary Element does not.
FieldWarning WarningFor(const profile_format::Element& field, const ProfileSettings& profile,
                        WarningCode code, std::vector<std::string> words) {
    return {&field, code, profile_format::ValueOf(field, profile), std::move(words)};
}

std::optional<FieldWarning> UnitSlipWarning(const profile_format::Element& field,
                                            const profile_format::FieldValue& value) {
    const std::optional<std::int64_t> number = profile_format::IntegerOf(value);
    const profile_format::FieldInfo& info = field.info;
    // A slipBelow of 0 means the field has no such bound, and a value that does not read as an
    // integer cannot be compared. The bound itself is accepted: with 1000, a value of 1000 gives
    // no warning and 999 does.
    if (info.slipBelow == 0 || !number || *number >= info.slipBelow) {
        return std::nullopt;
    }
    // The words follow the order the UnitSlip wording expects: bound, unit, value times 1000. For
    // 128 with a bound of 1000 bit/s the text ends "is below 1000 bit/s; written as given (for 128
    // kbit/s give 128000)". The value is only reported here, not changed.
    return FieldWarning{
        &field,
        WarningCode::UnitSlip,
        value,
        {std::to_string(info.slipBelow), std::string(info.unit), std::to_string(*number * 1000)}};
}

// Needs a warning whose field is set, because the key is read through that pointer; a
// default-constructed FieldWarning holds null there.
std::string WarningText(const FieldWarning& warning) {
    return FillWarningWording(kEnglish[static_cast<std::size_t>(warning.code)].text, warning,
                              warning.field->info.key);
}

// Gives one text per warning in the order received, so a caller can match them by position; an
// empty span gives an empty vector.
std::vector<std::string> WarningTexts(std::span<const FieldWarning> warnings) {
    std::vector<std::string> texts;
    texts.reserve(warnings.size());
    for (const FieldWarning& warning : warnings) {
        texts.push_back(WarningText(warning));
    }
    return texts;
}
