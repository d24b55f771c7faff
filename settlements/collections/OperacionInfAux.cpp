/*
 * Turns the marked rows into one server operation. SeleccionVisibleAux takes a snapshot of keys
 * and amounts, the confirmation and the XML input are built from it, and QuitaFilasAux later
 * removes the same keys from the table. A row's key is charge branch, origin branch and note
 * joined without a separator, so code that builds it must keep that order.
 */
#include "settlements/collections/OperacionInfAux.h"

#include "base/gorbTextos.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "framework/forms/MarcadoRejilla.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DisplayFormats.h"

#include <QtCore/QSet>

using namespace Qt::Literals::StringLiterals;

namespace liquidaciones {

SeleccionAux SeleccionVisibleAux(const MarcadoRejilla& marcado)
{
    SeleccionAux s;
    marcado.RecorreMarcadasVisibles([&s](const dataset::MemTable& t) {
        FilaAux f{t.value(u"V_COD_AGE_CARGO"_s).toString(), t.value(u"V_COD_AGE_ORI"_s).toString(), t.value(u"V_ALBARAN"_s).toString(),
                  core::Amount::fromDouble(t.value(u"F_IMPORTE"_s).toDouble())};
        // Each amount becomes an Amount before it is added, so errors of double addition do not
        // build up. The sum also has to read f before the move below empties it.
        s.total += f.importe;
        s.filas.append(std::move(f));
    });
    return s;
}

QString ClavesXMLAux(const SeleccionAux& seleccion)
{
    QStringList claves;
    for (const FilaAux& f : seleccion.filas)
        claves.append(f.Clave());
    return ListaXMLSeleccion({}, claves, true);
}

QString TextoImporteAux(core::Amount importe)
{
    return widgets::displayText(core::Variant(importe.rounded(2).toDouble()), widgets::ColumnTag::Moneda);
}

QString ConfirmacionAux(OperacionAux operacion, const SeleccionAux& seleccion)
{
    const QString que = operacion == OperacionAux::Ingreso ? u"el ingreso"_s : QString::fromUtf8("la validación");
    return QString::fromUtf8("¿Confirma que desea realizar ") + que + u" con los datos suministrados?. El Importe total es: "_s
           + TextoImporteAux(seleccion.total) + QString::fromUtf8("\nNº de envíos: ") + QString::number(seleccion.filas.size());
}

QString ErrorOperacionAux(OperacionAux operacion)
{
    return operacion == OperacionAux::Ingreso ? u"Se produjo un error al realizar el ingreso. Verifique que no estuviera ya ingresado."_s
                                              : QString::fromUtf8("Se produjo un error durante la validación");
}

remoting::DataParameterArray EntradasOperacionAux(OperacionAux operacion, const SeleccionAux& seleccion, const DatosOperacionAux& datos)
{
    const bool ingreso = operacion == OperacionAux::Ingreso;
    remoting::DataParameterArray e;
    AnadeParametro(e, u"arrEnvAux"_s, ClavesXMLAux(seleccion));
    AnadeParametro(e, u"vTipo"_s, QString(datos.tipo));
    // A missing date still travels, as a null value under the same name.
    AnadeParametro(e, ingreso ? u"dFecIng"_s : u"dFecVal"_s,
                   datos.fecha ? core::Variant(core::DateTime::fromDate(*datos.fecha)) : core::Variant::null());
    AnadeParametro(e, ingreso ? u"vObsIng"_s : u"vObsVal"_s, datos.observaciones.left(MaxObsAux));
    // The validation gets no bank parameter, so idBanco is ignored there.
    if (ingreso)
        AnadeParametro(e, u"iIdBanIng"_s, datos.idBanco);
    return e;
}

void QuitaFilasAux(dataset::MemTable& tabla, const SeleccionAux& seleccion)
{
    if (!tabla.isActive())
        return;
    QSet<QString> claves;
    for (const FilaAux& f : seleccion.filas)
        claves.insert(f.Clave());
    const int posicion = tabla.recNo();
    tabla.disableControls();
    tabla.first();
    while (!tabla.eof()) {
        const QString clave =
            tabla.value(u"V_COD_AGE_CARGO"_s).toString() + tabla.value(u"V_COD_AGE_ORI"_s).toString() + tabla.value(u"V_ALBARAN"_s).toString();
        // The loop relies on a deletion leaving the cursor on the following row; calling next()
        // after it as well would skip a row.
        if (claves.contains(clave))
            BorraFilaSinRegistrar(tabla);
        else
            tabla.next();
    }
    // With the cursor on row 5 and 4 rows left, min(max(5, 1), 4) gives row 4. An emptied table
    // has no row to go to and is skipped.
    if (tabla.recordCount() > 0)
        tabla.setRecNo(std::min(std::max(posicion, 1), tabla.recordCount()));
    tabla.enableControls();
}

} // namespace liquidaciones
