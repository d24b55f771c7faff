/*
 * Drives one charge through three modes (consult, edit, insert), keeping the mode and the dataset
 * state of its single in-memory row in step. The opener sets mode, keys and flags first; FormShow
 * then loads the row and puts it in edit or append, and the window's commands take over. Accepting
 * writes the header's branches into the row, calls the server procedure and posts only when it
 * succeeds, then ends a modal window or returns to consulting. Header, pages and window share one
 * CargoMostrado, so a change of row or mode must be followed by MuestraCargo and HabilitaBotonera
 * to reach the screen.
 */
#include "settlements/charges/TfCargos.h"

#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/AbridorAuxiliares.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/appPerfiles.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/TextEdit.h"
#include "settlements/charges/AyudasTecladoCargos.h"
#include "settlements/charges/BotonesCargo.h"
#include "settlements/charges/CabeceraCargo.h"
#include "settlements/charges/CargoMostrado.h"
#include "settlements/charges/GrabacionCargo.h"
#include "settlements/charges/IrACargo.h"
#include "settlements/charges/PaginaAlta.h"
#include "settlements/charges/PaginaReclamacion.h"
#include "settlements/charges/ReglasCargo.h"
#include "settlements/charges/TfInfCargos.h"
#include "shipments/routines/ErroresEnvio.h"

#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The length is not passed, so the text is read up to its terminating null: n must be a
// null-terminated literal like the constants of the class.
QString nombreCargos(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// Only an empty text is replaced; blanks pass unchanged. That is why CargaCargo trims the branches
// first: three blanks become empty and then exactly one blank.
QString blancoCargos(const QString& s)
{
    return s.isEmpty() ? u" "_s : s;
}

const QString rsCambiosDetectados = u"Se han detectado modificaciones. ¿Desea aplicar los cambios?"_s;
const QString rsCancelarCambios = u"Se van a cancelar los cambios realizados. ¿Desea continuar?"_s;
const QString rsEliminarCargo = u"¿Desea eliminar el cargo?"_s;
const QString rsSinPermisos = u"No tiene permisos para realizar esta acción."_s;

} // namespace

// The order of creation matters: the header supplies m_codigo, the page context is built from that
// pointer and from the loader, and both pages are built from the context. Moving the header below
// the context would hand over a null code box.
TfCargos::TfCargos(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fCargos"_s);
    setWindowTitle(nombreCargos(Titulo));
    // Both data modules must exist before the window is built, because CargoMostrado receives
    // references made from these pointers. The check itself disappears from builds without Qt
    // assertions.
    Q_ASSERT(fcdmMantenimientos && fcdmConsultas);
    m_comandos = new ComandosFormulario(this);
    m_cargo = new CargoMostrado(*fcdmMantenimientos, *fcdmConsultas, this);
    // The default route to the server. GrabaCargo and AnulaCargo call only through this member, so
    // setProcedimiento can replace the remote call for both at once.
    m_procedimiento = [](const QString& nombre, remoting::DataParameterArray entrada) {
        return EjecutaProcedimiento(nombre, std::move(entrada));
    };

    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    m_principal = barra(contenido, u"barPrincipal"_s,
                        {{Nuevo, u"Nuevo"_s}, {Editar, u"Editar"_s}, {Buscar, u"Buscar"_s}, {BorrarCargo, u"Borrar cargo"_s}});
    m_otros = barra(contenido, u"barOtros"_s,
                    {{IrEnvio, u"Ir a envío"_s}, {IrRecogida, u"Ir a recogida"_s}, {IrAuxiliares, u"Ir a auxiliares"_s}});
    auto* barras = new QHBoxLayout;
    barras->addWidget(m_principal);
    barras->addWidget(m_otros);
    barras->addStretch(1);
    columna->addLayout(barras);

    m_cabecera = new CabeceraCargo(*this, *m_cargo, *contenido);
    m_codigo = m_cabecera->codigo();
    columna->addWidget(m_cabecera->panel());

    m_paginas = new QTabWidget(contenido);
    m_paginas->setObjectName(u"pcCargos"_s);
    columna->addWidget(m_paginas, 1);
    // Only the first callback gives the loader something, namely whether a charge is loaded; the
    // others are empty.
    m_cargador = std::make_unique<CargadorPestanas>(CargadorPestanas::Contexto{
        [this] { return m_cargo->Cargado(); }, [](MemTable&) {}, {}, [](const QList<TMaestroDetalle>&) {}});
    m_contexto = std::make_unique<ContextoPagina<CargoMostrado>>(
        ContextoPagina<CargoMostrado>{*this, *m_cargo, m_comandos, m_cargador.get(), m_codigo});
    m_alta = new PaginaAlta(*m_contexto, m_paginas);
    m_reclamacion = new PaginaReclamacion(*m_contexto, m_paginas);
    m_alta->AnadeA(*m_paginas);
    m_reclamacion->AnadeA(*m_paginas);

    m_botones = new BotonesCargo(contenido);
    m_acepta = m_botones->acepta();
    m_cancela = m_botones->cancela();
    m_cierra = m_botones->cierra();
    columna->addWidget(m_botones, 0, Qt::AlignRight);
    setContenido(contenido);
    resize(QSize(700, 620));
}

