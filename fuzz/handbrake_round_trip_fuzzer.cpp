// Feeds arbitrary bytes to the HandBrake preset import, then sends what it made through
// the export and the import again. A preset file the import takes makes a profile whose
// export the import takes too, and from there the round trip changes nothing: the
// profile read back exports to the very same file.
#include "export/handbrake_preset_reader.h"
#include "export/handbrake_preset_writer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "handbrake_round_trip_fuzzer: %s\n", what);
    std::abort();
}

void RoundTrip(const ProfileSettings& profile) {
    const HandBrakePresetFile exported = ProfileToHandBrake(profile, {});
    const HandBrakeImport back = ProfileFromHandBrake(exported.json, std::nullopt);
    if (!back) {
        Fail("the import refuses a preset file the export wrote");
    }
    const HandBrakePresetFile again = ProfileToHandBrake(*back.profile, {});
    const HandBrakeImport backAgain = ProfileFromHandBrake(again.json, std::nullopt);
    if (!backAgain || ProfileToHandBrake(*backAgain.profile, {}).json != again.json) {
        Fail("a profile read back from its own preset exports differently");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = HandBrakePresetNames(text);
    // A file of several presets is read by the name of its first, as --preset picks it.
    const HandBrakeImport imported =
        ProfileFromHandBrake(text, names.size() > 1 ? std::optional<std::string_view>(names.front())
                                                    : std::nullopt);
    if (!imported) {
        if (!imported.error || HandBrakeNoteText(*imported.error).empty()) {
            Fail("a refused preset file has no reason");
        }
        return 0;
    }
    RoundTrip(*imported.profile);
    return 0;
}
