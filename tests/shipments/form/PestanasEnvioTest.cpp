/*
 * Runs the shipment form's tabs against the demo server and checks what they ask for and what they
 * then show. PestanasEnvioFixture logs in and opens one shipment; the tests then change the shared
 * data modules or SesionActiva directly, call a tab's loader or rule, and compare the server's
 * call log, the table parameters or the widgets. The call log is cleared just before the step
 * under test, so that calls made earlier do not count. The proof and tracking addresses get a
 * second reading by a python3 process, which must be installed where the tests run.
 */
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSeguimiento.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/PaginaTrazRep.h"
#include "shipments/form/PaginaTrazabilidad.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaOtrosDatos.h"
#include "shipments/form/PaginaIncidencias.h"

#include "base/gorbFormatos.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shipments/form/AperturaEnvios.h"
#include "shipments/RegistraEnvios.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// The demo server logged in as a branch user with the write right, and the shipment form open at
// the demo shipment that fills every tab.
struct PestanasEnvioFixture {
    // The members below are ready before this body runs, so the login and the registration are
    // done by the time the form is opened.
    PestanasEnvioFixture() { AbreEnvio(u"000001"_s, u"000001"_s, u"0000001003"_s, TModoApertura::moaEnvio, u"tsEnvio"_s); }
    TfEnvios* form() const { return EnviosRegistrados::formulario(); }
    QLineEdit* urlSeguimiento() const { return form()->findChild<QLineEdit*>(QString::fromUtf16(envios::PaginaOtrosDatos::Url)); }
    QWidget* panelOtrosDatos() const { return form()->findChild<QWidget*>(QString::fromUtf16(envios::PaginaOtrosDatos::Panel)); }

    // Replaces the shown shipment by one row of these values, and the branches by theirs.
    void envio(const dataset::FieldValues& valores, const QList<dataset::FieldValues>& agencias = {})
    {
        // The branch table is replaced even when no branches are given, so rows of an earlier call
        // cannot linger.
        filas(fcdmMantenimientos->tbEnvios, {valores});
        filas(fcdmConsultas->tbConsAgencias, agencias);
    }
    // The table opened locally with these rows, as a fetch fills it: no posting checks.
    static void filas(MemTable& tabla, const QList<dataset::FieldValues>& valores) { DataModules::openLocal(tabla, valores); }

    OnDemoServer s;
    // Built from the client that s holds, so it must be declared after s; it is also destroyed
    // before it.
    EnviosRegistrados registrados{s.d->client};
};

// The parameters of the tables as "table: NAME=value,…" by name, empty values shown as is.
QStringList pestanasEnvioParametros(const QList<MemTable*>& tablas)
{
    QStringList out;
    for (const MemTable* t : tablas) {
        // A map sorts the names, so the expected texts below list the parameters alphabetically
        // and do not depend on the order in which a loader sets them.
        std::map<QString, QString> params;
        // Null is spelled out to tell it from an empty text and from the single blank that some
        // parameters carry.
        for (const auto& p : t->params())
            params[p.name] = p.value.isNull() ? u"null"_s : p.value.toString();
        QStringList pares;
        for (const auto& [n, v] : params)
            pares.append(n + u'=' + v);
        out.append(t->logicalName() + u": "_s + pares.join(u','));
    }
    return out;
}

} // namespace

