/*
 * Builds the client's exceptions with their standard texts and enters their classes in the
 * registry of server exceptions. The crea() functions wrap a fixed text, except the required-field
 * one, which puts the field's label into it. Registration takes the registry as a parameter, and
 * the overload without one uses the shared instance.
 */
#include "base/AppCom.h"

#include "base/appStrs.h"
#include "base/MessageFormat.h"
#include "base/gorbStrs.h"
#include "platform/remoting/ServerExceptionRegistry.h"

EgoCampoRequerido EgoCampoRequerido::crea(const QString& campo)
{
    return EgoCampoRequerido(formatMessage(rsCampoRequerido, {campo}));
}

EgoCampoRequerido EgoCampoRequerido::crea(const QString& etiqueta, const QString& tabla, const QString& campo)
{
    // The message comes from the one-argument overload and shows the label only; table and field
    // travel beside it and stay empty when that overload is used alone.
    EgoCampoRequerido e = crea(etiqueta);
    e.m_tabla = tabla;
    e.m_campo = campo;
    return e;
}

EgoClaveDuplicada EgoClaveDuplicada::crea()
{
    return EgoClaveDuplicada(rsClaveDuplicada);
}

EgoDeleteNoExiste EgoDeleteNoExiste::crea()
{
    return EgoDeleteNoExiste(rsDeleteNoExiste);
}

EgoUpdateModificado EgoUpdateModificado::crea()
{
    return EgoUpdateModificado(rsUpdateModificado);
}

EgoNoHayConexion EgoNoHayConexion::crea()
{
    return EgoNoHayConexion(rsNoHayConexion);
}

EgoAccesoArchivo EgoAccesoArchivo::crea()
{
    return EgoAccesoArchivo(rsAccesoArchivo);
}

EgoCambioVersion EgoCambioVersion::crea()
{
    return EgoCambioVersion(rsCambioVersion);
}

void RegistraExcepciones(remoting::ServerExceptionRegistry& registry)
{
    // A class added to the header needs its own line here to be raised from a server exception.
    registry.registerClass<EgoCampoRequerido>();
    registry.registerClass<EgoClaveDuplicada>();
    registry.registerClass<EgoUpdateModificado>();
    registry.registerClass<EgoDeleteNoExiste>();
    registry.registerClass<EgoNoHayConexion>();
    registry.registerClass<EgoServNoConecta>();
    registry.registerClass<EgoAccesoArchivo>();
    registry.registerClass<EgoCambioVersion>();
}

void RegistraExcepciones()
{
    RegistraExcepciones(remoting::ServerExceptionRegistry::instance());
}

QString unhandledExceptionText(const core::Exception& e)
{
    // className() is virtual, so a reference to the base class still gives the derived name.
    return rsgExcepcionNoControlada.text() + QStringLiteral(": ") + e.className() + QLatin1Char('\n') + e.message();
}
