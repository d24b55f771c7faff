/*
 * Checks how an exception becomes what the user sees. exceptionNotice turns it into an action, a
 * title and a text, and ManejaExcepcion puts the notice in a message box or stays silent. The
 * first test raises real exceptions and compares the notices; the second records the boxes that
 * are opened.
 */
#include "data/ExceptionHandler.h"

#include "base/AppCom.h"
#include "platform/dataset/DatasetError.h"
#include "platform/remoting/RemotingError.h"
#include "platform/remoting/ServerExceptionRegistry.h"
#include "tests/support/Printers.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Stands in for the session exception by its class name alone. Its case has the arbitrary message
// "x" and must still be ignored, so the text plays no part.
class SessionNotFound : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return SessionNotFoundClass; }
};

// Carries the editor's class name, for which the message is shown as it is, without the prefix
// given to unhandled exceptions.
class EditValidation : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return EditorValidationClass; }
};

using Action = ExceptionNotice::Action;

} // namespace

// Exceptions with a rule of their own are ignored, shown with their plain text, or shown with a
// restart. Whatever is left falls to the general form: "Excepción no controlada: ", the class
// name, a line break and the message, under the title Información. A std::runtime_error("boom")
// thus reads "Excepción no controlada: std::runtime_error", then "boom" on the next line.
TEST(ExceptionHandler, FirstFittingRuleDecidesWhatIsShown)
{
    const QString info = QStringLiteral("Información");
    const QString error = QStringLiteral("Error");
    struct Case {
        const char* name;
        std::function<void()> raise;
        Action action;
        QString title;
        QString text;
    };
    // Ignored cases expect an empty title and text. The chat message with a space after it is
    // shown as unhandled, and so is a duplicate key, although that one has a class of its own. In
    // the last row the server's message holds no wording for the user, so the general form shows
    // the client's exception class and the full message, which names the server's class.
    const Case cases[] = {
        {"no connection", [] { throw EgoNoHayConexion::crea(); }, Action::Ignore, {}, {}},
        {"server cannot reach its database", [] { throw EgoServNoConecta(QStringLiteral("sin BD")); }, Action::Ignore, {}, {}},
        {"session not found", [] { throw SessionNotFound(QStringLiteral("x")); }, Action::Ignore, {}, {}},
        {"session expired named by the server",
         [] { throw remoting::UnregisteredServerException(QStringLiteral("SESSIONEXPIREDERROR"), QStringLiteral("caducada")); },
         Action::Ignore, {}, {}},
        {"chat disconnected", [] { throw remoting::RemotingError(ChatDisconnectedMessage); },
         Action::Ignore, {}, {}},
        {"chat text with more around it", [] { throw core::Exception(ChatDisconnectedMessage + QLatin1Char(' ')); }, Action::Show,
         info, QStringLiteral("Excepción no controlada: Exception\nEl servidor de Chat ha sido desconectado. ")},
        {"editor validation", [] { throw EditValidation(QStringLiteral("Fecha no válida")); }, Action::Show, info,
         QStringLiteral("Fecha no válida")},
        {"required field", [] { throw EgoCampoRequerido::crea(QStringLiteral("Código")); }, Action::Show, error,
         QStringLiteral("El campo 'Código' debe tener un valor")},
        {"local files", [] { throw EgoAccesoArchivo::crea(); }, Action::Show, error,
         QStringLiteral("No se puede acceder a los archivos que contienen las tablas locales.")},
        {"new version", [] { throw EgoCambioVersion::crea(); }, Action::ShowAndRestart, error,
         QStringLiteral("Se ha detectado una nueva versión del programa.\nSe procederá a cerrar la aplicación para actualizarla")},
        {"duplicate key is not handled here", [] { throw EgoClaveDuplicada::crea(); }, Action::Show, info,
         QStringLiteral("Excepción no controlada: EgoClaveDuplicada\nClave duplicada")},
        {"platform error", [] { throw dataset::DatasetError(QStringLiteral("Bookmark not found")); }, Action::Show, info,
         QStringLiteral("Excepción no controlada: DatasetError\nBookmark not found")},
        {"standard exception", [] { throw std::runtime_error("boom"); }, Action::Show, info,
         QStringLiteral("Excepción no controlada: std::runtime_error\nboom")},
        {"a server's refusal worded for the user",
         [] {
             // refusalMessage joins a technical reason with a sentence for the user. Only the
             // sentence may reach the box; the table name and the class prefix must not appear.
             throw remoting::UnregisteredServerException(
                 QStringLiteral("ServerError"), remoting::refusalMessage(QStringLiteral("No right to change this row of \"ALBARANES\""),
                                                                         QStringLiteral("No tiene permiso para realizar estos cambios")));
         },
         Action::Show, info, QStringLiteral("No tiene permiso para realizar estos cambios")},
        {"the same refusal prefixed by a caller on the server",
         [] {
             // The user's sentence has to be found even when it does not follow the start of the
             // message: both the text about "P" and "too long" are dropped.
             throw remoting::UnregisteredServerException(
                 QStringLiteral("ServerError"),
                 QStringLiteral("Procedure \"P\" refused the call: ")
                     + remoting::refusalMessage(QStringLiteral("too long"), QStringLiteral("Algún dato es demasiado largo")));
         },
         Action::Show, info, QStringLiteral("Algún dato es demasiado largo")},
        {"a server's fault of one line",
         [] { throw remoting::UnregisteredServerException(QStringLiteral("ServerError"), QStringLiteral("Unknown table \"X\"")); },
         Action::Show, info,
         QStringLiteral("Excepción no controlada: EUnregisteredServerException\n"
                        "An exception of type ServerError was raised on the server: Unknown table \"X\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so no result carries over from the one before.
        ExceptionNotice notice;
        try {
            c.raise();
        } catch (...) {
            // Taken inside the handler, where the exception is still current; the catch-all is
            // needed because one case throws a standard exception.
            notice = exceptionNotice(std::current_exception());
        }
        EXPECT_EQ(notice.action, c.action);
        EXPECT_EQ(notice.title, c.title);
        EXPECT_EQ(notice.text, c.text);
    }
}

TEST(ExceptionHandler, ShowsTheNoticeInAnInformationBoxWithOk)
{
    // In place before the first call, so that it records each box.
    MessageBoxRecorder boxes;
    // Passed as an exception object, while the next two calls pass an exception_ptr; both forms
    // must give the same kind of box.
    ManejaExcepcion(EgoCampoRequerido::crea(QStringLiteral("Nombre")));
    ManejaExcepcion(std::make_exception_ptr(EgoNoHayConexion::crea()));
    ManejaExcepcion(std::make_exception_ptr(std::logic_error("mal")));
    // Three exceptions but two boxes, as the missing connection is ignored. The assertion also
    // protects the indexing below.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("El campo 'Nombre' debe tener un valor"));
    EXPECT_EQ(boxes.boxes()[1].title, QStringLiteral("Información"));
    EXPECT_EQ(boxes.boxes()[1].text, QStringLiteral("Excepción no controlada: std::logic_error\nmal"));
    for (const auto& box : boxes.boxes()) {
        // The icon is the same for both boxes, even the one titled Error.
        EXPECT_EQ(box.icon, QMessageBox::Information);
        EXPECT_EQ(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    }
}
