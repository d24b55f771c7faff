/*
 * Shows and edits the proof of collection (POD) of a pickup, and views, stores or deletes its
 * scanned receipt. EditaPOD opens the row and sets the data mode, ModoEdicionPOD locks the rest of
 * the form, and then either GrabaPODClick saves through a server procedure or CancelaPOD drops the
 * changes; both leave through ModoEdicionPOD(false). The data mode set on entry is read again
 * after saving, to tell a new POD from a changed one. The receipt commands go by the pickup's GUID
 * and do not touch the POD row.
 */
#include "pickups/form/PaginaPOD.h"

#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/DireccionesWeb.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/appDirecciones.h"
#include "pickups/form/RecogidaMostrada.h"
#include "pickups/form/TfEditorPODRec.h"
#include "pickups/routines/ErroresRecogida.h"
#include "pickups/routines/appRecogidas.h"
#include "platform/core/Variant.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/PaintBox.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"
#include "service/ErrorText.h"
#include "service/IMantenimientosService.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace recogidas {

namespace {

const QString rsSinPermisoInsertarPODRec = u"El usuario no tiene permisos para insertar este POD"_s;
const QString rsSinPermisoModificarPODRec = u"El usuario no tiene permisos para modificar este POD"_s;
const QString rsIncidenciasRequierenPOD = u"Hay incidencias que requieren nombre o DNI en el POD de la recogida"_s;
const QString rsLimiteDiasComprobanteRec = u"Se ha superado el límite de días para grabar el comprobante de la recogida"_s;
const QString rsBorrarComprobanteRec = u"¿Desea borrar el comprobante digitalizado?"_s;

// A closed table counts as having no row, so callers may ask before anything is loaded.
bool paginaPODRecConFila(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

// Tells a usable coordinate from the ways an absent one is written: empty, "0" or "null" in any
// case, with spaces around ignored. GrabaPOD itself sends "0" for both coordinates, so a POD saved
// with those has no place to show.
bool paginaPODRecPosicion(const QString& valor)
{
    const QString v = valor.trimmed();
    return !v.isEmpty() && v != u"0" && v.compare(u"null", Qt::CaseInsensitive) != 0;
}

} // namespace

// The callbacks in propio are kept for the page's life; each is tested before it is called, so any
// of them may be left empty.
PaginaPOD::PaginaPOD(ContextoPagina<RecogidaMostrada>& contexto, Contexto propio, QWidget* padre)
    : PaginaFormularioRecogida(nombreSistema(Nombre), u"Com&probante"_s, contexto, padre), m_propio(std::move(propio))
{
    ConBarra(nombreSistema(Barra), {{nombreSistema(Editar), u"Editar"_s},
                                    {nombreSistema(Refrescar), u"Refrescar"_s},
                                    {nombreSistema(Grabar), u"Grabar"_s},
                                    {nombreSistema(Cancelar), u"Cancelar"_s},
                                    {nombreSistema(Ver), u"Ver POD"_s},
                                    {nombreSistema(GrabarComp), u"Grabar comprobante"_s},
                                    {nombreSistema(BorrarComp), u"Borrar comprobante"_s},
                                    {nombreSistema(Mapa), u"Ver ubicación de la recogida"_s}});
    auto* capa = static_cast<QBoxLayout*>(layout());
    capa->addWidget(CajaTitulo(this, nombreSistema(Titulo), u"POD"_s, 6));
    m_recogido = new widgets::CheckBox(u"Cambiar a estado recogido al añadir el POD"_s, this);
    m_recogido->setObjectName(nombreSistema(Recogido));
    capa->addWidget(m_recogido);
    m_panel = new QWidget(this);
    m_panel->setObjectName(nombreSistema(Panel));
    auto* filas = new QFormLayout(m_panel);
    // Names the editor, adds its row and returns it with its own type, so each member can be
    // assigned in the same line.
    const auto edita = [&](auto* w, const char16_t* nombre, const QString& caption) {
        w->setObjectName(nombreSistema(nombre));
        filas->addRow(caption, w);
        return w;
    };
    m_nom = edita(new widgets::TextEdit(m_panel), NomPOD, u"Nombre"_s);
    m_dni = edita(new widgets::TextEdit(m_panel), DniPOD, u"D.N.I."_s);
    m_fecha = edita(new widgets::DateEdit(m_panel), FecPOD, u"Fecha recogida"_s);
    m_hora = edita(new widgets::TimeEdit(m_panel), HoraPOD, u"Hora entrega"_s);
    m_obs = edita(new widgets::Memo(m_panel), ObsPOD, u"Obs."_s);
    m_obs->setMaximumHeight(60);
    // The filter is what lets eventFilter catch Enter before the memo does.
    m_obs->installEventFilter(this);
    capa->addWidget(m_panel);
    auto* alta = new QWidget(this);
    auto* filasAlta = new QFormLayout(alta);
    m_codAlta = new widgets::TextEdit(alta);
    m_codAlta->setObjectName(nombreSistema(CodUsuAlta));
    m_codAlta->setEnabled(false);
    m_tipoAlta = new QLabel(alta);
    m_tipoAlta->setObjectName(nombreSistema(TipoAlta));
    filasAlta->addRow(m_tipoAlta, m_codAlta);
    m_nomAlta = new widgets::TextEdit(alta);
    m_nomAlta->setObjectName(nombreSistema(NomUsuAlta));
    m_nomAlta->setEnabled(false);
    filasAlta->addRow(QString(), m_nomAlta);
    capa->addWidget(alta);
    capa->addWidget(CajaTitulo(this, nombreSistema(TituloComprobante), u"Comprobante"_s, 18));
    m_pagina = new QLabel(this);
    m_pagina->setObjectName(nombreSistema(PaginaComprobante));
    capa->addWidget(m_pagina, 1);
    // The kind of creator is not bound to an editor; its label is worked out again whenever the
    // bound creator code changes.
    connect(m_codAlta, &QLineEdit::textChanged, this, [this] { muestraTipoAlta(); });
}

void PaginaPOD::Crea(ComandosFormulario& comandos)
{
    comandos.registra(Boton(nombreSistema(Editar)), [this] { EditaPOD(); });
    comandos.registra(Boton(nombreSistema(Refrescar)), [this] { m_contexto.cargador->Carga(this); });
    comandos.registra(Boton(nombreSistema(Grabar)), [this] { GrabaPODClick(); });
    comandos.registra(Boton(nombreSistema(Cancelar)), [this] { CancelaPOD(); });
    comandos.registra(Boton(nombreSistema(Ver)), [this] { VerPOD(); });
    comandos.registra(Boton(nombreSistema(GrabarComp)), [this] { GrabaComprobante(); });
    comandos.registra(Boton(nombreSistema(BorrarComp)), [this] { BorraComprobante(); });
    comandos.registra(Boton(nombreSistema(Mapa)), [this] { MapaPOD(); });
    // The refresh button and CargaSiCerrada work with the source registered here.
    RegistraCargador({{FuenteRecogida::Pod, std::nullopt}});
    enlazaEditores();
}

// The pickup may now answer with another POD table, so the editors are bound again; otherwise they
// would go on showing and writing the earlier one.
void PaginaPOD::AsignaTablas()
{
    PaginaFormularioRecogida::AsignaTablas();
    enlazaEditores();
}

void PaginaPOD::enlazaEditores()
{
    MemTable* pod = &recogida().Pod();
    m_nom->bind(pod, u"V_NOM"_s);
    m_dni->bind(pod, u"V_DNI"_s);
    // Date and time are two editors over one field: each shows its part of D_FEC_HORA_REC.
    m_fecha->bind(pod, u"D_FEC_HORA_REC"_s);
    m_hora->bind(pod, u"D_FEC_HORA_REC"_s);
    m_obs->bind(pod, u"V_OBS"_s);
    m_nomAlta->bind(pod, u"V_NOM_ALTA"_s);
    m_codAlta->bind(pod, u"CV_COD_ALTA"_s);
}

QStringList PaginaPOD::BotonesReglas() const
{
    QStringList botones;
    for (const char16_t* b : {Editar, Refrescar, Grabar, Cancelar, Ver, GrabarComp, BorrarComp, Mapa})
        botones.append(nombreSistema(b));
    return botones;
}

// Keeps two empty cases apart: a null kind gives an empty text, which clears the label, while an
// unknown number gives no value at all, and muestraTipoAlta then leaves the label as it was. For
// example, 2 gives "Cliente" and 7 gives nullopt.
std::optional<QString> PaginaPOD::TextoTipoAlta(const core::Variant& tipo)
{
    if (tipo.isNull() || tipo.isUnassigned())
        return QString();
    switch (tipo.toInt()) {
    case 0: return u"Repartidor"_s;
    case 1: return u"Departamento"_s;
    case 2: return u"Cliente"_s;
    case 3: return u"Usuario"_s;
    default: return std::nullopt;
    }
}

void PaginaPOD::muestraTipoAlta()
{
    const MemTable& pod = recogida().Pod();
    // A missing row or a table without the field is treated as a null kind, so the label is
    // emptied.
    const core::Variant tipo = paginaPODRecConFila(pod) && pod.hasField(u"CI_TIPO_ALTA"_s) ? pod.value(u"CI_TIPO_ALTA"_s) : core::Variant::null();
    if (const std::optional<QString> texto = TextoTipoAlta(tipo))
        m_tipoAlta->setText(*texto);
}

void PaginaPOD::Muestra()
{
    muestraTipoAlta();
    CargaSiCerrada();
    // An empty template only blanks the receipt; the document is opened by VerPOD, on request.
    AbreURLComprobante({});
}

void PaginaPOD::PasoMostrar(bool)
{
    ModoEdicionPOD(false);
}

void PaginaPOD::PasoPerfil(const OpcionPerfil&)
{
    setVisibleEnPaginas(true);
    // Each button gets a rule of false and is also hidden. reglasBotones needs both signs to
    // recognise it as withdrawn by the profile and leave it alone later.
    for (const char16_t* b : {Editar, GrabarComp, BorrarComp}) {
        decide(b, false);
        setVisibleBoton(nombreSistema(b), false);
    }
}

// The form's edit flag is not used: the map depends only on the POD having a position.
void PaginaPOD::HabilitaEdicion(bool)
{
    HabilitaMapaPOD();
}

void PaginaPOD::ReglasTrasMostrar()
{
    reglasBotones();
    HabilitaMapaPOD();
    muestraTipoAlta();
}

void PaginaPOD::HabilitaMapaPOD()
{
    const MemTable& pod = mantenimientos().tbRecPod;
    // Both coordinates are needed: a latitude of 40.4 with a longitude of "0" leaves the button
    // disabled.
    decide(Mapa, paginaPODRecConFila(pod) && paginaPODRecPosicion(pod.value(u"V_LATITUD"_s).toString())
                     && paginaPODRecPosicion(pod.value(u"V_LONGITUD"_s).toString()));
}

// Switches the whole form between reading and editing the POD. The locks are applied on every
// call, even when the mode stays the same, but the copy of the POD is taken or dropped only on a
// real change.
void PaginaPOD::ModoEdicionPOD(bool edicion)
{
    // Compared before m_editando is overwritten; afterwards the change could no longer be seen.
    const bool cambia = edicion != m_editando;
    m_editando = edicion;
    if (m_propio.habilitaCabecera)
        m_propio.habilitaCabecera(!edicion);
    m_panel->setEnabled(edicion);
    // Must follow the assignment of m_editando, since the button rules read it.
    reglasBotones();
    if (QTabWidget* paginas = Paginas()) {
        // While editing, the other tabs are disabled and the tab bar leaves the Tab key's path, so
        // the user has to save or cancel before moving to another page.
        paginas->tabBar()->setFocusPolicy(edicion ? Qt::NoFocus : Qt::TabFocus);
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i) != this)
                paginas->setTabEnabled(i, !edicion);
    }
    if (edicion) {
        if (m_nom->isEnabled())
            m_nom->setFocus();
    } else if (m_propio.enfocaCodigo) {
        m_propio.enfocaCodigo();
    }
    if (!cambia)
        return;
    // A second call with true does not capture again, so the copy remains the one taken when
    // editing began.
    if (edicion)
        recogida().CapturaPOD();
    else
        recogida().OlvidaPOD();
}

