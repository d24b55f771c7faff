// "Informe de trazabilidad" as a clerk keeps it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget. The
// report opens from the main menu under "Trazabilidad"; F5 lists the day's shipments with their
// readings, the destination's " Lectura " "Sí" and " Bultos " "Parciales" leave the shipment read in
// part, "Guardar filtro actual" keeps the filter under a typed name, the window closed and opened
// again offers it in "Aplicar filtro:", loaded and applied it gives the same rows, it is deleted
// after its question, and "Imprimir" prints the list, read back. Table driven over the branch user,
// the regional centre, the administrator and a read-only profile, with the bad inputs that matter.
// Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/BarraFiltrosUsuario.h"
#include "framework/forms/FiltrosUsuario.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfGuardaFiltroActual.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/traceability/readings/ModeloInfTrazabilidad.h"
#include "reports/traceability/readings/PaginaLadoTraz.h"
#include "reports/traceability/readings/TfInfTrazabilidad.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoTrazabilidad {
    const char* name;
    const char* usuario;
    bool guarda;        // the profile grants "LE": the name is accepted
    bool nombreLargo;   // 2,000 characters typed as the name
    bool escEnDialogo;  // Esc halfway through the name first
    bool filtroLargo;   // 2,000 characters in the destination points' advanced filter
};

const CasoTrazabilidad casosTrazabilidad[] = {
    {"Sucursal", "DEMO", true, false, false, false},
    {"CentroRegional", "CR01", true, false, true, false},
    {"Administrador", "ADM01", true, true, false, true},
    {"SoloLectura", "CON01", false, false, false, false},
};

void PrintTo(const CasoTrazabilidad& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfTrazabilidad* informeTrazabilidad()
{
    return qobject_cast<TfInfTrazabilidad*>(RegistroVentanas::global().instancia(u"TfInfTrazabilidad"_s));
}

class TrazabilidadRoad : public CaminoSesion<CasoTrazabilidad> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfTrazabilidad* f = informeTrazabilidad())
            f->close();
    }
    bool abre()
    {
        if (!road::activate(*QApplication::activeWindow()))
            return false;
        if (!testsupport::abreMenuPrincipal(u"Trazabilidad"_s) || !testsupport::eligeEnMenu({u"Informe"_s}))
            return false;
        return road::waitFor([] { return informeTrazabilidad() && informeTrazabilidad()->isVisible(); });
    }
    // The demo's traceability shipments listed (delivery notes 93xx).
    static QStringList envios()
    {
        QStringList out;
        dataset::MemTable& t = fcdmConsultas->tbInfTrazabilidad;
        if (!t.isActive())
            return out;
        for (t.first(); !t.eof(); t.next())
            if (t.value(u"V_ALBARAN"_s).toString().startsWith(u"000000052"_s))
                out << t.value(u"V_ALBARAN"_s).toString().right(4);
        out.sort();
        return out;
    }
};

} // namespace

