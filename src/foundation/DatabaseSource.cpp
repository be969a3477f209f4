#include "foundation/DatabaseSource.h"

#include <cctype>

#include "foundation/TextCompare.h"

namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Where the value starting at Begin ends: after its closing quote, or at a space (or, in a URI's query,
// an '&'); a backslash keeps the character after it in the value, as libpq reads it.
size_t ValueEnd(std::string_view Text, size_t Begin, bool InQuery)
{
    const bool quoted = Begin < Text.size() && Text[Begin] == '\'';
    size_t i = quoted ? Begin + 1 : Begin;
    while (i < Text.size()) {
        const char c = Text[i];
        if (c == '\\' && !InQuery) {
            i += 2;
            continue;
        }
        if (quoted ? c == '\'' : IsSpace(c) || (InQuery && c == '&')) return quoted ? i + 1 : i;
        ++i;
    }
    return Text.size();
}

// The first Key=VALUE pair at or after From as [Start, End), with what separates it from the next pair;
// false when there is none.
bool FindPair(std::string_view Text, std::string_view Key, size_t From, size_t& Start, size_t& End)
{
    for (size_t at = From; at + Key.size() <= Text.size(); ++at) {
        if (!SameText(Text.substr(at, Key.size()), Key) || (at > 0 && IsWordChar(Text[at - 1]))) continue;
        size_t i = at + Key.size();
        while (i < Text.size() && IsSpace(Text[i])) ++i;
        if (i >= Text.size() || Text[i] != '=') continue;
        ++i;
        const bool inQuery = at > 0 && (Text[at - 1] == '?' || Text[at - 1] == '&');
        while (!inQuery && i < Text.size() && IsSpace(Text[i])) ++i;
        End = ValueEnd(Text, i, inQuery);
        Start = at;
        if (inQuery) {
            if (End < Text.size() && Text[End] == '&')
                ++End;
            else
                --Start;  // the last of the query: its separator goes with it
        } else {
            while (End < Text.size() && IsSpace(Text[End])) ++End;
            if (End == Text.size())
                while (Start > From && IsSpace(Text[Start - 1])) --Start;
        }
        return true;
    }
    return false;
}

// "scheme://user:secret@host" loses ":secret", for every URI in Text.
void RemoveUserPasswords(std::string& Text)
{
    for (size_t scheme = Text.find("://"); scheme != std::string::npos; scheme = Text.find("://", scheme + 3)) {
        const size_t begin = scheme + 3;
        size_t end = begin;
        while (end < Text.size() && !IsSpace(Text[end]) && Text[end] != '/' && Text[end] != '?') ++end;
        const size_t at = Text.rfind('@', end);
        if (at == std::string::npos || at < begin) continue;
        const size_t colon = Text.find(':', begin);
        if (colon < at) Text.erase(colon, at - colon);
    }
}

bool IsURI(std::string_view Source)
{
    const std::string_view rest = IsDatabaseSource(Source) ? Source.substr(3) : Source;
    return rest.find("://") != std::string_view::npos && rest.find('=') > rest.find("://");
}

}  // namespace

bool IsDatabaseSource(std::string_view Name) { return Name.size() >= 3 && SameText(Name.substr(0, 3), "PG:"); }

std::string WithoutPassword(std::string_view Text)
{
    std::string result;
    size_t from = 0, start = 0, end = 0;
    while (FindPair(Text, "password", from, start, end)) {
        result.append(Text.substr(from, start - from));
        from = end;
    }
    result.append(Text.substr(from));
    RemoveUserPasswords(result);
    return result;
}

std::string SourceTitle(std::string_view Name)
{
    return IsDatabaseSource(Name) ? WithoutPassword(Name) : std::string(Name);
}

bool HasParameter(std::string_view Source, std::string_view Key)
{
    size_t start = 0, end = 0;
    return FindPair(Source, Key, 0, start, end);
}

std::string WithParameter(const std::string& Source, const std::string& Key, const std::string& Value)
{
    std::string result = Source;
    if (IsURI(Source)) {
        static const char HEX[] = "0123456789ABCDEF";
        result += (Source.find('?') == std::string::npos ? "?" : "&") + Key + '=';
        for (const char c : Value) {
            const auto byte = static_cast<unsigned char>(c);
            if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
                result += c;
            } else {
                result += '%';
                result += HEX[byte >> 4];
                result += HEX[byte & 15];
            }
        }
        return result;
    }
    result += ' ' + Key + "='";
    for (const char c : Value) {
        if (c == '\'' || c == '\\') result += '\\';
        result += c;
    }
    return result + '\'';
}

std::string WithPassword(const std::string& Source, const std::string& Password)
{
    return Password.empty() ? Source : WithParameter(Source, "password", Password);
}
