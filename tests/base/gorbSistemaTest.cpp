/*
 * Exercises the free functions for folders, files, registry values, system facts, message boxes
 * and opening files or web addresses. The surroundings are replaced one test at a time: a
 * temporary folder for files, environment variables for the registry store and the program search
 * path, and a small recording program in place of the desktop's opener. Message boxes block their
 * caller, so a timer that presses a button is started before the call under test and copies what
 * the box showed into a struct for later checks. The chosen working folder outlives a call, so the
 * test that changes it resets it on leaving.
 */
#include "base/gorbSistema.h"

#include "platform/reporting/InstalledPrinters.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using testsupport::RecordingProgram;
using testsupport::ScopedEnv;
using testsupport::TempDir;

namespace {

// Plain copies taken while the box is on screen, so the checks that run after the modal call has
// returned need no pointer to the box.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    // Stays NoButton when the box has no default button.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Stays 0 if the label is not found. It is compared with other measured heights and not with a
    // fixed number, since it depends on the font.
    int textHeight = 0; // of the label that shows the text
};

// Presses a button of the next modal message box as soon as it shows, noting what it showed.
void pressWhenShown(QMessageBox::StandardButton button, SeenBox* seen)
{
    // The timer belongs to the application and outlives this function, so seen must stay alive
    // until a box has appeared and been answered.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, button, seen] {
        // A tick that finds no modal message box returns and leaves the timer running for another
        // try.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped first so that no later tick presses a second box. Deletion is deferred because
        // this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        // The order of buttons() is not the order in which a caller asked for them, so a test that
        // compares whole lists has to sort them first.
        for (QAbstractButton* b : box->buttons())
            seen->buttons.append(box->standardButton(b));
        if (box->defaultButton())
            seen->defaultButton = box->standardButton(box->defaultButton());
        // This is the object name Qt itself gives to the text label. The size hint grows with the
        // number of lines, which lets a test see whether a line break was really laid out.
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen->textHeight = label->sizeHint().height();
        // Must come last: the click ends the modal loop and lets the blocked call return. The
        // button has to be one the box offers, as button() gives null for others.
        box->button(button)->click();
    });
    // A zero interval fires once the event loop runs, and here that is the loop of the modal box.
    // The caller therefore calls this first and then the function that blocks.
    timer->start(0);
}

// Puts the working folder back to the program's own when the test's scope ends, even after a
// failed check, because the setting is shared by the whole process.
class WorkingFolder {
public:
    WorkingFolder() = default;
    ~WorkingFolder() { setDirectorioAplicacion(QString()); }
};

} // namespace

