#pragma once
// A layer's source may be a database table rather than a file: "PG:" and a PostgreSQL connection text
// (keyword=value pairs, or a postgresql:// URI). Such a source is never looked up as a file, and its
// password must never reach a file, a message or the screen.
#include <string>
#include <string_view>

// "PG:" in any letter case starts the name.
bool IsDatabaseSource(std::string_view Name);

// Text with every password taken out: each password=VALUE pair (VALUE plain, or quoted with '...' and
// backslash escapes; in a URI's query up to the next '&') and the password of a URI's user part
// ("user:secret@host" becomes "user@host"). Works on messages that quote a connection text too.
std::string WithoutPassword(std::string_view Text);
// The name messages show: a database source without its password, any other name as it stands.
std::string SourceTitle(std::string_view Name);

// Whether the connection text sets Key.
bool HasParameter(std::string_view Source, std::string_view Key);
// The connection text with Key=Value added, the value quoted (or percent-encoded in a URI) so that any
// character survives.
std::string WithParameter(const std::string& Source, const std::string& Key, const std::string& Value);
// WithParameter for the password; an empty Password leaves the text as it is.
std::string WithPassword(const std::string& Source, const std::string& Password);
