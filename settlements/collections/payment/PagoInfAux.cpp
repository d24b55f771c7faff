/*
 * Works out which cheques a set of marked collection rows produces, and prepares the numbers and
 * the XML list that go with them. The functions keep no state between calls: the row list and the
 * chosen grouping pass from one to the next, and the payee code from CodBene() ties a row to its
 * cheque. Grouping comes first, then the minimum check, which may unselect rows and group again,
 * then the split by row count. The same grouping must be used throughout, or the codes of rows and
 * cheques stop matching.
 */
#include "settlements/collections/payment/PagoInfAux.h"

#include "base/gorbTextos.h"
#include "platform/widgets/FloatFormat.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

namespace {

constexpr int kDigitosTalon = 7;

// Accepts ASCII digits only and refuses an empty text. Signs and spaces, which toLongLong would
// let through, fail here.
bool SoloDigitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Fills just the fields that identify the payee under the grouping, because CodBene() joins them
// all and a blank one adds nothing. With charge agency "0001" and client "55", PorCliente gives
// the code "000155" and PorAgencia gives "0001". Filling codCli under PorAgencia would split one
// agency's cheque by client. The amount and the row count stay at zero for AgrupaImportes to add
// up.
TImporteAgrupado TalonDe(const TEnvioAPagar& e, AgrupacionPago agrupacion)
{
    TImporteAgrupado t;
    switch (agrupacion) {
    case AgrupacionPago::AlRemitente:
        t.clave = e.ageOri;
        t.nomOri = e.nomOri;
        break;
    case AgrupacionPago::PorCliente:
        t.clave = e.ageCargo;
        t.codCli = e.codCli;
        t.nomCli = e.nomCli;
        t.nomCliFiscal = e.nomCliFiscal;
        break;
    case AgrupacionPago::PorAgencia:
        t.clave = e.ageCargo;
        break;
    }
    return t;
}

} // namespace

// Paying the sender takes precedence: agruparCli is ignored when alRemitente is set.
AgrupacionPago Agrupacion(bool alRemitente, bool agruparCli)
{
    if (alRemitente)
        return AgrupacionPago::AlRemitente;
    return agruparCli ? AgrupacionPago::PorCliente : AgrupacionPago::PorAgencia;
}

QString CodBeneEnvio(const TEnvioAPagar& envio, AgrupacionPago agrupacion)
{
    return TalonDe(envio, agrupacion).CodBene();
}

QList<TImporteAgrupado> AgrupaImportes(const QList<TEnvioAPagar>& envios, AgrupacionPago agrupacion)
{
    QList<TImporteAgrupado> talones;
    // Maps a payee code to its position in the list. A position stays good when append reallocates
    // the list, which a pointer or reference would not.
    QHash<QString, qsizetype> indice;
    for (const TEnvioAPagar& e : envios) {
        if (!e.seleccionado)
            continue;
        TImporteAgrupado nuevo = TalonDe(e, agrupacion);
        // Taken before the move below, which leaves nuevo without its strings.
        const QString codigo = nuevo.CodBene();
        auto it = indice.constFind(codigo);
        if (it == indice.constEnd()) {
            it = indice.insert(codigo, talones.size());
            talones.append(std::move(nuevo));
        }
        TImporteAgrupado& t = talones[*it];
        t.importe = (t.importe + e.importe).rounded(2);
        ++t.envios;
    }
    return talones;
}

QString LetraDiaSemana(QDate dia)
{
    static const QString letras = u"LMXJVSD"_s;
    // dayOfWeek() is 1 for Monday to 7 for Sunday and 0 for an invalid date, which gives an empty
    // text. A Thursday is 4, so index 3, "J".
    const int d = dia.dayOfWeek();
    return d >= 1 && d <= 7 ? QString(letras[d - 1]) : QString();
}

QString PreguntaImporteMinimo(core::Amount minimo)
{
    const QString cifra = widgets::FloatFormat::format(u"0,.00"_s, minimo.rounded(2).toDouble());
    return QString::fromUtf8("¿Desea desmarcar los talones que no superen el importe mínimo de %1 €? Si por el contrario desea pagarlos, "
                             "pulse \"No\".")
        .arg(cifra);
}

ResultadoMinimo CompruebaImporteMinimo(QList<TEnvioAPagar>& envios, core::Amount& total, QList<TImporteAgrupado>& talones,
                                       AgrupacionPago agrupacion, core::Amount minimo, const QString& diaEmision, QDate hoy,
                                       const std::function<RespuestaMinimo(const QString& pregunta)>& pregunta)
{
    // Filled before any early return, so the caller has the cheques even when the minimum is not
    // applied.
    talones = AgrupaImportes(envios, agrupacion);
    // An empty diaEmision never exempts the day, so the minimum is then checked on every date.
    if (!diaEmision.isEmpty() && LetraDiaSemana(hoy) == diaEmision)
        return ResultadoMinimo::Sigue;
    QSet<QString> bajos;
    for (const TImporteAgrupado& t : talones) {
        // Strictly below: a cheque of exactly the minimum is kept.
        if (t.importe < minimo)
            bajos.insert(t.CodBene());
    }
    if (bajos.isEmpty())
        return ResultadoMinimo::Sigue;
    switch (pregunta(PreguntaImporteMinimo(minimo))) {
    case RespuestaMinimo::Cancelar:
        return ResultadoMinimo::Para;
    case RespuestaMinimo::No:
        return ResultadoMinimo::Sigue;
    case RespuestaMinimo::Si:
        break;
    }
    bool queda = false;
    // Rows are unselected, not removed, so the list keeps its size and order. With a minimum of
    // 30, a payee with rows of 12 and 10 adds up to 22 and loses both, while one with a single row
    // of 40 stays; the total goes from 62 to 40.
    for (TEnvioAPagar& e : envios) {
        if (!e.seleccionado)
            continue;
        if (bajos.contains(CodBeneEnvio(e, agrupacion))) {
            e.seleccionado = false;
            total = (total - e.importe.rounded(2)).rounded(2);
        } else {
            queda = true;
        }
    }
    if (!queda)
        return ResultadoMinimo::SinEnvios;
    // The earlier grouping still holds the cheques just dropped, so it is rebuilt from the rows
    // left.
    talones = AgrupaImportes(envios, agrupacion);
    return ResultadoMinimo::Sigue;
}

