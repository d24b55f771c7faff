/*
 * Runs the worker thread that uploads shipment documents in pieces to a test server, and checks
 * what arrives, what is reported as not transferred and how the local copies are named. Subida
 * prepares a logged-in session; its documento method writes a local copy and saves the record, and
 * sube then runs the worker on those documents and waits for it. Afterwards the server's call log,
 * the stored files and the lists and flags of the worker are compared. Faults are set on the
 * server between documento and sube, because saving the records needs a working server. The naming
 * test uses no server.
 */
#include "shipments/routines/THiloTransfiereEnvDoc.h"

#include "data/TfClientDataModule.h"
#include "framework/forms/TfProcesando.h"
#include "service/EnvDocStructArray.h"
#include "service/IMantenimientosService.h"
#include "tests/shipments/DocumentosAdjuntos.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <mutex>

using namespace shipmentstest;

namespace {

const QDate dia(2026, 12, 17);

// Byte i is (i * 31 + semilla) % 251, so the pattern repeats every 251 bytes. A million is not a
// multiple of 251, so pieces start at different points: with the seed 'a' (97) the first piece
// begins with 97 and the second with 91. Pieces stored in the wrong order therefore change the
// hash.
QByteArray contenido(qint64 size, char semilla)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + semilla) % 251);
    return bytes;
}

QByteArray lee(const QString& path)
{
    // A file that cannot be opened reads differently from an empty one, which matters for the
    // document of 0 bytes.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// The staff session of the shipment seed, its shipment 000001 000001 0000000001 with documents
// saved on the server and their local copies of 17 December 2026 in the working folder.
struct Subida {
    Subida()
    {
        // Set before sube takes the session snapshot that the worker is given.
        SesionActiva.ClaveUsuario = u"secreto"_s;
        LocalizadorServidor(*s.server);
        carpeta = CarpetaDocumentosLocal(DirectorioAplicacion(), dia);
        QDir().mkpath(carpeta);
    }

    // A document of that many bytes (none: no local copy), its record saved.
    EnvDocStruct documento(const QString& guid, const QString& nombre, std::optional<qint64> size)
    {
        // A size of 0 still creates an empty file; only a missing size leaves the document without
        // a local copy.
        if (size) {
            QFile f(FicheroDocumentoLocal(QDir(carpeta).filePath(guid), nombre));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            // The first letter of the GUID is the seed, so documents with different first letters
            // have different contents. The file is closed at the end of this block, before a
            // worker can read it.
            f.write(contenido(*size, char(guid.at(0).unicode())));
        }
        EnvDocStruct d;
        d.intId = -1;
        d.strGuidDoc = guid;
        d.strNomFic = nombre;
        d.strDirDocServ = u"2026\\1217\\"_s;
        std::optional<EnvDocStructArray> a = EnvDocStructArray();
        a->AddNew() = d;
        // Starts at -1, so the 0 expected below can only come from the call.
        int codigo = -1;
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->GrabaEnvDoc(u"000001"_s, u"000001"_s, u"0000000001"_s, EnvDocStructArray(), a, codigo);
        EXPECT_EQ(codigo, 0);
        // Returns the element after the save, not d, because the tests need the number the server
        // gave in intIdOut.
        return *a->ItemAt(0);
    }
    QString local(const EnvDocStruct& d) const { return FicheroDocumentoLocal(QDir(carpeta).filePath(d.strGuidDoc), d.strNomFic); }
    QString guardado(const EnvDocStruct& d) const
    {
        // The server's file is named by the GUID in capitals and has no extension, whereas the
        // local copy keeps the GUID as written and adds the extension.
        return QDir(s.server->filesRoot()).filePath(u"ENVDOC/2026/1217/"_s + d.strGuidDoc.toUpper());
    }

    // Runs the worker on the documents, the copies of the day remembered; notes the progress as each
    // piece goes.
    void sube(const QList<EnvDocStruct>& documentos)
    {
        s.server->clearCallLog();
        hilo = std::make_unique<THiloTransfiereEnvDoc>(*fClientDataModule->Message, takeSessionSnapshot(), DirectorioAplicacion());
        hilo->Documentos = documentos;
        for (const EnvDocStruct& d : documentos)
            hilo->RutasDocumentos.append(QDir(carpeta).filePath(d.strGuidDoc));
        // Set before the start so that the first piece is noted as well. The tests read progreso
        // without the lock, after sube has waited for the worker.
        hilo->AlEnviarFraccion = [this] {
            std::lock_guard lock(m_mutex);
            // The pair is noted before the piece counts as sent. For the first of three documents,
            // of 2,500,000 bytes, it goes (0, 0), (0, 40), (0, 80); the second starts at 33 and
            // the third at 67, so the share is rounded.
            progreso.append({hilo->PorcentajeTotal, hilo->PorcentajeFichero});
        };
        hilo->start();
        EsperaHilo(*hilo, {}, 1);
        EXPECT_TRUE(hilo->Terminado);
    }
    // The pieces the server received: "GUID;first;bytes".
    QStringList piezas() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"TransfiereFraccionDocumento") {
                // Fields 0, 3 and 4 of the logged detail are used, and the GUID is cut to four
                // characters. value() gives an empty text for an absent field, so a short detail
                // shows up as a failed comparison.
                const QStringList p = e.detail.split(u';');
                out.append(p.value(0).left(4) + u';' + p.value(3) + u';' + p.value(4));
            }
        return out;
    }
    QStringList noTransferidos() const
    {
        QStringList out;
        for (const EnvDocStruct& d : hilo->DocumentosNoTransferidos)
            out.append(QString::number(d.intId) + u';' + d.strNomFic);
        return out;
    }

    // Declared ahead of the server, so it is built first and destroyed last, once the session and
    // the server are gone.
    testsupport::SesionActivaGuard sesion;
    OnShipmentServer s;
    QString carpeta;
    // Kept after sube returns, because the tests read its lists and flags; it is destroyed before
    // the server.
    std::unique_ptr<THiloTransfiereEnvDoc> hilo;
    QList<std::pair<int, int>> progreso;
    std::mutex m_mutex;
};

} // namespace

