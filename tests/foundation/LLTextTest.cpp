/*
 * Tests the text conversions of longitudes and latitudes held as integer units: LLToStr fills a
 * format's %-directives from a value, StrToLL reads them back, and the default formats and edit
 * masks follow the chosen units format. The cases imply 5400000 units to a degree, 90000 to a
 * minute, 1500 to a second, 90 for %i, 250 for %t and 15 for %h. A round-trip test checks that
 * reading a printed value loses only what lies below the format's finest field. StrToExtended is
 * checked to read a whole plain decimal or throw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/EarthException.h"
#include "foundation/LLText.h"

namespace {

// Written with escapes so that the expected bytes do not depend on how this file is saved.
#define DEG "\u00B0"
#define APO "\u2019"
const std::string longDMS = "%d" DEG "%m" APO "%s" APO APO ",%t %E";
const std::string latDMS = "%d" DEG "%m" APO "%s" APO APO ",%t %N";
const std::string longDM = "%d" DEG "%m" APO ",%t %E";
const std::string latDM = "%d" DEG "%m" APO ",%t %N";

TEST(LLText, DefaultFormatsAndEditMasks)
{
    const auto DMS = TUnitsformat::UF_DDMMSS, DM = TUnitsformat::UF_DDMM;
    // A value outside both named formats falls back to the degrees-minutes-seconds strings but
    // gets an empty edit mask.
    const auto other = static_cast<TUnitsformat>(7);
    EXPECT_EQ(DefaultLongFormat(DMS), longDMS);
    EXPECT_EQ(DefaultLatFormat(DMS), latDMS);
    EXPECT_EQ(DefaultLongFormat(DM), longDM);
    EXPECT_EQ(DefaultLatFormat(DM), latDM);
    EXPECT_EQ(DefaultLongFormat(other), longDMS);
    EXPECT_EQ(DefaultLatFormat(other), latDMS);
    EXPECT_EQ(LongEditMask(DMS), "!990\\" DEG "00\\" APO "00\\" APO APO "\\,00\\ >C");
    EXPECT_EQ(LatEditMask(DMS), "!90\\" DEG "00\\" APO "00\\" APO APO "\\,00\\ >C");
    EXPECT_EQ(LongEditMask(DM), "!990\\" DEG "00\\" APO "\\,00\\ >C");
    EXPECT_EQ(LatEditMask(DM), "!90\\" DEG "00\\" APO "\\,00\\ >C");
    EXPECT_EQ(LongEditMask(other), "");
    EXPECT_EQ(LatEditMask(other), "");
}

TEST(LLText, LLToStr)
{
    struct Case { int32_t Value; std::string Format, Text; };
    // Directives split the absolute value: for INT32_MAX, 397 degrees leave 3683647, 40 minutes
    // leave 83647, 55 seconds leave 1147, and four %t steps of 250 leave 147 for %u. INT32_MIN is
    // one unit larger, hence 148.
    const Case cases[] = {
        {-56700000, longDMS, "10" DEG "30" APO "00" APO APO ",00 W"},
        {56700000, longDMS, "10" DEG "30" APO "00" APO APO ",00 E"},
        {-56700000, latDMS, "10" DEG "30" APO "00" APO APO ",00 S"},
        {56700000, latDMS, "10" DEG "30" APO "00" APO APO ",00 N"},
        {0, longDMS, "0" DEG "00" APO "00" APO APO ",00 E"},
        {-56700000, "%d %m", "-10 30"},
        {56723000, longDM, "10" DEG "30" APO ",02 E"},  // 10 deg 30 min 15 s and two thirds
        {-56700000, "%D %M %e", "10 30 W"},             // letters in any case
        {-56700000, "%d %m %n", "10 30 S"},
        {INT32_MIN, "%d %m %s %t %u", "-397 40 55 04 148"},
        {INT32_MAX, "%d %m %s %t %u %E", "397 40 55 04 147 E"},
        {56745000, "%d %m.%i", "10 30.500"},
        {123, "%m %i %u", "00 001 123"},
        {5401845, "%d %s.%h", "1 01.23"},                // %H prints hundredths of a second
        {-5400000, "%d%%", "-1%"},
        {-5400000, "%%E %d", "%E 1"},                    // "%E" anywhere in the format drops the minus
        {-5400000, "%d %%n", "1 %n"},
        {5400000, "%d%q", "1q"},                         // an unknown letter is copied
        {5400000, "%d%" DEG, "1" DEG},                   // ... as a whole character
        {5400000, "%d%", "1%"},                          // a "%" ending the format stays
        {-5400000, "[%d]", "[-1]"},                      // the sign goes before the first directive
        {-5400000, "no directive", "no directive"},
    };
    for (const Case& c : cases) EXPECT_EQ(LLToStr(c.Value, c.Format), c.Text) << c.Value << " " << c.Format;
}

TEST(LLText, StrToLL)
{
    struct Case { std::string Text, Format; int32_t Value; };
    // Reading sums each field times its unit: "1 2 3 4 5 6 7" gives 5400000 + 180000 + 270 + 6000
    // + 1250 + 90 + 7 = 5587617. Hex with a $, x or 0x prefix is accepted, and results beyond the
    // int32 range are clamped to its ends.
    const Case cases[] = {
        {"10" DEG "30" APO "00" APO APO ",00 W", longDMS, -56700000},
        {"10" DEG "30" APO "00" APO APO ",00 E", longDMS, 56700000},
        {"10" DEG "30" APO "00" APO APO ",00 w", longDMS, -56700000},
        {"10" DEG "30" APO "00" APO APO ",00 e", longDMS, 56700000},
        {"10" DEG "30" APO "00" APO APO ",00 X", longDMS, -56700000},  // anything but E is west
        {"10" DEG "30" APO "00" APO APO ",00 S", latDMS, -56700000},
        {"10" DEG "30" APO "00" APO APO ",00 n", latDMS, 56700000},
        {"10" DEG "30" APO ",02 W", longDM, -56700500},
        {"-10" DEG "30" APO, "%d" DEG "%m" APO, 56700000},  // a "-" before more text is ignored
        {"-10", "%d", -54000000},                          // ... but not at the end of the text
        {"10 -30", "%d %m", 51300000},
        {"10" DEG "30" APO, "%d:%m" APO, 54000000},        // stops quietly at the first difference
        {"10\u00B130", "%d" DEG "%m", 54000000},           // same first byte, another character
        {"10\u201830", "%d" APO "%m", 54000000},
        {"10x30", "%dX%m", 54000000},                      // literals are case-sensitive
        {"10" DEG "3", longDMS, 54270000},                 // the text ends early
        {"10 30 extra", "%d %m", 56700000},                // the format ends early
        {"  +10" DEG "  5" APO, "%d" DEG "%m" APO, 54450000},
        {"$A" DEG "x1F" APO, "%d" DEG "%m" APO, 56790000},
        {"0x10", "%d", 86400000},
        {"-0X10", "%D", -86400000},
        {"1 2 3 4 5 6 7", "%d %m %i %s %t %h %u", 5587617},
        {"10 30", "%D %M", 56700000},
        {"", longDMS, 0},
        {"10", "", 0},
        {"", "%q", 0},                                     // never reached
        {"99999999999", "%d", INT32_MAX},
        {"-99999999999", "%d", INT32_MIN},
        {"abc", "%d", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToLL(c.Text, c.Format), c.Value) << c.Text << " / " << c.Format;
}

TEST(LLText, StrToLLRejectsUnknownDirectives)
{
    // LLToStr copies unknown letters and a trailing %, but StrToLL throws EConvertError for any
    // directive it cannot read, including %% and a % before a non-ASCII character.
    for (const char* format : {"%q", "%d %%", "%d %", "%d%" DEG}) {
        try {
            StrToLL("10 20", format);
            ADD_FAILURE() << "no exception for " << format;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "StrToLL: format error");
        }
    }
}

TEST(LLText, PrintedValuesReadBack)
{
    // Each format drops what lies below its last field: the expected value keeps the rest, with its sign.
    struct Case { std::string Format; int32_t Resolution; };
    const Case cases[] = {
        {"%d" DEG "%m" APO "%s" APO APO ",%t.%u %E", 1},
        {"%d:%m:%s:%t:%u %N", 1},
        {longDMS, 250},
        {latDMS, 250},
        {"%d %m %i %n", 90},
    };
    // These values sit at zero, at the unit counts of one degree and of 180 degrees, one short of
    // those, and at both int32 extremes; a stride across the whole range is added below.
    std::vector<int32_t> values = {0, 1, -1, 249, -250, 5399999, -5400000, 971999999, -972000000, INT32_MAX, INT32_MIN};
    // The counter is 64-bit so that stepping past INT32_MAX ends the loop instead of overflowing.
    for (int64_t v = INT32_MIN; v <= INT32_MAX; v += 104729 * 97) values.push_back(int32_t(v));
    for (const Case& c : cases)
        for (int32_t v : values) {
            // Taking the magnitude in 64 bits keeps INT32_MIN from overflowing. For v = -5400000
            // and resolution 250, kept is 5400000 and the expectation is -5400000, while v = 249
            // expects 0.
            const int64_t a = std::llabs(int64_t(v));
            const int64_t kept = a - a % c.Resolution;
            const int64_t expected = v < 0 ? -kept : kept;
            ASSERT_EQ(StrToLL(LLToStr(v, c.Format), c.Format), expected) << c.Format << " " << v;
        }
}

TEST(LLText, StrToExtendedReadsPlainDecimals)
{
    struct Case { const char* Text; Extended Value; };
    const Case cases[] = {
        {"1.5", 1.5L}, {"-2.25e3", -2250}, {"  +7", 7}, {".5", 0.5L}, {"1.", 1}, {"0.1", 0.1L},
        {"1e-3", 1e-3L}, {"-0", 0}, {"12345678901234567890", 12345678901234567890.0L}, {"3E+2", 300},
    };
    // The comparison is exact, so each text must parse to the same long double the compiler makes
    // of the literal.
    for (const Case& c : cases) EXPECT_EQ(StrToExtended(c.Text), c.Value) << c.Text;
}

TEST(LLText, StrToExtendedFailsOnAnyUnreadCharacter)
{
    // Text is refused when anything is left unread, including a trailing space, an exponent
    // without digits, hex, inf and nan, and when the exponent overflows. A leading space and sign
    // are accepted, as the previous test shows.
    for (const char* text : {"", " ", "1,5", "1.5 ", "abc", "1e", "1e+", "--1", "+-1", "inf", "nan", "0x10",
                             "1..2", ".", "-", "1e99999", "1.5x"}) {
        try {
            StrToExtended(text);
            ADD_FAILURE() << "no exception for \"" << text << "\"";
        } catch (const EEarthException& e) {
            EXPECT_EQ(std::string(e.what()), std::string("StrToExtended: Conversion failed for ") + text);
        }
    }
}

}  // namespace
