// The detail tabs of the ramp edit window alone, on the data modules' tables opened locally and a
// bare window as their context: the rows posted and deleted feed the shown ramp's lists after the
// data module's own handlers, the names follow the codes, and the handlers go back as they were.
#include "distribution/routes/PaginaDetalleRampa.h"

#include "distribution/routes/RampaMostrada.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "platform/remoting/StringArray.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Writes a range as start-end, such as 000002-000009, in the array's order, so that the lists
// compare as plain strings.
QStringList rangosPagina(const RampasAgenciasStructArray& a)
{
    QStringList out;
    for (int i = 0; i < a.Count(); ++i)
        out.append(a.ItemAt(i)->strAgenciaIni + u'-' + a.ItemAt(i)->strAgenciaFin);
    return out;
}

// Builds an agency page over a bare window. Two agencies, 000002 and 000009, are known to the name
// lookup, and the table of ranges starts empty. SetUp does not install the page's handlers; the
// tests call InstalaManejadores themselves, which lets them place the data module's handlers
// first.
class PaginaDetalleRampaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ventana = std::make_unique<TfFormBase>();
        DataModules::openLocal(d.consultas.tbConsAgencias,
                               {{{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}},
                                {{u"V_COD"_s, u"000009"_s}, {u"V_NOM"_s, u"Agencia Nueve"_s}}});
        DataModules::openLocal(agencias());
        contexto = std::make_unique<ContextoPagina<RampaMostrada>>(ContextoPagina<RampaMostrada>{*ventana, modelo});
        const distribucion::PaginaDetalleRampa::Contexto propio{[] { return u"000001"_s; }};
        pagina = std::make_unique<distribucion::PaginaAgenciasRampa>(
            *contexto, propio, agencias(), [this]() -> MemTable& { return d.consultas.tbConsAgencias; }, ventana.get());
        pagina->Crea(comandos);
    }
    // The table of ranges that the page edits. The agencies' names come from another one,
    // tbConsAgencias.
    MemTable& agencias() { return d.mantenimientos.tbRampasAgencias; }
    // Both codes are set before the post, because the handlers that look at the row run on
    // posting. Which handlers run depends on whether the page's are installed at that moment.
    void anade(const QString& ini, const QString& fin)
    {
        agencias().append();
        agencias().setValue(u"V_COD_AGE_DIS_INI"_s, ini);
        agencias().setValue(u"V_COD_AGE_DIS_FIN"_s, fin);
        agencias().post();
    }

    // Destruction runs in reverse, so the page goes first, then its context, the model and the
    // window, and the tables last. A page whose parent is the window must be deleted before it,
    // since a Qt parent deletes the children it still has.
    DataModules d;
    std::unique_ptr<TfFormBase> ventana;
    ComandosFormulario comandos;
    RampaMostrada modelo{d.mantenimientos, d.consultas};
    std::unique_ptr<ContextoPagina<RampaMostrada>> contexto;
    std::unique_ptr<distribucion::PaginaAgenciasRampa> pagina;
};

} // namespace

TEST_F(PaginaDetalleRampaTest, PostedAndDeletedRowsReachTheListsAfterTheDataModulesHandlers)
{
    QStringList orden;
    // Set before InstalaManejadores, so the page finds these handlers in place and can run them
    // along with its own and put them back later. orden records that they run.
    agencias().setBeforePost([&orden](MemTable&) { orden.append(u"módulo"_s); });
    agencias().setBeforeDelete([&orden](MemTable&) { orden.append(u"módulo borra"_s); });
    pagina->InstalaManejadores();
    anade(u"000002"_s, u"000009"_s);
    anade(u"000010"_s, u"000019"_s);
    // The current row is the one just added, and 000010 is not among the two agencies of the
    // lookup table.
    EXPECT_EQ(agencias().value(u"V_NOM_AGE_DIS_INI"_s).toString(), QString()) << "an unknown code gets no name";
    ASSERT_TRUE(agencias().locate(u"V_COD_AGE_DIS_INI"_s, u"000002"_s));
    EXPECT_EQ(agencias().value(u"V_NOM_AGE_DIS_INI"_s).toString(), u"Agencia Norte"_s);
    EXPECT_EQ(agencias().value(u"V_NOM_AGE_DIS_FIN"_s).toString(), u"Agencia Nueve"_s);
    // An edit of a stored row is no addition.
    agencias().edit();
    // The module's handler runs for this post too and adds a third entry to orden, but the list of
    // added ranges stays at two.
    agencias().post();
    EXPECT_EQ(rangosPagina(modelo.arrRA()), (QStringList{u"000002-000009"_s, u"000010-000019"_s}));
    // The current row is still 000002-000009. It was added here, so deleting it takes it out of
    // arrRA and puts nothing in arrRABorr.
    agencias().deleteRecord();
    EXPECT_EQ(rangosPagina(modelo.arrRA()), QStringList{u"000010-000019"_s}) << "an added row deleted is no change";
    EXPECT_TRUE(rangosPagina(modelo.arrRABorr()).isEmpty());
    // A row being inserted and dropped touches nothing.
    agencias().append();
    agencias().setValue(u"V_COD_AGE_DIS_INI"_s, u"000030"_s);
    // The row was not posted, so this drops the insert and no handler is called; the log below
    // holds a single "módulo borra", from the delete above.
    agencias().deleteRecord();
    EXPECT_EQ(rangosPagina(modelo.arrRA()), QStringList{u"000010-000019"_s});
    EXPECT_EQ(orden, (QStringList{u"módulo"_s, u"módulo"_s, u"módulo"_s, u"módulo borra"_s}));

    pagina->RestauraManejadores();
    anade(u"000040"_s, u"000049"_s);
    EXPECT_EQ(rangosPagina(modelo.arrRA()), QStringList{u"000010-000019"_s}) << "the page's handlers are gone";
    // The last entry was "módulo borra" until now, so a final "módulo" can come just from this
    // post.
    EXPECT_EQ(orden.last(), u"módulo"_s) << "the data module's are back";
    EXPECT_EQ(agencias().value(u"V_NOM_AGE_DIS_INI"_s).toString(), QString()) << "no name lookup either";
}

