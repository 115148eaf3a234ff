// Feeds arbitrary bytes to write's JSON reader. Whatever it accepts must be JSON the
// library itself accepts, and the record, shown and read back, must be the same record;
// shown again, the text must not change.
#include "fields/profile_json.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "profile_json_fuzzer: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ProfileJsonResult first = ProfileFromJson(text);
    if (!first) {
        if (first.errors.empty()) {
            Fail("input refused without a reason");
        }
        return 0;
    }
    if (!nlohmann::json::accept(text)) {
        Fail("accepted text that is not JSON");
    }
    const std::string shown = ProfileToJson(*first.profile);
    const ProfileJsonResult second = ProfileFromJson(shown);
    if (!second) {
        Fail("the shown profile is refused");
    }
    if (!(*second.profile == *first.profile)) {
        Fail("the shown profile reads back different");
    }
    if (ProfileToJson(*second.profile) != shown) {
        Fail("showing the profile again changed the text");
    }
    return 0;
}
