// The roads of the general and the by-state shipment reports as a clerk walks them by keyboard
// alone: the real program against velda-server --demo --demo-lookups, offscreen, logged in by keys;
// "Útiles", "Informes de envíos" opens each report, its filters are set by Tab, the arrows and
// Space, F5 brings the demo's shipments delivered today, F9 opens the focused shipment and Esc
// closes it, and the report prints to PDF, read back. By login: the demo's branch clerk, the
// regional centre and the administrator; a charge branch typed by its code and chosen by F3 and the
// arrows; "Enviar mensaje" over the rows; "Con incidencias" "Sin resolver" by keys. The bad inputs
// that matter: a list with nothing ticked, the server stopped during F5, letters in a date, unknown
// service-type and branch codes, Esc halfway (in either report), 2,000 characters in "Valor". A
// custom field's row set by keys, the read-only clerk CON01, and in the by-state report one branch
// unticked, "Haya pasado por" a state and the arrows moving within a check list.
// Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/TextEdit.h"
#include "reports/shipments/TfInfEnviosEstados.h"
#include "reports/shipments/TfInfEnviosGeneral.h"
#include "session/Arranque.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoInfEnvGen {
    TodosYEnvio,
    Imprime,
    ServidorParado,
    AgenciaPorCodigo,
    EnviarMensaje,
    EstadosEntrega,
    EstadosSinAgencia,
    IncidenciasSinResolver,
    LetrasEnFecha,
    CodigosDesconocidos,
    EscAMitad,
    CampoPersonalizado,
    ValorLargo,
    SoloLectura,
    EstadosUnaAgenciaMenos,
    EstadosHayaPasado,
    AgenciaPorF3,
    EstadosFlechasEnLista,
    EstadosEscAMitad,
};

struct CasoInfEnvGen {
    const char* name;
    PasoInfEnvGen paso;
    const char* usuario = "DEMO";
};
const CasoInfEnvGen casosInfEnvGen[] = {
    {"Demo", PasoInfEnvGen::TodosYEnvio},
    {"CentroRegional", PasoInfEnvGen::TodosYEnvio, "CR01"},
    {"Administrador", PasoInfEnvGen::TodosYEnvio, "ADM01"},
    {"Imprime", PasoInfEnvGen::Imprime},
    {"ServidorParado", PasoInfEnvGen::ServidorParado},
    {"AgenciaPorCodigo", PasoInfEnvGen::AgenciaPorCodigo},
    {"EnviarMensaje", PasoInfEnvGen::EnviarMensaje},
    {"EstadosEntrega", PasoInfEnvGen::EstadosEntrega},
    {"EstadosSinAgencia", PasoInfEnvGen::EstadosSinAgencia},
    {"IncidenciasSinResolver", PasoInfEnvGen::IncidenciasSinResolver},
    {"LetrasEnFecha", PasoInfEnvGen::LetrasEnFecha},
    {"CodigosDesconocidos", PasoInfEnvGen::CodigosDesconocidos},
    {"EscAMitad", PasoInfEnvGen::EscAMitad},
    {"CampoPersonalizado", PasoInfEnvGen::CampoPersonalizado},
    {"ValorLargo", PasoInfEnvGen::ValorLargo},
    {"SoloLectura", PasoInfEnvGen::SoloLectura, "CON01"},
    {"EstadosUnaAgenciaMenos", PasoInfEnvGen::EstadosUnaAgenciaMenos},
    {"EstadosHayaPasado", PasoInfEnvGen::EstadosHayaPasado},
    {"AgenciaPorF3", PasoInfEnvGen::AgenciaPorF3},
    {"EstadosFlechasEnLista", PasoInfEnvGen::EstadosFlechasEnLista},
    {"EstadosEscAMitad", PasoInfEnvGen::EstadosEscAMitad},
};

void PrintTo(const CasoInfEnvGen& caso, std::ostream* os)
{
    *os << caso.name;
}

