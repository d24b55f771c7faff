// "Aplicar" of the customer-service requests report as the request manager keeps it by keyboard:
// the real program against velda-server --demo --demo-lookups (its database in a file), offscreen.
//
// "Envíos" > "Solicitudes a atención al cliente": the state "Leída" chosen by its letter, F5, "Marcar
// todos", "Aplicar" and its question. On "&Modificaciones" the demo's read request of 0000001001's
// Saturday delivery is applied (the shipment changed, the request finished) while the server stops
// during the call, which the program says and sends again once it runs, and the read change of
// 0000001002's origin branch is told not applicable here and stays marked; pressed again, only
// that one is asked about and nothing is applied again. On "&Anulaciones" the read cancellation of
// 0000001001 cancels the shipment. Esc halfway through the question sends nothing. Any message box
// the road does not expect and any English text fail it.
#include "data/TfcdmConsultas.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"
#include "reports/requests/TfInfSolicitudesAC.h"
#include "reports/requests/apply/AplicacionSolicitudesAC.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoAplicar {
    EscEnLaPregunta, // the question left by Esc: nothing sent
    ServidorParado,  // the server stopped during the call: said, then applied once
    Modificaciones,  // pressed again: only the origin-branch change, told again, nothing applied
    Anulaciones,     // the cancellation applied
};

struct CasoAplicar {
    const char* name;
    PasoAplicar paso;
};

void PrintTo(const CasoAplicar& caso, std::ostream* os)
{
    *os << caso.name;
}

// In this order: each case sees what the one before it stored.
const CasoAplicar casosAplicar[] = {
    {"EscEnLaPregunta", PasoAplicar::EscEnLaPregunta},
    {"ServidorParado", PasoAplicar::ServidorParado},
    {"Modificaciones", PasoAplicar::Modificaciones},
    {"Anulaciones", PasoAplicar::Anulaciones},
};

// "note/id/state" of each row, "*" after a marked one.
QString filasDe(dataset::MemTable& t)
{
    QStringList out;
    if (!t.isActive())
        return u"(cerrada)"_s;
    for (t.first(); !t.eof(); t.next())
        out.append(u"%1/%2/%3%4"_s.arg(t.value(u"V_ALBARAN"_s).toString(), t.value(u"I_ID"_s).toString(), t.value(u"V_ESTADO"_s).toString(),
                                       t.value(u"CB_MARCAR"_s).toBool() ? u"*"_s : QString()));
    return out.join(u',');
}

class SolicitudesACAplicarRoad : public CaminoSesion<CasoAplicar> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    void antesDeTerminar() override
    {
        if (QWidget* f = RegistroVentanas::global().instancia(u"TfInfSolicitudesAC"_s))
            f->close();
    }

    // "Aplicar" pressed with the boxes it should show answered in order; false when one did not show.
    bool aplica(TfInfSolicitudesAC& f, const QList<std::pair<QString, QMessageBox::StandardButton>>& cajas)
    {
        for (const auto& [texto, respuesta] : cajas)
            m_watch.expect(texto, respuesta);
        EXPECT_TRUE(road::pressToolButton(u"bbtnAplicar"_s, 300)) << road::focusedName().toStdString();
        const bool vistas = road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); });
        EXPECT_TRUE(vistas) << m_watch.pending().join(u", "_s).toStdString();
        EXPECT_TRUE(road::activate(f));
        return vistas;
    }
};

} // namespace

