#include "shipments/form/DescripcionesEnvio.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/EnvioMostrado.h"

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

QString textoDescripcion(const MemTable& tabla, const QString& campo)
{
    return tabla.isActive() && !tabla.isEmpty() ? tabla.value(campo).toString() : QString();
}

void abre(MemTable& tabla)
{
    if (!tabla.isActive())
        tabla.open();
}

// Closed and opened again with the parameters given, so that they take effect.
void reabre(MemTable& tabla, const QList<std::pair<QString, QString>>& parametros)
{
    tabla.close();
    for (const auto& [nombre, valor] : parametros)
        tabla.setParam(nombre, valor);
    tabla.open();
}

void abreTodas(MemTable& tabla)
{
    if (tabla.isActive())
        return;
    tabla.setParam(u"RV_VERSION"_s, 0);
    tabla.open();
}

// An empty table with one new row being inserted.
void filaUnica(MemTable& tabla)
{
    tabla.close();
    tabla.open();
    tabla.append();
}

// The column of the lookup's row with that code; empty when none has it.
QString nombre(const MemTable& lookup, const QString& codigo, const QString& campo)
{
    if (codigo.isEmpty() || !lookup.isActive())
        return {};
    return lookup.lookup(u"V_COD"_s, {core::Variant(codigo)}, campo).toString();
}

} // namespace

void CargaEnvDes(const EnvioMostrado& envio)
{
    TfcdmMantenimientos& m = envio.Mantenimientos();
    const MemTable& envios = m.tbEnvios;
    const QString cargo = textoDescripcion(envios, u"V_COD_AGE_CARGO"_s);
    const QString ori = textoDescripcion(envios, u"V_COD_AGE_ORI"_s);
    const QString des =
        envio.DestinosMultiples() ? textoDescripcion(m.tbEnvDestinos, u"V_COD_AGE"_s) : textoDescripcion(envios, u"V_COD_AGE_DES"_s);
    const QString cliente = textoDescripcion(envios, u"V_COD_CLI"_s);
    const QString departamento = textoDescripcion(envios, u"V_COD_CLI_DEP"_s);
    const QString servicio = textoDescripcion(envios, u"V_COD_TIPO_SERV"_s);
    const QString salida = textoDescripcion(envios, u"V_COD_SAL_RUTA"_s);
    const QString usuario = textoDescripcion(m.tbEnvPOD, u"V_COD_USU_ALTA"_s);

    TfcdmConsultas& c = envio.Consultas();
    abre(c.tbConsAgencias);
    reabre(c.tbConsClientes, {{u"V_COD_AGE"_s, cargo}});
    reabre(c.tbConsCliDep, {{u"V_COD_CLI"_s, cliente}, {u"V_COD_AGE"_s, cargo}});
    abre(c.tbConsUsuarios);
    abreTodas(c.tbConsTipoServ);
    abreTodas(c.tbConsSalRuta);

    MemTable& fila = m.tbEnvDes;
    filaUnica(fila);
    const std::pair<const char16_t*, QString> nombres[] = {
        {u"V_NOM_AGE_CARGO", nombre(c.tbConsAgencias, cargo, u"V_NOM"_s)},
        {u"V_NOM_AGE_ORI", nombre(c.tbConsAgencias, ori, u"V_NOM"_s)},
        {u"V_NOM_AGE_DES", nombre(c.tbConsAgencias, des, u"V_NOM"_s)},
        {u"V_NOM_CLI", nombre(c.tbConsClientes, cliente, u"V_NOM"_s)},
        {u"V_NOM_CLI_DEP", nombre(c.tbConsCliDep, departamento, u"V_NOM"_s)},
        {u"V_POD_NOM_USU", nombre(c.tbConsUsuarios, usuario, u"V_NOM"_s)},
        {u"V_DES_TIPO_SERV", nombre(c.tbConsTipoServ, servicio, u"V_DES"_s)},
        {u"V_DES_SAL_RUTA", nombre(c.tbConsSalRuta, salida, u"V_DES"_s)},
    };
    for (const auto& [campo, valor] : nombres)
        if (!valor.isEmpty())
            fila.setValue(QString::fromUtf16(campo), valor);
    fila.post();
}

void CargaHojaFaxDes()
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    abre(agencias);
    abreTodas(fcdmConsultas->tbConsTipoInc);
    MemTable& hoja = fcdmMantenimientos->tbHojaFaxDes;
    filaUnica(hoja);
    const QString tipo = textoDescripcion(fcdmMantenimientos->tbEnvIncidencias, u"V_COD_TIPO_INC"_s);
    const std::pair<const char16_t*, QString> valores[] = {
        {u"V_TLF_TRAF_AGE_CARGO", nombre(agencias, textoDescripcion(envios, u"V_COD_AGE_CARGO"_s), u"V_TLF_TRAF"_s)},
        {u"V_TLF_TRAF_AGE_DES", nombre(agencias, textoDescripcion(envios, u"V_COD_AGE_DES"_s), u"V_TLF_TRAF"_s)},
        {u"V_DES_TIPO_INC", nombre(fcdmConsultas->tbConsTipoInc, tipo, u"V_DES"_s)},
    };
    for (const auto& [campo, valor] : valores)
        if (!valor.isEmpty())
            hoja.setValue(QString::fromUtf16(campo), valor);
    hoja.post();
}
