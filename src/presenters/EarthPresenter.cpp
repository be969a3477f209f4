/*
 * Implements the base presenter: construction against a view, cloning, default hit testing and
 * title drawing. Clone asks the concrete class for a blank presenter through CreateLike and then
 * copies the settings into it with Assign. DrawTitle uses the title alignment as an index into a
 * placement table. Each table row gives the text anchor and the direction in which the offset
 * pushes the title away from the projected location. The property table at the end exposes the
 * common settings by name.
 */
#include "presenters/EarthPresenter.h"

#include <QString>
#include <algorithm>
#include <iterator>

#include "foundation/EarthException.h"
#include "foundation/PropertyAccessors.h"
#include "model/EarthFont.h"
#include "model/EarthObject.h"
#include "presenters/PresenterProperties.h"
#include "projection/DeviceCoords.h"
#include "projection/EarthProjection.h"
#include "view/EarthCanvas.h"
#include "view/EarthViewOwner.h"

EARTH_CLASS_DEFINE(TEarthPresenter, TEarthENVPersistent, nullptr)

namespace {

// How each alignment anchors the text at the location, and which way the offset moves it.
struct TTitlePlacement {
    uint8_t TextAlign;
    int8_t DX, DY;
};

// Indexed by the numeric value of TTitleAlignment, and the static_assert keeps the table as long
// as the enumeration. DX and DY are signs that multiply the offset. For taTopLeft with offset 5,
// the text's bottom-right corner sits at (x-5, y-5), so the title lands up and to the left of the
// point.
constexpr TTitlePlacement TITLE_PLACEMENT[] = {
    {taLeft | taBaseline, 0, 0},     // taNone: never drawn
    {taCenter | taBaseline, 0, 0},   // taCenter
    {taRight | taBaseline, -1, 0},   // taLeft
    {taLeft | taBaseline, 1, 0},     // taRight
    {taRight | taBottom, -1, -1},    // taTopLeft
    {taCenter | taBottom, 0, -1},    // taTop
    {taLeft | taBottom, 1, -1},      // taTopRight
    {taRight | taTop, -1, 1},        // taBottomLeft
    {taCenter | taTop, 0, 1},        // taBottom
    {taLeft | taTop, 1, 1},          // taBottomRight
};
static_assert(std::size(TITLE_PLACEMENT) == size_t(TTitleAlignment::taBottomRight) + 1);

}  // namespace

TEarthPresenter::TEarthPresenter(TEarthViewOwner* Earth, int32_t PresenterID)
    : FEarth(Earth), FPresenterID(PresenterID)
{
    // The check comes before any use of Earth, because the title font is seeded from the view's
    // canvas on the next lines.
    if (!Earth) throw EEarthException("TEarthPresenter.Create passed nil Earth");
    FName = GetClassNameStr();
    FTitleFont = std::make_unique<TEarthFont>();
    // The title font starts as a copy of the canvas's current text font, not a shared reference to
    // it.
    FTitleFont->Assign(&Earth->Canvas().TextFont());
}

TEarthPresenter::~TEarthPresenter() = default;

void TEarthPresenter::BeforeTitle(TEarthViewOwner&, TEarthObject&, bool&) {}

std::unique_ptr<TEarthPresenter> TEarthPresenter::Clone(TEarthViewOwner* Earth) const
{
    // Assign runs on an object that already has the dynamic class, so a subclass's Assign override
    // copies its own part as well.
    std::unique_ptr<TEarthPresenter> copy = CreateLike(Earth, FPresenterID);
    copy->Assign(this);
    return copy;
}

bool TEarthPresenter::HitTest(TEarthViewOwner&, const TPointLL& Position, int32_t Tolerance, TEarthObject& Object)
{
    // The default delegates to the object itself, and the presenter's own settings play no part.
    return Object.HitTest(Position, Tolerance);
}

