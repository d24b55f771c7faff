#pragma once

#include "platform/dataset/Field.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace dataset {

// Reads column declarations written in the table catalogue's notation:
//
//   columns  := column { ";" column } [ "." ]
//   column   := name type { marks } [ "default" quoted ] [ "label" quoted ]
//   name     := identifier, or in backticks identifiers joined by single blanks
//   type     := "t" digits (text of that size) | "i" | "li" | "r" | "dt" | "b" | "b0" | "b1"
//               | "m" | "bl" | "g" | "ai" | "u"
//   marks    := letters of K (key), R (required), C (calculated), L (lookup), N (not logged),
//               e.g. "KR"
//   quoted   := '"' characters '"', with \" \\ \n \t as escapes
//
// b0 and b1 are flags whose new rows start false or true; u is a column without type. Columns
// named RV_... are row versions and are not logged. core::FormatError names the column and the
// 1-based position of the problem.
class FieldDefParser {
public:
    static QList<Field> parse(const QString& text);
};

} // namespace dataset
