#include "framework/forms/TfActBase.h"

#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <utility>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kActBaseCamposTipo = {u"V_COD"_s, u"V_DES"_s};
const QStringList kActBaseCamposActuacion = {u"V_COD_TIPO_ACTU"_s, u"V_DES_TIPO_ACTU"_s};
// The branch's name follows by the action table's lookup (LV_NOM_AGE).
const QStringList kActBaseCamposAgencia = {u"V_COD"_s};
const QStringList kActBaseCamposAgenciaFila = {u"V_COD_AGE"_s};
const QString kActBaseTeclasDatos = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

MemTable& actBaseAbierta(MemTable& t)
{
    if (!t.isActive())
        t.open();
    return t;
}

} // namespace

TfActBase::TfActBase(EntidadActuacion entidad, QWidget* parent) : TfEdBase(parent), m_entidad(std::move(entidad))
{
    setObjectName(m_entidad.nombreObjeto);
    setWindowTitle(u"Edición de actuaciones"_s);
    // The rights follow the record shown.
    setPermisosPorRegistro(false);
    pnCodigo()->setVisible(false);
    m_rejilla = new QGridLayout(pnDatos());
    bebdCodAge = new widgets::ButtonEdit(pnDatos());
    bebdCodAge->setObjectName(u"bebdCodAge"_s);
    bebdCodAge->addButton(QIcon(), u"Buscar agencia"_s);
    cdbeNomAge = texto(u"cdbeNomAge"_s, true);
    lbCodAge = fila(m_entidad.tituloAgencia, bebdCodAge, cdbeNomAge);
    lbCodAge->setObjectName(u"lbCodAge"_s);
    bebdCodTipoActu = new widgets::ButtonEdit(pnDatos());
    bebdCodTipoActu->setObjectName(u"bebdCodTipoActu"_s);
    bebdCodTipoActu->addButton(QIcon(), u"Buscar tipo actuación"_s);
    cdbeDesTipoActu = texto(u"cdbeDesTipoActu"_s, true);
    fila(u"Tipo actuación"_s, bebdCodTipoActu, cdbeDesTipoActu);
    mdbObs = new widgets::Memo(pnDatos());
    mdbObs->setObjectName(u"mdbObs"_s);
    fila(u"Observaciones"_s, mdbObs);
    chbdbInclEmailCli = new widgets::CheckBox(u"Incluir en email"_s, pnDatos());
    chbdbInclEmailCli->setObjectName(u"chbdbInclEmailCli"_s);
    m_rejilla->addWidget(chbdbInclEmailCli, m_rejilla->rowCount(), 1);
    cdbdeFecHoraConcertada = fecha(u"cdbdeFecHoraConcertada"_s);
    lbFecHoraConcertada = fila(u"Fecha concertada"_s, cdbdeFecHoraConcertada);
    lbFecHoraConcertada->setObjectName(u"lbFecHoraConcertada"_s);
}

TfActBase::~TfActBase()
{
    // First: deleting the controls moves the focus, and the handler uses the members.
    disconnect(m_focoConexion);
    RestauraIncidencias();
}

QLabel* TfActBase::fila(const QString& titulo, QWidget* control, QWidget* segundo)
{
    const int n = m_rejilla->rowCount();
    auto* etiqueta = new QLabel(titulo, pnDatos());
    etiqueta->setBuddy(control);
    m_rejilla->addWidget(etiqueta, n, 0);
    m_rejilla->addWidget(control, n, 1);
    if (segundo)
        m_rejilla->addWidget(segundo, n, 2);
    return etiqueta;
}

widgets::TextEdit* TfActBase::texto(const QString& nombre, bool soloLectura)
{
    auto* e = new widgets::TextEdit(pnDatos());
    e->setObjectName(nombre);
    e->setReadOnly(soloLectura);
    return e;
}

widgets::DateEdit* TfActBase::fecha(const QString& nombre)
{
    auto* e = new widgets::DateEdit(pnDatos());
    e->setObjectName(nombre);
    return e;
}

