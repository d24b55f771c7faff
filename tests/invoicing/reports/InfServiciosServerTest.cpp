// The services search and the services report on the demo server, as each login sees them.
#include "invoicing/reports/ModeloInfServicios.h"
#include "invoicing/reports/PaginaEstadosInfServicios.h"
#include "invoicing/reports/PaginaFechasInfServicios.h"
#include "invoicing/reports/PaginaHorasInfServicios.h"
#include "invoicing/reports/TfConsServicios.h"
#include "invoicing/reports/TfInfServicios.h"

#include "data/TfcdmSincFactu.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/appReports.h"
#include "invoicing/routines/VentanaServicios.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/TableStream.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportPreview.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/TimeEdit.h"
#include "service/ISincFactuService.h"
#include "tests/support/AlMostrarse.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/SincFactuEnDemo.h"
#include "tests/support/Teclado.h"
#include "tests/support/TempDir.h"

#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QScopeGuard>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using testsupport::Entrada;

namespace {

// Each service as "code:state:lines" and its urban lines as "id:state", in order.
QStringList filasInfServicios(ModeloInfServicios& m)
{
    // Both tables are walked from first to last, which leaves the services' cursor at the end; a
    // caller that wants one service afterwards has to locate it.
    QStringList filas;
    MemTable& s = m.Servicios();
    MemTable& u = m.Locales();
    // Each step on the services changes which lines the second table shows, so the inner walk
    // covers the current service's lines only. The two tables cannot be read apart from each
    // other.
    for (s.first(); !s.eof(); s.next()) {
        QStringList lineas;
        for (u.first(); !u.eof(); u.next())
            lineas.append(u.value(u"I_ID"_s).toString() + u':' + u.value(u"V_ESTADO"_s).toString());
        // The line count comes from the service's own field, not from the walk, so a text such as
        // "0000042:P:1 [4:P]" also checks that the count agrees with the lines the filter left.
        filas.append(s.value(u"V_COD"_s).toString() + u':' + s.value(u"V_ESTADO"_s).toString() + u':'
                     + s.value(u"I_NUM_SERV_DET"_s).toString() + u" [" + lineas.join(u' ') + u']');
    }
    return filas;
}

// Puts a range that ends today and starts diasAtras days before: 1 gives yesterday and today. The
// dates are relative so that the range moves with the day the test runs.
void fechasInfServicios(widgets::DateEdit& desde, widgets::DateEdit& hasta, int diasAtras)
{
    desde.setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-diasAtras)));
    hasta.setDate(core::DateTime::fromDate(QDate::currentDate()));
}

// The services form as the routines reach it: the number it was shown.
class ServiciosVistos : public TfFormBase, public VentanaServicios {
public:
    // Static because the window registry creates the form on its own and the test holds no pointer
    // to it. The list is shared by all instances and outlives them, so a test clears it before
    // use.
    static inline QStringList vistos;

    // The code shown is the one thing recorded; the rest of the interface is answered with empty
    // bodies.
    void setModoApertura(TModoAperturaServ) override {}
    void MuestraCodigoServicio(const QString& codigo) override { vistos.append(codigo); }
    void RellenaNombres() override {}
    void LimpiaNombres() override {}
    void EstadoNavegacion() override {}
    void CancelaServicio() override {}
};

} // namespace

