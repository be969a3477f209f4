#include "app/EditMask.h"

namespace {

// Mask characters of the classic notation and their Qt counterparts.
QChar QtMaskChar(QChar C)
{
    switch (C.unicode()) {
    case 'L': return 'A';  // letter, required
    case 'l': return 'a';  // letter, optional
    case 'A': return 'N';  // letter or digit, required
    case 'a': return 'n';  // letter or digit, optional
    case 'C': return 'X';  // any character, required
    case 'c': return 'x';  // any character, optional
    case '0': return '9';  // digit, required
    case '9': return '0';  // digit, optional
    case '#': return '#';  // digit or sign, optional
    default: return QChar();
    }
}

bool IsQtDigitMask(QChar C) { return C == '9' || C == '0' || C == '#'; }

}  // namespace

QString QtInputMask(const std::string& EditMask)
{
    const QString mask = QString::fromStdString(EditMask);
    QString result;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == ';') break;  // the flags sections
        if (c == '!') continue;  // Qt aligns nothing; AlignToInputMask shows the leading blanks
        if (c == '<' && i + 1 < mask.size() && mask[i + 1] == '>') {
            result += '!';  // case conversion off
            ++i;
        } else if (c == '<' || c == '>') {
            result += c;
        } else if (c == '\\' && i + 1 < mask.size()) {
            result += '\\';
            result += mask[++i];
        } else if (c == '_') {
            result += "\\ ";
        } else if (const QChar q = QtMaskChar(c); !q.isNull()) {
            result += q;
        } else {
            result += '\\';
            result += c;
        }
    }
    return result;
}

QString AlignToInputMask(const QString& Text, const QString& InputMask)
{
    qsizetype places = 0;
    while (places < InputMask.size() && IsQtDigitMask(InputMask[places])) ++places;
    qsizetype digits = 0;
    while (digits < Text.size() && Text[digits].isDigit()) ++digits;
    if (digits == 0 || digits >= places) return Text;
    return QString(places - digits, ' ') + Text;
}
