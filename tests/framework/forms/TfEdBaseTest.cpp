/*
 * Exercises the edit dialog base through a branch dialog, checking the message boxes, the table's
 * state and what reached the server after each key or button. The dialog edits the table's current
 * row directly, so the table shows typed values, discarded edits and failed saves as well as the
 * dialog does. Some tests save through a server fixture, others use a table adapter that records
 * what is sent, counts fetches and can be told to refuse a change. In both, the table, menu name
 * and mode are set before the dialog opens, and answers that differ from the recorder's default
 * are queued before the key or button that raises the question.
 */
#include "framework/forms/TfEdBase.h"

#include "EditFormsSupport.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "tests/support/TestTableAdapter.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

using TfEdAgenciaBase = TfEdAgencia<TfEdBase>;
using TfEdBaseServerTest = EditFormsServerTest;

// Gives each test a table backed by an adapter that plays the server. The table starts closed and
// without rows, so a test first adds its rows with fila() and then opens it.
class TfEdBaseTest : public EditFormsTest {
protected:
    TfEdBaseTest()
    {
        instalaTeclado();
        const auto fields = dataset::FieldDefParser::parse(u"V_COD t6 K; V_NOM t50"_s);
        // The adapter and the table get the same field list, so that rows and changes mean the
        // same on both sides.
        adapter = std::make_unique<TestTableAdapter>(u"MantenimientosService"_s, u"AGENCIAS"_s, fields);
        tabla.setFields(fields);
        tabla.setFetcher(adapter.get());
    }
    // Adds the row on the server side only. The table sees it when it fetches, which is why the
    // tests call this before tabla.open().
    void fila(const QString& cod, const QString& nom) { adapter->addServerRow({{u"V_COD"_s, cod}, {u"V_NOM"_s, nom}}); }

    // Declared before the table, so it is destroyed after it: the table holds a plain pointer to
    // the adapter.
    std::unique_ptr<TestTableAdapter> adapter;
    MemTable tabla;
};

} // namespace

TEST_F(TfEdBaseServerTest, EscClosesAtOnceWithoutChangesAndAsksWithThem)
{
    // No default answer is given here, so each expected question has its answer queued beforehand.
    MessageBoxRecorder boxes;
    auto form = abre<TfEdAgenciaBase>(s.tbAgencias, TModoDatos::moEdicion);
    EXPECT_EQ(form->cdbeCodigo()->text(), u"000001"_s);
    EXPECT_FALSE(form->pnCodigo()->isEnabled()) << "the key of a saved record";
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Rejected);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // The new dialog is opened before the assignment destroys the old one, which by then is closed
    // and hidden.
    form = abre<TfEdAgenciaBase>(s.tbAgencias, TModoDatos::moEdicion);
    teclea(form->edNombre, u"Cambiada"_s);
    // Queued before the key, because the question is answered while pulsa() is still running.
    boxes.queue(QMessageBox::No);
    pulsa(form.get(), Qt::Key_Escape);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Confirmación"_s);
    EXPECT_EQ(boxes.boxes()[0].text, rsCancelarCambios.text());
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Question);
    EXPECT_EQ(botones(boxes.boxes()[0]), (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No}));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edNombre->text(), u"Cambiada"_s);
    EXPECT_EQ(s.tbAgencias.value(u"V_NOM"_s).toString(), u"Cambiada"_s) << "the focused editor wrote its value";

    boxes.queue(QMessageBox::Yes);
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // Answering Yes undoes the edit in the table itself: it returns to browsing, with no pending
    // change and with the old name.
    EXPECT_EQ(s.tbAgencias.state(), MemTable::State::Browse);
    EXPECT_FALSE(s.tbAgencias.hasChanges());
    EXPECT_NE(s.tbAgencias.value(u"V_NOM"_s).toString(), u"Cambiada"_s);
    // Neither the plain close nor the cancelled edit may have called the server to save.
    EXPECT_FALSE(s.llamadas().contains(u"MantenimientosService.UpdateData"_s)) << s.llamadas().join(u',').toStdString();
}

