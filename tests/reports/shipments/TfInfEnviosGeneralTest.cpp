/*
 * Exercises the general shipments report window on a demo server seeded with three shipments
 * delivered today, two charged to the demo branch and one to branch 000002. A test sets the filter
 * controls, presses the filter button, then compares the shared table in fcdmConsultas, the
 * window's query text and any message boxes. Other tests go on from the fetched rows to open a
 * shipment or to hand the selected ones to the message dialog. Those steps need a run first, since
 * they act on the rows shown in the grid.
 */
#include "reports/shipments/TfInfEnviosGeneral.h"

#include "base/appGlobales.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/shipments/PaginaCamposEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/windows/TfGrabaMensaje.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace informes;

namespace {

// Stands in for the opener of shipments and records each request instead of showing a window, so a
// test can read what the report asked for.
class AbridorInfGen : public AbridorEnvios {
public:
    void AbreEnvio(const QString& AgeCargo, const QString& AgeOri, const QString& Albaran, TModoApertura Modo,
                   const QString& Pestana) override
    {
        // A request becomes one text with its parts split by slashes, for example
        // "000001/000001/0000008101/tsEnvio/moaEnvio". The last part is added just for the
        // moaEnvio mode, so any other mode shows by its absence.
        abiertos.append(AgeCargo + u'/' + AgeOri + u'/' + Albaran + u'/' + Pestana + (Modo == TModoApertura::moaEnvio ? u"/moaEnvio"_s : QString()));
    }
    // There is no shipments window behind this opener, so it answers null.
    QWidget* FormularioEnvios() const override { return nullptr; }
    QStringList abiertos;
};

// Delivered today: two shipments of the demo branch with a resolved incident and one of 000002
// sent to it, also with a resolved incident.
const QString kFilasInfGen = [] {
    QString seed;
    const struct {
        const char* cargo;
        const char* albaran;
        const char* destino;
    } filas[] = {{"000001", "0000008101", "000002"}, {"000001", "0000008102", "000002"}, {"000002", "0000008103", "000001"}};
    for (const auto& f : filas) {
        const QString cargo = QString::fromLatin1(f.cargo), albaran = QString::fromLatin1(f.albaran);
        // %1 fills both the charge and the origin branch, so each shipment starts from the branch
        // it is charged to. The third one, charged to 000002 with destination 000001, is the one
        // the demo branch receives.
        seed += u"row\tENVIOS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=%1\tV_ALBARAN=%2\tD_FECHA=today\tD_FEC_ENTR=today\tV_COD_AGE_DES=%3"
                "\tV_COD_CLI=00001\tF_REEMBOLSO=12.5\tB_ANULADO=0\n"_s.arg(cargo, albaran, QString::fromLatin1(f.destino));
        seed += u"row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=%1\tV_COD_AGE_ORI=%1\tV_ALBARAN=%2\tI_ID=1\tV_COD_TIPO_INC=AUS\tB_RESUELTA=1\n"_s.arg(
            cargo, albaran);
    }
    return seed;
}();

// Declaration order matters here: the window is destroyed first, then the server, then the session
// guard.
struct InformeInfGen {
    InformeInfGen() : s(kFilasInfGen, true)
    {
        // The result table is shared through the global module, so it is closed in case an earlier
        // test left it open with rows.
        fcdmConsultas->tbInfEnviosGeneral.close();
        w.reset(TfFormBase::Nuevo<TfInfEnviosGeneral>());
        w->show();
    }
    QStringList filas() const
    {
        // The rows keep the table's order and are not sorted, so a test comparing the whole list
        // also checks the order in which they come.
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfEnviosGeneral;
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            out.append(t.value(u"V_COD_AGE_CARGO"_s).toString() + u'/' + t.value(u"V_ALBARAN"_s).toString());
        return out;
    }
    // Finds the grid row showing a given albarán, or -1 when it is not listed. Selections are made
    // by position in the grid, which need not match the table's order.
    int fila(const QString& albaran) const
    {
        widgets::GridTableView* v = w->grdInfBase();
        for (int i = 0; i < v->rowCount(); ++i)
            if (v->cellValue(i, v->columnByField(u"V_ALBARAN"_s)).toString() == albaran)
                return i;
        return -1;
    }

    testsupport::SesionActivaGuard guard;
    testsupport::OnDemoServer s;
    std::unique_ptr<TfInfEnviosGeneral> w;
};

} // namespace