// The shipment numbers of the report's rows.
QStringList albaranesInfEnvGen(dataset::MemTable& tabla)
{
    QStringList out;
    for (tabla.first(); !tabla.eof(); tabla.next())
        out.append(tabla.value(u"V_ALBARAN"_s).toString());
    return out;
}

// The item of the code made current by typing its code into the focused check list, then Space on it.
bool marcaCodigoInfEnvGen(const widgets::CheckList& lista, const QString& codigo)
{
    const int indice = lista.indexOfCode(codigo);
    if (indice < 0)
        return false;
    road::type(codigo);
    if (lista.currentRow() != indice)
        return false;
    road::key(Qt::Key_Space);
    return true;
}

// "Entrega" of " Buscar por fecha de " by Tab, the arrows and Space.
bool entregaInfEnvGen()
{
    if (!road::keyUntil(Qt::Key_Tab, u"rgBusqFecha0"_s, 30) || !road::keyUntil(Qt::Key_Right, u"rgBusqFecha1"_s, 2))
        return false;
    road::key(Qt::Key_Space);
    return true;
}

bool esEstadosInfEnvGen(PasoInfEnvGen paso)
{
    return paso == PasoInfEnvGen::EstadosEntrega || paso == PasoInfEnvGen::EstadosSinAgencia || paso == PasoInfEnvGen::EstadosUnaAgenciaMenos
           || paso == PasoInfEnvGen::EstadosHayaPasado || paso == PasoInfEnvGen::EstadosFlechasEnLista
           || paso == PasoInfEnvGen::EstadosEscAMitad;
}

class InfEnviosGeneralRoad : public CaminoSesion<CasoInfEnvGen> {
protected:
    void antesDeTerminar() override
    {
        if (auto* envio = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)))
            envio->close();
        for (const QString& clase : {u"TfInfEnviosGeneral"_s, u"TfInfEnviosEstados"_s})
            if (TfFormBase* informe = RegistroVentanas::global().instancia(clase))
                informe->close();
    }
};

} // namespace

