#pragma once

#include "profile/profile_settings.h"

#include <cstddef>
#include <string>

// What a test encode is asked to do: a profile, an input, a length and a container.
struct TestEncodeRequest {
    // The built-in input: FFmpeg's testsrc2 pattern with a sine tone, made while encoding.
    static constexpr int kPatternWidth = 1280;
    static constexpr int kPatternHeight = 720;
    static constexpr int kPatternRate = 25;
    static constexpr int kToneFrequency = 440;
    static constexpr int kToneSampleRate = 48000;

    static constexpr int kDefaultSeconds = 10;
    static constexpr int kMinSeconds = 1;
    static constexpr int kMaxSeconds = 3600;

    ProfileSettings profile;
    // A media file, UTF-8; empty: the built-in pattern and tone.
    std::string inputFile;
    int seconds = kDefaultSeconds;
    // Position in ffmpeg_command::kContainers.
    std::size_t container = 0;
    // Whether the output is measured against the input after the encode.
    bool measureQuality = true;
};
