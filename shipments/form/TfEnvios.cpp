#include "shipments/form/TfEnvios.h"

#include "shipments/form/RejillasEnvios.h"

#include "data/DataModuleHandlers.h"
#include "data/TfClientDataModule.h"
#include "data/QueryFragment.h"
#include "data/ManejaTeclado.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/base/gorbFormularios.h"
#include "framework/base/gorbSistema.h"
#include "framework/base/gorbvisual.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/AvisosEnvio.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesEnvio.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/appDirecciones.h"
#include "framework/forms/appPerfiles.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "shipments/form/AccionesEnvio.h"
#include "shipments/form/BultosEnvio.h"
#include "shipments/form/EdicionEnvio.h"
#include "shipments/form/AyudasTecladoEnvios.h"
#include "shipments/form/CamposEnvio.h"
#include "framework/forms/CargadorPestanas.h"
#include "shipments/form/PaginaCargos.h"
#include "shipments/form/PaginaPOD.h"
#include "shipments/form/PaginaGarantias.h"
#include "shipments/form/PaginaIntervencionesAC.h"
#include "shipments/form/PaginaPartesCobertura.h"
#include "shipments/form/PaginaSolicitudAC.h"
#include "shipments/form/PaginaEstados.h"
#include "shipments/form/PaginaMensajes.h"
#include "shipments/form/PaginaTrazRep.h"
#include "shipments/form/PaginaTrazabilidad.h"
#include "shipments/form/PaginaImputaciones.h"
#include "shipments/form/PaginaOtrosDatos.h"
#include "shipments/form/PaginaSeguimiento.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/PaginaIncActuaciones.h"
#include "shipments/form/DescripcionesEnvio.h"
#include "shipments/form/PaginaDocumentos.h"
#include "shipments/form/ImpresionesEnvio.h"
#include "shipments/form/IndicadoresEnvio.h"
#include "shipments/form/ClaveEnvio.h"
#include "shipments/form/DevolucionesEnvio.h"
#include "shipments/form/OtrosComandosEnvio.h"
#include "shipments/form/PaginaLiquidacion.h"
#include "shipments/form/GrabacionEnvio.h"
#include "shipments/form/CargasPestanasEnvio.h"
#include "shipments/form/PreparacionEnvio.h"
#include "shipments/form/PreparacionEnvioRecogida.h"
#include "shipments/form/ReglasComandosEnvio.h"
#include "shipments/form/ComandosGrabarEnvio.h"
#include "shipments/form/SerieDestinos.h"
#include "shipments/form/MantenimientosEnvio.h"
#include "shipments/form/TfEnviosBultosEd.h"

#include <QtCore/QSet>
#include <QtCore/QRegularExpression>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The editors of the extra destination that EnlazaControlesDestinos binds to dsEnvDestinos, each to
// the field of its design.
const QStringList controlesDestinos{
    u"bebdNomDesDestinos"_s,     u"cdbeTlfDesDestinos"_s,     u"bebdCPDesDestinos"_s,      u"bebdPobDesDestinos"_s,
    u"bebdDirDesDestinos"_s,     u"cdbeTipoViaDesDestinos"_s, u"cdbeNumDesDestinos"_s,     u"cdbePisoDesDestinos"_s,
    u"bebdCodAgeDesDestinos"_s,  u"bebdCodPaisDestinos"_s,    u"mdbObsDestinos"_s,         u"bebdCodTipoServDestinos"_s,
    u"cdbeRefDestinos"_s,        u"cdbePaqDestinos"_s,        u"cedbPesoOriDestinos"_s,    u"cedbReembolsoDestinos"_s,
    u"chbdbAcuseDestinos"_s,     u"chbdbRetornoDestinos"_s,   u"chbdbSabadoDestinos"_s,    u"cdbeCampo1Destinos"_s,
    u"cdbeCampo2Destinos"_s,     u"cdbeCampo3Destinos"_s,     u"mdbCampo4Destinos"_s,      u"bebdCodSalRutaDestinos"_s,
    u"icbdbFranjaHorariaDestinos"_s};

// The toolbars of the tab sheets: button name and caption; "-" starts a separator named so.
using Botones = QList<std::pair<QString, QString>>;

const Botones botonesEnvio{
    {u"tbtnNuevoEnvio"_s, u"Nuevo"_s},
    {u"tbtnEditarEnvio"_s, u"Editar"_s},
    {u"tbtnBorrarEnvio"_s, u"Borrar"_s},
    {u"tbtnGrabarEnvio"_s, u"Grabar"_s},
    {u"tbtnGrabarImprEnvio"_s, u"Grabar e imprimir etiqueta"_s},
    {u"tbtnCancelarEnvio"_s, u"Cancelar"_s},
    {u"tbtnRefrescarEnvio"_s, u"Refrescar"_s},
    {u"-tbtnSepImprimir"_s, {}},
    {u"tbtnImprEtiqueta"_s, u"Imprimir etiqueta"_s},
    {u"tbtnImprEtiquetaA4"_s, u"Imprimir etiqueta A4"_s},
    {u"tbtnImprJust"_s, u"Imprimir justificante"_s},
    {u"tbtnDetalleBultos"_s, u"Detalle de bultos"_s},
    {u"tbtnBultosEd"_s, u"Consolidar bultos"_s},
    {u"tbtnVerEnvioAsoc"_s, u"Ver envío asociado"_s},
    {u"tbtnModifDest"_s, u"Modificaciones del envío"_s},
    {u"tbtnGenEtiqDev"_s, u"Generar etiqueta devolución"_s},
    {u"tbtnGenRec"_s, u"Generar recogida de devolución"_s},
    {u"tbtnIrMantAlb"_s, u"Ir al mantenimiento de albaranes"_s},
    {u"tbtnIrMantAux"_s, u"Ir al mantenimiento de auxiliares"_s},
    {u"-tbtnSepVerMapaDes"_s, {}},
    {u"tbtnVerMapaDes"_s, u"Ver destinatario en el mapa"_s},
    {u"-tbtnSepAvisos"_s, {}},
    {u"tbtnAvisosRem"_s, u"Avisos al remitente"_s},
    {u"tbtnAvisosDes"_s, u"Avisos al destinatario"_s},
};

// A grid of a tab sheet: its table (component name) and columns ("FIELD:Caption", ";"-joined;
// empty: every field of the table).
struct RejillaEnvios {
    const char* pestana;
    const char* rejilla;
    const char* tabla;
    const char* columnas;
};

// The notice buttons' pictures: 27 and 29 a notice is set (sender, recipient), 28 and 30 none.
QIcon IconoAvisos(int imagen)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const bool activo = imagen == 27 || imagen == 29;
    const QColor color = activo ? QColor(0xE0, 0x8A, 0x00) : QColor(0x9A, 0x9A, 0x9A);
    pintor.setPen(QPen(color.darker(130), 1));
    pintor.setBrush(activo ? color : Qt::NoBrush);
    QPainterPath campana;
    campana.moveTo(3, 12);
    campana.cubicTo(4, 10, 4, 3, 8, 3);
    campana.cubicTo(12, 3, 12, 10, 13, 12);
    campana.closeSubpath();
    pintor.drawPath(campana);
    pintor.drawEllipse(QPointF(8, 13.5), 1.5, 1.5);
    return QIcon(p);
}

// A caption bar drawn as the system's titles are.
widgets::PaintBox* cajaTitulo(QWidget* padre, const QString& nombre, const QString& titulo)
{
    return PaginaFormulario::CajaTitulo(padre, nombre, titulo);
}


// The value of a lookup table's row by V_COD; none when the table is closed or lacks the field.
core::Variant buscaValor(const MemTable& tabla, const QString& codigo, const QString& campo)
{
    if (!tabla.isActive() || !tabla.hasField(campo) || !tabla.hasField(u"V_COD"_s))
        return {};
    return tabla.lookup(u"V_COD"_s, {core::Variant(codigo)}, campo);
}

// The address blocks' edits, rows and rules on the shipment form.
DireccionesEnvio::Context contextoDirecciones(TfEnvios& form)
{
    const auto edit = [&form](const QString& nombre) { return form.findChild<QLineEdit*>(nombre); };
    const auto botones = [&form](const QString& nombre) { return form.findChild<widgets::ButtonEdit*>(nombre); };
    const auto lado = [&](const QString& s, bool agencia, const QString& pais, MemTable& tabla, const QString& sufijoCampo) {
        return DireccionesEnvio::Lado{edit(u"bebdCP"_s + s),        botones(u"bebdPob"_s + s),
                                      botones(u"bebdNom"_s + s),    edit(u"bebdDir"_s + s),
                                      edit(u"cdbeNum"_s + s),       edit(u"edCodPob"_s + s),
                                      agencia ? edit(u"bebdCodAge"_s + s) : nullptr,
                                      edit(u"edCodAge"_s + s),      pais.isEmpty() ? nullptr : edit(pais),
                                      &tabla,                       sufijoCampo};
    };
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    DireccionesEnvio::Context c;
    c.owner = &form;
    c.lados = {lado(u"Ori"_s, true, {}, m.tbEnvios, u"_ORI"_s), lado(u"Des"_s, true, u"bebdCodPais"_s, m.tbEnvios, u"_DES"_s),
               lado(u"DesDestinos"_s, false, u"bebdCodPaisDestinos"_s, m.tbEnvDestinos, {})};
    c.principal = &m.tbEnvios;
    c.cliente = edit(u"bebdCodCli"_s);
    c.agenciaCargo = edit(u"bebdCodAgeCargo"_s);
    c.kilometros = edit(u"edKmsCanDes"_s);
    c.observaciones = {form.findChild<QWidget*>(u"mdbObs"_s), form.findChild<QWidget*>(u"mdbObsDestinos"_s)};
    c.insertando = [&form] { return form.ModoDatos() == TfEnvios::TModoDatos::modInsercion; };
    // Acknowledgements, returns and returned shipments keep the destination they were made with.
    c.destinoConservado = [&form] {
        switch (form.ModoApertura()) {
        case TModoApertura::moaEnvAcuse:
        case TModoApertura::moaEnvRetorno:
        case TModoApertura::moaEnvDevuelto:
        case TModoApertura::moaEnvAcuseOut:
        case TModoApertura::moaEnvRetornoOut:
        case TModoApertura::moaEnvDevueltoOut:
            return true;
        default:
            return false;
        }
    };
    c.pagosAduana = [&form] { form.HabilitaPagosAduana(); };
    c.avisosDirHab = [&form](bool remitente) { form.CargaAvisosDirHab(remitente); };
    c.propuestaAvisos = [&form](bool remitente, bool destinoExtra, TStructCliDirHab& direccion) {
        form.Avisos().PropuestaDirHab(remitente, destinoExtra, direccion);
    };
    // A destination whose branch handles no documents loses its unsaved ones.
    c.reglaDocumentos = [&form](int destino) {
        form.Documentos().ConfiguraTabDocumentos();
        if (!form.Documentos().TabDocumentosVisible())
            form.Campos().BorraDocumentosDestino(destino);
    };
    c.hintAgencia = [&form](DireccionesEnvio::Bloque bloque, const QString& agencia) {
        bloque == DireccionesEnvio::Bloque::Origen ? form.Campos().HintAgenciaOrigen(agencia) : form.Campos().HintAgenciaDestino(agencia);
    };
    return c;
}

} // namespace

TfEnvios::TfEnvios(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fEnvios"_s);
    setWindowTitle(u"Mantenimiento de envíos"_s);
    setMinimumSize(792, 700);
    resize(784, 713);
    m_comandos = new ComandosFormulario(this);
    Q_ASSERT(fClientDataModule && fcdmMantenimientos && fcdmConsultas);
    m_envio = new EnvioMostrado(*fcdmMantenimientos, *fcdmConsultas, this);
    m_cargador = std::make_unique<CargadorPestanas>(CargadorPestanas::Contexto{
        [this] { return m_envio->Cargado(); },
        [this](MemTable& tabla) { m_cargasPestanas->AsignaParametros(tabla); },
        [this] {
            if (bBuscarEnvio->isEnabled() && bBuscarEnvio->isVisible())
                bBuscarEnvio->setFocus();
        },
        [](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::MantenimientosService); }});

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    columna->setContentsMargins(4, 4, 4, 0);
    columna->setSpacing(4);
    construyeCabecera(contenido);
    m_contextoPaginas = std::make_unique<ContextoPaginaEnvio>(ContextoPaginaEnvio{*this, *m_envio, *m_comandos, *m_cargador, bBuscarEnvio});
    columna->addWidget(pnEnvioCodigo);

    pcGeneral = new QTabWidget(contenido);
    pcGeneral->setObjectName(u"pcGeneral"_s);
    columna->addWidget(pcGeneral, 1);
    construyePestanaEnvio();
    setContenido(contenido);
    m_campos = std::make_unique<CamposEnvio>(*this);
    m_campos->Conecta();
    m_direcciones = new DireccionesEnvio(*fcdmConsultas, fcdmMantenimientos->tbCliDirHab, contextoDirecciones(*this));
    m_grabacion = std::make_unique<GrabacionEnvio>(*this);
    medbAlbaran->installEventFilter(this);
    fEnvios = this;
}

TfEnvios::~TfEnvios()
{
    // The pages' handlers reach members that go before the pages.
    for (QTabWidget* paginas : findChildren<QTabWidget*>()) {
        disconnect(paginas, nullptr, this, nullptr);
        disconnect(paginas, &QTabWidget::currentChanged, nullptr, nullptr);
    }
    conservaDesplegables();
    restauraManejadores();
    if (fEnvios == this)
        fEnvios = nullptr;
}

