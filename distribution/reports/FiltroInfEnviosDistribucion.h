#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The distribution report (TfInfEnviosDistribucion) as its filter tabs leave it, and the fragment
// ("AddSQL" of INF_ENVIOS_DISTRIBUCION: E the shipment, EE its last state, ED its digitised proof)
// built from it.

// " Buscar por fecha de ": "Servicio" or "Alta últ. estado".
enum class FechaInfEnviosDis { Servicio, AltaUltEstado };
// "Franja horaria": "Todos", "(Sin franja)", "Mañana", "Tarde".
enum class FranjaInfEnviosDis { Todos, SinFranja, Manana, Tarde };
// "Haya pasado por", "No haya pasado por" or neither ticked.
enum class PasoEstadoInfEnviosDis { Ninguno, Haya, NoHaya };

struct FiltroInfEnviosDistribucion : FiltroRangoFechas {
    FechaInfEnviosDis tipoFecha = FechaInfEnviosDis::Servicio;
    // "Tipo &servicio" and "&Estado": the codes of the ticked items, in item order.
    bool todosTiposServ = true;
    QStringList tiposServ;
    bool todosEstados = true;
    QStringList estados;
    PasoEstadoInfEnviosDis paso = PasoEstadoInfEnviosDis::Ninguno;
    QStringList estadosPaso;
    // "Otras ta&blas"; "Resuelta" and "Grave" count only while enabled.
    ThreeWay cargos = ThreeWay::All, incidencias = ThreeWay::All, resuelta = ThreeWay::All, seguimiento = ThreeWay::All,
             grave = ThreeWay::All, pod = ThreeWay::All, trazabilidad = ThreeWay::All, trazabilidadRep = ThreeWay::All,
             documentacion = ThreeWay::All, imputacion = ThreeWay::All;
    bool resueltaHabilitada = true, graveHabilitada = true;
    // "Otr&as".
    ThreeWay acuse = ThreeWay::All, sabado = ThreeWay::All, teclDestino = ThreeWay::All, gestOrigen = ThreeWay::All,
             gestDestino = ThreeWay::All, retorno = ThreeWay::All, reembolso = ThreeWay::All, anticipo = ThreeWay::All,
             cobCliente = ThreeWay::All, porteDebido = ThreeWay::All, valor = ThreeWay::All, comprobante = ThreeWay::All,
             pesoSorter = ThreeWay::All, horaConcertada = ThreeWay::All, modifDest = ThreeWay::All;
    FranjaInfEnviosDis franja = FranjaInfEnviosDis::Todos;
};

// agencia: the session's branch (the shipments' destination); visibilidad: the session's
// visibility fragment for "E".
QueryFragment ConsultaInfEnviosDistribucion(const FiltroInfEnviosDistribucion& filtro, const QString& agencia,
                                            const QString& visibilidad);
