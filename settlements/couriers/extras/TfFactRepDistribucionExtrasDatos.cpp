/*
 * Edits one extra charge in the shared table tbCargosExtraRep and sends it to the server. FormShow
 * puts the table in insert or edit state according to the mode and ties the amount and remarks to
 * its fields; the chosen reason only supplies the text of the remarks. accept posts the row
 * locally, calls the server and closes on code 0, while reject cancels the pending edit. Mode,
 * courier and day must be set before exec, because both the row and the request take them.
 */
#include "settlements/couriers/extras/TfFactRepDistribucionExtrasDatos.h"

#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "data/ServiciosCanalPrincipal.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Memo.h"
#include "service/ErrorText.h"
#include "service/GrabaCargoExtraRepLlamada.h"
#include "settlements/couriers/extras/TfManConsMotivosLiqRepExtras.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QIcon>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;


TfFactRepDistribucionExtrasDatos::TfFactRepDistribucionExtrasDatos(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fFactRepDistribucionExtrasDatos"_s);
    setWindowTitle(u"Facturación de repartidores distribución/extras"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* formulario = new QFormLayout();
    bebdCodMotivo = new widgets::ButtonEdit(contenido);
    bebdCodMotivo->setObjectName(u"bebdCodMotivo"_s);
    bebdCodMotivo->setMaxLength(2);
    bebdCodMotivo->addButton(QIcon(), u"Buscar tipo motivo"_s);
    cedbImporte = new widgets::CurrencyEdit(contenido);
    cedbImporte->setObjectName(u"cedbImporte"_s);
    cedbImporte->setDisplayFormat(u",0.00 €;-,0.00 €"_s);
    cedbImporte->setNullable(false);
    cedbImporte->setValidateHandler(&TfFormBase::ValidaRangoMoneda);
    mdbObs = new widgets::Memo(contenido);
    mdbObs->setObjectName(u"mdbObs"_s);
    mdbObs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    formulario->addRow(u"Motivo"_s, bebdCodMotivo);
    formulario->addRow(u"Importe"_s, cedbImporte);
    formulario->addRow(u"Observaciones"_s, mdbObs);
    columna->addLayout(formulario, 1);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    setContenido(contenido);
    resize(460, 300);
    connect(bebdCodMotivo, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { bebdCodMotivoExit(); }); });
    connect(bebdCodMotivo, &widgets::ButtonEdit::buttonClicked, this,
            [this] { EjecutaComando([this] { bebdCodMotivoPropertiesButtonClick(); }); });
}

TfFactRepDistribucionExtrasDatos::~TfFactRepDistribucionExtrasDatos() = default;

void TfFactRepDistribucionExtrasDatos::FormShow()
{
    TfFormBase::FormShow();
    dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    cedbImporte->bind(&cargos, u"F_PRECIO_REP"_s);
    mdbObs->bind(&cargos, u"V_OBS"_s);
    // Every mode but insertion edits the current row, so the caller must make sure there is one;
    // the list window checks this with conFilas.
    if (m_modo != TModoDatos::moInsercion) {
        cargos.edit();
    } else {
        cargos.append();
        // The dialog has no fields for courier and day, so a new row receives them here.
        cargos.setValue(u"V_COD_REP"_s, m_codRep);
        cargos.setValue(u"D_FECHA"_s, m_fecha);
    }
    bebdCodMotivo->setFocus();
}

void TfFactRepDistribucionExtrasDatos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString moverse = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(cedbImporte, moverse);
    setAyudaTeclado(mdbObs, moverse);
    setAyudaTeclado(bebdCodMotivo, u"[F3] Buscar tipo motivo, "_s + moverse);
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text() + u", "_s + rsTeclaF12Aceptar.text());
}

// When encontrado is true, the reasons table must already stand on the wanted record, as code and
// description are read from its current row. When false, the code and the remarks are both
// emptied.
void TfFactRepDistribucionExtrasDatos::copiaMotivo(bool encontrado)
{
    dataset::MemTable& motivos = fcdmConsultas->tbConsMotivosLiqRepExtras;
    const QString descripcion = encontrado ? motivos.value(u"V_DES"_s).toString() : QString();
    bebdCodMotivo->setText(encontrado ? motivos.value(u"V_COD"_s).toString() : QString());
    dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    // The field is written only while the row is being edited or inserted. After a refused save
    // the row is already posted, and then only the memo changes. An empty description is stored as
    // null, not as an empty text.
    if (cargos.state() == dataset::MemTable::State::Edit || cargos.state() == dataset::MemTable::State::Insert)
        cargos.setValue(u"V_OBS"_s, descripcion.isEmpty() ? core::Variant::null() : core::Variant(descripcion));
    mdbObs->setValue(descripcion);
    setStrContenido(bebdCodMotivo->text());
}