// Reading and editing offer opposite buttons: save and cancel only while editing, the others only
// outside it. Editar also asks for the writing right.
void PaginaPOD::reglasBotones()
{
    const bool edicion = m_editando;
    // Customers and departments never get these back: their profile step hid them.
    const auto oculto = [this](const char16_t* b) { return !Boton(nombreSistema(b))->isVisible() && Regla(nombreSistema(b)).has_value(); };
    if (!oculto(Editar))
        decide(Editar, !edicion && recogida().PermisoEscritura());
    for (const char16_t* b : {GrabarComp, BorrarComp})
        if (!oculto(b))
            decide(b, !edicion);
    decide(Refrescar, !edicion);
    decide(Ver, !edicion);
    decide(Grabar, edicion);
    decide(Cancelar, edicion);
}

bool PaginaPOD::preparaComando() const
{
    return ComandosFormulario::PreparaComando(m_contexto.focoComandos, recogida().Recogidas());
}

bool PaginaPOD::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the remarks goes on to the next control instead of starting a line.
    if (watched == m_obs && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // The key is consumed after moving the focus, so no line break reaches the memo.
            m_contexto.ventana.SeleccionaSiguiente(m_obs, true, true);
            return true;
        }
    }
    return PaginaFormularioRecogida::eventFilter(watched, event);
}

