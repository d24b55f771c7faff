/*
 * Shows one request of a pickup, lets it be changed as far as the rights allow, and saves it
 * through the maintenance service. FormShow rebuilds the reason buttons and the step checklist
 * from a lookup, copies the current row into the widgets and works out what is enabled. While the
 * user edits, tipoCambiado records the steps that lose their mark. Accepting runs graba, which
 * sends the whole request and then copies the answer into the tables the caller handed over. Rows
 * of the checklist and entries of m_codigos share one index, so both must be filled in the same
 * order.
 */
#include "pickups/form/TfRecogidasIntervenciones.h"

#include "data/AppComCanales.h"
#include "data/DataModuleHandlers.h"
#include "data/TableOperations.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmConsultas.h"
#include "base/appStrs.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/dataset/MemTable.h"
#include "platform/remoting/StringArray.h"
#include "service/IMantenimientosService.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// The lookup's rows of one kind for pickups, in table order: code and description.
QList<std::pair<QString, QString>> intervencionesTipos(const QString& tipo)
{
    QList<std::pair<QString, QString>> out;
    // Without the lookup module the list stays empty, and so does the checklist; graba then
    // refuses to save because no step can be marked.
    if (!fcdmConsultas)
        return out;
    MemTable& t = fcdmConsultas->tbConsTipoMotivosGestionesAC;
    t.close();
    t.open();
    // For "M" this reads V_TIPO = 'M' and (V_APLICABLE = 'R' or V_APLICABLE = 'A'). Without the
    // parentheses, rows of another kind with 'A' would pass too.
    const QString filtro = u"V_TIPO = '%1' and (V_APLICABLE = 'R' or V_APLICABLE = 'A')"_s.arg(tipo);
    t.setFilter(filtro);
    t.setFiltered(true);
    const int cod = t.fieldIndex(u"V_COD"_s);
    const int des = t.fieldIndex(u"V_DES"_s);
    for (int i = 0; i < t.recordCount(); ++i)
        out.append({t.valueAt(i, cod).toString(), t.valueAt(i, des).toString()});
    // The table is shared through fcdmConsultas, so the filter comes off again; left on, the next
    // reader would see the rows of one kind alone.
    t.setFiltered(false);
    t.setFilter(QString());
    return out;
}

// Tells whether a current row can be read; the pointer is tested first, so a table that was not
// set simply counts as having none.
bool intervencionesConFila(const MemTable* t)
{
    return t && t->isActive() && !t->isEmpty();
}

} // namespace