void TfActBase::CompletaControles()
{
    chbdbLeida = new widgets::CheckBox(u"Leída"_s, pnDatos());
    chbdbLeida->setObjectName(u"chbdbLeida"_s);
    m_rejilla->addWidget(chbdbLeida, m_rejilla->rowCount(), 1);
    cdbdeFecHoraLeida = fecha(u"cdbdeFecHoraLeida"_s);
    fila(u"Fecha lectura"_s, cdbdeFecHoraLeida);
    bebdCodUsuLeida = texto(u"bebdCodUsuLeida"_s, true);
    cdbeNomUsuLeida = texto(u"cdbeNomUsuLeida"_s, true);
    fila(u"Leída por"_s, bebdCodUsuLeida, cdbeNomUsuLeida);
    cdbdeFecHoraAlta = fecha(u"cdbdeFecHoraAlta"_s);
    fila(u"Fecha alta"_s, cdbdeFecHoraAlta);
    bebdCodUsuAlta = texto(u"bebdCodUsuAlta"_s, true);
    cdbeNomUsuAlta = texto(u"cdbeNomUsuAlta"_s, true);
    lbTipoAlta = fila(QString(), bebdCodUsuAlta, cdbeNomUsuAlta);
    lbTipoAlta->setObjectName(u"lbTipoAlta"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{chbdbLeida, cdbdeFecHoraLeida, cdbdeFecHoraAlta})
        w->setEnabled(false);

    widgets::DataSource* ds = dsDADataSource();
    ds->bind(bebdCodAge, u"V_COD_AGE"_s);
    ds->bind(cdbeNomAge, u"LV_NOM_AGE"_s);
    ds->bind(bebdCodTipoActu, u"V_COD_TIPO_ACTU"_s);
    ds->bind(cdbeDesTipoActu, u"V_DES_TIPO_ACTU"_s);
    ds->bind(mdbObs, u"T_OBS"_s);
    ds->bind(chbdbInclEmailCli, u"B_INCL_EMAIL_CLI"_s);
    ds->bind(cdbdeFecHoraConcertada, u"D_FEC_HORA_CONCERTADA"_s);
    ds->bind(chbdbLeida, u"B_LEIDA"_s);
    ds->bind(cdbdeFecHoraLeida, u"D_FEC_HORA_LEIDA"_s);
    ds->bind(bebdCodUsuLeida, u"V_COD_USU_LEIDA"_s);
    ds->bind(cdbeNomUsuLeida, u"LV_NOM_USU_LEIDA"_s);
    ds->bind(cdbdeFecHoraAlta, u"D_FEC_HORA_ALTA"_s);
    ds->bind(bebdCodUsuAlta, u"CV_COD_ALTA"_s);
    ds->bind(cdbeNomUsuAlta, u"V_NOM_ALTA"_s);
    connect(bebdCodAge, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { bebdCodAgeExit(); }); });
    connect(bebdCodAge, &widgets::ButtonEdit::buttonClicked, this,
            [this] { EjecutaComando([this] { bebdCodAgePropertiesButtonClick(); }); });
    connect(bebdCodTipoActu, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { bebdCodTipoActuExit(); }); });
    connect(bebdCodTipoActu, &widgets::ButtonEdit::buttonClicked, this,
            [this] { EjecutaComando([this] { bebdCodTipoActuPropertiesButtonClick(); }); });
    connect(bebdCodUsuAlta, &QLineEdit::textChanged, this, [this] { MuestraTipoAlta(); });
    m_focoConexion = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == bebdCodTipoActu || now == bebdCodAge)
            setStrContenido(static_cast<QLineEdit*>(now)->text());
    });
}

// --- show and initialisation ---

void TfActBase::FormShow()
{
    TfEdBase::FormShow();
    MemTable* incidencias = TablaIncidencias();
    if (m_generarSinIncidencia && incidencias) {
        m_anadirIncidencia = true;
        m_incidenciasAparcadas = incidencias;
        m_scrollIncidencias = incidencias->afterScroll();
        incidencias->setAfterScroll({});
    }
    MuestraTipoAlta();
    for (const char* boton : {"bbtnBorrar", "bbtnCopiar"})
        if (QAction* a = botonBarra(QLatin1String(boton)))
            a->setVisible(false);
    if (m_generarSinIncidencia) {
        barBotones()->setVisible(false);
        barCambioRegistro()->setVisible(false);
    }
}