// Defined here and not in the header because the unique_ptr members need the complete type of
// CargadorPestanas to delete it, and the header only declares that class.
TfCargos::~TfCargos() = default;

// The object name given to each action is its key: FormCreate, InicializaBotonera and
// HabilitaBotonera find actions by it, so a name that differs from the constant leaves the button
// without its command or rule. The bar belongs to padre.
QToolBar* TfCargos::barra(QWidget* padre, const QString& nombre, const QList<std::pair<const char16_t*, QString>>& botones)
{
    auto* b = new QToolBar(padre);
    b->setObjectName(nombre);
    for (const auto& [sistema, caption] : botones) {
        QAction* a = b->addAction(caption);
        a->setObjectName(nombreCargos(sistema));
    }
    return b;
}

// Builds the pages' commands, wires the window's own and reads the profile options that the later
// rules use. It must run before FormShow, which already relies on the buttons and on those
// options.
void TfCargos::FormCreate()
{
    m_alta->Crea(*m_comandos);
    m_reclamacion->Crea(*m_comandos);
    TfFormBase::FormCreate();
    const std::pair<const char16_t*, void (TfCargos::*)()> ordenes[]{
        {Nuevo, &TfCargos::NuevoCargo},       {Editar, &TfCargos::EditaCargo}, {BorrarCargo, &TfCargos::AnulaCargo},
        {IrEnvio, &TfCargos::irEnvio},        {IrRecogida, &TfCargos::irRecogida}, {IrAuxiliares, &TfCargos::irAuxiliares}};
    // Matches each action to its method by object name; one that is not in the table, such as
    // Buscar, is passed over. The lambda copies the member pointer because the table is local and
    // gone by the time a button is pressed.
    for (QToolBar* b : {m_principal, m_otros})
        for (QAction* a : b->actions())
            for (const auto& [nombre, orden] : ordenes)
                if (a->objectName() == QStringView(nombre))
                    m_comandos->registra(a, [this, o = orden] { (this->*o)(); });
    for (QAction* a : m_principal->actions())
        if (a->objectName() == QStringView(Buscar))
            m_comandos->registra(a, [this] { BuscaCargo(); });
    m_comandos->abreVentana(nombreCargos(Buscar), nombreCargos(Informe));
    m_comandos->registra(m_acepta, [this] { Acepta(); });
    m_comandos->registra(m_cancela, [this] { Cancela(); });
    m_comandos->registra(m_cierra, [this] { close(); });

    m_cargo->setCodAgeCentral(m_cargo->VariableGeneral(u"CodAgeCentral"_s));
    // Without a client data module there is no advanced profile table to point to. An option that
    // yields no value counts as false through value_or.
    const MemTable* avanzado = fClientDataModule ? &fClientDataModule->tbPerfilesAv : nullptr;
    const bool regionalOAdmin = SesionActiva.TipoUsuario == u"2"_s || SesionActiva.TipoUsuario == u"3"_s;
    // Both conditions are needed: a user of kind "1" gets false even when the profile grants the
    // option. ValidaAgencias passes this flag on as the libre argument of ErrorAgencias.
    m_cargo->setPermiteAgenciasEnvRec(regionalOAdmin && OpcionPerfilAv(avanzado, u"CarConAgeEnvRec"_s).value_or(false));
    m_cargo->setResCargos(OpcionPerfilAv(avanzado, u"ResCargos"_s).value_or(false));
}

