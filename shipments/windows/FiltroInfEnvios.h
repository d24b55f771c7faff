#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/ListaConTodos.h"
#include "framework/forms/RejillaCondiciones.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

// The filter of the shipment report (TfInfEnvios) as its controls leave it, and the query fragment
// ("AddSQL" of INF_ENVIOS) it gives.

// A customer or department range: its "Todos" box and the "Desde", "Hasta" and "Lista" texts.
struct RangoFiltro {
    bool todos = true;
    QString desde;
    QString hasta;
    QString lista;
};

// The items of "Buscar por fecha de", in order.
enum class TipoFechaInfEnvios { Documentacion, Transito, Entrega, AltaUltEstado, AltaUltIncidencia, Comprobante, Asignacion, Servicio };
// "Franja horaria": "Todas", "(Sin franja)", "Mañana", "Tarde".
enum class FranjaFiltro { Todas, SinFranja, Manana, Tarde };
// "Haya pasado por" / "No haya pasado por" the states of the passed-states list.
enum class PasadoPorFiltro { Ninguno, Haya, NoHaya };
// A message combo: "Todos", "Con mensaje", "Sin mensaje".
enum class MensajeFiltro { Todos, Con, Sin };
struct FiltroInfEnvios {
    TipoFechaInfEnvios tipoFecha = TipoFechaInfEnvios::Transito;
    SeleccionConTodos ageCargo, ageOri, ageDes, tipoServ, salRuta;
    // "Envío", "Recogida", "Interciudad".
    bool envio = true, recogida = true, interciudad = true;
    ThreeWay acuse = ThreeWay::All, sabado = ThreeWay::All, tecleDes = ThreeWay::All, gestOri = ThreeWay::All,
             gestDes = ThreeWay::All, retorno = ThreeWay::All;
    ThreeWay reembolso = ThreeWay::All, anticipo = ThreeWay::All, cobCli = ThreeWay::All, porteDeb = ThreeWay::All;
    ThreeWay valor = ThreeWay::All, comprobante = ThreeWay::All, pesoSorter = ThreeWay::All;
    FranjaFiltro franja = FranjaFiltro::Todas;
    ThreeWay horaConcertada = ThreeWay::All;
    RangoFiltro clientes, departamentos;
    ThreeWay enRevision = ThreeWay::All;
    SeleccionConTodos estadoUlt;
    PasadoPorFiltro pasadoPor = PasadoPorFiltro::Ninguno;
    QStringList estadosPasados;
    ThreeWay conCargos = ThreeWay::All, conPOD = ThreeWay::All, conTraz = ThreeWay::All, conTrazRep = ThreeWay::All,
             conDoc = ThreeWay::All, conImputacion = ThreeWay::All;
    // A disabled "Resuelta" or "Grave" is All.
    ThreeWay conIncidencias = ThreeWay::All, resuelta = ThreeWay::All, conSeguimiento = ThreeWay::All, grave = ThreeWay::All;
    // E-mail "Alta de envío", "Entrega de envío", "Generación de incidencia", "Resolución de
    // incidencia", then SMS in the same order.
    std::array<MensajeFiltro, 8> mensajes{};
    QList<FilaCondicion> campos;
    ThreeWay campo5 = ThreeWay::All, modifDest = ThreeWay::All;
    // "Local", "Regional", "Nacional" of "Tipo de envíos".
    bool local = true, regional = true, nacional = true;
};

// The date column searched by the kind ("E.D_FECHA" for "Tránsito" …).
QString ColumnaFechaInfEnvios(TipoFechaInfEnvios tipo);
// The caption the print shows for the kind ("Fecha tránsito" …).
QString TituloFechaInfEnvios(TipoFechaInfEnvios tipo);

// Appends the filter's conditions after the date range the caller added, then the shipment-type
// filter (user types "1" and "3") and the visibility filter (every user type but "3"); every check
// that fails leaves its message.
void AnadeFiltroInfEnvios(QueryFragment& consulta, const FiltroInfEnvios& filtro, const QString& tipoUsuario);

// The rows the server's INF_ENVIOS returns at most.
inline constexpr int MaxRegistrosInfEnvios = 80000;
