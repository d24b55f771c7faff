/*
 * Edits one urban line of a service, with its address on one tab and its delivery data on the
 * other. The boxes are bound to the line through the base's data source, so most values travel
 * without code here; the methods handle what binding cannot do. Habitual addresses are looked up,
 * loaded or saved for the customer in the service's header, and the line's web addresses are built
 * from templates when the delivery tab is on show. Saving calls a server procedure first and goes
 * on to the base only if that reports no error.
 */
#include "invoicing/services/TfEdDetServUrb.h"

#include "base/AppCom.h"
#include "base/appGlobales.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "data/DataModuleHandlers.h"
#include "data/EjecutaServidor.h"
#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TableOperations.h"
#include "data/TfcdmSincFactu.h"
#include "framework/forms/BusquedasDireccion.h"
#include "framework/forms/DireccionesWeb.h"
#include "framework/forms/FormulariosLista.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/RegistroVentanas.h"
#include "framework/forms/VentanaAbierta.h"
#include "invoicing/routines/ErroresServicio.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString rsTeclaF2BuscarDirHab = u"[F2] Buscar dirección habitual"_s;
const QString rsTeclaF3BuscarRep = u"[F3] Buscar repartidor"_s;

// The eight fields of a habitual address and the line's fields they fill.
const QStringList camposDirHab{u"V_NOM"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s, u"V_POB"_s, u"V_TLF"_s, u"V_CP"_s};
// Matched by position with the list above: V_NOM fills V_EMPRESA and the other seven keep their
// names. A field added to one list needs its partner at the same place in the other.
const QStringList camposLinea{u"V_EMPRESA"_s, u"V_DIR"_s, u"V_TIPO_VIA"_s, u"V_NUM"_s, u"V_PISO"_s, u"V_POB"_s, u"V_TLF"_s, u"V_CP"_s};

QString nombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// The header comes from the data module's table, not from the line, so that module must exist
// before this is called.
const MemTable& servicios()
{
    Q_ASSERT(fcdmSincFactu);
    return fcdmSincFactu->tbServicios;
}

// Returns an empty string when there is no header row; the habitual address commands take that as
// a reason to do nothing.
QString clienteServicio()
{
    const MemTable& s = servicios();
    return TablaConFila(s) ? s.value(u"V_COD_CLI"_s).toString() : QString();
}

} // namespace

