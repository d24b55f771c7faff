#include "shipments/form/TfEnviosAct.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "framework/forms/DireccionesEnvio.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "shipments/routines/TextosErrorEnvio.h"
#include "shipments/form/TfEdNuevaDireccionDestino.h"
#include "shipments/form/TfEdNuevoHorarioConcertado.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/form/PaginaEstados.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList kActCamposTipo = {u"V_COD"_s, u"V_DES"_s};
const QStringList kActCamposActuacion = {u"V_COD_TIPO_ACTU"_s, u"V_DES_TIPO_ACTU"_s};
// The agency's name follows by the action table's lookup (LV_NOM_AGE).
const QStringList kActCamposAgencia = {u"V_COD"_s};
const QStringList kActCamposAgenciaFila = {u"V_COD_AGE"_s};
const QString kActTeclasDatos = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

MemTable& envioAct()
{
    return fcdmMantenimientos->tbEnvios;
}

QString campoEnvioAct(const QString& campo)
{
    return envioAct().value(campo).toString();
}

MemTable& abiertaAct(MemTable& t)
{
    if (!t.isActive())
        t.open();
    return t;
}

} // namespace

TfEnviosAct::TfEnviosAct(QWidget* parent) : TfEdBase(parent)
{
    setObjectName(u"fEnviosAct"_s);
    setWindowTitle(u"Edición de actuaciones"_s);
    pnCodigo()->setVisible(false);
    auto* layout = new QGridLayout(pnDatos());
    const auto fila = [this, layout](const QString& titulo, QWidget* control, QWidget* segundo = nullptr) {
        const int n = layout->rowCount();
        auto* etiqueta = new QLabel(titulo, pnDatos());
        etiqueta->setBuddy(control);
        layout->addWidget(etiqueta, n, 0);
        layout->addWidget(control, n, 1);
        if (segundo)
            layout->addWidget(segundo, n, 2);
        return etiqueta;
    };
    const auto texto = [this](const QString& nombre, bool soloLectura) {
        auto* e = new widgets::TextEdit(pnDatos());
        e->setObjectName(nombre);
        e->setReadOnly(soloLectura);
        return e;
    };
    const auto fecha = [this](const QString& nombre) {
        auto* e = new widgets::DateEdit(pnDatos());
        e->setObjectName(nombre);
        return e;
    };
    bebdCodAge = new widgets::ButtonEdit(pnDatos());
    bebdCodAge->setObjectName(u"bebdCodAge"_s);
    bebdCodAge->addButton(QIcon(), u"Buscar agencia"_s);
    cdbeNomAge = texto(u"cdbeNomAge"_s, true);
    lbCodAge = fila(u"Agencia"_s, bebdCodAge, cdbeNomAge);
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
    layout->addWidget(chbdbInclEmailCli, layout->rowCount(), 1);
    cdbdeFecHoraConcertada = fecha(u"cdbdeFecHoraConcertada"_s);
    lbFecHoraConcertada = fila(u"Fecha concertada"_s, cdbdeFecHoraConcertada);
    lbFecHoraConcertada->setObjectName(u"lbFecHoraConcertada"_s);
    chbdbLeida = new widgets::CheckBox(u"Leída"_s, pnDatos());
    chbdbLeida->setObjectName(u"chbdbLeida"_s);
    layout->addWidget(chbdbLeida, layout->rowCount(), 1);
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
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == bebdCodTipoActu || now == bebdCodAge)
            setStrContenido(static_cast<QLineEdit*>(now)->text());
    });
    fEnviosAct = this;
}

TfEnviosAct::~TfEnviosAct()
{
    RestauraIncidencias();
    if (fEnviosAct == this)
        fEnviosAct = nullptr;
}

// --- show and initialisation ---

void TfEnviosAct::FormShow()
{
    TfEdBase::FormShow();
    m_estadosEntregado.clear();
    for (const QString& nombre : {u"EstEntregado"_s, u"EstEntrRep"_s, u"EstEntrRepPar"_s}) {
        const core::Variant v = datamodule::generalVariable(abiertaAct(fcdmConsultas->tbConsVarGen), nombre);
        m_estadosEntregado.append(v.isUnassigned() ? QString() : v.toString());
    }
    if (m_generarSinIncidencia) {
        m_anadirIncidencia = true;
        MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
        m_scrollIncidencias = incidencias.afterScroll();
        m_scrollAparcado = true;
        incidencias.setAfterScroll({});
    }
    MuestraTipoAlta();
    for (const char* boton : {"bbtnBorrar", "bbtnCopiar", "bbtnAniadirSegDir"})
        if (QAction* a = botonBarra(QLatin1String(boton)))
            a->setVisible(false);
    if (m_generarSinIncidencia) {
        barBotones()->setVisible(false);
        barCambioRegistro()->setVisible(false);
    }
}

