/*
 * Holds the window's choices and takes them to the maintenance service in two forms. Aplica sends
 * the lists as string arrays and loads the returned stream into the grid's table; Cuenta sends
 * them as XML and brings back only counts. The table belongs to the shared data module, not to the
 * model, so its rows outlive this object.
 */
#include "settlements/couriers/invoicing/form/ModeloFactRep.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "platform/core/DateTime.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "service/IMantenimientosService.h"

namespace liquidaciones {

namespace {

remoting::StringArray arrayDe(const QStringList& codigos)
{
    remoting::StringArray out;
    for (const QString& c : codigos)
        out.AddValue(c);
    return out;
}

IMantenimientosService& servicio()
{
    // The service is asked for on the main channel before each use, so the dereference below
    // follows its creation.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    return *fClientDataModule->ServicioMantenimientos();
}

core::DateTime diaDe(const std::optional<QDate>& dia)
{
    // A day not chosen travels as a default DateTime.
    return dia ? core::DateTime::fromDate(*dia) : core::DateTime();
}

} // namespace

ModeloFactRep::ModeloFactRep(QObject* padre) : QObject(padre)
{
}

dataset::MemTable& ModeloFactRep::Tabla() const
{
    return fcdmMantenimientos->tbFactRep;
}

void ModeloFactRep::Aplica()
{
    std::optional<QByteArray> stream;
    servicio().FiltroFactRep(diaDe(m_seleccion.desde), diaDe(m_seleccion.hasta), m_seleccion.repartidores.todos,
                                                  arrayDe(CodigosFactRep(m_seleccion.repartidores)), m_seleccion.proveedores.todos,
                                                  arrayDe(CodigosFactRep(m_seleccion.proveedores)), int(m_seleccion.liquidado), stream);
    CargaTablaDeStream(Tabla(), stream.value_or(QByteArray()));
}

CuentaFactRep ModeloFactRep::Cuenta() const
{
    CuentaFactRep cuenta;
    // The call has this output too; it is received and left out of the result.
    int recibos = 0;
    // The settled filter is not among the arguments, so the counts do not depend on "Liquidado".
    servicio().FacturasRepNumReg(m_seleccion.repartidores.todos, ListaXMLFactRep(m_seleccion.repartidores),
                                                      m_seleccion.proveedores.todos, ListaXMLFactRep(m_seleccion.proveedores),
                                                      diaDe(m_seleccion.desde), diaDe(m_seleccion.hasta), cuenta.envios, cuenta.recogidas,
                                                      recibos, cuenta.repartidoresLiquidados);
    return cuenta;
}

} // namespace liquidaciones
