/*
 * Owns its presenters through a dynamic array of raw pointers and deletes them on Clear and on
 * destruction. Add hands out numbers and refuses duplicates. FindByID searches linearly and can
 * fall back to the global store of the view's layer store. Every list change goes through Changed,
 * which increments the change count and notifies the view. Remove and MovePresenter also set
 * Modified, and Clear resets it.
 */
#include "presenters/EarthPresenterStore.h"

#include <algorithm>
#include <cstdint>

#include "foundation/EarthException.h"
#include "model/EarthLayerStore.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthPresenterStore, TEarthENVPersistent, nullptr)

TEarthPresenterStore::TEarthPresenterStore(TEarthViewOwner* Earth)
    : FPresenters(DynArrayCreate(DYN_ARRAY_POINTER_SIZE, 0)), FEarth(Earth)
{
    // A constructor that throws does not run the destructor, so the array created in the
    // initializer list is released here by hand.
    if (!Earth) {
        DynArrayRelease(FPresenters);
        throw EEarthException("TEarthPresenterStore.Create passed nil Parent");
    }
}

TEarthPresenterStore::~TEarthPresenterStore()
{
    FreeAll();
    DynArrayRelease(FPresenters);
}

void TEarthPresenterStore::FreeAll()
{
    // Each presenter is deleted first, and then the array is truncated so that no dangling
    // pointers stay in it.
    for (int32_t i = Count() - 1; i >= 0; --i) delete GetPresenter(i);
    DynArraySetLength(FPresenters, 0);
}

void TEarthPresenterStore::Changed()
{
    ++FChangeCount;
    FEarth->DoPresenterStoreChange(this);
}

int32_t TEarthPresenterStore::Add(std::unique_ptr<TEarthPresenter> Presenter)
{
    if (!Presenter) return 0;
    int32_t id = Presenter->PresenterID();
    // Negative numbers never raise the highest, because it starts at 0. Numbers 1, 5 and -2 give a
    // new number of 6, and an empty store gives 1.
    if (id == 0) {
        int32_t highest = 0;
        for (int32_t i = 0; i < Count(); ++i) highest = std::max(highest, GetPresenter(i)->PresenterID());
        // A number read from a damaged file may be the largest there is: no number is left above it.
        if (highest == INT32_MAX) return 0;
        id = highest + 1;
        Presenter->SetPresenterID(id);
    }
    // A presenter with a duplicate number is not stored, and its unique_ptr frees it on return.
    // Changed still runs, and the existing number is answered.
    if (!FindByID(id, false)) {
        const int32_t index = Count();
        DynArraySetLength(FPresenters, index + 1);
        DynArraySetPtr(FPresenters, index, Presenter.release());
    }
    Changed();
    return id;
}

TEarthPresenter* TEarthPresenterStore::FindByID(int32_t PresenterID, bool SearchGlobal) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (TEarthPresenter* p = GetPresenter(i); p->PresenterID() == PresenterID) return p;
    if (!SearchGlobal) return nullptr;
    TEarthLayerStore* layers = FEarth->LayerStore();
    // The global search passes SearchGlobal false, so the lookup cannot recurse.
    return layers ? layers->GlobalPresenters().FindByID(PresenterID, false) : nullptr;
}

std::unique_ptr<TEarthPresenter> TEarthPresenterStore::Remove(TEarthPresenter* Presenter)
{
    // The presenter leaves the array without being deleted, and ownership passes back to the
    // caller.
    const int32_t index = DynArrayIndexOf(FPresenters, Presenter);
    if (!Presenter || index < 0) return nullptr;
    DynArrayDelete(FPresenters, index);
    FModified = true;
    Changed();
    return std::unique_ptr<TEarthPresenter>(Presenter);
}

void TEarthPresenterStore::Clear()
{
    FreeAll();
    FModified = false;
    // The view is redrawn before listeners hear of the change.
    FEarth->Redraw();
    Changed();
}

void TEarthPresenterStore::MovePresenter(int32_t FromIndex, int32_t ToIndex)
{
    if (ToIndex < 0 || ToIndex >= Count()) return;
    DynArrayMove(FPresenters, FromIndex, ToIndex);
    // Renumbering example: numbers -1, 4, 7 in their new order become -1, 1, 2.
    int32_t next = 1;
    for (int32_t i = 0; i < Count(); ++i)
        if (TEarthPresenter* p = GetPresenter(i); p->PresenterID() >= 0) p->SetPresenterID(next++);
    FModified = true;
    FEarth->Redraw();
    Changed();
}

void TEarthPresenterStore::Assign(const TEarthRoot* Source)
{
    if (auto store = dynamic_cast<const TEarthPresenterStore*>(Source)) {
        if (store == this) return;  // clearing first would free the very presenters to be copied
        Clear();
        // Each clone carries its source's number, so Add keeps the numbers as they were.
        for (int32_t i = 0; i < store->Count(); ++i) Add(store->GetPresenter(i)->Clone(FEarth));
    } else if (auto presenter = dynamic_cast<const TEarthPresenter*>(Source)) {
        // A clone whose number is already here is dropped by Add and freed.
        Add(presenter->Clone(FEarth));
    } else {
        TEarthRoot::Assign(Source);
    }
}
