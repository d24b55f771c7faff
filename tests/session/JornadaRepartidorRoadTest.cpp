// A courier's day at the branch as a clerk walks it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen, logged in by keys. "Asignación de repartidores":
// F5, the courier typed once, then a label read as a scanner does (text, then Enter), one case a
// label: a good one, a wrong one, one of another branch, one of a shipment of several parcels
// (whose other parcels are read in their window). The good label's case then walks the rest of
// the day: the courier's route sheet printed and read back, the delivery closing marking the
// courier closed, the monitor showing him, a message of his marked read and one sent to him. The
// sounds are the working folder's own (a new folder's defaults): a good read sounds OK, a wrong
// one the error sound and nothing else. Any message box the road does not expect and any English
// text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/assignment/PaginaAsignacionRep.h"
#include "shipments/routines/TfEnvTrazBulSinLec.h"
#include "distribution/assignment/TfInfAsigRep.h"
#include "distribution/closing/TfInfCierreReparto.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaMensajesRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "distribution/prints/TfHojasRutasRep.h"
#include "base/appGlobales.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/TReproduccionSonidoWav.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class Lectura { Buena, Erronea, OtraAgencia, VariosBultos };

struct CasoJornada {
    const char* name;
    Lectura lectura;
    // The label read.
    const char* etiqueta;
    // The delivery note that leaves the unassigned list; none for a refused read.
    const char* asignado = nullptr;
};

const CasoJornada casosJornada[] = {
    {"EtiquetaBuena", Lectura::Buena, "000001000000091300128001", "0000000913"},
    {"EtiquetaErronea", Lectura::Erronea, "00000100000009130012"},
    {"OtraAgencia", Lectura::OtraAgencia, "000002000000092100128001"},
    {"VariosBultos", Lectura::VariosBultos, "000001000000091100128001", "0000000911"},
};

void PrintTo(const CasoJornada& caso, std::ostream* os)
{
    *os << caso.name;
}

template <class Form>
Form* abiertaJornada(const QString& clase)
{
    return qobject_cast<Form*>(RegistroVentanas::global().instancia(clase));
}

QStringList albaranesJornada(dataset::MemTable& t)
{
    QStringList out;
    if (!t.isActive() || t.isEmpty())
        return out;
    const auto marca = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        out << t.value(u"V_ALBARAN"_s).toString();
    t.gotoBookmark(marca);
    return out;
}

bool focoDentroDe(const QWidget* contenedor)
{
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == contenedor)
            return true;
    return false;
}

