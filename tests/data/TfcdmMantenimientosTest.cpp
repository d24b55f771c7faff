#include "data/TfcdmMantenimientos.h"

#include "data/DataModuleHandlers.h"
#include "tests/support/DataModulesSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;
using namespace datamodulestest;

namespace {

void useBranchUser()
{
    SesionActiva.TipoLogin = 0;
    SesionActiva.CodUsuario = u"USU01"_s;
    SesionActiva.NomUsuario = u"Usuario uno"_s;
    SesionActiva.CodAgencia = u"000001"_s;
    SesionActiva.TipoUsuario = u"1"_s;
}

void useDepartment()
{
    SesionActiva.TipoLogin = 2;
    SesionActiva.CodUsuario.clear();
    SesionActiva.CodAgencia = u"000002"_s;
    SesionActiva.CodCliente = u"CLI01"_s;
    SesionActiva.NomCliente = u"Cliente uno"_s;
    SesionActiva.CodDepartamento = u"DEP01"_s;
    SesionActiva.NomDepartamento = u"Departamento uno"_s;
}

} // namespace

TEST(TfcdmMantenimientos, TablesAdaptersAndHandlersAsDeclared)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    const Totals t = totals(m);
    // 5 of them the import templates, their field rows and the default templates.
    EXPECT_EQ(t.tables, 172 + 5);
    EXPECT_EQ(t.logical, 136 + 5);
    EXPECT_EQ(adapterKinds(m, &m.rdaMantenimientos, &m.rdaMantenimientosPag, &m.rdaMantenimientosAddSQL),
              (std::array<int, 4>{160 + 5, 0, 1, 11}));
    EXPECT_EQ(m.tbRutasDiarias.fetcher(), &m.rdaMantenimientosAddSQL);
    EXPECT_EQ(t.readOnly, 15);
    EXPECT_EQ(t.beforePost, 147 + 3 + 2) << "the required-field check, and the standing pickups' own";
    EXPECT_EQ(t.beforeDelete, 34);
    EXPECT_EQ(t.beforeOpen, 2);
    EXPECT_EQ(t.timeFields, 38);
    EXPECT_EQ(m.dataSourceNames().size(), 169 + 5 + 1);
    EXPECT_EQ(m.dataSource(u"DADataSource1"_s), &m.DAMemDataTable1);
    EXPECT_EQ(m.dataSource(u"dsRutaDisTipoServ"_s), &m.tbRutasDisTipoServ);
    EXPECT_TRUE(m.dataSourceNames().contains(u"dsRecIntervencionesTralvo"_s));
    EXPECT_EQ(m.dataSource(u"dsRecIntervencionesTralvo"_s), nullptr);
    EXPECT_EQ(m.tbClientesOtrasAge.logicalName(), u"CLIENTES"_s);
    EXPECT_EQ(m.tbRampasRutDis.logicalName(), u"RAMPAS_RUTAS_DIS"_s);
    EXPECT_EQ(m.keyFields(m.tbCliDep), (QStringList{u"V_COD"_s, u"V_COD_CLI"_s, u"V_COD_AGE"_s}));
    EXPECT_FALSE(m.tbEnvDestinos.fetchEnabled());
    EXPECT_FALSE(m.tbEnvDestinos.logChanges());
    EXPECT_FALSE(m.tbFactRep.fetchEnabled());
    EXPECT_TRUE(m.tbFactRep.logChanges());
    EXPECT_EQ(m.tbEnvios.field(u"V_COD_AGE_CARGO"_s).isKey(), true);
    EXPECT_EQ(m.tbAnuncios.field(u"I_COD"_s).type(), dataset::FieldType::AutoInc);
    EXPECT_EQ(m.tbEnviosLocal.fetcher(), nullptr);
}

TEST(TfcdmMantenimientos, EveryTableOpensEmptyWithItsDeclaredFields)
{
    DataModules d;
    for (MemTable* table : d.mantenimientos.tables()) {
        SCOPED_TRACE(table->objectName().toStdString());
        DataModules::openLocal(*table);
        EXPECT_TRUE(table->isActive());
        EXPECT_TRUE(table->isEmpty());
        EXPECT_EQ(table->fields(), table->declaredFields());
        table->close();
    }
}

