#include "pickups/form/TfRecogidasInc.h"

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
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

void informa(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit;
}

// The unread actions of the incident marked read without logging.
void marcaLeidas(MemTable& actuaciones, const core::Variant& incidencia, const core::Variant& cuando)
{
    if (!actuaciones.isActive())
        return;
    const int inc = actuaciones.fieldIndex(u"I_ID_REC_INC"_s);
    const int leida = actuaciones.fieldIndex(u"B_LEIDA"_s);
    const QString filtro = actuaciones.filter();
    const bool filtrada = actuaciones.isFiltered();
    actuaciones.setFiltered(false);
    for (int i = 0; i < actuaciones.recordCount(); ++i) {
        if (actuaciones.valueAt(i, inc) != incidencia || actuaciones.valueAt(i, leida).toBool())
            continue;
        actuaciones.setRecNo(i + 1);
        EscribeSinRegistrar(actuaciones, {u"B_LEIDA"_s, u"V_COD_USU_LEIDA"_s, u"D_FEC_HORA_LEIDA"_s},
                            {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cuando});
    }
    actuaciones.setFilter(filtro);
    actuaciones.setFiltered(filtrada);
}

} // namespace

TfRecogidasInc::TfRecogidasInc(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRecogidasInc"_s);
    setWindowTitle(u"Edición de incidencias de recogidas"_s);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    pnEdicion = new QWidget(contenido);
    pnEdicion->setObjectName(u"pnEdicion"_s);
    auto* campos = new QGridLayout(pnEdicion);
    m_tipo = new CampoCodigo(
        *this, *pnEdicion, u"bedCodTipoInc"_s, u"edDesTipoInc"_s, u"Buscar tipo incidencia"_s,
        []() -> MemTable& { return fcdmConsultas->tbConsTipoInc; }, u"TfManConsTipoInc"_s, [this] { return m_filtroTipos; });
    bedCodTipoInc = m_tipo->codigo();
    bedCodTipoInc->setMaxLength(4);
    edDesTipoInc = m_tipo->descripcion();
    auto* lbTipoInc = new QLabel(u"Tipo incidencia"_s, pnEdicion);
    lbTipoInc->setBuddy(bedCodTipoInc);
    campos->addWidget(lbTipoInc, 0, 0);
    campos->addLayout(m_tipo->fila(), 0, 1, 1, 3);
    lbHoraInc = new QLabel(u"Hora incidencia"_s, pnEdicion);
    lbHoraInc->setObjectName(u"lbHoraInc"_s);
    teHoraInc = new QTimeEdit(pnEdicion);
    teHoraInc->setObjectName(u"teHoraInc"_s);
    teHoraInc->setDisplayFormat(u"HH:mm"_s);
    campos->addWidget(lbHoraInc, 1, 0);
    campos->addWidget(teHoraInc, 1, 1);
    lbFecConcert = new QLabel(u"Fecha concertada"_s, pnEdicion);
    lbFecConcert->setObjectName(u"lbFecConcert"_s);
    deFecConcert = new QDateTimeEdit(pnEdicion);
    deFecConcert->setObjectName(u"deFecConcert"_s);
    deFecConcert->setDisplayFormat(u"dd/MM/yyyy HH:mm"_s);
    campos->addWidget(lbFecConcert, 1, 2);
    campos->addWidget(deFecConcert, 1, 3);
    lbNomPOD = new QLabel(u"Nombre"_s, pnEdicion);
    lbNomPOD->setObjectName(u"lbNomPOD"_s);
    edNomPOD = new QLineEdit(pnEdicion);
    edNomPOD->setObjectName(u"edNomPOD"_s);
    edNomPOD->setMaxLength(60);
    lbDNIPOD = new QLabel(u"DNI"_s, pnEdicion);
    lbDNIPOD->setObjectName(u"lbDNIPOD"_s);
    edDNIPOD = new QLineEdit(pnEdicion);
    edDNIPOD->setObjectName(u"edDNIPOD"_s);
    edDNIPOD->setMaxLength(15);
    campos->addWidget(lbNomPOD, 2, 0);
    campos->addWidget(edNomPOD, 2, 1);
    campos->addWidget(lbDNIPOD, 2, 2);
    campos->addWidget(edDNIPOD, 2, 3);
    mObs = new QPlainTextEdit(pnEdicion);
    mObs->setObjectName(u"mObs"_s);
    campos->addWidget(new QLabel(u"Observaciones"_s, pnEdicion), 3, 0);
    campos->addWidget(mObs, 3, 1, 1, 3);
    lbTipoAlta = new QLabel(pnEdicion);
    lbTipoAlta->setObjectName(u"lbTipoAlta"_s);
    campos->addWidget(lbTipoAlta, 4, 0, 1, 4);
    columna->addWidget(pnEdicion);
    rgdbMotivos = new QGroupBox(u" Motivos "_s, contenido);
    rgdbMotivos->setObjectName(u"rgdbMotivos"_s);
    new QGridLayout(rgdbMotivos);
    m_motivos = new QButtonGroup(this);
    rgdbMotivos->hide();
    columna->addWidget(rgdbMotivos, 1);
    AnadeBotonesAceptarCerrar(contenido, *columna, bAcepta, bCerrar);
    setContenido(contenido);
    resize(560, 380);
    pnEdicion->setFixedHeight(187);
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, bAcepta, &QPushButton::click);
    m_tipo->setTrasElegir([this](bool lista) { tipoElegido(lista); });
    connect(m_motivos, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton* b = m_motivos->button(id))
            mObs->setPlainText(b->text());
    });
    connect(edNomPOD, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_pod && m_estadoPod != EstadoPod::SinTocar && editando(*m_pod))
            m_pod->setValue(u"V_NOM"_s, t);
    });
    connect(edDNIPOD, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_pod && m_estadoPod != EstadoPod::SinTocar && editando(*m_pod))
            m_pod->setValue(u"V_DNI"_s, t);
    });
}

