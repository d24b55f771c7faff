// The lookup fields of the data modules, wired from the catalogue and shown over the server's rows.
#include "data/BusquedasTablas.h"

#include "platform/widgets/CardView.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridModel.h"
#include "platform/widgets/GridTableView.h"
#include "tests/support/ReportsSupport.h"

#include <QtCore/QMap>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Every lookup field of both modules as "table.field", with its definition when it has one.
QMap<QString, std::optional<MemTable::LookupDefinition>> lookupFieldsOf(DataModules& d)
{
    // Keyed by the table's object name, not its logical name, and sorted by that key, so the list
    // of unwired fields built from this map comes out in a fixed order.
    QMap<QString, std::optional<MemTable::LookupDefinition>> out;
    for (const QList<MemTable*>& tables : {d.mantenimientos.tables(), d.consultas.tables()})
        for (MemTable* table : tables)
            for (const dataset::Field& f : table->declaredFields())
                if (f.isLookup())
                    out.insert(table->objectName() + u'.' + f.name(), table->lookupDefinition(f.name()));
    return out;
}

// The stand-in's states table with the shipment key that the client fetches them by, and the
// other columns that the demo's states fill.
const QString kStatesTable = u"table\tENV_ESTADOS\n"
                             "column\tV_COD_AGE_CARGO\tstring\t6\n"
                             "column\tV_COD_AGE_ORI\tstring\t6\n"
                             "column\tV_ALBARAN\tstring\t10\n"
                             "column\tI_ID\tinteger\n"
                             "column\tV_COD_TIPO_EST\tstring\t4\n"
                             "column\tB_ULT\tboolean\n"
                             "column\tD_FEC_HORA_ALTA\tdatetime\n"
                             "column\tV_COD_USU_ALTA\tstring\t5\n"
                             "column\tV_COD_AGE_ALTA\tstring\t6\n"
                             "column\tV_COD_REP_ALTA\tstring\t5\n"
                             "column\tV_COD_CLI_ALTA\tstring\t5\n"
                             "column\tV_COD_CLI_DEP_ALTA\tstring\t40\n"
                             "column\tV_NOM_ALTA\tstring\t60\n"
                             "column\tV_COD_TIPO_INC\tstring\t4\n"
                             "column\tV_DES_TIPO_INC\tstring\t100\n"_s;

// Two shipments, the states and incidents of the first and the lookups they name.
const QString kLookupSeed = u"row\tCONS_TIPO_ESTADOS\tV_COD=0001\tV_DES=Admitido\n"
                            "row\tCONS_TIPO_ESTADOS\tV_COD=0003\tV_DES=Entregado\n"
                            "row\tCONS_TIPO_INC\tV_COD=I01\tV_DES=Ausente\n"
                            "row\tCONS_TIPO_INC\tV_COD=I02\tV_DES=Dirección incorrecta\n"
                            "row\tCONS_USUARIOS\tV_COD=U0001\tV_NOM=Ana Pérez\tV_COD_AGE=000001\n"
                            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\n"
                            "row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A2\n"
                            "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tI_ID=1\tV_COD_TIPO_EST=0001\tB_ULT=0\n"
                            "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tI_ID=2\tV_COD_TIPO_EST=0099\tB_ULT=0\n"
                            "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tI_ID=3\tV_COD_TIPO_EST=0003\tB_ULT=1\n"
                            "row\tENV_ESTADOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A2\tI_ID=1\tV_COD_TIPO_EST=0001\tB_ULT=1\n"
                            "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tI_ID=1\tV_COD_TIPO_INC=I02\t"
                            "V_COD_USU_RES=U0001\tB_RESUELTA=1\n"
                            "row\tENV_INCIDENCIAS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=A1\tI_ID=2\tV_COD_TIPO_INC=I01\t"
                            "B_RESUELTA=0\n"_s;

// Fetches the rows of shipment A1 into a detail table. The three parameters are the shipment key
// and are set while the table is closed, so that the open sends them. The seed also holds a state
// of A2, and the record counts checked after this call show that it stays out.
void openShipmentDetail(MemTable& table)
{
    table.close();
    table.setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
    table.setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
    table.setParam(u"V_ALBARAN"_s, u"A1"_s);
    table.open();
}

// The grid's text of a column for each state, by I_ID.
QMap<int, QString> textsById(const widgets::GridTableView& view, const QString& field)
{
    // Reads through the view's cells, not the table, so a lookup column gives the text the user
    // would see. Keying by I_ID makes the result independent of the row order. It needs I_ID to be
    // unique among the rows shown, which holds with one shipment open: a repeated I_ID would
    // overwrite the earlier text.
    QMap<int, QString> out;
    for (int r = 0; r < view.rowCount(); ++r)
        out.insert(view.cellText(r, view.columnByField(u"I_ID"_s)).toInt(), view.cellText(r, view.columnByField(field)));
    return out;
}

} // namespace

