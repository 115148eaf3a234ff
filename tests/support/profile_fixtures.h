#pragma once

#include "profile/profile_settings.h"

// The record that tests/data/profile_full.epfx holds: every field away from its default,
// and every value distinct enough that each element's text occurs once in the file.
inline ProfileSettings FullProfile() {
    ProfileSettings p;
    p.common.name = "Full \xE9\x85\x8D\xE7\xBD\xAE"; // "Full 配置"
    p.common.description = "All fields set";
    p.common.enableAudio = false;
    p.common.enableVideo = true;
    p.common.audioEncoder = "MP3";
    p.common.videoEncoder = "H264";
    p.common.width = 640;
    p.common.height = 480;
    p.common.framerate = 29.97;
    p.common.framerateDefault = false;
    p.common.sizeDefault = true;
    p.h264.rcMode = 4;
    p.h264.bitrate = 1500;
    p.h264.qpConstant = 30;
    p.h264.maxKeyInt = 120;
    p.h264.bPreset = true;
    p.h264.preset = 3;
    p.h264.profile = 2;
    p.h264.tune = 7;
    p.aac.mpegVersion = 1;
    p.aac.objectType = 2;
    p.aac.outputType = 1;
    p.aac.bitrate = 96000;
    return p;
}

// A record unlike both the defaults and FullProfile, to show a refused load left the
// target alone.
inline ProfileSettings SentinelProfile() {
    ProfileSettings p;
    p.common.name = "sentinel";
    p.common.width = 123;
    p.common.framerate = 12.5;
    p.h264.tune = 1;
    p.aac.bitrate = 64000;
    return p;
}
