// The courier invoicing as a clerk runs it by keyboard alone: the real program against velda-server
// --demo --demo-lookups and the demo's month of courier days, offscreen, every step a key sent to
// the focused widget. "Reparto", "Facturar repartidores" opens the window modally; the range typed
// into "Desde fec. rep." and "Hasta fec. rep.", the couriers and providers on their tabs, F5 lists
// yesterday's and today's days, REP02's yesterday shown settled; "Calcular" asks with the counts
// and the warning on the settled couriers, shows the server's progress labels while the worker
// runs, says "Proceso finalizado" and lists the days again, the settled one as it was. The bad
// inputs that matter: a provider list left empty, the window closed during the run (it waits for
// the worker and closes once it has ended). Any message box the road does not expect and any
// English text fail it.
#include "framework/forms/TfProcesando.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/CheckList.h"
#include "session/TfMainClient.h"
#include "settlements/couriers/invoicing/form/PaginasFactRep.h"
#include "settlements/couriers/invoicing/form/TfFactRep.h"
#include "tests/session/CaminoSesion.h"
#include "tests/support/RoadTest.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
namespace road = testsupport::road;

namespace {

enum class PasoFactRep { Calcula, SinProveedor, CerradaDuranteElCalculo };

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
    if (caso.paso == PasoFactRep::Calcula && QString::fromLatin1(caso.usuario) == u"DEMO")
        dibuja(f, u"courier-invoicing.png"_s);

    // What the progress window shows while the worker runs.
    QStringList etiquetas;
    QTimer muestra;
    QObject::connect(&muestra, &QTimer::timeout, [&etiquetas] {
        if (fProcesando && (etiquetas.isEmpty() || etiquetas.last() != fProcesando->lbProgreso2->text()))
            etiquetas << fProcesando->lbProgreso2->text();
    });
    muestra.start(50);
    bool calculaba = false;
    if (caso.paso == PasoFactRep::CerradaDuranteElCalculo)
        QTimer::singleShot(1200, &f, [&f, &calculaba] {
            calculaba = f.Calculando();
            f.close();
        });
    m_watch.expect(QString::fromUtf8("¡ATENCIÓN! Existen repartidores liquidados en el rango de fechas seleccionado."), QMessageBox::Yes);
    m_watch.expect(u"Proceso finalizado"_s, QMessageBox::Ok);
    ASSERT_TRUE(road::pressToolButton(u"bbtnCalcular"_s)) << road::focusedName().toStdString();
    ASSERT_TRUE(road::waitFor([&] { return m_watch.pending().isEmpty() && !fProcesando; }, 15000))
        << m_watch.problems().join(u'\n').toStdString() << m_watch.pending().join(u'\n').toStdString();
    muestra.stop();
    EXPECT_TRUE(etiquetas.contains(u"Facturando albaranes de repartidor entregas"_s) || etiquetas.contains(u"Facturando albaranes de repartidor recogidas"_s)
                || etiquetas.contains(u"Facturando albaranes de repartidor otros"_s))
        << etiquetas.join(u" | "_s).toStdString();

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
}

} // namespace

TEST_P(FactRepRoad, AClerkComputesTheCouriersDaysByKeys)
{
    const CasoFactRep& caso = GetParam();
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
