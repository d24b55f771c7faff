/*
 * Builds the page that shows one shipment and keeps its editors, toolbar and inner tabs in step
 * with the shipment's state. The constructor makes the toolbar, header, address blocks and inner
 * pages, and registers header editors with m_enlaces by field name; EnlazaTablas supplies the
 * tables separately. The destination has two sets of fields, the shipment's and the current extra
 * destination's, and the several-destinations flag kept in envio() tells the methods which set to
 * work on. What the user may touch depends on the session, the data mode and the opening mode.
 * Several methods set the same buttons, so the call made last decides their state.
 */
#include "shipments/form/PaginaEnvio.h"

#include "shipments/form/PaginaDocumentos.h"

#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/FormImageLists.h"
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
#include "shipments/form/BloquesEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosAdicionales.h"
#include "shipments/form/PaginaDatosEnvio.h"

#include <QtGui/QAction>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace envios {

namespace {

// The notice buttons' pictures: 27 and 29 a notice is set (sender, recipient), 28 and 30 none.
QIcon IconoAvisos(int imagen)
{
    // Just the difference between set and none reaches the picture: 27 and 29 give the same icon,
    // and so do 28 and 30. The number itself survives in the ImageIndex property that
    // ActualizaIconosAvisos writes.
    return QIcon(ImagenAvisos(imagen == 27 || imagen == 29));
}

} // namespace

