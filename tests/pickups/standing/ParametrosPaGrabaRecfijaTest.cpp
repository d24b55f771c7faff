#include "pickups/routines/ParametrosPaGrabaRecfija.h"

#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace Qt::Literals::StringLiterals;

namespace {

// The columns of tbRecFijas that no input carries: the server fills them or computes them.
const QSet<QString> columnasDelServidor = {u"D_FEC_HORA_ALTA"_s, u"V_COD_USU_ALTA"_s, u"F_PORTE_DEB"_s,    u"V_COD_AGE_ALTA"_s,
                                           u"V_COD_CLI_ALTA"_s,  u"B_REC_PROG_WEB"_s, u"V_COD_CLI_DEP_ALTA"_s};

QSet<QString> camposTablaRecFija(const dataset::MemTable& t)
{
    QSet<QString> campos;
    for (int i = 0; i < t.fieldCount(); ++i)
        campos.insert(t.field(i).name());
    return campos;
}

} // namespace

// The file holds the 70 inputs, the save key last, and the four outputs, and every column of the
// standing pickup travels once, in the row of tbRecFijas, but those the server gives.
TEST(ParametrosPaGrabaRecfija, SeventyInputsAndTheKeyCarryEveryColumnOnceAndFourOutputsComeBack)
{
    ASSERT_EQ(EntradasPaGrabaRecfija.size(), 71u);
    ASSERT_EQ(SalidasPaGrabaRecfija.size(), 4u);
    EXPECT_STREQ(EntradasPaGrabaRecfija.front().nombre, "vCod");
    EXPECT_STREQ(EntradasPaGrabaRecfija[69].nombre, "vDesDirEmails");
    EXPECT_STREQ(EntradasPaGrabaRecfija.back().nombre, "vClave");

    DataModules d;
    const QSet<QString> recFijas = camposTablaRecFija(d.mantenimientos.tbRecFijas);
    const QSet<QString> tralvo = camposTablaRecFija(d.mantenimientos.tbTralvoFijos);
    QSet<QString> enviadas;
    for (const EntradaProcedimiento& e : EntradasPaGrabaRecfija) {
        SCOPED_TRACE(e.nombre);
        if (!e.fuente.tabla)
            continue;
        EXPECT_STREQ(e.fuente.tabla, "tbRecFijas");
        const QString columna = QString::fromLatin1(e.fuente.nombre);
        EXPECT_TRUE(recFijas.contains(columna));
        EXPECT_FALSE(enviadas.contains(columna)) << "sent twice";
        enviadas.insert(columna);
        // The Tralvo table lacks the notices alone, which its standing pickups send empty.
        EXPECT_EQ(tralvo.contains(columna), e.fuente.origen != FuenteParametro::ColumnaSalvoFormulario);
        if (e.fuente.condicion && e.fuente.origen == FuenteParametro::ColumnaSiMarca) {
            EXPECT_TRUE(recFijas.contains(QString::fromLatin1(e.fuente.condicion)));
        }
    }
    EXPECT_EQ(enviadas + columnasDelServidor, recFijas);
    EXPECT_TRUE((enviadas & columnasDelServidor).isEmpty());

    for (const SalidaProcedimiento& s : SalidasPaGrabaRecfija) {
        if (s.columna) {
            EXPECT_TRUE(recFijas.contains(QString::fromLatin1(s.columna))) << s.nombre;
        }
    }
}