// Each loader is called through its tab and must send one GetDataTablas call that names its tables
// in the listed order, with the parameters of the shipment on screen.
TEST(PestanasEnvio, EachLoaderFetchesOnlyItsTablesInOneCallWithTheShownShipmentsKey)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    ASSERT_EQ(fcdmMantenimientos->tbEnvios.recordCount(), 1);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const QString clave = u"V_ALBARAN=0000001003,V_COD_AGE_CARGO=000001,V_COD_AGE_ORI=000001"_s;
    const QString usuario = u"V_COD_AGE_USU=000001,V_TIPO_USU=1"_s;
    struct Caso {
        const char* name;
        std::function<void()> carga;
        QList<MemTable*> tablas;
        QStringList parametros; // per table; empty: the shipment key
    };
    // Three loaders depart from the plain key. The messages take one code made of 000001, 000001
    // and 0000001003 run together, 22 digits; the charges take a 16-digit code with one agency
    // only, 000001 and 0000001003, plus the user; the guarantees add the user to the first two of
    // their six tables.
    const Caso casos[] = {
        {"CargaMensajesEnvio", [&] { f.form()->Mensajes().CargaMensajesEnvio(); }, {&m.tbMensajesEnvio}, {u"V_COD_ENVIO=0000010000010000001003"_s}},
        {"CargaBultosEnvio", [&] { f.form()->Bultos().CargaBultosEnvio(); }, {&m.tbEnvBultos}, {}},
        {"CargaCargosEnvio", [&] { f.form()->Cargos().CargaCargosEnvio(); }, {&m.tbCargosEnvio},
         {u"V_COD_AGE_USU=000001,V_COD_CLI= ,V_COD_CLI_DEP= ,V_COD_CR_USU=null,V_COD_ENVIO=0000010000001003,V_TIPO_USU=1"_s}},
        {"CargaEstadosEnvio", [&] { f.form()->Estados().CargaEstadosEnvio(); }, {&m.tbEnvEstados}, {}},
        {"CargaImputacionesEnvio", [&] { f.form()->Imputaciones().CargaImputacionesEnvio(); }, {&m.tbEnvImputaciones}, {}},
        {"CargaIncidenciasEnvio", [&] { f.form()->Incidencias().CargaIncidenciasEnvio(); }, {&m.tbEnvIncidencias, &m.tbEnvIncActuaciones}, {}},
        {"CargaPartesCoberturaEnvio", [&] { f.form()->PartesCobertura().CargaPartesCoberturaEnvio(); },
         {&m.tbEnvPartesCobertura, &m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc}, {}},
        {"CargaGarantiasEnvio", [&] { f.form()->Garantias().CargaGarantiasEnvio(); },
         {&m.tbEnvGarantias, &m.tbEnvGarantiasDoc, &m.tbEnvGarantiasActu, &m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantiasNoti,
          &m.tbEnvGarantiasNotiMedidasCorr},
         {clave + u',' + usuario, clave + u',' + usuario, clave, clave, clave, clave}},
        {"CargaPODEnvio", [&] { f.form()->POD().CargaPODEnvio(); }, {&m.tbEnvPOD, &m.tbEnvDig}, {}},
        {"CargaSeguimientoEnvio", [&] { f.form()->Seguimiento().CargaSeguimientoEnvio(); }, {&m.tbEnvSeguimiento}, {}},
        {"CargaTrazabilidadEnvio", [&] { f.form()->Trazabilidad().CargaTrazabilidadEnvio(); }, {&m.tbEnvTrazResLec, &m.tbEnvTrazDetBul}, {}},
        {"CargaTrazabilidadRepEnvio", [&] { f.form()->TrazRep().CargaTrazabilidadRepEnvio(); }, {&m.tbEnvTrazRepResLec, &m.tbEnvTrazRepDetBul}, {}},
        {"CargaModificacionesEnvio", [&] { f.form()->SolicitudAC().CargaModificacionesEnvio(); }, {&m.tbEnvModificaciones}, {}},
        {"CargaAnulacionesEnvio", [&] { f.form()->SolicitudAC().CargaAnulacionesEnvio(); }, {&m.tbEnvAnulaciones}, {}},
        {"CargaIntervencionesEnvio", [&] { f.form()->IntervencionesAC().CargaIntervencionesEnvio(); },
         {&m.tbEnvIntervenciones, &m.tbEnvIntervTipoGestion, &m.tbEnvIntervResoluciones}, {}},
    };
    // Counted before any reload, to show at the end that loading again replaces the rows and does
    // not add to them.
    const int estados = m.tbEnvEstados.recordCount();
    ASSERT_GE(estados, 2);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.name);
        // Stale parameters of another shipment must not survive the reload.
        for (MemTable* t : caso.tablas)
            for (const QString& p : {u"V_ALBARAN"_s, u"V_COD_ENVIO"_s})
                if (t->param(p))
                    t->setParam(p, core::Variant(u"9999999999"_s));
        // Cleared after the parameters are spoiled and right before the loader, so that the log
        // holds its calls alone.
        f.s.server->clearCallLog();
        caso.carga();
        QStringList nombres, esperados;
        for (int i = 0; i < caso.tablas.size(); ++i) {
            nombres.append(caso.tablas[i]->logicalName());
            esperados.append(caso.tablas[i]->logicalName() + u": "_s + (caso.parametros.isEmpty() ? clave : caso.parametros[i]));
            EXPECT_TRUE(caso.tablas[i]->isActive()) << caso.tablas[i]->objectName().toStdString();
            EXPECT_FALSE(caso.tablas[i]->controlsDisabled()) << caso.tablas[i]->objectName().toStdString();
        }
        EXPECT_EQ(f.s.fetches(), QStringList{u"GetDataTablas "_s + nombres.join(u',')});
        if (caso.parametros.isEmpty() || caso.tablas.size() == caso.parametros.size()) {
            EXPECT_EQ(pestanasEnvioParametros(caso.tablas), esperados);
        }
    }
    EXPECT_EQ(m.tbEnvEstados.recordCount(), estados) << "the same rows again";
    EXPECT_TRUE(m.tbEnvIncidencias.recordCount() > 0 && m.tbEnvTrazDetBul.recordCount() > 0);
}