// Opens the POD for editing, as a new row when the pickup has none and on the existing row
// otherwise. The permission is checked before the table is touched, so a refusal leaves nothing to
// undo.
void PaginaPOD::EditaPOD()
{
    if (!preparaComando())
        return;
    MemTable& pod = recogida().Pod();
    // Loaded before the row is looked for; a closed table would pass for a pickup without a POD
    // and lead to an insertion.
    if (!pod.isActive())
        CargaSiCerrada();
    const bool nuevo = !paginaPODRecConFila(pod);
    if (!TienePermisoRecogida(consultas(), nuevo ? rsSinPermisoInsertarPODRec : rsSinPermisoModificarPODRec, recogida().Recogidas())) {
        if (m_propio.enfocaCodigo)
            m_propio.enfocaCodigo();
        return;
    }
    if (nuevo) {
        pod.append();
        // The data mode outlives the table's own state: GrabaPOD posts the row first, and from
        // then on only this mode tells that the POD was new.
        recogida().setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecInsercion);
    } else {
        pod.edit();
        recogida().setModoDatos(RecogidaMostrada::TModoDatosRecogidas::modRecEdicion);
    }
    ModoEdicionPOD(true);
}

// Looks for an incident of the pickup whose type demands a name or DNI in the POD. Both tables are
// fetched if closed, and the first match ends the search. Without an incidents table the answer is
// false, and saving is not held back.
bool PaginaPOD::HayIncidenciasRequierenPOD()
{
    MemTable* incidencias = recogida().Tabla(FuenteRecogida::Incidencias);
    if (!incidencias)
        return false;
    if (!incidencias->isActive()) {
        // The parameters come first, so that the fetch is made for the shown pickup.
        recogida().AsignaParametros(*incidencias);
        RefrescaTabla(*incidencias);
    }
    MemTable& tipos = consultas().tbConsTipoInc;
    if (!tipos.isActive())
        RefrescaTabla(tipos);
    const int tipoInc = incidencias->fieldIndex(u"V_COD_TIPO_INC"_s);
    const int requiere = tipos.fieldIndex(u"B_REQ_POD_REC"_s);
    for (int fila = 0; fila < incidencias->recordCount(); ++fila) {
        // find answers a 1-based record number.
        const std::optional<int> tipo = tipos.find(u"V_COD"_s, {incidencias->valueAt(fila, tipoInc)});
        // valueAt counts rows from 0, hence the subtraction: record 3 is row 2. A type that is not
        // in the table is passed over.
        if (tipo && tipos.valueAt(*tipo - 1, requiere).toBool())
            return true;
    }
    return false;
}

