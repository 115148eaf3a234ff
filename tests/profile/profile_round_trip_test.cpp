/*
 * Writes random profiles and reads each one back, once under the C locale and once under a German
 * one, whose decimal comma would spoil any number printed or parsed by the locale's rules. The
 * expected record is the written one with the two known losses applied to it: AsStored for the
 * texts and RoundedTo15Digits for the frame rate. The fixture switches the locale of the whole
 * process before a test and puts it back afterwards.
 */
#include "../support/profile_paths.h"
#include "../support/stored_text.h"
#include "profile/profile_io.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int kRecords = 3000;
// Records 0, 250 and so on up to 2750 go through a real file, 12 of the 3000; the others stay in
// memory to keep the test quick.
constexpr int kThroughFileEvery = 250;

using Random = std::mt19937;

// Both ends are included. T must be a type the standard distribution accepts, which leaves out
// one-byte types; bytes are therefore drawn as int and narrowed.
template <class T> T Uniform(Random& random, T low, T high) {
    return std::uniform_int_distribution<T>(low, high)(random);
}

// Any Unicode scalar value except U+0000, which XML cannot hold; weighted towards the
// characters that need care: markup, white space, controls, CJK and astral ones.
char32_t RandomCharacter(Random& random) {
    // A view of the literal does not count its terminator, so the last index is the line feed and
    // U+0000 is never drawn.
    constexpr std::u32string_view kMarkupAndSpace = U"<>&\"' \t\r\n";
    const auto between = [&random](std::uint32_t low, std::uint32_t high) {
        return static_cast<char32_t>(Uniform(random, low, high));
    };
    // 5 and 6 both fall to the default branch, which gives it twice the weight of each other one.
    switch (Uniform(random, 0, 6)) {
    case 0:
        return kMarkupAndSpace[Uniform<std::size_t>(random, 0, kMarkupAndSpace.size() - 1)];
    case 1:
        return between(1, 0x1F);
    case 2:
        return between(0x20, 0x7E);
    case 3:
        return between(0x4E00, 0x9FFF);
    case 4:
        return between(0x10000, 0x10FFFF);
    default: {
        const char32_t cp = between(0x80, 0xFFFF);
        // Surrogates are not scalar values and cannot be encoded in UTF-8, so they are swapped for
        // U+FFFD.
        return cp >= 0xD800 && cp <= 0xDFFF ? U'\uFFFD' : cp;
    }
    }
}

