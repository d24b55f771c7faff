// The computed-field handlers, label tables and postal-code views of TfcdmConsultas.
#include "data/TfcdmConsultas.h"

#include "data/TfcdmMantenimientos.h"
#include "data/DataModuleHandlers.h"
#include "data/TitulosCampos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"

using dataset::Field;
using dataset::FieldType;
using dataset::MemTable;
using namespace datamodule;

namespace {

// A label column: a copy of a source table's column (skipped when the source lacks it), or a
// fixed column when there is no source.
struct LabelColumn {
    // Null marks a fixed column. Otherwise the table must already have its fields when
    // buildLabelTable runs, because type and size are read from it then.
    MemTable* source;
    // The column to look up in the source or, for a fixed column, the name it gets in the label
    // table.
    const char* column;
    const char* label; // null: the source column's name
    // Type and size count only without a source; a copied column takes both from the source field.
    FieldType type = FieldType::String;
    int size = 0;
};

// The label is left null, so the column keeps the given name. The size matters only for strings,
// since buildLabelTable passes 0 for other types.
LabelColumn fixed(const char* name, FieldType type, int size = 0)
{
    return {nullptr, name, nullptr, type, size};
}

// The columns are declared at once: the table checks their names once, not once per column.
void buildLabelTable(MemTable& table, const QList<LabelColumn>& columns)
{
    QList<Field> fields;
    fields.reserve(columns.size());
    for (const LabelColumn& c : columns) {
        // The label names the new column while c.column still names the one looked up:
        // {&m.tbConsSegDirEnv, "V_DIR", "V_ULT_DIR"} reads the definition of V_DIR and declares
        // V_ULT_DIR.
        const QString name = QString::fromLatin1(c.label ? c.label : c.column);
        if (!c.source) {
            fields.append(Field(name, c.type, c.type == FieldType::String ? c.size : 0));
            continue;
        }
        const int index = c.source->fieldIndex(QString::fromLatin1(c.column));
        // A missing source column is dropped without an error, so a misspelt name shows up only as
        // a column absent from the label table.
        if (index < 0)
            continue;
        const Field& source = c.source->field(index);
        // Only type and size are carried over, not the rest of the source field's definition. This
        // copies structure; no row is read.
        fields.append(Field(name, source.type(), source.size()));
    }
    table.setFields(fields);
}

// The entries keep the address of the source and the bare character pointers, so the names passed
// should be string literals, which live as long as the program.
QList<LabelColumn> from(MemTable& source, std::initializer_list<const char*> columns)
{
    QList<LabelColumn> list;
    for (const char* c : columns)
        list.append({&source, c, nullptr});
    return list;
}

void captions(MemTable& table)
{
    // Pointers rather than copies, so each calculation reads the captions as they stand at that
    // moment. They belong to the session and not to the row: all rows get the same texts.
    const QString* titles[] = {&TituloCampo1, &TituloCampo2, &TituloCampo3, &TituloCampo4, &TituloCampo5};
    // The columns are numbered from 1 and the array from 0: i = 0 writes TituloCampo1 to
    // CV_DES_CAMPO_1, i = 4 writes TituloCampo5 to CV_DES_CAMPO_5.
    for (int i = 0; i < 5; ++i)
        setIfPresent(table, QStringLiteral("CV_DES_CAMPO_%1").arg(i + 1), *titles[i]);
    setIfPresent(table, "CV_DES_REF", TituloReferencia);
    setIfPresent(table, "CV_DES_OBS", TituloObservaciones);
}

double number(const MemTable& table, const char* field)
{
    return table.value(QString::fromLatin1(field)).toDouble();
}

} // namespace

