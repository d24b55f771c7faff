#include "shipments/form/PaginaDocumentos.h"

#include "data/TfcdmMantenimientos.h"
#include "base/gorbSistema.h"
#include "framework/forms/ComandosFormulario.h"
#include "shipments/routines/THiloTransfiereEnvDoc.h"
#include "shipments/form/TfEnvios.h"
#include "tests/shipments/EnviosRegistrados.h"
#include "tests/shipments/form/ContextoPaginaSola.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>

#include <gtest/gtest.h>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::RecordingProgram;
using testsupport::ScopedEnv;
using envios::PaginaDocumentos;

namespace {

// Kept with its braces, as the table stores it. It has to stay above the seed text, which is built
// from it when the globals of this source are initialised in order.
const QString documentosEnvioGuid = u"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}"_s;

// Saved documents of the demo's delivered shipment: one under a GUID, one under a name that is no
// GUID, one of an unusual type and one whose name climbs out of its folder.
const QString documentosEnvioSemilla = u"row\tENV_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=1"
                                       "\tV_NOM_FIC=albarán firmado.pdf\tU_GUID_DOC="_s
                                       + documentosEnvioGuid
                                       + u"\tD_FEC_HORA_ALTA=2024-03-06T10:00:00\tI_ID_ENV_DES=0\tV_COD_USU_ALTA=DEMO\n"
                                         "row\tENV_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=2"
                                         "\tV_NOM_FIC=fuera.pdf\tU_GUID_DOC=../../../fuera\tD_FEC_HORA_ALTA=2024-03-06T11:00:00"
                                         "\tI_ID_ENV_DES=0\tV_COD_USU_ALTA=DEMO\n"
                                         "row\tENV_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=3"
                                         "\tV_NOM_FIC=x.desktop\tU_GUID_DOC={0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}"
                                         "\tD_FEC_HORA_ALTA=2024-03-06T12:00:00\tI_ID_ENV_DES=0\tV_COD_USU_ALTA=DEMO\n"
                                         "row\tENV_DOC\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001003\tI_ID=4"
                                         "\tV_NOM_FIC=../../../../fuera.pdf\tU_GUID_DOC={1B2C3D4E-5F60-4172-8384-A5B6C7D8E9F0}"
                                         "\tD_FEC_HORA_ALTA=2024-03-06T13:00:00\tI_ID_ENV_DES=0\tV_COD_USU_ALTA=DEMO\n"_s;

// The demo server with those documents, the shipments folder registered, a branch user with the
// "LE" right; files to attach in a folder of their own, and the desktop's opener on PATH replaced
// by a program that notes what it is handed (or by nothing at all).
struct DocumentosEnvioFixture {
    // The body runs once all members are built, so the flag is set after the demo server's own
    // setup and is in place before a test opens the form.
    DocumentosEnvioFixture() : s(documentosEnvioSemilla) { SesionActiva.AdminAvanzado = true; }

    // The table the form itself works on, not a copy. Its cursor is shared with the page: moving
    // it here changes which document the next command acts on.
    MemTable& documentos() const { return fcdmMantenimientos->tbEnvDoc; }
    // Moves the cursor as well as answering. False means no row has that id.
    bool enDocumento(int id) const { return documentos().locate(u"I_ID"_s, {core::Variant(id)}); }
    QString fichero(const QString& nombre, const QByteArray& contenido) const { return origen.write(nombre, contenido); }
    // The shown shipment goes into editing: "Grabar" is on.
    bool edita(TfEnvios& form) const
    {
        // The save button is looked at only after the edit command has been accepted, so a false
        // result covers both a refused command and an edit that did not start.
        return form.Comandos().pulsa(u"tbtnEditarEnvio"_s) && form.Boton(u"tbtnGrabarEnvio"_s)->isEnabled();
    }
    QStringList metodos() const
    {
        // Names in the order the server logged them, repeats included, so tests can check both
        // absence and exact counts.
        QStringList out;
        for (const auto& e : s.server->callLog())
            out.append(e.method);
        return out;
    }
    // Opens the document of that id from the list, the server's call log emptied first.
    bool ve(TfEnvios& form, int id) const
    {
        // Emptying the log first means that what it holds afterwards comes from this opening
        // alone. If the id is missing, the command is not pressed at all.
        s.server->clearCallLog();
        return enDocumento(id) && form.Comandos().pulsa(u"tbtnVerDoc"_s);
    }
    // What the attach answers: a file, or nothing when empty.
    void adjunta(TfEnvios& form, const QString& ruta)
    {
        // The answer has to be queued before the command is pressed, because the file dialog opens
        // and is answered while the command is still running.
        respuestas.queueFile(ruta);
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnNuevoDoc"_s));
    }
    // A folder without programs, for PATH: an attempt to open shows the box that says the opener is
    // missing.
    QString sinProgramas() const
    {
        QDir(programas.path()).mkpath(u"vacia"_s);
        return programas.file(u"vacia"_s);
    }
    // Cleaned because tests compare it as a text prefix with other paths; a leftover ".." or
    // doubled separator would make such a comparison fail.
    QString base() const { return QDir::cleanPath(QDir(DirectorioAplicacion()).filePath(u"data/EnvDocTemp"_s)); }
    // The local copy of a document of that day, without its extension.
    static QString copia(const QDate& dia, const QString& guid)
    {
        // No extension is added, which matches the form in which the page remembers its local
        // copies. Tests append the extension themselves when they look for the file on disk.
        return QDir(CarpetaDocumentosLocal(DirectorioAplicacion(), dia)).filePath(guid);
    }

