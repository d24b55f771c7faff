// "Imprimir" of the routes, route groups and ramps lists on the demo server (branch 000001): each
// prints the rows its grid shows, in the grid's order, read back from the PDF of its preview.
#include "distribution/routes/TfManGruposRutaDis.h"
#include "distribution/routes/TfManRampas.h"
#include "distribution/routes/TfManRutasDistribucion.h"

#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/GridView.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// One list window to print: how to create it, the lines its PDF must hold and the texts that may
// not appear anywhere in it.
struct ListaImpresaCaso {
    const char* nombre;
    // A factory rather than a window, because the form is created inside the loop, once the login
    // and the reports module are in place.
    std::function<TfManBase*()> crea;
    QStringList lineas; // in the order printed, the grid sorted by code descending
    QStringList ausentes;
};

} // namespace

TEST(ListasRutasImpresionTest, EachListPrintsItsGridsRowsInTheGridsOrder)
{
    // The expected lines are whole printed lines with single blanks: the heading, the rows and a
    // total with their number, such as "Rutas: 2" after two routes.
    const ListaImpresaCaso casos[] = {
        {"routes",
         [] { return TfFormBase::Nuevo<TfManRutasDistribucion>(); },
         {u"Mantenimientos rutas de distribución"_s, u"R02 Ruta puerto G02 No"_s, u"R01 Ruta centro G01 No"_s, u"Rutas: 2"_s},
         {u"R11"_s, u"Ruta norte"_s}},
        {"route groups",
         [] { return TfFormBase::Nuevo<TfManGruposRutaDis>(); },
         {u"Mantenimiento de grupos de ruta de distribución"_s, u"G03 Grupo cinta PL0003"_s, u"G02 Grupo puerto"_s,
          u"G01 Grupo centro"_s, u"Grupos: 3"_s},
         {u"G11"_s, u"Grupo norte"_s}},
        {"ramps",
         [] { return TfFormBase::Nuevo<TfManRampas>(); },
         {u"Mantenimientos de rampas"_s, u"R02 LL1 Rampa de llegadas"_s, u"R01 SAL Rampa de salidas"_s, u"Rampas: 2"_s},
         {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::SesionActivaGuard sesion;
        testsupport::OnDemoServer o{QString(), true};
        ASSERT_TRUE(o.loggedIn);
        TfcdmReports informes{o.d->client};
        for (dataset::MemTable* t : {&informes.tbReports, &informes.tbReportsTablas})
            t->setParam(u"V_AP"_s, u"CLIENT"_s);
        // A global pointer to a local object, which has to be cleared before informes goes out of
        // scope.
        fcdmReports = &informes;
        // Runs on every way out of the iteration, a failed ASSERT and the skip included. Being
        // declared after informes and the login, it runs before they are destroyed; the window of
        // the inner block is already gone by then.
        const auto limpia = qScopeGuard([] {
            MotorInformes().clearDataSets();
            MotorInformes().clearTemplate();
            MotorInformes().clearPreparedPages();
            fcdmReports = nullptr;
        });
        {
            const std::unique_ptr<TfManBase> lista(c.crea());
            lista->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
            widgets::GridTableView* vista = lista->grdManBaseDatosVista();
            // Descending order sets the grid apart from plain code order, so R02 ahead of R01 in
            // the PDF shows that the print follows the grid.
            vista->setSortOrder(vista->columnByField(u"V_COD"_s), dataset::GridView::SortOrder::Descending);
            // In place before the button is triggered, so a message shown by the print is caught
            // and its text reported.
            MessageBoxRecorder cajas;
            // There are three outcomes: no value when pdftotext is missing, an empty text when no
            // preview showed, and otherwise the PDF's text. The check for a value has to come
            // before the one for emptiness, which reads through the optional.
            const std::optional<QString> texto =
                testsupport::textoImpreso(o.dir.file(u"lista.pdf"_s), [&] { lista->boton(u"bbtnImprimir"_s)->trigger(); });
            EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
            if (!texto)
                GTEST_SKIP() << "pdftotext is not installed";
            ASSERT_FALSE(texto->isEmpty()) << "no preview showed";
            // The PDF's lines with their blanks run together, in their order.
            QStringList lineas;
            for (const QString& l : texto->split(u'\n'))
                if (const QString simple = l.simplified(); !simple.isEmpty())
                    lineas.append(simple);
            qsizetype desde = 0;
            for (const QString& esperada : c.lineas) {
                // Looks from desde on for a line equal to the whole expected one. If R02 is at
                // index 4, R01 is sought from 5; an R01 printed at 3 would give -1.
                const qsizetype en = lineas.indexOf(esperada, desde);
                EXPECT_GE(en, 0) << esperada.toStdString() << " in order in\n" << texto->toStdString();
                // After a miss the start stays where it was, so one missing line does not drag the
                // following ones down with it.
                desde = en < 0 ? desde : en + 1;
            }
            // Searched in the raw text, so a match inside a longer line fails too.
            for (const QString& ausente : c.ausentes)
                EXPECT_FALSE(texto->contains(ausente)) << ausente.toStdString();
        }
    }
}