// Writing requires a profile whose right is exactly "LE". With any other right HabilitaBotonera
// keeps accept, new, edit and delete disabled.
void TfCargos::CompruebaPermisos()
{
    TfFormBase::CompruebaPermisos();
    m_cargo->setPermisoEscritura(TienePerfil() && DerechoPerfil() == u"LE"_s);
}

void TfCargos::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    AplicaAyudasTecladoCargos(*this);
}

// Touches no widget here. The commands that call it go on to MuestraCargo and HabilitaBotonera,
// which both read the mode.
void TfCargos::setModo(TModoAperturaCargos modo)
{
    m_cargo->setModo(modo);
}

void TfCargos::setModalCargos(bool modal)
{
    m_cargo->setModal(modal);
}

void TfCargos::setEnvio(const QString& envio)
{
    m_cargo->setEnvio(envio);
}

void TfCargos::setRecogida(const QString& recogida)
{
    m_cargo->setRecogida(recogida);
}

void TfCargos::setTablaRecogida(MemTable* tabla)
{
    m_cargo->setTablaRecogida(tabla);
}

void TfCargos::setPartesSeguro(bool partes)
{
    m_cargo->setPartesSeguro(partes);
}

void TfCargos::setGarantias(bool garantias)
{
    m_cargo->setGarantias(garantias);
}

// Replaces the current row, so a caller with an edit pending must settle it first, as BuscaCargo
// does through ConfirmaCambiosCargo. With three empty arguments the keys travel as single blanks,
// which leaves an open table ready for an append.
void TfCargos::CargaCargo(const QString& codigo, const QString& ageCarga, const QString& ageSop)
{
    MemTable& t = m_cargo->TablaRegistro();
    // The parameters take effect on opening, so the table is closed before they change and opened
    // after the last one is set.
    t.close();
    t.setParam(u"V_COD"_s, blancoCargos(codigo));
    t.setParam(u"V_COD_AGE_CARGA"_s, blancoCargos(ageCarga.trimmed()));
    t.setParam(u"V_COD_AGE_SOP"_s, blancoCargos(ageSop.trimmed()));
    t.setParam(u"V_COD_AGE_USU"_s, blancoCargos(SesionActiva.CodAgencia));
    t.setParam(u"V_COD_CR_USU"_s, blancoCargos(SesionActiva.CodCentroRegional));
    t.setParam(u"V_TIPO_USU"_s, blancoCargos(SesionActiva.TipoUsuario));
    t.setParam(u"V_COD_CLI"_s, blancoCargos(SesionActiva.CodCliente));
    t.setParam(u"V_COD_CLI_DEP"_s, blancoCargos(SesionActiva.CodDepartamento));
    t.open();
    m_alta->MuestraEnvio();
}

// A modal window is opened for one given charge, so searching, starting another and jumping to
// other windows are hidden. The second argument of Coloca is the navigating state, which
// HabilitaBotonera sets again afterwards.
void TfCargos::InicializaBotonera()
{
    const bool modal = m_cargo->Modal();
    for (QAction* a : m_principal->actions())
        if (a->objectName() == QStringView(Buscar) || a->objectName() == QStringView(Nuevo))
            a->setVisible(!modal);
    m_otros->setVisible(!modal);
    m_botones->Coloca(modal, !modal);
}

// navegando means that no entry is in progress. Cancel and close are exact opposites, and accept
// also needs write permission: an insertion by a user without it can be cancelled but not
// accepted. ConfirmaCambiosCargo reads the enabled state of accept, so this rule also decides
// whether it asks about changes.
void TfCargos::HabilitaBotonera(bool navegando)
{
    const bool permiso = m_cargo->PermisoEscritura();
    const bool fila = m_cargo->Cargado();
    m_acepta->setEnabled(!navegando && permiso);
    m_cancela->setEnabled(!navegando);
    m_cierra->setEnabled(navegando);
    m_botones->Coloca(m_cargo->Modal(), navegando);
    m_codigo->setEnabled(navegando);
    const MemTable& c = m_cargo->TablaRegistro();
    // A code made of blanks counts as no shipment, hence the trim. The jumps depend on the row
    // alone and not on navegando, so they stay available during an edit.
    const bool conEnvio = fila && !c.value(u"V_COD_ENVIO"_s).toString().trimmed().isEmpty();
    const bool conRecogida = fila && !c.value(u"V_COD_REC"_s).toString().trimmed().isEmpty();
    const std::pair<const char16_t*, bool> reglas[]{{Buscar, navegando},
                                                    {Nuevo, navegando && permiso},
                                                    {Editar, navegando && permiso && fila},
                                                    {BorrarCargo, navegando && permiso && fila},
                                                    {IrEnvio, conEnvio},
                                                    {IrRecogida, conRecogida},
                                                    {IrAuxiliares, conEnvio && HayAbridorAuxiliares()}};
    // The cast leaves out a name that does not resolve to an action, so a rule without its button
    // is harmless.
    for (const auto& [nombre, regla] : reglas)
        if (auto* a = qobject_cast<QAction*>(m_comandos->boton(nombreCargos(nombre))))
            a->setEnabled(regla);
    // Visibility and enabling are separate conditions for deleting: an advanced administrator sees
    // the button outside insertion, but can press it only while navigating, with write permission
    // and a loaded row.
    for (QAction* a : m_principal->actions())
        if (a->objectName() == QStringView(BorrarCargo))
            a->setVisible(SesionActiva.AdminAvanzado && m_cargo->Modo() != TModoAperturaCargos::moacInsercion);
    m_cabecera->ConfiguraCabecera();
}

