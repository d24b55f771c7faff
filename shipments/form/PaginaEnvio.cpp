#include "shipments/form/PaginaEnvio.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/base/appGlobales.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/RasgosModoAperturaEnvios.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appTitulosCampos.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/RegularMask.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosAdicionales.h"
#include "shipments/form/PaginaDatosEnvio.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

QString paginaEnvioNombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The documents sheet of the shipment's data with its toolbar; its grid is made at the form's create
// step, when the data modules' tables are there. The documents page takes its place here.
class PaginaEnvioDocumentos : public PaginaFormulario {
public:
    explicit PaginaEnvioDocumentos(QWidget* padre)
        : PaginaFormulario(paginaEnvioNombre(PaginaEnvio::Documentos), u"Documentación"_s, padre)
    {
        ConBarra(paginaEnvioNombre(PaginaEnvio::BarraDocumentos),
                 {{u"tbtnNuevoDoc"_s, u"Nuevo"_s}, {u"tbtnBorrarDoc"_s, u"Borrar"_s}, {u"tbtnVerDoc"_s, u"Ver"_s}});
        setProperty("rejilla", u"grdEnvDoc"_s);
    }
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

} // namespace

PaginaEnvio::PaginaEnvio(ContextoPaginaEnvio& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"&Envío"_s, contexto, padre), m_propio(std::move(propio)), m_enlaces(*this)
{
    ConBarra(nombreSistema(Barra), {
                                       {nombreSistema(Nuevo), u"Nuevo"_s},
                                       {nombreSistema(Editar), u"Editar"_s},
                                       {nombreSistema(Borrar), u"Borrar"_s},
                                       {nombreSistema(Grabar), u"Grabar"_s},
                                       {nombreSistema(GrabarImprimir), u"Grabar e imprimir etiqueta"_s},
                                       {nombreSistema(Cancelar), u"Cancelar"_s},
                                       {nombreSistema(Refrescar), u"Refrescar"_s},
                                       {u'-' + nombreSistema(SepImprimir), {}},
                                       {nombreSistema(ImprEtiqueta), u"Imprimir etiqueta"_s},
                                       {nombreSistema(ImprEtiquetaA4), u"Imprimir etiqueta A4"_s},
                                       {nombreSistema(ImprJust), u"Imprimir justificante"_s},
                                       {nombreSistema(DetalleBultos), u"Detalle de bultos"_s},
                                       {nombreSistema(BultosEd), u"Consolidar bultos"_s},
                                       {nombreSistema(VerEnvioAsoc), u"Ver envío asociado"_s},
                                       {nombreSistema(ModifDest), u"Modificaciones del envío"_s},
                                       {nombreSistema(GenEtiqDev), u"Generar etiqueta devolución"_s},
                                       {nombreSistema(GenRec), u"Generar recogida de devolución"_s},
                                       {nombreSistema(IrMantAlb), u"Ir al mantenimiento de albaranes"_s},
                                       {nombreSistema(IrMantAux), u"Ir al mantenimiento de auxiliares"_s},
                                       {u'-' + nombreSistema(SepVerMapaDes), {}},
                                       {nombreSistema(VerMapaDes), u"Ver destinatario en el mapa"_s},
                                       {u'-' + nombreSistema(SepAvisos), {}},
                                       {nombreSistema(AvisosRem), u"Avisos al remitente"_s},
                                       {nombreSistema(AvisosDes), u"Avisos al destinatario"_s},
                                   });
    layout()->setContentsMargins(2, 2, 2, 2);
    construyeCabecera();
    construyeBloques();

    m_panelDatos = new QWidget(this);
    m_panelDatos->setObjectName(nombreSistema(PanelDatos));
    auto* datos = new QVBoxLayout(m_panelDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    m_interiores = new QTabWidget(m_panelDatos);
    m_interiores->setObjectName(nombreSistema(Interiores));
    datos->addWidget(m_interiores);
    m_datos = new PaginaDatosEnvio(contexto, m_enlaces, m_interiores);
    m_datos->AnadeA(*m_interiores);
    m_adicionales = new PaginaDatosAdicionales(contexto, m_enlaces, m_interiores);
    m_adicionales->AnadeA(*m_interiores);
    // The documents sheet.
    auto* documentos = new PaginaEnvioDocumentos(m_interiores);
    documentos->AnadeA(*m_interiores);
    m_documentos = documentos;
    static_cast<QBoxLayout*>(layout())->addWidget(m_panelDatos, 1);

    // The reference copy buttons lie over the shipment's own data page.
    connect(m_interiores, &QTabWidget::currentChanged, this, [this] {
        const bool datos = m_interiores->currentWidget() == m_datos;
        for (const QString& b : {u"bCopiarRef"_s, u"bCopiarRef2"_s, u"bCopiarRef3"_s})
            if (auto* boton = findChild<QWidget*>(b))
                boton->setVisible(datos);
    });
}

void PaginaEnvio::construyeCabecera()
{
    m_fecha = new QWidget(this);
    m_fecha->setObjectName(nombreSistema(PanelFecha));
    auto* cabecera = new QGridLayout(m_fecha);
    cabecera->setContentsMargins(0, 0, 0, 0);
    const auto campoCodigo = [&](const QString& sufijo, const QString& caption, const QString& campo, int fila, int col) {
        auto* c = new CampoCodigo(*this, *m_fecha, sufijo, caption);
        m_enlaces.Enlaza(c->codigo(), campo);
        cabecera->addWidget(c->etiqueta(), fila, col);
        cabecera->addWidget(c->codigo(), fila, col + 1);
        cabecera->addWidget(c->descripcion(), fila, col + 2);
        return c;
    };
    auto* fecha = new widgets::DateEdit(m_fecha);
    fecha->setObjectName(u"cdbdeFecha"_s);
    m_enlaces.Enlaza(fecha, u"D_FECHA"_s);
    auto* lbFecha = new QLabel(u"Fecha"_s, m_fecha);
    lbFecha->setObjectName(u"lbFecha"_s);
    cabecera->addWidget(lbFecha, 0, 0);
    cabecera->addWidget(fecha, 0, 1);
    m_ageCargo = campoCodigo(u"CodAgeCargo"_s, u"Ag. cargo"_s, u"V_COD_AGE_CARGO"_s, 1, 0);
    m_cli = campoCodigo(u"CodCli"_s, u"Cliente"_s, u"V_COD_CLI"_s, 2, 0);
    m_cliDep = campoCodigo(u"CodCliDep"_s, u"Departamento"_s, u"V_COD_CLI_DEP"_s, 3, 0);
    m_tipoServ = campoCodigo(u"CodTipoServ"_s, u"Tipo servicio"_s, u"V_COD_TIPO_SERV"_s, 0, 3);
    m_tipoServDestinos = m_enlaces.GemeloCampo(m_tipoServ, u"V_COD_TIPO_SERV"_s);
    m_salRuta = campoCodigo(u"CodSalRuta"_s, u"Salida ruta"_s, u"V_COD_SAL_RUTA"_s, 1, 3);
    m_salRutaDestinos = m_enlaces.GemeloCampo(m_salRuta, u"V_COD_SAL_RUTA"_s);
    for (CampoCodigo* c : {m_ageCargo, m_cli, m_cliDep, m_tipoServ})
        c->codigo()->setMaxLength(c == m_ageCargo ? 6 : 10);
    widgets::setRegularMask(*m_ageCargo->codigo(), u"[0-9]{0, 6}"_s);
    auto* revision = new widgets::CheckBox(u"Envío en revisión"_s, m_fecha);
    revision->setObjectName(nombreSistema(Revision));
    m_enlaces.Enlaza(revision, u"B_ENV_REVISION"_s);
    m_revision = revision;
    auto* almacen = new widgets::CheckBox(u"Almacén"_s, m_fecha);
    almacen->setObjectName(nombreSistema(Almacen));
    m_enlaces.Enlaza(almacen, u"B_ALMACEN"_s);
    m_almacen = almacen;
    // The transit kind follows the shipment's agencies; it chooses the label template.
    m_transito = new widgets::ImageComboBox(m_fecha);
    m_transito->setObjectName(nombreSistema(Transito));
    m_transito->setItems({{u"P"_s, u"Envío"_s}, {u"R"_s, u"Recogida"_s}, {u"I"_s, u"Inter."_s}, {u" "_s, QString()}});
    m_transito->setEnabled(false);
    auto* lbTransito = new QLabel(u"Tránsito"_s, m_fecha);
    lbTransito->setObjectName(u"lbTransito"_s);
    auto* marcasCabecera = new QHBoxLayout;
    marcasCabecera->addWidget(revision);
    marcasCabecera->addWidget(almacen);
    marcasCabecera->addWidget(lbTransito);
    marcasCabecera->addWidget(m_transito);
    marcasCabecera->addStretch(1);
    cabecera->addLayout(marcasCabecera, 2, 4, 1, 2);
    m_autorizaCargo = new QLabel(u"El cliente autoriza envíos a su cargo"_s, m_fecha);
    m_autorizaCargo->setObjectName(nombreSistema(AutorizaCargo));
    m_autorizaCargo->hide();
    cabecera->addWidget(m_autorizaCargo, 3, 4, 1, 2);
    cabecera->setColumnStretch(2, 1);
    cabecera->setColumnStretch(5, 1);
    layout()->addWidget(m_fecha);
}

void PaginaEnvio::construyeBloques()
{
    m_oriDest = new QWidget(this);
    m_oriDest->setObjectName(nombreSistema(PanelOriDest));
    auto* lados = new QHBoxLayout(m_oriDest);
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
    const auto editor = [](QWidget* padre, const QStringList& botones) -> QLineEdit* {
        if (botones.isEmpty())
            return new widgets::TextEdit(padre);
        auto* b = new widgets::ButtonEdit(padre);
        for (const QString& boton : botones)
            b->addButton(QIcon(), boton);
        return b;
    };
    const auto bloque = [&](const QString& nombre, const QString& titulo, const QString& s, const QString& sufijoAge, Bloque& edits) {
        auto* marco = new QFrame(m_oriDest);
        marco->setObjectName(u"pnEnvio"_s + nombre);
        marco->setFrameShape(QFrame::StyledPanel);
        auto* pos = new QWidget(marco);
        pos->setObjectName(u"pnEnvio"_s + nombre + u"Pos"_s);
        auto* caja = new QVBoxLayout(marco);
        caja->setContentsMargins(4, 2, 4, 2);
        caja->addWidget(CajaTitulo(marco, u"pbx"_s + nombre, titulo));
        caja->addWidget(pos);
        auto* f = new QGridLayout(pos);
        f->setContentsMargins(0, 0, 0, 0);
        int fila = 0;
        const auto texto = [&](const QString& control, const QString& caption, const QString& campo, const QStringList& botones) {
            auto* l = new QLabel(caption, pos);
            QLineEdit* e = editor(pos, botones);
            m_enlaces.Enlaza(dynamic_cast<widgets::Editor*>(e), campo);
            e->setObjectName(control);
            f->addWidget(l, fila, 0);
            f->addWidget(e, fila, 1, 1, 3);
            ++fila;
            return e;
        };
        const QString c = s.toUpper();
        edits.nombre = static_cast<widgets::ButtonEdit*>(texto(u"bebdNom"_s + s, u"Nombre"_s, u"V_NOM_"_s + c, botonesNombre));
        edits.direccion = static_cast<widgets::ButtonEdit*>(texto(u"bebdDir"_s + s, u"Dirección"_s, u"V_DIR_"_s + c, botonesCalle));
        edits.numero = texto(u"cdbeNum"_s + s, u"Nº"_s, u"V_NUM_"_s + c, {});
        edits.poblacion = static_cast<widgets::ButtonEdit*>(texto(u"bebdPob"_s + s, u"Población"_s, u"V_POB_"_s + c, botonesPoblacion));
        edits.codPostal = texto(u"bebdCP"_s + s, u"C.P."_s, u"V_CP_"_s + c, {});
        texto(u"cdbeTlf"_s + s, u"Teléfono"_s, u"V_TLF_"_s + c, {});
        edits.codPoblacion = codigoPoblacion(pos, u"edCodPob"_s + s);
        auto* agencia = new CampoCodigo(*this, *pos, sufijoAge, u"Agencia"_s);
        m_enlaces.Enlaza(agencia->codigo(), u"V_COD_AGE_"_s + c);
        f->addWidget(agencia->etiqueta(), fila, 0);
        f->addWidget(agencia->codigo(), fila, 1);
        f->addWidget(agencia->descripcion(), fila, 2, 1, 2);
        const bool remitente = s == u"Ori";
        auto* avisos = new QPushButton(pos);
        avisos->setObjectName(nombreSistema(remitente ? BotonAvisosRem : BotonAvisosDes));
        avisos->setToolTip(remitente ? u"Avisos al remitente"_s : u"Avisos al destinatario"_s);
        avisos->setFixedWidth(28);
        // Opened by a click or the toolbar: Enter at the end of the block goes on to the next one.
        avisos->setFocusPolicy(Qt::NoFocus);
        f->addWidget(avisos, fila, 4);
        (remitente ? m_avisosRem : m_avisosDes) = avisos;
        ++fila;
        caja->addStretch(1);
        lados->addWidget(marco, 1);
        return std::tuple{marco, pos, agencia, f, fila};
    };
    std::tie(m_origen, m_origenPos, m_ageOri, std::ignore, std::ignore) = bloque(u"Origen"_s, u"Origen"_s, u"Ori"_s, u"CodAgeOri"_s, m_bloqueOri);
    auto [destino, destinoPos, ageDes, fDes, filaDes] = bloque(u"Destino"_s, u"Destino"_s, u"Des"_s, u"CodAgeDes"_s, m_bloqueDes);
    m_destino = destino;
    m_destinoPos = destinoPos;
    m_ageDes = ageDes;
    m_etiquetaEmails = new QLabel(u"E-mails"_s, m_destinoPos);
    m_etiquetaEmails->setObjectName(nombreSistema(EtiquetaEmails));
    auto* dirEmails = new widgets::TextEdit(m_destinoPos);
    dirEmails->setObjectName(nombreSistema(Emails));
    m_enlaces.Enlaza(dirEmails, u"V_DES_DIR_EMAILS"_s);
    m_emails = dirEmails;
    fDes->addWidget(m_etiquetaEmails, filaDes, 0);
    fDes->addWidget(dirEmails, filaDes, 1, 1, 3);
    const auto campoPais = [&](QWidget* padre, QGridLayout* rejilla, int fila, const QString& s) {
        auto* c = new CampoCodigo(*this, *padre, u"CodPais"_s + s, u"País"_s);
        c->etiqueta()->setObjectName(u"lbPais"_s + s);
        c->codigo()->setMaxLength(2);
        if (s.isEmpty())
            m_enlaces.Enlaza(c->codigo(), u"V_COD_PAIS"_s);
        else
            m_enlaces.EnlazaDestino(c->codigo(), u"V_COD_PAIS"_s);
        rejilla->addWidget(c->etiqueta(), fila, 0);
        rejilla->addWidget(c->codigo(), fila, 1);
        rejilla->addWidget(c->descripcion(), fila, 2, 1, 2);
        return c;
    };
    m_pais = campoPais(m_destinoPos, fDes, filaDes + 1, {});
    auto* kms = new widgets::TextEdit(m_destinoPos);
    kms->setObjectName(nombreSistema(Kilometros));
    kms->setReadOnly(true);
    kms->setText(u"0"_s);
    kms->hide();
    m_kilometros = kms;

    // The current extra destination, in place of the shipment's destination while several are shown.
    m_destinoDestinos = new QWidget(destino);
    m_destinoDestinos->setObjectName(nombreSistema(PanelDestinos));
    m_destinoDestinos->hide();
    static_cast<QBoxLayout*>(destino->layout())->insertWidget(2, m_destinoDestinos);
    auto* fDest = new QGridLayout(m_destinoDestinos);
    fDest->setContentsMargins(0, 0, 0, 0);
    int filaDest = 0;
    for (const auto& [control, caption, campo, botones] :
         {std::tuple{u"bebdNomDesDestinos"_s, u"Nombre"_s, u"V_NOM"_s, botonesNombre},
          {u"cdbeTipoViaDesDestinos"_s, u"Tipo vía"_s, u"V_TIPO_VIA"_s, QStringList()},
          {u"bebdDirDesDestinos"_s, u"Dirección"_s, u"V_DIR"_s, botonesCalle}, {u"cdbeNumDesDestinos"_s, u"Nº"_s, u"V_NUM"_s, QStringList()},
          {u"cdbePisoDesDestinos"_s, u"Piso"_s, u"V_PISO"_s, QStringList()},
          {u"bebdPobDesDestinos"_s, u"Población"_s, u"V_POB"_s, botonesPoblacion},
          {u"bebdCPDesDestinos"_s, u"C.P."_s, u"V_CP"_s, QStringList()}, {u"cdbeTlfDesDestinos"_s, u"Teléfono"_s, u"V_TLF"_s, QStringList()}}) {
        QLineEdit* e = editor(m_destinoDestinos, botones);
        m_enlaces.EnlazaDestino(dynamic_cast<widgets::Editor*>(e), campo);
        e->setObjectName(control);
        auto* l = new QLabel(caption, m_destinoDestinos);
        fDest->addWidget(l, filaDest, 0);
        fDest->addWidget(e, filaDest++, 1, 1, 3);
        if (campo == u"V_NOM")
            m_bloqueDestinos.nombre = static_cast<widgets::ButtonEdit*>(e);
        else if (campo == u"V_DIR")
            m_bloqueDestinos.direccion = static_cast<widgets::ButtonEdit*>(e);
        else if (campo == u"V_NUM")
            m_bloqueDestinos.numero = e;
        else if (campo == u"V_POB")
            m_bloqueDestinos.poblacion = static_cast<widgets::ButtonEdit*>(e);
        else if (campo == u"V_CP")
            m_bloqueDestinos.codPostal = e;
    }
    m_ageDesDestinos = new CampoCodigo(*this, *m_destinoDestinos, u"CodAgeDesDestinos"_s, u"Agencia"_s);
    m_enlaces.EnlazaDestino(m_ageDesDestinos->codigo(), u"V_COD_AGE"_s);
    fDest->addWidget(m_ageDesDestinos->etiqueta(), filaDest, 0);
    fDest->addWidget(m_ageDesDestinos->codigo(), filaDest, 1);
    fDest->addWidget(m_ageDesDestinos->descripcion(), filaDest++, 2, 1, 2);
    m_paisDestinos = campoPais(m_destinoDestinos, fDest, filaDest, u"Destinos"_s);
    m_bloqueDestinos.codPoblacion = codigoPoblacion(m_destinoDestinos, u"edCodPobDesDestinos"_s);
    // The street lists open from no key or button of the street edits: their buttons stay hidden.
    for (const Bloque* b : {&m_bloqueOri, &m_bloqueDes, &m_bloqueDestinos})
        b->direccion->setButtonVisible(0, false);
    for (widgets::ButtonEdit* agencia : {m_ageOri->codigo(), m_ageDes->codigo(), m_ageDesDestinos->codigo()}) {
        agencia->setMaxLength(6);
        widgets::setRegularMask(*agencia, u"[0-9]{0, 6}"_s);
    }
    layout()->addWidget(m_oriDest);
}

void PaginaEnvio::EnlazaTablas()
{
    m_enlaces.EnlazaTablas(mantenimientos().tbEnvios, mantenimientos().tbEnvDestinos);
}

QStringList PaginaEnvio::BotonesReglas() const
{
    QStringList botones;
    for (const char16_t* b : {Nuevo, Editar, Borrar, Grabar, GrabarImprimir, Cancelar, Refrescar, ImprEtiqueta, ImprEtiquetaA4, ImprJust,
                              DetalleBultos, BultosEd, VerEnvioAsoc, ModifDest, GenEtiqDev, IrMantAlb, IrMantAux, SepVerMapaDes, VerMapaDes})
        botones.append(nombreSistema(b));
    return botones;
}

// --- the form's steps ---

void PaginaEnvio::PasoMostrar(bool sesionConPerfil)
{
    m_interiores->setFocusPolicy(Qt::NoFocus);
    TitulosControlesEnvio(m_adicionales->lbCampo(1), m_adicionales->lbCampo(2), m_adicionales->lbCampo(3), m_adicionales->lbCampo(4),
                          m_adicionales->chbdbCampo5(), m_datos->lbRef(), m_datos->lbObs(), m_adicionales->chbdbCampo5(), nullptr);
    m_datos->HabilitaVolumetricos();
    for (const char16_t* b : {Refrescar, ImprJust, DetalleBultos, VerEnvioAsoc, SepVerMapaDes, VerMapaDes, ModifDest})
        setVisibleBoton(nombreSistema(b), sesionConPerfil);
    m_bloqueDes.nombre->setButtonVisible(1, sesionConPerfil);

    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    const bool edicion = envio().ModoDatos() == EnvioMostrado::TModoDatos::modEdicion;
    m_ageCargo->setHabilitado(staff);
    const MemTable& agrupados = mantenimientos().tbCliClientesAgrupados;
    m_cli->setHabilitado(staff || (SesionActiva.TipoLogin == LoginKind::Customer && agrupados.isActive() && !agrupados.isEmpty()));
    m_cliDep->setHabilitado(SesionActiva.TipoLogin != LoginKind::Department);
    m_ageOri->setHabilitado(staff || SesionActiva.PermiteEnvioInt);
    m_revision->setEnabled(SesionActiva.TipoUsuario == u"3" && edicion && m_ageCargo->codigo()->text().trimmed() == SesionActiva.CodAgencia);
    m_almacen->setEnabled(SesionActiva.AdminAvanzado && edicion);
}

void PaginaEnvio::PasoPerfil(const OpcionPerfil& opcion)
{
    setVisibleEnPaginas(opcion(u"PesEnvios"_s).value_or(false));
}

void PaginaEnvio::CompruebaPermisos(bool)
{
    setHabilitado(nombreSistema(Borrar), SesionActiva.AdminAvanzado);
}

void PaginaEnvio::MarcaAnulado(bool anulado)
{
    setHabilitado(nombreSistema(Editar), envio().Editable());
    setHabilitado(nombreSistema(Borrar), SesionActiva.AdminAvanzado);
    for (const char16_t* b : {Refrescar, ImprEtiqueta, ImprEtiquetaA4, ImprJust, VerEnvioAsoc, IrMantAlb})
        setHabilitado(nombreSistema(b), !anulado);
}

// --- entry and edit ---

void PaginaEnvio::ActivaEdicionEnvio(bool E)
{
    const EnvioMostrado& e = envio();
    const bool A = e.Anulado();
    const bool P = e.PermisoEdicion();
    const TModoApertura modo = e.ModoApertura();
    const bool porDebido = modo == TModoApertura::moaValPorDeb;
    m_fecha->setEnabled(E && !porDebido);
    m_oriDest->setEnabled(E && !porDebido);
    m_etiquetaEmails->setVisible(true);
    m_emails->setVisible(true);
    m_datos->pnEnvioDatosPos()->setEnabled(E);
    m_adicionales->pnDatosAdicPos()->setEnabled(E);
    const auto habilita = [this](std::initializer_list<const char16_t*> botones, bool habilitado) {
        for (const char16_t* b : botones)
            setHabilitado(nombreSistema(b), habilitado);
    };
    habilita({Nuevo}, P && !E);
    habilita({Editar}, P && !E && !A);
    habilita({Borrar}, SesionActiva.AdminAvanzado);
    habilita({ImprEtiqueta, ImprEtiquetaA4, Refrescar, ImprJust, VerEnvioAsoc, IrMantAlb}, !E && !A);
    habilita({DetalleBultos, ModifDest, GenEtiqDev}, !E);
    habilita({Grabar, GrabarImprimir, Cancelar}, E);
    habilita({IrMantAux}, !E && !A && e.PermisoMantAux() && HayAbridorAuxiliares());
    const MemTable& noImpBultos = consultas().tbConsEnviosNoImpBultos;
    setVisibleBoton(nombreSistema(BultosEd), E && modo == TModoApertura::moaRegNoImp && noImpBultos.isActive() && !noImpBultos.isEmpty());
    setVisibleBoton(nombreSistema(IrMantAlb), !E && SesionActiva.TipoUsuario == u"3");

    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    const bool insercion = e.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
    m_ageCargo->setHabilitado(staff && (!E || insercion));
    bool tipoServ = true;
    if (E && (modo == TModoApertura::moaEnvAcuse || modo == TModoApertura::moaEnvRetorno || modo == TModoApertura::moaEnvAcuseOut
              || modo == TModoApertura::moaEnvRetornoOut))
        tipoServ = mantenimientos().tbEnvios.isActive() && mantenimientos().tbEnvios.value(u"V_COD_TIPO_SERV"_s).toString().isEmpty();
    m_tipoServ->setHabilitado(tipoServ);
    m_ageOri->setHabilitado((staff || SesionActiva.PermiteEnvioInt) && (!E || insercion));
    // A channelling branch takes the destination branch from the postcode; any other types it.
    m_ageDes->setHabilitado(!E || !SesionActiva.AgenciaCanaliza);
    m_emails->setEnabled(!E);
    const bool edicion = e.ModoDatos() == EnvioMostrado::TModoDatos::modEdicion;
    m_revision->setEnabled(SesionActiva.TipoUsuario == u"3" && e.Valor(u"V_COD_AGE_CARGO"_s) == SesionActiva.CodAgencia && edicion);
    m_almacen->setEnabled(SesionActiva.AdminAvanzado && edicion);
}

QWidget* PaginaEnvio::FocoEdicion() const
{
    const TModoApertura modo = envio().ModoApertura();
    if (Rasgos(modo).servicioAsociado && modo != TModoApertura::moaEnvRecanalizado && modo != TModoApertura::moaEnvRecanalizadoOut)
        return m_datos->cdbeDoc();
    for (QWidget* w : {static_cast<QWidget*>(m_tipoServ->codigo()), static_cast<QWidget*>(m_tipoServDestinos->codigo()),
                       static_cast<QWidget*>(m_cli->codigo()), static_cast<QWidget*>(m_bloqueOri.nombre)})
        if (w->isEnabled() && w->isVisibleTo(&m_contexto.formulario))
            return w;
    return nullptr;
}

void PaginaEnvio::RestauraTabStopEnvio()
{
    for (QWidget* panel : {m_fecha, m_origenPos, m_destinoPos, m_datos->pnEnvioDatosPos()})
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<widgets::Editor*>(w))
                w->setFocusPolicy(Qt::StrongFocus);
}

