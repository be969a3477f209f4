#pragma once
// The platform pens, brushes and fonts of the view's decorations as nested objects of the property
// inspector. Each reads its owner's current value and writes a changed copy back through the owner's
// setter, so an edit repaints the view as the owner's setter decides. They live inside their owner and
// are never copied with it.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <array>

#include "foundation/EarthColor.h"
#include "foundation/PropertyAccessors.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"

// The platform's own brush styles: the first eight of TEarthBrushStyle.
inline constexpr std::array<const char*, 8> PlatformBrushStyleNames{
    "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};

TColor ColorOfQColor(const QColor& Color);

// Reads and writes one value of type T held by an owner.
template <class T>
class TOwnedValue {
public:
    using TRead = T (*)(const TEarthRoot& Owner);
    using TWrite = void (*)(TEarthRoot& Owner, const T& Value);
    TOwnedValue(TEarthRoot& Owner, TRead Read, TWrite Write) : FOwner(Owner), FRead(Read), FWrite(Write) {}
    T operator()() const { return FRead(FOwner); }
    void operator()(const T& Value) const { FWrite(FOwner, Value); }

    // From the owner's getter and setter.
    template <auto Getter, auto Setter>
    static TOwnedValue Of(TEarthRoot& Owner)
    {
        return TOwnedValue(
            Owner, [](const TEarthRoot& O) -> T { return PropertyAccess::Read<Getter>(O); },
            [](TEarthRoot& O, const T& Value) { PropertyAccess::Write<Setter>(O, Value); });
    }

private:
    TEarthRoot& FOwner;
    TRead FRead;
    TWrite FWrite;
};

class TPlatformPen : public TEarthRoot {
    EARTH_CLASS(TPlatformPen)
public:
    explicit TPlatformPen(TOwnedValue<QPen> Pen) : FPen(Pen) {}
    TPlatformPen(const TPlatformPen&) = delete;
    TPlatformPen& operator=(const TPlatformPen&) = delete;
    QPen Value() const { return FPen(); }

    TColor Color() const;
    void SetColor(TColor Value);
    TPenStyle Style() const;
    void SetStyle(TPenStyle Value);
    int32_t Width() const { return FPen().width(); }
    void SetWidth(int32_t Value);
    // Takes over another platform pen's attributes.
    void Assign(const TEarthRoot* Source) override;

private:
    TOwnedValue<QPen> FPen;
};

class TPlatformBrush : public TEarthRoot {
    EARTH_CLASS(TPlatformBrush)
public:
    explicit TPlatformBrush(TOwnedValue<QBrush> Brush) : FBrush(Brush) {}
    TPlatformBrush(const TPlatformBrush&) = delete;
    TPlatformBrush& operator=(const TPlatformBrush&) = delete;
    QBrush Value() const { return FBrush(); }

    TColor Color() const;
    void SetColor(TColor Value);
    // A brush of another style (a pattern) reads as bsSolid.
    TEarthBrushStyle Style() const;
    void SetStyle(TEarthBrushStyle Value);
    void Assign(const TEarthRoot* Source) override;

private:
    TOwnedValue<QBrush> FBrush;
};

// The platform font carries its colour; the owner keeps the two apart.
class TPlatformFont : public TEarthRoot {
    EARTH_CLASS(TPlatformFont)
public:
    TPlatformFont(TOwnedValue<QFont> Font, TOwnedValue<QColor> Color) : FFont(Font), FColor(Color) {}
    TPlatformFont(const TPlatformFont&) = delete;
    TPlatformFont& operator=(const TPlatformFont&) = delete;

    TColor Color() const { return ColorOfQColor(FColor()); }
    void SetColor(TColor Value);
    std::string Name() const { return FFont().family().toStdString(); }
    void SetName(const std::string& Value);
    int32_t Size() const { return FFont().pointSize(); }
    // Points; 0 or less is ignored, as the platform font has no such size.
    void SetSize(int32_t Value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles Value);
    void Assign(const TEarthRoot* Source) override;

private:
    TOwnedValue<QFont> FFont;
    TOwnedValue<QColor> FColor;
};

extern const std::span<const TPublishedProperty> PlatformPenProperties;
extern const std::span<const TPublishedProperty> PlatformBrushProperties;
extern const std::span<const TPublishedProperty> PlatformFontProperties;
