// The layer-file records of the presenter classes, and their older forms.
#include "foundation/EarthException.h"
#include "model/EarthBrush.h"
#include "model/EarthFont.h"
#include "model/EarthPen.h"
#include "persistence/EarthStream.h"
#include "presenters/PointPresenter.h"
#include "presenters/PolyPresenter.h"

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
    // The size is negated to announce a maximum: a size that is not positive cannot carry one, and a
    // negative size alone would be taken for such an announcement.
    if (FPointSize < 0 || (FPointSize == 0 && FMaxPointSize > 0))
        throw EEarthException("presenter \"" + Name() + "\": point size " + std::to_string(FPointSize) +
                              (FMaxPointSize > 0 ? " with a maximum" : "") + " cannot be saved in a layer file");
    TEarthPresenter::SaveToStream(Writer);
    Writer.WriteByte(FPointType);
    Writer.WriteByte(static_cast<uint8_t>(FPointUnit));
    if (FMaxPointSize > 0) {
        Writer.WriteInteger(-FPointSize);
        Writer.WriteInteger(FMaxPointSize);
    } else {
        Writer.WriteInteger(FPointSize);
    }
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
    at = Reader.Position();
    SetPointUnit(static_cast<TEarthUnitTypes>(Reader.CheckEnum(Reader.ReadByte(), EARTH_UNIT_TYPE_COUNT, "point unit", at)));
    const int32_t size = Reader.ReadInteger();
    if (size < 0) {
        SetPointSize(Clamp32(-int64_t(size)));
        SetMaxPointSize(Reader.ReadInteger());
    } else {
        SetPointSize(size);
        SetMaxPointSize(0);
    }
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
