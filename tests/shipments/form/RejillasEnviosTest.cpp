/*
 * Drives the shipment form through its own widgets: each test builds a fixture that opens the form
 * on one demo shipment, sends keys, double clicks or direct calls, and checks the result. Grid
 * gestures are judged by the buttons they press, which the fixture records in a list instead of
 * running their real commands. Cell drawing is judged by painting into an image or by what the
 * drawing routine returns. The form and the tests work on the same tables of the global
 * fcdmMantenimientos, so rows a test inserts are the rows the form sees.
 */
#include "shipments/form/RejillasEnvios.h"

#include "framework/forms/AbridorEnvios.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "base/gorbFormularios.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/Memo.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The form open on the demo's delivered shipment, every tab filled.
struct RejillasEnviosFixture {
    // The profile row and the menu access are set up before AbreEnvio runs. The form is then
    // looked up by class name among the registered windows, and qobject_cast leaves form null if
    // none is there, so tests assert it before relying on it.
    RejillasEnviosFixture()
    {
        registros = RegistraEnvios();
        MemTable& p = s.d->client.tbPerfiles;
        DataModules::openLocal(p);
        p.insertRows({{{u"V_NOM_MENU"_s, u"bbtnEnviosAge"_s}, {u"V_TIPO"_s, u"LE"_s}}}, true);
        acceso = core::registerOne(AccesoMenuPrincipal{{}, [](const QString&) { return u"Envíos"_s; }, {}});
        AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
        form = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
    }
    // The destructor body runs before the members are destroyed, so the form goes while the demo
    // server, the registrations and the recorded list its commands write to still exist. Deleting
    // a null form does nothing.
    ~RejillasEnviosFixture() { delete form; }
    widgets::GridTableView* vista(const QString& nombre) const { return form->findChild<widgets::GridTableView*>(nombre); }
    // Counts the presses of the buttons, made visible and enabled.
    void cuenta(const QStringList& botones)
    {
        // The name is captured by value because the command outlives the loop. A button passed
        // here no longer does its real work, so tests must not expect its effects on the data.
        for (const QString& b : botones) {
            // A command of its own, which opens no window.
            form->Comandos().registra(form->Boton(b), [this, b] { pulsados.append(b); });
            form->Boton(b)->setVisible(true);
            form->Boton(b)->setEnabled(true);
        }
    }

    OnDemoServer s;
    core::Registrations registros;
    core::Registration acceso;
    TfEnvios* form = nullptr;
    QStringList pulsados;
};

} // namespace

TEST(RejillasEnvios, KeysAndDoubleClicksPressTheFamilysButtonsOnlyWhileEnabled)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    ASSERT_NE(f.form, nullptr);
    // tbtnNuevoEnvio is recorded although no test step wants it: a plus key that reached the
    // form's own button instead of the grid's would show up as an extra entry in the list.
    f.cuenta({u"tbtnEditarInc"_s, u"tbtnNuevaInc"_s, u"tbtnEditarGarantia"_s, u"tbtnBorrarGarantia"_s, u"tbtnNuevaGarantia"_s, u"tbtnNuevoEnvio"_s});
    widgets::GridTableView* inc = f.vista(u"tvEnvIncidencias"_s);
    ASSERT_NE(inc, nullptr);
    inc->cellDoubleClick();
    QTest::keyClick(inc->site(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(inc->site(), Qt::Key_Delete); // no Supr in this family
    QTest::keyClick(inc->site(), Qt::Key_Plus);   // the main keyboard's + is the grid's too
    EXPECT_EQ(f.pulsados, (QStringList{u"tbtnEditarInc"_s, u"tbtnNuevaInc"_s, u"tbtnNuevaInc"_s}));

    f.pulsados.clear();
    widgets::GridTableView* gar = f.vista(u"tvEnvGarantias"_s);
    // Three gestures follow on this grid but one entry is expected: Delete presses its button, the
    // plus finds its button disabled, and the double click finds its button hidden.
    QTest::keyClick(gar->site(), Qt::Key_Delete);
    f.form->Boton(u"tbtnNuevaGarantia"_s)->setEnabled(false);
    QTest::keyClick(gar->site(), Qt::Key_Plus, Qt::KeypadModifier);
    f.form->Boton(u"tbtnEditarGarantia"_s)->setVisible(false);
    gar->cellDoubleClick();
    EXPECT_EQ(f.pulsados, QStringList{u"tbtnBorrarGarantia"_s}) << "a disabled or hidden button does nothing";
}

// On the "Estados" tab "[+] Nuevo" is the + of either keyboard, shifted or not; Ctrl and + is not.
TEST(RejillasEnvios, TheStatesTabTakesThePlusOfEitherKeyboardForANewState)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    ASSERT_NE(f.form, nullptr);
    f.form->pcGeneral->setCurrentWidget(f.form->Pestana(u"tsEstados"_s));
    // The loop below sends four presses and the list must hold three entries, all of the tab's own
    // button. An entry of tbtnNuevoEnvio would mean the key went to the wrong command.
    f.cuenta({u"tbtnNuevoEstado"_s, u"tbtnNuevoEnvio"_s});
    widgets::GridTableView* estados = f.vista(u"tvEnvEstados"_s);
    ASSERT_NE(estados, nullptr);
    for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::KeypadModifier), Qt::KeyboardModifiers(Qt::NoModifier),
                                          Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier)})
        QTest::keyClick(estados->site(), Qt::Key_Plus, m);
    EXPECT_EQ(f.pulsados, (QStringList{u"tbtnNuevoEstado"_s, u"tbtnNuevoEstado"_s, u"tbtnNuevoEstado"_s}));
}

