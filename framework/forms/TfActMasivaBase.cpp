/*
 * Builds a dialog that asks for one action type, remarks and perhaps an agreed date, then passes
 * them with the XML list to the entity's graba function in a single call. The table behind the
 * data source is only an edit buffer: FormShow puts a row of it in edit, the bound controls fill
 * it and the destructor closes it. Typing a code and picking one from the list both end in
 * AplicaTipoActuacion, which decides whether a date may be given. GrabaRegistro replaces the base
 * version, so GrabaTabla is not called here.
 */
#include "framework/forms/TfActMasivaBase.h"

#include "data/LookupOperations.h"
#include "data/QueryFragment.h"
#include "data/TfcdmConsultas.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "framework/forms/FormulariosLista.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using dataset::MemTable;
using namespace Qt::Literals::StringLiterals;

namespace {

// Source and target fields in parallel: V_COD goes with V_COD_TIPO_ACTU and V_DES with
// V_DES_TIPO_ACTU. Both lists must keep the same length and order.
const QStringList kCamposTipo = {u"V_COD"_s, u"V_DES"_s};
const QStringList kCamposActuacion = {u"V_COD_TIPO_ACTU"_s, u"V_DES_TIPO_ACTU"_s};
const QString kTeclasDatos = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

} // namespace

TfActMasivaBase::TfActMasivaBase(EntidadActMasiva entidad, QWidget* parent) : TfEdBase(parent), m_entidad(std::move(entidad))
{
    setObjectName(m_entidad.nombreObjeto);
    setWindowTitle(m_entidad.titulo);
    pnCodigo()->setVisible(false);
    auto* layout = new QGridLayout(pnDatos());
    const auto fila = [this, layout](const QString& titulo, QWidget* control) {
        // An empty QGridLayout already reports one row, so the first control lands in row 1, the
        // second in row 2, and row 0 stays empty.
        const int n = layout->rowCount();
        auto* etiqueta = new QLabel(titulo, pnDatos());
        etiqueta->setBuddy(control);
        layout->addWidget(etiqueta, n, 0);
        layout->addWidget(control, n, 1);
        return etiqueta;
    };
    bebdCodTipoActu = new widgets::ButtonEdit(pnDatos());
    bebdCodTipoActu->setObjectName(u"bebdCodTipoActu"_s);
    bebdCodTipoActu->addButton(QIcon(), u"Buscar tipo actuación"_s);
    fila(u"Tipo actuación"_s, bebdCodTipoActu);
    cdbeDesTipoActu = new widgets::TextEdit(pnDatos());
    cdbeDesTipoActu->setObjectName(u"cdbeDesTipoActu"_s);
    cdbeDesTipoActu->setReadOnly(true);
    fila(u"Descripción"_s, cdbeDesTipoActu);
    mdbObs = new widgets::Memo(pnDatos());
    mdbObs->setObjectName(u"mdbObs"_s);
    fila(u"Observaciones"_s, mdbObs);
    cdbdeFecHoraConcertada = new widgets::DateEdit(pnDatos());
    cdbdeFecHoraConcertada->setObjectName(u"cdbdeFecHoraConcertada"_s);
    // Date and label start disabled; AplicaTipoActuacion enables them once a type that needs a
    // date is chosen.
    cdbdeFecHoraConcertada->setEnabled(false);
    lbFecHoraConcertada = fila(u"Fecha concertada"_s, cdbdeFecHoraConcertada);
    lbFecHoraConcertada->setObjectName(u"lbFecHoraConcertada"_s);
    lbFecHoraConcertada->setEnabled(false);

    dsDADataSource()->bind(bebdCodTipoActu, u"V_COD_TIPO_ACTU"_s);
    dsDADataSource()->bind(cdbeDesTipoActu, u"V_DES_TIPO_ACTU"_s);
    dsDADataSource()->bind(mdbObs, u"T_OBS"_s);
    dsDADataSource()->bind(cdbdeFecHoraConcertada, u"D_FEC_HORA_CONCERTADA"_s);
    connect(bebdCodTipoActu, &widgets::ButtonEdit::exited, this, [this] { EjecutaComando([this] { bebdCodTipoActuExit(); }); });
    connect(bebdCodTipoActu, &widgets::ButtonEdit::buttonClicked, this,
            [this] { EjecutaComando([this] { bebdCodTipoActuPropertiesButtonClick(); }); });
    // Remembers the code as it stands when the field gains focus. bebdCodTipoActuExit compares
    // against it to tell whether the user changed anything.
    m_focoConexion = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == bebdCodTipoActu)
            setStrContenido(bebdCodTipoActu->text());
    });
}

TfActMasivaBase::~TfActMasivaBase()
{
    // First: deleting the controls moves the focus, and the handler uses the members.
    disconnect(m_focoConexion);
    if (MemTable* t = tabla(); t && t->isActive())
        t->close();
}

QString TfActMasivaBase::FiltroTipos() const
{
    // With aplicable "X", types marked "A" or "X" pass and one marked "Y" does not. The typed code
    // and the selection list both use this filter, so they admit the same types.
    return u"V_DATOS_REQ_ENV in ('N','F') and B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = "_s
           + querytext::quoted(m_entidad.aplicable) + u") and B_SEL_MANUAL = 'True' "_s;
}

// --- show step ---

