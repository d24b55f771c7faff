/*
 * Checks the report catalogue's totals, its key lengths and the captions found by key, for reports
 * and for categories. A lookup gives nullopt for an unknown key, so callers must handle a missing
 * caption.
 */
#include "base/CatalogoInformes.h"
#include "base/appCatalogoInformes.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

TEST(CatalogoInformesTest, TotalsAndFirstRowOfEachKey)
{
    EXPECT_EQ(CategoriasInforme.size(), 4u);
    EXPECT_EQ(CatalogoInformes.size(), 227u);
    QSet<QString> keys;
    for (const TResStrDB& row : CatalogoInformes) {
        keys.insert(QString::fromLatin1(row.Clave));
        EXPECT_LE(qstrlen(row.Clave), 15u) << row.Clave;
    }
    // The set folds repeated keys: 227 rows with MantCli at both 0 and 32 leave 226. Another
    // duplicate would lower this count while the row total still matched.
    EXPECT_EQ(keys.size(), 226) << "MantCli is the one key written twice";
    EXPECT_STREQ(CatalogoInformes[0].Clave, "MantCli");
    EXPECT_STREQ(CatalogoInformes[32].Clave, "MantCli");
    EXPECT_STREQ(CatalogoInformes[226].Clave, "InfFactRepSop");

    const struct {
        const char* key;
        const char* caption;
    } reports[] = {
        {"MantCli", "Mant. clientes"},
        {"InfEnvios", "Informe de envíos"},
        {"ConsAlbEntSC", "Albarán de entrega (sin conexión)"},
        {"ConsImprEtiq", "Etiquetas de envíos"},
        {"ConsImprEtiqDev", "Etiquetas de envíos de devolución"},
        {"Recogida", "Impresión de solicitud de recogida"},
        {"FactRepDet", "Liquidación detallada de repartidores"},
        {"InfFactRepSop", "Informe de facturas repartidores soportada"},
    };
    // Keys are read as Latin-1 but captions as UTF-8, because captions hold accented letters such
    // as "envíos".
    for (const auto& r : reports)
        EXPECT_EQ(CaptionInforme(QString::fromLatin1(r.key)), QString::fromUtf8(r.caption)) << r.key;
    EXPECT_EQ(CaptionInforme(QStringLiteral("NoExiste")), std::nullopt);
    // "mantcli" finds nothing although "MantCli" exists, so callers must pass the key exactly as
    // written.
    EXPECT_EQ(CaptionInforme(QStringLiteral("mantcli")), std::nullopt) << "keys compare with letter case";

    EXPECT_EQ(CaptionCategoriaInforme(QStringLiteral("rsMant")), QStringLiteral("Mantenimientos"));
    EXPECT_EQ(CaptionCategoriaInforme(QStringLiteral("rsExp")), QStringLiteral("Exportaciones"));
    EXPECT_EQ(CaptionCategoriaInforme(QStringLiteral("rsOtro")), std::nullopt);
}
