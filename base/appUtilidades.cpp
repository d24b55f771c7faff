/*
 * Gathers independent helpers for forms: rounding a grid column, demanding a value in an editor,
 * checking ranges and phone lists, appending a row and wording result codes. They keep no state of
 * their own and share no order of calls. What they change lies in the table or widget passed in,
 * and the table helpers work through its current row.
 */
#include "base/appUtilidades.h"

#include "base/appStrs.h"
#include "base/gorbFormatos.h"
#include "base/gorbStrs.h"
#include "base/gorbSistema.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Editor.h"
#include "platform/widgets/GridColumn.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QLineEdit>

namespace {

// The value of one of the library's editors; a plain line edit holds its text, null when empty.
core::Variant editorValue(QWidget* edit)
{
    // An editor without a date gives null, which CompruebaValor treats as not filled in.
    if (auto* e = qobject_cast<widgets::DateEdit*>(edit)) {
        const std::optional<core::DateTime> date = e->date();
        return date ? core::Variant(*date) : core::Variant::null();
    }
    if (auto* e = qobject_cast<widgets::TextEdit*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::ButtonEdit*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::CurrencyEdit*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::ComboBox*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::ImageComboBox*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::Memo*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::CheckBox*>(edit))
        return e->value();
    if (auto* e = qobject_cast<widgets::TimeEdit*>(edit))
        return core::Variant(e->value());
    if (auto* e = qobject_cast<QLineEdit*>(edit))
        return e->text().isEmpty() ? core::Variant::null() : core::Variant(e->text());
    // A widget of no type listed above, or a null pointer, counts as having no value.
    return core::Variant::null();
}

} // namespace

// Changes the stored values and not just their display, so later reads of the table get the
// rounded numbers.
void RedondeaColumna(widgets::GridColumn& columna, int decimales)
{
    dataset::MemTable* tabla = columna.view() ? columna.view()->table() : nullptr;
    // A column without a view, an open table or a matching field is left alone.
    if (!tabla || !tabla->isActive() || !tabla->hasField(columna.fieldName()))
        return;
    const int campo = tabla->fieldIndex(columna.fieldName());
    const dataset::MemTable::Bookmark marca = tabla->bookmark();
    // Rounding is for the eye: a read-only table of a report is rounded too, and nothing is logged
    // for the server.
    const bool soloLectura = tabla->isReadOnly();
    const bool registra = tabla->logChanges();
    // Must come before the first edit, and the old settings are saved above so that the guard can
    // restore them even if a row throws.
    tabla->setReadOnly(false);
    tabla->setLogChanges(false);
    auto restaura = qScopeGuard([&] {
        tabla->setLogChanges(registra);
        tabla->setReadOnly(soloLectura);
    });
    // Keeps bound controls from following the loop through every row; they are enabled again once
    // the old row is back.
    tabla->disableControls();
    // Record numbers start at 1, so an empty table skips the loop.
    for (int rec = 1; rec <= tabla->recordCount(); ++rec) {
        tabla->setRecNo(rec);
        const core::Variant valor = tabla->value(campo);
        tabla->edit();
        // With decimales 2, 3.146 is stored as 3.15.
        tabla->setValue(campo, valor.isEmpty() ? core::Variant(0.0) : core::Variant(Redondea(decimales, valor.toDouble())));
        tabla->post();
    }
    if (tabla->bookmarkValid(marca))
        tabla->gotoBookmark(marca);
    tabla->enableControls();
}

bool CompruebaValor(QWidget* edicion, const QString& mensaje, bool mostrar)
{
    // A null editor fails without any message, even when mostrar is true.
    if (!edicion)
        return false;
    if (!editorValue(edicion).isEmpty())
        return true;
    // Shown before the focus is set, so that the editor has the focus once the routine returns.
    if (mostrar)
        MuestraMensaje(rsgInformacion, mensaje, MB_ICONINFORMATION, MB_OK);
    QWidget* destino = edicion;
    // A library editor names the widget that takes its focus; any other widget takes it itself.
    if (auto* editor = dynamic_cast<widgets::Editor*>(edicion))
        destino = editor->focusTarget();
    if (destino->isVisible() && destino->isEnabled() && destino->focusPolicy() != Qt::NoFocus)
        destino->setFocus();
    return false;
}

bool RangoBultosValido(int primero, int ultimo, int total)
{
    // Of 10 in total, 3 to 5 and 4 to 4 are valid; 0 to 5, 6 to 5 and 8 to 11 are not.
    return primero > 0 && primero <= ultimo && ultimo <= total;
}

// Checks phone numbers and not e-mail addresses, whatever the name suggests; addresses are checked
// by ValidaListaEmails.
bool ValidaEmails(const QString& moviles)
{
    if (moviles.isEmpty())
        return false;
    QStringView lista(moviles);
    // Just one separator is dropped at each end: ";123456789;" passes, but ";;123456789" leaves an
    // empty entry that fails on its length.
    if (lista.startsWith(u';'))
        lista = lista.mid(1);
    if (lista.endsWith(u';'))
        lista.chop(1);
    for (QStringView movil : lista.split(u';')) {
        if (movil.size() != 9)
            return false;
        for (QChar c : movil) {
            // Compared with the plain digits because QChar::isDigit also accepts digits of other
            // scripts.
            if (c < u'0' || c > u'9')
                return false;
        }
    }
    return true;
}

void AnadeRegistro(dataset::MemTable& tabla, const QStringList& campos, const QStringList& valores, bool enMemoria)
{
    // Checked in debug builds only; in others, a missing value is read as an empty string by
    // value(i) below.
    Q_ASSERT(valores.size() >= campos.size());
    if (!tabla.isActive()) {
        if (enMemoria) {
            // With fetching off the table opens without rows. The previous setting is put back at
            // once, so later openings behave as before.
            const bool fetch = tabla.fetchEnabled();
            tabla.setFetchEnabled(false);
            tabla.open();
            tabla.setFetchEnabled(fetch);
        } else {
            tabla.open();
        }
    }
    tabla.append();
    for (int i = 0; i < campos.size(); ++i) {
        const int campo = tabla.fieldIndex(campos.at(i));
        // Names the table lacks are skipped, so one list of fields can serve tables of different
        // shape.
        if (campo < 0)
            continue;
        const QString valor = valores.value(i);
        // A date-time is written as the program writes date-times; other texts convert as set.
        const std::optional<core::DateTime> fecha =
            tabla.field(campo).type() == dataset::FieldType::DateTime ? readShortDateTime(valor) : std::nullopt;
        // A date-time text that cannot be read is passed on as text, like the value of any other
        // field.
        tabla.setValue(campo, fecha ? core::Variant(*fecha) : core::Variant(valor));
    }
    tabla.post();
}

QString TextoErrorMensaje(int codigo)
{
    switch (codigo) {
    case 1:
        return rsMensajeNoExiste;
    case 2:
        return rsTipoMensajeInvalido;
    case 3:
        return rsViaMensajeInvalida;
    case 4:
        return rsReceptorMensajeInvalido;
    case 5:
        return rsEnvioNoExisteSorter;
    case 6:
        return rsErrorGrabacionMensaje;
    case 7:
        return rsErrorEdicionMensaje;
    case 8:
        return rsMovilesNoValidos;
    // Code 0 also ends here and gives an empty text.
    default:
        return QString();
    }
}
