/*
 * Runs PasadaImportacion over temporary folders and a test FTP server, and checks both the result
 * it returns and the files left behind. A pass may first fetch remote files, then looks through
 * the local folder and hands the files that are ready to a callback. The callback's answer decides
 * what follows: an imported file leaves the folder, a failed one goes to Error and a pending one
 * stays. A local file has to be seen unchanged by two passes, so a test must keep using the same
 * PasadaImportacion object. The helpers write the input files, build the settings and record what
 * the callback received.
 */
#include "pickups/imports/PasadaImportacion.h"

#include "tests/support/FtpServer.h"
#include "tests/support/PythonRunner.h"
#include "tests/support/TempDir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

using testsupport::FtpServer;

namespace {

// Missing folders are made first, so a test can write straight into "Error/" or "in/". ASSERT_TRUE
// needs a function that returns void and leaves just this helper, not the test that called it. The
// file is closed on return, so its bytes are there for the next pass.
void escribePasada(const QString& ruta, const QByteArray& bytes, QIODevice::OpenMode modo = QIODevice::WriteOnly)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(modo));
    f.write(bytes);
}

// A file that cannot be opened reads as empty bytes, so comparing with known, non-empty contents
// also proves that the file exists.
QByteArray leePasada(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Pickup rows written by Python's csv module, an independent writer of the format.
void escribeCsvPasada(const QString& ruta, const QString& cliente)
{
    // The rows hold what a reader may trip over: a quote inside a field and the delimiter inside a
    // field. The writer encloses both fields in quotes and doubles the inner ones, so the first
    // street becomes "Calle ""Mayor"", 3". Opening with newline='' keeps the writer's own line
    // ends.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    testsupport::runPython("import csv, sys\n"
                           "with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:\n"
                           "    w = csv.writer(f, delimiter=';')\n"
                           "    w.writerow(['46001', sys.argv[2], 'Calle \"Mayor\", 3', '2'])\n"
                           "    w.writerow(['28001', sys.argv[2], 'Gran Vía; 1', '1'])\n",
                           {ruta, cliente});
}

// Takes the name from the code under test, so it follows whatever format that uses. The format
// itself is fixed by the tests with literal dates.
QString hoyPasada()
{
    return PasadaImportacion::NombreDia(QDate::currentDate());
}

// Records what the import was handed, and answers as told.
struct ImportaGrabado {
    // Both lists grow together, one entry for each call. The contents are read during the call
    // because the pass may move or delete the file as soon as the callback returns.
    QStringList rutas;
    QList<QByteArray> contenidos;
    bool resultado = true;
    PasadaImportacion::Importa funcion()
    {
        // The function holds a pointer to this object, which must therefore outlive it. The answer
        // is looked up at the time of the call, not when the function is made.
        return [this](const QString& ruta) {
            rutas.append(ruta);
            contenidos.append(leePasada(ruta));
            return resultado ? PasadaImportacion::Fin::Importado : PasadaImportacion::Fin::Fallido;
        };
    }
};

// Sets the folder and leaves the other settings at their defaults. Tests that use them unchanged
// expect a local backup of the day.
AjustesImportacionAut ajustesLocalesPasada(const testsupport::TempDir& carpeta)
{
    AjustesImportacionAut a;
    a.Directorio = carpeta.path();
    return a;
}

// Adds the FTP step to the local settings. The tls argument is turned round for FTPSinCifrar, the
// port is the one the test server reports, and its CA file lets the client check the certificate.
// The remote folder is given without slashes, as a user might type it.
AjustesImportacionAut ajustesFtpPasada(const testsupport::TempDir& carpeta, const FtpServer& servidor, bool tls = true)
{
    AjustesImportacionAut a = ajustesLocalesPasada(carpeta);
    a.DescargaFTP = true;
    a.Host = QStringLiteral("127.0.0.1");
    a.Puerto = QString::number(servidor.port());
    a.Usuario = QStringLiteral("velda");
    a.Contrasenna = QStringLiteral("s3creta");
    a.DirectorioFTP = QStringLiteral("in");
    a.FTPSinCifrar = !tls;
    a.FicheroCA = servidor.caFile();
    return a;
}

} // namespace

