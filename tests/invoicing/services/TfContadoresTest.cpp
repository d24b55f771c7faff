/*
 * Opens the counters dialog against the demo server, types into its grid and checks what reaches
 * the server and what a second opening shows. ContadoresEnDemo owns the session, the invoicing
 * module and the rights table, and publishes them through globals while it lives. Each test opens
 * the dialog with abre, types with teclea and closes it by one of its ways out; valorAlReabrir
 * then opens it afresh to read the stored value. The cases of one test share a session, so what
 * one case stores is what the next one starts from.
 */
#include "invoicing/services/TfContadores.h"

#include "data/ManejaTeclado.h"
#include "data/TfcdmSincFactu.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ClientModuleSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The demo server with the invoicing module logged in as the user; the window's right on the
// client is "LE", whatever the server holds for the user.
struct ContadoresEnDemo {
    // The body runs once all members are built, so the address of sincFactu can be published here.
    // A user other than DEMO is logged in over the first session, and loggedIn then tells the
    // result of that second login.
    explicit ContadoresEnDemo(const QString& usuario) : s(QString(), true)
    {
        fcdmSincFactu = &sincFactu;
        if (usuario != u"DEMO")
            s.loggedIn = clienttest::loginDemo(s.d->client, nullptr, nullptr, usuario);
        SesionActiva.BaseDatosActiva = u"ACTUAL"_s;
        SesionActiva.ServidorBaseDatos = u"ACTUAL"_s;
        // The rights come from a local table with fetching and change logging off, so the single
        // row below is all the form finds. Its menu name has to match the one abre gives the
        // dialog.
        perfiles.setFields(dataset::FieldDefParser::parse(u"V_NOM_MENU t50; V_TIPO t2"_s));
        perfiles.setFetchEnabled(false);
        perfiles.setLogChanges(false);
        perfiles.open();
        perfiles.append();
        perfiles.setValue(u"V_NOM_MENU"_s, u"bbtnContadores"_s);
        perfiles.setValue(u"V_TIPO"_s, u"LE"_s);
        perfiles.post();
        TfFormBase::setTablaPerfiles(&perfiles);
    }
    // The globals are cleared before the members they point to are destroyed; otherwise the next
    // test would find dangling pointers.
    ~ContadoresEnDemo()
    {
        TfFormBase::setTablaPerfiles(nullptr);
        fcdmSincFactu = nullptr;
    }

    // The dialog as the main window opens it, window-modal so that the test drives it.
    std::unique_ptr<TfContadores> abre()
    {
        std::unique_ptr<TfContadores> f(TfFormBase::Nuevo<TfContadores>());
        f->setNomMenu(u"bbtnContadores"_s);
        f->setCaptionMenu(u"Contadores de facturación"_s);
        f->open();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
        return f;
    }
    // The counter's value as the dialog opened again shows it.
    QString valorAlReabrir(const QString& nombre)
    {
        auto f = abre();
        MemTable& t = sincFactu.tbContadores;
        const QString valor = t.locate(u"V_NOM"_s, nombre) ? t.value(u"I_VALOR"_s).toString() : u"<none>"_s;
        f->reject();
        return valor;
    }
    // The value typed into the counter's cell, its editor left open.
    static void teclea(TfContadores& f, const QString& nombre, const QString& valor)
    {
        // The ASSERTs here leave this function alone and not the calling test, which goes on with
        // its own checks.
        widgets::GridTableView& vista = *f.tvContadores();
        MemTable& t = *vista.table();
        ASSERT_TRUE(t.locate(u"V_NOM"_s, nombre));
        vista.site()->setFocus(Qt::OtherFocusReason);
        vista.setFocusedColumn(u"I_VALOR"_s);
        // Checked before typing, so that the keys cannot land in another column unnoticed.
        ASSERT_EQ(vista.focusedColumn()->fieldName(), u"I_VALOR"_s);
        // The first key opens the cell's editor, which takes the rest.
        for (const QChar ch : valor)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }

    // The order of the members matters: sincFactu is built on the client that s owns, and is
    // destroyed before it.
    testsupport::OnDemoServer s;
    TfcdmSincFactu sincFactu{s.d->client};
    ManejaTeclado teclado;
    MemTable perfiles;
};

} // namespace