QString TfRecogidasInc::FiltroTipos(bool adminOPlataforma)
{
    QString filtro = u"B_ACTIVA <> 0 and (V_APLICABLE = "_s + u"'A'"_s + u" or V_APLICABLE = "_s + u"'R'"_s + u")"_s;
    if (!adminOPlataforma)
        filtro += u" and B_SOLO_ADMI_PLAT = 0"_s;
    return filtro;
}

QString TfRecogidasInc::variable(const QString& nombre) const
{
    return fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre).toString() : QString();
}

bool TfRecogidasInc::requiere(const QString& tipo, const QString& campo) const
{
    const MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    return !tipo.isEmpty() && tipos.isActive() && tipos.lookup(u"V_COD"_s, {core::Variant(tipo)}, campo).toBool();
}

void TfRecogidasInc::FormShow()
{
    TfFormBase::FormShow();
    m_tipoFallida = variable(u"IncRecFallida"_s);
    m_estadoPod = EstadoPod::SinTocar;
    // The failure reasons, in table order.
    CargaMotivos(fcdmConsultas->tbConsVarGenMotIncRecFallida, *rgdbMotivos, *m_motivos);
    // The types the session may choose.
    MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    if (!tipos.isActive()) {
        tipos.setParam(u"RV_VERSION"_s, 0);
        tipos.open();
    }
    MemTable& agencias = fcdmConsultas->tbConsAgencias;
    if (!agencias.isActive())
        agencias.open();
    const bool plataforma =
        agencias.lookup(u"V_COD"_s, {core::Variant(SesionActiva.CodAgencia)}, u"B_PLATAFORMA"_s).toBool();
    m_filtroTipos = FiltroTipos(SesionActiva.TipoUsuario == u"3" || plataforma);
    const bool insercion = m_modo == TModoDatos::moInsercion;
    QString tipo;
    if (m_incidencias && m_incidencias->isActive() && !m_incidencias->isEmpty()) {
        tipo = m_incidencias->value(u"V_COD_TIPO_INC"_s).toString();
        bedCodTipoInc->setText(tipo);
        edDesTipoInc->setText(m_incidencias->value(u"LV_DES_TIPO_INC"_s).toString());
        if (!insercion)
            mObs->setPlainText(m_incidencias->value(u"T_OBS"_s).toString());
        const core::Variant alta = m_incidencias->value(u"CI_TIPO_ALTA"_s);
        lbTipoAlta->setText(CaptionTipoAlta(alta, lbTipoAlta->text()));
    }
    m_tipoAplicado = tipo;
    aplicaRequisitos(tipo);
    aplicaMotivos(!m_tipoFallida.isEmpty() && tipo == m_tipoFallida, false);
    // Rights: Accept with the write right on a new incident, for other than an administrator only
    // on a pickup of the session's branch.
    m_escritura = TienePerfil() && DerechoPerfil() == u"LE";
    const bool propia = m_recogidas && m_recogidas->isActive()
                        && m_recogidas->value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia;
    bAcepta->setEnabled(m_escritura && insercion && (SesionActiva.TipoUsuario == u"3" || propia));
    bedCodTipoInc->setEnabled(insercion);
    mObs->setReadOnly(!insercion);
    bedCodTipoInc->setFocus();
}