// One ConsInfServicios call fills both grids: the services the login reads in the two days, in the state and
// time windows asked for, each with the lines the line filter leaves.
TEST(InfServiciosServer, OneCallFillsTheServicesAndTheirLinesAsTheLoginSees)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        int servicios, locales;
        QTime manIni, manFin, tarIni, tarFin;
        QStringList filas;
    };
    const QTime c0(0, 0), c2359(23, 59);
    // The unfiltered form of each service. 0000042 has one line in each of the five states, so
    // every line filter finds exactly one of its lines.
    const QString s42 = u"0000042:P:5 [1:F 2:I 3:A 4:P 5:C]"_s, s43 = u"0000043:P:1 [6:P]"_s, s44 = u"0000044:F:1 [7:F]"_s,
                  s51 = u"0000051:P:1 [8:P]"_s, s61 = u"0000061:C:1 [9:A]"_s;
    // A service whose lines are all filtered out goes from the list altogether: "lines pending"
    // leaves 0000044 out, as its only line is completed. The line filter does not alter the
    // service's own state, so 0000042 remains P. A service's hours must lie within the window
    // asked for: 9 to 13 starts before 10:00, and 16 to 19 before 17:00.
    const Caso casos[] = {
        {"customer: its own", Entrada::Cliente, 3, 5, c0, c2359, c0, c2359, {s42, s43, s44}},
        {"department: its department's", Entrada::Departamento, 3, 5, c0, c2359, c0, c2359, {s43}},
        {"branch: every customer's", Entrada::Sucursal, 3, 5, c0, c2359, c0, c2359, {s42, s43, s44, s51, s61}},
        {"pending", Entrada::Sucursal, 0, 5, c0, c2359, c0, c2359, {s42, s43, s51}},
        {"under way", Entrada::Sucursal, 1, 5, c0, c2359, c0, c2359, {s61}},
        {"finished", Entrada::Sucursal, 2, 5, c0, c2359, c0, c2359, {s44}},
        {"lines pending", Entrada::Cliente, 3, 0, c0, c2359, c0, c2359, {u"0000042:P:1 [4:P]"_s, s43}},
        {"lines under way", Entrada::Cliente, 3, 1, c0, c2359, c0, c2359, {u"0000042:P:1 [5:C]"_s}},
        {"lines accepted", Entrada::Sucursal, 3, 2, c0, c2359, c0, c2359, {u"0000042:P:1 [3:A]"_s, s61}},
        {"lines completed", Entrada::Cliente, 3, 3, c0, c2359, c0, c2359, {u"0000042:P:1 [1:F]"_s, s44}},
        {"lines with incidents", Entrada::Cliente, 3, 4, c0, c2359, c0, c2359, {u"0000042:P:1 [2:I]"_s}},
        {"a morning window the 9 to 13 does not fit", Entrada::Sucursal, 3, 5, QTime(10, 0), QTime(12, 0), c0, c2359, {s43, s44, s51, s61}},
        {"an afternoon window the 16 to 19 does not fit", Entrada::Sucursal, 3, 5, c0, c2359, QTime(17, 0), c2359, {s43, s44, s51, s61}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case logs in anew, since the login is what decides which services can be read.
        testsupport::SincFactuEnDemo o(c.entrada);
        ASSERT_TRUE(o.conectado);
        MessageBoxRecorder cajas;
        QPointer<TfInfServicios> w = TfFormBase::Nuevo<TfInfServicios>();
        w->show();
        fechasInfServicios(*w->Fechas()->cdeDesde, *w->Fechas()->cdeHasta, 1);
        w->Horas()->teManIni->setTime(c.manIni);
        w->Horas()->teManFin->setTime(c.manFin);
        w->Horas()->teTarIni->setTime(c.tarIni);
        w->Horas()->teTarFin->setTime(c.tarFin);
        w->Estados()->rgVisualizar->setItemIndex(c.servicios);
        w->Estados()->rgVisualizarLocales->setItemIndex(c.locales);
        // Opening the window may already have called the server; the log is cleared right before
        // the click so that it holds the query's calls alone.
        o.server->clearCallLog();
        w->bbtnAplicarFiltroClick();
        // A single call has to bring both levels. One more per service or per grid would show
        // here.
        EXPECT_EQ(o.llamadas(), QStringList{u"SincFactuService.ConsInfServicios"_s});
        EXPECT_EQ(filasInfServicios(w->Modelo()), c.filas);
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        // The window goes before the demo it reads from, which is destroyed at the end of the
        // pass.
        delete w;
    }
}

