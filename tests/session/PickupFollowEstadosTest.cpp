// A pickup followed to its end by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key to the focused widget. On "&Estados" "Nuevo" records a
// state picked from the list; "Asignar repartidor" assigns a courier that "&Asignación" lists;
// "Marcar como realizada" records the done state and "¿Desea generar el envío?" Yes opens the
// shipment form with the pickup's data, where F12 saves the shipment (a pickup with extra
// destinations: one shipment each, F12 on each in turn); the pickup opened again goes to its own
// shipment by F9. A pickup scheduled on the web asks for its charge data, and Cancel records
// nothing; a customer sees the states and none of the branch's commands. Any message box the road
// does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/form/PaginaAsignacion.h"
#include "pickups/form/PaginaEstados.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoRecogidas.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QTabWidget>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class EstadosLogin { Agencia, CentroRegional, Cliente };

struct CasoEstados {
    const char* name;
    EstadosLogin login;
    const char* usuario;
    const char* codigo;
    bool web;     // scheduled on the web: the charge data asked for, and cancelled
    int destinos; // the extra destinations, each its own shipment after the pickup's own
};

const QList<CasoEstados> casosEstados{
    {"Agencia", EstadosLogin::Agencia, "DEMO", "851", false, 0},
    {"CentroRegional", EstadosLogin::CentroRegional, "CR01", "803", false, 0},
    {"ProgramadaWebCancelada", EstadosLogin::Agencia, "DEMO", "852", true, 0},
    {"Cliente", EstadosLogin::Cliente, "00001", "801", false, 0},
    {"VariosDestinos", EstadosLogin::Agencia, "DEMO", "805", false, 3},
};

void PrintTo(const CasoEstados& caso, std::ostream* os)
{
    *os << caso.name;
}

QString estadosNombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The type codes of the pickup's states, the last one marked "*".
QStringList estadosDeLaRecogida()
{
    const dataset::MemTable& t = fcdmMantenimientos->tbRecEstados;
    QStringList out;
    if (!t.isActive())
        return out;
    const int tipo = t.fieldIndex(u"V_COD_TIPO_EST"_s);
    const int ultimo = t.fieldIndex(u"B_ULT"_s);
    for (int i = 0; i < t.recordCount(); ++i)
        out.append(t.valueAt(i, tipo).toString() + (t.valueAt(i, ultimo).toBool() ? u"*"_s : QString()));
    out.sort();
    return out;
}

TfFormBase* estadosFormularioEnvios()
{
    return RegistroVentanas::global().instancia(u"TfEnvios"_s);
}

class PickupFollowEstados : public CaminoSesion<CasoEstados> {
protected:
    // The shipments the server saved.
    static int grabacionesEnvio()
    {
        const QList<testsupport::VeldaServer::CallLogEntry> log = s_server->callLog();
        return int(std::ranges::count_if(log, [](const auto& e) { return e.detail.startsWith(u"PA_GRABA_ENVIO;"_s); }));
    }
    // "Datos del cargo" is shown and cancelled by Esc.
    void cancelaDatosDelCargo(QWidget& datos)
    {
        EXPECT_EQ(datos.windowTitle(), u"Datos del cargo"_s);
        ++m_datosCancelados;
        road::key(Qt::Key_Escape);
    }
    int m_datosCancelados = 0;

    // Esc closes the form.
    void cierra(TfRecogidas& f)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !FormularioRecogidasAbierto(); }));
    }
    // "Nuevo" of the states tab, the type picked from the list; with Cancel, the charge data the
    // pickup asks for is cancelled.
    void nuevoEstado(TfRecogidas& f, const QString& tipo, bool cancelaDatos)
    {
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(f.Pestanas().currentWidget(), &f.Estados());
        road::onNextModal([this, tipo, cancelaDatos](QWidget& lista) {
            EXPECT_EQ(lista.windowTitle(), u"Consulta de estados"_s);
            EligeEnLista(fcdmConsultas->tbConsTipoEstados, tipo);
            // The list has closed: the dialog comes next.
            if (cancelaDatos)
                road::onNextModal([this](QWidget& datos) { cancelaDatosDelCargo(datos); });
        });
        ASSERT_TRUE(road::pressToolButton(estadosNombre(recogidas::PaginaEstados::Nuevo))) << road::focusedName().toStdString();
    }
};

} // namespace