TEST(PasadaImportacion, NormalisesTheFtpFolderAndPortAndNamesTheDay)
{
    // A slash is added at either end where it is missing and never doubled: "in/out" becomes
    // "/in/out/", "/in/" stays as it is, and an empty folder means the root.
    const struct {
        const char* typed;
        const char* used;
    } carpetas[] = {{"", "/"}, {"in", "/in/"}, {"in/out", "/in/out/"}, {"/in", "/in/"}, {"/in/", "/in/"}, {"/", "/"}};
    for (const auto& c : carpetas)
        EXPECT_EQ(PasadaImportacion::NormalizaDirectorioFTP(QString::fromUtf8(c.typed)), QString::fromUtf8(c.used)) << c.typed;
    // Blanks around the number are accepted, so " 990 " gives 990. Text that is no number, zero, a
    // negative number and 70000, which is above the highest port 65535, all fall back to 21.
    const struct {
        const char* typed;
        int port;
    } puertos[] = {{"", 21}, {"abc", 21}, {"2121", 2121}, {" 990 ", 990}, {"0", 21}, {"-5", 21}, {"70000", 21}};
    for (const auto& p : puertos)
        EXPECT_EQ(PasadaImportacion::PuertoFTP(QString::fromUtf8(p.typed)), p.port) << p.typed;
    // The day comes first and both day and month have two digits. The second date has a day above
    // 12, so a swapped order could not pass.
    EXPECT_EQ(PasadaImportacion::NombreDia(QDate(2026, 3, 5)), QStringLiteral("05-03-2026"));
    EXPECT_EQ(PasadaImportacion::NombreDia(QDate(2026, 12, 20)), QStringLiteral("20-12-2026"));
}

// A file is taken once it held for a pass; it goes only after its import returned, to the
// backup when asked; the mask, hidden files and folders are honoured.
TEST(PasadaImportacion, TakesAFileThatHeldStillImportsItAndOnlyThenBacksItUpAndDeletesIt)
{
    for (const bool backup : {true, false}) {
        SCOPED_TRACE(backup ? "with backup" : "without backup");
        testsupport::TempDir carpeta;
        escribeCsvPasada(carpeta.file(QStringLiteral("a.csv")), QStringLiteral("00001"));
        // Three things that must be passed over, each for its own reason: a name outside the mask,
        // a hidden file that ends in .csv, and a folder whose name fits the mask.
        escribePasada(carpeta.file(QStringLiteral("notas.txt")), "no\n");
        escribePasada(carpeta.file(QStringLiteral(".oculto.csv")), "no\n");
        QDir(carpeta.path()).mkpath(QStringLiteral("sub.csv"));
        // Kept now, because the original is gone once the import has succeeded.
        const QByteArray contenido = leePasada(carpeta.file(QStringLiteral("a.csv")));
        AjustesImportacionAut ajustes = ajustesLocalesPasada(carpeta);
        ajustes.Extension = QStringLiteral("*.csv");
        ajustes.Backup = backup;
        PasadaImportacion pasada;
        ImportaGrabado importa;

        // The first pass just takes note of the file: it is reported as waiting and the callback
        // is not called.
        PasadaImportacion::Resultado r = pasada.Pasa(ajustes, importa.funcion());
        EXPECT_EQ(r.Esperando, QStringList{QStringLiteral("a.csv")});
        EXPECT_TRUE(importa.rutas.isEmpty());

        r = pasada.Pasa(ajustes, importa.funcion());
        EXPECT_EQ(r.Importados, QStringList{QStringLiteral("a.csv")});
        // The callback gets the full path, while the lists in the result hold bare names.
        ASSERT_EQ(importa.rutas, QStringList{carpeta.file(QStringLiteral("a.csv"))});
        EXPECT_EQ(importa.contenidos.value(0), contenido);
        EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("a.csv"))));
        EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("notas.txt"))));
        EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral(".oculto.csv"))));
        const QString copia = carpeta.file(QStringLiteral("Backup/") + hoyPasada() + QStringLiteral("/a.csv"));
        EXPECT_EQ(QFile::exists(copia), backup);
        if (backup) {
            EXPECT_EQ(leePasada(copia), contenido);
        }
        // Listing a folder that does not exist gives an empty list, so the count is 0 without a
        // backup. Hidden files are listed too, so an extra file beside the copy would show.
        EXPECT_EQ(QDir(carpeta.file(QStringLiteral("Backup/") + hoyPasada())).entryList(QDir::Files | QDir::Hidden).size(), backup ? 1 : 0);
        EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("Error"))));

        // A further pass finds nothing to import. With a backup this also shows that the copy
        // under "Backup/" is not picked up as a new file.
        r = pasada.Pasa(ajustes, importa.funcion());
        EXPECT_TRUE(r.Importados.isEmpty());
        EXPECT_EQ(importa.rutas.size(), 1);
    }
}

