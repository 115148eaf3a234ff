/*
 * Holds the sentences that cli_words::Text builds from a CliMessage and its words against fixed
 * strings, in English and in the written language. The language is no argument of Text but state
 * set through CWords::Choose, so the fixture sets English before each test body and a test that
 * needs another chooses it itself. A table pairs codes and words with finished sentences, TextOf
 * turns a row into a call, and the first test walks the table.
 */
#include "../support/words_restored.h"
#include "cli/cli_words.h"
#include "words/words.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// calvaro-profile's own sentences, in the English it has always printed; the catalogue
// is what they come from now.

namespace {

class CliWordsTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so m_restored already exists when the language
    // changes, and it is destroyed only after the test body has ended.
    CliWordsTest() { CWords::Choose("en"); }

    CWordsRestored m_restored;
};

struct Case {
    CliMessage message;
    // Views, not copies: the rows point at string literals, which last as long as the program. A
    // row made from a temporary std::string would be left pointing at freed memory.
    std::vector<std::string_view> words;
    // Compared with a std::string, so the match is on content, byte for byte, down to the
    // non-ASCII dash in "0–10".
    const char* english;
};

// One row a code, in the order of CliMessage; the last row is its last code.
const Case kCases[] = {
    {CliMessage::SeeHelp, {"missing command"}, "missing command; see calvaro-profile --help"},
    {CliMessage::MissingCommand, {}, "missing command"},
    {CliMessage::MissingArgument, {}, "missing argument"},
    {CliMessage::TooManyArguments, {}, "too many arguments"},
    {CliMessage::UnknownCommand, {"\"sohw\""}, "unknown command \"sohw\""},
    {CliMessage::UnknownOption, {"\"--nmaes\""}, "unknown option \"--nmaes\""},
    {CliMessage::OptionGivenTwice, {"--names"}, "--names is given twice"},
    {CliMessage::OptionTakesNoValue, {"--strict"}, "--strict takes no value"},
    {CliMessage::OptionNeedsValue, {"--seconds"}, "--seconds needs a value"},
    {CliMessage::NotEnoughMemory, {}, "not enough memory"},
    {CliMessage::WriteError, {"No space left on device"}, "write error: No space left on device"},
    {CliMessage::Warning,
     {"h264.preset 11 is outside 0–10"},
     "warning: h264.preset 11 is outside 0–10"},
    {CliMessage::CheckOk, {}, "ok"},
    {CliMessage::FileLocked, {}, "another program holds the file locked; nothing was written"},
    {CliMessage::CharactersReplaced,
     {"common.name"},
     "common.name: characters XML cannot hold were stored as U+FFFD"},
    {CliMessage::CannotReadFile, {"no such file"}, "cannot read the file: no such file"},
    {CliMessage::ExpectedKeyValue, {"\"h264.preset\""}, "\"h264.preset\": expected KEY=VALUE"},
    {CliMessage::UnknownKey, {"\"h264.speed\""}, "unknown key \"h264.speed\""},
    {CliMessage::DuplicateKey, {"aac.bitrate"}, "duplicate key aac.bitrate"},
    {CliMessage::WholeNumberRange,
     {"--seconds", "1", "60", "\"0\""},
     "--seconds takes a whole number from 1 to 60, not \"0\""},
    {CliMessage::UnknownContainer, {"\"avi\"", "mp4, mkv"}, "unknown container \"avi\" (mp4, mkv)"},
    {CliMessage::InputNotEmpty, {"--input"}, "--input takes a media file, not an empty name"},
    {CliMessage::FactorRange,
     {"--low", "\"20\""},
     "--low takes a factor from 0.1 to 10, not \"20\""},
    {CliMessage::LowBelowHigh, {"--low", "--high"}, "--low must be below --high"},
    {CliMessage::OptionsExclude, {"--json", "--csv"}, "--json and --csv exclude each other"},
    {CliMessage::DecibelsAboveZero,
     {"--target-psnr-db", "\"-3\""},
     "--target-psnr-db takes decibels above 0, not \"-3\""},
    {CliMessage::SetNeedsTarget,
     {"--set", "--target-ssim-db", "--target-psnr-db"},
     "--set needs --target-ssim-db or --target-psnr-db"},
    {CliMessage::TmpdirPassedOver,
     {"/gone"},
     "TMPDIR /gone is not a folder one can write into; the system's temporary folder is used"},
    {CliMessage::Failed, {"ffprobe"}, "ffprobe failed:"},
    {CliMessage::TheEncode, {}, "the encode"},
    {CliMessage::AnEncode, {}, "an encode"},
    {CliMessage::Cancelled, {"the encodes"}, "the encodes: cancelled"},
    {CliMessage::TheEncodes, {}, "the encodes"},
    {CliMessage::KeepIsProfile,
     {},
     "is the profile of the test encode; the output is not kept over it"},
    {CliMessage::KeepIsInput,
     {},
     "is the input of the test encode; the output is not kept over it"},
    {CliMessage::Measuring, {}, "measuring quality against the input"},
    {CliMessage::EncodeProgress, {"42", "105"}, "42 %  frame 105"},
    {CliMessage::SecondsLeft, {"3"}, "3 s left"},
    {CliMessage::SweepProgress, {"2", "7", "29"}, "encode 2 of at most 7  29 %"},
    {CliMessage::WrittenTo,
     {"h264.bitrate", "2300", "web.epfx"},
     "h264.bitrate=2300 written to web.epfx"},
};

