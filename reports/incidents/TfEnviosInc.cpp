#include "reports/incidents/TfEnviosInc.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appStrs.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DialogoIncidencia.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/TextosErrorEnvio.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

bool enviosIncEditando(const MemTable& t)
{
    return t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit;
}

QString enviosIncCita(const QString& valor)
{
    return u"'"_s + QString(valor).replace(u"'"_s, u"''"_s) + u"'"_s;
}

QLineEdit* enviosIncMuestra(QWidget* padre, const QString& nombre)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QString enviosIncFecha(const core::Variant& v, const QString& formato)
{
    return v.isEmpty() ? QString() : v.toDateTime().toQDateTime().toString(formato);
}

} // namespace

TfEnviosInc::TfEnviosInc(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnviosInc"_s);
    setWindowTitle(u"Edición de incidencias de envíos"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    pnDatosEdit = new QWidget(contenido);
    pnDatosEdit->setObjectName(u"pnDatosEdit"_s);
    auto* campos = new QGridLayout(pnDatosEdit);
    m_tipo = new CampoCodigo(
        *this, *pnDatosEdit, u"bebdCodTipoInc"_s, u"cdbeDesTipoInc"_s, u"Buscar tipo incidencia"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsTipoInc; }, u"TfManConsTipoInc"_s, [this] { return m_filtroTipos; });
    bebdCodTipoInc = m_tipo->codigo();
    bebdCodTipoInc->setMaxLength(4);
    cdbeDesTipoInc = m_tipo->descripcion();
    auto* lbTipoInc = new QLabel(u"Incidencia"_s, pnDatosEdit);
    lbTipoInc->setBuddy(bebdCodTipoInc);
    campos->addWidget(lbTipoInc, 0, 0);
    campos->addLayout(m_tipo->fila(), 0, 1, 1, 3);
    lbFechaInc = new QLabel(u"Fecha/Hora incidencia"_s, pnDatosEdit);
    lbFechaInc->setObjectName(u"lbFechaInc"_s);
    cdbdeFecHoraInc = new QTimeEdit(pnDatosEdit);
    cdbdeFecHoraInc->setObjectName(u"cdbdeFecHoraInc"_s);
    cdbdeFecHoraInc->setDisplayFormat(u"HH:mm"_s);
    cdbdeFecHoraInc->setWrapping(true);
    lbFechaInc->setBuddy(cdbdeFecHoraInc);
    campos->addWidget(lbFechaInc, 1, 0);
    campos->addWidget(cdbdeFecHoraInc, 1, 1);
    lbFecHoraConcert = new QLabel(u"Fecha/hora Conc."_s, pnDatosEdit);
    lbFecHoraConcert->setObjectName(u"lbFecHoraConcert"_s);
    cdbdeFecHoraConcert = new QDateEdit(pnDatosEdit);
    cdbdeFecHoraConcert->setObjectName(u"cdbdeFecHoraConcert"_s);
    cdbdeFecHoraConcert->setDisplayFormat(u"dd/MM/yyyy"_s);
    lbFecHoraConcert->setBuddy(cdbdeFecHoraConcert);
    campos->addWidget(lbFecHoraConcert, 1, 2);
    campos->addWidget(cdbdeFecHoraConcert, 1, 3);
    mdbObs = new QPlainTextEdit(pnDatosEdit);
    mdbObs->setObjectName(u"mdbObs"_s);
    mdbObs->setTabChangesFocus(true);
    auto* lbObs = new QLabel(u"Obs."_s, pnDatosEdit);
    lbObs->setBuddy(mdbObs);
    campos->addWidget(lbObs, 2, 0);
    campos->addWidget(mdbObs, 2, 1, 1, 3);
    rgdbMotivos = new QGroupBox(u" Motivos "_s, pnDatosEdit);
    rgdbMotivos->setObjectName(u"rgdbMotivos"_s);
    new QGridLayout(rgdbMotivos);
    m_motivos = new QButtonGroup(this);
    rgdbMotivos->hide();
    campos->addWidget(rgdbMotivos, 3, 0, 1, 4);
    columna->addWidget(pnDatosEdit);

    pnDatosNoEdit = new QWidget(contenido);
    pnDatosNoEdit->setObjectName(u"pnDatosNoEdit"_s);
    auto* datos = new QGridLayout(pnDatosNoEdit);
    chbdbResuelta = new QCheckBox(u"Resuelta"_s, pnDatosNoEdit);
    chbdbResuelta->setObjectName(u"chbdbResuelta"_s);
    chbdbResuelta->setEnabled(false);
    datos->addWidget(chbdbResuelta, 0, 0);
    cdbdeFecHoraCierre = enviosIncMuestra(pnDatosNoEdit, u"cdbdeFecHoraCierre"_s);
    datos->addWidget(new QLabel(u"Fecha/Hora cierre"_s, pnDatosNoEdit), 0, 1);
    datos->addWidget(cdbdeFecHoraCierre, 0, 2);
    bebdCodUsuRes = enviosIncMuestra(pnDatosNoEdit, u"bebdCodUsuRes"_s);
    cdbeNomUsuRes = enviosIncMuestra(pnDatosNoEdit, u"cdbeNomUsuRes"_s);
    datos->addWidget(new QLabel(u"Usu. res."_s, pnDatosNoEdit), 1, 0);
    datos->addWidget(bebdCodUsuRes, 1, 1);
    datos->addWidget(cdbeNomUsuRes, 1, 2);
    cdbdeFecHoraAlta = enviosIncMuestra(pnDatosNoEdit, u"cdbdeFecHoraAlta"_s);
    datos->addWidget(new QLabel(u"Fecha/Hora alta"_s, pnDatosNoEdit), 2, 0);
    datos->addWidget(cdbdeFecHoraAlta, 2, 1);
    lbTipoAlta = new QLabel(pnDatosNoEdit);
    lbTipoAlta->setObjectName(u"lbTipoAlta"_s);
    bebdCodUsuAlta = enviosIncMuestra(pnDatosNoEdit, u"bebdCodUsuAlta"_s);
    cdbeNomUsuAlta = enviosIncMuestra(pnDatosNoEdit, u"cdbeNomUsuAlta"_s);
    datos->addWidget(lbTipoAlta, 3, 0);
    datos->addWidget(bebdCodUsuAlta, 3, 1);
    datos->addWidget(cdbeNomUsuAlta, 3, 2);
    columna->addWidget(pnDatosNoEdit);
    columna->addStretch(1);
    AnadeBotonesAceptarCerrar(contenido, *columna, bAcepta, bCerrar);
    setContenido(contenido);
    resize(560, 380);
    pnDatosEdit->setFixedHeight(151);
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, bAcepta, &QPushButton::click);
    m_tipo->setTrasElegir([this](bool lista) { tipoElegido(lista); });
    connect(m_motivos, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton* b = m_motivos->button(id)) {
            m_obsMotivo = b->text();
            mdbObs->setPlainText(m_obsMotivo);
        }
    });
    // The remarks the server stores.
    connect(mdbObs, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = mdbObs->toPlainText();
        if (texto.size() > MaxObs) {
            mdbObs->setPlainText(texto.left(MaxObs));
            mdbObs->moveCursor(QTextCursor::End);
        }
    });
}

