/*
 * Edits a branch access profile as one unit with its two detail tables, the menu options and the
 * advanced permissions. Loading a record rebuilds the option rows from the menu and fills m_rutas
 * and m_nuevas, which the calculated fields and the cell drawing read. Saving stores the profile
 * first, because its id is then stamped on the details. The advanced rows are prepared only when
 * their window is first opened for the loaded record. Both detail tables belong to the caller and
 * carry handlers that capture this editor, so the destructor has to put the previous ones back.
 */
#include "session/TfEdPerfilesAge.h"

#include "data/TableOperations.h"
#include "platform/dataset/FrozenControls.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "session/DialogButtons.h"
#include "session/PermisosDialogos.h"
#include "session/ProfileRights.h"
#include "session/TfConfVarPerfAgeAv.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor melocoton(255, 234, 188);

QList<widgets::GridColumn::ImageItem> itemsDe(const QStringList& derechos)
{
    QList<widgets::GridColumn::ImageItem> items;
    for (const QString& d : derechos)
        items.append({d, ProfileRights::text(d), -1});
    return items;
}

} // namespace

TfEdPerfilesAge::TfEdPerfilesAge(dataset::MemTable& opciones, dataset::MemTable& avanzados, QWidget* parent)
    : TfEdBase(parent), m_opciones(opciones), m_avanzados(avanzados)
{
    setObjectName(u"fEdPerfilesAge"_s);
    setWindowTitle(u"Edición de perfiles de acceso agencias"_s);
    resize(640, 560);
    auto* columna = new QVBoxLayout(pnDatos());
    auto* form = new QFormLayout;
    edDescripcion = new widgets::TextEdit(pnDatos());
    edDescripcion->setObjectName(u"edDescripcion"_s);
    form->addRow(u"Descripción"_s, edDescripcion);
    auto* agencia = new widgets::TextEdit(pnDatos());
    agencia->setObjectName(u"edCodAgencia"_s);
    agencia->setReadOnly(true);
    lbNomAgencia = new QLabel(pnDatos());
    lbNomAgencia->setObjectName(u"lbNomAgencia"_s);
    form->addRow(u"Agencia"_s, agencia);
    form->addRow(QString(), lbNomAgencia);
    columna->addLayout(form);
    dsDADataSource()->bind(cdbeCodigo(), u"I_ID"_s);
    dsDADataSource()->bind(edDescripcion, u"V_DES"_s);
    dsDADataSource()->bind(agencia, u"V_COD_AGE"_s);

    auto* titulo = new QLabel(u"Opciones"_s, pnDatos());
    titulo->setObjectName(u"pbxOpciones"_s);
    columna->addWidget(titulo);
    widgets::Grid* grid = addTableGrid(*columna, pnDatos(), u"grOpciones"_s, m_opciones, {});
    grdOpciones = grid->activeTableView();
    grdOpciones->setObjectName(u"grdOpciones"_s);
    grdOpciones->addColumn(u"grdOpcionesCV_NOM_MENU"_s, u"CV_NOM_MENU"_s, u"Opción"_s)->setEditable(false);
    widgets::GridColumn* tipo = grdOpciones->addColumn(u"grdOpcionesV_TIPO"_s, u"V_TIPO"_s, u"Tipo"_s);
    tipo->setKind(widgets::GridColumn::Kind::ImageCombo);
    tipo->setImageItems(itemsDe({u"NV"_s, u"SA"_s, u"SL"_s, u"LE"_s}));
    // Narrows the choice row by row to what DerechosOfrecidos returns, while the column's own list
    // above holds the four rights.
    tipo->setEditPropertiesHandler([this](int fila) -> std::optional<widgets::GridColumn::EditProperties> {
        widgets::GridColumn::EditProperties p;
        p.kind = widgets::GridColumn::Kind::ImageCombo;
        p.imageItems = itemsDe(DerechosOfrecidos(fila));
        return p;
    });
    // Paints the rows of newly added options in peach. It returns true only when it has drawn the
    // cell itself; selected rows are declined, so their highlight is not covered.
    const widgets::GridColumn::CustomDraw pintaNueva = [this](const widgets::GridColumn::CellPaint& celda) {
        // The grid is sorted by menu path, so its row number is not the table's position and must
        // be translated before valueAt.
        const int posicion = grdOpciones->tablePositionOfRow(celda.recordIndex);
        if (celda.selected || !EsNueva(m_opciones.valueAt(posicion, m_opciones.fieldIndex(u"V_NOM_MENU"_s)).toString()))
            return false;
        // A copy, so the colour and text set here affect this cell alone.
        QStyleOptionViewItem opcion = *celda.option;
        opcion.backgroundBrush = melocoton;
        opcion.text = celda.text;
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opcion, celda.painter, opcion.widget);
        return true;
    };
    grdOpciones->columnByName(u"grdOpcionesCV_NOM_MENU"_s)->setCustomDraw(pintaNueva);
    // V_TIPO holds a code such as "LE", so the text is replaced by the code's caption before the
    // shared drawing runs. pintaNueva is captured by copy because it is local to the constructor.
    tipo->setCustomDraw([pintaNueva, tipo](const widgets::GridColumn::CellPaint& celda) {
        widgets::GridColumn::CellPaint conTexto = celda;
        conTexto.text = tipo->textOf(celda.value);
        return pintaNueva(conTexto);
    });
    PreparaRejillaPermisos(*grid);

    tbtnAvanzados = new QToolButton(pnDatos());
    tbtnAvanzados->setObjectName(u"tbtnAvanzados"_s);
    tbtnAvanzados->setText(u"Avanzados"_s);
    columna->addWidget(tbtnAvanzados);
    connect(tbtnAvanzados, &QToolButton::clicked, this, [this] { EjecutaComando([this] { tbtnAvanzadosClick(); }); });

    // The menu paths and the new-row marks are the editor's: computed fields of the options.
    m_calculoOpciones = m_opciones.calcFields();
    // The table's earlier handler runs first, so its calculations are kept and these two fields
    // have the last word. Each field is tested because the table may lack it. A name that is not
    // in m_rutas gets an empty path.
    m_opciones.setCalcFields([this](dataset::MemTable& t) {
        if (m_calculoOpciones)
            m_calculoOpciones(t);
        const QString nombre = t.value(u"V_NOM_MENU"_s).toString();
        if (t.hasField(u"CV_NOM_MENU"_s))
            t.setValue(u"CV_NOM_MENU"_s, m_rutas.value(nombre));
        if (t.hasField(u"CB_NUEVO"_s))
            t.setValue(u"CB_NUEVO"_s, m_nuevas.contains(nombre));
    });
    m_calculoAvanzados = m_avanzados.calcFields();
    // Chained in the same way; the captions of the advanced rows are therefore available before
    // their window exists.
    m_avanzados.setCalcFields([this](dataset::MemTable& t) {
        if (m_calculoAvanzados)
            m_calculoAvanzados(t);
        TfConfVarPerfAgeAv::CalculaCampos(t);
    });
}

