// The charges report offscreen on local lookups: its tabs and columns by user kind, the lists and
// the rules of their boxes, the footer and group sums of its grid and the filter's messages.
#include "settlements/charges/TfInfCargos.h"

#include "base/appGlobales.h"
#include "framework/forms/RangoFechas.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "settlements/charges/ModeloInfCargos.h"
#include "settlements/RegistraLiquidaciones.h"
#include "settlements/charges/PaginasInfCargos.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace liquidaciones;

namespace {

// Holds one report window over three small lookups. Each lookup has a row that must not be listed,
// so the list tests can tell filtering from plain copying. The constructor fills session and
// tables before the window is created, and leaves it shown and ready to use.
struct VentanaInfCargos {
    explicit VentanaInfCargos(const QString& tipoUsuario)
    {
        SesionActiva.TipoUsuario = tipoUsuario;
        SesionActiva.CodAgencia = u"000001"_s;
        // Branch 000003 is inactive and should appear in neither branch list.
        DataModules::openLocal(dm.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Central"_s}, {u"B_ACTIVA"_s, true}},
                                                             {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}},
                                                             {{u"V_COD"_s, u"000003"_s}, {u"V_NOM"_s, u"Cerrada"_s}, {u"B_ACTIVA"_s, false}}});
        // The inactive type VIE has the same kind "A" as KM, so a reload by kind that forgot the
        // active flag would list both.
        DataModules::openLocal(dm.consultas.tbConsTipoCar,
                               {{{u"V_COD"_s, u"KM"_s}, {u"V_DES"_s, u"Kilómetros"_s}, {u"V_TIPO"_s, u"A"_s}, {u"B_ACTIVO"_s, true}},
                                {{u"V_COD"_s, u"SEG"_s}, {u"V_DES"_s, u"Seguro"_s}, {u"V_TIPO"_s, u"E"_s}, {u"B_ACTIVO"_s, true}},
                                {{u"V_COD"_s, u"VIE"_s}, {u"V_DES"_s, u"Viejo"_s}, {u"V_TIPO"_s, u"A"_s}, {u"B_ACTIVO"_s, false}}});
        // Two rows are to be left out for different reasons: BAJ is inactive, while RUT is active
        // but has V_APLICABLE "R", which the list does not take. ENT with "A" and REC with "E"
        // remain.
        DataModules::openLocal(
            dm.consultas.tbConsTipoEstados,
            {{{u"V_COD"_s, u"ENT"_s}, {u"V_DES"_s, u"Entregado"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"A"_s}},
             {{u"V_COD"_s, u"REC"_s}, {u"V_DES"_s, u"Recogido"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"E"_s}},
             {{u"V_COD"_s, u"RUT"_s}, {u"V_DES"_s, u"En ruta"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"R"_s}},
             {{u"V_COD"_s, u"BAJ"_s}, {u"V_DES"_s, u"De baja"_s}, {u"B_ACTIVO"_s, false}, {u"V_APLICABLE"_s, u"A"_s}}});
        form.reset(TfFormBase::Nuevo<TfInfCargos>());
        form->setNomMenu(u"bbtnInfCargos"_s);
        form->show();
        // Lets the events queued by show run before a test looks at the window.
        QApplication::processEvents();
    }
    // Closes the window while it still exists and then deletes it, both before dm and its tables
    // go.
    ~VentanaInfCargos()
    {
        if (form)
            form->close();
        form.reset();
    }

    // Gives the codes in list order, ticked or not, so it checks what a list offers and not what
    // is chosen.
    QStringList codigos(const widgets::CheckList& lista) const
    {
        QStringList out;
        for (int i = 0; i < lista.itemCount(); ++i)
            out.append(lista.itemCode(i));
        return out;
    }
    // Captions of the visible tabs in order, with their ampersands. A disabled tab is still
    // included, which is why habilitada asks about that separately.
    QStringList pestanas() const
    {
        QStringList out;
        for (int i = 0; i < form->pcFiltros->count(); ++i)
            if (form->pcFiltros->isTabVisible(i))
                out.append(form->pcFiltros->tabText(i));
        return out;
    }
    bool habilitada(QWidget* pagina) const { return form->pcFiltros->isTabEnabled(form->pcFiltros->indexOf(pagina)); }

    // Declared before form, so the tables outlive the window even without the explicit reset.
    DataModules dm;
    std::unique_ptr<TfInfCargos> form;
};