// Paints header and pages from the row. Paths that return to consulting pass proponer as false;
// those that start an entry use the default true.
void TfCargos::MuestraCargo(bool proponer)
{
    MemTable& c = m_cargo->TablaRegistro();
    const bool fila = m_cargo->ConFila();
    m_cargo->RecuerdaValores();
    // A user of kind "1" charges from the login's own branch. It is written before MuestraAgencias
    // so that the header shows it, and only while the row is being edited or inserted, never in
    // Browse.
    if (fila && m_cargo->Modo() == TModoAperturaCargos::moacInsercion && SesionActiva.TipoUsuario == u"1"_s
        && c.state() != MemTable::State::Browse)
        c.setValue(u"V_COD_AGE_CARGA"_s, SesionActiva.CodAgencia);
    m_cabecera->MuestraAgencias();
    m_cabecera->ConfiguraCabecera();
    m_alta->Muestra(proponer);
    MemTable& tipos = fcdmConsultas->tbConsTipoCar;
    if (!tipos.isActive())
        tipos.open();
    const QString tipo = fila ? c.value(u"V_COD_TIPO_CAR"_s).toString() : QString();
    // The order of the conditions matters: locate moves the cursor to the type, and only then does
    // the flag read belong to it. An empty type or one that is not found gives false, the same as
    // a type marked as not claimable.
    const bool reclamable = !tipo.isEmpty() && tipos.locate(u"V_COD"_s, tipo) && !tipos.value(u"B_NO_RECLAMABLE"_s).toBool();
    m_reclamacion->Muestra(reclamable);
}

// Loads the row with the keys stored by the opener, then enters the state the mode asks for. The
// row must be in edit or append before MuestraCargo, which may write the charging branch into it.
void TfCargos::FormShow()
{
    TfFormBase::FormShow();
    m_paginas->setCurrentWidget(m_alta);
    InicializaBotonera();
    CargaCargo(m_codCargo, m_ageCarga, m_ageSop);
    if (!m_codCargo.isEmpty())
        m_codigo->setText(m_codCargo);
    m_paginas->setEnabled(true);
    MemTable& c = m_cargo->TablaRegistro();
    switch (m_cargo->Modo()) {
    case TModoAperturaCargos::moacConsulta:
        HabilitaBotonera(true);
        break;
    case TModoAperturaCargos::moacEdicion:
        // An edit that finds no row cannot go on. m_sinPermiso turns both accept and cancel into a
        // plain rejection, and the early return avoids showing or focusing a charge that is not
        // there.
        if (c.isEmpty()) {
            HabilitaBotonera(false);
            MuestraMensaje(rsgError, rsSinPermisos, MB_ICONINFORMATION, MB_OK);
            m_paginas->setEnabled(false);
            m_sinPermiso = true;
            return;
        }
        c.edit();
        // The opener's shipment and pickup replace the row's codes only when given; an empty one
        // leaves the stored code alone. The row is already in edit, as writing a field requires.
        if (!m_cargo->Envio().isEmpty())
            c.setValue(u"V_COD_ENVIO"_s, m_cargo->Envio());
        if (!m_cargo->Recogida().isEmpty())
            c.setValue(u"V_COD_REC"_s, m_cargo->Recogida());
        HabilitaBotonera(false);
        break;
    case TModoAperturaCargos::moacInsercion:
        // The appended row must exist before the page fills in its defaults.
        c.append();
        m_alta->DefectosInsercion();
        HabilitaBotonera(false);
        break;
    }
    MuestraCargo();
    HabilitaBotonera(m_cargo->Modo() == TModoAperturaCargos::moacConsulta);
    (m_cargo->Modo() == TModoAperturaCargos::moacConsulta ? static_cast<QWidget*>(m_codigo) : m_cabecera->Carga().codigo())->setFocus();
}

