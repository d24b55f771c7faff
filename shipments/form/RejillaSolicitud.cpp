/*
 * Drives the grid of one kind of request on a shipment, from building its widgets and buttons to
 * inserting, editing, deleting, finishing and reloading its rows. The kind in m_tipo selects the
 * table, its twin for cancelled shipments, the dialog and the service call, so the same code
 * serves six kinds. RegistraCarga() has to come before Carga() and CargaSiCerrada(), because it
 * stores the key they hand to the tab loader. Inserting, deleting and finishing check the shipment
 * first and run the owner's rules through reglas() afterwards, so the buttons follow the row that
 * is then current.
 */
#include "shipments/form/RejillaSolicitud.h"

#include "data/AppComCanales.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CargadorPestanas.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/IntervencionesAC.h"
#include "framework/forms/PaginaFormulario.h"
#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/SigueTabla.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "service/IConsultasService.h"
#include "service/IMantenimientosService.h"
#include "framework/forms/CamposEnviosMod.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaFormularioEnvio.h"
#include "framework/forms/TfFormBase.h"

#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialog>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;
using widgets::GridColumn;

namespace {

using Tipo = RejillaSolicitud::Tipo;

const QString rsMarcaModificacion = u"¿Desea marcar la solicitud de modificación como finalizada?"_s;
const QString rsMarcaAnulacion = u"¿Desea marcar la solicitud de anulación como finalizada?"_s;
const QString rsLimiteGarantia = u"Se ha superado el límite de días para grabar una garantía al envío"_s;

// A closed table counts as having no row, so callers need no separate open test before reading
// fields.
bool rejillaSolicitudConFila(const MemTable& tabla)
{
    return tabla.isActive() && !tabla.isEmpty();
}

// A null name gives an empty text, so a kind may leave out its title or caption.
QString rejillaSolicitudNombre(const char16_t* nombre)
{
    return nombre ? QString::fromUtf16(nombre) : QString();
}

// The first text of each pair becomes the item's value, which is matched with the field's code,
// and the second the description shown for it.
QList<GridColumn::ImageItem> rejillaSolicitudEstados(std::initializer_list<std::pair<const char16_t*, const char16_t*>> estados)
{
    QList<GridColumn::ImageItem> items;
    for (const auto& [codigo, descripcion] : estados)
        items.append({core::Variant(QString::fromUtf16(codigo)), QString::fromUtf16(descripcion), -1});
    return items;
}

// The shipment key and request id of the focused request row.
struct RejillaSolicitudClave {
    QString cargo, ori, albaran;
    int id = 0;

    // The members are copies, so the key no longer depends on where the table's cursor stands once
    // the object is built.
    explicit RejillaSolicitudClave(const MemTable& t)
        : cargo(t.value(u"V_COD_AGE_CARGO"_s).toString())
        , ori(t.value(u"V_COD_AGE_ORI"_s).toString())
        , albaran(t.value(u"V_ALBARAN"_s).toString())
        , id(t.value(u"I_ID"_s).toInt())
    {
    }
};

} // namespace

RejillaSolicitud::RejillaSolicitud(Tipo tipo, Nombres nombres, PaginaFormulario& pagina, ContextoPagina<EnvioMostrado>& contexto, Contexto propio)
    : m_tipo(tipo), m_nombres(nombres), m_pagina(pagina), m_contexto(contexto), m_propio(std::move(propio))
{
}

QString RejillaSolicitud::Dialogo(Tipo tipo)
{
    // Indexed by the numeric value of Tipo, like the arrays in Tabla() and gemela(), so the three
    // lists must keep the order of the enumeration. The kind with value 0, for example, gives
    // TfEnviosModificaciones, tbEnvModificaciones and tbConsEnvModificacionesAnul. A new kind
    // needs an entry in each of them.
    static const char* const dialogos[] = {"TfEnviosModificaciones", "TfEnviosAnulaciones", "TfEnviosIntervenciones",
                                           "TfEnviosResoluciones",   "TfEnviosGarantias",   "TfEnviosPartesCobertura"};
    return QString::fromLatin1(dialogos[int(tipo)]);
}

QList<GridColumn::ImageItem> RejillaSolicitud::EstadosSolicitud()
{
    return IntervencionesAC::Estados();
}

