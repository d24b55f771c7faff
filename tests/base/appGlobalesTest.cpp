/*
 * Checks the application's global constants, the list of locally cached tables and the session
 * state in SesionActiva. The first test reads that global object as it is before a login, so it
 * needs a session that no other test has left changed. For that reason the tests that write to it
 * first create a SessionValues object. The remaining functions are checked at their limits:
 * unknown tables, the first day of short codes, and the presence or absence of an ini file.
 */
#include "base/appGlobales.h"

#include "tests/support/SessionValues.h"
#include "tests/support/TempDir.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <gtest/gtest.h>

#include <utility>

TEST(appGlobales, BeforeAnyLoginTheSessionHoldsItsInitialValues)
{
    EXPECT_EQ(SesionActiva.TipoLogin, 0);
    EXPECT_EQ(SesionActiva.BaseDatosActiva, QStringLiteral("ACTUAL"));
    EXPECT_EQ(SesionActiva.ServidorBaseDatos, QStringLiteral("ACTUAL"));
    // Pointers let one loop check the identity and password fields of the session itself, without
    // copying the strings.
    for (const QString* code : {&SesionActiva.TipoUsuario, &SesionActiva.TipoUsuarioLogin, &SesionActiva.CodAgenciaLogin, &SesionActiva.CodCentroRegionalLogin, &SesionActiva.CodUsuario,
                                &SesionActiva.NomUsuario, &SesionActiva.CodAgencia, &SesionActiva.CodCentroRegional, &SesionActiva.CodCliente, &SesionActiva.NomCliente, &SesionActiva.CodDepartamento,
                                &SesionActiva.NomDepartamento, &SesionActiva.ClaveUsuario, &SesionActiva.ClaveCliente, &SesionActiva.ClaveDepartamento}) {
        EXPECT_TRUE(code->isEmpty());
    }
    EXPECT_FALSE(SesionActiva.MultiDelegacion);
    EXPECT_EQ(SesionActiva.NumDiasUltSinc, 15);
    EXPECT_TRUE(SesionActiva.UsaCodigoCorto);
    EXPECT_FALSE(SesionActiva.EjecutaSQL);
    EXPECT_EQ(SesionActiva.TamMinBusqAsist, 4);
    EXPECT_EQ(SesionActiva.TamMinCodPostal, 5);
    EXPECT_EQ(SesionActiva.VersionEventos, 0);

    EXPECT_EQ(SesionActiva.CodMoneda, QStringLiteral("001"));
    EXPECT_EQ(SesionActiva.SimboloMoneda, QString::fromUtf8("\xE2\x82\xAC"));
    EXPECT_FALSE(SesionActiva.SimboloDelante);
    EXPECT_EQ(SesionActiva.DecimalesMoneda, 2);
    EXPECT_EQ(SesionActiva.DecimalesMonedaFactu, 3);
    EXPECT_EQ(SesionActiva.DecimalesReal, 2);
    EXPECT_EQ(SesionActiva.DecimalesRealFactu, 3);
    EXPECT_TRUE(SesionActiva.SimboloReal.isEmpty());
    EXPECT_EQ(SesionActiva.DecimalesPorcentaje, 2);
    EXPECT_EQ(SesionActiva.SimboloPorcentaje, QStringLiteral("%"));

    EXPECT_EQ(SesionActiva.CuadranteInicioA4, 1);
    EXPECT_TRUE(SesionActiva.PideCuadranteA4);
    EXPECT_TRUE(SesionActiva.ConfLocalDesdeMenu);
    EXPECT_TRUE(SesionActiva.SonidosActivos);
    EXPECT_EQ(SesionActiva.ModeloEtiqueta + SesionActiva.ModeloEtiquetaDev + SesionActiva.ModeloEtiquetaRec + SesionActiva.ModeloEtiquetaInt, 0);

    EXPECT_TRUE(SesionActiva.CargaPreferenciasAuto);
    EXPECT_TRUE(SesionActiva.ConexionChatInicio);
    EXPECT_EQ(SesionActiva.PlantillaEnvioDefecto, QStringLiteral("0"));
    for (bool alert : {SesionActiva.AlertasEnvActu, SesionActiva.AlertasRecActu, SesionActiva.AlertasRec, SesionActiva.AlertasServEsp, SesionActiva.AlertasEnvNoEnt, SesionActiva.AlertasEnvCli,
                       SesionActiva.AlertasSolAC, SesionActiva.AlertasEnvNoti, SesionActiva.AlertasRecNoVal, SesionActiva.AlertasEnvParSe, SesionActiva.AlertaEnvPenRec}) {
        EXPECT_FALSE(alert);
    }
}

TEST(appGlobales, ProgramConstants)
{
    EXPECT_EQ(VersionPrograma, QStringLiteral("0.09.04"));
    EXPECT_EQ(ProgramaActualizador, QStringLiteral("VeldaUpdater"));
    EXPECT_TRUE(ServidorDefecto.startsWith(QStringLiteral("https://")));
    EXPECT_EQ(TamMaxImagenKB, 500);
    // The raw literal keeps the backslashes of the pipe path as written. The last part of the path
    // is also the name that the local socket takes.
    EXPECT_EQ(PipeDelegacion, QStringLiteral(R"(\\.\PIPE\VELDA_DELEGACION)"));
    EXPECT_EQ(PipeFacturacion, QStringLiteral(R"(\\.\PIPE\VELDA_FACTURACION)"));
    // Only the shape is checked: 8, 4, 4, 4 and 12 upper-case hexadecimal digits joined by dashes.
    // That gives 36 characters and no semicolon, which matters because the identifier is the first
    // field of a semicolon-separated request.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(PipeIdentificador)
                    .hasMatch());
    EXPECT_EQ(FechaCodigoCorto.date(), QDate(2013, 7, 1));
}

