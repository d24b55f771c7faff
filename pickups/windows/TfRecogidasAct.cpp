/*
 * Records an action on a pickup. The chosen action type decides what else is asked (times, agreed
 * date, new origin address), and one service call stores it all. localizaTipo() moves the cursor
 * of the shared type table, and the code that shows, dates and closes the form then reads that
 * row. On accept, FormCloseQuery gathers the origin address that GrabaRegistro later sends,
 * together with the second address kept in m_segDir. The answer is then written into the local
 * tables. A non-zero code puts the row back in edit, so saving can run several times on one form.
 */
#include "pickups/windows/TfRecogidasAct.h"

#include "data/AppComCanales.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "pickups/windows/TfEdNuevaDireccionOrigen.h"
#include "pickups/windows/TfEdSegDir.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// The order is a contract: the positions match the four time editors, the service's arguments and
// the times it returns in horas.
const QStringList kRecActHoras = {u"SD_HORA_REC_INI"_s, u"SD_HORA_REC_FIN"_s, u"SD_HORA_REC_INI_TARDE"_s, u"SD_HORA_REC_FIN_TARDE"_s};
// Same order as the first six entries of m_origen; GrabaRegistro pairs both lists by position.
const QStringList kRecActOrigen = {u"V_CP_ORI"_s, u"V_POB_ORI"_s, u"V_DIR_ORI"_s, u"V_TIPO_VIA_ORI"_s, u"V_NUM_ORI"_s, u"V_PISO_ORI"_s};

// Opens the table on first use and leaves an active one as it is, without reloading it.
MemTable& recActAbierta(MemTable& t)
{
    if (!t.isActive())
        t.open();
    return t;
}

core::DateTime recActHora(const core::Variant& v)
{
    // An empty time goes to the service as a default DateTime instead of being converted.
    return v.isEmpty() ? core::DateTime() : v.toDateTime();
}

} // namespace

TfRecogidasAct::TfRecogidasAct(QWidget* parent)
    : TfActBase({u"fRecogidasAct"_s, u"Destinatario de la actuación"_s, u"V_COD_AGE_ORI"_s,
                 {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s, u"V_COD_AGE_SOL"_s}},
                parent)
{
    QGridLayout* layout = rejillaDatos();
    pnHorario = new QWidget(pnDatos());
    pnHorario->setObjectName(u"pnHorario"_s);
    auto* horario = new QGridLayout(pnHorario);
    horario->setContentsMargins(0, 0, 0, 0);
    const auto hora = [this, horario](const QString& nombre, const QString& titulo, int f, int c) {
        auto* e = new widgets::TimeEdit(pnHorario);
        e->setObjectName(nombre);
        auto* etiqueta = new QLabel(titulo, pnHorario);
        etiqueta->setBuddy(e);
        horario->addWidget(etiqueta, f, c);
        horario->addWidget(e, f, c + 1);
        return e;
    };
    tedbHoraRecIni = hora(u"tedbHoraRecIni"_s, u"Mañana desde"_s, 0, 0);
    tedbHoraRecFin = hora(u"tedbHoraRecFin"_s, u"hasta"_s, 0, 2);
    tedbHoraRecIniTarde = hora(u"tedbHoraRecIniTarde"_s, u"Tarde desde"_s, 1, 0);
    tedbHoraRecFinTarde = hora(u"tedbHoraRecFinTarde"_s, u"hasta"_s, 1, 2);
    layout->addWidget(pnHorario, layout->rowCount(), 0, 1, 3);
    // Hidden until an action type that requires times is found, in FormShow or
    // AplicaTipoActuacion.
    pnHorario->setVisible(false);

    CompletaControles();

    bbtnAniadirSegDir = barBotones()->addAction(u"Segundas direcciones"_s);
    bbtnAniadirSegDir->setObjectName(u"bbtnAniadirSegDir"_s);
    connect(bbtnAniadirSegDir, &QAction::triggered, this, [this] { EjecutaComando([this] { bbtnAniadirSegDirClick(); }); });

    widgets::DataSource* ds = dsDADataSource();
    ds->bind(tedbHoraRecIni, kRecActHoras[0]);
    ds->bind(tedbHoraRecFin, kRecActHoras[1]);
    ds->bind(tedbHoraRecIniTarde, kRecActHoras[2]);
    ds->bind(tedbHoraRecFinTarde, kRecActHoras[3]);
}

TfRecogidasAct::~TfRecogidasAct() = default;