TfEdPerfilesAge::~TfEdPerfilesAge()
{
    // The handlers installed by the constructor use this object's members, and a recalculation
    // after its destruction would reach freed memory.
    m_opciones.setCalcFields(m_calculoOpciones);
    m_avanzados.setCalcFields(m_calculoAvanzados);
    grdOpciones->setTable(nullptr);
}

void TfEdPerfilesAge::CargaAyudasTeclado()
{
    TfEdBase::CargaAyudasTeclado();
    const QString ayuda = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    setAyudaTeclado(edDescripcion, ayuda);
    setAyudaTeclado(grdOpciones, ayuda);
}

void TfEdPerfilesAge::RegistraDetalles()
{
    TfEdBase::RegistraDetalles();
    // Without a master table the details are registered with a null id.
    const core::Variant id = tabla() ? tabla()->value(u"I_ID"_s) : core::Variant();
    AnadeDetalle(&m_opciones, {u"I_ID_PERF"_s}, {id});
    AnadeDetalle(&m_avanzados, {u"I_ID_PERF"_s}, {id});
}

// Takes a grid row, not a table position. The rights offered depend on the user's own right over
// the same menu option; with no profile table, choices receives nullopt.
QStringList TfEdPerfilesAge::DerechosOfrecidos(int fila) const
{
    const int posicion = grdOpciones->tablePositionOfRow(fila);
    const QString nombre = m_opciones.valueAt(posicion, m_opciones.fieldIndex(u"V_NOM_MENU"_s)).toString();
    const dataset::MemTable* propios = tablaPerfiles();
    return ProfileRights::choices(propios ? ProfileRights::own(*propios, nombre) : std::nullopt);
}