TfEdDetServUrb::TfEdDetServUrb(QWidget* parent) : TfEdDetBase(parent)
{
    setObjectName(u"fEdDetServUrb"_s);
    setWindowTitle(u"Edición/creación de servicios local"_s);
    setMinimumSize(620, 600);
    resize(620, 600);
    pnCodigo()->setVisible(false);

    widgets::DataSource* ds = dsDADataSource();
    auto* capa = new QVBoxLayout(pnDatos());
    m_paginas = new QTabWidget(pnDatos());
    m_paginas->setObjectName(nombre(Paginas));
    // Neither tab sheet takes the focus.
    m_paginas->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_paginas->setFocusPolicy(Qt::NoFocus);
    capa->addWidget(m_paginas);

    m_general = new QWidget(m_paginas);
    m_general->setObjectName(nombre(General));
    auto* filas = new QFormLayout(m_general);
    // Creates a text box, names it, binds it to a field of the line and adds it as a row. It
    // returns the box, so a caller can restrict it further, as is done for the state.
    const auto texto = [&](QWidget* padre, QFormLayout* en, const char16_t* n, const QString& titulo, const QString& campo) {
        auto* e = new widgets::TextEdit(padre);
        e->setObjectName(nombre(n));
        ds->bind(e, campo);
        en->addRow(titulo, e);
        return e;
    };
    m_empresa = new widgets::ButtonEdit(m_general);
    m_empresa->setObjectName(nombre(Empresa));
    // The order of the two buttons matters: the click handler takes index 0 as the search and any
    // other index as the save.
    m_empresa->addButton(QIcon(), u"Buscar dirección habitual"_s);
    m_empresa->addButton(QIcon(), u"Grabar dirección habitual"_s);
    // F2, F3 and F4 are the window's (TeclaPrevia); Enter and the arrows move on as in any box.
    ds->bind(m_empresa, u"V_EMPRESA"_s);
    filas->addRow(u"Empresa"_s, m_empresa);
    texto(m_general, filas, Poblacion, u"Población"_s, u"V_POB"_s);
    texto(m_general, filas, Direccion, u"Dirección"_s, u"V_DIR"_s);
    texto(m_general, filas, TipoVia, u"Tipo vía"_s, u"V_TIPO_VIA"_s);
    texto(m_general, filas, Numero, u"Número"_s, u"V_NUM"_s);
    texto(m_general, filas, Piso, u"Piso"_s, u"V_PISO"_s);
    texto(m_general, filas, CodPostal, u"Código postal"_s, u"V_CP"_s);
    texto(m_general, filas, PersContacto, u"P. contacto"_s, u"V_PERS_CONTACTO"_s);
    texto(m_general, filas, Telefono, u"Teléfono"_s, u"V_TLF"_s);
    m_kms = new widgets::CurrencyEdit(m_general);
    m_kms->setObjectName(nombre(Kms));
    m_kms->setTag(2);
    ds->bind(m_kms, u"F_KMS"_s);
    filas->addRow(u"Kms."_s, m_kms);
    auto* repartidor = new QHBoxLayout;
    m_codRep = new widgets::ButtonEdit(m_general);
    m_codRep->setObjectName(nombre(CodRep));
    m_codRep->addButton(QIcon(), u"Buscar repartidor"_s);
    m_codRep->setEnabled(false);
    ds->bind(m_codRep, u"V_COD_REP"_s);
    // Not bound to a field. InicializaFormulario fills it with the name that belongs to the code
    // beside it.
    m_nomRep = new widgets::TextEdit(m_general);
    m_nomRep->setObjectName(nombre(NomRep));
    m_nomRep->setReadOnly(true);
    m_nomRep->setFocusPolicy(Qt::NoFocus);
    repartidor->addWidget(m_codRep);
    repartidor->addWidget(m_nomRep, 1);
    filas->addRow(u"Repartidor"_s, repartidor);
    const auto memo = [&](const char16_t* n, const QString& titulo, const QString& campo) {
        auto* m = new widgets::Memo(m_general);
        m->setObjectName(nombre(n));
        // Tab leaves the box instead of being typed into it. The event filter installed below does
        // the same for Enter.
        m->setTabChangesFocus(true);
        m->setMaximumHeight(70);
        m->installEventFilter(this);
        ds->bind(m, campo);
        filas->addRow(titulo, m);
        return m;
    };
    m_obs = memo(Obs, u"Obs."_s, u"V_OBS"_s);
    m_obsInci = memo(ObsInci, u"Incidencia"_s, u"V_OBS_INCI"_s);
    widgets::TextEdit* estado = texto(m_general, filas, Estado, u"Estado"_s, u"CV_ESTADO"_s);
    estado->setReadOnly(true);
    estado->setFocusPolicy(Qt::NoFocus);
    m_paginas->addTab(m_general, u"&General"_s);

    m_datosEntrega = new QWidget(m_paginas);
    m_datosEntrega->setObjectName(nombre(DatosEntrega));
    auto* entrega = new QVBoxLayout(m_datosEntrega);
    auto* filasEntrega = new QFormLayout;
    texto(m_datosEntrega, filasEntrega, NomEntr, u"Nombre"_s, u"V_NOM_ENTR"_s);
    texto(m_datosEntrega, filasEntrega, DniEntr, u"D.N.I."_s, u"V_DNI_ENTR"_s);
    auto* fecha = new widgets::DateEdit(m_datosEntrega);
    fecha->setObjectName(nombre(FecEntr));
    // The date box and the time box below are bound to the same field, since day and hour are
    // stored together in D_FEC_HORA_ENTR.
    ds->bind(fecha, u"D_FEC_HORA_ENTR"_s);
    filasEntrega->addRow(u"Fecha"_s, fecha);
    auto* hora = new widgets::TimeEdit(m_datosEntrega);
    hora->setObjectName(nombre(HoraEntr));
    hora->setDisplayFormat(u"HH:mm"_s);
    ds->bind(hora, u"D_FEC_HORA_ENTR"_s);
    filasEntrega->addRow(u"Hora"_s, hora);
    texto(m_datosEntrega, filasEntrega, ObsEntr, u"Obs."_s, u"V_OBS_ENTR"_s);
    m_urlDetalle = new widgets::TextEdit(m_datosEntrega);
    m_urlDetalle->setObjectName(nombre(URLDetalle));
    // Computed by MuestraURLs rather than bound, so it cannot be typed in.
    m_urlDetalle->setReadOnly(true);
    filasEntrega->addRow(u"URL detalle"_s, m_urlDetalle);
    auto* botones = new QHBoxLayout;
    m_copiarURL = new QPushButton(u"Copiar al portapapeles"_s, m_datosEntrega);
    m_copiarURL->setObjectName(nombre(CopiarURL));
    m_irURL = new QPushButton(u"Ir a URL"_s, m_datosEntrega);
    m_irURL->setObjectName(nombre(IrURL));
    botones->addStretch(1);
    botones->addWidget(m_copiarURL);
    botones->addWidget(m_irURL);
    filasEntrega->addRow(QString(), botones);
    entrega->addLayout(filasEntrega);
    auto* titulo = new QLabel(u"Comprobante"_s, m_datosEntrega);
    titulo->setObjectName(u"lbTituloComprobante"_s);
    entrega->addWidget(titulo);
    auto* barra = new QToolBar(m_datosEntrega);
    barra->setObjectName(u"tbarComprobante"_s);
    m_verPOD = barra->addAction(u"Ver POD"_s);
    m_verPOD->setObjectName(nombre(VerPOD));
    entrega->addWidget(barra);
    // No browser inside the window: the proof of delivery's address, which "Ver POD" opens in the
    // system's browser.
    m_comprobante = new QLabel(m_datosEntrega);
    m_comprobante->setObjectName(nombre(Comprobante));
    m_comprobante->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_comprobante->setWordWrap(true);
    entrega->addWidget(m_comprobante, 1);
    m_paginas->addTab(m_datosEntrega, u"&Datos entrega"_s);

    connect(m_empresa, &widgets::ButtonEdit::buttonClicked, this, [this](int boton) {
        EjecutaComando([this, boton] { boton == 0 ? BuscaDireccionHabitual() : GrabaDireccionHabitual(); });
    });
    connect(m_copiarURL, &QPushButton::clicked, this, [this] { EjecutaComando([this] { CopiaURL(); }); });
    connect(m_irURL, &QPushButton::clicked, this, [this] { EjecutaComando([this] { IrAURL(); }); });
    connect(m_verPOD, &QAction::triggered, this, [this] { EjecutaComando([this] { VerComprobante(); }); });
    // Connected after both tabs were added, so the change of current tab that the first addTab
    // causes does not reach the handler while the form is being built. Later on, the addresses are
    // worked out only when the delivery tab comes up.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this] {
        if (datosEntregaVisible())
            EjecutaComando([this] { MuestraURLs(); });
    });
}