TEST(RejillasEnvios, ADoubleClickOnAnUnreadActionMarksItReadBeforeItsDetail)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Recording tbtnLeidaAct replaces its real command, so B_LEIDA stays false after the press.
    // The double click therefore still finds the action unread and must stop before tbtnEditarAct,
    // which gives one entry instead of two.
    f.cuenta({u"tbtnLeidaAct"_s, u"tbtnEditarAct"_s});
    MemTable& act = fcdmMantenimientos->tbEnvIncActuaciones;
    ASSERT_FALSE(act.isEmpty());
    ASSERT_FALSE(act.value(u"B_LEIDA"_s).toBool());
    f.vista(u"tvEnvIncActuaciones"_s)->cellDoubleClick();
    EXPECT_EQ(f.pulsados, QStringList{u"tbtnLeidaAct"_s}) << "still unread: no detail";
}

TEST(RejillasEnvios, StatesSortedByTimeKeepTheirRecordingOrder)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    widgets::GridTableView* v = f.vista(u"tvEnvEstados"_s);
    widgets::GridColumn* fecha = v->columnByField(u"D_FEC_HORA_ALTA"_s);
    widgets::GridColumn* id = v->columnByField(u"I_ID"_s);
    ASSERT_TRUE(fecha && id);
    for (const auto orden : {dataset::GridView::SortOrder::Descending, dataset::GridView::SortOrder::Ascending}) {
        // Only the date column is sorted here; the grid itself must add I_ID as the second key
        // (index 1, counting from zero) in the same direction. Rows with equal times then stay in
        // I_ID order, reversed as a whole when descending.
        v->setSortOrder(fecha, orden);
        EXPECT_EQ(v->sortedColumns(), (QList<widgets::GridColumn*>{fecha, id}));
        EXPECT_EQ(id->sortOrder(), orden);
        EXPECT_EQ(id->sortIndex(), 1);
    }
    // Removing the date sort must take the added I_ID key with it, or the grid would stay sorted
    // by a column nobody chose.
    v->setSortOrder(fecha, dataset::GridView::SortOrder::None);
    EXPECT_TRUE(v->sortedColumns().isEmpty());
}