// The order of construction is the order on the page: the header adds itself to the layout first,
// then the blocks are made, and the data panel is added last. m_bloques is still null while
// construyeCabecera runs, so the header code must not reach into the blocks.
PaginaEnvio::PaginaEnvio(ContextoPagina<EnvioMostrado>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioEnvio(nombreSistema(Nombre), u"&Envío"_s, contexto, padre), m_propio(std::move(propio)), m_enlaces(*this)
{
    // The separators are passed with a '-' before their name and an empty caption. The '-' is not
    // part of the name used afterwards: BotonesReglas and PasoMostrar refer to SepVerMapaDes
    // without it.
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
    m_bloques = std::make_unique<BloquesEnvio>(*this, *this, m_enlaces);

    m_panelDatos = new QWidget(this);
    m_panelDatos->setObjectName(nombreSistema(PanelDatos));
    auto* datos = new QVBoxLayout(m_panelDatos);
    datos->setContentsMargins(0, 0, 0, 0);
    m_interiores = new QTabWidget(m_panelDatos);
    m_interiores->setObjectName(nombreSistema(Interiores));
    datos->addWidget(m_interiores);
    // Each inner page gets the page control as its Qt parent, which deletes it, so the raw
    // pointers kept here must not be deleted by hand.
    m_datos = new PaginaDatosEnvio(contexto, m_enlaces, m_interiores);
    m_datos->AnadeA(*m_interiores);
    m_adicionales = new PaginaDatosAdicionales(contexto, m_enlaces, m_interiores);
    m_adicionales->AnadeA(*m_interiores);
    // The documents sheet.
    m_documentos = new PaginaDocumentos(contexto, m_interiores);
    m_documentos->AnadeA(*m_interiores);
    // The cast is unchecked and relies on the page's layout being a box layout. The stretch of 1
    // gives the data panel the spare room of the page.
    static_cast<QBoxLayout*>(layout())->addWidget(m_panelDatos, 1);

    // The reference copy buttons lie over the shipment's own data page.
    connect(m_interiores, &QTabWidget::currentChanged, this, [this] {
        // The current page is compared by pointer, not by tab index, so the test holds when tabs
        // are hidden or reordered. The connection is made after the pages were added, so adding
        // them does not run it.
        const bool datos = m_interiores->currentWidget() == m_datos;
        // The buttons are looked up by object name at every change of tab, and a name that is not
        // found is skipped.
        for (const QString& b : {u"bCopiarRef"_s, u"bCopiarRef2"_s, u"bCopiarRef3"_s})
            if (auto* boton = findChild<QWidget*>(b))
                boton->setVisible(datos);
    });
}

// Lays the header out as a grid of two halves, columns 0 to 2 and 3 to 5, with the check boxes,
// transit kind and customer notice in the free cells at the lower right. Editors are bound here by
// field name alone, which is why this can run before the tables are known.
void PaginaEnvio::construyeCabecera()
{
    m_fecha = new QWidget(this);
    m_fecha->setObjectName(nombreSistema(PanelFecha));
    auto* cabecera = new QGridLayout(m_fecha);
    cabecera->setContentsMargins(0, 0, 0, 0);
    // Makes a code field and places its label, code and description in three neighbouring columns
    // starting at col. With col 3, for instance, the label goes to column 3, the code to 4 and the
    // description to 5.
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
    // The twin carries the same field name as the original but stands for the extra destination;
    // MuestraDestinosMultiples switches between the two through MuestraGemelos.
    m_tipoServDestinos = m_enlaces.GemeloCampo(m_tipoServ, u"V_COD_TIPO_SERV"_s);
    m_salRuta = campoCodigo(u"CodSalRuta"_s, u"Salida ruta"_s, u"V_COD_SAL_RUTA"_s, 1, 3);
    m_salRutaDestinos = m_enlaces.GemeloCampo(m_salRuta, u"V_COD_SAL_RUTA"_s);
    // The charge branch code takes up to 6 characters, the customer, department and service type
    // codes up to 10. The route exit is not in the list and gets no limit here.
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
    // Disabled, so the user reads the transit kind but cannot choose it; code reaches the box
    // through icbTransito(). The blank item has an empty caption and serves when there is no kind
    // to show.
    m_transito->setEnabled(false);
    auto* lbTransito = new QLabel(u"Tránsito"_s, m_fecha);
    lbTransito->setObjectName(u"lbTransito"_s);
    auto* marcasCabecera = new QHBoxLayout;
    marcasCabecera->addWidget(revision);
    marcasCabecera->addWidget(almacen);
    marcasCabecera->addWidget(lbTransito);
    marcasCabecera->addWidget(m_transito);
    marcasCabecera->addStretch(1);
    // Row 2, columns 4 and 5 are free because the right half uses just rows 0 and 1 for its code
    // fields. The customer notice takes the same columns one row below.
    cabecera->addLayout(marcasCabecera, 2, 4, 1, 2);
    m_autorizaCargo = new QLabel(u"El cliente autoriza envíos a su cargo"_s, m_fecha);
    m_autorizaCargo->setObjectName(nombreSistema(AutorizaCargo));
    // Starts hidden and is not shown by this page's own methods; callers get the label from
    // lbCliAutEnvASuCar().
    m_autorizaCargo->hide();
    cabecera->addWidget(m_autorizaCargo, 3, 4, 1, 2);
    // Columns 2 and 5 hold the descriptions, so a wider window lengthens the names and leaves the
    // code edits as they are.
    cabecera->setColumnStretch(2, 1);
    cabecera->setColumnStretch(5, 1);
    layout()->addWidget(m_fecha);
}

void PaginaEnvio::EnlazaTablas()
{
    // The shipment's table comes first and the extra destinations' second; both sets of editors
    // share field names such as V_COD_TIPO_SERV, so swapping the arguments would bind them to the
    // wrong rows.
    m_enlaces.EnlazaTablas(mantenimientos().tbEnvios, mantenimientos().tbEnvDestinos);
}

QStringList PaginaEnvio::BotonesReglas() const
{
    // The toolbar also has SepImprimir, GenRec, SepAvisos, AvisosRem and AvisosDes, which are left
    // out of this list. A button added to the toolbar has to be added here too if it is to be
    // among those returned.
    QStringList botones;
    for (const char16_t* b : {Nuevo, Editar, Borrar, Grabar, GrabarImprimir, Cancelar, Refrescar, ImprEtiqueta, ImprEtiquetaA4, ImprJust,
                              DetalleBultos, BultosEd, VerEnvioAsoc, ModifDest, GenEtiqDev, IrMantAlb, IrMantAux, SepVerMapaDes, VerMapaDes})
        botones.append(nombreSistema(b));
    return botones;
}

// --- the form's steps ---

void PaginaEnvio::PasoMostrar(bool sesionConPerfil)
{
    // Keeps the focus off the page control itself, so the Tab key goes from editor to editor
    // without stopping at the tabs.
    m_interiores->setFocusPolicy(Qt::NoFocus);
    TitulosControlesEnvio(m_adicionales->lbCampo(1), m_adicionales->lbCampo(2), m_adicionales->lbCampo(3), m_adicionales->lbCampo(4),
                          m_adicionales->chbdbCampo5(), m_datos->lbRef(), m_datos->lbObs(), m_adicionales->chbdbCampo5(), nullptr);
    m_datos->HabilitaVolumetricos();
    for (const char16_t* b : {Refrescar, ImprJust, DetalleBultos, VerEnvioAsoc, SepVerMapaDes, VerMapaDes, ModifDest})
        setVisibleBoton(nombreSistema(b), sesionConPerfil);
    // Button positions count from 0, so this is the second button of the recipient's name edit.
    m_bloques->bloqueDes.nombre->setButtonVisible(1, sesionConPerfil);

    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    const bool edicion = envio().ModoDatos() == EnvioMostrado::TModoDatos::modEdicion;
    m_ageCargo->setHabilitado(staff);
    const MemTable& agrupados = mantenimientos().tbCliClientesAgrupados;
    // A customer login may change the customer only when its table of grouped customers is open
    // and has rows. With a closed or empty table the field stays locked to that login.
    m_cli->setHabilitado(staff || (SesionActiva.TipoLogin == LoginKind::Customer && agrupados.isActive() && !agrupados.isEmpty()));
    m_cliDep->setHabilitado(SesionActiva.TipoLogin != LoginKind::Department);
    m_bloques->ageOri->setHabilitado(staff || SesionActiva.PermiteEnvioInt);
    // The branch is read from the editor's trimmed text here, while ActivaEdicionEnvio compares
    // the shipment's own value. Both also ask for user type "3" and the edit mode.
    m_revision->setEnabled(SesionActiva.TipoUsuario == u"3" && edicion && m_ageCargo->codigo()->text().trimmed() == SesionActiva.CodAgencia);
    m_almacen->setEnabled(SesionActiva.AdminAvanzado && edicion);
}

void PaginaEnvio::PasoPerfil(const OpcionPerfil& opcion)
{
    // An option for which the profile gives no value counts as refused, so the tab is hidden.
    setVisibleEnPaginas(opcion(u"PesEnvios"_s).value_or(false));
}

void PaginaEnvio::CompruebaPermisos(bool)
{
    // The argument is ignored: deleting depends on the advanced administrator right alone, and
    // MarcaAnulado and ActivaEdicionEnvio repeat the same rule so that none of them undoes
    // another.
    setHabilitado(nombreSistema(Borrar), SesionActiva.AdminAvanzado);
}

void PaginaEnvio::MarcaAnulado(bool anulado)
{
    // Editing follows the shipment's own Editable(), not the argument, so envio() must already
    // hold the new state when this is called.
    setHabilitado(nombreSistema(Editar), envio().Editable());
    setHabilitado(nombreSistema(Borrar), SesionActiva.AdminAvanzado);
    // ActivaEdicionEnvio sets these buttons too and also requires that no edit is in course.
    // Calling this with false during an edit would therefore enable them until ActivaEdicionEnvio
    // runs again.
    for (const char16_t* b : {Refrescar, ImprEtiqueta, ImprEtiquetaA4, ImprJust, VerEnvioAsoc, IrMantAlb})
        setHabilitado(nombreSistema(b), !anulado);
}

// --- entry and edit ---

void PaginaEnvio::ActivaEdicionEnvio(bool E)
{
    // E covers both insertion and edit; where the two differ, the code below asks ModoDatos(). The
    // panels are set first and single fields after them, since in Qt a control inside a disabled
    // panel cannot be used whatever its own state.
    const EnvioMostrado& e = envio();
    const bool A = e.Anulado();
    const bool P = e.PermisoEdicion();
    const TModoApertura modo = e.ModoApertura();
    // In this opening mode the header and the address blocks stay locked even during an edit, and
    // just the two data panels open.
    const bool porDebido = modo == TModoApertura::moaValPorDeb;
    m_fecha->setEnabled(E && !porDebido);
    m_bloques->oriDest->setEnabled(E && !porDebido);
    m_bloques->etiquetaEmails->setVisible(true);
    m_bloques->emails->setVisible(true);
    m_datos->pnEnvioDatosPos()->setEnabled(E);
    m_adicionales->pnDatosAdicPos()->setEnabled(E);
    const auto habilita = [this](std::initializer_list<const char16_t*> botones, bool habilitado) {
        for (const char16_t* b : botones)
            setHabilitado(nombreSistema(b), habilitado);
    };
    // A cancelled shipment blocks Editar but not Nuevo. Browsing one with edit permission gives
    // Nuevo on, Editar off, printing off, and DetalleBultos, ModifDest and GenEtiqDev still on.
    habilita({Nuevo}, P && !E);
    habilita({Editar}, P && !E && !A);
    habilita({Borrar}, SesionActiva.AdminAvanzado);
    habilita({ImprEtiqueta, ImprEtiquetaA4, Refrescar, ImprJust, VerEnvioAsoc, IrMantAlb}, !E && !A);
    habilita({DetalleBultos, ModifDest, GenEtiqDev}, !E);
    habilita({Grabar, GrabarImprimir, Cancelar}, E);
    habilita({IrMantAux}, !E && !A && e.PermisoMantAux() && HayAbridorAuxiliares());
    const MemTable& noImpBultos = consultas().tbConsEnviosNoImpBultos;
    // The button needs an edit, the opening mode moaRegNoImp and at least one row in the query
    // table; the table is tested for being open before it is asked for rows.
    setVisibleBoton(nombreSistema(BultosEd), E && modo == TModoApertura::moaRegNoImp && noImpBultos.isActive() && !noImpBultos.isEmpty());
    // Visibility and enabling are separate: for user type "3" browsing a cancelled shipment the
    // button is visible but disabled by the rule above.
    setVisibleBoton(nombreSistema(IrMantAlb), !E && SesionActiva.TipoUsuario == u"3");

    const bool staff = SesionActiva.TipoLogin == LoginKind::Branch;
    const bool insercion = e.ModoDatos() == EnvioMostrado::TModoDatos::modInsercion;
    // During an edit of a shipment the charge branch is fixed; it can be chosen on insertion. The
    // !E part leaves the field itself enabled while browsing, when its panel is disabled anyway.
    m_ageCargo->setHabilitado(staff && (!E || insercion));
    bool tipoServ = true;
    // In the acknowledgement and return modes the service type is open only if the shipment came
    // without one. With a code already in V_COD_TIPO_SERV, or with the table closed, the field is
    // locked.
    if (E && (modo == TModoApertura::moaEnvAcuse || modo == TModoApertura::moaEnvRetorno || modo == TModoApertura::moaEnvAcuseOut
              || modo == TModoApertura::moaEnvRetornoOut))
        tipoServ = mantenimientos().tbEnvios.isActive() && mantenimientos().tbEnvios.value(u"V_COD_TIPO_SERV"_s).toString().isEmpty();
    m_tipoServ->setHabilitado(tipoServ);
    m_bloques->ageOri->setHabilitado((staff || SesionActiva.PermiteEnvioInt) && (!E || insercion));
    // A channelling branch takes the destination branch from the postcode; any other types it.
    m_bloques->ageDes->setHabilitado(!E || !SesionActiva.AgenciaCanaliza);
    // The reverse of the panels above: enabled outside an entry or edit, disabled within one.
    m_bloques->emails->setEnabled(!E);
    // Narrower than E: during an insertion E is true but this is false, so the review and
    // warehouse marks cannot be changed then.
    const bool edicion = e.ModoDatos() == EnvioMostrado::TModoDatos::modEdicion;
    m_revision->setEnabled(SesionActiva.TipoUsuario == u"3" && e.Valor(u"V_COD_AGE_CARGO"_s) == SesionActiva.CodAgencia && edicion);
    m_almacen->setEnabled(SesionActiva.AdminAvanzado && edicion);
}

QWidget* PaginaEnvio::FocoEdicion() const
{
    const TModoApertura modo = envio().ModoApertura();
    // Associated services begin in the document edit, which is returned without testing whether it
    // can take the focus. The two rechannelled modes are excepted and use the search below.
    if (Rasgos(modo).servicioAsociado && modo != TModoApertura::moaEnvRecanalizado && modo != TModoApertura::moaEnvRecanalizadoOut)
        return m_datos->cdbeDoc();
    // The order is the preference: service type, its twin, customer, sender's name. Visibility is
    // asked relative to the window, so the answer is also right before the window is shown. For
    // example, with the service type locked and its twin hidden, the customer's code gets the
    // focus if it is enabled.
    for (QWidget* w : {static_cast<QWidget*>(m_tipoServ->codigo()), static_cast<QWidget*>(m_tipoServDestinos->codigo()),
                       static_cast<QWidget*>(m_cli->codigo()), static_cast<QWidget*>(m_bloques->bloqueOri.nombre)})
        if (w->isEnabled() && w->isVisibleTo(&m_contexto.ventana))
            return w;
    return nullptr;
}

void PaginaEnvio::RestauraTabStopEnvio()
{
    // The search goes one level deep, so editors nested in an inner container are not touched, nor
    // are controls that are not widgets::Editor. StrongFocus accepts both the Tab key and a click.
    for (QWidget* panel : {m_fecha, m_bloques->origenPos, m_bloques->destinoPos, m_datos->pnEnvioDatosPos()})
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (dynamic_cast<widgets::Editor*>(w))
                w->setFocusPolicy(Qt::StrongFocus);
}

// --- descriptions, notices and destinations ---

void PaginaEnvio::MuestraDescripcionesEnvio(bool limpia)
{
    if (limpia) {
        // Empties the descriptions and leaves the codes as they are, then returns before a table
        // is read. The extra destination's fields are not in the list.
        for (CampoCodigo* c : {m_ageCargo, m_tipoServ, m_cli, m_cliDep, m_bloques->ageOri, m_bloques->ageDes, m_salRuta, m_bloques->pais})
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
        // The department is looked up together with the customer's code, because a department code
        // by itself does not tell whose department it is.
        m_cliDep->Describe(m.tbCliDep, u"V_NOM"_s, querytext::equals(u"V_COD_CLI"_s, m_cli->codigo()->text()));
    } else {
        // The call-back must come first: it brings the query table to the branch shown, and the
        // table is opened here only if it was left closed. The departments go the same way after
        // it.
        m_propio.alineaClientes();
        if (!c.tbConsClientes.isActive())
            c.tbConsClientes.open();
        m_cli->Describe(c.tbConsClientes, u"V_NOM"_s);
        m_propio.alineaDepartamentos();
        if (!c.tbConsCliDep.isActive())
            c.tbConsCliDep.open();
        m_cliDep->Describe(c.tbConsCliDep, u"V_NOM"_s);
    }
    m_bloques->ageOri->Describe(c.tbConsAgencias, u"V_NOM"_s);
    m_bloques->ageDes->Describe(c.tbConsAgencias, u"V_NOM"_s);
    m_salRuta->Describe(c.tbConsSalRuta, u"V_DES"_s);
    m_bloques->pais->Describe(c.tbConsPaises, u"V_NOM"_s);
}

void PaginaEnvio::MuestraDescripcionesDestino()
{
    // The login's condition is joined to the fixed one with "and"; when it is empty, the fixed
    // condition stands alone and no dangling "and" is left.
    QString tiposServicio = u"B_ACTIVO = 'True'"_s;
    if (const QString filtro = m_propio.filtroTiposServicio(); !filtro.isEmpty())
        tiposServicio += u" and "_s + filtro;
    // Selects the fields for the rest of the method, so the flag in envio() has to be set before
    // the call, as MuestraDestinosMultiples does.
    const bool extra = envio().DestinosMultiples();
    TfcdmConsultas& c = consultas();
    // The country is described only while its code edit is enabled; otherwise its description is
    // left as it was.
    if (CampoCodigo* pais = extra ? m_bloques->paisDestinos : m_bloques->pais; pais->codigo()->isEnabled())
        pais->Describe(c.tbConsPaises, u"V_NOM"_s);
    (extra ? m_tipoServDestinos : m_tipoServ)->Describe(c.tbConsTipoServ, u"V_DES"_s, tiposServicio);
    (extra ? m_salRutaDestinos : m_salRuta)->Describe(c.tbConsSalRuta, u"V_DES"_s);
    CampoCodigo* agencia = extra ? m_bloques->ageDesDestinos : m_bloques->ageDes;
    // The lookup is limited to active branches, unlike the one in MuestraDescripcionesEnvio, which
    // has no such condition.
    agencia->Describe(c.tbConsAgencias, u"V_NOM"_s, u"B_ACTIVA = 'True'"_s);
    m_propio.hintAgenciaDestino(agencia->codigo()->text());
    // Runs last, once the descriptions for the destination shown have been refreshed.
    m_propio.reglasDestino();
}

void PaginaEnvio::ActualizaIconosAvisos()
{
    // Both start as "none" and change only when a notice is found, so an unloaded shipment or a
    // closed or empty table ends in 28 and 30.
    int remitente = 28;
    int destinatario = 30;
    const MemTable& avisos = mantenimientos().tbEnvAvisos;
    // True at the first field that is set. A field the table does not have counts as not set, so
    // the same list can be tried on tables with different columns.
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
        // The delivery email is asked of the shipment's notices alone, not of the extra
        // destinations. If B_DES_ENTREGA_EMAIL is the one recipient notice set, a shipment with a
        // single destination gives 29.
        if (!multiples && alguno(avisos, avisosDestinatario + QStringList{u"B_DES_ENTREGA_EMAIL"_s}))
            destinatario = 29;
    }
    const MemTable& destinos = mantenimientos().tbEnvDestinos;
    // With several destinations the recipient's picture comes from the current row of this table,
    // so it has to be worked out again when another destination becomes current.
    if (cargado && multiples && destinos.isActive() && !destinos.isEmpty() && alguno(destinos, avisosDestinatario))
        destinatario = 29;
    for (const auto& [boton, par, imagen] : {std::tuple{AvisosRem, m_bloques->avisosRem, remitente}, {AvisosDes, m_bloques->avisosDes, destinatario}}) {
        // The toolbar button may be absent and is then skipped; the button in the address block is
        // updated in either case.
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
    // The flag goes first because MuestraDescripcionesDestino, called further down, reads it to
    // choose between the shipment's fields and their twins.
    envio().setDestinosMultiples(mostrar);
    m_enlaces.MuestraGemelos(mostrar);
    m_bloques->destinoPos->setVisible(!mostrar);
    m_bloques->destinoDestinos->setVisible(mostrar);
    const MemTable& destinos = mantenimientos().tbEnvDestinos;
    // With several destinations shown and a current row whose I_ID is 12, the documents grid is
    // limited to destination 12. With mostrar false, or without destination rows, the value is 0
    // and the shipment's own documents appear.
    m_documentos->FiltraDocumentosDestino(mostrar && destinos.isActive() && !destinos.isEmpty() ? destinos.value(u"I_ID"_s).toInt() : 0);
    // This comes after the panels are switched, since the name edit could not pass the visibility
    // test while its panel was still hidden.
    if (QWidget* nombre = mostrar ? m_bloques->bloqueDestinos.nombre : m_bloques->bloqueDes.nombre;
        nombre->isEnabled() && nombre->isVisibleTo(&m_contexto.ventana))
        nombre->setFocus();
    m_documentos->ConfiguraTabDocumentos();
    MuestraDescripcionesDestino();
    m_propio.muestraNavegacion();
}

DireccionesFormulario::Contexto PaginaEnvio::ContextoDirecciones() const
{
    TfcdmMantenimientos& m = mantenimientos();
    const auto lado = [](const BloquesEnvio::Bloque& b, CampoCodigo* agencia, QLineEdit* nombreAgencia, CampoCodigo* pais, MemTable& tabla,
                         const QString& sufijoCampo) {
        // The values are matched to the fields of Lado by position, so they must stay in its order
        // of declaration. A null agency or country is passed on as a null edit.
        return DireccionesFormulario::Lado{b.codPostal,    b.poblacion, b.nombre, b.direccion, b.numero, b.codPoblacion,
                                      agencia ? agencia->codigo() : nullptr, nombreAgencia, pais ? pais->codigo() : nullptr,
                                      &tabla,         sufijoCampo, {}};
    };
    DireccionesFormulario::Contexto c;
    c.ventana = &m_contexto.ventana;
    // Origin and destination share the shipments' table and are told apart by the suffixes _ORI
    // and _DES. The extra destination has a table of its own and needs no suffix; it gives the
    // branch's description but no branch code edit.
    c.lados = {lado(m_bloques->bloqueOri, m_bloques->ageOri, m_bloques->ageOri->descripcion(), nullptr, m.tbEnvios, u"_ORI"_s),
               lado(m_bloques->bloqueDes, m_bloques->ageDes, m_bloques->ageDes->descripcion(), m_bloques->pais, m.tbEnvios, u"_DES"_s),
               lado(m_bloques->bloqueDestinos, nullptr, m_bloques->ageDesDestinos->descripcion(), m_bloques->paisDestinos, m.tbEnvDestinos, {})};
    c.principal = &m.tbEnvios;
    c.cliente = m_cli->codigo();
    c.agenciaCargo = m_ageCargo->codigo();
    c.kilometros = m_bloques->kilometros;
    c.observaciones = {m_datos->mdbObs(), m_datos->mdbObsDestinos()};
    const EnvioMostrado* e = &envio();
    // The functions keep a pointer to the shown shipment and ask for its mode when called, so they
    // follow later changes of mode. The shipment and this page's edits must outlive the returned
    // context.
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
    // Sets an upper limit, not a fixed width; both blocks may still be narrower than ancho.
    m_bloques->origen->setMaximumWidth(ancho);
    m_bloques->destino->setMaximumWidth(ancho);
}

void PaginaEnvio::MuestraBotonesInternacional(bool visibles)
{
    widgets::ButtonEdit& nombre = *m_bloques->bloqueOri.nombre;
    for (int i = 0; i < nombre.buttons().size(); ++i)
        nombre.setButtonVisible(i, visibles);
    // The town edit may have been made without buttons, and position 0 exists only when the list
    // is not empty.
    if (!m_bloques->bloqueOri.poblacion->buttons().isEmpty())
        m_bloques->bloqueOri.poblacion->setButtonVisible(0, visibles);
}

} // namespace envios