// A branch user has no customer of its own, so the customer and department parameters go out as
// one blank, not as empty text; a department login sends both codes, here 00001 and DEP1.
TEST(PestanasEnvio, ChargesSendTheLoginsCustomerAndDepartmentOrABlank)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    struct Caso {
        const char* name;
        quint8 login;
        const char* tipo;
        const char* cliente;
        const char* departamento;
    };
    const Caso casos[] = {
        {"staff", LoginKind::Branch, "1", "", ""},
        {"customer", LoginKind::Customer, "4", "00001", ""},
        {"department", LoginKind::Department, "5", "00001", "DEP1"},
    };
    MemTable& cargos = fcdmMantenimientos->tbCargosEnvio;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // The session is changed under the open form, so the loader must read it at the time of
        // the call and not keep values from the login.
        SesionActiva.TipoLogin = c.login;
        SesionActiva.TipoUsuario = QString::fromLatin1(c.tipo);
        SesionActiva.CodCliente = QString::fromLatin1(c.cliente);
        SesionActiva.CodDepartamento = QString::fromLatin1(c.departamento);
        f.s.server->clearCallLog();
        f.form()->Cargos().CargaCargosEnvio();
        EXPECT_EQ(f.s.fetches(), QStringList{u"GetDataTablas CARGOS_ENVIO"_s});
        // c.cliente[0] is zero for an empty literal, which selects the blank; a parameter that is
        // absent falls back to an empty Variant instead of reading an empty optional.
        EXPECT_EQ(cargos.param(u"V_COD_CLI"_s).value_or(core::Variant()).toString(), c.cliente[0] ? QString::fromLatin1(c.cliente) : u" "_s);
        EXPECT_EQ(cargos.param(u"V_COD_CLI_DEP"_s).value_or(core::Variant()).toString(), c.departamento[0] ? QString::fromLatin1(c.departamento) : u" "_s);
        EXPECT_EQ(cargos.param(u"V_TIPO_USU"_s).value_or(core::Variant()).toString(), QString::fromLatin1(c.tipo));
    }
}

// There are two different reasons not to fetch: a cancelled shipment leaves the tables as they
// were, while no shipment at all leaves them closed, so that no rows of a former one stay on show.
TEST(PestanasEnvio, CancelledShipmentsSkipTheirLoadersAndNoShipmentLeavesTheTablesClosed)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    f.form()->MarcaEnvioAnulado(true);
    f.s.server->clearCallLog();
    f.form()->Cargos().CargaCargosEnvio();
    f.form()->Incidencias().CargaIncidenciasEnvio();
    f.form()->Garantias().CargaGarantiasEnvio();
    EXPECT_TRUE(f.s.fetches().isEmpty());
    EXPECT_TRUE(m.tbCargosEnvio.isActive()) << "left as the load left it";
    f.form()->Estados().CargaEstadosEnvio();
    EXPECT_EQ(f.s.fetches().size(), 1) << "the states are loaded whatever the shipment";
    // The mark is taken off again, or the second half could pass because of it and not because the
    // shipment table is closed.
    f.form()->MarcaEnvioAnulado(false);

    m.tbEnvios.close();
    f.s.server->clearCallLog();
    f.form()->POD().CargaPODEnvio();
    f.form()->Trazabilidad().CargaTrazabilidadEnvio();
    EXPECT_TRUE(f.s.fetches().isEmpty());
    for (MemTable* t : {&m.tbEnvPOD, &m.tbEnvDig, &m.tbEnvTrazResLec, &m.tbEnvTrazDetBul}) {
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
        EXPECT_FALSE(t->controlsDisabled()) << t->objectName().toStdString();
    }
}

