// The courier invoicing as a clerk runs it by keyboard alone: the real program against velda-server
// --demo --demo-lookups and the demo's month of courier days, offscreen, every step a key sent to
// the focused widget. "Reparto", "Facturar repartidores" opens the window modally; the range typed
// into "Desde fec. rep." and "Hasta fec. rep.", the couriers and providers on their tabs, F5 lists
// yesterday's and today's days, REP02's yesterday shown settled; "Calcular" asks with the counts
// and the warning on the settled couriers, shows the server's progress labels while the worker
// runs, says "Proceso finalizado" and lists the days again, the settled one as it was. The bad
// inputs that matter: a provider list left empty, the window closed during the run (it waits for
// the worker and closes once it has ended), the server stopped during the run (the failure told,
// never "Proceso finalizado"). Any message box the road does not expect and any English text fail
// it.
#include "base/appGlobales.h"
#include "data/ServiciosCanalPrincipal.h"
#include "framework/forms/MarcadoRejilla.h"
#include "framework/forms/TfProcesando.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "service/BorraLiqRepValidadaLlamada.h"
#include "service/LiqRepValidadaStruct.h"
#include "service/LiqRepValidadaStructArray.h"
#include "service/ValidaLiqRepLlamada.h"
#include "session/TfMainClient.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtras.h"
#include "settlements/couriers/extras/TfFactRepDistribucionExtrasDatos.h"
#include "settlements/couriers/extras/TfManConsMotivosLiqRepExtras.h"
#include "settlements/couriers/invoicing/form/PaginasFactRep.h"
#include "settlements/couriers/invoicing/form/TfFactRep.h"
#include "settlements/couriers/prints/TfImprFactRep.h"
#include "settlements/couriers/validation/TfBorraLiqRepValidada.h"
#include "settlements/couriers/validation/TfLiqRepPendienteFact.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"
#include "tests/support/TextoImpreso.h"
#include "tests/support/VeldaServer.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>
#include <thread>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoFactRep { Calcula, SinProveedor, CerradaDuranteElCalculo, ServidorParado };

struct CasoFactRep {
    const char* name;
    PasoFactRep paso;
    const char* usuario = "DEMO";
};

const CasoFactRep casosFactRep[] = {
    {"Sucursal", PasoFactRep::Calcula},
    {"Administrador", PasoFactRep::Calcula, "ADM01"},
    {"SinProveedor", PasoFactRep::SinProveedor},
    {"CerradaDuranteElCalculo", PasoFactRep::CerradaDuranteElCalculo},
    {"ServidorParado", PasoFactRep::ServidorParado},
};

void PrintTo(const CasoFactRep& caso, std::ostream* os)
{
    *os << caso.name;
}

QString diaFactRep(int desplazamiento)
{
    return QDate::currentDate().addDays(desplazamiento).toString(u"dd/MM/yy"_s);
}

class FactRepRoad : public CaminoSesion<CasoFactRep> {
protected:
    // The demo in a file: the stored days are read back.
    static void SetUpTestSuite()
    {
        arrancaDemoEnFichero();
        // Each step of the computation rests, so that the window polls it more than once.
        s_server->control(u"factrep-pause 300"_s);
    }
    static bool tabA(const QString& nombre) { return road::keyUntil(Qt::Key_Tab, nombre, 60); }
    // "REP01 dd L0" a row a line, as the grid's table holds them.
    static QStringList dias(dataset::MemTable& t)
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << u"%1 %2 L%3"_s.arg(t.value(u"V_COD_REP"_s).toString(), t.value(u"D_FECHA"_s).toDateTime().date().toString(u"dd"_s),
                                      t.value(u"B_LIQUIDADO"_s).toBool() ? u"1"_s : u"0"_s);
        return out;
    }
    // The same of what the server stores for the range.
    static QStringList almacenados()
    {
        const QString hoy = QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
        const QString texto = almacenado(
            u"SELECT group_concat(V_COD_REP || ' ' || strftime('%d', julianday('1899-12-30') + D_FECHA) || ' L' || B_LIQUIDADO, ',') FROM "
            "(SELECT * FROM FACT_REP WHERE V_COD_AGE_REP = '000001' AND D_FECHA >= %1 - 1 AND D_FECHA < %1 + 1 ORDER BY D_FECHA, V_COD_REP)"_s
                .arg(hoy));
        return texto.isEmpty() ? QStringList() : texto.split(u',');
    }
    // The window drawn for scripts/screenshots.sh, when it asks.
    static void dibuja(QWidget& ventana, const QString& nombre)
    {
        const QString carpeta = qEnvironmentVariable("VELDA_SCREENSHOTS_DIR");
        if (carpeta.isEmpty())
            return;
        QTest::qWait(300);
        const QRect r = ventana.frameGeometry();
        EXPECT_TRUE(ventana.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(carpeta + u'/' + nombre));
    }

    void enLaVentana(TfFactRep& f, const CasoFactRep& caso);
};

