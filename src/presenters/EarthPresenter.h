#pragma once
// A numbered drawing style: draws and hit-tests the objects that name it, and carries the look of
// their titles. Concrete presenters supply Render.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/EarthObjectState.h"
#include "foundation/EarthRoot.h"
#include "persistence/EarthENVPersistent.h"
#include "foundation/EarthUnits.h"
#include "presenters/TitleAlignment.h"

class TEarthFont;
class TEarthObject;
class TEarthStreamReader;
class TEarthStreamWriter;
class TEarthViewOwner;

class TEarthPresenter : public TEarthENVPersistent {
    EARTH_CLASS(TEarthPresenter)
public:
    // Raises EEarthException "TEarthPresenter.Create passed nil Earth" without a view.
    TEarthPresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    ~TEarthPresenter() override;
    TEarthPresenter(const TEarthPresenter&) = delete;
    TEarthPresenter& operator=(const TEarthPresenter&) = delete;

    TEarthViewOwner& Earth() const { return *FEarth; }

    int32_t PresenterID() const { return FPresenterID; }
    void SetPresenterID(int32_t Value) { FPresenterID = Value; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    bool Hidden() const { return FHidden; }
    void SetHidden(bool Value) { FHidden = Value; }
    TEarthFont& TitleFont() const { return *FTitleFont; }
    TTitleAlignment TitleAlignment() const { return FTitleAlignment; }
    void SetTitleAlignment(TTitleAlignment Value) { FTitleAlignment = Value; }
    int32_t TitleOffset() const { return FTitleOffset; }
    void SetTitleOffset(int32_t Value) { FTitleOffset = Value; }

    virtual void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) = 0;
    // Called before an object's title is drawn; setting Suppress keeps the title off.
    virtual void BeforeTitle(TEarthViewOwner& Earth, TEarthObject& Object, bool& Suppress);
    // A presenter of the same class for Earth, with this one's number and settings.
    virtual std::unique_ptr<TEarthPresenter> Clone(TEarthViewOwner* Earth) const;
    virtual bool HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t Tolerance, TEarthObject& Object);

    // The object's title, placed by TitleAlignment and TitleOffset around its projected location.
    void DrawTitle(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State);

    void Assign(const TEarthRoot* Source) override;
    // The common part: class, name, number, title settings and title font.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;
    // The layer-file record: number, title offset, name, title alignment and font, then the class's own
    // part. Reading follows the file version in force.
    virtual void SaveToStream(TEarthStreamWriter& Writer) const;
    virtual void LoadFromStream(TEarthStreamReader& Reader);

protected:
    // A new presenter of this very class; Clone fills it in.
    virtual std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const = 0;

private:
    TEarthViewOwner* FEarth;
    std::unique_ptr<TEarthFont> FTitleFont;
    TTitleAlignment FTitleAlignment = TTitleAlignment::taNone;
    int32_t FTitleOffset = 0;
    int32_t FPresenterID;
    std::string FName;
    bool FHidden = false;
};

