// The layer-file records of the presenter classes, and their older forms.
#include <QBuffer>
#include <filesystem>
#include <tuple>

#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EarthStream.h"
#include "presenters/ImagePresenter.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"
#include "presenters/ShapePresenter.h"

namespace {

// A size with an optional cap is the size alone without a cap, else the size negated and the cap. A size
// that is not positive cannot announce a cap, and a negative one alone would be taken for an announcement:
// such sizes refuse the save before the record begins.
void CheckSizeWithMaximum(int32_t Size, int32_t Maximum, const std::string& Presenter, const char* What)
{
    // A size of 0 without a cap passes: it is written as 0 and read back as 0 with no cap.
    if (Size < 0 || (Size == 0 && Maximum > 0))
        throw EEarthException("presenter \"" + Presenter + "\": " + What + " " + std::to_string(Size) +
                              (Maximum > 0 ? " with a maximum" : "") + " cannot be saved in a layer file");
}

// A size of 6 with a cap of 10 is written as -6 and then 10; a size of 6 without a cap is written
// as 6 alone.
void WriteSizeWithMaximum(TEarthStreamWriter& Writer, int32_t Size, int32_t Maximum)
{
    if (Maximum > 0) {
        Writer.WriteInteger(-Size);
        Writer.WriteInteger(Maximum);
    } else {
        Writer.WriteInteger(Size);
    }
}

std::pair<int32_t, int32_t> ReadSizeWithMaximum(TEarthStreamReader& Reader)
{
    const int32_t size = Reader.ReadInteger();
    // A value of 0 or more means no cap follows. The negation is done in 64 bits so the lowest
    // int32 cannot overflow before Clamp32.
    if (size >= 0) return {size, 0};
    return {Clamp32(-int64_t(size)), Reader.ReadInteger()};
}

TEarthUnitTypes ReadUnit(TEarthStreamReader& Reader, const char* What)
{
    // The position is taken before the read, so a bad value is reported where its byte sits.
    const int64_t at = Reader.Position();
    return static_cast<TEarthUnitTypes>(Reader.CheckEnum(Reader.ReadByte(), EARTH_UNIT_TYPE_COUNT, What, at));
}

}  // namespace

void TEarthPresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    // The field order is the record layout and must match LoadFromStream below.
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
    // CheckEnum refuses any byte past taBottomRight, the last alignment.
    FTitleAlignment = static_cast<TTitleAlignment>(
        Reader.CheckEnum(Reader.ReadByte(), static_cast<int>(TTitleAlignment::taBottomRight) + 1, "title alignment", at));
    FTitleFont->LoadFromStream(Reader);
}

void TPointPresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    // Both this check and the one in the base class's own record come before any byte is written.
    CheckSizeWithMaximum(FPointSize, FMaxPointSize, Name(), "point size");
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
    // The byte is checked against the enum's range before the cast.
    SetPointType(static_cast<TPointPresenterType>(Reader.CheckEnum(Reader.ReadByte(), ppTriangleRight + 1, "point type", at)));
    SetPointUnit(ReadUnit(Reader, "point unit"));
    const auto [size, maximum] = ReadSizeWithMaximum(Reader);
    // Setting these after the type lets a ppFontSymbol presenter pass its unit and size to the
    // font before the font's own record is read.
    SetPointSize(size);
    SetMaxPointSize(maximum);
    SetSymbolIndex(Reader.ReadSmallInt());
    const std::string image = Reader.ReadText();
    // An empty name clears the stored name itself, since SetImageName ignores an empty value. A
    // non-empty name loads the picture, and an unreadable file throws out of the load.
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
    // Only the pen is written, not the brush, and LoadFromStream reads the same fields back.
    PolyPen().SaveToStream(Writer);
}

void TPolylinePresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TEarthPresenter::LoadFromStream(Reader);
    PolyPen().LoadFromStream(Reader);
}

void TBaseOneSizePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    CheckSizeWithMaximum(FShapeSizeX, FMaxShapeSizeX, Name(), "shape width");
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
    // Fills both the width and its cap from the pair read.
    std::tie(FShapeSizeX, FMaxShapeSizeX) = ReadSizeWithMaximum(Reader);
    FShapePen->LoadFromStream(Reader);
    FShapeBrush->LoadFromStream(Reader);
}

void TBaseTwoSizePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    // The height is checked here and the width in the base save, and both checks come before any
    // byte is written.
    CheckSizeWithMaximum(FShapeSizeY, FMaxShapeSizeY, Name(), "shape height");
    TBaseOneSizePresenter::SaveToStream(Writer);
    // The height and its cap follow the whole one-size record.
    WriteSizeWithMaximum(Writer, FShapeSizeY, FMaxShapeSizeY);
}

void TBaseTwoSizePresenter::LoadFromStream(TEarthStreamReader& Reader)
{
    TBaseOneSizePresenter::LoadFromStream(Reader);
    std::tie(FShapeSizeY, FMaxShapeSizeY) = ReadSizeWithMaximum(Reader);
}

void TImagePresenter::SaveToStream(TEarthStreamWriter& Writer) const
{
    TEarthPresenter::SaveToStream(Writer);
    // Without a picture the array stays empty, so WritePicture gets zero bytes.
    QByteArray png;
    if (!FImage.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        FImage.save(&buffer, "PNG");
    }
    Writer.WritePicture(png.toStdString());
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
    std::string png;
    const int64_t at = Reader.Position();
    Reader.ReadPicture(&png);
    QImage picture;
    // Empty data means no picture. Non-empty data that will not decode as PNG fails with the
    // position taken before the picture.
    if (!png.empty() && !picture.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"))
        Reader.Fail("picture that is not a PNG", at);
    // Pixels as they were: a bitmap, whose transparency is known.
    SetImageOfKind(picture, picture.isNull() ? pkNone : pkBitmap);
    FShapeUnit = ReadUnit(Reader, "image unit");
    FMaxSizeX = Reader.ReadInteger();
    FMaxSizeY = Reader.ReadInteger();
    const bool transparent = Reader.ReadBoolean();
    const TColor transparentColor = Reader.ReadInteger();
    const std::string name = Reader.ReadText();
    // The name is tried as a picture file only when it exists as a regular file; either way the
    // name as read is kept.
    if (!name.empty() && std::filesystem::is_regular_file(name)) SetImageName(name);
    FImageName = name;
    SetTransparentColor(transparentColor);
    SetTransparent(transparent);
}
