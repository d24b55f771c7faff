/*
 * Opens the registered pickup search as a modal dialog and returns the code of the row it leaves
 * current. The window registry supplies the dialog by class and instance name, so later searches
 * of the same kind reuse it, and the result is read from the shared query tables and not from the
 * dialog.
 */
#include "pickups/routines/BusquedaRecogidas.h"

#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QPointer>

using namespace Qt::Literals::StringLiterals;

std::optional<QString> BuscaRecogida(bool tralvo, TfFormBase& origen)
{
    RegistroVentanas& registro = RegistroVentanas::global();
    const QString clase = busquedarecogidas::Clase.toString();
    const std::optional<RegistroVentanas::Registro> registrada = registro.registro(clase);
    if (!registrada)
        return std::nullopt;
    const QString instancia = (tralvo ? busquedarecogidas::InstanciaTralvo : busquedarecogidas::Instancia).toString();
    // Must be asked before asegura, which makes the instance; afterwards every dialog would look
    // old and none would be tied to its opener.
    const bool nueva = !registro.instancia(instancia);
    QPointer<TfFormBase> busqueda = registro.asegura(clase, instancia);
    if (!busqueda)
        return std::nullopt;
    // Freed with the form that made it, before the data modules its grid reads.
    if (nueva)
        QObject::connect(&origen, &QObject::destroyed, busqueda, [busqueda] { delete busqueda.data(); });
    // Set on each call, since a reused dialog may now serve another opener.
    busqueda->setNomMenu(origen.NomMenu());
    busqueda->setCaptionMenu(origen.CaptionMenu());
    VentanaAbierta(*busqueda, registrada->propiedades).asigna(busquedarecogidas::BusquedaTralvo, tralvo);
    // The QPointer is tested again because the dialog can be destroyed while exec runs its event
    // loop.
    if (busqueda->exec() != QDialog::Accepted || !busqueda)
        return std::nullopt;
    const dataset::MemTable& tabla = tralvo ? fcdmConsultas->tbConsTralvo : fcdmConsultas->tbConsRecogidas;
    if (!TablaConFila(tabla))
        return std::nullopt;
    return tabla.value(u"V_COD"_s).toString();
}
