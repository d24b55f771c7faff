// The courier windows' texts as the system names them, over the demo: the couriers list each
// courier field opens (its menu entry), the column captions of the couriers' summaries, the
// delivery closing's action and the print buttons of the statistics charts.
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "distribution/assignment/PaginaSeleccionRepartidor.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "distribution/assignment/TfInfAsigRepRecFijas.h"
#include "distribution/closing/TfInfCierreReparto.h"
#include "distribution/reports/TfInfEstMovilidad.h"
#include "distribution/reports/TfInfLecturasPorAgencia.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/TextEdit.h"
#include "tests/support/ListaPrueba.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared set-up for the tests below: a session guard, a logged-in demo server and two profile
// rows. Each test declares it before its windows, so the windows, which abre() hands over to the
// test, are destroyed first, while the server and the session are still there.
struct DemoTextos {
    DemoTextos()
    {
        // This is an EXPECT because gtest's ASSERT macros return from the function they are in and
        // cannot be used in a constructor. A failed login is therefore recorded, but the set-up
        // and the test run on.
        EXPECT_TRUE(o.loggedIn);
        // The rows give two menu entries the type "LE", under the same names that the tests pass
        // to abre(). The name is the link between the two: a typing difference would leave the
        // window without its row. The closing and statistics windows are opened without a row from
        // here.
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnInfAsigRep"_s}, {u"V_TIPO"_s, u"LE"_s}},
                             {{u"V_NOM_MENU"_s, u"bbtnInfAsigRepRecFijas"_s}, {u"V_TIPO"_s, u"LE"_s}}},
                            true);
    }
    // Builds a window in a fixed order: menu name and caption first, then Crea(), then show(), so
    // that Crea() already finds both values set. For example,
    // abre<TfInfAsigRep>(u"bbtnInfAsigRep"_s, ...) uses the menu name of the first profile row.
    // The caller owns the result and keeps it alive for as long as it uses controls taken from it.
    template <class Ventana>
    std::unique_ptr<Ventana> abre(const QString& nomMenu, const QString& caption)
    {
        std::unique_ptr<Ventana> f(new Ventana);
        f->setNomMenu(nomMenu);
        f->setCaptionMenu(caption);
        f->Crea();
        f->show();
        // Exposed means shown on screen, not active. A test that needs the keyboard focus has to
        // activate the window itself, as the F3 test does. On a timeout the failure is recorded
        // and the window is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        return f;
    }

    // Members are built in this order and destroyed in reverse, so the guard is in place before
    // the server logs in and outlives it.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
};

} // namespace

// F3 on a courier field opens the couriers list under the main window's couriers button, whatever
// window the field is in.
TEST(TextosDistribucionTest, TheCourierFieldsOpenTheCouriersListAsTheCouriersButton)
{
    DemoTextos d;
    auto asignacion = d.abre<TfInfAsigRep>(u"bbtnInfAsigRep"_s, u"Asignación de repartidores"_s);
    auto fijas = d.abre<TfInfAsigRepRecFijas>(u"bbtnInfAsigRepRecFijas"_s, u"Preasignación de repartidores"_s);
    // The courier field sits on the selection page, and a widget on a tab page that is not showing
    // does not get the keyboard focus. The page is therefore brought to the front before the field
    // is used.
    fijas->pcFiltros()->setCurrentWidget(&fijas->Seleccion());
    const struct {
        const char* ventana;
        TfFormBase* form;
        widgets::ButtonEdit* campo;
    } campos[] = {
        {"Asignación de repartidores", asignacion.get(), asignacion->Asignacion().beCodRep},
        {"Preasignación de repartidores", fijas.get(), fijas->Seleccion().beCodRep()},
    };
    // Each round registers its own list under the same form name and holds the registration in a
    // local, so the second window is tested with a fresh list and with empty texts.
    for (const auto& c : campos) {
        SCOPED_TRACE(c.ventana);
        // Points to the list without owning it. The callback below needs the list it belongs to,
        // which does not exist yet when the callback is written, so it captures this pointer by
        // reference. The factory fills it in before handing the list over, hence before the
        // callback can run.
        ListaPrueba* abierta = nullptr;
        QString menu, titulo;
        const core::Registration lista = RegistraFormularioLista(u"TfManConsRepartidores"_s, [&] {
            auto l = std::make_unique<ListaPrueba>(&fcdmMantenimientos->tbRepartidores, [&](dataset::MemTable&) {
                // The two texts are copied out here, while the list is surely alive: it belongs to
                // whoever asked the factory for it and may be gone once the key press returns.
                menu = abierta->NomMenu;
                titulo = abierta->CaptionMenu;
                return false;
            });
            abierta = l.get();
            return std::unique_ptr<ListFormInterface>(std::move(l));
        });
        // Both windows are open at once, so the one under test is activated first; otherwise
        // setFocus() would only mark the field within an inactive window.
        c.form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.form));
        c.campo->setFocus();
        // The expectations follow directly, so the list must open and read its texts within this
        // key press. If no list opens, menu and titulo stay empty and both comparisons fail.
        QTest::keyClick(c.campo, Qt::Key_F3);
        EXPECT_EQ(menu, u"bbtnRepartidores"_s);
        EXPECT_EQ(titulo, u"Repartidores"_s);
    }
}