QString TfRecogidasAct::CampoRegistro(const QString& campo) const
{
    // With no pickup or a closed table the result is an empty string, so callers need no check of
    // their own.
    return m_recogida && m_recogida->isActive() ? m_recogida->value(campo).toString() : QString();
}

MemTable* TfRecogidasAct::TablaIncidencias() const
{
    return m_incidencias;
}

// --- show and initialisation ---

void TfRecogidasAct::FormShow()
{
    TfActBase::FormShow();
    // The row may already carry a type when the form is shown. localizaTipo() has to run first,
    // because value() reads the row it has just located.
    pnHorario->setVisible(localizaTipo() && fcdmConsultas->tbConsTipoActu.value(u"B_REQ_HORA_REC"_s).toBool());
}

// --- permissions ---

void TfRecogidasAct::CompruebaPermisos()
{
    TfActBase::CompruebaPermisos();
    // Follows Accept: a second address is of use just when the action can be saved.
    bbtnAniadirSegDir->setEnabled(bAcepta()->isEnabled());
}

// --- addressee and type ---

QString TfRecogidasAct::FiltroTiposActuacion()
{
    const QString& agencia = SesionActiva.CodAgencia;
    const auto q = [](const QString& v) { return querytext::quoted(v); };
    QString filtro = u"B_ACTIVA <> 0 and (V_APLICABLE = "_s + q(u"A"_s) + u" or V_APLICABLE = "_s + q(u"R"_s) + u")"_s;
    // User type 3 and the agency in charge choose among all active types that apply; the narrower
    // rules below are for the other agencies.
    if (SesionActiva.TipoUsuario == u"3" || agencia == CampoRegistro(u"V_COD_AGE_CARGO"_s))
        return filtro;
    // Destination is tested before origin, so an agency that is both gets the destination's types,
    // \"A\" or \"O\". An agency that is neither keeps the general filter.
    if (agencia == CampoRegistro(u"V_COD_AGE_DES"_s)) {
        filtro += u" and (V_PERM_MET_ACTU = "_s + q(u"A"_s) + u" or V_PERM_MET_ACTU = "_s + q(u"O"_s) + u")"_s;
    } else if (agencia == CampoRegistro(u"V_COD_AGE_ORI"_s)) {
        // The origin agency gets \"A\" or \"D\". Without an incident, the type must also have
        // B_PERMITIDO_AGE_DES_ORI set, a condition the destination agency does not get.
        filtro += u" and (V_PERM_MET_ACTU = "_s + q(u"A"_s) + u" or V_PERM_MET_ACTU = "_s + q(u"D"_s) + u")"_s;
        if (m_generarSinIncidencia)
            filtro += u" and (B_PERMITIDO_AGE_DES_ORI = "_s + q(u"True"_s) + u")"_s;
    }
    return filtro;
}

// On success the cursor of tbConsTipoActu stays on the row's type, and callers rely on that to
// read its other fields. An empty code gives false without a search, so the cursor then says
// nothing about this action.
bool TfRecogidasAct::localizaTipo() const
{
    MemTable& tipos = recActAbierta(fcdmConsultas->tbConsTipoActu);
    const MemTable* t = tabla();
    const QString codigo = t && t->isActive() ? t->value(u"V_COD_TIPO_ACTU"_s).toString() : QString();
    return !codigo.isEmpty() && tipos.locate(u"V_COD"_s, core::Variant(codigo));
}

void TfRecogidasAct::AplicaTipoActuacion(bool)
{
    const bool hay = localizaTipo();
    const MemTable& tipos = fcdmConsultas->tbConsTipoActu;
    pnHorario->setVisible(hay && tipos.value(u"B_REQ_HORA_REC"_s).toBool());
    const bool conFecha = hay && tipos.value(u"V_DATOS_REQ_ENV"_s).toString() == u"F";
    // A type with \"F\" gets the next working day as its date. If B_REQ_FECHA_DIA_SIGUIENTE is
    // set, that date is fixed; if not, it is a proposal the user can change. For other types the
    // date is emptied and its editor disabled.
    const bool editable = conFecha && !tipos.value(u"B_REQ_FECHA_DIA_SIGUIENTE"_s).toBool();
    if (conFecha) {
        core::DateTime dia;
        fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
        // The working day is worked out for the pickup's origin: its agency, town, postcode and
        // province code.
        fClientDataModule->ServicioConsultas()->DevuelveSiguienteDiaHabil(
            core::DateTime::now(), CampoRegistro(u"V_COD_AGE_ORI"_s), CampoRegistro(u"V_POB_ORI"_s), CampoRegistro(u"V_CP_ORI"_s),
            CampoRegistro(u"V_COD_PRO_ORI"_s), false, dia);
        // Just the day is kept; the time part of the service's answer is dropped.
        tabla()->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::DateTime::fromDate(dia.date()));
    } else {
        // Clears a date that a previously chosen type may have left in the row.
        tabla()->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::Variant::null());
    }
    lbFecHoraConcertada->setEnabled(editable);
    cdbdeFecHoraConcertada->setEnabled(editable);
    if (cdbeDesTipoActu->isVisible() && cdbeDesTipoActu->isEnabled())
        cdbeDesTipoActu->setFocus(Qt::OtherFocusReason);
}

