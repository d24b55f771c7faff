/*
 * Tests the pickup search dialog on local tables, without a server. The result tables are opened
 * with fetching turned off, so a search leaves its SQL in the "AddSQL" parameter, where the tests
 * read it, and an active table tells that a search took place. The tests cover the field choices
 * over repeated showings, the SQL for filter, visibility, paging and sorting, the refusal
 * messages, the tralvo variant and the key helps. Session, lookups and preferences have to be set
 * before the dialog is made.
 */
#include "pickups/reports/TfConsRecogidas.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/PaginaListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The dialog on local data modules: two agencies, the customer's custom-field names; the result
// tables open without a fetch, so what a search sends is read from their "AddSQL".
struct ConsultaSinServidor {
    ConsultaSinServidor()
    {
        // The agency code set here comes back in the visibility condition that the search test
        // expects.
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        SesionActiva.CodAgencia = u"000001"_s;
        DataModules::openLocal(d.consultas.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Valdemora"_s}},
                                                             {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Norte"_s}}});
        nombres(u"Pedido"_s);
        // Turned off before the dialog exists, so no search it starts can try to reach a server.
        for (MemTable* t : {&d.consultas.tbConsRecogidas, &d.consultas.tbConsTralvo})
            t->setFetchEnabled(false);
        dialogo.reset(TfFormBase::Nuevo<TfConsRecogidas>());
    }
    // The pickup preferences with the custom fields' names, the first one given.
    void nombres(const QString& primero)
    {
        DataModules::openLocal(d.mantenimientos.tbPrefRecogidas, {{{u"V_DES_CAMPO_1"_s, primero}, {u"V_DES_CAMPO_2"_s, u"Lote"_s},
                                                                    {u"V_DES_CAMPO_3"_s, u"Muelle"_s}, {u"V_DES_CAMPO_4"_s, u"Caja"_s}}});
    }
    void muestra()
    {
        dialogo->show();
        QCoreApplication::processEvents();
    }
    void pulsa(int tecla)
    {
        // The key goes to the widget that has the focus, as a real one would, and to the dialog
        // itself when none has it.
        QTest::keyClick(dialogo->focusWidget() ? dialogo->focusWidget() : dialogo.get(), Qt::Key(tecla));
    }
    // A table that was never searched has no such parameter and gives an empty string.
    QString enviado(const MemTable& t) const { return t.param(u"AddSQL"_s).value_or(core::Variant()).toString(); }

    // Declared before the dialog and so destroyed after it; the dialog's grid shows tables that
    // live here.
    DataModules d;
    std::unique_ptr<TfConsRecogidas> dialogo;
};

} // namespace

// The first custom name changes between the first two showings. Each showing has to replace the
// four names: adding them each time would give 10 + 3 * 4 = 22 choices instead of 14, with
// "Pedido" still among them.
TEST(TfConsRecogidas, EveryShowingEndsItsFieldChoicesWithTheFourCustomNames)
{
    ConsultaSinServidor c;
    c.muestra();
    c.dialogo->hide();
    c.nombres(u"Albarán"_s);
    c.muestra();
    c.dialogo->hide();
    c.muestra();
    QStringList esperados{u"Recogida"_s,     u"Destinatario"_s,   u"Población destino"_s, u"Dirección destino"_s,
                          u"Remitente"_s,    u"Referencia"_s,     u"Pers. contacto"_s,    u"Dirección origen"_s,
                          u"C.P. origen"_s,  u"Población origen"_s, u"Albarán"_s,         u"Lote"_s,
                          u"Muelle"_s,       u"Caja"_s};
    EXPECT_EQ(c.dialogo->grdFiltroDatos()->Campos(), esperados) << "the third showing offers 14 choices";
    // A new row starts with the first field, "Contiene:" and "Y".
    c.dialogo->grdFiltroDatos()->AnadeFila();
    const QList<FilaCondicion> filas = c.dialogo->grdFiltroDatos()->Filas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].campo, 0);
    EXPECT_EQ(filas[0].criterio, CriterioCondicion::Contiene);
    EXPECT_EQ(filas[0].conexion, Connector::And);
    EXPECT_EQ(c.dialogo->windowTitle(), u"Búsqueda de recogidas"_s);
    EXPECT_EQ(c.dialogo->pcAgencias()->currentIndex(), 0) << "the active tab is \"&Cargo\"";
    ASSERT_TRUE(c.dialogo->cdeDesde()->date());
    EXPECT_EQ(c.dialogo->cdeDesde()->date()->date(), QDate::currentDate());
    // The pages are those of the cargo, origin and destination tabs, in that order; each one
    // starts with both agencies chosen.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c.dialogo->Pagina(i)->Codigos(), (QStringList{u"000001"_s, u"000002"_s}));
}

