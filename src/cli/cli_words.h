#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// What calvaro-profile itself says, one code a sentence; the words come from the
// catalogue (words/words.h), which the tool reads in English.
enum class CliMessage {
    SeeHelp, // %1: the usage error
    MissingCommand,
    MissingArgument,
    TooManyArguments,
    UnknownCommand,     // %1: the command, quoted
    UnknownOption,      // %1: the option, quoted
    OptionGivenTwice,   // %1: the option
    OptionTakesNoValue, // %1: the option
    OptionNeedsValue,   // %1: the option
    NotEnoughMemory,
    WriteError, // %1: the system's reason
    Warning,    // %1: the warning
    CheckOk,
    FileLocked,
    CharactersReplaced, // %1: the element's path
    CannotReadFile,     // %1: the file layer's reason
    ExpectedKeyValue,   // %1: the argument, quoted
    UnknownKey,         // %1: the key, quoted
    DuplicateKey,       // %1: the key
    WholeNumberRange,   // %1: the option, %2–%3: its range, %4: the value, quoted
    UnknownContainer,   // %1: the container, quoted; %2: the known ones
    InputNotEmpty,      // %1: the option
    FactorRange,        // %1: the option, %2: the value, quoted
    LowBelowHigh,       // %1, %2: the options
    OptionsExclude,     // %1, %2: the options
    DecibelsAboveZero,  // %1: the option, %2: the value, quoted
    SetNeedsTarget,     // %1: the option, %2, %3: the targets
    TmpdirPassedOver,   // %1: the folder
    Failed,             // %1: the tool, or TheEncode or AnEncode
    TheEncode,
    AnEncode,
    Cancelled, // %1: TheEncode or TheEncodes
    TheEncodes,
    KeepIsProfile,
    KeepIsInput,
    Measuring,
    EncodeProgress, // %1: the percentage, %2: the frames
    SecondsLeft,    // %1: the seconds
    SweepProgress,  // %1: the encode, %2: at most, %3: the percentage
    WrittenTo,      // %1: the key, %2: the value, %3: the file
};

namespace cli_words {

// The message in the chosen language with its words filled in; the words keep their
// bytes, so a name that is not UTF-8 prints as it came.
std::string Text(CliMessage message, std::initializer_list<std::string_view> words = {});

} // namespace cli_words