// Groups 1 to 5 of both label tables.
static QList<LabelColumn> labelHead(TfcdmMantenimientos& m, TfcdmConsultas& q, bool withFixedHours)
{
    // The order of this list is the order of the columns in both label tables. These keep their
    // source names, so a later column of the same name from another table needs a label of its
    // own.
    QList<LabelColumn> c = from(m.tbEnvios, {"V_COD_AGE_CARGO", "V_COD_AGE_ORI", "V_ALBARAN", "V_COD_AGE_DES", "D_FECHA",
                                             "V_COD_TIPO_SERV", "V_REF", "V_COD_SAL_RUTA", "V_OBS", "I_BUL", "F_PORTE_DEB",
                                             "F_REEMBOLSO", "F_COB_CLI", "F_ANTICIPO", "B_SABADO", "B_ACUSE", "B_RETORNO",
                                             "B_GEST_DES", "V_COD_CLI", "V_COD_CLI_DEP", "V_NOM_ORI", "V_TIPO_VIA_ORI",
                                             "V_DIR_ORI", "V_NUM_ORI", "V_PISO_ORI", "V_POB_ORI", "V_TLF_ORI", "V_NOM_DES",
                                             "V_TIPO_VIA_DES", "V_DIR_DES", "V_NUM_DES", "V_PISO_DES", "V_POB_DES",
                                             "V_TLF_DES", "V_CP_DES", "V_PERS_CONTACTO", "F_PESO_ORI", "V_CAMPO_1",
                                             "V_CAMPO_2", "V_CAMPO_3", "V_CAMPO_4", "B_CAMPO_5", "V_FRANJA_HORARIA",
                                             "V_COD_REC_ASOC"});
    if (withFixedHours) {
        c.append(fixed("V_HORA_ENV_INI", FieldType::String, 5));
        c.append(fixed("V_HORA_ENV_FIN", FieldType::String, 5));
    }
    // Several sources share column names, and the labels keep them apart: V_NOM becomes
    // V_NOM_AGE_DES, V_NOM_CLI or V_NOM_CLI_DEP, and V_REF of the parcels becomes V_REF_BUL
    // because V_REF is already the shipment's. A null label keeps the source name.
    c += QList<LabelColumn>{{&m.tbConsSegDirEnv, "V_DIR", "V_ULT_DIR"},
                            {&m.tbConsSegDirEnv, "V_TIPO_VIA", "V_ULT_TIPO_VIA"},
                            {&m.tbConsSegDirEnv, "V_NUM", "V_ULT_NUM"},
                            {&m.tbConsSegDirEnv, "V_PISO", "V_ULT_PISO"},
                            {&m.tbConsSegDirEnv, "V_CP", "V_ULT_CP"},
                            {&q.tbConsAgencias, "V_NOM", "V_NOM_AGE_DES"},
                            {&q.tbConsAgencias, "V_RUTA_ENC", nullptr},
                            {&q.tbConsTipoServ, "V_DES", "V_DES_SERV"},
                            {&q.tbConsSalRuta, "V_DES", "V_DES_SAL_RUTA"},
                            {&q.tbConsClientes, "V_NOM", "V_NOM_CLI"},
                            {&q.tbConsCliDep, "V_NOM", "V_NOM_CLI_DEP"},
                            {&q.tbConsClientes, "I_ID_ETIQUETA", nullptr},
                            {&m.tbEnvBultos, "V_REF", "V_REF_BUL"},
                            {&m.tbEnvBultos, "V_OBS", "V_OBS_BUL"}};
    return c;
}

// None of these has a source table, so both label tables get them whatever columns the other
// modules' tables declare.
static QList<LabelColumn> labelPrintColumns()
{
    QList<LabelColumn> c{fixed("V_COD_BUL", FieldType::String, 3),
                         fixed("F_METROS_CUB_ORI", FieldType::Float),
                         fixed("F_METROS_CUB_VOLPES", FieldType::Float),
                         fixed("V_BARCODE_ENV_BUL", FieldType::String, 25),
                         fixed("V_BARCODE_ENC", FieldType::String, 14)};
    for (const char* name : {"V_DES_CAMPO_1", "V_DES_CAMPO_2", "V_DES_CAMPO_3", "V_DES_CAMPO_4", "V_DES_CAMPO_5", "V_DES_OBS", "V_DES_REF"})
        c.append(fixed(name, FieldType::String, 15));
    c += {fixed("V_TIPO_CONTENEDOR", FieldType::String, 60), fixed("V_TIPO_RUTA", FieldType::String, 100),
          fixed("V_COD_AGE_IMPR", FieldType::String, 6),     fixed("V_COD_USU_IMPR", FieldType::String, 5),
          fixed("V_COD_CLI_IMPR", FieldType::String, 5),     fixed("V_COD_CLI_DEP_IMPR", FieldType::String, 40),
          fixed("D_FEC_HORA_IMPR", FieldType::DateTime)};
    return c;
}

