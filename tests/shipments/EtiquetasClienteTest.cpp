/*
 * Checks which label templates a customer's shipment ends up with, and that the local settings
 * window reports whether it was accepted. The first test feeds ObtieneEtiquetasCliente from two
 * sides: SesionActiva holds the local models and the seeded server rows hold the customers' own.
 * The second reaches its window through RegistroVentanas by name, so the two sides share only the
 * static members acepta and vistas.
 */
#include "framework/forms/EtiquetasCliente.h"

#include "framework/forms/RegistroVentana.h"
#include "framework/forms/RegistroVentanas.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using shipmentstest::Login;
using shipmentstest::OnShipmentServer;

namespace {

// CLI1 with labels of its own and return labels for its associated returns; CLI2 with none, not
// printing return labels, and an exception of label printing; CLI3 of another branch.
const QString etiquetasClienteSeed = u"row\tCONS_CLIENTES\tV_COD_AGE=000001\tV_COD=CLI1\tI_ID_ETIQUETA=21\tI_ID_ETIQUETA_REC=22"
                                     "\tI_ID_ETIQUETA_INT=23\tB_CLI_DEV_ASOC=1\tB_IMPR_ETI_DEV=1\tI_ID_ETIQUETA_DEV=24\n"
                                     "row\tCONS_CLIENTES\tV_COD_AGE=000001\tV_COD=CLI2\tI_ID_ETIQUETA=0\tB_CLI_DEV_ASOC=1\tB_IMPR_ETI_DEV=0"
                                     "\tI_ID_ETIQUETA_DEV=25\n"
                                     "row\tCONS_CLIENTES\tV_COD_AGE=000002\tV_COD=CLI3\tI_ID_ETIQUETA=41\n"
                                     "row\tCONS_VAR_GEN_EXC_IMPR_ETIQ_CLI\tV_COD_AGE=000001\tV_COD_CLI=CLI2\tI_ID_REP=31\n"_s;

// A stand-in for the local settings window: it notes its menu name and caption and closes as told.
class EtiquetasClienteConfiguracion : public TfFormBase {
public:
    EtiquetasClienteConfiguracion() { setObjectName(u"fConfiguracionLocal"_s); }

    // Static because the registry creates the window and the test never holds the instance: the
    // answer is set before the call and the views are read after it.
    inline static bool acepta = false;
    inline static QStringList vistas;

protected:
    void FormShow() override
    {
        TfFormBase::FormShow();
        vistas.append(NomMenu() + u'|' + CaptionMenu());
        // Closing waits for the event loop, so the window has finished showing before it answers;
        // with this as the context, the timer is dropped if the window goes first.
        QTimer::singleShot(0, this, [this] { acepta ? accept() : reject(); });
    }
};

} // namespace

