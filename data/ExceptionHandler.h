#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <exception>

// The application-wide exception handler: which failures the user sees, under which title.

// Class names of failures that reach the handler from layers with no C++ class of theirs here:
// the transport's two session exceptions (also when the server names them in a reply) and the
// validation error of the data-aware editors.
inline const QString SessionNotFoundClass = QStringLiteral("SessionNotFoundError");
inline const QString SessionExpiredClass = QStringLiteral("SessionExpiredError");
inline const QString EditorValidationClass = QStringLiteral("EditValidationError");
// The transport's text when the chat server goes away.
inline const QString ChatDisconnectedMessage = QStringLiteral("El servidor de Chat ha sido desconectado.");

struct ExceptionNotice {
    enum class Action { Ignore, Show, ShowAndRestart };
    Action action = Action::Ignore;
    QString title;
    QString text;
};

// The first rule that fits: connection and session failures and the chat's disconnection are not
// shown (others have told the user already); an editor's validation error shows under
// "Información"; a required field or an unreadable local table file under "Error"; a new version
// under "Error" and then the program restarts; a server's refusal worded for the user
// (remoting::refusalUserText) its text alone under "Información"; anything else "Excepción no
// controlada: <class>" and the message on the next line under "Información".
ExceptionNotice exceptionNotice(const std::exception& e);
ExceptionNotice exceptionNotice(std::exception_ptr e);

// What a UI boundary (a window command, an event handler) calls with the exception it caught:
// the notice in a box with the information icon and an OK button.
void ManejaExcepcion(const std::exception& e);
void ManejaExcepcion(std::exception_ptr e);

class EgoCampoRequerido;

// The window the user is typing in (of the focused control, else the active one), taken before a
// refusal's message box takes the focus.
QPointer<QWidget> VentanaConFoco();
// After a required field's refusal is shown: the editor of the refused field in that window takes
// the focus, wherever the command had put it.
void EnfocaCampoRequerido(QWidget* ventana, const EgoCampoRequerido& e);