TfEdDetServUrb::~TfEdDetServUrb() = default;

// Returns the maintenance module's own table, so the filter and order set through it act on that
// shared table and not on a copy.
MemTable& TfEdDetServUrb::direcciones() const
{
    Q_ASSERT(fcdmMantenimientos);
    return fcdmMantenimientos->tbCliDirHab;
}

bool TfEdDetServUrb::datosEntregaVisible() const
{
    return m_paginas->currentWidget() == m_datosEntrega;
}

void TfEdDetServUrb::FormShow()
{
    // Both flags are reset at each show, before the base's step: the templates are read again and
    // the addresses are not taken from the previous line.
    m_plantillasPendientes = true;
    m_direccionesHechas = false;
    TfEdDetBase::FormShow();
    m_urlDetalle->clear();
    m_empresa->setFocus(Qt::OtherFocusReason);
}

void TfEdDetServUrb::InicializaFormulario(bool habilitaCodigo)
{
    TfEdDetBase::InicializaFormulario(habilitaCodigo);
    const QString codRep = tabla() ? tabla()->value(u"V_COD_REP"_s).toString() : QString();
    // The name is looked up only for a line that has a code, and only while the data module
    // exists. Otherwise the box is cleared, so the name from an earlier line does not stay on
    // view.
    if (!codRep.isEmpty() && fcdmSincFactu)
        ValidaCodigoEdits(fcdmSincFactu->tbConsRepartidores, {codRep}, u"V_COD"_s, QString(), true, {m_nomRep}, {u"V_NOM"_s});
    else
        m_nomRep->clear();
    // With the delivery tab already in front there is no tab change to trigger this, so a new
    // record has to refresh the addresses here.
    if (datosEntregaVisible())
        MuestraURLs();
}

