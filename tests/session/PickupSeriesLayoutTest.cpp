// The series of shipments born of a pickup draws like the single shipment form: the real program
// against velda-server --demo --demo-lookups, offscreen, by keys. A pickup of several destinations is
// marked done, Yes opens the shipment form on its own destination (the single form's layout), and
// F12 moves it to the next destination: every control shown there stands where the single form's
// stands (a destination's twin exactly over its main control), at the same height, no two controls
// overlap, a button shows its sign once and a weight shows no currency; its destination block is the
// single form's picture, the boxes' contents left out. With VELDA_SCREENSHOTS_DIR set
// both shipments of the series are also saved as pictures (scripts/screenshots.sh).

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
#include "tests/support/StoredImage.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace seriesrecogida {

void guardaImagen(QWidget& formulario, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
    if (!carpeta.isEmpty()) {
        EXPECT_TRUE(formulario.grab().save(carpeta + u'/' + nombre)) << nombre.toStdString();
    }
}

// The destination block of a shipment of the series as drawn: its picture, its widgets' places,
// its boxes and the focused control's frame.
struct BloqueDibujado {
    QImage imagen;
    QMap<QString, dibujoformulario::Lugar> lugares;
    QList<QRect> cajas;
    QRect foco;
};

BloqueDibujado bloqueDestino(QWidget& formulario)
{
    BloqueDibujado out;
    auto* bloque = formulario.findChild<QWidget*>(u"pnEnvioDestino"_s);
    if (!bloque)
        return out;
    out.imagen = bloque->grab().toImage();
    out.lugares = dibujoformulario::lugares(*bloque);
    const QPoint origen = bloque->mapTo(&formulario, QPoint(0, 0));
    for (const dibujoformulario::Caja& c : dibujoformulario::cajas(*bloque, formulario))
        out.cajas.append(c.lugar.translated(-origen));
    if (QWidget* foco = QApplication::focusWidget(); foco && bloque->isAncestorOf(foco))
        out.foco = QRect(foco->mapTo(bloque, QPoint(0, 0)), foco->size()).adjusted(-2, -2, 2, 2);
    return out;
}

struct CasoSerie {
    const char* name;
    const char* codigo;
    int destinos;
};

void PrintTo(const CasoSerie& caso, std::ostream* os)
{
    *os << caso.name;
}

class PickupSeriesLayout : public CaminoSesion<CasoSerie> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
};

} // namespace seriesrecogida

using namespace seriesrecogida;

