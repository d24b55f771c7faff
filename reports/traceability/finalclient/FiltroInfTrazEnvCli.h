#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"
#include "framework/forms/ListaConTodos.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The filter of "Informe de trazabilidad de envíos de cliente final" (TfInfTrazEnvCli) as its
// pages leave it, and the whole statement it sends as "AddSQL" of INF_TRAZ_ENV_CLI: the
// final-client shipments (E, B_CLIENTE) with their last state (S), their customer (C) and, per
// agency of the points of their parcels' latest readings, the parcels read there (ET).
namespace informes {

// The date kinds of cbbFechas, in item order.
enum class FechaInfTrazEnvCli { Documentacion, Transito, Entrega };
// rgLecturas and rgValidados, in item order.
enum class LecturasInfTrazEnvCli { ConPendientes, SinPendientes, Todos };
enum class ValidadosInfTrazEnvCli { Validados, NoValidados, Todos };

struct FiltroInfTrazEnvCli : FiltroRangoFechas {
    FechaInfTrazEnvCli fecha = FechaInfTrazEnvCli::Transito;
    SeleccionConTodos ageOri, ageDes, estadoUlt, tipoServ;
    // The customer codes as typed; blank is no bound.
    QString cliDesde, cliHasta;
    LecturasInfTrazEnvCli lecturas = LecturasInfTrazEnvCli::ConPendientes;
    ValidadosInfTrazEnvCli validados = ValidadosInfTrazEnvCli::NoValidados;
};

// The session: its user type (administrators "2" and "3" count every reading point), its branch
// and the shipments' visibility (FiltroVisibilidadEnvios under "E").
struct UsuarioInfTrazEnvCli {
    QString tipo;
    QString codAgencia;
    QString visibilidad;
    bool Administrador() const { return tipo == u"2" || tipo == u"3"; }
};

// The statement up to " where E.B_CLIENTE <> 0": the readings at the administrators' own points
// left out for anyone else.
QString SentenciaInfTrazEnvCli(bool administrador);

// The checks and conditions in the report's order, each failing check leaving its message (the
// later ones still run); the fragment's text is the whole statement, empty while a check failed.
QueryFragment ConsultaInfTrazEnvCli(const FiltroInfTrazEnvCli& filtro, const UsuarioInfTrazEnvCli& usuario);

// The print's caption of the date kind ("Fecha tránsito" …) and the items of cbbFechas.
QString TituloFechaInfTrazEnvCli(FechaInfTrazEnvCli fecha);
QStringList TextosFechaInfTrazEnvCli();

} // namespace informes