// Splits whole cheques, never the rows of one cheque: the row count of the cheque decides where
// all its rows go. With a limit of 10, a payee with 10 rows goes with letters and one with 11 goes
// alone. Both lists keep the order of envios.
RepartoTalones ReparteTalones(const QList<TImporteAgrupado>& talones, const QList<TEnvioAPagar>& envios, AgrupacionPago agrupacion,
                              int limite)
{
    RepartoTalones r;
    QSet<QString> solos;
    for (const TImporteAgrupado& t : talones) {
        if (t.envios > limite) {
            solos.insert(t.CodBene());
            ++r.talonesSinCartas;
        } else {
            ++r.talonesConCartas;
        }
    }
    for (const TEnvioAPagar& e : envios) {
        if (!e.seleccionado)
            continue;
        (solos.contains(CodBeneEnvio(e, agrupacion)) ? r.sinCartas : r.conCartas).append(e);
    }
    return r;
}

QStringList NumeraTalones(const QString& numero, const QString& control, int count)
{
    QStringList numeros;
    QString n = numero;
    QString d = control;
    for (int i = 0; i < count; ++i) {
        // An empty check digit prints the number alone, without the hyphen.
        numeros.append(d.isEmpty() ? n : n + u'-' + d);
        bool entero = false;
        const qint64 valor = n.toLongLong(&entero);
        if (!entero || !SoloDigitos(n))
            continue;
        // Padding again restores the leading zeros lost in the conversion: "0000129" becomes 130
        // and then "0000130".
        n = QString::number(valor + 1).rightJustified(kDigitosTalon, u'0');
        // The check digit runs from 0 to 6 and starts over, moving in step with the number. A
        // control that is not a single digit is repeated unchanged.
        if (SoloDigitos(d) && d.size() == 1)
            d = d == u"6"_s ? u"0"_s : QString::number(d.toInt() + 1);
    }
    return numeros;
}

// The number is checked before the digit, so when both are wrong the message and fallaNumero refer
// to the number. Both are trimmed first, and "123" comes back as "0000123".
NumeroTalon NumeroValido(const QString& numero, const QString& control)
{
    NumeroTalon r;
    const QString n = numero.trimmed();
    // A run needs a number: an empty or non-numeric one would print the same on every cheque.
    if (!SoloDigitos(n) || n.size() > kDigitosTalon) {
        r.mensaje = QString::fromUtf8("El número del cheque no es válido");
        r.fallaNumero = true;
        return r;
    }
    const QString d = control.trimmed();
    if (d.size() != 1 || d[0] < u'0' || d[0] > u'6') {
        r.mensaje = QString::fromUtf8("El dígito de control del cheque no es válido");
        return r;
    }
    r.valido = true;
    r.numero = n.rightJustified(kDigitosTalon, u'0');
    return r;
}

QString NombreMes(int mes)
{
    static const QStringList meses = {u"Enero"_s, u"Febrero"_s, u"Marzo"_s, u"Abril"_s, u"Mayo"_s, u"Junio"_s,
                                      u"Julio"_s, u"Agosto"_s, u"Septiembre"_s, u"Octubre"_s, u"Noviembre"_s, u"Diciembre"_s};
    return mes >= 1 && mes <= 12 ? meses[mes - 1] : QString();
}

// With no selected rows the result is a root without items. An empty numero function is never
// called, and vNumDoc is then written as an empty attribute.
QString ListaEnvAux(const QList<TEnvioAPagar>& envios, const std::function<QString(const TEnvioAPagar&)>& numero)
{
    const auto atributo = [](QString& xml, QLatin1StringView nombre, const QString& valor) {
        xml.append(u' ');
        xml.append(nombre);
        xml.append(u" = \""_s);
        xml.append(EscapaXML(valor));
        xml.append(u'"');
    };
    QString xml = u"<Root>"_s;
    for (const TEnvioAPagar& e : envios) {
        if (!e.seleccionado)
            continue;
        xml.append(u" <Item"_s);
        atributo(xml, "vCodAgeCargo"_L1, e.ageCargo);
        atributo(xml, "vCodAgeOri"_L1, e.ageOri);
        atributo(xml, "vAlbaran"_L1, e.albaran);
        atributo(xml, "vCodCliEnv"_L1, e.codCli);
        atributo(xml, "vNomOriEnv"_L1, e.nomOri);
        atributo(xml, "vNumDoc"_L1, numero ? numero(e) : QString());
        xml.append(u"/>"_s);
    }
    xml += u" </Root>"_s;
    return xml;
}

} // namespace liquidaciones