// What one user kind should see. The flag pestanaCargos also decides the price columns: where the
// "Cargos" tab is shown, the two F_..._REP columns are hidden.
struct CasoUsuarioInfCargos {
    const char* tipo;
    bool pestanaCargos;
    const char* precio;
    const char* total;
};

// Carries just the parameter; the window is built in the test body because its constructor needs
// the user kind.
class TfInfCargosUsuarios : public ::testing::TestWithParam<CasoUsuarioInfCargos> {};

TEST_P(TfInfCargosUsuarios, ShowItsTabsAndPriceColumns)
{
    const CasoUsuarioInfCargos& caso = GetParam();
    VentanaInfCargos v(QString::fromLatin1(caso.tipo));
    EXPECT_EQ(v.form->windowTitle(), u"Informe de cargos"_s);
    EXPECT_EQ(v.form->objectName(), u"fInfCargos"_s);
    QStringList esperadas{u"Fechas de cargo"_s, u"&Tipos de cargo"_s, u"Age. &Carga"_s, u"Age. &Sop."_s,
                          u"C&lientes"_s,       u"&Estado"_s,         u"&Otros"_s};
    // The extra tab comes last, so the first seven captions are the same for every kind tested.
    if (caso.pestanaCargos)
        esperadas.append(u"Cargos"_s);
    EXPECT_EQ(v.pestanas(), esperadas);
    // The report opens on the page of charge types although the dates tab comes first.
    EXPECT_EQ(v.form->pcFiltros->currentWidget(), v.form->Tipos());
    // Both ends of the range start at the current day, so an untouched filter covers one day.
    EXPECT_EQ(DiaFecha(*v.form->Fechas()->cdeDesde), QDate::currentDate());
    EXPECT_EQ(DiaFecha(*v.form->Fechas()->cdeHasta), QDate::currentDate());

    widgets::GridTableView* vista = v.form->grdInfBase();
    for (const char* campo : {"F_PRECIO_REP", "F_TOTAL_PRECIO_REP"})
        EXPECT_EQ(vista->columnByField(QString::fromLatin1(campo))->isVisible(), !caso.pestanaCargos) << campo;
    // With the F_..._REP columns hidden there is one price left and it is called plainly "Precio";
    // with both shown, the borne one needs the ending "sop.".
    EXPECT_EQ(vista->columnByField(u"F_PRECIO_SOP"_s)->caption(), QString::fromUtf8(caso.precio));
    EXPECT_EQ(vista->columnByField(u"F_TOTAL_PRECIO_SOP"_s)->caption(), QString::fromUtf8(caso.total));
    // Hidden columns still exist in the view and can be found by their field.
    EXPECT_FALSE(vista->columnByField(u"V_COD_ENVIO"_s)->isVisible());
    EXPECT_FALSE(vista->columnByField(u"I_TIPO_AUTO"_s)->isVisible());
    EXPECT_EQ(vista->columnByField(u"V_COD_AGE_CARGO_ALBARAN"_s)->caption(), u"Envío relacionado"_s);
}

// Kind "1" is the exception; "2", "3" and "4" share one layout.
INSTANTIATE_TEST_SUITE_P(Usuarios, TfInfCargosUsuarios,
                         ::testing::Values(CasoUsuarioInfCargos{"1", true, "Precio", "Total precio"},
                                           CasoUsuarioInfCargos{"2", false, "Precio sop.", "Total precio sop."},
                                           CasoUsuarioInfCargos{"3", false, "Precio sop.", "Total precio sop."},
                                           CasoUsuarioInfCargos{"4", false, "Precio sop.", "Total precio sop."}));