// Declares the columns of tbConsImprEtiq and fills no rows. The lists are appended in the order
// the columns are to have, which is why tbEnvios is visited several times instead of once.
void TfcdmConsultas::CreaCamposImprEtiq()
{
    TfcdmMantenimientos& m = m_mantenimientos;
    QList<LabelColumn> c = labelHead(m, *this, true);
    c += labelPrintColumns();
    c += {fixed("V_COD_REP", FieldType::String, 5),           fixed("V_NOM_REP", FieldType::String, 60),
          fixed("V_COD_RUTA_DIS", FieldType::String, 5),      fixed("V_DES_RUTA_DIS", FieldType::String, 60),
          fixed("V_COD_GRUPO_RUTA_DIS", FieldType::String, 5), fixed("V_DES_GRUPO_RUTA_DIS", FieldType::String, 60)};
    c += from(m.tbEnvios, {"F_ALTO_ORI", "F_ANCHO_ORI", "F_LARGO_ORI", "V_TIPO_ASOC"});
    c.append(fixed("D_FECHA_DOC", FieldType::DateTime));
    c += from(m.tbEnvRef, {"V_REF_2", "V_REF_3"});
    c += from(m.tbEnvios, {"V_TIPO_ENV"});
    c.append(fixed("V_TRANSITO", FieldType::String, 1));
    c += from(m.tbEnvios, {"V_COD_PAIS", "V_CP_ORI"});
    buildLabelTable(tbConsImprEtiq, c);
}

// Starts with the same head but puts V_REF_2 and V_REF_3 before the print columns, so a column's
// position differs between the two label tables; address columns by name.
void TfcdmConsultas::CreaCamposImprEtiqDev()
{
    TfcdmMantenimientos& m = m_mantenimientos;
    QList<LabelColumn> c = labelHead(m, *this, true);
    c += from(m.tbEnvRef, {"V_REF_2", "V_REF_3"});
    c += labelPrintColumns();
    c += from(m.tbEnvios, {"F_ALTO_ORI", "F_ANCHO_ORI", "F_LARGO_ORI"});
    c += from(m.tbEnvAlbDev, {"V_ALBARAN_DEV"});
    // The second use of V_NOM from tbConsAgencias: the head already declares it as V_NOM_AGE_DES,
    // and here it gives the column for the origin branch.
    c.append({&tbConsAgencias, "V_NOM", "V_NOM_AGE_ORI"});
    c += from(m.tbEnvios, {"V_CP_ORI"});
    buildLabelTable(tbConsImprEtiqDev, c);
}

void TfcdmConsultas::PreparaIndicesCP()
{
    // A clone that is already open is left alone, so the method can be called repeatedly; one that
    // was closed is cloned and ordered again. The clones carry the postal-code order, so
    // tbConsPobla and tbConsCalles keep their own.
    if (!tbConsPoblaCP.isActive()) {
        tbConsPoblaCP.cloneCursor(tbConsPobla);
        tbConsPoblaCP.setIndexFieldNames(QStringLiteral("V_CP;V_POB"));
    }
    if (!tbConsCallesCP.isActive()) {
        tbConsCallesCP.cloneCursor(tbConsCalles);
        tbConsCallesCP.setIndexFieldNames(QStringLiteral("V_CP;V_NOM_VIA"));
    }
}

// Computed fields