QString TfEnviosInc::FiltroTipos(const QString& codIncGenActu, bool adminOPlataforma)
{
    QString filtro = u"B_ACTIVA <> 0 and ("_s;
    if (!codIncGenActu.isEmpty())
        filtro += u"V_COD <> "_s + enviosIncCita(codIncGenActu) + u") and ("_s;
    filtro += u"V_APLICABLE = "_s + enviosIncCita(u"A"_s) + u" or V_APLICABLE = "_s + enviosIncCita(u"E"_s);
    if (adminOPlataforma)
        filtro += u") and B_NO_COMUNICA_USU = 0"_s;
    else if (!codIncGenActu.isEmpty())
        filtro += u") and B_SOLO_ADMI_PLAT = 0 "_s + u" and B_NO_COMUNICA_USU = 0"_s;
    else
        filtro += u") and B_SOLO_ADMI_PLAT = 0 and B_NO_COMUNICA_USU = 0"_s;
    return filtro;
}

void TfEnviosInc::FormShow()
{
    TfFormBase::FormShow();
    CargaMotivos(fcdmConsultas->tbConsVarGenMotTpInciSigDia, *rgdbMotivos, *m_motivos);
    MemTable& variables = fcdmConsultas->tbConsVarGen;
    if (!variables.isActive())
        variables.open();
    m_tipoSigDia = datamodule::generalVariable(variables, u"TipoInciSigDia"_s).toString();
    MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    if (!tipos.isActive()) {
        tipos.setParam(u"RV_VERSION"_s, 0);
        tipos.open();
    }
    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    if (!agencias.isActive())
        agencias.open();
    const bool plataforma = agencias.lookup(u"V_COD"_s, {core::Variant(SesionActiva.CodAgencia)}, u"B_PLATAFORMA"_s).toBool();
    m_filtroTipos = FiltroTipos(datamodule::generalVariable(variables, u"CodIncGenActu"_s).toString(),
                                SesionActiva.TipoUsuario == u"3" || plataforma);
    m_requiereHora = false;
    m_obsMotivo.clear();
    muestraFila();
    CompruebaPermisos();
    const bool insercion = m_modo == TModoDatos::moInsercion;
    bebdCodTipoInc->setEnabled(insercion);
    mdbObs->setReadOnly(!insercion);
    bebdCodTipoInc->setFocus();
}

