/*
 * Exercises the templates that build TPublishedProperty rows from a class's getter and setter:
 * each row turns a TPropertyValue into the setter's type on Set and back on Get. TSample counts
 * setter calls, so the tests can tell that a row writes through its setter exactly once and that a
 * refused value never reaches it. Range checks are probed at both ends of each type. For
 * enumerations and sets they are probed against the number of names, and for object rows against
 * the class of the target.
 */
#include "foundation/PropertyAccessors.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

namespace {

enum class TShade : uint8_t { Light, Dark };
constexpr std::array<const char*, 2> ShadeNames{"shLight", "shDark"};
constexpr std::array<const char*, 3> MarkNames{"mkOne", "mkTwo", "mkThree"};

class TPart : public TEarthRoot {
    EARTH_CLASS(TPart)
public:
    int32_t Size = 1;
    void Assign(const TEarthRoot* Source) override
    {
        // Copies Size only from another TPart; any other source goes to the base class, which the
        // owned-object row relies on when it assigns into Part.
        if (const auto* part = dynamic_cast<const TPart*>(Source)) return void(Size = part->Size);
        TEarthRoot::Assign(Source);
    }
};
class TOtherPart : public TEarthRoot {
    EARTH_CLASS(TOtherPart)
};

// Each setter counts its calls, so a row is seen to write through it.
class TSample : public TEarthRoot {
    EARTH_CLASS(TSample)
public:
    int Writes = 0;
    int16_t Small() const { return FSmall; }
    void SetSmall(int16_t Value) { FSmall = Value, ++Writes; }
    TShade Shade() const { return FShade; }
    void SetShade(TShade Value) { FShade = Value, ++Writes; }
    uint8_t Marks() const { return FMarks; }
    void SetMarks(uint8_t Value) { FMarks = Value, ++Writes; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value, ++Writes; }
    const std::vector<std::string>& Lines() const { return FLines; }
    void SetLines(const std::vector<std::string>& Value) { FLines = Value, ++Writes; }
    TPart& Part() { return FPart; }
    TPart* Linked() const { return FLinked; }
    void SetLinked(TPart* Value) { FLinked = Value, ++Writes; }
    // The float row below names this field for both reading and writing, so it has no setter to
    // count.
    double Ratio = 0.5;  // written directly

private:
    int16_t FSmall = 0;
    TShade FShade = TShade::Light;
    uint8_t FMarks = 0;
    TColor FColor = clBlack;
    std::vector<std::string> FLines;
    TPart FPart;
    TPart* FLinked = nullptr;
};

EARTH_CLASS_DEFINE(TPart, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TOtherPart, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TSample, TEarthRoot, nullptr)

// Values of every kind but pictures, which this layer cannot look into.
bool SameValue(const TPropertyValue& A, const TPropertyValue& B)
{
    // Comparing indexes first means std::get<T>(B) below cannot throw; a picture held as std::any
    // never compares equal, even to itself.
    if (A.index() != B.index() || std::holds_alternative<std::any>(A)) return false;
    return std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            // std::any has no ==, so this branch keeps the generic comparison compiling.
            if constexpr (std::is_same_v<T, std::any>)
                return false;
            else
                return a == std::get<T>(B);
        },
        A);
}

const TPublishedProperty SMALL = IntegerProperty<&TSample::Small, &TSample::SetSmall>("Small");
const TPublishedProperty SHADE = EnumerationProperty<&TSample::Shade, &TSample::SetShade, ShadeNames>("Shade");
const TPublishedProperty MARKS = SetProperty<&TSample::Marks, &TSample::SetMarks, MarkNames>("Marks");
const TPublishedProperty COLOR = ColorProperty<&TSample::Color, &TSample::SetColor>("Color");
const TPublishedProperty LINES = StringsProperty<&TSample::Lines, &TSample::SetLines>("Lines");
const TPublishedProperty PART = OwnedObjectProperty<&TSample::Part>("Part");
const TPublishedProperty LINKED = ObjectProperty<&TSample::Linked, &TSample::SetLinked>("Linked");
const TPublishedProperty RATIO = FloatProperty<&TSample::Ratio, &TSample::Ratio>("Ratio");
// Given no setter, the row's Set stays null, which the last test checks.
const TPublishedProperty READ_ONLY_SMALL = IntegerProperty<&TSample::Small>("Small");

TEST(PropertyAccessorsTest, ValuesTheSetterCanHoldAreWrittenThroughItAndReadBack)
{
    TSample sample;
    TPart other;
    struct {
        const TPublishedProperty& Property;
        // Each value sits at an edge of what the setter can hold: -32768 is int16's minimum, 1 is
        // the last of two shade names, and 0b101 uses only bits of the three mark names.
        TPropertyValue Value;
    } const cases[] = {
        {SMALL, int64_t(-32768)},
        {SHADE, int64_t(1)},
        {MARKS, int64_t(0b101)},
        {COLOR, int64_t(clAqua)},
        {LINKED, static_cast<TEarthRoot*>(&other)},
    };
    for (const auto& c : cases) {
        const int writes = sample.Writes;
        c.Property.Set(sample, c.Value);
        EXPECT_EQ(sample.Writes, writes + 1) << c.Property.Name;
        EXPECT_TRUE(SameValue(c.Property.Get(sample), c.Value)) << c.Property.Name;
    }
    // 2.25 is exact in double, so narrowing to the field and widening on Get compare equal.
    RATIO.Set(sample, 2.25L);
    EXPECT_EQ(sample.Ratio, 2.25);
    EXPECT_EQ(std::get<long double>(RATIO.Get(sample)), 2.25L);
}

