/*
 * Tests the insurance-claims page on its own, without the shipment form around it. PartesSola
 * fills the session, the settings and the claim tables, then lets the page work out its buttons,
 * so each test only varies its inputs and reads the result. The tests cover which buttons are
 * enabled, when the tab is visible, which tables get fetched, and what a new claim leaves behind
 * once its dialog closes. Fetches are observed through the list of requested tables, and charge
 * updates through a counter that the page's second callback raises.
 */
#include "shipments/form/PaginaPartesCobertura.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/RejillaSolicitud.h"
#include "tests/shipments/form/PaginaEnvioSola.h"
#include "tests/support/DialogoRegistrado.h"

#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

using namespace shipmentstest;
using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using PP = envios::PaginaPartesCobertura;

namespace {

// Who looks at the page and in which mode. The cases initialise it by position, so the order of
// the fields matters: {"000001", "000001", true, false, true} is a claims handler of the central
// branch on a cancelled shipment.
struct QuienParte {
    const char* agencia = "000001";
    const char* central = "000001";
    bool siniestros = false;
    bool adminAvanzado = false;
    bool anulado = false;
};

// The page alone with its dialog registered, the central branch among the general variables, the
// claim states "A" (open) and "C" (closed), and claims in those states.
struct PartesSola : PaginaEnvioSola<envios::PaginaPartesCobertura> {
    PartesSola(const QuienParte& q, const QStringList& estados)
        : PaginaEnvioSola(PP::Contexto{[this](const QString& nombre) -> std::optional<bool> {
                                          // The lambda reads the member at the moment of the call,
                                          // so the value the constructor body sets later is the
                                          // one the page sees. Other option names get no value
                                          // rather than false.
                                          if (nombre == u"GestSiniestros")
                                              return siniestros;
                                          return std::nullopt;
                                      },
                                      [this] { ++cargosCambiados; }})
    {
        SesionActiva.CodAgencia = QString::fromLatin1(q.agencia);
        SesionActiva.AdminAvanzado = q.adminAvanzado;
        siniestros = q.siniestros;
        envio.setAnulado(q.anulado);
        filas(dm.consultas.tbConsVarGen, {{{u"V_NOM"_s, u"CodAgeCentral"_s}, {u"V_VALOR"_s, QString::fromLatin1(q.central)}}});
        filas(dm.consultas.tbConsTipoEstSiniestros,
              {{{u"V_COD"_s, u"A"_s}, {u"B_FINAL"_s, false}}, {{u"V_COD"_s, u"C"_s}, {u"B_FINAL"_s, true}}});
        QList<dataset::FieldValues> partes;
        // Each state becomes one claim of the same shipment, numbered from 1 by the rows already
        // appended: {"C", "A"} gives claim 1 closed and claim 2 open.
        for (const QString& e : estados)
            partes.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000007"_s},
                           {u"I_ID"_s, int(partes.size()) + 1}, {u"V_ESTADO"_s, e}});
        filas(dm.mantenimientos.tbEnvPartesCobertura, partes);
        // Comes last because the session, the lookups, the claims and the cancelled flag set above
        // all feed the expected button states.
        pagina->HabilitaBotones();
    }

    bool siniestros = false;
    int cargosCambiados = 0;
    core::Registration dialogo = DialogoRegistrado::registra(RejillaSolicitud::Dialogo(RejillaSolicitud::Tipo::ParteCobertura));
};

} // namespace