// Valid UTF-8, encoded by Qt so that the test does not lean on the code under test.
std::string RandomText(Random& random) {
    QList<char32_t> characters;
    // A length of 0 is possible, so empty texts are covered as well.
    const int length = Uniform(random, 0, 24);
    for (int i = 0; i < length; ++i) {
        characters.append(RandomCharacter(random));
    }
    const QByteArray utf8 = QString::fromUcs4(characters.constData(), characters.size()).toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

double RandomFrameRate(Random& random) {
    switch (Uniform(random, 0, 4)) {
    case 0: {
        double value = 0.0;
        do {
            // Draws from all bit patterns, including subnormals and negative zero. Infinities and
            // NaN are drawn again because the reader turns them into 0 and they could not come
            // back.
            value = std::bit_cast<double>(Uniform<std::uint64_t>(random, 0, ~std::uint64_t{0}));
        } while (!std::isfinite(value));
        return value;
    }
    case 1:
        return std::uniform_real_distribution<double>(0.0, 240.0)(random);
    case 2:
        // Fractions that do not end in decimal, such as 30 * 1000 / 1001 = 29.97002997...
        return Uniform(random, 1, 240) * 1000.0 / 1001.0;
    case 3:
        return Uniform(random, -1000, 1000);
    default:
        return std::ldexp(std::uniform_real_distribution<double>(-1.0, 1.0)(random),
                          Uniform(random, -1074, 1023));
    }
}

// Numbers are not held to the fields' lists or limits: a mode code of 3 or a negative width must
// survive the trip too.
ProfileSettings RandomProfile(Random& random) {
    const auto anyInt = [&random] {
        return Uniform(random, std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max());
    };
    const auto nonNegative = [&random] {
        return Uniform(random, 0, std::numeric_limits<std::int32_t>::max());
    };
    const auto anyByte = [&random] { return static_cast<std::uint8_t>(Uniform(random, 0, 255)); };
    const auto anyFlag = [&random] { return Uniform(random, 0, 1) == 1; };
    ProfileSettings p;
    p.common.name = RandomText(random);
    p.common.description = RandomText(random);
    p.common.enableAudio = anyFlag();
    p.common.enableVideo = anyFlag();
    p.common.audioEncoder = RandomText(random);
    p.common.videoEncoder = RandomText(random);
    p.common.width = anyInt();
    p.common.height = anyInt();
    p.common.framerate = RandomFrameRate(random);
    p.common.framerateDefault = anyFlag();
    p.common.sizeDefault = anyFlag();
    p.h264.rcMode = anyByte();
    p.h264.bitrate = anyInt();
    p.h264.qpConstant = anyByte();
    p.h264.maxKeyInt = anyInt();
    p.h264.bPreset = anyFlag();
    p.h264.preset = anyByte();
    p.h264.profile = anyByte();
    p.h264.tune = anyByte();
    p.aac.mpegVersion = nonNegative();
    p.aac.objectType = nonNegative();
    p.aac.outputType = nonNegative();
    p.aac.bitrate = nonNegative();
    return p;
}

// The double nearest to value printed with 15 significant digits, by the iostreams of
// the classic locale; the few doubles whose rounding leaves the range are written as
// the largest 15-digit value.
double RoundedTo15Digits(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(15);
    out << value;
    std::istringstream in(out.str());
    in.imbue(std::locale::classic());
    double back = 0.0;
    in >> back;
    // The largest double, about 1.7976931348623157e308, prints as 1.79769313486232e308, which is
    // too large to read back. The digits are then lowered by one in the last place, and copysign
    // keeps the sign.
    return in.fail() ? std::copysign(1.79769313486231e308, value) : back;
}

class ProfileRoundTripTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // A null argument only asks for the current name. It is copied at once because the next
        // setlocale call may overwrite the returned string.
        m_previousLocale = std::setlocale(LC_ALL, nullptr);
        // A system without the German locale fails the test here; it is not skipped.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << GetParam();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { std::setlocale(LC_ALL, m_previousLocale.c_str()); }

    std::string m_previousLocale;
    QTemporaryDir m_dir;
};

// What the writer writes, the reader reads back: every field unchanged but characters
// XML forbids, which come back as U+FFFD, and the frame rate as rounded to 15
// significant digits.
TEST_P(ProfileRoundTripTest, RandomProfilesReadBack) {
    // The fixed seed gives both locales the same records and lets a reported record number be
    // found again.
    Random random(20240611);
    const QString path = m_dir.filePath("round-trip.epfx");
    for (int i = 0; i < kRecords; ++i) {
        const ProfileSettings written = RandomProfile(random);
        ProfileSettings read;
        ProfileLoadResult result;
        if (i % kThroughFileEvery == 0) {
            ASSERT_TRUE(SaveProfile(written, path));
            result = ReadProfile(path, read);
        } else {
            const std::string bytes = SerializeProfile(written);
            result = ReadProfileFromMemory(bytes.data(), bytes.size(), read);
        }
        ASSERT_TRUE(result) << "record " << i << ": " << result.Describe();

        ProfileSettings expected = written;
        for (std::string* text : {&expected.common.name, &expected.common.description,
                                  &expected.common.audioEncoder, &expected.common.videoEncoder}) {
            *text = test_text::AsStored(*text);
        }
        expected.common.framerate = RoundedTo15Digits(written.common.framerate);
        // Compares bits because == would take -0.0 and 0.0 as equal and hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read.common.framerate),
                  std::bit_cast<std::uint64_t>(expected.common.framerate))
            << "record " << i << ": " << written.common.framerate;
        // The frame rate has been judged above, so it is evened out here and the next line reports
        // differences in the other fields only.
        read.common.framerate = expected.common.framerate;
        EXPECT_EQ(read, expected) << "record " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ProfileRoundTripTest, ::testing::Values("C", "de_DE.UTF-8"));

} // namespace