void FactRepRoad::enLaVentana(TfFactRep& f, const CasoFactRep& caso)
{
    const auto cierra = qScopeGuard([&f] {
        if (f.isVisible() && road::activate(f))
            road::key(Qt::Key_Escape);
        if (f.isVisible())
            f.reject();
    });
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Facturación de repartidores"));
    EXPECT_EQ(road::focusedName(), u"cdeDesde"_s) << "the first box takes the focus";
    road::typeOver(diaFactRep(-1));
    ASSERT_TRUE(tabA(u"cdeHasta"_s)) << road::focusedName().toStdString();
    road::typeOver(diaFactRep(0));
    // Both tabs' lists: every courier and provider ticked under "Todos".
    EXPECT_TRUE(f.Repartidores()->chbTodas()->isChecked());
    EXPECT_EQ(f.Repartidores()->chlbLista()->checkedCodes(), (QStringList{u"REP01"_s, u"REP02"_s}));
    EXPECT_EQ(f.Proveedores()->chlbLista()->checkedCodes(), (QStringList{u"PRV01"_s, u"PRV02"_s}));
    dataset::MemTable& tabla = f.Modelo().Tabla();

    if (caso.paso == PasoFactRep::SinProveedor) {
        // "Proveedores" by Alt and its letter's tab, "Todos" unticked by Space, then F5.
        f.pcFiltros->setCurrentIndex(1);
        ASSERT_TRUE(tabA(u"chbProveedores"_s)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        EXPECT_FALSE(f.Proveedores()->chbTodas()->isChecked());
        EXPECT_TRUE(f.Proveedores()->chlbLista()->checkedCodes().isEmpty());
        m_watch.expect(u"Debe indicar al menos un proveedor"_s, QMessageBox::Ok);
        road::key(Qt::Key_F5);
        EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
        EXPECT_FALSE(tabla.isActive()) << "nothing listed";
        return;
    }

    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_EQ(dias(tabla), almacenados());
    EXPECT_TRUE(dias(tabla).contains(u"REP02 %1 L1"_s.arg(QDate::currentDate().addDays(-1).toString(u"dd"_s))))
        << dias(tabla).join(u' ').toStdString();

    // What the progress window shows while the worker runs.
    QStringList etiquetas;
    QTimer muestra;
    // The server stopped once it shows a step of its own and run again four seconds later, from
    // a thread of the test's own (the main thread waits on the progress query meanwhile): by then
    // the worker's call, sent before the stop, has given up after its three seconds.
    const bool parar = caso.paso == PasoFactRep::ServidorParado;
    bool parado = false;
    std::jthread reanuda;
    QObject::connect(&muestra, &QTimer::timeout, [&] {
        if (fProcesando && (etiquetas.isEmpty() || etiquetas.last() != fProcesando->lbProgreso2->text()))
            etiquetas << fProcesando->lbProgreso2->text();
        if (!parar || parado || etiquetas.size() < 2 || !etiquetas.last().startsWith(u"Facturando albaranes"_s))
            return;
        s_server->pause();
        parado = true;
        reanuda = std::jthread([pid = pid_t(s_server->processId())] {
            std::this_thread::sleep_for(std::chrono::seconds(4));
            ::kill(pid, SIGCONT);
        });
    });
    muestra.start(50);
    bool calculaba = false;
    if (caso.paso == PasoFactRep::CerradaDuranteElCalculo)
        QTimer::singleShot(1200, &f, [&f, &calculaba] {
            calculaba = f.Calculando();
            f.close();
        });
    m_watch.expect(QString::fromUtf8("¡ATENCIÓN! Existen repartidores liquidados en el rango de fechas seleccionado."), QMessageBox::Yes);
    m_watch.expect(parar ? u"Se ha producido un error durante el proceso"_s : u"Proceso finalizado"_s, QMessageBox::Ok);
    ASSERT_TRUE(road::pressToolButton(u"bbtnCalcular"_s)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !fProcesando; }, parar ? 20000 : 15000))
        << m_watch.problems().join(u'\n').toStdString() << m_watch.pending().join(u'\n').toStdString();
    muestra.stop();
    if (reanuda.joinable())
        reanuda.join();
    s_server->resume();
    EXPECT_TRUE(etiquetas.contains(u"Facturando albaranes de repartidor entregas"_s) || etiquetas.contains(u"Facturando albaranes de repartidor recogidas"_s)
                || etiquetas.contains(u"Facturando albaranes de repartidor otros"_s))
        << etiquetas.join(u" | "_s).toStdString();

    if (parar) {
        EXPECT_TRUE(parado) << "stopped during the run";
        EXPECT_TRUE(f.isVisible()) << "the window stays";
        return;
    }
    if (caso.paso == PasoFactRep::CerradaDuranteElCalculo) {
        EXPECT_TRUE(calculaba);
        ASSERT_TRUE(road::waitFor([&f] { return !f.isVisible(); }));
        EXPECT_TRUE(almacenados().contains(u"REP02 %1 L1"_s.arg(QDate::currentDate().addDays(-1).toString(u"dd"_s))));
        return;
    }
    // Listed again: what the server holds now, the settled day as it was.
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); }));
    EXPECT_EQ(dias(tabla), almacenados());
    EXPECT_TRUE(dias(tabla).contains(u"REP02 %1 L1"_s.arg(QDate::currentDate().addDays(-1).toString(u"dd"_s))))
        << dias(tabla).join(u' ').toStdString();
    // Drawn with the rows the server computed.
    if (QString::fromLatin1(caso.usuario) == u"DEMO")
        dibuja(f, u"courier-invoicing.png"_s);
}

} // namespace