// Checks the branches of a new charge and shows the first failure. Acepta calls it only in
// insertion, so an edited charge goes to the server without it.
bool TfCargos::ValidaAgencias()
{
    MemTable& c = m_cargo->TablaRegistro();
    std::optional<cargos::AgenciasRelacion> relacion;
    QString letra;
    // A relation already known is used as it is; otherwise the page reads it, and it is stored
    // before the letter is asked for, so that both speak of the same one. If the page has none
    // either, the check receives an empty letter and three empty branches.
    if (m_cargo->ParaRegistro()) {
        relacion = m_cargo->Relacion();
        letra = m_cargo->TipoRelacion();
    } else if ((relacion = m_alta->LeeRelacion())) {
        m_cargo->setRelacion(*relacion);
        letra = m_cargo->TipoRelacion();
    }
    const bool relacionado = !c.value(u"V_COD_ENVIO"_s).toString().isEmpty() || !c.value(u"V_COD_REC"_s).toString().trimmed().isEmpty();
    // The branches come from the header's boxes and not from the row, because GrabaCargo calls
    // EscribeAgencias only after this check.
    const QString error = cargos::ErrorAgencias(letra, {m_cabecera->Carga().codigo()->text(), m_cabecera->Soporta().codigo()->text()},
                                                relacion.value_or(cargos::AgenciasRelacion{}), relacionado,
                                                m_cargo->PermiteAgenciasEnvRec());
    if (error.isEmpty())
        return true;
    MuestraMensaje(rsgError, error, MB_ICONINFORMATION, MB_OK);
    return false;
}

bool TfCargos::GrabaCargo()
{
    MemTable& c = m_cargo->TablaRegistro();
    if (!c.isActive())
        c.open();
    // The server's outputs are written into the row further down, which needs an open edit. A row
    // being inserted is already writable and keeps its insert state.
    if (c.state() == MemTable::State::Browse)
        c.edit();
    // Must come before the inputs are built, since those are taken from the row.
    m_cabecera->EscribeAgencias();
    const remoting::DataParameterArray salida =
        m_procedimiento(nombreCargos(cargos::ProcGrabaCargo), cargos::EntradasGrabaCargo(c, m_cargo->Modo(), cargos::AutorSesion()));
    // Any code but zero is a failure: the row keeps what the user typed.
    if (const int codigo = cargos::CodigoError(salida)) {
        MuestraErrorCargo(codigo);
        return false;
    }
    // The outputs go in before the code box is refreshed, so the box shows the code the row has
    // after the save, and before the post, so that they are part of the posted row. A refused save
    // never gets here and can be corrected and tried again.
    cargos::AplicaSalidas(c, salida, SesionActiva.CodUsuario);
    m_codigo->setText(c.value(u"V_COD"_s).toString());
    c.post();
    return true;
}

// Yes returns the result of the save, so a refused one also stops the caller; No discards and goes
// on; Cancel returns false and leaves the edit open. Without changes, or with accept disabled, the
// pending edit is cancelled without a question.
bool TfCargos::ConfirmaCambiosCargo()
{
    // A value still being typed reaches the row only on commit; without this HayCambios would miss
    // the last field.
    widgets::Editor::commitFocused();
    if (m_cargo->HayCambios() && m_acepta->isEnabled()) {
        switch (MuestraMensaje(rsgConfirmacion, rsCambiosDetectados, MB_ICONQUESTION, MB_YESNOCANCEL)) {
        case IDYES:
            return GrabaCargo();
        case IDNO:
            CancelaCambiosCargo();
            return true;
        default:
            return false;
        }
    }
    CancelaCambiosCargo();
    return true;
}