// --- second address and origin ---

void TfRecogidasAct::bbtnAniadirSegDirClick()
{
    // Created on first use and then kept, so opening it again shows the address already accepted.
    if (!m_segDir) {
        m_segDir.reset(TfFormBase::Nuevo<TfEdSegDir>(this));
        m_segDir->setNomMenu(NomMenu());
        m_segDir->setCaptionMenu(CaptionMenu());
    }
    // Remembered for GrabaRegistro, which reads the editors much later. The last run counts: a
    // cancel after an accept withdraws the second address.
    m_segDirAceptada = m_segDir->exec() == QDialog::Accepted;
}

bool TfRecogidasAct::FormCloseQuery(bool aceptar)
{
    // The origin address is asked for just when a new action is being accepted; a cancel or
    // another mode goes straight to the base.
    if (!aceptar || !bAcepta()->isEnabled() || Modo() != TModoDatos::moInsercion)
        return TfActBase::FormCloseQuery(aceptar);
    // An earlier attempt may have set this with another type; left on, GrabaRegistro would send
    // that old address.
    m_nuevaDireccionOrigen = false;
    // Type \"D\" needs a new origin address. If the user cancels it or it fails the agency check,
    // the close is refused before the base is asked.
    if (localizaTipo() && fcdmConsultas->tbConsTipoActu.value(u"V_DATOS_REQ_ENV"_s).toString() == u"D" && !PideNuevaDireccionOrigen())
        return false;
    return TfActBase::FormCloseQuery(true);
}

bool TfRecogidasAct::PideNuevaDireccionOrigen()
{
    auto dialogo = std::unique_ptr<TfEdNuevaDireccionOrigen>(TfFormBase::Nuevo<TfEdNuevaDireccionOrigen>(this));
    // The dialog starts from the pickup's current origin address. The pointers follow the field
    // order of kRecActOrigen.
    PasaDireccion(u"_ORI"_s, {&dialogo->CPOri, &dialogo->PobOri, &dialogo->DirOri, &dialogo->TipoViaOri, &dialogo->NumOri, &dialogo->PisoOri});
    dialogo->TelefonoOri = CampoRegistro(u"V_TLF_ORI"_s);
    const QString nombre = CampoRegistro(u"V_NOM_ORI"_s);
    if (!AceptaDialogo(*dialogo))
        return false;
    TfcdmConsultas& c = *fcdmConsultas;
    // The two tables are opened before PreparaIndicesCP runs. With all four active there is
    // nothing to prepare.
    if (!c.tbConsPobla.isActive() || !c.tbConsCalles.isActive() || !c.tbConsPoblaCP.isActive() || !c.tbConsCallesCP.isActive()) {
        recActAbierta(c.tbConsPobla);
        recActAbierta(c.tbConsCalles);
        c.PreparaIndicesCP();
    }
    // The address must pass the check against the origin agency before anything is kept, so a
    // rejected one leaves m_origen and its flag untouched.
    if (!DireccionEnAgencia(dialogo->CPOri, dialogo->PobOri, dialogo->DirOri, dialogo->NumOri, u"V_COD_AGE_ORI"_s, u"origen"_s))
        return false;
    // Positions 0 to 5 follow kRecActOrigen and the telephone is 6; GrabaRegistro reads them by
    // these numbers.
    m_origen = {dialogo->CPOri, dialogo->PobOri, dialogo->DirOri, dialogo->TipoViaOri, dialogo->NumOri, dialogo->PisoOri,
                dialogo->TelefonoOri};
    // The dialog does not edit the name, so the pickup's current one goes with the new address.
    m_nomOri = nombre;
    m_nuevaDireccionOrigen = true;
    return true;
}

// --- saving ---

