/*
 * Drives the list of a pickup's documents and its edit dialog against a demo server, checking what
 * they show, store, delete and enable. A test arms a step with alMostrarse and then opens the
 * window. The step acts on the window while it shows and copies what it sees into locals, which
 * are compared once the opening call returns. Steps nest: the list's step arms one for the dialog
 * before pressing New. The openings of one test share a document table that keeps its rows while
 * the pickup stays the same, so checks of stored data close it first.
 */
#include "pickups/windows/TfManRecDocDig.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/windows/TfEdRecDocDig.h"
#include "pickups/form/DocumentosRecogida.h"

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "base/appGlobales.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/PulsaBotones.h"
#include "tests/support/SesionActivaGuard.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The seed below does not create this pickup: it and its two documents, ending in 101 and 102,
// come with the demo server's own data, and the tests compare against them literally.
const QString kRecogida = u"R000000001"_s;
const QString kOtra = u"R000000002"_s;

// A second pickup of the demo branch with a document of its own, beside the demo pickup's two.
const QString kSemilla = u"row\tRECOGIDAS\tV_COD=R000000002\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_COD_AGE_SOL=000001\t"
                         "B_VALIDADA=1\tV_COD_CLI=00001\n"
                         "row\tREC_DOC_DIG\tV_COD_REC=R000000002\tV_DOC_DIG=DOCUMENTO-OTRA\n"_s;

// The documents of the demo's pickups on the demo server, opened from a window of the pickups'
// menu entry with the profile right given.
class TfManRecDocDigTest : public ::testing::Test {
protected:
    // The list takes its menu name and caption from the window that opens it, so origen gets both
    // here. The profile table starts open and empty; a test states its right through derecho
    // before it opens anything.
    void SetUp() override
    {
        // A failed login ends the set-up here and skips the test body, but TearDown still runs.
        ASSERT_TRUE(s.loggedIn);
        origen.setNomMenu(u"bbtnRecogidas"_s);
        origen.setCaptionMenu(u"Recogidas"_s);
        DataModules::openLocal(s.d->client.tbPerfiles);
        TfFormBase::setTablaPerfiles(&s.d->client.tbPerfiles);
    }
    // The table registered in TfFormBase belongs to this fixture's data modules, which are
    // destroyed right after this, so the static pointer must be cleared before then.
    void TearDown() override { TfFormBase::setTablaPerfiles(nullptr); }

    // Gives the menu entry one right, replacing that of an earlier call, so a test can go through
    // several. An empty tipo inserts no row, which stands for a user without any right on the
    // entry.
    void derecho(const QString& tipo)
    {
        // The same table object that SetUp registered, refilled in place, so TfFormBase needs no
        // new pointer.
        dataset::MemTable& perfiles = s.d->client.tbPerfiles;
        perfiles.close();
        DataModules::openLocal(perfiles);
        if (!tipo.isEmpty())
            perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnRecogidas"_s}, {u"V_TIPO"_s, tipo}}}, true);
    }

    // The one table behind the list, the dialog and the checks. Its state outlives a closed list,
    // so what one opening leaves in it is what the next one finds.
    dataset::MemTable& documentos() { return s.d->mantenimientos.tbRecDocDig; }

    // Opens the list on the pickup and runs paso on it while it shows.
    std::optional<int> abre(const QString& codigo, std::function<void(TfManRecDocDig&)> paso)
    {
        // Armed before the opening, because the next call returns only after the list has closed.
        // The locals that paso captures by reference can therefore be read as soon as abre
        // returns.
        alMostrarse<TfManRecDocDig>(std::move(paso));
        return AbreDocumentosRecogida(origen, documentos(), codigo);
    }

    // The documents of the pickup as the server has them now.
    QStringList enServidor(const QString& codigo)
    {
        // Without the close, a list opened again on the same pickup would show the rows already in
        // memory, and a save or delete that did not reach the server would go unnoticed.
        documentos().close();
        QStringList filas;
        abre(codigo, [&](TfManRecDocDig& f) { filas = filasDe(f); });
        return filas;
    }