TEST_P(PickupFollowEstados, AClerkFollowsAPickupToItsShipment)
{
    const CasoEstados& caso = GetParam();
    if (caso.login == EstadosLogin::Cliente)
        entraComoCliente(u"000001"_s, QString(), QString::fromLatin1(caso.usuario));
    else
        entraPorTeclado(QString::fromLatin1(caso.usuario));
    setDirectorioAplicacion(m_dir.path());
    Arranca();
    ASSERT_NE(fMainClient, nullptr);
    TfMainClient& w = *fMainClient;
    ASSERT_TRUE(road::waitFor([&] { return w.isVisible() && w.BuscaConfUsuario(); }, 60000)) << m_watch.problems().join(u'\n').toStdString();
    const QString codigo = QString::fromLatin1(caso.codigo).rightJustified(10, u'0');
    TfRecogidas* abierto = AbreRecogidaPorCodigo(w, QString::fromLatin1(caso.codigo), m_watch);
    ASSERT_NE(abierto, nullptr);
    TfRecogidas& f = *abierto;
    const auto boton = [&f](const char16_t* nombre) { return f.PestanaRecogida().Boton(estadosNombre(nombre)); };

    if (caso.login == EstadosLogin::Cliente) {
        for (const char16_t* b : {recogidas::PaginaRecogida::MarcarRealizada, recogidas::PaginaRecogida::AsignarRep, recogidas::PaginaRecogida::IrEnvioAsoc})
            EXPECT_FALSE(boton(b)->isVisible()) << "a branch user's command";
        road::key(Qt::Key_F9);
        EXPECT_EQ(estadosFormularioEnvios(), nullptr) << "F9 runs nothing hidden";
        road::key(Qt::Key_E, Qt::AltModifier);
        ASSERT_EQ(f.Pestanas().currentWidget(), &f.Estados());
        EXPECT_TRUE(road::waitFor([] { return estadosDeLaRecogida() == QStringList{u"ALR*"_s}; }));
        EXPECT_FALSE(f.Estados().Boton(estadosNombre(recogidas::PaginaEstados::Nuevo))->isVisible());
        cierra(f);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    if (caso.web) {
        // The finished state and marking done each ask for the charge data; Cancel records nothing.
        nuevoEstado(f, u"FIN"_s, true);
        ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_R, Qt::AltModifier);
        road::onNextModal([this](QWidget& datos) { cancelaDatosDelCargo(datos); });
        ASSERT_TRUE(road::pressToolButton(estadosNombre(recogidas::PaginaRecogida::MarcarRealizada))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::activate(f));
        road::key(Qt::Key_E, Qt::AltModifier);
        EXPECT_TRUE(road::waitFor([] { return estadosDeLaRecogida() == QStringList{u"ALR*"_s}; })) << estadosDeLaRecogida().join(u',').toStdString();
        EXPECT_EQ(m_datosCancelados, 2) << "the new state's and the marking's";
        cierra(f);
        m_watch.check();
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }

    // A new state on "&Estados".
    nuevoEstado(f, u"RRP"_s, false);
    EXPECT_TRUE(road::waitFor([] { return estadosDeLaRecogida() == QStringList{u"ALR"_s, u"RRP*"_s}; }))
        << estadosDeLaRecogida().join(u',').toStdString();

    // A courier from the pickup's toolbar, listed on "&Asignación".
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_R, Qt::AltModifier);
    road::onNextModal([](QWidget& lista) {
        EXPECT_EQ(lista.windowTitle(), u"Consulta de repartidores"_s);
        EligeEnLista(fcdmConsultas->tbConsRepartidores, u"REP01"_s);
    });
    m_watch.expect(u"Proceso finalizado"_s, QMessageBox::Ok);
    ASSERT_TRUE(road::pressToolButton(estadosNombre(recogidas::PaginaRecogida::AsignarRep))) << road::focusedName().toStdString();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_EQ(f.Recogida().Valor(u"V_COD_REP"_s), u"REP01"_s);
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(f.Pestanas().currentWidget(), &f.Asignacion());
    const dataset::MemTable& asignaciones = fcdmMantenimientos->tbRecRepartidor;
    EXPECT_TRUE(road::waitFor([&] { return asignaciones.isActive() && asignaciones.recordCount() == 1; }));
    EXPECT_EQ(asignaciones.value(u"V_COD_REP"_s).toString(), u"REP01"_s);

    // Marked done; the shipment generated from the pickup (in moaRec) and saved by F12, then each
    // extra destination's in turn.
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_R, Qt::AltModifier);
    m_watch.expect(u"¿Desea generar el envío?"_s, QMessageBox::Yes);
    const QString remitente = f.Recogida().Valor(u"V_NOM_ORI"_s);
    QStringList destinatarios{f.Recogida().Valor(u"V_NOM_DES"_s)};
    if (const dataset::MemTable* destinos = f.Recogida().Destinos(); destinos && destinos->isActive())
        for (int i = 0; i < destinos->recordCount(); ++i)
            destinatarios.append(destinos->valueAt(i, destinos->fieldIndex(u"V_NOM"_s)).toString());
    ASSERT_EQ(destinatarios.size(), 1 + caso.destinos);
    auto enFormulario = std::make_shared<QStringList>();
    road::onNextModal([enFormulario, envios = 1 + caso.destinos, antes = grabacionesEnvio()](QWidget& formulario) {
        const dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
        auto* ventana = qobject_cast<TfEnvios*>(&formulario);
        ASSERT_NE(ventana, nullptr);
        *enFormulario = {formulario.objectName(), QString::number(int(ventana->ModoApertura()))};
        ASSERT_TRUE(road::waitFor([&e] { return e.isActive() && e.state() == dataset::MemTable::State::Insert; }));
        enFormulario->append(e.value(u"V_NOM_ORI"_s).toString());
        enFormulario->append(e.value(u"V_NOM_DES"_s).toString());
        // The pickup's own destination first, then each extra one shown in turn.
        for (int i = 0; i < envios; ++i) {
            if (i > 0)
                enFormulario->append(fcdmMantenimientos->tbEnvDestinos.value(u"V_NOM"_s).toString());
            road::key(Qt::Key_F12);
            ASSERT_TRUE(road::waitFor([i, antes] { return grabacionesEnvio() == antes + i + 1; })) << "shipment " << i + 1;
        }
    });
    ASSERT_TRUE(road::pressToolButton(estadosNombre(recogidas::PaginaRecogida::MarcarRealizada))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([] { return !estadosFormularioEnvios() || !estadosFormularioEnvios()->isVisible(); }))
        << m_watch.problems().join(u'\n').toStdString();
    // Handed over in moaRec, which the shipment form turns into its series mode for destinations.
    const TModoApertura modo = caso.destinos > 0 ? TModoApertura::moaRecDestinos : TModoApertura::moaRec;
    EXPECT_EQ(*enFormulario, (QStringList{u"fEnvios"_s, QString::number(int(modo)), remitente} + destinatarios));
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    cierra(f);

    // Opened again, F9 goes to the shipment saved for the pickup's own destination.
    TfRecogidas* otra = AbreRecogidaPorCodigo(w, QString::fromLatin1(caso.codigo), m_watch);
    ASSERT_NE(otra, nullptr);
    const QString envio = otra->Recogida().Valor(u"V_COD_ENV"_s);
    ASSERT_EQ(envio.size(), 22) << "the saved shipment is the pickup's";
    if (caso.destinos > 0) {
        const dataset::MemTable* destinos = otra->Recogida().Destinos();
        ASSERT_TRUE(destinos && destinos->isActive());
        ASSERT_EQ(destinos->recordCount(), caso.destinos);
        QStringList envios{envio};
        for (int i = 0; i < destinos->recordCount(); ++i)
            envios.append(destinos->valueAt(i, destinos->fieldIndex(u"V_COD_ENV"_s)).toString());
        envios.removeDuplicates();
        EXPECT_EQ(envios.size(), 1 + caso.destinos) << "a shipment of its own for each destination: " << envios.join(u',').toStdString();
    }
    // F9 on the pickup's own destination: its own shipment.
    road::key(Qt::Key_F9);
    ASSERT_TRUE(road::waitFor([] { return estadosFormularioEnvios() && estadosFormularioEnvios()->isVisible(); }));
    const dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
    EXPECT_TRUE(road::waitFor([&] {
        return e.isActive() && !e.isEmpty()
               && e.value(u"V_COD_AGE_CARGO"_s).toString() + e.value(u"V_COD_AGE_ORI"_s).toString() + e.value(u"V_ALBARAN"_s).toString() == envio;
    }));
    ASSERT_TRUE(road::activate(*estadosFormularioEnvios()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !estadosFormularioEnvios() || !estadosFormularioEnvios()->isVisible(); }));
    ASSERT_TRUE(road::activate(*otra));
    road::key(Qt::Key_E, Qt::AltModifier);
    // The courier's assignment, the done state and the shipment's generation, each recorded once.
    EXPECT_TRUE(road::waitFor([] {
        return estadosDeLaRecogida() == QStringList{u"ALR"_s, u"ASG"_s, u"GEN*"_s, u"REA"_s, u"RRP"_s};
    })) << estadosDeLaRecogida().join(u',').toStdString();
    EXPECT_EQ(otra->Recogida().Valor(u"V_COD"_s), codigo);
    cierra(*otra);
    m_watch.check();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, PickupFollowEstados, ::testing::ValuesIn(casosEstados),
                         [](const ::testing::TestParamInfo<CasoEstados>& info) { return std::string(info.param.name); });