void TfEnviosAct::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    const bool insertando = Modo() == TModoDatos::moInsercion;
    if (insertando && tabla()) {
        const QString destino = campoEnvioAct(u"V_COD_AGE_DES"_s);
        const QString agencia = destino != SesionActiva.CodAgencia && SesionActiva.TipoUsuario != u"3"
                                    ? destino
                                    : campoEnvioAct(u"V_COD_AGE_CARGO"_s);
        ValidaCodigoCampos(abiertaAct(fcdmConsultas->tbConsAgencias), tabla(), {agencia}, u"V_COD"_s, FiltroAgencias(), true,
                           kActCamposAgencia, kActCamposAgenciaFila);
    }
    const bool admin = SesionActiva.TipoUsuario == u"3" && insertando;
    for (QWidget* w : std::initializer_list<QWidget*>{bebdCodAge, cdbeNomAge, lbCodAge})
        w->setEnabled(admin);
    if (bebdCodTipoActu->isVisible() && bebdCodTipoActu->isEnabled())
        bebdCodTipoActu->setFocus(Qt::OtherFocusReason);
}

void TfEnviosAct::MuestraTipoAlta()
{
    static const QStringList tipos = {u"Repartidor"_s, u"Departamento"_s, u"Cliente"_s, u"Usuario"_s};
    const MemTable* t = tabla();
    const core::Variant tipo = t && t->isActive() ? t->value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    lbTipoAlta->setText(tipo.isEmpty() ? QString() : tipos.value(tipo.toInt()));
}

// --- permissions ---

void TfEnviosAct::CompruebaPermisos()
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
                          && (agencia == campoEnvioAct(u"V_COD_AGE_CARGO"_s) || agencia == campoEnvioAct(u"V_COD_AGE_DES"_s)
                              || SesionActiva.TipoUsuario == u"3"));
    const MemTable* t = tabla();
    const bool propia = t && t->isActive() && t->value(u"V_COD_AGE"_s).toString() == agencia;
    bAcepta()->setEnabled(escritura && (propia || Modo() == TModoDatos::moInsercion));
    if (segDir)
        segDir->setEnabled(bAcepta()->isEnabled());
}

bool TfEnviosAct::NuevoRegistro()
{
    const bool r = TfEdBase::NuevoRegistro();
    CompruebaPermisos();
    return r;
}

bool TfEnviosAct::PrimerRegistro()
{
    const bool r = TfEdBase::PrimerRegistro();
    CompruebaPermisos();
    return r;
}

bool TfEnviosAct::RegistroAnterior()
{
    const bool r = TfEdBase::RegistroAnterior();
    CompruebaPermisos();
    return r;
}

bool TfEnviosAct::RegistroSiguiente()
{
    const bool r = TfEdBase::RegistroSiguiente();
    CompruebaPermisos();
    return r;
}

bool TfEnviosAct::UltimoRegistro()
{
    const bool r = TfEdBase::UltimoRegistro();
    CompruebaPermisos();
    return r;
}

// --- agency and type ---

