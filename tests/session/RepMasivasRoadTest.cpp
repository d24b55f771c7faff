// The roads of the bulk courier windows as a branch clerk or the administrator walks them by
// keyboard alone: the real program against velda-server --demo --demo-lookups, offscreen; "Reparto"
// and the window's entry open it, the fields are typed, Tab reaches "&Aplicar", Enter applies, the
// question is answered and the outcome read; Esc closes the window and unchecks its action. The
// pre-assignment counts the day's two shipments and assigns them, then counts none; the change of
// courier moves REP02's day to REP01, chosen by F3 in the active couriers' list, with every route
// exit and service type; the state by courier records a state on every courier's shipments, and
// the administrator alone may type an automatic one. The bad inputs: no date, an unknown source
// courier (the error window), every route exit unticked, an automatic state typed by a clerk. Any
// message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/assignment/TfCambiaEstadoRep.h"
#include "distribution/assignment/TfCambiaRepEnvAsig.h"
#include "distribution/assignment/TfPreasignaRep.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/TextEdit.h"
#include "session/TfMainClient.h"
#include "shipments/routines/TfEnvError.h"
#include "tests/session/CaminoSesion.h"
#include "tests/session/ListaRepartidores.h"
#include "tests/support/ProcedureCalls.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class VentanaMasiva { Preasigna, CambiaRep, CambiaEstado };
enum class PasoMasivo { Aplica, SinFecha, RepartidorDesconocido, SinSalidas, EstadoAutomatico };

struct CasoMasivo {
    const char* name;
    VentanaMasiva ventana;
    PasoMasivo paso;
    const char* usuario = "DEMO";
};

// In the order the server's one database takes them: the bad inputs before the roads that change
// the day's shipments.
const CasoMasivo casosMasivos[] = {
    {"PreasignacionSinFecha", VentanaMasiva::Preasigna, PasoMasivo::SinFecha},
    {"Preasignacion", VentanaMasiva::Preasigna, PasoMasivo::Aplica},
    {"CambioRepartidorDesconocido", VentanaMasiva::CambiaRep, PasoMasivo::RepartidorDesconocido},
    {"CambioRepartidorSinSalidas", VentanaMasiva::CambiaRep, PasoMasivo::SinSalidas},
    {"CambioRepartidor", VentanaMasiva::CambiaRep, PasoMasivo::Aplica},
    {"CambioEstadoAutomaticoSucursal", VentanaMasiva::CambiaEstado, PasoMasivo::EstadoAutomatico},
    {"CambioEstadoAutomaticoAdministrador", VentanaMasiva::CambiaEstado, PasoMasivo::EstadoAutomatico, "ADM01"},
    {"CambioEstado", VentanaMasiva::CambiaEstado, PasoMasivo::Aplica},
};

void PrintTo(const CasoMasivo& caso, std::ostream* os)
{
    *os << caso.name;
}

struct DatosVentana {
    QString clase;
    QString accion;
    QString entrada; // of "Reparto"
    QString titulo;
    QString procedimiento;
};

DatosVentana datosDe(VentanaMasiva v)
{
    switch (v) {
    case VentanaMasiva::Preasigna:
        return {u"TfPreasignaRep"_s, u"acPreasignaRep"_s, u"Preasignación de repartidores"_s, u"Preasignación de repartidores"_s,
                u"PA_PREASIGNA_REP"_s};
    case VentanaMasiva::CambiaRep:
        return {u"TfCambiaRepEnvAsig"_s, u"acCambiaRepEnvAsig"_s, u"Cambiar repartidor de envíos asignados"_s,
                u"Cambio de repartidor de envíos asignados"_s, u"PA_CAMBIA_REP"_s};
    case VentanaMasiva::CambiaEstado:
        return {u"TfCambiaEstadoRep"_s, u"acCambiaEstadoRep"_s, u"Cambio de estado por repartidor"_s, u"Cambio de estado por repartidor"_s,
                u"PA_CAMBIA_ESTADO_REP"_s};
    }
    return {};
}

const QString preguntaRepartidor = u"¿Confirma que desea realizar el cambio de repartidor?"_s;
const QString preguntaEstado = u"¿Confirma que desea realizar el cambio de estado?"_s;

class RepMasivasRoad : public CaminoSesion<CasoMasivo> {
protected:
    void antesDeTerminar() override
    {
        if (TfFormBase* f = RegistroVentanas::global().instancia(datosDe(GetParam().ventana).clase))
            f->close();
    }
    // Tab to "&Aplicar", Enter, and wait for every box expected.
    void aplica()
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAplicar"_s));
        road::key(Qt::Key_Return);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() || !m_watch.problems().isEmpty(); }))
            << m_watch.pending().join(u'\n').toStdString();
    }
    // The code typed in the field that has the focus and left by Enter.
    static void tecleaCodigo(const QString& nombre, const QString& codigo)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, nombre));
        road::typeOver(codigo);
        road::key(Qt::Key_Return);
    }
    qsizetype llamadas() const { return testsupport::procedureCalls(*s_server, datosDe(GetParam().ventana).procedimiento).size(); }

    void preasigna(TfPreasignaRep& f);
    void cambiaRepartidor(TfCambiaRepEnvAsig& f);
    void cambiaEstado(TfCambiaEstadoRep& f);
};

