/*
 * Looks up rows of the field table and moves values between a profile record and the type-erased
 * FieldValue. ValueOf and Assign visit the accessor pair a row carries, so callers need not know
 * the member's type. EntryTextOf builds on ValueOf and IntegerOf to turn a stored number into its
 * list text.
 */
#include "profile/profile_format.h"

#include "profile/table_position.h"

namespace profile_format {

std::string ElementPath(std::size_t row) {
    // Parents precede their children in the table, so a chain is never longer than the table and
    // the climb ends.
    std::array<std::size_t, kElements.size()> chain{};
    std::size_t depth = 0;
    for (int at = static_cast<int>(row); at != kRootRow;
         at = kParentRows[static_cast<std::size_t>(at)]) {
        chain[depth++] = static_cast<std::size_t>(at);
    }
    std::string path;
    // The climb ran from leaf to root, so it is read backwards: Width, Size, VideoParams becomes
    // "VideoParams/Size/Width".
    while (depth-- > 0) {
        path += kElements[chain[depth]].name;
        path += depth > 0 ? "/" : "";
    }
    return path;
}

const Element* FindField(std::string_view key) {
    const int at = PositionOf(kFields, key, [](const Element* e) { return e->info.key; });
    return at < 0 ? nullptr : kFields[static_cast<std::size_t>(at)];
}

FieldValue ValueOf(const Element& field, const ProfileSettings& profile) {
    return std::visit(
        [&](const auto& access) -> FieldValue {
            using A = std::remove_cvref_t<decltype(access)>;
            if constexpr (std::is_same_v<A, std::monostate>) {
                // A row without a field gives the variant's first alternative, an empty string,
                // which IntegerOf answers with nullopt.
                return {};
            } else {
                return FieldValue(access.read(profile));
            }
        },
        field.field);
}

void Assign(const Element& field, ProfileSettings& profile, const FieldValue& value) {
    std::visit(
        [&](const auto& access) {
            using A = std::remove_cvref_t<decltype(access)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
                using T = std::remove_cvref_t<decltype(access.read(profile))>;
                // A value of another type makes std::get throw std::bad_variant_access before the
                // record changes; nothing is converted.
                access.get(profile) = std::get<T>(value);
            }
        },
        field.field);
}

std::optional<std::int64_t> IntegerOf(const FieldValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    if (const auto* byte = std::get_if<std::uint8_t>(&value)) {
        return *byte;
    }
    return std::nullopt;
}

std::optional<std::string_view> EntryTextOf(const Element& field, const ProfileSettings& profile) {
    const ValueList& list = field.info.list;
    const std::optional<std::int64_t> value = IntegerOf(ValueOf(field, profile));
    // aac.bitrate, for one, has list values but no texts, so it ends here.
    if (list.texts.empty() || !value) {
        return std::nullopt;
    }
    const std::optional<std::size_t> entry = list.EntryOf(*value);
    return entry ? std::optional(list.texts[*entry]) : std::nullopt;
}

} // namespace profile_format
