#pragma once

#include "data/QueryFragment.h"
#include "framework/forms/FiltroRangoFechas.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>

// The readings-by-branch window (TfInfLecturasPorAgencia) as its filter tabs leave it, and the
// condition of ConsultasService.EstLecturasPorAgencia built from it (E the shipment, ET the
// reading, PL the reading point).
struct FiltroInfLecturasPorAgencia : FiltroRangoFechas {
    // "Buscar por fecha de": "Lectura" (the reading's date and time) or "Tránsito".
    bool porLectura = false;
    QTime de{0, 0}, a{23, 59};
    bool todasAgencias = true;
    QStringList agencias;
    // "Operativa": "TOD" every one, empty none ("Ninguna"), else the operation.
    QString operativa = QStringLiteral("TOD");
    // "Tipo": "T" every one, "O", "D" or "OT" (a platform), whose "Subtipo" counts unless "T".
    QString tipo = QStringLiteral("T");
    QString subtipo = QStringLiteral("T");
    bool local = false, regional = true, nacional = true;
    // FiltroVisibilidadEnvios of the session, without an alias.
    QString visibilidad;
};

inline constexpr const char* kSinTipoEnvioLecturas = "Debe indicar al menos un tipo de envío(local, regional o nacional)";

QueryFragment ConsultaInfLecturasPorAgencia(const FiltroInfLecturasPorAgencia& filtro);
