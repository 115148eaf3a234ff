#pragma once

#include "fields/field_warning.h"
#include "profile/profile_format.h"

#include <QString>
#include <optional>

// Where a person finds a field of the profile in the window: the page (its tab position),
// the control and the words the window names it by.
struct FieldPlace {
    int page = 0;      // 0 Basic, 1 H264, 2 AAC: the tab order
    int controlId = 0; // the page template's id
    QString name;      // "H264 配置 › 码率"
};

// The place of field, or nullopt for a row without a control.
std::optional<FieldPlace> PlaceOfField(const profile_format::Element& field);

// A warning as the window shows it, naming the field by its place (its key where it has
// none): "H264 配置 › 码率: 5001 超出 1–5000".
QString PlacedWarningText(const FieldWarning& warning);