    // Declaration order matters here. The session guard comes first, so it is built before the
    // demo server touches the session and destroyed after everything else is gone.
    testsupport::SesionActivaGuard sesion;
    OnDemoServer s;
    // Takes the client out of s, so it must be declared after it.
    EnviosRegistrados registrados{s.d->client};
    testsupport::TempDir origen;
    testsupport::TempDir programas;
    DialogAnswerer respuestas;
};

} // namespace

// Checks the pure naming rules that the other tests build on. The extension is what follows the
// last dot, kept with its case: "a.tar.gz" gives ".gz". It is dropped altogether when that part is
// empty, too long, or holds a separator, space, line break or non-ASCII letter. Seven characters
// pass (".desktop") and ten do not (".extension9").
TEST(PaginaDocumentos, TheLocalNameKeepsAShortExtensionAndAGuidAlone)
{
    const std::pair<const char*, const char*> extensiones[] = {
        {"informe.pdf", ".pdf"},    {"Foto.JPEG", ".JPEG"},        {"a.tar.gz", ".gz"},          {"x.desktop", ".desktop"},
        {"sin extension", ""},      {"punto.", ""},                {"largo.extension9", ""},     {"../../etc/passwd", ""},
        {"x.pdf/../../evil", ""},   {"x.p df", ""},                {"salto.pdf\n", ""},          {"barra.pdf\\..\\x", ""},
        {"ñ.pdñ", ""},
    };
    for (const auto& [nombre, extension] : extensiones) {
        // Names go through UTF-8 because one of them holds "ñ"; the expected extensions are plain
        // ASCII. With no usable extension the local path must come back exactly as it was given.
        EXPECT_EQ(ExtensionDocumento(QString::fromUtf8(nombre)), QString::fromLatin1(extension)) << nombre;
        EXPECT_EQ(FicheroDocumentoLocal(u"/copias/guid"_s, QString::fromUtf8(nombre)), u"/copias/guid"_s + QString::fromLatin1(extension))
            << nombre;
    }

    // Braces are stripped and the case of the letters is kept. The text has to be a GUID from
    // start to end: something after the closing brace, or even a final line break, makes the
    // result empty, and callers read empty as "no usable name".
    const std::pair<const char*, const char*> guids[] = {
        {"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}", "6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8"},
        {"6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8", "6f1c2a3b-4d5e-4f60-8172-93a4b5c6d7e8"},
        {"../../../fuera", ""},
        {"{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}/..", ""},
        {"6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8\n", ""},
        {"", ""},
    };
    for (const auto& [guid, nombre] : guids)
        EXPECT_EQ(PaginaDocumentos::NombreLocal(QString::fromLatin1(guid)), QString::fromLatin1(nombre)) << guid;

    // Upper case counts the same as lower case. An empty extension is not a document type, so a
    // file whose extension was dropped by the rule above falls on the side that needs a
    // confirmation.
    for (const char* tipo : {".pdf", ".PDF", ".jpg", ".png", ".docx", ".xlsx", ".odt", ".txt", ".zip"})
        EXPECT_TRUE(PaginaDocumentos::TipoDocumento(QString::fromLatin1(tipo))) << tipo;
    for (const char* tipo : {".desktop", ".sh", ".exe", ".jar", ".html", ".svg", ""})
        EXPECT_FALSE(PaginaDocumentos::TipoDocumento(QString::fromLatin1(tipo))) << tipo;
}

// Follows one attachment through an open edit: a pending row, a local copy under today's folder,
// then an opening from that copy. The call log is emptied once and must still be empty at the end,
// which shows that neither step went to the server.
TEST(PaginaDocumentos, ADocumentAttachedWhileEditingIsOnlyCopiedLocallyAndOpensFromThatCopy)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    ASSERT_TRUE(f.edita(form)) << f.respuestas.boxTexts().join(u'|').toStdString();
    ASSERT_TRUE(form.Boton(u"tbtnNuevoDoc"_s)->isEnabled());
    // Taken as a baseline so that the checks count only what this test adds, whatever the seed
    // holds.
    const int filas = f.documentos().recordCount();

    const QByteArray contenido = "%PDF-1.4 informe de prueba";
    const QString elegido = f.fichero(u"informe-final.pdf"_s, contenido);
    // Opening the shipment and starting the edit may have called the server; the log is emptied
    // here so that those calls don't count.
    f.s.server->clearCallLog();
    f.adjunta(form, elegido);
    ASSERT_EQ(f.documentos().recordCount(), filas + 1);
    MemTable& doc = f.documentos();
    EXPECT_EQ(doc.value(u"V_NOM_FIC"_s).toString(), u"informe-final.pdf"_s);
    // Ids below 1 mark rows the server has not numbered yet. Once saved, a document carries a
    // positive id.
    EXPECT_LT(doc.value(u"I_ID"_s).toInt(), 1);
    EXPECT_EQ(doc.value(u"I_ID_ENV_DES"_s).toInt(), 0);
    // The upload time stays empty until the save, so the folder of the copy can't come from the
    // row and follows the current date instead.
    EXPECT_TRUE(doc.value(u"D_FEC_HORA_ALTA"_s).isEmpty());
    const QString guid = PaginaDocumentos::NombreLocal(doc.value(u"U_GUID_DOC"_s).toString());
    ASSERT_FALSE(guid.isEmpty());
    const QString local = f.copia(QDate::currentDate(), guid);
    EXPECT_TRUE(local.startsWith(f.base() + u'/'));
    // Remembered without the extension: the entry ends in the GUID while the file beside it on
    // disk ends in ".pdf".
    EXPECT_EQ(form.Documentos().DocumentosTemporales(), QStringList{local});
    QFile copia(local + u".pdf"_s);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), contenido);
    EXPECT_TRUE(f.metodos().isEmpty()) << "it waits for the save: " << f.metodos().join(u',').toStdString();
    EXPECT_TRUE(doc.hasChanges());

    // PATH is replaced by the folder of the recording program alone, so a lookup of xdg-open can
    // find nothing but that program. The opener runs as a process of its own, hence the wait for
    // its arguments, which arrive one per line.
    RecordingProgram xdgOpen(f.programas, u"xdg-open"_s);
    ScopedEnv path("PATH", xdgOpen.folder());
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerDoc"_s));
    EXPECT_EQ(xdgOpen.waitForArguments(), local + u".pdf\n"_s);
    EXPECT_TRUE(f.metodos().isEmpty()) << "opened from the local copy, not downloaded";
    EXPECT_TRUE(f.respuestas.boxTexts().isEmpty()) << f.respuestas.boxTexts().join(u'|').toStdString();

    // An empty path stands for closing the file dialog without choosing.
    f.adjunta(form, QString());
    EXPECT_EQ(f.documentos().recordCount(), filas + 1) << "a cancelled choice attaches nothing";
}

