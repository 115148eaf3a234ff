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

// The encoder view's rate–quality curve and its search for a target quality.
inline constexpr int kRateQualityTitle = 401;
inline constexpr int kRateRangeLabel = 402;
inline constexpr int kRateRangeTo = 403;
inline constexpr int kRateFactorSuffix = 404;
inline constexpr int kRatePointsLabel = 405;
inline constexpr int kRateCurveButton = 406;
inline constexpr int kRateTargetLabel = 407;
inline constexpr int kRateSearchButton = 408;
inline constexpr int kRateCancelButton = 409;
inline constexpr int kRateApplyButton = 410;
// %1: the encode under way, %2: the most there can be.
inline constexpr int kRateProgress = 411;
inline constexpr int kRateCancelled = 412;
// %1: the tool; the reason follows on its own lines.
inline constexpr int kRateToolFailed = 413;
inline constexpr int kRateEncodeFailed = 414;
// %1: the tool, %2: the Debian package.
// %1: the encodes ("3 次编码"). What a search found, and the table's headings, are said
// as the command-line tool says them (encode/rate_sweep_words.h).
inline constexpr int kRateCurveDone = 416;
// %1: the target, %2: the lowest and %3 the highest value of the range, %4: the encodes.
inline constexpr int kRateNoneReaches = 419;
inline constexpr int kRateOwnMark = 423;
inline constexpr int kRatePlotDescription = 424;
inline constexpr int kRatePlotEmpty = 425;
inline constexpr int kRatePlotAxis = 426;
// %1: the decibels.
inline constexpr int kRatePlotTarget = 427;
inline constexpr int kRatePlotFound = 428;
// %1: the field's name, %2: the value with its unit.
inline constexpr int kRateApplyQuestion = 429;
inline constexpr int kRateApplyUnsaved = 430;
inline constexpr int kRateApplyChangedSince = 431;
inline constexpr int kRateApplyOtherMode = 432;
inline constexpr int kRateApplied = 433;
inline constexpr int kRateRunning = 434;
inline constexpr int kRateProgressDescription = 436;

// What the XML parser found wrong, by its status code: kParseProblemBase + code.
inline constexpr int kParseProblemBase = 300;
} // namespace string_ids

// The string with this id, or an empty view for an id the table lacks.
std::string_view LoadResourceString(int id);
// The same as the toolkit's text, in the language the window speaks.
QString ResourceText(int id);