    // Reads through the grid and not the table, so a filtered or missing row shows up in the
    // result.
    static QStringList filasDe(TfManRecDocDig& f)
    {
        QStringList filas;
        widgets::GridTableView& vista = *f.grdManBaseDatosVista();
        for (int i = 0; i < vista.rowCount(); ++i)
            filas.append(vista.cellValue(i, vista.columnByField(u"V_DOC_DIG"_s)).toString());
        // Sorted so that the comparison does not depend on the row order. Expected lists must be
        // written sorted too: digits come before letters, so "000001000000000102" stands before
        // "DOC-NUEVO-1".
        filas.sort();
        return filas;
    }

    // Types into the document field and leaves it, as the focus moving on does.
    static void teclea(TfEdRecDocDig& e, const QString& texto)
    {
        // An empty texto presses no key but is still committed, which is how the case of the
        // missing document is played.
        QTest::keyClicks(e.cdbeDocDig, texto);
        e.cdbeDocDig->commitTyped();
    }

    static void elige(TfManRecDocDig& f, const QString& documento)
    {
        // Puts the table's cursor on the document, the row that Delete then acts on. A failed
        // ASSERT returns from this helper alone; the calling step goes on.
        ASSERT_TRUE(f.tabla()->locate(u"V_DOC_DIG"_s, core::Variant(documento))) << documento.toStdString();
    }

    // Members are built in this order and destroyed in reverse. Declared first, the guard takes
    // the session before the demo server is set up and gives it back after the server is gone.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer s{kSemilla};
    // Declared after the server, so the registrations are withdrawn while the data modules still
    // exist.
    core::Registrations registros = RegistraRecogidas();
    TfFormBase origen;
};

// Counts the logged server calls whose method name starts with GetData. The total grows over a
// test, so callers compare a count taken before an action with one taken after it.
int lecturas(const testsupport::OnDemoServer& s)
{
    int n = 0;
    for (const auto& e : s.server->callLog())
        if (e.method.startsWith(u"GetData"))
            ++n;
    return n;
}

} // namespace

TEST_F(TfManRecDocDigTest, TheListShowsTheDocumentsOfThePickupItIsOpenedOn)
{
    derecho(u"LE"_s);
    // The order of the cases matters, since they share the table. The first opening fetches, the
    // second finds the same pickup loaded and does not, the third moves to the other pickup, and
    // the fourth must fetch again because the table holds one pickup at a time.
    const struct {
        QString codigo;
        QStringList filas;
        bool lee;
    } cases[] = {
        {kRecogida, {u"000001000000000101"_s, u"000001000000000102"_s}, true},
        {kRecogida, {u"000001000000000101"_s, u"000001000000000102"_s}, false},
        {kOtra, {u"DOCUMENTO-OTRA"_s}, true},
        {kRecogida, {u"000001000000000101"_s, u"000001000000000102"_s}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigo.toStdString());
        const int antes = lecturas(s);
        QStringList filas, campos;
        QString parametro, nomMenu, captionMenu;
        // Starts as the opposite of what is expected, so the check also fails if the step did not
        // run.
        bool agrupacion = true;
        abre(c.codigo, [&](TfManRecDocDig& f) {
            filas = filasDe(f);
            for (const widgets::GridColumn* col : f.grdManBaseDatosVista()->columns())
                if (col->isVisible())
                    campos.append(col->fieldName());
            // A parameter that was not set gives an empty string here, which then differs from the
            // pickup's code.
            parametro = f.tabla()->param(u"V_COD_REC"_s).value_or(core::Variant()).toString();
            agrupacion = f.grdManBaseDatosVista()->groupByBoxVisible();
            nomMenu = f.NomMenu();
            captionMenu = f.CaptionMenu();
        });
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(campos, QStringList{u"V_DOC_DIG"_s});
        EXPECT_EQ(parametro, c.codigo);
        EXPECT_FALSE(agrupacion) << "no group box";
        EXPECT_EQ(nomMenu, u"bbtnRecogidas"_s);
        EXPECT_EQ(captionMenu, u"Recogidas"_s);
        // Both sides are booleans: a missing fetch fails the cases that need one, and a needless
        // fetch fails the second case.
        EXPECT_EQ(lecturas(s) > antes, c.lee) << "the table is fetched again only for another pickup";
    }
    // No step is armed for this call, as no window may open; nullopt tells "not opened" apart from
    // any result of a closed list.
    EXPECT_EQ(AbreDocumentosRecogida(origen, documentos(), QString()), std::nullopt) << "no pickup, no list";
}