// The length of a braced list is fixed when compiled, while a row's word count is known only at
// run time; hence one call for each length.
std::string TextOf(CliMessage message, const std::vector<std::string_view>& words) {
    switch (words.size()) {
    case 0:
        return cli_words::Text(message);
    case 1:
        return cli_words::Text(message, {words[0]});
    case 2:
        return cli_words::Text(message, {words[0], words[1]});
    case 3:
        return cli_words::Text(message, {words[0], words[1], words[2]});
    // Passes on exactly four words, as WholeNumberRange has. A fifth would be dropped silently, so
    // a longer row needs its own case.
    default:
        return cli_words::Text(message, {words[0], words[1], words[2], words[3]});
    }
}

TEST_F(CliWordsTest, EachMessageIsWordedAsTheToolPrintsIt) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        // EXPECT lets the loop go on after a failure, so the trace is what tells which row failed.
        SCOPED_TRACE(c.english);
        // The rows follow the codes, so that none is left out.
        EXPECT_EQ(static_cast<std::size_t>(c.message), i);
        EXPECT_EQ(TextOf(c.message, c.words), c.english);
    }
    // With the index check above, this makes the rows cover 0 up to WrittenTo. The last code is
    // named by hand: a code added after WrittenTo has to take its place here, along with its new
    // row.
    EXPECT_EQ(std::size(kCases), static_cast<std::size_t>(CliMessage::WrittenTo) + 1);
}

// A word is put in as it is: a name holding "%2" is not filled in again, and one that is
// not UTF-8 keeps its bytes.
TEST_F(CliWordsTest, WordsGoInAsTheyCame) {
    // Filling in the result a second time would turn the file name into "a900bh264.bitrate.epfx".
    EXPECT_EQ(cli_words::Text(CliMessage::WrittenTo, {"h264.bitrate", "900", "a%2b%1.epfx"}),
              "h264.bitrate=900 written to a%2b%1.epfx");
    // In UTF-8 the byte E9 opens a three-byte sequence, and the full stop after it cannot continue
    // one, so a decoding step on the way would change the name.
    const std::string latin1 = "caf\xe9.epfx";
    EXPECT_EQ(cli_words::Text(CliMessage::UnknownCommand, {latin1}), "unknown command " + latin1);
    // Neither byte can occur in UTF-8 at all; here the broken word also stands first in the
    // sentence.
    const std::string broken = "\xff\xfe";
    EXPECT_EQ(cli_words::Text(CliMessage::Failed, {broken}), broken + " failed:");
}

// The window's language words the same codes in the Chinese they are written in.
TEST_F(CliWordsTest, TheWrittenLanguageGivesTheChinese) {
    // Runs after the fixture's constructor, so it replaces the English chosen there for the rest
    // of this test.
    CWords::Choose(kWrittenLanguage);
    EXPECT_EQ(cli_words::Text(CliMessage::CheckOk), "没有问题");
    EXPECT_EQ(cli_words::Text(CliMessage::DuplicateKey, {"aac.bitrate"}), "重复的键 aac.bitrate");
    EXPECT_EQ(cli_words::Text(CliMessage::Failed, {"ffmpeg"}), "ffmpeg 失败，原因：");
}

} // namespace
