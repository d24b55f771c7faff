#include "pickups/reports/ComandosInfRecogidas.h"

#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/ReportOtherBar.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/reports/ModeloInfRecogidas.h"
#include "data/TableOperations.h"
#include "platform/dataset/GridFilter.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryFile>
#include <QtGui/QAction>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace recogidas;

namespace {

// The report's commands over its result table on local rows: a window, the grid, the bar
// "Otros", the model and the commands; no host and no server.
struct ComandosSinHost {
    explicit ComandosSinHost(int filas)
    {
        SesionActiva.CodAgencia = u"000001"_s;
        dataset::MemTable& t = datos.consultas.tbInfRecogidas;
        QList<dataset::FieldValues> rows;
        for (int i = 0; i < filas; ++i) {
            const QString agencia = i % 2 == 0 ? u"000001"_s : u"000002"_s;
            rows.append({{u"V_COD"_s, u"%1"_s.arg(i + 1, 10, 10, QChar(u'0'))}, {u"V_COD_AGE_ORI"_s, agencia},
                         {u"B_REC_PROG_WEB"_s, i == 1}, {u"B_MARCAR"_s, false},
                         {u"V_COD_ENV"_s, i == 0 ? QString() : u"0000010000010000000001"_s}});
        }
        DataModules::openLocal(t, rows);
        modelo.setTabla(&t);
        auto* contenido = new QWidget(&ventana);
        auto* capa = new QVBoxLayout(contenido);
        vista = new widgets::GridTableView(contenido);
        vista->setObjectName(u"grdInfBase"_s);
        vista->setTable(&t);
        for (const QString& campo : {u"V_COD"_s, u"V_COD_AGE_ORI"_s, u"B_MARCAR"_s})
            vista->addColumn(u"grdInfBase"_s + campo, campo, campo);
        capa->addWidget(vista);
        otros = CreaBarraOtros(ventana, *contenido, u"barmngOtros"_s, ComandosInfRecogidas::Botones());
        comandos = std::make_unique<ComandosInfRecogidas>(
            ComandosInfRecogidas::Contexto{ventana, modelo, formulario, *vista, *otros, [this] { ++aplicaciones; }});
        comandos->Registra();
    }
    QStringList marcadas() const
    {
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfRecogidas;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"B_MARCAR"_s).toBool())
                out.append(t.value(u"V_COD"_s).toString());
        return out;
    }

    testsupport::SesionActivaGuard sesion;
    DataModules datos;
    TfFormBase ventana;
    ModeloInfRecogidas modelo;
    ComandosFormulario formulario;
    widgets::GridTableView* vista = nullptr;
    widgets::BarManager* otros = nullptr;
    std::unique_ptr<ComandosInfRecogidas> comandos;
    int aplicaciones = 0;
};

// Under a filter row only the passing rows are marked, the caption turns, and a second press
// unmarks the same rows and turns it back.
TEST(ComandosInfRecogidas, MarcarTodosMarksOnlyTheRowsTheGridFilterLetPassAndTogglesBack)
{
    ComandosSinHost c(6);
    c.vista->setColumnFilter(c.vista->columnByField(u"V_COD_AGE_ORI"_s), dataset::GridFilterCondition::Operator::Equal, u"000001"_s);
    QAction* boton = c.otros->action(u"bbtnMarcarTodos"_s);
    ASSERT_TRUE(c.formulario.pulsa(u"bbtnMarcarTodos"_s));
    EXPECT_EQ(c.marcadas(), (QStringList{u"0000000001"_s, u"0000000003"_s, u"0000000005"_s}));
    EXPECT_EQ(boton->text(), u"Desmarcar todos"_s);
    EXPECT_FALSE(fcdmConsultas->tbInfRecogidas.isFiltered());
    ASSERT_TRUE(c.formulario.pulsa(u"bbtnMarcarTodos"_s));
    EXPECT_TRUE(c.marcadas().isEmpty());
    EXPECT_EQ(boton->text(), u"Marcar todos"_s);
}