TEST_F(TfEdBaseServerTest, AcceptSavesThroughTheServerAndAFailedSaveKeepsTheTypedValues)
{
    MessageBoxRecorder boxes;
    auto form = abre<TfEdAgenciaBase>(s.tbAgencias, TModoDatos::moInsercion);
    EXPECT_TRUE(form->pnCodigo()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), form->cdbeCodigo());
    // This code already exists on the server, with the name Norte, so the first save must fail as
    // a duplicate key.
    teclea(form->cdbeCodigo(), u"000002"_s);
    teclea(form->edNombre, u"Nueva"_s);
    pulsa(form.get(), Qt::Key_F12);

    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(boxes.boxes()[0].text, rsClaveDuplicada.text());
    EXPECT_TRUE(form->isVisible());
    // The refused record is open as Edit and no longer as Insert. The table's state alone
    // therefore does not tell whether the record was ever saved, and the key panel must not be
    // locked on that ground.
    EXPECT_EQ(s.tbAgencias.state(), MemTable::State::Edit);
    EXPECT_EQ(form->cdbeCodigo()->text(), u"000002"_s);
    EXPECT_EQ(form->edNombre->text(), u"Nueva"_s);
    EXPECT_TRUE(form->pnCodigo()->isEnabled()) << "a record never saved keeps its key editable";
    // The existing row keeps its name: the refused insertion did not overwrite it.
    EXPECT_EQ(s.nombreEnServidor(u"000002"_s), u"Norte"_s);

    teclea(form->cdbeCodigo(), u"000009"_s);
    pulsa(form.get(), Qt::Key_F12);
    // Still the one box from the first attempt, so the second save raised no error.
    EXPECT_EQ(boxes.boxes().size(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(s.nombreEnServidor(u"000009"_s), u"Nueva"_s);
    EXPECT_FALSE(s.tbAgencias.hasChanges());
    // Once saved, the record has its key locked like any other saved record.
    EXPECT_FALSE(form->pnCodigo()->isEnabled());
}

TEST_F(TfEdBaseServerTest, MovesAskBeforeLeavingAChangedRecord)
{
    MessageBoxRecorder boxes;
    auto form = abre<TfEdAgenciaBase>(s.tbAgencias, TModoDatos::moEdicion);
    // On the first record there is nowhere to go back to, so neither action moves or asks.
    form->botonBarra(u"bbtnPrimero"_s)->trigger();
    form->botonBarra(u"bbtnAnterior"_s)->trigger();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "no move before the first record";
    EXPECT_EQ(s.tbAgencias.recNo(), 1);

    teclea(form->edNombre, u"Primera"_s);
    // Cancel stops the move as well: the record stays current and the typed name stays in the
    // editor.
    boxes.queue(QMessageBox::Cancel);
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, rsAplicarCambios.text());
    EXPECT_EQ(botones(boxes.boxes()[0]), (QList<QMessageBox::StandardButton>{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}));
    EXPECT_EQ(s.tbAgencias.recNo(), 1);
    EXPECT_EQ(form->edNombre->text(), u"Primera"_s);

    // Yes saves first and moves afterwards, so the name lands on 000001 while the dialog goes on
    // to 000002 and has it open for editing.
    boxes.queue(QMessageBox::Yes);
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    EXPECT_EQ(s.nombreEnServidor(u"000001"_s), u"Primera"_s);
    EXPECT_EQ(s.tbAgencias.value(u"V_COD"_s).toString(), u"000002"_s);
    EXPECT_EQ(s.tbAgencias.state(), MemTable::State::Edit);
    EXPECT_EQ(form->Modo(), TModoDatos::moEdicion);
    EXPECT_EQ(form->focusWidget(), form->edNombre) << "the focus goes back to the editor";

    teclea(form->edNombre, u"Descartada"_s);
    // No drops the typed name and still moves. The server keeps Norte for 000002.
    boxes.queue(QMessageBox::No);
    form->botonBarra(u"bbtnUltimo"_s)->trigger();
    EXPECT_EQ(s.tbAgencias.value(u"V_COD"_s).toString(), u"000003"_s);
    EXPECT_EQ(s.nombreEnServidor(u"000002"_s), u"Norte"_s);
    // Now on the last of the three records. The count stays at 3, one box each for the Cancel, the
    // Yes and the No above.
    form->botonBarra(u"bbtnUltimo"_s)->trigger();
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    EXPECT_EQ(boxes.boxes().size(), 3) << "no question where no move can be made";
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
}

