// The courier monitor's bar "Otros" by keyboard alone, on velda-server --demo --demo-lookups: REP01
// settled with "M" through the deposit dialog (the bank chosen by F3 in the banks lookup, Yes to
// its question), the row then settled, and unmarked again with "D"; the positions page and the
// route page of REP01 opened from "Ver posición de repartidores" and "Seguimiento de repartidor"
// through recorders of the browser (no browser starts), their addresses read back. Table driven
// over a branch clerk, a regional centre and an administrator, and the bad inputs that matter: no
// bank chosen (its message, the dialog kept; No to the question keeps it with the bank) and no
// courier selected for a map (none listed on a day without services, hidden: "Debe seleccionar al
// menos un repartidor"). Any message box the road does not expect and any English text fails it.

#include "data/TfcdmConsultas.h"
#include "distribution/monitor/ModeloInfControlRep.h"
#include "distribution/monitor/RefrescoControlRep.h"
#include "distribution/monitor/TfInfControlRep.h"
#include "distribution/monitor/TfMapaRepartidor.h"
#include "distribution/monitor/TfRepIngresos.h"
#include "distribution/monitor/TfSeguimientoRepartidor.h"
#include "base/gorbFormatos.h"
#include "platform/core/Cp1252.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "session/TfMainClient.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/RoadTest.h"
#include "tests/support/ScopedEnv.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtCore/QXmlStreamReader>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class DesvioMapas { Ninguno, SinBanco, SinRepartidor };

struct CasoMapas {
    const char* name;
    const char* usuario;
    DesvioMapas desvio;
};

const CasoMapas casosMapas[] = {
    {"Sucursal", "DEMO", DesvioMapas::Ninguno},
    {"CentroRegional", "CR01", DesvioMapas::Ninguno},
    {"Administrador", "ADM01", DesvioMapas::Ninguno},
    {"SinBanco", "DEMO", DesvioMapas::SinBanco},
    {"SinRepartidor", "DEMO", DesvioMapas::SinRepartidor},
};

void PrintTo(const CasoMapas& caso, std::ostream* os)
{
    *os << caso.name;
}

TfInfControlRep* monitorMapas()
{
    return qobject_cast<TfInfControlRep*>(RegistroVentanas::global().instancia(u"TfInfControlRep"_s));
}

// Whether the courier's row of the monitor's grid is settled; none when it is not listed.
std::optional<bool> liquidadoMapas(const TfInfControlRep& f, const QString& codigo)
{
    const widgets::GridTableView& vista = *f.grdInfBase();
    for (int fila = 0; fila < vista.rowCount(); ++fila)
        if (vista.cellValue(fila, vista.columnByField(u"V_COD"_s)).toString() == codigo)
            return vista.cellValue(fila, vista.columnByField(u"B_LIQUIDADO"_s)).toBool();
    return std::nullopt;
}

// Runs the step on the next active modal window of the class (a window already up is not it).
void enVentanaModal(const char* clase, std::function<void(QWidget&)> paso)
{
    auto* sondeo = new QTimer(qApp);
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, clase, paso = std::move(paso)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits(clase) || !modal->isVisible() || QApplication::activeWindow() != modal)
            return;
        sondeo->stop();
        sondeo->deleteLater();
        paso(*modal);
    });
    sondeo->start(0);
}

// A position's date and time of today as the pages write it.
QString horaMapas(int hora, int minuto)
{
    return shortDateTimeText(core::DateTime::fromQDateTime(QDateTime(QDate::currentDate(), QTime(hora, minuto))), true);
}

// The markers of a route page's "b64" read back: "fh lat lon tipo" each.
QStringList marcadoresMapas(const QString& b64)
{
    QByteArray datos = b64.toLatin1();
    datos.replace('-', '+').replace('_', '/');
    while (datos.size() % 4)
        datos.append('=');
    QXmlStreamReader xml(core::Cp1252::decode(QByteArray::fromBase64(datos)));
    QStringList out;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"markers")
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        QStringList valores;
        for (const QString& nombre : {u"fh"_s, u"lat"_s, u"lon"_s, u"tipo"_s})
            valores.append(a.value(nombre).toString());
        out.append(valores.join(u' '));
        xml.skipCurrentElement();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

