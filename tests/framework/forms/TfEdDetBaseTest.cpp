#include "framework/forms/TfEdDetBase.h"

#include "EditFormsSupport.h"
#include "data/RecordHandlers.h"
#include "base/appStrs.h"
#include "tests/support/TestTableAdapter.h"

#include <QtGui/QAction>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

using TfEdLinea = TfEdAgencia<TfEdDetBase>;
using TfEdDetBaseServerTest = EditFormsServerTest;

class TfEdDetBaseTest : public EditFormsTest {
protected:
    TfEdDetBaseTest()
    {
        instalaTeclado();
        lineas.setObjectName(u"tbLineas"_s);
        lineas.setFields(dataset::FieldDefParser::parse(u"V_COD t6 KR label \"Código\"; V_NOM t50 R label \"Nombre\""_s));
        lineas.setFetchEnabled(false);
        lineas.open();
        lineas.setBeforePost(&CompruebaCamposRequeridos);
    }

    MemTable lineas;
};

} // namespace

TEST_F(TfEdDetBaseServerTest, LinesArePostedIntoTheTableAndNeverReachTheServer)
{
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto form = abre<TfEdLinea>(s.tbAgencias, TModoDatos::moInsercion);
    teclea(form->cdbeCodigo(), u"000007"_s);
    teclea(form->edNombre, u"Linea"_s);
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(s.tbAgencias.recordCount(), 4);
    EXPECT_TRUE(s.tbAgencias.hasChanges());

    // A line posted by a move stays when the dialog is then cancelled.
    s.tbAgencias.first();
    form = abre<TfEdLinea>(s.tbAgencias, TModoDatos::moEdicion);
    teclea(form->edNombre, u"Movida"_s);
    form->botonBarra(u"bbtnSiguiente"_s)->trigger();
    EXPECT_EQ(s.tbAgencias.state(), MemTable::State::Edit);
    teclea(form->edNombre, u"Cancelada"_s);
    pulsa(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(s.tbAgencias.locate(u"V_NOM"_s, u"Movida"_s));
    EXPECT_FALSE(s.tbAgencias.locate(u"V_NOM"_s, u"Cancelada"_s));

    form = abre<TfEdLinea>(s.tbAgencias, TModoDatos::moEdicion);
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(s.tbAgencias.recordCount(), 3);
    EXPECT_EQ(s.tbAgencias.state(), MemTable::State::Edit);
    pulsa(form.get(), Qt::Key_Escape);

    EXPECT_TRUE(s.llamadas().isEmpty()) << s.llamadas().join(u',').toStdString();
}

TEST_F(TfEdDetBaseTest, ALineMissingARequiredValueStaysOpenWithTheError)
{
    MessageBoxRecorder boxes;
    auto form = abre<TfEdLinea>(lineas, TModoDatos::moInsercion);
    teclea(form->cdbeCodigo(), u"L1"_s);
    pulsa(form.get(), Qt::Key_F12);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, u"Error"_s);
    EXPECT_EQ(boxes.boxes()[0].text, u"El campo 'Nombre' debe tener un valor"_s);
    EXPECT_EQ(form->focusWidget(), form->edNombre) << "the refused field takes the focus";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(lineas.state(), MemTable::State::Insert);
    EXPECT_EQ(form->cdbeCodigo()->text(), u"L1"_s);

    teclea(form->edNombre, u"Primera"_s);
    pulsa(form.get(), Qt::Key_F12);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(lineas.recordCount(), 1);
    EXPECT_TRUE(form->pnCodigo()->isEnabled()) << "the code of a line stays editable";
}

TEST_F(TfEdDetBaseTest, DeletingTheOnlyLineClosesWithOkAndCopyRefusesCachedTables)
{
    lineas.insertRows({{{u"V_COD"_s, u"L1"_s}, {u"V_NOM"_s, u"Única"_s}}}, false);
    MessageBoxRecorder boxes(QMessageBox::Yes);
    auto form = abre<TfEdLinea>(lineas, TModoDatos::moEdicion);
    form->botonBarra(u"bbtnBorrar"_s)->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(lineas.isEmpty());

    const auto fields = lineas.declaredFields();
    TestTableAdapter adapter(u"MantenimientosService"_s, u"LINEAS"_s, fields);
    adapter.addServerRow({{u"V_COD"_s, u"L2"_s}, {u"V_NOM"_s, u"Otra"_s}});
    MemTable cacheada;
    cacheada.setFields(fields);
    cacheada.setFetcher(&adapter);
    cacheada.open();
    const QList<MemTable*> locales = TablasLocalesMantenimientos;
    TablasLocalesMantenimientos = {&cacheada};
    boxes.clear();
    form = abre<TfEdLinea>(cacheada, TModoDatos::moEdicion);
    EXPECT_FALSE(form->CopiaRegistro());
    TablasLocalesMantenimientos = locales;
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].text, rsNoDisponibleTablasLocales.text());
    EXPECT_EQ(cacheada.recordCount(), 1);
    EXPECT_EQ(form->Modo(), TModoDatos::moEdicion);
    pulsa(form.get(), Qt::Key_Escape);
}

// One code path for both kinds of dialog: the opener only knows EditDialog.
TEST_F(TfEdDetBaseTest, OpenersDriveBothDialogsThroughTheCommonBase)
{
    lineas.insertRows({{{u"V_COD"_s, u"L1"_s}, {u"V_NOM"_s, u"Primera"_s}}}, false);
    MessageBoxRecorder boxes;
    for (const bool detalle : {true, false}) {
        SCOPED_TRACE(detalle ? "detail line" : "edit form");
        std::unique_ptr<EditDialog> form(detalle ? static_cast<EditDialog*>(TfFormBase::Nuevo<TfEdLinea>())
                                                 : TfFormBase::Nuevo<TfEdAgencia<TfEdBase>>());
        form->setNomMenu(u"mnAgencias"_s);
        form->dsDADataSource()->setTable(&lineas);
        form->setModo(TModoDatos::moEdicion);
        lineas.edit();
        QTimer::singleShot(0, form.get(), [&form] { form->reject(); });
        EXPECT_FALSE(form->muestraModal());
        EXPECT_EQ(lineas.state(), MemTable::State::Browse);
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}