// The names beside the codes and the hours between entry, assignment and completion.
TEST(InfServiciosServer, TheServicesComeWithTheirNamesAndElapsedHours)
{
    // The branch login is used because it sees every service checked here, 0000061 included, which
    // the customer's does not.
    testsupport::SincFactuEnDemo o(Entrada::Sucursal);
    ASSERT_TRUE(o.conectado);
    QPointer<TfInfServicios> w = TfFormBase::Nuevo<TfInfServicios>();
    w->show();
    fechasInfServicios(*w->Fechas()->cdeDesde, *w->Fechas()->cdeHasta, 1);
    w->bbtnAplicarFiltroClick();
    MemTable& s = w->Modelo().Servicios();
    // Makes the service current and reads one of its fields. If the service is not found the
    // expectation names the code, and the value returned is that of whatever row is current.
    const auto fila = [&s](const QString& codigo, const QString& campo) {
        EXPECT_TRUE(s.locate(u"V_COD"_s, codigo)) << codigo.toStdString();
        return s.value(campo).toString();
    };
    EXPECT_EQ(fila(u"0000042"_s, u"V_NOM_CLI"_s), u"Cliente de demostración"_s);
    EXPECT_EQ(fila(u"0000042"_s, u"V_TLF_CLI"_s), u"910001014"_s);
    EXPECT_EQ(fila(u"0000043"_s, u"V_NOM_DEP"_s), u"Departamento de demostración"_s);
    EXPECT_EQ(fila(u"0000043"_s, u"V_DES_PRIOR"_s), u"Urgente"_s);
    EXPECT_EQ(fila(u"0000044"_s, u"V_NOM_REP"_s), u"Repartidor Uno"_s);
    // The times are texts in hours and minutes: 0:15 from entry to assignment, then 8:30 from
    // assignment to completion. A period whose end has not come yet stays blank instead of showing
    // zero, as the last two checks ask.
    EXPECT_EQ(fila(u"0000044"_s, u"V_HORAS_ALTA_REP"_s), u"0:15"_s);
    EXPECT_EQ(fila(u"0000044"_s, u"V_HORAS_REP_COMP"_s), u"8:30"_s);
    EXPECT_EQ(fila(u"0000061"_s, u"V_HORAS_ALTA_REP"_s), u"1:00"_s);
    EXPECT_EQ(fila(u"0000061"_s, u"V_HORAS_REP_COMP"_s), QString()) << "not completed";
    EXPECT_EQ(fila(u"0000042"_s, u"V_HORAS_ALTA_REP"_s), QString()) << "no courier";
    // The lines carry their addresses, distances, couriers and delivery.
    MemTable& u = w->Modelo().Locales();
    // The service is located first because that decides which lines the second table shows; only
    // then can the line be found by its number. Both cursors stay there, and the direct reads
    // further down depend on it.
    const auto linea = [&s, &u](const QString& servicio, int id, const QString& campo) {
        EXPECT_TRUE(s.locate(u"V_COD"_s, servicio));
        EXPECT_TRUE(u.locate(u"I_ID"_s, id)) << id;
        return u.value(campo).toString();
    };
    EXPECT_EQ(linea(u"0000042"_s, 1, u"V_DIR"_s), u"Calle del Sol"_s);
    EXPECT_EQ(linea(u"0000042"_s, 1, u"V_TIPO_VIA"_s), u"CL"_s);
    EXPECT_EQ(linea(u"0000042"_s, 1, u"V_CP"_s), u"28001"_s);
    EXPECT_EQ(linea(u"0000042"_s, 1, u"V_PERS_CONTACTO"_s), u"Ana Sol"_s);
    EXPECT_EQ(linea(u"0000042"_s, 1, u"V_NOM_REP"_s), u"Repartidor Uno"_s);
    EXPECT_DOUBLE_EQ(u.value(u"F_KMS"_s).toDouble(), 2.5);
    EXPECT_EQ(linea(u"0000042"_s, 2, u"V_OBS_INCI"_s), u"Cerrado al llegar"_s);
    EXPECT_EQ(linea(u"0000042"_s, 5, u"V_OBS"_s), u"Llamar antes"_s);
    EXPECT_EQ(linea(u"0000044"_s, 7, u"V_NOM_ENTR"_s), u"Luis Pardo"_s);
    EXPECT_FALSE(u.value(u"D_FEC_HORA_ENTR"_s).isEmpty());
    delete w;
}

