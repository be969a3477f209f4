#pragma once
// An owned, numbered list of presenters: the view's global one, one per layer, one per object store.
#include <cstdint>
#include <memory>

#include "foundation/EarthDynArray.h"
#include "foundation/EarthRoot.h"
#include "persistence/EarthENVPersistent.h"
#include "presenters/EarthPresenter.h"

class TEarthViewOwner;

class TEarthPresenterStore : public TEarthENVPersistent {
    EARTH_CLASS(TEarthPresenterStore)
public:
    // Raises EEarthException "TEarthPresenterStore.Create passed nil Parent" without a view.
    explicit TEarthPresenterStore(TEarthViewOwner* Earth);
    // Frees the presenters without telling the view: a store goes away with its layer or its view.
    ~TEarthPresenterStore() override;
    TEarthPresenterStore(const TEarthPresenterStore&) = delete;
    TEarthPresenterStore& operator=(const TEarthPresenterStore&) = delete;

    TEarthViewOwner& Earth() const { return *FEarth; }
    bool Modified() const { return FModified; }
    // Grows with every change of the list, so that an edit since a given moment can be told.
    uint64_t ChangeCount() const { return FChangeCount; }

    int32_t Count() const { return FPresenters->Count; }
    // No range check: callers keep 0 <= Index < Count.
    TEarthPresenter* GetPresenter(int32_t Index) const
    {
        return static_cast<TEarthPresenter*>(DynArrayGetPtr(FPresenters, Index));
    }

    // Takes the presenter and answers its number. One numbered 0 gets 1 + the highest number here; one
    // whose number is taken already is refused and freed, and its number answered. Null, and a presenter
    // numbered 0 when the highest number is the largest integer, are not added and answer 0.
    int32_t Add(std::unique_ptr<TEarthPresenter> Presenter);
    // The first presenter with that number; failing that, with SearchGlobal, the view's global one.
    TEarthPresenter* FindByID(int32_t PresenterID, bool SearchGlobal) const;
    // Hands the presenter back to the caller; null when it is not in this store.
    std::unique_ptr<TEarthPresenter> Remove(TEarthPresenter* Presenter);
    void Clear();
    // Moves a presenter and numbers all but the negative ones 1, 2, 3 ... in their new order. The
    // defaults of the global store keep their negative numbers, so objects drawn by them keep their look.
    void MovePresenter(int32_t FromIndex, int32_t ToIndex);

    // From a store: its presenters cloned for this store's view replace the ones here.
    // From a presenter: a clone of it is added.
    void Assign(const TEarthRoot* Source) override;
    // One "Presenter" child per presenter; loading clears the store first.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;

private:
    void Changed();
    void FreeAll();

    TEarthDynArray FPresenters;
    TEarthViewOwner* FEarth;
    bool FModified = false;
    uint64_t FChangeCount = 0;
};

// The registry creates presenters for a presenter store (the Owner): numbered 0, drawing in its view.
// Without an owner there is no view, which the presenter's constructor reports.
template <class Presenter>
TEarthRoot* CreatePresenterForStore(TEarthRoot* Owner)
{
    return new Presenter(Owner ? &dynamic_cast<TEarthPresenterStore&>(*Owner).Earth() : nullptr, 0);
}
