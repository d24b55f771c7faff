/*
 * Turns the codes of a shipment into readable names for printing. Both functions follow the same
 * path: read the codes from the shipment's tables, make sure the lookup tables are open, find each
 * name by its code, and write the results as the single row of a target table. CargaEnvDes takes
 * its data modules from the shipment it is given, while CargaHojaFaxDes uses the global ones.
 */
#include "shipments/form/DescripcionesEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/DescripcionesInforme.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/EnvioMostrado.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
namespace ds = descripciones;

void CargaEnvDes(const EnvioMostrado& envio)
{
    TfcdmMantenimientos& m = envio.Mantenimientos();
    const MemTable& envios = m.tbEnvios;
    const QString cargo = ds::Texto(envios, u"V_COD_AGE_CARGO"_s);
    const QString ori = ds::Texto(envios, u"V_COD_AGE_ORI"_s);
    // With several destinations the branch comes from the current row of tbEnvDestinos, so the
    // printed name depends on where that table's cursor stands.
    const QString des = envio.DestinosMultiples() ? ds::Texto(m.tbEnvDestinos, u"V_COD_AGE"_s) : ds::Texto(envios, u"V_COD_AGE_DES"_s);
    const QString cliente = ds::Texto(envios, u"V_COD_CLI"_s);
    const QString departamento = ds::Texto(envios, u"V_COD_CLI_DEP"_s);
    const QString servicio = ds::Texto(envios, u"V_COD_TIPO_SERV"_s);
    const QString salida = ds::Texto(envios, u"V_COD_SAL_RUTA"_s);
    const QString usuario = ds::Texto(m.tbEnvPOD, u"V_COD_USU_ALTA"_s);

    TfcdmConsultas& c = envio.Consultas();
    ds::Abre(c.tbConsAgencias);
    // Customers are loaded by charge branch, and departments by customer and branch, so both are
    // reopened on every call. Rows kept from another shipment could give the wrong name for the
    // same code.
    ds::Reabre(c.tbConsClientes, {{u"V_COD_AGE"_s, cargo}});
    ds::Reabre(c.tbConsCliDep, {{u"V_COD_CLI"_s, cliente}, {u"V_COD_AGE"_s, cargo}});
    ds::Abre(c.tbConsUsuarios);
    ds::AbreTodas(c.tbConsTipoServ);
    ds::AbreTodas(c.tbConsSalRuta);

    // The lookups must be open by now. Service types and route exits keep their text in V_DES, the
    // others in V_NOM.
    ds::FilaUnica(m.tbEnvDes, {{u"V_NOM_AGE_CARGO"_s, ds::Nombre(c.tbConsAgencias, cargo, u"V_NOM"_s)},
                           {u"V_NOM_AGE_ORI"_s, ds::Nombre(c.tbConsAgencias, ori, u"V_NOM"_s)},
                           {u"V_NOM_AGE_DES"_s, ds::Nombre(c.tbConsAgencias, des, u"V_NOM"_s)},
                           {u"V_NOM_CLI"_s, ds::Nombre(c.tbConsClientes, cliente, u"V_NOM"_s)},
                           {u"V_NOM_CLI_DEP"_s, ds::Nombre(c.tbConsCliDep, departamento, u"V_NOM"_s)},
                           {u"V_POD_NOM_USU"_s, ds::Nombre(c.tbConsUsuarios, usuario, u"V_NOM"_s)},
                           {u"V_DES_TIPO_SERV"_s, ds::Nombre(c.tbConsTipoServ, servicio, u"V_DES"_s)},
                           {u"V_DES_SAL_RUTA"_s, ds::Nombre(c.tbConsSalRuta, salida, u"V_DES"_s)}});
}

void CargaHojaFaxDes()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    ds::Abre(agencias);
    ds::AbreTodas(fcdmConsultas->tbConsTipoInc);
    // The type is that of the current incident row, so the caller must have placed the cursor
    // before calling.
    const QString tipo = ds::Texto(fcdmMantenimientos->tbEnvIncidencias, u"V_COD_TIPO_INC"_s);
    ds::FilaUnica(fcdmMantenimientos->tbHojaFaxDes,
              {{u"V_TLF_TRAF_AGE_CARGO"_s, ds::Nombre(agencias, ds::Texto(envios, u"V_COD_AGE_CARGO"_s), u"V_TLF_TRAF"_s)},
               {u"V_TLF_TRAF_AGE_DES"_s, ds::Nombre(agencias, ds::Texto(envios, u"V_COD_AGE_DES"_s), u"V_TLF_TRAF"_s)},
               {u"V_DES_TIPO_INC"_s, ds::Nombre(fcdmConsultas->tbConsTipoInc, tipo, u"V_DES"_s)}});
}