TEST_P(FactRepRoad, AClerkComputesTheCouriersDaysByKeys)
{
    const CasoFactRep& caso = GetParam();
    // A stopped server given up on after three seconds.
    if (caso.paso == PasoFactRep::ServidorParado) {
        ASSERT_TRUE(sinRespuestaEnTresSegundos());
    }
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    bool visto = false;
    road::onNextModal([&](QWidget& ventana) {
        auto* f = qobject_cast<TfFactRep*>(&ventana);
        ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
        visto = true;
        enLaVentana(*f, caso);
    });
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Facturar repartidores"_s}));
    ASSERT_TRUE(road::waitFor([&] { return visto && !QApplication::activeModalWidget(); }, 20000))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_FALSE(AccionPrincipal(u"acFactRep"_s)->isChecked()) << "closing unchecks the action";
}

INSTANTIATE_TEST_SUITE_P(Casos, FactRepRoad, ::testing::ValuesIn(casosFactRep),
                         [](const ::testing::TestParamInfo<CasoFactRep>& info) { return std::string(info.param.name); });

// "Imprimir" over the real grid, by keys: three couriers' days sixty and fifty-nine days ago (before
// the demo's month), all marked by "Marcar todos", printed "Resumida" and "Detallada", both previews
// read back from their PDFs: the summary with the exact total, then one detail report per courier
// in the order the grid first shows them, each with only its courier's rows; the first two rows
// marked by Space print those alone. No print mode chosen
// keeps the dialog with its text; no row marked prints nothing and says so. "Distribución/Extras"
// on the grid's row opens that courier day's extras: one entered with letters typed in "Importe"
// stores no amount.
namespace {

enum class PasoImpresion { ResumidaYDetallada, MarcadasPorEspacio, SinModo, SinFilaMarcada, LetrasEnImporte };

struct CasoImpresion {
    const char* name;
    PasoImpresion paso;
};

const CasoImpresion casosImpresion[] = {
    {"ResumidaYDetallada", PasoImpresion::ResumidaYDetallada},
    {"MarcadasPorEspacio", PasoImpresion::MarcadasPorEspacio},
    {"SinModo", PasoImpresion::SinModo},
    {"SinFilaMarcada", PasoImpresion::SinFilaMarcada},
    {"LetrasEnImporte", PasoImpresion::LetrasEnImporte},
};

void PrintTo(const CasoImpresion& caso, std::ostream* os)
{
    *os << caso.name;
}

QString diaSeedImpresion(int desdeHoy)
{
    return u"today%1"_s.arg(desdeHoy);
}

// RT1 and RT2 of the provider PT1, RT3 of PT2; RT2's day with an extra.
QString seedImpresionFactRep()
{
    QString s;
    for (const auto& [cod, nom] : {std::pair{u"RT1"_s, u"Rosa Tébar"_s}, std::pair{u"RT2"_s, u"Raúl Tena"_s}, std::pair{u"RT3"_s, u"Rita Toral"_s}})
        s += u"row\tREPARTIDORES\tV_COD=%1\tV_COD_AGE=000001\tV_NOM=%2\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"_s.arg(cod, nom);
    s += u"row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PT1\tV_NOM=Tránsitos Uno\n"
         "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PT2\tV_NOM=Tránsitos Dos\n"_s;
    const struct {
        const char16_t* rep;
        const char16_t* nom;
        const char16_t* prove;
        int dia;
        int entregas;
        const char16_t* importe;
        const char16_t* total;
    } dias[] = {{u"RT3", u"Rita Toral", u"PT2", -60, 7, u"21.7", u"24.05"}, {u"RT1", u"Rosa Tébar", u"PT1", -60, 10, u"30.1", u"32.45"},
                {u"RT2", u"Raúl Tena", u"PT1", -60, 5, u"15.05", u"17.4"},  {u"RT1", u"Rosa Tébar", u"PT1", -59, 4, u"12.2", u"14.55"},
                {u"RT3", u"Rita Toral", u"PT2", -59, 2, u"6.21", u"8.56"}};
    for (const auto& d : dias)
        s += u"row\tFACT_REP\tV_COD_AGE_REP=000001\tV_COD_REP=%1\tV_NOM_REP=%2\tV_COD_PROVE=%3\tV_RAZ_SOCIAL=%3 S.L.\tD_FECHA=%4"
             "\tI_TOTAL_ENTR=%5\tF_TOTAL_ENTR=%6\tI_TOTAL_ENV_24=%5\tF_TOTAL_ENV_24=%6\tI_TOTAL_REC=1\tF_TOTAL_REC=2.35\tI_TOTAL_REC_48=1"
             "\tF_TOTAL_REC_48=2.35\tF_TOTAL_EXTRA=0\tF_TOTAL=%7\tB_LIQUIDADO=1\tB_MARCAR=0\n"_s.arg(
                 QString::fromUtf16(d.rep), QString::fromUtf16(d.nom), QString::fromUtf16(d.prove), diaSeedImpresion(d.dia),
                 QString::number(d.entregas), QString::fromUtf16(d.importe), QString::fromUtf16(d.total));
    const struct {
        const char16_t* rep;
        const char16_t* nom;
        int dia;
        const char16_t* servicio;
        const char16_t* precio;
    } detalle[] = {{u"RT1", u"Rosa Tébar", -60, u"000001000001T100000001", u"3.01"},
                   {u"RT1", u"Rosa Tébar", -59, u"000001000001T100000002", u"3.05"},
                   {u"RT2", u"Raúl Tena", -60, u"000001000001T200000001", u"3.01"},
                   {u"RT3", u"Rita Toral", -60, u"000001000001T300000001", u"3.1"}};
    for (const auto& d : detalle)
        s += u"row\tFACT_REP_DET_AUX\tV_SERVICIO=%3\tV_TIPO=ENT\tD_FECHA=%5\tF_PRECIO=%4\tV_COD_AGE_REP=000001\tV_COD_REP=%1"
             "\tV_NOM_REP=%2\tI_BUL=1\tV_ID_AGRUPACION=\n"_s.arg(QString::fromUtf16(d.rep), QString::fromUtf16(d.nom),
                                                                QString::fromUtf16(d.servicio), QString::fromUtf16(d.precio),
                                                                diaSeedImpresion(d.dia));
    s += u"row\tCARGOS_EXTRA_REP\tV_COD=0000000501\tF_PRECIO_REP=4.35\tD_FECHA=today-60\tV_OBS=Peaje de la autovía\tV_COD_USU_ALTA=DEMO"
         "\tV_COD_REP=RT2\tV_COD_AGE_REP=000001\tD_FEC_HORA_ALTA=today-60T19:00:00\tF_PRECIO_REP_IMP=5.26\n"_s;
    return s;
}

// The couriers a text names, in order.
QStringList repartidoresImpresos(const QString& texto)
{
    static const QRegularExpression rep(u"\\bRT\\d\\b"_s);
    QStringList out;
    for (auto it = rep.globalMatch(texto); it.hasNext();)
        out << it.next().captured();
    out.removeDuplicates();
    return out;
}

class FactRepRejillaRoad : public CaminoSesion<CasoImpresion> {
protected:
    static void SetUpTestSuite()
    {
        testsupport::VeldaServer::Options options = opcionesDemo();
        options.seed = seedImpresionFactRep();
        options.databaseFile = true;
        s_server = new testsupport::VeldaServer(options);
    }

