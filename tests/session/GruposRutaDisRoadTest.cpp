// The road of a route group as a branch clerk keeps it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, every step a key sent to the focused widget.
// "Grupos ruta de distribución" opens from the main menu under "Mantenimientos"; "+" opens a new
// group, whose code, description and reading point are typed (the point's description shown as
// it is left, or the point taken from its lookup by F3 and Enter on its row); F12 saves; Enter on
// the row opens it again with the point's description. Table driven over a branch user and an
// administrator and the bad inputs that matter: a reading point of another branch, the server
// stopped during the save. Any message box the road does not expect and any English text shown
// fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "distribution/routes/TfEdGruposRutaDis.h"
#include "distribution/routes/TfManGruposRutaDis.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioGrupo {
    Ninguno,
    PorLista,        // the reading point taken from its lookup by F3
    PuntoAjeno,      // a point of another branch: left empty, no description
    ServidorParado,  // the server stopped during F12
};

struct CasoGrupo {
    const char* name;
    DesvioGrupo desvio;
    const char* usuario;
    const char* codigo;
    const char* punto;
};

const CasoGrupo casosGrupo[] = {
    {"Nuevo", DesvioGrupo::Ninguno, "DEMO", "G09", "PL0003"},
    {"PorLista", DesvioGrupo::PorLista, "DEMO", "G08", "PL0001"},
    {"Administrador", DesvioGrupo::Ninguno, "ADM01", "G07", "PL0001"},
    {"PuntoAjeno", DesvioGrupo::PuntoAjeno, "DEMO", "G06", "PL0002"},
    {"ServidorParado", DesvioGrupo::ServidorParado, "DEMO", "G05", "PL0003"},
};

void PrintTo(const CasoGrupo& caso, std::ostream* os)
{
    *os << caso.name;
}

TfManGruposRutaDis* listaGrupos()
{
    return qobject_cast<TfManGruposRutaDis*>(RegistroVentanas::global().instancia(u"TfManGruposRutaDis"_s));
}

QStringList codigosGrupo(dataset::MemTable& t)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.value(u"V_COD"_s).toString() + u' ' + t.value(u"V_COD_PUN_LEC"_s).toString();
    return out;
}

class GruposRutaDisRoad : public CaminoSesion<CasoGrupo> {};

} // namespace

TEST_P(GruposRutaDisRoad, AClerkKeepsARouteGroupByKeys)
{
    const CasoGrupo& caso = GetParam();
    if (caso.desvio == DesvioGrupo::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Mantenimientos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Grupos ruta de distribución"_s}));
    ASSERT_TRUE(road::waitFor([] { return listaGrupos() && listaGrupos()->isVisible(); }));
    TfManGruposRutaDis* lista = listaGrupos();
    ASSERT_TRUE(road::activate(*lista));
    EXPECT_EQ(lista->windowTitle(), u"Mantenimiento de grupos de ruta de distribución"_s);
    dataset::MemTable& grupos = fcdmMantenimientos->tbGruposRutaDis;
    EXPECT_TRUE(codigosGrupo(grupos).contains(u"G03 PL0003"_s));
    const QString codigo = QString::fromLatin1(caso.codigo);
    const QString punto = QString::fromLatin1(caso.punto);

    bool abierta = false;
    road::onNextModal([&](QWidget& modal) {
        auto* ed = qobject_cast<TfEdGruposRutaDis*>(&modal);
        ASSERT_NE(ed, nullptr);
        abierta = true;
        EXPECT_EQ(ed->windowTitle(), u"Creación/edición de grupos de rutas de distribución"_s);
        EXPECT_EQ(road::focusedName(), u"cdbeCodigo"_s);
        road::type(codigo);
        road::key(Qt::Key_Return);
        road::type(u"Grupo del muelle"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPunLec"_s));
        if (caso.desvio == DesvioGrupo::PorLista) {
            // The lookup lists the branch's active points; Enter on the row takes it.
            road::onNextModal([punto](QWidget& consulta) {
                EXPECT_EQ(consulta.windowTitle(), u"Consulta de puntos de lectura"_s);
                dataset::MemTable& puntos = fcdmConsultas->tbConsPuntoLect;
                QStringList vistos;
                for (puntos.first(); !puntos.eof(); puntos.next())
                    vistos << puntos.value(u"V_COD"_s).toString();
                EXPECT_FALSE(vistos.contains(u"PL0002"_s)) << "another branch's point";
                ASSERT_TRUE(puntos.locate(u"V_COD"_s, core::Variant(punto)));
                road::key(Qt::Key_Return);
            });
            road::key(Qt::Key_F3);
            ASSERT_TRUE(road::activate(*ed));
        } else {
            road::type(punto);
        }
        road::key(Qt::Key_Tab);
        if (caso.desvio == DesvioGrupo::PuntoAjeno) {
            EXPECT_TRUE(ed->edDesPunLec->text().isEmpty());
            EXPECT_TRUE(ed->beCodPunLec->text().trimmed().isEmpty());
        } else {
            EXPECT_FALSE(ed->edDesPunLec->text().isEmpty());
        }
        if (caso.desvio == DesvioGrupo::ServidorParado) {
            // The changes left and no answer came: the clerk is told, the group stays in the window.
            m_watch.expect(u"no se sabe si se han grabado"_s, QMessageBox::Ok);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
            EXPECT_TRUE(ed->isVisible()) << "the window stays open";
            ASSERT_TRUE(road::activate(*ed));
            m_watch.expect(u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
        } else {
            road::key(Qt::Key_F12);
        }
        m_watch.check();
    });
    EXPECT_TRUE(road::focusedName().startsWith(u"grdManBase"_s)) << road::focusedName().toStdString();
    road::key(Qt::Key_Plus);
    ASSERT_TRUE(road::waitFor([&abierta] { return abierta && !QApplication::activeModalWidget(); }, 60000))
        << m_watch.problems().join(u'\n').toStdString();
    if (caso.desvio == DesvioGrupo::ServidorParado) {
        // Sent once: no "Clave duplicada" from a second send of the stored group.
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    ASSERT_TRUE(road::activate(*lista));
    const QString guardado = codigo + u' ' + (caso.desvio == DesvioGrupo::PuntoAjeno ? QString() : punto);
    EXPECT_TRUE(codigosGrupo(grupos).contains(guardado)) << codigosGrupo(grupos).join(u',').toStdString();

    // Opened again by Enter on its row: the point's description shows.
    ASSERT_TRUE(grupos.locate(u"V_COD"_s, core::Variant(codigo)));
    QString descripcion;
    road::onNextModal([&descripcion](QWidget& modal) {
        auto* ed = qobject_cast<TfEdGruposRutaDis*>(&modal);
        ASSERT_NE(ed, nullptr);
        descripcion = ed->edDesPunLec->text();
        road::key(Qt::Key_Escape);
    });
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
    if (caso.desvio != DesvioGrupo::PuntoAjeno) {
        EXPECT_EQ(descripcion, fcdmConsultas->tbConsPuntoLect.lookup(u"V_COD"_s, {punto}, u"V_DES"_s).toString());
    }
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, GruposRutaDisRoad, ::testing::ValuesIn(casosGrupo),
                         [](const ::testing::TestParamInfo<CasoGrupo>& i) { return std::string(i.param.name); });
