// Loads arbitrary bytes as a profile. Whatever loads must write and read back: the same
// record, the frame rate rounded to 15 significant digits and negative AAC values as
// their defaults; what comes back then saves and loads unchanged. The loaded document
// itself, written back by the XML layer, must read as the very same record.
#include "../tests/support/stored_text.h"
#include "profile/profile_io.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "profile_loader_fuzzer: %s\n", what);
    std::abort();
}

// 15 significant digits put the rounded value within 5e-15 of the leading digit; the
// smallest subnormals carry fewer digits than that, so allow one of their steps.
bool CloseEnough(double rounded, double read) {
    const double bound =
        std::max(5e-14 * std::abs(read), std::numeric_limits<double>::denorm_min());
    return std::abs(rounded - read) <= bound;
}

// Every integer is written as the unsigned number of its bits, and the AAC values are
// read back as signed numbers, so a negative one does not convert; characters XML
// forbids are stored as U+FFFD.
ProfileSettings AfterRoundTrip(ProfileSettings read) {
    for (std::string* text : {&read.common.name, &read.common.description,
                              &read.common.audioEncoder, &read.common.videoEncoder}) {
        *text = test_text::AsStored(*text);
    }
    constexpr std::int32_t AACParams::*kAacFields[] = {&AACParams::mpegVersion,
                                                       &AACParams::objectType,
                                                       &AACParams::outputType, &AACParams::bitrate};
    const AACParams defaults;
    for (const auto field : kAacFields) {
        if (read.aac.*field < 0) {
            read.aac.*field = defaults.*field;
        }
    }
    return read;
}

// Whether bytes load as exactly expected, the frame rate bit for bit.
bool ReadsBackAs(const std::string& bytes, const ProfileSettings& expected) {
    ProfileSettings read;
    return ReadProfileFromMemory(bytes.data(), bytes.size(), read) &&
           std::bit_cast<std::uint64_t>(read.common.framerate) ==
               std::bit_cast<std::uint64_t>(expected.common.framerate) &&
           read == expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ProfileSettings first;
    if (!ReadProfileFromMemory(data, size, first)) {
        return 0;
    }
    if (!std::isfinite(first.common.framerate)) {
        Fail("a file gave a frame rate that is not finite");
    }
    const std::string once = SerializeProfile(first);
    ProfileSettings second;
    if (!ReadProfileFromMemory(once.data(), once.size(), second)) {
        Fail("a saved profile does not load");
    }
    if (!CloseEnough(second.common.framerate, first.common.framerate)) {
        Fail("the frame rate moved by more than its rounding");
    }
    ProfileSettings comparable = second;
    comparable.common.framerate = first.common.framerate;
    if (!(comparable == AfterRoundTrip(first))) {
        Fail("a saved profile reads back different");
    }
    // What came back is written and read back exactly, bit for bit.
    if (!ReadsBackAs(SerializeProfile(second), second)) {
        Fail("a second round trip changed the record");
    }
    return 0;
}
