/*
 * Passes a failure to the installed handler or, without one, shows it in a modal box. Both
 * functions share the handler kept in handlerStore; installing an empty one brings the box back.
 */
#include "platform/widgets/ErrorReporter.h"

#include "platform/core/Exception.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

namespace widgets {

namespace {

ErrorHandler& handlerStore()
{
    static ErrorHandler handler;
    return handler;
}

} // namespace

void setErrorHandler(ErrorHandler handler)
{
    handlerStore() = std::move(handler);
}

void reportError(const std::exception& error)
{
    if (handlerStore()) {
        handlerStore()(error);
        return;
    }
    // Other exceptions carry only bytes, read here in the local encoding.
    const auto* known = dynamic_cast<const core::Exception*>(&error);
    const QString text = known ? known->message() : QString::fromLocal8Bit(error.what());
    QMessageBox box(QMessageBox::Information, QStringLiteral("Error"), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace widgets