void TfFactRepDistribucionExtrasDatos::bebdCodMotivoExit()
{
    // An unchanged code must not run the copy again: it would overwrite remarks the user has since
    // altered by hand with the reason's description.
    if (bebdCodMotivo->text() == strContenido())
        return;
    dataset::MemTable& motivos = fcdmConsultas->tbConsMotivosLiqRepExtras;
    if (!motivos.isActive())
        motivos.open();
    const QString codigo = bebdCodMotivo->text().trimmed();
    // A blank code is not searched for; like an unknown one, it clears the reason and the remarks.
    copiaMotivo(!codigo.isEmpty() && motivos.locate(u"V_COD"_s, codigo));
}

void TfFactRepDistribucionExtrasDatos::bebdCodMotivoPropertiesButtonClick()
{
    dataset::MemTable& motivos = fcdmConsultas->tbConsMotivosLiqRepExtras;
    if (!motivos.isActive())
        motivos.open();
    // The list window shows this same reasons table, so after a choice its current row is the one
    // copiaMotivo reads. Without a choice nothing changes.
    if (SeleccionaRegistroCampos(FabricaFormularioLista(QString::fromUtf16(TfManConsMotivosLiqRepExtras::Clase)), nullptr, {}, {},
                                 NomMenu(), CaptionMenu(), QString(), QString(), true))
        copiaMotivo(true);
}

void TfFactRepDistribucionExtrasDatos::accept()
{
    // Ignores a second OK that arrives while the first call is still running, which would
    // otherwise send the charge twice.
    if (m_enviando)
        return;
    dataset::MemTable& cargos = fcdmMantenimientos->tbCargosExtraRep;
    // The remarks first: the amount's commit reloads the bound memo from its field.
    const core::Variant obs = mdbObs->value();
    // Takes in an amount still being typed, as when F12 is pressed with the cursor in the field.
    cedbImporte->acceptText();
    const double importe = cedbImporte->value().toDouble();
    // Read before the post below, which ends the insert state. A new charge travels with an empty
    // code, an existing one with the code of its row.
    const bool nuevo = cargos.state() == dataset::MemTable::State::Insert;
    contract::GrabaCargoExtraRepPeticion p;
    p.strCodCargo = nuevo ? QString() : cargos.value(u"V_COD"_s).toString();
    p.dImporte = importe;
    p.strObs = obs.toString();
    // On a second attempt after a refusal the row is no longer in edit state, and this step is
    // skipped. The request is still complete, since its amount and remarks come from the controls.
    if (nuevo || cargos.state() == dataset::MemTable::State::Edit) {
        cargos.setValue(u"F_PRECIO_REP"_s, importe);
        cargos.setValue(u"V_OBS"_s, obs);
        cargos.post();
    }
    p.strCodRep = m_codRep;
    p.dFecha = m_fecha;
    p.bBorrar = false;
    int codigo = 0;
    {
        m_enviando = true;
        // A save: never sent again by the channel; the server stores a resent new charge once.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        // Clears the flag when the block ends, also if the call throws; otherwise the dialog would
        // ignore each later OK.
        const auto fin = qScopeGuard([this] { m_enviando = false; });
        codigo = contract::GrabaCargoExtraRep(ServicioMantenimientosPrincipal(), p).iCodError;
    }
    // A refusal returns before the base accept, so the dialog stays open with the values typed.
    if (codigo != 0) {
        MuestraMensaje(u"Información"_s, contract::ErrorText::of("MantenimientosService", "GrabaCargoExtraRep", "iCodError", codigo).text(),
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    TfFormBase::accept();
}

void TfFactRepDistribucionExtrasDatos::reject()
{
    // Ends a pending insert or edit before closing, so the shared table is not left in that state
    // for the list behind.
    CancelaTabla(fcdmMantenimientos->tbCargosExtraRep);
    TfFormBase::reject();
}