void TfEnvios::construyeCabecera(QWidget* padre)
{
    pnEnvioCodigo = new QWidget(padre);
    pnEnvioCodigo->setObjectName(u"pnEnvioCodigo"_s);
    auto* filas = new QVBoxLayout(pnEnvioCodigo);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(2);
    auto* fila = new QHBoxLayout;
    filas->addLayout(fila);
    auto* etiqueta = new QLabel(u"Envío"_s, pnEnvioCodigo);
    etiqueta->setObjectName(u"lbCodigoEnvio"_s);
    fila->addWidget(etiqueta);
    const auto clave = [&](const QString& nombre, int digitos) {
        auto* e = new widgets::TextEdit(pnEnvioCodigo);
        e->setObjectName(nombre);
        // The mask bounds what is typed; a text set from a row or the clipboard is shown whole.
        widgets::setRegularMask(*e, u"[0-9]{0, %1}"_s.arg(digitos));
        e->setFixedWidth(fontMetrics().horizontalAdvance(QString(digitos + 2, u'0')));
        fila->addWidget(e);
        return e;
    };
    meCodAgeCargo = clave(u"meCodAgeCargo"_s, 6);
    meCodAgeOri = clave(u"meCodAgeOri"_s, 6);
    meAlbaran = clave(u"meAlbaran"_s, 10);
    bBuscarEnvio = new QPushButton(u"Buscar envío"_s, pnEnvioCodigo);
    bBuscarEnvio->setObjectName(u"bBuscarEnvio"_s);
    bRefrescaTodo = new QPushButton(u"Refrescar todo"_s, pnEnvioCodigo);
    bRefrescaTodo->setObjectName(u"bRefrescaTodo"_s);
    fila->addWidget(bBuscarEnvio);
    fila->addWidget(bRefrescaTodo);
    // The delivery note of a new shipment, shown while one is typed.
    lbAlbaran = new QLabel(u"Albarán"_s, pnEnvioCodigo);
    lbAlbaran->setObjectName(u"lbAlbaran"_s);
    lbAlbaran->hide();
    medbAlbaran = new widgets::TextEdit(pnEnvioCodigo);
    medbAlbaran->setObjectName(u"medbAlbaran"_s);
    widgets::setRegularMask(*medbAlbaran, u"[0-9]{0, 10}"_s);
    medbAlbaran->hide();
    fila->addWidget(lbAlbaran);
    fila->addWidget(medbAlbaran);

    const auto indicador = [&](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto, pnEnvioCodigo);
        l->setObjectName(nombre);
        l->hide();
        fila->addWidget(l);
        return l;
    };
    auto* clave2 = fila;
    fila = new QHBoxLayout;
    filas->addLayout(fila);
    lbTipoAsoc = indicador(u"lbTipoAsoc"_s, {});
    lbEstadoEnvio = indicador(u"lbEstadoEnvio"_s, u"Pend. de validar"_s);
    lbModDestinatario = indicador(u"lbModDestinatario"_s, u"Modificado por el destinatario"_s);
    lbFecEntrCli = indicador(u"lbFecEntrCli"_s, u"Fecha indicada por el cliente"_s);
    lbVerDirecciones = indicador(u"lbVerDirecciones"_s, u"Tiene 2ª direcciones"_s);
    bVerDirecciones = new QPushButton(u"Ver direcciones"_s, pnEnvioCodigo);
    bVerDirecciones->setObjectName(u"bVerDirecciones"_s);
    bVerDirecciones->hide();
    fila->addWidget(bVerDirecciones);
    lbAvisos = indicador(u"lbAvisos"_s, {});
    lbEstadoActual = new QLabel(pnEnvioCodigo);
    lbEstadoActual->setObjectName(u"lbEstadoActual"_s);
    lbEstadoActual->setStyleSheet(u"font-weight: bold;"_s);
    fila->addWidget(lbEstadoActual);
    lbFecHorUltEst = indicador(u"lbFecHorUltEst"_s, {});
    fila->addStretch(1);
    fila = clave2;
    fila->addStretch(1);
    auto* recAsoc = new QLabel(u"Recogida"_s, pnEnvioCodigo);
    recAsoc->setObjectName(u"lbCodRecAsoc"_s);
    fila->addWidget(recAsoc);
    cdbeCodRecAsoc = new widgets::TextEdit(pnEnvioCodigo);
    cdbeCodRecAsoc->setObjectName(u"cdbeCodRecAsoc"_s);
    cdbeCodRecAsoc->setReadOnly(true);
    cdbeCodRecAsoc->setFixedWidth(fontMetrics().horizontalAdvance(QString(18, u'0')));
    fila->addWidget(cdbeCodRecAsoc);
    bRecAsoc = new QPushButton(u"Ver recogida asociada"_s, pnEnvioCodigo);
    bRecAsoc->setObjectName(u"tbtnRecAsoc"_s);
    bRecAsoc->setEnabled(false);
    fila->addWidget(bRecAsoc);
}

QWidget* TfEnvios::nuevaPestana(const QString& nombre, const QString& caption)
{
    auto* pagina = new QWidget(pcGeneral);
    pagina->setObjectName(nombre);
    pcGeneral->addTab(pagina, caption);
    m_pestanas.insert(nombre, pagina);
    return pagina;
}

void TfEnvios::habilitaBotonesSolicitudes()
{
    for (PaginaFormularioEnvio* pagina : std::initializer_list<PaginaFormularioEnvio*>{m_paginaSolicitudAC, m_paginaIntervencionesAC, m_paginaGarantias,
                                                                  m_paginaPartesCobertura})
        pagina->HabilitaBotones();
}

void TfEnvios::anadePaginaEnvio(PaginaFormularioEnvio* pagina)
{
    pagina->AnadeA(*pcGeneral);
    m_pestanas.insert(pagina->objectName(), pagina);
    m_botones.insert(pagina->BotonesPagina());
    for (const PaginaFormulario* interior : pagina->findChildren<PaginaFormulario*>())
        m_botones.insert(interior->BotonesPagina());
    m_paginas.append(pagina);
}

QToolBar* TfEnvios::nuevaBarra(QWidget* padre, const QString& nombre, const Botones& botones)
{
    return PaginaFormulario::NuevaBarra(padre, nombre, botones, &m_botones);
}

QWidget* TfEnvios::paginaConBarra(QWidget* pagina, const QString& barra, const Botones& botones)
{
    new QVBoxLayout(pagina);
    if (!botones.isEmpty())
        pagina->layout()->addWidget(nuevaBarra(pagina, barra, botones));
    return pagina;
}

QWidget* TfEnvios::paginaInterior(QTabWidget* paginas, const QString& nombre, const QString& caption, const QString& barra,
                                  const Botones& botones)
{
    auto* pagina = new QWidget(paginas);
    pagina->setObjectName(nombre);
    paginaConBarra(pagina, barra, botones);
    paginas->addTab(pagina, caption);
    return pagina;
}

widgets::Grid* TfEnvios::nuevaRejilla(QWidget* padre, const QString& nombre, MemTable& tabla, const QString& columnas)
{
    return PaginaFormulario::NuevaRejilla(padre, nombre, tabla, columnas);
}

