#include "data/BranchLookups.h"

#include "SessionGuard.h"

#include "framework/base/appGlobales.h"
#include "platform/dataset/FieldDefParser.h"
#include "platform/dataset/MemTable.h"

#include <gtest/gtest.h>

namespace {

void addRow(dataset::MemTable& t, const QList<std::pair<const char*, core::Variant>>& values)
{
    t.append();
    for (const auto& [name, value] : values)
        t.setValue(QString::fromLatin1(name), value);
    t.post();
}

} // namespace

TEST(BranchLookups, CurrencyOfAKnownCodeReplacesTheSessionsAndAnUnknownOneLeavesIt)
{
    SessionGuard guard;
    dataset::MemTable monedas;
    monedas.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t3 K; V_ABREV t5; B_ABREV_DEL b; I_DEC i")));
    monedas.open();
    addRow(monedas, {{"V_COD", QStringLiteral("001")}, {"V_ABREV", QStringLiteral("€")}, {"B_ABREV_DEL", false}, {"I_DEC", 2}});
    addRow(monedas, {{"V_COD", QStringLiteral("002")}, {"V_ABREV", QStringLiteral("$")}, {"B_ABREV_DEL", true}, {"I_DEC", 3}});

    CargaDatosMoneda(QStringLiteral("002"), monedas);
    EXPECT_EQ(CodMoneda, QStringLiteral("002"));
    EXPECT_EQ(SimboloMoneda, QStringLiteral("$"));
    EXPECT_TRUE(SimboloDelante);
    EXPECT_EQ(DecimalesMoneda, 3);

    CargaDatosMoneda(QStringLiteral("999"), monedas);
    EXPECT_EQ(CodMoneda, QStringLiteral("002"));
    EXPECT_EQ(DecimalesMoneda, 3);
}

TEST(BranchLookups, RegionalCentreAndBranchRelation)
{
    dataset::MemTable agencias;
    agencias.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_COD t6 K; V_COD_CR t6")));
    agencias.open();
    addRow(agencias, {{"V_COD", QStringLiteral("000100")}, {"V_COD_CR", QStringLiteral("CR1")}});
    EXPECT_EQ(CodigoCentroRegional(agencias, QStringLiteral("000100")), QStringLiteral("CR1"));
    EXPECT_EQ(CodigoCentroRegional(agencias, QStringLiteral("000200")), QString());

    const QString a = QStringLiteral("A"), b = QStringLiteral("B"), c = QStringLiteral("C");
    EXPECT_EQ(TipoRelacionAgencia(a, a, a), QStringLiteral(" "));
    EXPECT_EQ(TipoRelacionAgencia(a, a, b), QStringLiteral("P"));
    EXPECT_EQ(TipoRelacionAgencia(a, b, a), QStringLiteral("R"));
    EXPECT_EQ(TipoRelacionAgencia(a, b, c), QStringLiteral("I"));
}