QString TfEnviosAct::FiltroAgencias() const
{
    QStringList partes;
    for (const QString& campo : {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_COD_AGE_DES"_s})
        partes.append(u"V_COD = "_s + querytext::quoted(campoEnvioAct(campo)));
    return partes.join(u" OR "_s);
}

void TfEnviosAct::bebdCodAgeExit()
{
    const QString codigo = bebdCodAge->text().trimmed().rightJustified(6, u'0');
    tabla()->setValue(u"V_COD_AGE"_s, codigo);
    if (bebdCodAge->text() == strContenido())
        return;
    ValidaCodigoCampos(abiertaAct(fcdmConsultas->tbConsAgencias), tabla(), {codigo}, u"V_COD"_s, FiltroAgencias(), true, kActCamposAgencia,
                       kActCamposAgenciaFila);
}

void TfEnviosAct::bebdCodAgePropertiesButtonClick()
{
    if (SeleccionaRegistroCampos(FabricaFormularioLista(u"TfManConsAgencias"_s), tabla(), kActCamposAgencia, kActCamposAgenciaFila,
                                 NomMenu(), CaptionMenu(), u"V_NOM"_s, FiltroAgencias(), true))
        setStrContenido(bebdCodAge->text());
}

QString TfEnviosAct::FiltroTiposActuacion()
{
    const QString agencia = SesionActiva.CodAgencia;
    const auto q = [](const QString& v) { return querytext::quoted(v); };
    QString restriccion;
    if (SesionActiva.TipoUsuario != u"3" && agencia != campoEnvioAct(u"V_COD_AGE_CARGO"_s)) {
        if (agencia == campoEnvioAct(u"V_COD_AGE_DES"_s)) {
            restriccion = u" and (V_PERM_MET_ACTU = "_s + q(u"A"_s) + u" or V_PERM_MET_ACTU = "_s + q(u"D"_s) + u")"_s;
            if (m_generarSinIncidencia)
                restriccion += u" and (B_PERMITIDO_AGE_DES_ORI = "_s + q(u"True"_s) + u")"_s;
        } else if (agencia == campoEnvioAct(u"V_COD_AGE_ORI"_s)) {
            restriccion = u" and (V_PERM_MET_ACTU = "_s + q(u"A"_s) + u" or V_PERM_MET_ACTU = "_s + q(u"O"_s) + u")"_s;
        }
    }
    if (!m_generarSinIncidencia)
        restriccion += u" and B_CAMBIA_EST_INC = 0"_s;
    else if (!fcdmMantenimientos->tbEnvEstados.isActive() && fEnvios)
        fEnvios->Estados().CargaEstadosEnvio();
    return u"B_ACTIVA <> 0 and (V_APLICABLE = "_s + q(u"A"_s) + u" or V_APLICABLE = "_s + q(u"E"_s) + u") and B_SEL_MANUAL = 'True' "_s
           + restriccion;
}

void TfEnviosAct::bebdCodTipoActuExit()
{
    if (bebdCodTipoActu->text() == strContenido())
        return;
    ValidaCodigoCampos(abiertaAct(fcdmConsultas->tbConsTipoActu), tabla(), {bebdCodTipoActu->text()}, u"V_COD"_s, FiltroTiposActuacion(),
                       true, kActCamposTipo, kActCamposActuacion);
    AplicaTipoActuacion(false);
}

void TfEnviosAct::bebdCodTipoActuPropertiesButtonClick()
{
    if (SeleccionaRegistroCampos(FabricaFormularioLista(u"TfManConsTipoActu"_s), tabla(), kActCamposTipo, kActCamposActuacion, NomMenu(),
                                 CaptionMenu(), u"V_DES"_s, FiltroTiposActuacion(), true))
        setStrContenido(bebdCodTipoActu->text());
    AplicaTipoActuacion(true);
}

void TfEnviosAct::ProponeSiguienteDiaHabil()
{
    core::DateTime dia;
    fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
    fClientDataModule->ServicioConsultas()->DevuelveSiguienteDiaHabil(
        core::DateTime::now(), campoEnvioAct(u"V_COD_AGE_DES"_s), campoEnvioAct(u"V_POB_DES"_s), campoEnvioAct(u"V_CP_DES"_s),
        campoEnvioAct(u"V_COD_PRO_DES"_s), false, dia);
    tabla()->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::DateTime::fromDate(dia.date()));
}

void TfEnviosAct::AplicaTipoActuacion(bool porLista)
{
    MemTable& tipos = fcdmConsultas->tbConsTipoActu;
    const QString codigo = tabla()->value(u"V_COD_TIPO_ACTU"_s).toString();
    const bool hay = !codigo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(codigo));
    const auto fecha = [this](bool habilitada) {
        lbFecHoraConcertada->setEnabled(habilitada);
        cdbdeFecHoraConcertada->setEnabled(habilitada);
    };
    if (hay && tipos.value(u"B_REQ_FECHA_DIA_SIGUIENTE"_s).toBool()) {
        ProponeSiguienteDiaHabil();
        fecha(false);
    } else if (!hay || tipos.value(u"V_DATOS_REQ_ENV"_s).toString() != u"F") {
        fecha(false);
        tabla()->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::Variant::null());
    } else if (porLista) {
        ProponeSiguienteDiaHabil();
        fecha(true);
    }
    if (cdbeDesTipoActu->isVisible() && cdbeDesTipoActu->isEnabled())
        cdbeDesTipoActu->setFocus(Qt::OtherFocusReason);
}

