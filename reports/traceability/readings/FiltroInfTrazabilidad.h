#pragma once

#include "data/QueryFragment.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

// The filter of "Informe de trazabilidad" and the text it sends as "AddSQL" for INF_TRAZABILIDAD:
// for each side (the origin branch's reading points, the other branches', the destination's) a
// derived table of the latest reading joined to the shipment "E", then the conditions and the
// grouping. No widget: the pages fill the settings, the host sends the text.
namespace trazabilidad {

// The order of "cbbFechas".
enum class TipoFecha { Documentacion, Transito, Entrega, LecturaOrigen, LecturaOtras, LecturaDestino };
// " Lectura " of a side: "Sí", "No", "Todos".
enum class Lectura { Si, No, Todos };
// " Bultos " of the origin and the destination: "Parciales", "Todos".
enum class Bultos { Parciales, Todos };

// A check list under its "Todas"/"Todos" box: the box and the checked codes, in item order.
struct Seleccion {
    bool todas = true;
    QStringList codigos;
};

struct LadoTraz {
    Seleccion agencias;
    QString avanzadoAgencias;
    Seleccion puntos;
    QString avanzadoPuntos;
    Lectura lectura = Lectura::Todos;
    // Only while " Bultos " is enabled (reading "Sí"); the other branches have none.
    bool bultosHabilitado = false;
    Bultos bultos = Bultos::Todos;
};

struct FiltroInfTrazabilidad {
    TipoFecha tipoFecha = TipoFecha::Transito;
    QDate desde;
    QDate hasta;
    QTime desdeHora{0, 0};
    QTime hastaHora{23, 59};
    Seleccion cargo;
    bool clientesTodos = true;
    QString clienteDesde;
    QString clienteHasta;
    LadoTraz origen;
    LadoTraz otras;
    LadoTraz destino;
    Seleccion estados;
    Seleccion tiposServicio;
};

// Which side a message or a piece belongs to.
enum class Lado { Origen, Otras, Destino };

// The caption of a date kind for printing ("Fecha tránsito" …, "Fec. lect. destino").
QString TituloFecha(TipoFecha tipo);
bool EsFechaLectura(TipoFecha tipo);

// The whole "AddSQL": the three sides' joins, the conditions and the grouping. Every check that
// fails leaves its message (several may follow one another); the date check's is titled
// "Información". Readings at points reserved to administrators count only for one.
struct ConsultaTraz {
    QString texto;
    QList<FilterMessage> mensajes;
    // The date check failed (the host focuses the empty date editor).
    bool faltanFechas = false;
    bool valida() const { return mensajes.isEmpty(); }
};
ConsultaTraz ConsultaInfTrazabilidad(const FiltroInfTrazabilidad& filtro, bool administrador, const QString& visibilidad);

// The join of one side and its tail, as sent (the points message when a list is left empty).
QString UnionLado(const LadoTraz& lado, Lado cual, bool administrador, QList<FilterMessage>* mensajes = nullptr);

} // namespace trazabilidad
