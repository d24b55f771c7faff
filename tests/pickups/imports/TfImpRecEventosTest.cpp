// The imports of pickup tracking, incidents and states on the demo server over the real HTTP
// channel: real files read by the demo's templates, the rows the server refused with their texts,
// the closing count, a file without rows, and a deletion of refused rows that sends nothing.
#include "pickups/imports/TfImpRecEstados.h"
#include "pickups/imports/TfImpRecIncidencias.h"
#include "pickups/imports/TfImpRecSeguimiento.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/imports/ErroresEventosImp.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The grid's rows as "code|error|id".
QStringList filasNoImp(const TfImpBase& f, const QString& campoClave)
{
    // Rows are read by index, which leaves the table's current row alone. The key field is passed
    // in because tracking uses V_COD and the other two windows use V_COD_REC. An empty value
    // leaves its place between the bars empty.
    QStringList out;
    const dataset::MemTable& t = f.tbNoImp;
    for (int i = 0; i < t.recordCount(); ++i) {
        const auto v = [&](const QString& campo) { return t.valueAt(i, t.fieldIndex(campo)).toString(); };
        out.append(v(campoClave) + u'|' + v(u"ERROR"_s) + u'|' + v(u"I_ID"_s));
    }
    return out;
}

// Gives each test a logged-in demo server, a profile table for the windows, and helpers to open a
// window and import lines through it. The windows find their profiles through a pointer set on
// TfFormBase, so SetUp has to run before one is created.
class ImpRecEventosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // login.
        ASSERT_TRUE(s.loggedIn);
        // The login makes the maintenance service; here it is made on the session's channel.
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        DataModules::openLocal(perfiles());
        // One row for each window, found by its menu name. The names passed to abre must be the
        // same as these.
        perfiles().insertRows({{{u"V_NOM_MENU"_s, u"bbtnImpRecSeguimientos"_s}, {u"V_TIPO"_s, u"LE"_s}},
                               {{u"V_NOM_MENU"_s, u"bbtnImpRecIncidencias"_s}, {u"V_TIPO"_s, u"LE"_s}},
                               {{u"V_NOM_MENU"_s, u"bbtnImpRecEstados"_s}, {u"V_TIPO"_s, u"LE"_s}}},
                              true);
        TfFormBase::setTablaPerfiles(&perfiles());
    }
    // Runs before the fixture's members are destroyed, so the forms' pointer is cleared while the
    // table it points to still exists.
    void TearDown() override { TfFormBase::setTablaPerfiles(nullptr); }
    dataset::MemTable& perfiles() { return s.d->client.tbPerfiles; }

    // The menu name is set before Crea, and the window is shown at the end. Showing it matters to
    // the tests: isVisible() is false for any widget whose window is not shown.
    template <class Form>
    std::unique_ptr<Form> abre(const QString& nomMenu)
    {
        auto f = std::make_unique<Form>();
        f->setNomMenu(nomMenu);
        f->Crea();
        f->show();
        return f;
    }
    // Imports the file's lines (after a title row) and answers the count's box.
    QStringList importa(TfImpBase& f, const QByteArray& lineas)
    {
        const QString fichero = s.dir.write(u"eventos%1.csv"_s.arg(++ficheros), "Recogida;Dato;Alta\r\n" + lineas);
        // Has to exist before the click, so that it catches the closing box.
        MessageBoxRecorder cajas;
        f.beFichero->setText(fichero);
        // The answer is Importado even when rows were refused. How many failed is told by the box
        // and by the grid, not by this result.
        EXPECT_EQ(f.bbtnImportarClick(), ResultadoImportacion::Importado);
        for (const MessageBoxRecorder::Box& b : cajas.boxes()) {
            EXPECT_EQ(b.title, u"Información"_s);
            EXPECT_EQ(b.icon, QMessageBox::Information);
        }
        return cajas.texts();
    }
    // The number of calls in the server's log. Taken before and after an action, it shows whether
    // that action sent anything.
    int llamadas() const { return int(s.server->callLog().size()); }

    // Members are destroyed in reverse order, so the server goes first and the session guard after
    // it.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer s{QString(), true};
    int ficheros = 0;
};

} // namespace

