/*
 * Checks how a procedure's inputs are built from constexpr tables of sources, and how the outputs
 * it sends back are matched to table columns. The inputs reach their data through an
 * OrigenesEntradas: two callbacks find a table or a form value by name, and a flag chooses between
 * an entry's two sources. Two tests keep one table object and reorder its columns between calls,
 * so a column position remembered from an earlier call would give a wrong result. The outputs are
 * looked up by name, and the ones that did not come back are listed.
 */
#include "data/ParametrosProcedimiento.h"

#include "data/EjecutaServidor.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"

#include <gtest/gtest.h>

#include <QtCore/QLocale>
#include <QtCore/QScopeGuard>

#include <array>
#include <span>

using namespace Qt::Literals::StringLiterals;
using dataset::Field;
using dataset::FieldType;
using dataset::MemTable;

namespace {

// Each entry holds the parameter's name, its type, the source read when destinos is false and the
// one read when it is true. Igual in the second place keeps the first source: with destinos true,
// vA comes from tbD.V_X while iB still comes from tbT.I_B. The constant is written as text and
// converted to the parameter's type, so "true" reads back as True.
constexpr std::array<EntradaProcedimiento, 5> entradas{{
    {"vA", TipoParametro::String, {FuenteParametro::ColumnaGuardada, "tbT", "V_A"}, {FuenteParametro::ColumnaGuardada, "tbD", "V_X"}},
    {"iB", TipoParametro::Integer, {FuenteParametro::ColumnaTipada, "tbT", "I_B"}, {FuenteParametro::Igual, nullptr, nullptr}},
    {"vC", TipoParametro::String, {FuenteParametro::ColumnaGuardada, "tbT", "V_C"}, {FuenteParametro::ColumnaGuardada, "tbD", "V_Y"}},
    {"bMarca", TipoParametro::Boolean, {FuenteParametro::Formulario, nullptr, "Marca"}, {FuenteParametro::Igual, nullptr, nullptr}},
    {"bFijo", TipoParametro::Boolean, {FuenteParametro::Constante, nullptr, "true"}, {FuenteParametro::Igual, nullptr, nullptr}},
}};

// Opens the table on the fields in that order, with one row of values by name.
void abre(MemTable& t, const QList<Field>& campos, const QList<std::pair<QString, core::Variant>>& valores)
{
    // The table may still be open from an earlier round, so it is closed before its fields are
    // replaced.
    t.close();
    t.setFields(campos);
    t.open();
    t.append();
    // Values go in by field name, so the pairs need not follow the order of campos. A field
    // without a pair, such as V_OTRO, stays as append() left it.
    for (const auto& [campo, valor] : valores)
        t.setValue(campo, valor);
    t.post();
}

// The two tables that entradas reads, under the object names its entries use. The callbacks given
// out by origenes hold this, so a Tablas must outlive them.
struct Tablas {
    MemTable envio;
    MemTable destino;
    Tablas()
    {
        envio.setObjectName(u"tbT"_s);
        destino.setObjectName(u"tbD"_s);
        // V_Y stands before V_X, the reverse of the order in which entradas asks for them, so
        // reading by position would swap x and y.
        abre(destino, {Field(u"V_Y"_s, FieldType::String, 10), Field(u"V_X"_s, FieldType::String, 10)},
             {{u"V_X"_s, core::Variant(u"x"_s)}, {u"V_Y"_s, core::Variant(u"y"_s)}});
    }
    OrigenesEntradas origenes(bool destinos)
    {
        // Without the explicit reference type the lambda would be deduced to return a MemTable by
        // value, not the table held here. An unknown table or form name throws, so a wrong lookup
        // cannot pass for a plausible value.
        return {[this](QStringView n) -> MemTable& {
                    if (n == u"tbT")
                        return envio;
                    if (n == u"tbD")
                        return destino;
                    throw std::runtime_error("no table");
                },
                [](QStringView n) {
                    if (n != u"Marca")
                        throw std::runtime_error("no form value");
                    return core::Variant(true);
                },
                destinos};
    }
};

// Turns the parameters into name=value texts in array order, so one list comparison checks names,
// order and values together.
QStringList texto(const remoting::DataParameterArray& p)
{
    QStringList out;
    for (int i = 0; i < p.Count(); ++i)
        out.append(p.ItemAt(i)->Name + u'=' + p.ItemAt(i)->Value.toString());
    return out;
}

} // namespace