TEST(PropertyAccessorsTest, AColourIsTakenSignedOrAsItsUnsignedBits)
{
    TSample sample;
    // 0xFF00000F exceeds int32 but fits in 32 unsigned bits, so it is taken as those bits; Get
    // returns the signed colour value.
    COLOR.Set(sample, int64_t(0xFF00000Fu));
    EXPECT_EQ(sample.Color(), clSystemColor | 0x0F);
    EXPECT_EQ(std::get<int64_t>(COLOR.Get(sample)), int64_t(clSystemColor | 0x0F));
    COLOR.Set(sample, int64_t(clSystemColor | 0x05));
    EXPECT_EQ(sample.Color(), clWindow);
}

TEST(PropertyAccessorsTest, ValuesTheSetterCannotHoldAreRefusedAndChangeNothing)
{
    TSample sample;
    TOtherPart stranger;
    struct {
        const TPublishedProperty& Property;
        // Each value lies one step beyond what the setter can hold, or is an object of the wrong
        // class, or is null.
        TPropertyValue Value;
    } const cases[] = {
        {SMALL, int64_t(32768)},
        {SMALL, int64_t(-32769)},
        {SHADE, int64_t(2)},
        {SHADE, int64_t(-1)},
        {MARKS, int64_t(0b1000)},
        {MARKS, int64_t(-1)},
        {COLOR, int64_t(0x100000000)},
        {COLOR, int64_t(std::numeric_limits<int32_t>::min()) - 1},
        {LINKED, static_cast<TEarthRoot*>(&stranger)},
        {LINKED, static_cast<TEarthRoot*>(nullptr)},
        {PART, static_cast<TEarthRoot*>(&stranger)},
    };
    for (const auto& c : cases) {
        const TPropertyValue before = c.Property.Get(sample);
        EXPECT_THROW(c.Property.Set(sample, c.Value), EEarthException) << c.Property.Name;
        EXPECT_TRUE(SameValue(c.Property.Get(sample), before)) << c.Property.Name;
    }
    // Refusal happens before any setter call, so the counter never moved.
    EXPECT_EQ(sample.Writes, 0);
    // A value of another kind than the row's.
    EXPECT_THROW(SMALL.Set(sample, std::string("3")), std::bad_variant_access);
}

TEST(PropertyAccessorsTest, AStringListIsOneEntryPerLine)
{
    TSample sample;
    // The text is split at each newline, keeping the empty line between them; reading joins the
    // lines with newlines and adds none at the end.
    LINES.Set(sample, std::string("NAME=Char(10)\nAREA=Float\n\nLAST"));
    EXPECT_EQ(sample.Lines(), (std::vector<std::string>{"NAME=Char(10)", "AREA=Float", "", "LAST"}));
    EXPECT_EQ(std::get<std::string>(LINES.Get(sample)), "NAME=Char(10)\nAREA=Float\n\nLAST");
    // An empty string gives an empty list, not one empty line.
    LINES.Set(sample, std::string());
    EXPECT_TRUE(sample.Lines().empty());
    EXPECT_EQ(std::get<std::string>(LINES.Get(sample)), "");
}

TEST(PropertyAccessorsTest, AnOwnedObjectIsReadInPlaceAndWrittenByAssigningToIt)
{
    TSample sample;
    EXPECT_EQ(std::get<TEarthRoot*>(PART.Get(sample)), &sample.Part());
    // ObjectClass comes from the type the row returns, for the owned member and for the pointer
    // alike.
    EXPECT_EQ(PART.ObjectClass, &TPart::ClassInfoData);
    EXPECT_EQ(LINKED.ObjectClass, &TPart::ClassInfoData);
    TPart other;
    other.Size = 7;
    // Set assigns into the owned member through Assign, so Size becomes 7 while Get still returns
    // the same address.
    PART.Set(sample, static_cast<TEarthRoot*>(&other));
    EXPECT_EQ(sample.Part().Size, 7);
    EXPECT_EQ(std::get<TEarthRoot*>(PART.Get(sample)), &sample.Part());
}

TEST(PropertyAccessorsTest, ARowWithoutASetterIsReadOnlyAndEnumerationsCarryTheirNames)
{
    EXPECT_EQ(READ_ONLY_SMALL.Set, nullptr);
    EXPECT_NE(SMALL.Set, nullptr);
    EXPECT_EQ(SHADE.Names.size(), 2u);
    EXPECT_STREQ(SHADE.Names[1], "shDark");
    EXPECT_EQ(MARKS.Names.size(), 3u);
    EXPECT_EQ(SHADE.Type, TPropertyType::Enumeration);
    EXPECT_EQ(MARKS.Type, TPropertyType::Set);
    EXPECT_EQ(COLOR.Type, TPropertyType::Color);
}

}  // namespace