    // The texts of the previews the step opens, each read back from a PDF of its own, in order;
    // none when pdftotext is missing.
    std::optional<QStringList> previsualizaciones(const std::function<void()>& paso)
    {
        QStringList pdfs;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
            if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
                const QString pdf = m_dir.file(u"factrep%1.pdf"_s.arg(pdfs.size()));
                MotorInformes().exportPdf(pdf);
                pdfs << pdf;
                p->reject();
            }
        });
        espera.start(0);
        paso();
        espera.stop();
        QStringList textos;
        for (const QString& pdf : pdfs) {
            const std::optional<QString> texto = testsupport::textoPdf(pdf);
            if (!texto)
                return std::nullopt;
            textos << *texto;
        }
        return textos;
    }

    void enLaVentana(TfFactRep& f, const CasoImpresion& caso);
    void extraConLetras(TfFactRep& f);
};

// The grid's first row's extras: "Nuevo", the first reason by F3, "doce" in "Importe", F12.
void FactRepRejillaRoad::extraConLetras(TfFactRep& f)
{
    dataset::MemTable& tabla = f.Modelo().Tabla();
    tabla.first();
    const QString rep = tabla.value(u"V_COD_REP"_s).toString();
    const QString dia = QString::number(QDate(1899, 12, 30).daysTo(tabla.value(u"D_FECHA"_s).toDateTime().date()));
    const QString guardados = u"SELECT count(*) || '/' || ifnull(sum(F_PRECIO_REP), 0) FROM CARGOS_EXTRA_REP WHERE V_COD_REP = '%1' AND D_FECHA = %2"_s;
    const QString antes = almacenado(guardados.arg(rep, dia));
    bool extras = false;
    bool datos = false;
    road::onNextModal(
        [&](QWidget& ventana) {
            auto* e = qobject_cast<TfFactRepDistribucionExtras*>(&ventana);
            ASSERT_NE(e, nullptr) << ventana.objectName().toStdString();
            extras = true;
            const auto deja = qScopeGuard([e] {
                if (e->isVisible())
                    e->reject();
            });
            EXPECT_EQ(e->windowTitle(), u"Facturación de repartidores distribución/extras"_s);
            road::onNextModal(
                [&](QWidget& dialogo) {
                    auto* d = qobject_cast<TfFactRepDistribucionExtrasDatos*>(&dialogo);
                    ASSERT_NE(d, nullptr) << dialogo.objectName().toStdString();
                    datos = true;
                    const auto deja = qScopeGuard([d] {
                        if (d->isVisible())
                            d->reject();
                    });
                    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bebdCodMotivo"_s, 10)) << road::focusedName().toStdString();
                    road::onNextModal(
                        [](QWidget& lista) {
                            EXPECT_NE(qobject_cast<TfManConsMotivosLiqRepExtras*>(&lista), nullptr) << lista.objectName().toStdString();
                            road::keyUntil(Qt::Key_Tab, u"grdManBaseDatos"_s, 20);
                            road::key(Qt::Key_Return);
                        },
                        d);
                    road::key(Qt::Key_F3);
                    ASSERT_TRUE(road::waitFor([d] { return QApplication::activeModalWidget() == d; }));
                    ASSERT_TRUE(road::activate(*d));
                    EXPECT_EQ(d->bebdCodMotivo->text(), u"01"_s);
                    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cedbImporte"_s, 10)) << road::focusedName().toStdString();
                    road::typeOver(u"doce"_s);
                    road::key(Qt::Key_F12);
                },
                e);
            ASSERT_TRUE(road::pressToolButton(u"tbtnNuevo"_s)) << road::focusedName().toStdString();
            ASSERT_TRUE(road::waitFor([e] { return QApplication::activeModalWidget() == e; }));
            ASSERT_TRUE(road::activate(*e));
            road::key(Qt::Key_Escape);
        },
        &f);
    ASSERT_TRUE(road::pressToolButton(u"bbtnExtras"_s)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&f] { return QApplication::activeModalWidget() == &f; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(extras && datos);
    const QStringList previos = antes.split(u'/');
    const QStringList ahora = almacenado(guardados.arg(rep, dia)).split(u'/');
    ASSERT_EQ(previos.size(), 2) << antes.toStdString();
    ASSERT_EQ(ahora.size(), 2);
    EXPECT_EQ(ahora[0].toInt(), previos[0].toInt() + 1) << "one extra more";
    EXPECT_EQ(ahora[1].toDouble(), previos[1].toDouble()) << "with no amount";
    // The grid listed again on the window's return.
    EXPECT_TRUE(road::waitFor([&tabla] { return tabla.isActive() && tabla.recordCount() == 5; }));
}

void FactRepRejillaRoad::enLaVentana(TfFactRep& f, const CasoImpresion& caso)
{
    const auto cierra = qScopeGuard([&f] {
        if (f.isVisible() && road::activate(f))
            road::key(Qt::Key_Escape);
        if (f.isVisible())
            f.reject();
    });
    EXPECT_EQ(road::focusedName(), u"cdeDesde"_s);
    road::typeOver(diaFactRep(-60));
    ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 60)) << road::focusedName().toStdString();
    road::typeOver(diaFactRep(-59));
    dataset::MemTable& tabla = f.Modelo().Tabla();
    road::key(Qt::Key_F5);
    ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
    ASSERT_EQ(tabla.recordCount(), 5);
    // The couriers in the order of their first row.
    QStringList orden;
    for (tabla.first(); !tabla.eof(); tabla.next())
        if (!orden.contains(tabla.value(u"V_COD_REP"_s).toString()))
            orden << tabla.value(u"V_COD_REP"_s).toString();
    tabla.first();
    ASSERT_EQ(orden.size(), 3);
    if (caso.paso == PasoImpresion::LetrasEnImporte) {
        extraConLetras(f);
        return;
    }
    const bool espacio = caso.paso == PasoImpresion::MarcadasPorEspacio;
    if (espacio) {
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"grdFactRep"_s, 60)) << road::focusedName().toStdString();
        road::key(Qt::Key_Space);
        road::key(Qt::Key_Down);
        road::key(Qt::Key_Space);
        orden.clear();
    } else if (caso.paso != PasoImpresion::SinFilaMarcada) {
        ASSERT_TRUE(road::pressToolButton(MarcadoRejilla::MarcarTodos.toString())) << road::focusedName().toStdString();
    }
    // The marked rows' couriers in order of their first row, and their exact total.
    int marcadas = 0;
    qint64 centimos = 0;
    for (int i = 0; i < tabla.recordCount(); ++i) {
        if (!tabla.valueAt(i, tabla.fieldIndex(u"B_MARCAR"_s)).toBool())
            continue;
        ++marcadas;
        centimos += qRound64(tabla.valueAt(i, tabla.fieldIndex(u"F_TOTAL"_s)).toDouble() * 100);
        const QString rep = tabla.valueAt(i, tabla.fieldIndex(u"V_COD_REP"_s)).toString();
        if (espacio && !orden.contains(rep))
            orden << rep;
    }
    EXPECT_EQ(marcadas, espacio ? 2 : caso.paso == PasoImpresion::SinFilaMarcada ? 0 : 5);
    const QString total = u"%1,%2"_s.arg(centimos / 100).arg(centimos % 100, 2, 10, QChar(u'0'));

    // "Impr. de liquidación de repartidores": both modes ticked; no mode unticks them by Space.
    bool dialogo = false;
    road::onNextModal(
        [&](QWidget& ventana) {
            auto* d = qobject_cast<TfImprFactRep*>(&ventana);
            ASSERT_NE(d, nullptr) << ventana.objectName().toStdString();
            dialogo = true;
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Impr. de liquidación de repartidores"));
            EXPECT_TRUE(d->chbFacturas->isChecked());
            EXPECT_TRUE(d->chbFacturasDet->isChecked());
            if (caso.paso == PasoImpresion::SinModo) {
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbFacturas"_s, 10)) << road::focusedName().toStdString();
                road::key(Qt::Key_Space);
                ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"chbFacturasDet"_s, 10)) << road::focusedName().toStdString();
                road::key(Qt::Key_Space);
                m_watch.expect(QString::fromUtf8("Debe seleccionar al menos un modo de impresión"), QMessageBox::Ok);
            }
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bImprimir"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Return);
            if (caso.paso == PasoImpresion::SinModo) {
                EXPECT_TRUE(road::waitFor([this] { return m_watch.pending().isEmpty(); }));
                EXPECT_TRUE(d->isVisible()) << "the dialog stays";
                EXPECT_TRUE(road::activate(*d));
                road::key(Qt::Key_Escape);
                EXPECT_FALSE(d->isVisible()) << "Esc closes it: " << road::focusedName().toStdString();
            }
        },
        &f);
    if (caso.paso == PasoImpresion::SinFilaMarcada)
        m_watch.expect(u"No hay registros seleccionados"_s, QMessageBox::Ok);
    const std::optional<QStringList> textos =
        previsualizaciones([] { ASSERT_TRUE(road::pressToolButton(u"bbtnImprimir"_s)) << road::focusedName().toStdString(); });
    EXPECT_TRUE(dialogo);
    ASSERT_TRUE(road::waitFor([&f] { return QApplication::activeModalWidget() == &f; })) << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.pending().isEmpty()) << m_watch.pending().join(u'\n').toStdString();
    // The grid as it was: every row, no filter left.
    EXPECT_EQ(tabla.recordCount(), 5);
    if (!textos)
        GTEST_SKIP() << "pdftotext is not installed";
    if (caso.paso != PasoImpresion::ResumidaYDetallada && !espacio) {
        EXPECT_TRUE(textos->isEmpty()) << "nothing is printed";
        return;
    }
    ASSERT_EQ(textos->size(), 2);
    const QString& resumen = (*textos)[0];
    EXPECT_TRUE(resumen.contains(QString::fromUtf8("Facturación de repartidores"))) << resumen.toStdString();
    EXPECT_EQ(repartidoresImpresos(resumen), orden) << resumen.toStdString();
    // All five: 24,05 + 32,45 + 17,40 + 14,55 + 8,56.
    if (!espacio) {
        EXPECT_EQ(total, u"97,01"_s);
    }
    EXPECT_TRUE(resumen.contains(total)) << total.toStdString() << "\n" << resumen.toStdString();
    EXPECT_FALSE(resumen.contains(QString(total).replace(u',', u'.')));
    QStringList informes;
    for (const QString& p : (*textos)[1].split(u'\f', Qt::SkipEmptyParts))
        if (p.contains(QString::fromUtf8("Detalle de liquidación de repartidor")))
            informes << p;
    ASSERT_EQ(informes.size(), orden.size()) << (*textos)[1].toStdString();
    for (int i = 0; i < informes.size(); ++i)
        EXPECT_EQ(repartidoresImpresos(informes[i]), QStringList{orden[i]}) << informes[i].toStdString();
    if (espacio)
        return;
    const QString rt1 = informes[orden.indexOf(u"RT1"_s)];
    const QString rt2 = informes[orden.indexOf(u"RT2"_s)];
    // RT1's two days in one report with their total; RT2's extra.
    EXPECT_TRUE(rt1.contains(u"6,06"_s)) << rt1.toStdString();
    EXPECT_FALSE(rt1.contains(u"6.06"_s));
    EXPECT_TRUE(rt2.contains(QString::fromUtf8("Peaje de la autovía"))) << rt2.toStdString();
    EXPECT_TRUE(rt2.contains(u"4,35"_s)) << rt2.toStdString();
}

} // namespace

