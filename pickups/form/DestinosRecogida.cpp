/*
 * Switches a pickup form between the pickup's own destination and the rows of its destinations
 * table, and acts on those rows. Row movement and appending go to m_navegacion, which calls back
 * here through the lambdas given in the constructor. The central step is MuestraDestinosMultiples:
 * it stores the view in m_destinosMultiples, swaps the controls, moves the focus, runs the service
 * rules and refreshes the descriptions for the view just stored. The controls come in ready-made
 * through Contexto, while the static lists give the names and fields they go by. Construye makes
 * the counter and the bindings, and Registra and RegistraBarra attach the commands.
 */
#include "pickups/form/DestinosRecogida.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "framework/forms/AccesoMenuPrincipal.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/VentanaAbierta.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Editor.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

QString nombre(const char16_t* n)
{
    return QString::fromUtf16(n);
}

// True for a changed row and for one being appended, so a caller can tell that the row is already
// open for writing.
bool editando(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

} // namespace

// These names match ControlesPropios one for one, in the same order, with "Destinos" added:
// cdbeRef there is cdbeRefDestinos here. A control added to one view normally needs its twin in
// the other list, or it stays on screen when the view changes.
const QStringList& DestinosRecogida::ControlesFila()
{
    static const QStringList nombres{
        u"pnRecogidaDestinoPosDestinos"_s, u"mdbObsDesDestinos"_s,      u"bebdCodTipoServDestinos"_s, u"edCodTipoServDestinos"_s,
        u"cdbeRefDestinos"_s,              u"cdbeBulDestinos"_s,        u"cedbPesoDestinos"_s,        u"cedbReembolsoDestinos"_s,
        u"chbdbAcuseDestinos"_s,           u"chbdbRetornoDestinos"_s,   u"chbdbSabadoDestinos"_s,     u"cdbeCampo1Destinos"_s,
        u"cdbeCampo2Destinos"_s,           u"cdbeCampo3Destinos"_s,     u"mdbCampo4Destinos"_s,       u"bebdCodSalRutaDestinos"_s,
        u"edCodSalRutaDestinos"_s,         u"lbFranjaHorariaDestinos"_s, u"icbdbFranjaHorariaDestinos"_s, u"cdbeCodEnvDestinos"_s};
    return nombres;
}

// Pairs an editor with its field in the destinations table. The branch and the country are bound
// here although ControlesFila does not list them. The description edits (edCod…) are left out
// because RefrescaDescripcionesDestino fills them from the lookups, not from the row.
const QList<std::pair<QString, QString>>& DestinosRecogida::EnlacesFila()
{
    static const QList<std::pair<QString, QString>> enlaces{
        {u"mdbObsDesDestinos"_s, u"V_OBS"_s},           {u"bebdCodTipoServDestinos"_s, u"V_COD_TIPO_SERV"_s},
        {u"cdbeRefDestinos"_s, u"V_REF"_s},             {u"cdbeBulDestinos"_s, u"I_BUL"_s},
        {u"cedbPesoDestinos"_s, u"F_PESO"_s},           {u"cedbReembolsoDestinos"_s, u"F_REEMBOLSO"_s},
        {u"chbdbAcuseDestinos"_s, u"B_ACUSE"_s},        {u"chbdbRetornoDestinos"_s, u"B_RETORNO"_s},
        {u"chbdbSabadoDestinos"_s, u"B_SABADO"_s},      {u"cdbeCampo1Destinos"_s, u"V_CAMPO_1"_s},
        {u"cdbeCampo2Destinos"_s, u"V_CAMPO_2"_s},      {u"cdbeCampo3Destinos"_s, u"V_CAMPO_3"_s},
        {u"mdbCampo4Destinos"_s, u"V_CAMPO_4"_s},       {u"bebdCodSalRutaDestinos"_s, u"V_COD_SAL_RUTA"_s},
        {u"icbdbFranjaHorariaDestinos"_s, u"V_FRANJA_HORARIA"_s}, {u"bebdCodAgeDesDestinos"_s, u"V_COD_AGE"_s},
        {u"bebdCodPaisDestinos"_s, u"V_COD_PAIS"_s},              {u"cdbeCodEnvDestinos"_s, u"V_COD_ENV"_s}};
    return enlaces;
}