// Sends the branch, the line's codes and the new-service flag to the server procedure, then lets
// the base save. Without a line it returns true at once and calls neither.
bool TfEdDetServUrb::GrabaRegistro()
{
    MemTable* linea = tabla();
    if (!linea)
        return true;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodAge"_s, SesionActiva.CodAgencia);
    AnadeParametro(entrada, u"vCodServ"_s, linea->value(u"V_COD_SERV"_s));
    AnadeParametro(entrada, u"vCodCliAlta"_s, linea->value(u"V_COD_CLI_ALTA"_s));
    AnadeParametro(entrada, u"vCodRep"_s, linea->value(u"V_COD_REP"_s));
    AnadeParametro(entrada, u"bInsertServ"_s, m_insertServ);
    remoting::DataParameterArray salida;
    EjecutaComandoServidor(nombre(Procedimiento), std::move(entrada), salida, fcdmSincFactu->rcRemoteCommand);
    // Only 0 goes on to the base. Any other code is turned into a message and returned as false,
    // before the base has saved the line.
    const int codigo = ValorParametro(salida, u"iCodErrorOut").toInt();
    if (codigo != 0) {
        MuestraMensaje(rsgError, TextoErrorGrabaServUrb(codigo), MB_ICONINFORMATION, MB_OK);
        return false;
    }
    return TfEdDetBase::GrabaRegistro();
}

// --- habitual addresses ---

void TfEdDetServUrb::filtraDirecciones(const QString& filtro)
{
    MemTable& dirHab = direcciones();
    // Opened on first use; later calls find the table active and only change its filter.
    if (!dirHab.isActive())
        dirHab.open();
    // With the same filter already in force nothing is touched, which also keeps the current
    // record.
    if (dirHab.isFiltered() && dirHab.filter() == filtro)
        return;
    // Holds the bound controls still until the end of the method, so they do not follow the
    // unfiltered table in between.
    const dataset::FrozenControls congelada(dirHab);
    // Filtering is off while the text changes, so the new condition takes effect once, when it is
    // switched on again.
    dirHab.setFiltered(false);
    dirHab.setFilter(filtro);
    dirHab.setFiltered(true);
    dirHab.setIndexFieldNames(u"V_NOM"_s);
}

void TfEdDetServUrb::FiltraDireccionesCliente()
{
    filtraDirecciones(querytext::FiltraDirHabCliente(clienteServicio()));
}

void TfEdDetServUrb::FiltraDireccionesReferencia(const QString& referencia)
{
    // Narrower than the customer's filter: the reference is added to the customer's code, so
    // another customer's equal reference does not match.
    filtraDirecciones(querytext::FiltraDirHabReferencia(clienteServicio(), referencia));
}

void TfEdDetServUrb::BuscaDireccionHabitual()
{
    if (clienteServicio().isEmpty())
        return;
    const ListFormFactory lista = FabricaFormularioLista(u"TfManConsCliDirHab"_s);
    // Without a registered list form the command ends here, before the typed text or the filter
    // has been touched.
    if (!lista)
        return;
    // Text still being typed goes to the line first, so none is left pending in the box when the
    // chosen address fills the same field.
    m_empresa->commitTyped();
    FiltraDireccionesCliente();
    if (SeleccionaRegistroCampos(lista, tabla(), camposDirHab, camposLinea, NomMenu(), CaptionMenu(), u"V_NOM"_s,
                                 direcciones().filter(), false))
        setStrContenido(m_empresa->text());
}

