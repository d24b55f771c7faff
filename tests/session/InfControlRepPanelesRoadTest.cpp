// The courier monitor's shipments and pickups panes by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget. In
// "Seguimiento repartidores movilidad" Enter on REP01's "Total envíos" and "Rec. realizadas"
// opens the panes, Ctrl+Tab walks them, the unassigned shipment 0000000911 is assigned to REP01,
// "Generar envío" on the done pickup 0000000761 opens the shipment form where F12 saves it, and
// the courier's shipments print to a PDF read back. Table driven over the logins that reach the
// monitor (a branch clerk, a regional centre, an administrator). Any message box the road does
// not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaEnviosControlRep.h"
#include "distribution/monitor/PaginaRecogidasControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoPaneles {
    const char* name;
    const char* usuario;
    // The one case that changes the demo's data: assigns, generates, prints.
    bool cambia;
};

const CasoPaneles casosPaneles[] = {
    {"Sucursal", "DEMO", true},
    {"CentroRegional", "CR01", false},
    {"Administrador", "ADM01", false},
};

void PrintTo(const CasoPaneles& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfControlRep* monitorPaneles()
{
    return qobject_cast<TfInfControlRep*>(RegistroVentanas::global().instancia(u"TfInfControlRep"_s));
}

QStringList codigosPanel(const dataset::MemTable& tabla, const QString& campo)
{
    auto& t = const_cast<dataset::MemTable&>(tabla);
    QStringList out;
    if (!t.isActive())
        return out;
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, t.fieldIndex(campo)).toString());
    out.sort();
    return out;
}

class InfControlRepPanelesRoad : public CaminoSesion<CasoPaneles> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfControlRep* f = monitorPaneles())
            f->close();
    }
    static int grabacionesEnvio()
    {
        const QList<testsupport::VeldaServer::CallLogEntry> log = s_server->callLog();
        return int(std::ranges::count_if(log, [](const auto& e) { return e.detail.startsWith(u"PA_GRABA_ENVIO;"_s); }));
    }
    // The couriers grid focused on the column of that field, by arrows.
    static bool enColumna(TfInfControlRep& f, const QString& campo)
    {
        widgets::GridTableView& vista = *f.grdInfBase();
        for (int i = 0; i < 30 && (!vista.focusedColumn() || vista.focusedColumn()->fieldName() != campo); ++i)
            road::key(Qt::Key_Right);
        for (int i = 0; i < 30 && (!vista.focusedColumn() || vista.focusedColumn()->fieldName() != campo); ++i)
            road::key(Qt::Key_Left);
        return vista.focusedColumn() && vista.focusedColumn()->fieldName() == campo;
    }
    // Ctrl+Tab until the pane of that sheet is in front.
    static bool alFrente(TfInfControlRep& f, const QString& hoja)
    {
        for (int i = 0; i < 4 && f.pcDetalles()->currentWidget()->objectName() != hoja; ++i)
            road::key(Qt::Key_Tab, Qt::ControlModifier);
        return f.pcDetalles()->currentWidget()->objectName() == hoja;
    }
};

} // namespace