TEST(RejillasEnvios, ANullCodAltaCellIsOnlyItsBackground)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    widgets::GridColumn* codigo = f.vista(u"tvEnvEstados"_s)->columnByField(u"CV_COD_ALTA"_s);
    ASSERT_TRUE(codigo && codigo->customDraw());
    QImage imagen(300, 20, QImage::Format_ARGB32);
    // The image starts black and the palette's base is white, so a pixel the handler leaves alone
    // is told apart from one it painted. The cell's text and value are left unset, which makes it
    // the null case.
    imagen.fill(Qt::black);
    QPainter pintor(&imagen);
    QStyleOptionViewItem opcion;
    opcion.palette.setColor(QPalette::Base, Qt::white);
    widgets::GridColumn::CellPaint celda;
    celda.painter = &pintor;
    celda.option = &opcion;
    celda.rect = QRect(0, 0, 300, 20);
    celda.column = codigo;
    EXPECT_TRUE(codigo->customDraw()(celda)) << "the handler draws the cell";
    // Painting ends before the image is read. The samples are 43 columns (0 to 294) by 7 rows (0
    // to 18), close enough together to catch an unpainted area.
    pintor.end();
    for (int x = 0; x < imagen.width(); x += 7)
        for (int y = 0; y < imagen.height(); y += 3)
            ASSERT_EQ(imagen.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(RejillasEnvios, EnterInThePodRemarksMarksSavingAndNeverBreaksTheLine)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    // Qt gives focus to a widget only when it is visible and enabled, so the form is shown, the
    // POD tab is made current and the data panel is enabled before the memo asks for focus.
    f.form->show();
    f.form->pcGeneral->setCurrentWidget(f.form->Pestana(u"tsPOD"_s));
    f.form->findChild<QWidget*>(QString::fromUtf16(envios::PaginaPOD::PanelDatos))->setEnabled(true);
    auto* memo = f.form->findChild<widgets::Memo*>(u"mdbObsPOD"_s);
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    const QString antes = memo->toPlainText();
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), antes);
    // Return marks the save button through its "marcado" property; the test checks that mark and
    // not a save.
    EXPECT_TRUE(f.form->Boton(u"tbtnGrabarPOD"_s)->property("marcado").toBool());
}

TEST(RejillasEnvios, OnlyASavedDocumentEntersTheDeletedList)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    MemTable& doc = fcdmMantenimientos->tbEnvDoc;
    // The table is closed, made writable and reopened locally so that the test can insert and
    // delete rows of its own. The earlier read-only setting is kept and put back at the end,
    // because the table is shared.
    doc.close();
    const bool soloLectura = doc.isReadOnly();
    doc.setReadOnly(false);
    DataModules::openLocal(doc);
    const auto fila = [](int id) {
        return dataset::FieldValues{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001003"_s},
                                    {u"I_ID"_s, id}, {u"I_ID_ENV_DES"_s, 2}, {u"U_GUID_DOC"_s, u"{0F8FAD5B-D9CB-469F-A165-70867728950E}"_s},
                                    {u"D_FEC_HORA_ALTA"_s, core::Variant(core::DateTime::fromQDateTime(QDateTime(QDate(2026, 12, 7), QTime(9, 30))))}};
    };
    // The three rows differ only in I_ID: 0, 5 and -3. Deleting them all must leave just the one
    // numbered 5 in the list, since zero and negative identifiers count as not saved.
    doc.insertRows({fila(0), fila(5), fila(-3)}, true);
    doc.first();
    while (!doc.isEmpty())
        doc.deleteRecord();
    ASSERT_EQ(f.form->Documentos().DocumentosBorrados().size(), 1);
    const EnvDocStruct& d = f.form->Documentos().DocumentosBorrados().first();
    EXPECT_EQ(d.intId, 5);
    EXPECT_EQ(d.intIdEnvDes, 2);
    // The stored GUID loses its braces, and the server folder is built from the creation date: the
    // year, then month and day joined as two digits each, so month 12 and day 7 give 1207, with a
    // closing backslash.
    EXPECT_EQ(d.strGuidDoc, u"0F8FAD5B-D9CB-469F-A165-70867728950E"_s);
    EXPECT_EQ(d.strDirDocServ, u"2026\\1207\\"_s);
    doc.setReadOnly(soloLectura);
}

