/*
 * Pins the CamposEnvMod table, whose rows give a field name, a description, a type letter and a
 * length. One test checks the size, the count per type and sample rows by position; the other
 * checks a naming rule over the whole table. A field added, removed or moved therefore needs the
 * totals and the sample numbers here updated.
 */
#include "base/CamposEnvMod.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::Literals::StringLiterals;

TEST(CamposEnvMod, TheTableHoldsItsFieldsInOrderWithTheirTypesAndLengths)
{
    // Stops the test on a wrong size, since the samples below index up to row 56. The type counts
    // add up to the same total: 8 + 2 + 10 + 2 + 1 + 33 = 56.
    ASSERT_EQ(CamposEnvMod.size(), 56u);
    std::map<char, int> porTipo;
    for (const TCampoEnvMod& c : CamposEnvMod)
        ++porTipo[c.Tipo];
    EXPECT_EQ(porTipo, (std::map<char, int>{{'B', 8}, {'D', 2}, {'F', 10}, {'H', 2}, {'I', 1}, {'S', 33}}));

    const struct {
        int numero;
        const char* campo;
        QString descripcion;
        char tipo;
        int longitud;
    } casos[] = {
        {1, "V_COD_AGE_CARGO", u"Agencia cargo"_s, 'S', 6},
        {3, "D_FECHA", u"Fecha tránsito"_s, 'D', 0},
        // As the table gives them: the sender's name holds 10, the department 5.
        {7, "V_COD_CLI_DEP", u"Departamento"_s, 'S', 5},
        {8, "V_NOM_ORI", u"Remitente"_s, 'S', 10},
        {16, "V_NOM_DES", u"Destinatario"_s, 'S', 60},
        {33, "V_OBS", u"Observaciones"_s, 'S', 250},
        {52, "SD_HORA_ENV_INI", u"Horario concertado inicio"_s, 'H', 0},
        {56, "F_METROS_VOLPES", u"Metros cúbicos sorter [medidas]"_s, 'F', 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        // Numbers count from 1, so field 56 is at index 55.
        const TCampoEnvMod& campo = CamposEnvMod[size_t(c.numero - 1)];
        EXPECT_STREQ(campo.Campo, c.campo);
        EXPECT_EQ(campo.Descripcion.spanish(), c.descripcion);
        EXPECT_EQ(campo.Tipo, c.tipo);
        EXPECT_EQ(campo.Longitud, c.longitud);
    }
}

TEST(CamposEnvMod, EachFieldsPrefixGivesItsTypeAndOnlyTextsHaveALength)
{
    const std::map<std::string, char> porPrefijo{{"V", 'S'}, {"D", 'D'}, {"I", 'I'}, {"F", 'F'}, {"B", 'B'}, {"SD", 'H'}};
    for (const TCampoEnvMod& c : CamposEnvMod) {
        SCOPED_TRACE(c.Campo);
        const std::string campo = c.Campo;
        // The prefix ends at the first underscore: "SD_HORA_ENV_INI" gives "SD", hence 'H'. The
        // assertion also keeps at() below from throwing.
        ASSERT_TRUE(porPrefijo.count(campo.substr(0, campo.find('_'))));
        EXPECT_EQ(c.Tipo, porPrefijo.at(campo.substr(0, campo.find('_'))));
        EXPECT_EQ(c.Tipo == 'S', c.Longitud > 0);
    }
}