TEST(PestanasEnvio, ATabShownWithItsTablesClosedLoadsThemAndOnlyThen)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = *f.form();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    // A tab fetches only closed tables, so these two are closed by hand; the cancellation table of
    // the request tab stays open for the last check.
    m.tbEnvEstados.close();
    m.tbEnvModificaciones.close();
    f.s.server->clearCallLog();
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsEstados"_s));
    EXPECT_EQ(f.s.fetches(), QStringList{u"GetDataTablas ENV_ESTADOS"_s});
    EXPECT_TRUE(form.findChild<QLabel*>(u"lbEstadoActual"_s)->text().startsWith(u"Estado actual: "_s));
    // Leaving and returning must not fetch again, and the incidents tab, whose tables are still
    // open from the form's load, must not fetch either.
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsEnvio"_s));
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsEstados"_s));
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsIncidencias"_s));
    EXPECT_EQ(f.s.fetches().size(), 1) << "open tables are not fetched again";
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsSolicitudAC"_s));
    // value(1) gives an empty text when there is no second call, so a missing fetch fails the
    // check instead of reading past the list.
    EXPECT_EQ(f.s.fetches().value(1), u"GetDataTablas ENV_MODIFICACIONES"_s) << "only the closed one of the tab";
    EXPECT_EQ(f.s.fetches().size(), 2);
}

