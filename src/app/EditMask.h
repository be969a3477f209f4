#pragma once
// Coordinate input fields take their masks in the classic masked-edit notation ("0" a required digit,
// "9" an optional one, "C" any character, "!" optional characters shown as leading blanks, "\" a literal);
// Qt's line edit reads a notation of its own.
#include <QString>
#include <string>

// Qt's input mask for a masked-edit mask (its first section, before any ";"). Every literal is escaped,
// so that letters Qt reads as mask characters stay literals.
QString QtInputMask(const std::string& EditMask);

// Text as a field with that Qt mask shows it: a first number shorter than the mask's first run of digits
// is moved right with blanks, the way a "!" mask shows optional digits, instead of leaving blanks after it.
QString AlignToInputMask(const QString& Text, const QString& InputMask);