void TfEnvios::construyePestanaEnvio()
{
    QWidget* tsEnvio = nuevaPestana(u"tsEnvio"_s, u"&Envío"_s);
    auto* columna = new QVBoxLayout(tsEnvio);
    columna->setContentsMargins(2, 2, 2, 2);
    columna->addWidget(nuevaBarra(tsEnvio, u"tbarEnvio"_s, botonesEnvio));

    dsEnvios = new widgets::DataSource(this);
    dsEnvios->setObjectName(u"dsEnvios"_s);
    dsEnvDestinos = new widgets::DataSource(this);
    dsEnvDestinos->setObjectName(u"dsEnvDestinos"_s);
    const auto enlaza = [this](widgets::Editor* editor, const QString& campo) {
        dsEnvios->bind(editor, campo);
        m_editoresEnvio.append(dynamic_cast<QWidget*>(editor));
    };
    // The extra destination's twin of a control: same place, bound to the current destination,
    // shown instead of it while the form shows several destinations.
    const auto gemelo = [this](QWidget* principal, QWidget* doble, widgets::Editor* editor, const QString& campo) {
        doble->setObjectName(principal->objectName() + u"Destinos"_s);
        if (editor)
            m_disenoDestinos.append({editor, campo});
        doble->hide();
        m_principales.append(principal);
        m_gemelos.append(doble);
        auto* rejilla = qobject_cast<QGridLayout*>(principal->parentWidget()->layout());
        if (const int i = rejilla ? rejilla->indexOf(principal) : -1; i >= 0) {
            int fila = 0, col = 0, filas = 0, cols = 0;
            rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
            rejilla->addWidget(doble, fila, col, filas, cols);
        }
        return doble;
    };
    const auto gemeloCampo = [&](CampoCodigo* c, const QString& campo) {
        CampoCodigo* g = c->Gemelo();
        gemelo(c->codigo(), g->codigo(), g->codigo(), campo);
        gemelo(c->descripcion(), g->descripcion(), nullptr, {});
        return g;
    };

    pnEnvioFecha = new QWidget(tsEnvio);
    pnEnvioFecha->setObjectName(u"pnEnvioFecha"_s);
    auto* cabecera = new QGridLayout(pnEnvioFecha);
    cabecera->setContentsMargins(0, 0, 0, 0);
    const auto campoCodigo = [&](const QString& sufijo, const QString& caption, const QString& campo, int fila, int col) {
        auto* c = new CampoCodigo(*this, *pnEnvioFecha, sufijo, caption);
        enlaza(c->codigo(), campo);
        cabecera->addWidget(c->etiqueta(), fila, col);
        cabecera->addWidget(c->codigo(), fila, col + 1);
        cabecera->addWidget(c->descripcion(), fila, col + 2);
        return c;
    };
    auto* fecha = new widgets::DateEdit(pnEnvioFecha);
    fecha->setObjectName(u"cdbdeFecha"_s);
    enlaza(fecha, u"D_FECHA"_s);
    auto* lbFecha = new QLabel(u"Fecha"_s, pnEnvioFecha);
    lbFecha->setObjectName(u"lbFecha"_s);
    cabecera->addWidget(lbFecha, 0, 0);
    cabecera->addWidget(fecha, 0, 1);
    m_ageCargo = campoCodigo(u"CodAgeCargo"_s, u"Ag. cargo"_s, u"V_COD_AGE_CARGO"_s, 1, 0);
    m_cli = campoCodigo(u"CodCli"_s, u"Cliente"_s, u"V_COD_CLI"_s, 2, 0);
    m_cliDep = campoCodigo(u"CodCliDep"_s, u"Departamento"_s, u"V_COD_CLI_DEP"_s, 3, 0);
    m_tipoServ = campoCodigo(u"CodTipoServ"_s, u"Tipo servicio"_s, u"V_COD_TIPO_SERV"_s, 0, 3);
    m_tipoServDestinos = gemeloCampo(m_tipoServ, u"V_COD_TIPO_SERV"_s);
    m_salRuta = campoCodigo(u"CodSalRuta"_s, u"Salida ruta"_s, u"V_COD_SAL_RUTA"_s, 1, 3);
    m_salRutaDestinos = gemeloCampo(m_salRuta, u"V_COD_SAL_RUTA"_s);
    for (CampoCodigo* c : {m_ageCargo, m_cli, m_cliDep, m_tipoServ})
        c->codigo()->setMaxLength(c == m_ageCargo ? 6 : 10);
    widgets::setRegularMask(*m_ageCargo->codigo(), u"[0-9]{0, 6}"_s);
    auto* revision = new widgets::CheckBox(u"Envío en revisión"_s, pnEnvioFecha);
    revision->setObjectName(u"chbdbEnvRevision"_s);
    enlaza(revision, u"B_ENV_REVISION"_s);
    chbdbEnvRevision = revision;
    auto* almacen = new widgets::CheckBox(u"Almacén"_s, pnEnvioFecha);
    almacen->setObjectName(u"chbdbAlmacen"_s);
    enlaza(almacen, u"B_ALMACEN"_s);
    chbdbAlmacen = almacen;
    // The transit kind follows the shipment's agencies; it chooses the label template.
    auto* transito = new widgets::ImageComboBox(pnEnvioFecha);
    transito->setObjectName(u"icbTransito"_s);
    transito->setItems({{u"P"_s, u"Envío"_s}, {u"R"_s, u"Recogida"_s}, {u"I"_s, u"Inter."_s}, {u" "_s, QString()}});
    transito->setEnabled(false);
    icbTransito = transito;
    auto* lbTransito = new QLabel(u"Tránsito"_s, pnEnvioFecha);
    lbTransito->setObjectName(u"lbTransito"_s);
    auto* marcasCabecera = new QHBoxLayout;
    marcasCabecera->addWidget(revision);
    marcasCabecera->addWidget(almacen);
    marcasCabecera->addWidget(lbTransito);
    marcasCabecera->addWidget(transito);
    marcasCabecera->addStretch(1);
    cabecera->addLayout(marcasCabecera, 2, 4, 1, 2);
    lbCliAutEnvASuCar = new QLabel(u"El cliente autoriza envíos a su cargo"_s, pnEnvioFecha);
    lbCliAutEnvASuCar->setObjectName(u"lbCliAutEnvASuCar"_s);
    lbCliAutEnvASuCar->hide();
    cabecera->addWidget(lbCliAutEnvASuCar, 3, 4, 1, 2);
    cabecera->setColumnStretch(2, 1);
    cabecera->setColumnStretch(5, 1);
    columna->addWidget(pnEnvioFecha);

    pnEnvioOriDest = new QWidget(tsEnvio);
    pnEnvioOriDest->setObjectName(u"pnEnvioOriDest"_s);
    auto* lados = new QHBoxLayout(pnEnvioOriDest);
    lados->setContentsMargins(0, 0, 0, 0);
    // Name: the usual addresses list and the save as one; town: the town list; street: none shown.
    const QStringList botonesNombre{u"Direcciones habituales"_s, u"Grabar dirección habitual"_s};
    const QStringList botonesPoblacion{u"Buscar población"_s};
    const QStringList botonesCalle{u"Buscar calle"_s};
    // The town code of the town taken last, which the street lookups need.
    const auto codigoPoblacion = [](QWidget* padre, const QString& nombre) {
        auto* e = new widgets::TextEdit(padre);
        e->setObjectName(nombre);
        e->hide();
        return e;
    };
    const auto bloque = [&](const QString& nombre, const QString& titulo, const QString& s, const QString& sufijoAge) {
        auto* marco = new QFrame(pnEnvioOriDest);
        marco->setObjectName(u"pnEnvio"_s + nombre);
        marco->setFrameShape(QFrame::StyledPanel);
        auto* pos = new QWidget(marco);
        pos->setObjectName(u"pnEnvio"_s + nombre + u"Pos"_s);
        auto* caja = new QVBoxLayout(marco);
        caja->setContentsMargins(4, 2, 4, 2);
        caja->addWidget(cajaTitulo(marco, u"pbx"_s + nombre, titulo));
        caja->addWidget(pos);
        auto* f = new QGridLayout(pos);
        f->setContentsMargins(0, 0, 0, 0);
        int fila = 0;
        const auto texto = [&](const QString& control, const QString& caption, const QString& campo, const QStringList& botones) {
            auto* l = new QLabel(caption, pos);
            QWidget* e = nullptr;
            if (!botones.isEmpty()) {
                auto* b = new widgets::ButtonEdit(pos);
                for (const QString& boton : botones)
                    b->addButton(QIcon(), boton);
                enlaza(b, campo);
                e = b;
            } else {
                auto* te = new widgets::TextEdit(pos);
                enlaza(te, campo);
                e = te;
            }
            e->setObjectName(control);
            f->addWidget(l, fila, 0);
            f->addWidget(e, fila, 1, 1, 3);
            ++fila;
            return e;
        };
        texto(u"bebdNom"_s + s, u"Nombre"_s, u"V_NOM_"_s + s.toUpper(), botonesNombre);
        texto(u"bebdDir"_s + s, u"Dirección"_s, u"V_DIR_"_s + s.toUpper(), botonesCalle);
        texto(u"cdbeNum"_s + s, u"Nº"_s, u"V_NUM_"_s + s.toUpper(), {});
        texto(u"bebdPob"_s + s, u"Población"_s, u"V_POB_"_s + s.toUpper(), botonesPoblacion);
        texto(u"bebdCP"_s + s, u"C.P."_s, u"V_CP_"_s + s.toUpper(), {});
        texto(u"cdbeTlf"_s + s, u"Teléfono"_s, u"V_TLF_"_s + s.toUpper(), {});
        codigoPoblacion(pos, u"edCodPob"_s + s);
        auto* c = new CampoCodigo(*this, *pos, sufijoAge, u"Agencia"_s);
        enlaza(c->codigo(), u"V_COD_AGE_"_s + s.toUpper());
        f->addWidget(c->etiqueta(), fila, 0);
        f->addWidget(c->codigo(), fila, 1);
        f->addWidget(c->descripcion(), fila, 2, 1, 2);
        auto* avisos = new QPushButton(pos);
        avisos->setObjectName(u"bAvisos"_s + (s == u"Ori" ? u"Rem"_s : u"Des"_s));
        avisos->setToolTip(s == u"Ori" ? u"Avisos al remitente"_s : u"Avisos al destinatario"_s);
        avisos->setFixedWidth(28);
        // Opened by a click or the toolbar: Enter at the end of the block goes on to the next one.
        avisos->setFocusPolicy(Qt::NoFocus);
        f->addWidget(avisos, fila, 4);
        (s == u"Ori" ? bAvisosRem : bAvisosDes) = avisos;
        ++fila;
        caja->addStretch(1);
        lados->addWidget(marco, 1);
        return std::tuple{marco, pos, c, f, fila};
    };
    auto [origen, origenPos, ageOri, fOri, filaOri] = bloque(u"Origen"_s, u"Origen"_s, u"Ori"_s, u"CodAgeOri"_s);
    pnEnvioOrigen = origen;
    pnEnvioOrigenPos = origenPos;
    m_ageOri = ageOri;
    auto [destino, destinoPos, ageDes, fDes, filaDes] = bloque(u"Destino"_s, u"Destino"_s, u"Des"_s, u"CodAgeDes"_s);
    pnEnvioDestino = destino;
    pnEnvioDestinoPos = destinoPos;
    m_ageDes = ageDes;
    auto* emails = new QLabel(u"E-mails"_s, pnEnvioDestinoPos);
    emails->setObjectName(u"lbEmails"_s);
    lbEmails = emails;
    auto* dirEmails = new widgets::TextEdit(pnEnvioDestinoPos);
    dirEmails->setObjectName(u"cdbeDirEmails"_s);
    enlaza(dirEmails, u"V_DES_DIR_EMAILS"_s);
    cdbeDirEmails = dirEmails;
    fDes->addWidget(emails, filaDes, 0);
    fDes->addWidget(dirEmails, filaDes, 1, 1, 3);
    const auto campoPais = [&](QWidget* padre, QGridLayout* rejilla, int fila, const QString& s, widgets::DataSource* ds) {
        auto* c = new CampoCodigo(*this, *padre, u"CodPais"_s + s, u"País"_s);
        c->etiqueta()->setObjectName(u"lbPais"_s + s);
        c->codigo()->setMaxLength(2);
        if (ds == dsEnvDestinos)
            m_disenoDestinos.append({c->codigo(), u"V_COD_PAIS"_s});
        else
            ds->bind(c->codigo(), u"V_COD_PAIS"_s);
        rejilla->addWidget(c->etiqueta(), fila, 0);
        rejilla->addWidget(c->codigo(), fila, 1);
        rejilla->addWidget(c->descripcion(), fila, 2, 1, 2);
        return c;
    };
    m_pais = campoPais(pnEnvioDestinoPos, fDes, filaDes + 1, {}, dsEnvios);
    m_editoresEnvio.append(m_pais->codigo());
    auto* kms = new widgets::TextEdit(pnEnvioDestinoPos);
    kms->setObjectName(u"edKmsCanDes"_s);
    kms->setReadOnly(true);
    kms->setText(u"0"_s);
    kms->hide();

    // The current extra destination, in place of the shipment's destination while several are shown.
    pnEnvioDestinoPosDestinos = new QWidget(destino);
    pnEnvioDestinoPosDestinos->setObjectName(u"pnEnvioDestinoPosDestinos"_s);
    pnEnvioDestinoPosDestinos->hide();
    static_cast<QBoxLayout*>(destino->layout())->insertWidget(2, pnEnvioDestinoPosDestinos);
    auto* fDest = new QGridLayout(pnEnvioDestinoPosDestinos);
    fDest->setContentsMargins(0, 0, 0, 0);
    int filaDest = 0;
    for (const auto& [control, caption, campo, botones] :
         {std::tuple{u"bebdNomDesDestinos"_s, u"Nombre"_s, u"V_NOM"_s, botonesNombre},
          {u"cdbeTipoViaDesDestinos"_s, u"Tipo vía"_s, u"V_TIPO_VIA"_s, QStringList()},
          {u"bebdDirDesDestinos"_s, u"Dirección"_s, u"V_DIR"_s, botonesCalle}, {u"cdbeNumDesDestinos"_s, u"Nº"_s, u"V_NUM"_s, QStringList()},
          {u"cdbePisoDesDestinos"_s, u"Piso"_s, u"V_PISO"_s, QStringList()},
          {u"bebdPobDesDestinos"_s, u"Población"_s, u"V_POB"_s, botonesPoblacion},
          {u"bebdCPDesDestinos"_s, u"C.P."_s, u"V_CP"_s, QStringList()}, {u"cdbeTlfDesDestinos"_s, u"Teléfono"_s, u"V_TLF"_s, QStringList()}}) {
        QWidget* e = nullptr;
        if (!botones.isEmpty()) {
            auto* b = new widgets::ButtonEdit(pnEnvioDestinoPosDestinos);
            for (const QString& boton : botones)
                b->addButton(QIcon(), boton);
            m_disenoDestinos.append({b, campo});
            e = b;
        } else {
            auto* t = new widgets::TextEdit(pnEnvioDestinoPosDestinos);
            m_disenoDestinos.append({t, campo});
            e = t;
        }
        e->setObjectName(control);
        auto* l = new QLabel(caption, pnEnvioDestinoPosDestinos);
        fDest->addWidget(l, filaDest, 0);
        fDest->addWidget(e, filaDest++, 1, 1, 3);
    }
    {
        m_ageDesDestinos = new CampoCodigo(*this, *pnEnvioDestinoPosDestinos, u"CodAgeDesDestinos"_s, u"Agencia"_s);
        m_disenoDestinos.append({m_ageDesDestinos->codigo(), u"V_COD_AGE"_s});
        fDest->addWidget(m_ageDesDestinos->etiqueta(), filaDest, 0);
        fDest->addWidget(m_ageDesDestinos->codigo(), filaDest, 1);
        fDest->addWidget(m_ageDesDestinos->descripcion(), filaDest++, 2, 1, 2);
    }
    m_paisDestinos = campoPais(pnEnvioDestinoPosDestinos, fDest, filaDest, u"Destinos"_s, dsEnvDestinos);
    codigoPoblacion(pnEnvioDestinoPosDestinos, u"edCodPobDesDestinos"_s);
    // The street lists open from no key or button of the street edits: their buttons stay hidden.
    for (const QString& calle : {u"bebdDirOri"_s, u"bebdDirDes"_s, u"bebdDirDesDestinos"_s})
        findChild<widgets::ButtonEdit*>(calle)->setButtonVisible(0, false);
    for (widgets::ButtonEdit* agencia : {m_ageOri->codigo(), m_ageDes->codigo(), m_ageDesDestinos->codigo()}) {
        agencia->setMaxLength(6);
        widgets::setRegularMask(*agencia, u"[0-9]{0, 6}"_s);
    }
    Q_UNUSED(fOri);
    Q_UNUSED(filaOri);
    columna->addWidget(pnEnvioOriDest);

    pnEnvioDatos = new QWidget(tsEnvio);
    pnEnvioDatos->setObjectName(u"pnEnvioDatos"_s);
    auto* datos = new QVBoxLayout(pnEnvioDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    pcDatosEnvio = new QTabWidget(pnEnvioDatos);
    pcDatosEnvio->setObjectName(u"pcDatosEnvio"_s);
    datos->addWidget(pcDatosEnvio);
    auto* tsDatosEnvio = new QWidget(pcDatosEnvio);
    tsDatosEnvio->setObjectName(u"tsDatosEnvio"_s);
    pcDatosEnvio->addTab(tsDatosEnvio, u"Datos del envío"_s);
    auto* tsDatosAdicionales = new QWidget(pcDatosEnvio);
    tsDatosAdicionales->setObjectName(u"tsDatosAdicionales"_s);
    pcDatosEnvio->addTab(tsDatosAdicionales, u"Datos adicionales"_s);
    m_paginaDocumentos = new PaginaDocumentos(*m_contextoPaginas, pcDatosEnvio);
    m_paginaDocumentos->AnadeA(*pcDatosEnvio);
    m_botones.insert(m_paginaDocumentos->BotonesPagina());

    auto* capaDatos = new QVBoxLayout(tsDatosEnvio);
    capaDatos->setContentsMargins(2, 2, 2, 2);
    pnEnvioDatosPos = new QWidget(tsDatosEnvio);
    pnEnvioDatosPos->setObjectName(u"pnEnvioDatosPos"_s);
    pnDatosEnvPos = pnEnvioDatosPos;
    capaDatos->addWidget(pnEnvioDatosPos);
    auto* g = new QGridLayout(pnEnvioDatosPos);
    g->setContentsMargins(0, 0, 0, 0);
    // Tight rows: the flags' two rows must fit the designed height.
    g->setVerticalSpacing(2);
    int col = 0, fila = 0;
    const auto dato = [&](QWidget* editor, const QString& nombre, const QString& caption) {
        editor->setObjectName(nombre);
        auto* l = new QLabel(caption, pnEnvioDatosPos);
        l->setObjectName(u"lb"_s + nombre.mid(4));
        g->addWidget(l, fila, col);
        g->addWidget(editor, fila, col + 1);
        col += 2;
        if (col >= 8) {
            col = 0;
            ++fila;
        }
        return l;
    };
    const auto entero = [&](const QString& nombre, const QString& caption, const QString& campo) {
        auto* e = new widgets::TextEdit(pnEnvioDatosPos);
        enlaza(e, campo);
        dato(e, nombre, caption);
        return e;
    };
    const auto importe = [&](const QString& nombre, const QString& caption, const QString& campo) {
        auto* e = new widgets::CurrencyEdit(pnEnvioDatosPos);
        enlaza(e, campo);
        return std::pair<QWidget*, QLabel*>{e, dato(e, nombre, caption)};
    };
    const auto enteroDoble = [&](QWidget* principal, const QString& campo) {
        auto* e = new widgets::TextEdit(pnEnvioDatosPos);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9]{0,9}"_s), e));
        gemelo(principal, e, e, campo);
    };
    const auto importeDoble = [&](QWidget* principal, const QString& campo) {
        auto* e = new widgets::CurrencyEdit(pnEnvioDatosPos);
        gemelo(principal, e, e, campo);
    };
    cdbeDoc = entero(u"cdbeDoc"_s, u"Documentos"_s, u"I_DOC"_s);
    enteroDoble(cdbeDoc, u"I_DOC"_s);
    enteroDoble(entero(u"cdbePaq"_s, u"Paquetes"_s, u"I_PAQ"_s), u"I_PAQ"_s);
    // The parcels are the documents plus the packages (their exits keep the sum): shown, not typed.
    auto* bultos = entero(u"cdbeBul"_s, u"Bultos"_s, u"I_BUL"_s);
    enteroDoble(bultos, u"I_BUL"_s);
    for (QWidget* b : {static_cast<QWidget*>(bultos), m_gemelos.last()}) {
        static_cast<QLineEdit*>(b)->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    const auto real = [&](const QString& nombre, const QString& caption, const QString& campo) {
        auto par = importe(nombre, caption, campo);
        static_cast<widgets::CurrencyEdit*>(par.first)->setTag(2);
        return par;
    };
    importeDoble(real(u"cedbPesoOri"_s, u"Peso"_s, u"F_PESO_ORI"_s).first, u"F_PESO_ORI"_s);
    for (const auto& [nombre, caption, campo] :
         {std::tuple{u"cedbPesoVolpes"_s, u"Peso sorter"_s, u"F_PESO_VOLPES"_s}, {u"cedbAltoVolpes"_s, u"Alto"_s, u"F_ALTO_VOLPES"_s},
          {u"cedbAnchoVolpes"_s, u"Ancho"_s, u"F_ANCHO_VOLPES"_s}, {u"cedbLargoVolpes"_s, u"Largo"_s, u"F_LARGO_VOLPES"_s}})
        m_volumetricos.append(real(nombre, caption, campo).first);
    importeDoble(importe(u"cedbReembolso"_s, u"Reembolso"_s, u"F_REEMBOLSO"_s).first, u"F_REEMBOLSO"_s);
    auto [valor, etiquetaValor] = importe(u"cedbValor"_s, u"Valor"_s, u"F_VALOR"_s);
    cedbValor = valor;
    lbValor = etiquetaValor;
    etiquetaValor->setObjectName(u"lbValor"_s);
    importeDoble(cedbValor, u"F_VALOR"_s);
    // The value has no place on an extra destination: its visibility follows the central branch.
    m_principales.removeAll(cedbValor);
    m_gemelos.last()->setVisible(false);
    m_gemelos.removeLast();
    importe(u"cedbAnticipo"_s, u"Anticipo"_s, u"F_ANTICIPO"_s);
    importeDoble(importe(u"cedbCobCli"_s, u"Cobro cliente"_s, u"F_COB_CLI"_s).first, u"F_COB_CLI"_s);
    importeDoble(importe(u"cedbPorteDeb"_s, u"Porte debido"_s, u"F_PORTE_DEB"_s).first, u"F_PORTE_DEB"_s);
    cedbBaseImp = importe(u"cedbBaseImp"_s, u"Base imponible"_s, u"F_BASE_IMP"_s).first;
    importeDoble(cedbBaseImp, u"F_BASE_IMP"_s);
    cedbImpuesto = importe(u"cedbImpuesto"_s, u"Impuesto"_s, u"F_IMPUESTO"_s).first;
    importeDoble(cedbImpuesto, u"F_IMPUESTO"_s);
    auto* fecEntr = new widgets::DateEdit(pnEnvioDatosPos);
    enlaza(fecEntr, u"D_FEC_ENTR"_s);
    dato(fecEntr, u"cdbdeFecEntr"_s, u"Fecha entrega"_s);
    {
        auto* ref = entero(u"cdbeRef"_s, u"Referencia"_s, u"V_REF"_s);
        auto* doble = new widgets::TextEdit(pnEnvioDatosPos);
        gemelo(ref, doble, doble, u"V_REF"_s);
    }
    auto* asociadoRet = new widgets::TextEdit(pnEnvioDatosPos);
    asociadoRet->setReadOnly(true);
    asociadoRet->setFocusPolicy(Qt::NoFocus);
    enlaza(asociadoRet, u"CV_ASOCIADO_RET"_s);
    dato(asociadoRet, u"cdbeAsociadoRet"_s, u"Retorno asociado"_s);
    // The time window and the agreed schedule, whose editors stay hidden and disabled as designed.
    auto* franja = new widgets::ImageComboBox(pnEnvioDatosPos);
    franja->setItems({{core::Variant(u" "_s), QString()}, {core::Variant(u"M"_s), u"Mañana"_s}, {core::Variant(u"T"_s), u"Tarde"_s}});
    enlaza(franja, u"V_FRANJA_HORARIA"_s);
    dato(franja, u"icbdbFranjaHoraria"_s, u"Franja horaria"_s)->setObjectName(u"lbFranjaHoraria"_s);
    auto* franjaDestinos = new widgets::ImageComboBox(pnEnvioDatosPos);
    franjaDestinos->setItems(franja->items());
    gemelo(franja, franjaDestinos, franjaDestinos, u"V_FRANJA_HORARIA"_s);
    auto* lbFranjaDestinos = new QLabel(u"Franja horaria"_s, pnEnvioDatosPos);
    gemelo(findChild<QLabel*>(u"lbFranjaHoraria"_s), lbFranjaDestinos, nullptr, {});
    for (const auto& [nombre, campo] : {std::pair{u"tedbHoraEnvIni"_s, u"SD_HORA_ENV_INI"_s}, {u"tedbHoraEnvFin"_s, u"SD_HORA_ENV_FIN"_s}}) {
        for (const QString& s : {QString(), u"Destinos"_s}) {
            auto* hora = new widgets::TimeEdit(pnEnvioDatosPos);
            hora->setObjectName(nombre + s);
            if (s.isEmpty())
                dsEnvios->bind(hora, campo);
            else
                m_disenoDestinos.append({hora, campo});
            hora->setEnabled(false);
            hora->hide();
        }
    }
    // The flags in two rows, so that every caption shows whole at the designed width.
    auto* marcas = new QVBoxLayout;
    marcas->setSpacing(0);
    QHBoxLayout* const filasMarcas[] = {new QHBoxLayout, new QHBoxLayout};
    for (QHBoxLayout* f : filasMarcas)
        marcas->addLayout(f);
    QHBoxLayout* filaMarcas = filasMarcas[0];
    const auto marca = [&](const QString& nombre, const QString& caption, const QString& campo) {
        auto* c = new widgets::CheckBox(caption, pnEnvioDatosPos);
        c->setObjectName(nombre);
        enlaza(c, campo);
        filaMarcas->addWidget(c);
        return c;
    };
    const auto marcaDoble = [&](QCheckBox* principal, const QString& campo) {
        auto* c = new widgets::CheckBox(principal->text(), pnEnvioDatosPos);
        gemelo(principal, c, c, campo);
        for (QHBoxLayout* f : filasMarcas)
            if (const int i = f->indexOf(principal); i >= 0)
                f->insertWidget(i + 1, c);
        return c;
    };
    marcaDoble(marca(u"chbdbAcuse"_s, u"Acuse"_s, u"B_ACUSE"_s), u"B_ACUSE"_s);
    chbdbRetorno = marca(u"chbdbRetorno"_s, u"Retorno"_s, u"B_RETORNO"_s);
    marcaDoble(static_cast<QCheckBox*>(chbdbRetorno), u"B_RETORNO"_s);
    marcaDoble(marca(u"chbdbSabado"_s, u"Sábado"_s, u"B_SABADO"_s), u"B_SABADO"_s);
    marca(u"chbdbGestOri"_s, u"Gestión en origen"_s, u"B_GEST_ORI"_s);
    marcaDoble(marca(u"chbdbGestDes"_s, u"Gestión en destino"_s, u"B_GEST_DES"_s), u"B_GEST_DES"_s);
    filaMarcas = filasMarcas[1];
    marca(u"chbdbPorteDebCli"_s, u"Porte debido cliente"_s, u"B_PORTE_DEB_CLI"_s);
    m_pagosAduana = {marca(u"chbdbPagoDUAImp"_s, u"Pago DUA importación"_s, u"B_PAGO_DUA_IMP"_s),
                     marca(u"chbdbPagoImpDes"_s, u"Pago impuestos destino"_s, u"B_PAGO_IMP_DES"_s)};
    for (QWidget* pago : QList<QWidget*>(m_pagosAduana))
        m_pagosAduana.append(marcaDoble(static_cast<QCheckBox*>(pago), pago == m_pagosAduana.first() ? u"B_PAGO_DUA_IMP"_s : u"B_PAGO_IMP_DES"_s));
    for (QHBoxLayout* f : filasMarcas)
        f->addStretch(1);
    g->addLayout(marcas, fila + 1, 0, 1, 8);
    auto* obs = new widgets::Memo(pnEnvioDatosPos);
    obs->setObjectName(u"mdbObs"_s);
    obs->installEventFilter(this);
    enlaza(obs, u"V_OBS"_s);
    obs->setMaximumHeight(60);
    auto* obsDestinos = new widgets::Memo(pnEnvioDatosPos);
    obsDestinos->installEventFilter(this);
    obsDestinos->setMaximumHeight(60);
    auto* lbObs = new QLabel(u"Observaciones"_s, pnEnvioDatosPos);
    lbObs->setObjectName(u"lbObs"_s);
    g->addWidget(lbObs, fila + 2, 0);
    g->addWidget(obs, fila + 2, 1, 1, 7);
    gemelo(obs, obsDestinos, obsDestinos, u"V_OBS"_s);
    capaDatos->addStretch(1);

    pnDatosAdicPos = new QWidget(tsDatosAdicionales);
    pnDatosAdicPos->setObjectName(u"pnDatosAdicPos"_s);
    auto* adic = new QVBoxLayout(tsDatosAdicionales);
    adic->addWidget(pnDatosAdicPos);
    auto* fa = new QFormLayout(pnDatosAdicPos);
    for (int i = 1; i <= 4; ++i) {
        auto* e = new widgets::TextEdit(pnDatosAdicPos);
        e->setObjectName(u"cdbeCampo%1"_s.arg(i));
        enlaza(e, u"V_CAMPO_%1"_s.arg(i));
        auto* l = new QLabel(u"Campo %1"_s.arg(i), pnDatosAdicPos);
        l->setObjectName(u"lbCampo%1"_s.arg(i));
        // The extra destination's free field beside it.
        widgets::Editor* doble = nullptr;
        QWidget* dobleWidget = nullptr;
        if (i < 4) {
            auto* t = new widgets::TextEdit(pnDatosAdicPos);
            doble = t;
            dobleWidget = t;
        } else {
            auto* m = new widgets::Memo(pnDatosAdicPos);
            m->setMaximumHeight(60);
            doble = m;
            dobleWidget = m;
        }
        gemelo(e, dobleWidget, doble, u"V_CAMPO_%1"_s.arg(i));
        if (i == 4)
            dobleWidget->setObjectName(u"mdbCampo4Destinos"_s);
        auto* par = new QHBoxLayout;
        par->setContentsMargins(0, 0, 0, 0);
        par->addWidget(e);
        par->addWidget(dobleWidget);
        fa->addRow(l, par);
    }
    auto* campo5 = new widgets::CheckBox(u"Campo 5"_s, pnDatosAdicPos);
    campo5->setObjectName(u"chbdbCampo5"_s);
    enlaza(campo5, u"B_CAMPO_5"_s);
    fa->addRow(QString(), campo5);
    auto* contacto = new widgets::TextEdit(pnDatosAdicPos);
    contacto->setObjectName(u"cdbePersContacto"_s);
    enlaza(contacto, u"V_PERS_CONTACTO"_s);
    fa->addRow(u"Persona de contacto"_s, contacto);
    adic->addStretch(1);
    columna->addWidget(pnEnvioDatos, 1);

    m_paginaEstados = anadePagina(new PaginaEstados(*m_contextoPaginas,
                                                    {[this] { MuestraEstadoActual(); },
                                                     [this] { m_paginaIncidencias->CargaIncidenciasEnvio(); },
                                                     [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
                                                     [this] {
                                                         MuestraEnvio({meCodAgeCargo->text().trimmed(), meCodAgeOri->text().trimmed(),
                                                                       meAlbaran->text().trimmed()},
                                                                      false);
                                                         if (meCodAgeCargo->isEnabled())
                                                             meCodAgeCargo->setFocus();
                                                     },
                                                     [this] { m_acciones->MuestraEnvioAsociado(); },
                                                     [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); }},
                                                    pcGeneral));
    m_paginaCargos = anadePagina(new PaginaCargos(*m_contextoPaginas, {[this] { m_paginaLiquidacion->CargaLiqCargos(); }}, pcGeneral));
    m_paginaSeguimiento = anadePagina(new PaginaSeguimiento(*m_contextoPaginas,
                                                            {[this](bool edicion) {
                                                                 pnEnvioCodigo->setEnabled(!edicion);
                                                                 for (int i = 0; i < pcGeneral->count(); ++i) {
                                                                     QWidget* w = pcGeneral->widget(i);
                                                                     if (w != m_paginaSeguimiento && w != m_paginaOtrosDatos)
                                                                         pcGeneral->setTabEnabled(i, !edicion);
                                                                 }
                                                             },
                                                             [this] { return m_cancelaConfirmado; }},
                                                            pcGeneral));

    m_paginaPOD = anadePagina(new PaginaPOD(
        *m_contextoPaginas,
        {[this](const QString& mensaje) { return m_cargasPestanas->PuedeModificarPOD(mensaje); },
         [this](const QString& plantilla) { m_cargasPestanas->MuestraComprobantePOD(plantilla); },
         [this](int& codigoInfo) { return GrabaPODEnvio(codigoInfo); },
         [this] { return ConfirmaCancelar({Entrada::POD}); },
         [this](bool edicion) {
             pnEnvioCodigo->setEnabled(!edicion);
             for (int i = 0; i < pcGeneral->count(); ++i) {
                 QWidget* w = pcGeneral->widget(i);
                 if (w != m_paginaPOD && w != m_paginaOtrosDatos)
                     pcGeneral->setTabEnabled(i, !edicion);
             }
         },
         [this] {
             if (meCodAgeCargo->isEnabled())
                 meCodAgeCargo->setFocus();
         },
         [this] { m_acciones->MuestraEnvioAsociado(); },
         [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); },
         [](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); }},
        pcGeneral));

    m_paginaIncidencias = anadePagina(new PaginaIncidencias(
        *m_contextoPaginas,
        {.refresca = [this] { HabilitaBotonesIncidencias(); },
         .cargaEstados = [this] { m_paginaEstados->CargaEstadosEnvio(); },
         .estadoCambiado =
             [this] {
                 m_comandos->pulsa(QString::fromUtf16(PaginaEstados::Refrescar));
                 pcGeneral->setCurrentWidget(m_paginaEstados);
             },
         .fechaCambiada = [this] { m_comandos->pulsa(u"tbtnRefrescarEnvio"_s); },
         .ofreceServicioAsociado = [this](int tipo) { m_acciones->OfreceServicioAsociado(tipo); },
         .muestraEnvioAsociado =
             [this](const TClaveEnvio& clave, bool retorno) {
                 const std::optional<TClaveEnvio> asociado = m_cargas->BuscaEnvioAsociado(clave, retorno);
                 if (!asociado)
                     return;
                 MuestraEnvio(*asociado, false);
                 pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s));
                 meCodAgeCargo->setFocus();
             },
         .refrescaTodo = [this] { bRefrescaTodo->click(); },
         .pulsaRefrescaTodo = [this] { m_comandos->pulsa(u"bRefrescaTodo"_s); },
         .olvidaImagenes = [this] { OlvidaImagenesCargadas(); },
         .cargaDescripciones = [this] { CargaEnvDes(*this); },
         .opcionPerfil = [](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); }},
        pcGeneral));

    m_paginaIntervencionesAC = anadePagina(new PaginaIntervencionesAC(*m_contextoPaginas, pcGeneral));
    m_paginaTrazabilidad = anadePagina(new PaginaTrazabilidad(*m_contextoPaginas, pcGeneral));
    m_paginaLiquidacion = anadePagina(new PaginaLiquidacion(
        *m_contextoPaginas,
        {[](const QList<TMaestroDetalle>& entradas) { fClientDataModule->TraeMaestroDetalle(entradas, ServiceKind::ConsultasService); }},
        pcGeneral));
    m_paginaTrazRep = anadePagina(new PaginaTrazRep(*m_contextoPaginas, pcGeneral));
    m_paginaMensajes = anadePagina(new PaginaMensajes(
        *m_contextoPaginas, {[](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); }}, pcGeneral));
    m_paginaSolicitudAC = anadePagina(new PaginaSolicitudAC(*m_contextoPaginas, pcGeneral));
    m_paginaPartesCobertura = anadePagina(new PaginaPartesCobertura(
        *m_contextoPaginas,
        {[](const QString& opcion) { return OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, opcion); },
         [this] { m_comandos->pulsa(QString::fromUtf16(PaginaCargos::Refrescar)); }},
        pcGeneral));
    m_paginaImputaciones = anadePagina(new PaginaImputaciones(*m_contextoPaginas, pcGeneral));
    m_paginaGarantias = anadePagina(new PaginaGarantias(*m_contextoPaginas, pcGeneral));
    m_paginaOtrosDatos =
        anadePagina(new PaginaOtrosDatos(*m_contextoPaginas, {[this] { pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s)); }}, pcGeneral));
    m_paginaSolicitudAC->setVisibleEnPaginas(false);

    chbHorario = new QCheckBox(u"Horario concertado"_s, pnEnvioDatosPos);
    chbHorario->setObjectName(u"chbHorario"_s);
    chbHorario->hide();
    filaMarcas->insertWidget(filaMarcas->count() - 1, chbHorario);
    auto* horarioDestinos = new QCheckBox(u"Horario concertado"_s, pnEnvioDatosPos);
    horarioDestinos->setObjectName(u"chbHorarioDestinos"_s);
    horarioDestinos->hide();
    filaMarcas->insertWidget(filaMarcas->count() - 1, horarioDestinos);
}

