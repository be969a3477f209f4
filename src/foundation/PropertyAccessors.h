#pragma once
// Rows of published-property tables made from a class's own getter and setter, so that a row is one
// line and writing goes through the setter with whatever the class does on a change:
//
//     IntegerProperty<&TEarthLayer::ZoomMin, &TEarthLayer::SetZoomMin>("ZoomMin")
//
// Getters and setters are member functions or data members of the class that owns the table; a row
// without a setter is read-only. A value of the wrong kind raises std::bad_variant_access, a value the
// setter's type cannot hold raises EEarthException; the instance is unchanged then.
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <span>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/EarthColor.h"
#include "foundation/EarthException.h"
#include "foundation/PublishedProperties.h"

namespace PropertyAccess {

template <class T, class C>
C ClassOfMember(T C::*);
// The class a getter, setter or data member belongs to.
template <auto Member>
using ClassOf = decltype(ClassOfMember(Member));

template <class T>
struct SetterArgument;
template <class C, class R, class A>
struct SetterArgument<R (C::*)(A)> {
    using Type = std::remove_cvref_t<A>;
};
template <class C, class T>
struct SetterArgument<T C::*> {
    using Type = std::remove_cvref_t<T>;
};
// The type a setter takes, or the type of a data member written directly.
template <auto Setter>
using ValueOf = typename SetterArgument<decltype(Setter)>::Type;

template <auto Setter>
constexpr bool IsReadOnly = std::is_null_pointer_v<decltype(Setter)>;

// Some getters are not const (the view hands out its parts that way); reading never changes the instance.
template <auto Getter>
decltype(auto) Read(const TEarthRoot& Instance)
{
    using C = ClassOf<Getter>;
    const C& object = static_cast<const C&>(Instance);
    if constexpr (std::is_invocable_v<decltype(Getter), const C&>)
        return std::invoke(Getter, object);
    else
        return std::invoke(Getter, const_cast<C&>(object));
}

template <auto Setter, class V>
void Write(TEarthRoot& Instance, V&& Value)
{
    using C = ClassOf<Setter>;
    C& object = static_cast<C&>(Instance);
    if constexpr (std::is_member_function_pointer_v<decltype(Setter)>)
        (object.*Setter)(std::forward<V>(Value));
    else
        object.*Setter = std::forward<V>(Value);
}

template <class Int>
Int CheckedInteger(int64_t Value)
{
    if (Value < int64_t(std::numeric_limits<Int>::min()) || Value > int64_t(std::numeric_limits<Int>::max()))
        throw EEarthException("Value " + std::to_string(Value) + " is out of range " +
                              std::to_string(int64_t(std::numeric_limits<Int>::min())) + ".." +
                              std::to_string(int64_t(std::numeric_limits<Int>::max())));
    return static_cast<Int>(Value);
}

// How a string property's own type converts to and from the table's std::string; a class whose text
// is of another string type specialises it before its table.
template <class T>
struct TPropertyText {
    static std::string ToText(const T& Value) { return std::string(Value); }
    static T FromText(const std::string& Text) { return T(Text); }
};

template <auto Getter>
TPropertyValue GetString(const TEarthRoot& I)
{
    using T = std::remove_cvref_t<decltype(Read<Getter>(I))>;
    return TPropertyText<T>::ToText(Read<Getter>(I));
}
template <auto Setter>
void SetString(TEarthRoot& I, const TPropertyValue& V)
{
    Write<Setter>(I, TPropertyText<ValueOf<Setter>>::FromText(std::get<std::string>(V)));
}

template <auto Getter>
TPropertyValue GetInteger(const TEarthRoot& I)
{
    return static_cast<int64_t>(Read<Getter>(I));
}
template <auto Setter>
void SetInteger(TEarthRoot& I, const TPropertyValue& V)
{
    Write<Setter>(I, CheckedInteger<ValueOf<Setter>>(std::get<int64_t>(V)));
}

template <auto Getter>
TPropertyValue GetFloat(const TEarthRoot& I)
{
    return static_cast<long double>(Read<Getter>(I));
}
template <auto Setter>
void SetFloat(TEarthRoot& I, const TPropertyValue& V)
{
    Write<Setter>(I, static_cast<ValueOf<Setter>>(std::get<long double>(V)));
}

template <auto Getter>
TPropertyValue GetBoolean(const TEarthRoot& I)
{
    return static_cast<bool>(Read<Getter>(I));
}
template <auto Setter>
void SetBoolean(TEarthRoot& I, const TPropertyValue& V)
{
    Write<Setter>(I, std::get<bool>(V));
}

template <auto Setter, const auto& Names>
void SetEnumeration(TEarthRoot& I, const TPropertyValue& V)
{
    const int64_t index = std::get<int64_t>(V);
    if (index < 0 || index >= int64_t(std::size(Names)))
        throw EEarthException("Value " + std::to_string(index) + " is not a member of the enumeration");
    Write<Setter>(I, static_cast<ValueOf<Setter>>(index));
}

template <auto Setter, const auto& Names>
void SetSet(TEarthRoot& I, const TPropertyValue& V)
{
    static_assert(std::size(Names) < 63);
    const int64_t bits = std::get<int64_t>(V);
    if (bits < 0 || bits >= (int64_t(1) << std::size(Names)))
        throw EEarthException("Value " + std::to_string(bits) + " holds members the set does not have");
    Write<Setter>(I, static_cast<ValueOf<Setter>>(bits));
}

// Accepted as TColor's own signed value or as its 32 bits read unsigned.
template <auto Setter>
void SetColor(TEarthRoot& I, const TPropertyValue& V)
{
    const int64_t value = std::get<int64_t>(V);
    if (value < int64_t(std::numeric_limits<int32_t>::min()) || value > int64_t(std::numeric_limits<uint32_t>::max()))
        throw EEarthException("Value " + std::to_string(value) + " is not a colour");
    Write<Setter>(I, static_cast<TColor>(static_cast<uint32_t>(value)));
}

// Getters answer the nested object by reference or pointer.
template <auto Getter>
TEarthRoot* ObjectOf(const TEarthRoot& I)
{
    decltype(auto) object = Read<Getter>(I);
    if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(object)>>)
        return const_cast<TEarthRoot*>(static_cast<const TEarthRoot*>(object));
    else
        return const_cast<TEarthRoot*>(static_cast<const TEarthRoot*>(&object));
}
template <auto Getter>
TPropertyValue GetObject(const TEarthRoot& I)
{
    return ObjectOf<Getter>(I);
}
template <auto Getter>
using ObjectClassOf = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<decltype(Read<Getter>(std::declval<const TEarthRoot&>()))>>>;

