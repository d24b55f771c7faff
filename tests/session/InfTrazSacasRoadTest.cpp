// The sacks traceability report as a branch clerk keeps it by keyboard alone: the real program
// against velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused
// widget. "Informe de trazabilidad de sacas" opens from the main menu under "Trazabilidad" on its
// branch tab; F5 lists the day's sack readings, "Guardar filtro actual" keeps the filter under a
// typed name, a filter without branches says what is missing and fetches nothing, the saved filter
// chosen in "Aplicar filtro:" and loaded gives the branches back, and "Imprimir" prints the list
// from the demo's template to PDF, read back. Table driven over the branch user, the regional
// centre and the administrator and the bad input that matters. Any message box the road does not
// expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/reports/ModeloInfTrazSacas.h"
#include "distribution/reports/PaginaAgenciaSacas.h"
#include "distribution/reports/TfInfTrazSacas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/FiltrosUsuario.h"
#include "framework/forms/TfGuardaFiltroActual.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoSacas {
    const char* name;
    const char* usuario;
    const char* primera; // the first sack of the day's list
    bool sinAgencias;    // F5 once with every branch unmarked
};

const CasoSacas casosSacas[] = {
    {"Sucursal", "DEMO", "S01", false},
    {"CentroRegional", "CR01", "S01", false},
    {"Administrador", "ADM01", "S01", false},
    {"NingunaAgencia", "DEMO", "S01", true},
};

void PrintTo(const CasoSacas& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfTrazSacas* informeSacas()
{
    return qobject_cast<TfInfTrazSacas*>(RegistroVentanas::global().instancia(u"TfInfTrazSacas"_s));
}

class InfTrazSacasRoad : public CaminoSesion<CasoSacas> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfTrazSacas* f = informeSacas())
            f->close();
    }
};

} // namespace

TEST_P(InfTrazSacasRoad, AClerkListsTheDaysSacksAndKeepsTheFilter)
{
    const CasoSacas& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfTrazSacas"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Trazabilidad"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Informe de trazabilidad de sacas"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeSacas() && informeSacas()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfTrazSacas& f = *informeSacas();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfTrazSacas;

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    const int filas = tabla.recordCount();
    tabla.first();
    EXPECT_EQ(tabla.value(u"V_ID_SACA"_s).toString(), QString::fromLatin1(caso.primera));

    // The filter kept under a name typed into "Guardar filtro actual".
    ASSERT_TRUE(road::activate(f));
    bool nombrado = false;
    road::onNextModal([&nombrado](QWidget& dialogo) {
        EXPECT_TRUE(qobject_cast<TfGuardaFiltroActual*>(&dialogo));
        EXPECT_EQ(road::focusedName(), u"edNombreFiltro"_s);
        road::type(u"Sacas del día"_s);
        road::key(Qt::Key_F12);
        nombrado = true;
    });
    EXPECT_TRUE(road::pressToolButton(u"bbtnGuardarFiltro"_s, 400)) << road::focusedName().toStdString();
    EXPECT_TRUE(nombrado);
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(f.Filtros().Nombres(), QStringList{u"Sacas del día"_s});

    // "Todas" unticked by Space on its tab.
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodas"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Space);
    EXPECT_FALSE(f.Agencias()->chbTodas()->isChecked());
    if (caso.sinAgencias) {
        m_watch.expect(u"Debe indicar al menos una agencia de cargo"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_EQ(tabla.recordCount(), filas) << "the previous list stays";
    }

    // The saved filter chosen and loaded gives every branch back.
    ASSERT_TRUE(road::activate(f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbFiltros"_s, 200)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home);
    EXPECT_EQ(f.cbFiltros->currentText(), u"Sacas del día"_s);
    EXPECT_TRUE(road::pressToolButton(u"bbtnCargarFiltro"_s, 400)) << road::focusedName().toStdString();
    EXPECT_TRUE(road::waitFor([&] { return f.Agencias()->chbTodas()->isChecked(); })) << "loaded";
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() == filas; })) << m_watch.problems().join(u'\n').toStdString();

    ASSERT_TRUE(road::activate(f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"sacas.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    const QString desde = f.Modelo().TextoDesde();

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeSacas() == nullptr || !informeSacas()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!impreso)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(impreso->contains(u"Informe de trazabilidad de sacas"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(desde)) << "the range printed\n" << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Saca Madrid centro"_s)) << impreso->toStdString();
    EXPECT_TRUE(impreso->contains(u"Total: %1 saca/s"_s.arg(filas))) << impreso->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfTrazSacasRoad, ::testing::ValuesIn(casosSacas),
                         [](const ::testing::TestParamInfo<CasoSacas>& info) { return std::string(info.param.name); });