TEST_P(PickupSeriesLayout, TheSecondShipmentOfTheSeriesDrawsLikeTheSingleForm)
{
    const CasoSerie& caso = GetParam();
    entraPorTeclado();
    setDirectorioAplicacion(m_dir.path());
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    TfRecogidas* abierto = AbreRecogidaPorCodigo(w, QString::fromLatin1(caso.codigo), m_watch);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    const dataset::MemTable* destinos = f.Recogida().Destinos();
    ASSERT_TRUE(destinos && destinos->isActive());
    ASSERT_EQ(destinos->recordCount(), caso.destinos);

    QMap<QString, dibujoformulario::Dibujo> sola, serie;
    BloqueDibujado bloqueSolo, bloqueSerie;
    QString contador;
    const int grabados = GrabaSerieEnvios(m_watch, *s_server, caso.destinos + 1, [&](QWidget& formulario, int envio) {
        // The layout settles once the loop runs.
        QTest::qWait(50);
        if (envio == 0) {
            sola = dibujoformulario::dibujados(formulario);
            bloqueSolo = bloqueDestino(formulario);
            guardaImagen(formulario, u"pickup-series-first.png"_s);
        } else if (envio == 1) {
            serie = dibujoformulario::dibujados(formulario);
            bloqueSerie = bloqueDestino(formulario);
            if (auto* l = formulario.findChild<QLabel*>(u"lbEnvDestinos"_s))
                contador = l->text();
            guardaImagen(formulario, u"pickup-series-second.png"_s);
        }
    });

    EXPECT_EQ(grabados, caso.destinos + 1);
    EXPECT_EQ(contador, u"2/%1"_s.arg(caso.destinos + 1));
    // The series stored a shipment for the pickup and each destination, and the pickup and its
    // destinations name them.
    const QString codigo = u"%1"_s.arg(QString::fromLatin1(caso.codigo), 10, QLatin1Char('0'));
    const SerieAlmacenada almacenada = LeeSerieAlmacenada(*s_server, codigo);
    EXPECT_EQ(almacenada.envios, caso.destinos + 1);
    EXPECT_EQ(almacenada.destinosConEnvio, caso.destinos);
    EXPECT_TRUE(almacenada.recogidaConEnvio);
    ASSERT_FALSE(sola.isEmpty());
    ASSERT_FALSE(serie.isEmpty());
    for (const QString& nombre : serie.keys()) {
        SCOPED_TRACE(nombre.toStdString());
        const dibujoformulario::Dibujo& d = serie[nombre];
        if (sola.contains(nombre)) {
            EXPECT_EQ(d.lugar, sola[nombre].lugar) << "drawn where the single form draws it";
        }
        EXPECT_FALSE(d.icono && !d.texto.isEmpty()) << "an icon and its sign in text: " << d.texto.toStdString();
        if (nombre.startsWith(u"cedbPeso"_s)) {
            EXPECT_FALSE(d.texto.contains(u"€"_s)) << d.texto.toStdString();
        }
    }
    EXPECT_EQ(dibujoformulario::solapados(serie), QStringList());
    EXPECT_EQ(dibujoformulario::solapados(sola), QStringList());

    // The destination block of the second shipment against the first's: the widgets both show at
    // the same places in it within a pixel or two, and the same picture once the boxes' contents,
    // the focused box, the counter and what only one of them shows or enables are left out.
    ASSERT_FALSE(bloqueSolo.imagen.isNull());
    ASSERT_EQ(bloqueSerie.imagen.size(), bloqueSolo.imagen.size());
    QList<QRect> fuera{bloqueSolo.foco, bloqueSerie.foco};
    for (const QList<QRect>* cajas : {&bloqueSolo.cajas, &bloqueSerie.cajas})
        for (const QRect& r : *cajas)
            fuera.append(r.adjusted(3, 3, -3, -3));
    for (const BloqueDibujado* a : {&bloqueSolo, &bloqueSerie}) {
        const BloqueDibujado* b = a == &bloqueSolo ? &bloqueSerie : &bloqueSolo;
        for (auto it = a->lugares.begin(); it != a->lugares.end(); ++it)
            if (!b->lugares.contains(it.key()) || b->lugares[it.key()].habilitado != it->habilitado || it.key() == u"lbEnv")
                fuera.append(it->rect);
    }
    for (auto it = bloqueSerie.lugares.begin(); it != bloqueSerie.lugares.end(); ++it) {
        if (!bloqueSolo.lugares.contains(it.key()))
            continue;
        SCOPED_TRACE(it.key().toStdString());
        const QRect& solo = bloqueSolo.lugares[it.key()].rect;
        const QRect& serie = it->rect;
        for (const auto& [medida, de, en] : {std::tuple{"left", solo.x(), serie.x()}, {"top", solo.y(), serie.y()},
                                             {"width", solo.width(), serie.width()}, {"height", solo.height(), serie.height()}})
            EXPECT_LE(std::abs(en - de), 2) << medida << ": " << en << " where the single form draws " << de;
    }
    const double distinto = dibujoformulario::diferencia(bloqueSolo.imagen, bloqueSerie.imagen, fuera);
    EXPECT_LT(distinto, 0.005) << "of the block's picture differs";
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupSeriesLayout, ::testing::Values(CasoSerie{"TresDestinosExtra", "805", 3}),
                         [](const ::testing::TestParamInfo<CasoSerie>& info) { return std::string(info.param.name); });
