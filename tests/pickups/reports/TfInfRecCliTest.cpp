/*
 * Checks the pickup validation window without a server: its tabs and lists per login kind, the
 * fragment it sends, the codes it would validate, and its captions, key help and totals.
 * ValidacionSinServidor sets the shared session and fills the local tables first, then creates and
 * shows the window, whose lists come from them. Fetching is off for the result table, so applying
 * the filter opens it and leaves the fragment in its AddSQL parameter. Tests that need rows put
 * them there with openLocal.
 */
#include "pickups/reports/TfInfRecCli.h"

#include "pickups/reports/ModeloInfRecCli.h"
#include "pickups/reports/PaginaCamposValRec.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DisplayFormats.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The window on local data modules, logged in by kind; the result table opens without a fetch.
struct ValidacionSinServidor {
    explicit ValidacionSinServidor(quint8 login)
    {
        // Branch, customer and department are filled for each kind of login, so a tab that differs
        // between kinds does so because of the kind and not because a code is missing. The session
        // is global, so the constructor sets these fields anew for each window.
        SesionActiva.TipoLogin = login;
        SesionActiva.TipoUsuario = login == LoginKind::Branch ? u"1"_s : u"5"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        SesionActiva.CodCliente = u"C7"_s;
        SesionActiva.CodDepartamento = u"D2"_s;
        const QList<dataset::FieldValues> agencias{{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Valdemora"_s}, {u"B_ACTIVA"_s, true}},
                                                   {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}, {u"B_ACTIVA"_s, true}}};
        DataModules::openLocal(d.consultas.tbConsAgencias, agencias);
        DataModules::openLocal(d.consultas.tbConsTipoServ, {{{u"V_COD"_s, u"24"_s}, {u"V_DES"_s, u"Urgente"_s}}});
        // One state applies to pickups (R) and one to shipments (E); the window should offer the
        // first alone.
        DataModules::openLocal(d.consultas.tbConsTipoEstados,
                               {{{u"V_COD"_s, u"PE"_s}, {u"V_DES"_s, u"Pendiente"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"R"_s}},
                                {{u"V_COD"_s, u"EN"_s}, {u"V_DES"_s, u"Entregado"_s}, {u"B_ACTIVO"_s, true}, {u"V_APLICABLE"_s, u"E"_s}}});
        DataModules::openLocal(d.consultas.tbConsTipoInc,
                               {{{u"V_COD"_s, u"T1"_s}, {u"V_DES"_s, u"Ausente"_s}, {u"B_ACTIVA"_s, true}, {u"V_APLICABLE"_s, u"A"_s}}});
        // Only the first custom field has a caption, so the other three must fall back to their
        // numbered names, "Campo pers. 2" to "Campo pers. 4".
        DataModules::openLocal(d.mantenimientos.tbPrefRecogidas, {{{u"V_DES_CAMPO_1"_s, u"Pedido"_s}}});
        DataModules::openLocal(d.mantenimientos.tbCliDep);
        // Must come before a filter is applied: opening the table would otherwise ask a server
        // that these tests do not have.
        d.consultas.tbInfValRec.setFetchEnabled(false);
        // The pickup form "Ir a recogida asociada" opens.
        formulario = RegistroVentanas::global().registra(u"TfRecogidas"_s, [] { return TfFormBase::Nuevo<TfFormBase>(); });
        // Created last, once the session, the tables and the pickup form are in place.
        ventana.reset(TfFormBase::Nuevo<TfInfRecCli>());
        ventana->show();
        QCoreApplication::processEvents();
    }
    bool pestanaVisible(const QString& nombre) const
    {
        // Looks the page up by object name. A name that is not found gives index -1, which counts
        // as not visible, so a misspelt name would pass a check for a hidden tab.
        QTabWidget& p = *ventana->pcFiltros();
        return p.isTabVisible(p.indexOf(p.findChild<QWidget*>(nombre)));
    }

    // Declared before the window so that it is destroyed after it: the window uses these tables
    // until it is gone.
    DataModules d;
    core::Registration formulario;
    std::unique_ptr<TfInfRecCli> ventana;
};

} // namespace

TEST(TfInfRecCli, TheTabsAndListsFollowTheLoginKind)
{
    const struct {
        quint8 login;
        bool clientes, departamento;
    } casos[] = {{LoginKind::Branch, true, false}, {LoginKind::Customer, false, true}, {LoginKind::Department, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.login));
        // Built inside the loop, so each kind of login gets a fresh window; changing the session
        // under an open one would not test what is set at creation.
        ValidacionSinServidor v(c.login);
        EXPECT_EQ(v.pestanaVisible(u"tsClientes"_s), c.clientes);
        EXPECT_EQ(v.pestanaVisible(u"tsDepartamento"_s), c.departamento);
        EXPECT_EQ(v.ventana->PaginaLista(u"tsUltEstado"_s)->Codigos(), QStringList{u"PE"_s}) << "pickup and both kinds of state";
        EXPECT_EQ(v.ventana->PaginaLista(u"tsDestino"_s)->Codigos(), (QStringList{u"000001"_s, u"000002"_s}));
        EXPECT_EQ(v.ventana->Campos().grdFiltroDatos().Campos(),
                  (QStringList{u"Pedido"_s, u"Campo pers. 2"_s, u"Campo pers. 3"_s, u"Campo pers. 4"_s}));
    }
}