// --- create and show ---

void TfEnvios::FormCreate()
{
    TfFormBase::FormCreate();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    m_cargas = std::make_unique<CargasEnvio>(*fClientDataModule, m, *fcdmConsultas);
    m_reglas = std::make_unique<ReglasComandosEnvio>(*this);
    // A shipment loaded before the first show is judged by them too.
    leeEstadosEntregado();
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->Crea(*m_comandos);
    m_paginaDocumentos->Crea(*m_comandos);
    m_indicadores = std::make_unique<IndicadoresEnvio>(*this);
    m_indicadores->InstalaPistas();
    m_campos->LimpiaFranjas();
    m_avisos = std::make_unique<AvisosEnvio>(AvisosEnvio::Context{this, pnEnvioFecha, [this] { return m_envio->DestinosMultiples(); },
                                                                  [this] { ActualizaIconosAvisos(); }, &m.tbEnvios, &m.tbEnvAvisos,
                                                                  &m.tbEnvDestinos, &m.tbCliDirHab,
                                                                  {u"V_COD_AGE_CARGO"_s, u"V_COD_AGE_ORI"_s, u"V_ALBARAN"_s}});
    for (const auto& [boton, par, remitente] : {std::tuple{"tbtnAvisosRem", bAvisosRem, true}, {"tbtnAvisosDes", bAvisosDes, false}}) {
        const auto abre = [this, remitente = remitente] { remitente ? m_avisos->AbreAvisosRemitente() : m_avisos->AbreAvisosDestinatario(); };
        m_comandos->registra(Boton(QString::fromLatin1(boton)), abre);
        m_comandos->registra(par, abre);
    }
    dsEnvios->setTable(&m.tbEnvios);
    dsEnvDestinos->setTable(&m.tbEnvDestinos);
    // The extra destination's other editors, bound as designed.
    for (const auto& [editor, campo] : std::as_const(m_disenoDestinos))
        if (!controlesDestinos.contains(dynamic_cast<QObject*>(editor)->objectName()))
            dsEnvDestinos->bind(editor, campo);
    EnlazaControlesDestinos();
    cdbeCodRecAsoc->bind(&m.tbEnvios, u"V_COD_REC_ASOC"_s);
    medbAlbaran->bind(&m.tbEnvios, u"V_ALBARAN"_s);

    const RejillaEnvios rejillas[] = {
    };
    QHash<QString, MemTable*> tablas;
    for (const CargasEnvio::TablaEnvio& t : m_cargas->Tablas())
        tablas.insert(t.tabla->objectName(), t.tabla);
    for (const RejillaEnvios& r : rejillas) {
        const QString nombre = QString::fromLatin1(r.pestana);
        auto* padre = findChild<QWidget*>(nombre);
        Q_ASSERT(padre && padre->layout());
        MemTable* tabla = tablas.value(QString::fromLatin1(r.tabla));
        Q_ASSERT(tabla);
        widgets::Grid* rejilla = nuevaRejilla(padre, QString::fromLatin1(r.rejilla), *tabla, QString::fromUtf8(r.columnas));
        // Above the tab's inner pages and panels, under its caption bar.
        auto* capa = static_cast<QBoxLayout*>(padre->layout());
        int posicion = capa->count();
        for (int i = 0; i < capa->count(); ++i)
            if (QWidget* w = capa->itemAt(i)->widget(); w && (qobject_cast<QTabWidget*>(w) || w->objectName().startsWith(u"pn"))) {
                posicion = i;
                break;
            }
        capa->insertWidget(posicion, rejilla, 1);
    }
    m_rejillas = new RejillasEnvios(*this, *m_comandos);
    m_rejillas->configura();

    // Create steps: customer service-type filter.
    m_filtroTiposServicio = FiltroTiposServicioCliente();
    for (QWidget* b : {static_cast<QWidget*>(findChild<widgets::ButtonEdit*>(u"bebdNomOri"_s)),
                       static_cast<QWidget*>(findChild<widgets::ButtonEdit*>(u"bebdPobOri"_s))}) {
        auto* edit = static_cast<widgets::ButtonEdit*>(b);
        for (int i = 0; i < edit->buttons().size(); ++i)
            if (edit->objectName() == u"bebdNomOri" || i == 0)
                edit->setButtonVisible(i, SesionActiva.PermiteEnvioInt);
    }
    m_envio->setAnulado(false);

    // The reference copy buttons lie over the shipment's own data page.
    connect(pcDatosEnvio, &QTabWidget::currentChanged, this, [this] {
        const bool datos = pcDatosEnvio->currentWidget() && pcDatosEnvio->currentWidget()->objectName() == u"tsDatosEnvio";
        for (const QString& b : {u"bCopiarRef"_s, u"bCopiarRef2"_s, u"bCopiarRef3"_s})
            if (auto* boton = findChild<QWidget*>(b))
                boton->setVisible(datos);
    });
    m_cargasPestanas = std::make_unique<CargasPestanasEnvio>(*this);
    connect(pcGeneral, &QTabWidget::currentChanged, this, [this] {
        if (QWidget* pestana = pcGeneral->currentWidget())
            m_reglas->MuestraPestana(pestana->objectName());
    });
    m_acciones = new AccionesEnvio(*this);
    m_acciones->Conecta();
    m_bultos = new BultosEnvio(*this);
    m_bultos->RegistraComandos();
    m_devoluciones = std::make_unique<DevolucionesEnvio>(*this);
    m_devoluciones->RegistraComandos();
    m_otrosComandos = std::make_unique<OtrosComandosEnvio>(*this);
    m_otrosComandos->RegistraComandos();
    m_impresiones = std::make_unique<ImpresionesEnvio>(*this);
    m_impresiones->RegistraComandos();
    m_clave = new ClaveEnvio(*this);
    m_clave->Conecta();
    m_edicion = std::make_unique<EdicionEnvio>(*this);
    m_edicion->RegistraComandos();
    m_mantenimientos = std::make_unique<MantenimientosEnvio>(*this);
    m_mantenimientos->RegistraComandos();
    m_preparacion = std::make_unique<PreparacionEnvio>(*this);
    m_preparacion->RegistraComandos();
    m_preparacionRecogida = std::make_unique<PreparacionEnvioRecogida>(*this);
    m_serie = new SerieDestinos(*this);
    m_serie->Conecta();
    m_comandosGrabar = std::make_unique<ComandosGrabarEnvio>(*this);
    m_comandosGrabar->Conecta();
    // Again, now that the grids and the proof's fields are there.
    CargaAyudasTeclado();
}