void TfcdmConsultas::tbConsAlbaranEntrBackupCalcFields(MemTable& table) { captions(table); }
void TfcdmConsultas::tbConsAlbaranEntrPDACalcFields(MemTable& table) { captions(table); }
void TfcdmConsultas::tbConsAlbEntCalcFields(MemTable& table) { captions(table); }
void TfcdmConsultas::tbConsAlbEntSCCalcFields(MemTable& table) { captions(table); }

void TfcdmConsultas::tbConsPoblaCalcFields(MemTable& table)
{
    // A code of 0 or below gives false, and 1 or more gives true.
    setIfPresent(table, QStringLiteral("CB_CALLEJERO"), table.value(QStringLiteral("I_COD")).toInt() > 0);
}

void TfcdmConsultas::tbConsRepMensajesCalcFields(MemTable& table)
{
    const core::Variant sent = table.value(QStringLiteral("V_SENT"));
    // Without a value in V_SENT the row gets no type at all, read or not.
    if (sent.isEmpty())
        return;
    setIfPresent(table, QStringLiteral("CV_TIPO"), sent);
    // A read message replaces the type just set: "3" becomes "4" and any other value becomes "1".
    // An unread "3" stays "3".
    if (table.value(QStringLiteral("B_LEIDO")).toBool())
        setIfPresent(table, QStringLiteral("CV_TIPO"), sent.toString() == QLatin1String("3") ? QStringLiteral("4") : QStringLiteral("1"));
}

void TfcdmConsultas::tbEstInciPorAgeCalcFields(MemTable& table)
{
    // The part goes first and the total second; swapped, the call would still compile and give the
    // inverse ratio.
    setIfPresent(table, QStringLiteral("CF_PORC_INCIDENCIAS"), percentage(number(table, "I_TOTAL_ENV_INC"), number(table, "I_TOTAL_ENV")));
}

void TfcdmConsultas::tbEstEnviosCalcFields(MemTable& table)
{
    setIfPresent(table, QStringLiteral("CF_POR_SEL"), percentage(number(table, "I_ENVIOS"), number(table, "I_TOTAL_ENVIOS")));
}

void TfcdmConsultas::tbEstProduccionLiqCalcFields(MemTable& table)
{
    // The sum is rounded once, at the end. With two decimals, three amounts of 1.004 add up to
    // 3.012 and give 3.01, while rounding each first would give 3.00.
    setIfPresent(table, QStringLiteral("CF_TOTAL_ENVIOS"),
                 Redondea(SesionActiva.DecimalesMoneda,
                          number(table, "F_PRECIO_ENV") + number(table, "F_PRECIO_INC") + number(table, "F_TOTAL_CARGOS")));
}

void TfcdmConsultas::tbInfEnviosEstadosCalcFields(MemTable& table)
{
    creatorKind(table, CreatorOrder::Full, {"V_COD_USU_ALTA_EST", "V_COD_REP_ALTA_EST", "V_COD_CLI_ALTA_EST", "V_COD_CLI_DEP_ALTA_EST"});
}

void TfcdmConsultas::tbInfIncidenciasCalcFields(MemTable& table)
{
    // The division comes before the rounding: sides of 50, 40 and 30 give 60,000 and then 0.06. At
    // two decimals, sides of 10, 10 and 10 give 0.001, which rounds to 0.
    setIfPresent(table, QStringLiteral("CF_METROS_CUB_VOLPES"),
                   Redondea(SesionActiva.DecimalesReal, number(table, "F_ALTO_VOLPES") * number(table, "F_ANCHO_VOLPES") *
                                               number(table, "F_LARGO_VOLPES") / 1000000.0));
}

void TfcdmConsultas::tbInfRecogidasCalcFields(MemTable& table) { shortCodeField(table, "V_COD_ENV", "CV_COD_ENV", false); }

void TfcdmConsultas::DataModuleCreate()
{
    attachModule(rsConsultas, {&rdaConsultas, &rdaConsultasPag, &rdaConsultasAddSQL});
    // Both label tables copy definitions from tables of this module and of m_mantenimientos, so
    // those must have their fields by now; otherwise the copied columns would be skipped without
    // notice.
    CreaCamposImprEtiq();
    CreaCamposImprEtiqDev();
}