TEST(TfConsRecogidas, F5SendsTheFilterAndASortSearchesAgainAtOnce)
{
    ConsultaSinServidor c;
    c.muestra();
    MemTable& tabla = c.d.consultas.tbConsRecogidas;
    // Field 0 is the pickup code. "Starts with" puts the wildcard at the end only, and the quote
    // is doubled: like 'O''B%'.
    c.dialogo->grdFiltroDatos()->setFila(0, {0, CriterioCondicion::ComienzaPor, u"O'B"_s, Connector::And});
    // This box governs the dates and the agencies together. Both are made invalid in the next two
    // lines, so a search without messages proves that neither is looked at.
    c.dialogo->chbIncluirFechasAgencias()->setChecked(false);
    c.dialogo->cdeDesde()->setDate(std::nullopt);
    c.dialogo->Pagina(1)->chbTodas()->setChecked(false);
    MessageBoxRecorder cajas;
    c.dialogo->tvConsRecogidas()->setFocus();
    c.pulsa(Qt::Key_F5);
    EXPECT_TRUE(cajas.texts().isEmpty()) << "neither dates nor agencies are checked";
    ASSERT_TRUE(tabla.isActive());
    // A branch sees a pickup if it is any of its four agencies, but one not yet validated only if
    // it is the cargo agency.
    const QString visibilidad =
        u" and (R.V_COD_AGE_CARGO = '000001' or R.V_COD_AGE_ORI = '000001' or R.V_COD_AGE_DES = '000001' or R.V_COD_AGE_SOL = '000001')"
        " and (R.B_VALIDADA = 1 or R.V_COD_AGE_CARGO = '000001')"_s;
    // All that follows the sort columns, kept apart because both searches must end with it. The
    // page number counts from zero: with 50 rows a page, page 0 takes rows 1 to 50 and page 1 rows
    // 51 to 100.
    const QString resto = u") as ROWNUMBER from RECOGIDAS R left join REC_REF RR on R.V_COD = RR.V_COD_REC where 1 = 1"
                          " and (R.V_COD like 'O''B%')"_s
                          + visibilidad + u") as RECOGIDAS where ROWNUMBER >= ((:NReg * :NPag) + 1) and ROWNUMBER <= (:NReg * (:NPag + 1))"_s;
    EXPECT_TRUE(c.enviado(tabla).endsWith(resto)) << c.enviado(tabla).toStdString();
    // The default sort is checked only by its first columns, and the rest of the statement by its
    // ending.
    EXPECT_TRUE(c.enviado(tabla).startsWith(u" V_COD, V_COD_AGE_CARGO,"_s));

    widgets::GridTableView& vista = *c.dialogo->tvConsRecogidas();
    // No key is pressed after this: the changed "AddSQL" shows that sorting searches by itself.
    // The chosen column takes the place of the whole default sort.
    vista.setSortOrder(vista.columnByField(u"D_FEC_REC"_s), dataset::GridView::SortOrder::Descending);
    EXPECT_EQ(c.enviado(tabla), u" D_FEC_REC desc"_s + resto);

    // The box ticked again: the empty date and the list with nothing ticked stop the search.
    c.dialogo->chbIncluirFechasAgencias()->setChecked(true);
    // The origin page's "Todas" is still off from above, so clearing the ticks leaves it with no
    // agency.
    c.dialogo->Pagina(1)->chlbLista()->checkAll(false);
    // Closed by hand, because the earlier searches left it active and the last check would
    // otherwise say nothing.
    tabla.close();
    c.pulsa(Qt::Key_F5);
    // The recorder has run since before the first F5, so this also shows that the sort raised no
    // message. The cargo and destination pages keep their full choice and add none.
    EXPECT_EQ(cajas.texts(), (QStringList{u"Debe indicar un rango de fechas"_s, u"Debe indicar al menos una agencia de origen"_s}));
    EXPECT_FALSE(tabla.isActive()) << "nothing searched";
}

// Set before the showing, the flag changes the caption, the table behind the grid and the search
// condition.
TEST(TfConsRecogidas, TheTralvoSearchShowsItsOwnTableAndCaption)
{
    ConsultaSinServidor c;
    c.dialogo->setBusquedaTralvo(true);
    c.muestra();
    EXPECT_EQ(c.dialogo->windowTitle(), u"Búsqueda de tralvo"_s);
    EXPECT_EQ(c.dialogo->tvConsRecogidas()->table(), &c.d.consultas.tbConsTralvo);
    // The button must start the search just as F5 does in the other test.
    c.dialogo->findChild<QPushButton*>(u"bAplicar"_s)->click();
    EXPECT_TRUE(c.enviado(c.d.consultas.tbConsTralvo).contains(u" and (R.B_REC_PROG_WEB = 1)"_s));
    // The ordinary result table has to stay closed, so the two kinds of search do not mix their
    // rows.
    EXPECT_FALSE(c.d.consultas.tbConsRecogidas.isActive());
}

TEST(TfConsRecogidas, EachControlCarriesItsKeyHelpAndEachTabItsCaption)
{
    ConsultaSinServidor c;
    c.muestra();
    // The ending shared by the controls in which Enter and the arrows move on to the next one. The
    // grid and the lists have their own text: in the grid Enter accepts, as F12 does.
    const QString comun = u"[F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        // Controls are looked up by object name, so these names are part of what the dialog must
        // keep.
        const char* control;
        QString ayuda;
    } casos[] = {
        {"grdConsRecogidas", u"[F5] Aplicar filtro, [F12, Intro] Aceptar, [Esc] Cancelar"_s},
        {"chlbAgeCargo", u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s},
        {"chlbAgeDes", u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s},
        {"chbTodasAgeOri", u"[Espacio] Marcar/Desmarcar, "_s + comun},
        {"chbIncluirFechasAgencias", u"[Espacio] Marcar/Desmarcar, "_s + comun},
        {"cdeDesde", u"[F3] Buscar fecha, "_s + comun},
        {"cdeHasta", u"[F3] Buscar fecha, "_s + comun},
        {"cbbCampo5", comun},
        {"bAplicar", comun},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.control);
        QWidget* control = c.dialogo->findChild<QWidget*>(QString::fromLatin1(caso.control));
        // Stops before the help is asked for a control that was not found.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(c.dialogo->AyudaTeclado(control), caso.ayuda);
    }
    QStringList pestanas;
    for (int i = 0; i < c.dialogo->pcAgencias()->count(); ++i)
        pestanas.append(c.dialogo->pcAgencias()->tabText(i));
    // The '&' marks each tab's shortcut letter; the three are C, O and E, so no two tabs share
    // one.
    EXPECT_EQ(pestanas, (QStringList{u"&Cargo"_s, u"&Origen"_s, u"D&estino"_s}));
}