// --- descriptions, notices and destinations ---

void PaginaEnvio::MuestraDescripcionesEnvio(bool limpia)
{
    if (limpia) {
        for (CampoCodigo* c : {m_ageCargo, m_tipoServ, m_cli, m_cliDep, m_ageOri, m_ageDes, m_salRuta, m_pais})
            c->descripcion()->clear();
        return;
    }
    TfcdmConsultas& c = consultas();
    TfcdmMantenimientos& m = mantenimientos();
    m_ageCargo->Describe(c.tbConsAgencias, u"V_NOM"_s);
    m_tipoServ->Describe(c.tbConsTipoServ, u"V_DES"_s);
    // A customer of the login branch is in its own tables; another branch's, in the query tables
    // fetched for that branch (and customer).
    if (m_ageCargo->codigo()->text() == SesionActiva.CodAgencia) {
        m_cli->Describe(m.tbClientes, u"V_NOM"_s);
        m_cliDep->Describe(m.tbCliDep, u"V_NOM"_s, querytext::equals(u"V_COD_CLI"_s, m_cli->codigo()->text()));
    } else {
        m_propio.alineaClientes();
        if (!c.tbConsClientes.isActive())
            c.tbConsClientes.open();
        m_cli->Describe(c.tbConsClientes, u"V_NOM"_s);
        m_propio.alineaDepartamentos();
        if (!c.tbConsCliDep.isActive())
            c.tbConsCliDep.open();
        m_cliDep->Describe(c.tbConsCliDep, u"V_NOM"_s);
    }
    m_ageOri->Describe(c.tbConsAgencias, u"V_NOM"_s);
    m_ageDes->Describe(c.tbConsAgencias, u"V_NOM"_s);
    m_salRuta->Describe(c.tbConsSalRuta, u"V_DES"_s);
    m_pais->Describe(c.tbConsPaises, u"V_NOM"_s);
}