TEST_P(TrazabilidadRoad, AClerkFollowsTheReadingsAndKeepsTheFilter)
{
    const CasoTrazabilidad& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfTrazabilidad"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_TRUE(abre()) << m_watch.problems().join(u'\n').toStdString();
    TfInfTrazabilidad& f = *informeTrazabilidad();
    EXPECT_TRUE(accion->isChecked());
    dataset::MemTable& tabla = fcdmConsultas->tbInfTrazabilidad;

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(envios(), (QStringList{u"0521"_s, u"0522"_s, u"0523"_s, u"0524"_s}));

    // The destination's " Lectura " "Sí" and " Bultos " "Parciales".
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgLecturaDestino"_s, 120)) << road::focusedName().toStdString();
    // Tab enters a group at its first item; Space chooses it.
    road::key(Qt::Key_Space);
    EXPECT_EQ(f.PaginaLado(1)->rgLectura->itemIndex(), 0) << "Sí";
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgBultosDes"_s, 20)) << road::focusedName().toStdString();
    road::key(Qt::Key_Space);
    EXPECT_EQ(f.PaginaLado(1)->rgBultos->itemIndex(), 0) << "Parciales";
    if (caso.filtroLargo) {
        // The points' pattern takes six characters; a long paste leaves the list's first six.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edFilAvPunLecDes"_s, 40, Qt::ShiftModifier)) << road::focusedName().toStdString();
        road::type(QString(2000, u'%'));
        EXPECT_EQ(f.findChild<QLineEdit*>(u"edFilAvPunLecDes"_s)->text(), u"%%%%%%"_s);
    }
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return envios() == QStringList{u"0522"_s}; })) << m_watch.problems().join(u'\n').toStdString();
    const int filas = tabla.recordCount();

    // "Guardar filtro actual" with a name; Esc halfway keeps nothing.
    const QString nombre = caso.nombreLargo ? QString(2000, u'x') : u"Destino en parte"_s;
    if (caso.escEnDialogo) {
        ASSERT_TRUE(road::activate(f));
        road::onNextModal([](QWidget&) {
            road::type(u"A medias"_s);
            road::key(Qt::Key_Escape);
        });
        EXPECT_TRUE(road::pressToolButton(u"bbtnGuardarFiltro"_s, 400)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(f.BarraFiltros().Combo()->count(), 0);
    }
    ASSERT_TRUE(road::activate(f));
    road::onNextModal([&](QWidget& dialogo) {
        auto* d = qobject_cast<TfGuardaFiltroActual*>(&dialogo);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->bAcepta->isEnabled(), false) << "no name yet";
        road::type(nombre);
        EXPECT_EQ(d->bAcepta->isEnabled(), caso.guarda);
        road::key(Qt::Key_F12);
        road::key(Qt::Key_F12);
        if (!caso.guarda)
            road::key(Qt::Key_Escape);
    });
    EXPECT_TRUE(road::pressToolButton(u"bbtnGuardarFiltro"_s, 400)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    const FiltrosUsuario filtros = f.BarraFiltros().Filtros();
    const QString guardado = caso.nombreLargo ? QString(100, u'x') : nombre;
    EXPECT_EQ(filtros.Nombres(), caso.guarda ? QStringList{guardado} : QStringList{}) << "Aceptar twice saves once";

    // Closed and opened again: the filter offered, loaded and applied gives the same rows.
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return informeTrazabilidad() == nullptr || !informeTrazabilidad()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    ASSERT_TRUE(road::activate(*w));
    ASSERT_TRUE(abre()) << m_watch.problems().join(u'\n').toStdString();
    TfInfTrazabilidad& g = *informeTrazabilidad();
    if (caso.guarda) {
        ASSERT_TRUE(road::activate(g));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbAplicarFiltro"_s, 300)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        EXPECT_EQ(g.BarraFiltros().Combo()->currentText(), guardado);
        if (!caso.nombreLargo && !caso.escEnDialogo) {
            EXPECT_TRUE(road::saveScreenshot(g, u"traceability-report.png"_s));
        }
        EXPECT_TRUE(road::pressToolButton(u"bbtnCargarFiltro"_s, 400)) << road::focusedName().toStdString();
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && envios() == QStringList{u"0522"_s}; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(tabla.recordCount(), filas);

        ASSERT_TRUE(road::activate(g));
        m_watch.expect(u"¿Desea borrar el filtro seleccionado?"_s, QMessageBox::Yes);
        EXPECT_TRUE(road::pressToolButton(u"bbtnBorrarFiltro"_s, 400)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(filtros.Nombres().isEmpty());
        EXPECT_EQ(g.BarraFiltros().Combo()->count(), 0);
    } else {
        ASSERT_TRUE(road::activate(g));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    }

    ASSERT_TRUE(road::activate(g));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"trazabilidad.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    const int impresas = tabla.recordCount();
    ASSERT_TRUE(road::activate(g));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeTrazabilidad() == nullptr || !informeTrazabilidad()->isVisible(); }));
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Informe de trazabilidad"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"0000000522"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Total: %1 envío/s"_s.arg(impresas))) << impreso->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, TrazabilidadRoad, ::testing::ValuesIn(casosTrazabilidad),
                         [](const ::testing::TestParamInfo<CasoTrazabilidad>& info) { return std::string(info.param.name); });