TEST(RejillasEnvios, TheNoticeIconsFollowTheShipmentsNotices)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    avisos.close();
    DataModules::openLocal(avisos);
    // Adds a notice row, with at most one flag set, refreshes the icons and returns the image
    // numbers of the sender's and the recipient's buttons. With a notice they are 27 and 29,
    // without one 28 and 30.
    const auto aviso = [&](const QString& campo) {
        dataset::FieldValues v{{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000001"_s}, {u"V_ALBARAN"_s, u"0000001003"_s}};
        if (!campo.isEmpty())
            v.append({campo, true});
        avisos.insertRows({v}, true);
        f.form->ActualizaIconosAvisos();
        return std::pair{f.form->Boton(u"tbtnAvisosRem"_s)->property("ImageIndex").toInt(),
                         f.form->Boton(u"tbtnAvisosDes"_s)->property("ImageIndex").toInt()};
    };
    EXPECT_EQ(aviso(QString()), (std::pair{28, 30}));
    EXPECT_EQ(aviso(u"B_REM_TRANSITO_EMAIL"_s), (std::pair{27, 30}));
    // The sender's icon is back to 28 although the call before had set a sender's flag, so each
    // result reflects only the row just added.
    EXPECT_EQ(aviso(u"B_DES_ENTREGA_EMAIL"_s), (std::pair{28, 29}));
    EXPECT_EQ(f.form->PestanaEnvio().BotonAvisosBloque(false)->property("ImageIndex").toInt(), 29) << "the panel's button shows the same";
    // The notice with the recipient's flag was the last one added; closing the shipments table
    // alone must be enough to turn the icon back to 30.
    fcdmMantenimientos->tbEnvios.close();
    f.form->ActualizaIconosAvisos();
    EXPECT_EQ(f.form->Boton(u"tbtnAvisosDes"_s)->property("ImageIndex").toInt(), 30) << "no shipment, no notice";
}

TEST(RejillasEnvios, AnAddressDropDownHighlightsTheTextOfTheEditItHangsUnder)
{
    RejillasEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    f.form->show();
    auto* poblacion = f.form->findChild<QLineEdit*>(u"bebdPobDes"_s);
    ASSERT_NE(poblacion, nullptr);
    poblacion->setText(u"valde"_s);
    MemTable pueblos;
    pueblos.setFields(dataset::FieldDefParser::parse(u"V_POB t40"_s));
    pueblos.setFetchEnabled(false);
    pueblos.open();
    pueblos.insertRows({{{u"V_POB"_s, u"Valdemora"_s}}}, true);
    RejillaBusqueda busqueda;
    // The grid is hung one pixel above the bottom edge of the edit (top plus height minus one).
    // That position is what links it to the edit: the same cell is drawn here and refused once the
    // grid has been moved.
    CreaRejillaBusqueda(0, ArribaEnFormulario(poblacion) + poblacion->height() - 1, 300, 100, f.form, &pueblos, {u"V_POB"_s}, {0},
                        busqueda, QString());
    ASSERT_TRUE(busqueda.vista);
    QImage imagen(300, 20, QImage::Format_ARGB32);
    QPainter pintor(&imagen);
    QStyleOptionViewItem opcion;
    widgets::GridColumn::CellPaint celda;
    celda.painter = &pintor;
    celda.option = &opcion;
    celda.rect = QRect(0, 0, 300, 20);
    // The cell is accepted although the typed text is "valde" and the town begins with a capital,
    // so the comparison does not depend on case.
    celda.text = u"Valdemora"_s;
    celda.value = core::Variant(u"Valdemora"_s);
    celda.column = busqueda.vista->columnByField(u"V_POB"_s);
    EXPECT_TRUE(f.form->Direcciones().DibujaDesplegable(DireccionesFormulario::Bloque::Destino, celda)) << "under the recipient's town: highlighted";
    // The blocks' rows line up: the sender's town ends where the recipient's does.
    auto* poblacionOri = f.form->findChild<QLineEdit*>(u"bebdPobOri"_s);
    ASSERT_NE(poblacionOri, nullptr);
    ASSERT_EQ(ArribaEnFormulario(poblacionOri) + poblacionOri->height(), ArribaEnFormulario(poblacion) + poblacion->height());
    EXPECT_TRUE(f.form->Direcciones().DibujaDesplegable(DireccionesFormulario::Bloque::Origen, celda)) << "under the sender's town too";
    busqueda.rejilla->move(0, 0);
    EXPECT_FALSE(f.form->Direcciones().DibujaDesplegable(DireccionesFormulario::Bloque::Destino, celda)) << "moved away: the grid draws it";
    pintor.end();
    // The grid shows the local table, which is destroyed before the fixture deletes the form, so
    // the grid is deleted here first.
    delete busqueda.rejilla.data();
}