void TfActBase::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    const bool insertando = Modo() == TModoDatos::moInsercion;
    if (insertando && tabla()) {
        const QString actua = CampoRegistro(m_entidad.campoAgenciaActua);
        const QString agencia = actua != SesionActiva.CodAgencia && SesionActiva.TipoUsuario != u"3"
                                    ? actua
                                    : CampoRegistro(u"V_COD_AGE_CARGO"_s);
        ValidaCodigoCampos(actBaseAbierta(fcdmConsultas->tbConsAgencias), tabla(), {agencia}, u"V_COD"_s, FiltroAgencias(), true, kActBaseCamposAgencia,
                           kActBaseCamposAgenciaFila);
    }
    const bool admin = SesionActiva.TipoUsuario == u"3" && insertando;
    for (QWidget* w : std::initializer_list<QWidget*>{bebdCodAge, cdbeNomAge, lbCodAge})
        w->setEnabled(admin);
    if (bebdCodTipoActu->isVisible() && bebdCodTipoActu->isEnabled())
        bebdCodTipoActu->setFocus(Qt::OtherFocusReason);
}

void TfActBase::MuestraTipoAlta()
{
    static const QStringList tipos = {u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
    const MemTable* t = tabla();
    const core::Variant tipo = t && t->isActive() ? t->value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    lbTipoAlta->setText(tipo.isEmpty() ? QString() : tipos.value(tipo.toInt()));
}

// --- permissions ---

void TfActBase::CompruebaPermisos()
{
    TfEdBase::CompruebaPermisos();
    QAction* nuevo = botonBarra(u"bbtnNuevo"_s);
    QAction* segDir = botonBarra(u"bbtnAniadirSegDir"_s);
    if (nuevo)
        nuevo->setEnabled(false);
    bAcepta()->setEnabled(false);
    if (segDir)
        segDir->setEnabled(false);
    if (!TienePerfil())
        return;
    const bool escritura = DerechoPerfil() == u"LE";
    const QString agencia = SesionActiva.CodAgencia;
    if (nuevo)
        nuevo->setEnabled(escritura
                          && (agencia == CampoRegistro(u"V_COD_AGE_CARGO"_s) || agencia == CampoRegistro(m_entidad.campoAgenciaActua)
                              || SesionActiva.TipoUsuario == u"3"));
    const MemTable* t = tabla();
    const bool propia = t && t->isActive() && t->value(u"V_COD_AGE"_s).toString() == agencia;
    bAcepta()->setEnabled(escritura && (propia || Modo() == TModoDatos::moInsercion));
    if (segDir)
        segDir->setEnabled(bAcepta()->isEnabled());
}

// --- addressee and type ---

QString TfActBase::FiltroAgencias() const
{
    QStringList partes;
    for (const QString& campo : m_entidad.camposAgencias)
        partes.append(u"V_COD = "_s + querytext::quoted(CampoRegistro(campo)));
    return partes.join(u" OR "_s);
}

void TfActBase::bebdCodAgeExit()
{
    const QString codigo = bebdCodAge->text().trimmed().rightJustified(6, u'0');
    tabla()->setValue(u"V_COD_AGE"_s, codigo);
    if (bebdCodAge->text() == strContenido())
        return;
    ValidaCodigoCampos(actBaseAbierta(fcdmConsultas->tbConsAgencias), tabla(), {codigo}, u"V_COD"_s, FiltroAgencias(), true, kActBaseCamposAgencia,
                       kActBaseCamposAgenciaFila);
}

void TfActBase::bebdCodAgePropertiesButtonClick()
{
    if (SeleccionaRegistroCampos(FabricaFormularioLista(u"TfManConsAgencias"_s), tabla(), kActBaseCamposAgencia, kActBaseCamposAgenciaFila, NomMenu(),
                                 CaptionMenu(), u"V_NOM"_s, FiltroAgencias(), true))
        setStrContenido(bebdCodAge->text());
}

void TfActBase::bebdCodTipoActuExit()
{
    if (bebdCodTipoActu->text() == strContenido())
        return;
    ValidaCodigoCampos(actBaseAbierta(fcdmConsultas->tbConsTipoActu), tabla(), {bebdCodTipoActu->text()}, u"V_COD"_s, FiltroTiposActuacion(), true,
                       kActBaseCamposTipo, kActBaseCamposActuacion);
    AplicaTipoActuacion(false);
}

void TfActBase::bebdCodTipoActuPropertiesButtonClick()
{
    if (SeleccionaRegistroCampos(FabricaFormularioLista(u"TfManConsTipoActu"_s), tabla(), kActBaseCamposTipo, kActBaseCamposActuacion, NomMenu(),
                                 CaptionMenu(), u"V_DES"_s, FiltroTiposActuacion(), true))
        setStrContenido(bebdCodTipoActu->text());
    AplicaTipoActuacion(true);
}

// --- new address ---

void TfActBase::PasaDireccion(const QString& lado, const QList<QString*>& valores) const
{
    static const QStringList campos = {u"V_CP"_s, u"V_POB"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s};
    for (qsizetype i = 0; i < valores.size() && i < campos.size(); ++i)
        *valores[i] = CampoRegistro(campos[i] + lado);
}

bool TfActBase::AceptaDialogo(TfFormBase& dialogo)
{
    dialogo.setNomMenu(NomMenu());
    dialogo.setCaptionMenu(CaptionMenu());
    return dialogo.exec() == QDialog::Accepted;
}

bool TfActBase::DireccionEnAgencia(const QString& cp, const QString& pob, const QString& dir, const QString& num,
                                   const QString& campoAgencia, const QString& nombreLado)
{
    TfcdmConsultas& c = *fcdmConsultas;
    const DireccionResuelta r = ResuelveDireccion(cp, pob, dir, num, QString(), actBaseAbierta(c.tbConsPoblaCP),
                                                  actBaseAbierta(c.tbConsCallesCP), &actBaseAbierta(c.tbConsPaises));
    if (r.agencia == CampoRegistro(campoAgencia))
        return true;
    MuestraMensaje(rsgError,
                   u"No es posible grabar la actuación porque la agencia de %1 es distinta, debe generar un recanalizado"_s.arg(nombreLado),
                   MB_ICONERROR, MB_OK);
    return false;
}

// --- saving ---

QString TfActBase::FijaObservaciones()
{
    MemTable* t = tabla();
    // The remarks typed but not yet left.
    mdbObs->commitTyped();
    if (t->state() != MemTable::State::Browse)
        t->post();
    QString obs = t->value(u"T_OBS"_s).toString();
    obs.replace(u'\n', u' ').replace(u'\r', u' ');
    t->edit();
    t->setValue(u"T_OBS"_s, obs);
    t->post();
    return obs;
}

// --- closing ---

void TfActBase::done(int result)
{
    TfEdBase::done(result);
    if (!isVisible())
        RestauraIncidencias();
}

void TfActBase::RestauraIncidencias()
{
    MemTable* incidencias = std::exchange(m_incidenciasAparcadas, nullptr);
    if (!incidencias)
        return;
    incidencias->setAfterScroll(m_scrollIncidencias);
    if (m_scrollIncidencias && incidencias->isActive())
        m_scrollIncidencias(*incidencias);
}

void TfActBase::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    for (QWidget* w : pnDatos()->findChildren<QWidget*>())
        setAyudaTeclado(w, kActBaseTeclasDatos);
    setAyudaTeclado(bebdCodAge, u"[F3] Buscar agencia, "_s + kActBaseTeclasDatos);
    setAyudaTeclado(bebdCodTipoActu, u"[F3] Buscar tipo actuación, "_s + kActBaseTeclasDatos);
    setAyudaTeclado(chbdbInclEmailCli, u"[Espacio] Marcar/Desmarcar, "_s + kActBaseTeclasDatos);
}