TEST(PaginaDocumentos, AFileOfAnUnusualTypeOpensOnlyWhenTheUserSaysSo)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    ASSERT_TRUE(f.edita(form));
    // The attached row becomes the current one, so the next line can read its GUID without
    // locating it.
    f.adjunta(form, f.fichero(u"x.desktop"_s, "[Desktop Entry]\nExec=sh -c 'id'\n"));
    const QString local =
        f.copia(QDate::currentDate(), PaginaDocumentos::NombreLocal(f.documentos().value(u"U_GUID_DOC"_s).toString()));
    ASSERT_TRUE(QFileInfo::exists(local + u".desktop"_s));
    {
        // Without an opener on PATH an attempt to open would say so in a box of its own.
        ScopedEnv path("PATH", f.sinProgramas());
        f.respuestas.queueButton(QMessageBox::No);
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerDoc"_s));
        // Comparing the whole list matters: an attempt to open after the "No" would add a second
        // box about the missing opener and break the equality.
        EXPECT_EQ(f.respuestas.boxTexts(),
                  QStringList{u"Confirmación|El documento «x.desktop» no es de un tipo de documento habitual y al abrirlo podría "
                              "ejecutarse un programa. ¿Desea abrirlo?"_s});
    }
    RecordingProgram xdgOpen(f.programas, u"xdg-open"_s);
    ScopedEnv path("PATH", xdgOpen.folder());
    f.respuestas.queueButton(QMessageBox::Yes);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerDoc"_s));
    EXPECT_EQ(xdgOpen.waitForArguments(), local + u".desktop\n"_s);
    // The box log keeps growing through the test, so two means one question per press: the earlier
    // "No" was not remembered, and neither was the "Yes" skipped.
    EXPECT_EQ(f.respuestas.boxTexts().size(), 2);
}

// Presses delete twice on the same stored document, first refused and then confirmed. Confirming
// takes the row out of the table but only notes the document in DocumentosBorrados, and the server
// hears nothing until the edit is saved.
TEST(PaginaDocumentos, ASavedDocumentRemovedWhileEditingWaitsForTheSave)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    ASSERT_TRUE(f.edita(form));
    ASSERT_TRUE(form.Boton(u"tbtnBorrarDoc"_s)->isEnabled());
    const int filas = f.documentos().recordCount();
    ASSERT_TRUE(f.enDocumento(1));
    f.s.server->clearCallLog();
    f.respuestas.queueButton(QMessageBox::No);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarDoc"_s));
    EXPECT_EQ(f.documentos().recordCount(), filas);
    f.respuestas.queueButton(QMessageBox::Yes);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarDoc"_s));
    // Index 1 is the second box, the one answered "Yes". value() gives an empty text when there is
    // no such box, so a missing question fails the check instead of reading past the end.
    EXPECT_EQ(f.respuestas.boxTexts().value(1), u"Confirmación|¿Desea eliminar el registro activo?"_s);
    EXPECT_EQ(f.documentos().recordCount(), filas - 1);
    ASSERT_EQ(form.Documentos().DocumentosBorrados().size(), 1);
    // The stored GUID is 38 characters long with its braces; mid(1, 36) leaves the bare name, the
    // form in which the removal is noted.
    EXPECT_EQ(form.Documentos().DocumentosBorrados()[0].strGuidDoc, documentosEnvioGuid.mid(1, 36));
    // Worked out from the row's upload time: 2024-03-06 gives year 2024 and then month and day
    // 0306. The noted folder uses backslashes and ends in one, while the server's disk layout in
    // these tests has the same parts with "/".
    EXPECT_EQ(form.Documentos().DocumentosBorrados()[0].strDirDocServ, u"2024\\0306\\"_s);
    EXPECT_TRUE(f.metodos().isEmpty()) << f.metodos().join(u',').toStdString();
}

