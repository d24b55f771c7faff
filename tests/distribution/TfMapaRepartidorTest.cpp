// The couriers' map pages on the demo's positions: the addresses handed to a recording browser,
// read back by Python (urllib.parse, base64, xml.etree) and fetched from a loopback http.server.
#include "distribution/monitor/TfMapaRepartidor.h"
#include "distribution/monitor/TfRepIngresos.h"
#include "distribution/monitor/TfSeguimientoRepartidor.h"

#include "distribution/monitor/DireccionesMapaRep.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TimeEdit.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// A loopback "python3 -m http.server" serving a "mapas" folder with a page.
struct ServidorMapas {
    ServidorMapas()
    {
        dir.write(u"mapas/index.html"_s, "<html>mapa</html>");
        proceso.setProgram(u"python3"_s);
        proceso.setArguments({u"-u"_s, u"-m"_s, u"http.server"_s, u"0"_s, u"--bind"_s, u"127.0.0.1"_s, u"--directory"_s, dir.path()});
        proceso.start();
        static const QRegularExpression puerto(u"port (\\d+)"_s);
        QString salida;
        const bool escucha = QTest::qWaitFor(
            [&] {
                proceso.waitForReadyRead(50);
                salida += QString::fromUtf8(proceso.readAllStandardOutput());
                return puerto.match(salida).hasMatch();
            },
            10000);
        EXPECT_TRUE(escucha) << salida.toStdString();
        base = u"http://127.0.0.1:"_s + puerto.match(salida).captured(1) + u"/mapas"_s;
    }
    ~ServidorMapas()
    {
        proceso.kill();
        proceso.waitForFinished();
    }
    testsupport::TempDir dir;
    QProcess proceso;
    QString base;
};

// Fetches the address from the loopback server, then writes its path and its query's pairs in
// order, one "name=value" a line; a b64 value is read back into its markers' attributes.
const char* const leeDireccionMapa = R"(
import base64, sys, urllib.parse, urllib.request, xml.etree.ElementTree as ET
address = sys.argv[1]
with urllib.request.urlopen(address, timeout=10) as reply:
    assert reply.status == 200, reply.status
parts = urllib.parse.urlsplit(address)
print(parts.path)
for name, value in urllib.parse.parse_qsl(parts.query, keep_blank_values=True, strict_parsing=True):
    if name == 'b64':
        assert '=' not in value and '+' not in value and '/' not in value
        data = base64.urlsafe_b64decode(value + '=' * (-len(value) % 4)).decode('cp1252')
        root = ET.fromstring(data)
        assert root.tag == 'markers'
        for m in root:
            print(m.tag, m.get('fh'), m.get('lat'), m.get('lon'), m.get('tipo'))
    else:
        print(name + '=' + value)
)";

QStringList leeDireccion(const QString& direccion)
{
    const QString salida = QString::fromUtf8(testsupport::runPython(leeDireccionMapa, {direccion.trimmed()}));
    return salida.split(u'\n', Qt::SkipEmptyParts);
}

QString horaHoy(const QString& hora)
{
    return shortDateTimeText(core::DateTime::fromQDateTime(QDateTime(QDate::currentDate(), QTime::fromString(hora, u"hh:mm"_s))), true);
}

// The demo with its positions, DEMO logged in, "URLMapas" on the loopback server (or the base
// given), the couriers' states of the monitor and a browser that records what it is handed.
struct MapasEnDemo {
    // "URLMapas" missing from the general variables.
    static inline const QString sinVariable = u"-"_s;

    explicit MapasEnDemo(const std::optional<QString>& urlMapas = std::nullopt)
    {
        MemTable& variables = o.d->consultas.tbConsVarGen;
        if (urlMapas == sinVariable)
            DataModules::openLocal(variables, {});
        else
            DataModules::openLocal(variables, {{{u"V_NOM"_s, u"URLMapas"_s}, {u"V_VALOR"_s, urlMapas.value_or(mapas.base)}}});
        DataModules::openLocal(estados, {{{u"V_COD"_s, u"REP01"_s}, {u"V_ESTADO_GPS"_s, u"Conectado"_s}},
                                                      {{u"V_COD"_s, u"REP02"_s}, {u"V_ESTADO_GPS"_s, u"Desconectado"_s}},
                                                      {{u"V_COD"_s, u"REP05"_s}, {u"V_ESTADO_GPS"_s, u"Conectado"_s}}});
    }
    // What the browser was handed; empty when nothing was opened within the wait.
    QString abierta(int esperaMs = 10000) const { return navegador.waitForArguments(esperaMs); }

