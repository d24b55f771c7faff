/*
 * Checks the guarantees page without the shipment form around it: which buttons it enables, when
 * its tab shows and which tables it asks for. GarantiasSola writes the global session and the
 * cancelled flag, fills the guarantees and runs the button rule, so a test can read the result as
 * soon as it is built. Whatever changes afterwards, such as a closed table, needs the rule or
 * Muestra called again.
 */
#include "shipments/form/PaginaGarantias.h"

#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "shipments/form/RejillaSolicitud.h"
#include "tests/shipments/form/PaginaEnvioSola.h"
#include "tests/support/DialogoRegistrado.h"

#include <gtest/gtest.h>

using namespace shipmentstest;
using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using PG = envios::PaginaGarantias;

namespace {

// The defaults are a type 1 user of 000001, the charge branch of the rows built below, on a
// shipment that is not cancelled, so a case names just what differs: {LoginKind::Customer, "4"}
// still belongs to 000001.
struct QuienGarantia {
    quint8 login = LoginKind::Branch;
    const char* tipo = "1";
    const char* agencia = "000001";
    bool anulado = false;
};

// The page alone with its dialog registered and guarantees in those states, the first naming that
// branch as the infringing one.
struct GarantiasSola : PaginaEnvioSola<envios::PaginaGarantias> {
    GarantiasSola(const QuienGarantia& q, const QStringList& estados, const QString& infractora = {})
    {
        SesionActiva.TipoLogin = q.login;
        SesionActiva.TipoUsuario = QString::fromLatin1(q.tipo);
        SesionActiva.CodAgencia = QString::fromLatin1(q.agencia);
        envio.setAnulado(q.anulado);
        // I_ID comes from the size before the append. With states R and G the rows are 1 in R,
        // carrying infractora, and 2 in G with a blank one.
        QList<dataset::FieldValues> garantias;
        for (const QString& e : estados)
            garantias.append({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000000007"_s},
                              {u"I_ID"_s, int(garantias.size()) + 1}, {u"V_ESTADO"_s, e},
                              {u"V_COD_AGE_INFR"_s, garantias.isEmpty() ? infractora : QString()}});
        filas(dm.mantenimientos.tbEnvGarantias, garantias);
        // Runs last, because the expected edit and delete buttons depend on the rows just written.
        pagina->HabilitaBotones();
    }

    // As a member it is initialised before the constructor's body, so the dialog is already
    // registered when HabilitaBotones runs there.
    core::Registration dialogo = DialogoRegistrado::registra(RejillaSolicitud::Dialogo(RejillaSolicitud::Tipo::Garantia));
};

} // namespace

TEST(PaginaGarantias, ItsButtonsFollowTheUserTypeTheChargeBranchTheCancelledModeAndTheGuaranteesState)
{
    // Deleting is the narrowest right. Type 1 at the charge branch has it in R but not in G, type
    // 2 lacks it even in R, and type 3 has it in G from branch 000002.
    const struct {
        const char* que;
        QuienGarantia quien;
        QStringList estados;
        bool nueva, editar, borrar, refrescar;
    } casos[] = {
        {"a branch user of the charge branch, one received", {}, {u"R"_s}, true, true, true, true},
        {"a branch user of the charge branch, one under management", {}, {u"G"_s}, true, true, false, true},
        {"a regional user of the charge branch", {LoginKind::Branch, "2"}, {u"R"_s}, true, true, false, true},
        {"another branch's user", {LoginKind::Branch, "1", "000002"}, {u"R"_s}, false, true, false, true},
        {"an administrator of another branch", {LoginKind::Branch, "3", "000002"}, {u"G"_s}, true, true, true, true},
        {"a cancelled shipment", {LoginKind::Branch, "1", "000001", true}, {u"R"_s}, true, true, true, false},
        {"no guarantee yet", {}, {}, true, false, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        GarantiasSola p(c.quien, c.estados);
        EXPECT_EQ(p.habilitado(PG::Nueva), c.nueva);
        EXPECT_EQ(p.habilitado(PG::Editar), c.editar);
        EXPECT_EQ(p.habilitado(PG::Borrar), c.borrar);
        EXPECT_EQ(p.habilitado(PG::Refrescar), c.refrescar);
    }

    // Without a shipment nothing is offered.
    GarantiasSola p({LoginKind::Branch, "3"}, {u"R"_s});
    // Type 3 is used because it has the widest rights above, so the disabled buttons come from the
    // closed shipment table.
    p.dm.mantenimientos.tbEnvios.close();
    p.pagina->HabilitaBotonesGarantias();
    for (const QString& b : p.pagina->BotonesReglas())
        EXPECT_FALSE(p.pagina->Boton(b)->isEnabled()) << b.toStdString();
}

TEST(PaginaGarantias, TheTabIsTheChargeBranchsAnAdministratorsOrTheInfringingBranchs)
{
    const struct {
        const char* que;
        QuienGarantia quien;
        const char* infractora;
        bool visible;
    } casos[] = {
        {"the charge branch", {}, "", true},
        {"an administrator", {LoginKind::Branch, "3", "000009"}, "", true},
        {"the infringing branch", {LoginKind::Branch, "1", "000002"}, "000002", true},
        {"another branch", {LoginKind::Branch, "1", "000002"}, "000009", false},
        {"a customer of the charge branch", {LoginKind::Customer, "4"}, "", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        GarantiasSola p(c.quien, {u"R"_s}, QString::fromLatin1(c.infractora));
        p.paginas.show();
        p.pagina->ConfiguraTabGarantias();
        EXPECT_EQ(p.pagina->VisibleEnPaginas(), c.visible);
    }
}

TEST(PaginaGarantias, ShownItLoadsTheGuaranteesWithTheirDetailsOnceAndACancelledShipmentLoadsNothing)
{
    GarantiasSola p({}, {});
    // The constructor filled the table with no rows; it is closed so that Muestra has something to
    // load.
    p.dm.mantenimientos.tbEnvGarantias.close();
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones, (QStringList{u"tbEnvGarantias"_s, u"tbEnvGarantiasDoc"_s, u"tbEnvGarantiasActu"_s, u"tbEnvGarantiasActuAdmin"_s,
                                         u"tbEnvGarantiasNoti"_s, u"tbEnvGarantiasNotiMedidasCorr"_s}));
    p.pagina->Muestra();
    EXPECT_EQ(p.peticiones.size(), 6);
    // A load is six requests, so the explicit refresh takes the total from 6 to 12 although the
    // tables are open.
    EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PG::Refrescar)));
    EXPECT_EQ(p.peticiones.size(), 12);

    GarantiasSola anulado({LoginKind::Branch, "1", "000001", true}, {});
    anulado.dm.mantenimientos.tbEnvGarantias.close();
    anulado.pagina->Muestra();
    EXPECT_TRUE(anulado.peticiones.isEmpty());
    anulado.pagina->PasoMostrar(true);
    EXPECT_FALSE(anulado.pagina->VisibleEnPaginas()) << "hidden for a session with a profile";
}
