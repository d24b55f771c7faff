/*
 * Changes the delivery date of shipments in one of two modes, which the opener picks through the
 * setters before the window shows. FormShow arranges the controls for the mode. In multiple mode
 * m_campo runs meAlbaranEnter for the shipment keyed; in single mode bAceptaClick works on the key
 * set by the opener. Both check the date with fechaIndicada before CambiaFecha calls the server
 * procedure. With m_grabaDatosServidor on, nothing is sent and the opener reads the chosen values
 * after the window closes.
 */
#include "shipments/windows/TfCambiaFechaRepEnv.h"

#include "data/AppComCanales.h"
#include "data/EjecutaServidor.h"
#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/routines/TfEnvError.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QString ayuda(std::initializer_list<QString> textos)
{
    return QStringList(textos).join(u", "_s);
}

} // namespace

TfCambiaFechaRepEnv::TfCambiaFechaRepEnv(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fCambiaFechaRepEnv"_s);
    setWindowTitle(u"Cambio de fecha de entrega por envío"_s);
    // m_modal is already false; the call is here for the minimise button that goes with it.
    setEsModal(false);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    lbEnvio = new QLabel(u"Envío"_s, contenido);
    lbEnvio->setObjectName(u"lbEnvio"_s);
    // The edits belong to this helper, and the public pointers set below are the same widgets, so
    // hiding or disabling m_codigo acts on them too.
    m_codigo = new EditsCodigoEnvio(*this, *contenido);
    meCodAgeCargo = m_codigo->meCodAgeCargo();
    meCodAgeOri = m_codigo->meCodAgeOri();
    meAlbaran = m_codigo->meAlbaran();
    rejilla->addWidget(lbEnvio, 0, 0);
    rejilla->addLayout(m_codigo->fila(), 0, 1);
    auto* lbFecha = new QLabel(u"Nueva fecha"_s, contenido);
    lbFecha->setObjectName(u"lbFechaEntrega"_s);
    cdeFechaEntrega = new widgets::DateEdit(contenido);
    cdeFechaEntrega->setObjectName(u"cdeFechaEntrega"_s);
    lbFecha->setBuddy(cdeFechaEntrega);
    rejilla->addWidget(lbFecha, 1, 0);
    rejilla->addWidget(cdeFechaEntrega, 1, 1);
    columna->addLayout(rejilla);
    chbBorraRep = new QCheckBox(u"Borrar repartidor"_s, contenido);
    chbBorraRep->setObjectName(u"chbBorraRep"_s);
    chbMensaje = new QCheckBox(u"Mostrar mensajes de error"_s, contenido);
    chbMensaje->setObjectName(u"chbMensaje"_s);
    for (QCheckBox* casilla : {chbBorraRep, chbMensaje}) {
        casilla->setChecked(true);
        columna->addWidget(casilla);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bAcepta = new QPushButton(u"Aceptar"_s, contenido);
    bAcepta->setObjectName(u"bAcepta"_s);
    // Multiple mode has no accept button, since the delivery-note edit triggers the change.
    // FormShow brings it back for single mode.
    bAcepta->hide();
    bCerrar = new QPushButton(u"Cerrar"_s, contenido);
    bCerrar->setObjectName(u"bCerrar"_s);
    botones->addWidget(bAcepta);
    botones->addWidget(bCerrar);
    columna->addLayout(botones);
    setContenido(contenido);

    m_campo = new CampoLectura(*this, *meAlbaran, u"[0-9]{0, 10}"_s);
    m_campo->setLectura([this] { return meAlbaranEnter(); });
    m_campo->setVentanaError([this](int codigo) { MuestraEnvError(TOperacionEnvError::CambiaFecEntr, codigo, 0, NomMenu(), CaptionMenu()); },
                             chbMensaje);
    // The date edit is not among the fields to clear, so one date serves a whole run of shipments.
    m_campo->setLimpia({meCodAgeCargo, meCodAgeOri, meAlbaran});
    m_campo->setFoco(meCodAgeCargo);

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bAcepta, [this] { bAceptaClick(); });
    comandos->registra(bCerrar, [this] { bCerrarClick(); });
}

void TfCambiaFechaRepEnv::setEsModal(bool modal)
{
    m_modal = modal;
    // Qt hides a visible window when its flags change, hence the rule to call this before showing.
    setWindowFlag(Qt::WindowMinimizeButtonHint, !modal);
}

void TfCambiaFechaRepEnv::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    for (QWidget* edit : {meCodAgeCargo, meCodAgeOri})
        setAyudaTeclado(edit, ayuda({rsTeclasAgencia.text(), navega}));
    setAyudaTeclado(meAlbaran, ayuda({rsTeclasCambiarFecha.text(), navega}));
    setAyudaTeclado(cdeFechaEntrega, ayuda({rsTeclasFecha.text(), navega}));
    for (QWidget* casilla : {chbBorraRep, chbMensaje})
        setAyudaTeclado(casilla, ayuda({rsTeclasMarcar.text(), navega}));
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text());
    setAyudaTeclado(bCerrar, rsTeclaIntroEscCerrar.text());
}