TEST(TfcdmMantenimientos, TemporaryIdentifiersCountDownPerTable)
{
    DataModules d;
    useBranchUser();
    MemTable& inc = d.mantenimientos.tbEnvIncidencias;
    DataModules::openLocal(inc);
    QList<int> ids;
    for (int i = 0; i < 3; ++i) {
        inc.append();
        ids.append(inc.value(u"I_ID"_s).toInt());
        inc.cancel();
    }
    inc.close();
    DataModules::openLocal(inc);
    inc.append();
    ids.append(inc.value(u"I_ID"_s).toInt());
    EXPECT_EQ(ids, (QList<int>{-1, -2, -3, -4}));
    EXPECT_EQ(inc.value(u"V_COD_USU_ALTA"_s).toString(), u"USU01"_s);

    MemTable& seg = d.mantenimientos.tbEnvSeguimiento;
    DataModules::openLocal(seg);
    seg.append();
    EXPECT_EQ(seg.value(u"I_ID"_s).toInt(), -1) << "each table counts on its own";
}

TEST(TfcdmMantenimientos, NewShipmentTakesTheCreatorOfTheLogin)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    DataModules::openLocal(d.consultas.tbConsVarGen);
    DataModules::openLocal(m.tbEnvios);

    useBranchUser();
    m.tbEnvios.append();
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString(), u"000001"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_AGE_ORI"_s).toString(), u"000001"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_USU_ALTA"_s).toString(), u"USU01"_s);
    EXPECT_TRUE(m.tbEnvios.value(u"V_COD_CLI"_s).isEmpty());
    EXPECT_TRUE(m.tbEnvios.value(u"V_COD_SAL_RUTA"_s).isEmpty()) << "no SalRutaDefEnv variable";
    EXPECT_TRUE(m.tbEnvios.value(u"B_VALIDADO"_s).toBool());
    m.tbEnvios.cancel();

    d.consultas.tbConsVarGen.close();
    d.consultas.tbConsVarGen.setLogChanges(false);
    d.consultas.tbConsVarGen.setReadOnly(false);
    DataModules::openLocal(d.consultas.tbConsVarGen);
    d.consultas.tbConsVarGen.insertRows({{{u"V_NOM"_s, u"SalRutaDefEnv"_s}, {u"V_VALOR"_s, u"M"_s}}}, false);
    useDepartment();
    DataModules::openLocal(m.tbClientes);
    m.tbClientes.append();
    m.tbClientes.setValue(u"B_ENV_VALIDACION"_s, true);
    m.tbEnvios.append();
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_SAL_RUTA"_s).toString(), u"M"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_CLI"_s).toString(), u"CLI01"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_CLI_ALTA"_s).toString(), u"CLI01"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_AGE_ALTA"_s).toString(), u"000002"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_CLI_DEP"_s).toString(), u"DEP01"_s);
    EXPECT_EQ(m.tbEnvios.value(u"V_COD_CLI_DEP_ALTA"_s).toString(), u"DEP01"_s);
    EXPECT_TRUE(m.tbEnvios.value(u"B_CLIENTE"_s).toBool());
    EXPECT_FALSE(m.tbEnvios.value(u"B_VALIDADO"_s).toBool());
    EXPECT_TRUE(m.tbEnvios.value(u"V_COD_USU_ALTA"_s).isEmpty());
}

TEST(TfcdmMantenimientos, DetailRowsCopyTheMasterKey)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    useBranchUser();
    DataModules::openLocal(m.tbEnvGarantias);
    m.tbEnvGarantias.append();
    m.tbEnvGarantias.setValue(u"V_COD_AGE_CARGO"_s, u"000009"_s);
    m.tbEnvGarantias.setValue(u"V_COD_AGE_ORI"_s, u"000008"_s);
    m.tbEnvGarantias.setValue(u"V_ALBARAN"_s, u"0000000042"_s);
    DataModules::openLocal(m.tbEnvGarantiasDoc);
    m.tbEnvGarantiasDoc.append();
    EXPECT_EQ(m.tbEnvGarantiasDoc.value(u"V_ALBARAN"_s).toString(), u"0000000042"_s);
    EXPECT_EQ(m.tbEnvGarantiasDoc.value(u"I_ID_GARANTIA"_s).toInt(), -1) << "the master's provisional identifier";
    EXPECT_EQ(m.tbEnvGarantiasDoc.value(u"I_ID"_s).toInt(), -1);
    EXPECT_EQ(m.tbEnvGarantiasDoc.value(u"U_GUID_DOC"_s).toString().size(), 38);

    // Customer groups take their branch and customer from tbClientes, in the other branch's table too.
    DataModules::openLocal(m.tbClientes);
    m.tbClientes.append();
    m.tbClientes.setValue(u"V_COD_AGE"_s, u"000003"_s);
    m.tbClientes.setValue(u"V_COD"_s, u"C0003"_s);
    DataModules::openLocal(m.tbCliClientesAgrupadosOtrasAge);
    m.tbCliClientesAgrupadosOtrasAge.append();
    EXPECT_EQ(m.tbCliClientesAgrupadosOtrasAge.value(u"V_COD_AGE"_s).toString(), u"000003"_s);
    EXPECT_EQ(m.tbCliClientesAgrupadosOtrasAge.value(u"V_COD_CLI"_s).toString(), u"C0003"_s);

    DataModules::openLocal(m.tbRecFijas);
    m.tbRecFijas.append();
    m.tbRecFijas.setValue(u"V_COD"_s, QString());
    try {
        m.tbRecFijas.post();
    } catch (const std::exception&) {
    }
    EXPECT_EQ(m.tbRecFijas.value(u"V_COD"_s).toString(), u" "_s) << "a standing pickup without code is sent with a blank";
}