TEST(TfInfRecCli, F5SendsTheFragmentAndTheIncidentTypesFollowTheirBoxes)
{
    ValidacionSinServidor v(LoginKind::Branch);
    MemTable& tabla = v.d.consultas.tbInfValRec;
    PaginaListaConTodos<>& incidencias = *v.ventana->PaginaLista(u"tsIncidencias"_s);
    // With both boxes off no incidents are asked for, so the list of types and its "all" box are
    // disabled. Ticking one of the two is enough to bring the list back.
    for (const char* caja : {"chbIncResueltas", "chbIncSinResolver"})
        v.ventana->findChild<QCheckBox*>(QString::fromLatin1(caja))->setChecked(false);
    EXPECT_FALSE(incidencias.chlbLista()->isEnabled()) << "the types only with incidents asked for";
    EXPECT_FALSE(incidencias.chbTodas()->isEnabled());
    v.ventana->findChild<QCheckBox*>(u"chbIncResueltas"_s)->setChecked(true);
    EXPECT_TRUE(incidencias.chlbLista()->isEnabled());

    MessageBoxRecorder cajas;
    // Unticking the box leaves no origin branch, so the press stops at that check and the table
    // stays closed.
    v.ventana->PaginaLista(u"tsOrigen"_s)->chbTodas()->setChecked(false);
    v.ventana->bbtnAplicarFiltroClick();
    EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar al menos una agencia de origen"_s});
    EXPECT_FALSE(tabla.isActive());

    // Item 1 is the second branch, 000002, which is the code expected in the origin condition
    // below.
    v.ventana->PaginaLista(u"tsOrigen"_s)->chlbLista()->setItemChecked(1, true);
    v.ventana->bbtnAplicarFiltroClick();
    ASSERT_TRUE(tabla.isActive());
    const QString hoy = QDate::currentDate().toString(u"yyyyMMdd"_s);
    // Both dates are today, through the one %1. Of the two incident boxes only "resolved" is on,
    // so a pickup passes with no incident or with one whose B_RESUELTA is 1. The check covers the
    // start of the text, which leaves room for conditions after the branch.
    EXPECT_TRUE(tabla.param(u"AddSQL"_s)->toString().startsWith(
        u" where R.D_FEC_REC >= '%1' and R.D_FEC_REC <= '%1' and (not exists (select INCI.I_ID from REC_INCIDENCIAS INCI where"
        " R.V_COD = INCI.V_COD_REC) or exists (select INCI.I_ID from REC_INCIDENCIAS INCI where R.V_COD = INCI.V_COD_REC and"
        " INCI.B_RESUELTA = 1)) and (R.V_COD_AGE_ORI = '000002') and (R.B_VALIDADA = 0) and R.V_COD_AGE_CARGO = '000001'"_s.arg(hoy)));
    EXPECT_EQ(v.ventana->Modelo().TextoFecha(), u"Fecha recogida"_s);
}

TEST(TfInfRecCli, TheCodesToValidateAreTheRowsTheGridShows)
{
    ValidacionSinServidor v(LoginKind::Branch);
    MemTable& tabla = v.d.consultas.tbInfValRec;
    DataModules::openLocal(tabla, {{{u"V_COD"_s, u"0000000003"_s}, {u"V_NOM_ORI"_s, u"Norte"_s}},
                                   {{u"V_COD"_s, u"0000000001"_s}, {u"V_NOM_ORI"_s, u"Sur"_s}},
                                   {{u"V_COD"_s, u"0000000002"_s}, {u"V_NOM_ORI"_s, u"Norte"_s}}});
    widgets::GridTableView& vista = *v.ventana->grdInfBase();
    vista.setSortOrder(vista.columnByField(u"V_COD"_s), dataset::GridView::SortOrder::Descending);
    vista.setColumnFilter(vista.columnByField(u"V_NOM_ORI"_s), dataset::GridFilterCondition::Operator::Equal, u"Norte"_s);
    // The filter drops 0000000001, by "Sur", and the descending sort puts 0000000003 before
    // 0000000002. The codes are read from the grid, so whatever it hides stays out of a
    // validation.
    EXPECT_EQ(v.ventana->CodigosMostrados(), (QStringList{u"0000000003"_s, u"0000000002"_s})) << "in display order";
    // Without the profile's writing right there is no validating; going to a pickup needs a row shown.
    EXPECT_FALSE(v.ventana->barmngOtros()->action(u"bbtnValTodos"_s)->isEnabled());
    EXPECT_TRUE(v.ventana->barmngOtros()->action(u"bbtnIrRecogida"_s)->isEnabled());
    // No row matches "Oeste" although the table still holds three: the actions must look at the
    // rows shown, not at the rows loaded.
    vista.setColumnFilter(vista.columnByField(u"V_NOM_ORI"_s), dataset::GridFilterCondition::Operator::Equal, u"Oeste"_s);
    EXPECT_TRUE(v.ventana->CodigosMostrados().isEmpty());
    EXPECT_FALSE(v.ventana->barmngOtros()->action(u"bbtnIrRecogida"_s)->isEnabled());
    // The same command is also held as a named action, and both have to be disabled together.
    EXPECT_FALSE(v.ventana->accion(u"acIrRecogida"_s)->isEnabled());
}