// The inputs are built again and again on one thread while the table's columns move: each run
// reads every column by its name, whatever the column's place was the run before.
TEST(ParametrosProcedimiento, EachRunReadsTheColumnsByNameWhereverTheTableHasThem)
{
    const Field a(u"V_A"_s, FieldType::String, 10);
    const Field b(u"I_B"_s, FieldType::Integer);
    const Field c(u"V_C"_s, FieldType::String, 10);
    const Field otro(u"V_OTRO"_s, FieldType::String, 10);
    // The third layout puts V_A at 1, V_C at 2 and I_B at 3. The last one repeats the first, so
    // going back to an earlier layout is covered too.
    const QList<QList<Field>> disposiciones{{a, b, c}, {c, b, a}, {otro, a, c, b}, {b, a, c}, {a, b, c}};
    Tablas t;
    int vuelta = 0;
    for (const QList<Field>& campos : disposiciones) {
        SCOPED_TRACE(vuelta);
        // Each round gets its own values: in the third, V_A is a3, V_C is c3 and I_B is 3, so a
        // value left over from the round before fails as well.
        const QString sufijo = QString::number(++vuelta);
        abre(t.envio, campos, {{u"V_A"_s, core::Variant(u"a"_s + sufijo)}, {u"V_C"_s, core::Variant(u"c"_s + sufijo)}, {u"I_B"_s, core::Variant(vuelta)}});
        // The second pass runs with the layout unchanged, and alternating destinos checks that one
        // choice does not carry over into the next call.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(texto(ConstruyeEntradas(entradas, t.origenes(false))),
                      (QStringList{u"vA=a"_s + sufijo, u"iB="_s + sufijo, u"vC=c"_s + sufijo, u"bMarca=True"_s, u"bFijo=True"_s}));
            // Only vA and vC move to tbD, which keeps x and y in all rounds; iB is marked Igual
            // and still follows tbT.
            EXPECT_EQ(texto(ConstruyeEntradas(entradas, t.origenes(true))),
                      (QStringList{u"vA=x"_s, u"iB="_s + sufijo, u"vC=y"_s, u"bMarca=True"_s, u"bFijo=True"_s}));
        }
    }
    // A column the table no longer has is the table's own error, not another column's value.
    abre(t.envio, {a, b}, {});
    EXPECT_THROW(ConstruyeEntradas(entradas, t.origenes(false)), dataset::DatasetError);
}