// Asks for a code or a reference and copies the matching address to the line. A code wins: with
// both filled in, the reference is not looked at. A reference with one match is copied directly,
// one with several opens the list to choose from, and one with none leaves the line as it was.
void TfEdDetServUrb::CargaDireccionHabitual()
{
    if (clienteServicio().isEmpty())
        return;
    const std::optional<ClaveDirHab> clave = CargaCliDirHab();
    // Without a key the method ends before any filter is changed.
    if (!clave)
        return;
    MemTable& dirHab = direcciones();
    MemTable* linea = tabla();
    bool copiada = false;
    if (!clave->Codigo.isEmpty()) {
        FiltraDireccionesCliente();
        copiada = ValidaCodigoTabla(dirHab, linea, {clave->Codigo}, u"V_COD"_s, dirHab.filter(), false, camposDirHab, camposLinea,
                                    {}, {});
    } else if (!clave->Referencia.isEmpty()) {
        FiltraDireccionesReferencia(clave->Referencia);
        // The count depends on the reference filter applied just above; on the customer's filter
        // it would count all of that customer's addresses.
        if (dirHab.recordCount() == 1) {
            copiada = ValidaCodigoTabla(dirHab, linea, {clave->Referencia}, u"V_REF"_s, dirHab.filter(), false, camposDirHab,
                                        camposLinea, {}, {});
        } else if (dirHab.recordCount() > 1) {
            if (const ListFormFactory lista = FabricaFormularioLista(u"TfManConsCliDirHab"_s))
                copiada = SeleccionaRegistroCampos(lista, linea, camposDirHab, camposLinea, NomMenu(), CaptionMenu(), u"V_NOM"_s,
                                                   dirHab.filter(), false);
        }
    }
    // Only after a copy: the address boxes are then filled, so the focus skips them and goes to
    // the kilometres.
    if (copiada) {
        setStrContenido(m_empresa->text());
        m_kms->setFocus(Qt::OtherFocusReason);
    }
    // The reference filter would hide the customer's other addresses from later use, so the wider
    // one is put back, whether or not something was copied.
    FiltraDireccionesCliente();
}

// Hands the line's address to the window that saves habitual addresses, if there is a customer and
// a line. Nothing is written to the address table here.
void TfEdDetServUrb::GrabaDireccionHabitual()
{
    if (clienteServicio().isEmpty() || !tabla())
        return;
    // The values below are read from the record and not from the boxes, so the focus leaves the
    // box in use first, to let typed text reach the record.
    bAcepta()->setFocus(Qt::OtherFocusReason);
    const MemTable& linea = *tabla();
    const auto valor = [&linea](const QString& campo) { return linea.value(campo).toString(); };
    TStructCliDirHab estructura;
    estructura.V_COD_AGE = SesionActiva.CodAgencia;
    // The customer comes from the service's header, while the address fields come from the line.
    estructura.V_COD_CLI = clienteServicio();
    // The reverse of the loading lists: the line's V_EMPRESA becomes the address's V_NOM.
    estructura.V_NOM = valor(u"V_EMPRESA"_s);
    estructura.V_DIR = valor(u"V_DIR"_s);
    estructura.V_TIPO_VIA = valor(u"V_TIPO_VIA"_s);
    estructura.V_NUM = valor(u"V_NUM"_s);
    estructura.V_PISO = valor(u"V_PISO"_s);
    estructura.V_POB = valor(u"V_POB"_s);
    estructura.V_TLF = valor(u"V_TLF"_s);
    estructura.V_CP = valor(u"V_CP"_s);
    RegistroVentanas::Apertura apertura;
    apertura.clase = u"TfGrabaCliDirHab"_s;
    apertura.tipo = TipoApertura::ModalLiberada;
    // Its rights are checked against this window's own name.
    apertura.nomMenu = objectName();
    apertura.captionMenu = windowTitle();
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(apertura.clase);
    // A window class that is not registered ends the command without a message.
    if (!registro)
        return;
    // The lambda holds references to estructura and registro, which are locals, so it must have
    // run by the time this method returns.
    apertura.prepara = [&](TfFormBase& dialogo) { VentanaAbierta(dialogo, registro->propiedades).asigna(props::Estructura, estructura); };
    RegistroVentanas::global().abre(apertura);
}

// --- the line's web addresses ---