// Nothing, or an object of another class, is refused.
template <class T>
const T& GivenObject(const TPropertyValue& V)
{
    const TEarthRoot* given = std::get<TEarthRoot*>(V);
    if (!given || !given->InheritsFrom(&T::ClassInfoData))
        throw EEarthException(std::string("A ") + T::ClassInfoData.Name + " is required");
    return static_cast<const T&>(*given);
}
template <auto Getter>
void AssignObject(TEarthRoot& I, const TPropertyValue& V)
{
    ObjectOf<Getter>(I)->Assign(&GivenObject<ObjectClassOf<Getter>>(V));
}
template <auto Setter>
void SetObject(TEarthRoot& I, const TPropertyValue& V)
{
    using T = std::remove_pointer_t<ValueOf<Setter>>;
    const T& given = GivenObject<std::remove_const_t<T>>(V);
    if constexpr (std::is_pointer_v<ValueOf<Setter>>)
        Write<Setter>(I, const_cast<std::remove_const_t<T>*>(&given));
    else
        Write<Setter>(I, given);
}

template <auto Getter>
TPropertyValue GetStrings(const TEarthRoot& I)
{
    std::string text;
    bool first = true;
    for (const std::string& line : Read<Getter>(I)) {
        if (!first) text += '\n';
        text += line;
        first = false;
    }
    return text;
}
template <auto Setter>
void SetStrings(TEarthRoot& I, const TPropertyValue& V)
{
    std::vector<std::string> lines;
    std::istringstream text(std::get<std::string>(V));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    Write<Setter>(I, lines);
}

}  // namespace PropertyAccess

// String, FileName or MapFileName.
template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty StringProperty(const char* Name, TPropertyType Type = TPropertyType::String)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, Type, GetString<Getter>, nullptr};
    else
        return {Name, Type, GetString<Getter>, SetString<Setter>};
}

// A list of strings, one entry per line.
template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty StringsProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Strings, GetStrings<Getter>, nullptr};
    else
        return {Name, TPropertyType::Strings, GetStrings<Getter>, SetStrings<Setter>};
}

template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty IntegerProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Integer, GetInteger<Getter>, nullptr};
    else
        return {Name, TPropertyType::Integer, GetInteger<Getter>, SetInteger<Setter>};
}

template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty FloatProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Float, GetFloat<Getter>, nullptr};
    else
        return {Name, TPropertyType::Float, GetFloat<Getter>, SetFloat<Setter>};
}

template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty BooleanProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Boolean, GetBoolean<Getter>, nullptr};
    else
        return {Name, TPropertyType::Boolean, GetBoolean<Getter>, SetBoolean<Setter>};
}

// Names: the members' names in ordinal order (an array of const char*).
template <auto Getter, auto Setter, const auto& Names>
constexpr TPublishedProperty EnumerationProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Enumeration, GetInteger<Getter>, nullptr, Names};
    else
        return {Name, TPropertyType::Enumeration, GetInteger<Getter>, SetEnumeration<Setter, Names>, Names};
}

// A set held as bits: bit i for the member Names[i].
template <auto Getter, auto Setter, const auto& Names>
constexpr TPublishedProperty SetProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Set, GetInteger<Getter>, nullptr, Names};
    else
        return {Name, TPropertyType::Set, GetInteger<Getter>, SetSet<Setter, Names>, Names};
}

template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty ColorProperty(const char* Name)
{
    using namespace PropertyAccess;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Color, GetInteger<Getter>, nullptr};
    else
        return {Name, TPropertyType::Color, GetInteger<Getter>, SetColor<Setter>};
}

// A nested object, read-only or written through a setter that takes the object (by reference or pointer).
template <auto Getter, auto Setter = nullptr>
constexpr TPublishedProperty ObjectProperty(const char* Name)
{
    using namespace PropertyAccess;
    using T = ObjectClassOf<Getter>;
    if constexpr (IsReadOnly<Setter>)
        return {Name, TPropertyType::Object, GetObject<Getter>, nullptr, {}, &T::ClassInfoData};
    else
        return {Name, TPropertyType::Object, GetObject<Getter>, SetObject<Setter>, {}, &T::ClassInfoData};
}

// A nested object the instance owns: writing copies the given object's attributes into it (Assign), as
// the owner's setter of such a property does.
template <auto Getter>
constexpr TPublishedProperty OwnedObjectProperty(const char* Name)
{
    using namespace PropertyAccess;
    using T = ObjectClassOf<Getter>;
    return {Name, TPropertyType::Object, GetObject<Getter>, AssignObject<Getter>, {}, &T::ClassInfoData};
}