QList<GridColumn::ImageItem> RejillaSolicitud::EstadosGarantia()
{
    return rejillaSolicitudEstados({{u"R", u"Recibido"},
                                    {u"G", u"En gestión"},
                                    {u"P", u"Pendiente de documentación"},
                                    {u"N", u"Notificado"},
                                    {u"F", u"Finalizado"}});
}

MemTable& RejillaSolicitud::Tabla() const
{
    TfcdmMantenimientos& m = m_contexto.modelo.Mantenimientos();
    MemTable* const tablas[] = {&m.tbEnvModificaciones, &m.tbEnvAnulaciones, &m.tbEnvIntervenciones,
                                &m.tbEnvIntervResoluciones, &m.tbEnvGarantias, &m.tbEnvPartesCobertura};
    return *tablas[int(m_tipo)];
}

// Gives the table that stands in for Tabla() while the shipment is cancelled. Guarantees and cover
// claims have none and give null, which makes tablaDialogo() fall back to the ordinary table.
MemTable* RejillaSolicitud::gemela() const
{
    TfcdmConsultas& c = m_contexto.modelo.Consultas();
    MemTable* const gemelas[] = {&c.tbConsEnvModificacionesAnul, &c.tbConsEnvAnulacionesAnul, &c.tbConsEnvIntervencionesAnul,
                                 &c.tbConsEnvIntervResolucionesAnul, nullptr, nullptr};
    return gemelas[int(m_tipo)];
}

bool RejillaSolicitud::ConFila() const
{
    return rejillaSolicitudConFila(Tabla());
}

// Gives an empty text without a row, and also for a kind whose table has no V_ESTADO column.
// ConFila() is evaluated first, so the field is read from an existing row.
QString RejillaSolicitud::Estado() const
{
    const MemTable& t = Tabla();
    return ConFila() && t.hasField(u"V_ESTADO"_s) ? t.value(u"V_ESTADO"_s).toString() : QString();
}

void RejillaSolicitud::reglas() const
{
    // The call-back is optional, and calling an empty std::function would throw.
    if (m_propio.reglas)
        m_propio.reglas();
}

// --- create step ---

void RejillaSolicitud::Crea(QWidget& padre, int posicion, ComandosFormulario& comandos)
{
    MemTable& t = Tabla();
    // The cast is unchecked and its result is used at once, so the caller must already have given
    // padre a box layout.
    auto* capa = static_cast<QBoxLayout*>(padre.layout());
    capa->insertWidget(posicion, PaginaFormulario::CajaTitulo(&padre, rejillaSolicitudNombre(m_nombres.titulo),
                                                              rejillaSolicitudNombre(m_nombres.caption)));
    widgets::Grid* rejilla = PaginaFormulario::NuevaRejilla(&padre, rejillaSolicitudNombre(m_nombres.rejilla), t, QString());
    // The grid goes right below its title and takes the stretch. With posicion 2 the title lands
    // at 2 and the grid at 3, and whatever stood at 2 moves to 4.
    capa->insertWidget(posicion + 1, rejilla, 1);

    auto* vista = rejilla->findChild<widgets::GridTableView*>();
    // Gives null when the grid has no table view, so each use tests the result before touching the
    // column.
    const auto columna = [vista](const QString& campo) { return vista ? vista->columnByField(campo) : nullptr; };
    // Stays empty for resolutions and cover claims, whose state column is therefore not turned
    // into an image combo.
    QList<GridColumn::ImageItem> estados;
    if (m_tipo == Tipo::Garantia)
        estados = EstadosGarantia();
    else if (m_tipo == Tipo::Modificacion || m_tipo == Tipo::Anulacion || m_tipo == Tipo::Intervencion)
        estados = EstadosSolicitud();
    if (GridColumn* estado = columna(u"V_ESTADO"_s)) {
        if (!estados.isEmpty()) {
            estado->setKind(GridColumn::Kind::ImageCombo);
            estado->setImageItems(estados);
        }
        // A cover claim's code gives way to the description its row carries.
        if (m_tipo == Tipo::ParteCobertura && columna(u"V_DES_TIPO_ESTADO"_s))
            estado->setVisible(false);
    }
    if (m_tipo == Tipo::Modificacion)
        if (GridColumn* campo = columna(u"V_NOM_CAMPO"_s))
            CargaCamposEnviosMod(*campo);

    // A null button name means that the kind lacks the command, and nothing is registered for it.
    const auto registra = [&](const char16_t* boton, std::function<void()> comando) {
        if (boton)
            comandos.registra(m_pagina.Boton(QString::fromUtf16(boton)), std::move(comando));
    };
    registra(m_nombres.nuevo, [this] { Nueva(); });
    registra(m_nombres.editar, [this] { Edita(); });
    // Nueva() and Edita() open the same dialog and differ in the insercion flag they pass to
    // abreDialogo(), so both buttons are tied to that one class name.
    for (const char16_t* boton : {m_nombres.nuevo, m_nombres.editar})
        comandos.abreVentana(QString::fromUtf16(boton), Dialogo(m_tipo));
    // The delete command depends on what hangs from the row: an intervention also involves the
    // resolutions table, guarantees and cover claims have detail tables to clear, and the other
    // kinds delete the row alone.
    if (m_tipo == Tipo::Intervencion)
        registra(m_nombres.borrar, [this] { BorraIntervencion(); });
    else if (m_tipo == Tipo::Garantia || m_tipo == Tipo::ParteCobertura)
        registra(m_nombres.borrar, [this] { BorraConDetalles(); });
    else
        registra(m_nombres.borrar, [this] { Borra(); });
    registra(m_nombres.refrescar, [this] { Refresca(); });
    registra(m_nombres.realizada, [this] { Finaliza(); });
    registra(m_nombres.seguimiento, [this] { PonEnSeguimiento(); });

    SigueTabla(this, t, [this] { reglas(); });
}

