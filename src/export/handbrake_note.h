#pragma once

#include <string>
#include <string_view>
#include <vector>

// What reading a HandBrake preset says, as codes: a setting dropped or changed on the
// way into a profile, and why a text is no usable preset file. The words are the
// setting's key first where it has one, then the values as the file has them.
enum class HandBrakeNoteCode {
    // Settings dropped or changed; a profile is still made.
    SettingDropped,           // %1 key, %2 value, %3 what is dropped (worded)
    SettingReplaced,          // %1 key, %2 value, %3 what a profile does instead (worded)
    X264OptionDropped,        // %1 key, %2 option, %3 its value
    NotX264,                  // %1 key, %2 encoder
    NotHandBrakeRate,         // %1 key, %2 rate
    SourceRateKept,           // %1 key, %2 mode
    PeakRateMadeConstant,     // %1 key, %2 mode, %3 rate
    VariableRateMadeConstant, // %1 key, %2 mode, %3 rate
    NotBitrate,               // %1 key, %2 value, %3 what a profile takes
    NoBitrate,                // %1 key, %2 what a profile takes
    MoreThanProfileHolds,     // %1 key, %2 value, %3 what a profile takes
    NotQualityType,           // %1 key, %2 type, %3 quantizer
    QualityMadeQuantizer,     // %1 key, %2 quality, %3 quantizer
    OtherQualityScale,        // %1 key, %2 quality, %3 encoder, %4 quantizer
    NoKeyInterval,            // %1 key, %2 option, %3 what a profile takes
    NotX264Preset,            // %1 key, %2 preset
    NotH264Profile,           // %1 key, %2 profile
    TenBitNeedsProfile,       // %1 key, %2 encoder, %3 profile
    ExtraTune,                // %1 key, %2 tune
    PixelShapeKept,           // %1 key, %2 pixel shape
    PixelsMadeSquare,         // %1 key, %2 pixel shape
    LargestSizeMadeFixed,     // %1 key, %2 width, %3 key, %4 height
    AllAudioTracks,           // %1 key, %2 behaviour
    ExtraAudioTracks,         // %1 key, %2 how many tracks
    NotAacOrMp3,              // %1 key, %2 encoder
    // Why there is no profile.
    WrongType,           // %1 preset name, %2 key, %3 kind expected (worded), %4 value
    UnstorableText,      // %1 preset name quoted, %2 key
    DuplicateKey,        // %1 preset name, %2 key quoted
    NotObjects,          // %1 preset name, %2 key, %3 entry
    NotJson,             // %1 why the JSON reader refused the text
    NoPresetListOrName,  // %1, %2 the keys
    ListWithoutPreset,   //
    PresetListEmpty,     // %1 key
    SeveralPresets,      // %1 how many, %2 their names quoted
    NoPresetNamed,       // %1 name, %2 the names quoted
    SeveralPresetsNamed, // %1 how many, %2 name, %3 their folder paths quoted
};

// One word of a note: text from the file or a number, placed as written, or a text of
// the catalogue (marked QT_TRANSLATE_NOOP), given in the chosen language.
struct HandBrakeWord {
    std::string text;
    bool worded = false;

    bool operator==(const HandBrakeWord&) const = default;
};

struct HandBrakeNote {
    HandBrakeNoteCode code = HandBrakeNoteCode::SettingDropped;
    std::vector<HandBrakeWord> words;

    bool operator==(const HandBrakeNote&) const = default;
};

// The note in the language CWords has chosen: the window's, or English for
// calvaro-profile, e.g. "PictureCropMode 0: cropping dropped".
std::string HandBrakeNoteText(const HandBrakeNote& note);
