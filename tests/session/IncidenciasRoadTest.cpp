// The incidents report as a clerk keeps it by keyboard alone: the real program against velda-server
// --demo --demo-lookups, offscreen. "Incidencias" > "Informe" opens the report with the alert filter
// preset and run: the demo's actions of the alert types recorded this week and unsolved. At the
// central branch "Marcar como solucionado" solves the listed row's incident: the message, and the
// row gone from the list read again; an incident whose actions are all solved comes back in the
// error list. Another branch lists none of the demo branch's incidents and never sees the button; a
// regional user of the central branch lists them; a profile that only reads has the button disabled
// and sends nothing. "Alerta actuaciones envíos" keeps, at the central branch, to the shipments whose
// last action "00" has a known creator: the suite's two shipments, one for solving, one for the
// server stopped during the call. The bad inputs: an unknown customer and 2,000 characters in
// "Lista", no action kind, nothing to mark, Esc halfway. Any message box the road does not expect
// and any English text fail it.
//
// The alert opening is the main window's action, which its pop-up notice runs on a click: the
// notice never takes the focus, so no key reaches it.
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfMarcaActuInciErrorBase.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/BarManager.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "reports/incidents/report/TfInfIncidencias.h"
#include "session/TfMainClient.h"
#include "shipments/form/TfEnvios.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoIncidencias {
    Lista,              // the rows listed; at the central branch F9 and the print too
    Soluciona,          // the alert: the row marked solved, gone from the rows read again
    DosMarcadas,        // "Selección Múltiple", Space on two rows: both sent in one call
    TodasSolucionadas,  // the solved actions shown: the incident comes back in the error list
    ClienteDesconocido, // an unknown customer in "Lista": no rows, then nothing to mark
    ListaLarga,         // 2,000 characters in "Lista"
    SinActuacion,       // neither own nor received actions: "Debe indicar al menos una actuación"
    EscAMedias,         // a filter typed halfway, Esc: the window closes, nothing fetched
    ServidorParado,     // the server stopped during the call: the rows stay
};

struct CasoCaminoIncidencias {
    const char* name;
    PasoIncidencias paso;
    const char* usuario;
    bool alerta;          // opened as "Alerta actuaciones envíos"
    bool central;         // the central branch: the button shows
    bool escritura;       // the profile gives "LE": the button is enabled
    const char* albaranes; // the delivery notes the case looks at, separated by commas
    const char* filas;     // the rows of those listed first, "note action"
};

const CasoCaminoIncidencias casosCaminoIncidencias[] = {
    {"Central", PasoIncidencias::Lista, "DEMO", false, true, true, "0000000976,0000000977", "0976 NEN"},
    {"OtraSucursal", PasoIncidencias::Lista, "NOR01", false, false, true, "0000000976,0000000977", ""},
    {"Regional", PasoIncidencias::Lista, "CR01", false, true, true, "0000000976,0000000977", "0976 NEN"},
    {"PerfilSoloLectura", PasoIncidencias::Lista, "ISL01", false, true, false, "0000000976,0000000977", "0976 NEN"},
    {"AlertaSoluciona", PasoIncidencias::Soluciona, "DEMO", true, true, true, "0000009801,0000000976", "9801 LLA"},
    {"DosMarcadasConEspacio", PasoIncidencias::DosMarcadas, "DEMO", false, true, true, "0000009803,0000009804", "9803 LLA,9804 LLA"},
    {"OtraSucursalAlerta", PasoIncidencias::Lista, "NOR01", true, false, true, "0000009801,0000009802,0000000976", ""},
    {"TodasSolucionadas", PasoIncidencias::TodasSolucionadas, "DEMO", false, true, true, "0000000977", ""},
    {"ClienteDesconocido", PasoIncidencias::ClienteDesconocido, "DEMO", false, true, true, "0000000976", "0976 NEN"},
    {"DosMilCaracteresEnLista", PasoIncidencias::ListaLarga, "DEMO", false, true, true, "0000000976", "0976 NEN"},
    {"SinActuacion", PasoIncidencias::SinActuacion, "DEMO", false, true, true, "0000000976", "0976 NEN"},
    {"EscAMedias", PasoIncidencias::EscAMedias, "DEMO", false, true, true, "0000000976", "0976 NEN"},
    {"ServidorParado", PasoIncidencias::ServidorParado, "DEMO", true, true, true, "0000009802", "9802 LLA"},
};

