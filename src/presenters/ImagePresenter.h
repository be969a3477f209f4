#pragma once
// Draws a picture of its own, sized in any unit and capped in screen pixels, centred on every point of a
// geographic object or at a bitmap object's corner; a selected object gets a frame round its picture.
#include <QImage>
#include <cstdint>
#include <string>

#include "foundation/EarthColor.h"
#include "presenters/EarthPresenter.h"

class TEarthCanvas;

// What the picture was when it was read; only some kinds know transparency, and only bitmaps a colour
// for it. A picture read back from a layer file is a bitmap.
enum TPictureKind : uint8_t { pkNone, pkBitmap, pkIcon, pkMetafile, pkJpeg, pkOther };

class TImagePresenter : public TEarthPresenter {
    EARTH_CLASS(TImagePresenter)
public:
    TImagePresenter(TEarthViewOwner* Earth, int32_t PresenterID);

    const QImage& Image() const { return FImage; }
    TPictureKind ImageKind() const { return FImageKind; }
    // A copy of the picture; the presenter then has no picture file.
    void SetImageOfKind(const QImage& Value, TPictureKind Kind);
    void SetImage(const QImage& Value) { SetImageOfKind(Value, pkBitmap); }
    // The file part of the name the picture was read from.
    const std::string& ImageName() const { return FImageName; }
    // Reads the picture from a file that exists (a name without folder is looked for in the current
    // folder); a missing file only clears the name. EEarthException for a file no reader takes.
    void SetImageName(const std::string& Value);

    TEarthUnitTypes ShapeUnit() const { return FShapeUnit; }
    void SetShapeUnit(TEarthUnitTypes Value) { FShapeUnit = Value; }
    // The picture's size in ShapeUnit, and the caps of the drawn size in screen pixels.
    int32_t MaxSizeX() const { return FMaxSizeX; }
    void SetMaxSizeX(int32_t Value) { FMaxSizeX = Value; }
    int32_t MaxSizeY() const { return FMaxSizeY; }
    void SetMaxSizeY(int32_t Value) { FMaxSizeY = Value; }

    // Bitmaps, icons, metafiles and JPEG pictures take a transparency flag; other kinds read false.
    bool Transparent();
    void SetTransparent(bool Value);
    // Only a bitmap has a transparent colour; other kinds read white.
    TColor TransparentColor();
    void SetTransparentColor(TColor Value);

    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;
    // Inside the picture's box around the object's location; the tolerance is not used.
    bool HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t Tolerance, TEarthObject& Object) override;
    void Assign(const TEarthRoot* Source) override;
    // The environment keeps the picture's file, relative to the data folder.
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;
    // The picture as PNG bytes, unit, caps, transparency and the picture file's name. A picture file that
    // is found again when read replaces the stored picture.
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;

protected:
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;

private:
    bool KnowsTransparency() const;
    void DrawAt(const TPointLL& Position);
    void DrawHighlight();
    // The picture as drawn: with a transparent bitmap colour, those pixels left out (made once per change).
    const QImage& DrawnImage();
    int32_t HalfPixels(int32_t Size) const;
    int64_t HalfEarthUnits(TEarthViewOwner& Earth, int32_t Size) const;

    QImage FImage;
    TPictureKind FImageKind = pkNone;
    std::string FImageName;
    TEarthUnitTypes FShapeUnit = TEarthUnitTypes::Pixel;
    int32_t FMaxSizeX = 40, FMaxSizeY = 40;
    bool FTransparent = false;
    TColor FTransparentColor = clWhite;
    QImage FDrawnImage;  // FImage with the transparent colour taken out; null when stale

    // Set while Render runs.
    TEarthCanvas* FCanvas = nullptr;
    int32_t FX = 0, FY = 0, FHalfX = 0, FHalfY = 0;
    bool FDrawn = false, FShown = false;
};