void TfEnvios::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AyudasTecladoEnvios::Aplica(*this, {{u"pnDatosEnvPos"_s, pnDatosEnvPos}});
}

QString TfEnvios::variableGeneral(const QString& nombre) const
{
    if (!fcdmConsultas)
        return {};
    return datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre).toString();
}

void TfEnvios::leeEstadosEntregado()
{
    m_envio->setEstadosEntregado(
        {variableGeneral(u"EstEntregado"_s), variableGeneral(u"EstEntrRep"_s), variableGeneral(u"EstEntrRepPar"_s)});
}

bool TfEnvios::cargado() const
{
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    return envios.isActive() && !envios.isEmpty();
}

void TfEnvios::FormShow()
{
    TfFormBase::FormShow();
    // The page the opener asked for, which hiding and showing tabs below must not lose.
    QWidget* pedida = pcGeneral->currentWidget();
    leeEstadosEntregado();
    m_estParaDev = variableGeneral(u"EstParaDev"_s);
    m_estDevuelto = variableGeneral(u"EstDevuelto"_s);
    m_envio->setDestinosMultiples(false);
    m_direcciones->Arma();
    pcDatosEnvio->setFocusPolicy(Qt::NoFocus);
    AjustaCodigoCorto();
    const auto control = [this](const QString& n) { return findChild<QWidget*>(n); };
    TitulosControlesEnvio(control(u"lbCampo1"_s), control(u"lbCampo2"_s), control(u"lbCampo3"_s), control(u"lbCampo4"_s),
                          control(u"chbdbCampo5"_s), control(u"lbRef"_s), control(u"lbObs"_s), control(u"chbdbCampo5"_s),
                          control(u"chbdbCampo5Destinos"_s));
    m_envio->setPermisoPenaEnvio(false);
    m_volumetricos.first()->setEnabled(false);

    m_paginaEstados->HabilitaNuevoEstado();
    ConfiguraPestanasEnvio();
    MuestraEstadoActual();
    habilitaBotonesSolicitudes();

    const bool sesionConPerfil = SesionActiva.TipoLogin < LoginKind::Other;
    const bool admin3 = SesionActiva.TipoUsuario == u"3";
    if (sesionConPerfil) {
        for (widgets::GridTableView* vista : findChildren<widgets::GridTableView*>()) {
            vista->setNavigatorVisible(false);
            vista->setFilterRowVisible(false);
            const QString n = vista->objectName();
            vista->setColumnAutoWidth(n != u"tvEnvIncidencias" && n != u"tvEnvIncActuaciones");
        }
        if (SesionActiva.TipoLogin == LoginKind::Branch) {
            m_envio->setPermisoPenaEnvio(OpcionPerfilAv(&fClientDataModule->tbPerfilesAv, u"PenaEnvio"_s).value_or(false));
            if (admin3)
                for (QWidget* w : m_volumetricos)
                    w->setEnabled(SesionActiva.ModPesosSorter);
        }
    }

    m_filtroDirHab = fcdmMantenimientos->tbCliDirHab.filter();
    m_filtradoDirHab = fcdmMantenimientos->tbCliDirHab.isFiltered();
    ActivaEdicionEnvio(false);
    MuestraPendienteValidar();
    MuestraModificacionDestinatario();
    MuestraCambioFechaCliente();

    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoMostrar(sesionConPerfil);

    for (const QString& b : {u"tbtnRefrescarEnvio"_s, u"tbtnImprJust"_s, u"tbtnDetalleBultos"_s, u"tbtnVerEnvioAsoc"_s,
                             u"tbtnSepVerMapaDes"_s, u"tbtnVerMapaDes"_s, u"tbtnModifDest"_s})
        setVisibleBoton(b, sesionConPerfil);
    bRefrescaTodo->setVisible(sesionConPerfil);
    if (auto* nomDes = findChild<widgets::ButtonEdit*>(u"bebdNomDes"_s))
        nomDes->setButtonVisible(1, sesionConPerfil);

    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    m_ageCargo->setHabilitado(staff);
    m_cli->setHabilitado(staff
                                  || (SesionActiva.TipoLogin == LoginKind::Customer
                                      && fcdmMantenimientos->tbCliClientesAgrupados.isActive()
                                      && !fcdmMantenimientos->tbCliClientesAgrupados.isEmpty()));
    m_cliDep->setHabilitado(SesionActiva.TipoLogin != LoginKind::Department);
    m_ageOri->setHabilitado(staff || SesionActiva.PermiteEnvioInt);
    chbdbEnvRevision->setEnabled(admin3 && m_envio->ModoDatos() == TModoDatos::modEdicion
                                 && m_ageCargo->codigo()->text().trimmed() == SesionActiva.CodAgencia);
    chbdbAlmacen->setEnabled(SesionActiva.AdminAvanzado && m_envio->ModoDatos() == TModoDatos::modEdicion);

    if (pedida && PestanaVisible(pedida->objectName()))
        pcGeneral->setCurrentWidget(pedida);
    if (sesionConPerfil) {
        instalaManejadores();
        m_paginaSeguimiento->ActivaEdicionSeguimiento(false);
        m_paginaPOD->ActivaEdicionPOD(false);
        pasoModoApertura();
        if (SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department)
            pasoPerfil();
        m_paginaPOD->MuestraGrabacionRapidaPOD();
    }
    if (!cargado())
        chbHorario->setChecked(false);
    if (!meCodAgeCargo->text().isEmpty() && bBuscarEnvio->isEnabled())
        bBuscarEnvio->setFocus();
    if (const QString central = variableGeneral(u"CodAgeCentral"_s); !central.isNull() && fcdmConsultas->tbConsVarGen.isActive()
        && fcdmConsultas->tbConsVarGen.find(u"V_NOM"_s, {core::Variant(u"CodAgeCentral"_s)})) {
        const bool propia = central == SesionActiva.CodAgencia;
        lbValor->setVisible(propia);
        cedbValor->setVisible(propia);
        m_paginaIncidencias->MuestraSolucionado(propia);
        m_paginaPartesCobertura->setVisibleEnPaginas(propia);
    }
}

void TfEnvios::AjustaCodigoCorto()
{
    meCodAgeOri->setVisible(!SesionActiva.UsaCodigoCorto);
}

