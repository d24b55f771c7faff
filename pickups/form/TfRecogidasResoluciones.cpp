/*
 * Shows one resolution of a request and stores a new one through a database procedure. FormShow
 * fills the widgets and opens them for an insertion only, so a stored resolution can be read but
 * not changed. On accept, graba checks the type with tipoResolucion, calls the procedure and
 * copies its output into two rows: the resolution and the request it belongs to. The three tables
 * are set by the caller and must be in place before the dialog is shown.
 */
#include "pickups/form/TfRecogidasResoluciones.h"

#include "data/EjecutaServidor.h"
#include "data/TableOperations.h"
#include "data/TfcdmConsultas.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/CampoCodigo.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/DataParameterArray.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QFormLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Tells whether the table is set, open and not empty, the condition for reading its current row.
bool resolucionesConFila(const MemTable* t)
{
    return t && t->isActive() && !t->isEmpty();
}

// Opens the lookup on first use and leaves it open for later calls. fcdmConsultas is not tested
// here, so the caller must know that it exists, as tipoResolucion does.
MemTable& tiposResolucion()
{
    MemTable& t = fcdmConsultas->tbConsTipoResoluciones;
    if (!t.isActive())
        t.open();
    return t;
}

} // namespace

TfRecogidasResoluciones::TfRecogidasResoluciones(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRecogidasResoluciones"_s);
    setWindowTitle(u"Resolución de intervención"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    pnDatosResolucion = new QWidget(contenido);
    pnDatosResolucion->setObjectName(u"pnDatosResolucion"_s);
    auto* filas = new QFormLayout(pnDatosResolucion);
    memResolucion = new QPlainTextEdit(pnDatosResolucion);
    memResolucion->setObjectName(u"memResolucion"_s);
    filas->addRow(u"Resolución"_s, memResolucion);
    // The resolution types of interventions.
    m_tipo = new CampoCodigo(*this, *pnDatosResolucion, u"cdbeCodTipoResol"_s, u"cdbeDesTipoResol"_s, u"Buscar tipo resolución"_s,
                             &tiposResolucion, u"TfManConsTipoResoluciones"_s,
                             []() -> QString { return u"V_APLICABLE = "_s + u"'T'"_s + u" or V_APLICABLE = "_s + u"'I'"_s; });
    cdbeCodTipoResol = m_tipo->codigo();
    cdbeCodTipoResol->setMaxLength(3);
    cdbeDesTipoResol = m_tipo->descripcion();
    filas->addRow(u"Tipo resolución"_s, m_tipo->fila());
    columna->addWidget(pnDatosResolucion);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    // Accepting has to go through bAceptaClick, since a direct accept() would close the dialog
    // without saving.
    disconnect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
    setContenido(contenido);
}

void TfRecogidasResoluciones::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(memResolucion, navega);
    setAyudaTeclado(cdbeDesTipoResol, navega);
    setAyudaTeclado(cdbeCodTipoResol, u"[F3] Buscar tipo resolución, "_s + navega);
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text());
}

// Walks the rows without setting a filter, so the shared lookup is left as other users expect it.
// A code that exists with another V_APLICABLE, say "R", gives the same empty result as an unknown
// one.
std::optional<QString> TfRecogidasResoluciones::tipoResolucion(const QString& codigo) const
{
    if (codigo.isEmpty() || !fcdmConsultas)
        return std::nullopt;
    MemTable& t = tiposResolucion();
    const int cod = t.fieldIndex(u"V_COD"_s);
    const int apl = t.fieldIndex(u"V_APLICABLE"_s);
    for (int i = 0; i < t.recordCount(); ++i) {
        const QString aplicable = t.valueAt(i, apl).toString();
        if (t.valueAt(i, cod).toString() == codigo && (aplicable == u"T" || aplicable == u"I"))
            return t.valueAt(i, t.fieldIndex(u"V_DES"_s)).toString();
    }
    return std::nullopt;
}

void TfRecogidasResoluciones::FormShow()
{
    TfFormBase::FormShow();
    // A new resolution has no stored values, so the widgets are filled for an existing one only.
    if (resolucionesConFila(m_resoluciones) && m_modo != TModoDatos::moInsercion) {
        memResolucion->setPlainText(m_resoluciones->value(u"V_RESOLUCION"_s).toString());
        cdbeCodTipoResol->setText(m_resoluciones->value(u"V_COD_TIPO_RESOL"_s).toString());
        cdbeDesTipoResol->setText(m_resoluciones->value(u"V_DES_TIPO_RESOL"_s).toString());
    }
    // Without a request row the state is empty, matches none of the states below and keeps the
    // dialog closed to writing.
    const QString estado = resolucionesConFila(m_intervenciones) ? m_intervenciones->value(u"V_ESTADO"_s).toString() : QString();
    const bool cargoPropio =
        resolucionesConFila(m_recogidas) && m_recogidas->value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia;
    const bool escritura = DerechoPerfil() == u"LE" && SesionActiva.TipoLogin == LoginKind::Branch;
    // All conditions must hold. For an insertion with write rights, a manager of another branch
    // may write in state "P", but in state "A" not even the charge branch may.
    const bool datos = escritura && m_modo == TModoDatos::moInsercion && (estado == u"L" || estado == u"P" || estado == u"S")
                       && (cargoPropio || SesionActiva.GestSolicitudAC);
    pnDatosResolucion->setEnabled(datos);
    bAcepta->setEnabled(datos);
    memResolucion->setFocus();
}