void PaginaPOD::GrabaPODClick()
{
    // What is being typed is written into its field first.
    widgets::Editor::commitFocused();
    const MemTable& pod = recogida().Pod();
    // One of the two is enough. The incidents are consulted last, so their possible fetch is
    // spared whenever a name or DNI has been given.
    if (pod.value(u"V_NOM"_s).toString().isEmpty() && pod.value(u"V_DNI"_s).toString().isEmpty() && HayIncidenciasRequierenPOD()) {
        MuestraMensaje(rsgInformacion, rsIncidenciasRequierenPOD, MB_ICONINFORMATION, MB_OK);
        return;
    }
    // On a refusal the page stays in edit mode, with the row open again for correction.
    if (!GrabaPOD())
        return;
    ModoEdicionPOD(false);
    if (recogida().ModoDatos() == RecogidaMostrada::TModoDatosRecogidas::modRecInsercion) {
        // After a new POD these tables are closed instead of refreshed, so the next use that finds
        // them closed has to fetch them, as HayIncidenciasRequierenPOD does.
        for (FuenteRecogida f : {FuenteRecogida::Estados, FuenteRecogida::IncActuaciones, FuenteRecogida::Incidencias})
            if (MemTable* t = recogida().Tabla(f); t && t->isActive())
                t->close();
    }
}

