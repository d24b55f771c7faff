// The delivery-days statistics by keyboard alone: the real program against velda-server --demo
// --demo-lookups, offscreen, every step a key sent to the focused widget. "Estadísticas",
// "Estadística de días de entrega" opens it; the last week's transit is asked for, grouped by
// destination branch, F5 lists the branches with their averages and shares (with a comma), a
// shipment of the destination Agencia Norte is focused in its list and F9 opens it (Esc closes it),
// and Esc closes the window. Table driven over the logins whose menu shows the statistics (a
// regional centre and an administrator; a branch user's menu has none, its rows are the window's
// and the server's tests), and the bad inputs that matter: letters in a date, 2,000 characters in the
// customer range, Esc halfway, F5 twice, the server stopped during F5. Any message box the road
// does not expect and any English text shown fails it.

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "reports/statistics/deliverydays/PaginasInfEstDiasEntrega.h"
#include "reports/statistics/deliverydays/TfInfEstDiasEntrega.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/Teclado.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class FalloDiasEnt { Ninguno, LetrasFecha, Clientes2000, EscMitad, F5Dos, ServidorParado };

struct CasoDiasEnt {
    const char* name;
    const char* usuario;
    FalloDiasEnt fallo;
};

const CasoDiasEnt casosDiasEnt[] = {
    {"CentroRegional", "CR01", FalloDiasEnt::Ninguno},
    {"Administrador", "ADM01", FalloDiasEnt::Ninguno},
    {"LetrasEnFecha", "CR01", FalloDiasEnt::LetrasFecha},
    {"DosMilCaracteresClientes", "ADM01", FalloDiasEnt::Clientes2000},
    {"EscAMitad", "CR01", FalloDiasEnt::EscMitad},
    {"F5DosVeces", "CR01", FalloDiasEnt::F5Dos},
    {"ServidorParado", "ADM01", FalloDiasEnt::ServidorParado},
};

void PrintTo(const CasoDiasEnt& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfEstDiasEntrega* informeDiasEnt()
{
    return qobject_cast<TfInfEstDiasEntrega*>(RegistroVentanas::global().instancia(u"TfInfEstDiasEntrega"_s));
}

TfEnvios* formularioEnvioDiasEnt()
{
    return qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
}

class InfEstDiasEntregaRoad : public CaminoSesion<CasoDiasEnt> {
protected:
    void antesDeTerminar() override
    {
        if (TfEnvios* e = formularioEnvioDiasEnt())
            e->close();
        if (TfInfEstDiasEntrega* f = informeDiasEnt())
            f->close();
    }
    static QString dia(const TfInfEstDiasEntrega& f, int dias)
    {
        const QString hoy = f.Fechas()->cdeDesde->lineEdit()->text();
        return QDate::currentDate().addDays(dias).toString(hoy.size() == 8 ? u"dd/MM/yy"_s : u"dd/MM/yyyy"_s);
    }
    // The last week's transit dates typed into the range.
    static void semana(const TfInfEstDiasEntrega& f)
    {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
        road::typeOver(dia(f, -8));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 80)) << road::focusedName().toStdString();
        road::typeOver(dia(f, -1));
    }
};

} // namespace

