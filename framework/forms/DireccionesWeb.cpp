/*
 * Fills address templates with encoded values and hands finished web addresses to the browser,
 * refusing whatever is not a web address.
 */
#include "framework/forms/DireccionesWeb.h"

#include "base/gorbSistema.h"
#include "platform/os/Opener.h"

#include <QtCore/QUrl>

QString CodificaValorDireccion(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

QString DireccionPlantilla(const QString& plantilla, const ValoresDireccion& valores)
{
    QString direccion = plantilla;
    // An encoded value holds no brace, so no later mark is found inside it.
    for (const auto& [nombre, valor] : valores)
        direccion.replace(QLatin1Char('{') + nombre + QLatin1Char('}'), CodificaValorDireccion(valor));
    return direccion;
}

QString FechaDireccion(const core::Variant& fecha)
{
    // 5 March 2024 gives "05/03/24"; passed on through DireccionPlantilla, its slashes are encoded
    // as %2F.
    return fecha.isEmpty() ? QString() : fecha.toDateTime().date().toString(QStringLiteral("dd/MM/yy"));
}

bool AbreDireccionWeb(const QString& direccion)
{
    if (!os::Opener::isWebUrl(direccion))
        return false;
    AbreURL(direccion);
    return true;
}