TEST(appGlobales, CachedTablesAndTheirStructureVersions)
{
    // Collecting the names in a set means that a table listed twice would lower the count below
    // 39.
    QSet<QString> names;
    for (const auto& entry : TablasLocales)
        names.insert(entry.table);
    EXPECT_EQ(names.size(), 39);
    EXPECT_EQ(TablasLocales.front().table, QStringLiteral("tbConsPobla"));
    EXPECT_EQ(TablasLocales.back().table, QStringLiteral("tbCliDestinatarios"));

    // The last row of cases holds names that are not in the list and yield -1: an unknown table,
    // an empty name and a known name in upper case, since the lookup is case-sensitive.
    const std::pair<const char*, int> cases[] = {
        {"tbConsPobla", 1},  {"tbConsTipoCar", 2}, {"tbConsTipoActu", 2}, {"tbRepartidores", 14},
        {"tbRepPreAut", 2},  {"tbClientes", 15},   {"tbCliDep", 4},       {"tbCliDestinatarios", 4},
        {"tbConsVarGen", 2},
        {"tbEnvios", -1},    {"", -1},             {"TBCLIENTES", -1},
    };
    for (const auto& [table, version] : cases) {
        SCOPED_TRACE(table);
        EXPECT_EQ(localTableVersion(QString::fromUtf8(table)), version);
    }
    int sum = 0;
    for (const auto& entry : TablasLocales)
        sum += entry.version;
    // Eight tables have a version other than 1, and these add up to 45. The other 31 tables count
    // 1 each, which gives 76, so a changed version in a table not named above is noticed too.
    EXPECT_EQ(sum, 31 + 2 + 2 + 2 + 14 + 2 + 15 + 4 + 4);
}

TEST(appGlobales, ShortShipmentCodesFromTheFirstOfJuly2013)
{
    const auto day = [](int y, int m, int d) { return core::DateTime::fromDate(QDate(y, m, d)); };
    // The limit is inclusive: 30 June 2013 still has long codes and 1 July has short ones. For
    // "ACTUAL" the date does not matter, as the year 2000 shows.
    EXPECT_FALSE(usesShortCodes(QStringLiteral("HIST2012"), day(2013, 6, 30)));
    EXPECT_TRUE(usesShortCodes(QStringLiteral("HIST2013"), day(2013, 7, 1)));
    EXPECT_TRUE(usesShortCodes(QStringLiteral("HIST2014"), day(2014, 1, 1)));
    EXPECT_TRUE(usesShortCodes(QStringLiteral("ACTUAL"), day(2000, 1, 1)));
}

TEST(appGlobales, WithoutGeneralIniTheSoundFilesLieInTheWorkingFolder)
{
    // Declared before the session is changed, so the destructor puts the earlier values back even
    // if a check fails.
    const testsupport::SessionValues saved;
    testsupport::TempDir dir;
    // The function appends "res/Ok.wav" directly to the folder, so the folder has to end in a
    // slash.
    const QString folder = dir.path() + QLatin1Char('/');

    applyDefaultSoundFiles(folder);
    EXPECT_EQ(SesionActiva.FicheroSonidoOk, folder + QStringLiteral("res/Ok.wav"));
    EXPECT_EQ(SesionActiva.FicheroSonidoError, folder + QStringLiteral("res/Error.wav"));

    // Relative paths replace the absolute ones from the first call, so a second overwrite would
    // show up in the checks.
    SesionActiva.FicheroSonidoOk = QStringLiteral("res/Ok.wav");
    SesionActiva.FicheroSonidoError = QStringLiteral("res/Error.wav");
    // The section is empty, so the file's presence alone is enough to keep the session's sound
    // paths.
    dir.write(QStringLiteral("ini/general.ini"), "[Sonido]\r\n");
    applyDefaultSoundFiles(folder);
    EXPECT_EQ(SesionActiva.FicheroSonidoOk, QStringLiteral("res/Ok.wav"));
    EXPECT_EQ(SesionActiva.FicheroSonidoError, QStringLiteral("res/Error.wav"));
}

TEST(appGlobales, AWorkersSnapshotDoesNotFollowLaterChanges)
{
    const testsupport::SessionValues saved;
    SesionActiva.TipoLogin = 1;
    SesionActiva.BaseDatosActiva = QStringLiteral("HIST2012");
    SesionActiva.CodAgencia = QStringLiteral("000123");
    SesionActiva.ClaveCliente = QStringLiteral("secreta");
    SesionActiva.EjecutaSQL = true;

    // The snapshot is a separate TSesion value. A worker that holds it keeps seeing "000123" and
    // "HIST2012" after the two assignments below change the global session.
    const TSesion snapshot = takeSessionSnapshot();
    SesionActiva.CodAgencia = QStringLiteral("000999");
    SesionActiva.BaseDatosActiva = QStringLiteral("ACTUAL");

    EXPECT_EQ(snapshot.TipoLogin, 1);
    EXPECT_EQ(snapshot.BaseDatosActiva, QStringLiteral("HIST2012"));
    // This field was not set in the test, so it shows that the snapshot also carries values left
    // at their initial state.
    EXPECT_EQ(snapshot.ServidorBaseDatos, QStringLiteral("ACTUAL"));
    EXPECT_EQ(snapshot.CodAgencia, QStringLiteral("000123"));
    EXPECT_EQ(snapshot.ClaveCliente, QStringLiteral("secreta"));
    EXPECT_TRUE(snapshot.EjecutaSQL);
    EXPECT_EQ(VersionPrograma, QStringLiteral("0.09.04"));
}