TEST(THiloTransfiereEnvDoc, EachFileGoesInPiecesOfAMillionBytesAndArrivesWhole)
{
    Subida f;
    ASSERT_TRUE(f.s.loggedIn);
    const EnvDocStruct grande = f.documento(u"aaaaaaaa-0000-4000-8000-000000000001"_s, u"grande.pdf"_s, 2'500'000);
    const EnvDocStruct justo = f.documento(u"bbbbbbbb-0000-4000-8000-000000000002"_s, u"justo.tif"_s, 1'000'000);
    const EnvDocStruct vacio = f.documento(u"cccccccc-0000-4000-8000-000000000003"_s, u"vacío"_s, 0);
    f.sube({grande, justo, vacio});

    // A piece shorter than a million bytes ends a file. 2,500,000 bytes go as 1,000,000 +
    // 1,000,000 + 500,000; exactly 1,000,000 needs an empty piece after the full one; an empty
    // file goes as a single piece of 0 bytes marked as the first.
    EXPECT_EQ(f.piezas(), (QStringList{u"aaaa;1;1000000"_s, u"aaaa;0;1000000"_s, u"aaaa;0;500000"_s, u"bbbb;1;1000000"_s,
                                       u"bbbb;0;0"_s, u"cccc;1;0"_s}));
    // The share of the documents started, and of the current file sent, as each piece goes.
    EXPECT_EQ(f.progreso, (QList<std::pair<int, int>>{{0, 0}, {0, 40}, {0, 80}, {33, 0}, {33, 100}, {67, 0}}));
    EXPECT_TRUE(f.hilo->DocumentosNoTransferidos.isEmpty());
    EXPECT_EQ(f.hilo->FicheroActual(), u"vacío"_s);
    for (const EnvDocStruct& d : {grande, justo, vacio}) {
        SCOPED_TRACE(d.strNomFic.toStdString());
        EXPECT_EQ(QCryptographicHash::hash(lee(f.guardado(d)), QCryptographicHash::Sha256),
                  QCryptographicHash::hash(lee(f.local(d)), QCryptographicHash::Sha256));
    }
    const QString suma = sha256sum(f.local(grande));
    // A SHA-256 sum has 64 hexadecimal digits, so two failed calculations giving the same short
    // text cannot pass as equal sums.
    EXPECT_EQ(suma.size(), 64);
    EXPECT_EQ(sha256sum(f.guardado(grande)), suma);
}