TEST_F(ImpRecEventosTest, EachWindowIsItsModelWithItsCaptionOptionAndKeyColumn)
{
    // The window is made by a function because each case has a form class of its own; the checks
    // then go through the base class.
    struct Case {
        std::function<std::unique_ptr<TfImpBase>()> abre;
        const char16_t* caption;
        TModeloImp modelo;
        const char16_t* opcion;
        const char16_t* columna;
        const char16_t* captionColumna;
    };
    // The expected captions are compared letter by letter: the tracking column is written "Cód."
    // with an accent and the other two "Cod." without.
    const Case cases[] = {
        {[this] { return abre<TfImpRecSeguimiento>(u"bbtnImpRecSeguimientos"_s); }, u"Importación seguimientos de recogidas",
         TModeloImp::moiRecSeguimiento, u"ImpRecSeguimiento", u"grdNoImpV_COD", u"Cód. recogida"},
        {[this] { return abre<TfImpRecIncidencias>(u"bbtnImpRecIncidencias"_s); }, u"Importación de incidencias de recogidas",
         TModeloImp::moiRecIncidencias, u"ImpRecIncidencias", u"grdNoImpV_COD_REC", u"Cod. recogida"},
        {[this] { return abre<TfImpRecEstados>(u"bbtnImpRecEstados"_s); }, u"Importación de estados de recogidas", TModeloImp::moiRecEstados,
         u"ImpRecEstados", u"grdNoImpV_COD_REC", u"Cod. recogida"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.caption).toStdString());
        std::unique_ptr<TfImpBase> f = c.abre();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf16(c.caption));
        EXPECT_EQ(f->ModeloImp(), c.modelo);
        EXPECT_EQ(f->NomOpcion(), QString::fromUtf16(c.opcion));
        // The demo's one template of the model is chosen.
        EXPECT_EQ(f->icbPlantilla->items().size(), 1);
        EXPECT_NE(f->PlantillaElegida(), 0);
        widgets::GridColumn* clave = f->grdNoImp->columnByName(QString::fromUtf16(c.columna));
        ASSERT_NE(clave, nullptr);
        EXPECT_EQ(clave->caption(), QString::fromUtf16(c.captionColumna));
        EXPECT_EQ(clave->visualIndex(), 0);
        // The error code column and the complete button exist in the base window but must not show
        // in these three.
        EXPECT_FALSE(f->grdNoImpI_COD_ERROR->isVisible());
        EXPECT_FALSE(f->bbtnCompletar->isVisible());
        for (QPushButton* b : {f->bbtnImportar, f->bbtnBorrar, f->bbtnBorrarTodos, f->bbtnImprimir})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST_F(ImpRecEventosTest, FiveIncidentsWithTwoRefusedListTheRefusedWithTheirTextsAndTellTheCounts)
{
    std::unique_ptr<TfImpRecIncidencias> f = abre<TfImpRecIncidencias>(u"bbtnImpRecIncidencias"_s);
    // Short codes are filled with zeros to ten characters, so 954 is stored as 0000000954, while
    // R000000001 already has ten. The third and fifth lines are refused: one names a pickup that
    // does not exist, the other one of a different branch. That leaves 3 accepted out of 5.
    const QStringList cajas = importa(*f, "954;DIR;05/03/2026 10:00\r\n"
                                          "721;CON;05/03/2026 10:05\r\n"
                                          "9999999999;DIR;05/03/2026 10:10\r\n"
                                          "R000000001;CON;05/03/2026 10:15\r\n"
                                          "722;DIR;05/03/2026 10:20\r\n");
    EXPECT_EQ(cajas, QStringList{u"Se han importado 3 registros correctamente y 2 registros han fallado"_s});
    // The last number counts the refused rows from 0 and is not a position in the file: pickup 722
    // is on the fifth line and gets 1.
    EXPECT_EQ(filasNoImp(*f, u"V_COD_REC"_s),
              (QStringList{u"9999999999|La recogida no existe|0"_s, u"0000000722|El usuario no pertenece a la agencia destino del envío.|1"_s}));
    // Nothing fills "Cód. Error".
    EXPECT_TRUE(f->tbNoImp.valueAt(0, f->tbNoImp.fieldIndex(u"I_COD_ERROR"_s)).isEmpty());
    // The importer is the session's; the stored incidents are the accepted rows'.
    dataset::MemTable& incidencias = fcdmMantenimientos->tbRecIncidencias;
    // The stored incidents are fetched for one pickup at a time, by its full ten-character code.
    // locate also moves to the row found, and the next check reads the user from it.
    AbreTablaParametros(incidencias, {u"V_COD_REC"_s}, {u"0000000954"_s});
    ASSERT_TRUE(incidencias.locate(u"V_COD_TIPO_INC"_s, u"DIR"_s));
    EXPECT_EQ(incidencias.value(u"V_COD_USU_ALTA"_s).toString(), u"DEMO"_s);
    // The refused line asked for a DIR incident on this pickup, so finding none shows that the
    // refusal stored nothing.
    AbreTablaParametros(incidencias, {u"V_COD_REC"_s}, {u"0000000722"_s});
    EXPECT_FALSE(incidencias.locate(u"V_COD_TIPO_INC"_s, u"DIR"_s));
}