// The two addresses are built from templates whose marks are replaced by the shipment's values.
// They must carry day, month and two-digit year whatever order the locale sets: 1 November 2010 is
// 01/11/10 for es_ES, en_US and ja_JP alike.
TEST(PestanasEnvio, ProofAndTrackingAddressesParseAndAreTheSameUnderEveryDateOrder)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    MemTable& variables = fcdmConsultas->tbConsVarGen;
    // {GUID} stands twice in this template, under id and otra, so replacing the first mark only
    // would be noticed.
    PestanasEnvioFixture::filas(variables, {{{u"V_NOM"_s, u"URLDetSegEnv"_s},
                                                   {u"V_VALOR"_s, u"http://seguimiento.velda.example/det?id={GUID}&f={FECHA}&otra={GUID}"_s}}});
    struct Caso {
        const char* name;
        QDate fecha;
        const char* cargo;
        const char* origen;
        const char* envio; // as the proof address carries it
        const char* fechaTexto;
    };
    // Before 12 November 2010 an agency code that starts with 0 goes into the address with 9 in
    // its place: charge 012345, origin 000001 and number 0000001003 give 912345, 900001 and
    // 0000001003. A code that starts with another digit stays as it is, such as 100001 or 112345.
    // From the cut-off day on no digit is changed, and the cases for days 11 and 12 stand on
    // either side of that limit.
    const Caso casos[] = {
        {"before the cut-off", {2010, 11, 1}, "012345", "000001", "9123459000010000001003", "01/11/10"},
        {"the day before", {2010, 11, 11}, "012345", "100001", "9123451000010000001003", "11/11/10"},
        {"the cut-off day", {2010, 11, 12}, "012345", "000001", "0123450000010000001003", "12/11/10"},
        {"after it", {2010, 12, 1}, "012345", "000001", "0123450000010000001003", "01/12/10"},
        {"an agency of another digit", {2009, 1, 5}, "112345", "000001", "1123459000010000001003", "05/01/09"},
    };
    // The row holds the GUID in braces, and the addresses must carry it without them.
    const QString guid = u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s;
    const QString plantilla = u"https://pod.velda.example/ver?g={GUID}&e={ENVIO}&d={FECHA}"_s;
    // The loop changes the date settings that the form's code works with, so the present ones are
    // kept and put back after it.
    const DateSettings previos = dateSettings();
    // Every address with the query values it must carry, for Python's own parser below.
    QList<std::pair<QString, QJsonObject>> direcciones;
    for (const char* idioma : {"es_ES", "en_US", "ja_JP"}) {
        ConfiguraFormatoFecha(QLocale(QString::fromLatin1(idioma)));
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(idioma) + " " + c.name);
            f.envio({{u"V_COD_AGE_CARGO"_s, QString::fromLatin1(c.cargo)},
                     {u"V_COD_AGE_ORI"_s, QString::fromLatin1(c.origen)},
                     {u"V_ALBARAN"_s, u"0000001003"_s},
                     {u"U_GUID"_s, guid},
                     {u"D_FECHA"_s, core::Variant(core::DateTime::fromDate(c.fecha))}});
            // Strict mode refuses an address with characters that should have been encoded, where
            // the tolerant mode would repair it and hide the slip.
            const QUrl pod(f.form()->POD().DireccionComprobantePOD(plantilla), QUrl::StrictMode);
            ASSERT_TRUE(pod.isValid()) << pod.errorString().toStdString();
            EXPECT_EQ(pod.scheme(), u"https"_s);
            const QUrlQuery q(pod);
            EXPECT_EQ(q.queryItemValue(u"g"_s, QUrl::FullyDecoded), u"1A2B3C4D-0000-4000-8000-00000000ABCD"_s);
            EXPECT_EQ(q.queryItemValue(u"e"_s, QUrl::FullyDecoded), QString::fromLatin1(c.envio));
            EXPECT_EQ(q.queryItemValue(u"d"_s, QUrl::FullyDecoded), QString::fromLatin1(c.fechaTexto));
            direcciones.append({pod.toString(QUrl::FullyEncoded),
                                QJsonObject{{u"g"_s, u"1A2B3C4D-0000-4000-8000-00000000ABCD"_s},
                                            {u"e"_s, QString::fromLatin1(c.envio)},
                                            {u"d"_s, QString::fromLatin1(c.fechaTexto)}}});

            f.form()->OtrosDatos().MuestraURLSeguimiento();
            const QUrl seguimiento(f.urlSeguimiento()->text(), QUrl::StrictMode);
            ASSERT_TRUE(seguimiento.isValid()) << seguimiento.errorString().toStdString();
            const QUrlQuery s(seguimiento);
            EXPECT_EQ(s.queryItemValue(u"f"_s, QUrl::FullyDecoded), QString::fromLatin1(c.fechaTexto));
            EXPECT_EQ(s.queryItemValue(u"otra"_s, QUrl::FullyDecoded), s.queryItemValue(u"id"_s, QUrl::FullyDecoded));
            EXPECT_EQ(s.queryItemValue(u"id"_s, QUrl::FullyDecoded), u"1A2B3C4D-0000-4000-8000-00000000ABCD"_s);
            EXPECT_TRUE(f.panelOtrosDatos()->isEnabled());
            // Taken as the text on screen, not from the parsed QUrl, so Python reads what a user
            // would copy.
            direcciones.append({f.urlSeguimiento()->text(),
                                QJsonObject{{u"id"_s, u"1A2B3C4D-0000-4000-8000-00000000ABCD"_s}, {u"f"_s, QString::fromLatin1(c.fechaTexto)},
                                            {u"otra"_s, u"1A2B3C4D-0000-4000-8000-00000000ABCD"_s}}});
        }
    }
    setDateSettings(previos);

    // Python's urllib.parse reads every address to the same values, with strict query parsing.
    QProcess python;
    // One process reads all the addresses, one to a line, and prints one JSON line for each.
    // strict_parsing makes a malformed query raise an error, which ends the script with a non-zero
    // exit code; v[0] keeps the first value of a repeated name.
    python.start(u"python3"_s, {u"-c"_s, u"import sys, json, urllib.parse as p\n"
                                          "for l in sys.stdin.read().splitlines():\n"
                                          "    u = p.urlsplit(l)\n"
                                          "    q = {k: v[0] for k, v in p.parse_qs(u.query, strict_parsing=True).items()}\n"
                                          "    print(json.dumps({'scheme': u.scheme, 'q': q, 'frag': u.fragment}))\n"_s});
    ASSERT_TRUE(python.waitForStarted(10000)) << "python3";
    QStringList entrada;
    for (const auto& d : direcciones)
        entrada.append(d.first);
    python.write((entrada.join(u'\n') + u'\n').toUtf8());
    // The script reads its input to the end before it prints, so without closing the channel it
    // would go on waiting for more.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(20000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // Trimmed first, because the newline after the last line would otherwise give an empty extra
    // entry and upset the count.
    const QList<QByteArray> salidas = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(salidas.size(), direcciones.size());
    for (int i = 0; i < salidas.size(); ++i) {
        SCOPED_TRACE(direcciones[i].first.toStdString());
        const QJsonObject leido = QJsonDocument::fromJson(salidas[i]).object();
        EXPECT_TRUE(leido.value(u"scheme"_s).toString().startsWith(u"http"_s));
        // Comparing whole objects also catches a parameter too many or one missing, not just a
        // wrong value.
        EXPECT_EQ(leido.value(u"q"_s).toObject(), direcciones[i].second);
        EXPECT_TRUE(leido.value(u"frag"_s).toString().isEmpty());
    }
    EXPECT_TRUE(f.form()->POD().DireccionComprobantePOD(QString()).isEmpty());
    // A value that would break the address out of its query stays inside it.
    f.envio({{u"V_COD_AGE_CARGO"_s, u"0&x=1#"_s}, {u"V_ALBARAN"_s, u"1"_s}, {u"U_GUID"_s, guid}});
    const QUrl roto(f.form()->POD().DireccionComprobantePOD(plantilla), QUrl::StrictMode);
    ASSERT_TRUE(roto.isValid());
    EXPECT_FALSE(QUrlQuery(roto).hasQueryItem(u"x"_s));
    EXPECT_TRUE(roto.fragment().isEmpty());

    fcdmMantenimientos->tbEnvios.close();
    f.form()->OtrosDatos().MuestraURLSeguimiento();
    EXPECT_TRUE(f.urlSeguimiento()->text().isEmpty());
    EXPECT_FALSE(f.panelOtrosDatos()->isEnabled());
}