// Cancelling an edit restores the row's values, while cancelling an append removes the new row.
// The page's shipment is shown again because the row may have changed or gone.
void TfCargos::CancelaCambiosCargo()
{
    MemTable& c = m_cargo->TablaRegistro();
    if (c.isActive() && c.state() != MemTable::State::Browse)
        c.cancel();
    m_alta->MuestraEnvio();
}

void TfCargos::NuevoCargo()
{
    m_codigo->clear();
    if (!ConfirmaCambiosCargo())
        return;
    MemTable& c = m_cargo->TablaRegistro();
    // Both branches end with an open table, which append needs: an active one is emptied, a closed
    // one is opened by a load with blank keys.
    if (c.isActive())
        BorraSinRegistrar(c);
    else
        CargaCargo(QString(), QString(), QString());
    setModo(TModoAperturaCargos::moacInsercion);
    c.append();
    // The previous charge's relation must be gone before MuestraCargo, which proposes values for
    // the new one.
    m_cargo->LimpiaRelacion();
    m_alta->MuestraEnvio();
    MuestraCargo();
    HabilitaBotonera(false);
    m_cabecera->Carga().codigo()->setFocus();
}

void TfCargos::EditaCargo()
{
    if (m_codigo->text().trimmed().isEmpty())
        return;
    if (!ConfirmaCambiosCargo())
        return;
    MemTable& c = m_cargo->TablaRegistro();
    // Tested after the confirmation, because discarding a pending insertion can leave no row to
    // edit.
    if (!m_cargo->Cargado()) {
        m_codigo->clear();
        return;
    }
    // The box may hold a code typed but not yet looked up, so it goes back to the code of the row
    // that will really be edited.
    m_codigo->setText(c.value(u"V_COD"_s).toString());
    setModo(TModoAperturaCargos::moacEdicion);
    c.edit();
    MuestraCargo();
    HabilitaBotonera(false);
    m_alta->Tipo().codigo()->setFocus();
}

void TfCargos::Acepta()
{
    // F12 gets here without a click, so the focus is taken from the field and its text committed
    // before anything is checked or saved.
    m_acepta->setFocus();
    widgets::Editor::commitFocused();
    if (m_sinPermiso) {
        m_paginas->setEnabled(true);
        termina(QDialog::Rejected);
        return;
    }
    if (m_cargo->Modo() == TModoAperturaCargos::moacInsercion && !ValidaAgencias())
        return;
    MemTable& c = m_cargo->TablaRegistro();
    // Taken before GrabaCargo, so it does not include what the server returns, such as a code
    // assigned during the save. A refused save leaves it filled too, so the opener should read it
    // only after an accepted result.
    if (m_cargo->Modal())
        m_estructura = cargos::EstructuraDe(c, m_alta->DescripcionTipo());
    if (!GrabaCargo())
        return;
    if (m_cargo->Modal()) {
        m_alta->TrasGrabarModal();
        termina(QDialog::Accepted);
        return;
    }
    setModo(TModoAperturaCargos::moacConsulta);
    HabilitaBotonera(true);
    MuestraCargo(false);
    m_codigo->setFocus();
}

void TfCargos::Cancela()
{
    if (m_sinPermiso) {
        m_paginas->setEnabled(true);
        termina(QDialog::Rejected);
        return;
    }
    m_cancela->setFocus();
    widgets::Editor::commitFocused();
    // The question appears only when there is something to lose; any answer but Yes keeps the edit
    // open.
    if (m_cargo->HayCambios()) {
        if (MuestraMensaje(rsgConfirmacion, rsCancelarCambios, MB_ICONQUESTION, MB_YESNO) != IDYES)
            return;
    }
    CancelaCambiosCargo();
    if (m_cargo->Modal()) {
        termina(QDialog::Rejected);
        return;
    }
    setModo(TModoAperturaCargos::moacConsulta);
    HabilitaBotonera(true);
    MuestraCargo(false);
    m_codigo->setFocus();
}