TEST(ParametrosProcedimiento, OutputsAreFoundByNameInAnyOrderAndCaseAndTheMissingOnesAreNamed)
{
    constexpr std::array<SalidaProcedimiento, 4> salidas{{
        {"iCodErrorOut", TipoParametro::Integer, CuandoSalida::Siempre, nullptr, nullptr},
        {"vAlbaranOut", TipoParametro::String, CuandoSalida::Insercion, "tbT", "V_ALBARAN"},
        {"fPesoOut", TipoParametro::Float, CuandoSalida::Exito, "tbT", "F_PESO"},
        {"vTipoOut", TipoParametro::String, CuandoSalida::Exito, "tbT", "V_TIPO"},
    }};
    // Returned in another order than salidas, two of them in another case, and without
    // vAlbaranOut.
    remoting::DataParameterArray devueltas;
    AnadeParametro(devueltas, u"VTIPOOUT"_s, u"N"_s);
    AnadeParametro(devueltas, u"fpesoout"_s, 2.5);
    AnadeParametro(devueltas, u"iCodErrorOut"_s, 0);

    SalidasDevueltas leidas(devueltas);
    // Asked twice and in a different order from the array's, so an answer cannot depend on the
    // lookup before it. Names are passed both as Latin-1 and as UTF-16 texts.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        EXPECT_EQ(leidas.valor(QLatin1StringView("iCodErrorOut")), core::Variant(0));
        EXPECT_EQ(leidas.valor(u"vTipoOut"), core::Variant(u"N"_s));
        // An output that did not come back reads as an unassigned value, not as an error.
        EXPECT_TRUE(leidas.valor(QLatin1StringView("vAlbaranOut")).isUnassigned());
        EXPECT_EQ(leidas.valor(u"FPESOOUT"), core::Variant(2.5));
        EXPECT_EQ(leidas.referencia(QLatin1StringView("vTipoOut")), core::Variant(u"N"_s));
        EXPECT_TRUE(leidas.referencia(QLatin1StringView("vAlbaranOut")).isUnassigned());
    }
    EXPECT_EQ(SalidasQueFaltan(salidas, devueltas, [](CuandoSalida) { return true; }), QStringList{u"vAlbaranOut"_s});
    // vAlbaranOut is due only on Insercion, so leaving that moment out leaves nothing missing.
    EXPECT_EQ(SalidasQueFaltan(salidas, devueltas, [](CuandoSalida c) { return c != CuandoSalida::Insercion; }), QStringList());
    // Nothing came back, yet iCodErrorOut is not listed: the predicate alone decides which moments
    // count, and this one refuses Siempre. The names follow the order of salidas.
    EXPECT_EQ(SalidasQueFaltan(salidas, remoting::DataParameterArray(), [](CuandoSalida c) { return c == CuandoSalida::Exito; }),
              (QStringList{u"fPesoOut"_s, u"vTipoOut"_s}));
}

// Written back call after call on one thread while the table's columns move: each call finds every
// output's column by its name, wherever it stood the call before.
TEST(ParametrosProcedimiento, EachCallFindsTheOutputsColumnsWhereverTheTableHasThem)
{
    constexpr std::array<SalidaProcedimiento, 3> salidas{{
        {"iCodErrorOut", TipoParametro::Integer, CuandoSalida::Siempre, nullptr, nullptr},
        {"vAOut", TipoParametro::String, CuandoSalida::Exito, "tbT", "V_A"},
        {"iBOut", TipoParametro::Integer, CuandoSalida::Exito, "tbT", "I_B"},
    }};
    const Field a(u"V_A"_s, FieldType::String, 10);
    const Field b(u"I_B"_s, FieldType::Integer);
    const Field otro(u"V_OTRO"_s, FieldType::String, 10);
    const QList<QList<Field>> disposiciones{{a, b}, {b, a}, {otro, b, a}, {a, otro, b}, {a, b}};
    MemTable t;
    int vuelta = 0;
    for (const QList<Field>& campos : disposiciones) {
        SCOPED_TRACE(vuelta);
        abre(t, campos, {});
        for (int i = 0; i < 2; ++i) {
            // One position for each output, in the order of salidas, with -1 for an output that
            // has no column. With {otro, b, a} the positions are -1, 2, 1. The span does not own
            // them.
            const std::span<const int> columnas = ColumnasSalidas(salidas, t);
            // Asserted because the indexing below would run past the end of a shorter span.
            ASSERT_EQ(columnas.size(), salidas.size());
            EXPECT_EQ(columnas[0], -1);
            EXPECT_EQ(columnas[1], t.fieldIndex(u"V_A"_s));
            EXPECT_EQ(columnas[2], t.fieldIndex(u"I_B"_s));
        }
        ++vuelta;
    }
    // A column the table no longer has is the table's own error.
    abre(t, {a, otro}, {});
    EXPECT_THROW(ColumnasSalidas(salidas, t), dataset::DatasetError);
}