TEST(gorbSistema, IncluyeBarraAppendsExactlyOneSeparator)
{
    // An empty text becomes a lone slash. Separators already at the end are not reduced, so
    // "a/b//" keeps both, and a path with backslashes still gets a forward slash.
    const std::pair<const char*, const char*> cases[] = {
        {"", "/"}, {"/", "/"}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"datos", "datos/"}, {"a/b//", "a/b//"}, {"C:\\x", "C:\\x/"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(IncluyeBarra(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
    const std::pair<const char*, const char*> urls[] = {
        {"", "/"}, {"https://velda.example.net", "https://velda.example.net/"}, {"https://velda.example.net/", "https://velda.example.net/"},
    };
    for (const auto& [in, out] : urls) {
        SCOPED_TRACE(in);
        EXPECT_EQ(IncluyeBarraURL(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

TEST(gorbSistema, TheWorkingFolderIsTheChosenOneOrTheProgramsWithOneTrailingSeparator)
{
    WorkingFolder restore;
    // With no folder chosen yet, the program's folder is the answer, so this check relies on the
    // setting being unset at the start.
    EXPECT_EQ(DirectorioAplicacion(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    setDirectorioAplicacion(QStringLiteral("/srv/velda/"));
    EXPECT_EQ(DirectorioAplicacion(), QStringLiteral("/srv/velda/"));
    setDirectorioAplicacion(QStringLiteral("/srv/velda"));
    EXPECT_EQ(DirectorioAplicacion(), QStringLiteral("/srv/velda/"));
    // A null string withdraws the choice and does not become a folder of its own.
    setDirectorioAplicacion(QString());
    EXPECT_EQ(DirectorioAplicacion(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

TEST(gorbSistema, FileSizesInWholeKilobytes)
{
    TempDir dir;
    // Kilobytes are cut and not rounded: 1023 bytes give 0, 1024 give 1, and 500 * 1024 + 1023
    // bytes still give 500.
    EXPECT_EQ(TamanoFicheroKB(dir.write(QStringLiteral("a"), QByteArray(1023, 'x'))), 0);
    EXPECT_EQ(TamanoFicheroKB(dir.write(QStringLiteral("b"), QByteArray(1024, 'x'))), 1);
    EXPECT_EQ(TamanoFicheroKB(dir.write(QStringLiteral("c"), QByteArray(500 * 1024 + 1023, 'x'))), 500);
    // An empty file is 0, which callers can tell apart from the -1 for a missing file or a folder.
    EXPECT_EQ(TamanoFicheroKB(dir.write(QStringLiteral("d"), QByteArray())), 0);
    EXPECT_EQ(TamanoFicheroKB(dir.file(QStringLiteral("missing"))), -1);
    EXPECT_EQ(TamanoFicheroKB(dir.path()), -1);
}

TEST(gorbSistema, ReadsAWholeFileOrNothing)
{
    TempDir dir;
    // The length is given because the data holds a zero byte, where a plain C string would end
    // after "RIFF". The ten bytes show that reading neither stops at zero nor changes high values.
    const QByteArray bytes("RIFF\0\x01\xFFwav", 10);
    EXPECT_EQ(LeeFichero(dir.write(QStringLiteral("Ok.wav"), bytes)), bytes);
    EXPECT_TRUE(LeeFichero(dir.file(QStringLiteral("missing.wav"))).isEmpty());
    EXPECT_TRUE(LeeFichero(dir.path()).isEmpty());
}

TEST(gorbSistema, BorraDirectorioDeletesTheFilesAndKeepsAFolderWithSubFolders)
{
    TempDir dir;
    dir.write(QStringLiteral("doc/a.pdf"), "a");
    dir.write(QStringLiteral("doc/.oculto"), "b");
    dir.write(QStringLiteral("doc/2024/c.pdf"), "c");
    // Hidden files go too, but the call does not descend: c.pdf in the subfolder survives, and so
    // its parent folders must stay.
    BorraDirectorio(dir.file(QStringLiteral("doc")));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("doc/a.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("doc/.oculto"))));
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("doc/2024/c.pdf"))));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("doc"))).isDir());

    // A folder without subfolders is removed together with its files. That leaves doc empty, so
    // the next call can remove it as well.
    BorraDirectorio(dir.file(QStringLiteral("doc/2024")));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("doc/2024"))));
    BorraDirectorio(dir.file(QStringLiteral("doc")));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("doc"))));
    // A folder that is already gone must be accepted quietly; returning normally is the whole
    // check.
    BorraDirectorio(dir.file(QStringLiteral("doc")));
}

TEST(gorbSistema, CopiaFicheroCreatesTheFoldersAndOverwrites)
{
    TempDir dir;
    const QString source = dir.write(QStringLiteral("origen.pdf"), "nuevo");
    // None of the folders between data and 01 exist yet, so the copy has to create the whole
    // chain.
    const QString target = dir.file(QStringLiteral("data/EnvDocTemp/2024/01/destino.pdf"));
    CopiaFichero(source, target);
    EXPECT_EQ(dir.read(QStringLiteral("data/EnvDocTemp/2024/01/destino.pdf")), QByteArray("nuevo"));

    // The old content is longer than the new on purpose: overwriting without truncating would
    // leave its tail behind and fail the comparison.
    dir.write(QStringLiteral("viejo.pdf"), "un contenido anterior más largo");
    CopiaFichero(source, dir.file(QStringLiteral("viejo.pdf")));
    EXPECT_EQ(dir.read(QStringLiteral("viejo.pdf")), QByteArray("nuevo"));

    // A copy that cannot be made leaves the destination as it was.
    CopiaFichero(dir.file(QStringLiteral("no-existe.pdf")), dir.file(QStringLiteral("viejo.pdf")));
    EXPECT_EQ(dir.read(QStringLiteral("viejo.pdf")), QByteArray("nuevo"));
    // Copying a file onto itself must not empty it, as could happen if the target were opened for
    // writing or deleted before the source was read.
    CopiaFichero(source, source);
    EXPECT_EQ(dir.read(QStringLiteral("origen.pdf")), QByteArray("nuevo"));
    // Exactly these two files may remain at the top level, so a leftover temporary file would show
    // here. The data folder is not listed because the filter takes files only.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("origen.pdf"), QStringLiteral("viejo.pdf")}));
}

TEST(gorbSistema, RegistryValuesAreTextOrIntegerAndEmptyTextOtherwise)
{
    TempDir dir;
    // The registry is read from a text file named by this variable. It holds a text, a number and
    // a binary value, one for each kind of answer.
    ScopedEnv store("VELDA_REGISTRY_FILE",
                    dir.write(QStringLiteral("registry.ini"),
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Velda]\r\nRuta=/opt/velda\r\nPuerto=dword:8099\r\nDatos=hex:00\r\n"));
    const QString key = QStringLiteral("\\SOFTWARE\\Velda");
    EXPECT_EQ(LeeValorRegistro(os::RootKey::LocalMachine, key, QStringLiteral("Ruta")), core::Variant(QStringLiteral("/opt/velda")));
    EXPECT_EQ(LeeValorRegistro(os::RootKey::LocalMachine, key, QStringLiteral("Puerto")), core::Variant(8099));
    // Four ways to find nothing usable: a binary value, an unknown name, an unknown key, and a key
    // present under another root. They share one answer, a variant holding empty text.
    for (const auto& [root, path, name] : {std::tuple{os::RootKey::LocalMachine, key, QStringLiteral("Datos")},
                                           std::tuple{os::RootKey::LocalMachine, key, QStringLiteral("NoExiste")},
                                           std::tuple{os::RootKey::LocalMachine, QStringLiteral("\\SOFTWARE\\NoExiste"), QStringLiteral("Ruta")},
                                           std::tuple{os::RootKey::CurrentUser, key, QStringLiteral("Ruta")}}) {
        SCOPED_TRACE(path.toStdString() + " " + name.toStdString());
        EXPECT_EQ(LeeValorRegistro(root, path, name), core::Variant(QString()));
    }
}

TEST(gorbSistema, TheProgramFilesFolderHoldsTheUpdatersFolderBesideTheClients)
{
    TempDir dir;
    // The named file is not created, so the lookup finds no program folder and the parent of this
    // program's folder is used instead.
    ScopedEnv store("VELDA_REGISTRY_FILE", dir.file(QStringLiteral("none.ini")));
    QDir above(QCoreApplication::applicationDirPath());
    above.cdUp();
    EXPECT_EQ(DirectorioProgramas(), above.absolutePath() + QLatin1Char('/'));

    // Replaces the value set above. The stored path has no separator at the end, but the result
    // has one.
    ScopedEnv stored("VELDA_REGISTRY_FILE",
                     dir.write(QStringLiteral("registry.ini"),
                               "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\nProgramFilesDir=/opt\n"));
    EXPECT_EQ(DirectorioProgramas(), QStringLiteral("/opt/"));
}

TEST(gorbSistema, TheCurrentPrinterIsTheInstalledListsDefault)
{
    // The first installed printer acts as the default, and an empty list gives an empty name
    // instead of an error.
    const struct {
        QStringList installed;
        const char* current;
    } cases[] = {{{QStringLiteral("Oficina"), QStringLiteral("Etiquetas")}, "Oficina"}, {{}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        const reporting::InstalledPrinters::Override printers(c.installed);
        EXPECT_EQ(ImpresoraActual(), QString::fromLatin1(c.current));
    }
}

TEST(gorbSistema, SystemInformation)
{
    // Python works out the same facts independently, one per line: the host name cut to 15
    // characters, its first IPv4 address or an empty line, and the major number of the kernel
    // release, so "6.1.0" gives 6.
    const QList<QByteArray> reference = testsupport::runPython(
        "import os, socket\n"
        "name = socket.gethostname()\n"
        "try:\n"
        "    addr = socket.getaddrinfo(name, None, socket.AF_INET)[0][4][0]\n"
        "except OSError:\n"
        "    addr = ''\n"
        "print(name[:15]); print(addr); print(os.uname().release.split('.')[0])\n").split('\n');
    // Stops the test here because the checks below index the first three lines.
    ASSERT_GE(reference.size(), 3);
    EXPECT_EQ(NombreEquipo(), QString::fromLocal8Bit(reference[0]));
    EXPECT_LE(NombreEquipo().size(), 15);
    EXPECT_EQ(DireccionIPLocal(), QString::fromLatin1(reference[1]));
    EXPECT_EQ(VersionWindows(), reference[2].toInt());
}

TEST(gorbSistema, MuestraMensajeReturnsTheWindowsCodeOfTheButtonPressed)
{
    // Each row gives the Windows-style icon and button set, the button to press, the code expected
    // back, and the Qt icon and buttons that should have been shown.
    const struct {
        int icon;
        int buttons;
        QMessageBox::StandardButton press;
        int result;
        QMessageBox::Icon shownIcon;
        QList<QMessageBox::StandardButton> shownButtons;
    } cases[] = {
        {MB_ICONQUESTION, MB_YESNO, QMessageBox::Yes, IDYES, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No}},
        {MB_ICONQUESTION, MB_YESNO, QMessageBox::No, IDNO, QMessageBox::Question, {QMessageBox::Yes, QMessageBox::No}},
        {MB_ICONWARNING, MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL, QMessageBox::Warning,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
        {MB_ICONINFORMATION, MB_OK, QMessageBox::Ok, IDOK, QMessageBox::Information, {QMessageBox::Ok}},
        {MB_ICONERROR, MB_OKCANCEL, QMessageBox::Ok, IDOK, QMessageBox::Critical, {QMessageBox::Ok, QMessageBox::Cancel}},
        {MB_ICONERROR, MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL, QMessageBox::Critical, {QMessageBox::Ok, QMessageBox::Cancel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        SeenBox seen;
        pressWhenShown(c.press, &seen);
        EXPECT_EQ(MuestraMensaje(QStringLiteral("Confirmación"), QStringLiteral("¿Desea continuar?"), c.icon, c.buttons), c.result);
        EXPECT_EQ(seen.title, QStringLiteral("Confirmación"));
        EXPECT_EQ(seen.icon, c.shownIcon);
        // Sorting by enum value removes the layout order of the platform. The table is written in
        // that same ascending order: Ok before Cancel, and Yes before No before Cancel.
        std::sort(seen.buttons.begin(), seen.buttons.end());
        EXPECT_EQ(seen.buttons, c.shownButtons);
        // The first button of the set is the default, so Enter means Yes or Ok and never Cancel.
        EXPECT_EQ(seen.defaultButton, c.shownButtons.front());
    }
}

TEST(gorbSistema, MuestraMensajeShowsTextAsPlainLines)
{
    SeenBox seen;
    pressWhenShown(QMessageBox::Ok, &seen);
    // Line breaks, an empty line and something that looks like markup must all reach the box's
    // text unchanged.
    const QString text = QStringLiteral("Error del servidor al conectar con la base de datos.\nSe cerrará la aplicación.\n\n<b>x</b>");
    MuestraMensaje(QStringLiteral("Información"), text, MB_ICONINFORMATION, MB_OK);
    EXPECT_EQ(seen.text, text);
    EXPECT_EQ(seen.title, QStringLiteral("Información"));
}

TEST(gorbSistema, MuestraMensajeBreaksTheLineAtALoneCarriageReturn)
{
    // Shows one box, presses Ok and returns what was seen, so that heights can be compared between
    // texts.
    const auto shown = [](const QString& text) {
        SeenBox seen;
        pressWhenShown(QMessageBox::Ok, &seen);
        MuestraMensaje(QStringLiteral("Error"), text, MB_ICONINFORMATION, MB_OK);
        return seen;
    };
    // Both heights are measured on this machine as references. If two lines were not taller than
    // one, the height checks below would prove nothing, hence the ASSERT.
    const int oneLine = shown(QStringLiteral("Error en la admisión Sábado: Sí")).textHeight;
    const int twoLines = shown(QStringLiteral("Error en la admisión\nSábado: Sí")).textHeight;
    ASSERT_GT(twoLines, oneLine);
    // A lone carriage return, a CR LF pair and a line feed each end up as one line feed. The pair
    // must not count as two breaks.
    const struct {
        const char* text;
        const char* lines;
    } cases[] = {
        {"Error en la admisión\rSábado: Sí", "Error en la admisión\nSábado: Sí"},
        {"Error en la admisión\r\nSábado: Sí", "Error en la admisión\nSábado: Sí"},
        {"Error en la admisión\nSábado: Sí", "Error en la admisión\nSábado: Sí"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const SeenBox seen = shown(QString::fromUtf8(c.text));
        EXPECT_EQ(seen.text, QString::fromUtf8(c.lines));
        EXPECT_EQ(seen.textHeight, twoLines);
    }
    // Two carriage returns in a row are two breaks, not one, so the box becomes taller than the
    // two-line reference.
    const SeenBox empty = shown(QStringLiteral("Error en la admisión\r\rDestinatario: No"));
    EXPECT_EQ(empty.text, QStringLiteral("Error en la admisión\n\nDestinatario: No"));
    EXPECT_GT(empty.textHeight, twoLines) << "two breaks leave an empty line";
}

TEST(gorbSistema, AbreFicheroHandsTheNameToTheDesktopOrSaysWhyNot)
{
    TempDir dir;
    const QString file = dir.write(QStringLiteral("informe.pdf"), "%PDF");
    {
        // The search path holds just the recorder's folder, so no real desktop program starts. The
        // block ends the override before the failure case begins.
        RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
        ScopedEnv path("PATH", xdgOpen.folder());
        AbreFichero(file);
        // The exact match shows that the full name arrives as the one argument, with nothing
        // added.
        EXPECT_EQ(xdgOpen.waitForArguments(), file + QLatin1Char('\n'));
    }
    // With an empty folder as the whole search path, xdg-open cannot be found and the error branch
    // runs.
    QDir(dir.path()).mkpath(QStringLiteral("empty"));
    ScopedEnv path("PATH", dir.file(QStringLiteral("empty")));
    SeenBox seen;
    pressWhenShown(QMessageBox::Ok, &seen);
    AbreFichero(file);
    EXPECT_EQ(seen.title, QStringLiteral("Información"));
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_TRUE(seen.text.startsWith(QStringLiteral("Se produjo un error al abrir el fichero: ") + file + QLatin1Char('\n')))
        << seen.text.toStdString();
    // The first line names the file, and the reason is everything after the first line break.
    EXPECT_EQ(seen.text.mid(seen.text.indexOf(QLatin1Char('\n')) + 1),
              QStringLiteral("No está instalado el programa que abre los ficheros con su aplicación (xdg-open)."));
}

TEST(gorbSistema, AbreURLUsesTheRegisteredBrowserElseTheDefaultOne)
{
    TempDir dir;
    // The registry file does not exist, so no browser can be registered there and the choice falls
    // to what the search path offers.
    ScopedEnv store("VELDA_REGISTRY_FILE", dir.file(QStringLiteral("none.ini")));
    const QString url = QStringLiteral("https://velda.example.net/mapaSeguimiento/0C1D");
    {
        RecordingProgram xdgOpen(dir, QStringLiteral("xdg-open"));
        ScopedEnv path("PATH", xdgOpen.folder());
        AbreURL(url);
        EXPECT_EQ(xdgOpen.waitForArguments(), url + QLatin1Char('\n'));
    }
    // A separate folder keeps xdg-open off the search path, so the same call has to move on to
    // x-www-browser.
    TempDir other;
    RecordingProgram browser(other, QStringLiteral("x-www-browser"));
    ScopedEnv path("PATH", browser.folder());
    AbreURL(url);
    EXPECT_EQ(browser.waitForArguments(), url + QLatin1Char('\n'));
}
