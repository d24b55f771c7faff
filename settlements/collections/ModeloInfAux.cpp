#include "settlements/collections/ModeloInfAux.h"

#include "base/appGlobales.h"
#include "data/FiltrosVisibilidad.h"
#include "data/TfcdmConsultas.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/MemTable.h"

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

ModeloInfAux::ModeloInfAux(QObject* padre) : QObject(padre) {}

void ModeloInfAux::PreparaMarca(dataset::MemTable& tabla)
{
    if (tabla.isActive())
        return;
    QList<dataset::Field> campos = tabla.fields();
    for (dataset::Field& f : campos)
        if (f.name() == u"CB_MARCAR" && f.isCalculated()) {
            f.setFlag(dataset::FieldFlag::Calculated, false);
            f.setFlag(dataset::FieldFlag::NotLogged);
            tabla.setFields(campos);
            return;
        }
}

dataset::MemTable& ModeloInfAux::Tabla() const
{
    switch (m_modo) {
    case TModoInfAux::moIngresar: return fcdmConsultas->tbInfAuxIng;
    case TModoInfAux::moValidar: return fcdmConsultas->tbInfAuxVal;
    case TModoInfAux::moPagar: return fcdmConsultas->tbInfAuxPagar;
    case TModoInfAux::moInforme: break;
    }
    return fcdmConsultas->tbInfAux;
}

UsuarioInfAux ModeloInfAux::Usuario()
{
    return {SesionActiva.TipoUsuario == u"1", SesionActiva.CodAgencia};
}

QueryFragment ModeloInfAux::Consulta() const
{
    return ConsultaInfAux(m_filtro, m_modo, Usuario(), FiltroVisibilidadEnvios(u"E"_s));
}

bool ModeloInfAux::Aplica(const QueryFragment& consulta, const QString& desde, const QString& hasta)
{
    m_desde = desde;
    m_hasta = hasta;
    m_fecha = TextoFechaInfAux(m_filtro.tipoFecha, m_fecha);
    m_texto = consulta.text();
    dataset::MemTable& t = Tabla();
    t.close();
    t.setParam(u"V_IMPORTE"_s, QString(m_filtro.tipo));
    t.setParam(u"AddSQL"_s, m_texto);
    t.open();
    return AvisaMaxRegistros(t);
}

void ModeloInfAux::Refresca()
{
    dataset::MemTable& t = Tabla();
    t.close();
    t.setParam(u"V_IMPORTE"_s, QString(m_filtro.tipo));
    t.setParam(u"AddSQL"_s, m_texto);
    t.open();
}

} // namespace liquidaciones
