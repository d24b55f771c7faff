// The courier monitor's messages by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Reparto", "Seguimiento
// repartidores movilidad" opens the monitor; Tab reaches the panes under the couriers and Ctrl+Tab
// walks them to "&Mensajes"; the arrows reach a message the focused courier sent and has not been
// read, "Marcar como leído" marks it (the reading stamped by the server), and a message typed in
// "Mensaje" goes to the courier with Enter. Table driven over a branch clerk, a regional centre and
// an administrator, and an empty message (its message, nothing sent). Any message box the road does
// not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/PaginaMensajesRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/Memo.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

struct CasoMensajes {
    const char* name;
    const char* usuario;
    // The message typed; empty: refused with its message.
    const char* texto;
};

const CasoMensajes casosMensajes[] = {
    {"Sucursal", "DEMO", "Vuelve a la agencia al terminar"},
    {"CentroRegional", "CR01", "Llama al cliente de Fuentelsol"},
    {"Administrador", "ADM01", "Revisa la ruta de la tarde"},
    {"MensajeVacio", "DEMO", ""},
};

void PrintTo(const CasoMensajes& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfControlRep* monitorMensajes()
{
    return qobject_cast<TfInfControlRep*>(RegistroVentanas::global().instancia(u"TfInfControlRep"_s));
}

bool dentroDe(const QWidget* contenedor)
{
    for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == contenedor)
            return true;
    return false;
}

class InfControlRepMensajesRoad : public CaminoSesion<CasoMensajes> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfControlRep* f = monitorMensajes())
            f->close();
    }
};

} // namespace

TEST_P(InfControlRepMensajesRoad, AClerkReadsAndSendsTheCouriersMessagesByKeys)
{
    const CasoMensajes& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInfControlRep* abierto = abreVentana<TfInfControlRep>(*w, u"Reparto"_s, {u"Seguimiento repartidores movilidad"_s}, u"TfInfControlRep"_s);
    ASSERT_NE(abierto, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfControlRep& f = *abierto;
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsControlRep.isActive() && fcdmConsultas->tbConsRepMensajes.isActive(); }))
        << m_watch.problems().join(u'\n').toStdString();
    f.Refresco().Timer().stop();
    const QString repartidor = f.Modelo().RepartidorActual();
    ASSERT_FALSE(repartidor.isEmpty());

    // Tab into the panes, Ctrl+Tab along them to the messages.
    QTabWidget& paneles = *f.pcDetalles();
    for (int i = 0; i < 40 && !dentroDe(&paneles); ++i)
        road::key(Qt::Key_Tab);
    ASSERT_TRUE(dentroDe(&paneles)) << road::focusedName().toStdString();
    EXPECT_EQ(paneles.currentWidget()->objectName(), u"tsEnvios"_s);
    int pulsaciones = 0;
    for (; pulsaciones < 3 && paneles.currentWidget()->objectName() != u"tsMensajes"; ++pulsaciones)
        road::key(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(paneles.currentWidget()->objectName(), u"tsMensajes"_s);
    EXPECT_EQ(pulsaciones, 2);
    distribucion::PaginaMensajesRep& pagina = f.Mensajes();
    EXPECT_EQ(pagina.Titulo(), u"Mensajes (Repartidor: %1 %2)"_s.arg(repartidor, f.Modelo().Repartidores().value(u"V_NOM"_s).toString()));
    dataset::MemTable& mensajes = f.Modelo().Mensajes();
    const int leidosAntes = pagina.Leidos();

    if (*caso.texto) {
        // Down the messages grid to a received message not yet read, then "Marcar como leído".
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvMensajes"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 20 && mensajes.value(u"CV_TIPO"_s).toString() != u"2"; ++i)
            road::key(Qt::Key_Down);
        ASSERT_EQ(mensajes.value(u"CV_TIPO"_s).toString(), u"2"_s) << "a received message not yet read";
        const core::Variant id = mensajes.value(u"I_ID"_s);
        ASSERT_TRUE(road::pressToolButton(distribucion::PaginaMensajesRep::Leido.toString())) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return mensajes.locate(u"I_ID"_s, id) && mensajes.value(u"B_LEIDO"_s).toBool(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(pagina.Leidos(), leidosAntes + 1);
        EXPECT_EQ(mensajes.value(u"V_COD_USU_LEIDO"_s).toString(), QString::fromLatin1(caso.usuario));
    }

    // A message to the focused courier, Enter in "Mensaje".
    // The bar's extension menu, closed, leaves the window to be activated again (offscreen).
    ASSERT_TRUE(road::activate(f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"mMensaje"_s, 40)) << road::focusedName().toStdString();
    const int total = pagina.Total();
    if (*caso.texto) {
        road::type(QString::fromUtf8(caso.texto));
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([&] { return pagina.mMensaje->toPlainText().isEmpty() && pagina.Total() == total + 1; }))
            << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(mensajes.locate(u"V_MENSAJE"_s, QString::fromUtf8(caso.texto)));
        EXPECT_EQ(mensajes.value(u"V_COD_REP"_s).toString(), repartidor);
        EXPECT_EQ(mensajes.value(u"V_COD_USU_ALTA"_s).toString(), QString::fromLatin1(caso.usuario));
        EXPECT_EQ(mensajes.value(u"CV_TIPO"_s).toString(), u"3"_s);
    } else {
        m_watch.expect(u"Debe indicar el texto del mensaje"_s, QMessageBox::Ok);
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }));
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ(pagina.Total(), total) << "nothing sent";
    }

    cierraVentana(f, u"TfInfControlRep"_s, u"acControlRepartidores"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfControlRepMensajesRoad, ::testing::ValuesIn(casosMensajes),
                         [](const ::testing::TestParamInfo<CasoMensajes>& info) { return std::string(info.param.name); });