// No window is opened here: the captions are read from the fields of the data module's tables,
// which is why only the set-up is needed. Four columns belong to the assignment summary and twelve
// to the pending one.
TEST(TextosDistribucionTest, TheSummariesColumnsTakeTheirCaptions)
{
    DemoTextos d;
    const struct {
        // A reference, so that each row looks at the data module's own table and nothing is
        // copied.
        dataset::MemTable& tabla;
        const char* campo;
        const char* titulo;
    } columnas[] = {
        {fcdmConsultas->tbConsResumAsigRep, "V_COD_REP", "Código Repartidor"},
        {fcdmConsultas->tbConsResumAsigRep, "V_COD_TIPO_SERV", "Tipo Servicio"},
        {fcdmConsultas->tbConsResumAsigRep, "I_CANT", "Cantidad"},
        {fcdmConsultas->tbConsResumAsigRep, "V_NOM_REP", "Nombre Repartidor"},
        {fcdmConsultas->tbConsPendienteRep, "V_ENVIO", "Envío"},
        {fcdmConsultas->tbConsPendienteRep, "D_FEC_ENTR", "Fecha Entrega"},
        {fcdmConsultas->tbConsPendienteRep, "F_REEMBOLSO", "Reembolso"},
        {fcdmConsultas->tbConsPendienteRep, "B_ING_REEMBOLSO", "Ingresado Reembolso"},
        {fcdmConsultas->tbConsPendienteRep, "F_ING_REEMBOLSO", "Ing. Pendiente Reemb."},
        {fcdmConsultas->tbConsPendienteRep, "F_PORTE_DEB", "Porte Debido"},
        {fcdmConsultas->tbConsPendienteRep, "B_ING_PDEBIDO", "Ingresado P. Debido"},
        {fcdmConsultas->tbConsPendienteRep, "F_ING_PDEBIDO", "Ing. Pendiente P. Debido"},
        {fcdmConsultas->tbConsPendienteRep, "F_COB_CLI", "Cobro Cta. Cli."},
        {fcdmConsultas->tbConsPendienteRep, "B_ING_COBCLI", "Ingresado Cobro Cta. Cli."},
        {fcdmConsultas->tbConsPendienteRep, "F_ING_COBCLI", "Ing. Pendiente Cob. Cta. Cli."},
        {fcdmConsultas->tbConsPendienteRep, "F_TOTAL", "Total General"},
    };
    for (const auto& c : columnas) {
        SCOPED_TRACE(c.campo);
        // The expected titles are plain char literals with accented letters, such as "Código
        // Repartidor", so they have to be decoded as UTF-8 before the comparison.
        EXPECT_EQ(c.tabla.field(QString::fromUtf8(c.campo)).displayLabel(), QString::fromUtf8(c.titulo));
    }
}

// The actions and buttons of the delivery closing and of the two statistics windows.
TEST(TextosDistribucionTest, TheClosingsActionAndTheChartsPrintButtonsTakeTheSystemsTexts)
{
    DemoTextos d;
    auto cierre = d.abre<TfInfCierreReparto>(u"bbtnInfCierreReparto"_s, u"Informe de cierre de reparto"_s);
    auto lecturas = d.abre<TfInfLecturasPorAgencia>(u"bbtnInfLecturasPorAgencia"_s, u"Detalle de lecturas por agencia"_s);
    // The menu name here is shorter than the class name, so menu names cannot be derived from the
    // classes; they have to be written out.
    auto movilidad = d.abre<TfInfEstMovilidad>(u"bbtnInfEstMov"_s, u"Informe de estadísticas de movilidad"_s);
    // The closing has two separate texts: the action says "repartido" and the button on the bar
    // "repartidor". Each row expects its own, letter for letter. The two statistics windows share
    // four button texts, and only the mobility one is asked for "Ir a envío".
    const struct {
        const char* que;
        const QAction* accion;
        const char* texto;
    } textos[] = {
        {"closing: action", cierre->accion(u"acMarcaRepCerrado"_s), "Marca repartido cerrado"},
        {"closing: button", cierre->barmngOtros->action(u"bbtnMarcaRepCerrado"_s), "Marca repartidor cerrado"},
        {"readings: chart", lecturas->Otros()->action(u"bbtnVerGrafico"_s), "Ver gráfico"},
        {"readings: page setup", lecturas->Otros()->action(u"bbtnConfPagina"_s), "Configuración de página"},
        {"readings: preview", lecturas->Otros()->action(u"bbtnVistaPrevia"_s), "Vista previa de la impresión"},
        {"readings: document setup", lecturas->Otros()->action(u"bbtnConfigDoc"_s), "Configuración del documento"},
        {"mobility: chart", movilidad->Otros()->action(u"bbtnVerGrafico"_s), "Ver gráfico"},
        {"mobility: page setup", movilidad->Otros()->action(u"bbtnConfPagina"_s), "Configuración de página"},
        {"mobility: preview", movilidad->Otros()->action(u"bbtnVistaPrevia"_s), "Vista previa de la impresión"},
        {"mobility: document setup", movilidad->Otros()->action(u"bbtnConfigDoc"_s), "Configuración del documento"},
        {"mobility: go to shipment", movilidad->Otros()->action(u"bbtnIrEnvio"_s), "Ir a envío"},
    };
    for (const auto& t : textos) {
        SCOPED_TRACE(t.que);
        // An action name that is not found must end the test here, since the next line
        // dereferences the pointer. The trace tells which row it was.
        ASSERT_NE(t.accion, nullptr);
        EXPECT_EQ(t.accion->text(), QString::fromUtf8(t.texto));
    }
}