// The ruled sources: a time of day travels as "01/01/1900 hh:mm" whatever the locale (null when
// the column is), a column under a flag of its row only while the flag is set, and a column
// unless a form value holds; otherwise an empty text.
TEST(ParametrosProcedimiento, TheRuledSourcesGiveTimesAsTextsAndEmptyTextsWhereTheirRuleSays)
{
    // The last name in a source is what rules it: B_FUERZA is a column of the same row, Tralvo a
    // form value.
    constexpr std::array<EntradaProcedimiento, 3> reglas{{
        {"sdHora", TipoParametro::String, {FuenteParametro::ColumnaHora, "tbT", "SD_HORA"}, {FuenteParametro::Igual, nullptr, nullptr}},
        {"vAge", TipoParametro::String, {FuenteParametro::ColumnaSiMarca, "tbT", "V_AGE", "B_FUERZA"},
         {FuenteParametro::Igual, nullptr, nullptr}},
        {"vAviso", TipoParametro::String, {FuenteParametro::ColumnaSalvoFormulario, "tbT", "V_AVISO", "Tralvo"},
         {FuenteParametro::Igual, nullptr, nullptr}},
    }};
    struct Caso {
        const char* nombre;
        core::Variant hora;
        core::Variant fuerza;
        bool tralvo;
        QStringList esperado;
    };
    const core::Variant nueveCinco(core::DateTime::fromParts(1900, 1, 1, 9, 5, 42).value());
    // A null time stays null, while a column held back by its rule gives an empty text. A null
    // flag counts as not set, so vAge is empty in the third case. The 42 seconds of the first time
    // are dropped, giving 09:05.
    const QList<Caso> casos{
        {"all set", nueveCinco, true, false, {u"sdHora=01/01/1900 09:05"_s, u"vAge=000002"_s, u"vAviso=600111222"_s}},
        {"no time, flag off, Tralvo", core::Variant::null(), false, true, {u"sdHora=Null"_s, u"vAge=String:"_s, u"vAviso=String:"_s}},
        {"flag null", core::Variant(core::DateTime::fromParts(1900, 1, 1, 23, 59).value()), core::Variant::null(), false,
         {u"sdHora=01/01/1900 23:59"_s, u"vAge=String:"_s, u"vAviso=600111222"_s}},
    };
    // This locale writes numbers with Arabic-Indic digits, so a time formatted through the default
    // locale would not match the expected text.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    // The default locale belongs to the whole process; the guard sets the C locale on leaving the
    // test, even by an exception, so later tests do not run under the Arabic one.
    const auto restaura = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
    MemTable t;
    t.setObjectName(u"tbT"_s);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        abre(t,
             {Field(u"SD_HORA"_s, FieldType::DateTime), Field(u"V_AGE"_s, FieldType::String, 6), Field(u"B_FUERZA"_s, FieldType::Boolean),
              Field(u"V_AVISO"_s, FieldType::String, 50)},
             {{u"SD_HORA"_s, c.hora}, {u"V_AGE"_s, core::Variant(u"000002"_s)}, {u"B_FUERZA"_s, c.fuerza}, {u"V_AVISO"_s, core::Variant(u"600111222"_s)}});
        const OrigenesEntradas origenes{[&t](QStringView) -> MemTable& { return t; },
                                        [&c](QStringView n) {
                                            EXPECT_EQ(n, u"Tralvo");
                                            return core::Variant(c.tralvo);
                                        },
                                        false};
        const remoting::DataParameterArray p = ConstruyeEntradas(reglas, origenes);
        QStringList obtenido;
        for (int i = 0; i < p.Count(); ++i) {
            const core::Variant& v = p.ItemAt(i)->Value;
            // A null is written as Null and an empty text as its kind and a colon, as in
            // vAge=String:, so the expected lists can tell them apart.
            obtenido.append(p.ItemAt(i)->Name + u'=' +
                            (v.isNull() ? u"Null"_s : v.toString().isEmpty() ? core::kindName(v.kind()) + u':' : v.toString()));
        }
        EXPECT_EQ(obtenido, c.esperado);
    }
}
