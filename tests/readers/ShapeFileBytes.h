#pragma once
// Shapefiles and dBase tables written byte by byte, for the readers' tests and the fuzz target's seeds.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace shapebytes {

inline std::string Big(int32_t Value)
{
    const auto v = static_cast<uint32_t>(Value);
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
inline std::string Little(int32_t Value)
{
    const auto v = static_cast<uint32_t>(Value);
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
inline std::string Double(double Value)
{
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &Value, 8);  // little-endian host
    return bytes;
}

struct TXY {
    double X, Y;
};

inline std::string NullShape() { return Little(0); }

// Type 1, or 11 with Z (and M), or 21 with M.
inline std::string PointShape(double X, double Y, int32_t Type = 1, double Z = 0)
{
    std::string s = Little(Type) + Double(X) + Double(Y);
    if (Type == 11) s += Double(Z) + Double(0);
    if (Type == 21) s += Double(0);
    return s;
}

// The box of the points (the readers skip it); then the Z range and values, and the M range and values
// for the Z and M types.
inline std::string Box(const std::vector<TXY>& Points)
{
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < Points.size(); ++i) {
        const TXY& p = Points[i];
        if (i == 0 || p.X < x0) x0 = p.X;
        if (i == 0 || p.Y < y0) y0 = p.Y;
        if (i == 0 || p.X > x1) x1 = p.X;
        if (i == 0 || p.Y > y1) y1 = p.Y;
    }
    return Double(x0) + Double(y0) + Double(x1) + Double(y1);
}
inline std::string Measures(int32_t Type, const std::vector<TXY>& Points, const std::vector<double>& Z)
{
    std::string s;
    if (Type / 10 == 1) {
        s += Double(0) + Double(0);
        for (size_t i = 0; i < Points.size(); ++i) s += Double(i < Z.size() ? Z[i] : 0);
    }
    if (Type / 10 >= 1) {
        s += Double(0) + Double(0);
        for (size_t i = 0; i < Points.size(); ++i) s += Double(0);
    }
    return s;
}

// Types 3, 5, 13, 15, 23, 25 (and 31, read as a multipatch of these parts).
inline std::string PolyShape(int32_t Type, const std::vector<int32_t>& Parts, const std::vector<TXY>& Points,
                             const std::vector<double>& Z = {})
{
    std::string s = Little(Type) + Box(Points) + Little(int32_t(Parts.size())) + Little(int32_t(Points.size()));
    for (const int32_t start : Parts) s += Little(start);
    for (const TXY& p : Points) s += Double(p.X) + Double(p.Y);
    return s + Measures(Type, Points, Z);
}

// Types 8, 18, 28.
inline std::string MultiPointShape(int32_t Type, const std::vector<TXY>& Points, const std::vector<double>& Z = {})
{
    std::string s = Little(Type) + Box(Points) + Little(int32_t(Points.size()));
    for (const TXY& p : Points) s += Double(p.X) + Double(p.Y);
    return s + Measures(Type, Points, Z);
}

inline std::string Record(int32_t Number, const std::string& Content)
{
    return Big(Number) + Big(int32_t(Content.size() / 2)) + Content;
}

// The main header and a record per content, numbered from 1.
inline std::string ShapeFile(const std::vector<std::string>& Contents, int32_t ShapeType = 5)
{
    std::string records;
    for (size_t i = 0; i < Contents.size(); ++i) records += Record(int32_t(i + 1), Contents[i]);
    std::string header = Big(9994) + std::string(20, '\0') + Big(int32_t((100 + records.size()) / 2)) + Little(1000) +
                         Little(ShapeType);
    header += std::string(100 - header.size(), '\0');
    return header + records;
}

struct TField {
    std::string Name;
    uint8_t Length;
};

// A dBase III table of character fields; LanguageDriver goes to byte 29.
inline std::string Table(const std::vector<TField>& Fields, const std::vector<std::vector<std::string>>& Rows,
                         uint8_t LanguageDriver = 0, uint8_t Version = 3)
{
    int32_t recordSize = 1;
    for (const TField& f : Fields) recordSize += f.Length;
    const int32_t headerSize = 32 + 32 * int32_t(Fields.size()) + 1;
    std::string s(32, '\0');
    s[0] = char(Version);
    s.replace(4, 4, Little(int32_t(Rows.size())));
    s[8] = char(headerSize), s[9] = char(headerSize >> 8);
    s[10] = char(recordSize), s[11] = char(recordSize >> 8);
    s[29] = char(LanguageDriver);
    for (const TField& f : Fields) {
        std::string d(32, '\0');
        d.replace(0, std::min<size_t>(f.Name.size(), 10), f.Name.substr(0, 10));
        d[11] = 'C';
        d[16] = char(f.Length);
        s += d;
    }
    s += '\x0D';
    for (const auto& row : Rows) {
        s += ' ';
        for (size_t i = 0; i < Fields.size(); ++i) {
            std::string value = i < row.size() ? row[i] : std::string();
            value.resize(Fields[i].Length, ' ');
            s += value;
        }
    }
    return s + '\x1A';
}

}  // namespace shapebytes
