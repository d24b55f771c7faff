// The captions, titles and key helps the pickup menu's prints show, each as the system words it.
#include "pickups/reports/TfImprEtiquetasAsociadas.h"
#include "pickups/reports/TfImprHojasRecogidas.h"
#include "pickups/reports/TfInfRecRealizadas.h"
#include "pickups/reports/TfRepCierreRecogidas.h"

#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "tests/pickups/reports/ImpresionRecogidasServidor.h"
#include "tests/support/RoadTest.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTeclasOtrosRecRealizadas =
    u"[F11] Ir a recogida asociada, [F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TEST(TextosImpresionRecogidas, TheDoneReportsCaptionsAndKeyHelps)
{
    ImpresionRecogidasServidor srv;
    // Stops here if the login failed, as the windows below are made on that session.
    ASSERT_TRUE(srv.s.loggedIn);
    auto f = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    EXPECT_EQ(f->windowTitle(), u"Informe de recogidas realizadas"_s);
    EXPECT_EQ(f->pcFiltro->tabText(0), u"Rango de fechas"_s);
    // tabText() returns the caption with its mnemonic mark, so the '&' belongs to the expected
    // text.
    EXPECT_EQ(f->pcFiltro->tabText(1), u"&Repartidor"_s);
    EXPECT_EQ(f->CodRep.todos->text(), u"Todos"_s);
    // Collected by index, so the comparison checks the order of the entries as well as their
    // names.
    QStringList fechas;
    for (int i = 0; i < f->cbbFechas->count(); ++i)
        fechas.append(f->cbbFechas->itemText(i));
    EXPECT_EQ(fechas, (QStringList{u"Solicitud"_s, u"Recogida"_s, u"Servicio"_s}));
    const struct {
        // A plain QObject pointer lets the grid, the combo box, the check box, the list and the
        // date editor share one table.
        const QObject* control;
        QString ayuda;
    } ayudas[] = {
        {f->grInfBase(), u"[F9] Ir a envío asociado, [F11] Ir a recogida asociada, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {f->cbbFechas, kTeclasOtrosRecRealizadas},
        {f->CodRep.todos, kTeclasOtrosRecRealizadas},
        {f->CodRep.lista, u"[F11] Ir a recogida asociada, [F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
        {f->cdeDesde, u"[F11] Ir a recogida asociada, [F9] Ir a envío asociado, [F3] Buscar fecha, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
    };
    for (const auto& a : ayudas) {
        // The object name tells which control's help differs when a row fails.
        SCOPED_TRACE(a.control->objectName().toStdString());
        EXPECT_EQ(f->AyudaTeclado(a.control), a.ayuda);
    }
}

// All four windows are open on one session. Each is checked two ways: the listed captions must be
// among its texts, and no text it shows, listed or not, may be English.
TEST(TextosImpresionRecogidas, EveryPrintWindowShowsItsCaptionsAndNoEnglish)
{
    ImpresionRecogidasServidor srv;
    ASSERT_TRUE(srv.s.loggedIn);
    auto cierre = srv.crea<TfRepCierreRecogidas>(u"bbtnRepCierreRecogidas"_s);
    auto hojas = srv.crea<TfImprHojasRecogidas>(u"bbtnImprHojasRecogidas"_s);
    auto etiquetas = srv.crea<TfImprEtiquetasAsociadas>(u"bbtnImprEtiquetasRecogidas"_s);
    auto realizadas = srv.crea<TfInfRecRealizadas>(u"bbtnInfRecRealizadas"_s);
    const struct {
        // Borrowed pointers: the four variables above own the windows and outlive this table.
        TfFormBase* ventana;
        // The spaces around captions such as " Repartidores " are part of them, because contains()
        // on a string list matches whole entries only.
        QStringList textos;
    } ventanas[] = {
        {cierre.get(), {u"Cierre de recogidas"_s, u" Repartidores "_s, u"Todos"_s, u"Cerrar recogida"_s, u"Salir"_s}},
        {hojas.get(),
         {u"Impresión de hojas de recogidas"_s, u" Rango de fechas de recogidas "_s, u"Desde"_s, u"Hasta"_s, u" Repartidores "_s,
          u"Sin asignar"_s, u"Todos"_s, u" Ordenación "_s, u"Ordenar por"_s, u"Mover campo arriba"_s, u"Mover campo abajo"_s,
          u"Imprimir"_s}},
        {etiquetas.get(),
         {u"Impresión de etiquetas de Recogidas"_s, u" Grupos de rutas de distribución "_s, u" Rutas de distribución "_s,
          u" Repartidores "_s, u"Todas"_s, u" Filtros "_s, u"Fecha"_s, u"Imprimir todas las etiquetas"_s, u"Imprimir"_s,
          u"Imprimir en A4"_s}},
        {realizadas.get(), {u"Informe de recogidas realizadas"_s, u"Ir a envío"_s, u"Ir a recogida"_s, u" Buscar por fecha de "_s}},
    };
    for (const auto& v : ventanas) {
        SCOPED_TRACE(v.ventana->windowTitle().toStdString());
        // Read once for each window, so both loops judge the same set of texts.
        const QStringList vistos = testsupport::road::shownTexts(*v.ventana);
        // Looks one way only: a text the window shows beyond these does not fail here, but it
        // still has to pass the language check below.
        for (const QString& t : v.textos)
            EXPECT_TRUE(vistos.contains(t)) << t.toStdString() << " among " << vistos.join(u'|').toStdString();
        for (const QString& t : vistos)
            EXPECT_FALSE(testsupport::isEnglishText(t)) << t.toStdString();
    }
    // The search by contains() ignores position, so the sorting fields are read separately, from
    // top to bottom, to fix their starting order.
    QStringList orden;
    for (int i = 0; i < hojas->lbOrdenarPor->count(); ++i)
        orden.append(hojas->lbOrdenarPor->item(i)->text());
    EXPECT_EQ(orden, (QStringList{u"REPARTIDOR"_s, u"CÓDIGO POSTAL"_s, u"POBLACIÓN"_s, u"DIRECCIÓN"_s, u"HORARIO"_s}));
}