// A missing date asks for the range and calls nothing; a range without services leaves both tables open and
// empty; a stream without the urban lines' table leaves theirs open and empty.
TEST(InfServiciosServer, EmptyAnswersAndMissingDatesLeaveTheGridsEmpty)
{
    testsupport::SincFactuEnDemo o(Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    QPointer<TfInfServicios> w = TfFormBase::Nuevo<TfInfServicios>();
    w->show();
    ModeloInfServicios& m = w->Modelo();
    {
        MessageBoxRecorder cajas;
        // An empty optional clears the box, which is how a user leaves a date out.
        w->Fechas()->cdeHasta->setDate(std::nullopt);
        o.server->clearCallLog();
        w->bbtnAplicarFiltroClick();
        EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar un rango de fechas"_s});
        EXPECT_TRUE(o.llamadas().isEmpty());
        // The check for dates comes before any call and before the tables are touched, so in a new
        // window they have not been opened at all.
        EXPECT_FALSE(m.Servicios().isActive());
    }
    // A complete range, but one from which the demo has no services: the query does run, and the
    // answer is empty.
    w->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate().addYears(-3)));
    w->Fechas()->cdeHasta->setDate(core::DateTime::fromDate(QDate::currentDate().addYears(-3)));
    w->bbtnAplicarFiltroClick();
    // Open without rows differs from the case above, where the tables stayed closed: the grids
    // have their fields and can be used.
    EXPECT_TRUE(m.Servicios().isActive());
    EXPECT_TRUE(m.Locales().isActive());
    EXPECT_EQ(m.Servicios().recordCount(), 0);
    EXPECT_EQ(m.Locales().recordCount(), 0);

    // The call's first stream alone, given for both.
    std::optional<QByteArray> servicios, locales;
    const PeticionInfServicios p{core::DateTime::fromDate(QDate::currentDate().addDays(-1)),
                                 core::DateTime::fromDate(QDate::currentDate()),
                                 HoraDelDia(QTime(0, 0)),
                                 HoraDelDia(QTime(23, 59)),
                                 HoraDelDia(QTime(0, 0)),
                                 HoraDelDia(QTime(23, 59)),
                                 3,
                                 5};
    // The client's service is created before ServicioSincFactu() is used on the next line.
    o.d->client.CreaServicioSincFactu(false, CanalPrincipal());
    o.d->client.ServicioSincFactu()->ConsInfServicios(p.fechaDesde, p.fechaHasta, p.horaManIni, p.horaManFin, p.horaTarIni, p.horaTarFin,
                                                      p.filtroVisualizar, p.filtroVisualizarLocales, servicios, locales);
    // Both streams are dereferenced or relied on below, so the test stops here if the call left
    // either of them empty.
    ASSERT_TRUE(servicios && locales);
    // CargaFlujos takes the services' stream and then the lines'. Given the first one twice, it
    // finds no lines' table in the second: the three services still load, and the lines' table
    // must be open and empty all the same.
    m.CargaFlujos(*servicios, *servicios);
    EXPECT_EQ(m.Servicios().recordCount(), 3);
    EXPECT_TRUE(m.Locales().isActive());
    EXPECT_EQ(m.Locales().recordCount(), 0);
    delete w;
}