// Opens the same stored document twice, with the server's file changed in between. The second pass
// would show the first content if the page reused the local copy.
TEST(PaginaDocumentos, ASavedDocumentIsDownloadedAgainEachTimeItIsOpened)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    const QString guid = PaginaDocumentos::NombreLocal(documentosEnvioGuid);
    // The server keeps the file without an extension, under the year and the month-day of the
    // row's upload time.
    const QString almacenado = f.s.server->filesRoot() + u"/ENVDOC/2024/0306/"_s + guid;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(almacenado).absolutePath()));
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    ASSERT_TRUE(f.enDocumento(1));
    // For a saved document the local folder follows its upload date, not the day on which it is
    // opened.
    const QString local = f.copia(QDate(2024, 3, 6), guid);
    for (const QByteArray& contenido : {QByteArray("%PDF-1.4 primera"), QByteArray("%PDF-1.4 segunda versión")}) {
        SCOPED_TRACE(contenido.constData());
        QFile servidor(almacenado);
        ASSERT_TRUE(servidor.open(QIODevice::WriteOnly | QIODevice::Truncate));
        servidor.write(contenido);
        // Closed before the command runs, so that the buffered content is on disk when the server
        // reads it.
        servidor.close();
        // A new folder in each pass keeps the arguments recorded in the first one from satisfying
        // the wait of the second.
        testsupport::TempDir programa;
        RecordingProgram xdgOpen(programa, u"xdg-open"_s);
        ScopedEnv path("PATH", xdgOpen.folder());
        f.s.server->clearCallLog();
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerDoc"_s));
        EXPECT_EQ(f.metodos().count(u"DescargaEnvDoc"_s), 1);
        EXPECT_EQ(xdgOpen.waitForArguments(), local + u".pdf\n"_s);
        QFile copia(local + u".pdf"_s);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), contenido);
    }
    // Two openings leave the same path twice: the list of remembered copies does not weed out
    // duplicates.
    EXPECT_EQ(form.Documentos().DocumentosTemporales(), (QStringList{local, local}));
    EXPECT_TRUE(f.respuestas.boxTexts().isEmpty()) << f.respuestas.boxTexts().join(u'|').toStdString();
}

// Two ways of failing, told apart by the call log. With a name that is no GUID the page stops
// silently before asking the server; with a good name and no stored file it asks once and reports
// the error.
TEST(PaginaDocumentos, ASavedDocumentThatCannotBeFetchedOpensNothing)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    // Without an opener on PATH an attempt to open would say so in a box of its own.
    ScopedEnv path("PATH", f.sinProgramas());
    {
        SCOPED_TRACE("saved under a name that is no GUID: not even asked for");
        ASSERT_TRUE(f.ve(form, 2));
        EXPECT_TRUE(f.metodos().isEmpty()) << f.metodos().join(u',').toStdString();
        EXPECT_TRUE(f.respuestas.boxTexts().isEmpty()) << f.respuestas.boxTexts().join(u'|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(DirectorioAplicacion()).filePath(u"fuera.pdf"_s)));
    }
    {
        SCOPED_TRACE("no file stored for it: the download fails");
        ASSERT_TRUE(f.ve(form, 1));
        EXPECT_EQ(f.metodos().count(u"DescargaEnvDoc"_s), 1);
        // The box log was still empty after the first case, so this one box belongs to the failed
        // download.
        EXPECT_EQ(f.respuestas.boxTexts(), QStringList{u"Información|Se produjo un error al descargar el documento"_s});
    }
    // A failed download leaves no trace: no remembered path, and not even the documents folder.
    EXPECT_TRUE(form.Documentos().DocumentosTemporales().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(f.base()));
}

// Both files get the same content, so the decision to ask rests on the saved name alone. Document
// 3 ends in ".desktop" and asks. Document 4 is called "../../../../fuera.pdf", yet only its ".pdf"
// is used, put after the GUID, so it opens without a question.
TEST(PaginaDocumentos, ADownloadedDocumentOfAnUnusualTypeOrNameAsksFirstAndStaysInTheDocumentsFolder)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    struct Caso {
        int id;
        const char* guid;
        const char* extension;
        bool pregunta;
    };
    // The order counts: the check for a single box further down relies on document 3 being opened
    // first, while the box log is still empty.
    const Caso casos[] = {{3, "0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9", ".desktop", true},
                          {4, "1B2C3D4E-5F60-4172-8384-A5B6C7D8E9F0", ".pdf", false}};
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        const QString guid = QString::fromLatin1(c.guid);
        const QString almacenado = f.s.server->filesRoot() + u"/ENVDOC/2024/0306/"_s + guid;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(almacenado).absolutePath()));
        QFile servidor(almacenado);
        ASSERT_TRUE(servidor.open(QIODevice::WriteOnly));
        servidor.write("[Desktop Entry]\nExec=sh -c 'id'\n");
        servidor.close();
        ASSERT_TRUE(f.enDocumento(c.id));
        const QString local = f.copia(QDate(2024, 3, 6), guid) + QString::fromLatin1(c.extension);
        if (c.pregunta) {
            // This PATH lasts only for the refused attempt; the press after the block runs with
            // the recording program instead.
            ScopedEnv path("PATH", f.sinProgramas());
            f.s.server->clearCallLog();
            f.respuestas.queueButton(QMessageBox::No);
            EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerDoc"_s));
            EXPECT_EQ(f.respuestas.boxTexts().size(), 1);
            EXPECT_TRUE(f.respuestas.boxTexts().value(0).startsWith(u"Confirmación|El documento «x.desktop»"_s));
            EXPECT_FALSE(f.metodos().contains(u"DescargaEnvDoc"_s)) << "asked before anything is fetched";
            EXPECT_FALSE(QFileInfo::exists(local));
            // Answers the question of the press below, which both cases share. For document 4 no
            // answer is queued, as no box is expected.
            f.respuestas.queueButton(QMessageBox::Yes);
        }
        testsupport::TempDir programa;
        RecordingProgram xdgOpen(programa, u"xdg-open"_s);
        ScopedEnv path("PATH", xdgOpen.folder());
        EXPECT_TRUE(form.Comandos().pulsa(u"tbtnVerDoc"_s));
        EXPECT_EQ(xdgOpen.waitForArguments(), local + u'\n');
        EXPECT_TRUE(QFileInfo::exists(local));
    }
    // Nothing was written beside or above the documents folder.
    QStringList fuera;
    // Walks the whole application folder, leaving out the documents folder and paths that contain
    // "servidor". Four steps up from a year and day folder under data/EnvDocTemp is the
    // application folder itself, where a name taken literally would have put "fuera.pdf".
    QDirIterator it(DirectorioAplicacion(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        if (!fichero.startsWith(f.base() + u'/') && !fichero.contains(u"servidor"_s))
            fuera.append(fichero);
    }
    // Only paths containing "fuera" count, so other files the application writes for its own use
    // do not disturb the check.
    EXPECT_EQ(fuera.filter(u"fuera"_s), QStringList());
}