class InfControlRepMapasRoad : public CaminoSesion<CasoMapas> {
protected:
    void antesDeTerminar() override
    {
        if (TfInfControlRep* f = monitorMapas())
            f->close();
    }

    // The grid focused on the courier's row, by Tab and the arrows.
    void vaARepartidor(TfInfControlRep& f, const QString& codigo)
    {
        ASSERT_TRUE(road::activate(f));
        widgets::GridTableView& vista = *f.grdInfBase();
        // Tab to the grid's rows (not its filter row).
        for (int i = 0; i < 200 && QApplication::focusWidget() != vista.site(); ++i)
            road::key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), vista.site()) << road::focusedName().toStdString();
        const widgets::GridColumn* columna = vista.columnByField(u"V_COD"_s);
        const auto enCodigo = [&] { return vista.focusedRow() >= 0 && vista.cellValue(vista.focusedRow(), columna).toString() == codigo; };
        for (int i = 0; i < 5 && !enCodigo(); ++i)
            road::key(Qt::Key_Up);
        for (int i = 0; i < 5 && !enCodigo(); ++i)
            road::key(Qt::Key_Down);
        ASSERT_TRUE(enCodigo());
        // Unselected by Ctrl+Space: away and back selects it again.
        if (vista.selectedRows().isEmpty()) {
            road::key(Qt::Key_Down);
            road::key(Qt::Key_Up);
            if (!enCodigo())
                road::key(Qt::Key_Down);
        }
        ASSERT_TRUE(enCodigo());
        ASSERT_EQ(vista.selectedRows().size(), 1);
    }

    // "M" on the focused courier: the deposit dialog shows its total, the bank is chosen by F3 in
    // the banks lookup, Aceptar and Yes; without a bank first when the case says so.
    void liquida(TfInfControlRep& f, bool sinBancoPrimero)
    {
        auto visto = std::make_shared<QStringList>();
        auto cerrado = std::make_shared<bool>(false);
        const QString pregunta = u"Se va a proceder a liquidar y realizar el ingreso automático ¿Desea continuar?"_s;
        if (sinBancoPrimero) {
            m_watch.expect(u"Debe elegir un banco para realizar correctamente el ingreso"_s, QMessageBox::Ok);
            m_watch.expect(pregunta, QMessageBox::No);
        }
        m_watch.expect(pregunta, QMessageBox::Yes);
        enVentanaModal("TfRepIngresos", [this, visto, cerrado, sinBancoPrimero](QWidget& ventana) {
            auto& d = static_cast<TfRepIngresos&>(ventana);
            const widgets::GridTableView& rejilla = *d.grdRepartidores;
            for (int fila = 0; fila < rejilla.rowCount(); ++fila)
                visto->append(rejilla.cellText(fila, rejilla.columnByField(u"V_COD_REP"_s)));
            EXPECT_EQ(road::focusedName(), u"beNomBan"_s);
            if (sinBancoPrimero) {
                EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAcepta"_s, 5)) << road::focusedName().toStdString();
                road::key(Qt::Key_Return);
                EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().size() == 3; }));
                EXPECT_TRUE(road::activate(d));
                EXPECT_TRUE(d.isVisible()) << "the dialog is kept";
                EXPECT_TRUE(road::backUntil(u"beNomBan"_s, 5)) << road::focusedName().toStdString();
            }
            // F3: the branch's banks; the second taken by the arrows and Enter.
            auto bancos = std::make_shared<QStringList>();
            enVentanaModal("TfManConsBancosAge", [bancos](QWidget& lista) {
                dataset::MemTable& t = fcdmConsultas->tbConsBancosAge;
                for (int i = 0; i < t.recordCount(); ++i)
                    bancos->append(t.valueAt(i, t.fieldIndex(u"V_NOM_BAN"_s)).toString());
                bancos->append(lista.windowTitle());
                for (int i = 0; i < 5 && t.value(u"V_NOM_BAN"_s).toString() != u"Caja Rural del Sur"; ++i)
                    road::key(Qt::Key_Down);
                road::key(Qt::Key_Return);
            });
            road::key(Qt::Key_F3);
            EXPECT_TRUE(road::waitFor([&d] { return QApplication::activeModalWidget() == &d; }));
            EXPECT_TRUE(road::activate(d));
            EXPECT_EQ(*bancos, (QStringList{u"Banco de Valdemora"_s, u"Caja Rural del Sur"_s, u"Consulta de bancos"_s}));
            EXPECT_EQ(d.beNomBan->text(), u"Caja Rural del Sur"_s);
            EXPECT_EQ(d.edIdBan->text(), u"2"_s);
            EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAcepta"_s, 5)) << road::focusedName().toStdString();
            if (sinBancoPrimero) {
                // No keeps the dialog with the bank chosen.
                road::key(Qt::Key_Return);
                EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().size() == 2; }));
                EXPECT_TRUE(road::activate(d));
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.beNomBan->text(), u"Caja Rural del Sur"_s);
                EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"bAcepta"_s, 5)) << road::focusedName().toStdString();
            }
            road::key(Qt::Key_Return);
            *cerrado = true;
        });
        m_watch.expect(u"Proceso finalizado"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(TfInfControlRep::MarcaRepLiquidado))) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([this, cerrado] { return *cerrado && m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString() << m_watch.pending().join(u'\n').toStdString();
        EXPECT_EQ(*visto, QStringList{u"REP01"_s});
        ASSERT_TRUE(road::activate(f));
    }

    // The map window of the class opened by the bar's button on the focused courier, "Ver" pressed
    // by keys, then Esc. What the browser was handed.
    QString abreMapa(TfInfControlRep& f, const char* boton, const char* clase)
    {
        for (const testsupport::RecordingProgram* p : {&m_xdgOpen, &m_navegador})
            QFile::remove(p->program() + u".args"_s);
        auto abierta = std::make_shared<QString>();
        enVentanaModal(clase, [this, abierta](QWidget& ventana) {
            EXPECT_TRUE(road::keyUntil(Qt::Key_Tab, u"bbtnVer"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Return);
            EXPECT_TRUE(road::waitFor([this, abierta] {
                for (const testsupport::RecordingProgram* p : {&m_xdgOpen, &m_navegador})
                    if (QFileInfo::exists(p->program() + u".args"_s))
                        *abierta = p->waitForArguments(100).trimmed();
                return !abierta->isEmpty();
            }));
            EXPECT_TRUE(road::activate(ventana));
            road::key(Qt::Key_Escape);
        });
        EXPECT_TRUE(road::pressToolButton(QString::fromLatin1(boton))) << road::focusedName().toStdString();
        EXPECT_TRUE(road::waitFor([abierta] { return !abierta->isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(road::activate(f));
        return *abierta;
    }

    // The desktop's handler and the browser the program may start are recorders, first on PATH:
    // no browser starts.
    testsupport::TempDir m_programas;
    testsupport::RecordingProgram m_xdgOpen{m_programas, u"xdg-open"_s};
    testsupport::RecordingProgram m_navegador{m_programas, u"x-www-browser"_s};
    testsupport::ScopedEnv m_path{"PATH", m_xdgOpen.folder() + u':' + qEnvironmentVariable("PATH")};
};

} // namespace

TEST_P(InfControlRepMapasRoad, AClerkSettlesACourierAndOpensItsMapPagesByKeys)
{
    const CasoMapas& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInfControlRep* abierto = abreVentana<TfInfControlRep>(*w, u"Reparto"_s, {u"Seguimiento repartidores movilidad"_s}, u"TfInfControlRep"_s);
    ASSERT_NE(abierto, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfControlRep& f = *abierto;
    ASSERT_TRUE(road::waitFor([] { return fcdmConsultas->tbConsControlRep.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    f.Refresco().Timer().stop();
    ASSERT_EQ(liquidadoMapas(f, u"REP01"_s), false) << "REP01 is not settled at the start";

    if (caso.desvio == DesvioMapas::SinRepartidor) {
        // A day a year ago with the couriers without services hidden: no courier listed, none
        // selected; both map buttons say so, nothing opens.
        ASSERT_EQ(road::focusedName(), u"cdeFecha"_s);
        const QString hoy = f.cdeFecha->lineEdit()->text();
        road::typeOver(QDate::currentDate().addYears(-1).toString(u"dd/MM/yy"_s));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbOcultaRepSinServ"_s, 200)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&f] { return f.grdInfBase()->rowCount() == 0; })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(f.grdInfBase()->selectedRows().isEmpty());
        for (const char* boton : {TfInfControlRep::PosicionRep, TfInfControlRep::SeguimientoRep}) {
            SCOPED_TRACE(boton);
            ASSERT_TRUE(road::activate(f));
            m_watch.expect(u"Debe seleccionar al menos un repartidor"_s, QMessageBox::Ok);
            ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(boton))) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
                << m_watch.problems().join(u'\n').toStdString();
            EXPECT_EQ(m_watch.boxes().last(), u"Error|Debe seleccionar al menos un repartidor"_s);
        }
        // Back to today with every courier.
        ASSERT_TRUE(road::activate(f));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbOcultaRepSinServ"_s, 200)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeFecha"_s, 200)) << road::focusedName().toStdString();
        road::typeOver(hoy);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&f] { return f.grdInfBase()->rowCount() == 2; })) << m_watch.problems().join(u'\n').toStdString();
    }

    // Settled through the deposit dialog, then unmarked.
    vaARepartidor(f, u"REP01"_s);
    liquida(f, caso.desvio == DesvioMapas::SinBanco);
    EXPECT_EQ(liquidadoMapas(f, u"REP01"_s), true);
    EXPECT_EQ(liquidadoMapas(f, u"REP02"_s), false);
    vaARepartidor(f, u"REP01"_s);
    m_watch.expect(u"Se van a desmarcar como liquidados los repartidores seleccionados."_s, QMessageBox::Yes);
    m_watch.expect(u"Proceso finalizado"_s, QMessageBox::Ok);
    ASSERT_TRUE(road::pressToolButton(QString::fromLatin1(TfInfControlRep::DesmarcaRepLiquidado))) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(liquidadoMapas(f, u"REP01"_s), false);

    // The positions page: the tenth of REP01's first ten positions of the day, each value encoded.
    vaARepartidor(f, u"REP01"_s);
    const QUrl posicion(abreMapa(f, TfInfControlRep::PosicionRep, "TfMapaRepartidor"), QUrl::StrictMode);
    EXPECT_EQ(posicion.adjusted(QUrl::RemoveQuery).toString(), u"http://127.0.0.1:8080/mapas"_s);
    QStringList pares;
    for (const auto& [nombre, valor] : QUrlQuery(posicion).queryItems(QUrl::FullyDecoded))
        pares.append(nombre + u'=' + valor);
    EXPECT_EQ(pares, (QStringList{u"lat=40.41925"_s, u"lon=-3.70658"_s, u"fecha="_s + horaMapas(10, 15), u"tipo=R"_s,
                                  u"desc=Posición repartidor"_s, u"dir="_s}));
    EXPECT_EQ(f.grdInfBase()->selectedRows().size(), 1) << "the courier stays selected";

    // The route page: REP01's first ten rows of the day, the one without coordinates left out.
    vaARepartidor(f, u"REP01"_s);
    const QUrl ruta(abreMapa(f, TfInfControlRep::SeguimientoRep, "TfSeguimientoRepartidor"), QUrl::StrictMode);
    EXPECT_EQ(ruta.adjusted(QUrl::RemoveQuery).toString(), u"http://127.0.0.1:8080/mapas/"_s);
    const QStringList marcadores = marcadoresMapas(QUrlQuery(ruta).queryItemValue(u"b64"_s));
    ASSERT_EQ(marcadores.size(), 9) << marcadores.join(u'\n').toStdString();
    EXPECT_EQ(marcadores.first(), horaMapas(8, 0) + u" 40.41678 -3.70379 R"_s);
    EXPECT_EQ(marcadores.last(), horaMapas(10, 15) + u" 40.41925 -3.70658 R"_s);

    cierraVentana(f, u"TfInfControlRep"_s, u"acControlRepartidores"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, InfControlRepMapasRoad, ::testing::ValuesIn(casosMapas),
                         [](const ::testing::TestParamInfo<CasoMapas>& info) { return std::string(info.param.name); });
