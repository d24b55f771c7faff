// The series of shipments born of a pickup draws like the single shipment form: the real program
// against velda-server --demo --demo-lookups, offscreen, by keys. A pickup of several destinations is
// marked done, Yes opens the shipment form on its own destination (the single form's layout), and
// F12 moves it to the next destination: every control shown there stands where the single form's
// stands (a destination's twin exactly over its main control), at the same height, no two controls
// overlap, a button shows its sign once and a weight shows no currency. With VELDA_SCREENSHOTS_DIR set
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
#include "tests/support/RoadTest.h"
#include "tests/support/StoredImage.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace seriesrecogida {

// One control as drawn: its place in the form and what it shows.
struct Dibujo {
    QRect lugar;
    QString texto;
    bool icono = false;
};

// The controls of the shown tab that the user sees, by name, a twin ("…Destinos") under its main
// control's name.
QMap<QString, Dibujo> dibujados(QWidget& formulario)
{
    auto* pestanas = formulario.findChild<QTabWidget*>(u"pcGeneral"_s);
    QWidget* pagina = pestanas ? pestanas->currentWidget() : &formulario;
    QMap<QString, Dibujo> out;
    for (QWidget* w : pagina->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&formulario) || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"_s))
            continue;
        if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QPlainTextEdit*>(w))
            continue;
        if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
            continue;
        QString nombre = w->objectName();
        if (nombre.endsWith(u"Destinos"_s) && nombre != u"bNuevoDestino"_s)
            nombre.chop(8);
        Dibujo d;
        d.lugar = QRect(w->mapTo(&formulario, QPoint(0, 0)), w->size());
        if (auto* e = qobject_cast<QLineEdit*>(w))
            d.texto = e->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            d.texto = b->text();
            d.icono = !b->icon().isNull();
        }
        out.insert(nombre, d);
    }
    return out;
}

// Pairs of controls of the view that overlap.
QStringList solapados(const QMap<QString, Dibujo>& vista)
{
    QStringList out;
    const QStringList nombres = vista.keys();
    for (int i = 0; i < nombres.size(); ++i)
        for (int j = i + 1; j < nombres.size(); ++j) {
            const QRect comun = vista[nombres[i]].lugar.intersected(vista[nombres[j]].lugar);
            if (comun.width() > 2 && comun.height() > 2)
                out.append(nombres[i] + u" / "_s + nombres[j]);
        }
    return out;
}

void guardaImagen(QWidget& formulario, const QString& nombre)
{
    const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
    if (!carpeta.isEmpty()) {
        EXPECT_TRUE(formulario.grab().save(carpeta + u'/' + nombre)) << nombre.toStdString();
    }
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

    // Shared with the step, which runs once the shipment form shows.
    auto dibujos = std::make_shared<std::pair<QMap<QString, Dibujo>, QMap<QString, Dibujo>>>();
    auto& [sola, serie] = *dibujos;
    auto textoContador = std::make_shared<QString>();
    QString& contador = *textoContador;
    const int grabados = GrabaSerieEnvios(m_watch, *s_server, caso.destinos + 1, [dibujos, textoContador](QWidget& formulario, int envio) {
        if (envio > 1)
            return;
        QTest::qWait(50);
        if (envio == 0) {
            dibujos->first = dibujados(formulario);
            guardaImagen(formulario, u"pickup-series-first.png"_s);
            return;
        }
        dibujos->second = dibujados(formulario);
        if (auto* l = formulario.findChild<QLabel*>(u"lbEnvDestinos"_s))
            *textoContador = l->text();
        guardaImagen(formulario, u"pickup-series-second.png"_s);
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
        const Dibujo& d = serie[nombre];
        if (sola.contains(nombre)) {
            EXPECT_EQ(d.lugar, sola[nombre].lugar) << "drawn where the single form draws it";
        }
        EXPECT_FALSE(d.icono && !d.texto.isEmpty()) << "an icon and its sign in text: " << d.texto.toStdString();
        if (nombre.startsWith(u"cedbPeso"_s)) {
            EXPECT_FALSE(d.texto.contains(u"€"_s)) << d.texto.toStdString();
        }
    }
    EXPECT_EQ(solapados(serie), QStringList());
    EXPECT_EQ(solapados(sola), QStringList());
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupSeriesLayout, ::testing::Values(CasoSerie{"TresDestinosExtra", "805", 3}),
                         [](const ::testing::TestParamInfo<CasoSerie>& info) { return std::string(info.param.name); });