// The record moves are enabled only while a record lies their way, and follow the moves.
TEST_F(TfEdBaseServerTest, TheMovesAreEnabledOnlyWhileARecordLiesTheirWay)
{
    MessageBoxRecorder boxes;
    auto form = abre<TfEdAgenciaBase>(s.tbAgencias, TModoDatos::moEdicion);
    ASSERT_EQ(s.tbAgencias.recordCount(), 3);
    // Captures the pointer variable by reference, so it also works for the second dialog assigned
    // to it below. The names come in a fixed order, which lets the results be compared as lists.
    const auto habilitados = [&form] {
        QStringList out;
        for (const QString& b : {u"bbtnPrimero"_s, u"bbtnAnterior"_s, u"bbtnSiguiente"_s, u"bbtnUltimo"_s})
            if (form->botonBarra(b)->isEnabled())
                out.append(b);
        return out;
    };
    EXPECT_EQ(habilitados(), (QStringList{u"bbtnSiguiente"_s, u"bbtnUltimo"_s})) << "on the first record";
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    // On the second of three records there is one on each side, so all four moves are open.
    EXPECT_EQ(habilitados(), (QStringList{u"bbtnPrimero"_s, u"bbtnAnterior"_s, u"bbtnSiguiente"_s, u"bbtnUltimo"_s}));
    form->botonBarra(u"bbtnUltimo"_s)->trigger();
    EXPECT_EQ(habilitados(), (QStringList{u"bbtnPrimero"_s, u"bbtnAnterior"_s})) << "on the last record";
    EXPECT_TRUE(boxes.boxes().isEmpty());
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());

    // The filter leaves one record, which is first and last at once, so no move is possible.
    s.tbAgencias.setFilter(u"V_COD = '000002'"_s);
    s.tbAgencias.setFiltered(true);
    form = abre<TfEdAgenciaBase>(s.tbAgencias, TModoDatos::moEdicion);
    EXPECT_TRUE(habilitados().isEmpty()) << "a single record";
    pulsa(form.get(), Qt::Key_Escape);
    // Taken off again, since the filter belongs to the table and not to the dialog.
    s.tbAgencias.setFiltered(false);
}

// The menu's right decides the buttons when the login type is 0: mnSoloLectura was given SL and
// mnSinFila was given no right in this test, and both refuse writing. Login type 3 may write even
// through mnSinFila. Consultation mode overrides the right and also hides the buttons.
TEST_F(TfEdBaseTest, RightsAndModeDecideNewDeleteCopyAndAccept)
{
    addRight(u"mnSoloLectura"_s, u"SL"_s);
    const struct {
        int tipoLogin;
        const char* menu;
        TModoDatos modo;
        bool escritura;
        bool acepta;
    } casos[] = {
        {0, "mnAgencias", TModoDatos::moEdicion, true, true},
        {0, "mnSoloLectura", TModoDatos::moEdicion, false, false},
        {0, "mnSinFila", TModoDatos::moEdicion, false, false},
        {3, "mnSinFila", TModoDatos::moEdicion, true, true},
        // Read-only presentation: no right makes it accept.
        {0, "mnAgencias", TModoDatos::moConsulta, false, false},
    };
    fila(u"000001"_s, u"Centro"_s);
    tabla.open();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.menu);
        // Global session state, read by the dialog when it works out the rights. It is set before
        // the dialog is built and put back to 0 after the loop, so that later tests are not
        // affected.
        SesionActiva.TipoLogin = quint8(c.tipoLogin);
        std::unique_ptr<TfEdAgenciaBase> form(TfFormBase::Nuevo<TfEdAgenciaBase>());
        form->setNomMenu(QLatin1String(c.menu));
        form->dsDADataSource()->setTable(&tabla);
        form->setModo(c.modo);
        form->show();
        const bool consulta = c.modo == TModoDatos::moConsulta;
        for (const char* b : {"bbtnNuevo", "bbtnBorrar", "bbtnCopiar"}) {
            // Qt reports a hidden action disabled.
            EXPECT_EQ(form->botonBarra(QLatin1String(b))->isEnabled(), c.escritura && !consulta) << b;
            // A missing right only disables the buttons, while consultation hides them, so the two
            // cases are told apart by visibility.
            EXPECT_EQ(form->botonBarra(QLatin1String(b))->isVisible(), !consulta) << b;
        }
        EXPECT_EQ(form->bAcepta()->isEnabled(), c.acepta);
        EXPECT_EQ(form->barBotones()->isHidden(), consulta);
        // Only the mode makes the editor read-only. Without the write right the text can still be
        // typed, but not accepted.
        EXPECT_EQ(form->edNombre->isReadOnly(), consulta);
        form->close();
    }
    SesionActiva.TipoLogin = 0;
}