// The counterpart of the editing tests: with no edit open, attaching sends both the record and the
// file straight away, and removing takes the stored file off the server with nothing left pending.
TEST(PaginaDocumentos, OutsideAnEditAnAttachedOrRemovedDocumentReachesTheServerAtOnce)
{
    DocumentosEnvioFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    LocalizadorServidor(*f.s.server);
    SesionActiva.ClaveUsuario = u"demo"_s;
    TfEnvios& form = EnviosRegistrados::abre(u"0000001003"_s);
    // A disabled save button is the sign that no edit is open, the condition this whole test rests
    // on.
    ASSERT_FALSE(form.Boton(u"tbtnGrabarEnvio"_s)->isEnabled());
    const QByteArray contenido = "%PDF-1.4 acuse de recibo";
    f.s.server->clearCallLog();
    f.adjunta(form, f.fichero(u"acuse.pdf"_s, contenido));
    EXPECT_TRUE(f.metodos().contains(u"GrabaEnvDoc"_s)) << f.metodos().join(u',').toStdString();
    EXPECT_TRUE(f.metodos().contains(u"TransfiereFraccionDocumento"_s));
    MemTable& doc = f.documentos();
    // Located by name because the id changes when the server assigns its own, and the checks below
    // and the later removal need the cursor on this row.
    ASSERT_TRUE(doc.locate(u"V_NOM_FIC"_s, {core::Variant(u"acuse.pdf"_s)}));
    EXPECT_GT(doc.value(u"I_ID"_s).toInt(), 0) << "saved with the server's id";
    // On the server's disk the file is named by the GUID in upper case without braces. NombreLocal
    // keeps the case it is given, so it is raised here to match on a case-sensitive file system.
    const QString guid = PaginaDocumentos::NombreLocal(doc.value(u"U_GUID_DOC"_s).toString()).toUpper();
    QFile guardado(f.s.server->filesRoot() + u"/ENVDOC/"_s + QDate::currentDate().toString(u"yyyy/MMdd/"_s) + guid);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), contenido);
    // Closed before the removal; the later exists() asks the disk again by name.
    guardado.close();

    f.s.server->clearCallLog();
    f.respuestas.queueButton(QMessageBox::Yes);
    EXPECT_TRUE(form.Comandos().pulsa(u"tbtnBorrarDoc"_s));
    // Removal goes through the same server method as saving, so the name alone does not tell them
    // apart; the vanished file on the next line does.
    EXPECT_EQ(f.metodos().filter(u"EnvDoc"_s), QStringList{u"GrabaEnvDoc"_s}) << "the removal goes at once";
    EXPECT_FALSE(guardado.exists());
    EXPECT_TRUE(form.Documentos().DocumentosBorrados().isEmpty());
}

namespace {

// The documents page alone on a fake context: the shown shipment charged by 000001 and bound for
// 000002, its documents, states and general variables on local tables.
struct PaginaDocumentosSola : ContextoPaginaSola {
    PaginaDocumentosSola()
    {
        // The rest of the setup follows the creation of the page: session, general variables and
        // an empty document table. Tests may therefore override the session afterwards, and must
        // do so after construction or these values win.
        muestraEnvio({u"V_COD_AGE_DES"_s}, {u"000002"_s});
        pagina = crea<PaginaDocumentos>();
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = u"1"_s;
        // These two variables give the state codes that count as delivered, ENT and ERP; the cases
        // below use them as the last state.
        DataModules::openLocal(dm.consultas.tbConsVarGen, {{{u"V_NOM"_s, u"EstEntregado"_s}, {u"V_VALOR"_s, u"ENT"_s}},
                                                           {{u"V_NOM"_s, u"EstEntrRep"_s}, {u"V_VALOR"_s, u"ERP"_s}}});
        DataModules::openLocal(documentos());
    }