// Marked rows of another origin agency are not sent: with only those marked the user is told
// and the server is never called (there is none here).
TEST(ComandosInfRecogidas, MarkedRowsOfAnotherOriginAgencyAreNotSent)
{
    ComandosSinHost c(4);
    dataset::MemTable& t = fcdmConsultas->tbInfRecogidas;
    for (t.first(); !t.eof(); t.next())
        if (t.value(u"V_COD_AGE_ORI"_s).toString() == u"000002")
            EscribeSinRegistrar(t, {u"B_MARCAR"_s}, {core::Variant(true)});
    MessageBoxRecorder cajas;
    EXPECT_FALSE(c.comandos->CambiaEstadoMarcadas(u"R10"_s, u"R1"_s, u"Repartidor"_s));
    EXPECT_EQ(cajas.texts(), QStringList{u"El usuario no tiene suficientes permisos para realizar esta acción"_s});
}

// The XML of the filtered rows passes xmllint with one Recogida per row; the refusal names the
// limit in force.
TEST(ComandosInfRecogidas, TheMassActionXmlHasOneRecogidaPerRowAndTheRefusalNamesTheLimit)
{
    ComandosSinHost c(7);
    const QString xml = c.comandos->XMLRecogidas();
    QTemporaryFile fichero;
    ASSERT_TRUE(fichero.open());
    fichero.write(xml.toUtf8());
    fichero.flush();
    QProcess xmllint;
    xmllint.start(u"xmllint"_s, {u"--noout"_s, fichero.fileName()});
    if (!xmllint.waitForStarted())
        GTEST_SKIP() << "xmllint no está instalado";
    xmllint.waitForFinished();
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
    QProcess cuenta;
    cuenta.start(u"xmllint"_s, {u"--xpath"_s, u"count(/Recogidas/Recogida/V_COD)"_s, fichero.fileName()});
    cuenta.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(cuenta.readAllStandardOutput()).trimmed(), u"7"_s);
    EXPECT_TRUE(xml.contains(u"<Recogida><V_COD>0000000007</V_COD></Recogida>"_s));
    EXPECT_EQ(ComandosInfRecogidas::MensajeLimite(500), u"No se puede grabar una actuación para más de 500 registros."_s);
}

// "Ir a envío" is enabled only on a row with its shipment that is not web-scheduled; a click on
// "Marcar" toggles the row's mark.
TEST(ComandosInfRecogidas, IrAEnvioFollowsTheFocusedRowAndAClickOnMarcarTogglesIt)
{
    ComandosSinHost c(3);
    QAction* ir = c.otros->action(u"bbtnEnvios"_s);
    c.vista->setFocusedRow(0);
    c.comandos->HabilitaBotones();
    EXPECT_FALSE(ir->isEnabled()) << "no shipment";
    c.comandos->InvierteMarca();
    EXPECT_EQ(c.marcadas(), QStringList{u"0000000001"_s});
    c.vista->setFocusedRow(0);
    c.comandos->InvierteMarca();
    EXPECT_TRUE(c.marcadas().isEmpty());
    c.vista->setFocusedRow(1);
    c.comandos->HabilitaBotones();
    EXPECT_FALSE(ir->isEnabled());
    c.vista->setFocusedRow(2);
    c.comandos->HabilitaBotones();
    EXPECT_TRUE(ir->isEnabled());
}

// The sheets of all the rows with none: the user is told and nothing is printed.
TEST(ComandosInfRecogidas, TheSheetsOfAllRowsOfAnEmptyResultAreRefused)
{
    ComandosSinHost c(0);
    MessageBoxRecorder cajas;
    ASSERT_TRUE(c.formulario.pulsa(u"bbtnImprimirTodas"_s));
    EXPECT_EQ(cajas.texts(), QStringList{u"Las tablas de este informe están vacías"_s});
    EXPECT_FALSE(fcdmConsultas->tbImpresionRecogidas.isActive());
}

} // namespace
