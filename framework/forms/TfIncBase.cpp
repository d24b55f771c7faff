/*
 * Takes a new incident from the user and sends it to the server, or shows an existing one without
 * letting it be edited. FormShow prepares the reasons, the general variables and the filter of
 * types before the base class step; muestraIncidencia then fills the editors, and the type in them
 * decides whether the time, the agreed date and the reasons are available. To save, GrabaRegistro
 * gathers the editors with datos(), the subclass sends them in EnviaIncidencia, and
 * aplicaRespuesta copies the answer into the incident and action tables. A stored incident
 * switches the dialog to query mode, so accepting again sends nothing. A subclass calls CreaTipo
 * before EnlazaControles, and both before the form is shown.
 */
#include "framework/forms/TfIncBase.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DialogoIncidencia.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/TextEdit.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

const QString kIncBaseNavega = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// Callers write to the row, or cancel it, only in these two states; in the others they leave it
// alone.
bool incBaseEditando(const MemTable& t)
{
    return t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit;
}

// A table that is already open keeps its rows. The same reference comes back, so the call can
// stand inside an expression.
MemTable& incBaseAbierta(MemTable& t)
{
    if (!t.isActive())
        t.open();
    return t;
}

// The values of the fields the table has.
dataset::FieldValues incBaseFila(const MemTable& t, const QList<std::pair<QString, core::Variant>>& valores)
{
    // Fields the table lacks are dropped and the order is kept, so one list of values serves
    // tables with different columns.
    dataset::FieldValues fila;
    for (const auto& [campo, valor] : valores)
        if (t.hasField(campo))
            fila.append({campo, valor});
    return fila;
}

core::Variant incBaseFecha(const core::DateTime& fecha)
{
    // A day count of zero means no date, so an agreed date the type does not allow reaches the row
    // as null.
    return fecha.days() == 0 ? core::Variant::null() : core::Variant(fecha);
}

} // namespace

TfIncBase::TfIncBase(EntidadIncidencia entidad, QWidget* parent) : TfEdBase(parent), m_entidad(std::move(entidad))
{
    // The test is on the member because the parameter has already been moved from. Both functions
    // are called later without another check, and calling an empty std::function throws.
    Q_ASSERT(m_entidad.motivos && m_entidad.sinResolver);
    setObjectName(m_entidad.nombreObjeto);
    setWindowTitle(m_entidad.titulo);
    // The rights follow the record shown and a new one.
    setPermisosPorRegistro(true);
    pnCodigo()->setVisible(false);
    m_motivos = new QButtonGroup(this);
}

TfIncBase::~TfIncBase() = default;

void TfIncBase::setDataSource(MemTable* tabla)
{
    dsDADataSource()->setTable(tabla);
}

widgets::ButtonEdit* TfIncBase::CodigoTipo() const
{
    // Valid only after CreaTipo, since m_tipo is null until then.
    return m_tipo->codigo();
}

widgets::TextEdit* TfIncBase::DescripcionTipo() const
{
    return m_tipo->descripcion();
}

CampoCodigo& TfIncBase::CreaTipo(QWidget& panel, const QString& nombreCodigo, const QString& nombreDescripcion)
{
    Q_ASSERT(!m_tipo);
    // The table and the filter go in as callables and are read when needed: m_filtroTipos gets its
    // value in FormShow, so a copy taken here would miss it.
    m_tipo = new CampoCodigo(
        *this, panel, nombreCodigo, nombreDescripcion, u"Buscar tipo incidencia"_s, []() -> MemTable& { return fcdmConsultas->tbConsTipoInc; },
        u"TfManConsTipoInc"_s, [this] { return m_filtroTipos; });
    m_tipo->codigo()->setMaxLength(4);
    m_tipo->setTrasElegir([this](bool lista) { tipoElegido(lista); });
    return *m_tipo;
}