// Checks the wiring in three steps: the number of lookup fields and which of them stay without a
// source, the full definition of some sample fields, and the effect of wiring the same tables
// twice. No server is needed, as the tables are opened locally.
TEST(AsignaBusquedasTablas, EveryLookupFieldButTheReportWindowsOwnIsWiredToItsSource)
{
    DataModules d;
    AsignaBusquedasTablas(d.mantenimientos, d.consultas);
    // The second call is deliberate: wiring again must leave the same definitions and must not
    // subscribe a table to its source a second time. The reset count at the end of the test
    // depends on it.
    AsignaBusquedasTablas(d.mantenimientos, d.consultas);
    const auto fields = lookupFieldsOf(d);
    // Counts wired and unwired fields together, so 75 of the 76 must have a source. A lookup
    // column added to either module changes this total.
    EXPECT_EQ(fields.size(), 76);
    QStringList unwired;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!it.value() || !it.value()->source)
            unwired.append(it.key());
    // The permissions report points that field at the profile list it prints.
    EXPECT_EQ(unwired, QStringList{u"tbConsPermisosOpc.LV_DES_PERF"_s});

    // What one lookup field must be wired to: the source table, the field of its own table that
    // holds the code, the source's field that the code is matched with, and the source's field
    // that is shown.
    struct Case {
        const char* field;
        MemTable* source;
        const char* keys;
        const char* sourceKeys;
        const char* result;
    };
    TfcdmConsultas& q = d.consultas;
    // Samples where the names don't follow one pattern. In tbCliTipoInc, LV_DES takes the code in
    // V_COD_INC, finds the row of tbConsTipoInc whose V_COD equals it and shows its V_DES. Other
    // samples use an integer key (I_ID), show a field other than a name or description (V_TLF,
    // V_COD_AGE), or take their source from the maintenance module (tbRepartidores).
    const Case cases[] = {
        {"tbEnvEstados.LV_DES_TIPO_EST", &q.tbConsTipoEstados, "V_COD_TIPO_EST", "V_COD", "V_DES"},
        {"tbCliTipoInc.LV_DES", &q.tbConsTipoInc, "V_COD_INC", "V_COD", "V_DES"},
        {"tbEnvIncActuaciones.LV_NOM_CARGO_A", &q.tbConsAgencias, "V_COD_CARGO_A", "V_COD", "V_NOM"},
        {"tbEnvAux.LV_NOM_BAN_PAGO", &q.tbConsBancosAge, "I_ID_BAN_PAGO", "I_ID", "V_NOM_BAN"},
        {"tbPedidos.LV_TEL_AGE_SOL", &q.tbConsAgencias, "V_COD_AGE_SOL", "V_COD", "V_TLF"},
        {"tbEnvTrazResLec.LV_COD_AGE", &q.tbConsPuntoLect, "V_COD_PUN_LEC", "V_COD", "V_COD_AGE"},
        {"tbConsHojasRutasRep.LV_NOM_REP", &d.mantenimientos.tbRepartidores, "V_COD_REP", "V_COD", "V_NOM"},
        {"tbEstInciPorAge.LV_NOM_AGE", &q.tbConsAgencias, "V_COD_AGE_DES", "V_COD", "V_NOM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // An unknown key gives an empty optional, so a misspelt case stops at the assertion below
        // before the definition is read.
        const std::optional<MemTable::LookupDefinition> def = fields.value(QString::fromLatin1(c.field));
        ASSERT_TRUE(def);
        EXPECT_EQ(def->source, c.source);
        // Compared as whole one-item lists, so a definition with an extra key field fails as well.
        EXPECT_EQ(def->keyFields, QStringList{QString::fromLatin1(c.keys)});
        EXPECT_EQ(def->lookupKeyFields, QStringList{QString::fromLatin1(c.sourceKeys)});
        EXPECT_EQ(def->resultField, QString::fromLatin1(c.result));
    }

    // Wired twice, a table hears of a change of its source once.
    MemTable& states = d.mantenimientos.tbEnvEstados;
    // Opened before the spy is attached, so that the resets of its own opening are not counted.
    // What remains is the reset caused by opening the source, which a double subscription would
    // raise to 2.
    DataModules::openLocal(states);
    QSignalSpy resets(&states, &MemTable::reset);
    DataModules::openLocal(q.tbConsTipoEstados);
    EXPECT_EQ(resets.count(), 1);
}