    MemTable& documentos() { return dm.mantenimientos.tbEnvDoc; }
    bool habilitado(const char16_t* boton) const { return pagina->Boton(QString::fromUtf16(boton))->isEnabled(); }
    // The shipment's states, the last one marked.
    void estados(const QStringList& tipos, int ultimo)
    {
        QList<dataset::FieldValues> filas;
        // Ids start at 1 while ultimo counts from 0, so ultimo 1 marks the row with id 2. With -1
        // no row is marked.
        for (int i = 0; i < tipos.size(); ++i)
            filas.append({{u"I_ID"_s, i + 1}, {u"V_COD_TIPO_EST"_s, tipos[i]}, {u"B_ULT"_s, i == ultimo}});
        DataModules::openLocal(dm.mantenimientos.tbEnvEstados, filas);
    }
    // The before-delete handler as the form chains it.
    void conGancho()
    {
        // The handler runs while the row is still there to be read. It holds a plain pointer to
        // the page, so the page has to outlive its use by the table.
        documentos().setBeforeDelete([p = pagina](MemTable& t) { p->EnvDocBeforeDelete(t); });
    }

    PaginaDocumentos* pagina = nullptr;
};

// A stored document and one not yet saved.
dataset::FieldValues paginaDocumentosFila(int id, int destino, const char* guid, const core::Variant& alta)
{
    // The file name follows the id: 5 gives "doc5.pdf" and -1 gives "doc-1.pdf". For a row not yet
    // saved, alta is passed as an empty variant.
    return {{u"V_COD_AGE_CARGO"_s, u"000001"_s}, {u"V_COD_AGE_ORI"_s, u"000002"_s}, {u"V_ALBARAN"_s, u"0000000007"_s},
            {u"I_ID"_s, id},
            {u"I_ID_ENV_DES"_s, destino},
            {u"U_GUID_DOC"_s, QString::fromLatin1(guid)},
            {u"V_NOM_FIC"_s, u"doc%1.pdf"_s.arg(id)},
            {u"D_FEC_HORA_ALTA"_s, alta}};
}

} // namespace