void TfIncBase::EnlazaControles(const ControlesIncidencia& controles)
{
    // The two labels are left out of the assertion because a subclass may have none;
    // aplicaRequisitos tests them before use.
    Q_ASSERT(m_tipo && controles.panel && controles.hora && controles.concertada && controles.obs && controles.motivos);
    m_c = controles;
    m_c.hora->setDisplayFormat(u"HH:mm"_s);
    m_c.motivos->hide();
    // idClicked fires on a click and not on setChecked, so checking a button from code in
    // tipoElegido or aplicaMotivos does not rewrite the remarks through this handler.
    connect(m_motivos, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton* b = m_motivos->button(id)) {
            m_obsMotivo = b->text();
            m_c.obs->setPlainText(m_obsMotivo);
        }
    });
    if (m_entidad.maxObs > 0)
        connect(m_c.obs, &QPlainTextEdit::textChanged, this, [this] {
            // QPlainTextEdit has no length limit of its own, so the excess is cut after each
            // change. With maxObs at 200, a paste that makes 205 characters keeps the first 200.
            // setPlainText raises textChanged again, but the nested call finds exactly 200 and
            // stops. It also sends the cursor to the start, hence the move to the end.
            const QString texto = m_c.obs->toPlainText();
            if (texto.size() > m_entidad.maxObs) {
                m_c.obs->setPlainText(texto.left(m_entidad.maxObs));
                m_c.obs->moveCursor(QTextCursor::End);
            }
        });
    // These are the sizes without reasons, to match the group box hidden above; aplicaMotivos
    // changes them later.
    resize(width(), m_entidad.altoSinMotivos);
    m_c.panel->setFixedHeight(m_entidad.altoPanelSinMotivos);
}

// --- show ---

void TfIncBase::FormShow()
{
    // What the showing of the row needs: the reasons, the type that offers them and the types'
    // filter.
    CargaMotivos(m_entidad.motivos(), *m_c.motivos, *m_motivos);
    // Opening this table here also serves aplicaRequisitos, which reads it again without checking
    // that it is open.
    MemTable& variables = incBaseAbierta(fcdmConsultas->tbConsVarGen);
    m_tipoMotivos = datamodule::generalVariable(variables, m_entidad.variableMotivos).toString();
    MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    // The parameter has to be in place before open(), and is left untouched when the table is
    // already loaded.
    if (!tipos.isActive()) {
        tipos.setParam(u"RV_VERSION"_s, 0);
        tipos.open();
    }
    MemTable& agencias = incBaseAbierta(fcdmConsultas->tbConsAgencias);
    const bool plataforma = agencias.lookup(u"V_COD"_s, {core::Variant(SesionActiva.CodAgencia)}, u"B_PLATAFORMA"_s).toBool();
    // Two cases give the subclass the same flag: a user of type 3, or a session whose agency has
    // B_PLATAFORMA set.
    m_filtroTipos = FiltroTiposSesion(SesionActiva.TipoUsuario == u"3" || plataforma);
    TfEdBase::FormShow();
    for (const char* boton : {"bbtnBorrar", "bbtnCopiar"})
        if (QAction* a = botonBarra(QLatin1String(boton)))
            a->setVisible(false);
    // Runs after the base step, so its result for New and Aceptar is the one in force when the
    // dialog appears.
    CompruebaPermisos();
    CodigoTipo()->setFocus(Qt::OtherFocusReason);
}

// A key value is written only where it differs, so a row that already carries its key is not
// modified.
void TfIncBase::InicializaFormulario(bool habilitaCodigo)
{
    // The record's key into the row, before its values are taken as the initial ones.
    if (MemTable* t = tabla(); t && t->isActive() && incBaseEditando(*t))
        for (const auto& [campo, valor] : ClaveRegistro())
            if (t->hasField(campo) && !(t->value(campo) == valor))
                t->setValue(campo, valor);
    TfEdBase::InicializaFormulario(habilitaCodigo);
    muestraIncidencia();
    const bool insercion = Modo() == TModoDatos::moInsercion;
    CodigoTipo()->setEnabled(insercion);
    // Read-only rather than disabled: the text of an existing incident can still be scrolled and
    // selected, unless aplicaMotivos has disabled the editor because the reasons are shown.
    m_c.obs->setReadOnly(!insercion);
}

