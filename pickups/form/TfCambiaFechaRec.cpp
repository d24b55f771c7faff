/*
 * Builds the date dialog and turns its OK button into either a stored procedure call or a plain
 * return of values. The opener sets the codes and the mode beforehand; Acepta then reads the
 * controls, calls the procedure when the mode asks for it, and fills the results just before
 * accepting. A refusal by the server leaves the dialog open with the results untouched.
 */
#include "pickups/form/TfCambiaFechaRec.h"

#include "data/EjecutaServidor.h"
#include "base/appSonidos.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/DateEdit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TfCambiaFechaRec::TfCambiaFechaRec(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fCambiaFechaRec"_s);
    setWindowTitle(u"Cambio de fecha de recogida"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* filas = new QFormLayout;
    cdeFechaRecogida = new widgets::DateEdit(contenido);
    cdeFechaRecogida->setObjectName(u"cdeFechaRecogida"_s);
    auto* etiqueta = new QLabel(u"Nueva fecha"_s, contenido);
    etiqueta->setObjectName(u"lbFechaRecogida"_s);
    etiqueta->setBuddy(cdeFechaRecogida);
    filas->addRow(etiqueta, cdeFechaRecogida);
    columna->addLayout(filas);
    chbMensaje = new QCheckBox(u"Mostrar mensajes de error"_s, contenido);
    chbMensaje->setObjectName(u"chbMensaje"_s);
    chbMensaje->setChecked(true);
    chbBorraRep = new QCheckBox(u"Borrar repartidor"_s, contenido);
    chbBorraRep->setObjectName(u"chbBorraRep"_s);
    chbBorraRep->setChecked(true);
    columna->addWidget(chbMensaje);
    columna->addWidget(chbBorraRep);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAceptar = new QPushButton(u"Aceptar"_s, contenido);
    bAceptar->setObjectName(u"bAceptar"_s);
    bAceptar->setDefault(true);
    bCancelar = new QPushButton(u"Cancelar"_s, contenido);
    bCancelar->setObjectName(u"bCancelar"_s);
    botones->addWidget(bAceptar);
    botones->addWidget(bCancelar);
    columna->addLayout(botones);
    setContenido(contenido);

    connect(bAceptar, &QPushButton::clicked, this, [this] { EjecutaComando([this] { Acepta(); }); });
    connect(bCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Clears the success flag left by an earlier OK when the same dialog is opened again and
    // cancelled. The date and the courier flag keep their old values, so CambiaFechaRec has to be
    // read before them.
    connect(this, &QDialog::rejected, this, [this] { m_cambiaFechaRec = false; });
}

void TfCambiaFechaRec::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    setAyudaTeclado(cdeFechaRecogida, rsTeclasFecha.text() + u", "_s + navega);
    for (QCheckBox* marca : {chbMensaje, chbBorraRep})
        setAyudaTeclado(marca, rsTeclasMarcar.text() + u", "_s + navega);
    setAyudaTeclado(bAceptar, rsTeclaIntroAceptar.text());
    setAyudaTeclado(bCancelar, rsTeclaIntroEscCancelar.text());
}

void TfCambiaFechaRec::FormShow()
{
    TfFormBase::FormShow();
    // Set at each showing, so a date typed in an earlier opening does not survive: shown on 31
    // January, the dialog proposes 1 February.
    cdeFechaRecogida->setDate(core::DateTime::fromDate(QDate::currentDate().addDays(1)));
    bAceptar->setEnabled(DerechoPerfil() == u"LE");
    cdeFechaRecogida->setFocus();
}

QString TfCambiaFechaRec::TextoError(int codigo)
{
    const QString texto = TextoErrorEdicionRecogida(codigo);
    // Keeps the message from ever being blank: a code 7 without a text of its own gives "Error de
    // edición de la recogida (código de error 7)".
    return texto.isEmpty() ? u"Error de edición de la recogida (código de error %1)"_s.arg(codigo) : texto;
}

void TfCambiaFechaRec::Acepta()
{
    // The right checked in FormShow is held in the button's enabled state, so testing it here
    // covers any other way into this method.
    if (!bAceptar->isEnabled())
        return;
    // Takes in what is still being typed, and so has to come before the date is read.
    cdeFechaRecogida->acceptText();
    const std::optional<core::DateTime> fecha = cdeFechaRecogida->date();
    // An empty date becomes a null Variant, passed on as such both to the procedure and to the
    // caller.
    const core::Variant nueva = fecha ? core::Variant(*fecha) : core::Variant::null();
    // True here means that nothing is sent: the setter's parameter, soloDevuelve, tells the sense
    // of the flag.
    if (!m_grabaDatosServidor) {
        remoting::DataParameterArray entrada;
        AnadeParametro(entrada, u"dFecRec"_s, nueva);
        AnadeParametro(entrada, u"vCodRec"_s, m_codRec);
        AnadeParametro(entrada, u"vCodAgeOri"_s, m_codAgeOri);
        AnadeParametro(entrada, u"bBorraCodRep"_s, chbBorraRep->isChecked());
        AnadeParametro(entrada, u"bModoConsultaErrores"_s, false);
        const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_CAMBIA_FEC_REC_RECOGIDA"_s, std::move(entrada));
        // Zero is success; any other code is a refusal.
        const int codigo = ValorParametro(salida, u"iCodError").toInt();
        if (codigo != 0) {
            if (chbMensaje->isChecked())
                MuestraMensaje(rsgInformacion, TextoError(codigo), MB_ICONINFORMATION, MB_OK);
            else
                ReproduceSonidoError();
            return;
        }
    }
    // The results are filled before accept(), because the caller may read them as soon as the
    // dialog ends.
    m_cambiaFechaRec = true;
    m_nuevaFecRec = nueva;
    m_borraRep = chbBorraRep->isChecked();
    accept();
}