// Posts the row locally, sends its values to the server procedure and settles the table by the
// answer. It returns false only when the procedure refuses the POD; an error code for the state is
// shown but still counts as saved.
bool PaginaPOD::GrabaPOD()
{
    MemTable& pod = recogida().Pod();
    // post is called only with a row being edited, which makes a second attempt valid whatever
    // state the first one left.
    if (pod.state() == MemTable::State::Edit || pod.state() == MemTable::State::Insert)
        pod.post();
    const QString vacio;
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodRec"_s, pod.value(u"V_COD_REC"_s));
    AnadeParametro(entrada, u"vNom"_s, pod.value(u"V_NOM"_s));
    AnadeParametro(entrada, u"vDNI"_s, pod.value(u"V_DNI"_s));
    AnadeParametro(entrada, u"dFecHoraRec"_s, pod.value(u"D_FEC_HORA_REC"_s));
    AnadeParametro(entrada, u"vObs"_s, pod.value(u"V_OBS"_s));
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    AnadeParametro(entrada, u"vCodAgeGraba"_s, vacio);
    AnadeParametro(entrada, u"vCodRepGraba"_s, vacio);
    // The check box decides whether the pickup is also moved to the collected state along with the
    // POD.
    AnadeParametro(entrada, u"bGrabaEst"_s, m_recogido->isChecked());
    AnadeParametro(entrada, u"bSobreescribe"_s, true);
    AnadeParametro(entrada, u"dFecHoraAlta"_s);
    AnadeParametro(entrada, u"vLatitud"_s, u"0"_s);
    AnadeParametro(entrada, u"vLongitud"_s, u"0"_s);
    AnadeParametro(entrada, u"vTipoRec"_s, vacio);
    const remoting::DataParameterArray salida = EjecutaProcedimiento(nombreSistema(Procedimiento), entrada);
    const int codigo = ValorParametro(salida, u"iCodErrorOut").toInt();
    if (codigo != 0) {
        const contract::ErrorText texto = contract::ErrorText::ofProcedure("PA_GRABA_POD_RECOGIDA", "iCodErrorOut", codigo);
        // The refusal texts of the pickup routines: titled "Error", with the information icon.
        MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
        // The row was already posted above, so it is put back into edit for the user to correct
        // and save again.
        if (paginaPODRecConFila(pod))
            pod.edit();
        return false;
    }
    // Only a new POD takes its creation time from the server. The mode is asked and not the table,
    // whose row has been posted and, after an earlier refusal, would be in Edit and no longer in
    // Insert.
    if (recogida().ModoDatos() == RecogidaMostrada::TModoDatosRecogidas::modRecInsercion)
        EscribeSinRegistrar(pod, {u"D_FEC_HORA_ALTA"_s}, {ValorParametro(salida, u"dFecHoraAltaOut")});
    // The procedure has already stored the values, so the pending changes are dropped once the row
    // is settled.
    pod.clearChanges();
    // A second code, apart from the first: with iCodErrorOut 0 and this one not 0, the POD is
    // saved and only the state's error is shown.
    if (const int estado = ValorParametro(salida, u"iCodErrorEstOut").toInt(); estado != 0)
        MuestraErrorEstadoRecogida(QString::number(estado));
    return true;
}

void PaginaPOD::CancelaPOD()
{
    MemTable& pod = recogida().Pod();
    // A table that was never opened has nothing to cancel, but edit mode is left in either case.
    if (pod.isActive())
        CancelaTabla(pod);
    ModoEdicionPOD(false);
}