TEST(PaginaDocumentos, NewAndDeleteFollowTheChargeBranchTheUserTypeTheCancelledModeAndTheLastStateWithoutTheForm)
{
    // The shipment is charged by 000001. A user of that branch may add and delete, and type 3 may
    // do so from another branch, but a cancelled or delivered shipment stops type 3 too. Only the
    // state marked last counts: {ENT, INC} with ultimo 1 marks INC and leaves the buttons on,
    // while {ADM, ENT} marks ENT and turns them off.
    const struct {
        const char* what;
        bool envio;
        const char16_t *agencia, *tipoUsuario;
        bool anulado;
        QStringList estados;
        int ultimo;
        bool habilitado;
    } casos[] = {
        {"no shipment", false, u"000001", u"3", false, {}, -1, false},
        {"the charge branch's user, no state", true, u"000001", u"1", false, {}, -1, true},
        {"another branch's user", true, u"000002", u"1", false, {}, -1, false},
        {"another branch's user of type 3", true, u"000002", u"3", false, {}, -1, true},
        {"a cancelled shipment", true, u"000001", u"3", true, {}, -1, false},
        {"delivered last", true, u"000001", u"1", false, {u"ADM"_s, u"ENT"_s}, 1, false},
        {"delivered by the courier last", true, u"000001", u"3", false, {u"ADM"_s, u"ERP"_s}, 1, false},
        {"delivered, then another state", true, u"000001", u"1", false, {u"ENT"_s, u"INC"_s}, 1, true},
        {"no state marked last", true, u"000001", u"1", false, {u"ENT"_s}, -1, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        // Built anew for each case and before the session is filled, since its constructor writes
        // the user type itself.
        PaginaDocumentosSola p;
        // A closed shipments table is how "no shipment" looks to the page.
        if (!c.envio)
            p.dm.mantenimientos.tbEnvios.close();
        SesionActiva.CodAgencia = QString::fromUtf16(c.agencia);
        SesionActiva.TipoUsuario = QString::fromUtf16(c.tipoUsuario);
        p.estados(c.estados, c.ultimo);
        // Starts on the first state, so that finding the cursor on the last one afterwards shows
        // that the page moved it.
        p.dm.mantenimientos.tbEnvEstados.first();
        p.envio.setAnulado(c.anulado);
        p.pagina->MarcaAnulado(c.anulado);
        EXPECT_EQ(p.habilitado(PaginaDocumentos::Nuevo), c.habilitado);
        EXPECT_EQ(p.habilitado(PaginaDocumentos::Borrar), c.habilitado);
        EXPECT_TRUE(p.habilitado(PaginaDocumentos::Ver)) << "not the rule's";
        if (c.envio && c.ultimo > 0) {
            // recNo counts from 1: ultimo 1 means record 2.
            EXPECT_EQ(p.dm.mantenimientos.tbEnvEstados.recNo(), c.ultimo + 1) << "the states are left on the last one";
        }
    }
}

TEST(PaginaDocumentos, TheTabIsThereForABranchLoginWhenTheDestinationBranchHandlesDocuments)
{
    // Three conditions must hold together: a branch login, an open shipment, and its destination
    // branch, 000002 here, listed among those that handle documents. Each failing case breaks one
    // of them.
    const struct {
        const char* what;
        quint8 login;
        bool envio;
        const char16_t* ageDoc;
        bool visible;
    } casos[] = {
        {"the destination branch handles documents", LoginKind::Branch, true, u"000002", true},
        {"another branch does", LoginKind::Branch, true, u"000003", false},
        {"a customer login", LoginKind::Customer, true, u"000002", false},
        {"no shipment", LoginKind::Branch, false, u"000002", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        PaginaDocumentosSola p;
        SesionActiva.TipoLogin = c.login;
        DataModules::openLocal(p.dm.consultas.tbConsVarGenAgeDesDoc, {{{u"V_COD_AGE"_s, QString::fromUtf16(c.ageDoc)}}});
        if (!c.envio)
            p.dm.mantenimientos.tbEnvios.close();
        // Preset to the opposite of the expected result, so a call that changed nothing would fail
        // in every case.
        p.pagina->setVisibleEnPaginas(!c.visible);
        p.pagina->ConfiguraTabDocumentos();
        EXPECT_EQ(p.pagina->PestanaDocumentosVisible(), c.visible);
    }
}

TEST(PaginaDocumentos, TheGridShowsTheDocumentsOfTheDestinationShownAlone)
{
    PaginaDocumentosSola p;
    DataModules::openLocal(p.documentos(), {paginaDocumentosFila(1, 0, "", {}), paginaDocumentosFila(2, 3, "", {}),
                                            paginaDocumentosFila(3, 0, "", {}), paginaDocumentosFila(4, 5, "", {})});
    // The filters are applied one after another on the same page, so a new one has to replace the
    // previous one. If they added up, asking for 3 after 0 would show nothing instead of document
    // 2. Destination 7 has no documents and gives an empty list, not the full one.
    for (const auto& [destino, ids] : {std::pair{0, QList<int>{1, 3}}, std::pair{3, QList<int>{2}}, std::pair{7, QList<int>{}}}) {
        SCOPED_TRACE(destino);
        p.pagina->FiltraDocumentosDestino(destino);
        QList<int> vistos;
        for (p.documentos().first(); !p.documentos().eof(); p.documentos().next())
            vistos.append(p.documentos().value(u"I_ID"_s).toInt());
        EXPECT_EQ(vistos, ids);
    }
}

// Removes a stored row (id 5) and an unsaved one (id -1), both of destination 2. Only the first
// must be kept for the save, with the data needed to find its file on the server; the list is then
// cleared by destination.
TEST(PaginaDocumentos, RemovingAStoredDocumentKeepsItForTheSaveAndANewOneIsOnlyDropped)
{
    PaginaDocumentosSola p;
    DialogAnswerer respuestas;
    // Being edited: nothing goes to the server before the save.
    p.envio.setEditando(true);
    const core::DateTime alta = core::DateTime::fromQDateTime(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    DataModules::openLocal(p.documentos(), {paginaDocumentosFila(5, 2, "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}", alta),
                                            paginaDocumentosFila(-1, 2, "{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}", {})});
    // The page alone has no form around it to chain the handler, so the test does it before the
    // first deletion.
    p.conGancho();
    // The edit flag was set directly on the context, so the page is asked to work out its buttons
    // again before one of them is pressed.
    p.pagina->HabilitaBotones();
    ASSERT_TRUE(p.habilitado(PaginaDocumentos::Borrar));
    const QString borrar = QString::fromUtf16(PaginaDocumentos::Borrar);

    respuestas.queueButton(QMessageBox::No);
    ASSERT_TRUE(p.documentos().locate(u"I_ID"_s, {core::Variant(5)}));
    EXPECT_TRUE(p.comandos.pulsa(borrar));
    EXPECT_EQ(p.documentos().recordCount(), 2) << "No removes nothing";
    EXPECT_TRUE(p.pagina->DocumentosBorrados().isEmpty());

    for (const int id : {-1, 5}) {
        respuestas.queueButton(QMessageBox::Yes);
        ASSERT_TRUE(p.documentos().locate(u"I_ID"_s, {core::Variant(id)}));
        EXPECT_TRUE(p.comandos.pulsa(borrar));
    }
    EXPECT_TRUE(p.documentos().isEmpty());
    ASSERT_EQ(p.pagina->DocumentosBorrados().size(), 1) << "the new document was never on the server";
    const EnvDocStruct& d = p.pagina->DocumentosBorrados().first();
    EXPECT_EQ(d.intId, 5);
    EXPECT_EQ(d.intIdEnvDes, 2);
    EXPECT_EQ(d.strGuidDoc, u"6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8"_s);
    EXPECT_EQ(d.strDirDocServ, u"2024\\0306\\"_s);
    // One refusal and two confirmations: the unsaved document is asked about as well, although it
    // leaves nothing to send.
    EXPECT_EQ(respuestas.boxTexts().size(), 3);

    p.pagina->OlvidaDocumentosBorrados(0);
    EXPECT_EQ(p.pagina->DocumentosBorrados().size(), 1) << "another destination's removal stays";
    p.pagina->OlvidaDocumentosBorrados(2);
    EXPECT_TRUE(p.pagina->DocumentosBorrados().isEmpty());
}

TEST(PaginaDocumentos, ADocumentAttachedWhileEditingIsCopiedForTheDestinationShownAndOpensFromThatCopy)
{
    // The destinations table holds row 4 in both passes. With several destinations the new
    // document takes that id; with one it gets 0, which shows that the table is ignored in that
    // mode.
    for (const bool multiples : {false, true}) {
        SCOPED_TRACE(multiples);
        PaginaDocumentosSola p;
        testsupport::TempDir trabajo;
        // Local copies go below the application folder, so it is pointed at a temporary one before
        // the attachment is made.
        setDirectorioAplicacion(trabajo.path());
        DialogAnswerer respuestas;
        p.envio.setEditando(true);
        p.envio.setDestinosMultiples(multiples);
        DataModules::openLocal(p.dm.mantenimientos.tbEnvDestinos, {{{u"I_ID"_s, 4}}});
        p.pagina->HabilitaBotones();
        // The source lies in the same temporary tree but outside the documents folder, so finding
        // the file there proves that a copy was made.
        const QString elegido = trabajo.write(u"origen/informe.pdf"_s, "%PDF-1.4 informe");
        respuestas.queueFile(elegido);
        EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaDocumentos::Nuevo)));

        MemTable& doc = p.documentos();
        ASSERT_EQ(doc.recordCount(), 1);
        EXPECT_EQ(doc.value(u"I_ID_ENV_DES"_s).toInt(), multiples ? 4 : 0);
        EXPECT_LT(doc.value(u"I_ID"_s).toInt(), 0);
        EXPECT_TRUE(doc.hasChanges()) << "it waits for the save";
        const QString guid = PaginaDocumentos::NombreLocal(doc.value(u"U_GUID_DOC"_s).toString());
        ASSERT_FALSE(guid.isEmpty());
        const QString local = QDir(CarpetaDocumentosLocal(trabajo.path(), QDate::currentDate())).filePath(guid);
        EXPECT_EQ(p.pagina->DocumentosTemporales(), QStringList{local});
        QFile copia(local + u".pdf"_s);
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), QByteArray("%PDF-1.4 informe"));

        testsupport::TempDir programas;
        RecordingProgram xdgOpen(programas, u"xdg-open"_s);
        ScopedEnv path("PATH", xdgOpen.folder());
        EXPECT_TRUE(p.comandos.pulsa(QString::fromUtf16(PaginaDocumentos::Ver)));
        EXPECT_EQ(xdgOpen.waitForArguments(), local + u".pdf\n"_s);
        EXPECT_TRUE(respuestas.boxTexts().isEmpty()) << respuestas.boxTexts().join(u'|').toStdString();
    }
}