TEST_P(InfControlRepPanelesRoad, AClerkOpensTheCountersPanesAssignsAndGeneratesByKeys)
{
    const CasoPaneles& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInfControlRep* abierto = abreVentana<TfInfControlRep>(*w, u"Reparto"_s, {u"Seguimiento repartidores movilidad"_s}, u"TfInfControlRep"_s);
    ASSERT_NE(abierto, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfControlRep& f = *abierto;
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsControlRep.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f.pcDetalles()->currentWidget(), &f.Envios());
    EXPECT_FALSE(f.Recogidas().Boton(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::GenerarEnvio))->isEnabled());

    // REP01's "Total envíos" by Enter: its shipments of the day in "&Envíos".
    // Into the couriers' cells, past the grid's filter row (whose cells take Enter themselves).
    const widgets::GridTableView& rejilla = *f.grdInfBase();
    for (int i = 0; i < 200 && QApplication::focusWidget() != rejilla.site(); ++i)
        road::key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rejilla.site()) << road::focusedName().toStdString();
    dataset::MemTable& repartidores = fcdmConsultas->tbConsControlRep;
    for (int i = 0; i < 5 && repartidores.value(u"V_COD"_s).toString() != u"REP01"; ++i)
        road::key(Qt::Key_Down);
    ASSERT_EQ(repartidores.value(u"V_COD"_s).toString(), u"REP01"_s);
    ASSERT_TRUE(enColumna(f, u"I_TOTAL_ENV"_s));
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsEnviosRep.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    // The suite's server is one: the first case's assignment and shipment stay for the others.
    const QStringList envios = codigosPanel(fcdmConsultas->tbConsEnviosRep, u"V_ALBARAN"_s);
    EXPECT_TRUE(envios.contains(u"0000000951"_s) && envios.contains(u"0000000952"_s)) << envios.join(u' ').toStdString();
    EXPECT_EQ(f.Envios().Titulo(), u"Envíos (Repartidor: REP01 Repartidor Uno - Estado: Todos)"_s);
    EXPECT_EQ(f.pcDetalles()->currentWidget(), &f.Envios());

    // "Rec. realizadas": the done pickups in "&Recogidas", brought to the front.
    ASSERT_TRUE(enColumna(f, u"I_REC_REA"_s));
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsRecogidasRep.isActive(); }));
    const QStringList recogidas = codigosPanel(fcdmConsultas->tbConsRecogidasRep, u"V_COD"_s);
    EXPECT_TRUE(recogidas.contains(u"0000000762"_s)) << recogidas.join(u' ').toStdString();
    if (caso.cambia) {
        EXPECT_EQ(recogidas, (QStringList{u"0000000761"_s, u"0000000762"_s}));
    }
    EXPECT_EQ(f.Recogidas().Titulo(), u"Recogidas (Repartidor: REP01 Repartidor Uno - Estado: Realizada por el repartidor)"_s);
    EXPECT_EQ(f.pcDetalles()->currentWidget(), &f.Recogidas());
    EXPECT_TRUE(f.Recogidas().Boton(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::GenerarEnvio))->isEnabled());

    // Into the pane's grid, then Ctrl+Tab walks the three panes in their order and back.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvRecogidas"_s, 40)) << road::focusedName().toStdString();
    QStringList recorridas;
    for (int i = 0; i < 3; ++i) {
        road::key(Qt::Key_Tab, Qt::ControlModifier);
        recorridas.append(f.pcDetalles()->currentWidget()->objectName());
    }
    EXPECT_EQ(recorridas, (QStringList{u"tsMensajes"_s, u"tsEnvios"_s, u"tsRecogidas"_s}));

    if (caso.cambia) {
        // "Generar envío" on the done pickup without shipment: the shipment form, F12 saves.
        ASSERT_EQ(fcdmConsultas->tbConsRecogidasRep.value(u"V_COD"_s).toString(), u"0000000761"_s);
        auto guardado = std::make_shared<bool>(false);
        road::onNextModal([guardado, antes = grabacionesEnvio()](QWidget& formulario) {
            EXPECT_EQ(formulario.objectName(), u"fEnvios"_s);
            road::key(Qt::Key_F12);
            *guardado = road::waitFor([antes] { return grabacionesEnvio() == antes + 1; });
        });
        ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(distribucion::PaginaRecogidasControlRep::GenerarEnvio))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(*guardado) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));

        // The unassigned shipments, 0000000911 assigned to the focused courier REP01.
        ASSERT_TRUE(alFrente(f, u"tsEnvios"_s));
        ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(distribucion::PaginaEnviosControlRep::NoAsignados))) << road::focusedName().toStdString();
        // The bar's extension menu closed, the window active again.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsEnviosRepNoAsig.isActive(); }));
        EXPECT_TRUE(f.Envios().MuestraNoAsignados());
        ASSERT_TRUE(codigosPanel(fcdmConsultas->tbConsEnviosRepNoAsig, u"V_ALBARAN"_s).contains(u"0000000911"_s));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvEnvios"_s, 40)) << road::focusedName().toStdString();
        dataset::MemTable& noAsig = fcdmConsultas->tbConsEnviosRepNoAsig;
        road::key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 20 && noAsig.value(u"V_ALBARAN"_s).toString() != u"0000000911"; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(noAsig.value(u"V_ALBARAN"_s).toString(), u"0000000911"_s);
        ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(distribucion::PaginaEnviosControlRep::AsignaRep))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(f));
        EXPECT_FALSE(codigosPanel(noAsig, u"V_ALBARAN"_s).contains(u"0000000911"_s)) << "assigned, off the unassigned list";
        EXPECT_EQ(fcdmConsultas->tbConsControlRep.value(u"V_COD"_s).toString(), u"REP01"_s) << "the focused courier kept";

        // The unassigned list printed to a PDF and read back.
        const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"envios.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(QString::fromLatin1(distribucion::PaginaEnviosControlRep::Imprimir), 60)) << road::focusedName().toStdString();
        });
        ASSERT_TRUE(road::activate(f));
        if (impreso)
            testsupport::esperaEnTexto(*impreso, {u"Envíos no asignados"_s, f.Modelo().TextoFecha()});
    }

    cierraVentana(f, u"TfInfControlRep"_s, u"acControlRepartidores"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfControlRepPanelesRoad, ::testing::ValuesIn(casosPaneles),
                         [](const ::testing::TestParamInfo<CasoPaneles>& info) { return std::string(info.param.name); });
