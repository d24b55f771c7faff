#include "pickups/form/TfRecogidasInc.h"

#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/gorbSistema.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DialogoIncidencia.h"
#include "pickups/routines/ErroresRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

void recogidasIncInforma(const QString& texto)
{
    MuestraMensaje(u"Información"_s, texto, MB_ICONINFORMATION, MB_OK);
}

bool recogidasIncEditando(const MemTable& t)
{
    return t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit;
}

EntidadIncidencia recogidasIncEntidad()
{
    EntidadIncidencia e;
    e.nombreObjeto = u"fRecogidasInc"_s;
    e.titulo = u"Edición de incidencias de recogidas"_s;
    e.variableMotivos = u"IncRecFallida"_s;
    e.motivos = []() -> MemTable& { return fcdmConsultas->tbConsVarGenMotIncRecFallida; };
    e.sinResolver = []() -> MemTable& { return fcdmConsultas->tbConsRecIncSinResolver; };
    e.altoConMotivos = 520;
    e.altoPanelConMotivos = 250;
    e.altoSinMotivos = 380;
    e.altoPanelSinMotivos = 187;
    e.campoIncidenciaActu = u"I_ID_REC_INC"_s;
    e.leidasDeCadaIncidencia = true;
    return e;
}

} // namespace

TfRecogidasInc::TfRecogidasInc(QWidget* parent) : TfIncBase(recogidasIncEntidad(), parent)
{
    auto* columna = new QVBoxLayout(pnDatos());
    pnEdicion = new QWidget(pnDatos());
    pnEdicion->setObjectName(u"pnEdicion"_s);
    auto* campos = new QGridLayout(pnEdicion);
    CampoCodigo& tipo = CreaTipo(*pnEdicion, u"bedCodTipoInc"_s, u"edDesTipoInc"_s);
    bedCodTipoInc = tipo.codigo();
    edDesTipoInc = tipo.descripcion();
    auto* lbTipoInc = new QLabel(u"Tipo incidencia"_s, pnEdicion);
    lbTipoInc->setBuddy(bedCodTipoInc);
    campos->addWidget(lbTipoInc, 0, 0);
    campos->addLayout(tipo.fila(), 0, 1, 1, 3);
    lbHoraInc = new QLabel(u"Hora incidencia"_s, pnEdicion);
    lbHoraInc->setObjectName(u"lbHoraInc"_s);
    teHoraInc = new QTimeEdit(pnEdicion);
    teHoraInc->setObjectName(u"teHoraInc"_s);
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
    rgdbMotivos = new QGroupBox(u" Motivos "_s, pnDatos());
    rgdbMotivos->setObjectName(u"rgdbMotivos"_s);
    new QGridLayout(rgdbMotivos);
    columna->addWidget(rgdbMotivos, 1);
    resize(560, height());
    EnlazaControles({pnEdicion, lbHoraInc, teHoraInc, lbFecConcert, deFecConcert, mObs, rgdbMotivos});
    connect(edNomPOD, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (conPod() && recogidasIncEditando(*m_pod))
            m_pod->setValue(u"V_NOM"_s, t);
    });
    connect(edDNIPOD, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (conPod() && recogidasIncEditando(*m_pod))
            m_pod->setValue(u"V_DNI"_s, t);
    });
}

QString TfRecogidasInc::FiltroTipos(bool adminOPlataforma)
{
    QString filtro =
        u"B_ACTIVA <> 0 and (V_APLICABLE = "_s + querytext::quoted(u"A"_s) + u" or V_APLICABLE = "_s + querytext::quoted(u"R"_s) + u")"_s;
    if (!adminOPlataforma)
        filtro += u" and B_SOLO_ADMI_PLAT = 0"_s;
    return filtro;
}

QString TfRecogidasInc::FiltroTiposSesion(bool adminOPlataforma) const
{
    return FiltroTipos(adminOPlataforma);
}

QList<std::pair<QString, core::Variant>> TfRecogidasInc::ClaveRegistro() const
{
    const bool conRecogida = m_recogidas && m_recogidas->isActive();
    return {{u"V_COD_REC"_s, conRecogida ? m_recogidas->value(u"V_COD"_s) : core::Variant::null()}};
}