// Caption, code and name are enabled or disabled together by ReglaAgenciaFila, so they read as one
// field.
const QStringList& DestinosRecogida::AgenciaFila()
{
    static const QStringList nombres{u"lbCodAgeDesDestinos"_s, u"bebdCodAgeDesDestinos"_s, u"edCodAgeDesDestinos"_s};
    return nombres;
}

// One more than the descriptions RefrescaDescripcionesDestino handles: edCodPobDesDestinos is the
// hidden town code that DireccionesRecogida adds to the row's panel.
const QStringList& DestinosRecogida::DescripcionesFila()
{
    static const QStringList nombres{u"edCodAgeDesDestinos"_s, u"edCodPobDesDestinos"_s, u"edCodTipoServDestinos"_s,
                                     u"edCodPaisDestinos"_s, u"edCodSalRutaDestinos"_s};
    return nombres;
}

const QStringList& DestinosRecogida::ControlesPropios()
{
    static const QStringList nombres{u"pnRecogidaDestinoPos"_s, u"mdbObsDes"_s,      u"bebdCodTipoServ"_s,  u"edCodTipoServ"_s,
                                     u"cdbeRef"_s,              u"cdbeBul"_s,        u"cedbPeso"_s,         u"cedbReembolso"_s,
                                     u"chbdbAcuse"_s,           u"chbdbRetorno"_s,   u"chbdbSabado"_s,      u"cdbeCampo1"_s,
                                     u"cdbeCampo2"_s,           u"cdbeCampo3"_s,     u"mdbCampo4"_s,        u"bebdCodSalRuta"_s,
                                     u"edCodSalRuta"_s,         u"lbFranjaHoraria"_s, u"icbdbFranjaHoraria"_s, u"cdbeCodEnv"_s};
    return nombres;
}

// The lambdas read the table, the view and the editing state at each call instead of keeping a
// copy, so a change of table in the pickup is followed without building the navigation again. They
// reach the context through m_c, which is declared before m_navegacion and is therefore already
// filled when the navigation is constructed.
DestinosRecogida::DestinosRecogida(Contexto contexto, QObject* padre)
    : QObject(padre)
    , m_c(std::move(contexto))
    , m_navegacion({[this] { return tabla(); },
                    [this] { return m_destinosMultiples; },
                    [this](bool filas) { MuestraDestinosMultiples(filas); },
                    [this] { return editandoRecogida(); },
                    {},
                    {},
                    NavegacionDestinos::Numeracion::Posicion,
                    [this](bool) { avisos(); },
                    [this] {
                        // Unbound edits keep their text when the row changes, so a new row would
                        // otherwise show the descriptions of the previous one.
                        for (QLineEdit* e : std::as_const(m_c.controles.descripcionesFila))
                            if (e)
                                e->clear();
                    },
                    [this] {
                        avisos();
                        enfoca(m_c.controles.fila.tipoServicio.codigo);
                    },
                    [this] {
                        // Callbacks of the context are optional; an empty std::function would
                        // throw when called, hence the test before each use.
                        if (m_c.reglasBotones)
                            m_c.reglasBotones();
                    }})
{
}

// May be null, as the opening mode can have no destinations table; callers test it before use.
MemTable* DestinosRecogida::tabla() const
{
    return m_c.recogida.Destinos();
}

// Without a block the pickup counts as not being edited. isEnabled is also false when a parent of
// the block is disabled.
bool DestinosRecogida::editandoRecogida() const
{
    const QWidget* bloque = m_c.controles.bloque;
    return bloque && bloque->isEnabled();
}

void DestinosRecogida::avisos() const
{
    if (m_c.actualizaIconosAvisos)
        m_c.actualizaIconosAvisos();
}

// isVisibleTo asks whether the control would show once the form does, so the test also works while
// the form itself is still hidden. A control hidden with its view, disabled or without a focus
// policy leaves the focus where it was.
void DestinosRecogida::enfoca(QWidget* w) const
{
    if (w && w->isEnabled() && w->isVisibleTo(&m_c.formulario) && w->focusPolicy() != Qt::NoFocus)
        w->setFocus(Qt::OtherFocusReason);
}

