// The courier monitor and the windows it opens, over the demo's data modules: every caption, title,
// help text and key help as the system names them, and every enabled command of the monitor's bar
// "Otros" doing something (a window or a message), the planned-route page not offered at all.
#include "distribution/monitor/TfConfVarGenInterEntr.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "distribution/monitor/TfMapaRepartidor.h"
#include "distribution/monitor/TfRepIngresos.h"
#include "distribution/monitor/TfSeguimientoRepartidor.h"

#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/RegistraDistribucion.h"
#include "framework/forms/AyudasIconos.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/RoadTest.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The monitor on the demo as the main window opens it, its menu entry's right "LE", and the
// distribution windows registered.
struct MonitorTextos {
    MonitorTextos()
    {
        // EXPECT and not ASSERT, because ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(o.loggedIn);
        // The profile row is loaded before the form is made, and its V_NOM_MENU must be the same
        // name that setNomMenu gets below.
        DataModules::openLocal(o.d->client.tbPerfiles, {{{u"V_NOM_MENU"_s, u"bbtnControlRepartidores"_s}, {u"V_TIPO"_s, u"LE"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfControlRep>());
        form->setNomMenu(u"bbtnControlRepartidores"_s);
        form->setCaptionMenu(u"Seguimiento repartidores movilidad"_s);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // An automatic refresh in the middle of a test could reload the rows and disturb the
        // selection, so the timer is stopped once the window is up.
        form->Refresco().Timer().stop();
    }
    ~MonitorTextos()
    {
        // The form is closed while the server and the registrations still exist. As the last
        // member it is also the first to be destroyed.
        if (form)
            form->close();
    }

    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    core::Registrations registro = RegistraDistribucion();
    std::unique_ptr<TfInfControlRep> form;
};

// The texts of the window's labels, in creation order.
QStringList etiquetasTextos(const QWidget& w)
{
    QStringList out;
    // The search goes through all nested children. Labels without text are skipped, so they need
    // no place in the expected lists.
    for (const QLabel* l : w.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            out << l->text();
    return out;
}

// Captions of the visible columns, in the order in which the view holds them.
QStringList columnasTextos(const widgets::GridTableView& vista)
{
    QStringList out;
    for (const widgets::GridColumn* c : vista.columns())
        if (c->isVisible())
            out << c->caption();
    return out;
}

} // namespace

TEST(TextosControlRepTest, TheMonitorAndItsWindowsTakeTheSystemsTexts)
{
    MonitorTextos m;
    TfInfControlRep& f = *m.form;
    TfMapaRepartidor posiciones;
    // Crea builds the controls and their texts; the three extra windows are never shown here.
    posiciones.Crea();
    TfSeguimientoRepartidor seguimiento;
    seguimiento.Crea();
    TfRepIngresos ingresos;
    ingresos.Crea();

    // The common tail of the keyboard help. Controls with a key of their own put it in front, such
    // as [F3] for the date, while the list and the grid have a different text because the arrows
    // are not offered there as steps between controls.
    const QString teclas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const char* name;
        const TfFormBase& form;
        const QObject* control;
        QString ayuda;
    } ayudas[] = {
        {"monitor: date", f, f.cdeFecha, u"[F3] Buscar fecha, "_s + teclas},
        {"monitor: refresh box", f, f.mkedRefresco, teclas},
        {"monitor: hide couriers without services", f, f.chbOcultaRepSinServ, u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {"monitor: Todos", f, f.grupos.todos, u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {"monitor: groups", f, f.grupos.lista, u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {"monitor: couriers", f, f.grInfBase(), u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Esc] Cerrar"_s},
        {"positions: GPS state", posiciones, posiciones.cbbEstado, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {"tracking: from", seguimiento, seguimiento.teDesde, u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
    };
    for (const auto& k : ayudas) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.form.AyudaTeclado(k.control), k.ayuda);
    }

    // The icon carries the number of its help entry in the "Tag" property. A number with no entry
    // gives a null pointer, hence the ASSERT before its texts are read.
    const AyudaIcono* refresco = BuscaAyudaIcono(f.imInfRefresco->property("Tag").toInt());
    ASSERT_NE(refresco, nullptr);
    const widgets::GridTableView& repartidores = *f.grdInfBase();
    const auto* cajaRepartidores = f.findChild<widgets::PaintBox*>(u"pbRepartidores"_s);
    ASSERT_NE(cajaRepartidores, nullptr);
    QStringList estados;
    for (int i = 0; i < posiciones.cbbEstado->count(); ++i)
        estados << posiciones.cbbEstado->itemText(i);
    // Each case gathers a window's texts into one list and compares it whole, so a text that is
    // absent, added or moved fails. The footer "Total: 2 repartidor/es" also depends on the demo
    // having two couriers for the monitor.
    const struct {
        const char* name;
        QStringList shown;
        QStringList expected;
    } textos[] = {
        {"window titles",
         {f.windowTitle(), posiciones.windowTitle(), seguimiento.windowTitle(), ingresos.windowTitle()},
         {u"Seguimiento repartidores movilidad"_s, u"Posición de repartidores"_s, u"Seguimiento de repartidor"_s,
          u"Total de reembolsos a ingresar de forma automática"_s}},
        {"the refresh help icon",
         {refresco->titulo.spanish(), refresco->texto.spanish()},
         {u"Refresco automático"_s,
          u"Debe indicar el intervalo de tiempo que ha de pasar entre un refresco automático y otro (mínimo 60 segundos). Si se deja el intervalo a cero no se aplicará el refresco automático."_s}},
        {"the couriers' title, footer and groups",
         {cajaRepartidores->property("titulo").toString(), repartidores.footerSummaryText(repartidores.columnByField(u"V_COD"_s)),
          f.grupos.grupo->title()},
         {u"Repartidores"_s, u"Total: 2 repartidor/es"_s, u"Grupos de ruta de distribución"_s}},
        {"positions: labels, states and button",
         etiquetasTextos(posiciones) + estados + QStringList{posiciones.bbtnVer->text()},
         {u"Estado GPS"_s, u"A partir del día"_s, u"a las"_s, u"Conectado"_s, u"Desconectado"_s, u"Todos"_s, u"Ver"_s}},
        {"tracking: labels, button and columns",
         etiquetasTextos(seguimiento) + QStringList{seguimiento.bbtnVer->text()} + columnasTextos(*seguimiento.grdSeguimiento),
         {u"Fecha"_s, u"Desde"_s, u"Hasta"_s, u"Ver"_s, u"Fecha / hora"_s, u"Latitud"_s, u"Longitud"_s}},
        {"deposit: label and buttons",
         etiquetasTextos(ingresos) + QStringList{ingresos.bAcepta->text(), ingresos.bCancela->text()},
         {u"Banco"_s, u"Aceptar"_s, u"Cancelar"_s}},
    };
    for (const auto& k : textos) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.shown, k.expected);
    }
}

TEST(TextosControlRepTest, EveryEnabledCommandOfTheBarOtrosActsAndThePlannedRouteIsNotOffered)
{
    MonitorTextos m;
    TfInfControlRep& f = *m.form;
    // The rows must have been loaded by opening the window; the test itself applies no filter.
    ASSERT_TRUE(f.Modelo().Repartidores().isActive());
    widgets::GridTableView& vista = *f.grdInfBase();
    // Rows are selected by index, so the row of REP01 is looked up instead of assumed. -1 stands
    // for not found and stops the test below.
    int rep01 = -1;
    for (int fila = 0; fila < vista.rowCount(); ++fila)
        if (vista.cellValue(fila, vista.columnByField(u"V_COD"_s)).toString() == u"REP01")
            rep01 = fila;
    ASSERT_GE(rep01, 0);

    // What each press shows: the class of a window (closed again) or a message's text.
    QStringList visto;
    // A modal window holds up the call that opens it, so it has to be closed from inside its own
    // event loop. This timer runs there too, and with an interval of 0 it fires as soon as the
    // loop has nothing else to do.
    QTimer sondeo;
    QObject::connect(&sondeo, &QTimer::timeout, &sondeo, [&visto] {
        auto* ventana = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Message boxes are left to the recorder below, and a dialog that is not visible yet is
        // left for a later round.
        if (!ventana || qobject_cast<QMessageBox*>(ventana) || !ventana->isVisible())
            return;
        visto.append(QString::fromLatin1(ventana->metaObject()->className()));
        // Rejecting is the same as cancelling, which is why the deposit dialog changes nothing.
        ventana->reject();
    });
    sondeo.start(0);
    MessageBoxRecorder cajas;
    // The order matters twice. It is the order of the commands on the bar, and the last case
    // relies on the one before: since the deposit was cancelled, REP01 is not marked as settled
    // and unmarking can only give the message.
    const struct {
        const char* boton;
        QString caption;
        QString muestra;
    } esperados[] = {
        {TfInfControlRep::PosicionRep, u"Ver posición de repartidores"_s, u"TfMapaRepartidor"_s},
        {TfInfControlRep::SeguimientoRep, u"Seguimiento de repartidor"_s, u"TfSeguimientoRepartidor"_s},
        {TfInfControlRep::TiempoEntrega, u"Tiempo de entrega por agencia"_s, u"TfConfVarGenInterEntr"_s},
        // REP01 has cash on delivery to pay in: the deposit dialog, cancelled.
        {TfInfControlRep::MarcaRepLiquidado, u"M"_s, u"TfRepIngresos"_s},
        {TfInfControlRep::DesmarcaRepLiquidado, u"D"_s, u"Debe seleccionar al menos un repartidor que se encuentre marcado como liquidado"_s},
    };
    QStringList habilitados;
    for (const QAction* a : f.barmngOtros()->commandActions())
        if (a->isVisible() && a->isEnabled())
            habilitados << a->objectName();
    QStringList nombres;
    for (const auto& k : esperados)
        nombres << QString::fromLatin1(k.boton);
    // Both lists are compared whole, so a new enabled command fails here until its expected
    // outcome is added to the table.
    EXPECT_EQ(habilitados, nombres) << "the bar offers these commands and no other";
    for (const auto& k : esperados) {
        SCOPED_TRACE(k.boton);
        const QString nombre = QString::fromLatin1(k.boton);
        EXPECT_EQ(f.barmngOtros()->action(nombre)->text(), k.caption);
        // Selected again before every press, as a window or a message in between may have changed
        // the selection.
        vista.selectRows({rep01});
        visto.clear();
        cajas.clear();
        EXPECT_TRUE(f.Comandos().pulsa(nombre));
        // pulsa returns after the window has been closed, so both records are complete. Joined,
        // they must hold exactly one entry: a window's class or a message, not both and not
        // neither.
        EXPECT_EQ(visto + cajas.texts(), QStringList{k.muestra});
    }
    EXPECT_EQ(f.Modelo().Repartidores().lookup(u"V_COD"_s, {u"REP01"_s}, u"B_LIQUIDADO"_s).toBool(), false) << "the cancelled deposit marks nobody";

    // The planned-route page is not offered: no command, no text, no window of it.
    for (const QAction* a : f.findChildren<QAction*>()) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->objectName().contains(u"SeguimientoNow"_s, Qt::CaseInsensitive));
        EXPECT_FALSE(a->text().contains(u"SeguimientoNow"_s, Qt::CaseInsensitive));
    }
    EXPECT_FALSE(testsupport::road::shownTexts(f).join(u'|').contains(u"SeguimientoNow"_s, Qt::CaseInsensitive));
    // The fixture's registro has registered the distribution windows by now, so a negative answer
    // is about this window and not about an empty registry.
    EXPECT_FALSE(RegistroVentanas::global().estaRegistrada(u"TfSeguimientoRepPlanRuta"_s));
}
