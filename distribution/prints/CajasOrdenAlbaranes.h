#pragma once

#include <QtCore/QString>

class QCheckBox;
class QGroupBox;
class QWidget;

// The order of a delivery notes' print: by courier, then by each ticked box of "Ordenar por".
struct OrdenAlbaranes {
    QString clausula; // " order by E.V_COD_REP, …" for the server's query
    QString campos;   // "V_COD_REP;…" for the local table's index
};

// The "Ordenar por" boxes the delivery notes' prints share, held by each window as its own.
struct CajasOrdenAlbaranes {
    QCheckBox* chbCP = nullptr;
    QCheckBox* chbPoblacion = nullptr;
    QCheckBox* chbDireccion = nullptr;
    QCheckBox* chbDestinatario = nullptr;
    QCheckBox* chbFecHoraAsig = nullptr;
    QCheckBox* chbUltDireccion = nullptr;

    // The group "gbOrdenar" with the boxes in rows of three.
    QGroupBox* CreaCajasOrden(QWidget* padre);
    OrdenAlbaranes Orden() const;
};
