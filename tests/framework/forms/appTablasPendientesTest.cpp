/*
 * Follows tables through the global pending list: registering adds a name once, a service refresh
 * marks the waiting entries, and releasing removes them. A release asks for a refresh when the
 * entry was marked while it waited. The fixture records those requests as text and saves and
 * restores the global list around each test.
 */
#include "framework/forms/appTablasPendientes.h"

#include "data/AlmacenTablasLocales.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The pending list as the events timer leaves it, with the refreshes asked for.
class TablasPendientesTest : public ::testing::Test {
protected:
    ~TablasPendientesTest() override { TablasPendientes = m_antes; }

    // What the client data module's refresh of a service does to the list.
    static void refrescoDelServicio()
    {
        for (TTablaPendiente& p : TablasPendientes)
            p.EventoRecibido = true;
    }
    void libera(const QStringList& nombres)
    {
        // Records a request as service, colon and comma-separated tables, so one string shows both
        // and the list length counts the requests.
        RefrescaTablasPendientes(nombres, [this](const QStringList& tablas, const QString& servicio) {
            refrescos.append(servicio + u':' + tablas.join(u','));
        });
    }

    QStringList refrescos;

private:
    // Initialised with the fixture, before the test body can change the list.
    QList<TTablaPendiente> m_antes = TablasPendientes;
};

} // namespace

TEST_F(TablasPendientesTest, ReleasingRefreshesOnceWhatWasMarkedMeanwhile)
{
    TablasPendientes.clear();
    RegistraTablasPendientes({u"REPARTIDORES"_s, u"REP_PREAUTORIZACIONES"_s});
    RegistraTablasPendientes({u"REPARTIDORES"_s});
    ASSERT_EQ(TablasPendientes.size(), 2) << "a name is registered once";

    libera({u"REPARTIDORES"_s});
    EXPECT_TRUE(refrescos.isEmpty()) << "no refresh of the service meanwhile";
    ASSERT_EQ(TablasPendientes.size(), 1);
    EXPECT_EQ(TablasPendientes[0].NombreLogico, u"REP_PREAUTORIZACIONES"_s);

    RegistraTablasPendientes({u"CLIENTES"_s});
    refrescoDelServicio();
    refrescoDelServicio();
    // Two service refreshes still lead to one request, and a name that is not pending is ignored.
    libera({u"CLIENTES"_s, u"NO_PENDIENTE"_s});
    EXPECT_EQ(refrescos, QStringList{u"MantenimientosService:CLIENTES"_s}) << "the second table, once";
    libera({u"NO_PENDIENTE"_s});
    EXPECT_EQ(refrescos.size(), 1);
    // This entry was marked by the same refreshes as CLIENTES and kept its mark until its own
    // release.
    libera({u"REP_PREAUTORIZACIONES"_s});
    EXPECT_EQ(refrescos.last(), u"MantenimientosService:REP_PREAUTORIZACIONES"_s);
    EXPECT_TRUE(TablasPendientes.isEmpty());
}
