/*
 * Checks the class registry and Assign. EARTH_CLASS and EARTH_CLASS_DEFINE give each class a
 * ClassInfoData record with its parent and an optional factory. RegisterEarthClasses makes a class
 * and its ancestors findable by name in any case. For an unknown name, FindEarthClass raises while
 * GetEarthClass answers null. TTestCircle shows the Assign pattern: an override copies from its
 * own kind and passes anything else to the base, which raises EConvertError.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/EarthException.h"
#include "foundation/EarthRoot.h"

namespace {

class TTestShape : public TEarthRoot {
    EARTH_CLASS(TTestShape)
};

class TTestCircle : public TTestShape {
    EARTH_CLASS(TTestCircle)
public:
    int Radius = 0;
    // Copies Radius only from a TTestCircle or a descendant. Any other source, null included, goes
    // to the base, which raises, so Radius is left as it was.
    void Assign(const TEarthRoot* Source) override
    {
        if (Source && Source->InheritsFrom(&TTestCircle::ClassInfoData)) {
            Radius = static_cast<const TTestCircle*>(Source)->Radius;
            return;
        }
        TTestShape::Assign(Source);
    }
};

class TTestNeverRegistered : public TEarthRoot {
    EARTH_CLASS(TTestNeverRegistered)
};

// The factory handed to EARTH_CLASS_DEFINE; it ignores its argument. TTestShape and
// TTestNeverRegistered get none.
TEarthRoot* NewCircle(TEarthRoot*) { return new TTestCircle; }

EARTH_CLASS_DEFINE(TTestShape, TEarthRoot, nullptr)
EARTH_CLASS_DEFINE(TTestCircle, TTestShape, NewCircle)
EARTH_CLASS_DEFINE(TTestNeverRegistered, TEarthRoot, nullptr)

TEST(EarthRoot, RegisteredClassesAndTheirAncestorsAreFoundByNameInAnyCase)
{
    // Registering only the circle also registers TTestShape and TEarthRoot through the parent
    // chain.
    RegisterEarthClasses({&TTestCircle::ClassInfoData});
    RegisterEarthClasses({&TTestCircle::ClassInfoData});  // a second start-up call is harmless

    struct Case { const char* Name; const TEarthClassInfo* Class; };
    const Case cases[] = {
        {"TTestCircle", &TTestCircle::ClassInfoData},
        {"ttestcircle", &TTestCircle::ClassInfoData},
        {"TTESTSHAPE", &TTestShape::ClassInfoData},
        {"TEarthRoot", &TEarthRoot::ClassInfoData},
        {"TTestNeverRegistered", nullptr},
        {"TTestCircl", nullptr},
        {"", nullptr},
    };
    // A class defined but never registered, a name prefix and an empty name all answer null.
    for (const Case& c : cases) EXPECT_EQ(GetEarthClass(c.Name), c.Class) << c.Name;

    const TEarthClassInfo* found = FindEarthClass("tTestCircle");
    ASSERT_NE(found->Create, nullptr);
    // The object from Create is owned here and deleted at the end of the test.
    std::unique_ptr<TEarthRoot> made(found->Create(nullptr));
    EXPECT_EQ(made->GetClassNameStr(), "TTestCircle");
    EXPECT_TRUE(made->InheritsFrom(&TTestShape::ClassInfoData));
    EXPECT_FALSE(made->InheritsFrom(&TTestNeverRegistered::ClassInfoData));
}

TEST(EarthRoot, FindEarthClassRaisesForAnUnknownName)
{
    try {
        FindEarthClass("TNoSuchClass");
        ADD_FAILURE() << "no exception";
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchClass not found");
    }
}

TEST(EarthRoot, AssignCopiesWhatTheClassKnowsAndRaisesOtherwise)
{
    TTestCircle a, b;
    b.Radius = 42;
    a.Assign(&b);
    EXPECT_EQ(a.Radius, 42);

    TTestShape shape;
    struct Case { const TEarthRoot* Source; const char* Message; };
    const Case cases[] = {
        {&shape, "Cannot assign a TTestShape to a TTestCircle"},
        {nullptr, "Cannot assign a nil to a TTestCircle"},
    };
    for (const Case& c : cases) {
        try {
            a.Assign(c.Source);
            ADD_FAILURE() << "no exception for " << c.Message;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
    // The failed assignments left the earlier Radius untouched.
    EXPECT_EQ(a.Radius, 42);
}

}  // namespace