// A clerk of the central branch whose profile only reads the report, and four shipments of the demo
// branch whose incident has an unsolved call and a last action "00" by DEMO, for the alert: one
// solved alone, one for the stopped server, two marked together.
QString semillaIncidencias()
{
    QString s = u"login\tincsl\tkind=user\tcod=ISL01\tnom=Consulta de incidencias\tpass=demo\tage=000001\ttipo=1\tmultidel=0\n"
                "right\tincsl\tmenu=bbtnInfIncidencias\ttipo=SL\n"_s;
    for (const QString& albaran : {u"0000009801"_s, u"0000009802"_s, u"0000009803"_s, u"0000009804"_s}) {
        const QString clave = u"V_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN="_s + albaran;
        s += u"row\tENVIOS\t"_s + clave
             + u"\tD_FECHA=today\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tV_COD_CLI=00001\tV_NOM_ORI=Cliente de demostración"
               "\tV_NOM_DES=Bazar Sol\tV_POB_DES=Madrid\tI_BUL=1\tB_ANULADO=0\n"_s;
        s += u"row\tENV_ESTADOS\t"_s + clave + u"\tI_ID=1\tV_COD_TIPO_EST=TRA\tD_FEC_HORA_ALTA=todayT08:00:00\tV_COD_USU_ALTA=DEMO\tB_ULT=1\n"_s;
        s += u"row\tENV_INCIDENCIAS\t"_s + clave
             + u"\tI_ID=1\tV_COD_TIPO_INC=AUS\tT_OBS=Nadie en el local\tB_RESUELTA=0\tD_FEC_HORA_ALTA=todayT08:30:00\tV_COD_USU_ALTA=DEMO"
               "\tV_COD_AGE_ALTA=000001\n"_s;
        s += u"row\tENV_INC_ACTUACIONES\t"_s + clave
             + u"\tI_ID_ENV_INC=1\tI_ID=1\tV_COD_TIPO_ACTU=00\tV_DES_TIPO_ACTU=Alta de incidencia\tV_COD_AGE=000001\tV_TIPO=AGE"
               "\tV_COD_CARGO_A=000001\tB_LEIDA=1\tB_SOLUCIONADO=1\tV_COD_USU_ALTA=DEMO\tD_FEC_HORA_ALTA=todayT08:31:00\n"_s;
        s += u"row\tENV_INC_ACTUACIONES\t"_s + clave
             + u"\tI_ID_ENV_INC=1\tI_ID=2\tV_COD_TIPO_ACTU=LLA\tV_DES_TIPO_ACTU=Llamada al destinatario\tV_COD_AGE=000001\tV_TIPO=AGE"
               "\tV_COD_CARGO_A=000001\tB_LEIDA=0\tB_SOLUCIONADO=0\tV_COD_USU_ALTA=DEMO\tD_FEC_HORA_ALTA=todayT08:40:00\n"_s;
    }
    return s;
}

void PrintTo(const CasoCaminoIncidencias& caso, std::ostream* os)
{
    *os << caso.name;
}

// The listed rows of the delivery notes given, "note action" by their last four digits.
QString filasCaminoIncidencias(dataset::MemTable& t, const QStringList& albaranes)
{
    QStringList out;
    for (int i = 0; t.isActive() && i < t.recordCount(); ++i) {
        const QString albaran = t.valueAt(i, t.fieldIndex(u"V_ALBARAN"_s)).toString();
        if (albaranes.contains(albaran))
            out.append(albaran.right(4) + u' ' + t.valueAt(i, t.fieldIndex(u"V_COD_TIPO_ACTU"_s)).toString());
    }
    return out.join(u',');
}