TEST_F(TfEdBaseTest, F12WithAcceptDisabledDoesNothing)
{
    addRight(u"mnSoloLectura"_s, u"SL"_s);
    fila(u"000001"_s, u"Centro"_s);
    tabla.open();
    MessageBoxRecorder boxes;
    std::unique_ptr<TfEdAgenciaBase> form(TfFormBase::Nuevo<TfEdAgenciaBase>());
    form->setNomMenu(u"mnSoloLectura"_s);
    form->dsDADataSource()->setTable(&tabla);
    form->setModo(TModoDatos::moEdicion);
    // The row is put in edit before the dialog opens, so the typing below really changes an open
    // record.
    tabla.edit();
    form->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_FALSE(form->bAcepta()->isEnabled());
    // The editor takes the text although accepting is disabled, which is what makes F12 worth
    // testing here.
    teclea(form->edNombre, u"Otra"_s);
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(adapter->sent.isEmpty());
    // Esc closes without asking: nothing could be saved.
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // The typed name is gone from the table too, not just from the closed dialog.
    EXPECT_EQ(tabla.value(u"V_NOM"_s).toString(), u"Centro"_s);
}

TEST_F(TfEdBaseTest, DeletingSendsTheDeletionAndAFailedOneKeepsTheDialogOnTheRecord)
{
    fila(u"000001"_s, u"Centro"_s);
    fila(u"000002"_s, u"Norte"_s);
    tabla.open();
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto form = abre<TfEdAgenciaBase>(tabla, TModoDatos::moEdicion);

    // Must be set before the button is pressed. It affects the next deletion only, so the second
    // attempt below goes through.
    adapter->failNext(dataset::ChangeType::Delete, u"The row is referenced"_s);
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    // The first box is the question, answered Yes by default, and the second reports the refusal.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[0].text, rsEliminarRegistro.text());
    EXPECT_EQ(boxes.boxes()[1].title, u"Error"_s);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(tabla.recordCount(), 2);
    EXPECT_FALSE(tabla.hasChanges()) << "the refused deletion is not left waiting";
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), u"000001"_s);
    // The row is back in the table, current and open for editing, so the user can go on as before
    // the attempt.
    EXPECT_EQ(tabla.state(), MemTable::State::Edit);
    EXPECT_EQ(adapter->server().recordCount(), 2);

    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(adapter->server().recordCount(), 1);
    // After a successful deletion the dialog moves to a remaining record instead of closing, as
    // long as there is one.
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), u"000002"_s);
    EXPECT_EQ(form->Modo(), TModoDatos::moEdicion);

    // A never-saved record is only dropped.
    const qsizetype sent = adapter->sent.size();
    form->botonBarra(u"bbtnNuevo"_s)->trigger();
    EXPECT_EQ(tabla.state(), MemTable::State::Insert);
    EXPECT_TRUE(form->pnCodigo()->isEnabled());
    // The new record never reached the server, so deleting it sends nothing. The count returns to
    // 1, the row of 000002.
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_EQ(adapter->sent.size(), sent);
    EXPECT_EQ(tabla.recordCount(), 1);

    // The last row: the dialog closes with OK.
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(adapter->server().recordCount(), 0);
}