TEST(TfInfRecCli, EachControlCarriesItsKeyHelpAndTheGridItsSummaries)
{
    ValidacionSinServidor v(LoginKind::Branch);
    const struct {
        const char* control;
        QString ayuda;
    } casos[] = {
        {"cdeDesde", u"[F3] Buscar fecha"_s},
        {"cdeHasta", u"[F3] Buscar fecha"_s},
        {"bedCliDesde", u"[F3] Buscar cliente"_s},
        {"bedCodDep", u"[F3] Buscar departamento"_s},
        {"chlbEstados", u"[Espacio] Marcar/Desmarcar"_s},
        {"chlbTiposInc", u"[Espacio] Marcar/Desmarcar"_s},
        {"grInfBase", u"[F5] Aplicar filtro, [F4] Autoajustar ancho columnas, [Intro] Selecciona, [Esc] Cerrar, [F11] Ir a recogida asociada"_s},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.control);
        QWidget* control = v.ventana->findChild<QWidget*>(QString::fromLatin1(caso.control));
        // Stops the whole test, not just this row, since a missing control would be passed on as
        // null below.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(v.ventana->AyudaTeclado(control), caso.ayuda);
    }
    QStringList pestanas;
    // count() includes hidden tabs. That is why "Departamento" is expected here although a branch
    // login does not show it: such tabs are hidden and not removed.
    for (int i = 0; i < v.ventana->pcFiltros()->count(); ++i)
        pestanas.append(v.ventana->pcFiltros()->tabText(i));
    EXPECT_EQ(pestanas, (QStringList{u"Rango de fechas"_s, u"Rango de clientes"_s, u"Departamento"_s, u"Origen"_s, u"Destino"_s,
                                     u"Último estado"_s, u"Incidencias"_s, u"Tipo servicio"_s, u"Campos personalizados"_s}));
    EXPECT_EQ(v.ventana->windowTitle(), u"Validación de recogidas"_s);
    // The amounts are chosen so that two totals have decimals, which shows the rounding of the
    // summaries: 1.5 + 2.0 = 3.5 reads "4" and 10.25 + 2.5 = 12.75 reads "13". The rest are whole:
    // 2 + 3 = 5, 100 + 20 = 120 and 0 + 7 = 7.
    DataModules::openLocal(v.d.consultas.tbInfValRec,
                           {{{u"V_COD"_s, u"0000000001"_s}, {u"I_BUL"_s, 2}, {u"F_PESO"_s, 1.5}, {u"F_REEMBOLSO"_s, 10.25},
                             {u"F_VALOR"_s, 100.0}, {u"F_PORTE_DEB"_s, 0.0}},
                            {{u"V_COD"_s, u"0000000002"_s}, {u"I_BUL"_s, 3}, {u"F_PESO"_s, 2.0}, {u"F_REEMBOLSO"_s, 2.5},
                             {u"F_VALOR"_s, 20.0}, {u"F_PORTE_DEB"_s, 7.0}}});
    widgets::GridTableView& vista = *v.ventana->grdInfBase();
    // V_COD counts rows where the other columns add up values, so its "2" is the number of
    // pickups.
    const struct {
        const char16_t* campo;
        QString texto;
    } sumas[] = {
        {u"V_COD", u"Total: 2 recogida/s"_s},      {u"I_BUL", u"Total bultos: 5"_s},
        {u"F_PESO", u"Total kilos: 4"_s},          {u"F_REEMBOLSO", u"Total reembolso: 13"_s},
        {u"F_VALOR", u"Total valor: 120"_s},       {u"F_PORTE_DEB", u"Total porte debido: 7"_s},
    };
    for (const auto& suma : sumas) {
        SCOPED_TRACE(QString::fromUtf16(suma.campo).toStdString());
        EXPECT_EQ(vista.footerSummaryText(vista.columnByField(QString::fromUtf16(suma.campo))), suma.texto);
    }
    // The group rows carry the same captions.
    QStringList grupos;
    // The group summaries are asked for with -1 instead of the index of a group, and here they
    // give the figures over both rows, equal to the footer's. The order of the list is checked
    // too, and the count has a wording of its own.
    for (const widgets::GridSummaryItem& g : vista.groupSummaries())
        grupos.append(vista.summaryText(g, -1, true));
    EXPECT_EQ(grupos, (QStringList{u"Nº de recogidas: 2"_s, u"Total bultos: 5"_s, u"Total kilos: 4"_s, u"Total reembolso: 13"_s,
                                   u"Total valor: 120"_s, u"Total porte debido: 7"_s}));
    // The money columns' cells keep the currency.
    EXPECT_EQ(vista.cellText(0, vista.columnByField(u"F_REEMBOLSO"_s)), widgets::displayText(core::Variant(10.25), widgets::ColumnTag::Moneda));
}
