/*
 * Checks the local configuration window against the two places where its values live: the global
 * SesionActiva, read when the form is built, and an ini file, written on accept. Tests therefore
 * set the session first and call abre() afterwards. Accepting updates the session and the file
 * together, while cancelling leaves the session's quadrant as it was and creates no file.
 */
#include "session/TfConfiguracionLocal.h"

#include "platform/core/IniFile.h"
#include "platform/reporting/InstalledPrinters.h"
#include "tests/session/ProfileTestSupport.h"
#include "tests/support/PythonRunner.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Handed to the form as the source of label models. A key other than these two gets an empty list,
// which leaves a selector without variants.
QList<widgets::ImageComboBox::Item> variantes(const QString& clave)
{
    if (clave == u"ConsImprEtiq"_s)
        return {{12, u"Etiqueta grande"_s}, {13, u"Etiqueta pequeña"_s}};
    if (clave == u"ConsImprEtiqRec"_s)
        return {{21, u"Recogida"_s}};
    return {};
}

struct ConfLocalFixture {
    // The members are already built when the body runs, so TipoLogin is changed after
    // SessionValues has been constructed. "LE" allows accepting; "SL" is passed to test a user who
    // may not write.
    explicit ConfLocalFixture(const QString& derecho = u"LE"_s) : rights({{u"acConfLocal"_s, derecho}}) { SesionActiva.TipoLogin = 0; }
    std::unique_ptr<TfConfiguracionLocal> abre()
    {
        auto form = std::make_unique<TfConfiguracionLocal>(nullptr, &variantes);
        form->setNomMenu(u"acConfLocal"_s);
        form->Crea();
        form->show();
        return form;
    }
    QString fichero() const { return TfConfiguracionLocal::FicheroConfiguracion(); }

    sessiontest::SessionValues values;
    // Taken when the fixture is built, before a test touches the session, so that a cancelled
    // selection can be compared with the starting value.
    const int cuadrante = SesionActiva.CuadranteInicioA4;
    sessiontest::OwnRights rights;
};

void escribe(const QString& fichero, const QByteArray& texto)
{
    // QFile::open() does not create missing folders, so the path has to exist first.
    QDir().mkpath(QFileInfo(fichero).path());
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

} // namespace

TEST(TfConfiguracionLocalTest, FromLabelPrintingNeitherQuadrantsNorSoundsForCustomers)
{
    ConfLocalFixture f;
    SesionActiva.TipoLogin = 1;
    SesionActiva.PideCuadranteA4 = false;
    auto form = f.abre();
    EXPECT_EQ(form->height(), 275);
    EXPECT_FALSE(form->grpCuadrante->isVisible());
    EXPECT_FALSE(form->grpSonido->isVisible());

    SesionActiva.TipoLogin = 0;
    SesionActiva.PideCuadranteA4 = true;
    auto menu = f.abre();
    // The bare window is 275 high and the two groups add 125 and 85, which makes 485. Hiding a
    // group must also take its height away.
    EXPECT_EQ(menu->height(), 275 + 125 + 85);
    EXPECT_TRUE(menu->grpCuadrante->isVisible());
    EXPECT_TRUE(menu->grpSonido->isVisible());
}