TEST_F(TfManRecDocDigTest, NewStoresTheTypedDocumentAndDeleteRemovesItFromTheServer)
{
    derecho(u"LE"_s);
    QString codigoMostrado;
    bool codigoSoloLectura = false;
    bool enfocado = false;
    // Recorded over the whole save; its texts are read before the loop below sets up recorders of
    // its own.
    MessageBoxRecorder alGrabar;
    abre(kRecogida, [&](TfManRecDocDig& f) {
        // Armed inside the list's step and before New is pressed, because the press does not come
        // back until the dialog is closed.
        alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) {
            codigoMostrado = e.cdbeCodRec->text();
            codigoSoloLectura = e.cdbeCodRec->isReadOnly();
            // The field the keyboard goes to once the dialog is active (the offscreen platform
            // leaves the list active under it).
            enfocado = e.focusWidget() == e.cdbeDocDig;
            teclea(e, u"DOC-NUEVO-1"_s);
            e.bAcepta()->click();
            EXPECT_FALSE(e.isVisible()) << "saved and closed";
        });
        f.pulsa(u"bbtnNuevo"_s);
    });
    EXPECT_EQ(alGrabar.texts(), QStringList()) << "saved without a message";
    EXPECT_EQ(codigoMostrado, kRecogida);
    EXPECT_TRUE(codigoSoloLectura);
    EXPECT_TRUE(enfocado) << "the document field takes the focus";
    EXPECT_EQ(enServidor(kRecogida), (QStringList{u"000001000000000101"_s, u"000001000000000102"_s, u"DOC-NUEVO-1"_s}));
    // The new row must carry the code of the pickup the list was opened on, so it may not turn up
    // under the other one.
    EXPECT_EQ(enServidor(kOtra), QStringList{u"DOCUMENTO-OTRA"_s}) << "the other pickup keeps its own";

    // No answers No, Yes deletes.
    for (const auto respuesta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(respuesta == QMessageBox::Yes ? "Yes" : "No");
        // Answers the confirmation with the button of this round. No has to come first, since Yes
        // removes the document that both rounds look for.
        MessageBoxRecorder cajas(respuesta);
        // In the second round the table is already on this pickup, so the close makes the list
        // start from rows read from the server.
        documentos().close();
        abre(kRecogida, [&](TfManRecDocDig& f) {
            elige(f, u"DOC-NUEVO-1"_s);
            f.pulsa(u"bbtnBorrar"_s);
        });
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Confirmación"_s);
        EXPECT_EQ(cajas.boxes()[0].text, u"¿Desea eliminar el registro activo?"_s);
        const QStringList quedan = enServidor(kRecogida);
        // Compares two booleans: the document must remain after No and be gone after Yes. The size
        // on the next check, 3 or 2, shows that no other row went with it.
        EXPECT_EQ(quedan.contains(u"DOC-NUEVO-1"_s), respuesta == QMessageBox::No) << quedan.join(u' ').toStdString();
        EXPECT_EQ(quedan.size(), respuesta == QMessageBox::No ? 3 : 2);
    }
}

TEST_F(TfManRecDocDigTest, TheDocumentIsBoundedToEighteenCharactersAndRequired)
{
    derecho(u"LE"_s);
    MessageBoxRecorder cajas;
    abre(kRecogida, [&](TfManRecDocDig& f) {
        alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) {
            EXPECT_EQ(e.cdbeDocDig->maxLength(), 18);
            // 26 letters are typed and the field keeps the first 18, A to R. The stored document
            // is compared further down, so the cut text is also what reaches the server.
            teclea(e, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s);
            EXPECT_EQ(e.cdbeDocDig->text(), u"ABCDEFGHIJKLMNOPQR"_s);
            e.bAcepta()->click();
        });
        f.pulsa(u"bbtnNuevo"_s);
        // An empty document is refused before anything is sent, the dialog left open.
        alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) {
            e.bAcepta()->click();
            EXPECT_TRUE(e.isVisible());
            // The refused dialog is still open, so it has to be closed before New can return
            // control to the list's step.
            e.bCancela()->click();
        });
        f.pulsa(u"bbtnNuevo"_s);
    });
    EXPECT_EQ(enServidor(kRecogida), (QStringList{u"000001000000000101"_s, u"000001000000000102"_s, u"ABCDEFGHIJKLMNOPQR"_s}));
    ASSERT_FALSE(cajas.boxes().isEmpty());
    // The first box of the whole test is the one about the empty field, which also proves that
    // saving the 18 characters raised no message before it.
    EXPECT_EQ(cajas.boxes()[0].text, u"El campo 'Documento de digitalización' debe tener un valor"_s);
}