// Registers the kind's load with the tab loader under clave, with the rules as the step that goes
// with it. With saltaAnulado a skip test is added; it reads Anulado() when the loader calls it,
// not at registration, so it follows the shipment shown at that time. Otherwise the test stays
// empty.
void RejillaSolicitud::RegistraCarga(const QObject* clave, std::function<QList<TMaestroDetalle>()> entradas, bool saltaAnulado)
{
    m_claveCarga = clave;
    std::function<bool()> omite;
    if (saltaAnulado)
        omite = [this] { return m_contexto.modelo.Anulado(); };
    m_contexto.cargador->Registra(clave, {std::move(entradas), {}, [this] { reglas(); }, std::move(omite)});
}

void RejillaSolicitud::Carga()
{
    m_contexto.cargador->Carga(m_claveCarga);
}

void RejillaSolicitud::CargaSiCerrada()
{
    m_contexto.cargador->CargaSiCerrada(m_claveCarga);
}

// --- rules ---

void RejillaSolicitud::HabilitaEdicion()
{
    // Editing needs both a loaded shipment and a current row. A button the page does not have is
    // passed over.
    if (QAction* editar = m_pagina.Boton(QString::fromUtf16(m_nombres.editar)))
        editar->setEnabled(m_contexto.modelo.Cargado() && ConFila());
}

// Looks the request up by the shipment's three key fields plus the request id, since the id is not
// used alone anywhere here. On a closed table it returns false without searching. The rules run in
// both cases, because the search may have moved the current row.
bool RejillaSolicitud::Localiza(const TClaveEnvio& clave, int id)
{
    MemTable& t = Tabla();
    const bool hallada = t.isActive()
                         && t.locate(u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s,
                                     {core::Variant(clave.AgeCargo), core::Variant(clave.AgeOri), core::Variant(clave.Albaran),
                                      core::Variant(id)});
    reglas();
    return hallada;
}

// --- commands ---

MemTable& RejillaSolicitud::tablaDialogo() const
{
    // The twin is used only when the shipment is cancelled and the kind has one. It is returned
    // even if it is closed or this table has no row; in that case just the positioning is left
    // out.
    MemTable& t = Tabla();
    MemTable* g = gemela();
    if (!m_contexto.modelo.Anulado() || !g)
        return t;
    if (rejillaSolicitudConFila(t) && g->isActive()) {
        QString campos = u"V_COD_AGE_CARGO;V_COD_AGE_ORI;V_ALBARAN;I_ID"_s;
        QList<core::Variant> valores{t.value(u"V_COD_AGE_CARGO"_s), t.value(u"V_COD_AGE_ORI"_s), t.value(u"V_ALBARAN"_s), t.value(u"I_ID"_s)};
        // A resolution is also matched by the id of its intervention, five fields instead of four,
        // so that resolutions with equal I_ID under different interventions are told apart.
        if (m_tipo == Tipo::Resolucion) {
            campos += u";I_ID_ENV_INTERV"_s;
            valores.append(t.value(u"I_ID_ENV_INTERV"_s));
        }
        g->locate(campos, valores);
    }
    return *g;
}