TEST_F(PaginaDetalleRampaTest, TheCodeCellsAreTypedOnlyInARowBeingInsertedAndPostedWhenTheGridIsLeft)
{
    pagina->InstalaManejadores();
    widgets::GridColumn* inicio = pagina->Vista()->columnByField(u"V_COD_AGE_DIS_INI"_s);
    widgets::GridColumn* nombre = pagina->Vista()->columnByField(u"V_NOM_AGE_DIS_INI"_s);
    ASSERT_NE(inicio, nullptr);
    ASSERT_NE(nombre, nullptr);
    // Whether the code cell can be typed in follows the table's state: closed while browsing, open
    // from append until the row is posted.
    EXPECT_FALSE(inicio->isEditable());
    agencias().append();
    EXPECT_TRUE(inicio->isEditable());
    EXPECT_FALSE(nombre->isEditable()) << "a name only shows";
    agencias().setValue(u"V_COD_AGE_DIS_INI"_s, u"000002"_s);
    agencias().setValue(u"V_COD_AGE_DIS_FIN"_s, u"000002"_s);
    // Posts the row still being inserted, without a call to post() in the test. Both codes may be
    // equal: 000002-000002 is a range of one agency.
    pagina->GrabaPendiente();
    EXPECT_EQ(agencias().state(), MemTable::State::Browse);
    EXPECT_FALSE(inicio->isEditable());
    EXPECT_EQ(rangosPagina(modelo.arrRA()), QStringList{u"000002-000002"_s});
    EXPECT_EQ(pagina->objectName(), u"tsAgenciaDistribucion"_s);
    EXPECT_EQ(pagina->Caption(), u"&Agencia distribución"_s);
    // The key hints are read back from the window by control, here the start column, so the window
    // is created before the page loads them.
    ventana->Crea();
    pagina->CargaAyudasTeclado();
    EXPECT_EQ(ventana->AyudaTeclado(inicio), u"[F3] Buscar agencia, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s);
}

// A lookup list over the window leaves the row being inserted as typed; another control of the
// window posts it.
TEST_F(PaginaDetalleRampaTest, ALookupOverTheWindowLeavesTheNewRowAnotherControlOfTheWindowPostsIt)
{
    MessageBoxRecorder boxes;
    pagina->InstalaManejadores();
    // A control outside the grid but in the same window, for the focus to move to at the end.
    auto* otro = new QLineEdit(ventana.get());
    // Done before the window is shown: a child added to a visible window stays hidden until it is
    // shown itself, and a hidden grid cannot take the focus.
    pagina->setParent(ventana.get());
    ventana->show();
    ventana->activateWindow();
    // Keyboard focus belongs to the active window, so the test sets that window directly instead
    // of relying on the window system alone.
    QApplication::setActiveWindow(ventana.get());
    pagina->Vista()->setFocus();
    agencias().append();
    // The end code is left blank, so a post triggered by the lookup would come with an incomplete
    // row.
    agencias().setValue(u"V_COD_AGE_DIS_INI"_s, u"000002"_s);
    // Without a parent this is a window of its own, which is what sets it apart from otro when the
    // focus leaves the grid.
    QWidget lista;
    auto* busqueda = new QLineEdit(&lista);
    lista.show();
    QApplication::setActiveWindow(&lista);
    busqueda->setFocus();
    // Handles what the change of focus has queued, so that a delayed post would have happened
    // before the state is checked.
    QApplication::processEvents();
    EXPECT_EQ(agencias().state(), MemTable::State::Insert) << "the lookup leaves the row";
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'|').toStdString();
    lista.hide();
    QApplication::setActiveWindow(ventana.get());
    pagina->Vista()->setFocus();
    // The row outlived the lookup with its start code still in it; the end code completes the
    // range 000002-000009.
    agencias().setValue(u"V_COD_AGE_DIS_FIN"_s, u"000009"_s);
    // The focus now moves within the window, which counts as leaving the grid and posts the row.
    otro->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(agencias().state(), MemTable::State::Browse);
    EXPECT_EQ(rangosPagina(modelo.arrRA()), QStringList{u"000002-000009"_s});
}