void TfRecogidasResoluciones::bAceptaClick()
{
    // A false from graba leaves the dialog open with the text still in it.
    if (!bAcepta->isEnabled() || !graba())
        return;
    accept();
}

bool TfRecogidasResoluciones::graba()
{
    // Both tables must be set: the request's current row gives the key under which the resolution
    // is stored.
    MemTable& r = *m_resoluciones;
    MemTable& i = *m_intervenciones;
    const QString texto = memResolucion->toPlainText();
    const QString codigo = cdbeCodTipoResol->text().trimmed();
    const std::optional<QString> descripcion = tipoResolucion(codigo);
    // A text requires a valid type. An empty text passes with any code: a known one is stored,
    // while an unknown one such as "999" is dropped and the resolution saved without type.
    if (!texto.isEmpty() && !descripcion) {
        MuestraMensaje(rsgError, u"El tipo de resolución no existe"_s, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    // Remembered before cancel() ends the insert state; it decides the id sent and how the row is
    // written back.
    const bool insercion = r.state() == MemTable::State::Insert;
    const core::Variant codRec = i.value(u"V_COD_REC"_s);
    const core::Variant idInterv = i.value(u"I_ID"_s);
    remoting::DataParameterArray entrada;
    AnadeParametro(entrada, u"vCodRec"_s, codRec);
    AnadeParametro(entrada, u"iIdRecInterv"_s, idInterv);
    // 0 stands for a new resolution; its real id comes back in iIDOut.
    AnadeParametro(entrada, u"iId"_s, insercion ? core::Variant(0) : r.value(u"I_ID"_s));
    AnadeParametro(entrada, u"vResolucion"_s, texto);
    AnadeParametro(entrada, u"vCodUsuGraba"_s, SesionActiva.CodUsuario);
    // Without a type the procedure gets an empty string, whereas the local row further down gets a
    // null.
    AnadeParametro(entrada, u"vCodTipoResol"_s, descripcion ? core::Variant(codigo) : core::Variant(QString()));
    // No table is changed before this call, so an exception from it leaves both rows untouched.
    const remoting::DataParameterArray salida = EjecutaProcedimiento(u"PA_GRABA_INTERV_RESOLUCION_RECOGIDA"_s, std::move(entrada));
    const auto v = [&salida](QStringView nombre) { return ValorParametro(salida, nombre); };
    // The pending edit is given up first, so that the row ends up with the values of the answer
    // and without an entry in the change log.
    if (r.state() == MemTable::State::Insert || r.state() == MemTable::State::Edit)
        r.cancel();
    // Matched by position with valores, so the order of both lists must stay the same.
    const QStringList campos{u"V_COD_REC"_s,       u"I_ID_REC_INTERV"_s, u"I_ID"_s,           u"V_RESOLUCION"_s, u"V_COD_TIPO_RESOL"_s,
                             u"V_COD_USU_ALTA"_s,  u"V_NOM_USU_ALTA"_s,  u"D_FEC_HORA_ALTA"_s, u"V_DES_TIPO_RESOL"_s};
    const QList<core::Variant> valores{codRec,
                                       idInterv,
                                       v(u"iIDOut"),
                                       texto,
                                       descripcion ? core::Variant(codigo) : core::Variant::null(),
                                       v(u"vCodUsuAltaOut"),
                                       v(u"vNomUsuAltaOut"),
                                       v(u"dFecHoraAltaOut"),
                                       v(u"vDesTipoResolOut")};
    if (insercion)
        AnadeSinRegistrar(r, campos, valores);
    else
        EscribeSinRegistrar(r, campos, valores);
    // Saving a resolution can also move the request on, so its state, manager and pending data are
    // refreshed from the same answer; otherwise the caller's table would keep showing the old
    // state.
    EscribeSinRegistrar(i,
                        {u"V_ESTADO"_s, u"D_FEC_HORA_PENDIENTE"_s, u"V_COD_USU_GESTOR"_s, u"V_NOM_USU_GESTOR"_s, u"V_COD_USU_PENDIENTE"_s,
                         u"V_NOM_USU_PENDIENTE"_s},
                        {v(u"vEstadoOut"), v(u"dFecHoraPendienteOut"), v(u"vCodUsuGestorOut"), v(u"vNomUsuGestorOut"),
                         v(u"vCodUsuPendienteOut"), v(u"vNomUsuPendienteOut")});
    return true;
}