TEST(PestanasEnvio, AmountsAndTheSavedShipment)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = *f.form();
    SesionActiva.SimboloMoneda = u"€"_s;
    SesionActiva.SimboloDelante = false;
    SesionActiva.DecimalesMoneda = 2;
    f.envio({{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"V_ALBARAN"_s, u"0000000007"_s},
             {u"F_REEMBOLSO"_s, 12.345}, {u"F_PESO_ORI"_s, 1.005}, {u"V_POB_ORI"_s, u"Valdemora"_s},
             {u"V_POB_DES"_s, u"Soria"_s}, {u"V_COD_AGE_DES"_s, u"000003"_s}});
    form.MuestraImportesEnvio();
    auto* reembolso = form.findChild<widgets::CurrencyEdit*>(u"cedbReembolso"_s);
    EXPECT_DOUBLE_EQ(reembolso->value().toDouble(), 12.35);
    EXPECT_TRUE(reembolso->displayFormat().contains(u"€"_s));
    auto* peso = form.findChild<widgets::CurrencyEdit*>(u"cedbPesoOri"_s);
    // 1.005 is stored as a double slightly below that value, so rounding the binary number would
    // give 1.00; 1.01 shows that the decimal value is what gets rounded, half up.
    EXPECT_DOUBLE_EQ(peso->value().toDouble(), 1.01);
    EXPECT_FALSE(peso->displayFormat().contains(u"€"_s));

    form.Envio().RecuerdaGuardado();
    // Held by reference, so the checks after LimpiaGuardado look at the same object and not at an
    // old copy.
    const TEnvioGuardado& guardado = form.Envio().Guardado();
    EXPECT_TRUE(guardado.Guardado);
    EXPECT_EQ(guardado.CodAgeOri, u"000002"_s);
    EXPECT_EQ(guardado.Albaran, u"0000000007"_s);
    EXPECT_EQ(guardado.CodAgeDes, u"000003"_s);
    EXPECT_EQ(guardado.PobDes, u"Soria"_s);
    EXPECT_TRUE(guardado.Estado.isEmpty()) << "no EstAltaEnv variable";
    form.Envio().LimpiaGuardado();
    EXPECT_FALSE(guardado.Guardado);
    EXPECT_TRUE(guardado.Albaran.isEmpty());
}

