#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QWidget;
class TfFormBase;

namespace widgets {
class DateEdit;
}

// The parts the print windows of a filter share besides their date range and check lists.

// Their key helps: each date box "[F3] Buscar fecha, " and the moves, each box or list to mark
// "[Espacio] Marcar/Desmarcar", then "Imprimir" and "Cerrar".
void AyudasImpresion(TfFormBase& form, std::initializer_list<widgets::DateEdit*> fechas, std::initializer_list<QWidget*> marcas,
                     QPushButton* imprimir, QPushButton* cierra);

// One box of "Ordenar por": its component name and caption.
struct CajaOrden {
    QString nombre;
    QString texto;
};
// The group box "gbOrdenar" titled " Ordenar por " with the boxes, unticked, in rows of porFila.
QList<QCheckBox*> CreaCajasOrden(QWidget* padre, const QList<CajaOrden>& cajas, int porFila, QGroupBox*& grupo);
