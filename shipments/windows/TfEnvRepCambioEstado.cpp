/*
 * Records one state on each shipment keyed in. m_campo runs meAlbaranEnter, which finds the
 * shipment, checks that it admits the state and writes it through the current or the historical
 * database. It leaves the key, the destination agency and an information code in m_clave, m_ageDes
 * and m_codInfo. ofreceSiguiente, registered to run after a success, reads these to offer the next
 * step, so they must belong to the shipment just written.
 */
#include "shipments/windows/TfEnvRepCambioEstado.h"

#include "data/AppComCanales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CampoLectura.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/routines/EditsCodigoEnvio.h"
#include "shipments/routines/ErroresEnvio.h"
#include "shipments/routines/ProcedimientosEnvio.h"
#include "shipments/routines/ServiciosEnvio.h"
#include "shipments/windows/TfCambiaFechaRepEnv.h"
#include "shipments/routines/TfEnvError.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The state's information code that asks for a new delivery date.
constexpr int InfoCambiaFecha = 5;

bool historico()
{
    // Any name other than exactly "ACTUAL" counts as historical, an empty one included.
    return SesionActiva.BaseDatosActiva != u"ACTUAL";
}

} // namespace

TfEnvRepCambioEstado::TfEnvRepCambioEstado(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvRepCambioEstado"_s);
    setWindowTitle(u"Cambio de estado de envíos"_s);

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* rejilla = new QGridLayout;
    auto* lbEstado = new QLabel(u"Estado"_s, contenido);
    lbEstado->setObjectName(u"lbEstado"_s);
    // The table is reached through a lambda, so fcdmConsultas is read when the list is needed and
    // not while the window is being built.
    m_estado = new CampoCodigo(
        *this, *contenido, u"beCodEstado"_s, u"edCodEstado"_s, u"Buscar estado"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsTipoEstados; }, u"TfManConsTipoEstados"_s, &TfEnvRepCambioEstado::FiltroEstados);
    beCodEstado = m_estado->codigo();
    edCodEstado = m_estado->descripcion();
    rejilla->addWidget(lbEstado, 0, 0);
    rejilla->addLayout(m_estado->fila(), 0, 1);
    lbEnvio = new QLabel(u"Envío"_s, contenido);
    lbEnvio->setObjectName(u"lbEnvio"_s);
    m_codigo = new EditsCodigoEnvio(*this, *contenido);
    meCodAgeCargo = m_codigo->meCodAgeCargo();
    meCodAgeOri = m_codigo->meCodAgeOri();
    meAlbaran = m_codigo->meAlbaran();
    rejilla->addWidget(lbEnvio, 1, 0);
    rejilla->addLayout(m_codigo->fila(), 1, 1);
    columna->addLayout(rejilla);
    chbMensaje = new QCheckBox(u"Mostrar mensajes de error"_s, contenido);
    chbMensaje->setObjectName(u"chbMensaje"_s);
    chbMensaje->setChecked(true);
    columna->addWidget(chbMensaje);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    bCancela = new QPushButton(u"Cerrar"_s, contenido);
    bCancela->setObjectName(u"bCancela"_s);
    botones->addWidget(bCancela);
    columna->addLayout(botones);
    setContenido(contenido);

    m_campo = new CampoLectura(*this, *meAlbaran, u"[0-9]{0, 10}"_s);
    m_campo->setLectura([this] { return meAlbaranEnter(); });
    m_campo->setVentanaError([this](int codigo) { MuestraEnvError(TOperacionEnvError::Estado, codigo, 0, NomMenu(), CaptionMenu()); },
                             chbMensaje);
    m_campo->setTrasExito([this] { ofreceSiguiente(); });
    // beCodEstado is not among the fields to clear, so the chosen state stays for the next
    // shipment.
    m_campo->setLimpia({meCodAgeCargo, meCodAgeOri, meAlbaran});
    m_campo->setFoco(meCodAgeCargo);

    auto* comandos = new ComandosFormulario(this);
    comandos->registra(bCancela, [this] { close(); });
}

QString TfEnvRepCambioEstado::FiltroEstados()
{
    return FiltroEstadosManuales();
}

void TfEnvRepCambioEstado::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = rsTeclasCerrarNavega.text();
    // The explicit QString return type matters if QT_USE_STRINGBUILDER is on: the sum would
    // otherwise be returned as a builder that refers to a temporary already gone.
    const auto ayuda = [&navega](const QString& tecla) -> QString { return tecla + u", "_s + navega; };
    for (QWidget* edit : {meCodAgeCargo, meCodAgeOri})
        setAyudaTeclado(edit, ayuda(rsTeclasAgencia.text()));
    setAyudaTeclado(meAlbaran, ayuda(rsTeclasCambiarEstado.text()));
    setAyudaTeclado(beCodEstado, ayuda(rsTeclasEstado.text()));
    setAyudaTeclado(chbMensaje, ayuda(rsTeclasMarcar.text()));
    setAyudaTeclado(bCancela, rsTeclaIntroEscCerrar.text());
}