void TfRecogidasInc::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(bedCodTipoInc, u"[F3] Buscar tipo incidencia, "_s + navega);
    setAyudaTeclado(edDesTipoInc, navega);
    setAyudaTeclado(mObs, u"[F12] Aceptar, [Esc] Cancelar"_s);
}

void TfRecogidasInc::tipoElegido(bool lista)
{
    const QString tipo = bedCodTipoInc->text().trimmed();
    if (tipo != m_tipoAplicado) {
        // The description follows by the row's lookup.
        if (m_incidencias && editando(*m_incidencias))
            m_incidencias->setValue(u"V_COD_TIPO_INC"_s, tipo.isEmpty() ? core::Variant::null() : core::Variant(tipo));
        m_tipoAplicado = tipo;
        aplicaRequisitos(tipo);
    }
    if (!lista && m_modo != TModoDatos::moInsercion)
        return;
    const bool fallida = !m_tipoFallida.isEmpty() && tipo == m_tipoFallida;
    if (fallida) {
        QAbstractButton* elegido = nullptr;
        for (QAbstractButton* b : m_motivos->buttons())
            if (b->text() == mObs->toPlainText())
                elegido = b;
        if (!elegido && !m_motivos->buttons().isEmpty())
            elegido = m_motivos->buttons().first();
        if (elegido) {
            elegido->setChecked(true);
            mObs->setPlainText(elegido->text());
        }
    } else {
        mObs->clear();
    }
    aplicaMotivos(fallida, true);
}

void TfRecogidasInc::aplicaMotivos(bool fallida, bool habilitados)
{
    rgdbMotivos->setVisible(fallida);
    rgdbMotivos->setEnabled(habilitados);
    if (fallida && !habilitados)
        for (QAbstractButton* b : m_motivos->buttons())
            b->setChecked(b->text() == mObs->toPlainText());
    resize(width(), fallida ? 520 : 380);
    pnEdicion->setFixedHeight(fallida ? 250 : 187);
    mObs->setEnabled(!fallida);
}

void TfRecogidasInc::aplicaRequisitos(const QString& tipo)
{
    const bool hora = requiere(tipo, u"B_REQ_HORA"_s);
    lbHoraInc->setEnabled(hora);
    teHoraInc->setEnabled(hora);
    const bool concertada = !tipo.isEmpty() && tipo == variable(u"IncConcertada"_s);
    lbFecConcert->setEnabled(concertada);
    deFecConcert->setEnabled(concertada);
    if (concertada && m_modo == TModoDatos::moInsercion)
        deFecConcert->setDateTime(QDateTime(QDate::currentDate().addDays(1), QTime(9, 0)));
    const bool pod = requiere(tipo, u"B_REQ_POD_REC"_s);
    if (pod && m_pod && m_estadoPod == EstadoPod::SinTocar && m_modo == TModoDatos::moInsercion) {
        if (!m_pod->isActive())
            m_pod->open();
        if (m_pod->isEmpty()) {
            m_pod->append();
            if (m_recogidas && m_recogidas->isActive())
                m_pod->setValue(u"V_COD_REC"_s, m_recogidas->value(u"V_COD"_s));
            m_estadoPod = EstadoPod::Anadido;
        } else {
            m_pod->edit();
            m_estadoPod = EstadoPod::Editado;
        }
        edNomPOD->setText(m_pod->value(u"V_NOM"_s).toString());
        edDNIPOD->setText(m_pod->value(u"V_DNI"_s).toString());
    } else if (!pod) {
        if (m_pod && m_estadoPod != EstadoPod::SinTocar)
            CancelaTabla(*m_pod);
        m_estadoPod = EstadoPod::SinTocar;
        edNomPOD->clear();
        edDNIPOD->clear();
    }
    const bool conPod = pod && m_estadoPod != EstadoPod::SinTocar;
    for (QWidget* w : {static_cast<QWidget*>(lbNomPOD), static_cast<QWidget*>(edNomPOD), static_cast<QWidget*>(lbDNIPOD),
                       static_cast<QWidget*>(edDNIPOD)})
        w->setEnabled(conPod);
}

