// The road of the loading ramps as a clerk walks it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, logged in by keys; "Mantenimientos", "Rampas"
// opens the list, "+" a new ramp whose code, operation and description are typed, F12 saves; Enter
// on a stored ramp opens it, its range of distribution branches deleted by Ctrl+Supr, F12 saves
// the removal; "Exportar rampas" writes the operation's file into a folder typed in. A new ramp's
// range of distribution branches and its route are typed into the tabs' grids and read back once
// the ramp is opened again. The bad input that matters: a key in use ("Clave duplicada", the window
// kept for correcting) and the server stopped during a save (the clerk told the outcome is unknown,
// the window kept). Any message box the road does not expect and any English text fails it.

#include "distribution/routes/PaginaDetalleRampa.h"
#include "distribution/routes/TfEdRampas.h"
#include "distribution/routes/TfExpRampas.h"
#include "distribution/routes/TfManRampas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoRampas { Camino, ClaveDuplicada, ServidorParado };

struct CasoRampas {
    const char* name;
    PasoRampas paso;
    const char* usuario;
    const char* codigo;
    const char* operativa;
    // Whether the road types the new ramp's range and route, opens it and a stored ramp again and
    // exports.
    bool sigue = false;
};
const CasoRampas casosRampas[] = {
    {"Sucursal", PasoRampas::Camino, "DEMO", "R07", "CRU", true},
    {"Administrador", PasoRampas::Camino, "ADM01", "R08", "LL2"},
    {"ClaveDuplicada", PasoRampas::ClaveDuplicada, "DEMO", "R01", "SAL"},
    {"ServidorParado", PasoRampas::ServidorParado, "DEMO", "R09", "LL1"},
};

void PrintTo(const CasoRampas& caso, std::ostream* os)
{
    *os << caso.name;
}

TfManRampas* listaRampas()
{
    return qobject_cast<TfManRampas*>(RegistroVentanas::global().instancia(u"TfManRampas"_s));
}

bool dentroDeRampas(const QWidget* w, const QWidget* contenedor)
{
    for (; w; w = w->parentWidget())
        if (w == contenedor)
            return true;
    return false;
}

// An operation of the fixed list chosen by its letters, as a clerk types them.
void eligeOperativaRampas(const QString& operativa)
{
    road::type(operativa.left(1));
    if (operativa == u"LL2"_s)
        road::type(u"L"_s);
}

class RampasRoad : public CaminoSesion<CasoRampas> {
protected:
    void antesDeTerminar() override
    {
        if (TfManRampas* f = listaRampas())
            f->close();
    }
    // Tab until the keyboard is in the grid.
    static bool aLaRejilla(const widgets::GridTableView& vista)
    {
        for (int i = 0; i < 40 && !dentroDeRampas(road::focused(), &vista); ++i)
            road::key(Qt::Key_Tab);
        return dentroDeRampas(road::focused(), &vista);
    }
    // The new ramp's code, operation and description typed in its window.
    static void tecleaRampa(const CasoRampas& caso)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeCodigo"_s, 10)) << road::focusedName().toStdString();
        road::type(QString::fromLatin1(caso.codigo));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbOperativa"_s, 10)) << road::focusedName().toStdString();
        eligeOperativaRampas(QString::fromLatin1(caso.operativa));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edDescripcion"_s, 10)) << road::focusedName().toStdString();
        road::type(u"Rampa "_s + QString::fromLatin1(caso.codigo));
    }
    // The new ramp's range of distribution branches and its route, typed into the tabs' grids:
    // typing into a grid without rows starts a row, Tab and Right reach the end's cell, Enter
    // posts the row.
    static void tecleaDetalles(TfEdRampas& e)
    {
        ASSERT_TRUE(aLaRejilla(*e.Agencias().Vista())) << road::focusedName().toStdString();
        road::type(u"000002"_s);
        road::key(Qt::Key_Tab);
        road::key(Qt::Key_Right);
        road::type(u"000012"_s);
        road::key(Qt::Key_Return);
        EXPECT_EQ(e.Agencias().Detalle().state(), dataset::MemTable::State::Browse);
        ASSERT_EQ(e.Agencias().Detalle().recordCount(), 1);
        EXPECT_EQ(e.Agencias().Detalle().value(u"V_NOM_AGE_DIS_FIN"_s).toString(), u"Agencia Sur"_s);
        road::key(Qt::Key_R, Qt::AltModifier);
        ASSERT_TRUE(aLaRejilla(*e.Rutas().Vista())) << road::focusedName().toStdString();
        road::type(u"R01"_s);
        road::key(Qt::Key_Return);
        ASSERT_EQ(e.Rutas().Detalle().recordCount(), 1);
        EXPECT_EQ(e.Rutas().Detalle().value(u"V_DES_RUT_DIS"_s).toString(), u"Ruta centro"_s);
    }
    QString enviado() const
    {
        QString detalle;
        for (const auto& e : s_server->callLog())
            if (e.method == u"GrabaRampas"_s)
                detalle = e.detail;
        return detalle;
    }
};

} // namespace

