// What each reader of numbers takes, on the texts where their strictness differs: a tool's
// output (encode), element text (xml), a JSON literal and a field's value (fields).
#include "fields/field_text.h"
#include "fields/json_text.h"
#include "fields/json_value.h"
#include "fs/number_text.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

using Int = std::optional<std::int64_t>;
using Real = std::optional<double>;
using Flag = std::optional<bool>;
constexpr std::nullopt_t no = std::nullopt;

// NaN is NaN, and -0 is not 0.
bool Same(Real got, Real expected) {
    if (!got || !expected) {
        return got.has_value() == expected.has_value();
    }
    if (std::isnan(*expected)) {
        return std::isnan(*got);
    }
    return *got == *expected && std::signbit(*got) == std::signbit(*expected);
}

std::string Shown(Real value) {
    return value ? std::to_string(*value) : "nothing";
}

struct ReaderCase {
    std::string_view text;
    Int toolInteger;  // a whole tool number, integer
    Real toolReal;    // a whole tool number, real
    Int elementInt;   // element text as a signed 32-bit integer
    Int elementUInt;  // element text as an unsigned 32-bit integer
    Real elementReal; // element text as a real, its leading number
    Flag elementBool; // element text as a flag
    Real jsonLiteral; // a JSON number literal's value (only JSON literals reach it)
    Int fieldInt32;   // a JSON literal for a signed 32-bit field
    Real fieldReal;   // a JSON literal for a real field
};

// clang-format off
const ReaderCase kCases[] = {
    // text                  tool int    tool real  elem int  elem uint  elem real  elem bool  json      field int  field real
    {"25",                   25,         25.0,      25,       25,        25.0,      true,      25.0,     25,        25.0},
    {"-5",                   -5,         -5.0,      -5,       no,        -5.0,      true,      -5.0,     -5,        -5.0},
    {"25abc",                no,         no,        no,       no,        25.0,      no,        no,       no,        no},
    {" 25",                  no,         no,        25,       25,        25.0,      true,      no,       no,        no},
    {"25 ",                  no,         no,        25,       25,        25.0,      true,      no,       no,        no},
    {"\t25\r\n",             no,         no,        25,       25,        25.0,      true,      no,       no,        no},
    {"+5",                   no,         no,        5,        5,         5.0,       true,      no,       no,        no},
    {"+-5",                  no,         no,        no,       no,        no,        no,        no,       no,        no},
    {"--5",                  no,         no,        no,       no,        no,        no,        no,       no,        no},
    {"-0",                   0,          -0.0,      0,        no,        -0.0,      false,     -0.0,     0,         -0.0},
    {"1e400",                no,         no,        no,       no,        no,        no,        kInf,     no,        no},
    {"-1e400",               no,         no,        no,       no,        no,        no,        -kInf,    no,        no},
    // A real too small for a double is zero for every reader; the tools' and the fields'
    // readers refused it before (a field said "1e-400 does not fit a finite double").
    {"1e-400",               no,         0.0,       no,       no,        0.0,       false,     0.0,      no,        0.0},
    {"99999999999999999999", no,         1e20,      no,       no,        1e20,      true,      1e20,     no,        1e20},
    {"4294967295",           4294967295, 4294967295.0, no,    4294967295u, 4294967295.0, true, 4294967295.0, no,  4294967295.0},
    {"0x10",                 no,         no,        no,       no,        no,        no,        no,       no,        no},
    {"inf",                  no,         kInf,      no,       no,        no,        no,        no,       no,        no},
    {"nan",                  no,         kNaN,      no,       no,        no,        no,        no,       no,        no},
    {"",                     no,         no,        no,       no,        no,        no,        no,       no,        no},
    {".5",                   no,         0.5,       no,       no,        0.5,       true,      no,       no,        no},
    {"5.",                   no,         5.0,       no,       no,        5.0,       true,      no,       no,        no},
    {"1,5",                  no,         no,        no,       no,        1.0,       no,        no,       no,        no},
    {"1e3",                  no,         1000.0,    no,       no,        1000.0,    true,      1000.0,   no,        1000.0},
    {"\xEF\xBC\x92\xEF\xBC\x95", no,     no,        no,       no,        no,        no,        no,       no,        no}, // "２５"
    {"\xD9\xA3",             no,         no,        no,       no,        no,        no,        no,       no,        no}, // Arabic-Indic 3
};
// clang-format on

