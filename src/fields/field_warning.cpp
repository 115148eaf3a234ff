/*
 * Pairs a field's table row with a warning code, its value and the words its message needs, and
 * turns such warnings into lines of text whose wording comes from warning_text.
 */
#include "fields/field_warning.h"

#include "fields/warning_text.h"

#include <utility>

FieldWarning WarningFor(const profile_format::Element& field, const ProfileSettings& profile,
                        WarningCode code, std::vector<std::string> words) {
    // Stores the address of field, so the row must outlive the warning.
    return {&field, code, profile_format::ValueOf(field, profile), std::move(words)};
}

std::optional<FieldWarning> UnitSlipWarning(const profile_format::Element& field,
                                            const profile_format::FieldValue& value) {
    const std::optional<std::int64_t> number = profile_format::IntegerOf(value);
    const profile_format::FieldInfo& info = field.info;
    // A slipBelow of 0 turns the check off, and the bound itself passes: with 1000, 128 warns and
    // 1000 does not.
    if (info.slipBelow == 0 || !number || *number >= info.slipBelow) {
        return std::nullopt;
    }
    // For 128 the last word is "128000".
    return FieldWarning{
        &field,
        WarningCode::UnitSlip,
        value,
        {std::to_string(info.slipBelow), std::string(info.unit), std::to_string(*number * 1000)}};
}

std::string WarningText(const FieldWarning& warning) {
    std::string said = warning_text::Said(warning);
    if (!warning_text::NamesTheField(warning.code)) {
        return said;
    }
    return std::string(warning.field->info.key) + ' ' + said;
}

std::vector<std::string> WarningTexts(std::span<const FieldWarning> warnings) {
    std::vector<std::string> texts;
    texts.reserve(warnings.size());
    for (const FieldWarning& warning : warnings) {
        texts.push_back(WarningText(warning));
    }
    return texts;
}
