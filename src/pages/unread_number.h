#pragma once

#include "profile/profile_format.h"

#include <QString>

// A number edit whose text a person changed into something that is not wholly a number
// ("29,97", "abc"): which field it stores, the control, what it holds and what a store
// would make of it, so that nobody loses a value without being told.
struct UnreadNumber {
    const profile_format::Element* field = nullptr;
    int controlId = 0;
    QString text;
    QString storedAs;
};
