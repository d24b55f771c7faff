/*
 * Builds the pickups report on locally opened tables with fetching switched off, then checks what
 * it shows and how it reacts to clicks, without a server. The tests guard the global SesionActiva
 * first, fill it and prepare the tables, and only then create the form, because the form is built
 * on both. One test follows the filter from its tabs and key help to two failed checks, one
 * compares the visible texts, and one runs the form as a modal search that returns a row. The data
 * modules outlive the form in each of them.
 */
#include "pickups/reports/TfInfRecogidas.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "pickups/reports/PaginaFiltroRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QTimer>
#include <QtWidgets/QRadioButton>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The host on local lookup tables, with no fetch: its tabs in order, and two failed checks shown
// one after the other with nothing fetched.
TEST(TfInfRecogidas, ShowsItsTabsInOrderAndTwoFailedChecksShowBothMessagesAndFetchNothing)
{
    // Declared before the modules and the form, so it is destroyed after both of them.
    testsupport::SesionActivaGuard sesion;
    DataModules datos;
    // The session describes a branch user of agency 000001. It is filled before the tables take
    // their agency parameter from it and before the form exists.
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.TipoLogin = LoginKind::Branch;
    TfcdmConsultas& c = datos.consultas;
    for (dataset::MemTable* t : {&c.tbConsRepartidores, &c.tbConsGruposRutaDis, &c.tbConsRutasDistribucion})
        t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    DataModules::openLocal(c.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Valdemora"_s}, {u"B_ACTIVA"_s, true}}});
    DataModules::openLocal(c.tbConsTipoEstados, {{{u"V_COD"_s, u"R01"_s}, {u"V_DES"_s, u"Solicitada"_s}, {u"B_ACTIVO"_s, true},
                                                 {u"V_APLICABLE"_s, u"R"_s}}});
    // These are opened with no rows at all, while agencies and states above hold one row each. An
    // open empty table is enough for the form to be built.
    for (dataset::MemTable* t : {&c.tbConsTipoServ, &c.tbConsRepartidores, &c.tbConsGruposRutaDis, &c.tbConsRutasDistribucion,
                                 &c.tbConsVarGen, &c.tbInfRecogidas})
        DataModules::openLocal(*t);
    // With fetching off, nothing the form does can load these tables, so a change in their rows
    // could not come from a server.
    for (dataset::MemTable* t : {&c.tbInfRecogidas, &datos.mantenimientos.tbRecogidasNoGen, &datos.mantenimientos.tbPrefRecogidas})
        t->setFetchEnabled(false);
    TfInfRecogidas* f = TfFormBase::Nuevo<TfInfRecogidas>();
    f->show();
    QStringList captions;
    for (int i = 0; i < f->Filtros().count(); ++i)
        captions.append(f->Filtros().tabText(i));
    // The ampersands mark the access keys and belong to the captions. The order matters below,
    // where tabs are addressed by index: 1 is Origen, 5 is Solicitud and 8 is Repartidor.
    EXPECT_EQ(captions, (QStringList{u"&Cargo"_s, u"&Origen"_s, u"Desti&no"_s, u"Rutas Distribución"_s, u"&Departamentos"_s,
                                     u"&Solicitud"_s, u"&Tipo servicio"_s, u"&Estado"_s, u"&Repartidor"_s, u"Otr&as tablas"_s,
                                     u"Au&xiliares"_s, u"&Mensajes"_s, u"Campos &personalizados"_s, u"&Estado del envío"_s}));
    // "A realizar": origin disabled, requesting and courier enabled.
    EXPECT_FALSE(f->Filtros().isTabEnabled(1));
    EXPECT_TRUE(f->Filtros().isTabEnabled(5));
    // Item 0 is "Solicitadas" and reverses the state: the origin tab opens, and the requesting and
    // courier tabs close.
    f->rgRecogidas().setItemIndex(0);
    EXPECT_TRUE(f->Filtros().isTabEnabled(1));
    EXPECT_FALSE(f->Filtros().isTabEnabled(5));
    EXPECT_FALSE(f->Filtros().isTabEnabled(8));
    // Back to "A realizar" before the filter is applied.
    f->rgRecogidas().setItemIndex(1);
    // Both lists lose their "all" box and their ticks, so states and service types each have no
    // selection and both checks fail on the same click.
    for (const char* pagina : {"tsEstado", "tsTipoServicio"}) {
        widgets::CheckList* lista = f->Pagina(QString::fromUtf8(pagina))->findChild<widgets::CheckList*>();
        lista->allBox()->setChecked(false);
        lista->checkAll(false);
    }
    // The key help of the grid and of each kind of filter control.
    const QString inicio = u"[F11] Ir a recogida asociada, [F9] Ir a envío asociado, "_s;
    // The ending shared by the date, check box, edit and combo controls. The grid and the check
    // list have endings of their own, and the grid also names F9 before F11, so its text is
    // written out in full.
    const QString teclas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const std::pair<const char*, QString> ayudas[] = {
        {"grInfBase", u"[F9] Ir a envío asociado, [F11] Ir a recogida asociada, [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, "
                      "[Intro] Selecciona, [Esc] Cerrar"_s},
        {"cdeDesde", inicio + u"[F3] Buscar fecha, "_s + teclas},
        {"chlbAgeCar", inicio + u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar"_s},
        {"chbCli", inicio + u"[Espacio] Marcar/Desmarcar, "_s + teclas},
        {"edCliDesde", inicio + teclas},
        {"cbbLeida", inicio + teclas},
    };
    for (const auto& [nombre, texto] : ayudas) {
        const QObject* control = f->findChild<QObject*>(QString::fromUtf8(nombre));
        // Fatal, since the help below is asked for this very control.
        ASSERT_NE(control, nullptr) << nombre;
        EXPECT_EQ(f->AyudaTeclado(control), texto) << nombre;
    }
    // Taken before the click, so the comparison afterwards shows that the refused filter neither
    // added nor removed rows.
    const int filas = c.tbInfRecogidas.recordCount();
    MessageBoxRecorder cajas;
    f->bbtnAplicarFiltroClick();
    // One click gives both messages, the state first: the first failed check does not keep the
    // second from running.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar al menos un estado"_s, u"Debe indicar al menos un tipo de servicio"_s}));
    EXPECT_EQ(c.tbInfRecogidas.recordCount(), filas);
    // The refusal comes before any query is kept in the model.
    EXPECT_TRUE(f->Modelo().Consulta().isEmpty());
    // The form was created with a plain pointer, so the test deletes it here, while the modules
    // and their tables still exist.
    delete f;
}

// The report of a branch login on local lookup tables, with no fetch.
TfInfRecogidas* informeLocalRecogidas(DataModules& datos)
{
    // This overwrites the global session without guarding it, so the caller must already hold its
    // SesionActivaGuard.
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.TipoLogin = LoginKind::Branch;
    TfcdmConsultas& c = datos.consultas;
    for (dataset::MemTable* t : {&c.tbConsRepartidores, &c.tbConsGruposRutaDis, &c.tbConsRutasDistribucion})
        t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    // No lookup gets any rows here; the texts that the caller compares do not depend on data.
    for (dataset::MemTable* t : {&c.tbConsAgencias, &c.tbConsTipoEstados, &c.tbConsTipoServ, &c.tbConsRepartidores, &c.tbConsGruposRutaDis,
                                 &c.tbConsRutasDistribucion, &c.tbConsVarGen, &c.tbInfRecogidas})
        DataModules::openLocal(*t);
    for (dataset::MemTable* t : {&c.tbInfRecogidas, &datos.mantenimientos.tbRecogidasNoGen, &datos.mantenimientos.tbPrefRecogidas})
        t->setFetchEnabled(false);
    // The caller owns the returned form and must destroy it before datos, whose tables it uses.
    return TfFormBase::Nuevo<TfInfRecogidas>();
}

// Every command of the report and of its occurrences' tab by its caption, or by its hint for
// those that show only an image; the result tabs, the grid's summaries and the boxes' items, as
// the system words them; the commands that do nothing are shown disabled or hidden.
TEST(TfInfRecogidas, TheCommandsTabsAndSummariesCarryTheSystemsTexts)
{
    testsupport::SesionActivaGuard sesion;
    DataModules datos;
    // Declared after datos, so the form is destroyed first.
    const std::unique_ptr<TfInfRecogidas> f(informeLocalRecogidas(datos));
    f->show();
    const struct {
        const char* accion;
        const char* texto;
        // True for a command that shows only an image: its text is then looked for in the tooltip
        // instead of the caption.
        bool comoPista;
    } comandos[] = {
        {"bbtnMarcarTodos", "Marcar todos", false},
        {"tbtnGenerarEnvio", "Generar envío", false},
        {"bbtnEnvios", "Ir a envío", false},
        {"bbtnRecogidas", "Ir a recogida", false},
        {"bbtnImprimirTodas", "Imprimir hojas de todas las recogidas", false},
        {"bbtnImprimirSelec", "Imprimir hojas de las recogidas seleccionadas", false},
        {"bbtnNuevaRecogida", "Nueva recogida", false},
        {"bbtnMarcarLeida", "Marcar como leidas", false},
        {"bbtnAsignarRep", "Asignar repartidor", false},
        {"bbtnGrabaActuacionMasiva", "Grabar actuación masiva", true},
        {"bbtnImprimir", "Imprimir", true},
        {"bbtnBorrar", "Borrar", true},
        {"bbtnBorrarTodos", "Borrar todos", true},
        {"bbtnCompletar", "Completar", true},
    };
    for (const auto& c : comandos) {
        const QAction* accion = f->findChild<QAction*>(QString::fromLatin1(c.accion));
        // A renamed or removed command stops the test here with its name, before the pointer is
        // used.
        ASSERT_NE(accion, nullptr) << c.accion;
        EXPECT_EQ(c.comoPista ? accion->toolTip() : accion->text(), QString::fromUtf8(c.texto)) << c.accion;
    }
    for (const char* nunca : {"tbtnGenerarEnvio", "bbtnMarcarLeida"})
        EXPECT_FALSE(f->Otros().action(QString::fromLatin1(nunca))->isEnabled()) << nunca;
    EXPECT_FALSE(f->Otros().action(u"bbtnMarcarRealizada"_s)->isVisible());
    const auto* resultados = f->findChild<QTabWidget*>(u"pcRecogidas"_s);
    ASSERT_NE(resultados, nullptr);
    ASSERT_EQ(resultados->count(), 2);
    EXPECT_EQ(resultados->tabText(0), u"General"_s);
    EXPECT_EQ(resultados->tabText(1), u"Recogidas fijas mal generadas"_s);
    const auto* vista = f->findChild<widgets::GridTableView*>(u"grdInfBase"_s);
    ASSERT_NE(vista, nullptr);
    // Footer and group summaries are kept apart, as each has its own wording. Only one text is
    // required of each, so the view may carry others.
    QStringList pies, grupos;
    for (const widgets::GridSummaryItem& i : vista->footerSummaries())
        pies.append(i.format);
    for (const widgets::GridSummaryItem& i : vista->groupSummaries())
        grupos.append(i.format);
    // The 0 is part of the format string being compared, not a count of the rows in the table.
    EXPECT_TRUE(pies.contains(u"Total: 0 recogida/s"_s)) << pies.join(u'|').toStdString();
    EXPECT_TRUE(grupos.contains(u"Nº de recogidas: 0"_s)) << grupos.join(u'|').toStdString();
    QStringList recogidas;
    for (const QRadioButton* b : f->rgRecogidas().findChildren<QRadioButton*>())
        recogidas.append(b->text());
    EXPECT_EQ(recogidas, (QStringList{u"Solicitadas"_s, u"A realizar"_s}));
    // Index 1 is the second button of the list just checked.
    EXPECT_EQ(f->rgRecogidas().ItemIndex(), 1) << "\"A realizar\" by default";
    EXPECT_EQ(f->rgRecogidas().title(), u" Recogidas a consultar "_s);
}

// The modal Tralvo search as the charges window opens it (CierraTabla off): its caption, the search
// table, and a double click that ends it with OK, the chosen row kept for the caller.
TEST(TfInfRecogidas, TheModalTralvoSearchEndsWithOkOnADoubleClick)
{
    testsupport::SesionActivaGuard sesion;
    DataModules datos;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.TipoUsuario = u"1"_s;
    SesionActiva.TipoLogin = LoginKind::Branch;
    TfcdmConsultas& c = datos.consultas;
    for (dataset::MemTable* t : {&c.tbConsRepartidores, &c.tbConsGruposRutaDis, &c.tbConsRutasDistribucion})
        t->setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    for (dataset::MemTable* t : {&c.tbConsAgencias, &c.tbConsTipoEstados, &c.tbConsTipoServ, &c.tbConsRepartidores, &c.tbConsGruposRutaDis,
                                 &c.tbConsRutasDistribucion, &c.tbConsVarGen})
        DataModules::openLocal(*t);
    // The search table is not opened with the others, only kept from fetching. Its single row
    // arrives later, once the dialog is running.
    for (dataset::MemTable* t : {&c.tbBusqRecogidas, &c.tbInfRecogidas, &datos.mantenimientos.tbRecogidasNoGen, &datos.mantenimientos.tbPrefRecogidas})
        t->setFetchEnabled(false);
    std::unique_ptr<TfInfRecogidas> f(TfFormBase::Nuevo<TfInfRecogidas>());
    // The mode is set before exec(). With the report off and the Tralvo search on, the form takes
    // its search caption and works on tbBusqRecogidas instead of tbInfRecogidas.
    f->setModal(true);
    f->setInforme(false);
    f->setBusquedaTralvo(true);
    // The search table must stay open when the dialog ends, because the chosen row is read from it
    // after exec().
    f->setCierraTabla(false);
    // Neither Accepted (1) nor Rejected (0), so the value checked below can only come from exec().
    int resultado = -1;
    // exec() blocks, so the steps are queued first and run inside its event loop. The form is the
    // timer's context, which ties the callback to its lifetime.
    QTimer::singleShot(0, f.get(), [&] {
        EXPECT_EQ(f->windowTitle(), u"Búsqueda de tralvo"_s);
        EXPECT_EQ(f->Modelo().Tabla(), &c.tbBusqRecogidas);
        // Either reason for being out of sight will do: the command itself is hidden, or the first
        // bar is.
        EXPECT_FALSE(f->Otros().action(u"bbtnMarcarTodos"_s)->isVisible() && f->Otros().bars().value(0)->isVisible());
        DataModules::openLocal(c.tbBusqRecogidas, {{{u"V_COD"_s, u"0000000201"_s}}});
        // The row loaded just above is the current one, so the double click has a row to choose.
        // It also ends the dialog; without it exec() would not return.
        f->grdInfBase()->cellDoubleClick();
    });
    resultado = f->exec();
    EXPECT_EQ(resultado, int(QDialog::Accepted));
    EXPECT_EQ(c.tbBusqRecogidas.value(u"V_COD"_s).toString(), u"0000000201"_s);
}

} // namespace
