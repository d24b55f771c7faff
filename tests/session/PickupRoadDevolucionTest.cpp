// A return pickup as a customer asks for it by keyboard alone: the real program against
// velda-server --demo --demo-lookups, offscreen. "Envíos" opens from the main menu, the delivered
// demo shipment by its key; "Generar recogida de devolución" opens the pickup form on a new pickup
// with the shipment's recipient as its sender and the shipment's sender as its recipient; the
// service type, parcels and weight are typed and F12 saves it and closes the form; "Recogidas"
// opens it again by its code with the crossed values. A shipment not yet delivered is refused with
// its message; Esc halfway drops the pickup after the question. Any message box the road does not
// expect and any English text shown fails it.

#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FinDevolucion {
    Grabada,      // F12 stores it and closes the form
    NoEntregado,  // the shipment's last state is not a delivered one: refused before any form
    EscAMitad,    // Esc with typed values: Yes to the question drops the pickup
};

struct CasoDevolucionRecogida {
    const char* name;
    const char* albaran;
    FinDevolucion fin;
};

const CasoDevolucionRecogida casosDevolucion[] = {
    {"DeUnEnvioEntregado", "0000001003", FinDevolucion::Grabada},
    {"DeUnEnvioSinEntregar", "0000001002", FinDevolucion::NoEntregado},
    {"EscAMitad", "0000001003", FinDevolucion::EscAMitad},
};

void PrintTo(const CasoDevolucionRecogida& caso, std::ostream* os)
{
    *os << caso.name;
}

TfEnvios* DevolucionFormularioEnvios()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

// The pickup's code the form holds when it hides: the modal form closes itself after the save.
class DevolucionCodigoAlCerrar : public QObject {
public:
    DevolucionCodigoAlCerrar(TfRecogidas& f, QString& codigo) : QObject(&f), m_form(&f), m_codigo(codigo) { f.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type first: the form's last events come while it is being destroyed, when its
        // pointer may no longer be read as the form's.
        if (event->type() == QEvent::Hide && watched == m_form)
            m_codigo = m_form->Recogida().Clave();
        return false;
    }

private:
    QPointer<TfRecogidas> m_form;
    QString& m_codigo;
};

class PickupRoadDevolucion : public CaminoSesion<CasoDevolucionRecogida> {
protected:
    static int llamadas(const QString& metodo) { return LlamadasAlServidor(*s_server, metodo); }
};

} // namespace

