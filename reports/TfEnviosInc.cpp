/*
 * Records a new incident of a shipment on the server and then copies the result into the caller's
 * incidents table, so the table need not be reloaded. The opener sets the mode, the shipment's
 * codes and the table before the dialog is shown, because FormShow reads them to choose between an
 * empty entry form and a read-only view. Accepting leads to graba, which calls the server first
 * and touches the local table after a success.
 */
#include "reports/TfEnviosInc.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

TfEnviosInc::TfEnviosInc(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosInc"_s);
    setWindowTitle(u"Incidencia del envío"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    auto* campos = new QFormLayout;
    cbTipoInc = new QComboBox(contenido);
    cbTipoInc->setObjectName(u"cbTipoInc"_s);
    campos->addRow(u"Tipo de incidencia"_s, cbTipoInc);
    memObs = new QPlainTextEdit(contenido);
    memObs->setObjectName(u"memObs"_s);
    campos->addRow(u"Observaciones"_s, memObs);
    columna->addLayout(campos);
    // Has to come before the connection below: bAcepta is null until this call sets it.
    AnadeBotonesAceptarCerrar(contenido, *columna, bAcepta, bCerrar);
    setContenido(contenido);
    resize(560, 380);
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
}

void TfEnviosInc::FormShow()
{
    TfFormBase::FormShow();
    // Emptied on each show, since the loop below appends and a second show would list the types
    // twice.
    cbTipoInc->clear();
    MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    if (!tipos.isActive())
        tipos.open();
    const int cod = tipos.fieldIndex(u"V_COD"_s);
    const int des = tipos.fieldIndex(u"V_DES"_s);
    // The label joins code and description while the item data is the bare code: code 12 with
    // description Rotura shows as "12 - Rotura" and carries "12". The selection below and the save
    // both work on that data.
    for (int i = 0; i < tipos.recordCount(); ++i)
        cbTipoInc->addItem(tipos.valueAt(i, cod).toString() + u" - "_s + tipos.valueAt(i, des).toString(), tipos.valueAt(i, cod).toString());
    const bool insercion = m_modo == TModoDatos::moInsercion;
    if (!insercion && m_incidencias && TablaConFila(*m_incidencias)) {
        // findData gives -1 for a code that is not in the list, which leaves the combo with no
        // selection.
        cbTipoInc->setCurrentIndex(cbTipoInc->findData(m_incidencias->value(u"V_COD_TIPO_INC"_s).toString()));
        memObs->setPlainText(m_incidencias->value(u"T_OBS"_s).toString());
    }
    cbTipoInc->setEnabled(insercion);
    memObs->setReadOnly(!insercion);
    bAcepta->setVisible(insercion);
}

void TfEnviosInc::bAceptaClick()
{
    // A refused save returns before accept, so the dialog stays open with what the user typed.
    if (m_modo == TModoDatos::moInsercion && !graba())
        return;
    accept();
}

bool TfEnviosInc::graba()
{
    const QString tipo = cbTipoInc->currentData().toString();
    // Remarks on several lines go as one line.
    const QString obs = memObs->toPlainText().split(u'\n').join(u' ').trimmed();
    int codError = 0, codErrorRes = 0;
    bool resuelta = false;
    core::Variant id, codTipo, desTipo, alta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierre;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaEnvio(
        m_ageCargo, m_ageOri, m_albaran, tipo, obs, core::Variant::null(), m_ageActu, m_resIncAbiertas, core::DateTime(), codError, id,
        codTipo, desTipo, alta, resuelta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierre, codErrorRes);
    // A refusal leaves the local table as it was. codErrorRes is a separate result, checked
    // further down, and does not undo the new incident.
    if (codError != 0) {
        MuestraMensaje(u"Información"_s, TextoErrorComunicaIncidencia(codError), MB_ICONINFORMATION, MB_OK);
        return false;
    }
    // The server has recorded the incident by now, so having no table to update still counts as
    // success.
    if (!m_incidencias)
        return true;
    MemTable& inc = *m_incidencias;
    // A half-made insertion or edit is dropped before the code below moves through the table and
    // writes to it.
    if (inc.state() == MemTable::State::Insert || inc.state() == MemTable::State::Edit)
        inc.cancel();
    // The open incidents the server resolved with the new one.
    MemTable& sinResolver = fcdmConsultas->tbConsEnvIncSinResolver;
    // All three conditions are needed: closing was asked for, the server reported no error in it,
    // and the list of open incidents is loaded. Incidents that the table does not hold are
    // skipped; the rest get the same user and closing time.
    if (m_resIncAbiertas && codErrorRes == 0 && sinResolver.isActive())
        for (int i = 0; i < sinResolver.recordCount(); ++i)
            if (inc.locate(u"I_ID"_s, sinResolver.valueAt(i, sinResolver.fieldIndex(u"I_ID"_s))))
                EscribeSinRegistrar(inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                                    {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierre});
    const QList<std::pair<QString, core::Variant>> valores = {
        {u"V_COD_AGE_CARGO"_s, m_ageCargo}, {u"V_COD_AGE_ORI"_s, m_ageOri}, {u"V_ALBARAN"_s, m_albaran},
        {u"I_ID"_s, id},                    {u"V_COD_TIPO_INC"_s, codTipo}, {u"LV_DES_TIPO_INC"_s, desTipo},
        {u"T_OBS"_s, obs},                  {u"D_FEC_HORA_ALTA"_s, alta},   {u"B_RESUELTA"_s, resuelta},
        {u"V_COD_USU_ALTA"_s, SesionActiva.CodUsuario},
    };
    dataset::FieldValues fila;
    // Fields that the caller's table lacks are left out, so tables with different columns can be
    // passed.
    for (const auto& [campo, valor] : valores)
        if (inc.hasField(campo))
            fila.append({campo, valor});
    // The server holds the row already: it enters the table without logging.
    const bool registra = inc.logChanges();
    inc.setLogChanges(false);
    inc.insertRows({fila}, false);
    // Puts back the earlier setting instead of true, so a table that was not logging stays that
    // way.
    inc.setLogChanges(registra);
    // Leaves the table on the new incident, found by the identifier the server returned.
    inc.locate(u"I_ID"_s, id);
    return true;
}
