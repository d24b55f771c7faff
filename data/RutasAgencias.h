#pragma once

#include <QtCore/QString>

// The container, route and distribution-route queries between branches that the labels and the
// parcel reading need. Each runs one stored procedure on the UI thread; server failures reach the
// caller.

// "PA_TIPO_CONTENEDOR", "PA_TIPO_RUTA": between two branches; empty when none.
QString ConsultaTipoContenedor(const QString& ageOri, const QString& ageDes);
QString ConsultaTipoRuta(const QString& ageOri, const QString& ageDes);

struct TRutaDistribucion {
    QString CodRutaDist;
    QString DesRutaDist;
    QString CodGrupoRuta;
    QString DesGrupoRuta;
    bool operator==(const TRutaDistribucion&) const = default;
};
// "PA_CONSULTA_RUTA_DISTRIBUCION": the branch's route for a postcode and service type.
TRutaDistribucion ConsultaRutaDistribucion(const QString& codAge, const QString& cp, const QString& codTipoServ);
