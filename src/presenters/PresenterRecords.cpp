// The layer-file records of the presenter classes, and their older forms.
#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EarthStream.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/ShapePresenter.h"

#include <QBuffer>

namespace {

// A size with an optional maximum: the size alone, or the size negated and then the maximum. A size that is
// not positive cannot carry a maximum, and a negative size alone would be taken for one: such a record is
// refused before anything of it is written.
void CheckSizeWithMaximum(const TEarthPresenter& Presenter, const char* What, int32_t Size, int32_t Maximum)
{
    if (Size < 0 || (Size == 0 && Maximum > 0))
        throw EEarthException("presenter \"" + Presenter.Name() + "\": " + What + " " + std::to_string(Size) +
                              (Maximum > 0 ? " with a maximum" : "") + " cannot be saved in a layer file");
}

void WriteSizeWithMaximum(TEarthStreamWriter& Writer, int32_t Size, int32_t Maximum)
{
    if (Maximum > 0) {
        Writer.WriteInteger(-Size);
        Writer.WriteInteger(Maximum);
    } else {
        Writer.WriteInteger(Size);
    }
}

void ReadSizeWithMaximum(TEarthStreamReader& Reader, int32_t& Size, int32_t& Maximum)
{
    const int32_t size = Reader.ReadInteger();
    Size = size < 0 ? Clamp32(-int64_t(size)) : size;
    Maximum = size < 0 ? Reader.ReadInteger() : 0;
}

TEarthUnitTypes ReadUnit(TEarthStreamReader& Reader, const char* What)
{
    const int64_t at = Reader.Position();
    return static_cast<TEarthUnitTypes>(Reader.CheckEnum(Reader.ReadByte(), EARTH_UNIT_TYPE_COUNT, What, at));
}

}  // namespace

void TEarthPresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    Writer.WriteInteger(FPresenterID);
    Writer.WriteInteger(FTitleOffset);
    Writer.WriteShortString(FName);
    Writer.WriteByte(static_cast<uint8_t>(FTitleAlignment));
    FTitleFont->SaveToStream(Writer);
}

void TEarthPresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    FPresenterID = Reader.ReadInteger();
    // 3.0 has no title offset; until 4.0 it was a signed byte.
    const uint16_t version = EarthStreamVersion();
    if (version >= 0x0400)
        FTitleOffset = Reader.ReadInteger();
    else if (version > LYR_VERSION_OLDEST)
        FTitleOffset = static_cast<int8_t>(Reader.ReadByte());
    FName = Reader.ReadText();
    const int64_t at = Reader.Position();
    FTitleAlignment = static_cast<TTitleAlignment>(
        Reader.CheckEnum(Reader.ReadByte(), static_cast<int>(TTitleAlignment::taBottomRight) + 1, "title alignment", at));
    FTitleFont->LoadFromStream(Reader);
}

void TPointPresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    CheckSizeWithMaximum(*this, "point size", FPointSize, FMaxPointSize);
    TEarthPresenter::SaveToStream(Writer);
    Writer.WriteByte(FPointType);
    Writer.WriteByte(static_cast<uint8_t>(FPointUnit));
    WriteSizeWithMaximum(Writer, FPointSize, FMaxPointSize);
    Writer.WriteSmallInt(FSymbolIndex);
    Writer.WriteShortString(FImageName);
    FPointPen->SaveToStream(Writer);
    FPointBrush->SaveToStream(Writer);
    FPointFont->SaveToStream(Writer);
}

void TPointPresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthPresenter::LoadFromStream(Reader);
    int64_t at = Reader.Position();
    SetPointType(static_cast<TPointPresenterType>(Reader.CheckEnum(Reader.ReadByte(), ppTriangleRight + 1, "point type", at)));
    SetPointUnit(ReadUnit(Reader, "point unit"));
    int32_t size, maximum;
    ReadSizeWithMaximum(Reader, size, maximum);
    SetPointSize(size);
    SetMaxPointSize(maximum);
    SetSymbolIndex(Reader.ReadSmallInt());
    const std::string image = Reader.ReadText();
    if (image.empty())
        FImageName.clear();
    else
        SetImageName(image);
    FPointPen->LoadFromStream(Reader);
    FPointBrush->LoadFromStream(Reader);
    FPointFont->LoadFromStream(Reader);
}

void TPolyPresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    TEarthPresenter::SaveToStream(Writer);
    FPolyPen->SaveToStream(Writer);
    FPolyBrush->SaveToStream(Writer);
}

void TPolyPresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthPresenter::LoadFromStream(Reader);
    FPolyPen->LoadFromStream(Reader);
    FPolyBrush->LoadFromStream(Reader);
}

void TPolylinePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    TEarthPresenter::SaveToStream(Writer);
    PolyPen().SaveToStream(Writer);
}

void TPolylinePresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthPresenter::LoadFromStream(Reader);
    PolyPen().LoadFromStream(Reader);
}

void TBaseOneSizePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    CheckSizeWithMaximum(*this, "shape width", FShapeSizeX, FMaxShapeSizeX);
    TEarthPresenter::SaveToStream(Writer);
    Writer.WriteByte(static_cast<uint8_t>(FShapeUnit));
    WriteSizeWithMaximum(Writer, FShapeSizeX, FMaxShapeSizeX);
    FShapePen->SaveToStream(Writer);
    FShapeBrush->SaveToStream(Writer);
}

void TBaseOneSizePresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthPresenter::LoadFromStream(Reader);
    FShapeUnit = ReadUnit(Reader, "shape unit");
    ReadSizeWithMaximum(Reader, FShapeSizeX, FMaxShapeSizeX);
    FShapePen->LoadFromStream(Reader);
    FShapeBrush->LoadFromStream(Reader);
}

void TBaseTwoSizePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    CheckSizeWithMaximum(*this, "shape height", FShapeSizeY, FMaxShapeSizeY);
    TBaseOneSizePresenter::SaveToStream(Writer);
    WriteSizeWithMaximum(Writer, FShapeSizeY, FMaxShapeSizeY);
}

void TBaseTwoSizePresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TBaseOneSizePresenter::LoadFromStream(Reader);
    ReadSizeWithMaximum(Reader, FShapeSizeY, FMaxShapeSizeY);
}

void TImagePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    TEarthPresenter::SaveToStream(Writer);
    std::string png;
    if (!FImage.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!FImage.save(&buffer, "PNG")) throw EEarthException("presenter \"" + Name() + "\": its picture cannot be written");
        png.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    }
    Writer.WritePicture(png);
    Writer.WriteByte(static_cast<uint8_t>(FShapeUnit));
    Writer.WriteInteger(FMaxSizeX);
    Writer.WriteInteger(FMaxSizeY);
    Writer.WriteBoolean(FTransparent);
    Writer.WriteInteger(FTransparentColor);
    Writer.WriteShortString(FImageName);
}

void TImagePresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthPresenter::LoadFromStream(Reader);
    const int64_t at = Reader.Position();
    std::string png;
    Reader.ReadPicture(&png);
    QImage picture;
    if (!png.empty() && !picture.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG"))
        Reader.Fail("unreadable picture", at);
    // Kept as a bitmap: its transparent colour stays meaningful whatever the picture first was.
    SetImage(picture, pkBitmap);
    FShapeUnit = ReadUnit(Reader, "image unit");
    FMaxSizeX = Reader.ReadInteger();
    FMaxSizeY = Reader.ReadInteger();
    SetTransparent(Reader.ReadBoolean());
    SetTransparentColor(Reader.ReadInteger());
    FImageName = Reader.ReadText();
}
