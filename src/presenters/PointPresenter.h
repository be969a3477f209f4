#pragma once
// Draws every point of an object as a symbol: a font glyph, a picture, a dot or a small figure.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "presenters/EarthPresenter.h"

class TEarthBrush;
class TEarthCanvas;
class TEarthPen;

// The ordinal is stored in files.
enum TPointPresenterType : uint8_t {
    ppNone, ppFontSymbol, ppImage, ppDot, ppCircle, ppSquare, ppDiamond,
    ppTriangleUp, ppTriangleDown, ppTriangleLeft, ppTriangleRight
};
inline constexpr std::array<const char*, 11> PointPresenterTypeNames{
    "ppNone", "ppFontSymbol", "ppImage", "ppDot", "ppCircle", "ppSquare", "ppDiamond",
    "ppTriangleUp", "ppTriangleDown", "ppTriangleLeft", "ppTriangleRight"};

class TPointPresenter : public TEarthPresenter {
    EARTH_CLASS(TPointPresenter)
public:
    TPointPresenter(TEarthViewOwner* Earth, int32_t PresenterID);
    ~TPointPresenter() override;

    TEarthPen& PointPen() const { return *FPointPen; }
    TEarthBrush& PointBrush() const { return *FPointBrush; }
    TEarthFont& PointFont() const { return *FPointFont; }
    int16_t SymbolIndex() const { return FSymbolIndex; }
    void SetSymbolIndex(int16_t Value) { FSymbolIndex = Value; }
    TPointPresenterType PointType() const { return FPointType; }
    void SetPointType(TPointPresenterType Value) { FPointType = Value; }
    // A glyph follows the point size: for ppFontSymbol these also set the point font's unit and size,
    // even to the value they already hold.
    TEarthUnitTypes PointUnit() const { return FPointUnit; }
    void SetPointUnit(TEarthUnitTypes Value);
    int32_t PointSize() const { return FPointSize; }
    void SetPointSize(int32_t Value);
    // Cap of the drawn size in screen pixels; 0 = none.
    int32_t MaxPointSize() const { return FMaxPointSize; }
    void SetMaxPointSize(int32_t Value) { FMaxPointSize = Value; }

    // The picture of ppImage; null when there is none.
    const QImage& Image() const { return FImage; }
    // Takes the picture as it is; the presenter then has no picture file.
    void SetImage(const QImage& Value);
    // The picture file as the user gave it (relative to the data directory, so it survives a move of
    // the data); the picture is found through the view's FindFile. A file that is not found leaves the
    // presenter without a picture; one that cannot be read raises EEarthException and changes nothing.
    const std::string& ImageName() const { return FImageName; }
    void SetImageName(const std::string& Value);

    void Render(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet State) override;
    // Inside the symbol box around the object's location; the tolerance is not used.
    bool HitTest(TEarthViewOwner& Earth, const TPointLL& Position, int32_t Tolerance, TEarthObject& Object) override;
    void Assign(const TEarthRoot* Source) override;
    void LoadFromElement(const TGXML_Element* Element) override;
    std::unique_ptr<TGXML_Element> SaveToElement() const override;
    // EEarthException for a size the record cannot hold (0 or less with a maximum, or negative).
    void SaveToStream(TEarthStreamWriter& Writer) const override;
    void LoadFromStream(TEarthStreamReader& Reader) override;

protected:
    std::unique_ptr<TEarthPresenter> CreateLike(TEarthViewOwner* Earth, int32_t PresenterID) const override;

private:
    // Symbol size in device pixels, capped by MaxPointSize.
    int32_t SymbolPixels(TEarthCanvas& Canvas) const;
    // Gets the canvas ready for the symbols of one object and answers their half height (the half
    // size, or the picture's aspect for ppImage); false when nothing is to be drawn.
    bool PrepareSymbol(TEarthCanvas& Canvas, int32_t Half, bool Highlighted, int32_t& HalfHeight);
    void PrepareGlyph(TEarthCanvas& Canvas);
    void DrawSymbol(TEarthCanvas& Canvas, const TPointLL& Position, int32_t Half, int32_t HalfHeight);

    std::unique_ptr<TEarthPen> FPointPen;
    std::unique_ptr<TEarthBrush> FPointBrush;
    std::unique_ptr<TEarthFont> FPointFont;
    int16_t FSymbolIndex = 0;
    TPointPresenterType FPointType = ppCircle;
    TEarthUnitTypes FPointUnit = TEarthUnitTypes::Pixel;
    int32_t FPointSize = 6;
    int32_t FMaxPointSize = 0;
    QImage FImage;
    std::string FImageName;

    // Made again only when the font, the angle or the code changes, so that drawing a glyph allocates nothing.
    struct TGlyphCache {
        uint64_t CanvasSerial = 0;
        QFont Source;
        int32_t Angle = 0;
        int16_t Code = 0;
        QString Text;
        int32_t DX = 0, DY = 0;  // from the top-left corner of the rotated glyph to its centre
    } FGlyph;
    QBrush FDotBrush;
};