TEST_P(RampasRoad, AClerkKeepsTheBranchsRampsAndExportsThem)
{
    const CasoRampas& caso = GetParam();
    if (caso.paso == PasoRampas::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acRampas"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Mantenimientos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Rampas"_s}));
    ASSERT_TRUE(road::waitFor([] { return listaRampas() && listaRampas()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfManRampas& lista = *listaRampas();
    EXPECT_TRUE(accion->isChecked());
    EXPECT_EQ(lista.windowTitle(), u"Mantenimientos de rampas"_s);
    ASSERT_TRUE(road::activate(lista));
    ASSERT_TRUE(road::waitFor([&] { return lista.tabla() && lista.tabla()->isActive() && lista.tabla()->recordCount() >= 2; }));
    const QString codigo = QString::fromLatin1(caso.codigo);
    const QString operativa = QString::fromLatin1(caso.operativa);

    auto hecho = std::make_shared<bool>(false);
    switch (caso.paso) {
    case PasoRampas::Camino: {
        road::onNextModal([caso, hecho](QWidget& ventana) {
            auto* e = qobject_cast<TfEdRampas*>(&ventana);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->windowTitle(), u"Creación/edición de rampas"_s);
            tecleaRampa(caso);
            if (caso.sigue)
                tecleaDetalles(*e);
            road::key(Qt::Key_F12);
            *hecho = road::waitFor([e] { return !e->isVisible(); });
        });
        road::key(Qt::Key_Plus);
        ASSERT_TRUE(road::waitFor([hecho] { return *hecho; })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(enviado(), u"000001;"_s + codigo + u';' + operativa + (caso.sigue ? u";000002-000012;;R01;;1"_s : u";;;;;1"_s));
        EXPECT_TRUE(road::waitFor([&] { return lista.tabla()->locate(u"V_COD"_s, codigo); })) << "the list shows the new ramp";

        if (!caso.sigue)
            break;

        // The new ramp opened again by Enter on its row: its range and route as typed.
        ASSERT_TRUE(road::activate(lista));
        ASSERT_TRUE(aLaRejilla(*lista.grdManBaseDatosVista())) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        for (int i = 0; i < 10 && lista.tabla()->value(u"V_COD"_s).toString() != codigo; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(lista.tabla()->value(u"V_COD"_s).toString(), codigo);
        auto releido = std::make_shared<QStringList>();
        *hecho = false;
        road::onNextModal([hecho, releido](QWidget& ventana) {
            auto* e = qobject_cast<TfEdRampas*>(&ventana);
            ASSERT_NE(e, nullptr);
            for (dataset::MemTable* t : {&e->Agencias().Detalle(), &e->Rutas().Detalle()})
                for (t->first(); !t->eof(); t->next())
                    releido->append(t->logicalName() == u"RAMPAS_RUTAS_DIS"_s
                                        ? t->value(u"V_COD_RUT_DIS"_s).toString()
                                        : t->value(u"V_COD_AGE_DIS_INI"_s).toString() + u'-' + t->value(u"V_COD_AGE_DIS_FIN"_s).toString());
            road::key(Qt::Key_Escape);
            *hecho = road::waitFor([e] { return !e->isVisible(); });
        });
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([hecho] { return *hecho; })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(releido->join(u' '), u"000002-000012 R01"_s);

        // The demo's R02 of "LL1" (second in the list) opened by Enter: its range deleted, F12 saves
        // the removal.
        ASSERT_TRUE(road::activate(lista));
        ASSERT_TRUE(aLaRejilla(*lista.grdManBaseDatosVista())) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        road::key(Qt::Key_Down);
        auto abierto = std::make_shared<QString>();
        *hecho = false;
        road::onNextModal([this, hecho, abierto](QWidget& ventana) {
            auto* e = qobject_cast<TfEdRampas*>(&ventana);
            ASSERT_NE(e, nullptr);
            *abierto = e->tabla()->value(u"V_COD"_s).toString();
            const auto cierra = qScopeGuard([e] {
                if (e->isVisible())
                    e->reject();
            });
            ASSERT_TRUE(aLaRejilla(*e->Agencias().Vista())) << road::focusedName().toStdString();
            ASSERT_EQ(e->Agencias().Detalle().recordCount(), 1);
            m_watch.expect(u"¿Borrar registro?"_s, QMessageBox::Yes);
            road::key(Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_TRUE(road::waitFor([e] { return e->Agencias().Detalle().recordCount() == 0; }));
            // The question's box gone, the offscreen platform gives the window back its activation.
            ASSERT_TRUE(road::activate(*e));
            road::key(Qt::Key_F12);
            *hecho = road::waitFor([e] { return !e->isVisible(); });
        });
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([hecho] { return *hecho; })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*abierto, u"R02"_s);
        EXPECT_EQ(enviado(), u"000001;R02;LL1;;000100-000199;;;0"_s);

        // "SAL" exported into a folder typed in: R01's range.
        const QString carpeta = m_dir.file(u"rampas"_s);
        ASSERT_TRUE(QDir().mkpath(carpeta));
        ASSERT_TRUE(road::activate(lista));
        auto exportado = std::make_shared<bool>(false);
        road::onNextModal([this, carpeta, exportado](QWidget& ventana) {
            auto* x = qobject_cast<TfExpRampas*>(&ventana);
            ASSERT_NE(x, nullptr);
            const auto cierra = qScopeGuard([x] {
                if (x->isVisible())
                    x->reject();
            });
            EXPECT_EQ(x->windowTitle(), u"Exportación de rampas"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbOperativa"_s, 10)) << road::focusedName().toStdString();
            eligeOperativaRampas(u"SAL"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beRampas"_s, 10)) << road::focusedName().toStdString();
            road::type(carpeta);
            m_watch.expect(u"Se han exportado los ficheros con éxito"_s, QMessageBox::Ok);
            road::key(Qt::Key_F12);
            *exportado = road::waitFor([this] { return m_watch.pending().isEmpty(); });
        });
        ASSERT_TRUE(road::pressToolButton(u"bbtnExportarRampas"_s, 400)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([exportado] { return *exportado; })) << m_watch.problems().join(u'\n').toStdString();
        const QStringList ficheros = QDir(carpeta).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(ficheros.size(), 1) << ficheros.join(u' ').toStdString();
        EXPECT_TRUE(ficheros.front().startsWith(u"03_"_s) && ficheros.front().endsWith(u".TAB"_s)) << ficheros.front().toStdString();
        QFile f(QDir(carpeta).filePath(ficheros.front()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("000001_000099    R01\r\n"));
        break;
    }
    case PasoRampas::ClaveDuplicada: {
        // A key in use: said, the window kept with what was typed; Esc leaves it after the question.
        auto quedaAbierta = std::make_shared<bool>(false);
        road::onNextModal([this, caso, hecho, quedaAbierta](QWidget& ventana) {
            auto* e = qobject_cast<TfEdRampas*>(&ventana);
            ASSERT_NE(e, nullptr);
            tecleaRampa(caso);
            m_watch.expect(u"Clave duplicada"_s, QMessageBox::Ok);
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
            const auto cierra = qScopeGuard([e] {
                if (e->isVisible())
                    e->reject();
            });
            ASSERT_TRUE(road::waitFor([e] { return QApplication::activeModalWidget() == e; }));
            ASSERT_TRUE(road::activate(*e));
            *quedaAbierta = e->isVisible() && e->tabla()->state() != dataset::MemTable::State::Browse;
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            *hecho = road::waitFor([e] { return !e->isVisible(); });
        });
        road::key(Qt::Key_Plus);
        ASSERT_TRUE(road::waitFor([hecho] { return *hecho; })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(*quedaAbierta);
        EXPECT_EQ(enviado(), u"000001;R01;SAL;;;;;1"_s);
        break;
    }
    case PasoRampas::ServidorParado: {
        // The request left and no answer came: said in Spanish, the ramp kept in the window.
        auto quedaAbierta = std::make_shared<bool>(false);
        road::onNextModal([this, caso, hecho, quedaAbierta](QWidget& ventana) {
            auto* e = qobject_cast<TfEdRampas*>(&ventana);
            ASSERT_NE(e, nullptr);
            const auto cierra = qScopeGuard([e] {
                if (e->isVisible())
                    e->reject();
            });
            tecleaRampa(caso);
            m_watch.expect(u"no se sabe si se ha grabado"_s, QMessageBox::Ok);
            road::withServerStopped(*s_server, [] { road::key(Qt::Key_F12); });
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
            ASSERT_TRUE(road::waitFor([e] { return QApplication::activeModalWidget() == e; }));
            ASSERT_TRUE(road::activate(*e));
            *quedaAbierta = e->isVisible() && e->tabla()->state() != dataset::MemTable::State::Browse
                && e->tabla()->value(u"V_COD"_s).toString() == QString::fromLatin1(caso.codigo);
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            *hecho = road::waitFor([e] { return !e->isVisible(); });
        });
        road::key(Qt::Key_Plus);
        ASSERT_TRUE(road::waitFor([hecho] { return *hecho; }, 60000)) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(*quedaAbierta) << "the typed ramp stays in the window";
        break;
    }
    }
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!m_watch.waits().isEmpty())
        GTEST_SKIP() << "the road passed by today's keys and waits for " << m_watch.waits().join(u"; "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RampasRoad, ::testing::ValuesIn(casosRampas),
                         [](const ::testing::TestParamInfo<CasoRampas>& info) { return std::string(info.param.name); });
