#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Fills the placeholders of a message text in order: "%s" and "%d" each take the next argument
// (numbers are passed as text), "%%" is a "%". Any other "%" is kept as it is. core::FormatError
// when there are fewer arguments than placeholders.
QString formatMessage(const QString& pattern, const QStringList& arguments);
