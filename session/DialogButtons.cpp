/*
 * Builds the parts that session dialogs share: button rows, key help, the painted title and a
 * table grid. The functions keep no state; each adds widgets to the caller's layout under the
 * given parent and returns them, or sets help on existing ones. addAcceptCancel builds on
 * addDialogButtons.
 */
#include "session/DialogButtons.h"

#include "base/gorbStrs.h"
#include "base/gorbvisual.h"
#include "framework/forms/TfFormBase.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/PaintBox.h"
#include "session/DialogosStrs.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

QList<QPushButton*> addDialogButtons(QBoxLayout& row, QWidget* parent, const QList<std::pair<QString, QString>>& buttons)
{
    QList<QPushButton*> out;
    // The stretch comes before the buttons and takes the spare width, which pushes them to the
    // right.
    row.addStretch(1);
    for (const auto& [name, caption] : buttons) {
        auto* button = new QPushButton(caption, parent);
        button->setObjectName(name);
        // The list is empty only for the first button, so just that one becomes the default.
        button->setDefault(out.isEmpty());
        row.addWidget(button);
        out.append(button);
    }
    return out;
}

void setDialogKeyHelp(TfFormBase& form, const QList<QWidget*>& fields, QPushButton* ok, QPushButton* cancel)
{
    for (QWidget* field : fields)
        form.setAyudaTeclado(field, rsgTeclasEdBase.text());
    form.setAyudaTeclado(ok, rsTeclasAceptar.text());
    form.setAyudaTeclado(cancel, rsTeclasCancelar.text());
}

std::pair<QPushButton*, QPushButton*> addAcceptCancel(QBoxLayout& column, QWidget* parent, QDialog& dialog)
{
    auto* row = new QHBoxLayout;
    const QList<QPushButton*> b =
        addDialogButtons(*row, parent, {{QStringLiteral("bAcepta"), QStringLiteral("Aceptar")}, {QStringLiteral("bCancela"), QStringLiteral("Cancelar")}});
    column.addLayout(row);
    // The indexes follow the order of the pairs above: 0 accepts, 1 rejects.
    QObject::connect(b[0], &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(b[1], &QPushButton::clicked, &dialog, &QDialog::reject);
    return {b[0], b[1]};
}

widgets::PaintBox* addTitlePainter(QBoxLayout& column, QWidget* parent, const QWidget& window)
{
    auto* box = new widgets::PaintBox(parent);
    box->setObjectName(QStringLiteral("pbxTitulo"));
    box->setFixedHeight(25);
    // The title is read at each painting, so a later caption change appears on the next repaint.
    // The window is captured by reference and must outlive the box's painting.
    box->setPaintHandler([&window](widgets::PaintBox* b) { PintaTitulo(b, window.windowTitle(), nullptr, 0); });
    column.addWidget(box);
    return box;
}

widgets::Grid* addTableGrid(QBoxLayout& column, QWidget* parent, const QString& gridName, dataset::MemTable& table,
                                     std::function<void()> doubleClick)
{
    auto* grid = new widgets::Grid(parent);
    grid->setObjectName(gridName);
    auto* view = new widgets::GridTableView;
    // Drops the two-letter prefix of the grid's name: "grLista" gives the view "tvLista" and the
    // level "lvLista".
    view->setObjectName(QStringLiteral("tv") + gridName.mid(2));
    view->setTable(&table);
    view->setCellDoubleClickHandler(std::move(doubleClick));
    grid->addLevel(view, QStringLiteral("lv") + gridName.mid(2));
    column.addWidget(grid, 1);
    return grid;
}