void PaginaEnvio::MuestraDescripcionesDestino()
{
    QString tiposServicio = u"B_ACTIVO = 'True'"_s;
    if (const QString filtro = m_propio.filtroTiposServicio(); !filtro.isEmpty())
        tiposServicio += u" and "_s + filtro;
    const bool extra = envio().DestinosMultiples();
    TfcdmConsultas& c = consultas();
    if (CampoCodigo* pais = extra ? m_paisDestinos : m_pais; pais->codigo()->isEnabled())
        pais->Describe(c.tbConsPaises, u"V_NOM"_s);
    (extra ? m_tipoServDestinos : m_tipoServ)->Describe(c.tbConsTipoServ, u"V_DES"_s, tiposServicio);
    (extra ? m_salRutaDestinos : m_salRuta)->Describe(c.tbConsSalRuta, u"V_DES"_s);
    CampoCodigo* agencia = extra ? m_ageDesDestinos : m_ageDes;
    agencia->Describe(c.tbConsAgencias, u"V_NOM"_s, u"B_ACTIVA = 'True'"_s);
    m_propio.hintAgenciaDestino(agencia->codigo()->text());
    m_propio.reglasDestino();
}

void PaginaEnvio::ActualizaIconosAvisos()
{
    int remitente = 28;
    int destinatario = 30;
    const MemTable& avisos = mantenimientos().tbEnvAvisos;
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
    const bool cargado = envio().Cargado();
    const bool multiples = envio().DestinosMultiples();
    if (cargado && avisos.isActive() && !avisos.isEmpty()) {
        if (alguno(avisos, avisosRemitente))
            remitente = 27;
        if (!multiples && alguno(avisos, avisosDestinatario + QStringList{u"B_DES_ENTREGA_EMAIL"_s}))
            destinatario = 29;
    }
    const MemTable& destinos = mantenimientos().tbEnvDestinos;
    if (cargado && multiples && destinos.isActive() && !destinos.isEmpty() && alguno(destinos, avisosDestinatario))
        destinatario = 29;
    for (const auto& [boton, par, imagen] : {std::tuple{AvisosRem, m_avisosRem, remitente}, {AvisosDes, m_avisosDes, destinatario}}) {
        if (QAction* a = Boton(nombreSistema(boton))) {
            a->setProperty("ImageIndex", imagen);
            a->setIcon(IconoAvisos(imagen));
        }
        par->setProperty("ImageIndex", imagen);
        par->setIcon(IconoAvisos(imagen));
    }
}