    testsupport::SesionActivaGuard sesion;
    // A courier of the branch whose stored latitude would carry another parameter.
    testsupport::OnDemoServer o{u"row\tREP_POSICION_GPS\tI_ID=90\tV_COD_AGE=000001\tV_COD_REP=REP05\tD_FEC_HORA=todayT07:00:00"
                                u"\tV_LATITUD=1&tipo=X\tV_LONGITUD=-3.70000\n"_s,
                                true};
    ServidorMapas mapas;
    MemTable& estados = o.d->consultas.tbConsControlRep;
    testsupport::TempDir dir;
    testsupport::ScopedEnv registro{"VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s)};
    testsupport::RecordingProgram navegador{dir, u"x-www-browser"_s};
    // Runs the command with the recording browser alone on PATH (no xdg-open to prefer).
    void conNavegador(const std::function<void()>& comando) const
    {
        testsupport::ScopedEnv path("PATH", navegador.folder());
        comando();
    }
};

std::unique_ptr<TfMapaRepartidor> ventanaPosiciones(MapasEnDemo& m, const QStringList& repartidores, const QString& estado,
                                                    const QString& desde)
{
    auto f = std::make_unique<TfMapaRepartidor>();
    f->Crea();
    f->setRepartidores(repartidores);
    f->setTablaEstados(&m.estados);
    f->show();
    f->cbbEstado->setCurrentText(estado);
    f->teDesde->setValue(core::DateTime(QTime::fromString(desde, u"hh:mm"_s).msecsSinceStartOfDay() / 86400000.0));
    return f;
}

} // namespace

TEST(DireccionesMapaRepTest, TheAddressesKeepEachValueInItsPlaceAndOnlyWebBasesGiveOne)
{
    EXPECT_EQ(DireccionPosicionRep(u"https://mapas.example/ver"_s, u"40.5"_s, u"-3.25"_s, u"21/12/26 10:00:00"_s).value_or(QString()).toStdString(),
              "https://mapas.example/ver?lat=40.5&lon=-3.25&fecha=21%2F12%2F26%2010%3A00%3A00&tipo=R&desc=Posici%C3%B3n%20repartidor&dir=")
        << "no \"/\" before the \"?\"";
    EXPECT_EQ(DireccionRutaRep(u"https://mapas.example/ver"_s, QString()).value_or(QString()).toStdString(),
              "https://mapas.example/ver/?b64=PG1hcmtlcnM-PC9tYXJrZXJzPg")
        << "a \"/\" added, the padding dropped and \"+\" written \"-\"";
    const struct {
        const char* name;
        QString base;
        QString latitud;
        QString longitud;
    } refused[] = {
        {"a latitude carrying another parameter", u"https://mapas.example/ver"_s, u"1&tipo=X"_s, u"-3.7"_s},
        {"a longitude that is no number", u"https://mapas.example/ver"_s, u"40.1"_s, u"3,7"_s},
        {"an empty latitude", u"https://mapas.example/ver"_s, QString(), u"-3.7"_s},
        {"a file base", u"file:///etc/passwd"_s, u"40.1"_s, u"-3.7"_s},
        {"a base without a host", u"http:///mapas"_s, u"40.1"_s, u"-3.7"_s},
        {"a base with a query of its own", u"https://mapas.example/ver?x=1"_s, u"40.1"_s, u"-3.7"_s},
    };
    for (const auto& k : refused) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(DireccionPosicionRep(k.base, k.latitud, k.longitud, u"21/12/26 10:00:00"_s));
    }
    EXPECT_FALSE(DireccionRutaRep(u"file:///tmp/"_s, QString()));
    EXPECT_EQ(MarcadorRuta(u"a\"b"_s, u"<1>"_s, u"&"_s), u"<marker fh=\"a&quot;b\" lat=\"&lt;1&gt;\" lon=\"&amp;\" tipo=\"R\"/>"_s);
    // "ó" is one byte of Windows-1252 (0xF3): the standard Base64 of the list holds "+", "/" and "==".
    EXPECT_EQ(CodificaMarcadores(u"\u00f3\u00f3\u00f3"_s), u"PG1hcmtlcnM-8_PzPC9tYXJrZXJzPg"_s);
}