void TfIncBase::muestraIncidencia()
{
    const bool insercion = Modo() == TModoDatos::moInsercion;
    const MemTable* t = tabla();
    const bool conFila = t && TablaConFila(*t);
    // A missing table, row or field reads as null, so the code below needs no separate checks.
    const auto valor = [&](const QString& campo) { return conFila && t->hasField(campo) ? t->value(campo) : core::Variant::null(); };
    const QString tipo = valor(u"V_COD_TIPO_INC"_s).toString();
    CodigoTipo()->setText(tipo);
    DescripcionTipo()->setText(valor(u"LV_DES_TIPO_INC"_s).toString());
    // Forgets the caption left by the previous record; otherwise tipoElegido could take this
    // record's remarks for a reason and clear them.
    m_obsMotivo.clear();
    if (insercion) {
        m_c.obs->clear();
        // Seconds are cut off to agree with the HH:mm display: 10:37:45 becomes 10:37.
        const QTime ahora = QTime::currentTime();
        m_c.hora->setTime(QTime(ahora.hour(), ahora.minute()));
        // Proposes nine o'clock the next day, whatever the type; datos() leaves the value out
        // while the editor is disabled.
        m_c.concertada->setDate(QDate::currentDate().addDays(1));
        m_c.concertada->setTime(QTime(9, 0));
    } else {
        m_c.obs->setPlainText(valor(u"T_OBS"_s).toString());
        const core::Variant hora = valor(u"SD_HORA_INC"_s);
        m_c.hora->setTime(hora.isEmpty() ? QTime(0, 0) : hora.toDateTime().toQDateTime().time());
        const core::Variant concertada = valor(u"D_FEC_HORA_CONCERT"_s);
        if (!concertada.isEmpty())
            m_c.concertada->setDateTime(concertada.toDateTime().toQDateTime());
    }
    MuestraFila();
    // Noting the type as applied makes tipoElegido skip the row and the requirements when the code
    // is left unchanged.
    m_tipoAplicado = tipo;
    aplicaRequisitos(tipo);
    // The remarks must be filled in by now, because the disabled layout checks the button whose
    // caption equals them. The test for an empty type keeps an empty variable from matching it.
    aplicaMotivos(!tipo.isEmpty() && tipo == m_tipoMotivos, false);
}

// --- rights ---

void TfIncBase::CompruebaPermisos()
{
    TfEdBase::CompruebaPermisos();
    QAction* nuevo = botonBarra(u"bbtnNuevo"_s);
    // Both start disabled, so the early return for a session without a profile leaves them that
    // way.
    nuevo->setEnabled(false);
    bAcepta()->setEnabled(false);
    if (!TienePerfil())
        return;
    // For example, a user with right LE who is not of type 3 gets neither button on another
    // branch's record.
    const bool puede = DerechoPerfil() == u"LE" && (SesionActiva.TipoUsuario == u"3" || RegistroPropio());
    nuevo->setEnabled(puede);
    bAcepta()->setEnabled(puede && Modo() == TModoDatos::moInsercion);
}

bool TfIncBase::HayCambios()
{
    if (TfEdBase::HayCambios())
        return true;
    // The editors are not bound to the row, so typed text is looked for here. Blanks alone in the
    // type do not count, but any character in the remarks does. The time and the agreed date are
    // ignored because they come already filled in.
    return Modo() == TModoDatos::moInsercion && (!CodigoTipo()->text().trimmed().isEmpty() || !m_c.obs->toPlainText().isEmpty());
}

void TfIncBase::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    setAyudaTeclado(CodigoTipo(), u"[F3] Buscar tipo incidencia"_s + u", "_s + kIncBaseNavega);
    setAyudaTeclado(DescripcionTipo(), kIncBaseNavega);
    setAyudaTeclado(m_c.obs, u"[F12] Aceptar"_s + u", "_s + u"[Esc] Cancelar"_s);
}

// --- the type ---