void PaginaEnvio::MuestraDestinosMultiples(bool mostrar)
{
    envio().setDestinosMultiples(mostrar);
    m_enlaces.MuestraGemelos(mostrar);
    m_destinoPos->setVisible(!mostrar);
    m_destinoDestinos->setVisible(mostrar);
    const MemTable& destinos = mantenimientos().tbEnvDestinos;
    m_propio.filtraDocumentos(mostrar && destinos.isActive() && !destinos.isEmpty() ? destinos.value(u"I_ID"_s).toInt() : 0);
    if (QWidget* nombre = mostrar ? m_bloqueDestinos.nombre : m_bloqueDes.nombre;
        nombre->isEnabled() && nombre->isVisibleTo(&m_contexto.formulario))
        nombre->setFocus();
    m_propio.configuraDocumentos();
    MuestraDescripcionesDestino();
    m_propio.muestraNavegacion();
}

DireccionesEnvio::Context PaginaEnvio::ContextoDirecciones() const
{
    TfcdmMantenimientos& m = mantenimientos();
    const auto lado = [](const Bloque& b, CampoCodigo* agencia, QLineEdit* nombreAgencia, CampoCodigo* pais, MemTable& tabla,
                         const QString& sufijoCampo) {
        return DireccionesEnvio::Lado{b.codPostal,    b.poblacion, b.nombre, b.direccion, b.numero, b.codPoblacion,
                                      agencia ? agencia->codigo() : nullptr, nombreAgencia, pais ? pais->codigo() : nullptr,
                                      &tabla,         sufijoCampo};
    };
    DireccionesEnvio::Context c;
    c.owner = &m_contexto.formulario;
    c.lados = {lado(m_bloqueOri, m_ageOri, m_ageOri->descripcion(), nullptr, m.tbEnvios, u"_ORI"_s),
               lado(m_bloqueDes, m_ageDes, m_ageDes->descripcion(), m_pais, m.tbEnvios, u"_DES"_s),
               lado(m_bloqueDestinos, nullptr, m_ageDesDestinos->descripcion(), m_paisDestinos, m.tbEnvDestinos, {})};
    c.principal = &m.tbEnvios;
    c.cliente = m_cli->codigo();
    c.agenciaCargo = m_ageCargo->codigo();
    c.kilometros = m_kilometros;
    c.observaciones = {m_datos->mdbObs(), m_datos->mdbObsDestinos()};
    const EnvioMostrado* e = &envio();
    c.insertando = [e] { return e->ModoDatos() == EnvioMostrado::TModoDatos::modInsercion; };
    // Acknowledgements, returns and returned shipments keep the destination they were made with.
    c.destinoConservado = [e] {
        switch (e->ModoApertura()) {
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
    return c;
}

void PaginaEnvio::AjustaBloques(int ancho)
{
    m_origen->setMaximumWidth(ancho);
    m_destino->setMaximumWidth(ancho);
}
