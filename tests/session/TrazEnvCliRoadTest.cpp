// The final-client traceability report as a branch clerk reads parcels in it by keyboard alone: the
// real program against velda-server --demo --demo-lookups, offscreen, every step a key sent to the
// focused widget. "Trazabilidad de envíos de cliente final" opens from the main menu under
// "Trazabilidad"; F5 lists the day's final-client shipments with parcels pending, the reading point
// is chosen by F3 in its list, a label typed into "Envío" reads its parcel, "Lectura de bultos
// restantes" takes the shipment's other parcels by their labels, and the shipment read in full
// leaves the list. Table driven over the branch user, the regional centre, the administrator (who
// read at their own point) and the consult clerk, who may only look, and over the bad inputs that
// matter. Any message box the road does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "reports/traceability/finalclient/PaginasInfTrazEnvCli.h"
#include "reports/traceability/finalclient/TfInfTrazEnvCli.h"
#include "session/TfMainClient.h"
#include "shipments/routines/TfEnvError.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoTraz { Lee, Errores, SoloConsulta };

struct CasoTraz {
    const char* name;
    const char* usuario;
    PasoTraz paso;
    const char* albaran;  // the shipment read
    const char* bulto;    // its parcel read by label
    const char* cp;       // its destination postcode
    QStringList restantes; // what "Lectura de bultos restantes" lists at the point chosen
    const char* captura = nullptr; // the picture of the report under that window
};

const CasoTraz casosTraz[] = {
    {"SoloConsulta", "CON01", PasoTraz::SoloConsulta, "0000000561", "002", "28001", {}},
    {"Errores", "DEMO", PasoTraz::Errores, "0000000562", "001", "28001", {}},
    // 0561's first parcel was read at the arrival dock: the third is left there.
    {"Sucursal", "DEMO", PasoTraz::Lee, "0000000561", "002", "28001", {u"003"_s}, "final-client-traceability.png"},
    // 0563's first parcel was read only at the administrators' point: at the dock it is left.
    {"CentroRegional", "CR01", PasoTraz::Lee, "0000000563", "002", "28003", {u"001"_s}},
    {"Administrador", "ADM01", PasoTraz::Lee, "0000000564", "001", "28001", {u"002"_s}},
};

void PrintTo(const CasoTraz& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfTrazEnvCli* informeTraz()
{
    return qobject_cast<TfInfTrazEnvCli*>(RegistroVentanas::global().instancia(u"TfInfTrazEnvCli"_s));
}

QString etiquetaCamino(const char* albaran, const QString& bulto, const char* cp)
{
    return u"000001"_s + QString::fromLatin1(albaran) + bulto + QString::fromLatin1(cp);
}

class TrazEnvCliRoad : public CaminoSesion<CasoTraz> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }

    void antesDeTerminar() override
    {
        if (TfInfTrazEnvCli* f = informeTraz())
            f->close();
    }

    static bool listado(const char* albaran)
    {
        dataset::MemTable& t = fcdmConsultas->tbInfTrazEnvCli;
        return t.isActive() && t.locate(u"V_ALBARAN"_s, core::Variant(QString::fromLatin1(albaran)));
    }

    // The label typed into "Envío" and read by Enter.
    static void leeEtiqueta(TfInfTrazEnvCli& f, const QString& etiqueta)
    {
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s, 80)) << road::focusedName().toStdString();
        road::type(etiqueta);
        road::key(Qt::Key_Return);
    }

    // A label that reads no listed shipment: "El envío no existe" in the error window, Esc.
    void leeSinEnvio(TfInfTrazEnvCli& f, const QString& etiqueta)
    {
        QString texto;
        road::onNextModal([&texto](QWidget& ventana) {
            if (auto* e = qobject_cast<TfEnvError*>(&ventana))
                texto = e->lbError->text();
            road::key(Qt::Key_Escape);
        });
        leeEtiqueta(f, etiqueta);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(texto, u"El envío no existe"_s) << etiqueta.toStdString();
    }

    // The point by F3: the first of the list, by Enter.
    static void eligePunto(TfInfTrazEnvCli& f)
    {
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPuntoLect"_s, 80)) << road::focusedName().toStdString();
        road::onNextModal([](QWidget&) { road::key(Qt::Key_Return); });
        road::key(Qt::Key_F3);
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        EXPECT_FALSE(f.Lecturas().beCodPuntoLect->text().trimmed().isEmpty());
    }
};

} // namespace

