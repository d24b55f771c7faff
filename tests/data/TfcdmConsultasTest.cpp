#include "data/TfcdmConsultas.h"

#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace datamodulestest;

TEST(TfcdmConsultas, TablesAdaptersAndHandlersAsDeclared)
{
    DataModules d;
    TfcdmConsultas& q = d.consultas;
    const Totals t = totals(q);
    EXPECT_EQ(t.tables, 344);
    EXPECT_EQ(t.logical, 322);
    EXPECT_EQ(adapterKinds(q, &q.rdaConsultas, &q.rdaConsultasPag, &q.rdaConsultasAddSQL), (std::array<int, 4>{182, 4, 141, 17}));
    EXPECT_EQ(t.readOnly, 134);
    EXPECT_EQ(t.beforeOpen, 140 + 4);
    EXPECT_EQ(t.afterScroll, 4);
    EXPECT_FALSE(q.tbInfComunicaIncFestLoc.beforeOpen());
    EXPECT_EQ(q.tbEstEnviosAgeCarAgeOri.logicalName(), u"EST_ENVIOS_AGE_CAR_AGE_ORI"_s);
    EXPECT_EQ(q.tbConsTralvo.logicalName(), u"CONS_RECOGIDAS"_s);
    EXPECT_EQ(q.tbConsAlbaranEntrPDADetBultos.logicalName(), u"CONS_ALBARAN_ENTR_PDA_DET_BULTOS"_s);
    EXPECT_EQ(q.tbTablonAnun.params().size(), 3);
    EXPECT_EQ(q.tbConsAlbEntSC.params().first().name, u"V_COD_AGE_DES"_s);
    EXPECT_EQ(q.dataSource(u"dsImPresionRecogidas"_s), &q.tbImpresionRecogidas);
    EXPECT_EQ(q.dataSource(u"dsConsCliClientesAgruapdos"_s), &q.tbConsCliClientesAgrupados);
    EXPECT_TRUE(q.tbInfCierreRepartoPendientes.hasField(u"Bultos cerrados"_s));
    EXPECT_TRUE(q.tbInfCierreRepartoPendientes.hasField(u"Total bultos cerardos"_s));
}

TEST(TfcdmConsultas, EveryTableOpensEmptyWithItsDeclaredFields)
{
    DataModules d;
    for (MemTable* table : d.consultas.tables()) {
        if (table == &d.consultas.tbConsPoblaCP || table == &d.consultas.tbConsCallesCP)
            continue;
        SCOPED_TRACE(table->objectName().toStdString());
        DataModules::openLocal(*table);
        EXPECT_TRUE(table->isEmpty());
        EXPECT_EQ(table->fields(), table->declaredFields());
        table->close();
    }
}

TEST(TfcdmConsultas, LabelTablesCopyTheirSourceColumns)
{
    DataModules d;
    TfcdmConsultas& q = d.consultas;
    auto names = [](const MemTable& t) {
        QStringList out;
        for (const dataset::Field& f : t.declaredFields())
            out.append(f.name());
        return out;
    };
    const QStringList etiq = names(q.tbConsImprEtiq);
    ASSERT_EQ(etiq.size(), 96);
    EXPECT_EQ(etiq.first(), u"V_COD_AGE_CARGO"_s);
    EXPECT_EQ(etiq.last(), u"V_CP_ORI"_s);
    EXPECT_EQ(etiq.indexOf(u"V_HORA_ENV_INI"_s), etiq.indexOf(u"V_COD_REC_ASOC"_s) + 1);
    EXPECT_EQ(q.tbConsImprEtiq.field(u"V_ULT_DIR"_s).size(), d.mantenimientos.tbConsSegDirEnv.field(u"V_DIR"_s).size());
    EXPECT_EQ(q.tbConsImprEtiq.field(u"D_FEC_HORA_IMPR"_s).type(), dataset::FieldType::DateTime);
    EXPECT_EQ(q.tbConsImprEtiq.field(u"V_DES_GRUPO_RUTA_DIS"_s).size(), 60);
    const QStringList dev = names(q.tbConsImprEtiqDev);
    for (const QString& absent : {u"V_TIPO_ASOC"_s, u"D_FECHA_DOC"_s, u"V_TIPO_ENV"_s, u"V_TRANSITO"_s, u"V_COD_PAIS"_s, u"V_COD_REP"_s})
        EXPECT_FALSE(dev.contains(absent)) << absent.toStdString();
    EXPECT_TRUE(dev.contains(u"V_ALBARAN_DEV"_s));
    EXPECT_EQ(dev.last(), u"V_CP_ORI"_s);
    EXPECT_EQ(dev[dev.size() - 2], u"V_NOM_AGE_ORI"_s);

    // A source without the column: the label table goes without it, the rest in order.
    QList<dataset::Field> fields = d.mantenimientos.tbEnvios.declaredFields();
    fields.removeIf([](const dataset::Field& f) { return f.name() == u"V_COD_REC_ASOC"; });
    d.mantenimientos.tbEnvios.setFields(fields);
    q.CreaCamposImprEtiq();
    QStringList expected = etiq;
    expected.removeAll(u"V_COD_REC_ASOC"_s);
    EXPECT_EQ(names(q.tbConsImprEtiq), expected);
}