void RepMasivasRoad::preasigna(TfPreasignaRep& f)
{
    ASSERT_EQ(road::focusedName(), u"cdeFechaEntrega"_s);
    if (GetParam().paso == PasoMasivo::SinFecha) {
        road::key(Qt::Key_A, Qt::ControlModifier);
        road::key(Qt::Key_Delete);
        m_watch.expect(u"Debe indicar una fecha correcta"_s, QMessageBox::Ok);
        aplica();
        EXPECT_EQ(llamadas(), 0);
        EXPECT_EQ(m_watch.boxes(), QStringList{u"Información|Debe indicar una fecha correcta"_s});
        return;
    }
    // The day typed as the editor shows it; the demo's two shipments of today, then none.
    road::typeOver(QDate::currentDate().toString(u"dd/MM/yy"_s));
    for (const int asignados : {2, 0}) {
        SCOPED_TRACE(asignados);
        m_watch.expect(u"Se verán afectados %1 registros. ¿Desea continuar?"_s.arg(asignados), QMessageBox::Yes);
        m_watch.expect(u"Proceso finalizado. Número de envíos asignados: %1"_s.arg(asignados), QMessageBox::Ok);
        aplica();
        ASSERT_TRUE(road::activate(f));
    }
    EXPECT_EQ(llamadas(), 4) << "a count and a run each time";
    EXPECT_EQ(m_watch.boxes(), (QStringList{u"Confirmación|Se verán afectados 2 registros. ¿Desea continuar?"_s,
                                            u"Información|Proceso finalizado. Número de envíos asignados: 2"_s,
                                            u"Confirmación|Se verán afectados 0 registros. ¿Desea continuar?"_s,
                                            u"Información|Proceso finalizado. Número de envíos asignados: 0"_s}));
}