// Follows the descriptions from the server's rows to the two ways of showing them, a grid and a
// card view, then changes the lookup under the open grid to see its texts and order follow.
TEST(AsignaBusquedasTablas, StatesAndIncidentsFromTheServerShowTheirDescriptions)
{
    reportstest::ReportsOnDemoServer o(kLookupSeed, kStatesTable);
    ASSERT_TRUE(o.loggedIn);
    TfcdmMantenimientos& m = o.m->mantenimientos;
    TfcdmConsultas& q = o.m->consultas;
    AsignaBusquedasTablas(m, q);
    // The details hold just the codes. Their descriptions come from these three tables, which have
    // to be open for a text to appear, as the closing of one of them further down shows.
    for (MemTable* lookup : {&q.tbConsTipoEstados, &q.tbConsTipoInc, &q.tbConsUsuarios})
        lookup->open();
    openShipmentDetail(m.tbEnvEstados);
    openShipmentDetail(m.tbEnvIncidencias);
    // Three of the four seeded states, since the fourth belongs to A2. These are assertions
    // because the texts compared below depend on exactly these rows.
    ASSERT_EQ(m.tbEnvEstados.recordCount(), 3);
    ASSERT_EQ(m.tbEnvIncidencias.recordCount(), 2);

    widgets::GridTableView estados;
    estados.setObjectName(u"grdEnvEstados"_s);
    estados.setTable(&m.tbEnvEstados);
    // The order matters: the description is the third column, which the editability check below
    // addresses as index 2.
    for (const QString& field : {u"I_ID"_s, u"V_COD_TIPO_EST"_s, u"LV_DES_TIPO_EST"_s})
        estados.addColumn(u"grdEnvEstados"_s + field, field);
    estados.resize(400, 200);
    estados.show();
    // State 1 has code 0001 and state 3 has 0003, both in the seed's state types. State 2 has
    // 0099, which no lookup row holds, so its text is blank instead of an error or the bare code.
    const QMap<int, QString> descriptions{{1, u"Admitido"_s}, {2, QString()}, {3, u"Entregado"_s}};
    EXPECT_EQ(textsById(estados, u"LV_DES_TIPO_EST"_s), descriptions);
    // The description is derived from the code, so its cell must not offer editing.
    EXPECT_FALSE(estados.model()->flags(estados.model()->index(0, 2)) & Qt::ItemIsEditable);

    widgets::CardView incidencias;
    incidencias.setTable(&m.tbEnvIncidencias);
    incidencias.setRows({{u"rowTipo"_s, u"LV_DES_TIPO_INC"_s, u"Tipo"_s}, {u"rowUsuario"_s, u"LV_NOM_USU_RES"_s, u"Resuelta por"_s}});
    incidencias.show();
    QStringList cards;
    // Runs card by card and, within a card, row by row, which gives the order of the expected
    // list. Incident 1 has I02 and U0001, so it shows both texts. Incident 2 has I01 and no
    // resolving user, so its second text is empty.
    for (int i = 0; i < m.tbEnvIncidencias.recordCount(); ++i)
        for (const widgets::CardRow& row : incidencias.rows())
            cards.append(incidencias.rowText(i, row));
    EXPECT_EQ(cards, (QStringList{u"Dirección incorrecta"_s, u"Ana Pérez"_s, u"Ausente"_s, QString()}));

    // The descriptions follow the lookup's rows: gone while it is closed, back when fetched again.
    q.tbConsTipoEstados.close();
    // The three states are still listed with their I_ID; what goes is the text, because the grid's
    // own table was not closed.
    EXPECT_EQ(textsById(estados, u"LV_DES_TIPO_EST"_s), (QMap<int, QString>{{1, {}}, {2, {}}, {3, {}}}));
    q.tbConsTipoEstados.open();
    EXPECT_EQ(textsById(estados, u"LV_DES_TIPO_EST"_s), descriptions);
    // Sorted by its description, the grid rereads its order when the lookup shows fewer rows.
    estados.setSortOrder(estados.columnByField(u"LV_DES_TIPO_EST"_s), dataset::GridView::SortOrder::Ascending);
    // Gives the texts in the order shown, unlike textsById, whose map would hide a wrong sort.
    auto inOrder = [&estados] {
        QStringList out;
        for (int r = 0; r < estados.rowCount(); ++r)
            out.append(estados.cellText(r, estados.columnByField(u"LV_DES_TIPO_EST"_s)));
        return out;
    };
    // A blank text sorts first, so the state with the unknown code 0099 leads.
    EXPECT_EQ(inOrder(), (QStringList{QString(), u"Admitido"_s, u"Entregado"_s}));
    // Filtering out 0001 leaves state 1 without a match, so its Admitido turns blank and joins
    // state 2 at the top. Entregado keeps its match and stays last.
    q.tbConsTipoEstados.setFilter(u"V_COD <> '0001'"_s);
    q.tbConsTipoEstados.setFiltered(true);
    EXPECT_EQ(inOrder(), (QStringList{QString(), QString(), u"Entregado"_s}));
}