void TfIncBase::tipoElegido(bool lista)
{
    const QString tipo = CodigoTipo()->text().trimmed();
    // Compared with the type last applied, so repeated calls for the same code neither rewrite the
    // row nor recompute the requirements.
    if (tipo != m_tipoAplicado) {
        // The description follows by the row's lookup.
        if (MemTable* t = tabla(); t && incBaseEditando(*t) && t->hasField(u"V_COD_TIPO_INC"_s))
            t->setValue(u"V_COD_TIPO_INC"_s, tipo.isEmpty() ? core::Variant::null() : core::Variant(tipo));
        m_tipoAplicado = tipo;
        aplicaRequisitos(tipo);
    }
    // Outside a new incident, only a choice made in the list goes on to the reasons.
    if (!lista && Modo() != TModoDatos::moInsercion)
        return;
    const bool conMotivos = !tipo.isEmpty() && tipo == m_tipoMotivos;
    if (conMotivos) {
        // Keeps the reason the remarks already hold, or else takes the first. With captions A and
        // B, remarks "B" select B, while remarks "x" are replaced by "A". With no buttons the
        // remarks stay as they are.
        QAbstractButton* elegido = nullptr;
        for (QAbstractButton* b : m_motivos->buttons())
            if (!elegido && b->text() == m_c.obs->toPlainText())
                elegido = b;
        if (!elegido && !m_motivos->buttons().isEmpty())
            elegido = m_motivos->buttons().first();
        if (elegido) {
            elegido->setChecked(true);
            m_obsMotivo = elegido->text();
            m_c.obs->setPlainText(m_obsMotivo);
        }
    } else if (!m_obsMotivo.isEmpty() && m_c.obs->toPlainText() == m_obsMotivo) {
        // Only a reason's caption goes: remarks typed stay.
        m_c.obs->clear();
        m_obsMotivo.clear();
    }
    aplicaMotivos(conMotivos, true);
}

void TfIncBase::aplicaMotivos(bool conMotivos, bool habilitados)
{
    m_c.motivos->setVisible(conMotivos);
    m_c.motivos->setEnabled(habilitados);
    if (conMotivos && !habilitados) {
        // The reason the remarks hold, or none.
        m_motivos->setExclusive(false);
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for the loop. Remarks that match no caption can then leave every button
        // unchecked.
        for (QAbstractButton* b : m_motivos->buttons())
            b->setChecked(b->text() == m_c.obs->toPlainText());
        m_motivos->setExclusive(true);
    }
    resize(width(), conMotivos ? m_entidad.altoConMotivos : m_entidad.altoSinMotivos);
    m_c.panel->setFixedHeight(conMotivos ? m_entidad.altoPanelConMotivos : m_entidad.altoPanelSinMotivos);
    // While the reasons are shown the remarks come from the buttons, so typing is blocked. This is
    // independent of the read-only state set in InicializaFormulario.
    m_c.obs->setEnabled(!conMotivos);
}

void TfIncBase::aplicaRequisitos(const QString& tipo)
{
    const MemTable& tipos = fcdmConsultas->tbConsTipoInc;
    // No type, or a closed table of types, counts as no time required: the editor is disabled and
    // datos() sends null.
    const bool hora = !tipo.isEmpty() && tipos.isActive() && tipos.lookup(u"V_COD"_s, {core::Variant(tipo)}, u"B_REQ_HORA"_s).toBool();
    if (m_c.lbHora)
        m_c.lbHora->setEnabled(hora);
    m_c.hora->setEnabled(hora);
    // Just one type takes an agreed date, the one named by the general variable. The empty type is
    // ruled out first, as an unset variable would equal it.
    const bool concertada =
        !tipo.isEmpty() && tipo == datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"IncConcertada"_s).toString();
    if (m_c.lbConcertada)
        m_c.lbConcertada->setEnabled(concertada);
    m_c.concertada->setEnabled(concertada);
    // Comes last so that a subclass can change the enabled states set above, which datos() later
    // reads to decide what is sent.
    AplicaRequisitosTipo(tipo);
}

void TfIncBase::AplicaRequisitosTipo(const QString& tipo)
{
    Q_UNUSED(tipo);
}

// --- saving ---

DatosIncidencia TfIncBase::datos() const
{
    DatosIncidencia d;
    d.tipo = CodigoTipo()->text().trimmed();
    d.obs = m_c.obs->toPlainText();
    // Line breaks become spaces and the ends are trimmed: "a", "b" and a final empty line give "a
    // b".
    if (m_entidad.obsEnUnaLinea)
        d.obs = d.obs.split(u'\n').join(u' ').trimmed();
    // A time that the type does not ask for goes as null, an agreed date it does not allow as zero.
    const QTime hora = m_c.hora->time();
    // The time travels on a fixed base day, so just its hour and minute matter; muestraIncidencia
    // likewise takes only the time part back.
    d.hora = m_c.hora->isEnabled()
                 ? core::Variant(core::DateTime::fromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(hora.hour(), hora.minute()))))
                 : core::Variant::null();
    // The editor's display format decides the precision: if it shows any time section the time is
    // sent too, otherwise the date alone, without the nine o'clock proposed earlier.
    if (m_c.concertada->isEnabled())
        d.concertada = m_c.concertada->displayedSections() & QDateTimeEdit::TimeSections_Mask
                           ? core::DateTime::fromQDateTime(m_c.concertada->dateTime())
                           : core::DateTime::fromDate(m_c.concertada->date());
    return d;
}