// The server goes first and the local row is removed only after it returns code zero. The mode
// then goes back to consulting with an empty code box.
void TfCargos::AnulaCargo()
{
    if (!m_cargo->Cargado())
        return;
    if (MuestraMensaje(rsgConfirmacion, rsEliminarCargo, MB_ICONQUESTION, MB_YESNOCANCEL) == IDYES) {
        MemTable& c = m_cargo->TablaRegistro();
        // A refused cancellation is shown and the charge stays, not dropped as if it were gone.
        if (const int codigo = cargos::CodigoError(
                m_procedimiento(nombreCargos(cargos::ProcAnulaCargo), cargos::EntradasAnulaCargo(c, cargos::AutorSesion())))) {
            MuestraErrorCargo(codigo);
            HabilitaBotonera(true);
            return;
        }
        // A pending edit is closed before its row is removed from the table.
        if (c.state() != MemTable::State::Browse)
            c.cancel();
        BorraFilaSinRegistrar(c);
        setModo(TModoAperturaCargos::moacConsulta);
        m_codigo->clear();
        InicializaBotonera();
        MuestraCargo(false);
    }
    HabilitaBotonera(true);
}

void TfCargos::BuscaCargo()
{
    if (!ConfirmaCambiosCargo())
        return;
    // The charges report, modal, ends with the chosen row's code and branches.
    const std::optional<TfInfCargos::FilaCargo> fila = TfInfCargos::Busca(*this);
    // Leaving the report without a choice keeps the charge now on screen, although its pending
    // changes have already been saved or discarded.
    if (!fila || fila->codCargo.isEmpty())
        return;
    CargaCargo(fila->codCargo, fila->ageCarga, fila->ageSop);
    m_codigo->setText(fila->codCargo);
    setModo(TModoAperturaCargos::moacConsulta);
    MuestraCargo(false);
    HabilitaBotonera(true);
}

void TfCargos::codigoIntro()
{
    const QString texto = m_codigo->text().trimmed();
    if (texto.isEmpty())
        return;
    // A short code is completed before the search: "123" becomes "0000000123", and the box shows
    // the code actually looked up.
    m_codigo->setText(cargos::CodigoConCeros(texto));
    const auto [carga, soporta] = m_cabecera->AgenciasBusqueda();
    CargaCargo(m_codigo->text(), carga, soporta);
    setModo(TModoAperturaCargos::moacConsulta);
    // When nothing is found the header is cleared, but the typed code stays in the box, with the
    // focus, to be corrected.
    if (!m_cargo->Cargado())
        m_cabecera->Limpia();
    MuestraCargo(false);
    HabilitaBotonera(true);
    m_codigo->setFocus();
}

void TfCargos::irEnvio()
{
    IrEnvioCargo(m_cargo->Valor(u"V_COD_ENVIO"_s));
}

void TfCargos::irRecogida()
{
    IrRecogidaCargo(m_cargo->Valor(u"V_COD_REC"_s));
}

void TfCargos::irAuxiliares()
{
    IrAuxiliaresCargo(m_cargo->Valor(u"V_COD_ENVIO"_s));
}

// Only a modal opener receives the result. A non-modal window closes instead, passing through
// closeEvent, and the value is not used.
void TfCargos::termina(int resultado)
{
    if (m_cargo->Modal())
        done(resultado);
    else
        close();
}

bool TfCargos::TeclaPrevia(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape:
        // Esc first tries cancel; when pulsa reports that it did not run, the same key closes the
        // window.
        if (!m_comandos->pulsa(nombreCargos(Cancelar)))
            m_comandos->pulsa(nombreCargos(Cerrar));
        return true;
    case Qt::Key_F12:
        m_comandos->pulsa(nombreCargos(Aceptar));
        return true;
    case Qt::Key_F9:
        m_comandos->pulsa(nombreCargos(IrEnvio));
        return true;
    case Qt::Key_F11:
        m_comandos->pulsa(nombreCargos(IrRecogida));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter searches only from the code box; elsewhere it goes on to the base class. The
        // search has no button of its own, so it runs through EjecutaComando and not through
        // pulsa.
        if (focusWidget() == m_codigo) {
            EjecutaComando([this] { codigoIntro(); });
            return true;
        }
        break;
    case Qt::Key_F3:
        if (focusWidget() == m_codigo) {
            m_comandos->pulsa(nombreCargos(Buscar));
            return true;
        }
        break;
    default:
        break;
    }
    return TfFormBase::TeclaPrevia(key);
}

void TfCargos::closeEvent(QCloseEvent* event)
{
    // A non-modal window drops an unfinished edit here without asking, so the table is not left in
    // edit or insert. In a modal one the row is left as it stands.
    if (!m_cargo->Modal()) {
        MemTable& c = m_cargo->TablaRegistro();
        if (c.isActive() && c.state() != MemTable::State::Browse)
            c.cancel();
    }
    TfFormBase::closeEvent(event);
}
