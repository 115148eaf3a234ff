#pragma once

#include "fs/file_problem.h"

#include <cstddef>
#include <string>

// Outcomes of loading and saving a document, modelled on pugixml's xml_parse_result: a
// status that converts to bool, plus why it failed.
enum class XMLLoadStatus {
    Ok,
    NotReadable,  // missing, unreadable, not a regular file, or larger than the limit
    NotWellFormed // not XML (or not XML we accept); see position and description
};

// parseStatus for a second top-level element, which pugixml accepts and XML does not;
// clear of pugixml's own codes.
inline constexpr int kSecondDocumentElement = 64;

struct XMLLoadResult {
    XMLLoadStatus status = XMLLoadStatus::Ok;
    std::string description;                 // empty on success
    FileProblem problem = FileProblem::None; // for NotReadable
    // Where parsing stopped, for NotWellFormed: the byte offset into the data as given,
    // when known, and the 1-based line and column (in characters) of the decoded text.
    std::ptrdiff_t offset = -1;
    std::size_t line = 0;
    std::size_t column = 0;
    // pugixml's xml_parse_status for NotWellFormed, or kSecondDocumentElement; 0 when the
    // parser found none.
    int parseStatus = 0;

    explicit operator bool() const { return status == XMLLoadStatus::Ok; }
};