// --- accepting ---

bool TfEnviosAct::FormCloseQuery(bool aceptar)
{
    if (!aceptar || !bAcepta()->isEnabled())
        return TfEdBase::FormCloseQuery(aceptar);
    m_nuevaDireccion = false;
    m_nuevoHorario = false;
    MemTable& tipos = abiertaAct(fcdmConsultas->tbConsTipoActu);
    const QString codigo = tabla()->value(u"V_COD_TIPO_ACTU"_s).toString();
    const QString datos = tipos.locate(u"V_COD"_s, core::Variant(codigo)) ? tipos.value(u"V_DATOS_REQ_ENV"_s).toString() : QString();
    if (datos == u"D" && !PideNuevaDireccion())
        return false;
    if (datos == u"H" && !PideNuevoHorario())
        return false;
    return TfEdBase::FormCloseQuery(true);
}

bool TfEnviosAct::PideNuevaDireccion()
{
    auto dialogo = std::unique_ptr<TfEdNuevaDireccionDestino>(TfFormBase::Nuevo<TfEdNuevaDireccionDestino>(this));
    dialogo->setNomMenu(NomMenu());
    dialogo->setCaptionMenu(CaptionMenu());
    dialogo->CPDes = campoEnvioAct(u"V_CP_DES"_s);
    dialogo->PobDes = campoEnvioAct(u"V_POB_DES"_s);
    dialogo->DirDes = campoEnvioAct(u"V_DIR_DES"_s);
    dialogo->TipoViaDes = campoEnvioAct(u"V_TIPO_VIA_DES"_s);
    dialogo->NumDes = campoEnvioAct(u"V_NUM_DES"_s);
    dialogo->PisoDes = campoEnvioAct(u"V_PISO_DES"_s);
    dialogo->PersonaContactoDes = campoEnvioAct(u"V_PERS_CONTACTO"_s);
    dialogo->TelefonoDes = campoEnvioAct(u"V_TLF_DES"_s);
    dialogo->PUDO = envioAct().value(u"F_REEMBOLSO"_s).toDouble() <= 0;
    dialogo->DestinatarioPUDO.clear();
    const QString nombre = campoEnvioAct(u"V_NOM_DES"_s);
    if (dialogo->exec() != QDialog::Accepted)
        return false;
    TfcdmConsultas& c = *fcdmConsultas;
    if (fEnvios)
        fEnvios->Direcciones().PreparaCallejero();
    const DireccionResuelta r =
        ResuelveDireccion(dialogo->CPDes, dialogo->PobDes, dialogo->DirDes, dialogo->NumDes, QString(), abiertaAct(c.tbConsPoblaCP),
                          abiertaAct(c.tbConsCallesCP), &abiertaAct(c.tbConsPaises));
    if (r.agencia != campoEnvioAct(u"V_COD_AGE_DES"_s)) {
        MuestraMensaje(rsgError,
                       u"No es posible grabar la actuación porque la agencia de destino es distinta, debe generar un recanalizado"_s,
                       MB_ICONERROR, MB_OK);
        return false;
    }
    m_cp = dialogo->CPDes;
    m_pob = dialogo->PobDes;
    m_dir = dialogo->DirDes;
    m_tipoVia = dialogo->TipoViaDes;
    m_num = dialogo->NumDes;
    m_piso = dialogo->PisoDes;
    m_telefono = dialogo->TelefonoDes;
    m_contacto = dialogo->PersonaContactoDes;
    m_destinatarioPUDO = dialogo->DestinatarioPUDO;
    m_nomDes = nombre;
    if (!m_destinatarioPUDO.isEmpty()) {
        m_contacto = nombre;
        m_nomDes = m_destinatarioPUDO;
    }
    m_nuevaDireccion = true;
    return true;
}

bool TfEnviosAct::PideNuevoHorario()
{
    auto dialogo = std::unique_ptr<TfEdNuevoHorarioConcertado>(TfFormBase::Nuevo<TfEdNuevoHorarioConcertado>(this));
    dialogo->setNomMenu(NomMenu());
    dialogo->setCaptionMenu(CaptionMenu());
    if (dialogo->exec() != QDialog::Accepted)
        return false;
    m_horaIni = dialogo->HoraInicio();
    m_horaFin = dialogo->HoraFin();
    m_nuevoHorario = true;
    return true;
}