void PaginaPOD::VerPOD()
{
    if (!recogida().Cargado())
        return;
    // The answer is not looked at: the receipt is opened whether or not the preparation succeeds.
    preparaComando();
    AbreURLComprobante(recogida().VariableGeneral(nombreSistema(Plantilla)));
}

void PaginaPOD::MapaPOD()
{
    const MemTable& pod = mantenimientos().tbRecPod;
    if (!paginaPODRecConFila(pod))
        return;
    AbreMapaPosicion(pod.value(u"V_LATITUD"_s).toString(), pod.value(u"V_LONGITUD"_s).toString(), pod.value(u"D_FEC_HORA_ALTA"_s).toString(),
                     pod.value(u"V_NOM"_s).toString(), u"POD"_s, consultas().tbConsVarGen);
}

// Allowed by the EdCompEntr profile option or by being the pickup's origin branch. The option is
// also handed back by itself, because it counts for more than the branch: with it GrabaComprobante
// skips the day limit, and BorraComprobante passes it on to the service.
bool PaginaPOD::puedeCambiarComprobante(bool& opcion) const
{
    opcion = m_propio.opcionPerfil ? m_propio.opcionPerfil(u"EdCompEntr"_s).value_or(false) : false;
    return opcion || recogida().Propia(u"V_COD_AGE_ORI"_s);
}

void PaginaPOD::GrabaComprobante()
{
    bool opcion = false;
    if (!preparaComando() || !puedeCambiarComprobante(opcion))
        return;
    // The GUID goes to the service as Valor gives it; braces are removed only for addresses.
    const QString guid = recogida().Valor(u"U_GUID"_s);
    bool existe = false;
    bool permCambiar = false;
    fClientDataModule->ServicioMantenimientos()->ConsPODRecogida(guid, existe, permCambiar);
    // The limit applies to replacing a receipt, not to adding the first: with existe false the
    // editor opens even if permCambiar is false. With existe true, permCambiar false and no
    // option, it is refused.
    if (!opcion && !permCambiar && existe) {
        MuestraMensaje(rsgInformacion, rsLimiteDiasComprobanteRec, MB_ICONINFORMATION, MB_OK);
        return;
    }
    TfFormBase& formulario = m_contexto.ventana;
    // Held on the stack and run modally: it is destroyed on return and, as a Qt child, takes
    // itself off the form, so it is not deleted twice.
    TfEditorPODRec editor(&formulario);
    editor.setNomMenu(formulario.NomMenu());
    editor.setCaptionMenu(formulario.CaptionMenu());
    editor.setGuidRec(guid);
    editor.exec();
}

void PaginaPOD::BorraComprobante()
{
    bool opcion = false;
    if (!preparaComando() || !puedeCambiarComprobante(opcion))
        return;
    if (MuestraMensaje(rsgConfirmacion, rsBorrarComprobanteRec, MB_ICONQUESTION, MB_YESNO) != IDYES)
        return;
    int codigo = 0;
    fClientDataModule->ServicioMantenimientos()->BorraImgComprobanteRec(recogida().Valor(u"U_GUID"_s), opcion, codigo);
    // The service's code is turned into a text and shown whatever its value, so the user gets an
    // answer in each case.
    const contract::ErrorText texto = contract::ErrorText::of("MantenimientosService", "BorraImgComprobanteRec", "intCodErrorOut", codigo);
    MuestraMensaje(texto.title(), texto.text(), MB_ICONINFORMATION, MB_OK);
}

void PaginaPOD::AbreURLComprobante(const QString& plantilla)
{
    // An empty template, from Muestra or from a general variable without a value, blanks the
    // receipt and opens nothing.
    if (plantilla.isEmpty()) {
        m_comprobante = u"about:blank"_s;
        m_pagina->setText({});
        return;
    }
    const dataset::MemTable& recogidas = recogida().Recogidas();
    const QString guid = recogida().Valor(u"U_GUID"_s).remove(u'{').remove(u'}');
    // The date is read only with a pickup shown; otherwise the template gets an empty one.
    const QString fecha = recogida().Cargado() ? FechaDireccion(recogidas.value(u"D_FEC_REC"_s)) : QString();
    m_comprobante = DireccionPlantilla(plantilla, {{u"GUID"_s, guid}, {u"FECHA"_s, fecha}});
    AbreURL(m_comprobante);
}

} // namespace recogidas