class IncidenciasRoad : public CaminoSesion<CasoCaminoIncidencias> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = semillaIncidencias();
        s_server = new testsupport::VeldaServer(options);
    }
    static int llamadas(const QString& metodo)
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.method.endsWith(metodo);
        return n;
    }
    static int marcados() { return llamadas(u"MarcaActuacionesSolucionadasEnvio"_s); }
    // The report's fetches: the calls that name its table.
    static int consultas()
    {
        int n = 0;
        for (const auto& e : s_server->callLog())
            n += e.detail.contains(u"INF_INCIDENCIAS"_s);
        return n;
    }
    // The focus on the grid's row of the delivery note, by Home and Down; false when none shows it.
    static bool aFila(TfInfIncidencias& f, const QString& albaran)
    {
        if (!road::activate(f) || !road::keyUntil(Qt::Key_Tab, u"grdInfBase"_s, 80))
            return false;
        road::key(Qt::Key_Home);
        dataset::MemTable& t = f.Tabla();
        for (int i = 0; i < t.recordCount() && t.value(u"V_ALBARAN"_s).toString() != albaran; ++i)
            road::key(Qt::Key_Down);
        return t.value(u"V_ALBARAN"_s).toString() == albaran;
    }
    // A filter page's tab by its Alt letter, then Tab to the control named.
    static bool aControl(TfInfIncidencias& f, Qt::Key letra, const QString& nombre)
    {
        if (!road::activate(f))
            return false;
        road::key(letra, Qt::AltModifier);
        return road::keyUntil(Qt::Key_Tab, nombre, 80);
    }
    void antesDeTerminar() override
    {
        if (auto* envios = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s)))
            envios->setCancelaConfirmado(true);
        for (const QString& clase : {u"TfInfIncidencias"_s, u"TfEnvios"_s})
            if (QWidget* f = RegistroVentanas::global().instancia(clase))
                f->close();
    }
};

} // namespace