TEST_P(PickupRoadDevolucion, ACustomerAsksForTheReturnOfADeliveredShipment)
{
    const CasoDevolucionRecogida& caso = GetParam();
    // A return is the customer's own request: its session, as the demo walk logs it in.
    setDirectorioAplicacion(m_dir.path());
    entraComoCliente(u"000001"_s, QString(), u"00001"_s);
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&w] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();

    // The shipment by its key: charge branch, origin branch, note, Enter.
    ASSERT_TRUE(road::activate(w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Envíos"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Envíos"_s}));
    ASSERT_TRUE(road::waitFor([] { return DevolucionFormularioEnvios() && DevolucionFormularioEnvios()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    TfEnvios& envios = *DevolucionFormularioEnvios();
    ASSERT_TRUE(road::activate(envios));
    ASSERT_EQ(road::focusedName(), u"meCodAgeCargo"_s);
    road::type(u"000001"_s);
    if (road::focusedName() == u"meCodAgeOri")
        road::type(u"000001"_s);
    ASSERT_EQ(road::focusedName(), u"meAlbaran"_s);
    const QString albaran = QString::fromLatin1(caso.albaran);
    road::type(albaran);
    road::key(Qt::Key_Return);
    const dataset::MemTable& envio = fcdmMantenimientos->tbEnvios;
    ASSERT_TRUE(road::waitFor([&] { return envio.isActive() && !envio.isEmpty() && envio.value(u"V_ALBARAN"_s).toString() == albaran; }))
        << m_watch.problems().join(u'\n').toStdString();

    s_server->clearCallLog();
    if (caso.fin == FinDevolucion::NoEntregado) {
        m_watch.expect(u"Para solicitar la recogida el estado debe ser entregado"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"tbtnGenRec"_s));
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the refusal";
        EXPECT_EQ(FormularioRecogidasAbierto(), nullptr) << "no pickup form";
        EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 0);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // The pickup form opens modally on the new return pickup; what is done in it is scheduled first.
    QString codigo;
    QMap<QString, QString> cruzados;
    bool visto = false;
    road::onNextModal([&](QWidget& modal) {
        auto* f = qobject_cast<TfRecogidas*>(&modal);
        ASSERT_NE(f, nullptr) << "the pickup form";
        visto = true;
        const RecogidaMostrada& r = f->Recogida();
        ASSERT_TRUE(road::waitFor([&r] { return r.Editando(); }));
        for (const QString& campo : {u"V_NOM_ORI"_s, u"V_CP_ORI"_s, u"V_POB_ORI"_s, u"V_DIR_ORI"_s, u"V_NOM_DES"_s, u"V_CP_DES"_s,
                                     u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_COD_CLI"_s, u"V_REF"_s})
            cruzados.insert(campo, r.Valor(campo));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodTipoServ"_s));
        road::typeOver(u"24"_s);
        road::key(Qt::Key_Tab);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdbeBul"_s));
        road::typeOver(u"3"_s);
        road::key(Qt::Key_Tab);
        road::typeOver(u"18,6"_s);
        road::key(Qt::Key_Tab);
        if (caso.fin == FinDevolucion::EscAMitad) {
            m_watch.expect(u"Se van a cancelar los cambios realizados"_s, QMessageBox::Yes);
            road::key(Qt::Key_Escape);
            return;
        }
        new DevolucionCodigoAlCerrar(*f, codigo);
        road::key(Qt::Key_F12);
    });
    ASSERT_TRUE(road::pressToolButton(u"tbtnGenRec"_s));
    ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto() || !FormularioRecogidasAbierto()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(visto) << "the pickup form opened";

    // The shipment's two ends, crossed: its recipient hands the goods back to its sender.
    EXPECT_EQ(cruzados.value(u"V_NOM_ORI"_s), u"Ferretería Hermanos Ruiz"_s);
    EXPECT_EQ(cruzados.value(u"V_CP_ORI"_s), u"28002"_s);
    EXPECT_EQ(cruzados.value(u"V_POB_ORI"_s), u"Puebla del Río"_s);
    EXPECT_EQ(cruzados.value(u"V_DIR_ORI"_s), u"Avenida de Castilla"_s);
    EXPECT_EQ(cruzados.value(u"V_NOM_DES"_s), u"Cliente de demostración"_s);
    EXPECT_EQ(cruzados.value(u"V_CP_DES"_s), u"28001"_s);
    EXPECT_EQ(cruzados.value(u"V_COD_AGE_ORI"_s), u"000002"_s);
    EXPECT_EQ(cruzados.value(u"V_COD_AGE_DES"_s), u"000001"_s);
    EXPECT_EQ(cruzados.value(u"V_COD_CLI"_s), u"00001"_s);
    EXPECT_EQ(cruzados.value(u"V_REF"_s), u"PED-2024-0315"_s);

    if (caso.fin == FinDevolucion::EscAMitad) {
        EXPECT_TRUE(m_watch.pending().isEmpty()) << "the question";
        EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 0) << "nothing stored";
        EXPECT_TRUE(envios.isVisible()) << "the shipment form stays";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    EXPECT_EQ(llamadas(u"GrabaRecogida"_s), 1);
    ASSERT_FALSE(codigo.trimmed().isEmpty()) << "the server's code";
    EXPECT_TRUE(envios.isVisible()) << "back on the shipment";

    // Reopened by its code from the main menu, with what was crossed and typed.
    ASSERT_TRUE(road::activate(envios));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !DevolucionFormularioEnvios(); }));
    TfRecogidas* abierta = AbreRecogidaPorCodigo(w, codigo, m_watch);
    ASSERT_NE(abierta, nullptr);
    const RecogidaMostrada& r = abierta->Recogida();
    // The server sets the branches by the postcodes; the rest is stored as the form showed it.
    for (auto it = cruzados.cbegin(); it != cruzados.cend(); ++it) {
        if (!it.key().startsWith(u"V_COD_AGE_"_s)) {
            EXPECT_EQ(r.Valor(it.key()), it.value()) << it.key().toStdString();
        }
    }
    EXPECT_EQ(r.Valor(u"V_COD_TIPO_SERV"_s), u"24"_s);
    EXPECT_EQ(r.Valor(u"I_BUL"_s), u"3"_s);
    EXPECT_DOUBLE_EQ(r.Recogidas().value(u"F_PESO"_s).toDouble(), 18.6);
    ASSERT_TRUE(road::activate(*abierta));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupRoadDevolucion, ::testing::ValuesIn(casosDevolucion),
                         [](const ::testing::TestParamInfo<CasoDevolucionRecogida>& info) { return std::string(info.param.name); });
