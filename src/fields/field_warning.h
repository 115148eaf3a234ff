#pragma once

#include "profile/profile_format.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Everything the program warns about a value of a profile, as codes: the strict check,
// a value written in an unlikely unit, and what FFmpeg and HandBrake cannot take.
enum class WarningCode {
    // Values the editor's pages cannot show or would correct.
    OutsideRange,  // {0}–{1}
    NotOneOfNames, // {0}: the names, quoted
    Negative,
    NotPositiveFrameRate,
    NotListedBitrate,   // {0}: how many are listed
    NotRateControlMode, // {0}: the modes, "2 ABR, 0 CQP, 4 CBR"
    UnreadText,         // {0}: the file's text, quoted, {1}: what it should be (a text of ours)
    // Values the encoder refuses or takes otherwise than a person expects.
    OddPictureSize, // {0}: the even sizes beside it
    KeyframeEveryFrame,
    // A value written as given although almost surely in the wrong unit.
    UnitSlip, // {0}: the bound, {1}: the unit, {2}: the value in the unit
    // FFmpeg options; {0} an option left out where the text has it.
    FfmpegNoVideoEncoder,
    FfmpegNoAudioEncoder,
    FfmpegNoRateControl,
    FfmpegNotBitrate,
    FfmpegNegative,
    FfmpegOutsideListOf, // {0}: the list's size, {1}: the option
    FfmpegOutsideList,
    FfmpegNotPictureSize,
    FfmpegNotFrameRate,
    FfmpegNoAacProfile, // {0}: the MPEG version, {1}: the object type
    FfmpegMarkedMpeg4,  // likewise
    FfmpegOutputFormatToContainer,
    FfmpegNeedsAudioOnly, // {0}: the output type, {1}: the format
    // HandBrake presets.
    HandBrakeNoRateControl,
    HandBrakeNotBitrate,
    HandBrakeNotPictureSize,
    HandBrakeNotFrameRate,
    HandBrakeNoAudioEncoder,
    HandBrakeAlwaysVideo,
    HandBrakeNotH264,
    HandBrakeNoKeyInterval,
    HandBrakeOutsideList,
    HandBrakeNoUserPreset,
    HandBrakeNearestRate, // {0}: the rate used
    HandBrakeAudioBitrateTooLow,
    HandBrakeAudioBitrateRounded, // {0}: kbit/s
    HandBrakeAacObjectType,
    HandBrakeAacMpegVersion,
    HandBrakeAacOutputType,
    HandBrakeNoConstantQuantizer, // {0}: the quantizer every frame gets
};

// One warning: the field it concerns (its row of the field table, so a reader can name
// the page and control too), what is wrong, the field's value, and the words the text
// needs besides (numbers, option and entry names; never a sentence of its own).
struct FieldWarning {
    const profile_format::Element* field = nullptr;
    WarningCode code = WarningCode::OutsideRange;
    profile_format::FieldValue value;
    std::vector<std::string> words;
};

// The warning for field's value in profile.
FieldWarning WarningFor(const profile_format::Element& field, const ProfileSettings& profile,
                        WarningCode code, std::vector<std::string> words = {});

// "aac.bitrate 128 is below 1000 bit/s; …" for a value that fits the field but is
// almost surely given in the wrong unit.
std::optional<FieldWarning> UnitSlipWarning(const profile_format::Element& field,
                                            const profile_format::FieldValue& value);

// The warning as the command-line tool prints it after "warning: ", in the language the
// words are chosen in (the tool chooses English): "h264.qpConstant 70 is outside 0–69".
std::string WarningText(const FieldWarning& warning);
std::vector<std::string> WarningTexts(std::span<const FieldWarning> warnings);