TEST_F(TfEdBaseTest, ConsultationBrowsesWithoutEditingOrAsking)
{
    fila(u"000001"_s, u"Centro"_s);
    fila(u"000002"_s, u"Norte"_s);
    tabla.open();
    MessageBoxRecorder boxes;
    auto form = abre<TfEdAgenciaBase>(tabla, TModoDatos::moConsulta);
    EXPECT_TRUE(form->edNombre->isReadOnly());
    EXPECT_FALSE(form->botonBarra(u"bbtnNuevo"_s)->isVisible());
    // Moving in consultation must not open the next record for editing: the table stays in Browse.
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    EXPECT_EQ(tabla.value(u"V_COD"_s).toString(), u"000002"_s);
    EXPECT_EQ(tabla.state(), MemTable::State::Browse);
    EXPECT_EQ(form->Modo(), TModoDatos::moConsulta);
    // Accept is disabled in this mode, so F12 leaves the dialog open and Esc has to close it.
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_TRUE(form->isVisible());
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(TfEdBaseTest, TheKeyHelpOfTheCodeAndTheButtons)
{
    std::unique_ptr<TfEdAgenciaBase> form(TfFormBase::Nuevo<TfEdAgenciaBase>());
    // The help depends on the control asked about. The dialog needs neither a table nor to be
    // shown for this.
    EXPECT_EQ(form->AyudaTeclado(form->cdbeCodigo()), rsgTeclasEdBase.text());
    EXPECT_EQ(form->AyudaTeclado(form->bAcepta()), u"[Intro] Aceptar, [Esc] Cancelar"_s);
    EXPECT_EQ(form->AyudaTeclado(form->bCancela()), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
    EXPECT_EQ(form->barras()->objectName(), u"barmngEdBase"_s);
    EXPECT_EQ(form->dsDADataSource()->objectName(), u"dsDADataSource"_s);
}

namespace {

// A branch dialog with the branch's contacts as a detail table keyed by the code.
class TfEdAgenciaContactos : public TfEdAgenciaBase {
public:
    // The contacts table is not owned. The pointer is stored only after the base constructor has
    // run, so RegistraDetalles() can use it only once the dialog is fully built.
    explicit TfEdAgenciaContactos(MemTable* contactos, QWidget* parent = nullptr) : TfEdAgenciaBase(parent), m_contactos(contactos) {}

protected:
    void RegistraDetalles() override
    {
        TfEdAgenciaBase::RegistraDetalles();
        // Pairs the detail's V_COD_AGE with the V_COD of the current branch. The value is read
        // when this runs, so the details follow a move only if they are registered again for the
        // new record.
        AnadeDetalle(m_contactos, {u"V_COD_AGE"_s}, {tabla()->value(u"V_COD"_s)});
    }

private:
    MemTable* m_contactos;
};

} // namespace

TEST_F(TfEdBaseTest, DetailTablesFollowTheRecordAndCopyTakesThemAlong)
{
    fila(u"000001"_s, u"Centro"_s);
    fila(u"000002"_s, u"Norte"_s);
    tabla.open();
    const auto campos = dataset::FieldDefParser::parse(u"I_ID i K; V_COD_AGE t6; V_NOM t40"_s);
    TestTableAdapter contactosServidor(u"MantenimientosService"_s, u"AGE_CONTACTOS"_s, campos);
    contactosServidor.addServerRow({{u"I_ID"_s, 1}, {u"V_COD_AGE"_s, u"000001"_s}, {u"V_NOM"_s, u"Ana"_s}});
    contactosServidor.addServerRow({{u"I_ID"_s, 2}, {u"V_COD_AGE"_s, u"000002"_s}, {u"V_NOM"_s, u"Luis"_s}});
    MemTable contactos;
    contactos.setFields(campos);
    contactos.setFetcher(&contactosServidor);

    MessageBoxRecorder boxes(QMessageBox::Yes);
    // The contacts table is passed on to the dialog's constructor.
    std::unique_ptr<TfEdAgenciaContactos> form(TfFormBase::Nuevo<TfEdAgenciaContactos>(&contactos));
    form->setNomMenu(u"mnAgencias"_s);
    form->dsDADataSource()->setTable(&tabla);
    form->setModo(TModoDatos::moEdicion);
    tabla.edit();
    form->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A server detail table is fetched again with the key as its parameter.
    EXPECT_EQ(contactos.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), u"000001"_s);
    // One fetch for opening the dialog and one more for the move below, so nothing is fetched
    // twice for the same record.
    EXPECT_EQ(contactosServidor.fetches, 1);
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    EXPECT_EQ(contactos.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), u"000002"_s);
    EXPECT_EQ(contactosServidor.fetches, 2);

    // A cached one is filtered in memory instead.
    const QList<MemTable*> locales = TablasLocalesMantenimientos;
    // Being in this global list is what marks a table as cached. The dialog then leaves its rows
    // alone and sets a filter.
    TablasLocalesMantenimientos = {&contactos};
    form->botonBarra(u"bbtnPrimero"_s)->trigger();
    // The move back to 000001 adds no fetch: the count stays at 2.
    EXPECT_EQ(contactosServidor.fetches, 2);
    EXPECT_TRUE(contactos.isFiltered());
    // The filter also lets through rows whose branch code is blank. Of the two contacts only Ana,
    // of branch 000001, matches.
    EXPECT_EQ(contactos.filter(), u"(V_COD_AGE = '000001' or V_COD_AGE = ' ')"_s);
    EXPECT_EQ(contactos.recordCount(), 1);

    // Cleared so that the count below covers the copy alone.
    boxes.clear();
    form->botonBarra(u"bbtnCopiar"_s)->trigger();
    // Put back before the next assertion, which may leave the test early and would otherwise leave
    // the global list pointing at a local table.
    TablasLocalesMantenimientos = locales;
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, u"¿Desea copiar también las tablas de detalle?"_s);
    EXPECT_EQ(form->Modo(), TModoDatos::moCopia);
    EXPECT_EQ(tabla.state(), MemTable::State::Insert);
    EXPECT_EQ(tabla.value(u"V_NOM"_s).toString(), u"Centro"_s);
    EXPECT_TRUE(tabla.value(u"V_COD"_s).toString().isEmpty()) << "the key is typed anew";
    EXPECT_TRUE(form->pnCodigo()->isEnabled());
    EXPECT_FALSE(form->HayCambios()) << "the copy is the starting point";
    boxes.queue(QMessageBox::Yes);
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // Closing drops the copy that was never saved, so the two original branches remain.
    EXPECT_EQ(tabla.recordCount(), 2);
}