class JornadaRepartidorRoad : public CaminoSesion<CasoJornada> {
protected:
    void antesDeTerminar() override
    {
        for (const QString& clase : {u"TfInfAsigRep"_s, u"TfHojasRutasRep"_s, u"TfInfCierreReparto"_s, u"TfInfControlRep"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
    // The sounds played, as the working folder's files hold them.
    void oyeSonidos()
    {
        m_sonidos = core::registerOne(os::SoundSink{[this](const QByteArray& wav) { m_sonado.append(wav); }});
    }
    QByteArray fichero(const QString& nombre) const
    {
        QFile f(m_dir.file(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void escanea(const QString& etiqueta)
    {
        road::type(etiqueta);
        road::key(Qt::Key_Return);
    }

    QList<QByteArray> m_sonado;
    core::Registration m_sonidos;
};

} // namespace

TEST_P(JornadaRepartidorRoad, AClerkWalksACouriersDayByKeys)
{
    const CasoJornada& caso = GetParam();
    oyeSonidos();
    TfMainClient* w = arrancaPorTeclado();
    ASSERT_NE(w, nullptr);
    // A new working folder holds the two sounds of the readings, the session's defaults.
    const QByteArray ok = fichero(u"res/Ok.wav"_s);
    const QByteArray error = fichero(u"res/Error.wav"_s);
    ASSERT_TRUE(ok.startsWith("RIFF") && error.startsWith("RIFF"));
    EXPECT_EQ(SesionActiva.FicheroSonidoError, m_dir.file(u"res/Error.wav"_s));

    // The assignment: the day's shipments without a courier, REP01 typed once.
    auto* asignacion = abreVentana<TfInfAsigRep>(*w, u"Reparto"_s, {u"Asignación de repartidores"_s}, u"TfInfAsigRep"_s);
    ASSERT_NE(asignacion, nullptr) << m_watch.problems().join(u'\n').toStdString();
    dataset::MemTable& asignables = fcdmConsultas->tbInfAsigRep;
    distribucion::PaginaAsignacionRep& p = asignacion->Asignacion();
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return asignables.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    const QStringList antes = albaranesJornada(asignables);
    ASSERT_TRUE(road::activate(*asignacion));
    if (caso.lectura == Lectura::VariosBultos) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbLecturas"_s));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodPuntoLect"_s));
        road::type(u"PL0001"_s);
    }
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRep"_s));
    road::type(u"REP01"_s);
    road::key(Qt::Key_Tab);
    EXPECT_EQ(p.edNomRep->text(), u"Repartidor Uno"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"meEnvio"_s));
    EXPECT_FALSE(p.chbMostrarErrores->isChecked()) << "the error window is not asked for";

    auto restantes = std::make_shared<QStringList>();
    if (caso.lectura == Lectura::VariosBultos)
        road::onNextModal([restantes](QWidget& ventana) {
            auto* bultos = qobject_cast<TfEnvTrazBulSinLec*>(&ventana);
            ASSERT_NE(bultos, nullptr);
            *restantes = bultos->Bultos();
            for (const char* bulto : {"002", "003"})
                escanea(u"0000010000000911"_s + QString::fromLatin1(bulto) + u"28001"_s);
        });
    m_sonado.clear();
    escanea(QString::fromLatin1(caso.etiqueta));
    ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(p.meEnvio->text().isEmpty());
    if (caso.asignado) {
        QStringList quedan = antes;
        quedan.removeAll(QString::fromLatin1(caso.asignado));
        EXPECT_EQ(albaranesJornada(asignables), quedan);
        ASSERT_FALSE(m_sonado.isEmpty());
        EXPECT_EQ(m_sonado.last(), ok);
    } else {
        // No window and no box: the error sound alone tells the clerk.
        EXPECT_EQ(albaranesJornada(asignables), antes);
        EXPECT_EQ(m_sonado, QList<QByteArray>{error});
    }
    if (caso.lectura == Lectura::VariosBultos) {
        EXPECT_EQ(*restantes, (QStringList{u"002"_s, u"003"_s}));
    }
    cierraVentana(*asignacion, u"TfInfAsigRep"_s, u"acInfAsigRep"_s);
    if (caso.lectura != Lectura::Buena) {
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // The courier's route sheet holds the shipment just given to him.
    auto* hojas = abreVentana<TfHojasRutasRep>(*w, u"Reparto"_s, {u"Informes"_s, u"Hojas de ruta de reparto"_s}, u"TfHojasRutasRep"_s);
    ASSERT_NE(hojas, nullptr) << m_watch.problems().join(u'\n').toStdString();
    const std::optional<QString> hoja = imprimePorTeclado(u"hoja-ruta.pdf"_s, 30);
    if (hoja) {
        ASSERT_FALSE(hoja->isEmpty()) << "the sheet previews" << m_watch.problems().join(u'\n').toStdString();
        testsupport::esperaEnTexto(*hoja, {u"0000000913"_s, u"Repartidor"_s, u"Fecha entrega"_s});
    }
    cierraVentana(*hojas, u"TfHojasRutasRep"_s, u"acHojasRutasRep"_s);

    // The delivery closing: the courier listed and marked closed.
    auto* cierre = abreVentana<TfInfCierreReparto>(*w, u"Reparto"_s, {u"Cierre de reparto"_s}, u"TfInfCierreReparto"_s);
    ASSERT_NE(cierre, nullptr) << m_watch.problems().join(u'\n').toStdString();
    dataset::MemTable& repartos = fcdmConsultas->tbInfCierreReparto;
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return repartos.isActive() && repartos.recordCount() > 0; })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP01"_s)}));
    ASSERT_TRUE(road::activate(*cierre));
    m_watch.expect(u"¿Desea marcar el repartidor como cerrado?"_s, QMessageBox::Yes);
    ASSERT_TRUE(road::pressToolButton(u"bbtnMarcaRepCerrado"_s, 400)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
        << m_watch.pending().join(u'\n').toStdString();
    ASSERT_TRUE(road::waitFor([&] { return repartos.isActive() && repartos.locate(u"V_COD_REP"_s, {core::Variant(u"REP01"_s)}); }));
    EXPECT_FALSE(repartos.value(u"D_FEC_HORA_CIERRE"_s).isNull()) << "marked closed";
    cierraVentana(*cierre, u"TfInfCierreReparto"_s, u"acInfCierreReparto"_s);

    // The monitor shows him; one of his messages marked read, one sent to him.
    auto* monitor = abreVentana<TfInfControlRep>(*w, u"Reparto"_s, {u"Seguimiento repartidores movilidad"_s}, u"TfInfControlRep"_s);
    ASSERT_NE(monitor, nullptr) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsControlRep.isActive() && fcdmConsultas->tbConsRepMensajes.isActive(); }))
        << m_watch.problems().join(u'\n').toStdString();
    monitor->Refresco().Timer().stop();
    dataset::MemTable& repartidores = monitor->Modelo().Repartidores();
    ASSERT_TRUE(repartidores.locate(u"V_COD"_s, {core::Variant(u"REP01"_s)}));
    ASSERT_EQ(monitor->Modelo().RepartidorActual(), u"REP01"_s);
    QTabWidget& paneles = *monitor->pcDetalles();
    for (int i = 0; i < 40 && !focoDentroDe(&paneles); ++i)
        road::key(Qt::Key_Tab);
    ASSERT_TRUE(focoDentroDe(&paneles)) << road::focusedName().toStdString();
    for (int i = 0; i < 3 && paneles.currentWidget()->objectName() != u"tsMensajes"; ++i)
        road::key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(paneles.currentWidget()->objectName(), u"tsMensajes"_s);
    distribucion::PaginaMensajesRep& pagina = monitor->Mensajes();
    EXPECT_EQ(pagina.Titulo(), u"Mensajes (Repartidor: REP01 Repartidor Uno)"_s);
    dataset::MemTable& mensajes = monitor->Modelo().Mensajes();
    const int leidos = pagina.Leidos();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvMensajes"_s, 20)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 20 && (mensajes.value(u"CV_TIPO"_s).toString() != u"2" || mensajes.value(u"B_LEIDO"_s).toBool()); ++i)
        road::key(Qt::Key_Down);
    ASSERT_EQ(mensajes.value(u"CV_TIPO"_s).toString(), u"2"_s) << "a received message not yet read";
    const core::Variant id = mensajes.value(u"I_ID"_s);
    ASSERT_TRUE(road::pressToolButton(distribucion::PaginaMensajesRep::Leido.toString())) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return mensajes.locate(u"I_ID"_s, id) && mensajes.value(u"B_LEIDO"_s).toBool(); }))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(pagina.Leidos(), leidos + 1);
    ASSERT_TRUE(road::activate(*monitor));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mMensaje"_s, 40)) << road::focusedName().toStdString();
    const int total = pagina.Total();
    road::type(u"Vuelve a la agencia al terminar el reparto"_s);
    road::key(Qt::Key_Return);
    ASSERT_TRUE(road::waitFor([&] { return pagina.mMensaje->toPlainText().isEmpty() && pagina.Total() == total + 1; }))
        << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(mensajes.locate(u"V_MENSAJE"_s, u"Vuelve a la agencia al terminar el reparto"_s));
    EXPECT_EQ(mensajes.value(u"V_COD_REP"_s).toString(), u"REP01"_s);
    cierraVentana(*monitor, u"TfInfControlRep"_s, u"acControlRepartidores"_s);

    m_watch.check();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
    if (!hoja)
        GTEST_SKIP() << "pdftotext is not installed";
}

INSTANTIATE_TEST_SUITE_P(Casos, JornadaRepartidorRoad, ::testing::ValuesIn(casosJornada),
                         [](const ::testing::TestParamInfo<CasoJornada>& info) { return std::string(info.param.name); });
