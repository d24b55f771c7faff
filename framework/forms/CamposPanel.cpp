#include "framework/forms/CamposPanel.h"

#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CheckBox.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataSource.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "platform/widgets/TimeEdit.h"

#include <QtGui/QIcon>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// The control of a system name's kind, and its editor when it binds to a field.
std::pair<QWidget*, widgets::Editor*> nuevoControl(const CampoPanel& c, QWidget* padre)
{
    const QString& n = c.nombre;
    if (n.startsWith(u"lb"))
        return {new QLabel(c.caption, padre), nullptr};
    if (n.startsWith(u"bebd")) {
        auto* e = new widgets::ButtonEdit(padre);
        // A code's look-up list (F3 or the button); the address editors add their own buttons.
        if (n.startsWith(u"bebdCod"))
            e->addButton(QIcon(), QString());
        return {e, e};
    }
    if (n.startsWith(u"cedb")) {
        auto* e = new widgets::CurrencyEdit(padre);
        return {e, e};
    }
    if (n.startsWith(u"icb")) {
        auto* e = new widgets::ImageComboBox(padre);
        return {e, e};
    }
    if (n.startsWith(u"cdbte")) {
        auto* e = new widgets::TimeEdit(padre);
        return {e, e};
    }
    if (n.startsWith(u"cdbde")) {
        auto* e = new widgets::DateEdit(padre);
        return {e, e};
    }
    if (n.startsWith(u"mdb")) {
        auto* e = new widgets::Memo(padre);
        e->setFixedHeight(48);
        return {e, e};
    }
    if (n.startsWith(u"chb")) {
        auto* e = new widgets::CheckBox(c.caption, padre);
        return {e, e};
    }
    if (n.startsWith(u"cdbe")) {
        auto* e = new widgets::TextEdit(padre);
        return {e, e};
    }
    if (n.startsWith(u"ed")) {
        // A description: read-only, its start kept in view (the editor's line rules).
        auto* e = new widgets::TextEdit(padre);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return {e, nullptr};
    }
    Q_ASSERT(n.startsWith(u"b"));
    auto* b = new QPushButton(c.caption, padre);
    b->setFocusPolicy(Qt::NoFocus);
    // As wide as its caption: the editors beside it take the rest.
    if (!c.caption.isEmpty())
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(c.caption) + 24);
    return {b, nullptr};
}

} // namespace

void ConstruyeCampos(QWidget& panel, const QList<CampoPanel>& campos, widgets::DataSource* fuente)
{
    auto* rejilla = qobject_cast<QGridLayout*>(panel.layout());
    if (!rejilla) {
        rejilla = new QGridLayout(&panel);
        rejilla->setContentsMargins(4, 4, 4, 4);
    }
    int fila = rejilla->rowCount() - (rejilla->count() ? 0 : 1);
    int columna = 0;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const CampoPanel& c = campos[i];
        if (c.nuevaFila && columna > 0) {
            ++fila;
            columna = 0;
        }
        // A row's second caption starts the fourth column, after the first editor and the button
        // that may follow it, so the rows' captions and editors line up.
        if (c.nombre.startsWith(u"lb") && columna > 0 && columna < 3)
            columna = 3;
        auto [control, editor] = nuevoControl(c, &panel);
        control->setObjectName(c.nombre);
        if (editor && fuente && !c.campo.isEmpty())
            fuente->bind(editor, c.campo);
        // A check box alone on its row spans it: its text does not widen the captions' column.
        const bool sola = columna == 0 && qobject_cast<widgets::CheckBox*>(control) && (i + 1 == campos.size() || campos[i + 1].nuevaFila);
        if (sola)
            rejilla->addWidget(control, fila, 0, 1, -1);
        else
            rejilla->addWidget(control, fila, columna);
        ++columna;
    }
    // The editors' columns share the panel's width, those right of a caption twice as much as the
    // descriptions after a code; captions, check boxes and buttons keep their own.
    for (int i = 0; i < rejilla->count(); ++i) {
        QWidget* w = rejilla->itemAt(i)->widget();
        if (!w || qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<widgets::CheckBox*>(w))
            continue;
        int r = 0, col = 0, filas = 0, columnas = 0;
        rejilla->getItemPosition(i, &r, &col, &filas, &columnas);
        // An editor's width comes from its column's share, not from its text's.
        // A code with its look-up button keeps room for its digits beside the button.
        const auto* codigo = qobject_cast<widgets::ButtonEdit*>(w);
        const int minimo = codigo && !codigo->buttons().isEmpty() ? w->fontMetrics().horizontalAdvance(QString(7, u'0')) + 28 : 48;
        w->setMinimumWidth(qMax(w->minimumWidth(), minimo));
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
        const QLayoutItem* antes = col > 0 ? rejilla->itemAtPosition(r, col - 1) : nullptr;
        const int parte = antes && qobject_cast<QLabel*>(antes->widget()) ? 2 : 1;
        rejilla->setColumnStretch(col, qMax(rejilla->columnStretch(col), parte));
    }
}

void ComparteLugar(QWidget& propio, QWidget& fila)
{
    QWidget* panel = propio.parentWidget();
    auto* rejilla = panel ? qobject_cast<QGridLayout*>(panel->layout()) : nullptr;
    const int indice = rejilla ? rejilla->indexOf(&propio) : -1;
    if (indice < 0)
        return;
    int r = 0, c = 0, filas = 0, columnas = 0;
    rejilla->getItemPosition(indice, &r, &c, &filas, &columnas);
    if (QWidget* antes = fila.parentWidget(); antes && antes->layout())
        antes->layout()->removeWidget(&fila);
    const bool oculta = fila.isHidden();
    fila.setParent(panel);
    rejilla->addWidget(&fila, r, c, filas, columnas);
    fila.setHidden(oculta);
    QWidget::setTabOrder(&propio, &fila);
}

void OcupaFila(QWidget& control)
{
    QWidget* panel = control.parentWidget();
    auto* rejilla = panel ? qobject_cast<QGridLayout*>(panel->layout()) : nullptr;
    const int indice = rejilla ? rejilla->indexOf(&control) : -1;
    if (indice < 0)
        return;
    int r = 0, c = 0, filas = 0, columnas = 0;
    rejilla->getItemPosition(indice, &r, &c, &filas, &columnas);
    rejilla->removeWidget(&control);
    rejilla->addWidget(&control, r, c, filas, -1);
}
