#pragma once

#include <QtCore/QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// A filter's customers under its "Todos" box: "Desde" and "Hasta" customer codes (5 characters)
// and a free "Lista", each edit its label's buddy, on rows 1 to 3 of the grid (row 0 is the box's).
struct RangoClientes {
    QLabel* lbCliDesde = nullptr;
    QLineEdit* edCliDesde = nullptr;
    QLabel* lbCliHasta = nullptr;
    QLineEdit* edCliHasta = nullptr;
    QLabel* lbCliLista = nullptr;
    QLineEdit* edCliLista = nullptr;
};

// The edits "edCliDesde", "edCliHasta", "edCliLista" with their labels "lbCli…"; tituloDesde
// carries the first label's mnemonic, if the window gives one.
RangoClientes CreaRangoClientes(QGridLayout& rejilla, QWidget* padre, const QString& tituloDesde);
