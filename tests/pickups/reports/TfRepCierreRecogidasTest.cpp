// The manual closing of pickups over the stand-in: the couriers it offers, the refusal of an empty
// selection, and the texts of the server's refusal codes.
#include "pickups/reports/TfRepCierreRecogidas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QCheckBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// A code is given only when the class is CodedServerError and the message ends in a number. The
// same ending ": 2" gives 2 for that class and nothing for ServerError, and "dos" gives nothing
// either. A code without a text of its own, such as 7, falls back to a general sentence with the
// number after a blank line.
TEST(TfRepCierreRecogidas, ARefusalsCodeGivesItsText)
{
    const struct {
        const char* clase;
        const char* mensaje;
        std::optional<int> codigo;
        // Null where no code is expected, and so no text to compare.
        const char* texto;
    } casos[] = {
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 1", 1, "Error de configuración."},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 2", 2, "No existen recogidas."},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 3", 3,
         "Fecha concertada de la recogida anterior a hoy"},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: 7", 7,
         "No se ha podido realizar el cierre. \n\n7"},
        {"CodedServerError", "An exception of type CodedServerError was raised on the server: dos", std::nullopt, nullptr},
        {"ServerError", "An exception of type ServerError was raised on the server: 2", std::nullopt, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const std::optional<int> codigo = TfRepCierreRecogidas::CodigoRechazo(QString::fromUtf8(c.clase), QString::fromUtf8(c.mensaje));
        EXPECT_EQ(codigo, c.codigo);
        // The optional is dereferenced only in cases that expect a code; reading an empty one
        // would be undefined.
        if (c.texto) {
            EXPECT_EQ(TfRepCierreRecogidas::TextoRechazo(*codigo), QString::fromUtf8(c.texto));
        }
    }
}

TEST(TfRepCierreRecogidas, NoCourierTickedIsRefusedAndNothingIsSent)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfRepCierreRecogidas>(u"bbtnRepCierreRecogidas"_s);
    EXPECT_EQ(f->Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s})) << "active couriers only, by code";
    // The form opens with the box and the list in agreement, so closing for everybody needs no
    // click on a courier.
    EXPECT_EQ(f->Repartidores.lista->checkedCodes(), f->Repartidores.lista->codes()) << "ticked as \"Todos\" says";
    f->Repartidores.todos->setChecked(false);
    EXPECT_TRUE(f->Repartidores.lista->checkedCodes().isEmpty());
    // Calls made while the form was being created are dropped, so the zero below speaks of the
    // click alone.
    srv.s.server->clearCallLog();
    MessageBoxRecorder cajas;
    f->bCierreRecClick();
    ASSERT_EQ(cajas.boxes().size(), 1);
    EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(cajas.boxes()[0].text, u"Debe indicar al menos un repartidor"_s);
    EXPECT_EQ(srv.llamadas(u"CierreRecogidasManual"_s), 0);
}

namespace {

// The variable EstFinalizada holds FIN, and FIN is a state with B_FINAL=1. Both are needed:
// without this seed the closing answers "Error de configuración.". ALR is not final, so a pickup
// in that state still counts as open.
const QString kEstadoFinalCierre = u"row\tCONS_VAR_GEN\tV_NOM=EstFinalizada\tV_VALOR=FIN\tV_TIPO=TEXTO\n"
                                   "row\tCONS_TIPO_ESTADOS\tV_COD=FIN\tV_DES=Realizada\tB_ACTIVO=1\tB_FINAL=1\tV_APLICABLE=R\tB_AUTOMATICO=0\n"
                                   "row\tCONS_TIPO_ESTADOS\tV_COD=ALR\tV_DES=Alta de recogida\tB_ACTIVO=1\tB_FINAL=0\tV_APLICABLE=R\tB_AUTOMATICO=1\n"_s;
// A pickup of today that REP01 took from 000001, still open.
const QString kRecogidaAbiertaCierre =
    u"row\tRECOGIDAS\tV_COD=0000000401\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_DES=000001\tV_COD_AGE_SOL=000001"
    "\tD_FEC_REC=today\tV_COD_REP=REP01\tV_NOM_ORI=Abierta\tB_VALIDADA=1\tB_SABADO=0\tB_AUT_KM=0\tB_MODIF_REC=0\n"
    "row\tREC_ESTADOS\tV_COD_REC=0000000401\tI_ID=1\tV_COD_TIPO_EST=ALR\tB_ULT=1\n"_s;

} // namespace

// The seeds build on each other: with nothing the setup is missing, with the states there is
// nothing to close, and with an open pickup of today as well the closing succeeds.
TEST(TfRepCierreRecogidas, TodosSendsEveryActiveCourierAndTodayAndShowsTheServersAnswer)
{
    const struct {
        const char* name;
        QString seed;
        // On success the whole message is in the title and the text is empty, hence the bar at the
        // end of the last case.
        const char* caja; // "title|text"
    } casos[] = {
        {"NoFinalState", QString(), "Error|Error de configuración."},
        {"NothingToClose", kEstadoFinalCierre, "Error|No existen recogidas."},
        {"Closed", kEstadoFinalCierre + kRecogidaAbiertaCierre, "Cierre de recogida exitoso.|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.name);
        // A new server for each case, so no case sees the rows or calls of another.
        ImpresionRecogidasServidor srv(c.seed);
        ASSERT_TRUE(srv.s.loggedIn);
        auto f = srv.crea<TfRepCierreRecogidas>(u"bbtnRepCierreRecogidas"_s);
        f->show();
        EXPECT_EQ(f->cdeFecha->date()->date(), QDate::currentDate()) << "today by default";
        srv.s.server->clearCallLog();
        MessageBoxRecorder cajas;
        f->bCierreRecClick();
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title + u'|' + cajas.boxes()[0].text, QString::fromUtf8(c.caja));
        QStringList detalles;
        // Only the details of the closing call are kept. Comparing the complete list also proves
        // that it was sent exactly once.
        for (const auto& e : srv.s.server->callLog())
            if (e.method == u"CierreRecogidasManual")
                detalles.append(e.detail);
        // The detail is the courier codes joined by commas, a semicolon and the ISO date, as in
        // "REP01,REP02;2026-12-01". Nothing was ticked or typed, so these are the form's defaults.
        EXPECT_EQ(detalles, QStringList{u"REP01,REP02;"_s + QDate::currentDate().toString(Qt::ISODate)});
        EXPECT_TRUE(f->isVisible()) << "the window stays open";
    }
}
