// Feeds arbitrary bytes to set's KEY=VALUE parser. A refused pair leaves the profile as it
// was; an accepted one, given again as the value's own text, changes nothing, and the
// profile shown as JSON reads back as the same record.
#include "cli/set_pair.h"
#include "fields/field_text.h"
#include "fields/profile_json.h"
#include "profile/profile_format.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "set_pair_fuzzer: %s\n", what);
    std::abort();
}

// The value as set takes it: strings literally, everything else as show prints it.
std::string ArgumentText(const profile_format::FieldValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    return FormatFieldValue(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view pair(reinterpret_cast<const char*>(data), size);
    const ProfileSettings defaults;
    ProfileSettings profile;
    if (!ApplySetPair(profile, pair).error.empty()) {
        if (!(profile == defaults)) {
            Fail("a refused pair changed the profile");
        }
        return 0;
    }
    const std::string_view key = pair.substr(0, pair.find('='));
    const profile_format::Element* field = profile_format::FindField(key);
    if (field == nullptr) {
        Fail("a pair was taken for a key that does not exist");
    }
    ProfileSettings again = profile;
    const std::string repeated =
        std::string(key) + "=" + ArgumentText(profile_format::ValueOf(*field, profile));
    if (!ApplySetPair(again, repeated).error.empty() || !(again == profile)) {
        Fail("the value given back as set's text is refused or changes the profile");
    }
    const ProfileJsonResult shown = ProfileFromJson(ProfileToJson(profile));
    if (!shown || !(*shown.profile == profile)) {
        Fail("the profile after set, shown and written back, reads different");
    }
    return 0;
}