TEST_P(InfEnviosGeneralRoad, AClerkListsTheDaysShipmentsAndOpensOne)
{
    const CasoInfEnvGen& caso = GetParam();
    if (caso.paso == PasoInfEnvGen::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    const bool estados = esEstadosInfEnvGen(caso.paso);
    const QString clase = estados ? u"TfInfEnviosEstados"_s : u"TfInfEnviosGeneral"_s;
    TfInfBase* f = abreVentana<TfInfBase>(*w, u"Útiles"_s,
                                          {u"Informes de envíos"_s, estados ? u"Informe de envíos por estados"_s : u"Informe general"_s}, clase);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(estados ? u"acInfEnviosEstados"_s : u"acInfEnviosGeneral"_s)->isChecked());
    dataset::MemTable& tabla = estados ? fcdmConsultas->tbInfEnviosEstados : fcdmConsultas->tbInfEnviosGeneral;
    EXPECT_FALSE(tabla.isActive()) << "the report opens empty";

    switch (caso.paso) {
    case PasoInfEnvGen::TodosYEnvio:
    case PasoInfEnvGen::Imprime: {
        // " Tipo de envíos " "Todos" by Tab and Space, "Recibidos" likewise; F5, then F9 on the first row.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_TRUE(general->Consulta().startsWith(u" where E.D_FEC_ENTR >= '"_s)) << general->Consulta().toStdString();
        if (caso.paso == PasoInfEnvGen::Imprime) {
            const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"infenvgeneral.pdf"_s), [] {
                EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
            });
            m_watch.check();
            if (!texto)
                GTEST_SKIP() << "pdftotext is not installed";
            EXPECT_TRUE(texto->contains(u"Informe general de envíos"_s)) << texto->toStdString();
            EXPECT_TRUE(texto->contains(tabla.value(u"V_ALBARAN"_s).toString())) << texto->toStdString();
            break;
        }
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.usuario == std::string_view("DEMO")) {
            QTest::qWait(300);
            const QRect r = f->frameGeometry();
            EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/shipments-general-report.png"_s));
        }
        ASSERT_TRUE(road::activate(*f));
        const QString albaran = tabla.value(u"V_ALBARAN"_s).toString();
        road::key(Qt::Key_F9);
        const auto formularioEnvio = [] { return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)); };
        const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
        ASSERT_TRUE(road::waitFor([&] {
            return formularioEnvio() && formularioEnvio()->isVisible() && envios.isActive() && envios.value(u"V_ALBARAN"_s).toString() == albaran;
        })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(road::activate(*formularioEnvio()));
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([&] { return !formularioEnvio(); })) << "Esc closes the shipment";
        break;
    }
    case PasoInfEnvGen::ServidorParado: {
        // F5 with the server stopped: the window of the lost connection, in Spanish; once the server
        // answers again F5 brings the rows.
        auto vistas = std::make_shared<QStringList>();
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != f && modal->isVisible() && !vistas->contains(modal->windowTitle()))
                vistas->append(modal->windowTitle());
        });
        mira.start(20);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas->join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas->contains(u"Sin conexión"_s)) << vistas->join(u'|').toStdString();
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        break;
    }
    case PasoInfEnvGen::AgenciaPorCodigo: {
        // "Recibidos" by the arrows, "Todos", and the charge branch typed as "2": padded to
        // "000002" with its name on leaving it; F5 asks for both conditions.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgEnvios1"_s, 2));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 10));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodAgeCargo"_s, 10)) << road::focusedName().toStdString();
        road::type(u"2"_s);
        road::key(Qt::Key_Tab);
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->beCodAgeCargo().codigo()->text(), u"000002"_s);
        EXPECT_FALSE(general->beCodAgeCargo().descripcion()->text().isEmpty());
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(general->Consulta().contains(u" and E.V_COD_AGE_DES = '000001' and E.V_COD_AGE_CARGO = '000002'"_s))
            << general->Consulta().toStdString();
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_EQ(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), u"000002"_s);
        break;
    }
    case PasoInfEnvGen::EnviarMensaje: {
        // "Todos", F5, the first own row: "Enviar mensaje" opens the message dialog over it; Esc.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto titulo = std::make_shared<QString>();
        road::onNextModal([titulo](QWidget& dialogo) {
            *titulo = dialogo.windowTitle();
            road::key(Qt::Key_Escape);
        });
        ASSERT_TRUE(road::activate(*f));
        ASSERT_TRUE(road::pressToolButton(u"bbtnGenerarMensaje"_s)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([titulo] { return !titulo->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*titulo, u"Enviar mensaje"_s);
        break;
    }
    case PasoInfEnvGen::EstadosEntrega: {
        // "Entrega" by Tab and Space, F5: the state records of the shipments delivered today.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgBusqFecha0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgBusqFecha1"_s, 2)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* e = qobject_cast<TfInfEnviosEstados*>(f);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->TextosImpresion().value(0), u"Fecha entrega"_s);
        EXPECT_TRUE(e->Consulta().startsWith(u" where E.D_FEC_ENTR >= '"_s)) << e->Consulta().toStdString();
        if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty()) {
            QTest::qWait(300);
            const QRect r = f->frameGeometry();
            EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/shipments-states-report.png"_s));
        }
        break;
    }
    case PasoInfEnvGen::EstadosSinAgencia: {
        // "Desti&no": "Todas" unticked by Space leaves no branch ticked; F5 says so and fetches nothing.
        road::key(Qt::Key_N, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbAgeDes"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        m_watch.expect(u"Debe indicar al menos una agencia de destino"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); })) << m_watch.pending().join(u'\n').toStdString();
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        break;
    }
    case PasoInfEnvGen::IncidenciasSinResolver: {
        // "Con incidencias" (the default) with " Tipo de inc. " "Sin resolver" by the arrows and Space:
        // the shipment delivered today with an open incident, not the one without incidents.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoInc0"_s, 4)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoInc1"_s, 2)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_TRUE(general->Consulta().contains(u"EI.B_RESUELTA = 0)"_s)) << general->Consulta().toStdString();
        const QStringList albaranes = albaranesInfEnvGen(tabla);
        EXPECT_TRUE(albaranes.contains(u"0000000935"_s)) << albaranes.join(u' ').toStdString();
        EXPECT_FALSE(albaranes.contains(u"0000000936"_s)) << albaranes.join(u' ').toStdString();
        break;
    }
    case PasoInfEnvGen::LetrasEnFecha: {
        // Letters typed into " Fecha entrega " are not taken: the day stays today's and F5 reads it.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 30)) << road::focusedName().toStdString();
        road::key(Qt::Key_Home);
        road::type(u"ab"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 10)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        const QString hoy = QDate::currentDate().toString(u"yyyyMMdd"_s);
        EXPECT_TRUE(general->Consulta().startsWith(u" where E.D_FEC_ENTR >= '"_s + hoy + u'\'')) << general->Consulta().toStdString();
        EXPECT_TRUE(albaranesInfEnvGen(tabla).contains(u"0000000935"_s));
        break;
    }
    case PasoInfEnvGen::CodigosDesconocidos: {
        // A service type and a charge branch that do not exist are emptied on leaving them, without a
        // message; F5 then asks for neither.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodTipoServ"_s, 10)) << road::focusedName().toStdString();
        road::type(u"ZZZ"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodAgeCargo"_s, 4)) << road::focusedName().toStdString();
        road::type(u"999999"_s);
        road::key(Qt::Key_Tab);
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_TRUE(general->beCodAgeCargo().codigo()->text().isEmpty()) << general->beCodAgeCargo().codigo()->text().toStdString();
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_FALSE(general->Consulta().contains(u"V_COD_TIPO_SERV"_s)) << general->Consulta().toStdString();
        EXPECT_FALSE(general->Consulta().contains(u"E.V_COD_AGE_CARGO = '999999'"_s)) << general->Consulta().toStdString();
        break;
    }
    case PasoInfEnvGen::EscAMitad:
        // "Recibidos" chosen, then Esc before F5: the window closes without a box and fetched nothing.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgEnvios1"_s, 2));
        road::key(Qt::Key_Space);
        EXPECT_FALSE(tabla.isActive());
        break;
    case PasoInfEnvGen::CampoPersonalizado:
    case PasoInfEnvGen::ValorLargo: {
        // "Todos"; "&Campos personalizados": a row added by "+", back to the grid, its "Valor" typed
        // (F2, Intro) on the first field, which the branch's preferences name "Pedido", with
        // "Contiene:"; F5 keeps the shipment of today whose order holds it. 2,000 characters match
        // nothing and raise no box.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdFiltroDatosAnadir"_s, 20)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        auto* tablaCampos = f->findChild<QTableWidget*>(u"grdFiltroDatosTabla"_s);
        ASSERT_NE(tablaCampos, nullptr);
        ASSERT_EQ(tablaCampos->rowCount(), 1);
        auto* campo = qobject_cast<QComboBox*>(tablaCampos->cellWidget(0, 0));
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->currentText(), u"Pedido"_s);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdFiltroDatosTabla"_s, 4, Qt::ShiftModifier)) << road::focusedName().toStdString();
        const QString valor = caso.paso == PasoInfEnvGen::ValorLargo ? QString(2000, u'x') : u"0935"_s;
        road::key(Qt::Key_F2);
        road::type(valor);
        road::key(Qt::Key_Return);
        ASSERT_NE(tablaCampos->item(0, 2), nullptr);
        EXPECT_EQ(tablaCampos->item(0, 2)->text(), valor);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_TRUE(general->Consulta().contains(u"E.V_CAMPO_1 like '%"_s + valor + u"%'"_s)) << general->Consulta().left(300).toStdString();
        if (caso.paso == PasoInfEnvGen::ValorLargo)
            EXPECT_EQ(tabla.recordCount(), 0);
        else
            EXPECT_EQ(albaranesInfEnvGen(tabla), QStringList{u"0000000935"_s});
        break;
    }
    case PasoInfEnvGen::SoloLectura: {
        // The read-only clerk, whose profile gives the report "SL", lists the day's shipments.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(albaranesInfEnvGen(tabla).contains(u"0000000936"_s));
        break;
    }
    case PasoInfEnvGen::EstadosUnaAgenciaMenos: {
        // "Entrega"; "&Cargo": the northern branch unticked by Space in the list unticks "Todas"; F5
        // asks for the branches left and keeps the demo branch's state records.
        ASSERT_TRUE(entregaInfEnvGen()) << road::focusedName().toStdString();
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbAgeCar"_s, 10)) << road::focusedName().toStdString();
        auto* lista = f->findChild<widgets::CheckList*>(u"chlbAgeCar"_s);
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(marcaCodigoInfEnvGen(*lista, u"000002"_s)) << lista->codes().join(u' ').toStdString();
        EXPECT_FALSE(lista->isItemChecked(lista->indexOfCode(u"000002"_s)));
        auto* todas = f->findChild<QCheckBox*>(u"chbAgeCar"_s);
        ASSERT_NE(todas, nullptr);
        EXPECT_FALSE(todas->isChecked());
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* e = qobject_cast<TfInfEnviosEstados*>(f);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->Consulta().contains(u"E.V_COD_AGE_CARGO"_s)) << e->Consulta().toStdString();
        EXPECT_FALSE(e->Consulta().contains(u"'000002'"_s)) << e->Consulta().toStdString();
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_NE(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), u"000002"_s);
        EXPECT_TRUE(albaranesInfEnvGen(tabla).contains(u"0000000935"_s));
        break;
    }
    case PasoInfEnvGen::EstadosHayaPasado: {
        // "Entrega"; "&Estado": "Haya pasado por" ticked by Space and "En reparto" in its list; F5
        // lists the state records of the shipments delivered today that were out for delivery; the
        // print, read back, carries one of them.
        ASSERT_TRUE(entregaInfEnvGen()) << road::focusedName().toStdString();
        road::key(Qt::Key_E, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbEstadoPasado"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbEstadoPasado"_s, 4)) << road::focusedName().toStdString();
        auto* lista = f->findChild<widgets::CheckList*>(u"chlbEstadoPasado"_s);
        ASSERT_NE(lista, nullptr);
        ASSERT_TRUE(marcaCodigoInfEnvGen(*lista, u"REP"_s)) << lista->codes().join(u' ').toStdString();
        EXPECT_EQ(lista->checkedCodes(), QStringList{u"REP"_s});
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && tabla.recordCount() > 0; }))
            << m_watch.problems().join(u'\n').toStdString();
        auto* e = qobject_cast<TfInfEnviosEstados*>(f);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->Consulta().contains(u"EST.V_COD_TIPO_EST = 'REP'"_s)) << e->Consulta().toStdString();
        const QStringList albaranes = albaranesInfEnvGen(tabla);
        EXPECT_TRUE(albaranes.contains(u"0000000935"_s)) << albaranes.join(u' ').toStdString();
        EXPECT_FALSE(albaranes.contains(u"0000000937"_s)) << albaranes.join(u' ').toStdString();
        const std::optional<QString> texto = testsupport::textoImpreso(m_dir.file(u"infenvest.pdf"_s), [] {
            EXPECT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 400)) << road::focusedName().toStdString();
        });
        m_watch.check();
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(texto->contains(u"Informe de envíos por estado"_s)) << texto->toStdString();
        EXPECT_TRUE(texto->contains(u"0000000935"_s)) << texto->toStdString();
        break;
    }
    case PasoInfEnvGen::AgenciaPorF3: {
        // "Todos"; F3 on the charge branch opens "Consulta de agencias", the arrows reach the
        // northern branch and Enter takes it, padded with its name; F5 lists its shipments alone.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgTipoEnvios0"_s, 30)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgTipoEnvios5"_s, 6));
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"beCodAgeCargo"_s, 10)) << road::focusedName().toStdString();
        auto titulo = std::make_shared<QString>();
        road::onNextModal([titulo](QWidget& lista) {
            *titulo = lista.windowTitle();
            const dataset::MemTable& agencias = fcdmConsultas->tbConsAgencias;
            for (int i = 0; i < 20 && agencias.value(u"V_COD"_s).toString() != u"000002"_s; ++i)
                road::key(Qt::Key_Down);
            road::key(Qt::Key_Return);
        });
        road::key(Qt::Key_F3);
        ASSERT_TRUE(road::waitFor([titulo] { return !titulo->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(*titulo, u"Consulta de agencias"_s);
        auto* general = qobject_cast<TfInfEnviosGeneral*>(f);
        ASSERT_NE(general, nullptr);
        EXPECT_EQ(general->beCodAgeCargo().codigo()->text(), u"000002"_s);
        EXPECT_FALSE(general->beCodAgeCargo().descripcion()->text().isEmpty());
        ASSERT_TRUE(road::activate(*f));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(general->Consulta().contains(u"E.V_COD_AGE_CARGO = '000002'"_s)) << general->Consulta().toStdString();
        for (tabla.first(); !tabla.eof(); tabla.next())
            EXPECT_EQ(tabla.value(u"V_COD_AGE_CARGO"_s).toString(), u"000002"_s);
        break;
    }
    case PasoInfEnvGen::EstadosEscAMitad: {
        // "Entrega" and one branch unticked in "&Cargo", then Esc before F5: the window closes
        // without a box and fetched nothing.
        ASSERT_TRUE(entregaInfEnvGen()) << road::focusedName().toStdString();
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbAgeCar"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_FALSE(tabla.isActive());
        break;
    }
    case PasoInfEnvGen::EstadosFlechasEnLista: {
        // "&Cargo": in the branches' list Down and Up move between its items and the focus stays
        // there; Space on the second item unticks it alone, and "Todas" with it.
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chlbAgeCar"_s, 10)) << road::focusedName().toStdString();
        auto* lista = f->findChild<widgets::CheckList*>(u"chlbAgeCar"_s);
        ASSERT_NE(lista, nullptr);
        ASSERT_GE(lista->itemCount(), 2) << lista->codes().join(u' ').toStdString();
        road::key(Qt::Key_Home);
        EXPECT_EQ(lista->currentRow(), 0);
        road::key(Qt::Key_Down);
        EXPECT_EQ(road::focusedName(), u"chlbAgeCar"_s);
        EXPECT_EQ(lista->currentRow(), 1);
        road::key(Qt::Key_Up);
        EXPECT_EQ(road::focusedName(), u"chlbAgeCar"_s);
        EXPECT_EQ(lista->currentRow(), 0);
        road::key(Qt::Key_Down);
        road::key(Qt::Key_Space);
        EXPECT_FALSE(lista->isItemChecked(1));
        EXPECT_TRUE(lista->isItemChecked(0));
        auto* todas = f->findChild<QCheckBox*>(u"chbAgeCar"_s);
        ASSERT_NE(todas, nullptr);
        EXPECT_FALSE(todas->isChecked());
        break;
    }
    }
    m_watch.check();
    cierraVentana(*f, clase, estados ? u"acInfEnviosEstados"_s : u"acInfEnviosGeneral"_s);
}

INSTANTIATE_TEST_SUITE_P(Casos, InfEnviosGeneralRoad, ::testing::ValuesIn(casosInfEnvGen),
                         [](const ::testing::TestParamInfo<CasoInfEnvGen>& i) { return std::string(i.param.name); });