void TfRecogidasInc::done(int resultado)
{
    const bool tecleado = !bedCodTipoInc->text().trimmed().isEmpty() || !mObs->toPlainText().isEmpty();
    if (resultado != QDialog::Accepted && m_modo == TModoDatos::moInsercion && tecleado
        && MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    TfFormBase::done(resultado);
}

void TfRecogidasInc::bAceptaClick()
{
    // Only a new incident is recorded; once recorded (code 7 included) a second Accept sends nothing.
    if (m_modo != TModoDatos::moInsercion || !bAcepta->isEnabled())
        return;
    // A code typed and not left yet is looked up first, as leaving it does.
    if (QApplication::focusWidget() == bedCodTipoInc)
        m_tipo->Exit();
    if (graba())
        accept();
}

bool TfRecogidasInc::graba()
{
    Q_ASSERT(m_incidencias && m_recogidas);
    MemTable& inc = *m_incidencias;
    const QString codRec = m_recogidas->value(u"V_COD"_s).toString();
    const QString tipo = bedCodTipoInc->text().trimmed();
    const QString obs = mObs->toPlainText();
    const core::Variant hora = teHoraInc->isEnabled() ? core::Variant(core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), teHoraInc->time())))
                                                      : core::Variant::null();
    const core::DateTime concertada =
        deFecConcert->isEnabled() ? core::DateTime::fromQDateTime(deFecConcert->dateTime()) : core::DateTime();
    const bool conPod = m_pod && m_estadoPod != EstadoPod::SinTocar;
    const QString nomPod = conPod ? edNomPOD->text() : QString();
    const QString dniPod = conPod ? edDNIPOD->text() : QString();
    if (conPod && editando(*m_pod)) {
        m_pod->setValue(u"V_NOM"_s, nomPod);
        m_pod->setValue(u"V_DNI"_s, dniPod);
        m_pod->post();
    }

    int codError = 0, codErrorPod = 0, codErrorEstPod = 0;
    bool resuelta = false, actualizaPod = false;
    core::Variant id, codTipo, desTipo, alta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, cierreAbiertas;
    try {
        // The incident has no key before the server gives it one: the call leaves at most once.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaRecogida(
            codRec, tipo, obs, hora, nomPod, dniPod, m_recogidas->value(u"V_COD_AGE_CARGO"_s).toString(), m_resIncAbiertas, concertada,
            codError, id, codTipo, desTipo, alta, resuelta, idActu, codTipoActu, desTipoActu, codAgeAct, nomAgeAct, codErrorPod,
            actualizaPod, codErrorEstPod, cierreAbiertas);
    } catch (const std::exception& e) {
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
        if (conPod && !editando(*m_pod))
            m_pod->edit();
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle la incidencia: no se sabe si se ha grabado.\n"
                       "Refresque las incidencias antes de volver a grabarla; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        return false;
    }
    if (actualizaPod && m_pod) {
        if (codErrorPod != 0) {
            informa(TextoErrorPODRecogida(codErrorPod));
            m_pod->edit();
            return false;
        }
        m_pod->clearChanges();
        m_estadoPod = EstadoPod::SinTocar;
        if (codErrorEstPod != 0)
            informa(TextoErrorEstadoRecogida(codErrorEstPod));
    } else if (conPod && codError != 0 && codError != 7) {
        m_pod->edit();
    }
    if (codError != 0 && codError != 7) {
        informa(TextoErrorIncidenciaRec(codError));
        return false;
    }
    // The server holds the incident: it enters the table without logging, the row being typed dropped.
    if (editando(inc))
        inc.cancel();
    const QList<std::pair<QString, core::Variant>> valores = {
        {u"V_COD_REC"_s, codRec},
        {u"I_ID"_s, id},
        {u"V_COD_TIPO_INC"_s, tipo},
        {u"T_OBS"_s, obs},
        {u"SD_HORA_INC"_s, hora},
        {u"D_FEC_HORA_CONCERT"_s, concertada.days() == 0 ? core::Variant::null() : core::Variant(concertada)},
        {u"D_FEC_HORA_ALTA"_s, alta},
        {u"B_RESUELTA"_s, resuelta},
        {u"V_COD_USU_RES"_s, resuelta ? core::Variant(SesionActiva.CodUsuario) : core::Variant::null()},
        {u"D_FEC_HORA_CIERRE"_s, resuelta ? alta : core::Variant::null()},
        {u"V_COD_USU_ALTA"_s, SesionActiva.CodUsuario},
        {u"B_LLAMADA_VERIFICADA"_s, false},
    };
    dataset::FieldValues fila;
    for (const auto& [campo, valor] : valores)
        if (inc.hasField(campo))
            fila.append({campo, valor});
    const bool registra = inc.logChanges();
    inc.setLogChanges(false);
    inc.insertRows({fila}, false);
    inc.setLogChanges(registra);
    // The open incidents the server resolved with this one, and their unread actions.
    MemTable& sinResolver = fcdmConsultas->tbConsRecIncSinResolver;
    if (m_resIncAbiertas && sinResolver.isActive()) {
        for (int i = 0; i < sinResolver.recordCount(); ++i) {
            const core::Variant abierta = sinResolver.valueAt(i, sinResolver.fieldIndex(u"I_ID"_s));
            if (!inc.locate(u"I_ID"_s, abierta) || inc.value(u"B_RESUELTA"_s).toBool())
                continue;
            EscribeSinRegistrar(inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                                {core::Variant(true), core::Variant(SesionActiva.CodUsuario), cierreAbiertas});
            if (m_actuaciones)
                marcaLeidas(*m_actuaciones, abierta, cierreAbiertas);
        }
    }
    inc.clearChanges();
    inc.locate(u"I_ID"_s, id);
    if (codError == 7) {
        // Stored with a warning: the dialog stays open, no longer inserting.
        m_modo = TModoDatos::moConsulta;
        bAcepta->setEnabled(false);
        bedCodTipoInc->setEnabled(false);
        mObs->setReadOnly(true);
        informa(TextoErrorIncidenciaRec(codError));
        return false;
    }
    if (m_actuaciones && !idActu.isEmpty()) {
        MemTable& acts = *m_actuaciones;
        if (!acts.isActive()) {
            acts.setParam(u"V_COD_REC"_s, codRec);
            acts.open();
        }
        const QList<std::pair<QString, core::Variant>> automatica = {
            {u"V_COD_REC"_s, codRec},
            {u"I_ID_REC_INC"_s, id},
            {u"I_ID"_s, idActu},
            {u"D_FEC_HORA_ALTA"_s, alta},
            {u"V_COD_TIPO_ACTU"_s, codTipoActu},
            {u"V_DES_TIPO_ACTU"_s, desTipoActu},
            {u"D_FEC_HORA_CONCERTADA"_s, concertada.days() == 0 ? core::Variant::null() : core::Variant(concertada)},
            {u"V_COD_AGE"_s, codAgeAct},
            {u"B_LEIDA"_s, core::Variant(false)},
        };
        // The Tralvo twin of the actions has no agreed date.
        QStringList campos;
        QList<core::Variant> suyos;
        for (const auto& [campo, valor] : automatica)
            if (acts.hasField(campo)) {
                campos.append(campo);
                suyos.append(valor);
            }
        AnadeSinRegistrar(acts, campos, suyos);
        acts.clearChanges();
    }
    return true;
}