void TfActMasivaBase::FormShow()
{
    if (MemTable* t = tabla()) {
        if (!t->isActive())
            t->open();
        // A row left in the buffer is edited again; an empty table gets a new one. Either way the
        // bound controls have a record to write to before the base show step runs.
        if (t->recordCount() > 0)
            t->edit();
        else
            t->append();
    }
    TfEdBase::FormShow();
}

void TfActMasivaBase::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    if (bebdCodTipoActu->isVisible() && bebdCodTipoActu->isEnabled())
        bebdCodTipoActu->setFocus(Qt::OtherFocusReason);
}

// --- commands ---

void TfActMasivaBase::bebdCodTipoActuExit()
{
    // Leaving the field with its text unchanged skips the lookup, and so also keeps a date already
    // entered.
    if (bebdCodTipoActu->text() == strContenido())
        return;
    ValidaCodigoCampos(fcdmConsultas->tbConsTipoActu, tabla(), {bebdCodTipoActu->text()}, u"V_COD"_s, FiltroTipos(), true,
                       kCamposTipo, kCamposActuacion);
    AplicaTipoActuacion();
}

void TfActMasivaBase::bebdCodTipoActuPropertiesButtonClick()
{
    // After a pick the stored text is brought up to date, so that leaving the field does not
    // validate the same code again. AplicaTipoActuacion runs even when nothing was picked and then
    // works from the code already in the buffer.
    if (SeleccionaRegistroCampos(FabricaFormularioLista(u"TfManConsTipoActu"_s), tabla(), kCamposTipo, kCamposActuacion, NomMenu(),
                                 CaptionMenu(), QString(), FiltroTipos(), true))
        setStrContenido(bebdCodTipoActu->text());
    AplicaTipoActuacion();
}

void TfActMasivaBase::AplicaTipoActuacion()
{
    MemTable& tipos = fcdmConsultas->tbConsTipoActu;
    MemTable* t = tabla();
    const QString codigo = t->value(u"V_COD_TIPO_ACTU"_s).toString();
    // The type's row, when the code names one.
    const bool hay = !codigo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(codigo));
    // The value comes from the row that locate has just moved to. An empty code, a closed types
    // table or an unknown code leaves hay false, and with it both flags.
    m_diaSiguiente = hay && tipos.value(u"B_REQ_FECHA_DIA_SIGUIENTE"_s).toBool();
    // A date is asked for only when the type has "F" and does not impose the next day. "F" without
    // the flag enables the field; "F" with the flag disables it, and m_diaSiguiente is sent
    // instead.
    const bool fecha = hay && !m_diaSiguiente && tipos.value(u"V_DATOS_REQ_ENV"_s).toString() == u"F";
    // Clears a date typed for the previous type, which would otherwise be sent along with a type
    // that takes none.
    if (!fecha)
        t->setValue(u"D_FEC_HORA_CONCERTADA"_s, core::Variant::null());
    lbFecHoraConcertada->setEnabled(fecha);
    cdbdeFecHoraConcertada->setEnabled(fecha);
    if (cdbeDesTipoActu->isVisible() && cdbeDesTipoActu->isEnabled())
        cdbeDesTipoActu->setFocus(Qt::OtherFocusReason);
}

bool TfActMasivaBase::GrabaRegistro()
{
    // Answering No also returns true, the same result as after recording; at that point neither
    // the buffer nor the server call has been touched.
    if (MuestraMensaje(rsgConfirmacion, m_entidad.pregunta + QString::number(m_numeroRegistros), MB_ICONQUESTION, MB_YESNO) != IDYES)
        return true;
    MemTable* t = tabla();
    QString obs = mdbObs->toPlainText();
    // The remarks go out as a single line: each line break becomes a space, so "a", break, "b" is
    // sent as "a b".
    obs.replace(u'\n', u' ').replace(u'\r', u' ');
    t->setValue(u"T_OBS"_s, obs);
    const std::optional<core::DateTime> fecha = cdbdeFecHoraConcertada->date();
    int noAfectados = 0;
    int afectados = 0;
    // The two counters are filled by reference, the unaffected first. The text below takes them
    // the other way round: with 7 affected and 3 not, %1 becomes 7 and %2 becomes 3.
    m_entidad.graba(m_xml, bebdCodTipoActu->text(), cdbeDesTipoActu->text(), obs, fecha.value_or(core::DateTime()), m_diaSiguiente,
                    noAfectados, afectados);
    MuestraMensaje(rsgInformacion, m_entidad.afectados.arg(afectados).arg(noAfectados), MB_ICONINFORMATION, MB_OK);
    return true;
}

void TfActMasivaBase::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    // The common text goes to each widget of the panel first; the calls further down then give the
    // code field and the remarks their own, so the loop has to come before them.
    for (QWidget* w : pnDatos()->findChildren<QWidget*>())
        setAyudaTeclado(w, kTeclasDatos);
    setAyudaTeclado(bAcepta(), u"[Intro] Aceptar, [Esc] Cancelar"_s);
    setAyudaTeclado(bCancela(), u"[Intro, Esc] Cancelar, [F12] Aceptar"_s);
    setAyudaTeclado(bebdCodTipoActu, u"[F3] Buscar tipo actuación, "_s + kTeclasDatos);
    setAyudaTeclado(mdbObs, u"[Espacio] Marcar/Desmarcar, "_s + kTeclasDatos);
}
