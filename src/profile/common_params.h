#pragma once

#include <cstdint>
#include <string>

// The basic settings of a profile. Text fields hold UTF-8 bytes.
struct CommonParams {
    std::string name = "default";
    std::string description;
    bool enableAudio = true;
    bool enableVideo = true;
    std::string audioEncoder = "AAC";
    std::string videoEncoder = "H264";
    std::int32_t width = 0;
    std::int32_t height = 0;
    double framerate = 0.0;
    bool framerateDefault = true; // the frame rate follows the input
    bool sizeDefault = true;      // the picture size follows the input

    bool operator==(const CommonParams&) const = default;
};