TEST(TfInfCargos, ListsFollowTheirLookupsAndBoxes)
{
    // Kind "1" is used because the end of the test works with the "Cargos" tab, which the other
    // kinds do not show.
    VentanaInfCargos v(u"1"_s);
    TfInfCargos& f = *v.form;
    // Active rows only; the supporting list copies the charging one; the states of shipments and pickups.
    EXPECT_EQ(v.codigos(*f.AgeCarga()->chlbLista()), (QStringList{u"000001"_s, u"000002"_s}));
    EXPECT_EQ(v.codigos(*f.AgeSop()->chlbLista()), (QStringList{u"000001"_s, u"000002"_s}));
    EXPECT_EQ(v.codigos(*f.Tipos()->chlbLista()), (QStringList{u"KM"_s, u"SEG"_s}));
    EXPECT_EQ(v.codigos(*f.Estados()->chlbLista()), (QStringList{u"ENT"_s, u"REC"_s}));

    // " Tipo " reloads the types of its kind.
    f.Tipos()->rgTipo->setItemIndex(0);
    EXPECT_EQ(v.codigos(*f.Tipos()->chlbLista()), QStringList{u"KM"_s});
    f.Tipos()->rgTipo->setItemIndex(1);
    EXPECT_EQ(v.codigos(*f.Tipos()->chlbLista()), QStringList{u"SEG"_s});
    f.Tipos()->rgTipo->setItemIndex(2);
    EXPECT_EQ(v.codigos(*f.Tipos()->chlbLista()), (QStringList{u"KM"_s, u"SEG"_s}));

    // Unticking one branch while "Todas" is ticked unticks the box alone.
    widgets::CheckList& carga = *f.AgeCarga()->chlbLista();
    carga.setItemChecked(1, false);
    EXPECT_FALSE(f.AgeCarga()->chbTodas()->isChecked());
    // Item 0 must stay ticked: if the box passed its own change on to the list, unticking 000002
    // would also clear 000001 and lose the user's choice.
    EXPECT_TRUE(carga.isItemChecked(0));

    // The customers' edits only without "Todos".
    for (QLineEdit* e : {f.Clientes()->edCliDesde, f.Clientes()->edCliHasta, f.Clientes()->edCliLista})
        EXPECT_FALSE(e->isEnabled());
    // Unticking the box enables the three edits together.
    f.Clientes()->chbTodosCli->setChecked(false);
    for (QLineEdit* e : {f.Clientes()->edCliDesde, f.Clientes()->edCliHasta, f.Clientes()->edCliLista})
        EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(f.Clientes()->edCliDesde->maxLength(), 5);

    // " Elija cargos a consultar ": the own side's tab is disabled.
    struct Caso {
        int indice;
        bool carga, sop;
    };
    // Index 0 leaves the charging tab, index 1 the bearing tab, and index 2 both. Running them in
    // this order also shows that a tab disabled by one choice is enabled again by a later one.
    for (const Caso c : {Caso{0, true, false}, Caso{1, false, true}, Caso{2, true, true}}) {
        f.Cargos()->rgCargos->setItemIndex(c.indice);
        EXPECT_EQ(v.habilitada(f.AgeCarga()), c.carga) << c.indice;
        EXPECT_EQ(v.habilitada(f.AgeSop()), c.sop) << c.indice;
    }
}

TEST(TfInfCargos, FilterMessagesLeaveThePreviousRows)
{
    VentanaInfCargos v(u"3"_s);
    TfInfCargos& f = *v.form;
    // One row is placed as a marker: if the filter went on to query, the table would not be
    // expected to keep it.
    DataModules::openLocal(v.form->Modelo().Tabla(), {{{u"V_COD"_s, u"C000000001"_s}, {u"F_PRECIO_SOP"_s, 1.5}}});
    // The list holds ENT and REC, so clearing the box and items 0 and 1 leaves no state chosen.
    f.Estados()->chbTodas()->setChecked(false);
    f.Estados()->chlbLista()->setItemChecked(0, false);
    f.Estados()->chlbLista()->setItemChecked(1, false);
    MessageBoxRecorder cajas;
    f.bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos un estado"_s});
    // Stops here if no message came, because first() needs a non-empty list.
    ASSERT_FALSE(cajas.boxes().isEmpty());
    EXPECT_EQ(cajas.boxes().first().title, u"Error"_s);
    EXPECT_EQ(f.Modelo().Tabla().recordCount(), 1) << "the query did not run";
}