void TfEnvios::pasoModoApertura()
{
    using P = RasgosModoAperturaEnvios::PasoMuestra;
    switch (Rasgos(m_envio->ModoApertura()).pasoMuestra) {
    case P::Nada:
        break;
    case P::Editar:
        m_comandos->pulsa(u"tbtnEditarEnvio"_s);
        break;
    case P::EditarPorteDebido:
        m_comandos->pulsa(u"tbtnEditarEnvio"_s);
        for (QWidget* w : pnEnvioDatosPos->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w == cedbImpuesto || w == cedbBaseImp || qobject_cast<QLabel*>(w))
                continue;
            if (auto* linea = qobject_cast<QLineEdit*>(w))
                linea->setReadOnly(true);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
                memo->setReadOnly(true);
            else
                w->setEnabled(false);
            if (auto* be = qobject_cast<widgets::ButtonEdit*>(w); be && !be->buttons().isEmpty())
                be->buttons().first().action->setEnabled(false);
        }
        for (QWidget* w : pnEnvioDatosPos->findChildren<QCheckBox*>())
            w->setEnabled(false);
        cedbImpuesto->setFocus();
        break;
    case P::Incidencia:
        if (m_paginaIncidencias->Actual())
            m_paginaIncidencias->Muestra();
        else
            pcGeneral->setCurrentWidget(m_paginaIncidencias);
        break;
    case P::Trazabilidad:
        pcGeneral->setCurrentWidget(Pestana(u"tsTrazabilidad"_s));
        break;
    case P::TrazabilidadRep:
        pcGeneral->setCurrentWidget(Pestana(u"tsTrazRep"_s));
        break;
    case P::RegistroNoImportado:
        AbreRegistroNoImportado(SesionActiva.TipoLogin == LoginKind::Customer || SesionActiva.TipoLogin == LoginKind::Department
                                    ? fcdmMantenimientos->tbEnviosNoImpCliDep
                                    : fcdmMantenimientos->tbEnviosNoImp);
        break;
    case P::Cargos:
        pcGeneral->setCurrentWidget(Pestana(u"tsCargos"_s));
        break;
    case P::Nuevo:
        m_comandos->pulsa(u"tbtnNuevoEnvio"_s);
        break;
    }
}

void TfEnvios::AbreRegistroNoImportado(MemTable& tabla)
{
    if (tabla.isActive() && !tabla.isEmpty() && tabla.value(u"B_AGRUPAR"_s).toBool()) {
        bBuscarEnvio->setFocus();
        MuestraEnvio({tabla.value(u"V_COD_AGE_CARGO"_s).toString(), tabla.value(u"V_COD_AGE_ORI"_s).toString(),
                      tabla.value(u"V_ALBARAN"_s).toString()},
                     false);
        m_comandos->pulsa(cargado() ? u"tbtnEditarEnvio"_s : u"tbtnNuevoEnvio"_s);
        return;
    }
    m_comandos->pulsa(u"tbtnNuevoEnvio"_s);
}

void TfEnvios::pasoPerfil()
{
    const MemTable* av = &fClientDataModule->tbPerfilesAv;
    const auto opcion = [av](const QString& nombre) { return OpcionPerfilAv(av, nombre); };
    const auto pestana = [&](const QString& t, const QString& o) { setPestanaVisible(t, opcion(o).value_or(false)); };
    pestana(u"tsEnvio"_s, u"PesEnvios"_s);
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->PasoPerfil(opcion);
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->isTabVisible(i)) {
            pcGeneral->setCurrentIndex(i);
            break;
        }
}

// --- rights and editing states ---

void TfEnvios::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    bool edicion = false;
    setHabilitado(u"tbtnBorrarEnvio"_s, false);
    if (TienePerfil())
        edicion = DerechoPerfil() == u"LE";
    bool seguimiento = edicion;
    MemTable* perfiles = tablaPerfiles();
    if (SesionActiva.BaseDatosActiva != u"ACTUAL" && !NomMenu().isEmpty() && perfiles && perfiles->isActive()
        && perfiles->locate(u"V_NOM_MENU"_s, {core::Variant(NomMenu())})) {
        const bool le = perfiles->value(u"V_TIPO"_s).toString() == u"LE";
        seguimiento = le;
    }
    setHabilitado(u"tbtnBorrarEnvio"_s, SesionActiva.AdminAvanzado);
    bool mantAux = false;
    if (SesionActiva.TipoLogin < LoginKind::Other && perfiles && perfiles->isActive()) {
        if (const std::optional<int> fila = perfiles->find(u"V_NOM_MENU"_s, {core::Variant(u"bbtnAuxMantenimiento"_s)})) {
            const QString tipo = perfiles->valueAt(*fila - 1, perfiles->fieldIndex(u"V_TIPO"_s)).toString();
            mantAux = tipo == u"LE" || tipo == u"SL";
        }
    }
    m_envio->setPermisos(edicion, seguimiento, mantAux);
    // The pages read the rights just found.
    for (PaginaFormularioEnvio* pagina : std::as_const(m_paginas))
        pagina->CompruebaPermisos(TienePerfil());
    // The imputation rules read the rights just set.
    m_paginaImputaciones->HabilitaBotonesImputaciones();
}

bool TfEnvios::GrabaEnvio(bool provisional)
{
    return m_grabacion->GrabaEnvio(provisional);
}

bool TfEnvios::GrabaTablasEnvio(bool provisional)
{
    return m_grabacion->GrabaTablasEnvio(provisional);
}

bool TfEnvios::GrabaEnvioServidor(bool provisional)
{
    return m_grabacion->GrabaEnvioServidor(provisional);
}

bool TfEnvios::GrabaPODEnvio(int& codigoInfo)
{
    return m_grabacion->GrabaPODEnvio(codigoInfo);
}

bool TfEnvios::GrabaPODServidor(int& codigoInfo)
{
    return m_grabacion->GrabaPODServidor(codigoInfo);
}

bool TfEnvios::BultosConsolidarValidos()
{
    return TfEnviosBultosEd::BultosValidos(fcdmMantenimientos->tbEnvBultosConsolidar, fcdmMantenimientos->tbEnvios.value(u"I_BUL"_s).toInt());
}

void TfEnvios::ActivaEdicionEnvio(bool E)
{
    m_envio->setEditando(E);
    const bool A = m_envio->Anulado();
    const bool P = m_envio->PermisoEdicion();
    const bool porDebido = m_envio->ModoApertura() == TModoApertura::moaValPorDeb;
    pnEnvioCodigo->setEnabled(!E);
    pnEnvioFecha->setEnabled(E && !porDebido);
    pnEnvioOriDest->setEnabled(E && !porDebido);
    lbEmails->setVisible(true);
    cdbeDirEmails->setVisible(true);
    pnDatosEnvPos->setEnabled(E);
    pnDatosAdicPos->setEnabled(E);
    setHabilitado(u"tbtnNuevoEnvio"_s, P && !E);
    setHabilitado(u"tbtnEditarEnvio"_s, P && !E && !A);
    setHabilitado(u"tbtnBorrarEnvio"_s, SesionActiva.AdminAvanzado);
    setHabilitado(u"tbtnImprEtiqueta"_s, !E && !A);
    setHabilitado(u"tbtnImprEtiquetaA4"_s, !E && !A);
    for (const QString& b : {u"tbtnRefrescarEnvio"_s, u"tbtnImprJust"_s, u"tbtnVerEnvioAsoc"_s, u"tbtnIrMantAlb"_s})
        setHabilitado(b, !E && !A);
    for (const QString& b : {u"tbtnDetalleBultos"_s, u"tbtnModifDest"_s, u"tbtnGenEtiqDev"_s})
        setHabilitado(b, !E);
    for (const QString& b : {u"tbtnGrabarEnvio"_s, u"tbtnGrabarImprEnvio"_s, u"tbtnCancelarEnvio"_s})
        setHabilitado(b, E);
    setHabilitado(u"tbtnIrMantAux"_s, !E && !A && m_envio->PermisoMantAux() && HayAbridorAuxiliares());
    const MemTable& noImpBultos = fcdmConsultas->tbConsEnviosNoImpBultos;
    setVisibleBoton(u"tbtnBultosEd"_s,
                    E && m_envio->ModoApertura() == TModoApertura::moaRegNoImp && noImpBultos.isActive() && !noImpBultos.isEmpty());
    setVisibleBoton(u"tbtnIrMantAlb"_s, !E && SesionActiva.TipoUsuario == u"3");
    for (int i = 0; i < pcGeneral->count(); ++i)
        if (pcGeneral->widget(i) != Pestana(u"tsEnvio"_s))
            pcGeneral->setTabEnabled(i, !E);
    pcGeneral->setFocusPolicy(E ? Qt::NoFocus : Qt::TabFocus);
    m_paginaOtrosDatos->HabilitaPestana();

    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    const bool insercion = m_envio->ModoDatos() == TModoDatos::modInsercion;
    m_ageCargo->setHabilitado(staff && (!E || insercion));
    bool tipoServ = true;
    if (E && (m_envio->ModoApertura() == TModoApertura::moaEnvAcuse || m_envio->ModoApertura() == TModoApertura::moaEnvRetorno
              || m_envio->ModoApertura() == TModoApertura::moaEnvAcuseOut || m_envio->ModoApertura() == TModoApertura::moaEnvRetornoOut))
        tipoServ = fcdmMantenimientos->tbEnvios.isActive() && fcdmMantenimientos->tbEnvios.value(u"V_COD_TIPO_SERV"_s).toString().isEmpty();
    m_tipoServ->setHabilitado(tipoServ);
    m_ageOri->setHabilitado((staff || SesionActiva.PermiteEnvioInt) && (!E || insercion));
    // A channelling branch takes the destination branch from the postcode; any other types it.
    m_ageDes->setHabilitado(!E || !SesionActiva.AgenciaCanaliza);
    cdbeDirEmails->setEnabled(!E);
    const QString ageCargo = cargado() ? fcdmMantenimientos->tbEnvios.value(u"V_COD_AGE_CARGO"_s).toString() : QString();
    chbdbEnvRevision->setEnabled(SesionActiva.TipoUsuario == u"3" && ageCargo == SesionActiva.CodAgencia
                                 && m_envio->ModoDatos() == TModoDatos::modEdicion);
    chbdbAlmacen->setEnabled(SesionActiva.AdminAvanzado && m_envio->ModoDatos() == TModoDatos::modEdicion);
    HabilitaRecogidaAsociada();
    m_paginaDocumentos->HabilitaBotones();

    QWidget* foco = nullptr;
    if (!E) {
        foco = meCodAgeCargo;
    } else if (Rasgos(m_envio->ModoApertura()).servicioAsociado && m_envio->ModoApertura() != TModoApertura::moaEnvRecanalizado
               && m_envio->ModoApertura() != TModoApertura::moaEnvRecanalizadoOut) {
        foco = cdbeDoc;
    } else {
        for (const QString& n : {u"bebdCodTipoServ"_s, u"bebdCodTipoServDestinos"_s, u"bebdCodCli"_s, u"bebdNomOri"_s})
            if (auto* w = findChild<QWidget*>(n); w && w->isEnabled() && w->isVisibleTo(this)) {
                foco = w;
                break;
            }
    }
    if (foco && foco->isEnabled())
        foco->setFocus();
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    if (E)
        m_inicialEnvio.capturaAlVolver(this, {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvRef, &m.tbEnvDatosAdicionales, &m.tbEnvDestinos});
    else
        m_inicialEnvio.olvida();
}

void TfEnvios::ConfiguraPestanasEnvio()
{
    m_paginaPartesCobertura->ConfiguraTabPartesCobertura();
    m_paginaSeguimiento->ConfiguraTabSeguimiento();
    m_paginaGarantias->ConfiguraTabGarantias();
    m_paginaDocumentos->ConfiguraTabDocumentos();
    m_paginaMensajes->ConfiguraTabMensajes();
    m_paginaOtrosDatos->ConfiguraTabOtrosDatos();
}

QString TfEnvios::AgenciaUsuarioAlta() const
{
    if (!cargado())
        return {};
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    const QString usuario = envios.value(u"V_COD_USU_ALTA"_s).toString();
    if (usuario.isEmpty())
        return envios.value(u"V_COD_AGE_ALTA"_s).toString();
    return buscaValor(fcdmConsultas->tbConsUsuarios, usuario, u"V_COD_AGE"_s).toString();
}

// --- loading and the display operations ---

void TfEnvios::MuestraEnvio(const TClaveEnvio& clave, bool BuscaCargoAlbaran)
{
    OlvidaImagenesCargadas();
    CargasEnvio::Resultado r;
    if (SesionActiva.TipoLogin <= LoginKind::Department) {
        if (m_paginaPOD->Actual() && m_paginaPOD->GrabacionRapidaPOD().isChecked()) {
            CierraTablasEnvio(false);
            r = m_cargas->CargaEnvioPOD(clave, BuscaCargoAlbaran);
        } else {
            r = m_cargas->CargaEnvioCompleto(clave, BuscaCargoAlbaran);
        }
        LimpiaEnvioGuardado();
        MarcaEnvioAnulado(r.anulado);
    }
    MuestraCodigoEnvio();
    MuestraImportesEnvio();
    if (!cargado()) {
        CierraTablasEnvio(true);
    } else {
        MuestraDescripcionesEnvio(false);
        ActualizaIconosAvisos();
        MuestraTipoAsociado();
        MuestraSegundasDir();
        HabilitaBotonesIncidencias();
        HabilitaPais();
        HabilitaRetorno();
        ConfiguraFranjaHoraria();
        HabilitaPagosAduana();
        m_paginaEstados->HabilitaNuevoEstado();
        m_paginaPartesCobertura->ConfiguraTabPartesCobertura();
        m_paginaGarantias->ConfiguraTabGarantias();
        m_paginaDocumentos->ConfiguraTabDocumentos();
        m_paginaSeguimiento->ConfiguraTabSeguimiento();
        m_paginaMensajes->ConfiguraTabMensajes();
        m_paginaOtrosDatos->ConfiguraTabOtrosDatos();
        MuestraPendienteValidar();
        MuestraModificacionDestinatario();
        MuestraCambioFechaCliente();
        MuestraGenEtiqDev();
        MuestraGenRecogida();
        m_paginaIncidencias->ConfiguraEmailCliIncidencia();
        MuestraTipoTransito();
        HabilitaRecogidaAsociada();
        MuestraEstadoActual();
        m_paginaIncidencias->FiltraActuacionesIncidencia();
        m_paginaTrazabilidad->FiltraDetalleTrazabilidad();
        m_paginaTrazRep->FiltraDetalleTrazabilidadRep();
        m_paginaIntervencionesAC->FiltraTiposGestionIntervencion();
        m_paginaIntervencionesAC->FiltraResolucionesIntervencion();
    }
    CalculaKmsDestino();
    bRecAsoc->setEnabled(!cdbeCodRecAsoc->text().isEmpty());
    habilitaBotonesSolicitudes();
    if (cargado())
        m_envio->AnunciaCargado();
}