// What must not be taken yet, and what becomes of a file whose import failed.
TEST(PasadaImportacion, LeavesGrowingAndLockedFilesAndMovesAFailedOneToError)
{
    // "creciendo.csv" starts as an unfinished line that is completed later. An older "malo.csv"
    // already lies in Error, to see what happens when the name is taken.
    testsupport::TempDir carpeta;
    escribePasada(carpeta.file(QStringLiteral("creciendo.csv")), "1;");
    escribePasada(carpeta.file(QStringLiteral("bloqueado.csv")), "2;\n");
    escribePasada(carpeta.file(QStringLiteral("malo.csv")), "3;\n");
    escribePasada(carpeta.file(QStringLiteral("Error/malo.csv")), "una vez anterior\n");
    const AjustesImportacionAut ajustes = ajustesLocalesPasada(carpeta);
    PasadaImportacion pasada;
    QStringList intentados;
    const PasadaImportacion::Importa importa = [&](const QString& ruta) {
        intentados.append(QFileInfo(ruta).fileName());
        return QFileInfo(ruta).fileName() != QLatin1String("malo.csv") ? PasadaImportacion::Fin::Importado : PasadaImportacion::Fin::Fallido;
    };
    // All three files are new to this pass, so none may be tried yet. From here on they differ
    // just in what happens to them before the next pass.
    pasada.Pasa(ajustes, importa);
    ASSERT_TRUE(intentados.isEmpty());

    // Another process holds its flock on one; another file grows between the passes.
    QProcess otro;
    // The child takes the lock, prints "held" and sleeps, which keeps the lock while the pass
    // runs. The print is flushed, since text left in Python's buffer would not reach the pipe in
    // time.
    otro.start(testsupport::pythonWithModule(QStringLiteral("fcntl")),
               {QStringLiteral("-c"), QStringLiteral("import fcntl, sys, time\n"
                                                     "f = open(sys.argv[1])\n"
                                                     "fcntl.flock(f, fcntl.LOCK_EX)\n"
                                                     "print('held', flush=True)\n"
                                                     "time.sleep(60)\n"),
                carpeta.file(QStringLiteral("bloqueado.csv"))});
    // Waits for "held". Without this the pass could run before the lock is taken and import the
    // file.
    ASSERT_TRUE(otro.waitForReadyRead(10000));
    escribePasada(carpeta.file(QStringLiteral("creciendo.csv")), "más;\n", QIODevice::Append);

    // Of the three files just "malo.csv" is both unchanged and free, so it alone is tried. The
    // other two are reported as waiting.
    PasadaImportacion::Resultado r = pasada.Pasa(ajustes, importa);
    EXPECT_EQ(intentados, QStringList{QStringLiteral("malo.csv")});
    EXPECT_EQ(r.Fallidos, QStringList{QStringLiteral("malo.csv")});
    EXPECT_EQ(r.Esperando, (QStringList{QStringLiteral("bloqueado.csv"), QStringLiteral("creciendo.csv")}));
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("malo.csv"))));
    // The new file has replaced the older one of the same name in Error.
    EXPECT_EQ(leePasada(carpeta.file(QStringLiteral("Error/malo.csv"))), QByteArray("3;\n"));
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("Backup/") + hoyPasada() + QStringLiteral("/malo.csv"))));

    // The lock goes when the process ends. kill() merely asks for that, so the test waits for the
    // end before the next pass.
    otro.kill();
    otro.waitForFinished();
    intentados.clear();
    // "creciendo.csv" has not changed since the previous pass, so it now counts as held still. Its
    // backup must hold both writes, "1;" and "más;".
    r = pasada.Pasa(ajustes, importa);
    EXPECT_EQ(r.Importados, (QStringList{QStringLiteral("bloqueado.csv"), QStringLiteral("creciendo.csv")}));
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(leePasada(carpeta.file(QStringLiteral("Backup/") + hoyPasada() + QStringLiteral("/creciendo.csv"))), QByteArray("1;más;\n"));
}