// Needs the controls in the context to exist already; missing ones are skipped.
// ConfiguraBotonesDestinos goes last because it styles the label created here and writes its text.
void DestinosRecogida::Construye()
{
    const Controles& c = m_c.controles;
    for (const auto& [boton, pista] : {std::pair{c.nuevo, u"Nuevo destino"_s}, std::pair{c.borra, u"Borrar destino"_s},
                                       std::pair{c.primero, u"Primero"_s}, std::pair{c.anterior, u"Anterior"_s},
                                       std::pair{c.siguiente, u"Siguiente"_s}, std::pair{c.ultimo, u"Último"_s}})
        if (boton)
            boton->setToolTip(pista);
    // The test on m_contador keeps a second call from adding another label.
    if (QWidget* navegacion = c.navegacion; navegacion && !m_contador) {
        m_contador = new QLabel(u"1/1"_s, navegacion);
        m_contador->setObjectName(nombre(Contador));
        // columnCount is read before the label goes in, so it names the first free column: with
        // six columns, 0 to 5, the counter lands in column 6.
        if (auto* rejilla = qobject_cast<QGridLayout*>(navegacion->layout()))
            rejilla->addWidget(m_contador, 0, rejilla->columnCount());
        m_navegacion.setContador(m_contador);
    }
    if (m_c.fuenteDestinos)
        for (const auto& [editor, campo] : c.enlacesFila)
            if (editor)
                m_c.fuenteDestinos->bind(editor, campo);
    ConfiguraBotonesDestinos();
}

void DestinosRecogida::Registra(ComandosFormulario& comandos)
{
    const auto registra = [&](QAbstractButton* boton, void (DestinosRecogida::*comando)()) {
        // The inner lambda copies the member pointer because it outlives this call, while the
        // outer one may hold references as it is used only here.
        if (boton)
            comandos.registra(boton, [this, comando] { (this->*comando)(); });
    };
    const Controles& c = m_c.controles;
    registra(c.nuevo, &DestinosRecogida::NuevoDestino);
    registra(c.borra, &DestinosRecogida::BorraDestino);
    registra(c.primero, &DestinosRecogida::PrimerDestino);
    registra(c.anterior, &DestinosRecogida::DestinoAnterior);
    registra(c.siguiente, &DestinosRecogida::DestinoSiguiente);
    registra(c.ultimo, &DestinosRecogida::UltimoDestino);
}

void DestinosRecogida::RegistraBarra(ComandosFormulario& comandos, QObject* generar, QObject* importar, QObject* modificaciones)
{
    // The toolbar entry may be an action or a button, so both casts are tried and just one of them
    // takes the command. A window name is passed on only for commands that open one; generating
    // the pending pickup has none.
    const auto accion = [&](QObject* boton, const char16_t* nombreBoton, std::function<void()> comando, const QString& ventana) {
        if (auto* a = qobject_cast<QAction*>(boton))
            comandos.registra(a, std::move(comando));
        else if (auto* b = qobject_cast<QAbstractButton*>(boton))
            comandos.registra(b, std::move(comando));
        if (!ventana.isEmpty())
            comandos.abreVentana(nombre(nombreBoton), ventana);
    };
    accion(generar, GenerarPendientes, [this] { GeneraRecDestinosPendientes(); }, {});
    accion(importar, ImpDestinos, [this] { importaDestinos(); }, u"TfImpRecDestinos"_s);
    accion(modificaciones, ModifDest, [this] { modificacionesRecogida(); }, u"TfRecogidasModifDest"_s);
}

void DestinosRecogida::ConfiguraBotonesDestinos()
{
    if (QWidget* contador = m_contador) {
        QFont letra = contador->font();
        letra.setBold(true);
        letra.setPointSize(10);
        contador->setFont(letra);
        // Keeps the label above its siblings in the panel where they overlap.
        contador->raise();
    }
    ActualizaContadorDestinos();
}