TEST_P(IncidenciasRoad, AClerkListsIncidentsAndTheCentralBranchSolvesTheirActions)
{
    const CasoCaminoIncidencias& caso = GetParam();
    if (caso.paso == PasoIncidencias::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    TfInfIncidencias* abierta = nullptr;
    if (caso.alerta) {
        // What the notice's click runs.
        ASSERT_TRUE(road::activate(*w));
        AccionPrincipal(u"acInfAlertaEnvActuaciones"_s)->trigger();
        ASSERT_TRUE(road::waitFor([] {
            QWidget* v = RegistroVentanas::global().instancia(u"TfInfIncidencias"_s);
            return v && v->isVisible();
        }));
        abierta = qobject_cast<TfInfIncidencias*>(RegistroVentanas::global().instancia(u"TfInfIncidencias"_s));
        ASSERT_NE(abierta, nullptr);
        ASSERT_TRUE(road::activate(*abierta));
    } else {
        abierta = abreVentana<TfInfIncidencias>(*w, u"Incidencias"_s, {u"Informe"_s}, u"TfInfIncidencias"_s);
    }
    ASSERT_NE(abierta, nullptr) << m_watch.problems().join(u'\n').toStdString();
    TfInfIncidencias& f = *abierta;
    EXPECT_EQ(f.windowTitle(), u"Informe de incidencias"_s);
    EXPECT_EQ(f.ModoApertura(), informes::TInfIncidenciasModoApertura::iemaIncNormal) << "the mode is spent on the first run";
    dataset::MemTable& tabla = f.Tabla();
    const QStringList albaranes = QString::fromLatin1(caso.albaranes).split(u',');
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(filasCaminoIncidencias(tabla, albaranes), QString::fromLatin1(caso.filas));
    // The presets: the alert's days back to today, by the date of the action.
    EXPECT_EQ(f.cbbFechas().currentText(), u"Alta de actuación"_s);
    EXPECT_EQ(f.cdeDesde().date().value_or(core::DateTime()).date(), QDate::currentDate().addDays(-7));
    EXPECT_EQ(f.cdeHasta().date().value_or(core::DateTime()).date(), QDate::currentDate());
    if (caso.alerta) {
        // The alert keeps to the received actions, and the own ones at the central branch.
        EXPECT_EQ(f.findChild<QCheckBox*>(u"chbActuPropias"_s)->isChecked(), caso.central);
        EXPECT_TRUE(f.findChild<QCheckBox*>(u"chbActuRecibidas"_s)->isChecked());
    }
    QAction* solucionado = f.Otros().action(u"bbtnSolucionado"_s);
    EXPECT_EQ(solucionado->isVisible(), caso.central);
    if (caso.central) {
        EXPECT_EQ(solucionado->isEnabled(), caso.escritura);
    }
    const int antesMarcados = marcados();

    switch (caso.paso) {
    case PasoIncidencias::Lista:
        if (!caso.central || !caso.escritura) {
            // Hidden or disabled: no key reaches it and nothing is sent.
            ASSERT_TRUE(road::activate(f));
            EXPECT_FALSE(road::pressToolButton(u"bbtnSolucionado"_s, 300));
            EXPECT_FALSE(QApplication::activeModalWidget());
            EXPECT_EQ(marcados(), antesMarcados);
            break;
        }
        if (QString::fromLatin1(caso.usuario) != u"DEMO")
            break;
        EXPECT_TRUE(road::saveScreenshot(f, u"incidents-report.png"_s));
        {
            // The print of the listed rows with the dates of the last run.
            ASSERT_TRUE(road::activate(f));
            const std::optional<QString> hoja = imprimeDesdeVistaPrevia(m_dir.file(u"incidencias.pdf"_s), true, [] {
                ASSERT_TRUE(road::pressToolButton(u"bbtnImprimir"_s, 300)) << road::focusedName().toStdString();
            });
            if (hoja) {
                ASSERT_FALSE(hoja->isEmpty()) << "the report printed";
                const QString hoy = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
                testsupport::esperaEnTexto(*hoja, {u"0000000976"_s, u"NEN"_s, hoy});
            }
        }
        // F9 opens the row's shipment.
        ASSERT_TRUE(aFila(f, u"0000000976"_s));
        road::key(Qt::Key_F9);
        ASSERT_TRUE(road::waitFor([] {
            QWidget* e = RegistroVentanas::global().instancia(u"TfEnvios"_s);
            return e && e->isVisible() && fcdmMantenimientos->tbEnvios.isActive()
                   && fcdmMantenimientos->tbEnvios.value(u"V_ALBARAN"_s).toString() == u"0000000976";
        })) << m_watch.problems().join(u'\n').toStdString();
        if (auto* envios = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s))) {
            envios->setCancelaConfirmado(true);
            envios->close();
        }
        break;
    case PasoIncidencias::Soluciona:
        ASSERT_TRUE(aFila(f, u"0000009801"_s));
        m_watch.expect(u"Actuaciones marcadas como solucionadas correctamente"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
        // Read again as the plain report: the alert's condition was the first run's.
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && m_watch.pending().isEmpty() && filasCaminoIncidencias(tabla, albaranes) == u"0976 NEN"; }))
            << filasCaminoIncidencias(tabla, albaranes).toStdString() << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(marcados(), antesMarcados + 1);
        break;
    case PasoIncidencias::DosMarcadas: {
        // "Selección Múltiple" in the menu of the bar's "Rejilla".
        ASSERT_TRUE(aFila(f, u"0000009803"_s));
        auto elegida = std::make_shared<bool>(false);
        auto* menu = new QTimer(&f);
        QObject::connect(menu, &QTimer::timeout, menu, [menu, elegida] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m || !m->isVisible())
                return;
            menu->stop();
            menu->deleteLater();
            const auto enEntrada = [m] { return m->activeAction() && m->activeAction()->text().remove(u'&') == u"Selección Múltiple"; };
            for (int i = 0; i < 20 && !enEntrada(); ++i)
                QTest::keyClick(m, Qt::Key_Down);
            *elegida = enEntrada();
            QTest::keyClick(m, *elegida ? Qt::Key_Return : Qt::Key_Escape);
        });
        menu->start(0);
        ASSERT_TRUE(road::pressToolButton(u"bbtnRejilla"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return *elegida; }));
        EXPECT_TRUE(f.grdInfBase()->multiSelect());
        ASSERT_TRUE(aFila(f, u"0000009803"_s));
        // Space marks the row; Ctrl with the arrows moves on keeping the marks, Ctrl+Space adds one.
        road::key(Qt::Key_Space);
        road::key(Qt::Key_Down, Qt::ControlModifier);
        ASSERT_EQ(tabla.value(u"V_ALBARAN"_s).toString(), u"0000009804"_s);
        road::key(Qt::Key_Space, Qt::ControlModifier);
        EXPECT_EQ(f.grdInfBase()->selectedRows().size(), 2);
        m_watch.expect(u"Actuaciones marcadas como solucionadas correctamente"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && filasCaminoIncidencias(tabla, albaranes).isEmpty(); }))
            << filasCaminoIncidencias(tabla, albaranes).toStdString() << m_watch.problems().join(u'\n').toStdString();
        QString detalle;
        for (const auto& e : s_server->callLog())
            if (e.method.endsWith(u"MarcaActuacionesSolucionadasEnvio"_s))
                detalle = e.detail;
        EXPECT_EQ(detalle, u"2"_s) << "one element per marked row";
        break;
    }
    case PasoIncidencias::TodasSolucionadas: {
        // "Solucionadas" too: the incident whose only call is solved shows.
        ASSERT_TRUE(aControl(f, Qt::Key_A, u"chbSolucionadas"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return filasCaminoIncidencias(tabla, albaranes) == u"0977 LLA"; }))
            << filasCaminoIncidencias(tabla, albaranes).toStdString() << m_watch.problems().join(u'\n').toStdString();
        ASSERT_TRUE(aFila(f, u"0000000977"_s));
        m_watch.expect(u"Algunas actuaciones no han podido ser marcadas como solucionadas, se muestran a continuación"_s, QMessageBox::Ok);
        QStringList lista;
        road::onNextModal([&lista](QWidget& v) {
            auto* errores = qobject_cast<TfMarcaActuInciErrorBase*>(&v);
            ASSERT_NE(errores, nullptr) << v.metaObject()->className();
            EXPECT_EQ(v.windowTitle(), u"Información sobre solucionar actuaciones"_s);
            EXPECT_EQ(errores->bCerrar->text(), u"Cerrar"_s);
            const QTableWidget& g = *errores->grdIncidencias;
            for (int c = 0; c < g.columnCount(); ++c)
                if (!g.isColumnHidden(c))
                    lista.append(g.horizontalHeaderItem(c)->text());
            for (int r = 0; r < g.rowCount(); ++r)
                for (int c = 0; c < g.columnCount(); ++c)
                    if (!g.isColumnHidden(c) && g.item(r, c))
                        lista.append(g.item(r, c)->text());
            EXPECT_TRUE(road::saveScreenshot(v, u"incidents-solve-errors.png"_s));
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bCerrar"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Return);
        });
        ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return !QApplication::activeModalWidget() && m_watch.pending().isEmpty(); }))
            << m_watch.problems().join(u'\n').toStdString();
        for (const QString& t : {u"Agencia de cargo"_s, u"Agencia de origen"_s, u"Albarán"_s, u"Cód. tipo inci."_s, u"Fecha/Hora alta"_s,
                                 u"Mensaje de error"_s, u"0000000977"_s, u"DIR"_s, u"Todas las actuaciones se encuentran solucionadas"_s})
            EXPECT_TRUE(lista.contains(t)) << t.toStdString() << "\n" << lista.join(u'|').toStdString();
        EXPECT_EQ(marcados(), antesMarcados + 1);
        // The rows read again, the solved call still listed.
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && filasCaminoIncidencias(tabla, albaranes) == u"0977 LLA"; }));
        break;
    }
    case PasoIncidencias::ClienteDesconocido:
    case PasoIncidencias::ListaLarga: {
        ASSERT_TRUE(aControl(f, Qt::Key_C, u"chbCli"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliLista"_s, 10)) << road::focusedName().toStdString();
        const QString lista = caso.paso == PasoIncidencias::ClienteDesconocido ? u"99999"_s : QString(2000, u'7');
        road::type(lista);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive() && filasCaminoIncidencias(tabla, albaranes).isEmpty(); }))
            << filasCaminoIncidencias(tabla, albaranes).toStdString() << m_watch.problems().join(u'\n').toStdString();
        if (caso.paso == PasoIncidencias::ListaLarga) {
            EXPECT_LE(f.edCliLista().text().size(), 2000);
            break;
        }
        EXPECT_TRUE(tabla.isEmpty());
        // Nothing listed, nothing to mark.
        m_watch.expect(u"Debe seleccionar al menos un registro"_s, QMessageBox::Ok);
        ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)) << road::focusedName().toStdString();
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(marcados(), antesMarcados) << "nothing sent";
        break;
    }
    case PasoIncidencias::SinActuacion: {
        ASSERT_TRUE(aControl(f, Qt::Key_A, u"chbActuPropias"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbActuRecibidas"_s, 10)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        const int antes = consultas();
        m_watch.expect(u"Debe indicar al menos una actuación"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.problems().join(u'\n').toStdString();
        EXPECT_EQ(consultas(), antes) << "nothing fetched";
        EXPECT_EQ(filasCaminoIncidencias(tabla, albaranes), QString::fromLatin1(caso.filas)) << "the rows of the last run stay";
        break;
    }
    case PasoIncidencias::EscAMedias: {
        ASSERT_TRUE(aControl(f, Qt::Key_C, u"chbCli"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"edCliLista"_s, 10)) << road::focusedName().toStdString();
        road::type(u"00001"_s);
        const int antes = consultas();
        road::key(Qt::Key_Escape);
        EXPECT_TRUE(road::waitFor([] {
            QWidget* v = RegistroVentanas::global().instancia(u"TfInfIncidencias"_s);
            return !v || !v->isVisible();
        }));
        EXPECT_FALSE(AccionPrincipal(u"acInfIncidencias"_s)->isChecked());
        EXPECT_EQ(consultas(), antes) << "nothing fetched";
        EXPECT_EQ(marcados(), antesMarcados);
        EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
        return;
    }
    case PasoIncidencias::ServidorParado:
        ASSERT_TRUE(aFila(f, u"0000009802"_s));
        // A lost answer: nothing known of the marks, no error list, no run again; the call left once.
        m_watch.expect(u"no se sabe si se han marcado"_s, QMessageBox::Ok);
        road::withServerStopped(*s_server, [] { ASSERT_TRUE(road::pressToolButton(u"bbtnSolucionado"_s, 300)); });
        ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !QApplication::activeModalWidget(); }))
            << m_watch.boxes().join(u'\n').toStdString() << m_watch.problems().join(u'\n').toStdString();
        EXPECT_TRUE(tabla.isActive());
        EXPECT_EQ(filasCaminoIncidencias(tabla, albaranes), QString::fromLatin1(caso.filas)) << "no run after a failed call";
        EXPECT_LE(marcados(), antesMarcados + 1) << "not sent again";
        break;
    }
    m_watch.check();
    cierraVentana(f, u"TfInfIncidencias"_s, caso.alerta ? u"acInfAlertaEnvActuaciones"_s : u"acInfIncidencias"_s);
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, IncidenciasRoad, ::testing::ValuesIn(casosCaminoIncidencias),
                         [](const ::testing::TestParamInfo<CasoCaminoIncidencias>& info) { return std::string(info.param.name); });