bool RejillaSolicitud::preparaEnvio() const
{
    return ComandosFormulario::PreparaComando(m_contexto.focoComandos, m_contexto.modelo.Mantenimientos().tbEnvios);
}

// Opens the kind's dialog and returns true only when it was accepted. If the dialog is not
// registered nothing opens and the result stays false, so a row that Nueva() or Edita() has just
// put in insert or edit state is cancelled at the end.
bool RejillaSolicitud::abreDialogo(bool insercion)
{
    MemTable& t = Tabla();
    const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(Dialogo(m_tipo));
    bool guardado = false;
    if (registro) {
        MemTable& datos = tablaDialogo();
        // Only an existing modification hands its field name and new value to the dialog. They are
        // read into copies here, before the dialog opens.
        const bool modificacion = m_tipo == Tipo::Modificacion && !insercion;
        const QString nomCampo = modificacion ? datos.value(u"V_NOM_CAMPO"_s).toString() : QString();
        const QString valorNuevo = modificacion ? datos.value(u"V_VALOR_NUEVO"_s).toString() : QString();
        RegistroVentanas::Apertura apertura;
        apertura.clase = Dialogo(m_tipo);
        apertura.tipo = TipoApertura::ModalLiberada;
        apertura.nomMenu = m_contexto.ventana.NomMenu();
        apertura.captionMenu = m_contexto.ventana.CaptionMenu();
        // The lambda captures locals by reference. That holds because abre() is called in this
        // same scope and returns the dialog's result, so the locals are still alive while it runs.
        apertura.prepara = [&](TfFormBase& dialogo) {
            const VentanaAbierta ventana(dialogo, registro->propiedades);
            ventana.asigna(props::EnvioAnulado, m_contexto.modelo.Anulado());
            if (m_tipo == Tipo::ParteCobertura)
                ventana.asigna(props::NuevoParte, insercion);
            // Guarantees and cover claims are given no data source or mode, just the cancelled
            // flag and, for a claim, whether it is new.
            if (m_tipo == Tipo::Garantia || m_tipo == Tipo::ParteCobertura)
                return;
            ventana.asigna(props::DataSource, &datos);
            ventana.asigna(props::Modo, insercion ? TModoDatos::moInsercion : TModoDatos::moEdicion);
            if (modificacion) {
                ventana.asigna(props::NomCampoMod, nomCampo);
                ventana.asigna(props::ValorNuevo, valorNuevo);
            }
        };
        guardado = RegistroVentanas::global().abre(apertura) == QDialog::Accepted;
    }
    // A row the dialog did not save must not reach the server with a later save.
    if (!guardado && (t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit))
        t.cancel();
    return guardado;
}

// The checks that can refuse the request come before append(), so a refusal leaves no half-made
// row in the table.
void RejillaSolicitud::Nueva()
{
    if (!preparaEnvio())
        return;
    TfcdmMantenimientos& m = m_contexto.modelo.Mantenimientos();
    // A resolution belongs to an intervention, so there must be a current one to attach it to.
    if (m_tipo == Tipo::Resolucion && !rejillaSolicitudConFila(m.tbEnvIntervenciones))
        return;
    if (m_tipo == Tipo::Garantia) {
        const MemTable& envios = m.tbEnvios;
        // The service fills this in as an output argument. It starts as false, so a call that
        // leaves it untouched refuses the guarantee.
        bool permitida = false;
        fClientDataModule->CreaServicioConsultas(false, CanalPrincipal());
        fClientDataModule->ServicioConsultas()->ConsDiasLabGarEnvio(envios.value(u"V_COD_AGE_CARGO"_s).toString(),
                                                                     envios.value(u"V_COD_AGE_ORI"_s).toString(),
                                                                     envios.value(u"V_ALBARAN"_s).toString(), permitida);
        if (!permitida) {
            MuestraMensaje(rsgInformacion, rsLimiteGarantia, MB_ICONINFORMATION, MB_OK);
            return;
        }
    }
    MemTable& t = Tabla();
    // A cancelled shipment's dialog works on the read-only twin: nothing is appended here.
    if (!m_contexto.modelo.Anulado()) {
        t.append();
        if (m_tipo == Tipo::ParteCobertura)
            t.setValue(u"D_FECHA_SINIESTRO"_s, core::DateTime::today());
    }
    // The result is not needed here, as abreDialogo() itself cancels a new row that was not
    // accepted.
    abreDialogo(true);
    reglas();
    // The owner's step runs after the dialog closes, whether or not the claim was saved.
    if (m_tipo == Tipo::ParteCobertura && m_propio.trasParte)
        m_propio.trasParte();
}