void DestinosRecogida::ReglaAgenciaFila()
{
    const MemTable* d = tabla();
    // Stored means a row outside Insert with a positive I_ID; a null or zero I_ID converts to 0
    // and counts as new.
    const bool guardado = d && d->isActive() && !d->isEmpty() && d->state() != MemTable::State::Insert && d->value(u"I_ID"_s).toInt() > 0;
    // For a branch login and a pickup not from the web, a row with I_ID 15 is locked while the
    // address block is enabled, whereas a row in Insert stays free. Without a table the three
    // controls are disabled.
    const bool libre = d && SesionActiva.TipoLogin == LoginKind::Branch && !m_c.recogida.Web() && !(guardado && editandoRecogida());
    for (QWidget* w : std::as_const(m_c.controles.agenciaFila))
        if (w)
            w->setEnabled(libre);
}

void DestinosRecogida::MuestraDestinosMultiples(bool filas)
{
    // Set before anything else because RefrescaDescripcionesDestino, at the end, chooses its edits
    // by this flag.
    m_destinosMultiples = filas;
    // Visibility changes before the focus does: enfoca ignores a hidden control, so the name could
    // not take the focus earlier.
    for (QWidget* w : std::as_const(m_c.controles.propia.controles))
        if (w)
            w->setVisible(!filas);
    for (QWidget* w : std::as_const(m_c.controles.fila.controles))
        if (w)
            w->setVisible(filas);
    if (filas) {
        ReglaAgenciaFila();
        enfoca(m_c.controles.fila.nombre);
    } else {
        enfoca(m_c.controles.propia.nombre);
    }
    if (m_c.habilitaPais)
        m_c.habilitaPais();
    if (m_c.habilitaRetorno)
        m_c.habilitaRetorno();
    if (m_c.configuraFranjaHoraria)
        m_c.configuraFranjaHoraria();
    RefrescaDescripcionesDestino();
}

void DestinosRecogida::NuevoDestino()
{
    if (tabla())
        m_navegacion.NuevoDestino();
}