void TfEnvios::CierraTablasEnvio(bool completo)
{
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    TfcdmConsultas& c = *fcdmConsultas;
    if (completo) {
        for (MemTable* t : {&m.tbEnvios, &m.tbEnvAvisos, &m.tbEnvDoc, &m.tbEnvAlbDev, &m.tbEnvDatosAdicionales, &m.tbEnvRef})
            t->close();
        MuestraDescripcionesEnvio(true);
        MarcaEnvioAnulado(false);
        MuestraPendienteValidar();
        MuestraModificacionDestinatario();
        MuestraCambioFechaCliente();
        ActualizaIconosAvisos();
        MuestraTipoAsociado();
        MuestraSegundasDir();
        m_paginaEstados->HabilitaNuevoEstado();
        ConfiguraPestanasEnvio();
        MuestraGenEtiqDev();
        MuestraGenRecogida();
        HabilitaRecogidaAsociada();
    }
    for (MemTable* t : {&m.tbEnvEstados, &m.tbCargosEnvio, &m.tbEnvSeguimiento, &m.tbEnvPOD, &m.tbEnvDig, &m.tbEnvIncidencias,
                        &m.tbEnvIncActuaciones, &m.tbEnvTrazResLec, &m.tbEnvTrazDetBul, &m.tbEnvTrazRepResLec, &m.tbEnvTrazRepDetBul,
                        &m.tbMensajesEnvio, &m.tbLiqCli, &m.tbLiqProve, &c.tbConsLiqCargosSop, &c.tbConsLiqCargosRepD,
                        &c.tbConsLiqCargosRepR, &m.tbConsSegDirEnv, &m.tbEnvModificaciones, &m.tbEnvAnulaciones, &m.tbEnvIntervenciones,
                        &m.tbEnvIntervTipoGestion, &m.tbEnvIntervResoluciones, &m.tbEnvImputaciones, &m.tbEnvPartesCobertura,
                        &m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc, &m.tbEnvGarantias, &m.tbEnvGarantiasActu,
                        &m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantiasDoc, &m.tbEnvGarantiasNoti, &m.tbEnvGarantiasNotiMedidasCorr})
        t->close();
    if (completo)
        HabilitaBotonesIncidencias();
    habilitaBotonesSolicitudes();
    if (completo)
        m_envio->AnunciaCerrado();
}

void TfEnvios::MuestraCodigoEnvio()
{
    meCodAgeCargo->clear();
    meCodAgeOri->clear();
    meAlbaran->clear();
    if (!cargado())
        return;
    const MemTable& envios = fcdmMantenimientos->tbEnvios;
    meCodAgeCargo->setText(envios.value(u"V_COD_AGE_CARGO"_s).toString());
    meCodAgeOri->setText(envios.value(u"V_COD_AGE_ORI"_s).toString());
    meAlbaran->setText(envios.value(u"V_ALBARAN"_s).toString());
    // Leaving the focused key edit is then no change of the key.
    for (QLineEdit* e : {static_cast<QLineEdit*>(meCodAgeCargo), static_cast<QLineEdit*>(meCodAgeOri), static_cast<QLineEdit*>(meAlbaran)})
        if (e->hasFocus())
            setStrContenido(e->text());
}

void TfEnvios::MuestraImportesEnvio()
{
    if (m_cargasPestanas)
        m_cargasPestanas->MuestraImportesEnvio();
}

void TfEnvios::MuestraDescripcionesEnvio(bool limpia)
{
    auto* ageOriPOD = findChild<QLineEdit*>(u"edCodAgeOriPOD"_s);
    auto* ageDesPOD = findChild<QLineEdit*>(u"edCodAgeDesPOD"_s);
    if (limpia) {
        for (CampoCodigo* c : {m_ageCargo, m_tipoServ, m_cli, m_cliDep, m_ageOri, m_ageDes, m_salRuta, m_pais})
            c->descripcion()->clear();
        for (QLineEdit* pod : {ageOriPOD, ageDesPOD})
            if (pod)
                pod->clear();
        return;
    }
    const auto nombre = [](CampoCodigo* c, MemTable& tabla, const QString& campoNombre, const QString& filtro = {}) {
        c->Describe(tabla, campoNombre, filtro);
    };
    TfcdmConsultas& c = *fcdmConsultas;
    nombre(m_ageCargo, c.tbConsAgencias, u"V_NOM"_s);
    nombre(m_tipoServ, c.tbConsTipoServ, u"V_DES"_s);
    // A customer of the login branch is in its own tables; another branch's, in the query tables
    // fetched for that branch (and customer).
    if (m_ageCargo->codigo()->text() == SesionActiva.CodAgencia) {
        nombre(m_cli, fcdmMantenimientos->tbClientes, u"V_NOM"_s);
        nombre(m_cliDep, fcdmMantenimientos->tbCliDep, u"V_NOM"_s, querytext::equals(u"V_COD_CLI"_s, m_cli->codigo()->text()));
    } else {
        m_campos->AlineaClientes();
        if (!c.tbConsClientes.isActive())
            c.tbConsClientes.open();
        nombre(m_cli, c.tbConsClientes, u"V_NOM"_s);
        m_campos->AlineaDepartamentos();
        if (!c.tbConsCliDep.isActive())
            c.tbConsCliDep.open();
        nombre(m_cliDep, c.tbConsCliDep, u"V_NOM"_s);
    }
    nombre(m_ageOri, c.tbConsAgencias, u"V_NOM"_s);
    if (ageOriPOD)
        ageOriPOD->setText(m_ageOri->descripcion()->text());
    nombre(m_ageDes, c.tbConsAgencias, u"V_NOM"_s);
    if (ageDesPOD)
        ageDesPOD->setText(m_ageDes->descripcion()->text());
    nombre(m_salRuta, c.tbConsSalRuta, u"V_DES"_s);
    nombre(m_pais, c.tbConsPaises, u"V_NOM"_s);
}

void TfEnvios::MuestraDescripcionesDestino()
{
    QString tiposServicio = u"B_ACTIVO = 'True'"_s;
    if (!m_filtroTiposServicio.isEmpty())
        tiposServicio += u" and "_s + m_filtroTiposServicio;
    const bool extra = m_envio->DestinosMultiples();
    TfcdmConsultas& c = *fcdmConsultas;
    if (CampoCodigo* pais = extra ? m_paisDestinos : m_pais; pais->codigo()->isEnabled())
        pais->Describe(c.tbConsPaises, u"V_NOM"_s);
    (extra ? m_tipoServDestinos : m_tipoServ)->Describe(c.tbConsTipoServ, u"V_DES"_s, tiposServicio);
    (extra ? m_salRutaDestinos : m_salRuta)->Describe(c.tbConsSalRuta, u"V_DES"_s);
    CampoCodigo* agencia = extra ? m_ageDesDestinos : m_ageDes;
    agencia->Describe(c.tbConsAgencias, u"V_NOM"_s, u"B_ACTIVA = 'True'"_s);
    m_campos->HintAgenciaDestino(agencia->codigo()->text());
    HabilitaPais();
    HabilitaRetorno();
    ConfiguraFranjaHoraria();
    HabilitaPagosAduana();
}

void TfEnvios::EnlazaControlesDestinos()
{
    for (const auto& [editor, campo] : std::as_const(m_disenoDestinos))
        if (controlesDestinos.contains(dynamic_cast<QObject*>(editor)->objectName()))
            dsEnvDestinos->bind(editor, campo);
}

void TfEnvios::ActualizaIconosAvisos()
{
    int remitente = 28;
    int destinatario = 30;
    const MemTable& avisos = fcdmMantenimientos->tbEnvAvisos;
    const auto alguno = [](const MemTable& t, const QStringList& campos) {
        for (const QString& c : campos)
            if (t.hasField(c) && t.value(c).toBool())
                return true;
        return false;
    };
    static const QStringList avisosRemitente{
        u"B_REM_ALTA_SMS"_s,     u"B_REM_ALTA_EMAIL"_s,     u"B_REM_ENTREGA_SMS"_s, u"B_REM_ENTREGA_EMAIL"_s, u"B_REM_INCI_SMS"_s,
        u"B_REM_INCI_EMAIL"_s,   u"B_REM_RES_INCI_SMS"_s,   u"B_REM_RES_INCI_EMAIL"_s, u"B_REM_REP_SMS"_s,     u"B_REM_REP_EMAIL"_s,
        u"B_REM_REC_DEL_SMS"_s,  u"B_REM_REC_DEL_EMAIL"_s,  u"B_REM_TRANSITO_SMS"_s, u"B_REM_TRANSITO_EMAIL"_s};
    static const QStringList avisosDestinatario{
        u"B_DES_ALTA_SMS"_s,    u"B_DES_ALTA_EMAIL"_s,    u"B_DES_INCI_SMS"_s,     u"B_DES_INCI_EMAIL"_s,     u"B_DES_RES_INCI_SMS"_s,
        u"B_DES_RES_INCI_EMAIL"_s, u"B_DES_REP_SMS"_s,    u"B_DES_REP_EMAIL"_s,    u"B_DES_REC_DEL_SMS"_s,    u"B_DES_REC_DEL_EMAIL"_s,
        u"B_DES_TRANSITO_SMS"_s, u"B_DES_TRANSITO_EMAIL"_s};
    if (cargado() && avisos.isActive() && !avisos.isEmpty()) {
        if (alguno(avisos, avisosRemitente))
            remitente = 27;
        if (!m_envio->DestinosMultiples() && alguno(avisos, avisosDestinatario + QStringList{u"B_DES_ENTREGA_EMAIL"_s}))
            destinatario = 29;
    }
    const MemTable& destinos = fcdmMantenimientos->tbEnvDestinos;
    if (cargado() && m_envio->DestinosMultiples() && destinos.isActive() && !destinos.isEmpty() && alguno(destinos, avisosDestinatario))
        destinatario = 29;
    const auto pon = [this](const QString& boton, QPushButton* par, int imagen) {
        if (QAction* a = Boton(boton)) {
            a->setProperty("ImageIndex", imagen);
            a->setIcon(IconoAvisos(imagen));
        }
        if (par) {
            par->setProperty("ImageIndex", imagen);
            par->setIcon(IconoAvisos(imagen));
        }
    };
    pon(u"tbtnAvisosRem"_s, bAvisosRem, remitente);
    pon(u"tbtnAvisosDes"_s, bAvisosDes, destinatario);
}

void TfEnvios::RestauraTabStopEnvio()
{
    for (QWidget* panel : {pnEnvioFecha, pnEnvioOrigenPos, pnEnvioDestinoPos, pnEnvioDatosPos})
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<widgets::Editor*>(w))
                w->setFocusPolicy(Qt::StrongFocus);
}

bool TfEnvios::EditaBultos()
{
    return m_bultos->EditaBultos();
}

void TfEnvios::LimpiaEnvioGuardado()
{
    m_envio->LimpiaGuardado();
}

void TfEnvios::MarcaEnvioAnulado(bool anulado)
{
    m_envio->setAnulado(anulado);
    const QString estilo = anulado ? u"color: #c00000;"_s : QString();
    for (QLineEdit* e : {static_cast<QLineEdit*>(meCodAgeCargo), static_cast<QLineEdit*>(meCodAgeOri), static_cast<QLineEdit*>(meAlbaran)})
        e->setStyleSheet(estilo);
    if (anulado) {
        lbEstadoEnvio->setText(u"Anulado"_s);
        lbEstadoEnvio->setStyleSheet(estilo);
    }
    lbEstadoEnvio->setVisible(anulado);
    if (creado()) {
        CompruebaPermisos();
        ActivaEdicionEnvio(false);
        m_paginaPOD->ActivaEdicionPOD(false);
        m_paginaSeguimiento->ActivaEdicionSeguimiento(false);
        if (m_acciones)
            m_acciones->MuestraAgenciasEnvio();
    }
    if (creado()) {
        m_reglas->MarcaEnvioAnulado(anulado);
        habilitaBotonesSolicitudes();
    }
}

void TfEnvios::MuestraTipoAsociado()
{
    if (m_indicadores)
        m_indicadores->MuestraTipoAsociado();
}

void TfEnvios::MuestraSegundasDir()
{
    if (m_indicadores)
        m_indicadores->MuestraSegundasDir();
}

void TfEnvios::MuestraPendienteValidar()
{
    if (m_indicadores)
        m_indicadores->MuestraPendienteValidar();
}

void TfEnvios::MuestraModificacionDestinatario()
{
    if (m_indicadores)
        m_indicadores->MuestraModificacionDestinatario();
}

void TfEnvios::MuestraCambioFechaCliente()
{
    if (m_indicadores)
        m_indicadores->MuestraCambioFechaCliente();
}

void TfEnvios::MuestraGenEtiqDev()
{
    if (m_indicadores)
        m_indicadores->MuestraGenEtiqDev();
}

void TfEnvios::MuestraGenRecogida()
{
    if (m_indicadores)
        m_indicadores->MuestraGenRecogida();
}

void TfEnvios::MuestraTipoTransito()
{
    if (m_indicadores)
        m_indicadores->MuestraTipoTransito();
}

void TfEnvios::MuestraEstadoActual()
{
    if (m_indicadores)
        m_indicadores->MuestraEstadoActual();
}

void TfEnvios::HabilitaBotonesIncidencias()
{
    if (m_reglas)
        m_reglas->HabilitaBotonesIncidencias();
}

void TfEnvios::HabilitaPais()
{
    if (m_indicadores)
        m_indicadores->HabilitaPais();
}

void TfEnvios::HabilitaRetorno()
{
    if (m_indicadores)
        m_indicadores->HabilitaRetorno();
}

void TfEnvios::HabilitaPagosAduana()
{
    if (m_indicadores)
        m_indicadores->HabilitaPagosAduana();
}

void TfEnvios::HabilitaRecogidaAsociada()
{
    if (m_indicadores)
        m_indicadores->HabilitaRecogidaAsociada();
}

void TfEnvios::ConfiguraFranjaHoraria()
{
    m_campos->ConfiguraFranjaHoraria();
}

// Only the shipment being entered or edited takes notices, in its notices row (appended when it
// has none) and, for the recipient with several destinations, the current one's.
bool TfEnvios::avisosEditables(bool destinoExtra)
{
    const auto editable = [](MemTable& t, bool nueva) {
        if (!t.isActive() || t.isReadOnly())
            return false;
        if (t.state() == MemTable::State::Browse) {
            if (!t.isEmpty())
                t.edit();
            else if (nueva)
                t.append();
        }
        return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
    };
    return pnEnvioFecha->isEnabled() && editable(fcdmMantenimientos->tbEnvAvisos, true)
           && (!destinoExtra || editable(fcdmMantenimientos->tbEnvDestinos, false));
}