TEST_P(InfEstDiasEntregaRoad, AClerkAveragesTheDeliveryDaysByDestinationAndOpensAShipmentByKeys)
{
    const CasoDiasEnt& caso = GetParam();
    if (caso.fallo == FalloDiasEnt::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    auto* f = abreVentana<TfInfEstDiasEntrega>(*w, u"Estadísticas"_s, {u"Estadística de días de entrega"_s}, u"TfInfEstDiasEntrega"_s);
    ASSERT_NE(f, nullptr) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(AccionPrincipal(u"acInfEstDiasEntrega"_s)->isChecked());
    dataset::MemTable& tabla = fcdmConsultas->tbInfEstDiasEntrega;

    if (caso.fallo == FalloDiasEnt::EscMitad) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
        road::typeOver(u"01/0"_s);
        road::key(Qt::Key_Escape);
        ASSERT_TRUE(road::waitFor([] { return !informeDiasEnt() || !informeDiasEnt()->isVisible(); })) << "Esc closes the window";
        EXPECT_FALSE(AccionPrincipal(u"acInfEstDiasEntrega"_s)->isChecked());
        EXPECT_FALSE(tabla.isActive()) << "nothing fetched";
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    if (caso.fallo == FalloDiasEnt::LetrasFecha) {
        // The date box takes no letters: what it held stays, and F5 runs on it without a message.
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeDesde"_s, 80)) << road::focusedName().toStdString();
        const QString antes = f->Fechas()->cdeDesde->lineEdit()->text();
        road::typeOver(u"ab/cd/ef"_s);
        EXPECT_FALSE(f->Fechas()->cdeDesde->lineEdit()->text().contains(QRegularExpression(u"[a-z]"_s)));
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && !tabla.controlsDisabled(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(f->Fechas()->cdeDesde->lineEdit()->text(), antes);
        ASSERT_TRUE(road::activate(*f));
    }
    semana(*f);
    if (caso.fallo == FalloDiasEnt::Clientes2000) {
        road::key(Qt::Key_C, Qt::AltModifier);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbCli"_s, 80)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliHasta"_s, 80)) << road::focusedName().toStdString();
        road::type(QString(2000, u'9'));
        EXPECT_EQ(f->Cargo()->edCliHasta->text(), u"99999"_s) << "a customer code holds five characters";
    }

    // Grouped by destination branch.
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"rgAgr0"_s, 80)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::keyUntil(Qt::Key_Right, u"rgAgr2"_s, 2)) << road::focusedName().toStdString();
    ASSERT_EQ(f->Resultados()->rgAgr->itemIndex(), 2);
    switch (caso.fallo) {
    case FalloDiasEnt::F5Dos:
        road::key(Qt::Key_F5);
        road::key(Qt::Key_F5);
        break;
    case FalloDiasEnt::ServidorParado: {
        // F5 with the server stopped: the window of the lost connection, in Spanish, then the rows.
        QStringList vistas;
        QTimer mira;
        QObject::connect(&mira, &QTimer::timeout, &mira, [&vistas, f] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != f && modal->isVisible() && !vistas.contains(modal->windowTitle()))
                vistas.append(modal->windowTitle());
        });
        mira.start(20);
        road::withServerStopped(*s_server, [] { road::key(Qt::Key_F5); });
        ASSERT_TRUE(road::waitFor([] { return !QApplication::activeModalWidget(); }, 60000)) << vistas.join(u'|').toStdString();
        mira.stop();
        EXPECT_TRUE(vistas.contains(u"Sin conexión"_s)) << vistas.join(u'|').toStdString();
        ASSERT_TRUE(road::activate(*f));
        if (!tabla.isActive())
            road::key(Qt::Key_F5);
        break;
    }
    default:
        road::key(Qt::Key_F5);
        break;
    }
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && !tabla.controlsDisabled(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(tabla.locate(u"V_COD_AGE"_s, core::Variant(u"000002"_s))) << "Agencia Norte receives the week's shipments";
    widgets::GridTableView& vista = *f->grdInfBase();
    EXPECT_EQ(vista.columnByField(u"V_COD_AGE"_s)->caption(), u"Código agencia destino"_s);
    // Averages and shares with a decimal comma, never a point.
    const QRegularExpression decimal(u"^\\d+,\\d\\d( %)?$"_s);
    for (int fila = 0; fila < vista.rowCount(); ++fila)
        for (const char* campo : {"F_DIAS_ENTREGA", "CF_POR_SEL"}) {
            const QString texto = vista.cellText(fila, vista.columnByField(QString::fromUtf8(campo)));
            EXPECT_TRUE(texto.isEmpty() || decimal.match(texto).hasMatch()) << campo << ": " << texto.toStdString();
        }
    EXPECT_TRUE(vista.footerSummaryText(vista.columnByField(u"F_DIAS_ENTREGA"_s)).contains(QRegularExpression(u"^Media: \\d+,\\d\\d$"_s)))
        << vista.footerSummaryText(vista.columnByField(u"F_DIAS_ENTREGA"_s)).toStdString();
    EXPECT_TRUE(vista.footerSummaryText(vista.columnByField(u"V_COD_AGE"_s)).contains(QRegularExpression(u"^Total: \\d+ agencia/s$"_s)));
    if (const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR"); !carpeta.isEmpty() && caso.fallo == FalloDiasEnt::Ninguno
                                                                               && QByteArray(caso.usuario) == "ADM01") {
        QTest::qWait(300);
        const QRect r = f->frameGeometry();
        EXPECT_TRUE(f->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u"/delivery-days-statistics.png"_s));
    }

    // Agencia Norte's row, then one of its shipments, opened by F9 and closed by Esc.
    ASSERT_TRUE(road::activate(*f));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 20 && tabla.value(u"V_COD_AGE"_s).toString() != u"000002"_s; ++i)
        road::key(Qt::Key_Down);
    ASSERT_EQ(tabla.value(u"V_COD_AGE"_s).toString(), u"000002"_s);
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdInfBaseDetalle"_s, 80)) << road::focusedName().toStdString();
    road::key(Qt::Key_Down);
    const dataset::MemTable& detalle = fcdmConsultas->tbInfEstDiasEntregaDet;
    ASSERT_FALSE(detalle.isEmpty());
    EXPECT_EQ(detalle.value(u"V_COD_AGE_DES"_s).toString(), u"000002"_s);
    const QString albaran = detalle.value(u"V_ALBARAN"_s).toString();
    road::key(Qt::Key_F9);
    const dataset::MemTable& envios = fcdmMantenimientos->tbEnvios;
    ASSERT_TRUE(road::waitFor([&] {
        return formularioEnvioDiasEnt() && formularioEnvioDiasEnt()->isVisible() && envios.isActive()
               && envios.value(u"V_ALBARAN"_s).toString() == albaran;
    })) << albaran.toStdString() << " " << m_watch.problems().join(u'\n').toStdString();
    ASSERT_TRUE(road::activate(*formularioEnvioDiasEnt()));
    road::key(Qt::Key_Escape);
    ASSERT_TRUE(road::waitFor([] { return !formularioEnvioDiasEnt() || !formularioEnvioDiasEnt()->isVisible(); })) << "Esc closes the shipment";

    cierraVentana(*f, u"TfInfEstDiasEntrega"_s, u"acInfEstDiasEntrega"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfEstDiasEntregaRoad, ::testing::ValuesIn(casosDiasEnt),
                         [](const ::testing::TestParamInfo<CasoDiasEnt>& info) { return std::string(info.param.name); });
