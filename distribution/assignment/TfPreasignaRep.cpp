/*
 * Asks for a delivery date and runs one server procedure twice: first in query mode to learn how
 * many shipments it would assign, then for real once the user agrees. Both runs go through
 * preasigna, which differs between them only in the mode flag, so the count and the change use the
 * same branch, date and user. The button row, its commands and the permission check come from the
 * base class.
 */
#include "distribution/assignment/TfPreasignaRep.h"

#include "data/EjecutaServidor.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/DateEdit.h"
#include "service/ErrorText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// What one run answers: the number of shipments and the error code, where 0 means success.
struct ResultadoPreasignacion {
    int asignados = 0;
    int error = 0;
};

// With consulta true the procedure is asked only to count; with false it applies the assignment.
// Branch and user are taken from the session at each call.
ResultadoPreasignacion preasigna(const core::DateTime& fecha, bool consulta)
{
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vAgeDes"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"dFecEntr"_s, fecha);
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"bModoConsulta"_s, consulta);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_PREASIGNA_REP"_s, std::move(entrada));
    return {ValorParametro(salida, u"iAsignados").toInt(), ValorParametro(salida, u"iCodError").toInt()};
}

} // namespace

TfPreasignaRep::TfPreasignaRep(QWidget* parent) : TfProcesoRepBase(parent)
{
    setObjectName(u"fPreasignaRep"_s);
    setWindowTitle(u"Preasignación de repartidores"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* fila = new QHBoxLayout;
    auto* lbFecha = new QLabel(u"Fecha de entrega a preasignar"_s, contenido);
    lbFecha->setObjectName(u"lbFechaEntrega"_s);
    cdeFechaEntrega = new widgets::DateEdit(contenido);
    cdeFechaEntrega->setObjectName(u"cdeFechaEntrega"_s);
    lbFecha->setBuddy(cdeFechaEntrega);
    fila->addWidget(lbFecha);
    fila->addWidget(cdeFechaEntrega);
    columna->addLayout(fila);
    // The base appends its buttons below the date row and installs the widget, so this comes last,
    // when the layout is complete.
    PonContenido(contenido, *columna);
}

// The code is looked up under the procedure and its output parameter, so both names must match
// those used in preasigna.
QString TfPreasignaRep::TextoErrorPreasignacion(int codigo)
{
    return contract::ErrorText::ofProcedure("PA_PREASIGNA_REP", "iCodError", codigo).text();
}

void TfPreasignaRep::FormShow()
{
    TfProcesoRepBase::FormShow();
    // The window first shrinks or grows to its content and is then fixed at that size; in the
    // reverse order it would be locked at the old one.
    adjustSize();
    setFixedSize(size());
    // Only an empty date becomes today, so one already chosen survives another showing of the
    // window.
    FechasVaciasHoy({cdeFechaEntrega});
    cdeFechaEntrega->focusTarget()->setFocus(Qt::OtherFocusReason);
}

void TfPreasignaRep::CargaAyudasTeclado()
{
    TfProcesoRepBase::CargaAyudasTeclado();
    setAyudaTeclado(cdeFechaEntrega, rsTeclasFecha.text() + u", "_s + rsTeclasCerrarNavega.text());
}

void TfPreasignaRep::bAplicarClick()
{
    // Text still being typed is taken into the editor first; otherwise date() could return the
    // value from before the edit.
    cdeFechaEntrega->acceptText();
    const std::optional<core::DateTime> fecha = cdeFechaEntrega->date();
    if (!fecha) {
        MuestraMensaje(rsgInformacion, u"Debe indicar una fecha correcta"_s, MB_ICONINFORMATION, MB_OK);
        cdeFechaEntrega->focusTarget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The counting run's error code is not looked at: the run that applies answers it.
    const ResultadoPreasignacion cuenta = preasigna(*fecha, true);
    // A count of 12 asks "Se verán afectados 12 registros". Any answer but yes leaves before the
    // run that applies.
    if (MuestraMensaje(rsgConfirmacion, u"Se verán afectados %1 registros. ¿Desea continuar?"_s.arg(cuenta.asignados),
                       MB_ICONQUESTION, MB_YESNO)
        != IDYES)
        return;
    // The closing message uses this run's own count, which may differ from the one accepted if
    // shipments changed while the question was open.
    const ResultadoPreasignacion hecho = preasigna(*fecha, false);
    if (hecho.error == 0)
        MuestraMensaje(rsgInformacion, u"Proceso finalizado. Número de envíos asignados: "_s + QString::number(hecho.asignados),
                       MB_ICONINFORMATION, MB_OK);
    else
        MuestraMensaje(rsgInformacion, TextoErrorPreasignacion(hecho.error), MB_ICONINFORMATION, MB_OK);
}