TEST_F(TfManRecDocDigTest, OnlyTheRightToWriteEnablesNewDeleteAndAccept)
{
    // Write right, the other right, and no profile row for the menu entry at all.
    for (const QString& tipo : {u"LE"_s, u"SL"_s, QString()}) {
        SCOPED_TRACE(tipo.toStdString());
        derecho(tipo);
        bool nuevo = false, borrar = false;
        abre(kRecogida, [&](TfManRecDocDig& f) {
            nuevo = f.boton(u"bbtnNuevo"_s)->isEnabled();
            borrar = f.boton(u"bbtnBorrar"_s)->isEnabled();
        });
        EXPECT_EQ(nuevo, tipo == u"LE");
        EXPECT_EQ(borrar, tipo == u"LE");

        // Without the write right New is disabled and the list offers no way to the dialog, so the
        // dialog is built by hand as an insertion: menu entry, table, a new row, then the mode.
        std::unique_ptr<TfEdRecDocDig> edicion(TfFormBase::Nuevo<TfEdRecDocDig>());
        edicion->setNomMenu(u"bbtnRecogidas"_s);
        edicion->dsDADataSource()->setTable(&documentos());
        // Needs an open table, which the list opened just above has left behind.
        documentos().append();
        edicion->setModo(TModoDatos::moInsercion);
        // Starts true, so the cases without the right fail unless the step really read a disabled
        // button.
        bool aceptar = true;
        alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) { aceptar = e.bAcepta()->isEnabled(); });
        edicion->exec();
        EXPECT_EQ(aceptar, tipo == u"LE");
        EXPECT_EQ(documentos().state(), dataset::MemTable::State::Browse) << "the cancel drops the new row";
    }
}

TEST_F(TfManRecDocDigTest, ADocumentIsAddedOrDeletedButNeverEditedCopiedOrPrinted)
{
    derecho(u"LE"_s);
    QStringList visibles;
    QStringList abiertas;
    abre(kRecogida, [&](TfManRecDocDig& f) {
        // Looks at visibility and not at whether the button is enabled: the commands that do not
        // apply are hidden, not merely greyed.
        for (const char* nombre : {"bbtnNuevo", "bbtnEditar", "bbtnBorrar", "bbtnCopiar", "bbtnImprimir"})
            if (f.boton(QLatin1String(nombre))->isVisible())
                visibles.append(QLatin1String(nombre));
        // A double click or Enter on a row would edit it: nothing opens.
        abiertas = testsupport::PulsaYMira(f, u"bbtnEditar"_s, [](const QWidget* w) { return qobject_cast<const TfManRecDocDig*>(w); });
        f.grdManBaseDatosCellDblClick();
        // An edit dialog opened by the double click would be the active modal window in place of
        // the list.
        EXPECT_EQ(QApplication::activeModalWidget(), &f);
    });
    EXPECT_EQ(visibles, (QStringList{u"bbtnNuevo"_s, u"bbtnBorrar"_s}));
    EXPECT_TRUE(abiertas.isEmpty()) << abiertas.join(u' ').toStdString();

    QStringList barras;
    abre(kRecogida, [&](TfManRecDocDig& f) {
        alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) {
            // Gathers visible bars and visible actions alike, so a bar left showing without
            // buttons fails as well as a stray button does.
            for (QToolBar* b : e.findChildren<QToolBar*>()) {
                if (b->isVisible())
                    barras.append(b->objectName());
                for (QAction* a : b->actions())
                    if (a->isVisible())
                        barras.append(a->objectName());
            }
        });
        f.pulsa(u"bbtnNuevo"_s);
    });
    EXPECT_TRUE(barras.isEmpty()) << "neither \"Principal\" nor \"Desplazamiento\": " << barras.join(u' ').toStdString();
}

