// The destination block of the shipment form, of the pickup form and of the series of shipments
// born of a pickup shows every entry box at its full height: the real program against velda-server
// --demo --demo-lookups, offscreen, by keys, each window at the size it opens at, and the shipment
// and pickup forms also made lower than their fields need (their least and their designed size).
// In each block every box the user sees is at least as high as its size hint asks, no two boxes lie
// over each other and none is cut by its block or its window.

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/session/DibujoFormulario.h"
#include "tests/support/RoadTest.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace bloquedestino {

enum class VentanaBloque {
    Envio,    // a demo shipment in the shipment form
    Recogida, // the pickup of three further destinations, on its own destination and its first row
    Serie,    // that pickup's series of shipments, its first and second shipments
};

struct CasoBloque {
    const char* name;
    VentanaBloque ventana;
};

void PrintTo(const CasoBloque& caso, std::ostream* os)
{
    *os << caso.name;
}

const CasoBloque casosBloque[] = {
    {"FormularioEnvio", VentanaBloque::Envio},
    {"FormularioRecogida", VentanaBloque::Recogida},
    // Last: it marks the pickup done.
    {"SerieEnvios", VentanaBloque::Serie},
};

TfEnvios* envioAbierto()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

class DestinationBlockLayout : public CaminoSesion<CasoBloque> {
protected:
    // The block's faults in the view named, each under its view's name.
    void mide(QWidget& formulario, const QString& bloque, const QString& vista)
    {
        auto* b = formulario.findChild<QWidget*>(bloque);
        ASSERT_NE(b, nullptr) << bloque.toStdString();
        ASSERT_FALSE(dibujoformulario::cajas(*b, formulario).isEmpty()) << vista.toStdString();
        for (const QString& falta : dibujoformulario::faltasCajas(*b, formulario))
            m_faltas.append(vista + u": "_s + falta);
        m_vistas.append(vista + u" ("_s + dibujoformulario::cajaMasBaja(*b, formulario) + u')');
    }

    QStringList m_faltas;
    QStringList m_vistas;
};

} // namespace bloquedestino

using namespace bloquedestino;

TEST_P(DestinationBlockLayout, EveryBoxOfTheDestinationBlockShowsAtItsFullHeight)
{
    const CasoBloque& caso = GetParam();
    TfMainClient* principal = arrancaPorTeclado();
    ASSERT_NE(principal, nullptr);
    TfMainClient& w = *principal;
    switch (caso.ventana) {
    case VentanaBloque::Envio: {
        ASSERT_TRUE(road::activate(w));
        ASSERT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr);
        ASSERT_TRUE(testsupport::eligeEnMenu({u"Envíos"_s}));
        ASSERT_TRUE(road::waitFor([] { return envioAbierto() && envioAbierto()->isVisible(); }));
        TfEnvios& f = *envioAbierto();
        ASSERT_TRUE(road::activate(f));
        ASSERT_EQ(road::focusedName(), u"meCodAgeCargo"_s);
        road::type(u"000001"_s);
        if (road::focusedName() == u"meCodAgeOri")
            road::type(u"000001"_s);
        road::type(u"0000001003"_s);
        road::key(Qt::Key_Return);
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&] { return envios.isActive() && envios.value(u"V_ALBARAN"_s).toString() == u"0000001003"; }));
        QTest::qWait(50);
        mide(f, u"pnEnvioDestino"_s, u"shipment"_s);
        // Made as small as it goes, the window scrolls its fields.
        f.resize(f.minimumSize());
        QTest::qWait(50);
        mide(f, u"pnEnvioDestino"_s, u"shipment at its least size"_s);
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !envioAbierto(); }));
        break;
    }
    case VentanaBloque::Recogida: {
        TfRecogidas* f = AbreRecogidaPorCodigo(w, u"805"_s, m_watch);
        ASSERT_NE(f, nullptr);
        QTest::qWait(50);
        // The destination's address block and, below, the panel of its parcels, weight and data.
        mide(*f, u"pnRecogidaDestino"_s, u"pickup 1/4"_s);
        mide(*f, u"pnRecogidaDatos"_s, u"pickup 1/4 data"_s);
        ASSERT_TRUE(road::pressToolButton(QString::fromUtf16(recogidas::PaginaRecogida::Editar))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bSiguienteDestino"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_EQ(f->findChild<QLabel*>(u"lbRecDestinos"_s)->text(), u"2/4"_s);
        QTest::qWait(50);
        mide(*f, u"pnRecogidaDestino"_s, u"pickup 2/4"_s);
        mide(*f, u"pnRecogidaDatos"_s, u"pickup 2/4 data"_s);
        // The user makes the window its designed size, lower than its fields need: they scroll.
        f->resize(1000, 713);
        QTest::qWait(50);
        mide(*f, u"pnRecogidaDestino"_s, u"pickup 2/4 at 1000x713"_s);
        mide(*f, u"pnRecogidaDatos"_s, u"pickup 2/4 data at 1000x713"_s);
        // Esc asks before it drops the edit: showing the next destination wrote its empty time
        // band. Esc again closes.
        m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
        road::key(Qt::Key_Escape);
        CierraRecogidaPorEsc(*f);
        break;
    }
    case VentanaBloque::Serie: {
        TfRecogidas* f = AbreRecogidaPorCodigo(w, u"805"_s, m_watch);
        ASSERT_NE(f, nullptr);
        GrabaSerieEnvios(m_watch, *s_server, 4, [this](QWidget& formulario, int envio) {
            // The layout settles once the loop runs.
            QTest::qWait(50);
            if (envio < 2)
                mide(formulario, u"pnEnvioDestino"_s, u"series %1/4"_s.arg(envio + 1));
        });
        ASSERT_TRUE(road::activate(*f));
        CierraRecogidaPorEsc(*f);
        break;
    }
    }
    EXPECT_GE(m_vistas.size(), 2) << m_vistas.join(u", "_s).toStdString();
    EXPECT_EQ(m_faltas, QStringList()) << m_faltas.join(u'\n').toStdString();
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, DestinationBlockLayout, ::testing::ValuesIn(casosBloque),
                         [](const ::testing::TestParamInfo<CasoBloque>& info) { return std::string(info.param.name); });
