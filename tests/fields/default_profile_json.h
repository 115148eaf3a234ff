#pragma once

#include <string_view>

// What `show` prints for a profile holding the defaults.
inline constexpr std::string_view kDefaultProfileJson = R"({
  "common": {
    "name": "default",
    "description": "",
    "enableAudio": true,
    "enableVideo": true,
    "audioEncoder": "AAC",
    "videoEncoder": "H264",
    "width": 0,
    "height": 0,
    "framerate": 0,
    "framerateDefault": true,
    "sizeDefault": true
  },
  "aac": {
    "mpegVersion": 0,
    "objectType": 1,
    "outputType": 0,
    "bitrate": 128000
  },
  "h264": {
    "rcMode": 2,
    "bitrate": 1000,
    "qpConstant": 23,
    "maxKeyInt": 250,
    "bPreset": false,
    "preset": 5,
    "profile": 4,
    "tune": 8
  }
}
)";
