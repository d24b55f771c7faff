#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

namespace recogidas {

// The filter settings of the pickups report (TfInfRecogidas) as its pages leave them, and the
// query fragment ("AddSQL" of INF_RECOGIDAS) they give, step by step in a fixed order.

// A customer or department filter: its "Todos" box and the "Desde", "Hasta" and "Lista" texts.
struct RangoRecogidas {
    bool todos = true;
    QString desde;
    QString hasta;
    QString lista;
};

// The items of " Buscar por fecha de ", in order.
enum class TipoFechaRecogidas { Solicitud, Recogida, Servicio, UltimoEstado };
// "Haya pasado por" / "No haya pasado por" the states of the passed-states list.
enum class PasadoPorRecogidas { Ninguno, Haya, NoHaya };
// " Recogidas a consultar ".
enum class RecogidasAConsultar { Solicitadas, ARealizar };

struct FiltroInfRecogidas : FiltroRangoFechas {
    // The date box.
    TipoFechaRecogidas tipoFecha = TipoFechaRecogidas::Recogida;
    // "Au&xiliares".
    ThreeWay anticipo = ThreeWay::All, reembolso = ThreeWay::All, cobCli = ThreeWay::All, porteDeb = ThreeWay::All;
    // "&Estado".
    ThreeWay leida = ThreeWay::All, leidaRep = ThreeWay::All;
    SeleccionConTodos estadoUlt;
    PasadoPorRecogidas pasadoPor = PasadoPorRecogidas::Ninguno;
    QStringList estadosPasados;
    // "&Estado del envío".
    SeleccionConTodos estadoEnv;
    // "&Tipo servicio".
    SeleccionConTodos tipoServ;
    // "Otr&as tablas"; a disabled " Resuelta " is off.
    ThreeWay cargos = ThreeWay::All, incidencias = ThreeWay::All, pod = ThreeWay::All, resuelta = ThreeWay::All;
    bool resueltaHabilitada = true;
    // "&Repartidor" and " Recogidas a consultar ".
    ThreeWay asignada = ThreeWay::All;
    SeleccionConTodos repartidores;
    RecogidasAConsultar recogidas = RecogidasAConsultar::ARealizar;
    // "&Cargo", "&Origen", "Desti&no", "&Departamentos", "&Solicitud".
    SeleccionConTodos ageCargo;
    RangoRecogidas clientes;
    SeleccionConTodos ageOri, ageDes;
    RangoRecogidas departamentos;
    SeleccionConTodos ageSol;
    // "Campos &personalizados".
    QList<FilaCondicion> campos;
    ThreeWay campo5 = ThreeWay::All;
    // "&Mensajes": e-mail "Alta", "Finalizada", "Incidencia", "Res. inci.", "Realización", then SMS.
    std::array<ThreeWay, 10> mensajes{};
    // "Rutas Distribución".
    SeleccionConTodos grupos, rutas;
};

// What of the session and the window the query takes: the user type, the agency, the visibility
// fragment (FiltroVisibilidadRecogidas("R")) and the Tralvo search.
struct SesionInfRecogidas {
    QString tipoUsuario;
    QString agencia;
    QString visibilidad;
    bool busquedaTralvo = false;
};

// The print label of a date kind ("Fecha solicitud" …); empty for "Último estado", which sets none.
QString TituloFechaRecogidas(TipoFechaRecogidas tipo);

} // namespace recogidas