void RepMasivasRoad::cambiaRepartidor(TfCambiaRepEnvAsig& f)
{
    const PasoMasivo paso = GetParam().paso;
    ASSERT_EQ(road::focusedName(), u"beCodRepOri"_s);
    tecleaCodigo(u"beCodRepOri"_s, paso == PasoMasivo::RepartidorDesconocido ? u"REP77"_s : u"REP02"_s);
    EXPECT_EQ(f.edNomRepOri->text(), paso == PasoMasivo::RepartidorDesconocido ? QString() : u"Repartidor Dos"_s);
    if (paso == PasoMasivo::Aplica) {
        // F3 on the target: the active couriers' list, the arrows to REP01 and Enter take it.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodRepDes"_s));
        const ListaRepartidoresVista lista = eligeRepartidorPorF3(u"REP01"_s);
        ASSERT_TRUE(road::activate(f));
        EXPECT_EQ((QStringList{lista.titulo, lista.menu, QString::number(lista.filas)}),
                  (QStringList{u"Consulta de repartidores"_s, u"bbtnRepartidores|Repartidores"_s, u"2"_s}))
            << "under the couriers' menu entry, without the inactive REP09";
        EXPECT_EQ(f.beCodRepDes->text(), u"REP01"_s);
    } else {
        tecleaCodigo(u"beCodRepDes"_s, u"REP01"_s);
    }
    EXPECT_EQ(f.edNomRepDes->text(), u"Repartidor Uno"_s);
    switch (paso) {
    case PasoMasivo::RepartidorDesconocido: {
        // The code left unknown is cleared and sent empty: the server names the source courier.
        auto texto = std::make_shared<QString>();
        road::onNextModal([texto](QWidget& ventana) {
            auto* error = qobject_cast<TfEnvError*>(&ventana);
            ASSERT_NE(error, nullptr) << ventana.objectName().toStdString();
            *texto = error->lbError->text();
            road::key(Qt::Key_Escape);
        });
        m_watch.expect(preguntaRepartidor, QMessageBox::Yes);
        aplica();
        ASSERT_TRUE(road::waitFor([texto] { return !texto->isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(*texto, u"El repartidor origen no existe o está inactivo"_s);
        EXPECT_EQ(llamadas(), 1);
        EXPECT_EQ(m_watch.boxes(), QStringList{u"Confirmación|"_s + preguntaRepartidor}) << "no \"Proceso finalizado\"";
        break;
    }
    case PasoMasivo::SinSalidas:
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbTodasSalRuta"_s));
        road::key(Qt::Key_Space);
        EXPECT_TRUE(f.SalRuta.lista->checkedCodes().isEmpty());
        m_watch.expect(u"Debe indicar al menos una salida ruta"_s, QMessageBox::Ok);
        aplica();
        EXPECT_EQ(llamadas(), 0);
        EXPECT_EQ(m_watch.boxes(), QStringList{u"Error|Debe indicar al menos una salida ruta"_s});
        break;
    default:
        m_watch.expect(preguntaRepartidor, QMessageBox::Yes);
        m_watch.expect(u"Proceso finalizado"_s, QMessageBox::Ok);
        aplica();
        EXPECT_EQ(m_watch.boxes(), (QStringList{u"Confirmación|"_s + preguntaRepartidor, u"Información|Proceso finalizado"_s}));
        const auto enviadas = testsupport::procedureCalls(*s_server, u"PA_CAMBIA_REP"_s);
        ASSERT_FALSE(enviadas.isEmpty());
        const QString salidas = enviadas.last().value(u"arrCodSalRuta"_s).section(u':', 1);
        EXPECT_EQ(salidas, u"<Root> <Item Valor = 'I'/> <Item Valor = 'M'/> <Item Valor = 'T'/> </Root>"_s) << "\"Todas\" sends every exit";
        EXPECT_EQ(testsupport::xpathOfXml(enviadas.last().value(u"arrCodTipoServ"_s).section(u':', 1), u"count(/Root/Item)"_s),
                  QString::number(f.TipoServ.lista->itemCount()));
        break;
    }
}

void RepMasivasRoad::cambiaEstado(TfCambiaEstadoRep& f)
{
    const CasoMasivo& caso = GetParam();
    const bool administrador = QLatin1StringView(caso.usuario) == u"ADM01";
    ASSERT_EQ(road::focusedName(), u"cdeDesde"_s);
    EXPECT_EQ(f.Repartidores.lista->codes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    tecleaCodigo(u"beCodEstado"_s, caso.paso == PasoMasivo::EstadoAutomatico ? u"CRI"_s : u"TRA"_s);
    if (caso.paso == PasoMasivo::EstadoAutomatico && !administrador) {
        // A clerk's automatic state is no state: cleared, and the apply names what is missing.
        EXPECT_TRUE(f.beCodEstado->text().isEmpty());
        m_watch.expect(u"El código de estado viene vacío"_s, QMessageBox::Ok);
        aplica();
        EXPECT_EQ(llamadas(), 0);
        EXPECT_EQ(m_watch.boxes(), QStringList{u"Error|El código de estado viene vacío"_s});
        return;
    }
    EXPECT_EQ(f.edCodEstado->text(), administrador ? u"Crear incidencia"_s : u"En tránsito"_s);
    m_watch.expect(preguntaEstado, QMessageBox::Yes);
    m_watch.expect(u"Proceso finalizado"_s, QMessageBox::Ok);
    aplica();
    EXPECT_EQ(m_watch.boxes(), (QStringList{u"Confirmación|"_s + preguntaEstado, u"Información|Proceso finalizado"_s}));
    const auto enviadas = testsupport::procedureCalls(*s_server, u"PA_CAMBIA_ESTADO_REP"_s);
    ASSERT_FALSE(enviadas.isEmpty());
    EXPECT_EQ(enviadas.last().value(u"arrCodRep"_s), u"String:"_s) << "\"Todos\" sends no list";
}

} // namespace

TEST_P(RepMasivasRoad, AClerkAppliesTheBulkChangeFromTheMainWindowByKeys)
{
    const CasoMasivo& caso = GetParam();
    const DatosVentana datos = datosDe(caso.ventana);
    TfMainClient* principal = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(principal, nullptr);
    QAction* accion = AccionPrincipal(datos.accion);
    ASSERT_NE(accion, nullptr);
    ASSERT_TRUE(road::activate(*principal));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({datos.entrada}));
    const auto abierta = [&datos] { return RegistroVentanas::global().instancia(datos.clase); };
    ASSERT_TRUE(road::waitFor([&] { return abierta() && abierta()->isVisible(); })) << m_watch.problems().join(u'\n').toStdString();
    TfFormBase& f = *abierta();
    ASSERT_TRUE(road::activate(f));
    EXPECT_EQ(f.windowTitle(), datos.titulo);
    EXPECT_TRUE(accion->isChecked());
    s_server->clearCallLog();

    switch (caso.ventana) {
    case VentanaMasiva::Preasigna: preasigna(*qobject_cast<TfPreasignaRep*>(&f)); break;
    case VentanaMasiva::CambiaRep: cambiaRepartidor(*qobject_cast<TfCambiaRepEnvAsig*>(&f)); break;
    case VentanaMasiva::CambiaEstado: cambiaEstado(*qobject_cast<TfCambiaEstadoRep*>(&f)); break;
    }

    m_watch.check();
    ASSERT_TRUE(road::activate(f));
    road::key(Qt::Key_Escape);
    EXPECT_TRUE(road::waitFor([&] { return abierta() == nullptr; })) << "Esc closes the window";
    EXPECT_FALSE(accion->isChecked());
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RepMasivasRoad, ::testing::ValuesIn(casosMasivos),
                         [](const ::testing::TestParamInfo<CasoMasivo>& info) { return std::string(info.param.name); });
