/*
 * Builds the delivery note's page, with its toolbar, header grid and the sender and recipient
 * panels side by side, and keeps it in step with the note's state. The constructor creates the
 * widgets and queues the plain header edits in m_enlaces; Crea later binds the header and branch
 * boxes to the data source and registers the toolbar commands. The address fields don't wait for
 * Crea, since panelLado passes the source to ConstruyeCampos as it builds them. HabilitaBotones
 * works out from AlbaranMostrado and the sub-number what is enabled and what is visible.
 */
#include "invoicing/notes/form/PaginaAlbaran.h"

#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CamposPanel.h"
#include "framework/forms/ComandosFormulario.h"
#include "invoicing/notes/form/AlbaranMostrado.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

namespace {

// The image of the bar pictures the title strips draw.
constexpr int ImagenTitulo = 8;

// A header code box in a grid row: label, code and description. Its ellipsis stays disabled until
// its lookup is connected (CodigosAlbaran).
void filaCodigo(QGridLayout& g, CampoCodigo* c, int fila, int columna)
{
    // Each box takes two grid columns, the label in columna and the code with its description in
    // the next. The header's two halves therefore start at columns 0 and 2, and the stretch goes
    // to 1 and 3.
    g.addWidget(c->etiqueta(), fila, columna);
    auto* h = new QHBoxLayout;
    h->addWidget(c->codigo());
    h->addWidget(c->descripcion(), 1);
    g.addLayout(h, fila, columna + 1);
    for (const widgets::ButtonEdit::Button& b : c->codigo()->buttons())
        b.action->setEnabled(false);
}

// A captioned edit of the header in a grid cell, bound in the create step.
QLabel* filaDato(QGridLayout& g, QWidget* editor, const QString& nombre, const QString& caption, int fila, int columna)
{
    editor->setObjectName(nombre);
    auto* l = new QLabel(caption, editor->parentWidget());
    // The label is named after the editor without its prefix, five characters for "cdbde" and four
    // otherwise: "cdbeTlf" gives "lbTlf".
    l->setObjectName(u"lb"_s + nombre.mid(nombre.startsWith(u"cdbde") ? 5 : 4));
    g.addWidget(l, fila, columna);
    g.addWidget(editor, fila, columna + 1);
    return l;
}

// The address fields of a side as the address blocks take them: name, phone, postcode, town,
// street type, street, number and floor, each bound to its column (which bounds its length).
QList<CampoPanel> camposLadoAlbaran(const QString& s, const QString& nombre, const QString& campo)
{
    // The two suffixes complete the widget and column names: with "Ori" and "_ORI" the postcode
    // box is bebdCPOri on V_CP_ORI. panelLado and CajaNombre find boxes by these names, so a
    // rename here has to be made there too.
    return {
        {u"lbNom"_s + s, {}, nombre, true},      {u"bebdNom"_s + s, u"V_NOM"_s + campo},
        {u"lbTlf"_s + s, {}, u"Teléfono"_s, true}, {u"cdbeTlf"_s + s, u"V_TLF"_s + campo},
        {u"lbCP"_s + s, {}, u"C.P."_s, true},    {u"bebdCP"_s + s, u"V_CP"_s + campo},
        {u"lbPob"_s + s, {}, u"Población"_s},    {u"bebdPob"_s + s, u"V_POB"_s + campo},
        {u"lbTipoVia"_s + s, {}, u"Tipo vía"_s, true}, {u"cdbeTipoVia"_s + s, u"V_TIPO_VIA"_s + campo},
        {u"lbDir"_s + s, {}, u"Dirección"_s},    {u"bebdDir"_s + s, u"V_DIR"_s + campo},
        {u"lbNum"_s + s, {}, u"Número"_s, true}, {u"cdbeNum"_s + s, u"V_NUM"_s + campo},
        {u"lbPiso"_s + s, {}, u"Piso"_s},        {u"cdbePiso"_s + s, u"V_PISO"_s + campo},
    };
}

} // namespace