TEST_P(FactRepRejillaRoad, AClerkPrintsAndOpensTheExtrasFromTheGrid)
{
    const CasoImpresion& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(u"DEMO"_s);
    ASSERT_NE(w, nullptr);
    bool visto = false;
    road::onNextModal([&](QWidget& ventana) {
        auto* f = qobject_cast<TfFactRep*>(&ventana);
        ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
        visto = true;
        enLaVentana(*f, caso);
    });
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Facturar repartidores"_s}));
    ASSERT_TRUE(road::waitFor([&] { return visto && !QApplication::activeModalWidget(); }, 20000))
        << m_watch.problems().join(u'\n').toStdString();
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, FactRepRejillaRoad, ::testing::ValuesIn(casosImpresion),
                         [](const ::testing::TestParamInfo<CasoImpresion>& info) { return std::string(info.param.name); });

// Who may only look: an administrator on a historical database, reached by keys through "Útiles",
// "Acceso a histórico", and the consult clerk whose profile gives the courier invoicing "SL". The
// window lists the days but its "Calcular", "Distribución/Extras", "Pendiente de facturar" and
// "Borrar pendiente de facturar" are disabled, and so are "&Aceptar" of "Pendiente de facturar" and
// "&Borrar" of "Deshacer validación…" as the window would open them; the server refuses the
// validation and its undoing asked for all the same, and stores nothing; the same calls of the
// branch clerk with "LE" are stored.
namespace {

struct CasoSoloLectura {
    const char* name;
    const char* usuario;
    bool historico;
    bool escribe = false; // the branch clerk with "LE", whose same calls are stored (last: it writes)
};

const CasoSoloLectura casosSoloLectura[] = {
    {"AdministradorEnHistorico", "ADM01", true},
    {"PerfilSoloLectura", "CON01", false},
    {"SucursalConDerecho", "DEMO", false, true},
};

void PrintTo(const CasoSoloLectura& caso, std::ostream* os)
{
    *os << caso.name;
}

class FactRepSoloLecturaRoad : public CaminoSesion<CasoSoloLectura> {
protected:
    static void SetUpTestSuite() { arrancaDemoEnFichero(); }
    // "REP01:46000:0,…": each stored validation, its courier, first day and invoiced flag.
    static QString validaciones()
    {
        return almacenado(u"SELECT group_concat(V_COD_REP || ':' || CAST(D_FECHA_INI AS INTEGER) || ':' || B_FACTURADA, ',') FROM "
                          "(SELECT * FROM LIQ_REP_VALIDADAS ORDER BY V_COD_REP, D_FECHA_INI)"_s);
    }
};

} // namespace