TEST_F(ImpRecEventosTest, StatesAndTrackingRemarksListTheirRefusals)
{
    std::unique_ptr<TfImpRecEstados> estados = abre<TfImpRecEstados>(u"bbtnImpRecEstados"_s);
    // One line is accepted and three fail for different reasons: 722 belongs to another branch, an
    // empty state gives error 1, and the unknown state XXX gives error 2.
    EXPECT_EQ(importa(*estados, "954;PNR;05/03/2026 11:00\r\n722;PNR;05/03/2026 11:00\r\n721;;05/03/2026 11:00\r\n721;XXX;05/03/2026\r\n"),
              QStringList{u"Se han importado 1 registros correctamente y 3 registros han fallado"_s});
    EXPECT_EQ(filasNoImp(*estados, u"V_COD_REC"_s),
              (QStringList{u"0000000722|El usuario no pertenece a la agencia destino del envío.|0"_s,
                           u"0000000721|"_s + TextoErrorEstadoRecogida(1) + u"|1"_s, u"0000000721|"_s + TextoErrorEstadoRecogida(2) + u"|2"_s}));

    // Tracking refusals show the pickup's code alone.
    std::unique_ptr<TfImpRecSeguimiento> seguimiento = abre<TfImpRecSeguimiento>(u"bbtnImpRecSeguimientos"_s);
    // The first remark is quoted because it contains the delimiter, and its S marks it as serious.
    // The second line names an unknown pickup and the third has an empty remark, so both are
    // refused.
    EXPECT_EQ(importa(*seguimiento, "954;\"Llamar; antes\";S;05/03/2026 12:00\r\n9999999999;Nota;N;05/03/2026\r\n721;;N;05/03/2026\r\n"),
              QStringList{u"Se han importado 1 registros correctamente y 2 registros han fallado"_s});
    EXPECT_EQ(filasNoImp(*seguimiento, u"V_COD"_s), (QStringList{u"9999999999||0"_s, u"0000000721||1"_s}));
    dataset::MemTable& remarks = fcdmMantenimientos->tbRecSeguimiento;
    AbreTablaParametros(remarks, {u"V_COD"_s}, {u"0000000954"_s});
    // Searching for the whole remark shows that its semicolon did not split the field. The checks
    // after it read the row found here.
    ASSERT_TRUE(remarks.locate(u"T_OBS"_s, u"Llamar; antes"_s));
    EXPECT_TRUE(remarks.value(u"B_GRAVE"_s).toBool());
    EXPECT_EQ(remarks.value(u"V_COD_AGE_ALTA"_s).toString(), u"000001"_s);
}

// An impossible moment is refused by the reading with its line and column, counted among the
// failed rows and stored neither as no time nor as now.
TEST_F(ImpRecEventosTest, AnImpossibleMomentIsRefusedByTheReadingAndCounted)
{
    dataset::MemTable& t = fcdmMantenimientos->tbRecEstados;
    // Opens the table again at each call, so the count includes what an import has just stored.
    const auto estadosPnr = [&t] {
        AbreTablaParametros(t, {u"V_COD_REC"_s}, {u"0000000954"_s});
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            n += t.value(u"V_COD_TIPO_EST"_s).toString() == u"PNR" ? 1 : 0;
        return n;
    };
    // The pickup may already have PNR states, from the demo's data for instance, so the test
    // compares with this count and not with a fixed number.
    const int antes = estadosPnr();
    std::unique_ptr<TfImpRecEstados> estados = abre<TfImpRecEstados>(u"bbtnImpRecEstados"_s);
    // The first line is valid. The second has both a day and an hour that do not exist, so it must
    // fail without spoiling the first.
    EXPECT_EQ(importa(*estados, "954;PNR;05/03/2026 11:30\r\n954;PNR;31/02/2026 25:00\r\n"),
              QStringList{u"Se han importado 1 registros correctamente y 1 registros han fallado"_s});
    EXPECT_EQ(filasNoImp(*estados, u"V_COD_REC"_s), QStringList{u"|Línea 3, columna 3: fecha u hora no válida: «31/02/2026 25:00»|"_s});
    // Exactly one more than before: the valid line was stored and the impossible one was not,
    // under any date.
    EXPECT_EQ(estadosPnr(), antes + 1);
}

