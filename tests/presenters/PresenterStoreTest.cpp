// Presenter numbering, look-up with the fall-back to the view's global presenters, removal, moving with
// renumbering, copying, and the presenter base every class shares.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "presenters/EarthPresenterStore.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "support/PresenterTestView.h"

namespace {

// An empty Name leaves the name the constructor gave, "Point Presenter".
std::unique_ptr<TEarthPresenter> Point(TPresenterTestView& View, int32_t ID, const std::string& Name = "")
{
    auto p = std::make_unique<TPointPresenter>(&View, ID);
    if (!Name.empty()) p->SetName(Name);
    return p;
}

// The presenters' numbers in list order, read by index.
std::vector<int32_t> IDs(const TEarthPresenterStore& Store)
{
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < Store.Count(); ++i) ids.push_back(Store.GetPresenter(i)->PresenterID());
    return ids;
}

std::vector<std::string> Names(const TEarthPresenterStore& Store)
{
    std::vector<std::string> names;
    for (int32_t i = 0; i < Store.Count(); ++i) names.push_back(Store.GetPresenter(i)->Name());
    return names;
}

// One run of adds on a fresh store.
struct TNumberingCase {
    const char* Name;
    std::vector<int32_t> Added;     // the numbers the presenters carry when added, in order
    std::vector<int32_t> Answered;  // what Add answers for each
    std::vector<int32_t> Kept;      // the numbers in the store afterwards
};

class PresenterNumbering : public ::testing::TestWithParam<TNumberingCase> {};

TEST_P(PresenterNumbering, AddAnswersAndKeepsTheNumbers)
{
    const TNumberingCase& c = GetParam();
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    std::vector<int32_t> answered;
    // Each presenter is added in the given order, so automatic numbers depend on what was added
    // before.
    for (int32_t id : c.Added) answered.push_back(store.Add(Point(view, id)));
    EXPECT_EQ(answered, c.Answered);
    EXPECT_EQ(IDs(store), c.Kept);
    // Every add tells the view, refused or not.
    EXPECT_EQ(view.PresenterStoreChanges, std::vector<TEarthPresenterStore*>(c.Added.size(), &store));
}

