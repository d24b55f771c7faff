/*
 * Checks how web addresses are built from templates, opened in the browser and given their dates.
 * The first test fills templates through DireccionPlantilla and parses the results again with QUrl
 * and QUrlQuery, so the encoding is judged both as text and as an address. The second puts a
 * recording program in the browser's place and looks at what AbreDireccionWeb starts. The third
 * switches the shared date settings between locales, so it has to put the earlier ones back at its
 * end.
 */
#include "framework/forms/DireccionesWeb.h"

#include "base/gorbFormatos.h"
#include "platform/core/DateTime.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using testsupport::RecordingProgram;
using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(DireccionesWeb, EveryValueGoesIntoItsMarkEncodedSoThatTheAddressKeepsItsShape)
{
    const struct {
        const char* nombre;
        const char* plantilla;
        // Pairs of a mark's name, without braces, and its raw text. A mark with no pair stays as
        // written, like {OTRA} below, and a pair that no mark uses changes nothing.
        ValoresDireccion valores;
        const char* direccion;
    } casos[] = {
        {"plain values", "https://seg.velda.example/ver?id={GUID}&f={FECHA}",
         {{u"GUID"_s, u"1A2B-00CD"_s}, {u"FECHA"_s, u"01/12/10"_s}}, "https://seg.velda.example/ver?id=1A2B-00CD&f=01%2F12%2F10"},
        {"a mark twice, one missing", "https://seg.velda.example/{GUID}?id={GUID}&x={OTRA}", {{u"GUID"_s, u"AB"_s}},
         "https://seg.velda.example/AB?id=AB&x={OTRA}"},
        {"quotes and spaces", "https://pod.velda.example/ver?n={NOMBRE}", {{u"NOMBRE"_s, u"O'Brien \"y\" Cía"_s}},
         "https://pod.velda.example/ver?n=O%27Brien%20%22y%22%20C%C3%ADa"},
        {"accents", "https://pod.velda.example/ver?p={POB}", {{u"POB"_s, u"Logroño Ávila"_s}},
         "https://pod.velda.example/ver?p=Logro%C3%B1o%20%C3%81vila"},
        {"a value that would add a parameter and a fragment", "https://pod.velda.example/ver?e={ENVIO}&d={FECHA}",
         {{u"ENVIO"_s, u"0&x=1#frag"_s}, {u"FECHA"_s, u"12/11/10"_s}},
         "https://pod.velda.example/ver?e=0%26x%3D1%23frag&d=12%2F11%2F10"},
        {"a value holding another mark", "https://pod.velda.example/ver?a={A}&b={B}", {{u"A"_s, u"{B}"_s}, {u"B"_s, u"2"_s}},
         "https://pod.velda.example/ver?a=%7BB%7D&b=2"},
        {"a template that is no web address", "file:///tmp/{GUID}.html", {{u"GUID"_s, u"a b"_s}}, "file:///tmp/a%20b.html"},
        {"no template", "", {{u"GUID"_s, u"AB"_s}}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString direccion = DireccionPlantilla(QString::fromUtf8(c.plantilla), c.valores);
        EXPECT_EQ(direccion, QString::fromUtf8(c.direccion));
        // Strict parsing rejects stray characters that the tolerant mode would repair, which would
        // hide a missed encoding.
        const QUrl url(direccion, QUrl::StrictMode);
        // A mark left without a value is no valid address part.
        if (direccion.startsWith(u"https"_s) && !direccion.contains(u'{')) {
            ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
            // With 0&x=1#frag left unencoded, the query would end at e=0&x=1, which is still two
            // parameters, so the count below would match and only this check would notice.
            EXPECT_TRUE(url.fragment().isEmpty());
            EXPECT_EQ(QUrlQuery(url).queryItems().size(), QString::fromUtf8(c.plantilla).count(u'=')) << "the template's parameters only";
        }
    }
    // What a value becomes, read back: the same text.
    const QString raro = u"a b&c=d#e?f/g'h\"iñ%20"_s;
    const QUrl leido(DireccionPlantilla(u"https://velda.example/v?q={Q}"_s, {{u"Q"_s, raro}}), QUrl::StrictMode);
    // The text ends in a literal %20, which has to travel as %2520; passed through unchanged it
    // would come back as a space.
    EXPECT_EQ(QUrlQuery(leido).queryItemValue(u"q"_s, QUrl::FullyDecoded), raro);
    EXPECT_EQ(CodificaValorDireccion(u"-._~AZaz09"_s), u"-._~AZaz09"_s);
}

TEST(DireccionesWeb, OnlyAnHttpOrHttpsAddressIsHandedToTheBrowser)
{
    TempDir dir;
    ScopedEnv store("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    const struct {
        const char* direccion;
        bool abre;
    } casos[] = {
        {"https://pod.velda.example/ver?e=0%26x%3D1", true},
        {"http://seg.velda.example/ver?id=AB", true},
        {"file:///tmp/a%20b.html", false},
        {"javascript:alert(1)", false},
        {"pod.velda.example/ver", false},
        {"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.direccion);
        TempDir otro;
        // Each case gets its own folder and recorder, so the record of an earlier start cannot be
        // taken for one in this case.
        RecordingProgram navegador(otro, u"x-www-browser"_s);
        // With only the recorder's folder in PATH, a lookup by name cannot reach a real browser.
        ScopedEnv path("PATH", navegador.folder());
        const QString direccion = QString::fromLatin1(c.direccion);
        EXPECT_EQ(AbreDireccionWeb(direccion), c.abre);
        if (c.abre)
            EXPECT_EQ(navegador.waitForArguments(), direccion + u'\n');
        else
            EXPECT_FALSE(QFileInfo::exists(navegador.program() + u".args"_s)) << "nothing started";
    }
}

TEST(DireccionesWeb, TheAddressDateIsDayMonthAndTwoDigitYearUnderAnyDateOrderAndEmptyWithoutADate)
{
    const DateSettings previos = dateSettings();
    // These locales put the day, the month and the year first in turn; 7 March must stay 07/03/24
    // in all three.
    for (const char* idioma : {"es_ES", "en_US", "ja_JP"}) {
        SCOPED_TRACE(idioma);
        ConfiguraFormatoFecha(QLocale(QString::fromLatin1(idioma)));
        EXPECT_EQ(FechaDireccion(core::Variant(core::DateTime::fromDate({2024, 3, 7}))), u"07/03/24"_s);
        EXPECT_EQ(FechaDireccion(core::Variant(core::DateTime::fromDate({1999, 12, 31}))), u"31/12/99"_s);
        EXPECT_TRUE(FechaDireccion(core::Variant()).isEmpty());
        EXPECT_TRUE(FechaDireccion(core::Variant::null()).isEmpty());
    }
    setDateSettings(previos);
}