TEST(TfContadores, TheBranchsCountersAreShownWithOnlyTheValueEditable)
{
    ContadoresEnDemo c(u"DEMO"_s);
    ASSERT_TRUE(c.s.loggedIn);
    auto f = c.abre();
    const MemTable& t = c.sincFactu.tbContadores;
    EXPECT_EQ(t.param(u"V_COD_AGE"_s)->toString(), u"000001"_s);
    QStringList filas;
    // Rows are read by index, which leaves the table's cursor alone. The comparison below covers
    // the order of the rows as well as their values, and an extra counter would make it fail.
    for (int i = 0; i < t.recordCount(); ++i)
        filas.append(t.valueAt(i, t.fieldIndex(u"V_NOM"_s)).toString() + u'=' + t.valueAt(i, t.fieldIndex(u"I_VALOR"_s)).toString());
    EXPECT_EQ(filas, QStringList({u"ALBARANES=12344"_s, u"FACTURAS=15"_s})) << "the branch's own, not the pickups' counter";
    EXPECT_TRUE(f->bAcepta()->isEnabled());
    const QList<widgets::GridColumn*> columnas = f->tvContadores()->columns();
    // An ASSERT, since the checks below index both columns.
    ASSERT_EQ(columnas.size(), 2);
    EXPECT_EQ(columnas[0]->caption(), u"Tabla"_s);
    EXPECT_FALSE(columnas[0]->isEditable());
    EXPECT_EQ(columnas[1]->caption(), u"Valor"_s);
    EXPECT_TRUE(columnas[1]->isEditable());
    const widgets::GridTableView::Options o = f->tvContadores()->options();
    EXPECT_FALSE(o.appending || o.inserting || o.deleting) << "no counter is added or removed";
    f->reject();
}

TEST(TfContadores, CancelarEscAndTheCloseBoxSendNothingAndKeepTheStoredValue)
{
    enum class Cierre { Cancelar, Esc, CuadroCierre };
    const struct {
        const char* nombre;
        Cierre cierre;
    } casos[] = {{"Cancelar", Cierre::Cancelar}, {"Esc", Cierre::Esc}, {"the window's close box", Cierre::CuadroCierre}};
    ContadoresEnDemo c(u"DEMO"_s);
    ASSERT_TRUE(c.s.loggedIn);
    // All three ways run in one session, so a case that did store its 987 would also show in the
    // cases after it.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        MessageBoxRecorder cajas;
        auto f = c.abre();
        // Cleared once the dialog is open, so that the calls that loaded the counters are not in
        // the log searched below.
        c.s.server->clearCallLog();
        ContadoresEnDemo::teclea(*f, u"FACTURAS"_s, u"987"_s);
        switch (caso.cierre) {
        case Cierre::Cancelar: QTest::mouseClick(f->bCancela(), Qt::LeftButton); break;
        // The key goes to the cell's editor, which is still open, and not to the dialog: one Esc
        // has to discard the text and close the window too.
        case Cierre::Esc: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
        case Cierre::CuadroCierre: f->close(); break;
        }
        EXPECT_TRUE(QTest::qWaitFor([&f] { return !f->isVisible(); }));
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.boxes().value(0).text.toStdString();
        // Three separate checks: no change left pending in the client's table, no UpdateData call
        // sent, and the stored 15 shown on reopening.
        EXPECT_FALSE(c.sincFactu.tbContadores.hasChanges());
        for (const auto& e : c.s.server->callLog())
            EXPECT_NE(e.method, u"UpdateData"_s);
        EXPECT_EQ(c.valorAlReabrir(u"FACTURAS"_s), u"15"_s);
    }
}

// The branch's counter is stored by "Aceptar" or F12 and shown again on reopening; the server finds
// the branch's row from the session, the client's rows carrying only the counter's name.
TEST(TfContadores, AceptarAndF12StoreTheBranchsValue)
{
    // The second value, 9876543210, is beyond a 32-bit integer, whose unsigned limit is
    // 4294967295, so it comes back whole only if every step from the cell to the server and back
    // carries a wider type.
    const struct {
        const char* nombre;
        bool f12;
        const char* valor;
    } casos[] = {{"Aceptar", false, "987"}, {"F12", true, "9876543210"}};
    ContadoresEnDemo c(u"DEMO"_s);
    ASSERT_TRUE(c.s.loggedIn);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        MessageBoxRecorder cajas;
        auto f = c.abre();
        ContadoresEnDemo::teclea(*f, u"FACTURAS"_s, QString::fromLatin1(caso.valor));
        // The cell's editor is still open at this point, so accepting has to take over its text
        // before saving. F12 is sent to that editor, the mouse click to the button.
        if (caso.f12)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        else
            QTest::mouseClick(f->bAcepta(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&f] { return !f->isVisible(); }));
        EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.boxes().value(0).text.toStdString();
        // Read through a new opening of the dialog, so that the value comes from what was saved
        // and not from the editor just closed.
        EXPECT_EQ(c.valorAlReabrir(u"FACTURAS"_s), QString::fromLatin1(caso.valor));
        EXPECT_EQ(c.valorAlReabrir(u"ALBARANES"_s), u"12344"_s) << "the other counter untouched";
    }
}