TEST(TfConfiguracionLocalTest, ThePrintersOfferedAreTheInstalledOnesAndTheLabelPrinterOfTheFile)
{
    // "Zebra" is offered once when installed, and still offered when it is not, so that opening
    // the window does not lose the configured printer. An empty name must not add a blank entry.
    const struct {
        const char* what;
        QStringList installed;
        const char* etiquetas;
        QStringList offered;
    } cases[] = {
        {"installed", {u"Oficina"_s, u"Zebra"_s}, "Zebra", {u"Oficina"_s, u"Zebra"_s}},
        {"not installed", {u"Oficina"_s}, "Zebra", {u"Oficina"_s, u"Zebra"_s}},
        {"no printer at all", {}, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConfLocalFixture f;
        // Must be in place before abre() fills the combo, and lasts for one pass of the loop only.
        const reporting::InstalledPrinters::Override printers(c.installed);
        SesionActiva.ImpresoraEtiquetas = QString::fromLatin1(c.etiquetas);
        auto form = f.abre();
        QStringList offered;
        for (int i = 0; i < form->cbImpresora->count(); ++i)
            offered.append(form->cbImpresora->itemText(i));
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(form->cbImpresora->currentText(), QString::fromLatin1(c.etiquetas));
    }
}

TEST(TfConfiguracionLocalTest, AcceptingWritesTheFileAndReadsItBack)
{
    ConfLocalFixture f;
    // EtiquetaDev is given only in the file, with no value set in the session. Finding 7 in both
    // after accepting shows that rewriting the file keeps it.
    escribe(f.fichero(), "[Impresion]\r\nImpresora=Zebra\r\nEtiquetaDev=7\r\n");
    SesionActiva.ImpresoraEtiquetas = u"Zebra"_s;
    SesionActiva.ModeloEtiqueta = 13;
    SesionActiva.ModeloEtiquetaRec = 99; // no such variant: "Por defecto", saved as 0
    SesionActiva.CuadranteInicioA4 = 1;
    SesionActiva.PideCuadranteA4 = true;
    auto form = f.abre();
    EXPECT_EQ(form->icbModelo->value().toInt(), 13);
    EXPECT_EQ(form->icbModeloRec->value().toInt(), 0);
    EXPECT_EQ(form->icbModelo->items().first().description, u"Por defecto"_s);
    form->icbModelo->setValue(12);
    form->beSonidoOk->setText(u"/sonidos/bien.wav"_s);
    // Panels are indexed from 0 and quadrants numbered from 1, so panel 2 is saved as quadrant 3.
    form->SeleccionarCuadrante(form->pnlCuadrantes[2]);
    form->accept();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(SesionActiva.CuadranteInicioA4, 3);
    EXPECT_EQ(SesionActiva.ModeloEtiqueta, 12);
    EXPECT_EQ(SesionActiva.ModeloEtiquetaRec, 0);
    EXPECT_EQ(SesionActiva.ModeloEtiquetaDev, 7);
    EXPECT_EQ(SesionActiva.FicheroSonidoOk, u"/sonidos/bien.wav"_s);

    // An independent parser reads the result, so an error shared by the program's own reader and
    // writer cannot go unnoticed. newline="" keeps the line ends as written for the "\r\n" check,
    // optionxform = str preserves the case of the keys, and interpolation=None leaves percent
    // signs alone.
    const QByteArray json = testsupport::runPython(R"(
import configparser, json, sys
ini = configparser.ConfigParser(interpolation=None)
ini.optionxform = str
with open(sys.argv[1], encoding="cp1252", newline="") as f:
    text = f.read()
assert "\r\n" in text
ini.read_string(text)
print(json.dumps({s: dict(ini[s]) for s in ini.sections()}))
)",
                                                   {f.fichero()});
    const QJsonObject ini = QJsonDocument::fromJson(json).object();
    const QJsonObject impresion = ini.value(u"Impresion"_s).toObject();
    EXPECT_EQ(impresion.value(u"Impresora"_s).toString(), u"Zebra"_s);
    EXPECT_EQ(impresion.value(u"Etiqueta"_s).toString(), u"12"_s);
    EXPECT_EQ(impresion.value(u"EtiquetaRec"_s).toString(), u"0"_s);
    EXPECT_EQ(impresion.value(u"EtiquetaInt"_s).toString(), u"0"_s);
    EXPECT_EQ(impresion.value(u"EtiquetaDev"_s).toString(), u"7"_s); // kept, not reset
    EXPECT_EQ(ini.value(u"Sonido"_s).toObject().value(u"SonidoOk"_s).toString(), u"/sonidos/bien.wav"_s);
    EXPECT_EQ(ini.value(u"Sonido"_s).toObject().value(u"SonidoError"_s).toString(), SesionActiva.FicheroSonidoError);
    EXPECT_FALSE(ini.contains(u"CuadranteInicioA4"_s));
}

TEST(TfConfiguracionLocalTest, CancellingOrWithoutTheWriteRightNothingIsWritten)
{
    {
        ConfLocalFixture f;
        auto form = f.abre();
        form->SeleccionarCuadrante(form->pnlCuadrantes[3]);
        form->reject();
        EXPECT_FALSE(QFileInfo::exists(f.fichero()));
        EXPECT_EQ(SesionActiva.CuadranteInicioA4, f.cuadrante);
    }
    ConfLocalFixture f(u"SL"_s);
    auto form = f.abre();
    EXPECT_FALSE(form->bAcepta->isEnabled());
    // Called directly, past the disabled button: accept() itself has to refuse without the right,
    // leaving the window open and no file behind.
    form->accept();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(f.fichero()));
}
