#include "session/Actualizador.h"

#include "base/gorbSistema.h"
#include "platform/os/Opener.h"

#include <QtCore/QFileInfo>

QString RutaActualizador(const QString& NombreActualizador)
{
    return DirectorioProgramas() + NombreActualizador + u'/' + NombreActualizador;
}

bool ExisteActualizador(const QString& NombreActualizador)
{
    const QFileInfo programa(RutaActualizador(NombreActualizador));
    return programa.isFile() && programa.isExecutable();
}

QStringList ArgumentosActualizador(const QString& Titulo, const QString& Version, const QString& RutaPrograma,
                                   const QString& URLPaquete)
{
    return {Titulo, Version, RutaPrograma, URLPaquete};
}

bool ArrancaActualizador(const QString& Titulo, const QString& Version, const QString& RutaPrograma, const QString& URLPaquete,
                         const QString& NombreActualizador)
{
    if (!ExisteActualizador(NombreActualizador)) {
        MuestraMensaje(QStringLiteral("Información"),
                       QStringLiteral("No se encuentra el software de actualización de %1. Por favor, instáleselo.").arg(NombreActualizador),
                       MB_ICONINFORMATION, MB_OK);
        return false;
    }
    const QString programa = RutaActualizador(NombreActualizador);
    return os::Opener::startDetached(programa, ArgumentosActualizador(Titulo, Version, RutaPrograma, URLPaquete),
                                   QFileInfo(programa).absolutePath());
}