void TfEnvRepCambioEstado::FormShow()
{
    TfFormBase::FormShow();
    m_codigo->AplicaCodigoCorto();
    QString derecho = DerechoPerfil();
    // A historical database gives the window no profile row of its own.
    MemTable* perfiles = tablaPerfiles();
    // Looks the right up by menu name in the profile table. If the table is closed or has no such
    // row, the value from DerechoPerfil stays. find counts records from 1 and valueAt from 0,
    // hence the subtraction: record 1 is read as row 0.
    if (historico() && !NomMenu().isEmpty() && perfiles && perfiles->isActive()) {
        if (const std::optional<int> fila = perfiles->find(u"V_NOM_MENU"_s, {core::Variant(NomMenu())}))
            derecho = perfiles->valueAt(*fila - 1, perfiles->fieldIndex(u"V_TIPO"_s)).toString();
    }
    // Only "LE" opens the edits; with any other right, or none, no shipment can be keyed and so no
    // state is written.
    m_codigo->setEnabled(derecho == u"LE");
}

std::optional<int> TfEnvRepCambioEstado::meAlbaranEnter()
{
    // Reset first because the historical path never sets it: a 5 left from an earlier shipment
    // would open the date window after a success there.
    m_codInfo = 0;
    meCodAgeCargo->setFocus(Qt::OtherFocusReason);
    m_codigo->AlbaranExit();
    MemTable& envio = fcdmMantenimientos->tbConsEnvio;
    // The table is shared and may still hold the previous shipment. It is closed, given the new
    // key and opened again so that it loads the rows for this one.
    envio.close();
    CargasEnvio::AsignaClaveEnvio(m_codigo->Clave(), envio, SesionActiva.UsaCodigoCorto);
    envio.open();
    // Exactly one row is accepted. No match and several matches, which a short code can give, both
    // return 4, and nothing is written.
    if (envio.recordCount() != 1)
        return 4;
    envio.first();
    // The key is taken from the row found and not from the edits, which may hold only a short
    // code. The write and the follow-up steps below need all three parts.
    m_clave = {envio.value(u"V_COD_AGE_CARGO"_s).toString(), envio.value(u"V_COD_AGE_ORI"_s).toString(),
               envio.value(u"V_ALBARAN"_s).toString()};
    m_ageDes = envio.value(u"V_COD_AGE_DES"_s).toString();
    if (!PuedeInsertarEstado(envio))
        return -1;
    const QString estado = beCodEstado->text().trimmed();
    if (historico()) {
        // Starts as a failure, so a call that leaves it untouched is not taken for a success.
        int codigo = -1;
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->AddEstadoEnvBDHist(m_clave.AgeCargo, m_clave.AgeOri, m_clave.Albaran, estado, codigo);
        // The historical service gives only a number, so its message is shown from here. m_codInfo
        // stays 0 on this path, and no next step is offered.
        if (codigo != 0)
            MuestraErrorEstado(QString::number(codigo));
        return codigo;
    }
    const TResultadoEstado resultado = GrabaEstadoEnvio(m_clave.AgeCargo, m_clave.AgeOri, m_clave.Albaran, estado, false, true, false);
    // Kept for ofreceSiguiente, while the error code goes back to m_campo, which decides whether
    // that step runs.
    m_codInfo = resultado.CodInfo;
    return resultado.CodError;
}

void TfEnvRepCambioEstado::ofreceSiguiente()
{
    // Codes 1 to 4 are passed on unchanged to choose the associated service, so 3 asks for service
    // 3. Code 5 opens the date window, and 0 or any other code does nothing.
    if (m_codInfo >= 1 && m_codInfo <= 4) {
        GeneraServicioAsociado(m_clave.AgeCargo, m_clave.AgeOri, m_clave.Albaran, m_codInfo);
    } else if (m_codInfo == InfoCambiaFecha) {
        // The pointer owns the window and destroys it on leaving this block, after exec() has
        // returned. The setters must all come before exec(), because FormShow reads the mode, the
        // key and the options as the window opens.
        const std::unique_ptr<TfCambiaFechaRepEnv> fecha(TfFormBase::Nuevo<TfCambiaFechaRepEnv>());
        fecha->setNomMenu(NomMenu());
        fecha->setCaptionMenu(CaptionMenu());
        fecha->setModoAsignacion(TModoAsignacion::moaSimple);
        fecha->setEsModal(true);
        // Unticks and hides the "Borrar repartidor" box, so the deliverer is kept.
        fecha->setBorraRep(false);
        fecha->setIncidencia(false);
        fecha->setCodAgeCargoSimple(m_clave.AgeCargo);
        fecha->setCodAgeOriSimple(m_clave.AgeOri);
        fecha->setAlbaranSimple(m_clave.Albaran);
        fecha->setCodAgeDesSimple(m_ageDes);
        // With this off the window proposes the next working day instead of today.
        fecha->setDiaHoy(false);
        // The result can be ignored: GrabaDatosServidor keeps its default of false, so the window
        // changes the date itself. The state is already recorded by now, and cancelling leaves it
        // in place with the old date.
        fecha->exec();
    }
}