// The courier assignment: its tabs, boxes and commands by the system's captions, and the key help
// of each kind of control.
TEST(TextosDistribucionTest, TheAssignmentWindowsCaptionsAndKeyHelp)
{
    DemoTextos d;
    auto f = d.abre<TfInfAsigRep>(u"bbtnInfAsigRep"_s, u"Asignación de repartidores"_s);
    // Collects the tab texts from left to right. Comparing whole lists catches a missing, extra or
    // moved tab as well as a wrong text.
    const auto pestanas = [](const QTabWidget& t) {
        QStringList out;
        for (int i = 0; i < t.count(); ++i)
            out << t.tabText(i);
        return out;
    };
    EXPECT_EQ(f->windowTitle(), u"Asignación de repartidores"_s);
    EXPECT_EQ(pestanas(f->Filtros()),
              (QStringList{u"Asignación"_s, u"Estado"_s, u"Salida Ruta"_s, u"Últ. Estado Env."_s, u"Tipo Servicio"_s}));
    // tabText() returns the ampersand that marks the shortcut letter, so it is part of the
    // expected text. The filter tabs above are expected without one.
    EXPECT_EQ(pestanas(f->Resultados()), (QStringList{u"&Asignación de envíos"_s, u"&No permite asignación"_s}));
    const distribucion::PaginaAsignacionRep& p = f->Asignacion();
    const struct {
        const char* que;
        QString texto;
        const char* esperado;
    } captions[] = {
        {"readings", p.chbLecturas->text(), "Realizar lecturas de trazabilidad"},
        {"error messages", p.chbMostrarErrores->text(), "Mostrar mensajes de error"},
        {"delivery date", p.chbCambiarFecha->text(), "Cambiar fecha de entrega"},
        {"open shipments", f->Otros().action(u"bbtnAbrirEnvios"_s)->text(), "Abrir envíos"},
        {"manual mode", f->Otros().action(u"bbtnAsigRepManual"_s)->text(), "Asignación manual de repartidores"},
        {"route sheets", f->Otros().action(u"bbtnHojasRutasRep"_s)->text(), "Hojas de rutas de reparto"},
    };
    for (const auto& c : captions)
        EXPECT_EQ(c.texto, QString::fromUtf8(c.esperado)) << c.que;

    // The tail that most of the helps below share. A control's own key goes in front of it: the
    // courier field gives "[F3] Buscar repartidor, [F9] Ir a envío asociado, ...". The check box
    // and the date have their own key after [F9], so their helps are written out in full.
    const QString teclas = u"[F9] Ir a envío asociado, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const char* que;
        QWidget* control;
        QString ayuda;
    } ayudas[] = {
        {"label", p.meEnvio, u"[Intro] Realizar asignación, "_s + teclas},
        {"reading point", p.beCodPuntoLect, u"[F3] Buscar pto. de lectura, "_s + teclas},
        {"courier", p.beCodRep, u"[F3] Buscar repartidor, "_s + teclas},
        {"a check box", p.chbMostrarErrores,
         u"[F9] Ir a envío asociado, [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {"from", f->cdeDesde,
         u"[F9] Ir a envío asociado, [F3] Buscar fecha, [F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {"the list", f->grInfBase(), u"[Intro] Realizar asignación, "_s + teclas},
        {"the other list", f->grNoPermiteAsig, u"[Intro] Realizar asignación, "_s + teclas},
    };
    // The control is passed as an argument, so no focus has to be moved to read its help.
    for (const auto& a : ayudas)
        EXPECT_EQ(f->AyudaTeclado(a.control), a.ayuda) << a.que;
}
