#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

// The pictures the server keeps for records of its tables: storing one with its name, type and
// remarks (MantenimientosService.TransfImg) and removing one (BorraImg), on the client data
// module's maintenance service. GUIDs travel without braces.
class ImageTransfer {
public:
    struct Imagen {
        QString guidImg; // empty for a new picture
        QString guid;    // the owner record's
        QString nomFic;
        QString tipoFic;
        QString obs;
        QString tipoFicOld;
        core::DateTime fecHoraAltaOld;
        QString nomTabla;
        std::optional<QByteArray> bytes; // none: no picture sent
    };
    struct Resultado {
        bool grabada = false;
        QString guidImg;
        core::DateTime fecHoraAlta;
    };

    virtual ~ImageTransfer() = default;

    virtual Resultado TransfImg(const Imagen& imagen);
    virtual void BorraImg(const QString& guidImg, const QString& tipoFic, core::DateTime fecHoraAlta, const QString& nomTabla);

    // "{...}" without its braces.
    static QString SinLlaves(const QString& guid);
};