class NumberReadersTest : public ::testing::Test {
protected:
    CXMLNode Element(std::string_view text) {
        const std::string xml = "<Profile><V>" + std::string(text) + "</V></Profile>";
        EXPECT_TRUE(m_file.LoadFromMemory(xml.data(), xml.size()));
        return m_file.GetRoot("Profile").FindChild("V");
    }

    CXMLFile m_file;
};

TEST_F(NumberReadersTest, ToolOutputIsReadWhole) {
    for (const ReaderCase& c : kCases) {
        EXPECT_EQ(number_text::ReadNumber<std::int64_t>(c.text, number_text::kPlain), c.toolInteger)
            << '"' << c.text << '"';
        const Real real = number_text::ReadNumber<double>(c.text, number_text::kPrinted);
        EXPECT_TRUE(Same(real, c.toolReal)) << '"' << c.text << "\" gave " << Shown(real);
    }
}

TEST_F(NumberReadersTest, ElementTextIsReadAsEver) {
    for (const ReaderCase& c : kCases) {
        std::int32_t signedValue = -7;
        const bool signedRead = Element(c.text).GetInt(signedValue);
        EXPECT_EQ(signedRead ? Int(signedValue) : no, c.elementInt) << '"' << c.text << '"';
        std::uint32_t unsignedValue = 7;
        const bool unsignedRead = Element(c.text).GetUInt(unsignedValue);
        EXPECT_EQ(unsignedRead ? Int(unsignedValue) : no, c.elementUInt) << '"' << c.text << '"';
        double realValue = 7.0;
        const bool realRead = Element(c.text).GetDouble(realValue);
        const Real real = realRead ? Real(realValue) : no;
        EXPECT_TRUE(Same(real, c.elementReal)) << '"' << c.text << "\" gave " << Shown(real);
        bool flag = false;
        const bool flagRead = Element(c.text).GetBool(flag);
        EXPECT_EQ(flagRead ? Flag(flag) : no, c.elementBool) << '"' << c.text << '"';
    }
}

// Only a JSON number's literal reaches these readers: the parser and set's argument check
// it first.
TEST_F(NumberReadersTest, JsonLiteralsAreReadWhole) {
    const profile_format::Element* int32Field = profile_format::FindField("common.width");
    const profile_format::Element* realField = profile_format::FindField("common.framerate");
    ASSERT_NE(int32Field, nullptr);
    ASSERT_NE(realField, nullptr);
    int literals = 0;
    for (const ReaderCase& c : kCases) {
        if (!json_text::IsNumber(c.text)) {
            continue;
        }
        ++literals;
        const JsonValue literal = JsonValue::Number(std::string(c.text));
        const Real value = literal.NumberValue();
        EXPECT_TRUE(Same(value, c.jsonLiteral)) << '"' << c.text << "\" gave " << Shown(value);
        const FieldConversion asInt = ConvertJson(*int32Field, literal);
        const Int intValue = asInt ? Int(std::get<std::int32_t>(*asInt.value)) : no;
        EXPECT_EQ(intValue, c.fieldInt32) << '"' << c.text << "\": " << asInt.error;
        const FieldConversion asReal = ConvertJson(*realField, literal);
        const Real realValue = asReal ? Real(std::get<double>(*asReal.value)) : no;
        EXPECT_TRUE(Same(realValue, c.fieldReal))
            << '"' << c.text << "\" gave " << Shown(realValue) << ": " << asReal.error;
    }
    EXPECT_GE(literals, 8);
}

// A double the tree holds reads back, an infinity or NaN included (written out, they
// become null).
TEST_F(NumberReadersTest, ARealTheTreeHoldsReadsBack) {
    for (const double value : {2.5, -0.0, 1e300, kInf, -kInf, kNaN}) {
        const JsonValue real = JsonValue::Real(value);
        const Real read = real.NumberValue();
        EXPECT_TRUE(Same(read, value)) << real.text << " gave " << Shown(read);
        EXPECT_TRUE(SameJson(real, JsonValue::Real(value)) || std::isnan(value)) << real.text;
    }
}

} // namespace
