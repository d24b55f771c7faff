#pragma once

#include <QtCore/QString>

class QLineEdit;

namespace widgets {

// Masks of the regular-expression kind as the system's designs write them ("[0-9]{0, 6}"): the
// blanks inside a repetition's braces are not part of the pattern.
QString regularMaskPattern(const QString& mask);
// The edit accepts only texts that the whole mask matches; an empty mask removes the check.
void setRegularMask(QLineEdit& edit, const QString& mask);

} // namespace widgets
