/*
 * Checks the application's exception classes from two sides: thrown locally, with their names and
 * standard texts, and raised through a ServerExceptionRegistry from a class name and message sent
 * by the server. RegistraExcepciones has to fill the registry before raise can map a name to a
 * client class. A name without a registration still raises an exception, whose text carries the
 * server's class name.
 */
#include "base/AppCom.h"

#include "base/appStrs.h"
#include "platform/remoting/ServerExceptionRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The class name and message of what a call throws, caught as the root class.
std::optional<std::pair<QString, QString>> thrown(const std::function<void()>& call)
{
    // Catching by reference keeps the thrown object whole, so className() answers for the derived
    // class. Anything not derived from core::Exception passes through to the test, and a call that
    // throws nothing gives nullopt.
    try {
        call();
    } catch (const core::Exception& e) {
        return std::make_pair(e.className(), e.message());
    }
    return std::nullopt;
}

} // namespace

TEST(AppCom, EachClassHasItsOwnNameAndStandardMessage)
{
    const struct {
        std::function<void()> raise;
        const char* className;
        QString message;
    } cases[] = {
        {[] { throw EgoCampoRequerido::crea(QStringLiteral("Código")); }, "EgoCampoRequerido",
         QStringLiteral("El campo 'Código' debe tener un valor")},
        {[] { throw EgoClaveDuplicada::crea(); }, "EgoClaveDuplicada", QStringLiteral("Clave duplicada")},
        {[] { throw EgoDeleteNoExiste::crea(); }, "EgoDeleteNoExiste",
         QStringLiteral("No se encontró el registro a eliminar. Se procederá a refrescar la tabla.")},
        {[] { throw EgoUpdateModificado::crea(); }, "EgoUpdateModificado",
         QStringLiteral("No se encontró el registro a modificar. Se procederá a refrescar la tabla.")},
        {[] { throw EgoNoHayConexion::crea(); }, "EgoNoHayConexion", QStringLiteral("No hay conexión")},
        {[] { throw EgoServNoConecta(QStringLiteral("texto del servidor")); }, "EgoServNoConecta",
         QStringLiteral("texto del servidor")},
        {[] { throw EgoAccesoArchivo::crea(); }, "EgoAccesoArchivo",
         QStringLiteral("No se puede acceder a los archivos que contienen las tablas locales.")},
        {[] { throw EgoCambioVersion::crea(); }, "EgoCambioVersion",
         QStringLiteral("Se ha detectado una nueva versión del programa.\nSe procederá a cerrar la aplicación para actualizarla")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        const auto e = thrown(c.raise);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->first, QString::fromUtf8(c.className));
        EXPECT_EQ(e->second, c.message);
    }
    // The table compares names as text; this checks the C++ type that a catch clause sees. A throw
    // uses the static type of its operand, so crea() must return the class itself and not a base.
    EXPECT_THROW(throw EgoNoHayConexion::crea(), EgoNoHayConexion);
}

TEST(AppCom, RegistersTheEightClassesInTheStartUpOrder)
{
    remoting::ServerExceptionRegistry registry;
    RegistraExcepciones(registry);
    // List equality includes the order: EgoUpdateModificado comes before EgoDeleteNoExiste here,
    // the reverse of the message table above.
    EXPECT_EQ(registry.classNames(),
              (QStringList{QStringLiteral("EgoCampoRequerido"), QStringLiteral("EgoClaveDuplicada"),
                           QStringLiteral("EgoUpdateModificado"), QStringLiteral("EgoDeleteNoExiste"),
                           QStringLiteral("EgoNoHayConexion"), QStringLiteral("EgoServNoConecta"),
                           QStringLiteral("EgoAccesoArchivo"), QStringLiteral("EgoCambioVersion")}));
}

TEST(AppCom, AServerExceptionInCapitalsArrivesAsTheClientsClass)
{
    remoting::ServerExceptionRegistry registry;
    RegistraExcepciones(registry);

    // Names match without regard to letter case, so both all capitals and all lower case reach the
    // registered class.
    EXPECT_THROW(registry.raise(QStringLiteral("EGONOHAYCONEXION"), QStringLiteral("x")), EgoNoHayConexion);
    EXPECT_THROW(registry.raise(QStringLiteral("egoservnoconecta"), QStringLiteral("x")), EgoServNoConecta);
    const auto e = thrown([&] { registry.raise(QStringLiteral("EGOCLAVEDUPLICADA"), QStringLiteral("Clave duplicada")); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->first, QStringLiteral("EgoClaveDuplicada"));
    // The registry puts its own prefix before the server's message, so this text differs from the
    // bare "Clave duplicada" of crea().
    EXPECT_EQ(e->second, QStringLiteral("An exception was raised on the server: Clave duplicada"));
}

TEST(AppCom, AnUnregisteredServerClassIsShownAsAnUnhandledException)
{
    remoting::ServerExceptionRegistry registry;
    RegistraExcepciones(registry);
    try {
        registry.raise(QStringLiteral("EDatabaseError"), QStringLiteral("Tabla bloqueada"));
        FAIL() << "nothing raised";
    } catch (const core::Exception& e) {
        // The exception's own class is EUnregisteredServerException; EDatabaseError survives just
        // inside the message.
        EXPECT_EQ(unhandledExceptionText(e),
                  QStringLiteral("Excepción no controlada: EUnregisteredServerException\n"
                                 "An exception of type EDatabaseError was raised on the server: Tabla bloqueada"));
    }
}
