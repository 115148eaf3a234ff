#pragma once

#include <QString>
#include <string_view>

// The string table: the interface texts of the main window, by id.
namespace string_ids {
inline constexpr int kAboutEntry = 101;
inline constexpr int kEncoderViewEntry = 102;
inline constexpr int kEncoderViewButton = 103;

inline constexpr int kInvalidProfile = 201;
inline constexpr int kSaveFailed = 202;
inline constexpr int kErrorCaption = 203;
// %1: the document's file name, or the name proposed for a new document.
inline constexpr int kUnsavedEditsQuestion = 204;
inline constexpr int kChangedOnDiskQuestion = 205;
inline constexpr int kFileFilter = 206;
inline constexpr int kProposedName = 207;
inline constexpr int kNewDocumentCaption = 208;
inline constexpr int kBasicTabTitle = 209;
inline constexpr int kH264TabTitle = 210;
inline constexpr int kAacTabTitle = 211;
// A number edit whose text is not wholly a number: the question before a save, a field
// named in it or in the encoder view, and the edit's own tooltip.
inline constexpr int kUnreadNumbersQuestion = 212;
inline constexpr int kUnreadNumberOfField = 213;
inline constexpr int kUnreadNumber = 214;

// What the XML parser found wrong, by its status code: kParseProblemBase + code.
inline constexpr int kParseProblemBase = 300;
} // namespace string_ids

// The string with this id, or an empty view for an id the table lacks.
std::string_view LoadResourceString(int id);
// The same as the toolkit's text, in the language the window speaks.
QString ResourceText(int id);