void TfCambiaFechaRepEnv::FormShow()
{
    TfFormBase::FormShow();
    // Writing needs both a profile and the right "LE". It governs the accept button in single mode
    // and the shipment edits in multiple mode.
    const bool escribe = TienePerfil() && DerechoPerfil() == u"LE";
    if (m_modo == TModoAsignacion::moaSimple) {
        // Today stands as the proposal when m_diaHoy is set. Otherwise the server is asked for the
        // next working day of the shipment, so the key setters must have run by now.
        core::DateTime fecha = core::DateTime::today();
        if (!m_diaHoy) {
            fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
            fClientDataModule->ServicioMantenimientos()->SiguienteDiaHabil(m_ageCargoSimple, m_ageOriSimple, m_albaranSimple,
                                                                          core::DateTime::today(), fecha);
        }
        cdeFechaEntrega->setDate(fecha);
        lbEnvio->hide();
        m_codigo->setVisible(false);
        bAcepta->show();
        bAcepta->setEnabled(escribe);
        bCerrar->setText(u"Cancelar"_s);
        // The box is read even while hidden: with m_borraRep false it is unticked here, so the
        // deliverer is not cleared. chbMensaje is hidden as well but keeps the tick from the
        // constructor, so messages still appear.
        chbBorraRep->setChecked(m_borraRep);
        chbBorraRep->setVisible(m_borraRep);
        chbMensaje->setVisible(m_borraRep);
        adjustSize();
        cdeFechaEntrega->focusTarget()->setFocus(Qt::OtherFocusReason);
    } else {
        m_codigo->AplicaCodigoCorto();
        cdeFechaEntrega->setDate(core::DateTime::today());
        bAcepta->hide();
        // Without the right no shipment can be keyed, which closes the only way to CambiaFecha in
        // this mode. The focus is moved only when the edit is enabled, as a disabled widget can't
        // take it.
        m_codigo->setEnabled(escribe);
        if (escribe)
            meCodAgeCargo->setFocus(Qt::OtherFocusReason);
    }
}

bool TfCambiaFechaRepEnv::fechaIndicada(bool avisa)
{
    // Takes in the text still being typed, so that the test below sees what the user has just
    // entered.
    cdeFechaEntrega->acceptText();
    if (cdeFechaEntrega->date())
        return true;
    if (avisa) {
        MuestraMensaje(rsgInformacion, u"Debe indicar una fecha correcta"_s, MB_ICONINFORMATION, MB_OK);
        cdeFechaEntrega->focusTarget()->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

std::optional<int> TfCambiaFechaRepEnv::meAlbaranEnter()
{
    // Runs before Clave() so that the key is read after the edit's leave handling.
    m_codigo->AlbaranExit();
    // No value is not an error code: no shipment was tried, and fechaIndicada has already told the
    // user why.
    if (!fechaIndicada(true))
        return std::nullopt;
    const TClaveEnvio clave = m_codigo->Clave();
    return CambiaFecha(clave.AgeCargo, clave.AgeOri, clave.Albaran, SesionActiva.UsaCodigoCorto);
}

int TfCambiaFechaRepEnv::CambiaFecha(const QString& ageCargo, const QString& ageOri, const QString& albaran, bool porCargoAlbaran)
{
    remoting::DataParameterArray entrada;
    // Requires a date, as the value is dereferenced unchecked; both callers go through
    // fechaIndicada first.
    AnadeParametro(entrada, u"dFecEntr"_s, *cdeFechaEntrega->date());
    AnadeParametro(entrada, u"vCodAgeCar"_s, ageCargo);
    AnadeParametro(entrada, u"vCodAgeOri"_s, ageOri);
    AnadeParametro(entrada, u"vAlbaran"_s, albaran);
    AnadeParametro(entrada, u"vCodAgeDes"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"bBorraCodRep"_s, chbBorraRep->isChecked());
    AnadeParametro(entrada, u"bBuscaPorCargoAlbaran"_s, porCargoAlbaran);
    AnadeParametro(entrada, u"bIncidencia"_s, m_incidencia);
    AnadeParametro(entrada, u"bEstPendNuevoRep"_s, false);
    AnadeParametro(entrada, u"bModoConsultaErrores"_s, false);
    const core::Variant codigo = ValorParametro(EjecutaProcedimiento(u"PA_CAMBIA_FEC_ENTR_ENVIO"_s, entrada), u"iCodError");
    // An answer without iCodError becomes -1, so that it isn't taken for 0, which means success.
    return codigo.isEmpty() ? -1 : codigo.toInt();
}

void TfCambiaFechaRepEnv::bAceptaClick()
{
    // Clears the outcome of an earlier attempt. m_nuevaFecEntr is not cleared, so it means
    // something only while CambiaFecEntr() is true.
    m_cambiaFecEntr = false;
    m_checkBorrarRep = false;
    // With messages on, the user is warned and the window stays open; with them off, it closes as
    // cancelled without a word.
    if (!fechaIndicada(chbMensaje->isChecked())) {
        if (!chbMensaje->isChecked())
            reject();
        return;
    }
    // The opener does the saving in this case. This is the one path that sets CambiaFecEntr();
    // after a change made below, the opener sees an accepted window with that flag still false.
    if (m_grabaDatosServidor) {
        m_cambiaFecEntr = true;
        m_nuevaFecEntr = *cdeFechaEntrega->date();
        m_checkBorrarRep = chbBorraRep->isChecked();
        accept();
        return;
    }
    const int codigo = CambiaFecha(m_ageCargoSimple, m_ageOriSimple, m_albaranSimple, false);
    if (codigo == 0) {
        accept();
        return;
    }
    // Any code but 0, -1 included, leaves the window open so that another date can be tried.
    if (chbMensaje->isChecked())
        MuestraMensaje(rsgInformacion, TextoErrorEdicionEnvio(codigo), MB_ICONINFORMATION, MB_OK);
}

void TfCambiaFechaRepEnv::bCerrarClick()
{
    // A modal opener is waiting in exec(), and reject() ends that wait with a cancelled result.
    if (m_modal)
        reject();
    else
        close();
}