void TfEdPerfilesAge::InicializaFormulario(bool habilitaCodigo)
{
    TfEdBase::InicializaFormulario(habilitaCodigo);
    const QString codAgencia = tabla() ? tabla()->value(u"V_COD_AGE"_s).toString() : QString();
    lbNomAgencia->setText(m_agencias ? m_agencias->lookup(u"V_COD"_s, {codAgencia}, u"V_NOM"_s).toString() : QString());

    const QList<ProfileRights::MenuEntry> entradas = ProfileRights::menuEntries(m_menu);
    m_rutas.clear();
    for (const ProfileRights::MenuEntry& e : entradas)
        m_rutas.insert(e.name, e.path);
    {
        // The options are ordered by V_NOM_MENU while prepareOptions works on them, and the
        // caller's order is restored afterwards.
        const QString orden = m_opciones.indexFieldNames();
        m_opciones.setIndexFieldNames(u"V_NOM_MENU"_s);
        dataset::MemTable vacia;
        const dataset::MemTable* propios = tablaPerfiles();
        // The result names the options to mark as new. An empty table takes the place of the
        // user's profile when there is none.
        const QStringList nuevas = ProfileRights::prepareOptions(m_opciones, entradas, m_excepciones, propios ? *propios : vacia);
        m_nuevas = QSet<QString>(nuevas.begin(), nuevas.end());
        m_opciones.setIndexFieldNames(orden);
        // Must follow the filling of both m_rutas and m_nuevas, since the calculated fields read
        // them; earlier, the rows would show the paths and marks of the previous record.
        m_opciones.recalculate();
    }
    grdOpciones->setSortOrder(grdOpciones->columnByName(u"grdOpcionesCV_NOM_MENU"_s), widgets::GridTableView::SortOrder::Ascending);
    // A branch code of exactly one space marks a profile that a user who has a profile can open
    // but neither delete nor accept.
    if (TienePerfil() && codAgencia == u" "_s) {
        botonBarra(u"bbtnBorrar"_s)->setEnabled(false);
        bAcepta()->setEnabled(false);
    }
    // Another record may now be loaded, so its advanced rows have to be matched with the catalogue
    // again at the next opening.
    m_avanzadosPreparados = false;
    guardaValoresIniciales();
}

bool TfEdPerfilesAge::GrabaRegistro()
{
    if (!TfEdBase::GrabaRegistro())
        return false;
    // Read only after the base has saved, when the profile has its final id. The options follow
    // and then the advanced rows; the first failure ends the sequence with false.
    const core::Variant id = tabla()->value(u"I_ID"_s);
    AsignaValoresCampos(m_opciones, {u"I_ID_PERF"_s}, {id});
    // Cleared before recalculating, so CB_NUEVO and the peach background disappear from options
    // that are no longer new.
    m_nuevas.clear();
    m_opciones.recalculate();
    if (!GrabaTabla(m_opciones))
        return false;
    // Also replaces the 0 that PreparaPermisos gives to the rows it adds.
    AsignaValoresCampos(m_avanzados, {u"I_ID_PERF"_s}, {id});
    return GrabaTabla(m_avanzados);
}

void TfEdPerfilesAge::CancelaCambios()
{
    TfEdBase::CancelaCambios();
    CancelaTabla(m_opciones);
    CancelaTabla(m_avanzados);
}

bool TfEdPerfilesAge::HayCambios()
{
    // The advanced window closes without saving or asking, so its edits have to count as pending
    // changes here.
    return TfEdBase::HayCambios() || m_opciones.hasChanges() || m_avanzados.hasChanges();
}

void TfEdPerfilesAge::tbtnAvanzadosClick()
{
    if (!tbtnAvanzados->isVisible() || !tbtnAvanzados->isEnabled())
        return;
    const bool primera = !m_avanzadosPreparados;
    // Done on demand: a profile saved without opening this window keeps its advanced rows as they
    // were loaded. The recalculation fills the group captions that the grid groups by.
    if (primera) {
        TfConfVarPerfAgeAv::PreparaPermisos(m_avanzados);
        m_avanzados.recalculate();
        m_avanzadosPreparados = true;
    }
    // The pointer deletes the window when this method ends, although the editor is also its Qt
    // parent; Qt removes a deleted child from its parent, so it is not deleted twice.
    const std::unique_ptr<TfConfVarPerfAgeAv> ventana(new TfConfVarPerfAgeAv(m_avanzados, this));
    ventana->setNomMenu(NomMenu());
    ventana->setCaptionMenu(CaptionMenu());
    // True only for the first opening in the life of this editor. InicializaFormulario resets
    // m_avanzadosPreparados but not m_avanzadosAbiertos, so after loading a second record primera
    // is true again and this still gives false.
    ventana->setBuscaRegShow(primera && !m_avanzadosAbiertos);
    ventana->Crea();
    m_avanzadosAbiertos = true;
    ventana->exec();
}
