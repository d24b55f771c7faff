/*
 * Collects the codes of a grid's selected shipments for the session's branch and hands them to the
 * TfGrabaMensaje window through the window registry. It stops quietly when the class is
 * unregistered or no selected row qualifies.
 */
#include "framework/forms/MensajeEnvios.h"

#include "base/appGlobales.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QStringList>

using namespace Qt::Literals::StringLiterals;

void AbreMensajeEnviosSeleccionados(const TfFormBase& lista, const widgets::GridTableView& vista)
{
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(u"TfGrabaMensaje"_s);
    if (!registro)
        return;
    const widgets::GridColumn* cargo = vista.columnByField(u"V_COD_AGE_CARGO"_s);
    const widgets::GridColumn* origen = vista.columnByField(u"V_COD_AGE_ORI"_s);
    const widgets::GridColumn* albaran = vista.columnByField(u"V_ALBARAN"_s);
    QStringList codigos;
    for (int fila : vista.selectedRows()) {
        const QString agencia = vista.cellValue(fila, cargo).toString();
        // The code is the three cells joined with no separator, so their order matters: 001, 002
        // and 12345 give 00100212345.
        if (agencia == SesionActiva.CodAgencia)
            codigos.append(agencia + vista.cellValue(fila, origen).toString() + vista.cellValue(fila, albaran).toString());
    }
    if (codigos.isEmpty())
        return;
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfGrabaMensaje"_s;
    apertura.tipo = TipoApertura::ModalLiberada;
    apertura.nomMenu = lista.NomMenu();
    apertura.captionMenu = lista.CaptionMenu();
    // The lambda holds registro and codigos by reference, so it is valid only until this function
    // returns.
    apertura.prepara = [&](TfFormBase& dialogo) { VentanaAbierta(dialogo, registro->propiedades).asigna(props::EnviosMensaje, codigos); };
    RegistroVentanas::global().abre(apertura);
}