TEST(TfInfEnviosGeneral, OpensEmptyAndF5WithTheDefaultsListsTodaysOwnShipmentsWithResolvedIncidents)
{
    InformeInfGen i;
    ASSERT_TRUE(i.s.loggedIn);
    EXPECT_FALSE(fcdmConsultas->tbInfEnviosGeneral.isActive());
    EXPECT_EQ(i.w->windowTitle(), u"Informe general de envíos"_s);
    EXPECT_EQ(i.w->cdeDesde().date()->date(), QDate::currentDate());
    EXPECT_EQ(i.w->rgEnvios().itemIndex(), 0);
    EXPECT_EQ(i.w->rgTipoEnvios().itemIndex(), 0);
    EXPECT_TRUE(i.w->rgTipoInc().isEnabled());
    i.w->rgTipoEnvios().setItemIndex(5);
    EXPECT_FALSE(i.w->rgTipoInc().isEnabled());
    i.w->rgTipoEnvios().setItemIndex(0);
    EXPECT_FALSE(i.w->Otros().action(u"bbtnGenerarMensaje"_s)->isEnabled());

    MessageBoxRecorder cajas;
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.boxes().size(), 0);
    // The third seeded shipment also has a resolved incident and was delivered today, but it is
    // charged to 000002 and so is not one of the branch's own.
    EXPECT_EQ(i.filas(), (QStringList{u"000001/0000008101"_s, u"000001/0000008102"_s}));
    const QString hoy = QDate::currentDate().toString(u"yyyyMMdd"_s);
    // Just the beginning of the condition is compared: today as the lower bound and the opening of
    // an exclusive upper one.
    EXPECT_TRUE(i.w->Consulta().startsWith(u" where E.D_FEC_ENTR >= '"_s + hoy + u"' and E.D_FEC_ENTR < '"_s)) << qPrintable(i.w->Consulta());
    EXPECT_EQ(i.w->TextosImpresion().value(0), u"Fecha entrega"_s);

    // An empty date: the message, nothing fetched, the rows and the printing texts kept.
    const QStringList textos = i.w->TextosImpresion();
    i.w->cdeHasta().setDate(std::nullopt);
    // With received shipments chosen as well, a run that went ahead would change the rows, so the
    // two that remain show that nothing was fetched.
    i.w->rgEnvios().setItemIndex(1);
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar un rango de fechas"_s});
    EXPECT_EQ(i.filas().size(), 2);
    EXPECT_EQ(i.w->TextosImpresion(), textos);
}

TEST(TfInfEnviosGeneral, TheCapMessageComesAtExactlyTheCapOfRows)
{
    InformeInfGen i;
    // Two shipments match the defaults. A cap of 2 is reached exactly and gives the message
    // although no row is left out; a cap of 3 is not reached and stays silent.
    for (const int tope : {2, 3}) {
        SCOPED_TRACE(tope);
        // A new recorder for each cap keeps the first message out of the second comparison.
        MessageBoxRecorder cajas;
        i.w->setMaxRegistros(tope);
        i.w->bbtnAplicarFiltroClick();
        EXPECT_EQ(cajas.texts(), tope == 2 ? QStringList{u"Se ha excedido el número máximo de registros a consultar (2). Por favor, aplique un "
                                                          "filtro más restrictivo"_s}
                                           : QStringList{});
        EXPECT_EQ(i.filas().size(), 2);
    }
}

TEST(TfInfEnviosGeneral, F9OpensTheRowsShipmentAndTheMessageTakesOnlyTheOwnBranchsSelectedShipments)
{
    InformeInfGen i;
    const core::Registrations registros = RegistraEnvios();
    AbridorInfGen abridor;
    // The registration holds a pointer to the opener and is declared after it, so it is destroyed
    // first and does not outlive the object it refers to.
    const core::Registration r = core::registerOne<AbridorEnvios*>(&abridor);
    i.w->rgTipoEnvios().setItemIndex(5);
    i.w->rgEnvios().setItemIndex(1);
    i.w->bbtnAplicarFiltroClick();
    EXPECT_TRUE(i.filas().contains(u"000002/0000008103"_s));
    i.w->rgEnvios().setItemIndex(0);
    i.w->rgTipoEnvios().setItemIndex(0);
    i.w->bbtnAplicarFiltroClick();
    ASSERT_EQ(i.filas().size(), 2);
    i.w->accion(u"acIrEnvio"_s)->trigger();
    EXPECT_EQ(abridor.abiertos.size(), 1);
    // Only the ending is checked, the page and the mode, because either of the two rows may be the
    // current one.
    EXPECT_TRUE(abridor.abiertos.value(0).endsWith(u"/tsEnvio/moaEnvio"_s));
    EXPECT_TRUE(i.w->Otros().action(u"bbtnGenerarMensaje"_s)->isEnabled());

    widgets::GridTableView* vista = i.w->grdInfBase();
    // The rows are found by albarán and selected in reverse, so the test does not rely on their
    // positions.
    vista->selectRows({i.fila(u"0000008102"_s), i.fila(u"0000008101"_s)});
    QStringList recibidos;
    // This has to be in place before the click, so that the callback is waiting when the dialog
    // appears and can read the codes from it.
    alMostrarse<TfGrabaMensaje>([&](TfGrabaMensaje& dialogo) { recibidos = dialogo.EnviosMensaje(); });
    i.w->bbtnGenerarMensajeClick();
    std::sort(recibidos.begin(), recibidos.end());
    // Each code is the charge branch, the origin branch and the albarán run together: 000001,
    // 000001 and 0000008101 give 0000010000010000008101.
    EXPECT_EQ(recibidos, (QStringList{u"0000010000010000008101"_s, u"0000010000010000008102"_s}));
}

