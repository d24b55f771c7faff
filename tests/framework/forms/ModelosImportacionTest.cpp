// The field models of the pickup imports held to their known totals and their first fields.
#include "framework/forms/ModelosImportacion.h"

#include "base/appGlobales.h"

#include <QtCore/QSet>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Each case asks CamposModeloImp for one model and login kind, then walks the list it gets: the
// total, the opening names, no name twice, and a Tipo that follows from the name.
TEST(ModelosImportacion, EachModelHasItsListForTheLoginKindWithUniqueFieldsTypedByTheirPrefix)
{
    struct Case {
        TModeloImp modelo;
        quint8 login;
        int campos;
        QStringList primeros;
    };
    // The login kind matters for moiRecogidas: the Branch list has 81 fields and opens with
    // V_COD_AGE_ORI, while Customer and Department have 72 and open with V_COD_AGE_DES. moiEnvios
    // gives an empty array, so its loop below has nothing to run.
    const Case cases[] = {
        {TModeloImp::moiRecogidas, LoginKind::Branch, 81, {u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"D_FEC_REC"_s}},
        {TModeloImp::moiRecogidas, LoginKind::Customer, 72, {u"V_COD_AGE_DES"_s, u"D_FEC_REC"_s, u"SD_HORA_REC_INI"_s, u"I_BUL"_s, u"F_PESO"_s}},
        {TModeloImp::moiRecogidas, LoginKind::Department, 72, {u"V_COD_AGE_DES"_s}},
        {TModeloImp::moiRecSeguimiento, LoginKind::Branch, 4, {u"V_COD"_s, u"T_OBS"_s, u"B_GRAVE"_s, u"D_FEC_HORA_ALTA"_s}},
        {TModeloImp::moiRecSeguimiento, LoginKind::Customer, 4, {u"V_COD"_s}},
        {TModeloImp::moiRecIncidencias, LoginKind::Branch, 3, {u"V_COD_REC"_s, u"V_COD_TIPO_INC"_s, u"D_FEC_HORA_ALTA"_s}},
        {TModeloImp::moiRecEstados, LoginKind::Customer, 3, {u"V_COD_REC"_s, u"V_COD_TIPO_EST"_s, u"D_FEC_HORA_ALTA"_s}},
        {TModeloImp::moiEnvios, LoginKind::Branch, 0, {}},
    };
    for (const Case& c : cases) {
        // to_string turns the quint8 into digits; streamed as it is, it would print as a
        // character.
        SCOPED_TRACE(nombreDe(c.modelo).toStdString() + " login " + std::to_string(c.login));
        const TArrayCampoModelo campos = CamposModeloImp(c.modelo, c.login);
        // A wrong total ends the test here, so a list shorter than primeros cannot pass with its
        // missing names unchecked.
        ASSERT_EQ(campos.size(), c.campos);
        QSet<QString> vistos;
        for (qsizetype i = 0; i < campos.size(); ++i) {
            const TCampoModelo& f = campos[i];
            if (i < c.primeros.size()) {
                EXPECT_EQ(f.Campo, c.primeros[i]);
            }
            EXPECT_FALSE(vistos.contains(f.Campo)) << f.Campo.toStdString();
            vistos.insert(f.Campo);
            const QString prefijo = f.Campo.section(u'_', 0, 0);
            // V and T both give 'S' and SD gives 'D'; another prefix gives its own first letter.
            // SD_HORA_REC_INI has the prefix SD and must be 'D', while I_BUL must be 'I'. front()
            // needs a prefix that is not empty.
            const QChar esperado = prefijo == u"V" || prefijo == u"T" ? u'S' : prefijo == u"SD" ? u'D' : prefijo.front();
            EXPECT_EQ(f.Tipo, esperado) << f.Campo.toStdString();
        }
    }
}

TEST(ModelosImportacion, TheEventModelsKeepTheirCaptionsAndSizes)
{
    const TArrayCampoModelo seguimiento = CamposModeloImp(TModeloImp::moiRecSeguimiento, LoginKind::Branch);
    ASSERT_EQ(seguimiento.size(), 4);
    EXPECT_EQ(seguimiento[0].Descripcion, u"Código de recogida"_s);
    EXPECT_EQ(seguimiento[0].Tamanno, 10);
    EXPECT_EQ(seguimiento[1].Tamanno, 8000);
    EXPECT_EQ(seguimiento[3].Descripcion, u"Fecha/hora alta"_s);
    const TArrayCampoModelo estados = CamposModeloImp(TModeloImp::moiRecEstados, LoginKind::Branch);
    EXPECT_EQ(estados[1].Descripcion, u"Tipo de estado"_s);
    EXPECT_EQ(estados[1].Tamanno, 4);
    EXPECT_EQ(estados[2].Descripcion, u"Fecha / Hora de alta"_s);
    // Each call hands a copy of its own.
    TArrayCampoModelo copia = CamposModeloImp(TModeloImp::moiRecEstados, LoginKind::Branch);
    copia[0].Campo = u"X"_s;
    // Asked again after the write: a list shared between calls would now begin with X.
    EXPECT_EQ(CamposModeloImp(TModeloImp::moiRecEstados, LoginKind::Branch)[0].Campo, u"V_COD_REC"_s);
}

TEST(ModelosImportacion, TheModelsStandForTheirTemplateNumbersAndTitles)
{
    // There are 59 names but template numbers up to 90 below, so a number cannot serve as an index
    // into the names.
    EXPECT_EQ(NombresEnum<TModeloImp>::nombres.size(), 59u);
    struct Case {
        TModeloImp modelo;
        int numero;
        const char16_t* titulo;
    };
    for (const Case& c : {Case{TModeloImp::moiEnvios, 0, u"Importación de envíos"}, Case{TModeloImp::moiRecogidas, 14, u"Importación de recogidas"},
                          Case{TModeloImp::moiRecSeguimiento, 86, u"Importación de seguimiento de recogidas"},
                          Case{TModeloImp::moiRecIncidencias, 87, u"Importación de incidencias de recogidas"},
                          Case{TModeloImp::moiRecEstados, 89, u"Importación de estados de recogidas"},
                          Case{TModeloImp::moiEnviosBultos, 90, u"Importación de envíos bultos"}}) {
        SCOPED_TRACE(nombreDe(c.modelo).toStdString());
        EXPECT_EQ(Rasgos(c.modelo).modelo, c.numero);
        EXPECT_EQ(Rasgos(c.modelo).titulo, QString::fromUtf16(c.titulo));
        // Goes from the model to its name and back, which must end at the same enumerator.
        EXPECT_EQ(valorDe<TModeloImp>(nombreDe(c.modelo)), c.modelo);
    }
}