TEST(PaginaPartesCobertura, ItsButtonsFollowTheCentralBranchTheClaimHandlerTheCancelledModeAndWhetherEveryClaimIsClosed)
{
    // One open claim is enough to block Nuevo, Borrar and Refrescar: states C and A expect only
    // Editar. With claims that are all closed, Borrar also needs the advanced administrator, and
    // Editar is refused outside the central branch.
    const struct {
        const char* que;
        QuienParte quien;
        QStringList estados;
        bool nuevo, editar, borrar, refrescar;
    } casos[] = {
        {"no claim, a claims handler", {"000001", "000001", true}, {}, true, false, false, true},
        {"no claim, an advanced administrator", {"000001", "000001", false, true}, {}, true, false, false, true},
        {"no claim, neither", {}, {}, false, false, false, true},
        {"no claim, a cancelled shipment", {"000001", "000001", true, false, true}, {}, true, false, false, false},
        {"a claim still open", {"000001", "000001", true, true}, {u"C"_s, u"A"_s}, false, true, false, false},
        {"every claim closed", {"000001", "000001", true, true}, {u"C"_s, u"C"_s}, true, true, true, true},
        {"closed, a claims handler only", {"000001", "000001", true}, {u"C"_s}, true, true, false, true},
        {"closed, outside the central branch", {"000002", "000001", false, true}, {u"C"_s}, true, false, true, true},
        {"a state the lookup does not know counts as closed", {"000001", "000001", false, true}, {u"X"_s}, true, true, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        PartesSola p(c.quien, c.estados);
        EXPECT_EQ(p.habilitado(PP::Nuevo), c.nuevo);
        EXPECT_EQ(p.habilitado(PP::Editar), c.editar);
        EXPECT_EQ(p.habilitado(PP::Borrar), c.borrar);
        EXPECT_EQ(p.habilitado(PP::Refrescar), c.refrescar);
    }
}

TEST(PaginaPartesCobertura, TheTabIsTheCentralBranchs)
{
    const struct {
        const char *agencia, *central;
        bool visible;
    } casos[] = {{"000001", "000001", true}, {"000002", "000001", false}, {"", "", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.agencia) + "/" + c.central);
        PartesSola p({c.agencia, c.central}, {});
        p.paginas.show();
        p.pagina->ConfiguraTabPartesCobertura();
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.visible);
    }
}

TEST(PaginaPartesCobertura, ShownItLoadsTheClaimsWithTheirDetailsOnceAndACancelledShipmentLoadsNothing)
{
    PartesSola p({}, {});
    TfcdmMantenimientos& m = p.dm.mantenimientos;
    // The fixture leaves the table open though empty, so it has to be closed for Muestra to have
    // something to load.
    m.tbEnvPartesCobertura.close();
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvPartesCobertura"_s, u"tbEnvPartesCoberturaActu"_s, u"tbEnvPartesCoberturaDoc"_s}));
    p.pagina->Muestra();
    // Still the three requests of the first call: tables that are open are not fetched again.
    EXPECT_EQ(p.peticiones.size(), 3);

    PartesSola anulado({"000001", "000001", true, false, true}, {});
    anulado.dm.mantenimientos.tbEnvPartesCobertura.close();
    // Calls the loader directly, so the empty request list shows that the loader itself turns a
    // cancelled shipment away.
    anulado.pagina->CargaPartesCoberturaEnvio();
    EXPECT_TRUE(anulado.peticiones.isEmpty());
}

TEST(PaginaPartesCobertura, ANewClaimIsDatedTodayAndItsDialogLeavesNoRowUnsavedWhileTheChargesFollowEitherWay)
{
    PartesSola p({"000001", "000001", true}, {});
    MemTable& partes = p.dm.mantenimientos.tbEnvPartesCobertura;
    ASSERT_TRUE(p.habilitado(PP::Nuevo));
    core::Variant fecha;
    DialogoRegistrado::limpia();
    // Runs in place of the user while the dialog is up, the only moment when the new row can still
    // be read, since rejecting drops it. It holds references to locals of this test and accion is
    // static, so it must not stay registered after the test.
    DialogoRegistrado::accion = [&](DialogoRegistrado&) {
        fecha = partes.value(u"D_FECHA_SINIESTRO"_s);
        return int(QDialog::Rejected);
    };
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PP::Nuevo)));
    DialogoRegistrado::limpia();
    EXPECT_EQ(fecha.toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(partes.state(), MemTable::State::Browse);
    EXPECT_EQ(partes.recordCount(), 0);
    EXPECT_FALSE(partes.hasChanges());
    // The charges callback runs once even though the dialog was rejected.
    EXPECT_EQ(p.cargosCambiados, 1);
}