void TfEnvios::CargaAvisosCliente(const MemTable* tabla, bool limpia)
{
    if ((!tabla && !limpia) || !avisosEditables(m_envio->DestinosMultiples())) {
        ActualizaIconosAvisos();
        return;
    }
    // Clearing reads no table.
    m_avisos->CargaAvisosCliente(tabla ? *tabla : fcdmMantenimientos->tbClientes, limpia);
}

void TfEnvios::CargaAvisosDirHab(bool remitente)
{
    if (!avisosEditables(!remitente && m_envio->DestinosMultiples())) {
        ActualizaIconosAvisos();
        return;
    }
    m_avisos->CargaAvisosDirHab(remitente, false);
}

void TfEnvios::MuestraDestinosMultiples(bool mostrar)
{
    m_envio->setDestinosMultiples(mostrar);
    for (QWidget* w : std::as_const(m_principales))
        w->setVisible(!mostrar);
    for (QWidget* w : std::as_const(m_gemelos))
        w->setVisible(mostrar);
    pnEnvioDestinoPos->setVisible(!mostrar);
    pnEnvioDestinoPosDestinos->setVisible(mostrar);
    const MemTable& destinos = fcdmMantenimientos->tbEnvDestinos;
    const bool destinoExtra = mostrar && destinos.isActive() && !destinos.isEmpty();
    m_paginaDocumentos->FiltraDocumentosDestino(destinoExtra ? destinos.value(u"I_ID"_s).toInt() : 0);
    if (auto* nombre = findChild<QWidget*>(mostrar ? u"bebdNomDesDestinos"_s : u"bebdNomDes"_s);
        nombre && nombre->isEnabled() && nombre->isVisibleTo(this))
        nombre->setFocus();
    m_paginaDocumentos->ConfiguraTabDocumentos();
    MuestraDescripcionesDestino();
    if (m_serie)
        m_serie->MuestraNavegacion();
}

void TfEnvios::CalculaKmsDestino()
{
    if (m_indicadores)
        m_indicadores->CalculaKmsDestino();
}

// --- detail filters ---

void TfEnvios::aplicaFiltro(MemTable& detalle, const QString& filtro)
{
    AplicaFiltro(detalle, filtro);
}

// --- images ---

void TfEnvios::OlvidaImagenesCargadas()
{
    m_paginaIncidencias->OlvidaImagenes();
    m_paginaImputaciones->OlvidaImagenes();
}

// --- record lookups ---

QString TfEnvios::FiltroTiposServicioCliente() const
{
    if (SesionActiva.TipoLogin == LoginKind::Branch)
        return {};
    const auto lista = [](const MemTable& t, const QString& op, const QString& union_) {
        QStringList partes;
        const int campo = t.fieldIndex(u"V_COD_TIPO_SERV"_s);
        for (int i = 0; campo >= 0 && i < t.recordCount(); ++i)
            partes.append(u"V_COD "_s + op + u" '"_s + t.valueAt(i, campo).toString().replace(u'\'', u"''"_s) + u'\'');
        return partes.isEmpty() ? QString() : u'(' + partes.join(union_) + u')';
    };
    QString texto;
    const MemTable& cerrados = fcdmConsultas->tbConsVarGenTipoServCliFin;
    if (cerrados.isActive())
        texto = lista(cerrados, u"<>"_s, u" and "_s);
    const MemTable& propios = fcdmMantenimientos->tbCliTipoServ;
    if (propios.isActive())
        if (const QString p = lista(propios, u"="_s, u" or "_s); !p.isEmpty())
            texto += (texto.isEmpty() ? QString() : u" and "_s) + p;
    return texto;
}

// --- tabs and buttons ---

QWidget* TfEnvios::Pestana(const QString& nombre) const
{
    return m_pestanas.value(nombre);
}

bool TfEnvios::PestanaVisible(const QString& nombre) const
{
    QWidget* p = Pestana(nombre);
    return p && pcGeneral->isTabVisible(pcGeneral->indexOf(p));
}

void TfEnvios::setPestanaVisible(const QString& nombre, bool visible)
{
    if (QWidget* p = Pestana(nombre))
        pcGeneral->setTabVisible(pcGeneral->indexOf(p), visible);
}

QAction* TfEnvios::Boton(const QString& nombre) const
{
    return m_botones.value(nombre);
}

void TfEnvios::setHabilitado(const QString& boton, bool habilitado)
{
    if (QAction* a = Boton(boton))
        a->setEnabled(habilitado);
}

void TfEnvios::setVisibleBoton(const QString& boton, bool visible)
{
    if (QAction* a = Boton(boton))
        a->setVisible(visible);
}

// --- table hooks ---

void TfEnvios::instalaManejadores()
{
    if (!m_rejillas || m_rejillas->Encadenados())
        return;
    TfcdmMantenimientos& m = *fcdmMantenimientos;
    const QList<std::pair<MemTable*, std::function<void()>>> ganchos{
        {&m.tbEnvIncidencias, [this] { m_paginaIncidencias->IncidenciasAfterScroll(); }},
        {&m.tbEnvImputaciones, [this] { m_paginaImputaciones->FiltraImagenesImputacion(); }},
        {&m.tbEnvIncActuaciones, [this] { m_paginaIncidencias->Actuaciones().ActuacionesAfterScroll(); }},
        {&m.tbEnvTrazResLec, [this] { m_paginaTrazabilidad->FiltraDetalleTrazabilidad(); }},
        {&m.tbEnvTrazRepResLec, [this] { m_paginaTrazRep->FiltraDetalleTrazabilidadRep(); }},
        {&m.tbEnvModificaciones, [this] { m_paginaSolicitudAC->HabilitaFinalizarModificacion(); m_paginaSolicitudAC->HabilitaBotonesModificaciones(); }},
        {&m.tbEnvAnulaciones, [this] { m_paginaSolicitudAC->HabilitaFinalizarAnulacion(); m_paginaSolicitudAC->HabilitaBotonesAnulaciones(); }},
        {&m.tbEnvIntervenciones, [this] {
             m_paginaIntervencionesAC->FiltraTiposGestionIntervencion();
             m_paginaIntervencionesAC->FiltraResolucionesIntervencion();
             m_paginaIntervencionesAC->HabilitaBotonesIntervenciones();
             m_paginaIntervencionesAC->HabilitaBotonesResoluciones();
         }},
        {&m.tbEnvIntervResoluciones, [this] { m_paginaIntervencionesAC->HabilitaBotonesResoluciones(); }},
        {&m.tbEnvGarantias, [this] { m_paginaGarantias->HabilitaBotonesGarantias(); }},
        {&m.tbEnvPartesCobertura, [this] { m_paginaPartesCobertura->HabilitaBotonesPartesCobertura(); }},
    };
    for (const auto& [tabla, gancho] : ganchos)
        m_rejillas->EncadenaDespuesDesplazar(*tabla, gancho);
    m_rejillas->EncadenaAntesBorrar(m.tbEnvDoc, [this](MemTable& t) { m_paginaDocumentos->EnvDocBeforeDelete(t); });
    for (MemTable* t : {&m.tbEnvIncidencias, &m.tbEnvIncActuaciones, &m.tbEnvTrazResLec, &m.tbEnvTrazRepResLec, &m.tbEnvIntervenciones})
        if (t->isActive() && t->afterScroll())
            t->afterScroll()(*t);
}

void TfEnvios::restauraManejadores()
{
    if (m_rejillas)
        m_rejillas->Restaura();
}

// The shared drop-down grids outlive the form: the main window holds them.
void TfEnvios::conservaDesplegables()
{
    QWidget* principal = VentanaPrincipal();
    for (RejillaBusqueda* b : {&BusquedaDirHabituales, &BusquedaPoblaciones, &BusquedaCalles, &BusquedaPoblacionesCP, &BusquedaCallesCP})
        if (b->rejilla && b->rejilla->window() == this) {
            b->rejilla->hide();
            b->rejilla->setParent(principal);
        }
}

bool TfEnvios::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        const QString nombre = watched->objectName();
        if (watched == medbAlbaran && m_campos->medbAlbaranKeyDown(*static_cast<QKeyEvent*>(event)))
            return true;
        if (intro && (nombre == u"mdbObs" || nombre == u"mdbObsDestinos")) {
            focusNextChild();
            return true;
        }
    }
    return TfFormBase::eventFilter(watched, event);
}

bool TfEnvios::DibujaDesplegableDestino(const widgets::GridColumn::CellPaint& celda) const
{
    return m_direcciones->DibujaDesplegable(DireccionesEnvio::Bloque::Destino, celda);
}

bool TfEnvios::DibujaDesplegableDestinoExtra(const widgets::GridColumn::CellPaint& celda) const
{
    return m_direcciones->DibujaDesplegable(DireccionesEnvio::Bloque::DestinoExtra, celda);
}

bool TfEnvios::DibujaDesplegableOrigen(const widgets::GridColumn::CellPaint& celda) const
{
    return m_direcciones->DibujaDesplegable(DireccionesEnvio::Bloque::Origen, celda);
}

// --- keyboard, size and close ---

bool TfEnvios::TeclaPrevia(const QKeyEvent& key)
{
    QWidget* actual = pcGeneral->currentWidget();
    const bool envio = actual == Pestana(u"tsEnvio"_s);
    const bool seguimiento = actual == m_paginaSeguimiento;
    const bool pod = actual == m_paginaPOD;
    switch (key.key()) {
    case Qt::Key_Escape:
        // Esc closes an address drop-down first.
        if (m_direcciones->TeclaPrevia(key))
            return true;
        if (envio && m_comandos->pulsa(u"tbtnCancelarEnvio"_s))
            return true;
        if (seguimiento && m_comandos->pulsa(QString::fromUtf16(PaginaSeguimiento::Cancelar)))
            return true;
        if (pod && m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Cancelar)))
            return true;
        close();
        return true;
    case Qt::Key_Delete:
        if (envio && !meCodAgeCargo->hasFocus() && !meCodAgeOri->hasFocus() && !meAlbaran->hasFocus())
            return m_comandos->pulsa(u"tbtnBorrarEnvio"_s);
        return false;
    case Qt::Key_Plus:
        // Either keyboard's +, so long as no command modifier is held.
        if (envio && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return m_comandos->pulsa(u"tbtnNuevoEnvio"_s);
        return false;
    case Qt::Key_F2:
        return envio && m_comandos->pulsa(u"tbtnEditarEnvio"_s);
    case Qt::Key_F11:
        return envio && m_comandos->pulsa(u"tbtnGrabarImprEnvio"_s);
    case Qt::Key_F12:
        if (envio)
            return m_comandos->pulsa(u"tbtnGrabarEnvio"_s);
        if (seguimiento)
            return m_comandos->pulsa(QString::fromUtf16(PaginaSeguimiento::Grabar));
        if (pod)
            return m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Grabar));
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return pod && m_paginaPOD->IntroGrabar();
    default:
        return false;
    }
}

bool TfEnvios::ConfirmaCancelar(std::initializer_list<Entrada> entradas) const
{
    if (m_cancelaConfirmado)
        return true;
    // What is typed in the focused editor counts.
    widgets::Editor::commitFocused();
    for (const Entrada e : entradas) {
        const ValoresIniciales& v = e == Entrada::Envio ? m_inicialEnvio : e == Entrada::POD ? m_paginaPOD->Iniciales() : m_paginaSeguimiento->Inicial();
        if (v.cambiados())
            return ConfirmaCancelarCambios(v);
    }
    return true;
}

void TfEnvios::resizeEvent(QResizeEvent* event)
{
    TfFormBase::resizeEvent(event);
    const int mitad = width() / 2;
    pnEnvioOrigen->setMaximumWidth(mitad);
    pnEnvioDestino->setMaximumWidth(mitad);
    // The layout places the edits once the event loop runs; the drop-downs follow them then.
    QTimer::singleShot(0, this, [this] { m_direcciones->Recoloca(); });
}

void TfEnvios::closeEvent(QCloseEvent* event)
{
    if (m_cerrando) {
        TfFormBase::closeEvent(event);
        return;
    }
    if (!ConfirmaCancelar({Entrada::Envio, Entrada::POD, Entrada::Seguimiento})) {
        event->ignore();
        return;
    }
    const QScopedValueRollback preguntado(m_cancelaConfirmado, true);
    m_cerrando = true;
    setAttribute(Qt::WA_DeleteOnClose);
    const RasgosModoAperturaEnvios& rasgos = Rasgos(m_envio->ModoApertura());
    const bool conPerfil = SesionActiva.TipoLogin < LoginKind::Other;
    if (conPerfil) {
        m_comandos->pulsa(QString::fromUtf16(PaginaSeguimiento::Cancelar));
        m_comandos->pulsa(QString::fromUtf16(PaginaPOD::Cancelar));
    }
    const bool ultimo = m_serie && m_serie->EsUltimoDestino();
    m_comandos->pulsa(u"tbtnCancelarEnvio"_s);
    if (rasgos.destinosRecogida && !ultimo) {
        restauraManejadores();
        setResult(QDialog::Rejected);
    } else {
        CierraTablasEnvio(true);
        meCodAgeCargo->clear();
        meCodAgeOri->clear();
        meAlbaran->clear();
        pcGeneral->setCurrentWidget(Pestana(u"tsEnvio"_s));
        m_paginaPOD->GrabacionRapidaPOD().setChecked(false);
        restauraManejadores();
        m_paginaDocumentos->BorraDocumentosTemporales();
        MemTable& dirHab = fcdmMantenimientos->tbCliDirHab;
        if (dirHab.filter() != m_filtroDirHab) {
            const QString indices = dirHab.indexFieldNames();
            dirHab.setIndexFieldNames(QString());
            dirHab.setFiltered(false);
            dirHab.setFilter(m_filtroDirHab);
            dirHab.setFiltered(m_filtradoDirHab);
            dirHab.setIndexFieldNames(indices);
        }
        conservaDesplegables();
        if (QAction* envios = AccionPrincipal(u"acEnvios"_s); envios && envios->isChecked())
            envios->setChecked(false);
    }
    m_paginaDocumentos->OlvidaDocumentosTemporales();
    m_cerrando = false;
    TfFormBase::closeEvent(event);
}