QString TfIncBase::TextoErrorResolucion(int codigo) const
{
    // A subclass whose call can answer with a codErrorRes other than 0 supplies the text, since
    // aplicaRespuesta displays whatever this returns.
    Q_UNUSED(codigo);
    return {};
}

bool TfIncBase::TrasRespuesta(const RespuestaIncidencia& respuesta)
{
    Q_UNUSED(respuesta);
    return true;
}

bool TfIncBase::GrabaRegistro()
{
    // Nothing to send counts as success, so CierreAceptado lets a dialog that only shows an
    // incident close.
    if (Modo() != TModoDatos::moInsercion)
        return true;
    // Taken once: the same values are sent and later written into the row, so the table shows what
    // the server received.
    const DatosIncidencia d = datos();
    RespuestaIncidencia r;
    try {
        // The incident has no key before the server gives it one: the call leaves at most once.
        const TfClientDataModule::SinReenvio sinReenvio(*fClientDataModule);
        // The guard above lasts until the try block ends, so it covers this call and the sending,
        // and is released before the handler runs.
        fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
        r = EnviaIncidencia(d);
    } catch (const std::exception& e) {
        // Nothing was written locally: the row being typed stays as it was.
        if (!TfClientDataModule::PeticionPudoLlegar(e))
            throw;
        // Reached only if the request may have arrived; other errors were rethrown to the caller.
        // The mode is still insertion, and false keeps the dialog open.
        TrasFalloEnvio();
        MuestraMensaje(rsgError,
                       u"Se ha perdido la conexión con el servidor después de enviarle la incidencia: no se sabe si se ha grabado.\n"
                       "Refresque las incidencias antes de volver a grabarla; los datos tecleados se conservan."_s,
                       MB_ICONWARNING, MB_OK);
        return false;
    }
    // A refusal by the subclass returns before any table, mode or message is touched.
    if (!TrasRespuesta(r))
        return false;
    return aplicaRespuesta(r, d);
}