// "Ir a servicio", a double click and the bar's button: the services form at the current service.
TEST(InfServiciosServer, GoingToAServiceOpensTheServicesFormAtIt)
{
    testsupport::SincFactuEnDemo o(Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    const core::Registration menu = core::registerOne(
        AccesoMenuPrincipal{{}, [](const QString& item) { return item == u"bbtnServicios" ? u"Servicios"_s : QString(); }, {}});
    const core::Registration ventana = RegistroVentanas::global().registra(u"TfServicios"_s, [] { return new ServiciosVistos; });
    // The list is static and could still hold codes from an earlier use.
    ServiciosVistos::vistos.clear();
    QPointer<TfInfServicios> w = TfFormBase::Nuevo<TfInfServicios>();
    w->show();
    EXPECT_FALSE(w->Comandos().disponible(u"bbtnIrServicio"_s)) << "no rows yet";
    // Called directly as well, since a disabled button does not keep other ways in, such as a key
    // in the grid, from reaching the method.
    w->IrAServicio();
    EXPECT_TRUE(ServiciosVistos::vistos.isEmpty()) << "no rows yet";
    fechasInfServicios(*w->Fechas()->cdeDesde, *w->Fechas()->cdeHasta, 1);
    w->bbtnAplicarFiltroClick();
    // The query leaves some row of its own choosing current, so the service is located to know
    // which code must arrive.
    ASSERT_TRUE(w->Modelo().Servicios().locate(u"V_COD"_s, u"0000044"_s));
    EXPECT_TRUE(w->Comandos().disponible(u"bbtnIrServicio"_s));
    EXPECT_TRUE(w->Comandos().pulsa(u"bbtnIrServicio"_s));
    ASSERT_TRUE(w->Modelo().Servicios().locate(u"V_COD"_s, u"0000043"_s));
    // Going to the service has just opened another form. Key presses reach the focused widget of
    // the active window, so this one is made active again before Enter is sent to its grid.
    ASSERT_TRUE(testsupport::activaVentana(*w));
    w->grdInfBase()->site()->setFocus();
    testsupport::pulsa(Qt::Key_Return);
    // The button's service must be the first one recorded. Enter's is looked for anywhere in the
    // list, so the check does not depend on how many times the form is told a code.
    EXPECT_EQ(ServiciosVistos::vistos.first(), u"0000044"_s);
    EXPECT_TRUE(ServiciosVistos::vistos.contains(u"0000043"_s)) << ServiciosVistos::vistos.join(u'|').toStdString();
    // The services form was created by the registry and nothing here owns it, so it is taken from
    // there and deleted before the test ends.
    if (TfFormBase* f = RegistroVentanas::global().instancia(u"TfServicios"_s))
        delete f;
    delete w;
}

// The search: the login's services by dates, "Completo" and couriers; a customer that names another customer
// in the fragment reads nothing more; Enter in the grid accepts the row.
TEST(InfServiciosServer, TheSearchListsTheLoginsServicesAndAcceptsOne)
{
    struct Caso {
        const char* nombre;
        Entrada entrada;
        int completo;
        QStringList repartidores; // ticked, "Todos" unticked; empty: "Todos"
        QStringList codigos;
    };
    // 0000044 is the customer's one complete service and the only one that REP01 carries. REP02
    // has none in the range, which gives the case of a valid search without results.
    const Caso casos[] = {
        {"customer", Entrada::Cliente, 0, {}, {u"0000042"_s, u"0000043"_s, u"0000044"_s}},
        {"customer, complete", Entrada::Cliente, 1, {}, {u"0000044"_s}},
        {"customer, incomplete", Entrada::Cliente, 2, {}, {u"0000042"_s, u"0000043"_s}},
        {"customer, courier REP01", Entrada::Cliente, 0, {u"REP01"_s}, {u"0000044"_s}},
        {"customer, courier REP02", Entrada::Cliente, 0, {u"REP02"_s}, {}},
        {"department", Entrada::Departamento, 0, {}, {u"0000043"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::SincFactuEnDemo o(c.entrada);
        ASSERT_TRUE(o.conectado);
        MessageBoxRecorder cajas;
        QPointer<TfConsServicios> w = TfFormBase::Nuevo<TfConsServicios>();
        w->show();
        fechasInfServicios(*w->cdeDesde(), *w->cdeHasta(), 2);
        w->cbbCompleto()->setCurrentIndex(c.completo);
        widgets::CheckList& lista = *w->Repartidores().lista;
        // The couriers must already be listed when the window opens, because the case ticks them
        // by code just below.
        EXPECT_EQ(lista.codes(), (QStringList{u"REP01"_s, u"REP02"_s}));
        // The filter the last search kept gives way to the case's.
        w->Repartidores().todos->setChecked(c.repartidores.isEmpty());
        lista.checkAll(c.repartidores.isEmpty());
        for (const QString& r : c.repartidores)
            lista.setItemChecked(lista.indexOfCode(r), true);
        // F5 goes to the window itself and so tries the shortcut rather than the "Aplicar" button.
        QTest::keyClick(w, Qt::Key_F5);
        MemTable& t = o.sincFactu->tbConsServicios;
        QStringList codigos;
        for (t.first(); !t.eof(); t.next())
            codigos.append(t.value(u"V_COD"_s).toString());
        // The order of the list is not checked here, only which services it holds.
        codigos.sort();
        EXPECT_EQ(codigos, c.codigos);
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        if (!codigos.isEmpty()) {
            // The last row is chosen because the cursor would be on the first one after a reload:
            // if accepting read the table again, the customer's list of three would show the
            // change.
            t.last();
            const QString elegido = t.value(u"V_COD"_s).toString();
            w->tvConsServicios()->setFocus();
            QTest::keyClick(w->tvConsServicios(), Qt::Key_Return);
            EXPECT_EQ(w->result(), int(QDialog::Accepted));
            // The choice is handed over as the table's current row, so accepting must leave the
            // cursor where it was.
            EXPECT_EQ(t.value(u"V_COD"_s).toString(), elegido);
        }
        // The window is closed before its table is opened directly with another fragment.
        delete w;

        // The fragment naming another customer (and any branch) reads nothing more.
        t.close();
        // The OR makes the condition true for every service, so whatever is held back is held back
        // by the login's rights and not by the filter.
        t.setParam(u"AddSQL"_s, u" where S.V_COD_CLI = '00002' or 1 = 1"_s);
        t.open();
        QStringList otros;
        for (t.first(); !t.eof(); t.next())
            otros.append(t.value(u"V_COD"_s).toString());
        // These two are the services that only the branch login lists in the report's cases. The
        // login's own may appear, so the list is not expected to be empty.
        for (const char* ajeno : {"0000051", "0000061"})
            EXPECT_FALSE(otros.contains(QString::fromLatin1(ajeno)));
    }
}

// Clearing "Hasta" and pressing F5 tells the range is missing and keeps the list; the filter stays for the
// next search.
TEST(InfServiciosServer, TheSearchKeepsItsListWithoutDatesAndItsFilterForTheNextOne)
{
    testsupport::SincFactuEnDemo o(Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    // The table belongs to the data module, not to the window, so its rows can be checked across
    // both windows.
    MemTable& t = o.sincFactu->tbConsServicios;
    {
        QPointer<TfConsServicios> w = TfFormBase::Nuevo<TfConsServicios>();
        w->show();
        fechasInfServicios(*w->cdeDesde(), *w->cdeHasta(), 2);
        w->cbbCompleto()->setCurrentIndex(2);
        w->Repartidores().todos->setChecked(true);
        QTest::keyClick(w, Qt::Key_F5);
        // Index 2 is "No", which leaves 0000042 and 0000043. The test stops if this fails, as the
        // later count would prove nothing.
        ASSERT_EQ(t.recordCount(), 2);
        // Created after the first search, so that the only message it can hold is the one for the
        // missing date.
        MessageBoxRecorder cajas;
        w->cdeHasta()->setDate(std::nullopt);
        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_EQ(cajas.texts(), QStringList{u"Debe indicar un rango de fechas"_s});
        EXPECT_EQ(t.recordCount(), 2) << "the list stays";
        // The date is put back before leaving, so the window closes with a complete filter.
        w->cdeHasta()->setDate(core::DateTime::fromDate(QDate::currentDate()));
        QTest::keyClick(w, Qt::Key_Escape);
        // The window is cancelled, not accepted, and its filter has to be kept all the same.
        EXPECT_EQ(w->result(), int(QDialog::Rejected));
        delete w;
    }
    QPointer<TfConsServicios> w = TfFormBase::Nuevo<TfConsServicios>();
    w->show();
    // Nothing has been set in this second window: "No" and the start date can only come from the
    // filter the first one kept.
    EXPECT_EQ(w->cbbCompleto()->currentIndex(), 2);
    // With an empty box value_or gives a blank date, so the test fails on the comparison instead
    // of on reading a missing value.
    EXPECT_EQ(w->cdeDesde()->date().value_or(core::DateTime()).date(), QDate::currentDate().addDays(-2));
    delete w;
}

// The print: "InfServicios" with the dates of the last query as the boxes showed them, each service the grid lists followed by its
// urban lines, read back from the PDF.
TEST(InfServiciosServer, ThePrintListsTheServicesWithTheirLinesAndTheQuerysDates)
{
    testsupport::SincFactuEnDemo o(Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    // The report engine is shared by the whole program. The guard is declared after the demo and
    // so runs before it is destroyed, on every way out, which keeps the engine from holding data
    // sets whose tables are gone or pages that another test would count.
    const auto suelta = qScopeGuard([] {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        PreparaDialogosInforme(nullptr, QString());
    });
    MessageBoxRecorder cajas;
    QPointer<TfInfServicios> w = TfFormBase::Nuevo<TfInfServicios>();
    w->show();
    fechasInfServicios(*w->Fechas()->cdeDesde, *w->Fechas()->cdeHasta, 1);
    // The texts are taken from the boxes before the query, in the very format the user sees, since
    // the print has to repeat them as they are.
    const QString desde = w->Fechas()->cdeDesde->lineEdit()->text(), hasta = w->Fechas()->cdeHasta->lineEdit()->text();
    w->bbtnAplicarFiltroClick();
    // A later change of the boxes is not what the list holds.
    w->Fechas()->cdeDesde->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(-30)));
    testsupport::TempDir dir;
    QStringList textos;
    // Set up before the click, as the pages are read at the moment the preview shows. The first
    // page's texts are kept and the same pages are written to a PDF.
    alMostrarse<reporting::ReportPreview>([&](reporting::ReportPreview&) {
        if (MotorInformes().preparedPages().pageCount() > 0)
            textos = MotorInformes().preparedPages().pageTexts(0);
        MotorInformes().exportPdf(dir.file(u"servicios.pdf"_s));
    });
    w->bbtnImprimirClick();
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
    // The list is compared by whole entries, so "CL Calle del Sol 3" has to be one printed text,
    // put together from the street type, the street and the number. The start date expected is
    // yesterday's, not the one put in the box after the query.
    for (const QString& t : {u"Informe de servicios"_s, desde, hasta, u"0000042"_s, u"0000044"_s, u"Imprenta Sol"_s,
                             u"CL Calle del Sol 3"_s, u"Clínica Pino"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " in " << textos.join(u'|').toStdString();
    // Joined into one text so that the code is found even as part of a longer entry. It is a
    // service of another customer.
    EXPECT_FALSE(textos.join(u'|').contains(u"0000051"_s));
    QProcess pdf;
    pdf.start(u"pdftotext"_s, {u"-layout"_s, dir.file(u"servicios.pdf"_s), u"-"_s});
    // False if pdftotext is not installed or takes more than 20 seconds; the PDF is then left
    // unchecked and the test rests on the page texts above.
    if (pdf.waitForFinished(20000)) {
        const QString texto = QString::fromUtf8(pdf.readAllStandardOutput());
        // The order shows the nesting: the line of "Imprenta Sol" has to come after its service
        // 0000042 and before the next one, 0000043. indexOf gives -1 for a missing text, and the
        // condition starts by ruling that out for the first.
        const qsizetype s42 = texto.indexOf(u"0000042"_s), linea = texto.indexOf(u"Imprenta Sol"_s), s43 = texto.indexOf(u"0000043"_s);
        EXPECT_TRUE(s42 >= 0 && s42 < linea && linea < s43) << texto.toStdString();
        EXPECT_TRUE(texto.contains(desde)) << texto.toStdString();
    }
    delete w;
}

// The captions of both windows as the system gives them, the search's grid and the report's two
// levels in their order, and the key help of the boxes.
TEST(InfServiciosServer, BothWindowsShowTheSystemsCaptionsAndKeyHelp)
{
    testsupport::SincFactuEnDemo o(Entrada::Cliente);
    ASSERT_TRUE(o.conectado);
    // Takes the captions of the visible columns in the order the view gives them, so a column that
    // is hidden, moved or renamed makes the comparison fail.
    const auto titulos = [](const widgets::GridTableView& vista) {
        QStringList t;
        for (const widgets::GridColumn* c : vista.columns())
            if (c->isVisible())
                t << c->caption();
        return t;
    };
    // Gathers the texts of labels, buttons and group boxes at any depth, because findChildren
    // searches the whole tree under the window. The lists are then searched by whole entry, so the
    // spaces around a title and the & of a shortcut count.
    const auto textos = [](QWidget& w) {
        QStringList t;
        for (QLabel* l : w.findChildren<QLabel*>())
            t << l->text();
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            t << b->text();
        for (QGroupBox* g : w.findChildren<QGroupBox*>())
            t << g->title();
        return t;
    };

    QPointer<TfConsServicios> c = TfFormBase::Nuevo<TfConsServicios>();
    c->show();
    EXPECT_EQ(c->windowTitle(), u"Consulta de servicios"_s);
    EXPECT_EQ(titulos(*c->tvConsServicios()), (QStringList{u"Código"_s, u"Fecha"_s, u"Cód. departamento"_s, u"Nombre departarmento"_s,
                                                           u"Referencia"_s, u"Completo"_s, u"Cód. repartidor"_s, u"Nombre repartidor"_s}));
    const QStringList deLaBusqueda = textos(*c);
    for (const QString& t : {u" Rango de fechas "_s, u"&Desde"_s, u"Hasta"_s, u"Completo"_s, u" Filtro de repartidores"_s, u"Todos"_s,
                             u"Aceptar"_s, u"Cancelar"_s, u"&Aplicar"_s})
        EXPECT_TRUE(deLaBusqueda.contains(t)) << t.toStdString();
    QStringList completo;
    for (int i = 0; i < c->cbbCompleto()->count(); ++i)
        completo << c->cbbCompleto()->itemText(i);
    // The order matters as well as the wording, since the search works by the index chosen in this
    // box.
    EXPECT_EQ(completo, (QStringList{u"Todos"_s, u"Sí"_s, u"No"_s}));
    // The part of the help that the search's boxes share. Each box puts its own key in front of
    // it, or nothing, as the "Completo" box does.
    const QString comun = u"[F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    EXPECT_EQ(c->AyudaTeclado(c->cdeDesde()), u"[F3] Buscar fecha, "_s + comun);
    EXPECT_EQ(c->AyudaTeclado(c->Repartidores().todos), u"[Espacio] Marcar/Desmarcar, "_s + comun);
    // The courier list leaves out the keys for the next and the previous box.
    EXPECT_EQ(c->AyudaTeclado(c->Repartidores().lista),
              u"[Espacio] Marcar/Desmarcar, [F5] Aplicar filtro, [F12] Aceptar, [Esc] Cancelar"_s);
    EXPECT_EQ(c->AyudaTeclado(c->cbbCompleto()), comun);
    delete c;

    QPointer<TfInfServicios> w = TfFormBase::Nuevo<TfInfServicios>();
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Informe de servicios"_s);
    EXPECT_EQ(titulos(*w->grdInfBase()), (QStringList{u"Código"_s,
                                                      u"Cliente"_s,
                                                      u"Nombre cliente"_s,
                                                      u"Tlf. cliente"_s,
                                                      u"Departamento"_s,
                                                      u"Nombre depar."_s,
                                                      u"Prioridad"_s,
                                                      u"Descripción prioridad"_s,
                                                      u"Vehículo"_s,
                                                      u"Repartidor"_s,
                                                      u"Nombre rep."_s,
                                                      u"Hora inicio mañana"_s,
                                                      u"Hora fin mañana"_s,
                                                      u"Hora inicio tarde"_s,
                                                      u"Hora fin tarde"_s,
                                                      u"Fecha alta"_s,
                                                      u"Fecha asignación rep."_s,
                                                      u"Fecha completo"_s,
                                                      u"Estado"_s,
                                                      u"De recepción a asignación"_s,
                                                      u"De asignación a finalización"_s,
                                                      u"Observaciones"_s,
                                                      u"Nº servicios"_s}));
    // The second level, the urban lines under each service, has its own view and its own set of
    // columns.
    EXPECT_EQ(titulos(*w->tvServUrb()),
              (QStringList{u"Empresa"_s, u"Población"_s, u"Dirección"_s, u"Tipo vía"_s, u"Número"_s, u"Piso"_s, u"C.P."_s, u"Contacto"_s,
                           u"Tlf."_s, u"Kms."_s, u"Cód. repartidor"_s, u"Nombre repartidor"_s, u"Observaciones"_s, u"Incidencia"_s,
                           u"Estado"_s, u"Nombre entr."_s, u"D.N.I. entr."_s, u"Fecha/Hora entr."_s, u"Obs. entr."_s}));
    const QStringList delInforme = textos(*w);
    for (const QString& t : {u" Buscar por fecha "_s, u"&Desde"_s, u"&Hasta"_s, u" Filtrar por horas "_s, u"Mañana"_s, u"Tarde"_s, u"de"_s,
                             u"a"_s, u" Visualizar servicios "_s, u" Visualizar locales "_s, u"Pendientes"_s, u"En curso"_s,
                             u"Finalizados"_s, u"Aceptados"_s, u"Completados"_s, u"Incidencias"_s, u"Todos"_s})
        EXPECT_TRUE(delInforme.contains(t)) << t.toStdString();
    EXPECT_EQ(w->Horas()->teManIni->time(), QTime(0, 0));
    EXPECT_EQ(w->Horas()->teTarFin->time(), QTime(23, 59));
    EXPECT_EQ(w->Estados()->rgVisualizar->itemIndex(), 3);
    EXPECT_EQ(w->Estados()->rgVisualizarLocales->itemIndex(), 5);
    const QString teclas = u"[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    // The date boxes and the time boxes give the same text, so they are checked together; on a
    // failure the object's name tells which one differs.
    for (QWidget* caja :
         std::initializer_list<QWidget*>{w->Fechas()->cdeDesde, w->Fechas()->cdeHasta, w->Horas()->teManIni, w->Horas()->teTarFin})
        EXPECT_EQ(w->AyudaTeclado(caja), u"[F3] Buscar fecha, "_s + teclas) << caja->objectName().toStdString();
    EXPECT_EQ(w->AyudaTeclado(w->Estados()->rgVisualizarLocales), teclas);
    // No query has been run in this window yet, and the footer still shows its count, as zero.
    EXPECT_EQ(w->grdInfBase()->footerSummaryText(w->grdInfBase()->columnByField(u"V_COD"_s)), u"Total: 0 servicio/s"_s);
    delete w;
}