TEST_F(TfManRecDocDigTest, TheCaptionsLabelsAndKeyHelpAreTheSystems)
{
    derecho(u"LE"_s);
    // Gathered as name and text pairs in the order they are met and compared in one go, so a
    // dialog that did not open shows as missing pairs.
    QList<std::pair<QString, QString>> vistos;
    abre(kRecogida, [&](TfManRecDocDig& f) {
        vistos.append({u"list"_s, f.windowTitle()});
        vistos.append({u"column"_s, f.grdManBaseDatosVista()->columnByField(u"V_DOC_DIG"_s)->caption()});
        alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) {
            vistos.append({u"edit form"_s, e.windowTitle()});
            for (widgets::TextEdit* campo : {e.cdbeCodRec, e.cdbeDocDig}) {
                // Finds the label through the form layout, as the user sees it beside the field.
                // The cast requires the field's parent to use a QFormLayout; a field without a
                // label gives an empty text and fails the comparison.
                auto* etiqueta = qobject_cast<QLabel*>(
                    static_cast<QFormLayout*>(campo->parentWidget()->layout())->labelForField(campo));
                vistos.append({campo->objectName(), etiqueta ? etiqueta->text() : QString()});
            }
            vistos.append({u"document key help"_s, e.AyudaTeclado(e.cdbeDocDig)});
        });
        f.pulsa(u"bbtnNuevo"_s);
    });
    const QList<std::pair<QString, QString>> esperados = {
        {u"list"_s, u"Documentos de digitalización"_s},
        {u"column"_s, u"Documento de digitalización"_s},
        {u"edit form"_s, u"Asociar documento de digitalización"_s},
        {u"cdbeCodRec"_s, u"Recogida"_s},
        {u"cdbeDocDig"_s, u"Documento de digitalización"_s},
        {u"document key help"_s, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
    };
    EXPECT_EQ(vistos, esperados);
}

namespace {

// What a list shows of itself: a press that changes none of it, opens nothing and shows no
// message did nothing.
struct EstadoLista {
    bool visible;
    // The cursor's position, which is what the first, previous, next and last buttons change.
    int fila;
    int filas;
    bool agrupacion;
    bool seleccionMultiple;
    bool anchoAutomatico;
    QString filtro;
    int ancho;
    // Lets a press that merely fetches the same rows again count as a change.
    int lecturas;
    // Collapsing and expanding leave the other fields alone when the grouping itself stays, so the
    // open groups are counted separately.
    int gruposAbiertos;
    // The defaulted comparison covers all fields, so a field added here takes part without further
    // code.
    bool operator==(const EstadoLista&) const = default;
};

// Sums the expanded top-level groups over the grid views found in the window. With the two demo
// documents grouped by their own value there are two groups: 2 when expanded, 0 when collapsed.
int gruposAbiertos(TfManRecDocDig& f)
{
    int n = 0;
    for (const widgets::GridTableView* vista : f.findChildren<widgets::GridTableView*>())
        for (const int g : vista->model()->topGroups())
            n += vista->isExpanded(g) ? 1 : 0;
    return n;
}

// Filled by position, so the values must keep the order of the struct's fields; two neighbours of
// the same type could change places without a compile error.
EstadoLista estadoDe(TfManRecDocDig& f, const testsupport::OnDemoServer& s)
{
    widgets::GridTableView& v = *f.grdManBaseDatosVista();
    return {f.isVisible(),        f.tabla()->recNo(),    v.rowCount(), v.groupByBoxVisible(),
            v.multiSelect(),      v.columnAutoWidth(),   v.filterText(), v.columnByField(u"V_DOC_DIG"_s)->width(),
            lecturas(s),          gruposAbiertos(f)};
}

} // namespace