TfRecogidasIntervenciones::TfRecogidasIntervenciones(QWidget* parent) : TfFormBase(parent)
{
    setObjectName(u"fRecogidasIntervenciones"_s);
    setWindowTitle(u"Solicitud de intervención"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* contenido = new QWidget(this);
    auto* columna = new QVBoxLayout(contenido);
    rgMotivo = new QGroupBox(u" Motivo de la incidencia "_s, contenido);
    rgMotivo->setObjectName(u"rgMotivo"_s);
    // The grid starts empty and belongs to the group box; FormShow gets it back through layout()
    // and places the buttons in it.
    new QGridLayout(rgMotivo);
    // A button group is exclusive by default, so graba finds at most one checked reason.
    motivos = new QButtonGroup(this);
    columna->addWidget(rgMotivo);
    lbMotivoModificado = new QLabel(contenido);
    lbMotivoModificado->setObjectName(u"lbMotivoModificado"_s);
    lbMotivoModificado->setVisible(false);
    columna->addWidget(lbMotivoModificado);

    pnDatosIntervencion = new QGroupBox(contenido);
    pnDatosIntervencion->setObjectName(u"pnDatosIntervencion"_s);
    auto* datos = new QVBoxLayout(pnDatosIntervencion);
    datos->addWidget(new QLabel(u"Observaciones"_s, pnDatosIntervencion));
    memObs = new QPlainTextEdit(pnDatosIntervencion);
    memObs->setObjectName(u"memObs"_s);
    datos->addWidget(memObs);
    auto* gestiones = new QGroupBox(u" Gestiones previas "_s, pnDatosIntervencion);
    gestiones->setObjectName(u"gbGestiones"_s);
    auto* capaGestiones = new QVBoxLayout(gestiones);
    clbGestiones = new QListWidget(gestiones);
    clbGestiones->setObjectName(u"clbGestiones"_s);
    capaGestiones->addWidget(clbGestiones);
    memGestionesOtras = new QPlainTextEdit(gestiones);
    memGestionesOtras->setObjectName(u"memGestionesOtras"_s);
    memGestionesOtras->setEnabled(false);
    capaGestiones->addWidget(memGestionesOtras);
    datos->addWidget(gestiones);
    columna->addWidget(pnDatosIntervencion);
    AnadeBotonesAceptarCancelar(contenido, *columna, bAcepta, bCancela);
    // The button must not close the dialog by itself: bAceptaClick calls accept() once graba has
    // succeeded, and a refused save keeps the dialog open.
    disconnect(bAcepta, &QPushButton::clicked, this, &QDialog::accept);
    connect(bAcepta, &QPushButton::clicked, this, [this] { EjecutaComando([this] { bAceptaClick(); }); });
    // The signal also fires for check marks set by code, which is why tipoCambiado tests
    // m_llenando.
    connect(clbGestiones, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { tipoCambiado(clbGestiones->row(item)); });
    setContenido(contenido);
}

QString TfRecogidasIntervenciones::TextoMotivoModificado(const core::Variant& fecha, const QString& original, const QString& usuario)
{
    const QString cuando = fecha.isEmpty() ? QString() : fecha.toDateTime().toQDateTime().toString(u"dd/MM/yy hh:mm"_s);
    // One arg call fills the three places together, so a "%1" inside the reason's own text is not
    // replaced in turn.
    return u"El día %1 fue modificado el motivo original \"%2\" por el usuario \"%3\""_s.arg(cuando, original, usuario);
}

void TfRecogidasIntervenciones::CargaAyudasTeclado()
{
    TfFormBase::CargaAyudasTeclado();
    const QString navega = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    for (QWidget* w : std::initializer_list<QWidget*>{memObs, memGestionesOtras})
        setAyudaTeclado(w, navega);
    setAyudaTeclado(clbGestiones, rsTeclasMarcar.text() + u", "_s + navega);
    setAyudaTeclado(bAcepta, rsTeclaIntroAceptar.text());
    setAyudaTeclado(bCancela, rsTeclaIntroEscCancelar.text());
}

// True when the pickup's charge branch is the branch of the session; without a pickup row it is
// false, which leaves the manager switch as the other way to gain rights.
bool TfRecogidasIntervenciones::cargoPropio() const
{
    return intervencionesConFila(m_recogidas) && m_recogidas->value(u"V_COD_AGE_CARGO"_s).toString() == SesionActiva.CodAgencia;
}

void TfRecogidasIntervenciones::FormShow()
{
    TfFormBase::FormShow();
    // Stays true until the widgets are filled, so that marks loaded from the table are not taken
    // for changes made by the user.
    m_llenando = true;
    auto* rejilla = static_cast<QGridLayout*>(rgMotivo->layout());
    // The buttons of an earlier showing go first. buttons() returns its list by value, so taking
    // buttons out of the group does not disturb the loop, and deleting one also removes it from
    // the grid.
    for (QAbstractButton* b : motivos->buttons()) {
        motivos->removeButton(b);
        delete b;
    }
    const QString actual = m_intervenciones ? m_intervenciones->value(u"V_COD_TIPO_MOTIVO"_s).toString() : QString();
    int i = 0;
    for (const auto& [codigo, descripcion] : intervencionesTipos(u"M"_s)) {
        auto* boton = new QRadioButton(descripcion, rgMotivo);
        boton->setObjectName(u"rbMotivo"_s + codigo);
        // The code travels with the button as a dynamic property; graba reads it back from the
        // checked one.
        boton->setProperty("codigo", codigo);
        // A stored reason that the lookup no longer offers leaves every button unchecked, and
        // graba then keeps the code of the row.
        boton->setChecked(codigo == actual);
        motivos->addButton(boton);
        // Two columns, filled row by row: button 0 goes to (0,0), button 1 to (0,1), button 2 to
        // (1,0).
        rejilla->addWidget(boton, i / 2, i % 2);
        ++i;
    }
    // The kinds of this request's previous steps; none for a new one.
    QStringList presentes;
    if (m_tipos && m_tipos->isActive() && m_modo != TModoDatos::moInsercion) {
        const int cod = m_tipos->fieldIndex(u"V_COD_TIPO_GESTION"_s);
        for (int f = 0; f < m_tipos->recordCount(); ++f)
            presentes.append(m_tipos->valueAt(f, cod).toString());
    }
    clbGestiones->clear();
    m_codigos.clear();
    m_borrados.clear();
    for (const auto& [codigo, descripcion] : intervencionesTipos(u"G"_s)) {
        auto* item = new QListWidgetItem(descripcion, clbGestiones);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(presentes.contains(codigo) ? Qt::Checked : Qt::Unchecked);
        // Appended for each item in turn, which keeps entry n of m_codigos the code of list row n.
        m_codigos.append(codigo);
    }
    m_codigoOtra = fcdmConsultas ? datamodule::generalVariable(fcdmConsultas->tbConsVarGen, u"TipoGestionOtra"_s).toString() : QString();
    // Gives -1 when that kind is not offered; the test below then leaves the text box disabled and
    // never asks the list for a row that does not exist.
    const int otra = m_codigos.indexOf(m_codigoOtra);
    memGestionesOtras->setEnabled(otra >= 0 && clbGestiones->item(otra)->checkState() == Qt::Checked);
    if (m_intervenciones && m_modo != TModoDatos::moInsercion) {
        memObs->setPlainText(m_intervenciones->value(u"V_OBS"_s).toString());
        memGestionesOtras->setPlainText(m_intervenciones->value(u"V_GESTIONES_OTRAS"_s).toString());
    }
    // A filled original reason means that the reason was changed before. It shows the label, and
    // further down it stops a manager from changing the reason a second time.
    const QString original = m_intervenciones ? m_intervenciones->value(u"V_COD_TIPO_MOTIVO_ORIGINAL"_s).toString() : QString();
    lbMotivoModificado->setVisible(!original.isEmpty());
    if (!original.isEmpty())
        lbMotivoModificado->setText(TextoMotivoModificado(m_intervenciones->value(u"D_FEC_HORA_MODIF_MOTIVO"_s),
                                                          m_intervenciones->value(u"V_DES_TIPO_MOTIVO_ORIGINAL"_s).toString(),
                                                          m_intervenciones->value(u"V_NOM_USU_MODIF_MOTIVO"_s).toString()));
    m_llenando = false;

    // Rights: customers and departments only look.
    const bool escritura = DerechoPerfil() == u"LE" && SesionActiva.TipoLogin == LoginKind::Branch;
    const QString estado = m_intervenciones ? m_intervenciones->value(u"V_ESTADO"_s).toString() : QString();
    const bool insercion = m_modo == TModoDatos::moInsercion;
    // Observations and steps are open for a new request or one in state "A", to the charge branch
    // or a manager.
    const bool datos = escritura && (insercion || estado == u"A") && (cargoPropio() || SesionActiva.GestSolicitudAC);
    // The reason follows its own rule. With write rights, the manager switch, state "L" and no
    // original reason, datos is false but motivo is true, so the button is enabled for the reason
    // alone.
    const bool motivo = escritura
                        && ((insercion && cargoPropio())
                            || (SesionActiva.GestSolicitudAC && estado != u"R" && original.isEmpty()));
    pnDatosIntervencion->setEnabled(datos);
    rgMotivo->setEnabled(motivo);
    bAcepta->setEnabled(escritura && (datos || motivo));
}

void TfRecogidasIntervenciones::tipoCambiado(int fila)
{
    // Ignores the signals of the filling and rows that have no code yet.
    if (m_llenando || fila < 0 || fila >= m_codigos.size())
        return;
    const QString codigo = m_codigos[fila];
    const bool marcado = clbGestiones->item(fila)->checkState() == Qt::Checked;
    // Needed for a stored request only, as a new one has nothing to delete on the server. The code
    // stays listed if the step is marked again; graba sorts that out.
    if (!marcado && m_modo != TModoDatos::moInsercion && !m_borrados.contains(codigo))
        m_borrados.append(codigo);
    if (codigo == m_codigoOtra) {
        memGestionesOtras->setEnabled(marcado);
        // The text belongs to this one step, so it is dropped with the mark and is not saved
        // without it.
        if (!marcado)
            memGestionesOtras->clear();
    }
}

void TfRecogidasIntervenciones::bAceptaClick()
{
    // The enabled state carries the rights worked out in FormShow, so nothing is saved while the
    // button is off.
    if (!bAcepta->isEnabled() || !graba())
        return;
    accept();
}

bool TfRecogidasIntervenciones::graba()
{
    // setDataSource must have been given a table before this point, as the row is read and written
    // through it.
    MemTable& t = *m_intervenciones;
    QStringList marcados;
    for (int i = 0; i < m_codigos.size(); ++i)
        if (clbGestiones->item(i)->checkState() == Qt::Checked)
            marcados.append(m_codigos[i]);
    // At least one step is compulsory; the check comes before the service call, so a refusal
    // changes neither server nor tables.
    if (marcados.isEmpty()) {
        MuestraMensaje(rsgError, u"Debe indicar alguna gestión previa realizada"_s, MB_ICONINFORMATION, MB_OK);
        return false;
    }
    // The pickup's own row gives the code; without one, the code already stored in the request is
    // used.
    const QString codRec = intervencionesConFila(m_recogidas) ? m_recogidas->value(u"V_COD"_s).toString() : t.value(u"V_COD_REC"_s).toString();
    // Taken now because the cancel() below ends the insert state, while the choice between adding
    // and overwriting a row comes after it.
    const bool insercion = t.state() == MemTable::State::Insert;
    QString motivo = t.value(u"V_COD_TIPO_MOTIVO"_s).toString();
    if (QAbstractButton* b = motivos->checkedButton())
        motivo = b->property("codigo").toString();
    remoting::StringArray tipos;
    for (const QString& c : std::as_const(marcados))
        tipos.AddValue(c);
    // A step that was unmarked and marked again is in both lists and must not be deleted: with
    // m_borrados "01", "02" and marcados "02", "03", just "01" is sent for deletion.
    remoting::StringArray borrados;
    for (const QString& c : std::as_const(m_borrados))
        if (!marcados.contains(c))
            borrados.AddValue(c);
    // These receive the answer of the service. A new request is sent with id 0, and its row and
    // steps are then written with the id returned here.
    int id = 0;
    QString desMotivo, estado, codAlta, nomAlta;
    core::Variant alta, original, desOriginal, codModif, nomModif, modif;
    // The service has to be created before it is used on the next line. The tables are touched
    // after the call, so an exception from it leaves them as they were.
    fClientDataModule->CreaServicioMantenimientos(false, CanalPrincipal());
    fClientDataModule->ServicioMantenimientos()->GrabaIntervencionRecogida(
        codRec, insercion ? 0 : t.value(u"I_ID"_s).toInt(), motivo, memObs->toPlainText(), memGestionesOtras->toPlainText(), tipos,
        borrados, id, desMotivo, estado, codAlta, nomAlta, alta, original, desOriginal, codModif, nomModif, modif);
    // The row as the server stored it, no change of the table's log.
    if (t.state() == MemTable::State::Insert || t.state() == MemTable::State::Edit)
        t.cancel();
    // Names and values are matched by position; a field added here needs its value at the same
    // place in valores.
    const QStringList campos{u"V_COD_REC"_s,
                             u"I_ID"_s,
                             u"V_COD_TIPO_MOTIVO"_s,
                             u"V_DES_TIPO_MOTIVO"_s,
                             u"V_OBS"_s,
                             u"V_GESTIONES_OTRAS"_s,
                             u"V_ESTADO"_s,
                             u"V_COD_USU_ALTA"_s,
                             u"V_NOM_USU_ALTA"_s,
                             u"D_FEC_HORA_ALTA"_s,
                             u"V_COD_TIPO_MOTIVO_ORIGINAL"_s,
                             u"V_DES_TIPO_MOTIVO_ORIGINAL"_s,
                             u"V_COD_USU_MODIF_MOTIVO"_s,
                             u"V_NOM_USU_MODIF_MOTIVO"_s,
                             u"D_FEC_HORA_MODIF_MOTIVO"_s};
    const QList<core::Variant> valores{codRec, id,         motivo,      desMotivo, memObs->toPlainText(), memGestionesOtras->toPlainText(),
                                       estado, codAlta,    nomAlta,     alta,      original,              desOriginal,
                                       codModif, nomModif, modif};
    if (insercion)
        AnadeSinRegistrar(t, campos, valores);
    else
        EscribeSinRegistrar(t, campos, valores);
    // The step rows are replaced as a whole instead of compared. With id 7 and "01" and "04"
    // marked, two rows result, both carrying 7 in I_ID_REC_INTERV.
    if (m_tipos && m_tipos->isActive()) {
        m_tipos->cancel();
        BorraSinRegistrar(*m_tipos);
        for (const QString& c : std::as_const(marcados))
            AnadeSinRegistrar(*m_tipos, {u"V_COD_REC"_s, u"I_ID_REC_INTERV"_s, u"V_COD_TIPO_GESTION"_s}, {codRec, id, c});
    }
    return true;
}