// Unlike the other row commands, this one prepares the request table itself and not tbEnvios.
void RejillaSolicitud::Edita()
{
    MemTable& t = Tabla();
    if (!ComandosFormulario::PreparaComando(m_contexto.focoComandos, t))
        return;
    // For a cancelled shipment no edit is started on this row; the dialog is opened all the same,
    // on the table tablaDialogo() chooses.
    if (!m_contexto.modelo.Anulado())
        t.edit();
    abreDialogo(false);
    if (m_tipo == Tipo::ParteCobertura) {
        reglas();
        if (m_propio.trasParte)
            m_propio.trasParte();
    }
}

void RejillaSolicitud::Borra()
{
    MemTable& t = Tabla();
    // The question comes last in the condition, so the user is not asked to confirm when the
    // shipment is not ready or there is no row.
    if (!preparaEnvio() || !rejillaSolicitudConFila(t) || !IntervencionesAC::Confirma(rsEliminarRegistro))
        return;
    // A row still being inserted is simply dropped, with no deletion to save.
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
    } else {
        t.deleteRecord();
        // The server still has the record: the deletion is taken back.
        if (!GrabaTabla(t))
            CancelaTabla(t);
    }
    reglas();
}

// Passes the resolutions table along with the intervention's own, so that the deletion can deal
// with both, and then refreshes the buttons.
void RejillaSolicitud::BorraIntervencion()
{
    MemTable& t = Tabla();
    if (!preparaEnvio() || !rejillaSolicitudConFila(t) || !IntervencionesAC::Confirma(rsEliminarRegistro))
        return;
    IntervencionesAC::Borra(t, m_contexto.modelo.Mantenimientos().tbEnvIntervResoluciones);
    reglas();
}

// Deletes the request first and clears its details from the local tables only if that succeeded. A
// failed save leaves the details untouched, matching the row that CancelaTabla() brings back.
void RejillaSolicitud::BorraConDetalles()
{
    MemTable& t = Tabla();
    if (!preparaEnvio() || !rejillaSolicitudConFila(t) || !IntervencionesAC::Confirma(rsEliminarRegistro))
        return;
    TfcdmMantenimientos& m = m_contexto.modelo.Mantenimientos();
    const bool garantia = m_tipo == Tipo::Garantia;
    const QList<MemTable*> detalles =
        garantia ? QList<MemTable*>{&m.tbEnvGarantiasActu, &m.tbEnvGarantiasActuAdmin, &m.tbEnvGarantiasNoti,
                                    &m.tbEnvGarantiasNotiMedidasCorr, &m.tbEnvGarantiasDoc}
                 : QList<MemTable*>{&m.tbEnvPartesCoberturaActu, &m.tbEnvPartesCoberturaDoc};
    // Built before the deletion, because afterwards the current row is no longer this request. A
    // guarantee with I_ID 7 gives "I_ID_GARANTIA = 7".
    const QString filtro = (garantia ? u"I_ID_GARANTIA = "_s : u"I_ID_PARTE_COBERTURA = "_s) + QString::number(t.value(u"I_ID"_s).toInt());
    // Starts as true so that dropping a row still in insert state also clears the details entered
    // for it.
    bool borrado = true;
    if (t.state() == MemTable::State::Insert) {
        t.cancel();
    } else {
        t.deleteRecord();
        borrado = GrabaTabla(t);
        if (!borrado)
            CancelaTabla(t);
    }
    // The details go with a deletion the server accepted; they were never sent on their own.
    if (borrado) {
        for (MemTable* d : detalles) {
            // A closed detail table holds no loaded rows to clear.
            if (!d->isActive())
                continue;
            // The table's own filter is kept aside, text and switch separately, since a filter
            // text can be set while filtering is off.
            const QString previo = d->filter();
            const bool filtrado = d->isFiltered();
            d->setFiltered(false);
            // Narrows the table to the details of the deleted request. With requests 7 and 9
            // loaded and 7 deleted, the rows of 9 stay out of reach of the removal below.
            d->setFilter(filtro);
            d->setFiltered(true);
            BorraSinRegistrar(*d);
            // Empties the table's pending changes as well, so that this removal is not left among
            // them for a later save.
            d->clearChanges();
            d->setFiltered(false);
            // The previous text goes back while filtering is off, and the switch is restored last
            // to the value it had.
            d->setFilter(previo);
            d->setFiltered(filtrado);
        }
    }
    reglas();
}

