#include "invoicing/notes/form/PaginaAlbaran.h"

#include "framework/forms/CampoCodigo.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

// The image of the bar pictures the title strips draw.
constexpr int ImagenTitulo = 8;

// A header code box in a grid row: label, code and description. Its ellipsis has no lookup yet.
void filaCodigo(QGridLayout& g, CampoCodigo* c, int fila, int columna)
{
    g.addWidget(c->etiqueta(), fila, columna);
    auto* h = new QHBoxLayout;
    h->addWidget(c->codigo());
    h->addWidget(c->descripcion(), 1);
    g.addLayout(h, fila, columna + 1);
    for (const widgets::ButtonEdit::Button& b : c->codigo()->buttons())
        b.action->setEnabled(false);
}

// A side's panel: its title strip over its branch.
QWidget* panelLado(QWidget* padre, const char16_t* titulo, const QString& texto, CampoCodigo*& agencia, const QString& sufijo)
{
    auto* lado = new QWidget(padre);
    auto* capa = new QVBoxLayout(lado);
    capa->setContentsMargins(0, 0, 0, 0);
    widgets::PaintBox* caja = PaginaFormulario::CajaTitulo(lado, QString::fromUtf16(titulo), texto, ImagenTitulo);
    caja->setMinimumHeight(20);
    capa->addWidget(caja);
    auto* g = new QGridLayout;
    agencia = new CampoCodigo(*lado, *lado, sufijo, u"Agencia"_s);
    filaCodigo(*g, agencia, 0, 0);
    capa->addLayout(g);
    capa->addStretch(1);
    return lado;
}

} // namespace

