/*
 * Detects and undoes the compression of export files. E00Packing reads the packing digit after
 * "EXP" on the first line. UnpackE00 keeps that line and reads the rest through TPackedSource,
 * which skips the physical line breaks so that a code may span them. Each "~" code expands to
 * blanks, a line end, a literal character or a decoded number. afterNumber carries from one
 * character to the next the fact that a number has just ended, which changes what the next "~"
 * means.
 */
#include "readers/E00Unpack.h"

#include "foundation/EarthException.h"
#include "foundation/TextCompare.h"

namespace {

std::string_view FirstLine(std::string_view Text)
{
    const size_t end = Text.find_first_of("\r\n");
    return end == std::string_view::npos ? Text : Text.substr(0, end);
}

// The packed characters, the physical line ends between them left out.
class TPackedSource {
public:
    explicit TPackedSource(std::string_view Text) : FText(Text) {}
    bool Next(char& C)
    {
        while (FAt < FText.size() && (FText[FAt] == '\n' || FText[FAt] == '\r')) ++FAt;
        if (FAt >= FText.size()) return false;
        C = FText[FAt++];
        return true;
    }
    // Called only right after Next returned a character, so FAt is above 0. After skipped line
    // breaks it lands on that character, not on a break.
    void Unget() { --FAt; }

private:
    std::string_view FText;
    size_t FAt = 0;
};

}  // namespace

int E00Packing(std::string_view Text, const std::string& File)
{
    const std::string_view line = FirstLine(Text);
    if (line.size() < 3 || !SameText(line.substr(0, 3), "EXP")) return 0;
    size_t at = 3;
    while (at < line.size() && line[at] == ' ') ++at;
    // Blanks after "EXP" are skipped, so "EXP  1" and "EXP 1" read alike; a line that ends there
    // counts as plain.
    const char packing = at < line.size() ? line[at] : '0';
    if (packing == '0') return 0;
    if (packing == '1') return 1;
    throw EEarthException(File + ": unknown E00 packing \"" + std::string(line.substr(0, std::min<size_t>(line.size(), 8))) + "\"");
}

std::string UnpackE00(std::string_view Packed, const std::string& File)
{
    const std::string_view header = FirstLine(Packed);
    // At most two line-end characters after the header are skipped, which covers CRLF;
    // TPackedSource drops any further ones.
    size_t body = header.size();
    while (body < Packed.size() && (Packed[body] == '\r' || Packed[body] == '\n') && body < header.size() + 2) ++body;
    std::string out(header);
    out += '\n';
    out.reserve(Packed.size() * 2);
    const auto fail = [&](const std::string& Message) {
        throw EEarthException(File + ": " + Message + " in the compressed text");
    };
    TPackedSource source(Packed.substr(body));
    bool afterNumber = false;  // a "~" right after a packed number may only end it
    char c = 0;
    while (source.Next(c)) {
        if (c != '~') {
            out += c;
            afterNumber = false;
            continue;
        }
        // A "~" as the last character is an error.
        if (!source.Next(c)) fail("a code cut off");
        if (c == ' ') {
            if (!source.Next(c)) fail("a run of blanks cut off");
            // The run length is the character's distance from a blank: "~ %" writes 5 blanks,
            // since '%' is 0x25 and a blank is 0x20.
            if (c < ' ') fail("a bad run of blanks");
            out.append(static_cast<size_t>(c - ' '), ' ');
            afterNumber = false;
        } else if (c == '}') {
            out += '\n';
            afterNumber = false;
        } else if (afterNumber) {
            // The "~" only ended the number before.
            out += c;
            afterNumber = false;
        } else if (c == '~' || c == '-') {
            out += c;
        } else if (c >= '!' && c <= 'z') {
            // The code character tells where the decimal point goes, whether an exponent ends the number and
            // whether the last digit pair holds one digit only; every following character is two digits.
            const int code = c - '!';
            // For example '#' gives code 2: a point after two digits, no exponent and even digits.
            // "5%" then gives pairs 20 and 4, written "20.04". A decimalAt of 0 never places a
            // point.
            const int decimalAt = code % 15;
            const int exponent = (code / 15) % 3;
            const bool oddDigits = code / 45 != 0;
            const size_t start = out.size();
            int digits = 0;
            while (source.Next(c)) {
                // The blank or "~" is put back for the main loop. Through afterNumber, a following
                // "~" only ends the number.
                if (c == ' ' || c == '~') {
                    source.Unget();
                    afterNumber = true;
                    break;
                }
                int pair = c - '!';
                // '}' gives pair 92 and is followed by a second character whose value is added,
                // reaching pairs 92 to 99.
                if (pair == 92) {
                    if (!source.Next(c)) fail("a digit pair cut off");
                    pair += c - '!';
                }
                if (pair < 0 || pair > 99) fail("a bad digit pair");
                for (const int digit : {pair / 10, pair % 10}) {
                    out += static_cast<char>('0' + digit);
                    if (++digits == decimalAt) out += '.';
                }
            }
            // Drops the last character written, the unused half of the last pair.
            if (oddDigits && out.size() > start) out.pop_back();
            if (exponent != 0) {
                if (out.size() < start + 2) fail("an exponent without digits");
                // The exponent is the last two digits written, so its sign goes in before them:
                // "123405" with exponent 1 becomes "1234E+05".
                out.insert(out.size() - 2, exponent == 1 ? "E+" : "E-");
            }
        } else {
            // Any other character after "~" stops the unpacking, for example one below '!' other
            // than a blank, or '{'.
            fail("an unknown code");
        }
    }
    return out;
}