TEST(EtiquetasClienteTest, TheLocalModelsThenTheCustomersOwnByLoginKind)
{
    // In field order: shipment label, return label, whether the return label prints, pickup label
    // and internal label.
    const TEtiquetasCliente locales{5, 6, false, 7, 8};
    const TEtiquetasCliente ninguna{};
    const struct {
        const char* what;
        Login login;
        quint8 tipoLogin;
        TEtiquetasCliente modelos;
        const char *cargo, *cliente;
        // For CLI1 with local models 5, 6, 7, 8, staff get {5, 24, true, 22, 23}, where just the
        // shipment label stays local, while a customer login gets {5, 24, true, 7, 8}. CLI2 has
        // return label 25 but B_IMPR_ETI_DEV=0, so 25 appears in no result.
        TEtiquetasCliente esperadas;
    } cases[] = {
        {"staff without local models", Login::Staff, LoginKind::Branch, ninguna, "000001", "CLI1", {21, 24, true, 22, 23}},
        {"staff with local models", Login::Staff, LoginKind::Branch, locales, "000001", "CLI1", {5, 24, true, 22, 23}},
        {"staff, a customer of no labels", Login::Staff, LoginKind::Branch, locales, "000001", "CLI2", locales},
        {"staff, a customer of another branch", Login::Staff, LoginKind::Branch, ninguna, "000001", "CLI3", ninguna},
        {"customer without local models", Login::Customer, LoginKind::Customer, ninguna, "000001", "CLI1", {21, 24, true, 22, 23}},
        {"customer with local models", Login::Customer, LoginKind::Customer, locales, "000001", "CLI1", {5, 24, true, 7, 8}},
        // A customer or department reads no other customer's exception.
        {"another customer's exception", Login::Customer, LoginKind::Customer, ninguna, "000001", "CLI2", ninguna},
        {"another customer's exception over local models", Login::Department, LoginKind::Department, locales, "000001", "CLI2", locales},
        {"an unknown customer", Login::Department, LoginKind::Department, locales, "000001", "CLI9", locales},
        {"other login kinds", Login::Staff, LoginKind::Other, locales, "000001", "CLI1", locales},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnShipmentServer o(c.login, etiquetasClienteSeed);
        ASSERT_TRUE(o.loggedIn);
        // Set after the login, which takes one of the Login values; the last case logs in as staff
        // and then turns into another kind.
        SesionActiva.TipoLogin = c.tipoLogin;
        SesionActiva.ModeloEtiqueta = c.modelos.Etiqueta;
        SesionActiva.ModeloEtiquetaDev = c.modelos.EtiquetaDev;
        SesionActiva.ModeloEtiquetaRec = c.modelos.EtiquetaRec;
        SesionActiva.ModeloEtiquetaInt = c.modelos.EtiquetaInt;
        // Drops the login's own requests, so that the count below covers the lookup alone.
        o.server->clearCallLog();
        const TEtiquetasCliente e = ObtieneEtiquetasCliente(QString::fromLatin1(c.cargo), QString::fromLatin1(c.cliente));
        EXPECT_EQ((QList<int>{e.Etiqueta, e.EtiquetaDev, e.EtiquetaRec, e.EtiquetaInt}),
                  (QList<int>{c.esperadas.Etiqueta, c.esperadas.EtiquetaDev, c.esperadas.EtiquetaRec, c.esperadas.EtiquetaInt}));
        EXPECT_EQ(e.ImprimeEtiquetaDev, c.esperadas.ImprimeEtiquetaDev);
        // Another login kind must not ask the server at all; the rest get by with one request,
        // even for an unknown customer.
        const int fetches = int(o.methods().size());
        EXPECT_EQ(fetches, c.tipoLogin == LoginKind::Other ? 0 : 1) << o.methods().join(u',').toStdString() << ": one request";
    }
}

TEST(EtiquetasClienteTest, AbreConfiguracionLocalShowsTheWindowWithTheMenuAndAnswersItsOk)
{
    testsupport::SesionActivaGuard session;
    const core::Registration r =
        RegistroVentanas::global().registra(u"TfConfiguracionLocal"_s, RegistroVentana<EtiquetasClienteConfiguracion>());
    // The list is static and would keep entries from an earlier run in the same process.
    EtiquetasClienteConfiguracion::vistas.clear();
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta);
        EtiquetasClienteConfiguracion::acepta = acepta;
        EXPECT_EQ(AbreConfiguracionLocal(u"bbtnImprEtiquetas"_s, u"Imprimir etiquetas"_s), acepta);
    }
    // One entry for each call, cancelled or accepted, so the second call showed a window again.
    EXPECT_EQ(EtiquetasClienteConfiguracion::vistas, (QStringList{u"bbtnImprEtiquetas|Imprimir etiquetas"_s, u"bbtnImprEtiquetas|Imprimir etiquetas"_s}));
    EXPECT_EQ(RegistroVentanas::global().instancia(u"TfConfiguracionLocal"_s), nullptr) << "freed after its run";
}