bool TfIncBase::aplicaRespuesta(const RespuestaIncidencia& r, const DatosIncidencia& d)
{
    // Code 7: stored without its automatic action.
    const bool grabada = (r.codError == 0 || r.codError == 7) && r.codErrorRes == 0;
    if (grabada && tabla() && tabla()->isActive()) {
        MemTable& inc = *tabla();
        // The server holds the incident: it enters the table without logging, the row typed dropped.
        if (incBaseEditando(inc))
            inc.cancel();
        QList<std::pair<QString, core::Variant>> valores = ClaveRegistro();
        // Joins what was sent, what the server answered and the session's user. An incident
        // resolved on creation closes at its own creation time. incBaseFila later drops the fields
        // this table lacks.
        valores += {
            {u"I_ID"_s, r.id},
            {u"V_COD_TIPO_INC"_s, d.tipo},
            {u"LV_DES_TIPO_INC"_s, DescripcionTipo()->text()},
            {u"T_OBS"_s, d.obs},
            {u"SD_HORA_INC"_s, d.hora},
            {u"D_FEC_HORA_CONCERT"_s, incBaseFecha(d.concertada)},
            {u"D_FEC_HORA_ALTA"_s, r.alta},
            {u"B_RESUELTA"_s, r.resuelta},
            {u"V_COD_USU_RES"_s, r.resuelta ? core::Variant(SesionActiva.CodUsuario) : core::Variant::null()},
            {u"D_FEC_HORA_CIERRE"_s, r.resuelta ? r.alta : core::Variant::null()},
            {u"V_COD_USU_ALTA"_s, SesionActiva.CodUsuario},
            {u"CI_TIPO_ALTA"_s, 3},
        };
        valores += CamposPropios();
        // The previous setting is remembered and put back, instead of assuming that logging was
        // on.
        const bool registra = inc.logChanges();
        inc.setLogChanges(false);
        inc.insertRows({incBaseFila(inc, valores)}, false);
        inc.setLogChanges(registra);
        // The open incidents the server resolved with this one, and their unread actions.
        MemTable& sinResolver = m_entidad.sinResolver();
        if (m_resIncAbiertas && sinResolver.isActive()) {
            const int columna = sinResolver.fieldIndex(u"I_ID"_s);
            for (int i = 0; i < sinResolver.recordCount(); ++i) {
                const core::Variant abierta = sinResolver.valueAt(i, columna);
                // Skips incidents absent from this table or already resolved in it. A successful
                // locate also makes that row the current one, which the test and the write below
                // rely on.
                if (!inc.locate(u"I_ID"_s, abierta) || inc.value(u"B_RESUELTA"_s).toBool())
                    continue;
                EscribeSinRegistrar(inc, {u"B_RESUELTA"_s, u"V_COD_USU_RES"_s, u"D_FEC_HORA_CIERRE"_s},
                                    {core::Variant(true), core::Variant(SesionActiva.CodUsuario), r.cierreAbiertas});
                if (m_actuaciones)
                    MarcaActuacionesLeidas(*m_actuaciones, SesionActiva.CodUsuario, r.cierreAbiertas,
                                           m_entidad.leidasDeCadaIncidencia ? m_entidad.campoIncidenciaActu : QString(), abierta);
            }
        }
        if (inc.hasChanges())
            inc.clearChanges();
        // The loop above moves the current row, so the new incident is selected again.
        inc.locate(u"I_ID"_s, r.id);
    }
    // Code 7 is left out because the incident then has no automatic action; an empty idActu
    // likewise means there is none to add.
    if (grabada && r.codError == 0 && m_actuaciones && !r.idActu.isEmpty())
        anadeActuacion(r, d);
    if (grabada) {
        // The row holds the server's number and is never sent again: with code 7 the dialog stays
        // open showing it, Aceptar disabled.
        setModo(TModoDatos::moConsulta);
        bAcepta()->setEnabled(false);
        CodigoTipo()->setEnabled(false);
        m_c.obs->setReadOnly(true);
    }
    bool resultado = true;
    // The two codes are tested separately: an answer carrying both shows two messages, and either
    // one keeps the dialog open.
    if (r.codError != 0) {
        resultado = false;
        MuestraMensaje(u"Información"_s, TextoError(r.codError), MB_ICONINFORMATION, MB_OK);
    }
    if (r.codErrorRes != 0) {
        resultado = false;
        MuestraMensaje(u"Información"_s, TextoErrorResolucion(r.codErrorRes), MB_ICONINFORMATION, MB_OK);
    }
    return resultado;
}

void TfIncBase::anadeActuacion(const RespuestaIncidencia& r, const DatosIncidencia& d)
{
    MemTable& acts = *m_actuaciones;
    const QList<std::pair<QString, core::Variant>> clave = ClaveRegistro();
    // An actions table not yet open is loaded for this record, with its key set as parameters
    // before open().
    if (!acts.isActive()) {
        for (const auto& [campo, valor] : clave)
            acts.setParam(campo, valor);
        acts.open();
    }
    QList<std::pair<QString, core::Variant>> valores = clave;
    // Two numbers are involved: I_ID is the action's own, while the field named by the entity
    // points to its incident.
    valores += {
        {m_entidad.campoIncidenciaActu, r.id},
        {u"I_ID"_s, r.idActu},
        {u"D_FEC_HORA_ALTA"_s, r.alta},
        {u"V_COD_TIPO_ACTU"_s, r.codTipoActu},
        {u"V_DES_TIPO_ACTU"_s, r.desTipoActu},
        {u"D_FEC_HORA_CONCERTADA"_s, incBaseFecha(d.concertada)},
        {u"V_COD_AGE"_s, r.codAgeAct},
        {u"B_LEIDA"_s, core::Variant(false)},
    };
    // Splits the row into parallel lists, a name and its value at the same index, as
    // AnadeSinRegistrar takes them.
    QStringList campos;
    QList<core::Variant> suyos;
    for (const auto& [campo, valor] : incBaseFila(acts, valores)) {
        campos.append(campo);
        suyos.append(valor);
    }
    AnadeSinRegistrar(acts, campos, suyos);
    if (acts.hasChanges())
        acts.clearChanges();
}