// --- saving ---

bool TfEnviosAct::CambiaEstadoIncidencia()
{
    MemTable& relacion = fcdmConsultas->tbConsVarGenTipoActuTipoInci;
    if (relacion.isActive())
        relacion.close();
    relacion.open();
    const core::Variant tipo = tabla()->value(u"V_COD_TIPO_ACTU"_s);
    return !relacion.locate(u"V_COD_TIPO_ACTU"_s, tipo) || relacion.value(u"B_CAMBIA_EST_INC"_s).toBool();
}

bool TfEnviosAct::GrabaRegistro()
{
    if (Modo() != TModoDatos::moInsercion)
        return true;
    MemTable* t = tabla();
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    const bool cambiaEstado = CambiaEstadoIncidencia();
    const QString estado = estados.isActive() && !estados.isEmpty() ? estados.value(u"V_COD_TIPO_EST"_s).toString() : QString();
    if (cambiaEstado && !estado.isEmpty() && m_estadosEntregado.contains(estado)
        && MuestraMensaje(rsgConfirmacion, u"Se cambiará el estado a incidencia ¿Desea continuar?"_s, MB_ICONQUESTION, MB_YESNO)
               != IDYES) {
        // Nothing reaches the server: the appended row goes as a cancelled insertion.
        t->cancel();
        return true;
    }
    // The remarks typed but not yet left.
    mdbObs->commitTyped();
    if (t->state() != MemTable::State::Browse)
        t->post();
    QString obs = t->value(u"T_OBS"_s).toString();
    obs.replace(u'\n', u' ').replace(u'\r', u' ');
    t->edit();
    t->setValue(u"T_OBS"_s, obs);
    t->post();

    const core::Variant idIncidencia =
        m_generarSinIncidencia ? core::Variant::null() : core::Variant(incidencias.value(u"I_ID"_s).toString());
    const core::Variant concertada = t->value(u"D_FEC_HORA_CONCERTADA"_s);
    int codigo = 0;
    core::Variant vId, vCodTipoActu, vDesTipoActu, vCodAgeAct, vNomAgeAct, vFecHoraAlta, vIdInc, vCodTipoInc, vDesTipoInc, vIdSegDir;
    bool resuelta = false;
    int codigoSegDir = 0;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GrabaActuacionEnvio(
        campoEnvioAct(u"V_COD_AGE_CARGO"_s), campoEnvioAct(u"V_COD_AGE_ORI"_s), campoEnvioAct(u"V_ALBARAN"_s), idIncidencia, m_anadirIncidencia,
        t->value(u"V_COD_AGE"_s).toString(), t->value(u"V_COD_TIPO_ACTU"_s).toString(), t->value(u"V_DES_TIPO_ACTU"_s).toString(), obs,
        t->value(u"B_INCL_EMAIL_CLI"_s).toBool(), m_generarSinIncidencia, false, core::Variant(), core::Variant(), core::Variant(),
        core::Variant(), core::Variant(), m_nuevaDireccion, m_nuevoHorario, m_nuevaDireccion ? m_cp : QString(),
        m_nuevaDireccion ? m_pob : QString(), m_nuevaDireccion ? m_dir : QString(), m_nuevaDireccion ? m_tipoVia : QString(),
        m_nuevaDireccion ? m_num : QString(), m_nuevaDireccion ? m_piso : QString(), m_nuevaDireccion ? m_nomDes : QString(),
        m_nuevaDireccion ? m_telefono : QString(), m_nuevaDireccion ? m_contacto : QString(),
        m_nuevoHorario ? m_horaIni : core::Variant(), m_nuevoHorario ? m_horaFin : core::Variant(),
        concertada.isEmpty() ? core::DateTime() : concertada.toDateTime(), codigo, vId, vCodTipoActu, vDesTipoActu, vCodAgeAct,
        vNomAgeAct, vFecHoraAlta, vIdInc, vCodTipoInc, vDesTipoInc, resuelta, codigoSegDir, vIdSegDir);

    if (m_generarSinIncidencia && m_anadirIncidencia && (codigo == 0 || codigo == 5)) {
        m_anadirIncidencia = false;
        QStringList campos = {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s, u"I_ID"_s, u"V_COD_TIPO_INC"_s,
                              u"D_FEC_HORA_ALTA"_s};
        QList<core::Variant> valores = {envioAct().value(u"V_COD_AGE_CARGO"_s), envioAct().value(u"V_COD_AGE_ORI"_s),
                                        envioAct().value(u"V_ALBARAN"_s), vIdInc, vCodTipoInc, vFecHoraAlta};
        if (resuelta) {
            campos += {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s};
            valores += {true, SesionActiva.CodUsuario, vFecHoraAlta};
        }
        AnadeSinRegistrar(incidencias, campos, valores);
        EscribeSinRegistrar(incidencias, {u"T_OBS"_s}, {incidencias.value(u"LV_DES_TIPO_INC"_s)});
        incidencias.clearChanges();
        if (cambiaEstado && estados.isActive())
            RefrescaTabla(estados);
    }
    if (codigo != 0) {
        MuestraMensaje(rsgInformacion, TextoErrorActuacion(codigo), MB_ICONINFORMATION, MB_OK);
        t->edit();
        return false;
    }
    EscribeSinRegistrar(*t, {u"I_ID_ENV_INC"_s, u"I_ID"_s, u"D_FEC_HORA_ALTA"_s}, {vIdInc, vId, vFecHoraAlta});
    t->clearChanges();
    if (m_nuevaDireccion || m_nuevoHorario) {
        QStringList campos;
        QList<core::Variant> valores;
        if (m_nuevaDireccion) {
            for (const QString& c : {u"V_CP_DES"_s, u"V_POB_DES"_s, u"V_DIR_DES"_s, u"V_TIPO_VIA_DES"_s, u"V_NUM_DES"_s, u"V_PISO_DES"_s}) {
                campos.append(c + u"_ORIGINAL"_s);
                valores.append(envioAct().value(c));
            }
            campos += {u"V_CP_DES"_s, u"V_POB_DES"_s, u"V_DIR_DES"_s, u"V_TIPO_VIA_DES"_s, u"V_NUM_DES"_s, u"V_PISO_DES"_s, u"V_TLF_DES"_s,
                       u"V_PERS_CONTACTO"_s};
            valores += {m_cp, m_pob, m_dir, m_tipoVia, m_num, m_piso, m_telefono, m_contacto};
            if (!m_destinatarioPUDO.isEmpty()) {
                campos.append(u"V_NOM_DES"_s);
                valores.append(m_destinatarioPUDO);
            }
        }
        if (m_nuevoHorario) {
            const auto hora = [](const core::Variant& v) {
                const QTime t = v.toDateTime().time();
                return core::Variant(core::DateTime::fromQDateTime(QDateTime(QDate(1900, 1, 1), QTime(t.hour(), t.minute()))));
            };
            campos += {u"SD_HORA_ENV_INI_ORIGINAL"_s, u"SD_HORA_ENV_FIN_ORIGINAL"_s, u"SD_HORA_ENV_INI"_s, u"SD_HORA_ENV_FIN"_s};
            valores += {envioAct().value(u"SD_HORA_ENV_INI"_s), envioAct().value(u"SD_HORA_ENV_FIN"_s), hora(m_horaIni), hora(m_horaFin)};
        }
        EscribeSinRegistrar(envioAct(), campos, valores);
    }
    return true;
}

// --- closing ---

void TfEnviosAct::done(int result)
{
    TfEdBase::done(result);
    if (!isVisible())
        RestauraIncidencias();
}

void TfEnviosAct::RestauraIncidencias()
{
    if (!m_scrollAparcado)
        return;
    m_scrollAparcado = false;
    MemTable& incidencias = fcdmMantenimientos->tbEnvIncidencias;
    incidencias.setAfterScroll(m_scrollIncidencias);
    if (m_scrollIncidencias && incidencias.isActive())
        m_scrollIncidencias(incidencias);
}

void TfEnviosAct::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    for (QWidget* w : pnDatos()->findChildren<QWidget*>())
        setAyudaTeclado(w, kActTeclasDatos);
    setAyudaTeclado(bebdCodAge, u"[F3] Buscar agencia, "_s + kActTeclasDatos);
    setAyudaTeclado(bebdCodTipoActu, u"[F3] Buscar tipo actuación, "_s + kActTeclasDatos);
    setAyudaTeclado(chbdbInclEmailCli, u"[Espacio] Marcar/Desmarcar, "_s + kActTeclasDatos);
}