TEST_F(ImpRecEventosTest, AFileWithoutRowsIsRefusedAsAWhole)
{
    struct Case {
        std::function<std::unique_ptr<TfImpBase>()> abre;
        const char16_t* clave;
        QString error;
    };
    // Incidents and states explain the empty file in the error column. Tracking leaves that column
    // blank here, as it does for its other refusals.
    const Case cases[] = {
        {[this] { return abre<TfImpRecIncidencias>(u"bbtnImpRecIncidencias"_s); }, u"V_COD_REC", u"El fichero importado no contiene registros."_s},
        {[this] { return abre<TfImpRecEstados>(u"bbtnImpRecEstados"_s); }, u"V_COD_REC", u"El fichero importado no contiene registros."_s},
        {[this] { return abre<TfImpRecSeguimiento>(u"bbtnImpRecSeguimientos"_s); }, u"V_COD", QString()},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TfImpBase> f = c.abre();
        SCOPED_TRACE(f->windowTitle().toStdString());
        // With no lines passed in, the file is the title row alone. It still counts as one failure
        // and puts a single row in the grid, numbered 0 and without a pickup code.
        EXPECT_EQ(importa(*f, QByteArray()), QStringList{u"Se han importado 0 registros correctamente y 1 registros han fallado"_s});
        EXPECT_EQ(filasNoImp(*f, QString::fromUtf16(c.clave)), QStringList{u"|"_s + c.error + u"|0"_s});
    }
}

TEST_F(ImpRecEventosTest, DeletingRefusedRowsSendsNothing)
{
    std::unique_ptr<TfImpRecIncidencias> f = abre<TfImpRecIncidencias>(u"bbtnImpRecIncidencias"_s);
    // All three lines are refused, two for pickups that do not exist and one for another branch's
    // pickup, which gives the grid three rows to delete.
    importa(*f, "9999999998;DIR;05/03/2026\r\n9999999999;DIR;05/03/2026\r\n722;DIR;05/03/2026\r\n");
    ASSERT_EQ(f->tbNoImp.recordCount(), 3);
    // Counted after the import, whose own calls must not be part of the comparison.
    const int antes = llamadas();
    // Answers Yes to the question each deletion asks. Without that answer the rows would not be
    // expected to go.
    MessageBoxRecorder cajas(QMessageBox::Yes);
    // The first button removes a single row, from 3 to 2, and the second all that are left. Each
    // asks once, which makes the two boxes counted below.
    ASSERT_TRUE(f->Comandos().pulsa(u"bbtnBorrar"_s));
    EXPECT_EQ(f->tbNoImp.recordCount(), 2);
    ASSERT_TRUE(f->Comandos().pulsa(u"bbtnBorrarTodos"_s));
    EXPECT_EQ(f->tbNoImp.recordCount(), 0);
    EXPECT_EQ(cajas.boxes().size(), 2);
    EXPECT_EQ(llamadas(), antes);
}

TEST(ErroresEventosImp, TheTwoImportCodesHaveTheirTextsAndTheOthersTheEventsTable)
{
    // "tabla" is the function that turns an event's own codes into texts. TextoErrorEventoImp
    // receives it as an argument, so the same code can give another text for incidents than for
    // states.
    struct Case {
        int codigo;
        QString (*tabla)(int);
        QString texto;
    };
    // The negative codes belong to the import itself and are absent from the events' own lists.
    // From 1 on the text is the one in the table passed in: 1 and 13 are the first and last
    // incident codes, and 7 is looked up among the states.
    const Case cases[] = {
        {-1, &TextoErrorIncidenciaRec, u"El fichero importado no contiene registros."_s},
        {-2, &TextoErrorEstadoRecogida, u"El usuario no pertenece a la agencia destino del envío."_s},
        {1, &TextoErrorIncidenciaRec, u"La recogida no existe"_s},
        {13, &TextoErrorIncidenciaRec, u"El código de tipo de incidencia no existe o está inactivo."_s},
        // An incident code outside 1 to 13 leaves "Error" empty.
        {14, &TextoErrorIncidenciaRec, QString()},
        {0, &TextoErrorIncidenciaRec, QString()},
        {7, &TextoErrorEstadoRecogida, u"El usuario no puede añadir ningún estado estando la recogida en un estado final"_s},
    };
    for (const Case& c : cases) {
        // Several cases expect the same empty text, so the code is added to the message to tell
        // which one failed.
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(TextoErrorEventoImp(c.codigo, c.tabla), c.texto);
    }
}