TEST(TfcdmMantenimientos, ComputedFields)
{
    DataModules d;
    TfcdmMantenimientos& m = d.mantenimientos;
    useBranchUser();

    // The short code drops the origin branch.
    MemTable& rec = m.tbRecogidas;
    DataModules::openLocal(rec);
    rec.append();
    rec.setValue(u"V_COD_ENV"_s, u"000001ORIGEN0000001234"_s);
    EXPECT_EQ(rec.value(u"CV_COD_ENV"_s).toString(), u"0000010000001234"_s);
    rec.setValue(u"V_COD_ENV"_s, u"000001OTRAAA0000001234"_s);
    EXPECT_EQ(rec.value(u"CV_COD_ENV"_s).toString(), u"0000010000001234"_s);
    rec.cancel();

    // Charge prices by user kind.
    MemTable& cargos = m.tbCargosEnvio;
    cargos.setReadOnly(false);
    DataModules::openLocal(cargos);
    cargos.append();
    cargos.setValue(u"F_UNIDADES"_s, 3.0);
    cargos.setValue(u"F_PRECIO_REP"_s, 1.005);
    cargos.setValue(u"F_PRECIO_SOP"_s, 2.0);
    cargos.setValue(u"V_COD_AGE_CARGA"_s, u"000007"_s);
    cargos.setValue(u"V_COD_AGE_SOP"_s, u"000008"_s);
    EXPECT_TRUE(cargos.value(u"CF_PRECIO"_s).isEmpty());
    EXPECT_TRUE(cargos.value(u"CV_TIPO"_s).isEmpty());
    EXPECT_DOUBLE_EQ(cargos.value(u"CF_TOTAL"_s).toDouble(), 0.0);
    cargos.setValue(u"V_COD_AGE_SOP"_s, u"000001"_s);
    EXPECT_EQ(cargos.value(u"CV_TIPO"_s).toString(), u"Sop."_s);
    EXPECT_DOUBLE_EQ(cargos.value(u"CF_TOTAL"_s).toDouble(), 6.0);
    cargos.setValue(u"V_COD_AGE_CARGA"_s, u"000001"_s);
    EXPECT_EQ(cargos.value(u"CV_TIPO"_s).toString(), u"Rep."_s);
    EXPECT_DOUBLE_EQ(cargos.value(u"CF_PRECIO"_s).toDouble(), 1.01);
    EXPECT_DOUBLE_EQ(cargos.value(u"CF_TOTAL"_s).toDouble(), 3.03);
    SesionActiva.TipoUsuario = u"3"_s;
    cargos.setValue(u"F_UNIDADES"_s, 2.0);
    EXPECT_DOUBLE_EQ(cargos.value(u"CF_TOTAL_REP"_s).toDouble(), 2.02);
    EXPECT_DOUBLE_EQ(cargos.value(u"CF_TOTAL_SOP"_s).toDouble(), 4.0);

    // The creator kind, in the order user, courier, department, customer.
    MemTable& estados = m.tbEnvEstados;
    estados.setReadOnly(false);
    DataModules::openLocal(estados);
    estados.append();
    estados.setValue(u"V_COD_CLI_ALTA"_s, u"CLI01"_s);
    EXPECT_EQ(estados.value(u"CI_TIPO_ALTA"_s).toInt(), 2);
    estados.setValue(u"V_COD_CLI_DEP_ALTA"_s, u"DEP01"_s);
    EXPECT_EQ(estados.value(u"CI_TIPO_ALTA"_s).toInt(), 1);
    EXPECT_EQ(estados.value(u"CV_COD_ALTA"_s).toString(), u"DEP01"_s);
    estados.setValue(u"V_COD_REP_ALTA"_s, u"REP01"_s);
    EXPECT_EQ(estados.value(u"CI_TIPO_ALTA"_s).toInt(), 0);
    estados.setValue(u"V_COD_USU_ALTA"_s, u"USU01"_s);
    EXPECT_EQ(estados.value(u"CI_TIPO_ALTA"_s).toInt(), 3);
    EXPECT_EQ(estados.value(u"CV_COD_ALTA"_s).toString(), u"USU01"_s);
}