void TfEnviosInc::muestraFila()
{
    QString tipo;
    const bool conFila = m_incidencias && TablaConFila(*m_incidencias) && m_modo != TModoDatos::moInsercion;
    if (conFila) {
        const MemTable& inc = *m_incidencias;
        tipo = inc.value(u"V_COD_TIPO_INC"_s).toString();
        bebdCodTipoInc->setText(tipo);
        cdbeDesTipoInc->setText(inc.value(u"LV_DES_TIPO_INC"_s).toString());
        mdbObs->setPlainText(inc.value(u"T_OBS"_s).toString());
        const core::Variant hora = inc.value(u"SD_HORA_INC"_s);
        if (!hora.isEmpty())
            cdbdeFecHoraInc->setTime(hora.toDateTime().toQDateTime().time());
        const core::Variant concertada = inc.value(u"D_FEC_HORA_CONCERT"_s);
        if (!concertada.isEmpty())
            cdbdeFecHoraConcert->setDate(concertada.toDateTime().toQDateTime().date());
        chbdbResuelta->setChecked(inc.value(u"B_RESUELTA"_s).toBool());
        cdbdeFecHoraCierre->setText(enviosIncFecha(inc.value(u"D_FEC_HORA_CIERRE"_s), u"dd/MM/yyyy HH:mm"_s));
        bebdCodUsuRes->setText(inc.value(u"V_COD_USU_RES"_s).toString());
        cdbeNomUsuRes->setText(inc.value(u"LV_NOM_USU_RES"_s).toString());
        cdbdeFecHoraAlta->setText(enviosIncFecha(inc.value(u"D_FEC_HORA_ALTA"_s), u"dd/MM/yyyy HH:mm"_s));
        bebdCodUsuAlta->setText(inc.value(u"CV_COD_ALTA"_s).toString());
        cdbeNomUsuAlta->setText(inc.value(u"V_NOM_ALTA"_s).toString());
        lbTipoAlta->setText(CaptionTipoAlta(inc.value(u"CI_TIPO_ALTA"_s), lbTipoAlta->text()));
    } else {
        cdbdeFecHoraConcert->setDate(QDate::currentDate().addDays(1));
        cdbdeFecHoraInc->setTime(QTime::currentTime());
    }
    m_tipoAplicado = tipo;
    aplicaRequisitos(tipo);
    aplicaMotivos(!tipo.isEmpty() && tipo == m_tipoSigDia, false);
}

void TfEnviosInc::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    m_escritura = TienePerfil() && DerechoPerfil() == u"LE";
    const bool propio = SesionActiva.TipoUsuario == u"3" || m_ageDes == SesionActiva.CodAgencia;
    bAcepta->setEnabled(m_escritura && propio && m_modo == TModoDatos::moInsercion);
}

void TfEnviosInc::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(bebdCodTipoInc, u"[F3] Buscar tipo incidencia"_s + u", "_s + navega);
    setAyudaTeclado(cdbeDesTipoInc, navega);
    setAyudaTeclado(mdbObs, u"[F12] Aceptar"_s + u", "_s + u"[Esc] Cancelar"_s);
}

void TfEnviosInc::tipoElegido(bool lista)
{
    const QString tipo = bebdCodTipoInc->text().trimmed();
    if (tipo != m_tipoAplicado) {
        m_tipoAplicado = tipo;
        aplicaRequisitos(tipo);
    }
    if (!lista && m_modo != TModoDatos::moInsercion)
        return;
    const bool siguienteDia = !tipo.isEmpty() && tipo == m_tipoSigDia;
    if (siguienteDia) {
        QAbstractButton* elegido = nullptr;
        for (QAbstractButton* b : m_motivos->buttons())
            if (!elegido && b->text() == mdbObs->toPlainText())
                elegido = b;
        if (!elegido && !m_motivos->buttons().isEmpty())
            elegido = m_motivos->buttons().first();
        if (elegido) {
            elegido->setChecked(true);
            m_obsMotivo = elegido->text();
            mdbObs->setPlainText(m_obsMotivo);
        }
    } else if (!m_obsMotivo.isEmpty() && mdbObs->toPlainText() == m_obsMotivo) {
        // Only a reason's caption goes: remarks typed stay.
        mdbObs->clear();
        m_obsMotivo.clear();
    }
    aplicaMotivos(siguienteDia, true);
}

