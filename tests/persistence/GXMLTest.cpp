// The element tree: its text form, the slack of the reader, the look-up rules, the number forms
// whatever the locale, the four references, the nesting limit and saving without a half-written file.
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

#include "foundation/EarthException.h"
#include "persistence/GXML.h"
#include "persistence/SafeFileSave.h"

namespace {

// Reads the whole file in binary mode, so the tests see the exact bytes, with every "\r\n" as it
// was written.
std::string ReadFile(const std::string& Name)
{
    std::ifstream file(Name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes in binary mode so that the mixed "\r", "\n" and "\r\n" endings a test plants reach the
// disk unchanged.
void WriteFile(const std::string& Name, const std::string& Text)
{
    std::ofstream file(Name, std::ios::binary);
    file << Text;
}

// Parses Text into a fresh document and writes it back, so the result shows the tree the reader
// built in the writer's form.
std::string Parsed(const std::string& Text)
{
    TGXML_Document document;
    document.ParseText(Text);
    return document.AsText();
}

TEST(GXMLText, ElementsAreWrittenAsTheirTagsOneSpaceOfIndentPerLevel)
{
    TGXML_Document document;
    TGXML_Element& a = document.Root().AddElement("A");
    // The expected text shows that the writer trims the spaces around both the name and the value.
    a.AddAttribute(" Name ", " value ");
    a.AddElement("B");
    TGXML_Element& c = document.Root().AddElement("C");
    c.AddIntAttribute("N", -3);
    // Booleans are written as "T" or "F", as the reading test below expects.
    c.AddBoolAttribute("On", true);
    TGXML_Element& d = document.Root().AddElement("D");
    // Text goes on a line of its own, trimmed and without the indent that child elements get; an
    // element with no content is written as "<B />".
    d.AddText("  some text ");
    d.AddAttribute("Late", "1");  // an attribute after the text still goes into the start tag
    EXPECT_EQ(document.AsText(),
              "<A Name=\"value\">\r\n"
              " <B />\r\n"
              "</A>\r\n"
              "<C N=\"-3\" On=\"T\" />\r\n"
              "<D Late=\"1\">\r\n"
              "some text\r\n"
              "</D>\r\n");
}

TEST(GXMLText, WhatIsWrittenReadsBackEntryForEntry)
{
    TGXML_Document document;
    TGXML_Element& view = document.Root().AddElement("View");
    view.AddAttribute("Title", "World");
    // The two "Layer" children are separated by "Other", so the index lookups below have to skip
    // an element of another name.
    for (const char* name : {"Layer", "Other", "Layer"}) view.AddElement(name).AddAttribute("Name", name);
    view.AddText("after the layers");
    const std::string text = document.AsText();
    EXPECT_EQ(Parsed(text), text);

    TGXML_Document again;
    again.ParseText(text);
    const TGXML_Element* v = FindElement(&again.Root(), "View");
    ASSERT_NE(v, nullptr);
    // The index counts only children with the given name: index 1 is the second "Layer", not the
    // third child.
    EXPECT_EQ(ReadAttribute(FindElement(v, "Layer", 1), "Name", "?"), "Layer");
    EXPECT_EQ(FindElement(v, "Layer", 2), nullptr);
    EXPECT_EQ(FindElement(v, "layer", 0), nullptr) << "child names are compared with their case";
    EXPECT_EQ(FindElement(v, "Title", 0), nullptr) << "attributes are no children";
    EXPECT_EQ(ReadAttribute(v, "TITLE", "?"), "World") << "attribute names are compared without case";
    // Entries hold the attribute, the three children and the text in the order they were added,
    // giving five.
    ASSERT_EQ(v->Entries().size(), 5u);
    EXPECT_EQ(v->Entries()[4].Kind, TGXML_Element::ekText);
    EXPECT_EQ(v->Entries()[4].Value, "after the layers");
}

TEST(GXMLText, TheReaderTakesWhatTheWriterNeverWritesAsItComes)
{
    struct Case {
        const char* Text;
        const char* Parsed;
    };
    // Each expected string is the writer's form of the tree the reader built, so it shows how the
    // reader split the input.
    const Case cases[] = {
        // Without the space before the slash the element has content: the slash ends its name.
        {"<A/><B />", "<A/>\r\n <B />\r\n</A/>\r\n"},
        // A declaration is an element that swallows the rest.
        {"<?xml version=\"1.0\"?><A />", "<?xml version=\"1.0\">\r\n <A />\r\n</?xml>\r\n"},
        // A stray end tag at the top ends the parse.
        {"<A /></X><B />", "<A />\r\n"},
        // Unclosed elements close at the end; stray text is kept.
        {"text<A><B>", "text\r\n<A>\r\n <B />\r\n</A>\r\n"},
        // Only a space separates the name from the attributes.
        {"<A\tX=\"1\" />", "<A\tX=\"1\" />\r\n"},
        // A missing closing quote leaves the value empty.
        {"<A X=\"1 />", "<A X=\"\" />\r\n"},
        // The end tag's name is not compared: any end tag closes the innermost element.
        {"<A><B></A>T</B>", "<A>\r\n <B />\r\nT\r\n</A>\r\n"},
        {"", ""},
        {"<", ""},
        {"<A X=\"", "<A X=\"\" />\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parsed(c.Text), c.Parsed) << c.Text;
}

TEST(GXMLAttributes, ValuesAreReadAsTheRulesSay)
{
    TGXML_Element e;
    e.AddAttribute("Int", "42");
    e.AddAttribute("Empty", "");
    e.AddAttribute("Word", "abc");
    e.AddAttribute("Spaced", " 7 ");
    e.AddAttribute("Float", "1.5E20");
    e.AddText("One=x");  // any entry with an "=" is looked at; one character has nothing inside the quotes
    e.AddAttribute("Int", "99");  // the first one wins

    // "One=x" gives an empty value while the absent "Missing" gives the default, so a match on the
    // name wins even when the value is malformed.
    EXPECT_EQ(ReadAttribute(&e, "One", "default"), "");
    EXPECT_EQ(ReadAttribute(&e, "Missing", "default"), "default");
    EXPECT_EQ(ReadAttribute(&e, "Empty", "default"), "");
    EXPECT_EQ(ReadIntAttribute(&e, "Int", 0), 42);
    EXPECT_EQ(ReadIntAttribute(&e, "Spaced", 0), 7);
    EXPECT_EQ(ReadIntAttribute(&e, "Missing", -8), -8);
    EXPECT_EQ(ReadFloatAttribute(&e, "Float", 0), 1.5e20L);
    // An empty value gives the default for a float, whereas the failures table shows that an empty
    // value throws for an integer.
    EXPECT_EQ(ReadFloatAttribute(&e, "Empty", 2.5L), 2.5L);
    EXPECT_EQ(ReadFloatAttribute(&e, "Missing", 2.5L), 2.5L);
    // A null element answers the default instead of failing.
    EXPECT_EQ(ReadAttribute(nullptr, "Int", "none"), "none");

    struct Failure {
        const char* Name;
        bool Float;
        const char* Message;
    };
    // Each message quotes the offending value in single quotes; "1.5E20" is readable as a float
    // but not as an integer.
    const Failure failures[] = {
        {"Empty", false, "'' is not a valid integer value"},
        {"Word", false, "'abc' is not a valid integer value"},
        {"Float", false, "'1.5E20' is not a valid integer value"},
        {"Word", true, "'abc' is not a valid floating point value"},
    };
    for (const Failure& f : failures) {
        try {
            if (f.Float)
                ReadFloatAttribute(&e, f.Name, 0);
            else
                ReadIntAttribute(&e, f.Name, 0);
            // This is reached only when no exception was thrown; an exception of another type than
            // EConvertError passes through and fails the test.
            ADD_FAILURE() << f.Name << " was read";
        } catch (const EConvertError& error) {
            EXPECT_STREQ(error.what(), f.Message);
        }
    }
}

TEST(GXMLAttributes, OnlyTAndFAreBooleans)
{
    // -1: neither, the default is answered.
    const std::pair<const char*, int> cases[] = {{"T", 1}, {"F", 0}, {"t", -1}, {"f", -1}, {"True", -1},
                                                 {"1", -1}, {"0", -1}, {"", -1}};
    TGXML_Element e;
    // Each attribute takes its name from the entry count before it is added, so the names run B0
    // to B7 in the order of cases, matching "B" + i below.
    for (const auto& [value, expected] : cases) e.AddAttribute("B" + std::to_string(e.Entries().size()), value);
    // Each value is checked against both fallbacks, so a value that is not a boolean must answer
    // the fallback and not a fixed false.
    for (size_t i = 0; i < std::size(cases); ++i)
        for (const bool fallback : {false, true})
            EXPECT_EQ(ReadBoolAttribute(&e, "B" + std::to_string(i), fallback),
                      cases[i].second < 0 ? fallback : cases[i].second == 1)
                << cases[i].first;
    EXPECT_TRUE(ReadBoolAttribute(&e, "Missing", true));
    EXPECT_FALSE(ReadBoolAttribute(&e, "Missing", false));
}

TEST(GXMLAttributes, IntegersTakeASignAndSpacesAndNothingElse)
{
    // Both ends of the 32-bit range are accepted, and so are a leading plus sign and surrounding
    // spaces.
    const std::pair<const char*, int32_t> good[] = {{"0", 0}, {"-12", -12}, {"+12", 12}, {" 5 ", 5},
                                                    {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN}};
    for (const auto& [text, value] : good) EXPECT_EQ(XMLTextToInt(text), value) << text;
    // "2147483648" is one past INT32_MAX, so it has to be refused rather than wrap around; hex,
    // "$", doubled signs, inner spaces and trailing letters are refused too.
    for (const char* bad : {"", " ", "2147483648", "1.0", "0x10", "$10", "+-1", "--1", "1 2", "12a"})
        EXPECT_THROW(XMLTextToInt(bad), EConvertError) << bad;
}

struct TFloatCase {
    Extended Value;
    const char* Text;
};
// Each value is paired with the exact text expected: at most 15 significant digits, a capital E
// without a plus sign or leading zeros, and no trailing zeros. For example, 2/3·1e-9 rounds to
// 6.66666666666667E-10, and 0.99999999999999999 rounds up to "1".
const TFloatCase FloatCases[] = {
    {0, "0"},
    {2, "2"},
    {0.5L, "0.5"},
    {-0.25L, "-0.25"},
    {1e-6L, "1E-6"},
    {1.5e20L, "1.5E20"},
    {-1.5e-7L, "-1.5E-7"},
    {0.00001L, "0.00001"},
    {1e15L, "1E15"},
    {999999999999999.0L, "999999999999999"},
    {123.456L, "123.456"},
    {1.0L / 3, "0.333333333333333"},
    {2.0L / 3 * 1e-9L, "6.66666666666667E-10"},
    {5400000.0L, "5400000"},
    {0.99999999999999999L, "1"},
    {1e100L, "1E100"},
};

// Shared by the plain test and the locale test, so the same table is checked under both.
void ExpectFloatTexts()
{
    for (const TFloatCase& c : FloatCases) {
        EXPECT_EQ(FloatToXMLText(c.Value), c.Text) << double(c.Value);
        // Read back, the text gives the value to 15 digits.
        const Extended back = XMLTextToFloat(c.Text);
        // The tolerance is relative; for the case 0 it is zero, so that value must come back
        // exactly.
        EXPECT_NEAR(double(back), double(c.Value), std::fabs(double(c.Value)) * 1e-14) << c.Text;
    }
    // A lowercase "e" is accepted on reading, although the writer uses "E".
    EXPECT_EQ(XMLTextToFloat("1.5e20"), 1.5e20L);
    // "1,5" is refused, so a comma decimal from a German-style locale can never be read as a
    // number.
    for (const char* bad : {"1,5", "abc", "1.5.2", ""}) EXPECT_THROW(XMLTextToFloat(bad), EConvertError) << bad;
}

TEST(GXMLNumbers, FloatsHaveTheirShortestFormWithAPoint) { ExpectFloatTexts(); }

// A locale whose decimal separator is a comma, as the German one has.
struct TCommaNumbers : std::numpunct<char> {
    // With this facet, a stream in this locale would write 1234.5 as "1.234,5", so any formatting
    // that follows the global locale would show up in the checks below.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(GXMLNumbers, AGermanLocaleChangesNothing)
{
    // Sets the C++ global locale, which default-constructed streams pick up.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new TCommaNumbers));
    // The name is copied into a string because the pointer setlocale returns may be overwritten by
    // the next setlocale call.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // Where the system has the German locale, the C library's numbers use the comma too.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (german) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.1f", 0.5);
        EXPECT_STREQ(buffer, "0,5") << "the German locale is in force";
    }
    // Runs the same table with all three locales switched to commas.
    ExpectFloatTexts();
    TGXML_Element e;
    e.AddFloatAttribute("F", 1234.5L);
    e.AddIntAttribute("I", 1234567);
    // The stored values have neither a comma nor a group separator.
    EXPECT_EQ(e.Entries()[0].Value, "1234.5");
    EXPECT_EQ(e.Entries()[1].Value, "1234567");
    EXPECT_EQ(ReadFloatAttribute(&e, "F", 0), 1234.5L);
    // Failed EXPECTs do not return early, so the locales are restored here in reverse order of
    // setting.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
}

TEST(GXMLEscaping, TheFourSpecialCharactersTravelAsReferences)
{
    TGXML_Document document;
    TGXML_Element& e = document.Root().AddElement("Layer");
    // Attribute values and text are escaped with the same four references.
    e.AddAttribute("Name", "Roads \"A\" <b> & more");
    e.AddText("x > y & \"z\" < w");
    const std::string text = document.AsText();
    EXPECT_EQ(text,
              "<Layer Name=\"Roads &quot;A&quot; &lt;b&gt; &amp; more\">\r\n"
              "x &gt; y &amp; &quot;z&quot; &lt; w\r\n"
              "</Layer>\r\n");

    TGXML_Document again;
    again.ParseText(text);
    const TGXML_Element* layer = FindElement(&again.Root(), "Layer");
    EXPECT_EQ(ReadAttribute(layer, "Name", ""), "Roads \"A\" <b> & more");
    EXPECT_EQ(layer->Entries()[1].Value, "x > y & \"z\" < w");
    // A second parse and write yields identical text, so escaping and unescaping are inverses for
    // these four characters.
    EXPECT_EQ(again.AsText(), text);

    // Only the four are turned back; other references stay literal, and so does a reference written twice.
    again.ParseText("<A N=\"&apos;&#34;&amp;lt;&AMP;&quot\" />");
    EXPECT_EQ(ReadAttribute(FindElement(&again.Root(), "A"), "N", ""), "&apos;&#34;&lt;&AMP;&quot");
}

TEST(GXMLNesting, DocumentsNestedBeyondTheLimitAreRefused)
{
    // Builds Depth unclosed "<E>" tags; the reader closes them at the end, giving Depth nested
    // elements.
    const auto nested = [](int Depth) {
        std::string text;
        for (int i = 0; i < Depth; ++i) text += "<E>";
        return text;
    };
    TGXML_Document document;
    // A document exactly at the limit is accepted.
    document.ParseText(nested(GXML_MAX_DEPTH));
    const TGXML_Element* e = &document.Root();
    // Walks down one level per step, so the chain must reach GXML_MAX_DEPTH levels to end on an
    // element.
    for (int i = 0; i < GXML_MAX_DEPTH; ++i) e = FindElement(e, "E");
    EXPECT_NE(e, nullptr);

    try {
        document.ParseText(nested(GXML_MAX_DEPTH + 1));
        ADD_FAILURE() << "a document one level too deep was read";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "XML elements nested deeper than 64 levels");
    }
    // The document held GXML_MAX_DEPTH levels from the previous parse; after the refused parse the
    // root has no entries.
    EXPECT_TRUE(document.Root().Entries().empty());
    // Far deeper input is refused the same way, without running out of stack.
    EXPECT_THROW(document.ParseText(nested(1000000)), EConvertError);
}

// Each test gets a fresh temporary folder, which is removed when the fixture is destroyed.
class GXMLFiles : public ::testing::Test {
protected:
    std::string Path(const std::string& Name) const { return folder.path().toStdString() + "/" + Name; }
    QTemporaryDir folder;
};

TEST_F(GXMLFiles, LinesAreJoinedWithNothingBetweenThem)
{
    // The attribute value is split by "\r\n" and the text by "\r" and by "\r\n"; the expectations
    // below show that line breaks are dropped, not turned into spaces.
    WriteFile(Path("a.env"), "<A X=\"1\r\n2\">\nte\rxt\r\n</A>\r\n");
    TGXML_Document document;
    ASSERT_TRUE(document.LoadFromFile(Path("a.env")));
    const TGXML_Element* a = FindElement(&document.Root(), "A");
    EXPECT_EQ(ReadAttribute(a, "X", ""), "12");
    EXPECT_EQ(a->Entries()[1].Value, "text");

    // The element is added so that the failed load below can be seen to empty the root.
    document.Root().AddElement("B");
    // A missing file is reported by returning false, not by throwing.
    EXPECT_FALSE(document.LoadFromFile(Path("missing.env")));
    EXPECT_TRUE(document.Root().Entries().empty());
    // A folder exists but cannot be read as a document, so it throws instead of returning false.
    EXPECT_THROW(document.LoadFromFile(folder.path().toStdString()), EInOutError) << "a folder is no document";
}

TEST_F(GXMLFiles, SavedTextIsWhatAsTextGivesAndNothingElse)
{
    TGXML_Document document;
    document.Root().AddElement("A").AddAttribute("X", "1");
    document.SaveToFile(Path("a.env"));
    // The bytes on disk equal AsText, so the save adds nothing of its own.
    EXPECT_EQ(ReadFile(Path("a.env")), document.AsText());
    TGXML_Document again;
    ASSERT_TRUE(again.LoadFromFile(Path("a.env")));
    EXPECT_EQ(again.AsText(), document.AsText());
}

TEST_F(GXMLFiles, AFailedSaveLeavesThePreviousFileAsItWas)
{
    const std::string previous = "<Old />\r\n";
    WriteFile(Path("view.env"), previous);
    // Unusual permissions are set so that the successful save further down can be checked to keep
    // them.
    std::filesystem::permissions(Path("view.env"), std::filesystem::perms(0640));
    TGXML_Document document;
    TGXML_Element& big = document.Root().AddElement("Big");
    // Two thousand items make the text far longer than the 1,000-byte limit set below.
    for (int i = 0; i < 2000; ++i) big.AddElement("Item").AddIntAttribute("N", i);

    // The file system refuses to write more than 1,000 bytes into any file.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default, exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process; ignoring it makes
    // the write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised back to the saved value afterwards.
    small.rlim_cur = 1000;
    setrlimit(RLIMIT_FSIZE, &small);
    bool failed = false;
    try {
        document.SaveToFile(Path("view.env"));
    } catch (const EWriteError& error) {
        failed = true;
        EXPECT_NE(std::string(error.what()).find("Error writing file \"" + Path("view.env") + "\""), std::string::npos)
            << error.what();
    }
    // The limit and the handler are restored before any check, so the later save runs with normal
    // limits.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(ReadFile(Path("view.env")), previous);
    size_t files = 0;
    // Only view.env may remain: the temporary file the failed save wrote must have been removed.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path().toStdString())) ++files;
    EXPECT_EQ(files, 1u) << "the temporary file is gone";

    // A save that succeeds keeps the file's permissions.
    document.SaveToFile(Path("view.env"));
    EXPECT_EQ(ReadFile(Path("view.env")), document.AsText());
    EXPECT_EQ(std::filesystem::status(Path("view.env")).permissions(), std::filesystem::perms(0640));

    // A folder that does not exist gives EFCreateError, which is distinct from the EWriteError of
    // a failed write.
    EXPECT_THROW(document.SaveToFile(Path("no/such/folder/view.env")), EFCreateError);
}

}  // namespace