// An empty list of types sets no limit; once the customer lists any, the type of the shipment's
// incident must be among them.
TEST(PestanasEnvio, TheIncidentEmailNeedsTheRightAnIncidentAndAListedTypeWhenTheCustomerListsAny)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = *f.form();
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    ASSERT_TRUE(incidencias.isActive() && !incidencias.isEmpty());
    const QString tipo = incidencias.value(u"V_COD_TIPO_INC"_s).toString();
    const QString cliente = fcdmMantenimientos->tbEnvios.value(u"V_COD_CLI"_s).toString();
    MemTable& avisos = fcdmMantenimientos->tbCliTipoIncAvisos;
    const auto fila = [&](const QString& t) {
        return dataset::FieldValues{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, cliente}, {u"V_COD_TIPO_INC"_s, t}};
    };
    struct Caso {
        const char* name;
        QList<dataset::FieldValues> avisos;
        bool habilitado;
    };
    const Caso casos[] = {
        {"no settings", {}, true},
        {"the incident's type listed", {fila(u"ZZ"_s), fila(tipo)}, true},
        {"other types only", {fila(u"ZZ"_s)}, false},
    };
    QAction* boton = form.Boton(u"tbtnGenEmailCliInc"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        PestanasEnvioFixture::filas(avisos, c.avisos);
        // Set to the opposite first, so that a rule which did nothing could not pass.
        boton->setEnabled(!c.habilitado);
        form.Incidencias().ConfiguraEmailCliIncidencia();
        EXPECT_EQ(boton->isEnabled(), c.habilitado);
    }
    form.MarcaEnvioAnulado(true);
    form.Incidencias().ConfiguraEmailCliIncidencia();
    EXPECT_FALSE(boton->isEnabled()) << "a cancelled shipment";
}

// For a customer an empty list means no incidents at all, unlike the email settings, where it
// means no limit. The option VerTodasRecInci overrides the list: with only DIR listed the customer
// then sees AUS as well.
TEST(PestanasEnvio, ACustomerSeesTheIncidentsOfItsTypesOrAllWithTheOption)
{
    PestanasEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    SesionActiva.TipoLogin = LoginKind::Customer;
    SesionActiva.TipoUsuario = u"4"_s;
    SesionActiva.CodCliente = u"00001"_s;
    // The list names the type V_COD_INC, while the incidents hold it as V_COD_TIPO_INC; the two
    // are matched by value.
    const auto tipo = [](const QString& t) { return dataset::FieldValues{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD_INC"_s, t}}; };
    struct Caso {
        const char* name;
        QList<dataset::FieldValues> tipos;
        bool verTodas;
        QStringList vistos;
    };
    const Caso casos[] = {
        {"one type listed", {tipo(u"DIR"_s)}, false, {u"DIR"_s}},
        {"none listed sees none", {}, false, {}},
        {"the option shows every incident", {tipo(u"DIR"_s)}, true, {u"AUS"_s, u"DIR"_s}},
    };
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& av = fClientDataModule->tbPerfilesAv;
    DataModules::openLocal(av);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        av.insertRows({{{u"V_NOM"_s, u"VerTodasRecInci"_s}, {u"V_VALOR"_s, c.verTodas ? u"True"_s : u"False"_s}}}, true);
        PestanasEnvioFixture::filas(fcdmMantenimientos->tbCliTipoInc, c.tipos);
        f.s.server->clearCallLog();
        f.form()->Incidencias().CargaIncidenciasEnvio();
        // The same two tables are asked for in every case, so the fetch does not show the filter;
        // the rows left visible do.
        EXPECT_EQ(f.s.fetches(), QStringList{u"GetDataTablas ENV_INCIDENCIAS,ENV_INC_ACTUACIONES"_s});
        QStringList vistos;
        for (int i = 0; i < incidencias.recordCount(); ++i)
            vistos.append(incidencias.valueAt(i, incidencias.fieldIndex(u"V_COD_TIPO_INC"_s)).toString());
        vistos.sort();
        EXPECT_EQ(vistos, c.vistos);
    }
}