TEST_P(TrazEnvCliRoad, AClerkReadsAFinalClientsParcelsFromTheReport)
{
    const CasoTraz& caso = GetParam();
    if (caso.paso == PasoTraz::Errores) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    QAction* accion = AccionPrincipal(u"acInfTrazEnvCli"_s);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Trazabilidad"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Trazabilidad de envíos de cliente final"_s}));
    ASSERT_TRUE(road::waitFor([] { return informeTraz() && informeTraz()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfInfTrazEnvCli& f = *informeTraz();
    EXPECT_TRUE(accion->isChecked());
    ASSERT_TRUE(road::activate(f));
    dataset::MemTable& tabla = fcdmConsultas->tbInfTrazEnvCli;

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(listado(caso.albaran)) << "the shipment to read is listed";

    // The rows listed printed, read back.
    ASSERT_TRUE(road::activate(f));
    const std::optional<QString> impreso = testsupport::textoImpreso(m_dir.file(u"trazenvcli.pdf"_s), [] {
        EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
    });
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    if (impreso) {
        EXPECT_TRUE(impreso->contains(u"Informe de trazabilidad de envíos de cliente final"_s)) << impreso->toStdString();
        EXPECT_TRUE(impreso->contains(u"Fecha tránsito"_s)) << impreso->toStdString();
        EXPECT_TRUE(impreso->contains(QString::fromLatin1(caso.albaran))) << impreso->toStdString();
    }

    switch (caso.paso) {
    case PasoTraz::SoloConsulta:
        EXPECT_FALSE(f.Lecturas().meEnvio->isEnabled()) << "no scanning without \"LE\"";
        break;
    case PasoTraz::Errores: {
        // A point that is not one of the branch's: nothing left to read at.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPuntoLect"_s, 80)) << road::focusedName().toStdString();
        road::type(u"PL9999"_s);
        road::key(Qt::Key_Tab);
        m_watch.expect(u"El código del punto de lectura viene vacío."_s, QMessageBox::Ok);
        leeEtiqueta(f, etiquetaCamino(caso.albaran, QString::fromLatin1(caso.bulto), caso.cp));
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        eligePunto(f);
        const QString buena = etiquetaCamino(caso.albaran, QString::fromLatin1(caso.bulto), caso.cp);
        leeSinEnvio(f, buena.left(23));
        leeSinEnvio(f, etiquetaCamino(caso.albaran, u"0A1"_s, caso.cp));
        leeSinEnvio(f, etiquetaCamino("0000009999", u"001"_s, caso.cp));
        EXPECT_TRUE(listado(caso.albaran)) << "nothing read";
        // The server stopped while a label is read.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s, 80)) << road::focusedName().toStdString();
        road::type(buena);
        // The reading goes through once the server answers again; its parcel counts once.
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_Return); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(road::waitFor([&] { return !listado(caso.albaran); })) << "read in full, it leaves the list";
        EXPECT_EQ(almacenado(u"SELECT count(DISTINCT V_BUL) FROM ENV_TRAZ_DET_BUL WHERE V_ALBARAN = '0000000562'"_s), u"1"_s);
        break;
    }
    case PasoTraz::Lee: {
        eligePunto(f);
        QStringList listados;
        if (!caso.restantes.isEmpty())
            road::onNextModal([&](QWidget& ventana) {
                auto* r = qobject_cast<TfEnvTrazBulSinLec*>(&ventana);
                ASSERT_NE(r, nullptr);
                listados = r->Bultos();
                if (caso.captura) {
                    EXPECT_TRUE(road::saveScreenshot(f, QString::fromLatin1(caso.captura)));
                }
                for (const QString& b : listados) {
                    road::type(etiquetaCamino(caso.albaran, b, caso.cp));
                    road::key(Qt::Key_Return);
                }
            });
        leeEtiqueta(f, etiquetaCamino(caso.albaran, QString::fromLatin1(caso.bulto), caso.cp));
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(listados, caso.restantes);
        EXPECT_TRUE(road::waitFor([&] { return !listado(caso.albaran); })) << "read in full, it leaves the list";
        EXPECT_TRUE(f.Lecturas().meEnvio->text().isEmpty());
        break;
    }
    }

    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([] { return informeTraz() == nullptr || !informeTraz()->isVisible(); })) << "Esc closes it";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, TrazEnvCliRoad, ::testing::ValuesIn(casosTraz),
                         [](const ::testing::TestParamInfo<CasoTraz>& info) { return std::string(info.param.name); });