// The footer and the group rows: the count, exact money, the units and the flags as counts.
TEST(TfInfCargos, FooterAndGroupsSumTheChargesExactly)
{
    // Keeps the default locale of the moment, then sets Spanish before the window is built, since
    // the footers are compared with a decimal comma and the euro sign. The guard restores it on
    // every exit, a failed ASSERT included, and, being declared before the window, does so after
    // the window is gone.
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    const auto restaura = qScopeGuard([&] { QLocale::setDefault(local); });
    VentanaInfCargos v(u"3"_s);
    // Builds a charge whose two prices are equal, so both pairs of columns must give the same
    // sums. The totals are multiplied as doubles, where 0.1 * 3 is not exactly 0.3; the sums below
    // must still come out right.
    auto fila = [](const char* cod, double precio, double unidades, bool reclam, bool anulado) {
        return dataset::FieldValues{{u"V_COD"_s, QString::fromLatin1(cod)},
                                    {u"V_COD_AGE_CARGA"_s, u"000001"_s},
                                    {u"F_UNIDADES"_s, unidades},
                                    {u"F_PRECIO_REP"_s, precio},
                                    {u"F_PRECIO_SOP"_s, precio},
                                    {u"F_TOTAL_PRECIO_REP"_s, precio * unidades},
                                    {u"F_TOTAL_PRECIO_SOP"_s, precio * unidades},
                                    {u"B_RECLAM"_s, reclam},
                                    {u"B_ANULADO"_s, anulado}};
    };
    DataModules::openLocal(v.form->Modelo().Tabla(), {fila("C1", 0.1, 3, true, false), fila("C2", 0.2, 3, true, true),
                                                      fila("C3", 33.335, 3, false, false), fila("C4", 0.29, 3, false, false)});
    widgets::GridTableView* vista = v.form->grdInfBase();
    widgets::GridModel* m = vista->model();
    EXPECT_EQ(vista->footerSummaryText(vista->columnByField(u"V_COD"_s)), u"Total: 4 cargo/s"_s);
    // 0.1 + 0.2 + 33.335 + 0.29 is 33.925, compared without tolerance, so an accumulated binary
    // error would fail here. Group -1 covers all four rows.
    EXPECT_EQ(m->summary(-1, vista->columnByField(u"F_PRECIO_SOP"_s), widgets::SummaryKind::Sum).toDouble(), 33.925);
    // Three units of each charge: 0.3 + 0.6 + 100.005 + 0.87 gives 101.775.
    EXPECT_EQ(m->summary(-1, vista->columnByField(u"F_TOTAL_PRECIO_REP"_s), widgets::SummaryKind::Sum).toDouble(), 101.775);
    EXPECT_EQ(vista->footerSummaryText(vista->columnByField(u"F_TOTAL_PRECIO_SOP"_s)), u"101,78 €"_s);
    // The sum 33.925 lies halfway between two cents and must be shown as 33,93; rounding halves to
    // the even cent would give 33,92.
    EXPECT_EQ(vista->footerSummaryText(vista->columnByField(u"F_PRECIO_REP"_s)), u"33,93 €"_s);
    // A flag column counts its true rows: C1 and C2 are claimed, and C2 alone is cancelled.
    EXPECT_EQ(vista->footerSummaryText(vista->columnByField(u"B_RECLAM"_s)), u"2"_s);
    EXPECT_EQ(vista->footerSummaryText(vista->columnByField(u"B_ANULADO"_s)), u"1"_s);
    EXPECT_EQ(m->summary(-1, vista->columnByField(u"F_UNIDADES"_s), widgets::SummaryKind::Sum).toDouble(), 12.0);

    // The four charges share branch 000001, so grouping gives a single group whose count and total
    // must match the footer.
    vista->groupBy(vista->columnByField(u"V_COD_AGE_CARGA"_s));
    ASSERT_EQ(m->topGroups().size(), 1u);
    const QString grupo = m->groupText(m->topGroups()[0]);
    // The count and the total are looked for inside the group's text, so its other parts may
    // change without breaking this check.
    EXPECT_TRUE(grupo.contains(u"Nº de cargos: 4"_s)) << qPrintable(grupo);
    EXPECT_TRUE(grupo.contains(u"101,78 €"_s)) << qPrintable(grupo);
}

} // namespace