PaginaAlbaran::PaginaAlbaran(ContextoPagina<AlbaranMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRegistro(nombreSistema(Nombre), u"&Albarán"_s, contexto, padre), m_albaran(contexto.modelo), m_c(std::move(propio))
{
    const auto n = [](const char16_t* s) { return QString::fromUtf16(s); };
    // The entry with an empty text is the separator ahead of the save buttons.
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
    for (const char16_t* avisos : {AvisosRem, AvisosDes})
        if (QAction* a = Boton(n(avisos)))
            a->setToolTip(a->text() + n(SinAvisos));

    // The header in the order it is typed: date, customer, department, transit, article, route,
    // courier, then reference, e-mail, mobile and contact.
    auto* fecha = new QWidget(this);
    fecha->setObjectName(n(PanelFecha));
    auto* g = new QGridLayout(fecha);
    g->setContentsMargins(4, 4, 4, 4);
    Fecha = new widgets::DateEdit(fecha);
    filaDato(*g, Fecha, n(CajaFecha), u"Fecha"_s, 0, 0);
    Cliente = new CampoCodigo(*this, *fecha, u"CodCli"_s, u"Cliente"_s);
    Departamento = new CampoCodigo(*this, *fecha, u"CodCliDep"_s, u"Departamento"_s);
    filaCodigo(*g, Cliente, 1, 0);
    filaCodigo(*g, Departamento, 2, 0);
    icbdbTransito = new widgets::ImageComboBox(fecha);
    // The label name that filaDato derives is replaced with a fixed one.
    filaDato(*g, icbdbTransito, n(Transito), u"Tránsito"_s, 3, 0)->setObjectName(u"lbTransito"_s);
    Articulo = new CampoCodigo(*this, *fecha, u"CodArti"_s, u"Servicio"_s);
    Ruta = new CampoCodigo(*this, *fecha, u"CodRuta"_s, u"Ruta"_s);
    Repartidor = new CampoCodigo(*this, *fecha, u"CodRep"_s, u"Repartidor"_s);
    filaCodigo(*g, Articulo, 0, 2);
    filaCodigo(*g, Ruta, 1, 2);
    filaCodigo(*g, Repartidor, 2, 2);
    // The two numbers are row and column: the mobile's 3, 2 puts it beside the transit box and
    // below the courier.
    const std::tuple<const char16_t*, QString, QString, int, int> datos[]{
        {CajaReferencia, u"Ref."_s, u"V_REF"_s, 4, 0},
        {CajaEmail, u"Email"_s, u"V_EMAIL"_s, 5, 0},
        {CajaMovil, u"Tlf. móvil"_s, u"V_TLF_MOVIL"_s, 3, 2},
        {CajaContacto, u"Pers. contacto"_s, u"V_PERS_CONTACTO"_s, 4, 2}};
    for (const auto& [nombre, caption, campo, fila, columna] : datos) {
        auto* e = new widgets::TextEdit(fecha);
        QLabel* l = filaDato(*g, e, n(nombre), caption, fila, columna);
        // Of these four labels only the reference's is kept in a member, so it can be reached
        // after construction.
        if (n(nombre) == n(CajaReferencia))
            EtiquetaReferencia = l;
        // Only queued at this point; Crea does the binding.
        m_enlaces.append({e, campo});
    }
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    layout()->addWidget(fecha);

    // One panel holds both sides, so HabilitaBotones can switch the two addresses on or off
    // together.
    auto* ori = new QWidget(this);
    ori->setObjectName(n(PanelOri));
    auto* lados = new QHBoxLayout(ori);
    lados->setContentsMargins(0, 0, 0, 0);
    lados->addWidget(panelLado(*ori, false), 1);
    lados->addWidget(panelLado(*ori, true), 1);
    layout()->addWidget(ori);
    // The cast is unchecked and relies on the base page having a vertical layout. The stretch
    // takes the spare height, so the panels stay at the top.
    static_cast<QVBoxLayout*>(layout())->addStretch(1);
}

// Builds one address side and fills the matching members, Remitente and AgenciaOrigen or
// Destinatario and AgenciaDestino. It runs inside the constructor and uses m_c.fuente, so m_c has
// to be initialised before the call.
QWidget* PaginaAlbaran::panelLado(QWidget& padre, bool destino)
{
    const QString s = destino ? u"Des"_s : u"Ori"_s;
    auto* lado = new QWidget(&padre);
    lado->setObjectName(QString::fromUtf16(destino ? PanelDestino : PanelOrigen));
    auto* capa = new QVBoxLayout(lado);
    capa->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QHBoxLayout;
    widgets::PaintBox* caja = PaginaFormulario::CajaTitulo(lado, QString::fromUtf16(destino ? TituloDestino : TituloOrigen),
                                                           destino ? u"Destino"_s : u"Origen"_s, ImagenTitulo);
    caja->setMinimumHeight(20);
    titulo->addWidget(caja, 1);
    // The small notices button beside the title, as the toolbar's: no dialog yet.
    auto* avisos = new QPushButton(u"Avisos"_s, lado);
    avisos->setObjectName(QString::fromUtf16(destino ? BotonAvisosDes : BotonAvisosRem));
    avisos->setToolTip((destino ? u"Avisos al destinatario"_s : u"Avisos al remitente"_s) + QString::fromUtf16(SinAvisos));
    // Without a focus policy the button stays out of the tab order and a click doesn't take the
    // focus from the box being typed in.
    avisos->setFocusPolicy(Qt::NoFocus);
    avisos->setEnabled(false);
    titulo->addWidget(avisos);
    capa->addLayout(titulo);
    auto* cuerpo = new QWidget(lado);
    cuerpo->setObjectName(lado->objectName() + u"Datos"_s);
    capa->addWidget(cuerpo);
    // Has to come before the findChild calls below, which pick up the boxes it creates. findChild
    // matches name and class, and returns null when either differs.
    ConstruyeCampos(*cuerpo, camposLadoAlbaran(s, destino ? u"Destinatario"_s : u"Remitente"_s, destino ? u"_DES"_s : u"_ORI"_s),
                    &m_c.fuente);
    // The town's code the street lists need, kept hidden.
    auto* codPob = new QLineEdit(cuerpo);
    codPob->setObjectName(u"edCodPob"_s + s);
    codPob->hide();
    CajasLado& cajas = destino ? Destinatario : Remitente;
    cajas.nombre = cuerpo->findChild<widgets::ButtonEdit*>(u"bebdNom"_s + s);
    cajas.poblacion = cuerpo->findChild<widgets::ButtonEdit*>(u"bebdPob"_s + s);
    cajas.direccion = cuerpo->findChild<widgets::ButtonEdit*>(u"bebdDir"_s + s);
    cajas.codPostal = cuerpo->findChild<widgets::ButtonEdit*>(u"bebdCP"_s + s);
    cajas.numero = cuerpo->findChild<QLineEdit*>(u"cdbeNum"_s + s);
    cajas.codPoblacion = codPob;
    auto* g = static_cast<QGridLayout*>(cuerpo->layout());
    // A reference to the member pointer, so the single assignment below sets the right side's
    // branch box.
    CampoCodigo*& agencia = destino ? AgenciaDestino : AgenciaOrigen;
    agencia = new CampoCodigo(*this, *cuerpo, u"CodAge"_s + s, u"Agencia"_s);
    g->addWidget(agencia->etiqueta(), g->rowCount(), 0);
    auto* h = new QHBoxLayout;
    h->addWidget(agencia->codigo());
    h->addWidget(agencia->descripcion(), 1);
    // Adding the label has already raised the row count, so the label's own row is the count minus
    // one: with 5 rows before, the label goes in row 5, the count becomes 6, and 6 - 1 is 5 again.
    // The column span of -1 reaches to the grid's right edge.
    g->addLayout(h, g->rowCount() - 1, 1, 1, -1);
    // As in filaCodigo, the branch's buttons start disabled.
    for (const widgets::ButtonEdit::Button& b : agencia->codigo()->buttons())
        b.action->setEnabled(false);
    capa->addStretch(1);
    return lado;
}

PaginaAlbaran::~PaginaAlbaran() = default;

// The code boxes this page creates. The country and route departure boxes, which
// DescripcionesAlbaran also describes, aren't among them.
QList<CampoCodigo*> PaginaAlbaran::Campos() const
{
    return {Cliente, Departamento, Articulo, Repartidor, Ruta, AgenciaOrigen, AgenciaDestino};
}

QWidget* PaginaAlbaran::CajaNombre(bool destino) const
{
    return control(destino ? u"bebdNomDes"_s : u"bebdNomOri"_s);
}

// The binding step, apart from the constructor. It needs the toolbar and the boxes already built,
// since it uses their pointers and looks the buttons up by name.
void PaginaAlbaran::Crea(ComandosFormulario& comandos)
{
    const std::pair<CampoCodigo*, QString> enlaces[]{{Cliente, u"V_COD_CLI"_s},       {Departamento, u"V_COD_CLI_DEP"_s},
                                                     {Articulo, u"V_COD_ARTI"_s},     {Repartidor, u"V_COD_REP"_s},
                                                     {Ruta, u"V_COD_RUTA"_s},         {AgenciaOrigen, u"V_COD_AGE_ORI"_s},
                                                     {AgenciaDestino, u"V_COD_AGE_DES"_s}};
    for (const auto& [campo, nombre] : enlaces)
        m_c.fuente.bind(campo->codigo(), nombre);
    m_c.fuente.bind(icbdbTransito, u"V_TRANSITO"_s);
    m_c.fuente.bind(Fecha, u"D_FECHA"_s);
    for (const auto& [editor, campo] : std::as_const(m_enlaces))
        m_c.fuente.bind(editor, campo);
    // The two new-note buttons share one callback and differ in its flag, true for a local note.
    // Editar, Borrar, Grabar and Cancelar are registered only if their callback is set, and the
    // print and notices buttons get no command here.
    const std::pair<const char16_t*, std::function<void()>> ordenes[]{
        {Nuevo, [this] { m_c.nuevo(false); }}, {NuevoUrbano, [this] { m_c.nuevo(true); }}, {Editar, m_c.editar},
        {Borrar, m_c.borrar},                  {Grabar, m_c.grabar},                          {Cancelar, m_c.cancelar}};
    for (const auto& [nombre, orden] : ordenes)
        if (orden)
            comandos.registra(Boton(nombreSistema(nombre)), orden);
}

// The same buttons that HabilitaBotones decides, without the separator. A button added to one of
// the two belongs in the other as well.
QStringList PaginaAlbaran::BotonesReglas() const
{
    QStringList b;
    for (const char16_t* n : {Nuevo, NuevoUrbano, Editar, Borrar, ImprEtiqueta, ImprAlbaran, Grabar, GrabarImpr, Cancelar, AvisosRem, AvisosDes})
        b << nombreSistema(n);
    return b;
}

// Works everything out afresh from the present state and remembers nothing, so it has to run again
// after a change of mode, rights or sub-number. With PuedeEditar true and no edit under way, the
// new and edit buttons are on and Grabar and Cancelar off; once editing starts, this turns round.
void PaginaAlbaran::HabilitaBotones()
{
    const bool editando = m_albaran.Editando();
    const bool puede = m_albaran.PuedeEditar();
    // The sub-number decides whether the note is local, by the same EsLocal test NumeroAlbaran
    // applies when it starts one.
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
    // Offered only in modEdicion; during an insertion Grabar is enabled and this button isn't.
    decide(GrabarImpr, editando && modEdicion);
    // The notices have no dialog yet.
    decide(AvisosRem, false);
    decide(AvisosDes, false);
    // Visibility is separate from the decisions above: for a local note the print buttons are
    // hidden even where they were just enabled.
    for (const QString& imprime : {nombreSistema(ImprEtiqueta), nombreSistema(ImprAlbaran), u"sepGrabar"_s, nombreSistema(GrabarImpr)})
        if (QAction* a = Boton(imprime))
            a->setVisible(!local);
    // Qt disables a widget's children with it, so the header and address boxes take input only
    // while a note is being edited.
    for (const char16_t* panel : {PanelFecha, PanelOri})
        if (QWidget* w = control(nombreSistema(panel)))
            w->setEnabled(editando);
    // A local note shows neither article nor route; going through controles() hides each box's
    // parts together.
    for (CampoCodigo* c : {Articulo, Ruta})
        for (QWidget* w : c->controles())
            w->setVisible(!local);
}

} // namespace facturacion