TEST_F(TfEdBaseServerTest, DeletingARecordAlreadyGoneIsNotReportedAsDone)
{
    // A second table on the same server data, limited by its parameter to branch 000003. It holds
    // its own copy of the row and does not notice a deletion made through the other table.
    MemTable una;
    una.setLogicalName(u"AGENCIAS"_s);
    una.setFields(s.tbAgencias.declaredFields());
    una.setFetcher(&s.mantenimientos->rdaMantenimientos);
    una.setParam(u"V_COD"_s, u"000003"_s);
    una.open();
    ASSERT_EQ(una.recordCount(), 1);
    // Another user deletes it first.
    ASSERT_TRUE(s.tbAgencias.locate(u"V_COD"_s, u"000003"_s));
    s.tbAgencias.deleteRecord();
    // Sends the deletion to the server. Until then it would be only a pending change in the first
    // table.
    ASSERT_TRUE(GrabaTabla(s.tbAgencias));

    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto form = abre<TfEdAgenciaBase>(una, TModoDatos::moEdicion);
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    // First the question, then the notice that the record no longer exists.
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(boxes.boxes()[1].text, rsDeleteNoExiste.text());
    EXPECT_TRUE(una.isEmpty()) << "refreshed from the server";
    EXPECT_FALSE(form->isVisible());
    // Deleting the last row normally closes the dialog with Accepted. Here the table is empty as
    // well, but the result must tell the opener that this dialog changed nothing.
    EXPECT_EQ(form->result(), QDialog::Rejected) << "the dialog deleted nothing";
}
