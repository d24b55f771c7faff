/*
 * Turns a caught exception into a notice and shows it. ManejaExcepcion asks exceptionNotice for
 * the action, title and text, then shows the box and, for a version change, restarts.
 * Classification rests on C++ type, on class name or on the message itself, so the order of the
 * tests decides when several fit.
 */
#include "data/ExceptionHandler.h"

#include "base/AppCom.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/core/Exception.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "platform/widgets/Editor.h"

#include <QtWidgets/QApplication>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

QString className(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const core::Exception*>(&e))
        return ours->className();
    // For exceptions outside core::Exception the name comes from the runtime type. __cxa_demangle
    // allocates its result with malloc, hence std::free as the deleter; if it fails, the raw type
    // name is used.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : typeid(e).name());
}

QString messageOf(const std::exception& e)
{
    if (const auto* ours = dynamic_cast<const core::Exception*>(&e))
        return ours->message();
    return QString::fromLocal8Bit(e.what());
}

// Matches the exception's own class name or, for a server exception with no registered class, the
// name the server sent. Both comparisons ignore case.
bool isNamed(const std::exception& e, const QString& name)
{
    if (className(e).compare(name, Qt::CaseInsensitive) == 0)
        return true;
    const auto* server = dynamic_cast<const remoting::UnregisteredServerException*>(&e);
    return server && server->serverClassName().compare(name, Qt::CaseInsensitive) == 0;
}

template <class E>
bool is(const std::exception& e)
{
    return dynamic_cast<const E*>(&e) != nullptr;
}

} // namespace

// The tests run from specific to general, and the last two returns catch what is left. A
// std::runtime_error with text "x" reaches the final one and gives the unhandled-exception label,
// ": std::runtime_error" and "x" on a second line.
ExceptionNotice exceptionNotice(const std::exception& e)
{
    using Action = ExceptionNotice::Action;
    if (is<EgoNoHayConexion>(e) || is<EgoServNoConecta>(e) || isNamed(e, SessionNotFoundClass) || isNamed(e, SessionExpiredClass))
        return {};
    const QString message = messageOf(e);
    // The chat's disconnection is known only by its exact text, so a change in that wording would
    // make it visible.
    if (message == ChatDisconnectedMessage)
        return {};
    if (isNamed(e, EditorValidationClass))
        return {Action::Show, rsgInformacion, message};
    if (is<EgoCampoRequerido>(e) || is<EgoAccesoArchivo>(e))
        return {Action::Show, rsgError, message};
    if (is<EgoCambioVersion>(e))
        return {Action::ShowAndRestart, rsgError, message};
    // A refusal the server words for the user: its text alone; the detail stays in the exception.
    if (const auto* server = dynamic_cast<const remoting::UnregisteredServerException*>(&e))
        if (const std::optional<QString> text = remoting::refusalUserText(server->serverMessage()))
            return {Action::Show, rsgInformacion, *text};
    if (const auto* ours = dynamic_cast<const core::Exception*>(&e))
        return {Action::Show, rsgInformacion, unhandledExceptionText(*ours)};
    // Not one of ours: named as unhandledExceptionText names ours.
    return {Action::Show, rsgInformacion,
            rsgExcepcionNoControlada.text() + QStringLiteral(": ") + className(e) + QLatin1Char('\n') + message};
}

// Rethrowing is the way to reach the object behind the pointer, which must not be null. Something
// not derived from std::exception is treated as a core::Exception with an empty message.
ExceptionNotice exceptionNotice(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& caught) {
        return exceptionNotice(caught);
    } catch (...) {
        return exceptionNotice(core::Exception(QString()));
    }
}

void ManejaExcepcion(const std::exception& e)
{
    const ExceptionNotice notice = exceptionNotice(e);
    if (notice.action == ExceptionNotice::Action::Ignore)
        return;
    MuestraMensaje(notice.title, notice.text, MB_ICONINFORMATION, MB_OK);
    // The restart comes after the box, so that the user has been told the reason.
    if (notice.action == ExceptionNotice::Action::ShowAndRestart)
        ReiniciaAplicacion();
}

void ManejaExcepcion(std::exception_ptr e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& caught) {
        ManejaExcepcion(caught);
    } catch (...) {
        ManejaExcepcion(core::Exception(QString()));
    }
}

// The QPointer turns null if the window is destroyed while the message is open, and
// EnfocaCampoRequerido then does nothing.
QPointer<QWidget> VentanaConFoco()
{
    QWidget* foco = QApplication::focusWidget();
    return foco ? foco->window() : QApplication::activeWindow();
}

void EnfocaCampoRequerido(QWidget* ventana, const EgoCampoRequerido& e)
{
    if (ventana)
        widgets::Editor::focusBound(ventana, e.tabla(), e.campo());
}
