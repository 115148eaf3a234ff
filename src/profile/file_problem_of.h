#pragma once

#include "profile/profile_io.h"
#include "xml/xml_result.h"

#include <utility>

// The profile layer's name for what the file layer found: the two lists hold the same
// reasons at the same values, so the one converts to the other directly.
inline ProfileFileProblem ProfileProblemOf(FileProblem problem) {
    using F = FileProblem;
    using P = ProfileFileProblem;
    constexpr std::pair<F, P> kSame[] = {
        {F::None, P::None},
        {F::Missing, P::Missing},
        {F::PermissionDenied, P::PermissionDenied},
        {F::NotRegularFile, P::NotRegularFile},
        {F::TooLarge, P::TooLarge},
        {F::FolderMissing, P::FolderMissing},
        {F::TargetIsFolder, P::TargetIsFolder},
        {F::DiskFull, P::DiskFull},
        {F::Other, P::Other},
    };
    static_assert([&] {
        for (const auto& [file, profile] : kSame) {
            if (static_cast<int>(file) != static_cast<int>(profile)) {
                return false;
            }
        }
        return true;
    }());
    return static_cast<P>(problem);
}