bool TfRecogidasAct::GrabaRegistro()
{
    // In other modes there is nothing to store, and that counts as success.
    if (Modo() != TModoDatos::moInsercion)
        return true;
    MemTable* t = tabla();
    const QString obs = FijaObservaciones();
    bool& segDir = m_segDirEnviada;
    // Both members are rebuilt on each attempt, since a failed save can be repeated with other
    // data.
    segDir = false;
    m_segDirValores.clear();
    if (m_segDir) {
        if (m_segDirAceptada) {
            for (const QLineEdit* e : {m_segDir->edDireccion, m_segDir->edTipoVia, m_segDir->edNumVia, m_segDir->edPiso, m_segDir->meCP}) {
                m_segDirValores.append(e->text());
                // One non-blank field is enough to send the address: a street with the other four
                // empty counts, five fields of spaces do not.
                segDir = segDir || !e->text().trimmed().isEmpty();
            }
        } else {
            // The last run was cancelled, so the dialog is discarded and the next opening builds a
            // new one.
            m_segDir.reset();
        }
    }
    // The service call below indexes positions 0 to 4, so the list must hold five values even when
    // no address is sent.
    if (!segDir)
        m_segDirValores = QList<core::Variant>(5);
    const core::Variant idIncidencia =
        m_generarSinIncidencia || !m_incidencias ? core::Variant::null() : m_incidencias->value(u"I_ID"_s);
    const core::Variant concertada = t->value(u"D_FEC_HORA_CONCERTADA"_s);
    // Gives empty texts unless this attempt asked for a new origin, so an address left from an
    // earlier one is not sent.
    const auto ori = [this](int i) { return m_nuevaDireccionOrigen ? m_origen.value(i) : QString(); };
    int codigo = 0, codigoPOD = 0, codigoEstPOD = 0, codigoSegDir = 0;
    bool actualizaPOD = false, modHorario = false, modHorarioOri = false;
    core::Variant vId, vCodTipoActu, vDesTipoActu, vCodAgeAct, vNomAgeAct, vFecHoraAlta, vIdInc, vCodTipoInc, vDesTipoInc, vIdSegDir;
    // Sized beforehand because the call receives horas[0] to horas[3] to fill in.
    QList<core::Variant> horas(4);
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    // One call sends the action, the second address, the times and the new origin. The arguments
    // from codigo on bring back the result: 0 means the action was stored, and the second address
    // has its own code in codigoSegDir.
    fClientDataModule->ServicioMantenimientos()->GrabaActuacionRecogida(
        CampoRegistro(u"V_COD"_s), idIncidencia, m_anadirIncidencia, t->value(u"V_COD_AGE"_s).toString(),
        t->value(u"V_COD_TIPO_ACTU"_s).toString(), t->value(u"V_DES_TIPO_ACTU"_s).toString(), obs, t->value(u"B_INCL_EMAIL_CLI"_s).toBool(),
        m_generarSinIncidencia, segDir, m_segDirValores[0], m_segDirValores[1], m_segDirValores[2], m_segDirValores[3], m_segDirValores[4],
        recActHora(t->value(kRecActHoras[0])), recActHora(t->value(kRecActHoras[1])), recActHora(t->value(kRecActHoras[2])),
        recActHora(t->value(kRecActHoras[3])), m_nuevaDireccionOrigen, ori(0), ori(1), ori(2), ori(3), ori(4), ori(5),
        m_nuevaDireccionOrigen ? m_nomOri : QString(), ori(6), concertada.isEmpty() ? core::DateTime() : concertada.toDateTime(), codigo,
        vId, vCodTipoActu, vDesTipoActu, vCodAgeAct, vNomAgeAct, vFecHoraAlta, vIdInc, vCodTipoInc, vDesTipoInc, actualizaPOD, codigoPOD,
        codigoEstPOD, codigoSegDir, vIdSegDir, horas[0], horas[1], horas[2], horas[3], modHorario, modHorarioOri);

    // Codes 0 and 6 both add the new incident to the local list. Code 6 still goes on to the error
    // branch below, which returns false.
    if (m_generarSinIncidencia && m_anadirIncidencia && m_incidencias && (codigo == 0 || codigo == 6)) {
        // Stored with the incident: a repeated save must not add it twice.
        m_anadirIncidencia = false;
        AnadeSinRegistrar(*m_incidencias, {u"V_COD_REC"_s, u"I_ID"_s, u"V_COD_TIPO_INC"_s, u"D_FEC_HORA_ALTA"_s, u"B_RESUELTA"_s},
                          {CampoRegistro(u"V_COD"_s), vIdInc, vCodTipoInc, vFecHoraAlta, false});
        // The row mirrors what the service returned, so it must not stay as a pending change.
        m_incidencias->clearChanges();
    }
    if (codigo == 0)
        EscribeRespuesta(vIdInc, vId, vFecHoraAlta, codigoSegDir, vIdSegDir);
    // Depends on its own flag and not on codigo, so returned times reach the pickup's row even
    // when an error message follows.
    if (modHorario)
        EscribeHorario(modHorarioOri, horas);
    if (codigo != 0) {
        MuestraMensaje(rsgInformacion, TextoErrorActuacionRec(codigo), MB_ICONINFORMATION, MB_OK);
        // Back to edit mode, so the user can correct the data and accept again.
        t->edit();
        return false;
    }
    if (m_nuevaDireccionOrigen && m_recogida) {
        QStringList campos;
        QList<core::Variant> valores;
        for (const QString& c : kRecActOrigen) {
            campos.append(c + u"_ORIGINAL"_s);
            // The current values are read before the write below replaces them. With postcode
            // 28001 changed to 28002, V_CP_ORI_ORIGINAL gets 28001 and V_CP_ORI gets 28002.
            valores.append(m_recogida->value(c));
        }
        campos += kRecActOrigen;
        campos.append(u"V_TLF_ORI"_s);
        // Names and values are paired by position: six originals, six new fields and the
        // telephone, 13 of each. The telephone has no _ORIGINAL copy.
        for (const QString& v : std::as_const(m_origen))
            valores.append(v);
        EscribeSinRegistrar(*m_recogida, campos, valores);
    }
    return true;
}