void TfEdDetServUrb::MuestraURLs()
{
    const MemTable* linea = tabla();
    // A missing line gives an empty GUID, and a missing header row below gives an empty date, so
    // the method can run without either.
    const QString guid = linea ? linea->value(u"U_GUID"_s).toString() : QString();
    const QString fecha = TablaConFila(servicios()) ? FechaDireccion(servicios().value(u"D_FECHA"_s)) : QString();
    // Nothing is rebuilt while GUID and date are the same as last time. The flag is needed as
    // well: on the first call both could be empty and equal the initial members, and the addresses
    // would never be set.
    if (m_direccionesHechas && guid == m_ultimoGuid && fecha == m_ultimaFecha)
        return;
    m_direccionesHechas = true;
    m_ultimoGuid = guid;
    m_ultimaFecha = fecha;
    // The two templates are read once per show, not at each change of line or tab.
    if (m_plantillasPendientes) {
        Q_ASSERT(fcdmConsultas);
        m_plantillaDetalle = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre(PlantillaDetalle)).toString();
        m_plantillaPOD = datamodule::generalVariable(fcdmConsultas->tbConsVarGen, nombre(PlantillaPOD)).toString();
        m_plantillasPendientes = false;
    }
    // A GUID such as "{12AB-34}" goes into the address as "12AB-34". The braces are removed from a
    // copy, so m_ultimoGuid keeps the form that the next comparison expects.
    const QString sinLlaves = QString(guid).remove(u'{').remove(u'}');
    const ValoresDireccion valores{{u"GUID"_s, sinLlaves}, {u"FECHA"_s, fecha}};
    m_urlDetalle->setText(DireccionPlantilla(m_plantillaDetalle, valores));
    // Kept in a member because VerComprobante opens this value; the label only displays it.
    m_direccionPOD = DireccionPlantilla(m_plantillaPOD, valores);
    m_comprobante->setText(m_direccionPOD);
}

void TfEdDetServUrb::CopiaURL()
{
    // With no address the clipboard keeps what it had.
    if (!m_urlDetalle->text().isEmpty())
        QGuiApplication::clipboard()->setText(m_urlDetalle->text());
}

void TfEdDetServUrb::IrAURL()
{
    if (!m_urlDetalle->text().isEmpty())
        AbreDireccionWeb(m_urlDetalle->text());
}

void TfEdDetServUrb::VerComprobante()
{
    if (!m_direccionPOD.isEmpty())
        AbreDireccionWeb(m_direccionPOD);
}

// --- keys ---

bool TfEdDetServUrb::TeclaPrevia(const QKeyEvent& tecla)
{
    // These keys act only while the company box has the focus and no modifier is held, so
    // Shift+F2, or F2 in another box, goes on to the base. Returning true marks the key as
    // handled.
    if (focusWidget() == m_empresa && tecla.modifiers() == Qt::NoModifier) {
        switch (tecla.key()) {
        case Qt::Key_F2: EjecutaComando([this] { BuscaDireccionHabitual(); }); return true;
        case Qt::Key_F3: EjecutaComando([this] { CargaDireccionHabitual(); }); return true;
        case Qt::Key_F4: EjecutaComando([this] { GrabaDireccionHabitual(); }); return true;
        default: break;
        }
    }
    return TfEdDetBase::TeclaPrevia(tecla);
}

bool TfEdDetServUrb::eventFilter(QObject* objeto, QEvent* evento)
{
    // Enter in the remarks goes on to the next control instead of starting a line.
    if ((objeto == m_obs || objeto == m_obsInci) && evento->type() == QEvent::KeyPress) {
        // The cast is valid because the event type was tested just before.
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            SeleccionaSiguiente(static_cast<QWidget*>(objeto), true, true);
            return true;
        }
    }
    return TfEdDetBase::eventFilter(objeto, evento);
}

void TfEdDetServUrb::CargaAyudasTeclado()
{
    TfEdDetBase::CargaAyudasTeclado();
    const QString base = rsgTeclasEdBase.text();
    // Gives the common help text to each control of both tabs that can take the focus, nested ones
    // included. m_codRep is named apart so that it is covered whatever its focus policy.
    for (QWidget* pagina : {m_general, m_datosEntrega})
        for (QWidget* control : pagina->findChildren<QWidget*>())
            if (control->focusPolicy() != Qt::NoFocus || control == m_codRep)
                setAyudaTeclado(control, base);
    // Has to follow the loop, which has just given these two boxes the common text and would
    // otherwise overwrite their own.
    setAyudaTeclado(m_empresa, rsTeclaF2BuscarDirHab + u", "_s + rsTeclasDirHab.text() + u", "_s + base);
    setAyudaTeclado(m_codRep, rsTeclaF3BuscarRep + u", "_s + base);
}