TEST(THiloTransfiereEnvDoc, ADocumentNotStoredWholeIsListedAndTheNextOneStillGoes)
{
    Subida f;
    ASSERT_TRUE(f.s.loggedIn);
    const EnvDocStruct cortado = f.documento(u"aaaaaaaa-0000-4000-8000-000000000001"_s, u"cortado.pdf"_s, 2'500'000);
    const EnvDocStruct sinCopia = f.documento(u"bbbbbbbb-0000-4000-8000-000000000002"_s, u"sin copia.pdf"_s, std::nullopt);
    const EnvDocStruct siguiente = f.documento(u"cccccccc-0000-4000-8000-000000000003"_s, u"siguiente.txt"_s, 10);
    // The server logs the refused second piece too, so two pieces of the first document are
    // expected, not one.
    f.s.server->control(u"refuse-piece 2"_s);
    f.sube({cortado, sinCopia, siguiente});

    EXPECT_EQ(f.piezas(), (QStringList{u"aaaa;1;1000000"_s, u"aaaa;0;1000000"_s, u"cccc;1;10"_s})) << "the third piece is not sent";
    // The listed documents carry in intId the number that the save returned in intIdOut, and they
    // keep the order in which they were given.
    EXPECT_EQ(f.noTransferidos(), (QStringList{QString::number(cortado.intIdOut) + u";cortado.pdf"_s,
                                               QString::number(sinCopia.intIdOut) + u";sin copia.pdf"_s}));
    EXPECT_EQ(lee(f.guardado(siguiente)), lee(f.local(siguiente)));
}

TEST(THiloTransfiereEnvDoc, WithoutALoginOnAnotherVersionOrWithoutConnectionNothingGoesAndEveryDocumentIsListed)
{
    // Only the other version sets CambioVersion and only the lost connection leaves an Error; a
    // refused login is known solely by the full list of documents not transferred.
    struct Caso {
        const char* porque;
        QString control;
        bool cambioVersion;
        bool fallo;
    };
    for (const Caso& c : {Caso{"a refused login", u"refuse-logins 1"_s, false, false},
                          Caso{"another version", u"version 9.99.99"_s, true, false},
                          Caso{"a lost connection", u"drop before all"_s, false, true}}) {
        SCOPED_TRACE(c.porque);
        Subida f;
        ASSERT_TRUE(f.s.loggedIn);
        const EnvDocStruct uno = f.documento(u"aaaaaaaa-0000-4000-8000-000000000001"_s, u"uno.pdf"_s, 5);
        const EnvDocStruct dos = f.documento(u"bbbbbbbb-0000-4000-8000-000000000002"_s, u"dos.pdf"_s, 5);
        f.s.server->control(c.control);
        f.sube({uno, dos});
        EXPECT_TRUE(f.piezas().isEmpty());
        EXPECT_EQ(f.noTransferidos(), (QStringList{QString::number(uno.intIdOut) + u";uno.pdf"_s, QString::number(dos.intIdOut) + u";dos.pdf"_s}));
        EXPECT_EQ(f.hilo->CambioVersion, c.cambioVersion);
        EXPECT_EQ(bool(f.hilo->Error), c.fallo);
        // Lifts the fault while the server still runs, before the session of this round is taken
        // down.
        f.s.server->resetFaults();
    }
}

TEST(THiloTransfiereEnvDoc, TheLocalCopiesAreNamedByTheirDayGuidAndExtension)
{
    const QString carpeta = CarpetaDocumentosLocal(u"/trabajo/"_s, dia);
    EXPECT_EQ(carpeta, u"/trabajo/data/EnvDocTemp/2026/1217"_s);
    EXPECT_EQ(DiaCarpetaDocumentos(carpeta), dia);
    EXPECT_EQ(DiaCarpetaDocumentos(carpeta + u'/'), dia);
    // The year needs four digits, and 1317 would be month 13: both give an invalid date instead of
    // a guessed one.
    EXPECT_FALSE(DiaCarpetaDocumentos(u"/trabajo/data/EnvDocTemp/26/1217"_s).isValid());
    EXPECT_FALSE(DiaCarpetaDocumentos(u"/trabajo/data/EnvDocTemp/2026/1317"_s).isValid());
    const QStringList rutas{carpeta + u"/aaaa-1"_s, u"/otra/2026/1218/bbbb-2"_s};
    EXPECT_EQ(CarpetaDocumentoPendiente(rutas, u"bbbb-2"_s), u"/otra/2026/1218"_s);
    EXPECT_EQ(CarpetaDocumentoPendiente(rutas, u"aaaa"_s), QString()) << "the whole name, not its beginning";
    // Only the text after the last dot counts as the extension, with its capitals kept; a name
    // without a dot adds nothing to the path.
    EXPECT_EQ(FicheroDocumentoLocal(carpeta + u"/aaaa-1"_s, u"informe.final.PDF"_s), carpeta + u"/aaaa-1.PDF"_s);
    EXPECT_EQ(FicheroDocumentoLocal(carpeta + u"/aaaa-1"_s, u"LEEME"_s), carpeta + u"/aaaa-1"_s);
}