void TfRecogidasAct::EscribeRespuesta(const core::Variant& idInc, const core::Variant& id, const core::Variant& alta, int codigoSegDir,
                                      const core::Variant& idSegDir)
{
    MemTable* t = tabla();
    // The row takes the identifiers and the creation time given by the service, and clearChanges()
    // then leaves nothing pending.
    EscribeSinRegistrar(*t, {u"I_ID_REC_INC"_s, u"I_ID"_s, u"D_FEC_HORA_ALTA"_s}, {idInc, id, alta});
    t->clearChanges();
    if (!m_segDirEnviada)
        return;
    // The action itself is already stored here, so a failure with the second address is reported
    // without failing the save.
    if (codigoSegDir != 0) {
        MuestraMensaje(rsgInformacion,
                       codigoSegDir == 1 ? u"No se pudieron insertar/actualizar los datos de segunda dirección"_s
                                         : u"Se produjo un error inesperado durante el proceso"_s,
                       MB_ICONINFORMATION, MB_OK);
        return;
    }
    MemTable& segundas = fcdmMantenimientos->tbConsSegDirRec;
    if (!segundas.isActive()) {
        segundas.setParam(u"V_COD_REC"_s, CampoRegistro(u"V_COD"_s));
        segundas.open();
    }
    // The previous last address loses the mark before the new row is added with it; done
    // afterwards, the search could find the new row instead.
    if (segundas.locate(u"B_ULT"_s, core::Variant(true)))
        EscribeSinRegistrar(segundas, {u"B_ULT"_s}, {false});
    AnadeSinRegistrar(segundas,
                      {u"V_COD_REC"_s, u"I_ID"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s, u"V_CP"_s, u"D_FEC_HORA_ALTA"_s,
                       u"B_ULT"_s},
                      {CampoRegistro(u"V_COD"_s), idSegDir, m_segDirValores[0], m_segDirValores[1], m_segDirValores[2],
                       m_segDirValores[3], m_segDirValores[4], alta, true});
}

// Puts the returned times in the pickup's row. With original set, the times being replaced are
// first copied to the _ORI fields that TfHorarioModificado shows: a start of 09:00 changed to
// 10:00 leaves 09:00 in SD_HORA_REC_INI_ORI. Without it, the _ORI fields stay as they were.
void TfRecogidasAct::EscribeHorario(bool original, const QList<core::Variant>& horas)
{
    if (!m_recogida)
        return;
    QStringList campos;
    QList<core::Variant> valores;
    if (original) {
        for (const QString& c : kRecActHoras) {
            campos.append(c + u"_ORI"_s);
            valores.append(m_recogida->value(c));
        }
        campos.append(u"B_HORARIO_MOD"_s);
        valores.append(true);
    }
    // The new times go after the copies: nine pairs with original, four without. Both lists must
    // grow in step.
    campos += kRecActHoras;
    valores += horas;
    EscribeSinRegistrar(*m_recogida, campos, valores);
    m_recogida->clearChanges();
}

// --- closing ---

void TfRecogidasAct::done(int result)
{
    TfActBase::done(result);
    // If the form is still visible after the base's done(), it has not closed, and the second
    // address has to survive for the next attempt.
    if (!isVisible())
        m_segDir.reset();
}