TEST_F(TfManRecDocDigTest, EveryEnabledButtonOfTheListAndItsEditFormDoesSomething)
{
    derecho(u"LE"_s);
    // The state a button needs to show what it does; the cursor on the first row otherwise.
    using Vista = widgets::GridTableView;
    // Collapse shows an effect only on open groups and Expand only on closed ones, so the caller
    // picks the state opposite to what the button does.
    const auto agrupada = [](Vista& v, bool abierta) {
        v.groupBy(v.columnByField(u"V_DOC_DIG"_s));
        abierta ? v.expandAll() : v.collapseAll();
    };
    // Buttons that would change nothing on a freshly opened list. First and Previous, for example,
    // need the cursor away from the first row, and clearing filters needs a filter to clear. A
    // button without an entry is pressed as the list stands.
    const QHash<QString, std::function<void(TfManRecDocDig&)>> preparaciones = {
        {u"bbtnPrimero"_s, [](TfManRecDocDig& f) { f.tabla()->last(); }},
        {u"bbtnAnterior"_s, [](TfManRecDocDig& f) { f.tabla()->last(); }},
        {u"bbtnBorraFiltros"_s,
         [](TfManRecDocDig& f) {
             Vista& v = *f.grdManBaseDatosVista();
             v.setColumnFilter(v.columnByField(u"V_DOC_DIG"_s), dataset::GridFilterCondition::Operator::Equal, u"000001000000000101"_s);
         }},
        {u"bbtnColapsar"_s, [agrupada](TfManRecDocDig& f) { agrupada(*f.grdManBaseDatosVista(), true); }},
        {u"bbtnExpandir"_s, [agrupada](TfManRecDocDig& f) { agrupada(*f.grdManBaseDatosVista(), false); }},
        {u"bbtnAjustarAncAdec"_s, [](TfManRecDocDig& f) { f.grdManBaseDatosVista()->columnByField(u"V_DOC_DIG"_s)->setWidth(5); }},
    };
    // The grid menu's entries are pressed as a user reaches them: with the menu opened.
    const QStringList delMenuRejilla = {u"bbtnAgrupar"_s, u"bbtnColapsar"_s, u"bbtnExpandir"_s, u"bbtnSelMultiple"_s,
                                        u"bbtnAutoajustar"_s, u"bbtnAjustarAncAdec"_s};
    // Enabled on the first row of the unfiltered list, or once its state is prepared (the moves
    // back and clearing the filters act only then).
    QStringList pulsables;
    abre(kRecogida, [&](TfManRecDocDig& f) {
        // A prepared button is taken even if it is disabled now; the loop below checks that it is
        // enabled once its state is set.
        for (QAction* a : f.barmngManBase()->commandActions())
            if (a->isVisible() && (a->isEnabled() || preparaciones.contains(a->objectName())))
                pulsables.append(a->objectName());
    });
    EXPECT_EQ(pulsables, (QStringList{u"bbtnNuevo"_s, u"bbtnBorrar"_s, u"bbtnRefrescar"_s, u"bbtnFiltroAv"_s, u"bbtnBorraFiltros"_s,
                                      u"bbtnExpExcel"_s, u"bbtnExpHtml"_s, u"bbtnExpTexto"_s, u"bbtnExpXML"_s, u"bbtnAgrupar"_s,
                                      u"bbtnColapsar"_s, u"bbtnExpandir"_s, u"bbtnSelMultiple"_s, u"bbtnAutoajustar"_s,
                                      u"bbtnAjustarAncAdec"_s, u"bbtnPrimero"_s, u"bbtnAnterior"_s, u"bbtnSiguiente"_s,
                                      u"bbtnUltimo"_s, u"bbtnCerrar"_s}));
    // The names are gathered first and the list is opened anew for each button, so closing it or
    // opening a dialog does not disturb the next press.
    for (const QString& boton : std::as_const(pulsables)) {
        SCOPED_TRACE(boton.toStdString());
        abre(kRecogida, [&](TfManRecDocDig& f) {
            // The table outlives the list, so the cursor may still be where the previous button
            // left it.
            f.tabla()->first();
            // For a button without an entry, value gives an empty std::function, which tests as
            // false.
            if (const auto prepara = preparaciones.value(boton))
                prepara(f);
            if (delMenuRejilla.contains(boton))
                f.barpumRejillaPopup();
            EXPECT_TRUE(f.boton(boton)->isEnabled());
            // Taken after the preparation and the menu, so that their own changes are not credited
            // to the button.
            const EstadoLista antes = estadoDe(f, s);
            const QStringList visto = testsupport::PulsaYMira(
                f, boton, [](const QWidget* w) { return qobject_cast<const TfManRecDocDig*>(w) != nullptr; });
            // Either is enough: Close changes the visible flag, while a command that opens a
            // window or asks something may leave the list's state as it was.
            EXPECT_TRUE(!visto.isEmpty() || !(estadoDe(f, s) == antes)) << "neither a change, a window nor a message";
        });
    }

    // The edit form shows Accept and Cancel alone; each closes it, Accept after saving, or says
    // why it cannot.
    const struct {
        const char* boton;
        const char* documento;
        bool abierta;
        // Each message is written as "title: text", the form in which the recorded boxes are put
        // together below.
        QStringList mensajes;
    } casos[] = {
        {"bAcepta", "DOC-BOTON", false, {}},
        {"bAcepta", "", true, {u"Error: El campo 'Documento de digitalización' debe tener un valor"_s}},
        {"bCancela", "DOC-CANCELADO", false, {u"Confirmación: Se van a cancelar los cambios realizados. ¿Desea continuar?"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.boton) + " " + c.documento);
        QStringList botones, visto;
        bool abierta = true;
        // Yes lets the question of the Cancel case go through, so that dialog closes and its text
        // is dropped.
        MessageBoxRecorder cajas(QMessageBox::Yes);
        abre(kRecogida, [&](TfManRecDocDig& f) {
            alMostrarse<TfEdRecDocDig>([&](TfEdRecDocDig& e) {
                botones = testsupport::BotonesPulsables({&e});
                teclea(e, QString::fromLatin1(c.documento));
                e.findChild<QPushButton*>(QLatin1String(c.boton))->click();
                abierta = e.isVisible();
            });
            f.pulsa(u"bbtnNuevo"_s);
        });
        for (const MessageBoxRecorder::Box& b : cajas.boxes())
            visto.append(b.title + u": "_s + b.text);
        EXPECT_EQ(botones, (QStringList{u"bAcepta"_s, u"bCancela"_s}));
        EXPECT_EQ(abierta, c.abierta);
        EXPECT_EQ(visto, c.mensajes);
    }
    // One of the three cases leaves a row behind: neither the refused empty document nor the
    // cancelled one reached the server.
    EXPECT_EQ(enServidor(kRecogida), (QStringList{u"000001000000000101"_s, u"000001000000000102"_s, u"DOC-BOTON"_s}));
}