namespace {

// The key help of each kind of control, as worded.
TEST(TfInfCargos, KeyHelpAsWorded)
{
    // Kind "1" again, for the radio group of the "Cargos" tab.
    VentanaInfCargos v(u"1"_s);
    TfInfCargos& f = *v.form;
    // Common tail of most filter controls; ir holds the two jump keys that come in front of it in
    // many of them.
    const QString grupos = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const QString ir = u"[F9] Ir a envío asociado, [F11] Ir a recogida asociada"_s;
    // A radio group is asked through its first button, the control that would really have the
    // focus.
    const auto primero = [](widgets::RadioGroup* g) -> QObject* { return g->button(0); };
    struct Caso {
        const char* nombre;
        QObject* control;
        QString texto;
    };
    // The wording varies by control: the two plain radio groups have no jump keys, the check lists
    // have no movement keys, and the customer controls offer F9 without F11. In the customers' box
    // the space key comes before F9, the reverse of the other boxes.
    const Caso casos[] = {
        {"grid", f.grInfBase(), ir + u", [F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar"_s},
        {"date kind", primero(f.Fechas()->rgBuscarFecha), grupos},
        {"kind", primero(f.Tipos()->rgTipo), grupos},
        {"from date", f.Fechas()->cdeDesde, ir + u", [F3] Buscar fecha, "_s + grupos},
        {"to date", f.Fechas()->cdeHasta, ir + u", [F3] Buscar fecha, "_s + grupos},
        {"types box", f.Tipos()->chbTodas(), ir + u", [Espacio] Marcar/Desmarcar, "_s + grupos},
        {"charging box", f.AgeCarga()->chbTodas(), ir + u", [Espacio] Marcar/Desmarcar, "_s + grupos},
        {"states box", f.Estados()->chbTodas(), ir + u", [Espacio] Marcar/Desmarcar, "_s + grupos},
        {"claimed", primero(f.Otros()->rgReclamados), ir + u", [Espacio] Marcar/Desmarcar, "_s + grupos},
        {"side", primero(f.Cargos()->rgCargos), ir + u", [Espacio] Marcar/Desmarcar, "_s + grupos},
        {"types list", f.Tipos()->chlbLista(), ir + u", [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {"bearing list", f.AgeSop()->chlbLista(), ir + u", [Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [Esc] Cerrar"_s},
        {"customers box", f.Clientes()->chbTodosCli, u"[Espacio] Marcar/Desmarcar, [F9] Ir a envío asociado, "_s + grupos},
        {"customer list", f.Clientes()->edCliLista, u"[F9] Ir a envío asociado, "_s + grupos},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(f.AyudaTeclado(c.control), c.texto) << c.nombre;
}

} // namespace

namespace {

// The charge window's search: a new report, modal; a double click ends it with the row; Esc with none.
TEST(TfInfCargos, TheSearchGivesTheRowChosen)
{
    VentanaInfCargos v(u"3"_s);
    // Kept in a named variable so that the registrations last through both searches.
    const core::Registrations registros = RegistraLiquidaciones();
    TfFormBase origen;
    // The opener's menu name differs from the "bbtnInfCargos" of the report already on screen, so
    // the check inside elige tells the new window from the old one.
    origen.setNomMenu(u"bbtnCargos"_s);
    // Prepares what will happen in the next modal window. It must run before Busca, which does not
    // return until that window ends, so the row has to be loaded and the choice made from inside
    // the handler.
    const auto elige = [](bool acepta) {
        testsupport::road::onNextModal([acepta](QWidget& ventana) {
            auto* informe = qobject_cast<TfInfCargos*>(&ventana);
            // A failed ASSERT here leaves the handler, not the test.
            ASSERT_NE(informe, nullptr);
            EXPECT_TRUE(informe->Modal());
            EXPECT_EQ(informe->NomMenu(), u"bbtnCargos"_s) << "the opener's menu identity";
            DataModules::openLocal(informe->Modelo().Tabla(),
                                   {{{u"V_COD"_s, u"0000000007"_s}, {u"V_COD_AGE_CARGA"_s, u"000001"_s}, {u"V_COD_AGE_SOP"_s, u"000002"_s}}});
            // Either way the modal window is ended; without that, Busca would keep waiting.
            if (acepta)
                informe->SeleccionaFila();
            else
                informe->done(QDialog::Rejected);
        });
    };
    elige(true);
    const std::optional<TfInfCargos::FilaCargo> fila = TfInfCargos::Busca(origen);
    // The fields are read through the optional, so it must hold a row first.
    ASSERT_TRUE(fila.has_value());
    EXPECT_EQ(fila->codCargo, u"0000000007"_s);
    EXPECT_EQ(fila->ageCarga, u"000001"_s);
    EXPECT_EQ(fila->ageSop, u"000002"_s);
    // The search may not reuse the open report or turn it modal.
    EXPECT_FALSE(v.form->Modal()) << "the report on screen stays non-modal";
    // The handler serves one window and is set again. The row is loaded this time too, so an empty
    // result comes from the rejection and not from an empty grid.
    elige(false);
    EXPECT_FALSE(TfInfCargos::Busca(origen).has_value());
}

} // namespace
