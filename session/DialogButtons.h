#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

class QBoxLayout;
class QPushButton;
class QWidget;
class TfFormBase;

// The row of buttons at the foot of the session dialogs, right-aligned: the first is the default
// button. Each button's objectName and caption are given in pairs.
QList<QPushButton*> addDialogButtons(QBoxLayout& row, QWidget* parent, const QList<std::pair<QString, QString>>& buttons);

// The key help of a dialog's data fields, its OK button ("[Intro] Aceptar, [Esc] Cancelar") and
// its Cancel button ("[Intro, Esc] Cancelar, [F12] Aceptar").
void setDialogKeyHelp(TfFormBase& form, const QList<QWidget*>& fields, QPushButton* ok, QPushButton* cancel);