void TfEnviosInc::aplicaMotivos(bool siguienteDia, bool habilitados)
{
    rgdbMotivos->setVisible(siguienteDia);
    rgdbMotivos->setEnabled(habilitados);
    if (siguienteDia && !habilitados) {
        m_motivos->setExclusive(false);
        for (QAbstractButton* b : m_motivos->buttons())
            b->setChecked(b->text() == mdbObs->toPlainText());
        m_motivos->setExclusive(true);
    }
    resize(width(), siguienteDia ? 450 : 380);
    pnDatosEdit->setFixedHeight(siguienteDia ? 221 : 151);
    mdbObs->setEnabled(!siguienteDia);
}

void TfEnviosInc::aplicaRequisitos(const QString& tipo)
{
    const MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    m_requiereHora = !tipo.isEmpty() && tipos.isActive() && tipos.lookup(u"V_COD"_s, {core::Variant(tipo)}, u"B_REQ_HORA"_s).toBool();
    lbFechaInc->setEnabled(m_requiereHora);
    cdbdeFecHoraInc->setEnabled(m_requiereHora);
    const bool concertada =
        !tipo.isEmpty() && tipo == datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"IncConcertada"_s).toString();
    lbFecHoraConcert->setEnabled(concertada);
    cdbdeFecHoraConcert->setEnabled(concertada);
}

void TfEnviosInc::done(int resultado)
{
    const bool tecleado = !bebdCodTipoInc->text().trimmed().isEmpty() || !mdbObs->toPlainText().isEmpty();
    if (resultado != QDialog::Accepted && m_modo == TModoDatos::moInsercion && tecleado
        && MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    TfFormBase::done(resultado);
}

void TfEnviosInc::bAceptaClick()
{
    if (!bAcepta->isEnabled())
        return;
    // A code typed and not left yet is looked up first, as leaving it does.
    if (QApplication::focusWidget() == bebdCodTipoInc)
        m_tipo->Exit();
    if (GrabaRegistro())
        accept();
}

bool TfEnviosInc::GrabaRegistro()
{
    if (m_modo != TModoDatos::moInsercion)
        return true;
    const QString tipo = bebdCodTipoInc->text().trimmed();
    // Remarks on several lines go as one line.
    const QString obs = mdbObs->toPlainText().split(u'\n').join(u' ').trimmed();
    const core::Variant hora =
        cdbdeFecHoraInc->isEnabled()
            ? core::Variant(core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(cdbdeFecHoraInc->time().hour(), cdbdeFecHoraInc->time().minute()))))
            : core::Variant::null();
    const core::DateTime concertada =
        cdbdeFecHoraConcert->isEnabled() ? core::DateTime::fromDate(cdbdeFecHoraConcert->date()) : core::DateTime();
    int codError = 0, codErrorRes = 0;
    bool resuelta = false;
    core::Variant id, codTipo, desTipo, alta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierre;
    try {
        // The incident has no key before the server gives it one: the call leaves at most once.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaEnvio(
            m_ageCargo, m_ageOri, m_albaran, tipo, obs, hora, m_ageActu, m_resIncAbiertas, concertada, codError, id, codTipo, desTipo,
            alta, resuelta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierre, codErrorRes);
    } catch (const std::exception& e) {
        // Nothing was written locally: the row being typed stays as it was.
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle la incidencia: no se sabe si se ha grabado.\n"
                       "Refresque las incidencias antes de volver a grabarla; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        return false;
    }
    return aplicaRespuesta(codError, codErrorRes, id, alta, resuelta, idActu, codTipoActu, desTipoActu, codAgeAct, cierre);
}

