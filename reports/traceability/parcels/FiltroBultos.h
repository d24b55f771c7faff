#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The filter settings the parcel reports share ("Informe de sobras", "Informe de faltas", "Envíos
// no leídos en origen") as their pages leave them, and the whole statement each sends as "AddSQL"
// (aliases: E shipment, S last state, T the parcel's reading or the server function's row, P its
// reading point, AC, AO, AD, AP the branches, INC or EI the last incident).
namespace informes {

// The kinds of date of cbbFechas; each window offers some of them, in this order.
enum class FechaBultos { Documentacion, Transito, Entrega, Lectura, AltaUltEstado };

// "Haya pasado por" / "No haya pasado por", "Última incidencia sea" / "Última incidencia no sea":
// neither box, the first or the second.
enum class ParBultos { Ninguno, Sea, NoSea };

struct FiltroBultos : FiltroRangoFechas {
    FechaBultos fecha = FechaBultos::Transito;
    SeleccionConTodos ageCargo, ageOri, ageDes, ageLect, estadoUlt, tipoServ, puntos;
    ParBultos pasado = ParBultos::Ninguno;
    QStringList estadosPasados;
    ParBultos incidencia = ParBultos::Ninguno;
    QStringList incidencias;
    // "Mostrar los bultos que han sido sobras" (else the current ones).
    bool historico = false;
    // "Mostrar sobras excluidas" / "Mostrar faltas excluidas".
    ThreeWay excluidos = ThreeWay::No;
};

// Who asks: the user type ("1" a branch, "2" and "3" administrators), the session's branch and its
// visibility of shipments under "E".
struct UsuarioBultos {
    QString tipo;
    QString codAgencia;
    QString visibilidad;

    bool EsAgencia() const { return tipo == u"1"; }
    bool EsAdministrador() const { return tipo == u"2" || tipo == u"3"; }
};

// The items of cbbFechas of each window, and their kinds in the same order.
QList<FechaBultos> FechasInfSobras();
QList<FechaBultos> FechasInfFaltasOri();
QString TextoFechaBultos(FechaBultos fecha);
// The print's caption of the kind ("Fecha tránsito" …).
QString TituloFechaBultos(FechaBultos fecha);

// The statements' heads, the where text following them: the surplus parcels (current or every
// parcel once a surplus), the missing ones and those never read at origin. The user type is the
// one the head carries for the server's functions.
QString CabeceraInfSobras(bool historico, const QString& tipoUsuario);
QString CabeceraInfFaltas(const QString& tipoUsuario);
QString CabeceraInfFaltasOri(const QString& tipoUsuario);

// The checks in each window's order, each failing one leaving its message; the fragment's text is
// the whole statement, empty while a check failed.
QueryFragment ConsultaInfSobras(const FiltroBultos& filtro, const UsuarioBultos& usuario);
QueryFragment ConsultaInfFaltas(const FiltroBultos& filtro, const UsuarioBultos& usuario);
QueryFragment ConsultaInfFaltasOri(const FiltroBultos& filtro, const UsuarioBultos& usuario);

} // namespace informes
