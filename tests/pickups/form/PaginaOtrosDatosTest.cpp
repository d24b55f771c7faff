/*
 * Checks the tracking address that the page makes from a stored template and the pickup on show,
 * and when its tab is visible. The fixture stores the template as the variable URLDetSegRec, a
 * test puts a pickup in the table, and Muestra fills the address edit that the checks read. The
 * addresses are also built under two languages and parsed by Python, so neither the locale nor the
 * program's own URL code can hide an error. The opening command is pressed with recording programs
 * as the only ones on the PATH.
 */
#include "pickups/form/PaginaOtrosDatos.h"

#include "data/TableOperations.h"
#include "base/gorbFormatos.h"
#include "platform/core/DateTime.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace Qt::Literals::StringLiterals;
using recogidas::PaginaOtrosDatos;

namespace {

// The page alone, with its one template stored before the page is built.
struct OtrosDatosSola : ContextoRecogidaSinHost {
    explicit OtrosDatosSola(const QString& plantilla)
    {
        dataset::MemTable& variables = dm.consultas.tbConsVarGen;
        DataModules::openLocal(variables, {{{u"V_NOM"_s, u"URLDetSegRec"_s}, {u"V_VALOR"_s, plantilla}}});
        pagina = new PaginaOtrosDatos(contexto, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
    }
    // Replaces the pickup on show; the page does not follow by itself, so the tests call Muestra
    // or MuestraPestanaOtrosDatos afterwards. The default origin, 000009, is a branch other than
    // the session's.
    void muestraRecogida(const QString& guid, QDate fecha, const QString& origen = u"000009"_s)
    {
        muestra({{u"V_COD"_s, u"0000000001"_s}, {u"V_COD_AGE_ORI"_s, origen}, {u"U_GUID"_s, guid},
                 {u"D_FEC_REC"_s, core::Variant(core::DateTime::fromDate(fecha))}});
    }
    // Found by object name, so renaming the widget makes this null, and the callers use the result
    // without checking it.
    QLineEdit* url() const { return pagina->findChild<QLineEdit*>(u"edURLDetSegRec"_s); }
    PaginaOtrosDatos* pagina = nullptr;
};

} // namespace

TEST(PaginaOtrosDatosRecogida, TheTrackingAddressPutsTheGuidAndTheDatePercentEncodedAndReadsItsTemplateOnce)
{
    // The guid is stored with braces and goes into the address without them. 7 March 2024 becomes
    // 07/03/24, whose slashes are encoded as %2F to give 07%2F03%2F24.
    OtrosDatosSola p(u"https://seguimiento.velda.example/rec?id={GUID}&f={FECHA}"_s);
    p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
    p.pagina->Muestra();
    EXPECT_EQ(p.url()->text(), u"https://seguimiento.velda.example/rec?id=1A2B3C4D-0000-4000-8000-00000000ABCD&f=07%2F03%2F24"_s);
    // Decoding the parameter again must return the plain date, which shows that it was encoded
    // once and not twice.
    const QUrlQuery consulta(QUrl(p.url()->text()).query());
    EXPECT_EQ(consulta.queryItemValue(u"f"_s, QUrl::FullyDecoded), u"07/03/24"_s);
    EXPECT_TRUE(p.pagina->findChild<QWidget*>(u"pnOtrosDatos"_s)->isEnabled());

    // The template is read once per showing of the form.
    p.dm.consultas.tbConsVarGen.close();
    p.muestraRecogida(u"{00000000-0000-4000-8000-000000000001}"_s, {2023, 12, 31});
    p.pagina->Muestra();
    EXPECT_EQ(p.url()->text(), u"https://seguimiento.velda.example/rec?id=00000000-0000-4000-8000-000000000001&f=31%2F12%2F23"_s);
    // Starting a new showing drops the template kept so far. As the variables table is closed by
    // now there is none to read, and the address comes out empty instead of using the old one.
    p.pagina->PasoMostrar(true);
    p.muestraRecogida(u"{00000000-0000-4000-8000-000000000002}"_s, {2023, 12, 31});
    p.pagina->Muestra();
    EXPECT_TRUE(p.url()->text().isEmpty());

    // With no pickup table open there is nothing to track: the address is empty and the whole
    // panel is disabled.
    p.recogida.Recogidas().close();
    p.pagina->Muestra();
    EXPECT_TRUE(p.url()->text().isEmpty());
    EXPECT_FALSE(p.pagina->findChild<QWidget*>(u"pnOtrosDatos"_s)->isEnabled());
}

namespace {

// The Qt locale, the program's date settings and the C library's locale set to a language, and
// put back as they were.
class IdiomaDePrueba {
public:
    // All three settings are saved before any is changed. Calling setlocale with a null pointer
    // only asks for the current locale.
    explicit IdiomaDePrueba(const char* idioma)
        : m_qt(QLocale()), m_fechas(dateSettings()), m_c(std::setlocale(LC_ALL, nullptr))
    {
        // The default goes first because the next line builds its date settings from QLocale(),
        // which reads that default.
        QLocale::setDefault(QLocale(QString::fromLatin1(idioma)));
        ConfiguraFormatoFecha(QLocale());
        // Where the machine lacks the language, the C library keeps its own.
        std::setlocale(LC_ALL, (std::string(idioma) + ".UTF-8").c_str());
    }
    // Restores in the reverse order. The date settings are put back as saved, not worked out again
    // from the locale.
    ~IdiomaDePrueba()
    {
        std::setlocale(LC_ALL, m_c.c_str());
        setDateSettings(m_fechas);
        QLocale::setDefault(m_qt);
    }
    // A copy would restore the settings a second time, possibly in the middle of another test.
    IdiomaDePrueba(const IdiomaDePrueba&) = delete;
    IdiomaDePrueba& operator=(const IdiomaDePrueba&) = delete;

private:
    QLocale m_qt;
    DateSettings m_fechas;
    // A string of its own, because the buffer setlocale returns may be overwritten by a later
    // call.
    std::string m_c;
};

} // namespace

// Tracking addresses from the templates the server may hold, read back by an independent parser:
// the host and path of the template, the guid without its braces and the date as day, month and
// two-digit year in their parameters, whatever the language the program runs under.
TEST(PaginaOtrosDatosRecogida, TheTrackingAddressParsesWithPythonAndIsTheSameUnderEveryLanguage)
{
    const QString guid = u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s;
    const QString sinLlaves = u"1A2B3C4D-0000-4000-8000-00000000ABCD"_s;
    // The templates vary where the guid goes (path, query, or twice), leave the date out, and
    // carry a port or an already encoded parameter. The expected host has no port because Python's
    // hostname leaves it out.
    const struct {
        const char* plantilla;
        const char* host;
        const char* ruta;
        QList<std::pair<QString, QString>> parametros;
    } casos[] = {
        {"https://seguimiento.velda.example/rec?id={GUID}&f={FECHA}", "seguimiento.velda.example", "/rec",
         {{u"id"_s, sinLlaves}, {u"f"_s, u"07/03/24"_s}}},
        {"http://seg.velda.example:8080/r/{GUID}?fecha={FECHA}&idioma=es", "seg.velda.example", "/r/1A2B3C4D-0000-4000-8000-00000000ABCD",
         {{u"fecha"_s, u"07/03/24"_s}, {u"idioma"_s, u"es"_s}}},
        {"https://velda.example/seguimiento?f={FECHA}&g={GUID}&g2={GUID}", "velda.example", "/seguimiento",
         {{u"f"_s, u"07/03/24"_s}, {u"g"_s, sinLlaves}, {u"g2"_s, sinLlaves}}},
        {"https://velda.example/s?ref=a%20b&id={GUID}", "velda.example", "/s", {{u"ref"_s, u"a b"_s}, {u"id"_s, sinLlaves}}},
    };
    QStringList porIdioma[2];
    const char* idiomas[] = {"es_ES", "en_US"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(idiomas[i]);
        // Declared before the page, so the page is built, shown and destroyed under the language
        // being tried.
        const IdiomaDePrueba idioma(idiomas[i]);
        for (const auto& c : casos) {
            OtrosDatosSola p(QString::fromUtf8(c.plantilla));
            p.muestraRecogida(guid, {2024, 3, 7});
            p.pagina->Muestra();
            porIdioma[i].append(p.url()->text());
        }
    }
    // A date written in the usual en_US order would give 03/07/24 here instead of 07/03/24, and
    // the two lists would differ.
    EXPECT_EQ(porIdioma[0], porIdioma[1]);

    QJsonArray direcciones;
    for (const QString& d : porIdioma[0])
        direcciones.append(d);
    // With strict parsing a malformed query raises an error before anything is written, so the
    // script gives no list and the size check below fails.
    const QByteArray salida = testsupport::runPython(
        "import sys, json, urllib.parse\n"
        "out = []\n"
        "for d in json.loads(sys.stdin.read()):\n"
        "    u = urllib.parse.urlsplit(d)\n"
        "    q = urllib.parse.parse_qsl(u.query, keep_blank_values=True, strict_parsing=True)\n"
        "    out.append({'scheme': u.scheme, 'host': u.hostname, 'path': urllib.parse.unquote(u.path),\n"
        "                'fragment': u.fragment, 'query': [[k, v] for k, v in q]})\n"
        "sys.stdout.write(json.dumps(out))\n",
        {}, QJsonDocument(direcciones).toJson(QJsonDocument::Compact));
    const QJsonArray leidas = QJsonDocument::fromJson(salida).array();
    // Must stop the test on a mismatch, as the loop uses the same index for the parsed addresses
    // and for the cases.
    ASSERT_EQ(leidas.size(), qsizetype(std::size(casos)));
    for (qsizetype i = 0; i < leidas.size(); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(porIdioma[0].value(i).toStdString());
        const QJsonObject u = leidas.at(i).toObject();
        EXPECT_EQ(u.value(u"scheme"_s).toString(), QUrl(QString::fromUtf8(c.plantilla)).scheme());
        EXPECT_EQ(u.value(u"host"_s).toString(), QString::fromUtf8(c.host));
        EXPECT_EQ(u.value(u"path"_s).toString(), QString::fromUtf8(c.ruta));
        EXPECT_TRUE(u.value(u"fragment"_s).toString().isEmpty());
        QList<std::pair<QString, QString>> parametros;
        for (const QJsonValue& par : u.value(u"query"_s).toArray())
            parametros.append({par.toArray().at(0).toString(), par.toArray().at(1).toString()});
        // Compares names, decoded values and order: a%20b in the template has to come back as "a
        // b", neither left encoded nor encoded again.
        EXPECT_EQ(parametros, c.parametros);
    }
}

// A template with another scheme still gives an address to look at, but pressing the button must
// start no program.
TEST(PaginaOtrosDatosRecogida, ATemplateThatIsNotHttpOpensNothing)
{
    // Declared first so that it is destroyed last, after the settings and programs that use paths
    // inside it.
    testsupport::TempDir dir;
    testsupport::ScopedEnv registro("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    testsupport::RecordingProgram abridor(dir, u"xdg-open"_s);
    testsupport::RecordingProgram navegador(dir, u"x-www-browser"_s);
    // The PATH holds only the recorders' folder, so a browser looked up by name could only be one
    // of the recorders.
    testsupport::ScopedEnv path("PATH", abridor.folder());
    for (const QString& plantilla : {u"file:///etc/{GUID}"_s, u"javascript:alert('{GUID}')"_s}) {
        SCOPED_TRACE(plantilla.toStdString());
        OtrosDatosSola p{plantilla};
        p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7});
        p.pagina->Muestra();
        EXPECT_FALSE(p.url()->text().isEmpty());
        EXPECT_TRUE(p.comandos.pulsa(u"bIrURLDetSegRec"_s));
    }
    // A recorder leaves an .args file when it runs, so the lack of one means it was not started.
    EXPECT_FALSE(QFileInfo::exists(abridor.program() + u".args"_s));
    EXPECT_FALSE(QFileInfo::exists(navegador.program() + u".args"_s));
}

// The tab starts visible with no pickup loaded, hides for one whose origin is 000001, the
// session's branch, and comes back for 000002. The order makes sure that a hidden tab can be shown
// again.
TEST(PaginaOtrosDatosRecogida, TheTabShowsWhileAnotherBranchCollectsThePickup)
{
    OtrosDatosSola p{QString()};
    p.pagina->MuestraPestanaOtrosDatos();
    EXPECT_TRUE(p.pagina->VisibleEnPaginas());
    p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7}, u"000001"_s);
    p.pagina->MuestraPestanaOtrosDatos();
    EXPECT_FALSE(p.pagina->VisibleEnPaginas());
    p.muestraRecogida(u"{1A2B3C4D-0000-4000-8000-00000000ABCD}"_s, {2024, 3, 7}, u"000002"_s);
    p.pagina->MuestraPestanaOtrosDatos();
    EXPECT_TRUE(p.pagina->VisibleEnPaginas());
}