TEST(TfcdmConsultas, PostalCodeViewsOpenOnceInPostalCodeOrder)
{
    DataModules d;
    TfcdmConsultas& q = d.consultas;
    q.tbConsPobla.setLogChanges(false);
    q.tbConsPobla.setReadOnly(false);
    DataModules::openLocal(q.tbConsPobla);
    q.tbConsPobla.insertRows({{{u"V_POB"_s, u"Zaragoza"_s}, {u"V_COD_PRO"_s, u"50"_s}, {u"V_CP"_s, u"50001"_s}},
                              {{u"V_POB"_s, u"Alfajarín"_s}, {u"V_COD_PRO"_s, u"50"_s}, {u"V_CP"_s, u"50172"_s}},
                              {{u"V_POB"_s, u"Cuarte"_s}, {u"V_COD_PRO"_s, u"50"_s}, {u"V_CP"_s, u"50001"_s}}},
                             false);
    DataModules::openLocal(q.tbConsCalles);
    q.PreparaIndicesCP();
    ASSERT_TRUE(q.tbConsPoblaCP.isActive());
    EXPECT_EQ(q.tbConsPoblaCP.indexFieldNames(), u"V_CP;V_POB"_s);
    EXPECT_EQ(q.tbConsCallesCP.indexFieldNames(), u"V_CP;V_NOM_VIA"_s);
    EXPECT_TRUE(q.tbConsPoblaCP.locate(u"V_CP"_s, core::Variant(u"50001"_s)));
    EXPECT_EQ(q.tbConsPoblaCP.value(u"V_POB"_s).toString(), u"Cuarte"_s);
    q.tbConsPoblaCP.next();
    EXPECT_EQ(q.tbConsPoblaCP.value(u"V_POB"_s).toString(), u"Zaragoza"_s);
    const int position = q.tbConsPoblaCP.recNo();

    q.PreparaIndicesCP();
    EXPECT_EQ(q.tbConsPoblaCP.recNo(), position);
    EXPECT_EQ(q.tbConsPoblaCP.indexFieldNames(), u"V_CP;V_POB"_s);
    EXPECT_EQ(q.tbConsPoblaCP.recordCount(), 3);
    EXPECT_EQ(q.tbConsPobla.recNo(), q.tbConsPobla.recNo()) << "the source keeps its own cursor";
}

TEST(TfcdmConsultas, ComputedFields)
{
    DataModules d;
    TfcdmConsultas& q = d.consultas;
    MemTable& msg = q.tbConsRepMensajes;
    msg.setReadOnly(false);
    DataModules::openLocal(msg);
    msg.append();
    struct Case {
        const char* sent;
        bool read;
        const char* type;
    };
    for (const Case& c : {Case{"3", true, "4"}, Case{"2", true, "1"}, Case{"2", false, "2"}}) {
        SCOPED_TRACE(c.sent);
        msg.setValue(u"V_SENT"_s, QString::fromLatin1(c.sent));
        msg.setValue(u"B_LEIDO"_s, c.read);
        EXPECT_EQ(msg.value(u"CV_TIPO"_s).toString(), QString::fromLatin1(c.type));
    }

    MemTable& pobla = q.tbConsPobla;
    pobla.setReadOnly(false);
    DataModules::openLocal(pobla);
    pobla.append();
    pobla.setValue(u"I_COD"_s, 0);
    EXPECT_FALSE(pobla.value(u"CB_CALLEJERO"_s).toBool());
    pobla.setValue(u"I_COD"_s, 7);
    EXPECT_TRUE(pobla.value(u"CB_CALLEJERO"_s).toBool());

    MemTable& est = q.tbEstEnvios;
    DataModules::openLocal(est);
    est.append();
    est.setValue(u"I_ENVIOS"_s, 1);
    est.setValue(u"I_TOTAL_ENVIOS"_s, 3);
    EXPECT_DOUBLE_EQ(est.value(u"CF_POR_SEL"_s).toDouble(), 33.33);
    est.setValue(u"I_TOTAL_ENVIOS"_s, 0);
    EXPECT_TRUE(est.value(u"CF_POR_SEL"_s).isEmpty()) << "no percentage of nothing";
}
