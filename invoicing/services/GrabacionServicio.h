#pragma once

#include "platform/core/DateTime.h"
#include "service/ServPuenteFactuStructArray.h"
#include "service/ServUrbFactuStructArray.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class ISincFactuService;

namespace facturacion {

class ServicioMostrado;

// What SincFactuService.GrabaServicio answered.
struct SalidaGrabaServicio {
    bool resultado = false;
    core::DateTime fecHoraAlta;
    core::DateTime fecHoraAsigRep;
    core::DateTime fecHoraCompleto;
    int codError = 0;
    std::optional<ServUrbFactuStructArray> servUrb;
    std::optional<ServPuenteFactuStructArray> servPuente;
};

// The one call that saves a service with its lines (the three tables whole, with their change
// logs, and the lines deleted since the last save), and what the form does with its answer.
namespace grabacionservicio {

// The three tables' streams; the bridge lines' branch names are switched off as lookups while
// their stream is written.
struct FlujosServicio {
    QByteArray servicio;
    QByteArray servUrb;
    QByteArray servPuente;
};
FlujosServicio Flujos(const ServicioMostrado& servicio);

// EnviaServicio: the streams, the delete lists and whether the service is new.
SalidaGrabaServicio EnviaServicio(ISincFactuService& sincFactu, const ServicioMostrado& servicio);

// AplicaResultadoGrabaServicio: the server's stamps, ids and GUIDs written into the tables without
// logging, the completing user kept or cleared by "Completo", the change logs cleared.
void AplicaResultadoGrabaServicio(ServicioMostrado& servicio, const SalidaGrabaServicio& salida, const QString& codAgencia,
                                  const QString& codUsuario);

// MuestraErroresGrabaServicio's texts, in order: the header's, the first urban line's and the
// first bridge line's error (at most three).
QStringList MensajesErrorGrabaServicio(const SalidaGrabaServicio& salida);

} // namespace grabacionservicio

} // namespace facturacion
