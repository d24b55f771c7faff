#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace solicitudes {

// The checked codes of a check list in item order, and its "Todos"/"Todas" box.
struct CodigosMarcados {
    bool Todos = true;
    QStringList Codigos;
};

// "cbbFechas", in item order.
enum class TipoFechaSolicitud { Alta, Lectura, Gestion, Finalizacion, TransitoEnvio };
// "cbbSolicitado", in item order.
enum class SolicitadoPor { Todos, Cargo, Origen, Destino };

// The settings of the requests report's filter panel, as its pages read them; the defaults are
// those of the panel at creation (every box checked, every combo on its first item).
struct FiltroInfSolicitudesAC {
    TipoFechaSolicitud Fechas = TipoFechaSolicitud::Alta;
    std::optional<QDate> Desde;
    std::optional<QDate> Hasta;
    // Empty: "Todos"; else "A", "L", "P" or "R".
    QString Estado;

    CodigosMarcados UsuariosGestores;
    CodigosMarcados AgenciasCargo;
    CodigosMarcados AgenciasOrigen;
    CodigosMarcados AgenciasDestino;
    CodigosMarcados TiposServ;
    CodigosMarcados UltimosEstados;

    CodigosMarcados Incidencias;
    bool Resueltas = true;
    bool SinResolver = true;
    bool ServiciosPropios = true;
    bool ServiciosRecibidos = true;

    CodigosMarcados Actuaciones;
    bool Leidas = true;
    bool NoLeidas = true;
    bool Solucionadas = true;
    bool NoSolucionadas = true;
    bool ActuPropias = true;
    bool ActuRecibidas = true;

    ThreeWay Trazabilidad = ThreeWay::All;
    ThreeWay Digitalizado = ThreeWay::All;
    ThreeWay Reembolso = ThreeWay::All;
    ThreeWay Anticipo = ThreeWay::All;
    ThreeWay PorteDeb = ThreeWay::All;
    ThreeWay CobroCte = ThreeWay::All;
    bool Modificaciones = true;
    bool Anulaciones = true;

    CodigosMarcados CamposSolicitados;
    SolicitadoPor Solicitado = SolicitadoPor::Todos;
    ThreeWay Sorter = ThreeWay::All;
};

// What the texts take from the session: its agency, its user type and the visibility condition
// of its shipments under the alias "E" (beginning with " and ").
struct SesionConsultaSolicitudes {
    QString CodAgencia;
    QString TipoUsuario;
    QString Visibilidad;
};

// The two extra filter texts of one application, or the messages of the checks that failed, in
// the order they ran (the run stops after the first step that failed).
struct ConsultasSolicitudesAC {
    QString Modificaciones;
    QString Anulaciones;
    QList<FilterMessage> Mensajes;
    bool Valida() const { return Mensajes.isEmpty(); }
};

ConsultasSolicitudesAC ConsultaInfSolicitudesAC(const FiltroInfSolicitudesAC& filtro, const SesionConsultaSolicitudes& sesion);

} // namespace solicitudes