bool TfEnviosInc::aplicaRespuesta(int codError, int codErrorRes, const core::Variant& id, const core::Variant& alta, bool resuelta,
                                  const core::Variant& idActu, const core::Variant& codTipoActu, const core::Variant& desTipoActu,
                                  const core::Variant& codAgeAct, const core::Variant& cierreAbiertas)
{
    const bool grabada = (codError == 0 || codError == 7) && codErrorRes == 0;
    if (grabada && m_incidencias) {
        MemTable& inc = *m_incidencias;
        // The server holds the incident: it enters the table without logging, the row typed dropped.
        if (enviosIncEditando(inc))
            inc.cancel();
        const QString tipo = bebdCodTipoInc->text().trimmed();
        const QList<std::pair<QString, core::Variant>> valores = {
            {u"V_COD_AGE_CARGO"_s, m_ageCargo},
            {u"V_COD_AGE_ORI"_s, m_ageOri},
            {u"V_ALBARAN"_s, m_albaran},
            {u"I_ID"_s, id},
            {u"V_COD_TIPO_INC"_s, tipo},
            {u"LV_DES_TIPO_INC"_s, cdbeDesTipoInc->text()},
            {u"T_OBS"_s, mdbObs->toPlainText().split(u'\n').join(u' ').trimmed()},
            {u"D_FEC_HORA_ALTA"_s, alta},
            {u"B_RESUELTA"_s, resuelta},
            {u"V_COD_USU_RES"_s, resuelta ? core::Variant(SesionActiva.CodUsuario) : core::Variant::null()},
            {u"D_FEC_HORA_CIERRE"_s, resuelta ? alta : core::Variant::null()},
            {u"V_COD_USU_ALTA"_s, SesionActiva.CodUsuario},
            {u"CI_TIPO_ALTA"_s, 3},
        };
        dataset::FieldValues fila;
        for (const auto& [campo, valor] : valores)
            if (inc.hasField(campo))
                fila.append({campo, valor});
        const bool registra = inc.logChanges();
        inc.setLogChanges(false);
        inc.insertRows({fila}, false);
        inc.setLogChanges(registra);
        // The open incidents the server resolved with this one, and the unread actions in view.
        MemTable& sinResolver = fcdmConsultas->tbConsEnvIncSinResolver;
        if (m_resIncAbiertas && sinResolver.isActive()) {
            const int columna = sinResolver.fieldIndex(u"I_ID"_s);
            for (int i = 0; i < sinResolver.recordCount(); ++i) {
                if (!inc.locate(u"I_ID"_s, sinResolver.valueAt(i, columna)))
                    continue;
                EscribeSinRegistrar(inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                                    {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierreAbiertas});
                if (m_actuaciones)
                    MarcaActuacionesLeidas(*m_actuaciones, SesionActiva.CodUsuario, cierreAbiertas);
            }
        }
        if (inc.hasChanges())
            inc.clearChanges();
        inc.locate(u"I_ID"_s, id);
    }
    if (grabada && codError == 0 && m_actuaciones && !idActu.isEmpty()) {
        MemTable& acts = *m_actuaciones;
        if (!acts.isActive()) {
            acts.setParam(u"V_COD_AGE_CARGO"_s, m_ageCargo);
            acts.setParam(u"V_COD_AGE_ORI"_s, m_ageOri);
            acts.setParam(u"V_ALBARAN"_s, m_albaran);
            acts.open();
        }
        const QList<std::pair<QString, core::Variant>> automatica = {
            {u"V_COD_AGE_CARGO"_s, m_ageCargo},
            {u"V_COD_AGE_ORI"_s, m_ageOri},
            {u"V_ALBARAN"_s, m_albaran},
            {u"I_ID_ENV_INC"_s, id},
            {u"I_ID"_s, idActu},
            {u"D_FEC_HORA_ALTA"_s, alta},
            {u"V_COD_TIPO_ACTU"_s, codTipoActu},
            {u"V_DES_TIPO_ACTU"_s, desTipoActu},
            {u"D_FEC_HORA_CONCERTADA"_s,
             cdbdeFecHoraConcert->isEnabled() ? core::Variant(core::DateTime::fromDate(cdbdeFecHoraConcert->date())) : core::Variant::null()},
            {u"V_COD_AGE"_s, codAgeAct},
            {u"B_LEIDA"_s, core::Variant(false)},
        };
        QStringList campos;
        QList<core::Variant> suyos;
        for (const auto& [campo, valor] : automatica)
            if (acts.hasField(campo)) {
                campos.append(campo);
                suyos.append(valor);
            }
        AnadeSinRegistrar(acts, campos, suyos);
        if (acts.hasChanges())
            acts.clearChanges();
    }
    if (grabada) {
        // The row holds the server's number and is never sent again (code 7: stored without its
        // action, the dialog stays open showing it).
        m_modo = TModoDatos::moConsulta;
        bAcepta->setEnabled(false);
        bebdCodTipoInc->setEnabled(false);
        mdbObs->setReadOnly(true);
    }
    bool resultado = true;
    if (codError != 0) {
        resultado = false;
        MuestraMensaje(u"Información"_s, TextoErrorComunicaIncidencia(codError), MB_ICONINFORMATION, MB_OK);
    }
    if (codErrorRes != 0) {
        resultado = false;
        MuestraMensaje(u"Información"_s, TextoErrorResolucionIncidencia(codErrorRes), MB_ICONINFORMATION, MB_OK);
    }
    return resultado;
}