// The service marks the request as finished and returns the resulting values in output arguments,
// which are then written into the current row. The table itself is not saved here.
void RejillaSolicitud::Finaliza()
{
    MemTable& t = Tabla();
    if (!preparaEnvio() || !rejillaSolicitudConFila(t))
        return;
    // A kind that is neither a modification nor a cancellation is handled as an intervention, both
    // in this question and in the service call below.
    const QString pregunta =
        m_tipo == Tipo::Modificacion ? rsMarcaModificacion : m_tipo == Tipo::Anulacion ? rsMarcaAnulacion : IntervencionesAC::PreguntaFinalizar();
    if (!IntervencionesAC::Confirma(pregunta))
        return;
    // Taken before the call, so the service receives the key of the row the user confirmed.
    const RejillaSolicitudClave c(t);
    core::Variant pendiente, realizada, codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida, codSeg,
        nomSeg, seguimiento;
    QString estado, codGestor, nomGestor;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    IMantenimientosService& servicio = *fClientDataModule->ServicioMantenimientos();
    if (m_tipo == Tipo::Modificacion)
        servicio.MarcaRealizadaEnvModificacion(c.cargo, c.ori, c.albaran, c.id, true, pendiente, realizada, estado, codGestor, nomGestor,
                                               codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida);
    else if (m_tipo == Tipo::Anulacion)
        servicio.MarcaRealizadaEnvAnulacion(c.cargo, c.ori, c.albaran, c.id, true, pendiente, realizada, estado, codGestor, nomGestor,
                                            codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida);
    else
        servicio.MarcaRealizadaEnvIntervencion(c.cargo, c.ori, c.albaran, c.id, true, pendiente, realizada, estado, codGestor, nomGestor,
                                               codPend, nomPend, codReal, nomReal, codAlta, nomAlta, alta, codLeida, nomLeida, leida,
                                               codSeg, nomSeg, seguimiento);
    QStringList campos = IntervencionesAC::CamposFinalizada();
    // Values and field names are paired by position, so these fifteen must keep the order of
    // CamposFinalizada().
    QList<core::Variant> valores{pendiente, realizada, estado, codGestor, nomGestor, codPend, nomPend, codReal,
                                 nomReal,   codAlta,   nomAlta, alta,     codLeida,  nomLeida, leida};
    // An intervention also returns who put it under follow-up and when, which makes eighteen
    // values. The names and the values must be extended together.
    if (m_tipo == Tipo::Intervencion) {
        campos += IntervencionesAC::CamposSeguimientoFinalizada();
        valores += {codSeg, nomSeg, seguimiento};
    }
    EscribeSinRegistrar(t, campos, valores);
    reglas();
}

// Works like Finaliza(): the service changes the request's state, and what it returns is written
// into the row without saving the table.
void RejillaSolicitud::PonEnSeguimiento()
{
    MemTable& t = Tabla();
    if (!preparaEnvio() || !rejillaSolicitudConFila(t) || !IntervencionesAC::Confirma(IntervencionesAC::PreguntaSeguimiento()))
        return;
    const RejillaSolicitudClave c(t);
    core::Variant fecha;
    QString estado, codGestor, nomGestor, codSeg, nomSeg;
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->PonerEnSeguimientoEnvIntervencion(c.cargo, c.ori, c.albaran, c.id, fecha, estado,
                                                                                   codGestor, nomGestor, codSeg, nomSeg);
    // The six values follow the order of CamposSeguimiento(); changing one list means changing the
    // other.
    EscribeSinRegistrar(t, IntervencionesAC::CamposSeguimiento(), {fecha, estado, codGestor, nomGestor, codSeg, nomSeg});
    reglas();
}

void RejillaSolicitud::Refresca()
{
    // The tab loader fetches the kind's tables again in one call; its next steps refresh the buttons.
    Carga();
    if (m_propio.trasRefrescar)
        m_propio.trasRefrescar();
    // Runs after the owner's step, so the buttons also reflect whatever that step changed.
    reglas();
}