// The FTP step on a server over explicit TLS and on a plain one chosen as such: the day's remote
// backup made once, the matching files fetched (a name without extension left), moved into it, and
// imported in the same pass, with the local backup of the day.
TEST(PasadaImportacion, FetchesTheFtpFolderMovesItIntoTheDaysBackupAndImportsIt)
{
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        // The server's mode and the client's setting come from the same flag, so both ends agree
        // in each round.
        FtpServer::Options opciones;
        opciones.tls = tls;
        FtpServer servidor(opciones);
        escribeCsvPasada(servidor.file(QStringLiteral("in/a.csv")), QStringLiteral("00001"));
        escribeCsvPasada(servidor.file(QStringLiteral("in/b.csv")), QStringLiteral("00002"));
        escribePasada(servidor.file(QStringLiteral("in/LEEME")), "sin extensión\n");
        QDir().mkpath(servidor.file(QStringLiteral("in/carpeta")));
        // Read before the pass, which moves the file away from here.
        const QByteArray a = leePasada(servidor.file(QStringLiteral("in/a.csv")));
        testsupport::TempDir carpeta;
        const AjustesImportacionAut ajustes = ajustesFtpPasada(carpeta, servidor, tls);
        PasadaImportacion pasada;
        ImportaGrabado importa;

        // One pass is enough: files it has just downloaded are imported at once and need not be
        // seen twice, as local ones must.
        PasadaImportacion::Resultado r = pasada.Pasa(ajustes, importa.funcion());
        EXPECT_TRUE(r.Descarga.Sigue) << r.Descarga.Detalle.toStdString();
        EXPECT_FALSE(r.Descarga.SinBackup);
        EXPECT_EQ(r.Descarga.Descargados, (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
        EXPECT_EQ(r.Importados, (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
        EXPECT_EQ(importa.contenidos.value(0), a);
        // The remote backup lies inside the fetched folder itself, in a subfolder named for the
        // day.
        const QString remota = QStringLiteral("in/Backup/") + hoyPasada() + QLatin1Char('/');
        EXPECT_EQ(leePasada(servidor.file(remota + QStringLiteral("a.csv"))), a);
        EXPECT_TRUE(QFile::exists(servidor.file(remota + QStringLiteral("b.csv"))));
        EXPECT_FALSE(QFile::exists(servidor.file(QStringLiteral("in/a.csv"))));
        EXPECT_TRUE(QFile::exists(servidor.file(QStringLiteral("in/LEEME"))));
        EXPECT_TRUE(QFileInfo(servidor.file(QStringLiteral("in/carpeta"))).isDir());
        EXPECT_EQ(leePasada(carpeta.file(QStringLiteral("Backup/") + hoyPasada() + QStringLiteral("/a.csv"))), a);
        // Nothing may remain in the local folder itself, not even under a hidden name.
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        // The same day again: the folders are found (a second MKD would fail the backup), and a
        // file already in the day's backup is replaced by the newer one.
        escribePasada(servidor.file(QStringLiteral("in/a.csv")), "nueva;\n");
        r = pasada.Pasa(ajustes, importa.funcion());
        EXPECT_FALSE(r.Descarga.SinBackup);
        EXPECT_EQ(r.Importados, QStringList{QStringLiteral("a.csv")});
        EXPECT_EQ(leePasada(servidor.file(remota + QStringLiteral("a.csv"))), QByteArray("nueva;\n"));
        EXPECT_EQ(QDir(servidor.file(QStringLiteral("in/Backup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{hoyPasada()});
    }
}

// The server's failures: no access stops the pass before the local folder; a remote backup that
// cannot be made fetches nothing and still imports the local files; a listing's names that point
// elsewhere write nothing outside the folder.
TEST(PasadaImportacion, AnswersTheFtpServersFailuresAndDistrustsItsListing)
{
    // "sigue" tells whether the pass goes on to the local folder, and "sinBackup" whether the
    // remote backup could not be made. They are separate: without a backup the pass still goes on,
    // but downloads nothing.
    struct Caso {
        const char* nombre;
        const char* contrasenna;
        const char* permisos;
        QStringList nombresExtra;
        bool sigue;
        bool sinBackup;
        QStringList descargados;
    };
    // The second case lacks the "m" that the other permission strings have, and there the day's
    // remote folder cannot be made. The third adds names to the listing: one with a parent folder,
    // one with a subfolder and one with a drive letter.
    const Caso casos[] = {
        {"wrong password", "mala", "elradfmw", {}, false, false, {}},
        {"remote backup not writable", "s3creta", "elradfw", {}, true, true, {}},
        {"names pointing elsewhere", "s3creta", "elradfmw",
         {QStringLiteral("../x.csv"), QStringLiteral("in/x.csv"), QStringLiteral("C:x.csv")}, true, false, {QStringLiteral("a.csv")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FtpServer::Options opciones;
        opciones.perm = QString::fromUtf8(c.permisos);
        opciones.extraNames = c.nombresExtra;
        FtpServer servidor(opciones);
        // The two x.csv files are what "../x.csv" and "in/x.csv" lead to when followed from "in/".
        // They really exist, so fetching either name could succeed and leave a trace.
        escribePasada(servidor.file(QStringLiteral("in/a.csv")), "remoto;\n");
        escribePasada(servidor.file(QStringLiteral("x.csv")), "fuera;\n");
        escribePasada(servidor.file(QStringLiteral("in/in/x.csv")), "dentro;\n");
        // The local folder lies one level below this one, so a file written to "../x.csv" would
        // land in "raiz", where the test can see it.
        testsupport::TempDir raiz;
        const QString local = raiz.file(QStringLiteral("local"));
        QDir().mkpath(local);
        escribePasada(QDir(local).filePath(QStringLiteral("local.csv")), "local;\n");
        // Just serves the settings helper, which wants a TempDir; the folder is replaced two lines
        // further on.
        testsupport::TempDir vacia;
        AjustesImportacionAut ajustes = ajustesFtpPasada(vacia, servidor);
        ajustes.Directorio = local;
        ajustes.Contrasenna = QString::fromUtf8(c.contrasenna);
        PasadaImportacion pasada;
        ImportaGrabado importa;
        const PasadaImportacion::Resultado r = pasada.Pasa(ajustes, importa.funcion());
        // "local.csv" is noted by the first pass and can be imported by this one. With the wrong
        // password neither pass gets as far as the local folder, so it is never imported.
        const PasadaImportacion::Resultado luego = pasada.Pasa(ajustes, importa.funcion()); // the local file held

        EXPECT_EQ(r.Descarga.Sigue, c.sigue);
        EXPECT_EQ(r.Descarga.SinAcceso, !c.sigue);
        EXPECT_EQ(r.Descarga.SinBackup, c.sinBackup);
        EXPECT_EQ(r.Descarga.Descargados, c.descargados);
        EXPECT_EQ(r.Importados, c.descargados);
        EXPECT_EQ(luego.Importados.contains(QStringLiteral("local.csv")), c.sigue);
        // The remote file has to stay exactly when nothing was downloaded: it is not moved without
        // having been fetched.
        EXPECT_EQ(QFile::exists(servidor.file(QStringLiteral("in/a.csv"))), c.descargados.isEmpty());
        // "raiz" should hold nothing but the folder "local", so any file found here was written
        // outside the import folder.
        EXPECT_EQ(QDir(raiz.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_FALSE(QFile::exists(QDir(local).filePath(QStringLiteral("x.csv"))));
        EXPECT_FALSE(QFile::exists(QDir(local).filePath(QStringLiteral("in"))));
    }
}

// Run a second time by the suite under libfaketime on 5 March 2026 (tests/pickups/CMakeLists.txt).
TEST(PasadaImportacion, OnTheFifthOfMarchTheBackupsAreNamedForTheDay)
{
    // The names below are written out in full instead of taken from hoyPasada(), so the test can
    // hold on this one day alone.
    if (QDate::currentDate() != QDate(2026, 3, 5))
        GTEST_SKIP() << "today is not 5 March 2026";
    FtpServer servidor;
    escribeCsvPasada(servidor.file(QStringLiteral("in/a.csv")), QStringLiteral("00001"));
    testsupport::TempDir carpeta;
    PasadaImportacion pasada;
    ImportaGrabado importa;
    // The file comes over FTP, so a single pass imports it and makes both backups.
    const PasadaImportacion::Resultado r = pasada.Pasa(ajustesFtpPasada(carpeta, servidor), importa.funcion());
    EXPECT_EQ(r.Importados, QStringList{QStringLiteral("a.csv")});
    EXPECT_TRUE(QFile::exists(servidor.file(QStringLiteral("in/Backup/05-03-2026/a.csv"))));
    EXPECT_TRUE(QFile::exists(carpeta.file(QStringLiteral("Backup/05-03-2026/a.csv"))));
}

// A file whose save did not reach the server stays where it is, and so do the files after it; the
// next pass takes them at once, without waiting for them to hold still again.
TEST(PasadaImportacion, AFileTheServerDidNotAnswerStaysForTheNextPass)
{
    testsupport::TempDir carpeta;
    escribePasada(carpeta.file(QStringLiteral("a.csv")), "1;\n");
    escribePasada(carpeta.file(QStringLiteral("b.csv")), "2;\n");
    const AjustesImportacionAut ajustes = ajustesLocalesPasada(carpeta);
    PasadaImportacion pasada;
    QStringList intentados;
    // The callback reads this variable by reference, so changing it later changes the answer of
    // the same callback.
    PasadaImportacion::Fin fin = PasadaImportacion::Fin::Pendiente;
    const PasadaImportacion::Importa importa = [&](const QString& ruta) {
        intentados.append(QFileInfo(ruta).fileName());
        return fin;
    };
    pasada.Pasa(ajustes, importa); // seen
    // Both files have held still, yet a pending answer for "a.csv" ends the imports of this pass.
    // "b.csv" is not tried and is reported as waiting.
    PasadaImportacion::Resultado r = pasada.Pasa(ajustes, importa);
    EXPECT_EQ(intentados, QStringList{QStringLiteral("a.csv")});
    EXPECT_EQ(r.Pendientes, QStringList{QStringLiteral("a.csv")});
    EXPECT_EQ(r.Esperando, QStringList{QStringLiteral("b.csv")});
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
    // Pending is not a failure: the Error folder is not even created.
    EXPECT_FALSE(QFile::exists(carpeta.file(QStringLiteral("Error"))));

    fin = PasadaImportacion::Fin::Importado;
    intentados.clear();
    // One pass is enough now, because the same object still remembers both files from before.
    r = pasada.Pasa(ajustes, importa);
    EXPECT_EQ(intentados, (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
    EXPECT_EQ(r.Importados, (QStringList{QStringLiteral("a.csv"), QStringLiteral("b.csv")}));
}