bool TfRecogidasInc::RegistroPropio() const
{
    return m_recogidas && m_recogidas->isActive() && m_recogidas->value(u"V_COD_AGE_ORI"_s).toString() == SesionActiva.CodAgencia;
}

QString TfRecogidasInc::TextoError(int codigo) const
{
    return TextoErrorIncidenciaRec(codigo);
}

bool TfRecogidasInc::requiere(const QString& tipo, const QString& campo) const
{
    const MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    return !tipo.isEmpty() && tipos.isActive() && tipos.lookup(u"V_COD"_s, {core::Variant(tipo)}, campo).toBool();
}

void TfRecogidasInc::FormShow()
{
    m_estadoPod = EstadoPod::SinTocar;
    TfIncBase::FormShow();
}

void TfRecogidasInc::MuestraFila()
{
    const MemTable* t = tabla();
    const core::Variant alta = t && TablaConFila(*t) ? t->value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    lbTipoAlta->setText(CaptionTipoAlta(alta, lbTipoAlta->text()));
}

void TfRecogidasInc::AplicaRequisitosTipo(const QString& tipo)
{
    const bool pod = requiere(tipo, u"B_REQ_POD_REC"_s);
    if (pod && m_pod && m_estadoPod == EstadoPod::SinTocar && Modo() == TModoDatos::moInsercion) {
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
        if (conPod())
            CancelaTabla(*m_pod);
        m_estadoPod = EstadoPod::SinTocar;
        edNomPOD->clear();
        edDNIPOD->clear();
    }
    const bool habilitados = pod && conPod();
    for (QWidget* w : {static_cast<QWidget*>(lbNomPOD), static_cast<QWidget*>(edNomPOD), static_cast<QWidget*>(lbDNIPOD),
                       static_cast<QWidget*>(edDNIPOD)})
        w->setEnabled(habilitados);
}

QList<std::pair<QString, core::Variant>> TfRecogidasInc::CamposPropios() const
{
    return {{u"B_LLAMADA_VERIFICADA"_s, false}};
}

RespuestaIncidencia TfRecogidasInc::EnviaIncidencia(const DatosIncidencia& d)
{
    Q_ASSERT(m_recogidas);
    const QString nomPod = conPod() ? edNomPOD->text() : QString();
    const QString dniPod = conPod() ? edDNIPOD->text() : QString();
    if (conPod() && recogidasIncEditando(*m_pod)) {
        m_pod->setValue(u"V_NOM"_s, nomPod);
        m_pod->setValue(u"V_DNI"_s, dniPod);
        m_pod->post();
    }
    RespuestaIncidencia r;
    core::Variant codTipo, desTipo, nomAgeAct;
    m_codErrorPod = m_codErrorEstPod = 0;
    m_actualizaPod = false;
    fClientDataModule->ServicioMantenimientos()->GrabaIncidenciaRecogida(
        m_recogidas->value(u"V_COD"_s).toString(), d.tipo, d.obs, d.hora, nomPod, dniPod, m_recogidas->value(u"V_COD_AGE_CARGO"_s).toString(),
        ResIncAbiertas(), d.concertada, r.codError, r.id, codTipo, desTipo, r.alta, r.resuelta, r.idActu, r.codTipoActu, r.desTipoActu,
        r.codAgeAct, nomAgeAct, m_codErrorPod, m_actualizaPod, m_codErrorEstPod, r.cierreAbiertas);
    return r;
}

void TfRecogidasInc::TrasFalloEnvio()
{
    if (conPod() && !recogidasIncEditando(*m_pod))
        m_pod->edit();
}

bool TfRecogidasInc::TrasRespuesta(const RespuestaIncidencia& r)
{
    if (m_actualizaPod && m_pod) {
        if (m_codErrorPod != 0) {
            recogidasIncInforma(TextoErrorPODRecogida(m_codErrorPod));
            m_pod->edit();
            return false;
        }
        m_pod->clearChanges();
        m_estadoPod = EstadoPod::SinTocar;
        if (m_codErrorEstPod != 0)
            recogidasIncInforma(TextoErrorEstadoRecogida(m_codErrorEstPod));
    } else if (conPod() && r.codError != 0 && r.codError != 7) {
        m_pod->edit();
    }
    return true;
}
