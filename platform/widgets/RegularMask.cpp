/*
 * Turns a regular-expression mask into a validator on a line edit, after taking the blanks out of
 * its repetitions and anchoring it at both ends.
 */
#include "platform/widgets/RegularMask.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QLineEdit>

namespace widgets {

QString regularMaskPattern(const QString& mask)
{
    static const QRegularExpression repetition(QStringLiteral("\\{\\s*(\\d*)\\s*(,?)\\s*(\\d*)\\s*\\}"));
    QString out = mask;
    // "[0-9]{ 0, 6 }" becomes "[0-9]{0,6}"; a number or comma that is absent leaves its capture
    // empty, so "{ 3 }" gives "{3}".
    out.replace(repetition, QStringLiteral("{\\1\\2\\3}"));
    return out;
}

void setRegularMask(QLineEdit& edit, const QString& mask)
{
    if (mask.isEmpty()) {
        edit.setValidator(nullptr);
        return;
    }
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(regularMaskPattern(mask)));
    Q_ASSERT(pattern.isValid());
    // The edit is the validator's parent, so it deletes it.
    edit.setValidator(new QRegularExpressionValidator(pattern, &edit));
}

} // namespace widgets