TEST_P(FactRepSoloLecturaRoad, OnlyLooksAndTheServerRefusesItsWrites)
{
    const CasoSoloLectura& caso = GetParam();
    TfMainClient* w = arrancaPorTeclado(QString::fromLatin1(caso.usuario));
    ASSERT_NE(w, nullptr);
    const QString antes = validaciones();
    if (caso.historico) {
        bool conectado = false;
        road::onNextModal([&](QWidget& ventana) {
            ASSERT_EQ(ventana.objectName(), u"fAccHistorico"_s);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"tvAccHistorico"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Down);
            m_watch.expect(QString::fromUtf8("¿Desea conectar a la base de datos seleccionada?"), QMessageBox::Yes);
            ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"bConectar"_s, 10)) << road::focusedName().toStdString();
            road::key(Qt::Key_Return);
            conectado = true;
        });
        ASSERT_TRUE(road::activate(*w));
        ASSERT_NE(testsupport::abreMenuPrincipal(QString::fromUtf8("Útiles")), nullptr);
        ASSERT_TRUE(testsupport::eligeEnMenu({QString::fromUtf8("Acceso a histórico")}));
        ASSERT_TRUE(road::waitFor([&] { return conectado && !QApplication::activeModalWidget(); })) << m_watch.problems().join(u'\n').toStdString();
        ASSERT_EQ(SesionActiva.BaseDatosActiva, u"HIST2025"_s);
    }

    bool visto = false;
    road::onNextModal([&](QWidget& ventana) {
        auto* f = qobject_cast<TfFactRep*>(&ventana);
        ASSERT_NE(f, nullptr) << ventana.objectName().toStdString();
        visto = true;
        const auto cierra = qScopeGuard([f] {
            if (f->isVisible() && road::activate(*f))
                road::key(Qt::Key_Escape);
            if (f->isVisible())
                f->reject();
        });
        const auto habilitado = [f](const QString& nombre) {
            const QAction* a = f->findChild<QAction*>(nombre);
            return a && a->isEnabled();
        };
        for (const QString& boton : {u"bbtnCalcular"_s, u"bbtnExtras"_s, u"bbtnLiqRepPenFact"_s, u"bbtnLiqRepBorrPenFact"_s})
            EXPECT_EQ(habilitado(boton), caso.escribe) << boton.toStdString();
        for (const QString& boton : {u"bbtnAplicarFiltro"_s, u"bbtnImprimir"_s, u"bbtnCerrar"_s})
            EXPECT_TRUE(habilitado(boton)) << boton.toStdString();
        // The days are listed all the same.
        EXPECT_EQ(road::focusedName(), u"cdeDesde"_s);
        road::typeOver(diaFactRep(-1));
        ASSERT_TRUE(road::keyUntil(Qt::Key_Tab, u"cdeHasta"_s, 60)) << road::focusedName().toStdString();
        road::typeOver(diaFactRep(0));
        road::key(Qt::Key_F5);
        dataset::MemTable& tabla = f->Modelo().Tabla();
        ASSERT_TRUE(road::waitFor([&] { return tabla.isActive(); })) << m_watch.problems().join(u'\n').toStdString();
        EXPECT_GT(tabla.recordCount(), 0);
        // As the window opens its validation and undo windows.
        std::unique_ptr<TfLiqRepPendienteFact> pendiente(TfFormBase::Nuevo<TfLiqRepPendienteFact>(f));
        pendiente->setNomMenu(f->NomMenu());
        pendiente->setCaptionMenu(f->CaptionMenu());
        pendiente->show();
        ASSERT_TRUE(road::waitFor([&] { return pendiente->isVisible(); }));
        EXPECT_EQ(pendiente->bAceptar->text(), u"&Aceptar"_s);
        EXPECT_EQ(pendiente->bAceptar->isEnabled(), caso.escribe);
        pendiente->close();
        std::unique_ptr<TfBorraLiqRepValidada> deshace(TfFormBase::Nuevo<TfBorraLiqRepValidada>(f));
        deshace->setNomMenu(f->NomMenu());
        deshace->setCaptionMenu(f->CaptionMenu());
        deshace->show();
        ASSERT_TRUE(road::waitFor([&] { return deshace->isVisible(); }));
        EXPECT_EQ(deshace->bBorrar->text(), u"&Borrar"_s);
        EXPECT_EQ(deshace->bBorrar->isEnabled(), caso.escribe);
        deshace->close();
    });
    ASSERT_TRUE(road::activate(*w));
    ASSERT_NE(testsupport::abreMenuPrincipal(u"Reparto"_s), nullptr);
    ASSERT_TRUE(testsupport::eligeEnMenu({u"Facturar repartidores"_s}));
    ASSERT_TRUE(road::waitFor([&] { return visto && !QApplication::activeModalWidget(); }, 20000))
        << m_watch.problems().join(u'\n').toStdString();

    // Asked for all the same, what the branch clerk with "LE" stores: REP02's settled day of
    // yesterday validated, REP01's validation of two days ago undone. Refused: an error, or the
    // answer of a refused write.
    const auto rechazada = [](const std::function<int()>& llamada) {
        try {
            return llamada() != 0;
        } catch (const std::exception&) {
            return true;
        }
    };
    EXPECT_EQ(rechazada([] {
        const core::DateTime ayer = core::DateTime::fromDate(QDate::currentDate().addDays(-1));
        contract::ValidaLiqRepPeticion valida;
        valida.dtFechaIni = ayer;
        valida.dtFechaFin = ayer;
        valida.boTodosRepartidores = false;
        valida.arrRepartidores = remoting::StringArray();
        valida.arrRepartidores->AddValue(u"REP02"_s);
        valida.boTodosProveedores = true;
        return contract::ValidaLiqRep(ServicioMantenimientosPrincipal(), valida).intCodErrorOut;
    }), !caso.escribe);
    EXPECT_EQ(rechazada([] {
        const core::DateTime dia = core::DateTime::fromDate(QDate::currentDate().addDays(-2));
        contract::BorraLiqRepValidadaPeticion borra;
        borra.arrLiqRepValidada = LiqRepValidadaStructArray();
        LiqRepValidadaStruct& e = borra.arrLiqRepValidada->AddNew();
        e.strCodAge = u"000001"_s;
        e.strCodRep = u"REP01"_s;
        e.strCodProve = u"PRV01"_s;
        e.dtFechaIni = dia;
        e.dtFechaFin = dia;
        const contract::BorraLiqRepValidadaRespuesta r = contract::BorraLiqRepValidada(ServicioMantenimientosPrincipal(), borra);
        return r.arrLiqRepValidadaError ? int(r.arrLiqRepValidadaError->Count()) : 0;
    }), !caso.escribe);
    if (caso.escribe)
        EXPECT_NE(validaciones(), antes) << "stored";
    else
        EXPECT_EQ(validaciones(), antes) << "nothing stored";
    EXPECT_TRUE(m_watch.problems().isEmpty()) << m_watch.problems().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, FactRepSoloLecturaRoad, ::testing::ValuesIn(casosSoloLectura),
                         [](const ::testing::TestParamInfo<CasoSoloLectura>& info) { return std::string(info.param.name); });