void DestinosRecogida::BorraDestino()
{
    MemTable* d = tabla();
    // An empty table still passes while in Insert, so that a first row being appended can be
    // dropped. In the pickup's own view there is no row to delete.
    if (!m_destinosMultiples || !d || !d->isActive() || (d->isEmpty() && d->state() != MemTable::State::Insert))
        return;
    if (MuestraMensaje(u"Confirmación"_s, nombre(PreguntaBorrar), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    if (d->state() == MemTable::State::Insert) {
        // Never stored: nothing to send.
        d->cancel();
    } else if (d->state() == MemTable::State::Edit) {
        // The pending changes are discarded first, so the deletion works on the row as it was
        // before the edit.
        d->cancel();
        d->deleteRecord();
    }
    // A row in browse state stays in the table.
    PrimerDestino();
}

void DestinosRecogida::SeleccionaDestino(int id)
{
    MemTable* d = tabla();
    if (!d || !d->isActive())
        return;
    // locate also makes the row current, so the view and the counter refreshed next describe the
    // row found. An I_ID that is not in the table leaves both as they were.
    if (d->locate(u"I_ID"_s, core::Variant(id))) {
        MuestraDestinosMultiples(true);
        ActualizaContadorDestinos();
    }
    // A row already in Edit or Insert is left alone, which keeps what has been typed in it.
    if (!d->isEmpty() && !editando(*d))
        d->edit();
}

// Works from the codes in the edits of the shown view, not from the table's fields, so those edits
// must already hold the current destination.
void DestinosRecogida::RefrescaDescripcionesDestino()
{
    TfcdmConsultas& c = m_c.recogida.Consultas();
    const Vista& vista = m_destinosMultiples ? m_c.controles.fila : m_c.controles.propia;
    QString tiposServicio = u"B_ACTIVO = 'True'"_s;
    // The pickup's filter narrows the active service types and does not replace that condition; an
    // empty one adds nothing, which avoids a dangling "and".
    if (const QString filtro = m_c.recogida.FiltroTiposServicio(); !filtro.isEmpty())
        tiposServicio += u" and "_s + filtro;
    const QList<std::tuple<Codigo, MemTable*, QString, QString>> busquedas{
        {vista.agencia, &c.tbConsAgencias, u"B_ACTIVA = 'True'"_s, u"V_NOM"_s},
        {vista.tipoServicio, &c.tbConsTipoServ, tiposServicio, u"V_DES"_s},
        {vista.pais, &c.tbConsPaises, QString(), u"V_NOM"_s},
        {vista.salidaRuta, &c.tbConsSalRuta, QString(), u"V_DES"_s}};
    for (const auto& [campo, lookup, filtro, columna] : busquedas) {
        QLineEdit* codigo = campo.codigo;
        QLineEdit* descripcion = campo.descripcion;
        if (!codigo || !descripcion)
            continue;
        // Cleared before the lookup, so an empty code or a closed lookup table leaves a blank
        // description instead of that of the previous destination.
        descripcion->clear();
        if (lookup->isActive() && !codigo->text().trimmed().isEmpty())
            ValidaCodigoEdits(*lookup, {core::Variant(codigo->text())}, u"V_COD"_s, filtro, true, {descripcion}, {columna});
    }
    if (m_c.hintAgenciaDestino)
        if (QLineEdit* agencia = vista.agencia.codigo)
            m_c.hintAgenciaDestino(agencia->text());
    if (m_c.calculaInterciudad)
        m_c.calculaInterciudad();
}

// Looks for a destination without a shipment code, first in the pickup itself and then in its
// rows. If the pickup has "100" and its rows "101" and an empty code, the second row makes it
// pending; with "101" and "102" nothing is started.
void DestinosRecogida::GeneraRecDestinosPendientes()
{
    RecogidaMostrada& r = m_c.recogida;
    if (!r.Cargado())
        return;
    MemTable* d = tabla();
    const bool filas = d && d->isActive() && !d->isEmpty();
    // The searches below move the current row, so its place is noted first.
    const MemTable::Bookmark marca = filas ? d->bookmark() : MemTable::Bookmark{};
    // The pickup's own code is tested first, and when it is empty the rows are not searched. Empty
    // and null codes need a locate each, since they are different values.
    const bool pendiente = r.Valor(u"V_COD_ENV"_s).isEmpty()
        || (filas && (d->locate(u"V_COD_ENV"_s, core::Variant(QString())) || d->locate(u"V_COD_ENV"_s, core::Variant::null())));
    if (!pendiente) {
        // Nothing is pending, so the row that was current is shown again.
        if (filas && d->bookmarkValid(marca))
            d->gotoBookmark(marca);
        return;
    }
    // The mode is set before the command runs, because the new pickup is started according to it.
    r.setModoApertura(moaGenRecDestinos);
    if (m_c.nuevaRecogida)
        m_c.nuevaRecogida();
}

void DestinosRecogida::importaDestinos()
{
    AbreModalRegistrada(u"TfImpRecDestinos"_s, m_c.formulario, [](const VentanaAbierta& ventana) {
        // The window's properties are set from this callback, which receives the opened window.
        // The option name depends on the login: a branch uses ImpRecDestinos, other logins
        // ImpRecDestinosC.
        ventana.asigna(props::Plant, ElementoMenuPrincipal(u"bbtnPlantImpExpAge"_s));
        ventana.asignaTexto(u"ModeloImp"_s, u"moiRecDestinos"_s, {});
        ventana.asigna(props::NomOpcion, SesionActiva.TipoLogin == LoginKind::Branch ? u"ImpRecDestinos"_s : u"ImpRecDestinosC"_s);
    });
}

void DestinosRecogida::modificacionesRecogida()
{
    const MemTable& recogidas = m_c.recogida.Recogidas();
    // Without a shown pickup there is nothing whose modifications could be listed, so no window
    // opens.
    if (recogidas.isActive() && !recogidas.isEmpty())
        AbreModalRegistrada(u"TfRecogidasModifDest"_s, m_c.formulario, {});
}

void DestinosRecogida::VerDirecciones()
{
    AbreModalRegistrada(u"TfVerSegDir"_s, m_c.formulario,
                        [](const VentanaAbierta& ventana) { ventana.asigna(props::Procedencia, u"R"_s); });
}

} // namespace recogidas