PaginaAlbaran::PaginaAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRegistro(nombreSistema(Nombre), u"&Albarán"_s, contexto, padre), m_albaran(contexto.modelo), m_c(std::move(propio))
{
    const auto n = [](const char16_t* s) { return QString::fromUtf16(s); };
    ConBarra(n(Barra), {{n(Nuevo), u"Nuevo albarán nacional/internacional"_s},
                        {n(NuevoUrbano), u"Nuevo albarán local"_s},
                        {n(Editar), u"Editar"_s},
                        {n(Borrar), u"Borrar"_s},
                        {n(ImprEtiqueta), u"Imprimir etiqueta"_s},
                        {n(ImprAlbaran), u"Imprimir albarán"_s},
                        {n(SeparadorGrabar), QString()},
                        {n(Grabar), u"Grabar"_s},
                        {n(GrabarImpr), u"Grabar e imprimir etiqueta"_s},
                        {n(Cancelar), u"Cancelar"_s},
                        {n(AvisosRem), u"Avisos al remitente"_s},
                        {n(AvisosDes), u"Avisos al destinatario"_s}});
    for (const char16_t* imprime : {ImprEtiqueta, ImprAlbaran, GrabarImpr})
        if (QAction* a = Boton(n(imprime)))
            a->setToolTip(a->text() + n(SinImpresion));

    auto* fecha = new QWidget(this);
    fecha->setObjectName(n(PanelFecha));
    auto* g = new QGridLayout(fecha);
    g->setContentsMargins(4, 4, 4, 4);
    Cliente = new CampoCodigo(*this, *fecha, u"CodCli"_s, u"Cliente"_s);
    Departamento = new CampoCodigo(*this, *fecha, u"CodCliDep"_s, u"Departamento"_s);
    Articulo = new CampoCodigo(*this, *fecha, u"CodArti"_s, u"Servicio"_s);
    Ruta = new CampoCodigo(*this, *fecha, u"CodRuta"_s, u"Ruta"_s);
    Repartidor = new CampoCodigo(*this, *fecha, u"CodRep"_s, u"Repartidor"_s);
    filaCodigo(*g, Cliente, 0, 0);
    filaCodigo(*g, Departamento, 1, 0);
    filaCodigo(*g, Articulo, 2, 0);
    filaCodigo(*g, Repartidor, 0, 2);
    filaCodigo(*g, Ruta, 1, 2);
    auto* lbTransito = new QLabel(u"Tránsito"_s, fecha);
    lbTransito->setObjectName(u"lbTransito"_s);
    icbdbTransito = new widgets::ImageComboBox(fecha);
    icbdbTransito->setObjectName(n(Transito));
    g->addWidget(lbTransito, 2, 2);
    g->addWidget(icbdbTransito, 2, 3, Qt::AlignLeft);
    layout()->addWidget(fecha);

    auto* ori = new QWidget(this);
    ori->setObjectName(n(PanelOri));
    auto* lados = new QHBoxLayout(ori);
    lados->setContentsMargins(0, 0, 0, 0);
    lados->addWidget(panelLado(ori, TituloOrigen, u"Origen"_s, AgenciaOrigen, u"CodAgeOri"_s), 1);
    lados->addWidget(panelLado(ori, TituloDestino, u"Destino"_s, AgenciaDestino, u"CodAgeDes"_s), 1);
    layout()->addWidget(ori);
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

PaginaAlbaran::~PaginaAlbaran() = default;

QList<CampoCodigo*> PaginaAlbaran::Campos() const
{
    return {Cliente, Departamento, Articulo, Repartidor, Ruta, AgenciaOrigen, AgenciaDestino};
}

void PaginaAlbaran::Crea(ComandosFormulario& comandos)
{
    const std::pair<CampoCodigo*, QString> enlaces[]{{Cliente, u"V_COD_CLI"_s},       {Departamento, u"V_COD_CLI_DEP"_s},
                                                     {Articulo, u"V_COD_ARTI"_s},     {Repartidor, u"V_COD_REP"_s},
                                                     {Ruta, u"V_COD_RUTA"_s},         {AgenciaOrigen, u"V_COD_AGE_ORI"_s},
                                                     {AgenciaDestino, u"V_COD_AGE_DES"_s}};
    for (const auto& [campo, nombre] : enlaces)
        m_c.fuente.bind(campo->codigo(), nombre);
    m_c.fuente.bind(icbdbTransito, u"V_TRANSITO"_s);
    const std::pair<const char16_t*, std::function<void()>> ordenes[]{
        {Nuevo, [this] { m_c.nuevo(false); }}, {NuevoUrbano, [this] { m_c.nuevo(true); }}, {Editar, m_c.editar},
        {Borrar, m_c.borrar},                  {Grabar, m_c.grabar},                          {Cancelar, m_c.cancelar}};
    for (const auto& [nombre, orden] : ordenes)
        if (orden)
            comandos.registra(Boton(nombreSistema(nombre)), orden);
}

QStringList PaginaAlbaran::BotonesReglas() const
{
    QStringList b;
    for (const char16_t* n : {Nuevo, NuevoUrbano, Editar, Borrar, ImprEtiqueta, ImprAlbaran, Grabar, GrabarImpr, Cancelar, AvisosRem, AvisosDes})
        b << nombreSistema(n);
    return b;
}

void PaginaAlbaran::HabilitaBotones()
{
    const bool editando = m_albaran.Editando();
    const bool puede = m_albaran.PuedeEditar();
    const bool local = AlbaranMostrado::EsLocal(m_c.subalbaran());
    const bool modEdicion = m_albaran.ModoDatos() == AlbaranMostrado::TModoDatos::modEdicion;
    decide(Nuevo, puede && !editando);
    decide(NuevoUrbano, puede && !editando);
    decide(Editar, puede && !editando);
    decide(Borrar, puede && !editando && m_albaran.PuedeBorrar());
    decide(ImprEtiqueta, !editando);
    decide(ImprAlbaran, !editando);
    decide(Grabar, editando);
    decide(Cancelar, editando);
    decide(GrabarImpr, editando && modEdicion);
    decide(AvisosRem, true);
    decide(AvisosDes, true);
    for (const QString& imprime : {nombreSistema(ImprEtiqueta), nombreSistema(ImprAlbaran), u"sepGrabar"_s, nombreSistema(GrabarImpr)})
        if (QAction* a = Boton(imprime))
            a->setVisible(!local);
    for (const char16_t* panel : {PanelFecha, PanelOri})
        if (QWidget* w = control(nombreSistema(panel)))
            w->setEnabled(editando);
    for (CampoCodigo* c : {Articulo, Ruta})
        for (QWidget* w : c->controles())
            w->setVisible(!local);
}

} // namespace facturacion