TEST_P(SolicitudesACAplicarRoad, AplicarCarriesOutTheMarkedReadRequests)
{
    const CasoAplicar& caso = GetParam();
    if (caso.paso == PasoAplicar::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(u"DEMO"_s);
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfSolicitudesAC>(*w, u"Envíos"_s, {u"Solicitudes a atención al cliente"_s}, u"TfInfSolicitudesAC"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cbbEstadoSolicitud"_s, 60)) << road::focusedName().toStdString();
    // Down moves to the next control here; a letter picks the state.
    road::type(u"L"_s);
    auto* estado = f->findChild<QComboBox*>(u"cbbEstadoSolicitud"_s);
    ASSERT_NE(estado, nullptr);
    EXPECT_EQ(estado->currentText(), u"Leída"_s);
    dataset::MemTable& modificaciones = fcdmConsultas->tbInfEnvModificaciones;
    dataset::MemTable& anulaciones = fcdmConsultas->tbInfEnvAnulaciones;
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return modificaciones.isActive() && anulaciones.isActive(); }))
        << m_watch.problems().join(u'\n').toStdString();
    const QString pregunta = QString::fromUtf16(solicitudes::TextoConfirmaAplicar);
    const QString noAplicable = QString::fromUtf16(solicitudes::TextoNoAplicables);
    const QString sabado = u"SELECT coalesce(B_SABADO, 0) FROM ENVIOS WHERE V_ALBARAN = '0000001001' AND V_COD_AGE_ORI = '000001'"_s;

    switch (caso.paso) {
    case PasoAplicar::EscEnLaPregunta: {
        EXPECT_EQ(filasDe(modificaciones), u"0000001001/3/L,0000001002/1/L"_s);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodasModif"_s, 300)) << road::focusedName().toStdString();
        EXPECT_EQ(filasDe(modificaciones), u"0000001001/3/L*,0000001002/1/L*"_s);
        aplica(*f, {{pregunta, QMessageBox::No}}); // Esc answers the box by its escape button, No
        EXPECT_EQ(filasDe(modificaciones), u"0000001001/3/L*,0000001002/1/L*"_s) << "nothing sent";
        EXPECT_EQ(almacenado(sabado), u"0"_s);
        break;
    }
    case PasoAplicar::ServidorParado: {
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodasModif"_s, 300)) << road::focusedName().toStdString();
        // The server stops as the question is answered; once the program says so (any window over
        // the report but the question and the applying's own box) it runs again.
        QStringList dichas;
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &vigia, [f, &dichas, &pregunta, &noAplicable] {
            QWidget* v = QApplication::activeModalWidget();
            if (!v || v == f || !v->isVisible())
                return;
            if (auto* caja = qobject_cast<QMessageBox*>(v); caja && (caja->text() == pregunta || caja->text().startsWith(noAplicable))) {
                if (caja->text() == pregunta && dichas.isEmpty())
                    s_server->pause();
                return;
            }
            if (dichas.contains(v->windowTitle()))
                return;
            dichas << v->windowTitle();
            s_server->resume();
            if (auto* otraVez = v->findChild<QTimer*>(u"tiReconecta"_s); otraVez && otraVez->isActive())
                otraVez->start(100);
        });
        vigia.start(0);
        const auto reanuda = qScopeGuard([] { s_server->resume(); });
        m_watch.expect(pregunta, QMessageBox::Yes);
        m_watch.expect(noAplicable, QMessageBox::Ok);
        const bool pulsado = road::pressToolButton(u"bbtnAplicar"_s, 300);
        const bool cerradas = road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }, 30000);
        s_server->resume();
        vigia.stop();
        ASSERT_TRUE(pulsado);
        ASSERT_TRUE(cerradas) << dichas.join(u", "_s).toStdString() << " / " << m_watch.boxes().join(u", "_s).toStdString();
        EXPECT_FALSE(dichas.isEmpty()) << "the lost answer is said";
        ASSERT_TRUE(road::activate(*f));
        EXPECT_EQ(filasDe(modificaciones), u"0000001001/3/R,0000001002/1/L*"_s);
        EXPECT_EQ(almacenado(sabado), u"1"_s);
        EXPECT_EQ(almacenado(u"SELECT V_ESTADO FROM ENV_MODIFICACIONES WHERE V_ALBARAN = '0000001001' AND I_ID = 3"_s), u"R"_s);
        break;
    }
    case PasoAplicar::Modificaciones: {
        // Applied already: only the origin-branch change is listed, marked, asked about and told again.
        EXPECT_EQ(filasDe(modificaciones), u"0000001002/1/L"_s);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodasModif"_s, 300)) << road::focusedName().toStdString();
        aplica(*f, {{pregunta, QMessageBox::Yes}, {noAplicable, QMessageBox::Ok}});
        EXPECT_EQ(filasDe(modificaciones), u"0000001002/1/L*"_s);
        EXPECT_EQ(almacenado(sabado), u"1"_s);
        EXPECT_EQ(almacenado(u"SELECT V_COD_AGE_ORI FROM ENV_MODIFICACIONES WHERE V_ALBARAN = '0000001002' AND I_ID = 1"_s), u"000001"_s);
        EXPECT_EQ(almacenado(u"SELECT V_ESTADO FROM ENV_MODIFICACIONES WHERE V_ALBARAN = '0000001002' AND I_ID = 1"_s), u"L"_s);
        break;
    }
    case PasoAplicar::Anulaciones: {
        road::key(Qt::Key_A, Qt::AltModifier);
        ASSERT_TRUE(road::waitFor([&] { return f->ListaMostrada().Tipo() == solicitudes::TipoSolicitudAC::Anulacion; }));
        EXPECT_EQ(filasDe(anulaciones), u"0000001001/2/L"_s);
        ASSERT_TRUE(road::pressToolButton(u"bbtnMarcarTodasAnul"_s, 300)) << road::focusedName().toStdString();
        aplica(*f, {{pregunta, QMessageBox::Yes}});
        EXPECT_EQ(filasDe(anulaciones), u"0000001001/2/R"_s);
        EXPECT_EQ(almacenado(u"SELECT B_ANULADO FROM ENVIOS WHERE V_ALBARAN = '0000001001' AND V_COD_AGE_ORI = '000001'"_s), u"1"_s);
        break;
    }
    }
    cierraVentana(*f, u"TfInfSolicitudesAC"_s, u"acInfSolicitudesAC"_s);
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, SolicitudesACAplicarRoad, ::testing::ValuesIn(casosAplicar),
                         [](const ::testing::TestParamInfo<CasoAplicar>& info) { return std::string(info.param.name); });