void TEarthPresenter::DrawTitle(TEarthViewOwner& Earth, TEarthObject& Object, TEarthObjectStateSet)
{
    // An alignment beyond the table can only come from a damaged file: it places nothing.
    const size_t alignment = static_cast<size_t>(FTitleAlignment);
    // The cheap checks come first, so BeforeTitle only hears about titles that could actually be
    // drawn.
    if (FTitleAlignment == TTitleAlignment::taNone || alignment >= std::size(TITLE_PLACEMENT) || Object.Title().empty())
        return;
    bool suppress = false;
    BeforeTitle(Earth, Object, suppress);
    if (suppress) return;

    TEarthCanvas& canvas = Earth.Canvas();
    const TEarthUnitTypes unit = FTitleFont->FontUnit();
    // A title that would render below the view's minimum text height is skipped, and the floor is
    // never under 2 pixels. For example, MinTextHeight 0 still skips fonts smaller than 2 pixels.
    if (canvas.FontSizeToPixels(FTitleFont->FontSize(), unit) < std::max(2, Earth.MinTextHeight())) return;
    // In pixel units the offset is used as stored. Other units are converted to earth units and
    // scaled by the projection into device pixels, then rounded and clamped to 32 bits.
    const int32_t offset = unit == TEarthUnitTypes::Pixel
        ? FTitleOffset
        : RoundClamp32(UnitsToEarthUnits(unit, FTitleOffset) * Earth.Projection().ScaleFactor());

    // The font must be selected before TextOut, and the object's selected state can change how it
    // is selected.
    FTitleFont->Select(canvas, Object.Selected());
    const TPointLL location = Object.GetLocation();
    TPoint at;
    // A location that does not project onto the view gets no title.
    if (!Earth.Projection().LLToXY(location.Long, location.Lat, at)) return;

    const TTitlePlacement& place = TITLE_PLACEMENT[alignment];
    canvas.SetTextAlign(place.TextAlign);
    // Held in the drawing range, where the text's own alignment shifts cannot overflow.
    canvas.TextOut(DeviceCoord(Extended(place.DX) * offset, at.x), DeviceCoord(Extended(place.DY) * offset, at.y),
                   QString::fromStdString(Object.Title()));
}

void TEarthPresenter::Assign(const TEarthRoot* Source)
{
    // A source that is not a presenter falls back to the root class. FEarth is never copied, so
    // the target keeps drawing in its own view.
    const auto* source = dynamic_cast<const TEarthPresenter*>(Source);
    if (!source) {
        TEarthRoot::Assign(Source);
        return;
    }
    FPresenterID = source->FPresenterID;
    FTitleAlignment = source->FTitleAlignment;
    FTitleOffset = source->FTitleOffset;
    // The font is copied by content, so each presenter keeps owning its own font.
    FTitleFont->Assign(source->FTitleFont.get());
    FName = source->FName;
    FHidden = source->FHidden;
}

namespace {

// TitleFont has only a getter, so it is published as an object that is edited through the font's
// own properties.
constexpr TPublishedProperty EARTH_PRESENTER_PROPERTIES[] = {
    BooleanProperty<&TEarthPresenter::Hidden, &TEarthPresenter::SetHidden>("Hidden"),
    StringProperty<&TEarthPresenter::Name, &TEarthPresenter::SetName>("Name"),
    IntegerProperty<&TEarthPresenter::PresenterID, &TEarthPresenter::SetPresenterID>("PresenterID"),
    EnumerationProperty<&TEarthPresenter::TitleAlignment, &TEarthPresenter::SetTitleAlignment, TitleAlignmentNames>(
        "TitleAlignment"),
    ObjectProperty<&TEarthPresenter::TitleFont>("TitleFont"),
    IntegerProperty<&TEarthPresenter::TitleOffset, &TEarthPresenter::SetTitleOffset>("TitleOffset"),
};

}  // namespace

const std::span<const TPublishedProperty> EarthPresenterProperties = EARTH_PRESENTER_PROPERTIES;
