/*
 * Implements saving, cancelling, deleting and read-only presentation for a dialog that edits one
 * record and stores it through GrabaTabla. Confirming and closing both go through
 * grabaConRejillaQuieta, which holds the list grid's views still and calls the virtual
 * GrabaRegistro, so a derived dialog's own saving runs under the same guard. Deleting works in two
 * steps that share m_filaBorrada: EliminaRegistro notes the row and trasBorradoFallido returns to
 * it when the deletion has to be undone.
 */
#include "framework/forms/TfEdBase.h"

#include "data/LookupOperations.h"
#include "data/TableOperations.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckList.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QRadioButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Keeps the user from changing a control that has no read-only mode of its own: clicks, the wheel
// and keys other than Tab are swallowed.
class SoloLectura : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Tab and Shift+Tab pass, so the keyboard user can still move through a locked
            // control; other key presses, cursor keys included, stop here because they could
            // change the value.
            return key != Qt::Key_Tab && key != Qt::Key_Backtab;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }
};

void bloquea(QWidget* control)
{
    if (control->findChild<SoloLectura*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // The filter is a child of the control and is destroyed with it.
    auto* filtro = new SoloLectura(control);
    control->installEventFilter(filtro);
    // In a scroll area the mouse events go to the viewport, not to the control itself, so a list
    // box needs the filter on both.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(filtro);
}

// Suspends the updates of a list grid's views for a scope.
class RejillaQuieta {
public:
    // Works on a copy of the view list made at the start, so the views released later are exactly
    // those held here. A null grid gives an empty list and the guard does nothing.
    explicit RejillaQuieta(widgets::Grid* rejilla)
    {
        if (rejilla)
            for (widgets::GridTableView* v : rejilla->tableViews())
                m_vistas.append(v);
        for (const auto& v : std::as_const(m_vistas))
            v->beginUpdate();
    }
    // Saving can run arbitrary dialog code, so a view may be gone by now; its QPointer is then
    // null and it is skipped.
    ~RejillaQuieta()
    {
        for (const auto& v : std::as_const(m_vistas))
            if (v)
                v->endUpdate();
    }
    // A copy would call endUpdate a second time for the same beginUpdate.
    RejillaQuieta(const RejillaQuieta&) = delete;
    RejillaQuieta& operator=(const RejillaQuieta&) = delete;

private:
    QList<QPointer<widgets::GridTableView>> m_vistas;
};

} // namespace

TfEdBase::TfEdBase(QWidget* parent) : KeyedEditDialog(u"barmngEdBase"_s, parent)
{
    setObjectName(u"fEdBase"_s);
    resize(675, 429);
}

TfEdBase::~TfEdBase() = default;

void TfEdBase::AbreDetalle(const TDetalle& detalle)
{
    MemTable& t = *detalle.TablaDetalle;
    // A local table already holds its rows and is only filtered by the key; another table is
    // opened with the key values as parameters.
    if (EsTablaLocal(t))
        FiltraDetalle(t, detalle.CamposClave, u"="_s, detalle.ValoresClave);
    else
        AbreTablaParametros(t, detalle.CamposClave, detalle.ValoresClave);
}

bool TfEdBase::GrabaRegistro()
{
    MemTable& t = *tabla();
    if (!GrabaTabla(t)) {
        // The typed values stay in the record for the user to correct.
        if (t.isActive() && t.state() == MemTable::State::Browse && !t.isEmpty())
            t.edit();
        return false;
    }
    // Reached only after a successful save, so a failed one leaves the details and the code field
    // as they were.
    LimpiaDetalles();
    RegistraDetalles();
    HabilitaCodigo(false);
    FiltraDetalles(true);
    return true;
}

void TfEdBase::CancelaCambios()
{
    if (tabla())
        CancelaTabla(*tabla());
}

bool TfEdBase::grabaConRejillaQuieta()
{
    // The guard lasts until GrabaRegistro has returned, and its destructor also releases the views
    // if saving throws.
    const RejillaQuieta quieta(m_rejillaManBase);
    return GrabaRegistro();
}

bool TfEdBase::GrabaAlConfirmar()
{
    return grabaConRejillaQuieta();
}

bool TfEdBase::CierreAceptado()
{
    // With no record there is nothing to save, and closing is allowed at once; otherwise a failed
    // save returns false.
    if (tablaVacia())
        return true;
    return grabaConRejillaQuieta();
}

bool TfEdBase::EliminaRegistro()
{
    MemTable& t = *tabla();
    // A pending edit is dropped first, so that the bookmark and the deletion refer to the stored
    // row and not to half-typed values.
    CancelaCambios();
    // Taken before deleteRecord, since afterwards the cursor no longer stands on this row.
    m_filaBorrada = t.bookmark();
    t.deleteRecord();
    return GrabaTabla(t);
}

void TfEdBase::trasBorradoFallido()
{
    // The server still has the record: the deletion is taken back and the dialog stays on it.
    // Only when the table came back empty from the refresh of a record gone is there nothing left.
    MemTable& t = *tabla();
    // The cancellation has to come first: the bookmark can lead back to the row only once the
    // deletion is undone. If it is not valid, the cursor stays where the cancellation left it.
    CancelaTabla(t);
    if (t.bookmarkValid(m_filaBorrada))
        t.gotoBookmark(m_filaBorrada);
    if (tablaVacia())
        cierraSinComprobar();
    else
        continuaTrasBorrar();
}

void TfEdBase::ajustaBarras()
{
    // The base sets up its bars first; the editors are then locked in moConsulta only.
    KeyedEditDialog::ajustaBarras();
    if (Modo() == TModoDatos::moConsulta)
        EdicionesSoloLectura();
}

void TfEdBase::EdicionesSoloLectura()
{
    // The search is recursive, so editors nested in panels or pages are reached too. The order of
    // the tests matters: a ButtonEdit is handled as a QLineEdit, with its buttons disabled
    // separately because read-only text does not stop them.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->setReadOnly(true);
            if (auto* edit = qobject_cast<widgets::ButtonEdit*>(w))
                for (const widgets::ButtonEdit::Button& b : edit->buttons())
                    b.action->setEnabled(false);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
            spin->setReadOnly(true);
        } else if (auto* date = qobject_cast<widgets::DateEdit*>(w)) {
            date->button()->setEnabled(false);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w)
                   || (qobject_cast<QListWidget*>(w) && !qobject_cast<widgets::CheckList*>(w))) {
            bloquea(w);
        }
    }
}