TEST(TfInfEnviosGeneral, AMixedSelectionHandsOnlyTheOwnCodesAndAForeignRowDisablesTheMessage)
{
    InformeInfGen i;
    const core::Registrations registros = RegistraEnvios();
    i.w->rgTipoEnvios().setItemIndex(5);
    i.w->rgEnvios().setItemIndex(1);
    // The charge branch typed is padded and looked up; the received shipment is of 000002.
    i.w->beCodAgeCargo().codigo()->setText(u"2"_s);
    // Exit() does what leaving the field does: "2" is padded with zeros to 000002 and looked up.
    // Setting the text alone would leave the short code in the filter.
    i.w->beCodAgeCargo().Exit();
    EXPECT_EQ(i.w->beCodAgeCargo().codigo()->text(), u"000002"_s);
    i.w->bbtnAplicarFiltroClick();
    ASSERT_EQ(i.filas(), QStringList{u"000002/0000008103"_s});
    EXPECT_FALSE(i.w->Otros().action(u"bbtnGenerarMensaje"_s)->isEnabled());
    i.w->grdInfBase()->selectRows({0});
    // The handler is called directly, past the disabled action, and must itself open no dialog
    // when the selection holds no shipment of the own branch.
    i.w->bbtnGenerarMensajeClick();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // An unknown code is emptied without a message.
    MessageBoxRecorder cajas;
    i.w->beCodTipoServ().codigo()->setText(u"ZZZ"_s);
    i.w->beCodTipoServ().Exit();
    EXPECT_EQ(i.w->beCodTipoServ().codigo()->text(), QString());
    EXPECT_EQ(cajas.boxes().size(), 0);
}

// Bad inputs the filter takes as they come: a value of 2,000 characters in "Valor" and a quote in
// it go to the server as one literal and bring no rows; a row without a value adds nothing.
TEST(TfInfEnviosGeneral, ALongOrQuotedValueIsOneLiteralAndAnEmptyOneAddsNothing)
{
    InformeInfGen i;
    RejillaCondiciones& rejilla = i.w->Campos().Rejilla();
    rejilla.AnadeFila();
    // Field 0 is column V_CAMPO_1. If the quote ended the literal early, the "or 1=1" after it
    // would become a condition and let rows through, so an empty result shows that the whole value
    // was searched for as text.
    rejilla.setFila(0, {0, CriterioCondicion::Contiene, QString(2000, u'x') + u"' or 1=1 --"_s, Connector::And});
    MessageBoxRecorder cajas;
    i.w->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.boxes().size(), 0) << qPrintable(cajas.texts().join(u'|'));
    // An active table without rows means that the query ran and found nothing, which a refused run
    // would not show.
    EXPECT_TRUE(fcdmConsultas->tbInfEnviosGeneral.isActive());
    EXPECT_EQ(i.filas(), QStringList());
    EXPECT_TRUE(i.w->Consulta().contains(u"E.V_CAMPO_1 like '%xxx"_s));
    // The same row stays in the grid of conditions with its value blank. It must vanish from the
    // query, which brings back the two default shipments.
    rejilla.setFila(0, {0, CriterioCondicion::Contiene, QString(), Connector::And});
    i.w->bbtnAplicarFiltroClick();
    EXPECT_FALSE(i.w->Consulta().contains(u"V_CAMPO_1"_s));
    EXPECT_EQ(i.filas().size(), 2);
}