// GivenNumberKept: 0 gets 1, then 2, 7 is kept, and the last 0 gets 8, one past the highest.
// TakenNumberRefused: the second 5 is answered with 5 but not stored. NegativesDoNotCount: with
// only -1 and -2 present, 0 gets 1. GapsAreNotFilled: after 4 and 2, 0 gets 5, not 1 or 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresenterNumbering,
    ::testing::Values(TNumberingCase{"FirstInEmptyStore", {0}, {1}, {1}},
                      TNumberingCase{"NextAfterHighest", {0, 0}, {1, 2}, {1, 2}},
                      TNumberingCase{"GivenNumberKept", {0, 0, 7, 0}, {1, 2, 7, 8}, {1, 2, 7, 8}},
                      TNumberingCase{"TakenNumberRefused", {5, 5}, {5, 5}, {5}},
                      TNumberingCase{"TakenByAutomaticNumber", {0, 1}, {1, 1}, {1}},
                      TNumberingCase{"NegativesDoNotCount", {-1, -2, 0}, {-1, -2, 1}, {-1, -2, 1}},
                      TNumberingCase{"GapsAreNotFilled", {4, 2, 0}, {4, 2, 5}, {4, 2, 5}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A null presenter is answered with 0 and nothing is stored; with INT32_MAX taken there is no next
// number, so a presenter without one is refused with 0 as well.
TEST(PresenterStore, AddWithoutANumberToGiveAnswersZero)
{
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    EXPECT_EQ(store.Add(nullptr), 0);
    EXPECT_EQ(store.Count(), 0);
    store.Add(Point(view, INT32_MAX));
    EXPECT_EQ(store.Add(Point(view, 0)), 0);
    EXPECT_EQ(IDs(store), std::vector<int32_t>{INT32_MAX});
}

// The view's layer store holds the global presenters: a point presenter numbered -1 and a poly
// presenter numbered -2.
TEST(PresenterStore, GlobalStoreStartsWithTheTwoDefaults)
{
    TPresenterTestView view;
    const TEarthPresenterStore& global = view.LayerStore()->GlobalPresenters();
    ASSERT_EQ(IDs(global), (std::vector<int32_t>{-1, -2}));
    EXPECT_EQ(global.GetPresenter(0)->ClassInfo(), &TPointPresenter::ClassInfoData);
    EXPECT_EQ(global.GetPresenter(1)->ClassInfo(), &TPolyPresenter::ClassInfoData);
}

// The second argument turns on the search of the global presenters after the store's own; with
// false only the store's own list is searched, and a number found in neither gives null.
TEST(PresenterStore, FindByIDFallsBackToTheGlobalPresenters)
{
    TPresenterTestView view;
    TEarthPresenterStore& global = view.LayerStore()->GlobalPresenters();
    TEarthPresenterStore layer(&view);

    EXPECT_EQ(layer.FindByID(-1, true), global.GetPresenter(0));
    EXPECT_EQ(layer.FindByID(-2, true), global.GetPresenter(1));
    EXPECT_EQ(layer.FindByID(-1, false), nullptr);
    EXPECT_EQ(layer.FindByID(3, true), nullptr);

    // The store's own presenter comes first, also over a global one with the same number.
    layer.Add(Point(view, -1, "own"));
    layer.Add(Point(view, 3, "three"));
    EXPECT_EQ(layer.FindByID(-1, true)->Name(), "own");
    EXPECT_EQ(layer.FindByID(3, true)->Name(), "three");
    // The global store has no store behind it, so its own missing number stays null.
    EXPECT_EQ(global.FindByID(3, true), nullptr);
}

// Add checks numbers only when adding, so SetPresenterID can make two presenters share one; the
// first in the list wins.
TEST(PresenterStore, FindByIDAnswersTheFirstInListOrder)
{
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    store.Add(Point(view, 4, "first"));
    store.Add(Point(view, 6, "second"));
    store.GetPresenter(1)->SetPresenterID(4);  // numbers changed by hand may repeat
    EXPECT_EQ(store.FindByID(4, false)->Name(), "first");
}

// Remove hands ownership back through the unique_ptr, marks the store modified and tells the view
// once.
TEST(PresenterStore, RemoveHandsThePresenterBack)
{
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    store.Add(Point(view, 1, "a"));
    store.Add(Point(view, 2, "b"));
    TEarthPresenter* b = store.GetPresenter(1);
    view.PresenterStoreChanges.clear();

    std::unique_ptr<TEarthPresenter> removed = store.Remove(b);
    EXPECT_EQ(removed.get(), b);
    EXPECT_EQ(Names(store), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(store.Modified());
    EXPECT_EQ(view.PresenterStoreChanges.size(), 1u);

    // Not (or no longer) in the store: nothing happens.
    EXPECT_EQ(store.Remove(b), nullptr);
    EXPECT_EQ(store.Remove(nullptr), nullptr);
    EXPECT_EQ(store.Count(), 1);
    EXPECT_EQ(view.PresenterStoreChanges.size(), 1u);
}

// The Remove makes the store modified first, so the test shows Clear resetting Modified to false
// while it redraws once and tells the view once.
TEST(PresenterStore, ClearEmptiesRedrawsAndTells)
{
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    store.Add(Point(view, 1));
    store.Add(Point(view, 2));
    store.Remove(store.GetPresenter(0));  // modified
    view.PresenterStoreChanges.clear();
    view.Redraws = 0;

    store.Clear();
    EXPECT_EQ(store.Count(), 0);
    EXPECT_FALSE(store.Modified());
    EXPECT_EQ(view.Redraws, 1);
    EXPECT_EQ(view.PresenterStoreChanges, std::vector<TEarthPresenterStore*>{&store});
}

// From and To are list positions, not presenter numbers.
struct TMoveCase {
    const char* Name;
    std::vector<int32_t> Before;
    int32_t From, To;
    std::vector<std::string> Order;  // presenters named by their number before the move
    std::vector<int32_t> After;
};

class PresenterMove : public ::testing::TestWithParam<TMoveCase> {};

// A move counts only when To is a position in the list; otherwise order, numbers and the modified
// flag stay as they were and the view is neither redrawn nor told.
TEST_P(PresenterMove, MovesAndRenumbers)
{
    const TMoveCase& c = GetParam();
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    for (int32_t id : c.Before) store.Add(Point(view, id, std::to_string(id)));
    view.PresenterStoreChanges.clear();
    view.Redraws = 0;

    store.MovePresenter(c.From, c.To);
    EXPECT_EQ(Names(store), c.Order);
    EXPECT_EQ(IDs(store), c.After);
    const bool moved = c.To >= 0 && c.To < int32_t(c.Before.size());
    EXPECT_EQ(store.Modified(), moved);
    EXPECT_EQ(view.Redraws, moved ? 1 : 0);
    EXPECT_EQ(view.PresenterStoreChanges.size(), moved ? 1u : 0u);
}

// LastToFirst: [3, 8, 9] with position 2 moved to 0 gives [9, 3, 8], then numbered 1, 2, 3 by
// position. NegativesKept: [-1, -2, 5, 6] with 6 moved to the front gives [6, -1, -2, 5]; only the
// positive numbers are renumbered, in order, so 6 becomes 1 and 5 becomes 2.
// SamePlaceStillRenumbers: moving position 1 to 1 still counts as a move.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresenterMove,
    ::testing::Values(
        TMoveCase{"LastToFirst", {3, 8, 9}, 2, 0, {"9", "3", "8"}, {1, 2, 3}},
        TMoveCase{"FirstToLast", {3, 8, 9}, 0, 2, {"8", "9", "3"}, {1, 2, 3}},
        TMoveCase{"SamePlaceStillRenumbers", {3, 8}, 1, 1, {"3", "8"}, {1, 2}},
        // The global defaults keep their numbers, so objects drawn by them keep their look.
        TMoveCase{"NegativesKept", {-1, -2, 5, 6}, 3, 0, {"6", "-1", "-2", "5"}, {1, -1, -2, 2}},
        TMoveCase{"TargetPastTheEnd", {3, 8}, 0, 2, {"3", "8"}, {3, 8}},
        TMoveCase{"NegativeTarget", {3, 8}, 1, -1, {"3", "8"}, {3, 8}}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A number cleared by hand is not one of the global defaults: moving numbers it like the rest.
TEST(PresenterStore, MoveNumbersAPresenterWhoseNumberWasCleared)
{
    // The presenter numbered 0 is renumbered by position like the others.
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    for (int32_t id : {3, 8, 9}) store.Add(Point(view, id, std::to_string(id)));
    store.GetPresenter(1)->SetPresenterID(0);
    store.MovePresenter(2, 0);
    EXPECT_EQ(Names(store), (std::vector<std::string>{"9", "3", "8"}));
    EXPECT_EQ(IDs(store), (std::vector<int32_t>{1, 2, 3}));
}

// Assign from a store replaces the target's presenters with clones: new objects of the same class,
// tied to the target's view, and carrying settings such as MaxPointSize.
TEST(PresenterStore, AssignFromAStoreClonesEveryPresenter)
{
    TPresenterTestView view, other;
    TEarthPresenterStore source(&view);
    auto point = std::make_unique<TPointPresenter>(&view, 3);
    point->SetMaxPointSize(7);
    source.Add(std::move(point));
    source.Add(std::make_unique<TPolygonPresenter>(&view, 5));

    TEarthPresenterStore target(&other);
    target.Add(Point(other, 9, "replaced"));
    target.Assign(&source);

    ASSERT_EQ(IDs(target), (std::vector<int32_t>{3, 5}));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_NE(target.GetPresenter(i), source.GetPresenter(i));
        EXPECT_EQ(target.GetPresenter(i)->ClassInfo(), source.GetPresenter(i)->ClassInfo());
        EXPECT_EQ(&target.GetPresenter(i)->Earth(), &other);
    }
    EXPECT_EQ(dynamic_cast<TPointPresenter&>(*target.GetPresenter(0)).MaxPointSize(), 7);

    // From a single presenter: its clone is added.
    target.Assign(source.GetPresenter(0));
    EXPECT_EQ(IDs(target), (std::vector<int32_t>{3, 5}));  // number taken: refused
    // Number 4 is free in the target, so this clone is added at the end.
    source.GetPresenter(0)->SetPresenterID(4);
    target.Assign(source.GetPresenter(0));
    EXPECT_EQ(IDs(target), (std::vector<int32_t>{3, 5, 4}));
}

// Assigning a store to itself leaves its presenters in place and does not empty it.
TEST(PresenterStore, AssignFromItselfKeepsItsPresenters)
{
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    store.Add(Point(view, 2, "kept"));
    store.Assign(&store);
    EXPECT_EQ(Names(store), std::vector<std::string>{"kept"});
}

// Each class looked up by name makes a presenter from a store for that store's view, with number
// 0.
TEST(PresenterStore, PresentersAreFoundByClassNameAndMadeForTheStoresView)
{
    TPresenterTestView view;
    TEarthPresenterStore store(&view);
    for (const char* name : {"TPointPresenter", "TPolyPresenter", "TPolygonPresenter", "TPolylinePresenter"}) {
        const TEarthClassInfo* cls = GetEarthClass(name);
        ASSERT_NE(cls, nullptr) << name;
        ASSERT_NE(cls->Create, nullptr) << name;
        std::unique_ptr<TEarthRoot> made(cls->Create(&store));
        auto* presenter = dynamic_cast<TEarthPresenter*>(made.get());
        ASSERT_NE(presenter, nullptr) << name;
        EXPECT_EQ(presenter->GetClassNameStr(), name);
        EXPECT_EQ(presenter->PresenterID(), 0);
        EXPECT_EQ(&presenter->Earth(), &view);
    }
    // The abstract base is known by name but cannot be made.
    ASSERT_NE(GetEarthClass("TEarthPresenter"), nullptr);
    EXPECT_EQ(GetEarthClass("TEarthPresenter")->Create, nullptr);
}

// Constructing a store or a presenter without a view throws an EEarthException with the messages
// below.
TEST(PresenterBase, NeedsAView)
{
    try {
        TEarthPresenterStore store(nullptr);
        FAIL() << "a store without a view";
    } catch (const EEarthException& e) {
        EXPECT_STREQ(e.what(), "TEarthPresenterStore.Create passed nil Parent");
    }
    try {
        TPolyPresenter presenter(nullptr, 1);
        FAIL() << "a presenter without a view";
    } catch (const EEarthException& e) {
        EXPECT_STREQ(e.what(), "TEarthPresenter.Create passed nil Earth");
    }
    // Made by class name without a store to draw for: the same assertion, for every class.
    const TPresenterTestView view;  // its stores make the classes known by name
    for (const char* name : {"TPointPresenter", "TPolyPresenter", "TPolygonPresenter", "TPolylinePresenter"}) {
        const TEarthClassInfo* cls = GetEarthClass(name);
        ASSERT_NE(cls, nullptr) << name;
        try {
            std::unique_ptr<TEarthRoot> made(cls->Create(nullptr));
            ADD_FAILURE() << name << " made without a view";
        } catch (const EEarthException& e) {
            EXPECT_STREQ(e.what(), "TEarthPresenter.Create passed nil Earth") << name;
        }
    }
}

// The canvas font is changed before the presenters are made, so an equal TitleFont shows it is
// taken when a presenter is made. A polyline presenter is named like a poly presenter, and the
// polygon brush is silver while the poly brush is black.
TEST(PresenterBase, NewPresentersTakeTheirNamesAndTheCanvasTextFont)
{
    TPresenterTestView view;
    view.Canvas().TextFont().SetFontSize(13);
    const TPointPresenter point(&view, 0);
    const TPolyPresenter poly(&view, 0);
    const TPolygonPresenter polygon(&view, 0);
    const TPolylinePresenter polyline(&view, 0);
    EXPECT_EQ(point.Name(), "Point Presenter");
    EXPECT_EQ(poly.Name(), "Poly Presenter");
    EXPECT_EQ(polygon.Name(), "Polygon Presenter");
    EXPECT_EQ(polyline.Name(), "Poly Presenter");
    EXPECT_EQ(polygon.PolyBrush().BrushColor(), clSilver);
    EXPECT_EQ(poly.PolyBrush().BrushColor(), clBlack);
    EXPECT_TRUE(point.TitleFont().Equals(view.Canvas().TextFont()));
    EXPECT_EQ(point.TitleAlignment(), TTitleAlignment::taNone);
    EXPECT_FALSE(point.Hidden());
}

// Cloning to another view keeps the number, name, hidden flag, title settings, pen and brush, and
// only the view changes.
TEST(PresenterBase, CloneCopiesTheCommonSettings)
{
    TPresenterTestView view, other;
    TPolylinePresenter source(&view, 12);
    source.SetName("roads");
    source.SetHidden(true);
    source.SetTitleAlignment(TTitleAlignment::taBottomRight);
    source.SetTitleOffset(4);
    source.TitleFont().SetFontName("DejaVu Serif");
    source.PolyPen().SetPenWidth(3);
    source.PolyBrush().SetBrushStyle(bsCross);

    std::unique_ptr<TEarthPresenter> copy = source.Clone(&other);
    auto& clone = dynamic_cast<TPolylinePresenter&>(*copy);
    EXPECT_EQ(&clone.Earth(), &other);
    EXPECT_EQ(clone.PresenterID(), 12);
    EXPECT_EQ(clone.Name(), "roads");
    EXPECT_TRUE(clone.Hidden());
    EXPECT_EQ(clone.TitleAlignment(), TTitleAlignment::taBottomRight);
    EXPECT_EQ(clone.TitleOffset(), 4);
    EXPECT_TRUE(clone.TitleFont().Equals(source.TitleFont()));
    EXPECT_TRUE(clone.PolyPen().Equals(source.PolyPen()));
    EXPECT_TRUE(clone.PolyBrush().Equals(source.PolyBrush()));
}

}  // namespace