TEST(TfMapaRepartidorTest, TheConditionNamesTheChosenCouriersFoundInTheChosenState)
{
    MapasEnDemo m(u"https://mapas.example/ver"_s);
    ASSERT_TRUE(m.o.loggedIn);
    const struct {
        const char* estado;
        QStringList repartidores;
        QString condicion;
    } cases[] = {
        {"Conectado", {u"REP05"_s, u"REP02"_s, u"REP01"_s}, u" and (POS.V_COD_REP = 'REP05' or POS.V_COD_REP = 'REP01')"_s},
        {"Todos", {u"REP05"_s, u"REP02"_s, u"REP01"_s}, u" and (POS.V_COD_REP = 'REP05' or POS.V_COD_REP = 'REP02' or POS.V_COD_REP = 'REP01')"_s},
        {"Desconectado", {u"REP01"_s, u"REP05"_s}, u" and POS.V_COD_REP = ''"_s},
        {"Todos", {u"X'1"_s}, u" and POS.V_COD_REP = ''"_s},
        {"Todos", {u"REP02"_s}, u" and (POS.V_COD_REP = 'REP02')"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.estado);
        const auto f = ventanaPosiciones(m, k.repartidores, QString::fromLatin1(k.estado), u"00:00"_s);
        EXPECT_EQ(f->CondicionRepartidores(), k.condicion);
    }
}

