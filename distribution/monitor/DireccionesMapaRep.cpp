#include "distribution/monitor/DireccionesMapaRep.h"

#include "base/appStrs.h"
#include "base/gorbFormatos.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbTextos.h"
#include "platform/core/Cp1252.h"
#include "platform/dataset/MemTable.h"
#include "platform/os/Opener.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtCore/QStringList>

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

QString codificaValorMapa(const QString& valor)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(valor));
}

// The base with the query given; none when it is no http or https address with a host.
std::optional<QString> conConsulta(const QString& base, const QList<std::pair<QString, QString>>& valores)
{
    if (!os::Opener::isWebUrl(base))
        return std::nullopt;
    QUrl url(base, QUrl::StrictMode);
    if (!url.isValid() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    // Each value percent-encoded, so that "&", "=", "+" or "#" stay inside it; an empty one keeps
    // its "=".
    QStringList pares;
    for (const auto& [nombre, valor] : valores)
        pares.append(nombre + u'=' + codificaValorMapa(valor));
    url.setQuery(pares.join(u'&'), QUrl::StrictMode);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

bool CoordenadaMapa(const QString& valor)
{
    static const QRegularExpression numero(u"^-?[0-9]{1,3}(\\.[0-9]{1,12})?$"_s);
    return numero.match(valor).hasMatch();
}

QString FechaHoraMapa(const core::Variant& fechaHora)
{
    return fechaHora.isEmpty() ? QString() : shortDateTimeText(fechaHora.toDateTime(), true);
}

QString MarcadorRuta(const QString& fechaHora, const QString& latitud, const QString& longitud)
{
    QString marcador = u"<marker"_s;
    for (const auto& [nombre, valor] : {std::pair{u"fh"_s, fechaHora}, std::pair{u"lat"_s, latitud}, std::pair{u"lon"_s, longitud},
                                        std::pair{u"tipo"_s, u"R"_s}})
        marcador += u' ' + nombre + u"=\""_s + EscapaHTML(valor) + u'"';
    return marcador + u"/>"_s;
}

QString CodificaMarcadores(const QString& marcadores)
{
    QString texto = CodificaBase64(core::Cp1252::encode(u"<markers>"_s + marcadores + u"</markers>"_s));
    texto.remove(u'=');
    texto.replace(u'+', u'-');
    texto.replace(u'/', u'_');
    return texto;
}

std::optional<QString> DireccionPosicionRep(const QString& base, const QString& latitud, const QString& longitud, const QString& fechaHora)
{
    if (!CoordenadaMapa(latitud) || !CoordenadaMapa(longitud))
        return std::nullopt;
    return conConsulta(base, {{u"lat"_s, latitud},
                              {u"lon"_s, longitud},
                              {u"fecha"_s, fechaHora},
                              {u"tipo"_s, u"R"_s},
                              {u"desc"_s, u"Posición repartidor"_s},
                              {u"dir"_s, QString()}});
}

std::optional<QString> DireccionRutaRep(const QString& base, const QString& marcadores)
{
    return conConsulta(IncluyeBarraURL(base), {{u"b64"_s, CodificaMarcadores(marcadores)}});
}

std::optional<QString> BaseMapas(dataset::MemTable& variablesGenerales)
{
    if (!variablesGenerales.isActive())
        variablesGenerales.open();
    const core::Variant valor = variablesGenerales.lookup(u"V_NOM"_s, {u"URLMapas"_s}, u"V_VALOR"_s);
    const QString base = valor.isNull() ? QString() : valor.toString().trimmed();
    if (os::Opener::isWebUrl(base))
        return base;
    MuestraMensaje(rsgError, rsNoUrlMapas, MB_ICONINFORMATION, MB_OK);
    return std::nullopt;
}
