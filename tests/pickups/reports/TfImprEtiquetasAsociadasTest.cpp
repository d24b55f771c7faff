// The labels of pickups' shipments over the stand-in: the lists it offers, the checks of its three
// selections in their order, and the busy state of its print buttons.
#include "pickups/reports/TfImprEtiquetasAsociadas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A route group and routes of 000001, one of which applies to shipments only and is left out, and a route
// of another branch.
const QString etiquetasAsociadasSeed =
    u"row\tGRUPOS_RUTA_DIS\tV_COD_AGE=000001\tV_COD=G1\tV_DES=Madrid capital\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD1\tV_DES=Centro\tV_APLICABLE=A\tB_ASIGNACION_AUTOMATICA=0\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD2\tV_DES=Exprés\tV_APLICABLE=R\tB_ASIGNACION_AUTOMATICA=0\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000001\tV_COD=RD3\tV_DES=Solo envíos\tV_APLICABLE=E\tB_ASIGNACION_AUTOMATICA=0\n"
    "row\tRUTAS_DISTRIBUCION\tV_COD_AGE=000002\tV_COD=RD9\tV_DES=Otra agencia\tV_APLICABLE=A\tB_ASIGNACION_AUTOMATICA=0\n"_s;

} // namespace

// The seed adds no pickup, so the outcome rests on the checks made before any call. The three rows
// share one window, and each press must leave it ready for the next one.
TEST(TfImprEtiquetasAsociadas, AnEmptySelectionStopsAtTheFirstListInOrderAndSendsNothing)
{
    ImpresionRecogidasServidor srv(etiquetasAsociadasSeed);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprEtiquetasAsociadas>(u"bbtnImprEtiquetasRecogidas"_s);
    EXPECT_EQ(f->GruposRutaDis.lista->codes(), QStringList{u"G1"_s});
    EXPECT_EQ(f->RutasDis.lista->codes(), (QStringList{u"RD1"_s, u"RD2"_s})) << "routes of pickups and of both";
    EXPECT_EQ(f->Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    // The rows fix the order of the checks by leaving two lists empty at once. In "NoGroupNoRoute"
    // groups and routes are both unticked and the group message must win; in "NoRoute" routes and
    // couriers are both unticked and the route message must win.
    const struct {
        const char* name;
        bool grupos, rutas, repartidores; // each list's "Todos"/"Todas", every item unticked without it
        const char* mensaje;
    } casos[] = {
        {"NoGroupNoRoute", false, false, true, "Debe indicar al menos un grupo de ruta de distribución"},
        {"NoRoute", true, false, false, "Debe indicar al menos una ruta de distribución"},
        {"NoCourier", true, true, false, "Debe indicar al menos un repartidor"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        f->GruposRutaDis.todos->setChecked(c.grupos);
        f->RutasDis.todos->setChecked(c.rutas);
        f->Repartidores.todos->setChecked(c.repartidores);
        // Cleared after the boxes are set, so the count of calls below belongs to this press
        // alone. The recorder is also made anew for each row, which is why one box is expected and
        // not one more per row.
        srv.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        f->bImprimirClick(false);
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
        // The messages are narrow literals with accents, so they are read as UTF-8; Latin-1 would
        // turn one "ó" into two characters.
        EXPECT_EQ(cajas.boxes()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(srv.llamadas(u"ConsultaImpresionEtiquetasAsociadas"_s), 0);
        EXPECT_FALSE(f->Imprimiendo());
        EXPECT_TRUE(f->bImprimir->isEnabled());
        EXPECT_TRUE(f->bImprimirA4->isEnabled());
    }
}

// The exception leaves bImprimirClick itself, so the busy state has to be undone on the way out as
// well as at the normal end of a print.
TEST(TfImprEtiquetasAsociadas, AFailingCallLeavesTheButtonsEnabledAgain)
{
    ImpresionRecogidasServidor srv(etiquetasAsociadasSeed);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprEtiquetasAsociadas>(u"bbtnImprEtiquetasRecogidas"_s);
    srv.s.server->setDatabaseDown(true);
    MessageBoxRecorder cajas;
    EXPECT_ANY_THROW(f->bImprimirClick(true));
    srv.s.server->setDatabaseDown(false);
    EXPECT_FALSE(f->Imprimiendo());
    EXPECT_TRUE(f->bImprimir->isEnabled());
    EXPECT_TRUE(f->bImprimirA4->isEnabled());
}

namespace {

// A pickup of today that REP01 took from 000001 outside the distribution routes (postcode 28050),
// and the shipment of two parcels born of it.
const QString etiquetasRecogidaSeed =
    u"row\tRECOGIDAS\tV_COD=0000000501\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tD_FEC_REC=today\tV_COD_REP=REP01\tV_CP_ORI=28050\tV_NOM_ORI=Con envío\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000501\tV_COD_AGE_DES=000001\tI_BUL=2"
    "\tV_COD_REC_ASOC=0000000501\tV_NOM_DES=Destino\n"
    "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000501\tV_BUL=001\n"
    "row\tENV_BULTOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000000501\tV_BUL=002\n"_s;

} // namespace

// The first press stays inside its modal question while the timer runs in the question's event
// loop. There the timer reads the box, presses print again and answers No, and only then does the
// first press return. The second half prints again with a route that matches nothing.
TEST(TfImprEtiquetasAsociadas, TheCountIsConfirmedAndASecondPressWhileThePrintRunsDoesNothing)
{
    ImpresionRecogidasServidor srv(etiquetasAsociadasSeed + etiquetasRecogidaSeed);
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfImprEtiquetasAsociadas>(u"bbtnImprEtiquetasRecogidas"_s);
    f->show();
    EXPECT_EQ(f->cdeFecha->date()->date(), QDate::currentDate()) << "today when empty at showing";
    srv.s.server->clearCallLog();
    // At the question: a second press, then No.
    QString titulo, texto;
    // These starting values fail the checks below if the question never shows: the buttons would
    // count as enabled, the calls as -1 and the title as empty.
    bool habilitados = true;
    int llamadasEnPregunta = -1;
    QTimer pregunta;
    QObject::connect(&pregunta, &QTimer::timeout, &pregunta, [&] {
        auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer keeps firing, before the box is up and possibly after it was answered. A title
        // already read marks the question as dealt with.
        if (!caja || !caja->isVisible() || !titulo.isEmpty())
            return;
        titulo = caja->windowTitle();
        texto = caja->text();
        habilitados = f->bImprimir->isEnabled() || f->bImprimirA4->isEnabled();
        f->bImprimirClick(false);
        llamadasEnPregunta = srv.llamadas(u"ConsultaImpresionEtiquetasAsociadas"_s);
        // Answered last, because No lets the first press finish, and the busy state read above
        // would be gone.
        caja->button(QMessageBox::No)->click();
    });
    // Started before the press, since bImprimirClick does not return until the question is
    // answered.
    pregunta.start(0);
    f->bImprimirClick(false);
    pregunta.stop();
    EXPECT_EQ(titulo, u"Confirmación"_s);
    // Shipment 0000000501 has I_BUL=2 and the parcel rows 001 and 002, hence two labels. The
    // pickup counts although its postcode is in no route, because the route box is ticked.
    EXPECT_EQ(texto, u"Se van a imprimir 2 etiquetas.\n\n¿Desea continuar?"_s);
    EXPECT_FALSE(habilitados) << "the print buttons wait while a print runs";
    EXPECT_EQ(llamadasEnPregunta, 1) << "the second press sends nothing";
    EXPECT_TRUE(f->bImprimir->isEnabled());
    EXPECT_FALSE(f->Imprimiendo());
    QStringList detalles;
    for (const auto& e : srv.s.server->callLog())
        if (e.method == u"ConsultaImpresionEtiquetasAsociadas")
            detalles.append(e.detail);
    // Comparing the whole list also proves that a single call was made: neither the second press
    // nor the No added another.
    EXPECT_EQ(detalles, QStringList{u"*;*;*;0;"_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s)})
        << "every list by its box: empty arrays and true flags";

    // A route the pickup is not in.
    f->RutasDis.todos->setChecked(false);
    // Unticking "Todas" cleared the list, so RD2 is the one route asked for. The pickup's postcode
    // 28050 lies outside the routes, and the answer comes back without labels.
    f->RutasDis.lista->setItemChecked(f->RutasDis.lista->indexOfCode(u"RD2"_s), true);
    MessageBoxRecorder cajas;
    f->bImprimirClick(true);
    EXPECT_EQ(cajas.texts(), QStringList{u"No hay etiquetas a imprimir"_s});
    EXPECT_TRUE(SesionActiva.PideCuadranteA4) << "nothing printed, nothing asked";
}
