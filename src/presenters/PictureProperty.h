#pragma once
// A table row for a picture (or bitmap) property: the value is a std::any holding a QImage, a null
// image meaning no picture.
#include <QImage>
#include <any>

#include "foundation/PropertyAccessors.h"

namespace PropertyAccess {

template <auto Getter>
TPropertyValue GetPicture(const TEarthRoot& I)
{
    return std::any(QImage(Read<Getter>(I)));
}

template <auto Setter>
void SetPicture(TEarthRoot& I, const TPropertyValue& V)
{
    const QImage* picture = std::any_cast<QImage>(&std::get<std::any>(V));
    if (!picture) throw EEarthException("A picture is required");
    Write<Setter>(I, *picture);
}

}  // namespace PropertyAccess

template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty PictureProperty(const char* Name, TPropertyType Type = TPropertyType::Picture)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, Type, GetPicture<Getter>, nullptr};
    else
        return {Name, Type, GetPicture<Getter>, SetPicture<Setter>};
}
