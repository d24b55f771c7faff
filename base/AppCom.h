#pragma once

#include "platform/core/Exception.h"

#include <QtCore/QString>

namespace remoting {
class ServerExceptionRegistry;
}

// The failures the client's handlers tell apart by class. The class names are the ones the
// application server raises for the same failures; crea() builds each with its standard message.

class EgoCampoRequerido : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoCampoRequerido"); }
    // The field's display label in the message.
    static EgoCampoRequerido crea(const QString& campo);
    // The same, naming the table (its component name) and the field, so that the window that sees
    // the refusal can focus the field's editor.
    static EgoCampoRequerido crea(const QString& etiqueta, const QString& tabla, const QString& campo);
    const QString& tabla() const { return m_tabla; }
    const QString& campo() const { return m_campo; }

private:
    QString m_tabla;
    QString m_campo;
};

class EgoClaveDuplicada : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoClaveDuplicada"); }
    static EgoClaveDuplicada crea();
};

class EgoDeleteNoExiste : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoDeleteNoExiste"); }
    static EgoDeleteNoExiste crea();
};

class EgoUpdateModificado : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoUpdateModificado"); }
    static EgoUpdateModificado crea();
};

class EgoNoHayConexion : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoNoHayConexion"); }
    static EgoNoHayConexion crea();
};

// Raised by the application server only.
class EgoServNoConecta : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoServNoConecta"); }
};

class EgoAccesoArchivo : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoAccesoArchivo"); }
    static EgoAccesoArchivo crea();
};

class EgoCambioVersion : public core::Exception {
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EgoCambioVersion"); }
    static EgoCambioVersion crea();
};

// Registers the eight classes, so that a server exception of one of these names is raised as the
// client's class. Called once at start-up, before any window exists.
void RegistraExcepciones(remoting::ServerExceptionRegistry& registry);
void RegistraExcepciones();

// What the application-wide handler shows for an exception it does not handle otherwise:
// "Excepción no controlada: <class>" and the message on the next line.
QString unhandledExceptionText(const core::Exception& e);
