#pragma once

#include <QtCore/QString>

// The shipment of a parcel label read in the courier assignment: the label split and the
// shipment looked up by charge branch and delivery note as the session sees it
// (tbConsEnvio, with the session's user values).
struct EnvioLeidoAsignacion {
    QString ageCargo, ageOri, albaran, bulto, cpDes;
    int bultos = 0;
};

// Empty with the shipment filled in, or the error text: "El número de dígitos es incorrecto.
// Debe indicar 24 dígitos." for a text that is no label (nothing asked of the server), "El envío
// no existe" unless exactly one shipment is found.
QString BuscaEnvioLeido(const QString& etiqueta, EnvioLeidoAsignacion& envio);