TEST(TfRecogidasDocumentos, ThePickupFormListsTheDocumentsOfItsShownPickupWithItsMenuEntry)
{
    // Runs without the fixture above: this support object logs in, gives the write right for the
    // pickups' menu entry and opens the form through the regular opener.
    RecogidasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    dataset::MemTable& documentos = f.s.d->mantenimientos.tbRecDocDig;
    // The table still on another pickup is pointed at the shown one.
    documentos.setParam(u"V_COD_REC"_s, u"0000000805"_s);
    // Opened as well as set, so the command meets a table that is already loaded for the wrong
    // pickup and has to change its parameter and fetch again.
    documentos.open();
    TfRecogidas* form = f.abre(u"R000000001"_s, false);
    // The command works on the pickup the form shows, so the test stops here if the form is
    // missing or has not loaded it.
    ASSERT_TRUE(form && form->Recogida().Cargado());
    QStringList filas;
    QString nomMenu, caption;
    alMostrarse<TfManRecDocDig>([&](TfManRecDocDig& lista) {
        // Reads the table behind the list row by row, without moving its cursor.
        for (int i = 0; i < lista.tabla()->recordCount(); ++i)
            filas.append(lista.tabla()->valueAt(i, lista.tabla()->fieldIndex(u"V_DOC_DIG"_s)).toString());
        nomMenu = lista.NomMenu();
        caption = lista.windowTitle();
    });
    // From the pickup tab's command.
    ASSERT_TRUE(form->Comandos().pulsa(u"tbtnDocDigitalizacion"_s));
    // Can be done here because the command returns after the list has closed and the step has
    // filled the rows.
    filas.sort();
    EXPECT_EQ(filas, (QStringList{u"000001000000000101"_s, u"000001000000000102"_s}));
    // The list must carry the form's own menu entry, as its rights are looked up under that name.
    EXPECT_EQ(nomMenu, form->NomMenu());
    EXPECT_EQ(caption, u"Documentos de digitalización"_s);
}