// Remembers paths inside and outside the documents folder and clears them all. Only files inside
// may go, along with day folders left empty; the list itself is untouched until it is told to
// forget.
TEST(PaginaDocumentos, ClearingTheLocalCopiesNeverLeavesTheDocumentsFolder)
{
    PaginaDocumentosSola p;
    testsupport::TempDir raiz;
    // One level below the temporary root, which leaves room for files beside the application
    // folder ("ajena") that can be checked as well.
    const QString trabajo = raiz.file(u"trabajo"_s);
    setDirectorioAplicacion(trabajo);
    const QDir base(trabajo + u"/data/EnvDocTemp"_s);
    const QString guid = u"0f8fad5b-d9cb-469f-a165-70867728950e"_s;
    // Copies of two days, the second day holding a subfolder, and files outside the documents
    // folder that remembered entries name: beside it, above it by "..", and in a folder whose
    // name only begins like it.
    const QStringList dentro{base.filePath(u"2026/1217/"_s + guid), base.filePath(u"2026/1218/"_s + guid)};
    const QStringList fuera{raiz.file(u"ajena/2026/1217/"_s + guid), trabajo + u"/data/EnvDocTempOtra/2026/1217/"_s + guid,
                            trabajo + u"/data/otra/1217/"_s + guid};
    // The files carry ".pdf" while the entries remembered below do not, as with real copies, so
    // clearing has to find the file from its name without extension.
    for (const QString& f : dentro + fuera)
        raiz.write(QDir(raiz.path()).relativeFilePath(f + u".pdf"_s), "x");
    ASSERT_TRUE(QDir().mkpath(base.filePath(u"2026/1218/sub"_s)));
    for (const QString& f : dentro + fuera)
        p.pagina->AnadeDocumentoTemporal(f);
    // Begins with the documents folder as text, but the three ".." climb from 1217 through 2026
    // and EnvDocTemp to data, and it ends at data/otra/1217, the third outside file. It must be
    // resolved before it is compared. EnvDocTempOtra needs the folder's name compared as a whole,
    // not as a prefix.
    p.pagina->AnadeDocumentoTemporal(base.filePath(u"2026/1217/../../../otra/1217/"_s + guid));

    p.pagina->BorraDocumentosTemporales();
    for (const QString& f : dentro)
        EXPECT_FALSE(QFile::exists(f + u".pdf"_s)) << f.toStdString();
    EXPECT_FALSE(base.exists(u"2026/1217"_s)) << "an emptied day folder goes";
    EXPECT_TRUE(base.exists(u"2026/1218/sub"_s)) << "a folder with subfolders stays";
    // The year folder stays because 1218, kept for its subfolder, is still in it.
    EXPECT_TRUE(base.exists(u"2026"_s));
    for (const QString& f : fuera)
        EXPECT_TRUE(QFile::exists(f + u".pdf"_s)) << f.toStdString();
    // Two inside, three outside and the one with "..", six entries in all.
    EXPECT_EQ(p.pagina->DocumentosTemporales().size(), 6) << "the copies stay remembered until the form forgets them";
    p.pagina->OlvidaDocumentosTemporales();
    EXPECT_TRUE(p.pagina->DocumentosTemporales().isEmpty());
}