TEST(TfMapaRepartidorTest, VerOpensTheLastOfTheFirstTenPositionsReadEncodedOnTheMapsServer)
{
    const struct {
        const char* name;
        QStringList repartidores;
        QString estado;
        QString desde;
        QString hora;
        QString latitud;
        QString longitud;
    } cases[] = {
        {"twelve positions: the tenth, not the eleventh", {u"REP01"_s}, u"Conectado"_s, u"00:00"_s, u"10:15"_s, u"40.41925"_s, u"-3.70658"_s},
        {"five positions of two couriers: the last", {u"REP01"_s, u"REP02"_s}, u"Todos"_s, u"10:00"_s, u"11:30"_s, u"40.42250"_s, u"-3.68800"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        MapasEnDemo m;
        ASSERT_TRUE(m.o.loggedIn);
        MessageBoxRecorder cajas;
        const auto f = ventanaPosiciones(m, k.repartidores, k.estado, k.desde);
        m.conNavegador([&] { f->bbtnVerClick(); });
        EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();
        const QString direccion = m.abierta();
        ASSERT_TRUE(direccion.startsWith(m.mapas.base + u"?lat="_s)) << direccion.toStdString();
        EXPECT_EQ(leeDireccion(direccion), (QStringList{u"/mapas"_s, u"lat="_s + k.latitud, u"lon="_s + k.longitud, u"fecha="_s + horaHoy(k.hora),
                                                        u"tipo=R"_s, u"desc=Posición repartidor"_s, u"dir="_s}));
    }
}

TEST(TfMapaRepartidorTest, WithoutADateAUsableBaseOrAUsablePositionNothingOpens)
{
    const struct {
        const char* name;
        std::optional<QString> urlMapas;
        QStringList repartidores;
        QString estado;
        bool sinFecha;
        QString mensaje;
    } cases[] = {
        {"no date", std::nullopt, {u"REP01"_s}, u"Todos"_s, true, u"Debe indicar una fecha correcta"_s},
        {"no URLMapas", MapasEnDemo::sinVariable, {u"REP01"_s}, u"Todos"_s, false, u"No se encuentra la url de los mapas"_s},
        {"an empty URLMapas", QString(), {u"REP01"_s}, u"Todos"_s, false, u"No se encuentra la url de los mapas"_s},
        {"a file base", u"file:///tmp/mapas"_s, {u"REP01"_s}, u"Todos"_s, false, u"No se encuentra la url de los mapas"_s},
        {"the chosen couriers are not in the state", std::nullopt, {u"REP01"_s}, u"Desconectado"_s, false,
         u"No existen posiciones del repartidor/es seleccionado/s a partir de la fecha/hora indicada"_s},
        {"a stored latitude that is no number", std::nullopt, {u"REP05"_s}, u"Todos"_s, false,
         u"No existen posiciones del repartidor/es seleccionado/s a partir de la fecha/hora indicada"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        MapasEnDemo m(k.urlMapas);
        ASSERT_TRUE(m.o.loggedIn);
        MessageBoxRecorder cajas;
        const auto f = ventanaPosiciones(m, k.repartidores, k.estado, u"00:00"_s);
        if (k.sinFecha)
            f->cdeFecha->setDate(std::nullopt);
        m.conNavegador([&] { f->bbtnVerClick(); });
        EXPECT_EQ(cajas.texts(), QStringList{k.mensaje});
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, k.sinFecha ? u"Información"_s : u"Error"_s);
        EXPECT_TRUE(m.abierta(300).isEmpty());
    }
}

TEST(TfMapaRepartidorTest, TheMonitorsOpeningsRefuseAWrongSelection)
{
    MapasEnDemo m(u"https://mapas.example/ver"_s);
    TfFormBase dueno;
    const struct {
        const char* name;
        std::function<void()> abre;
        QString mensaje;
    } cases[] = {
        {"positions of no courier", [&] { TfMapaRepartidor::Muestra(dueno, {}, m.estados); }, u"Debe seleccionar al menos un repartidor"_s},
        {"tracking of no courier", [&] { TfSeguimientoRepartidor::Muestra(dueno, 0, QString(), QString()); },
         u"Debe seleccionar al menos un repartidor"_s},
        {"tracking of two couriers", [&] { TfSeguimientoRepartidor::Muestra(dueno, 2, u"REP01"_s, u"Repartidor Uno"_s); },
         u"Debe seleccionar un solo repartidor"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        MessageBoxRecorder cajas;
        k.abre();
        EXPECT_EQ(cajas.texts(), QStringList{k.mensaje});
        ASSERT_EQ(cajas.boxes().size(), 1);
        EXPECT_EQ(cajas.boxes()[0].title, u"Error"_s);
    }
}

TEST(TfSeguimientoRepartidorTest, VerShowsTenRowsAsARouteThenTheTenAfterTheRowClicked)
{
    MapasEnDemo m;
    ASSERT_TRUE(m.o.loggedIn);
    MessageBoxRecorder cajas;
    TfSeguimientoRepartidor f;
    f.Crea();
    f.setCodRepartidor(u"REP01"_s);
    f.setNomRepartidor(u"Repartidor Uno"_s);
    f.setAgencia(u"000001"_s);
    f.show();
    EXPECT_EQ(f.lbRepartidor->text(), u"Repartidor: REP01 Repartidor Uno"_s);
    EXPECT_EQ(f.teDesde->time().toString(u"hh:mm"_s), u"00:00"_s);
    EXPECT_EQ(f.teHasta->time().toString(u"hh:mm"_s), u"23:59"_s);
    ASSERT_TRUE(f.cdeFecha->date());
    EXPECT_EQ(f.cdeFecha->date()->date(), QDate::currentDate());
    const auto marcador = [](const QString& hora, const QString& lat, const QString& lon) -> QString {
        return u"marker "_s + horaHoy(hora) + u' ' + lat + u' ' + lon + u" R"_s;
    };
    m.conNavegador([&] { f.bbtnVerClick(); });
    EXPECT_EQ(f.grdSeguimiento->rowCount(), 12);
    EXPECT_EQ(f.grdSeguimiento->focusedRow(), 9) << "the focus moved along the rows shown";
    EXPECT_EQ(leeDireccion(m.abierta()),
              (QStringList{u"/mapas/"_s, marcador(u"08:00"_s, u"40.41678"_s, u"-3.70379"_s), marcador(u"08:15"_s, u"40.41702"_s, u"-3.70410"_s),
                           marcador(u"08:30"_s, u"40.41733"_s, u"-3.70441"_s), marcador(u"09:00"_s, u"40.41790"_s, u"-3.70503"_s),
                           marcador(u"09:15"_s, u"40.41815"_s, u"-3.70534"_s), marcador(u"09:30"_s, u"40.41842"_s, u"-3.70565"_s),
                           marcador(u"09:45"_s, u"40.41870"_s, u"-3.70596"_s), marcador(u"10:00"_s, u"40.41899"_s, u"-3.70627"_s),
                           marcador(u"10:15"_s, u"40.41925"_s, u"-3.70658"_s)}))
        << "the first ten rows, the one without coordinates left out";

    QFile::remove(m.navegador.program() + u".args"_s);
    f.grdSeguimiento->setFocusedRow(9);
    f.grdSeguimiento->selectRows({9});
    f.grdSeguimientoClick();
    m.conNavegador([&] { f.bbtnVerClick(); });
    EXPECT_EQ(leeDireccion(m.abierta()), (QStringList{u"/mapas/"_s, marcador(u"10:30"_s, u"40.41950"_s, u"-3.70689"_s),
                                                      marcador(u"10:45"_s, u"40.41978"_s, u"-3.70720"_s)}))
        << "after the tenth row clicked, the eleventh on";
    EXPECT_TRUE(cajas.texts().isEmpty()) << cajas.texts().join(u'|').toStdString();

    QFile::remove(m.navegador.program() + u".args"_s);
    f.teDesde->setTime(QTime(6, 0));
    f.teHasta->setTime(QTime(7, 59));
    m.conNavegador([&] { f.bbtnVerClick(); });
    EXPECT_EQ(cajas.texts(), QStringList{u"No existen localizaciones en el rango aplicado"_s});
    EXPECT_TRUE(m.abierta(300).isEmpty());
}

TEST(TfMapaRepartidorTest, TheWindowsCaptionsAndKeyHelpAreTheSystems)
{
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o{QString(), true};
    ASSERT_TRUE(o.loggedIn);
    TfMapaRepartidor posiciones;
    posiciones.Crea();
    TfSeguimientoRepartidor seguimiento;
    seguimiento.Crea();
    TfRepIngresos ingresos;
    ingresos.Crea();
    const QString navega = u"[Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const struct {
        const char* name;
        const TfFormBase& form;
        const QObject* control;
        QString ayuda;
    } cases[] = {
        {"positions: date", posiciones, posiciones.cdeFecha, u"[F3] Buscar fecha, "_s + navega},
        {"positions: Ver", posiciones, posiciones.bbtnVer, u"[Intro] Ver"_s},
        {"tracking: date", seguimiento, seguimiento.cdeFecha, u"[F3] Buscar fecha, "_s + navega},
        {"tracking: Ver", seguimiento, seguimiento.bbtnVer, u"[Intro] Ver"_s},
        {"deposit: bank", ingresos, ingresos.beNomBan, u"[F3] Buscar banco, "_s + navega},
        {"deposit: Aceptar", ingresos, ingresos.bAcepta, u"[Intro] Aceptar"_s},
        {"deposit: Cancelar", ingresos, ingresos.bCancela, u"[Intro, Esc] Cancelar"_s},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.form.AyudaTeclado(k.control), k.ayuda);
    }
    EXPECT_EQ(posiciones.windowTitle(), u"Posición de repartidores"_s);
    EXPECT_EQ(seguimiento.windowTitle(), u"Seguimiento de repartidor"_s);
    EXPECT_EQ(ingresos.windowTitle(), u"Total de reembolsos a ingresar de forma automática"_s);
    QStringList estados;
    for (int i = 0; i < posiciones.cbbEstado->count(); ++i)
        estados << posiciones.cbbEstado->itemText(i);
    EXPECT_EQ(estados, (QStringList{u"Conectado"_s, u"Desconectado"_s, u"Todos"_s}));
    EXPECT_EQ(posiciones.cbbEstado->currentText(), u"Conectado"_s);
}
