#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <utility>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;
class TfFormBase;

namespace dataset {
class MemTable;
}
namespace widgets {
class Grid;
class GridTableView;
class PaintBox;
} // namespace widgets

// The row of buttons at the foot of the session dialogs, right-aligned: the first is the default
// button. Each button's objectName and caption are given in pairs.
QList<QPushButton*> addDialogButtons(QBoxLayout& row, QWidget* parent, const QList<std::pair<QString, QString>>& buttons);

// "Aceptar" (bAcepta) and "Cancelar" (bCancela) at the foot of the column, accepting and rejecting
// the dialog.
std::pair<QPushButton*, QPushButton*> addAcceptCancel(QBoxLayout& column, QWidget* parent, QDialog& dialog);

// The key help of a dialog's data fields, its OK button ("[Intro] Aceptar, [Esc] Cancelar") and
// its Cancel button ("[Intro, Esc] Cancelar, [F12] Aceptar").
void setDialogKeyHelp(TfFormBase& form, const QList<QWidget*>& fields, QPushButton* ok, QPushButton* cancel);

// The title painter at the top of a window: the window's caption, 25 pixels high.
widgets::PaintBox* addTitlePainter(QBoxLayout& column, QWidget* parent, const QWidget& window);

// A grid of one table view on the table, stretched in the column; a double click on a row runs
// the action. The view, its active table view, is named after the grid ("grX" gives "tvX").
widgets::Grid* addTableGrid(QBoxLayout& column, QWidget* parent, const QString& gridName, dataset::MemTable& table,
                                     std::function<void()> doubleClick);
